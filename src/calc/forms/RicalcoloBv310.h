#pragma once
// The recalculation letter of the calculation program: no window, the job of the folder
// computed and written, or nothing written and the reasons told.

#include <QString>

namespace bv::calc {

// Exit statuses of the recalculation.
enum EsitoRicalcolo : int {
    RicalcoloRiuscito = 0,
    RicalcoloRifiutato = 3,     // inputs missing: nothing written, one reason a line on stderr
    RicalcoloErroreDatabase = 4 // the job or the library could not be read or written: nothing written
};

// Computes the job of the folder (its Bv410.mdb) with the user's building library. The
// reasons of a refusal or of a database error go to standard error (UTF-8, one a line) and,
// when conSchermo, also in one message box.
int Ricalcola(const QString& cartella, bool conSchermo);
// The same without any window: the reasons go to standard error and the text the message box
// would show is left in `avviso` ("" when there is nothing to tell), for a program that runs
// without a user interface until it has something to show (MostraAvvisoRicalcolo).
int Ricalcola(const QString& cartella, QString& avviso);
// The message box of a recalculation not done, with the text Ricalcola left.
void MostraAvvisoRicalcolo(const QString& avviso);

// The user's building library (fuels): LibEdi.dat of the user archive folder of the settings,
// else the install's; the user archive's when neither holds one.
QString PercorsoLibreria();

} // namespace bv::calc
