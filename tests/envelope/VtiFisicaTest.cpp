#include "envelope/VtiFisica.h"
#include "envelope/VtiGround.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

using namespace bv;

namespace {
constexpr double pi = std::numbers::pi;
}

TEST(VtiFisica, AirLayerResistances) {
    struct Caso {
        int caso;
        double mm;
        double atteso;
    };
    const Caso casi[] = {
        {3, 3, 0.11 * 3 / 5},              // up to 5 mm: linear from 0
        {1, 5, 0.11},
        {2, 6, 0.11 + 0.02 * 1 / 2.0},     // 5 to 7 mm
        {3, 8, 0.13 + 0.02 / 3.0},         // 0.1367, any direction
        {5, 8, 0.13 + 0.02 / 3.0},
        {6, 10, 0.15},
        {3, 20, 0.17 + 0.01 * 5 / 10.0},   // 0.175 horizontal
        {2, 20, 0.17 + 0.02 * 5 / 10.0},   // downward
        {1, 20, 0.16},                     // upward
        {5, 50, 0.21},
        {2, 75, 0.21 + 0.01 * 25 / 50.0},
        {2, 300, 0.23},
        {2, 500, 0.23},                    // constant after the last point
        {4, 12.5, 0.15 + 0.01 * 2.5 / 5},
    };
    for (const Caso& c : casi)
        EXPECT_NEAR(VtiIntercapedini(c.caso, static_cast<std::int64_t>(std::llround(c.mm * 1000))), c.atteso, 1e-12)
            << "caso " << c.caso << " " << c.mm << " mm";
    EXPECT_NEAR(VtiIntercapedini(3, 8000), 0.1367, 5e-5);
}

TEST(VtiFisica, WindDependentExternalResistance) {
    // 5 °C and 4 m/s: 1 / (2.0412e-7 x 278³ + 20) = 0.0410
    EXPECT_NEAR(VtiRseEnergia(5, 4), 1.0 / (2.0412e-7 * 278.0 * 278.0 * 278.0 + 20.0), 1e-15);
    EXPECT_NEAR(VtiRseEnergia(5, 4), 0.0410, 5e-5);
    // The wind table of EN ISO 6946 at 0 °C, to two decimals.
    const std::pair<double, double> tabella[] = {{1, 0.08}, {2, 0.06}, {3, 0.05}, {4, 0.04}, {5, 0.04}, {7, 0.03}, {10, 0.02}};
    for (const auto& [v, rse] : tabella) EXPECT_NEAR(VtiRseEnergia(0, v), rse, 0.005) << v;
}

TEST(VtiFisica, SurfaceResistancesOfPowerAndEnergySets) {
    struct Caso {
        const char* tipo;
        const char* trasm;
        double rsi;
        double rsePot;
        double rseCcr;
    };
    const Caso casi[] = {
        {"M", "T", 0.13, 0.04, -1}, {"P", "E", 0.17, 0.04, -1}, {"S", "T", 0.10, 0.04, -1},
        {"M", "G", 0.13, 0.04, -1}, {"P", "G", 0.17, 0.04, -1}, {"S", "G", 0.10, 0.0, 0.0},
        {"M", "U", 0.13, 0.13, 0.13}, {"P", "N", 0.17, 0.17, 0.17}, {"S", "A", 0.10, 0.10, 0.10},
        {"M", "X", 0.13, 0.0, 0.0}, {"Q", "T", 0.0, 0.0, 0.0},
    };
    for (const Caso& c : casi) {
        const VtiResistenzeSuperficiali r = VtiResSup(c.tipo, c.trasm);
        EXPECT_DOUBLE_EQ(r.RsiPot, c.rsi) << c.tipo << c.trasm;
        EXPECT_DOUBLE_EQ(r.RsiCcr, c.rsi) << c.tipo << c.trasm;
        EXPECT_DOUBLE_EQ(r.RsePot, c.rsePot) << c.tipo << c.trasm;
        EXPECT_DOUBLE_EQ(r.RseCcr, c.rseCcr) << c.tipo << c.trasm;
    }
}

TEST(VtiFisica, SpecialCaseOfMaterialCode) {
    EXPECT_EQ(VtiCasoParticolare("A205"), 0); // ordinary material
    EXPECT_EQ(VtiCasoParticolare("A3"), 3);   // unventilated, horizontal flow
    EXPECT_EQ(VtiCasoParticolare("Axyz"), 0); // not a number
    EXPECT_EQ(VtiCasoParticolare("A100"), 100);
    EXPECT_EQ(VtiCasoParticolare("A7"), 7);
    EXPECT_EQ(VtiCasoParticolare("A2.5"), 2); // nearest whole number, half to even
    EXPECT_EQ(VtiCasoParticolare("A"), 0);
    EXPECT_EQ(VtiCasoParticolare(""), 0);
    EXPECT_EQ(VtiCasoParticolare("A-3"), 0);
}

