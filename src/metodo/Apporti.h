#pragma once
// Internal heat gains of a zone or building volume by its DPR 412/93 use category, W per m2
// of floor area: the dwellings by their floor area (UNI/TS 11300-1), the other categories a
// fixed value each.

#include <QString>

#include <optional>

namespace bv::metodo {

// The gains of the category (trimmed, otherwise compared exactly) for the floor area Su in
// m2: "E.1 (1)", "E.1 (2)" and "E.1 (1)*" take (5.294 Su - 0.01557 Su^2) / Su up to 170 m2
// and 450 / Su above, 0 for Su <= 0, rounded to one decimal half away from zero; every other
// category its fixed value, 0 when it is not listed.
float Apporti_Cat(const QString& vstrCateg, float vsngSupP);

// The fixed gains of a category that does not go by the floor area, W per m2; none for the
// dwellings (by their floor area) and for a category not listed.
std::optional<float> ApportiFissi(const QString& categoria);

} // namespace bv::metodo
