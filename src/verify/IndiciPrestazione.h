#pragma once
// The check of the heating primary-energy index EP against its national limit (the limit
// itself: metodo/LimitiNazionali.h, DL192LimiteEP and LimiteEP).

#include <optional>

namespace bv {

// The EP check: met when the computed index, unrounded, is below the limit ("inferiore ai
// valori limite"); equal does not pass. Missing (not verifiable) without a limit.
std::optional<bool> EPEntroLimite(double ep, std::optional<double> limite);

} // namespace bv
