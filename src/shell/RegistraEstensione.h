#pragma once
// Registration of the job-file extension with the user's desktop, so that job files open
// with the program from the file manager. Two files are written under the user's data folder
// ($XDG_DATA_HOME, else ~/.local/share):
//   mime/packages/<name>.xml        the file type: its name, its comment and its pattern
//   applications/<name>.desktop     the program, as the handler of that type
// where <name> is "brenvalto-" followed by the program's name in lower case; then the
// desktop's type database is brought up to date when its tool is installed.

#include <QString>

namespace bv {

struct RegistrazioneEstensione {
    QString tipoMime;     // "application/x-bv410-e01"
    QString fileTipo;     // the package written
    QString fileProgramma;// the desktop entry written
};

// vstrEstensione with its point (".E01"), the program's full path and its name ("BV410").
// True when both files were written; errore gets the reason otherwise.
bool RegistraEstensione(const QString& vstrEstensione, const QString& vstrProgramma, const QString& vstrNome,
                        RegistrazioneEstensione* esito = nullptr, QString* errore = nullptr);

// The user's data folder, with a final separator.
QString CartellaDatiUtente();

} // namespace bv
