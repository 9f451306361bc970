#pragma once
// The national envelope verdicts over the component tables of DL192Componenti: U of the
// glazed and opaque components against their limits (also within 1.3 times the limits), and
// the surface-mass or periodic-transmittance requirement of DPR 59/09.
//
// A component passes when its U is not above its limit (equal passes), compared as computed.
// A component with a limit of 0 is not judged (none applies). An empty table, a table with no
// component judged, or a component whose U or limit is not known (Null) gives no positive
// verdict (Esito::NonVerificabile, its reason in motivo) unless another component already
// fails.

#include "verify/EsitiVerifica.h"
#include "verify/TabellaRecord.h"

#include <QString>

#include <array>
#include <optional>

namespace bv {

// One verdict with its most critical component: the one whose value is highest against its
// (scaled) limit, or the first that failed to be judged.
struct EsitoInvolucro {
    Esito esito = Esito::NonVerificabile;
    QString codice;                      // the critical component ("" when none)
    std::optional<double> calcolato;     // its value
    std::optional<double> ammissibile;   // its limit as applied (scaled)
    QString motivo;                      // NonVerificabile: what is missing
};

// The five verdicts, in this order:
//   0 glazed within the limits (windows and glass; 0.9 times them for a public building;
//     category E.8 exempt);
//   1 opaque within the limit (0.9 for a public building toward boundaries other than "N"
//     and "E"; for E.8 only the walls);
//   2 glazed within 1.3 times the limits;
//   3 opaque within 1.3 times the limit, and within the limit toward "N" and "E";
//   4 opaque toward the outside within the limit (rows toward "N" and "E" skipped; E.8
//     exempt).
std::array<EsitoInvolucro, 5> DL192VerFinestre(bool pubblico, const QString& categoria, const TabellaRecord& opache,
                                               const TabellaRecord& trasparenti);

// DPR 59/09: every mass-checked structure (Massa above 0, or Null: checked but not known)
// meets the requirement: a wall (code "M...") when its mass is above 230 kg/m2 or its
// periodic transmittance YIE below 0.12; any other element when YIE is below 0.20
// (MassaConformeNota). Structures with Massa 0 (no mass check, walls facing north) are not
// judged. The critical row is the first that fails; without a failure, a structure whose
// values do not decide it, or no structure judged at all, gives NonVerificabile.
EsitoInvolucro DL192VerMassa(const TabellaRecord& massa);

} // namespace bv
