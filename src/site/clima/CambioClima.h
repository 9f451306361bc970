#pragma once
// After the job's climate was written (saved, moved to another municipality or put back to
// the original one): the document reads its general data again and tells the subsystems that
// follow the climate, which show the new site and recompute at the adopted temperature.

#include <optional>

namespace bv {

class clsBvDoc;
struct DatiClimaSito;

// temperaturaAdottata is empty while the job has no adopted temperature.
void ClimaCambiato(clsBvDoc& documento, const DatiClimaSito& dati, std::optional<double> temperaturaAdottata);

} // namespace bv
