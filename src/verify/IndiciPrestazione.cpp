/*
 * The EP check passes only when strictly below the limit.
 */
#include "verify/IndiciPrestazione.h"

namespace bv {

std::optional<bool> EPEntroLimite(double ep, std::optional<double> limite) {
    if (!limite) return std::nullopt;
    return ep < *limite;
}

} // namespace bv
