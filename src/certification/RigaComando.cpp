/*
 * Turns the program's arguments into an action and checks the placeholder file that stands for an
 * open job. That file sits in the temp folder and is named with the extension, a stem and ".tmp";
 * its path without ".tmp" is the working folder, which holds the job database file.
 * CercaCopiaDelLavoro searches the INI register of copies in the temp folder for a job's
 * placeholder, and ScegliFileLavoro asks the user for a job file.
 */
#include "certification/RigaComando.h"

#include "platform/files/File.h"
#include "platform/ini/Ini.h"
#include "platform/ui/Ui.h"
#include "shell/modBvMain.h"

#include <QDir>
#include <QFileInfo>

namespace bv::certificazione {

namespace {

const QString kSuffisso = QStringLiteral(".tmp");

// canonicalFilePath is empty for a path that does not exist, so the cleaned absolute path is used
// instead and comparisons still work.
QString Canonico(const QString& percorso) {
    const QString c = QFileInfo(percorso).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(QFileInfo(percorso).absoluteFilePath()) : c;
}

} // namespace

RigaComando LeggiRigaComando(const QStringList& argomenti) {
    // Arguments are joined with blanks and every quote becomes a blank, so a path split by the
    // shell or wrapped in quotes comes back whole. A lone "!" asks for the job chooser, any other
    // text is taken as the path, and no text gives the default RigaComando.
    QString testo = argomenti.join(QLatin1Char(' '));
    testo.replace(QLatin1Char('"'), QLatin1Char(' '));
    testo = testo.trimmed();
    RigaComando riga;
    if (testo.isEmpty()) return riga;
    if (testo == QLatin1String("!")) {
        riga.azione = RigaComando::ScegliLavoro;
        return riga;
    }
    riga.azione = RigaComando::ApriLavoro;
    riga.percorso = testo;
    return riga;
}

QString CartellaLavoro(const QString& segnaposto) { return segnaposto.left(segnaposto.size() - kSuffisso.size()); }

QString VerificaSegnaposto(const QString& segnaposto, const QString& estensione) {
    const QFileInfo info(segnaposto);
    if (segnaposto.isEmpty() || !info.isFile()) return MsgLavoroNonValido() + QStringLiteral("\r\n") + segnaposto;
    const QString nome = info.fileName();
    // With extension "e01", "e01A.tmp" qualifies but "e01.tmp" does not, because the name must be
    // longer than the two parts together (7 is not more than 3 + 4).
    const bool formaSegnaposto = nome.startsWith(estensione, Qt::CaseInsensitive) &&
                                 nome.endsWith(kSuffisso, Qt::CaseInsensitive) &&
                                 nome.size() > estensione.size() + kSuffisso.size();
    // The placeholder's own folder must be the temp folder itself, compared after resolving links
    // and relative parts.
    const bool nellaTemp = Canonico(info.absolutePath()) == Canonico(files::CartellaTemp());
    const QString cartella = CartellaLavoro(segnaposto);
    if (!formaSegnaposto || !nellaTemp || !QFileInfo(cartella).isDir() ||
        !QFileInfo(cartella + QStringLiteral("/Bv410.mdb")).isFile())
        return MsgLavoroNonValido() + QStringLiteral("\r\n") + segnaposto + QStringLiteral("\r\n") +
               QStringLiteral("(non è la copia di lavoro di un lavoro aperto nel programma BV410)");
    return {};
}

QString RegistroCopie(const QString& estensione) { return files::CartellaTemp() + estensione + QStringLiteral(".INI"); }

QString FileLavoroDellaCopia(const QString& segnaposto, const QString& estensione) {
    return FileLavoroDellaCartella(CartellaLavoro(segnaposto), estensione);
}

QString CercaCopiaDelLavoro(const QString& fileLavoro, const QString& estensione) {
    if (fileLavoro.trimmed().isEmpty()) return {};
    const QString cercato = Canonico(fileLavoro);
    const ini::VociIni voci = ini::LeggiSezione(RegistroCopie(estensione), estensione);
    for (const auto& voce : voci) {
        // Each entry maps a placeholder stem to a job file. Blank values are skipped, paths are
        // compared in canonical form, and the first entry whose placeholder still verifies is
        // returned.
        if (voce.second.trimmed().isEmpty() || Canonico(voce.second.trimmed()) != cercato) continue;
        const QString segnaposto = files::CartellaTemp() + voce.first + kSuffisso;
        if (VerificaSegnaposto(segnaposto, estensione).isEmpty()) return segnaposto;
    }
    return {};
}

QString ScegliFileLavoro(const QString& cartellaLavori) {
    ui::OpzioniDialogo dialogo;
    dialogo.titolo = QStringLiteral("Selezionare un lavoro");
    dialogo.estensione = QStringLiteral("e01");
    dialogo.cartella = cartellaLavori;
    dialogo.filtro = QStringLiteral("Lavoro ") + QStringLiteral("BV410") + QStringLiteral(" (*.e01)|*.e01");
    return ui::DialogoApri(dialogo);
}

} // namespace bv::certificazione
