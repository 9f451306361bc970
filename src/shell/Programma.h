#pragma once
// The start and end routines of the building program: the archives opened for the whole run
// and the user's folders prepared at start.

#include <QString>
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

// Makes the user's folders of the settings (user archives, jobs) when they are missing and
// gives the user archives, at their first use, the copies of the user library and of the user
// archive delivered with the program (in the maker-archive folder). A file already there is
// never replaced.
void PreparaCartelleUtente(const clsBvMain& app);

// PreparaCartelleUtente in a thread of its own, started with the object: the start goes on
// meanwhile (the splash is drawn while the copies of a first start reach the disk), and
// Attendi, called before the user archives are opened, waits for it to end.
class PreparazioneCartelleUtente {
public:
    explicit PreparazioneCartelleUtente(const clsBvMain& app);
    ~PreparazioneCartelleUtente() { Attendi(); }
    PreparazioneCartelleUtente(const PreparazioneCartelleUtente&) = delete;
    PreparazioneCartelleUtente& operator=(const PreparazioneCartelleUtente&) = delete;
    void Attendi();

private:
    std::thread m_lavoro;
};

// Brings the user building library to layout "7.1". Each layout step is all or nothing: the
// version row moves on only when every field of the step is there.
void AggiornaLibreria(db::Database& libreria);

// Ends the run of the application object (App().FineProgramma): the end handler of the
// central error reporter and of the job window.
[[noreturn]] void FineProgramma(bool vblnFine);

} // namespace bv
