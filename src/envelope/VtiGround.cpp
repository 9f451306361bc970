/*
 * Ground-contact transmittances: one formula per floor kind, plus the basement wall. Each formula
 * runs on a fresh Calcolo, which lets bad arithmetic run to the end while marking the result as
 * having no value. The exported VtiGr* wrappers turn that into 0. VtiGroundPav and VtiGroundMuro
 * apply a formula to each of the three sets of a VtiTreU and report whether all of them gave a
 * positive value.
 */
#include "envelope/VtiGround.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace bv {

namespace {
constexpr double pi = std::numbers::pi;

// Arithmetic that remembers a division by zero, the logarithm of a number that is not
// positive and any result that is not finite: the formula then has no value.
class Calcolo {
public:
    // The 0 returned only lets the formula finish; the flag decides the outcome. Only operations
    // actually evaluated count, so an unused branch's zero divisor does no harm.
    double div(double a, double b) {
        if (b == 0) m_errore = true;
        return b == 0 ? 0.0 : a / b;
    }
    double ln(double x) {
        if (!(x > 0)) m_errore = true;
        return x > 0 ? std::log(x) : 0.0;
    }
    std::optional<double> esito(double valore) const {
        if (m_errore || !std::isfinite(valore)) return std::nullopt;
        return valore;
    }

private:
    bool m_errore = false;
};

std::optional<double> grApp(double u, double area, double perimetro, double w, double lambda, int posizioneIso,
                            double larghIso, double spessoreIso, double condutIso) {
    Calcolo c;
    // B' = 2A/P and dt = w + λ/U. For example, A = 100 and P = 40 give B' = 5, and w = 0.3, λ = 2,
    // U = 0.5 give dt = 4.3.
    const double bp = c.div(2.0 * area, perimetro);
    const double dt = w + c.div(lambda, u);
    double u0 = 0;
    // With dt ≤ B' the logarithmic form applies: for the numbers above, 4/20.01 x ln(15.71/4.3 +
    // 1) ≈ 0.307.
    if (dt <= bp) u0 = c.div(2.0 * lambda, pi * bp + dt) * c.ln(c.div(pi * bp, dt) + 1.0);
    else u0 = c.div(lambda, 0.457 * bp + dt);

    double deltaPsi = 0;
    // Any other position leaves ΔΨ at 0 and never reads the insulation data. A vertical insulation
    // counts with twice its width.
    if (posizioneIso == 1 || posizioneIso == 2) {
        const double rAgg = c.div(spessoreIso, condutIso) - c.div(spessoreIso, lambda);
        const double dAgg = rAgg * lambda;
        const double larghezza = posizioneIso == 1 ? larghIso : 2.0 * larghIso;
        deltaPsi = -lambda / pi * (c.ln(c.div(larghezza, dt) + 1.0) - c.ln(c.div(larghezza, dt + dAgg) + 1.0));
    }
    // ΔΨ is spread over the floor as 2ΔΨ/B', written here as P/A.
    return c.esito(u0 + deltaPsi * c.div(perimetro, area));
}

std::optional<double> grAer(double u, double area, double perimetro, double w, double lambda, double altezza,
                            double uMuri, double areaAperture, double protezioneVento, double vento, double rsi,
                            double rse) {
    Calcolo c;
    const double bp = c.div(2.0 * area, perimetro);
    // The set's surface resistances enter here, so each set may give a different result.
    const double dg = w + lambda * (rsi + rse);
    const double ug = c.div(2.0 * lambda, pi * bp + dg) * c.ln(c.div(pi * bp, dg) + 1.0);
    const double ux = c.div(2.0 * altezza * uMuri, bp) + c.div(1450.0 * areaAperture * vento * protezioneVento, bp);
    // The floor and the ground-plus-underfloor path act in series; a u of 0 leaves no value.
    return c.esito(c.div(1.0, c.div(1.0, u) + c.div(1.0, ug + ux)));
}

std::optional<double> grInt(double u, double area, double perimetro, double w, double lambda, double z) {
    Calcolo c;
    const double bp = c.div(2.0 * area, perimetro);
    // Half the basement depth is added to the floor's equivalent thickness.
    const double d = w + c.div(lambda, u) + z / 2.0;
    double valore = 0;
    if (bp >= d) valore = c.div(2.0 * lambda, pi * bp + d) * c.ln(c.div(pi * bp, d) + 1.0);
    else valore = c.div(lambda, 0.457 * bp + d);
    return c.esito(valore);
}

// Wall of a heated basement, EN ISO 13370 (2007: 9.3.3; 2017: 9.3). The floor's equivalent
// thickness dt enters the wall's formula only where the wall is insulated at least as well as
// the floor; a wall less insulated than its floor (dw < dt) takes its own dw in dt's place.
std::optional<double> grIntMuro(double uf, double w, double lambda, double z, double uw) {
    Calcolo c;
    const double dw = c.div(lambda, uw);
    const double dt = std::min(w + c.div(lambda, uf), dw);
    // A depth of 0 or a wall U of 0 divides by zero and gives no value.
    return c.esito(c.div(2.0 * lambda, pi * z) * (1.0 + 0.5 * c.div(dt, dt + z)) * c.ln(c.div(z, dw) + 1.0));
}
} // namespace