TEST(VtiFisica, ConductivityIncrease) {
    // 0.04 W/(m K) with a 10 % increase: the job applies none of it (k = 1 / 1.1) or all (k = 1).
    EXPECT_DOUBLE_EQ(VtiMaggCond(0.04, 10, 0, 50), 1.0 / 1.1);
    EXPECT_DOUBLE_EQ(VtiMaggCond(0.04, 10, 100, 0), 1.0);
    // Insulating up to 0.3 inclusive; above it the other percentage: (1 + 0.2 x 0.5) / 1.2.
    EXPECT_DOUBLE_EQ(VtiMaggCond(0.3, 20, 0, 50), 1.0 / 1.2);
    EXPECT_DOUBLE_EQ(VtiMaggCond(0.5, 20, 0, 50), 1.1 / 1.2);
}

TEST(VtiFisica, ComplexHelpersAndArgumentQuadrants) {
    double re = 0, im = 0;
    VtiProdComplesso(1, 2, 3, -4, re, im); // (1 + 2i)(3 - 4i) = 11 + 2i
    EXPECT_DOUBLE_EQ(re, 11);
    EXPECT_DOUBLE_EQ(im, 2);
    EXPECT_DOUBLE_EQ(VtiArgComplesso(1, 1), pi / 4);
    EXPECT_DOUBLE_EQ(VtiArgComplesso(0, 2), pi / 2);
    EXPECT_DOUBLE_EQ(VtiArgComplesso(0, 0), pi / 2);
    EXPECT_DOUBLE_EQ(VtiArgComplesso(0, -2), -pi / 2);
    EXPECT_DOUBLE_EQ(VtiArgComplesso(-1, 1), 3 * pi / 4);
    EXPECT_DOUBLE_EQ(VtiArgComplesso(-1, 0), pi);
    EXPECT_DOUBLE_EQ(VtiArgComplesso(-1, -1), -3 * pi / 4);
    EXPECT_DOUBLE_EQ(VtiSinh(0.7), std::sinh(0.7));
    EXPECT_DOUBLE_EQ(VtiCosh(0.7), std::cosh(0.7));

    // Matrix product against std::complex.
    const VtiMatrice a{1, 2, 3, 4, 0.5, -1, 2, 0};
    const VtiMatrice b{-1, 0.5, 2, 1, 1, 3, 0, -2};
    const VtiMatrice z = VtiProdMatrici(a, b);
    using C = std::complex<double>;
    const C a11(1, 0.5), a12(2, -1), a21(3, 2), a22(4, 0);
    const C b11(-1, 1), b12(0.5, 3), b21(2, 0), b22(1, -2);
    const C z12 = a11 * b12 + a12 * b22;
    const C z21 = a21 * b11 + a22 * b21;
    EXPECT_NEAR(z[1], z12.real(), 1e-12);
    EXPECT_NEAR(z[5], z12.imag(), 1e-12);
    EXPECT_NEAR(z[2], z21.real(), 1e-12);
    EXPECT_NEAR(z[6], z21.imag(), 1e-12);
}

TEST(VtiFisica, HomogeneousLayerMatrixByHand) {
    // 200 mm, λ 1.0, ρ 2000, c 1.0 kJ/(kg K): δ = √(1 x 86400 / (π x 2000 x 1000)), ξ = 0.2 / δ.
    const double delta = std::sqrt(86400.0 / (pi * 2e6));
    const double xi = 0.2 / delta;
    const double sh = std::sinh(xi), ch = std::cosh(xi), sn = std::sin(xi), cs = std::cos(xi);
    const VtiMatrice z = VtiMatriceOmogeneo(0.2, 1.0, 2000, 1.0);
    EXPECT_NEAR(z[0], ch * cs, 1e-12);
    EXPECT_NEAR(z[4], sh * sn, 1e-12);
    EXPECT_NEAR(z[3], ch * cs, 1e-12);
    EXPECT_NEAR(z[7], sh * sn, 1e-12);
    EXPECT_NEAR(z[1], -delta / 2 * (sh * cs + ch * sn), 1e-12);
    EXPECT_NEAR(z[5], -delta / 2 * (ch * sn - sh * cs), 1e-12);
    EXPECT_NEAR(z[2], -1 / delta * (sh * cs - ch * sn), 1e-12);
    EXPECT_NEAR(z[6], -1 / delta * (sh * cs + ch * sn), 1e-12);
}

