#pragma once
// The twelve monthly result rows (Ris_Zone_CCR) of every ID_ZONA a recalculation writes.

#include <QString>

#include <vector>

namespace bv::db { class Database; }

namespace bv::calc {

// Adds, in the caller's transaction, the monthly rows the job lacks for these ID_ZONA values
// (months 1 to 12): "" or the error text.
QString AggiungiRigheMensili(db::Database& lavoro, const std::vector<long>& idZone);

} // namespace bv::calc