double VtiGrApp(double u, double area, double perimetro, double spessPerim, double condTerreno, int posizioneIso,
                double larghIso, double spessoreIso, double condutIso) {
    return grApp(u, area, perimetro, spessPerim, condTerreno, posizioneIso, larghIso, spessoreIso, condutIso)
        .value_or(0.0);
}

double VtiGrAer(double u, double area, double perimetro, double spessPerim, double condTerreno, double altezza,
                double uMuri, double areaAperture, double protezioneVento, double vento, double rsi, double rse) {
    return grAer(u, area, perimetro, spessPerim, condTerreno, altezza, uMuri, areaAperture, protezioneVento, vento,
                 rsi, rse)
        .value_or(0.0);
}

double VtiGrInt(double u, double area, double perimetro, double spessPerim, double condTerreno, double profondita) {
    return grInt(u, area, perimetro, spessPerim, condTerreno, profondita).value_or(0.0);
}

double VtiGrIntMuro(double uPavimento, double spessPerim, double condTerreno, double profondita, double uMuro) {
    return grIntMuro(uPavimento, spessPerim, condTerreno, profondita, uMuro).value_or(0.0);
}

bool VtiGroundPav(const VtiTreU& u, const VtiDatiGround& dati, double vento, const VtiTreU& rsi, const VtiTreU& rse,
                  VtiTreU& risultato) {
    // An unknown type returns before the loop, so risultato stays untouched.
    if (dati.TipoGround < 1 || dati.TipoGround > 3) return false;
    const int posizione = dati.Posizione_Iso < 0 ? 0 : dati.Posizione_Iso;
    bool valido = true;
    // Set i is 0 hygrothermal, 1 power, 2 energy. Only type 2 reads the wind and the set's surface
    // resistances.
    for (std::size_t i = 0; i < 3; ++i) {
        std::optional<double> valore;
        switch (dati.TipoGround) {
        case 1:
            valore = grApp(u[i], dati.Area, dati.Perimetro, dati.Spess_Perim, dati.Condut_Terreno, posizione,
                           dati.Largh_Iso, dati.Spessore_Iso, dati.Condut_Iso);
            break;
        case 2:
            valore = grAer(u[i], dati.Area, dati.Perimetro, dati.Spess_Perim, dati.Condut_Terreno, dati.Altezza,
                           dati.Trasmittanza, dati.Area_Aperture, dati.Protezione_Vento, vento, rsi[i], rse[i]);
            break;
        default:
            valore = grInt(u[i], dati.Area, dati.Perimetro, dati.Spess_Perim, dati.Condut_Terreno, dati.Profondita);
            break;
        }
        // A failed set still writes 0 and the loop goes on to fill the others. A value of 0 or
        // below also makes the whole call invalid.
        if (!valore || *valore <= 0) valido = false;
        risultato[i] = valore.value_or(0.0);
    }
    return valido;
}

bool VtiGroundMuro(const VtiTreU& uPavimento, int tipoGround, double spessPerim, double condTerreno,
                   double profondita, const VtiTreU& uMuro, VtiTreU& risultato) {
    // Only a basement floor (type 3) has a wall formula.
    if (tipoGround != 3) return false;
    bool valido = true;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::optional<double> valore = grIntMuro(uPavimento[i], spessPerim, condTerreno, profondita, uMuro[i]);
        if (!valore || *valore <= 0) valido = false;
        risultato[i] = valore.value_or(0.0);
    }
    return valido;
}

} // namespace bv