TEST(VtiFisica, SingleLayerPeriodicTransmittance) {
    // The same wall with Rsi 0.13 and Rse 0.04, chained by hand with std::complex.
    using C = std::complex<double>;
    const double delta = std::sqrt(86400.0 / (pi * 2e6));
    const double xi = 0.2 / delta;
    const C k(xi, xi); // (1 + i) ξ
    const C l11 = std::cosh(k);
    const C l12 = -delta / (2.0 * 1.0) * (1.0 - C(0, 1)) * std::sinh(k);
    const C l21 = -1.0 / delta * (1.0 + C(0, 1)) * std::sinh(k);
    // Z = Zse · L · Zsi with Zs = [[1, -R], [0, 1]]:
    const C m12 = l12 - 0.13 * l11;                  // (L · Zsi)12
    const C m22 = l11 - 0.13 * l21;                  // (L · Zsi)22
    const C z12 = m12 - 0.04 * m22;                  // (Zse · L · Zsi)12
    const C y = -1.0 / z12;
    const double yie = std::abs(y);
    EXPECT_NEAR(yie, 1.340, 0.0005);
    EXPECT_NEAR(yie * 0.37, 0.496, 0.0005);
    EXPECT_NEAR(12.0 * std::arg(y) / pi - (std::arg(y) > 0 ? 24 : 0), -6.32, 0.005);

    const VtiMatrice catena = VtiProdMatrici(
        VtiProdMatrici(VtiMatriceResistenza(0.04), VtiMatriceOmogeneo(0.2, 1.0, 2000, 1.0)), VtiMatriceResistenza(0.13));
    const VtiRisultatoPeriodico r = VtiTrasmPeriodicaDaMatrice(catena);
    EXPECT_NEAR(r.Yie, yie, 1e-12);
    EXPECT_NEAR(r.Sfasamento, 12.0 * std::arg(y) / pi, 1e-9);
}

TEST(VtiFisica, PositiveTimeShiftIsStoredLessTwentyFourHours) {
    // Y with argument +π/6 (+2 h): Z12 = -1 / Y = -(cos π/6 - i sin π/6).
    VtiMatrice z = VtiMatriceIdentita();
    z[1] = -std::cos(pi / 6);
    z[5] = std::sin(pi / 6);
    const VtiRisultatoPeriodico r = VtiTrasmPeriodicaDaMatrice(z);
    EXPECT_NEAR(r.Yie, 1.0, 1e-12);
    EXPECT_NEAR(r.Sfasamento, -22.0, 1e-9);
}

// --- Ground -----------------------------------------------------------------------------------

namespace {
double slabLog(double lambda, double bp, double dt) { return 2 * lambda / (pi * bp + dt) * std::log(pi * bp / dt + 1); }
} // namespace

TEST(VtiGround, SlabOnGroundWithAndWithoutEdgeInsulation) {
    // U 0.5, A 100, P 40, w 0.3, λ 2.0: B' = 5, dt = 0.3 + 2 / 0.5 = 4.3 <= B' (logarithmic form).
    const double u0 = slabLog(2.0, 5.0, 4.3);
    EXPECT_NEAR(u0, 0.3074, 5e-5);
    EXPECT_NEAR(VtiGrApp(0.5, 100, 40, 0.3, 2.0, 0, 0, 0, 0), u0, 1e-12);
    // Edge insulation D 1.0, dn 0.05, λn 0.04: R' = 1.25 - 0.025, d' = 2.45.
    const double dAgg = (0.05 / 0.04 - 0.05 / 2.0) * 2.0;
    const double psiH = -2.0 / pi * (std::log(1.0 / 4.3 + 1) - std::log(1.0 / (4.3 + dAgg) + 1));
    const double psiV = -2.0 / pi * (std::log(2.0 / 4.3 + 1) - std::log(2.0 / (4.3 + dAgg) + 1));
    EXPECT_NEAR(u0 + psiH * 40 / 100, 0.2893, 5e-5);
    EXPECT_NEAR(u0 + psiV * 40 / 100, 0.2762, 5e-5);
    EXPECT_NEAR(VtiGrApp(0.5, 100, 40, 0.3, 2.0, 1, 1.0, 0.05, 0.04), u0 + psiH * 0.4, 1e-12);
    EXPECT_NEAR(VtiGrApp(0.5, 100, 40, 0.3, 2.0, 2, 1.0, 0.05, 0.04), u0 + psiV * 0.4, 1e-12);
    // dt above B': λ / (0.457 B' + dt) with U 0.3: dt = 0.3 + 6.667.
    EXPECT_NEAR(VtiGrApp(0.3, 100, 40, 0.3, 2.0, 0, 0, 0, 0), 2.0 / (0.457 * 5 + 0.3 + 2.0 / 0.3), 1e-12);
    // dt equal to B' (w 1.0, U 0.5: dt = 5): the logarithmic form.
    EXPECT_NEAR(VtiGrApp(0.5, 100, 40, 1.0, 2.0, 0, 0, 0, 0), slabLog(2.0, 5.0, 5.0), 1e-12);
}

