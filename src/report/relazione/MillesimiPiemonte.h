#pragma once
// The thousandths of the building's heating consumption (Rendimenti.DatiMill) of each zone, as
// the Piemonte certificate page keeps them. The field holds only what the user typed; locked
// (Calcoli.AbilMill 0), the thousandths are the calculation's: the field of every zone is left
// empty (Null), so that every window and document takes each zone's share of the calculation
// (LavoroCalcolato::Millesimi), which follows the next calculation. A computed share is never
// stored in the field, where it would stand as typed and stay behind the next calculation.

#include "risultati/LavoroCalcolato.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace bv {

namespace db { class Database; }

struct EsitoMillesimi {
    bool scritti = false;              // typed thousandths were cleared
    std::optional<double> zona;        // the share the documents use for the zone asked for
                                       // (nothing: not known until the calculation wrote the needs)
    QString errore;                    // why nothing was cleared ("" when done)
};

// Locks the thousandths to the calculation: clears the typed thousandths of every zone in one
// transaction (a failure keeps them all) and answers the share the documents use for zone
// idZona.
EsitoMillesimi SetMill(db::Database& lavoro, long idZona);

// The warnings before printing the zones of a building with one plant, on the thousandths the
// documents use (MillesimiDelleZone: typed, else the only zone's 1000, else the share of the
// calculation): the zones whose thousandths cannot be known ("Nelle seguenti zone non sono
// state compilate le unità di ripartizione:" and their numbers), and a sum that is not 1000
// (within 0.0001, in single precision). Nothing with a plant per zone. Nothing when all is in order; a failed read is a
// warning too, never silence.
QStringList ControllaMillesimi(const risultati::LavoroCalcolato& calcolato);

} // namespace bv
