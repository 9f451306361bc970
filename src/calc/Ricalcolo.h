#pragma once
// The recalculation of a job without any window: the job of the folder computed and written,
// or nothing written and the reasons told. What the calculation program runs for its letter
// "T" before, and without, loading anything of a user interface.

#include <QString>

namespace bv {
struct CartelleProgramma;
}

namespace bv::calc {

// Exit statuses of the recalculation.
enum EsitoRicalcolo : int {
    RicalcoloRiuscito = 0,
    RicalcoloRifiutato = 3,     // inputs missing: nothing written, one reason a line on stderr
    RicalcoloErroreDatabase = 4 // the job or the library could not be read or written: nothing written
};

// The user's building library (fuels) among the folders given: LibEdi.dat of the user archive
// folder, else the install's; the user archive's when neither holds one.
QString PercorsoLibreria(const CartelleProgramma& cartelle);

// Computes the job of the folder (its Bv410.mdb) with the building library of the path given.
// The reasons of a refusal or of a database error go to standard error (UTF-8, one a line);
// the text a message box is to show is left in `avviso` ("" when there is nothing to tell).
int Ricalcola(const QString& cartella, const QString& percorsoLibreria, QString& avviso);

} // namespace bv::calc