TEST(VtiGround, SuspendedFloorAndBasementFloor) {
    // Suspended floor: dg = 0.3 + 2 x 0.21 = 0.72; Ug = 0.7615; Ux = 2 x 0.5 x 1.5 / 5 + 1450 x 0.003 x 4 x 0.05 / 5 = 0.474.
    const double ug = slabLog(2.0, 5.0, 0.72);
    const double ux = 2 * 0.5 * 1.5 / 5 + 1450 * 0.003 * 4 * 0.05 / 5;
    EXPECT_NEAR(ug, 0.7615, 5e-5);
    EXPECT_NEAR(ux, 0.474, 5e-4);
    EXPECT_NEAR(1 / (1 / 1.0 + 1 / (ug + ux)), 0.5527, 5e-5);
    EXPECT_NEAR(VtiGrAer(1.0, 100, 40, 0.3, 2.0, 0.5, 1.5, 0.003, 0.05, 4, 0.17, 0.04), 1 / (1 + 1 / (ug + ux)), 1e-12);
    // Basement floor, z 2.0: dt + z/2 = 5.3 > B' = 5 -> λ / (0.457 B' + 5.3).
    EXPECT_NEAR(2.0 / (0.457 * 5 + 5.3), 0.2637, 5e-5);
    EXPECT_NEAR(VtiGrInt(0.5, 100, 40, 0.3, 2.0, 2.0), 2.0 / (0.457 * 5 + 5.3), 1e-12);
}

TEST(VtiGround, BasementWallTakesItsOwnThicknessWhenLessInsulatedThanItsFloor) {
    // EN ISO 13370, heated basement wall: U = 2λ / (π z) (1 + 0.5 d / (d + z)) ln(z / dw + 1),
    // dw = λ / Uw, d the floor's dt = w + λ / Uf, or dw where dw < dt. By hand:
    struct Caso {
        double uf, w, lambda, z, uw;
        double atteso;
        const char* come;
    };
    const Caso casi[] = {
        // dt = 4.3, dw = 3.333 < dt: 0.63662 x (1 + 0.5 x 3.333 / 5.333 = 1.3125) x ln 1.6 (0.470004)
        // = 0.39272 (with the floor's dt 4.3: 0.4013, 2.2 % more).
        {0.5, 0.3, 2.0, 2.0, 0.6, 0.392718, "wall a little less insulated than its floor"},
        // An uninsulated wall beside an insulated floor: dt = 0.4 + 6.667 = 7.067, dw = 0.90909;
        // 4 / (2.5 pi) = 0.509296 x (1 + 0.5 x 0.90909 / 3.40909 = 1.133333) x ln(3.75) (1.321756)
        // = 0.76292 (with the floor's dt: 0.92179, 20.8 % more).
        {0.3, 0.4, 2.0, 2.5, 2.2, 0.762920, "uninsulated wall, insulated floor"},
        // An insulated wall, dw = 6.667 >= dt = 4.3: the floor's dt stays;
        // 0.63662 x (1 + 0.5 x 4.3 / 6.3 = 1.341270) x ln 1.3 (0.262364) = 0.22403.
        {0.5, 0.3, 2.0, 2.0, 0.3, 0.224027, "wall better insulated than its floor"},
    };
    for (const Caso& c : casi) {
        EXPECT_NEAR(VtiGrIntMuro(c.uf, c.w, c.lambda, c.z, c.uw), c.atteso, 5e-7) << c.come;
        VtiTreU ris{};
        EXPECT_TRUE(VtiGroundMuro({c.uf, c.uf, c.uf}, 3, c.w, c.lambda, c.z, {c.uw, c.uw, c.uw}, ris)) << c.come;
        for (double v : {ris.igrometrica, ris.potenza, ris.energia}) EXPECT_NEAR(v, c.atteso, 5e-7) << c.come;
    }
}

