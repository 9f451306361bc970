#pragma once
// What the regional interventions (Rendimenti.NL_Appl, by their index in the list of the job's
// regional rule, Calcoli.NormaL) say of the building beyond the checks they choose.

#include <optional>

namespace bv {

// Whether the regional intervention chosen is the construction of a new building: under the
// Lombardia rules (1, 4) and the Piemonte rules (3, 5, 7) index 1, "Edifici di nuova
// costruzione"; under the Emilia-Romagna rules (2, 6) indices 1 and 2, the two "Edifici di nuova
// costruzione" of Allegato 2. Nothing when none is chosen (index 0, or one outside the rule's
// list) or the rule is the national one: the national intervention then tells.
std::optional<bool> InterventoRegionaleNuovaCostruzione(int normaL, int indice);

} // namespace bv
