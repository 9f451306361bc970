#pragma once
// The results of a recalculation as the results window and its printout show them: the stored
// figures of every row (calc/RisultatiCalcolo.h) with the indices EPi, EPacs and EPgl of the
// building and of each zone as every document of the building program computes them.

#include "calc/RisultatiCalcolo.h"

namespace bv::calc {

// The rows the job holds results for: 0, its zones (by NR_ZONA), -1 when it has monthly rows.
std::vector<RisultatiRiga> LeggiRisultati(db::Database& lavoro);

// The text of a monthly cell (mese 0 to 11; 12 the year): the figure, "n.d." when the job
// holds none, blank for a year that is no sum and for a figure the row does not have.
QString TestoMensile(const RisultatiRiga& riga, std::size_t colonna, std::size_t mese);

} // namespace bv::calc
