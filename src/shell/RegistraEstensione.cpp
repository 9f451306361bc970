/*
 * Registers a job-file extension with the desktop. It writes a shared-mime-info package and a
 * desktop entry under the user's data folder, then runs update-mime-database when that tool is
 * installed. RegistraEstensione checks the extension and name, derives the type name and the
 * shared base file name, and creates both folders. It then builds the XML package and the entry
 * text, passing entry values through ArgomentoExec and ValoreVoce, and writes both files with
 * ScriviFileSicuro.
 */
#include "shell/RegistraEstensione.h"

#include "platform/files/File.h"
#include "platform/files/ScritturaSicura.h"
#include "platform/process/Processo.h"

#include <QDir>
#include <QStandardPaths>
#include <QXmlStreamWriter>

namespace bv {

namespace {

// A value of a desktop entry's Exec key: the program quoted when it holds anything but
// plain path characters, with the characters the format reserves escaped.
QString ArgomentoExec(const QString& percorso) {
    // An empty path starts as not plain, so it comes out quoted as "" rather than as nothing.
    bool semplice = !percorso.isEmpty();
    for (const QChar c : percorso)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('/') || c == QLatin1Char('.') || c == QLatin1Char('_') ||
              c == QLatin1Char('-')))
            semplice = false;
    QString testo = percorso;
    // Percent signs are doubled in both branches, because a single % starts a field code in Exec.
    testo.replace(QLatin1Char('%'), QStringLiteral("%%"));
    // A plain path such as /opt/bv/bv410 is written bare.
    if (semplice) return testo;
    QString quotato;
    for (const QChar c : testo) {
        // Inside quotes these four characters take a backslash; the later doubling turns a path's
        // $ into \\$ in the file.
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quotato += QLatin1Char('\\');
        quotato += c;
    }
    // Inside a string value of the entry a backslash is written twice.
    quotato.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return QLatin1Char('"') + quotato + QLatin1Char('"');
}

// A line break or a control character never reaches an entry's value.
QString ValoreVoce(QString testo) {
    // Any character below 0x20 becomes a space, so a name holding "\n" cannot start a new key line
    // in the entry.
    for (QChar& c : testo)
        if (c.unicode() < 0x20) c = QLatin1Char(' ');
    return testo;
}

} // namespace

// XDG_DATA_HOME is used only when it is set and absolute; otherwise home/.local/share is used.
// Callers append subfolder names straight after the final separator.
QString CartellaDatiUtente() {
    QString cartella = qEnvironmentVariable("XDG_DATA_HOME");
    if (cartella.isEmpty() || !QDir::isAbsolutePath(cartella)) cartella = QDir::homePath() + QStringLiteral("/.local/share");
    return files::AggiungiBarra(QDir::cleanPath(cartella));
}

bool RegistraEstensione(const QString& vstrEstensione, const QString& vstrProgramma, const QString& vstrNome,
                        RegistrazioneEstensione* esito, QString* errore) {
    QString estensione = vstrEstensione.trimmed();
    // Only one leading point goes: ".E01" becomes "E01".
    if (estensione.startsWith(QLatin1Char('.'))) estensione.remove(0, 1);
    const QString nome = vstrNome.trimmed().toLower();
    // Extension and name must both be non-empty letters or digits, which keeps separators out of
    // the type and file names.
    bool valido = !estensione.isEmpty() && !nome.isEmpty();
    for (const QChar c : estensione + nome)
        if (!c.isLetterOrNumber()) valido = false;
    if (!valido) {
        if (errore) *errore = QStringLiteral("Estensione o nome del programma non validi");
        return false;
    }
    // With ".E01" and "BV410" the type is application/x-bv410-e01 and the base name is
    // brenvalto-bv410.
    const QString tipo = QStringLiteral("application/x-") + nome + QLatin1Char('-') + estensione.toLower();
    const QString base = QStringLiteral("brenvalto-") + nome;
    const QString dati = CartellaDatiUtente();
    const QString cartellaTipi = dati + QStringLiteral("mime/packages/");
    const QString cartellaProgrammi = dati + QStringLiteral("applications/");
    // mkpath also succeeds when the folders already exist.
    if (!QDir().mkpath(cartellaTipi) || !QDir().mkpath(cartellaProgrammi)) {
        if (errore) *errore = QStringLiteral("Impossibile creare le cartelle in ") + dati;
        return false;
    }

    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("mime-info"));
    w.writeDefaultNamespace(QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    w.writeStartElement(QStringLiteral("mime-type"));
    w.writeAttribute(QStringLiteral("type"), tipo);
    // The comment keeps the name as typed; only the type and the glob are lower-cased.
    w.writeTextElement(QStringLiteral("comment"), QStringLiteral("Lavoro ") + vstrNome.trimmed());
    w.writeEmptyElement(QStringLiteral("sub-class-of"));
    w.writeAttribute(QStringLiteral("type"), QStringLiteral("application/zip"));
    w.writeEmptyElement(QStringLiteral("glob"));
    // The glob for ".E01" is "*.e01".
    w.writeAttribute(QStringLiteral("pattern"), QStringLiteral("*.") + estensione.toLower());
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();

    // The %f after the program has the desktop pass one file; the MimeType list ends with ';', and
    // NoDisplay keeps the entry out of menus.
    const QString voce = QStringLiteral("[Desktop Entry]\n"
                                        "Type=Application\n"
                                        "Name=") + ValoreVoce(vstrNome.trimmed()) +
                         QStringLiteral("\nExec=") + ValoreVoce(ArgomentoExec(vstrProgramma)) +
                         QStringLiteral(" %f\nMimeType=") + tipo +
                         QStringLiteral(";\nTerminal=false\nNoDisplay=true\n");

    const QString fileTipo = cartellaTipi + base + QStringLiteral(".xml");
    const QString fileProgramma = cartellaProgrammi + base + QStringLiteral(".desktop");
    int numero = files::ScriviFileSicuro(fileTipo, xml);
    // The entry is written only when the package returned 0. If the entry write then fails, the
    // package stays on disk and the error number is reported.
    if (numero == 0) numero = files::ScriviFileSicuro(fileProgramma, voce.toUtf8());
    if (numero != 0) {
        if (errore) *errore = QStringLiteral("Errore ") + QString::number(numero) + QStringLiteral(" nella scrittura in ") + dati;
        return false;
    }
    // esito is filled only after both files were written.
    if (esito) *esito = {tipo, fileTipo, fileProgramma};

    // The desktop reads the types from its database: bring it up to date when it can be.
    const QString aggiorna = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
    // The tool's outcome is not checked; the registration counts as done either way.
    if (!aggiorna.isEmpty()) proc::AvviaEAttendi(aggiorna, {dati + QStringLiteral("mime")}, QString(), 30);
    return true;
}

} // namespace bv
