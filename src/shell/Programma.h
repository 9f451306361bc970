#pragma once
// The program-wide state of the building program: the application object, the archives
// open for the whole run, the regional module's version, and the start and end routines.

#include <QString>
#include <functional>

namespace bv::db {
class Database;
}
namespace bv::archivi {
class BvArch20;
class ArchivioComponenti;
}

namespace bv {

class clsBvMain;

// The application object; created by Main (tests may install their own).
clsBvMain& App();
void ImpostaApp(clsBvMain* app);

// The climate archive (read-only), the user building library and the user archive.
db::Database& conClima();
db::Database& conLib();
db::Database& conUsFile();

// The component archives (materials, structures, ...) of the run: the maker's copies in the
// application's maker-archive folder, the user's in the user-archive folder. Made on first
// use from the folders of App(); closed at the end of the program (and by
// ChiudiArchiviComponenti, which tests use after changing the folders).
archivi::BvArch20& ArchiviComponenti();
archivi::ArchivioComponenti& GestoreArchivi();
void ChiudiArchiviComponenti();

// The number the regional rules module reported at start (0 when missing or silent).
int VersioneModulo();
void ImpostaVersioneModulo(int versione);

// Opens the configuration, climate, user-library and user archives in this order, bringing
// the library's layout up to date between the last two. On a failure shows "Errore in
// apertura " + the path and answers false (the caller ends the program abnormally).
bool ApriArchivi(clsBvMain& app);

// Makes the user's folders of the settings (user archives, jobs) when they are missing and
// gives the user archives, at their first use, the copies of the user library and of the user
// archive delivered with the program (in the maker-archive folder). A file already there is
// never replaced.
void PreparaCartelleUtente(const clsBvMain& app);

// Brings the user building library to layout "7.1". Each layout step is all or nothing: the
// version row moves on only when every field of the step is there.
void AggiornaLibreria(db::Database& libreria);

// Refuses a second running instance: false when another one holds the lock.
bool IstanzaUnica(const QString& nomeProgramma);

// Work to do at every end of the program (the temporary report is deleted, for example).
void AllaFine(std::function<void()> azione);

// Ends the program: normally (settings written, register tidied) or abnormally ("Chiusura
// del programma", nothing written, working copies kept for recovery). Does not return.
[[noreturn]] void FineProgramma(bool vblnFine);

// How the process ends (tests replace it with one that throws).
void ImpostaTerminazione(std::function<void(int)> termina);

} // namespace bv
