#pragma once
// The writing of a recalculation's results: each monthly row of Ris_Zone_CCR (the building 0,
// every zone, the separate hot-water generator -1) once, with every field the heat balance and
// the plant give it, the missing rows added; then the yearly plant rows (Rendimenti), the
// zones' and the building's totals and the default weightings.

#include "calc/bilancio/Bilancio.h"
#include "calc/impianto/Impianti.h"

#include <QString>

namespace bv::db { class Database; }

namespace bv::calc {

// Writes, in the caller's transaction, the results given: the heat balance's fields
// (ScriviBilancio), the plant's (ScriviImpianti) or both, each row in one statement. Neither
// may hold a refusal. "" or the error text.
QString ScriviRisultati(db::Database& lavoro, const bilancio::RisultatiBilancio* bilancio,
                        const impianto::RisultatiImpianti* impianti);
// Its two halves: the monthly rows, then the yearly plant rows and the totals.
QString ScriviRisultatiMensili(db::Database& lavoro, const bilancio::RisultatiBilancio* bilancio,
                               const impianto::RisultatiImpianti* impianti);
QString ScriviRisultatiAnnui(db::Database& lavoro, const bilancio::RisultatiBilancio* bilancio,
                             const impianto::RisultatiImpianti* impianti);

} // namespace bv::calc
