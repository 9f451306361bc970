#pragma once
// The start and end routines of the building program: the archives opened for the whole run
// and the user's folders prepared at start.

#include <QString>
#include <exception>
#include <functional>
#include <thread>

namespace bv::db {
class Database;
}

namespace bv {

class clsBvMain;

// Opens the configuration, climate, user-library and user archives in this order, bringing
// the library's layout up to date between the last two. On a failure shows "Errore in
// apertura " + the path and answers false (the caller ends the program abnormally).
bool ApriArchivi(clsBvMain& app);
// The same without a message: the path of the archive that could not be opened, "" when all
// were (it may run in a thread of its own: it shows nothing).
QString ApriArchiviSenzaMessaggio(clsBvMain& app);
// True when nonAperto is ""; else shows "Errore in apertura " + nonAperto and answers false.
bool ArchiviAperti(const QString& nonAperto);

// Makes the user's folders of the settings (user archives, jobs) when they are missing and
// gives the user archives, at their first use, the copies of the user library and of the user
// archive delivered with the program (in the maker-archive folder). A file already there is
// never replaced.
void PreparaCartelleUtente(const clsBvMain& app);

// PreparaCartelleUtente and then ApriArchiviSenzaMessaggio in a thread of its own, started
// with the object: the start goes on meanwhile (the splash is drawn while the copies of a first
// start reach the disk and the archives are read), and Attendi, called before anything uses
// the user archives or the archives, waits for it to end. The program's object is not to be
// touched by the start meanwhile but for the splash's texts.
class PreparazioneCartelleUtente {
public:
    explicit PreparazioneCartelleUtente(clsBvMain& app);
    ~PreparazioneCartelleUtente();
    PreparazioneCartelleUtente(const PreparazioneCartelleUtente&) = delete;
    PreparazioneCartelleUtente& operator=(const PreparazioneCartelleUtente&) = delete;
    // The path of the archive that could not be opened, "" when all were. An error the thread
    // met is thrown here, as the start would have met it.
    QString Attendi();

private:
    QString m_nonAperto;
    std::exception_ptr m_errore;
    std::thread m_lavoro;
};

// Brings the user building library to layout "7.1". Each layout step is all or nothing: the
// version row moves on only when every field of the step is there.
void AggiornaLibreria(db::Database& libreria);

// Ends the run of the application object (App().FineProgramma): the end handler of the
// central error reporter and of the job window.
[[noreturn]] void FineProgramma(bool vblnFine);

} // namespace bv
