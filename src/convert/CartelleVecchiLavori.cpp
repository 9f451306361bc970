/*
 * Finds the old-job browser's folders from the older programs' settings files and from the disk.
 * File bytes go through TestoVecchio, which picks the encoding; LeggiBv300 and
 * CartellaInizialeVecchiLavori read folders from that text. The start folder is then mapped from a
 * network name to a local root, given '/' separators and checked to exist. CartelleAlbero and
 * UnitaDelComputer list the folders and drives the tree shows.
 */
#include "convert/CartelleVecchiLavori.h"

#include "convert/IndiceVecchiLavori.h"
#include "platform/files/File.h"
#include "platform/ini/DocumentoIni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QStringDecoder>

namespace bv {

namespace {

// Settings files of the older programs are small; anything larger is not one.
constexpr qint64 DimensioneMassima = 1024 * 1024;

// Gives "" for an empty path, a file over the size limit or one that cannot be opened.
QString LeggiTestoVecchio(const QString& percorso) {
    QFile file(percorso);
    if (percorso.isEmpty() || file.size() > DimensioneMassima || !file.open(QIODevice::ReadOnly)) return {};
    return TestoVecchio(file.readAll());
}

// Appends the old programs' '\' unless the path is empty or already ends in either separator:
// "C:\Lav" gives "C:\Lav\".
QString ConBarra(const QString& percorso) {
    if (percorso.isEmpty() || percorso.endsWith(QLatin1Char('/')) || percorso.endsWith(QLatin1Char('\\'))) return percorso;
    return percorso + QLatin1Char('\\');
}

// A folder of the old settings as a path of this system.
QString Nativo(const QString& percorso) {
    QString p = percorso;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

// A remote name brought back to the root of the first connection whose remote name it holds.
QString MappaRete(const QString& percorso, const QList<ConnessioneRete>& connessioni) {
    // The remote name is matched anywhere in the path, ignoring letter case and separator style,
    // and the root's own trailing separator is dropped before the rest is appended. With {radice
    // "X:", remoto "\\SRV\share"}, "\\srv\share\Lav" gives "X:" + "\Lav" = "X:\Lav". Connections
    // are tried in list order, and an unmatched path comes back unchanged.
    if (!percorso.startsWith(QStringLiteral("\\\\")) && !percorso.startsWith(QStringLiteral("//"))) return percorso;
    const QString maiuscolo = Nativo(percorso).toUpper();
    for (const ConnessioneRete& c : connessioni) {
        const QString remoto = Nativo(c.remoto).toUpper();
        if (remoto.isEmpty()) continue;
        const qsizetype pos = maiuscolo.indexOf(remoto);
        if (pos < 0) continue;
        QString radice = c.radice;
        if (radice.endsWith(QLatin1Char('/')) || radice.endsWith(QLatin1Char('\\'))) radice.chop(1);
        return radice + percorso.mid(pos + remoto.size());
    }
    return percorso;
}

} // namespace

QString TestoVecchio(QByteArray dati) {
    // The byte-order mark sets the UTF-16 byte order and is skipped. Without one, a UTF-8 mark is
    // dropped. Any invalid UTF-8 makes the whole text decode as Windows-1252, or as Latin-1 where
    // that codec is unavailable.
    if (dati.startsWith("\xFF\xFE") || dati.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(dati.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return QString(utf16(dati.mid(2)));
    }
    if (dati.startsWith("\xEF\xBB\xBF")) dati.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString testo = utf8(dati);
    if (utf8.hasError()) {
        QStringDecoder windows("windows-1252");
        testo = windows.isValid() ? QString(windows(dati)) : QString::fromLatin1(dati);
    }
    return testo;
}

QString LeggiBv300(const QString& cartellaImpostazioni) {
    const QString testo = LeggiTestoVecchio(TrovaNelFolder(cartellaImpostazioni, QStringLiteral("BV300W.INI")));
    QString risultato;
    // Lines are split on '\n' only; trimmed() removes a '\r' left at the end of a key or value.
    for (const QString& riga : testo.split(QLatin1Char('\n'))) {
        const qsizetype virgola = riga.indexOf(QLatin1Char(','));
        if (virgola < 0) continue;
        const QString chiave = riga.left(virgola).trimmed().toUpper();
        if (chiave != QLatin1String("BASE_PATH") && chiave != QLatin1String("LAVORI_PATH")) continue;
        const QString valore = riga.mid(virgola + 1).trimmed();
        // The last such line wins; an empty value gives no folder.
        risultato = valore.isEmpty() ? QString() : ConBarra(valore);
    }
    return risultato;
}

QString CartellaInizialeVecchiLavori(const ImpostazioniVecchiLavori& imp) {
    const QString programma = files::AggiungiBarra(imp.cartellaProgramma.isEmpty() ? QStringLiteral(".") : imp.cartellaProgramma);
    QString scelta;
    const QString bv300 = TrovaNelFolder(imp.cartellaImpostazioni, QStringLiteral("Bv300.ini"));
    ini::DocumentoIni doc;
    if (!bv300.isEmpty() && QFileInfo(bv300).size() <= DimensioneMassima) doc.impostaTesto(LeggiTestoVecchio(bv300));
    // An unreadable or missing Bv300.ini leaves the document empty, so INSTALLAZIONE is empty and
    // the BV300W.INI branch is tried.
    const QString installazione = doc.valore(QStringLiteral("PERCORSI"), QStringLiteral("INSTALLAZIONE")).trimmed();
    if (!installazione.isEmpty()) {
        const QString inst = ConBarra(installazione);
        scelta = doc.valore(QStringLiteral("PERCORSI"), QStringLiteral("LAVORI"), inst + QStringLiteral("Lav\\")).trimmed();
        if (scelta.isEmpty()) scelta = inst + QStringLiteral("Lav\\");
        // A leading "..." stands for the install folder: with inst "C:\BV\", "...\Lav2" gives
        // "C:\BV\Lav2".
        if (scelta.startsWith(QStringLiteral("...\\")) || scelta.startsWith(QStringLiteral(".../"))) scelta = inst + scelta.mid(4);
    } else if (!TrovaNelFolder(imp.cartellaImpostazioni, QStringLiteral("BV310.INI")).isEmpty() ||
               !TrovaNelFolder(imp.cartellaImpostazioni, QStringLiteral("BV300W.INI")).isEmpty()) {
        // Without a folder there the program's own folder is taken.
        scelta = LeggiBv300(imp.cartellaImpostazioni);
    }
    if (scelta.isEmpty()) return programma;
    // Mapping comes before Nativo because MappaRete needs the leading "\\" or "//" to spot a
    // remote name.
    scelta = Nativo(MappaRete(scelta, imp.connessioni));
    // Any existing folder will do, also one that holds only job folders.
    if (!QFileInfo(scelta).isDir()) return programma;
    return files::AggiungiBarra(QDir::cleanPath(scelta));
}

QStringList CartelleAlbero(const QString& cartella, bool soloPrima) {
    QStringList cartelle;
    const QDir dir(cartella);
    if (cartella.isEmpty() || !dir.exists()) return cartelle;
    const QStringList nomi = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& nome : nomi) {
        // Names beginning with "." and folders that are old jobs are skipped. With soloPrima, the
        // loop stops after the first folder kept.
        if (nome.startsWith(QLatin1Char('.')) || EVecchioLavoro(dir.filePath(nome))) continue;
        cartelle << nome;
        if (soloPrima) break;
    }
    return cartelle;
}

QList<UnitaComputer> UnitaDelComputer() {
    QList<UnitaComputer> unita;
    for (const QFileInfo& d : QDir::drives()) {
        const QString radice = files::AggiungiBarra(d.absoluteFilePath());
        const QStorageInfo info(radice);
        QString etichetta = info.isValid() ? info.displayName() : QString();
        // The label becomes "Disco locale" when the storage info is invalid or only repeats the
        // root. The name drops its trailing '/' unless it is a one-character root, so "C:/" shows
        // as "(C:) Disco locale".
        if (etichetta == radice || etichetta.isEmpty()) etichetta = QStringLiteral("Disco locale");
        QString nome = radice;
        if (nome.size() > 1 && nome.endsWith(QLatin1Char('/'))) nome.chop(1);
        unita << UnitaComputer{radice, QStringLiteral("(") + nome + QStringLiteral(") ") + etichetta};
    }
    return unita;
}

} // namespace bv
