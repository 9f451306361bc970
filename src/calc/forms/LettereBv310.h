#pragma once
// The functions of the calculation program, one letter each, as the building program starts
// them on a job (its working folder holding Bv410.mdb). Each letter opens its window on the
// job, or runs without one; the exit status is the program's.

#include <QString>

namespace bv::calc {

// True for a letter the program knows.
bool LetteraConosciuta(const QString& lettera);

// Opens the window of the letter on the job of the folder and returns the program's exit
// status once it is closed (0; "T" returns the recalculation's own; 2 for a letter the
// program does not know).
int ApriLettera(const QString& lettera, const QString& cartella);

} // namespace bv::calc
