#pragma once
// The national limit of the heating primary-energy index EP (DLgs 192/2005 as changed by
// DLgs 311/2006, Allegato C) and its check.

#include <QString>

#include <optional>

namespace bv {

// EP limit, kWh per m2 of floor area and year, or per m3 of gross volume (perVolume), by the
// shape factor S/V and the degree days, for the limit stage 0, 1 or 2 (limits in force from
// 2006, 2008, 2010). Linear in both S/V and degree days between the tabulated points. S/V is
// held within 0.2 to 0.9 and the degree days within 600 to 3000: the law's columns are
// "S/V <= 0,2" and ">= 0,9", its zones run from "fino a 600 GG" to "oltre 3000 GG" (zone F
// takes the 3000 value). Missing when it cannot be known: another stage, an S/V that is no
// shape factor (not a finite number above 0), degree days below 0.
std::optional<float> DL192LimiteEP(float sv, int gradiGiorno, int stadio, bool perVolume);

// The EP check: met when the computed index, unrounded, is below the limit ("inferiore ai
// valori limite"); equal does not pass. Missing (not verifiable) without a limit.
std::optional<bool> EPEntroLimite(double ep, std::optional<double> limite);

} // namespace bv
