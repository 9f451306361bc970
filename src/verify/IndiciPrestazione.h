#pragma once
// The national limit of the heating primary-energy index EP (DLgs 192/2005 as changed by
// DLgs 311/2006, Allegato C) and its check.

#include <QString>

namespace bv {

// EP limit, kWh per m2 of floor area and year, or per m3 of gross volume (perVolume), by the
// shape factor S/V and the degree days, for the limit stage 0, 1 or 2 (limits in force from
// 2006, 2008, 2010); another stage gives 0 (no limit). Linear in both S/V and degree days
// between the tabulated points. S/V is held within 0.2 to 0.9 and the degree days within 600
// to 3000: the law keeps the values of its first and last columns beyond them (zone F takes
// the 3000 value).
float DL192LimiteEP(float sv, int gradiGiorno, int stadio, bool perVolume);

// The EP check: met when the computed index, unrounded, is below the limit ("inferiore ai
// valori limite"); equal does not pass. A limit of 0 or less means no limit applies, and
// then the check is not met (there is nothing to meet).
bool EPEntroLimite(double ep, double limite);

} // namespace bv
