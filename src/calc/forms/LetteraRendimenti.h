#pragma once
// The letters of the calculation program that the plant window, the results printout and the
// weighting, elevations and volumes windows answer: "R" opens the plant window on the job of
// the folder, "S" prints the results the job holds, "P", "E" and "V" open their windows. Each returns the program's exit
// status.

#include <QString>

namespace bv::calc {

int ApriRendimenti(const QString& cartella);
int StampaRisultatiLavoro(const QString& cartella);
int ApriPonderazione(const QString& cartella);
// "E" the elevations, "V" the volumes.
int ApriProspettiVolumi(const QString& cartella, bool volumi);

} // namespace bv::calc
