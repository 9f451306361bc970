/*
 * Stateless helpers for the hygrothermal engine: a material code's special case, air-layer and
 * surface resistances, a conductivity factor, and the 2 x 2 complex-matrix algebra of heat
 * transfer over a one-day period. Layer matrices come from VtiMatriceResistenza and
 * VtiMatriceOmogeneo and are chained with VtiProdMatrici. VtiTrasmPeriodicaDaMatrice then reads
 * the periodic transmittance and time shift from the chain's Z12. The product does not commute, so
 * the order of the layers matters.
 */
#include "envelope/VtiFisica.h"

#include "metodo/Costanti.h"
#include "platform/num/Arrotonda.h"

#include <cmath>
#include <numbers>

namespace bv {

int VtiCasoParticolare(const QString& codMateriale) {
    // The usual code: a letter and up to nine digits ("I501", "A3"). Read as digits, without
    // building texts; a whole number needs no rounding.
    const qsizetype lunghezza = codMateriale.size();
    // Fast path: the first character is never examined and the rest must be ASCII digits, at most
    // nine of them, so the value fits a long. "A3" gives 3, while "I501" gives 501 and so 0.
    if (lunghezza >= 2 && lunghezza <= 10) {
        long numero = 0;
        bool cifre = true;
        for (qsizetype i = 1; i < lunghezza && cifre; ++i) {
            const char16_t c = codMateriale[i].unicode();
            cifre = c >= u'0' && c <= u'9';
            numero = numero * 10 + (c - u'0');
        }
        if (cifre) return numero >= 1 && numero <= 100 ? static_cast<int>(numero) : 0;
    }
    // Fallback for spaces, signs, decimals or longer codes; a one-character code leaves nothing
    // and gives 0.
    const QString resto = codMateriale.mid(1).trimmed();
    if (resto.isEmpty()) return 0;
    bool ok = false;
    double numero = resto.toDouble(&ok);
    // A decimal comma is retried as a point, so "X 12,0" reads 12.
    if (!ok) numero = QString(resto).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok || !std::isfinite(numero)) return 0;
    const double caso = ArrotondaPari(numero);
    if (caso < 1 || caso > 100) return 0;
    return static_cast<int>(caso);
}

double VtiIntercapedini(int caso, std::int64_t spessore6) {
    // spessore6 is in µm, so 20000 gives t = 20 mm. Below 10 mm every case shares one line: 0.11
    // at 5 mm, 0.13 at 7 and 0.15 at 10.
    const double t = static_cast<double>(spessore6) / 1000.0; // mm
    if (t <= 5) return 0.11 * t / 5.0;
    if (t <= 7) return 0.11 + 0.02 * (t - 5.0) / 2.0;
    if (t <= 10) return 0.13 + 0.02 * (t - 7.0) / 3.0;

    static constexpr std::array<double, 6> punti{10, 15, 25, 50, 100, 300};
    static constexpr std::array<double, 6> ascendente{0.15, 0.16, 0.16, 0.16, 0.16, 0.16};
    static constexpr std::array<double, 6> discendente{0.15, 0.17, 0.19, 0.21, 0.22, 0.23};
    static constexpr std::array<double, 6> orizzontale{0.15, 0.17, 0.18, 0.18, 0.18, 0.18};
    // Any case other than 1, 2, 4 and 5, 0 included, takes the horizontal row.
    const std::array<double, 6>* riga = &orizzontale;
    if (caso == 1 || caso == 4) riga = &ascendente;
    else if (caso == 2 || caso == 5) riga = &discendente;

    // Linear interpolation between the bracketing points, and past 300 mm the last value holds.
    // For example, t = 20 mm in case 2 gives 0.17 + 0.02 x 5/10 = 0.18.
    for (std::size_t i = 1; i < punti.size(); ++i) {
        if (t <= punti[i]) {
            const double x0 = punti[i - 1];
            const double x1 = punti[i];
            return (*riga)[i - 1] + ((*riga)[i] - (*riga)[i - 1]) * (t - x0) / (x1 - x0);
        }
    }
    return riga->back();
}

double VtiRseEnergia(double teMediaInverno, double ventoMedio) {
    // At 0 °C and no wind, 273³ x 2.0412e-7 ≈ 4.153, so Rse = 1/8.153 ≈ 0.123.
    const double tk = teMediaInverno + 273.0;
    return 1.0 / (2.0412e-7 * tk * tk * tk + 4.0 + 4.0 * ventoMedio);
}

VtiResistenzeSuperficiali VtiResSup(const QString& tipoStr, const QString& tipoTrasm) {
    VtiResistenzeSuperficiali r;
    double interna = 0;
    if (tipoStr == QLatin1String("M")) interna = 0.13;
    else if (tipoStr == QLatin1String("P")) interna = 0.17;
    else if (tipoStr == QLatin1String("S")) interna = 0.10;
    else return r; // any other kind: 0 on both sides

    r.RsiPot = interna;
    r.RsiCcr = interna;
    // The energy set's -1 asks for the wind-based value. G behaves like T and E except for an S
    // structure, whose outside resistances stay 0, as do those of any unlisted code.
    if (tipoTrasm == QLatin1String("T") || tipoTrasm == QLatin1String("E")) {
        r.RsePot = 0.04;
        r.RseCcr = -1;
    } else if (tipoTrasm == QLatin1String("G")) {
        if (tipoStr != QLatin1String("S")) {
            r.RsePot = 0.04;
            r.RseCcr = -1;
        }
    } else if (tipoTrasm == QLatin1String("U") || tipoTrasm == QLatin1String("N") || tipoTrasm == QLatin1String("A")) {
        r.RsePot = interna;
        r.RseCcr = interna;
    }
    return r;
}

