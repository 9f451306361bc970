#pragma once
// Monthly mean daily irradiation on a tilted surface from the irradiation on the horizontal,
// by the isotropic-sky model (Liu and Jordan; Klein's mean days; the diffuse fraction of Erbs,
// Klein and Duffie), as Duffie and Beckman, "Solar Engineering of Thermal Processes", give it.

#include <array>

namespace bv::calc::bilancio {

// The steps of one month, for a surface of the given slope and azimuth.
struct PassiIrraggiamento {
    double h0 = 0;  // extraterrestrial irradiation on the horizontal, MJ/m2 day
    double kt = 0;  // clearness index H/H0
    double fd = 0;  // diffuse fraction
    double rb = 0;  // beam ratio, tilted to horizontal
    double r = 0;   // ratio of the total, tilted to horizontal
    double ht = 0;  // irradiation on the surface, MJ/m2 day
};

// mese 1..12 (its mean day); latitudine in degrees north; h the month's mean daily irradiation
// on the horizontal, MJ/m2 day; inclinazione the slope in degrees (90 a wall); azimut in
// degrees, 0 south, west positive; albedo the ground's reflectance.
PassiIrraggiamento IrraggiamentoInclinato(int mese, double latitudine, double h, double inclinazione, double azimut,
                                          double albedo);

// The eight walls N, NE, E, SE, S, SO, O, NO (ground reflectance 0.2) of the twelve months.
std::array<std::array<double, 12>, 8> IrraggiamentoPareti(double latitudine, const std::array<double, 12>& orizzontale);

} // namespace bv::calc::bilancio
