#pragma once
// The inside relative humidity of design where no system controls it, in %: the technical
// report's "Valore di progetto dell'umidità relativa interna". The condensation check adds
// MaggiorazioneUmiditaCostante points to a constant inside humidity entered for a structure,
// so a new structure proposes the design value less those points: one value, seen the same
// in the wall editor ("60% + 5%") and in the report (65%).

namespace bv {

inline constexpr int UmiditaInternaProgetto = 65;
inline constexpr int MaggiorazioneUmiditaCostante = 5;
inline constexpr int UmiditaCostanteProposta = UmiditaInternaProgetto - MaggiorazioneUmiditaCostante;

} // namespace bv
