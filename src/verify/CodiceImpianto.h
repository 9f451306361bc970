#pragma once
// The plant configuration code of a zone: how heating and hot water are produced.
//
//   "Rc+Ac"  one heating plant for the building, hot water from its generator
//   "Rc-Ac"  one heating plant for the building, one separate central hot-water generator
//            (its monthly results carry ID_ZONA -1)
//   "Rc-Aa"  one heating plant for the building, separate hot-water generators per zone
//   "Ra+Aa"  one plant per zone, hot water from the zone's heating generator
//   "Ra-Aa"  one plant per zone, a separate hot-water generator in the zone

#include <QString>

namespace bv {
namespace db { class Database; }

struct DatiImpianto {
    bool impiantoPerZona = false;     // Calcoli.RENDIMENTI_PER not 0
    bool generatoreConAcs = false;    // Rendimenti.GEN_CON_ACS of zone 0 (building plant) or of the zone
    bool acsCentralizzata = false;    // Calcoli.ACS_CENTR not 0 (building plant only)
};

QString CodiceImpianto(const DatiImpianto& d);

// The same read from the job database for a zone (0 = the building); a missing value reads
// as 0.
DatiImpianto LeggiDatiImpianto(long idZona, db::Database& lavoro);
QString CodiceImpianto(long idZona, db::Database& lavoro);

} // namespace bv
