#pragma once
// The recalculation letter of the calculation program as its window program runs it: the
// recalculation of calc/Ricalcolo.h with the folders of the running program, and the message
// box that tells a recalculation not done.

#include "calc/Ricalcolo.h"

#include <QString>

namespace bv::calc {

// Computes the job of the folder (its Bv410.mdb) with the user's building library. The
// reasons of a refusal or of a database error go to standard error (UTF-8, one a line) and,
// when conSchermo, also in one message box.
int Ricalcola(const QString& cartella, bool conSchermo);
// The same without any window: the text the message box would show is left in `avviso`.
int Ricalcola(const QString& cartella, QString& avviso);
// The message box of a recalculation not done, with the text Ricalcola left.
void MostraAvvisoRicalcolo(const QString& avviso);

// The user's building library (fuels): LibEdi.dat of the user archive folder of the settings,
// else the install's; the user archive's when neither holds one.
QString PercorsoLibreria();

} // namespace bv::calc
