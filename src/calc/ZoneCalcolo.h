#pragma once
// The zones and the building as the calculation program's windows title them: the plant window
// lists the zones, the results window and its printout title each row.

#include <QString>

#include <optional>
#include <vector>

namespace bv::db { class Database; }

namespace bv::calc {

// The zones of the job by NR_ZONA (then ID_ZONA), as the plant and results windows list them.
struct ZonaCalcolo {
    long id = 0;
    std::optional<int> numero;  // NR_ZONA
    QString descrizione;
    // "Zona 1 - Soggiorno" (the id when the number is missing; no dash without a description).
    QString Titolo() const;
};
std::vector<ZonaCalcolo> LeggiZoneCalcolo(db::Database& lavoro);

// The building's description (Calcoli.EDIFICIO_DESCR), trimmed; "" when missing.
QString DescrizioneEdificioCalcolo(db::Database& lavoro);

} // namespace bv::calc
