/*
 * Works out a month's mean daily irradiation on a tilted surface from the value on the horizontal,
 * then applies it to the eight vertical walls. IrraggiamentoInclinato takes the month's mean day
 * to get the declination and sunset hour angle, then the extraterrestrial irradiation, clearness
 * index and diffuse fraction, and integrates the beam ratio over the day. IrraggiamentoPareti
 * calls it once per wall and month, at slope 90 with the ground reflectance constant.
 */
#include "calc/bilancio/Irraggiamento.h"

#include "metodo/Costanti.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bv::calc::bilancio {

namespace {

constexpr double kPi = std::numbers::pi;
double Rad(double gradi) { return gradi * kPi / 180.0; }

using metodo::CostanteSolare;
using metodo::GiornoMedioMese;
using metodo::PassiIntegrazioneSole;

} // namespace

PassiIrraggiamento IrraggiamentoInclinato(int mese, double latitudine, double h, double inclinazione, double azimut,
                                          double albedo) {
    PassiIrraggiamento p;
    // A month outside 1..12 is clamped to the nearest one, so 0 takes January's mean day.
    const double n = GiornoMedioMese[static_cast<size_t>(std::clamp(mese, 1, 12) - 1)];
    const double phi = Rad(latitudine);
    const double beta = Rad(inclinazione);
    const double gamma = Rad(azimut);
    const double delta = Rad(23.45 * std::sin(Rad(360.0 * (284.0 + n) / 365.0)));
    // The clamp keeps acos defined where the sun never sets (argument -1, omegaS = pi) or never
    // rises (+1, omegaS = 0).
    const double omegaS = std::acos(std::clamp(-std::tan(phi) * std::tan(delta), -1.0, 1.0));

    p.h0 = metodo::SecondiGiorno * CostanteSolare / kPi * (1.0 + 0.033 * std::cos(Rad(360.0 * n / 365.0))) *
           (std::cos(phi) * std::cos(delta) * std::sin(omegaS) + omegaS * std::sin(phi) * std::sin(delta)) / 1e6;
    // With no extraterrestrial irradiation or no horizontal value, only h0 is set and ht stays 0.
    if (!(p.h0 > 0) || !(h > 0)) return p;
    p.kt = h / p.h0;
    const double k = p.kt;
    p.fd = omegaS <= Rad(81.4) ? 1.391 - 3.560 * k + 4.189 * k * k - 2.137 * k * k * k
                               : 1.311 - 3.022 * k + 3.427 * k * k - 1.821 * k * k * k;
    // The cubic in kt can leave 0..1 at extreme clearness, hence the clamp.
    p.fd = std::clamp(p.fd, 0.0, 1.0);

    // Beam ratio: the day's integrals of the cosine of incidence (where the sun is in front of
    // the surface) and of the zenith angle, by the midpoint rule.
    const double sd = std::sin(delta), cd = std::cos(delta), sp = std::sin(phi), cp = std::cos(phi);
    const double sb = std::sin(beta), cb = std::cos(beta), sg = std::sin(gamma), cg = std::cos(gamma);
    const double passo = 2.0 * omegaS / PassiIntegrazioneSole;
    double incidenza = 0, zenit = 0;
    for (int i = 0; i < PassiIntegrazioneSole; ++i) {
        const double w = -omegaS + (i + 0.5) * passo;
        const double cw = std::cos(w), sw = std::sin(w);
        const double cosTheta = sd * sp * cb - sd * cp * sb * cg + cd * cp * cb * cw + cd * sp * sb * cg * cw + cd * sb * sg * sw;
        // Steps with the sun behind the surface add nothing.
        incidenza += std::max(cosTheta, 0.0);
        zenit += cp * cd * cw + sp * sd;
    }
    p.rb = zenit > 0 ? incidenza / zenit : 0;
    // Beam scaled by rb, sky diffuse by (1 + cos beta)/2, ground reflection by albedo (1 - cos
    // beta)/2; for a wall cb is 0, so each of the last two takes half.
    p.r = (1.0 - p.fd) * p.rb + p.fd * (1.0 + cb) / 2.0 + albedo * (1.0 - cb) / 2.0;
    p.ht = p.r * h;
    return p;
}

std::array<std::array<double, 12>, 8> IrraggiamentoPareti(double latitudine, const std::array<double, 12>& orizzontale) {
    // N, NE, E, SE, S, SO, O, NO: azimuth from the south, west positive.
    constexpr double kAzimut[8] = {180, -135, -90, -45, 0, 45, 90, 135};
    std::array<std::array<double, 12>, 8> out{};
    for (size_t o = 0; o < 8; ++o)
        for (size_t m = 0; m < 12; ++m)
            out[o][m] = IrraggiamentoInclinato(static_cast<int>(m) + 1, latitudine, orizzontale[m], 90.0, kAzimut[o], metodo::RiflessioneSuolo).ht;
    return out;
}

} // namespace bv::calc::bilancio
