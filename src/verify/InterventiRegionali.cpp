#include "verify/InterventiRegionali.h"

#include <cstdlib>

namespace bv {

std::optional<bool> InterventoRegionaleNuovaCostruzione(int normaL, int indice) {
    // The number of interventions of each rule's list, and how many of its first are new buildings.
    int voci = 0, nuove = 0;
    switch (std::abs(normaL)) {
    case 1:
    case 4: voci = 14, nuove = 1; break;  // Lombardia
    case 2:
    case 6: voci = 17, nuove = 2; break;  // Emilia-Romagna
    case 3:
    case 5:
    case 7: voci = 9, nuove = 1; break;   // Piemonte
    default: return std::nullopt;
    }
    if (indice < 1 || indice > voci) return std::nullopt;
    return indice <= nuove;
}

} // namespace bv
