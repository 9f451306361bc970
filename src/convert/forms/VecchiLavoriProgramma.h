#pragma once
// The old-job browser as the building program gives it to the job window: the browser starts
// on the folders of the older programs' settings, and its "Converti lavoro" converts the
// selected job with the program's empty-job template, temporary folder and climate archive.

#include "convert/CartelleVecchiLavori.h"
#include "convert/ConversioneVecchiLavori.h"

namespace bv {

class clsBvMain;

// The conversion "Converti lavoro" calls in the program. A conversion that fails is told to
// the user (at which step and why) and leaves nothing behind; one that converted a part only
// is told with what was left out.
ConvertitoreVecchiLavori ConvertitoreDelProgramma(clsBvMain& app);

// Where the browser looks: the older programs' settings, and the user's documents folder (the
// home folder when there is none) when they give no folder.
ImpostazioniVecchiLavori ImpostazioniDelProgramma();

// Gives the job window's command "Apri vecchi lavori" the browser with that conversion.
void CollegaVecchiLavori(clsBvMain& app);

} // namespace bv
