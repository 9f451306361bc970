#pragma once
// Reading the job into the records of the CENED 2008 sections (Cened2008Sezioni.h): the
// envelope groups of a zone (0 the building) and its rooms and plants. Values the job lacks stay
// missing in the records; the sections write them empty and tell the user.

#include "export/Cened2008Sezioni.h"
#include "risultati/LavoroCalcolato.h"

#include <QString>

namespace bv {
namespace db { class Database; }
struct DatiVerifica;

namespace cened2008 {

// The opaque and glazed groups of the zone with their areas, structures, windows, frames and
// monthly irradiation. False with the reason when a read fails.
bool LeggiInvolucro(long zona, db::Database& lavoro, DatiInvolucro& d, QString& errore);

// The rooms, hot water and heating plant of the zone. The plant code comes with the
// verification record of the zone, the generation efficiency of hot water from the computed
// job.
bool LeggiImpianto(long zona, const DatiVerifica& verifica, db::Database& lavoro, const risultati::LavoroCalcolato& calcolato,
                   DatiImpianto& d, QString& errore);

} // namespace cened2008
} // namespace bv
