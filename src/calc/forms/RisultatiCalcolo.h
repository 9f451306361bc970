#pragma once
// The results of a recalculation as the results window and its printout show them: the stored
// figures of every row (calc/RisultatiCalcolo.h) with the indices EPi, EPacs and EPgl of the
// building and of each zone as every document of the building program computes them.

#include "calc/RisultatiCalcolo.h"

namespace bv::calc {

// The rows the job holds results for: 0, its zones (by NR_ZONA), -1 when it has monthly rows.
std::vector<RisultatiRiga> LeggiRisultati(db::Database& lavoro);

} // namespace bv::calc
