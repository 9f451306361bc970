#include "verify/IndiciPrestazione.h"

#include "platform/num/Numeri.h"
#include "verify/CategorieEdificio.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace bv {

namespace {

// Degree days and S/V of the tables.
constexpr std::array<double, 5> kGradiGiorno{600, 900, 1400, 2100, 3000};
constexpr std::array<double, 2> kSv{0.2, 0.9};

using Tabella = std::array<std::array<double, 5>, 2>; // [S/V][degree days]

// DLgs 311/2006, Allegato C, tables 1.1 to 1.3 (per m2 of floor area, residential E.1 but
// "E.1 (1)*") and 2.1 to 2.3 (per m3 of gross volume, every other building), kWh per year.
constexpr std::array<Tabella, 3> kPerM2{{
    {{{10, 15, 25, 40, 55}, {45, 60, 85, 110, 145}}},
    {{{9.5, 14, 23, 37, 52}, {41, 55, 78, 100, 133}}},
    {{{8.5, 12.8, 21.3, 34, 46.8}, {36, 48, 68, 88, 116}}},
}};
constexpr std::array<Tabella, 3> kPerM3{{
    {{{2.5, 4.5, 7.5, 12, 16}, {11, 17, 23, 30, 41}}},
    {{{2.5, 4.5, 6.5, 10.5, 14.5}, {9, 14, 20, 26, 36}}},
    {{{2, 3.6, 6, 9.6, 12.7}, {8.2, 12.8, 17.3, 22.5, 31}}},
}};

} // namespace

std::optional<float> DL192LimiteEP(float sv, int gradiGiorno, int stadio, bool perVolume) {
    if (stadio < 0 || stadio > 2 || !std::isfinite(sv) || !(sv > 0.0f) || gradiGiorno < 0) return std::nullopt;
    const Tabella& t = (perVolume ? kPerM3 : kPerM2)[static_cast<size_t>(stadio)];
    TabellaNumeri tabella(kGradiGiorno.size() + 1, std::vector<double>(kSv.size() + 1, 0.0));
    for (size_t j = 0; j < kSv.size(); ++j) tabella[0][j + 1] = kSv[j];
    for (size_t i = 0; i < kGradiGiorno.size(); ++i) {
        tabella[i + 1][0] = kGradiGiorno[i];
        for (size_t j = 0; j < kSv.size(); ++j) tabella[i + 1][j + 1] = t[j][i];
    }
    const double x = std::clamp(static_cast<double>(sv), kSv.front(), kSv.back());
    const double y = std::clamp(static_cast<double>(gradiGiorno), kGradiGiorno.front(), kGradiGiorno.back());
    return static_cast<float>(InterpolaTabella(x, y, tabella));
}

std::optional<bool> EPEntroLimite(double ep, std::optional<double> limite) {
    if (!limite) return std::nullopt;
    return ep < *limite;
}

} // namespace bv