TEST(VtiGround, InvalidDataGiveZeroAndAreFlagged) {
    EXPECT_EQ(VtiGrIntMuro(0.5, 0.3, 2.0, 0.0, 0.6), 0.0);        // no depth
    EXPECT_EQ(VtiGrApp(0.5, 100, 0, 0.3, 2.0, 0, 0, 0, 0), 0.0);   // no perimeter
    EXPECT_EQ(VtiGrApp(0.5, 0, 40, 0.3, 2.0, 0, 0, 0, 0), 0.0);    // no area
    EXPECT_EQ(VtiGrInt(0.0, 100, 40, 0.3, 2.0, 2.0), 0.0);         // no transmittance
    EXPECT_EQ(VtiGrApp(0.5, 100, 40, 0.3, 2.0, 1, 1.0, 0.05, 0.0), 0.0); // insulation without conductivity

    VtiDatiGround dati;
    dati.TipoGround = 1;
    dati.Area = 100;
    dati.Perimetro = 40;
    dati.Spess_Perim = 0.3;
    dati.Condut_Terreno = 2.0;
    dati.Posizione_Iso = -1; // an unselected list: no edge insulation
    VtiTreU ris{9, 9, 9};
    EXPECT_TRUE(VtiGroundPav({0.5, 0.5, 0.5}, dati, 4, {0.17, 0.17, 0.17}, {0.04, 0.04, 0.04}, ris));
    for (double v : {ris.igrometrica, ris.potenza, ris.energia}) EXPECT_NEAR(v, slabLog(2.0, 5.0, 4.3), 1e-12);

    dati.Perimetro = 0;
    EXPECT_FALSE(VtiGroundPav({0.5, 0.5, 0.5}, dati, 4, {0.17, 0.17, 0.17}, {0.04, 0.04, 0.04}, ris));
    for (double v : {ris.igrometrica, ris.potenza, ris.energia}) EXPECT_EQ(v, 0.0);

    // No ground type: the results keep what they held.
    dati.TipoGround = 0;
    ris = {7, 8, 9};
    EXPECT_FALSE(VtiGroundPav({0.5, 0.5, 0.5}, dati, 4, {0.17, 0.17, 0.17}, {0.04, 0.04, 0.04}, ris));
    EXPECT_EQ(ris, (VtiTreU{7, 8, 9}));

    // The three sets are computed with their own inputs.
    dati.TipoGround = 2;
    dati.Perimetro = 40;
    dati.Altezza = 0.5;
    dati.Trasmittanza = 1.5;
    dati.Area_Aperture = 0.003;
    dati.Protezione_Vento = 0.05;
    EXPECT_TRUE(VtiGroundPav({1.0, 0.8, 0.9}, dati, 4, {0.17, 0.17, 0.10}, {0.04, 0.04, 0.06}, ris));
    EXPECT_NEAR(ris.igrometrica, VtiGrAer(1.0, 100, 40, 0.3, 2.0, 0.5, 1.5, 0.003, 0.05, 4, 0.17, 0.04), 1e-12);
    EXPECT_NEAR(ris.potenza, VtiGrAer(0.8, 100, 40, 0.3, 2.0, 0.5, 1.5, 0.003, 0.05, 4, 0.17, 0.04), 1e-12);
    EXPECT_NEAR(ris.energia, VtiGrAer(0.9, 100, 40, 0.3, 2.0, 0.5, 1.5, 0.003, 0.05, 4, 0.10, 0.06), 1e-12);

    // Basement wall only for a floor of type 3.
    ris = {7, 8, 9};
    EXPECT_FALSE(VtiGroundMuro({0.5, 0.5, 0.5}, 1, 0.3, 2.0, 2.0, {0.6, 0.6, 0.6}, ris));
    EXPECT_EQ(ris, (VtiTreU{7, 8, 9}));
    EXPECT_TRUE(VtiGroundMuro({0.5, 0.5, 0.5}, 3, 0.3, 2.0, 2.0, {0.6, 0.6, 0.6}, ris));
    EXPECT_NEAR(ris.potenza, 0.3927, 5e-5); // dw = 3.333 < dt = 4.3 takes dt's place
    EXPECT_FALSE(VtiGroundMuro({0.5, 0.5, 0.5}, 3, 0.3, 2.0, 0.0, {0.6, 0.6, 0.6}, ris));
    EXPECT_EQ(ris.igrometrica, 0.0);
}
