#pragma once
// The job's climate as the hygrothermal engine needs it, read from the job database (monthly
// mean temperature and vapour pressure of Dati_Climatici, the job values of Calcoli and
// Dati_Comune) and from the climate archive (heating seasons of Dpr412ZoneClima); and the
// services of the envelope that the shell and the climate window call.

#include "envelope/VtiTipi.h"

namespace bv {

namespace db {
class Database;
}
class clsBvDoc;
class modVTI;

// The climate of the job: the rows "Tmed" and "Pvap" of Dati_Climatici in engine order
// (index 0 = October; a missing row stays empty, so the engine keeps its values; Null
// months read as 0 and mark the climate as not set: VtiClima::MesiMancanti), the seasons of every zone of the climate archive when one is given,
// and the job's zone, adopted design temperature, wind and conductivity increases.
VtiClima LeggiClimaVti(db::Database& lavoro, db::Database* climaArchivio);

// Loads the job's climate into the engine.
void VtiLoadClimaLavoro(db::Database& lavoro, db::Database* climaArchivio, modVTI& motore);
// The same for the document's job, with the program's climate archive and engine.
void VtiLoadClimaLavoro(clsBvDoc& documento);

// Fills the shell's services VtiLoadClima, AggiornaVtiLavoro (a change of the outside design
// temperature: the recalculation with a and b false) and VerificaControterra. The national
// limits' services are left to the program, which owns the verification layer. Called once
// by the program at start.
void CollegaServiziInvolucro();

} // namespace bv
