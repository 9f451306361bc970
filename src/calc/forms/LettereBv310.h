#pragma once
// The functions of the calculation program, one letter each, as the building program starts
// them on a job (its working folder holding Bv410.mdb). Each letter opens its window on the
// job, or runs without one; the exit status is the program's.

#include <QString>

namespace bv::calc {

// True for a letter the program knows.
bool LetteraConosciuta(const QString& lettera);

// Opens the window of the letter on the job of the folder and returns the program's exit
// status once it is closed (0; "T" returns the recalculation's own). A letter this version
// has no window for ("H", the summer timetable types of the rooms) says so in the words of
// TestoFunzioneNonDisponibile, writes nothing and returns 0.
int ApriLettera(const QString& lettera, const QString& cartella);

// What a letter without its window here tells the user (the job's folder named).
QString TestoFunzioneNonDisponibile(const QString& lettera, const QString& cartella);

} // namespace bv::calc