double VtiMaggCond(double conduttivita, int maggiorazione, int maggIsolanti, int maggNonIsolanti) {
    const double r = (conduttivita > 0.3 ? maggNonIsolanti : maggIsolanti) / 100.0;
    const double c = maggiorazione / 100.0;
    // The guard covers a maggiorazione of -100, which would divide by zero. For example,
    // maggiorazione 10 with a job percentage of 50 gives (1 + 0.05)/1.1 ≈ 0.955.
    if (1.0 + c == 0.0) return 1.0;
    return (1.0 + c * r) / (1.0 + c);
}

void VtiProdComplesso(double a, double b, double c, double d, double& re, double& im) {
    re = a * c - b * d;
    im = b * c + a * d;
}

VtiMatrice VtiProdMatrici(const VtiMatrice& x, const VtiMatrice& y) {
    // Element (r, c) of a 2 x 2 matrix sits at index 2r + c (real) and 4 + 2r + c (imaginary).
    VtiMatrice z{};
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c) {
            double sommaRe = 0;
            double sommaIm = 0;
            for (int k = 0; k < 2; ++k) {
                double re = 0;
                double im = 0;
                const auto ix = static_cast<std::size_t>(2 * r + k);
                const auto iy = static_cast<std::size_t>(2 * k + c);
                // Sums x(r,k)·y(k,c). In the chain Zse x ... x Zsi, the left operand is the one
                // nearer the outside.
                VtiProdComplesso(x[ix], x[4 + ix], y[iy], y[4 + iy], re, im);
                sommaRe += re;
                sommaIm += im;
            }
            z[static_cast<std::size_t>(2 * r + c)] = sommaRe;
            z[static_cast<std::size_t>(4 + 2 * r + c)] = sommaIm;
        }
    }
    return z;
}

double VtiArgComplesso(double re, double im) {
    constexpr double pi = std::numbers::pi;
    // Same quadrants as atan2, except that the origin gives π/2.
    if (re > 0) return std::atan(im / re);
    if (re == 0) return im >= 0 ? pi / 2 : -pi / 2;
    return im >= 0 ? std::atan(im / re) + pi : std::atan(im / re) - pi;
}

double VtiSinh(double x) { return (std::exp(x) - std::exp(-x)) / 2.0; }
double VtiCosh(double x) { return (std::exp(x) + std::exp(-x)) / 2.0; }

VtiMatrice VtiMatriceIdentita() { return VtiMatrice{1, 0, 0, 1, 0, 0, 0, 0}; }

// Z12 is -R, the sign convention the homogeneous layer also uses, so that -1/Z12 comes out
// positive.
VtiMatrice VtiMatriceResistenza(double resistenza) { return VtiMatrice{1, -resistenza, 0, 1, 0, 0, 0, 0}; }

VtiMatrice VtiMatriceOmogeneo(double spessore, double conduttivita, double massaVol, double capacitaTerm) {
    constexpr double periodo = metodo::SecondiGiorno;  // the period of a day (EN ISO 13786)
    // The capacity is in kJ, hence the factor of 1000. For example, λ = 2, ρ = 2400 and c = 1 give
    // δ ≈ 0.151 m, so a 0.2 m layer has ξ ≈ 1.32.
    const double delta = std::sqrt(conduttivita * periodo / (std::numbers::pi * massaVol * capacitaTerm * 1000.0));
    const double xi = spessore / delta;
    const double sh = VtiSinh(xi);
    const double ch = VtiCosh(xi);
    const double sn = std::sin(xi);
    const double cs = std::cos(xi);
    VtiMatrice z{};
    z[0] = ch * cs;                                   // Re Z11
    z[4] = sh * sn;                                   // Im Z11
    z[3] = z[0];                                      // Re Z22
    z[7] = z[4];                                      // Im Z22
    z[1] = -delta / (2.0 * conduttivita) * (sh * cs + ch * sn); // Re Z12
    z[5] = -delta / (2.0 * conduttivita) * (ch * sn - sh * cs); // Im Z12
    z[2] = -conduttivita / delta * (sh * cs - ch * sn);         // Re Z21
    z[6] = -conduttivita / delta * (sh * cs + ch * sn);         // Im Z21
    return z;
}

VtiRisultatoPeriodico VtiTrasmPeriodicaDaMatrice(const VtiMatrice& catena) {
    // Y = -1 / Z12.
    const double re12 = catena[1];
    const double im12 = catena[5];
    const double modulo2 = re12 * re12 + im12 * im12;
    VtiRisultatoPeriodico r;
    // With a zero Z12, Yie and Sfasamento stay 0.
    if (modulo2 == 0) return r;
    const double reY = -re12 / modulo2;
    const double imY = im12 / modulo2;
    r.Yie = std::sqrt(reY * reY + imY * imY);
    // The argument becomes hours in (-12, 12], and a positive shift moves back one day. For
    // example, π/2 gives 6 h, which becomes -18 h.
    double ore = 12.0 * VtiArgComplesso(reY, imY) / std::numbers::pi;
    if (ore > 0) ore -= 24.0;
    r.Sfasamento = ore;
    return r;
}

} // namespace bv
