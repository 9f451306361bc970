#pragma once
// What a zone's heated rooms add up to, as stored, and the zone's row totals written from it.

#include <QString>

#include <optional>

namespace bv::db {
class Database;
}

namespace bv::calc {

class ScritturaZoneLocali;

// The count, the net floor area (sum of SUPERF_PIANTA_CALC) and the net volume (sum of area
// times height). A total is missing when a room lacks its value; a zone without rooms has 0
// of each.
struct TotaliLocali {
    int locali = 0;
    std::optional<double> superficieNetta;
    std::optional<double> volumeNetto;
    // The area of the rooms' dispersing elements: the element rows of positive area (walls,
    // floors, ceilings, windows and modules standing on their own; the negative rows inside
    // them are part of them) whose structure or window does not face another heated space
    // (boundary "N"). Bridges have a length and take no part. Missing when a row lacks its area.
    std::optional<double> superficieDisperdente;
};

// The totals of the rooms of zone idZona as stored.
TotaliLocali TotaliLocaliZona(db::Database& lavoro, qlonglong idZona);
// The number of rooms of a zone as stored.
int ContaLocaliZona(db::Database& lavoro, qlonglong idZona);

// Writes the room totals of zone idZona into its row: the net floor area, the net volume and
// the mean net height (volume over area, missing unless both are known and the area is above
// 0). False when the statement failed (its message in s).
bool ScriviTotaliZona(db::Database& lavoro, ScritturaZoneLocali& s, qlonglong idZona, const QString& messaggio);

} // namespace bv::calc
