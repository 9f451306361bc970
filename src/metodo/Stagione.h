#pragma once
// The heating season of a climatic zone (DPR 26 agosto 1993, n. 412, art. 9 c. 2), as heating
// days of each month of a common year.

#include <QChar>

#include <array>

namespace bv::metodo {

// A 1/12-15/3, B 1/12-31/3, C 15/11-31/3, D 1/11-15/4, E 15/10-15/4, both ends included; zone F
// (no limit in art. 9) and any other letter: no fixed days (all 0; the engine decides month by
// month). The letter's case is ignored. The shipped climate archive holds the same periods
// (Dpr412ZoneClima); a test ties the two.
std::array<int, 12> GiorniRiscaldamento(QChar zonaClimatica);

} // namespace bv::metodo
