#pragma once
// Moist-air formulas of the program (module modFormule) and the summer outside design
// conditions of UNI 10339 computed from a reference locality.
// Units: temperatures in °C, pressures in Pa, relative humidity in % (0-100), humidity ratio
// in kg of vapour per kg of dry air; the atmospheric pressure is fixed at 101325 Pa.
// All functions are pure and work in double precision.

#include <QString>

#include <cmath>

namespace bv {

inline constexpr double PressioneAtmosferica = 101325.0;

// Saturation vapour pressure over water (T >= 0) or over ice (T < 0). Inline: the
// hygrothermal engine calls it for every point of its grid, every month.
inline double PressSaturazione(double temperatura) {
    if (temperatura >= 0) return 610.5 * std::exp(17.269 * temperatura / (237.3 + temperatura));
    return 610.5 * std::exp(21.875 * temperatura / (265.5 + temperatura));
}

// Inverse of PressSaturazione (dew-point temperature); 0 for a pressure of 0 or below.
inline double TempSaturazione(double pressione) {
    if (pressione <= 0) return 0;
    const double b = std::log(pressione / 610.5);
    if (pressione > 610.5) return 237.3 * b / (17.269 - b);
    return 265.5 * b / (21.875 - b);
}

// Humidity ratio of air at 101325 Pa with the given vapour pressure.
double TitoloDaPressVap(double pressione);

// Humidity ratio at t2 with the same enthalpy as the state (t1, x1) (kcal per kg of dry air:
// 0.24 t + x (595 + 0.46 t)).
double TitoloIsoentalpico(double t1, double x1, double t2);

// Relative humidity (%) from the dry and the wet bulb with the psychrometer constant
// 62.5 Pa/K. Not limited to 0-100.
double UmiditaRelPsicrometro(double tSecco, double tUmido);

// Wet-bulb temperature from the dry bulb and the relative humidity (%), by bisection on
// UmiditaRelPsicrometro (at most 20 steps).
double TempBulboUmido(double tSecco, double umiditaRel);

// Relative humidity (%) of a site from its summer reference locality, by the geographic
// partition of the province ("NORD-OCCIDENTALE", "NORD-ORIENTALE", "CENTRALE",
// "MERIDIONALE", "INSULARE"); capped at 100.
double UmiditaRelEstiva(double tRif, double umiditaRif, double tSito, const QString& ripartizione);

// Values of the summer reference locality (climate archive row of LocRiferEst).
struct LocRiferEstDati {
    int Altitudine = 0;           // m
    double TempBulboSecco = 0;    // °C
    double UmiditaRelEst = 0;     // %
};

// Summer design conditions of a site from the row of its reference locality and the
// geographic partition of its province (the archive reads are the caller's): dry bulb
// 1 K lower for every full 200 m that the site lies above the reference, relative
// humidity by partition, saturation pressure and absolute humidity in g/kg.
void Uni10339TempBulboSecco(const LocRiferEstDati& riferimento, const QString& ripartizione,
                            int altitudineSito, double& tempBulboSecco, double& pressSaturazione,
                            double& umiditaRel, double& umiditaAssoluta);

} // namespace bv
