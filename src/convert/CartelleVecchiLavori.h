#pragma once
// The folders of the old-job browser: the drives of the computer, the folders its tree shows
// (job folders are rows of the list, never nodes of the tree) and the start folder, read from
// the settings files of the older programs.
//
// The older programs keep their settings in bare-named files, looked for in the settings
// folder (ini::CartellaImpostazioni()), the names matched without regard to letter case:
// - "Bv300.ini", section "PERCORSI": "INSTALLAZIONE" (the install folder) and "LAVORI" (the
//   jobs folder; by default the install folder + "Lav\"; a leading "...\" stands for the
//   install folder);
// - "BV300W.INI": lines "key,value"; the last "BASE_PATH" or "LAVORI_PATH" gives the folder;
// - "BV310.INI": only its presence counts.
// Folders written with '\' are read with either separator. A short (8.3) path is the path
// itself here.

#include <QList>
#include <QString>
#include <QStringList>

namespace bv {

// A network connection: the root it is reached under here (a drive "X:" or a mount folder)
// and its remote name ("\\server\share").
struct ConnessioneRete {
    QString radice;
    QString remoto;
};

struct ImpostazioniVecchiLavori {
    // Where the older programs' settings files lie.
    QString cartellaImpostazioni;
    // The program's own folder: the start folder when the settings give none that exists.
    QString cartellaProgramma;
    // In the order of their roots.
    QList<ConnessioneRete> connessioni;
};

// The text of a file written by the older programs (settings, folder index): UTF-16 with its
// byte-order mark, else UTF-8 (a byte-order mark dropped), else Windows-1252.
QString TestoVecchio(QByteArray dati);

// The folder "BV300W.INI" gives (with a final separator), "" when it gives none or cannot be
// read.
QString LeggiBv300(const QString& cartellaImpostazioni);

// The start folder of the browser (SetCurPath), always an existing folder with a final '/':
// the jobs folder of "Bv300.ini", else the folder of "BV300W.INI" when "BV310.INI" or
// "BV300W.INI" is there, else the program's own folder; a remote name ("\\server\share\...")
// is first brought back to the root of its connection; a folder that does not exist gives the
// program's own folder.
QString CartellaInizialeVecchiLavori(const ImpostazioniVecchiLavori& impostazioni);

// The subfolders of a folder that the tree shows, sorted by name without regard to case: not
// beginning with "." and not old jobs; soloPrima stops at the first one. A folder that is
// missing or cannot be read has none.
QStringList CartelleAlbero(const QString& cartella, bool soloPrima);

// A drive of the computer as the tree shows it.
struct UnitaComputer {
    QString radice; // the drive's root folder, with its final separator
    QString testo;  // "(" root ") " and its label
};
QList<UnitaComputer> UnitaDelComputer();

} // namespace bv
