#include "metodo/FattoreB.h"

#include <algorithm>

namespace bv::metodo {

std::optional<double> FattoreRiduzioneB(std::optional<double> interna, std::optional<double> locale, std::optional<double> esterna) {
    if (!interna || !locale || !esterna || *interna == *esterna) return std::nullopt;
    return std::clamp((*interna - *locale) / (*interna - *esterna), 0.0, 1.0);
}

std::optional<double> TemperaturaDaFattoreB(std::optional<double> interna, double b, std::optional<double> esterna) {
    if (!interna || !esterna) return std::nullopt;
    return *interna - b * (*interna - *esterna);
}

} // namespace bv::metodo
