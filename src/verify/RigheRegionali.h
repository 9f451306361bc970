#pragma once
// What the regional rules read alike when they load a zone or the building: the results row
// joined with the zone's (or the building's) own row, and the hot-water need with its
// renewable part.

#include "verify/DatiVerifica.h"
#include "verify/TabellaRecord.h"

#include <QString>
#include <QStringList>

#include <cstddef>

namespace bv {
namespace db {
class Database;
}

// The caption of an intervention of a regional rule by its 1-based index in the rule's list
// (0 stands for the first); "" outside the list.
template <std::size_t N>
QString TestoIntervento(const char* const (&testi)[N], int indice) {
    if (indice == 0) indice = 1;
    if (indice < 1 || indice > static_cast<int>(N)) return {};
    return QString::fromUtf8(testi[indice - 1]);
}

// The results row (Rendimenti, columns campiImpianto given with their prefix "R.") of the zone
// idZona joined with its Zone row, or for idZona 0 the building's results row with
// Dati_Edificio; campiZona are read from Zone or Dati_Edificio under their own names, and the
// outer surface as "SupDisp" (SUP_EST_LORDA_PR of a zone, SUPERF_EST_LORDA of the building).
// Without a row the load is marked incomplete in d and the table is empty.
TabellaRecord RigaRisultatiZona(db::Database& lavoro, long idZona, const QString& campiImpianto,
                                const QStringList& campiZona, DatiVerifica& d);

// The hot-water need (QhSan) and its renewable part (QhSanRinn) into d: of the zone's own plant
// when the results are per zone and the plant code ends in "Aa", of the building when the job
// has no zones, else of every zone.
void LeggiAcquaCalda(db::Database& lavoro, long idZona, bool conZone, int rendimentiPer, const QString& codiceImpianto,
                     DatiVerifica& d);

} // namespace bv
