#pragma once
// The thousandths of the building's heating consumption (Rendimenti.DatiMill) of each zone,
// computed from the zones' heating needs: each zone's share of the year's need of all zones,
// times 1000, rounded half to even to two decimals (single precision, as the column holds
// them); the last zone gets what the others leave, so that the stored values add up to 1000.
//
// The values are written in one transaction: a failed write keeps none of them, and the last
// zone never receives a remainder over zones that were not written. A zone whose need was not
// computed for every month leaves the thousandths not computed (nothing is written): a share
// over a partial need is not a share.

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace bv {

namespace db { class Database; }

struct FabbisognoZonaMill {
    long idZona = 0;
    double qh = 0;  // the zone's year heating need, MJ
};

struct MillesimiZona {
    long idZona = 0;
    float millesimi = 0;
};

// The thousandths of the zones in their order, the last with the remainder; nothing when the
// total need is not above 0.
std::vector<MillesimiZona> CalcolaMillesimi(const std::vector<FabbisognoZonaMill>& zone);

struct EsitoMillesimi {
    bool scritti = false;              // the thousandths were computed and stored
    std::optional<float> zona;         // the value of the zone asked for (nothing: not computed)
    QString errore;                    // why nothing was stored ("" when stored, or total 0)
};

// Computes the thousandths of the zones of the job from their monthly needs (Ris_Zone_CCR) and
// stores them; answers the value of the zone idZona. Every zone of the job counts: one whose
// need is not written in every month, or (once any zone has results) that has no monthly rows,
// leaves the total unknown and nothing is written (errore names the zones). With a total need
// of 0, or no zone results at all, nothing is written and the zone's value is 0.
EsitoMillesimi SetMill(db::Database& lavoro, long idZona);

// The warnings before printing the zones of a building with one plant, on the thousandths the
// documents use (MillesimiDelleZone: typed, else the only zone's 1000, else the share of the
// calculation): the zones whose thousandths cannot be known ("Nelle seguenti zone non sono
// state compilate le unità di ripartizione:" and their numbers), and a sum that is not 1000
// (within 0.0001, in single precision). Nothing with a plant per zone. Nothing when all is in order; a failed read is a
// warning too, never silence.
QStringList ControllaMillesimi(db::Database& lavoro);

} // namespace bv
