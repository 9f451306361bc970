#pragma once
// The reduction factor b of a space that is not heated (EN ISO 13789: H_U = b H_iu), from the
// job's inside temperature θi, the space's temperature θu and the adopted outside temperature
// θe: b = (θi - θu) / (θi - θe); and back, the space's temperature for a b typed:
// θu = θi - b (θi - θe). The heat balance, the window of the unheated rooms and the structure
// editor's "b" button all take them from here.

#include <optional>

namespace bv::metodo {

// b of a space at θu between θi and θe, as the heat balance scales the loss toward it: held
// within [0, 1] (a space colder than the outside counts as outside, one warmer than the inside
// takes nothing); missing when a temperature is missing or θi = θe.
std::optional<double> FattoreRiduzioneB(std::optional<double> interna, std::optional<double> locale, std::optional<double> esterna);
// θu of a space with factor b; missing when a temperature is missing.
std::optional<double> TemperaturaDaFattoreB(std::optional<double> interna, double b, std::optional<double> esterna);

} // namespace bv::metodo
