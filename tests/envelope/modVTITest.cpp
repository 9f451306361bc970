#include "envelope/modVTI.h"
#include "envelope/VtiStrutture.h"

#include "envelope/support/VtiFixture.h"
#include "platform/ui/UiScriptata.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

using namespace bv;
using namespace vtitest;

namespace {

constexpr double pi = std::numbers::pi;

double rseVento(double teta, double v) { return 1.0 / (2.0412e-7 * std::pow(teta + 273.0, 3) + 4.0 + 4.0 * v); }

// TeMediaInverno of climaTipo: (14 + 8 + 3.5 + 1.5 + 3.5 + 8 + 12) / 7.
constexpr double inverno = 50.5 / 7.0;

class ModVtiTest : public ::testing::Test {
protected:
    void SetUp() override {
        v.VtiLoadClima(climaTipo());
        v.VtiRestart(4, 100, 100);
    }
    bool calcola() { return v.VtiCalcolo(u, spessore, massa, permeanza, qamm); }

    ui::UiScriptata ui;
    modVTI v;
    VtiTreU u{9, 9, 9};
    double spessore = 9, massa = 9, permeanza = 9, qamm = 0.5;
};

// Periodic transmittance of a chain of homogeneous layers and air layers, with std::complex.
struct StratoPeriodico {
    double d;
    double lambda;
    double rho;
    double c;
    double rAria = -1; // >= 0: an air layer of that resistance
};
std::complex<double> z12Catena(const std::vector<StratoPeriodico>& strati, double rsi, double rse) {
    using C = std::complex<double>;
    using M = std::array<C, 4>;
    auto per = [](const M& a, const M& b) {
        return M{a[0] * b[0] + a[1] * b[2], a[0] * b[1] + a[1] * b[3], a[2] * b[0] + a[3] * b[2], a[2] * b[1] + a[3] * b[3]};
    };
    auto resistenza = [](double r) { return M{1.0, -r, 0.0, 1.0}; };
    M z = resistenza(rse);
    for (auto it = strati.rbegin(); it != strati.rend(); ++it) {
        if (it->rAria >= 0) {
            z = per(z, resistenza(it->rAria));
            continue;
        }
        const double delta = std::sqrt(it->lambda * 86400.0 / (pi * it->rho * it->c * 1000.0));
        const C k = C(1, 1) * (it->d / delta);
        const M l{std::cosh(k), -delta / (2 * it->lambda) * (1.0 - C(0, 1)) * std::sinh(k),
                  -it->lambda / delta * (1.0 + C(0, 1)) * std::sinh(k), std::cosh(k)};
        z = per(z, l);
    }
    z = per(z, resistenza(rsi));
    return z[1];
}

} // namespace

TEST_F(ModVtiTest, ClimateLoading) {
    VtiDatiMensili m = v.VtiGetMensili();
    EXPECT_DOUBLE_EQ(m.TeMediaInverno, inverno);
    EXPECT_DOUBLE_EQ(m.TeMediaAnno, (50.5 + 16.5 + 20.5 + 23 + 22.5 + 18.5) / 12);
    EXPECT_EQ(m.Pvap[0], 1200.0); // index 0 is October

    // A row that is missing leaves the previous values; the job values travel with the climate.
    VtiClima nuovo;
    nuovo.Pvap = VtiMesi{};
    nuovo.Pvap->fill(700);
    nuovo.Zona_Climatica = "E";
    nuovo.Temp_Out_Adottata = -5;
    nuovo.Vento_Med = 2.5;
    v.VtiLoadClima(nuovo);
    m = v.VtiGetMensili();
    EXPECT_EQ(m.Tmed[3], 1.5);
    EXPECT_EQ(m.Pvap[3], 700.0);
    EXPECT_DOUBLE_EQ(m.TeMediaInverno, inverno);
    EXPECT_EQ(v.VtiClimaLavoro().Zona_Climatica, "E");
    EXPECT_EQ(v.VtiClimaLavoro().Vento_Med, 2.5);
    EXPECT_EQ((*v.VtiClimaLavoro().Tmed)[3], 1.5);
    EXPECT_EQ(m.Vento_Med, 4.0); // wind and increases come from VtiRestart only
}

TEST_F(ModVtiTest, ClimateSetOnlyWithBothRowsFilled) {
    // Loaded in the fixture: both rows, every month filled.
    EXPECT_TRUE(v.VtiClimaImpostato());
    struct Caso {
        const char* come;
        bool tmed, pvap, mancanti;
        double pvapMese3; // vapour pressure of January
        bool atteso;
    };
    const Caso casi[] = {
        {"both rows filled", true, true, false, 600, true},
        {"no Tmed row", false, true, false, 600, false},
        {"no Pvap row", true, false, false, 600, false},
        {"a month left empty", true, true, true, 600, false},
        {"a vapour pressure of 0", true, true, false, 0, false},
        {"a vapour pressure not a number", true, true, false, std::nan(""), false},
    };
    for (const Caso& k : casi) {
        v.VtiLoadClima(climaTipo());
        VtiClima c;
        if (k.tmed) c.Tmed = VtiMesi{};           // 0 °C every month is a climate
        if (k.pvap) {
            c.Pvap = climaTipo().Pvap;
            (*c.Pvap)[3] = k.pvapMese3;
        }
        c.MesiMancanti = k.mancanti;
        v.VtiLoadClima(c);
        EXPECT_EQ(v.VtiClimaImpostato(), k.atteso) << k.come;
    }
    // The empty climate of a new job: both rows read as zeros.
    VtiClima vuoto;
    vuoto.Tmed = VtiMesi{};
    vuoto.Pvap = VtiMesi{};
    v.VtiLoadClima(vuoto);
    EXPECT_FALSE(v.VtiClimaImpostato());
    EXPECT_FALSE(modVTI{}.VtiClimaImpostato()); // nothing loaded yet
}

TEST_F(ModVtiTest, LayerLookupFollowsTheStoredNumbersWhenALayerIsLeftOut) {
    // Rows 1 (20 mm), 2 (0 mm: left out of the calculation), 3 (100 mm), 4 (15 mm).
    const std::vector<StratoVti> righe = {{1, "e501", 20, 0.5, 10, 1000}, {2, "e502", 0, 0.2, 1e5, 0},
                                          {3, "e503", 100, 1.0, 10, 2000}, {4, "e504", 15, 0.7, 10, 1400}};
    struct Caso {
        const char* tipo;
        int strato;
        int elemento;          // position in Strati, 0: not in the calculation
        std::int64_t spessore6;
    };
    const Caso casi[] = {
        // A wall: fed 1, 3, 4.
        {"M", 1, 1, 20000}, {"M", 2, 0, 0}, {"M", 3, 2, 100000}, {"M", 4, 3, 15000},
        // A ceiling: fed 4, 3, 1.
        {"S", 1, 3, 20000}, {"S", 2, 0, 0}, {"S", 3, 2, 100000}, {"S", 4, 1, 15000},
    };
    for (const Caso& c : casi) {
        v.VtiSetStrutt("E", -5, c.tipo, "T", 20, -5, 80, 0, 0, 0, 0.25, 0.04);
        const StratiAlimentati fed = VtiAlimentaStrati(v, c.tipo, righe);
        ASSERT_EQ(fed.Alimentati.size(), 3u);
        VtiDatiStruttura copia;
        int elemento = -1;
        const std::optional<clsVtiStrato> l = v.VtiDatiStrato(c.strato, copia, elemento);
        EXPECT_EQ(elemento, c.elemento) << c.tipo << c.strato;
        EXPECT_EQ(l.has_value(), c.elemento > 0) << c.tipo << c.strato;
        if (l) {
            EXPECT_EQ(l->Spessore6, c.spessore6) << c.tipo << c.strato;
        }
    }
}

// --- Structures that cannot be computed ------------------------------------------------------

TEST_F(ModVtiTest, WithoutLayersNothingIsComputedAndTheEnergyRseIsSettled) {
    muro(v, "T");
    v.VtiSetUmidita(1, 0, 50, 0, 0, 0, 0);
    EXPECT_FALSE(calcola());
    EXPECT_EQ(u, VtiTreU{});
    EXPECT_EQ(spessore, 0.0);
    EXPECT_EQ(massa, 0.0);
    EXPECT_EQ(permeanza, 0.0);
    EXPECT_EQ(qamm, 0.5);
    EXPECT_NEAR(v.VtiGetStruttura().RseCcr, rseVento(inverno, 4), 1e-15);
    EXPECT_FALSE(v.VtiGetStruttura().TrasmPeriodicaCalcolata);

    // A partition keeps the energy-set value of its boundary.
    muro(v, "U");
    EXPECT_FALSE(calcola());
    EXPECT_DOUBLE_EQ(v.VtiGetStruttura().RseCcr, 0.13);

    // An air layer on the inner side: the same as no layer.
    muro(v, "T");
    aggiungi(v, {{"A3", 20, 0, 0, 0}, {"C501", 200, 1.0, 10, 2000}});
    u = {9, 9, 9};
    EXPECT_FALSE(calcola());
    EXPECT_EQ(u, VtiTreU{});
}

TEST_F(ModVtiTest, ANewStructureClearsEveryResultOfThePreviousOne) {
    muro(v, "T");
    v.VtiSetUmidita(1, 0, 60, 0, 0, 0, 0);
    aggiungi(v, {{"I501", 15, 0.7, 10, 1400}, {"L501", 100, 0.04, 1, 30}, {"C501", 150, 1.9, 80, 2400}});
    ASSERT_TRUE(calcola());
    ASSERT_TRUE(v.VtiGetStruttura().TrasmPeriodicaCalcolata);
    ASSERT_GT(v.VtiGetMensili().MaMax, 0);
    ASSERT_GE(v.VtiGetMensili().MeseCritico, 0);

    muro(v, "T");
    EXPECT_FALSE(calcola());
    const VtiDatiStruttura s = v.VtiGetStruttura();
    const VtiDatiMensili m = v.VtiGetMensili();
    EXPECT_FALSE(s.TrasmPeriodicaCalcolata);
    EXPECT_TRUE(std::isnan(s.FattoreAttenuazione));
    EXPECT_TRUE(std::isnan(s.Sfasamento));
    EXPECT_EQ(s.RtotVti, 0.0);
    EXPECT_EQ(s.Permeanza, 0.0);
    EXPECT_EQ(s.PosizFine, 0);
    EXPECT_EQ(m.MeseCritico, -1);
    EXPECT_EQ(m.MaMax, 0.0);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(m.FRsi[static_cast<std::size_t>(i)], 0.0);
        EXPECT_EQ(m.TsiMin[static_cast<std::size_t>(i)], 0.0);
    }
    EXPECT_TRUE(v.Posizioni().empty());
    EXPECT_EQ(v.VtiNumPeriodi(), 0);
    double a = 1, b = 1, c = 1, d = 1;
    QString critico = "x", meseMax;
    v.VtiDatiCond(a, b, critico, c, meseMax, d, d);
    EXPECT_EQ(critico, QString());
    EXPECT_EQ(d, 0.0);
    // The climate stays with the job.
    EXPECT_EQ(m.Tmed[3], 1.5);
    EXPECT_EQ(m.Vento_Med, 4.0);
}

// --- Monthly boundary conditions -------------------------------------------------------------

TEST_F(ModVtiTest, HeatingSeasonDecidesTheInternalTemperature) {
    struct Caso {
        const char* zona;
        double tempInterna;
        VtiMesi atteso;
    };
    // Tmed: 14, 8, 3.5, 1.5, 3.5, 8, 12, 16.5, 20.5, 23, 22.5, 18.5 (October to September).
    const Caso casi[] = {
        // Zone E, October to April: 20 in season, 18 outside it, Tmed when warmer.
        {"E", 20, {20, 20, 20, 20, 20, 20, 20, 18, 20.5, 23, 22.5, 18.5}},
        // Zone B, December to March: October, November and April at 18.
        {"B", 20, {18, 18, 20, 20, 20, 20, 18, 18, 20.5, 23, 22.5, 18.5}},
        // A zone without a season limit (no row): in season all year.
        {"F", 20, {20, 20, 20, 20, 20, 20, 20, 20, 20.5, 23, 22.5, 20}},
        // A season running from September to May, across the October start.
        {"X", 22, {22, 22, 22, 22, 22, 22, 22, 22, 20.5, 23, 22.5, 22}},
        // The design temperature is taken to the nearest whole degree, half to even.
        {"F", 20.5, {20, 20, 20, 20, 20, 20, 20, 20, 20.5, 23, 22.5, 20}},
        {"F", 21.5, {22, 22, 22, 22, 22, 22, 22, 22, 22, 23, 22.5, 22}},
    };
    for (const Caso& c : casi) {
        v.VtiSetStrutt(c.zona, -5, "M", "T", c.tempInterna, -5, 80, 0, 0, 0, 0.25, 0.04);
        EXPECT_EQ(v.VtiGetMensili().TiMese, c.atteso) << c.zona << " " << c.tempInterna;
    }
    // On the outside air a month warmer than the set point has Ti = Te.
    EXPECT_EQ(v.VtiGetMensili().TiMese[9], v.VtiGetMensili().TeMese[9]);
}

TEST_F(ModVtiTest, OuterSideConditions) {
    // Unheated room: 20 inside, 5 in the room at design, -5 outside, Tmed 8:
    // Tu = 20 - 12 x 15 / 25 = 12.8.
    v.VtiLoadClima(climaCostante(8, 800));
    for (const char* trasm : {"U", "N"}) {
        v.VtiSetStrutt("E", -5, "M", trasm, 20, 5, 80, 0, 0, 0, 0.25, 0.25);
        EXPECT_NEAR(v.VtiGetMensili().TeMese[3], 12.8, 1e-12) << trasm;
        EXPECT_EQ(v.VtiGetMensili().PeMese[3], 800.0);
    }
    // Fixed temperature with a relative humidity above 100: limited to saturation.
    EXPECT_TRUE(v.VtiSetStrutt("E", -5, "M", "T", 20, -5, 80, 2, 4, 120, 0.25, 0.04));
    EXPECT_DOUBLE_EQ(v.VtiGetMensili().PeMese[0], psat(4));
    EXPECT_TRUE(v.VtiSetStrutt("E", -5, "M", "T", 20, -5, 80, 2, 4, 60, 0.25, 0.04));
    EXPECT_DOUBLE_EQ(v.VtiGetMensili().PeMese[0], 0.6 * psat(4));
    EXPECT_TRUE(v.VtiSetStrutt("E", -5, "M", "T", 20, -5, 80, 1, -3, 0, 0.25, 0.04));
    EXPECT_DOUBLE_EQ(v.VtiGetMensili().PeMese[5], psat(-3));
    // The ground is saturated whatever the option.
    v.VtiSetStrutt("E", -5, "P", "G", 20, -5, 80, 2, 10, 50, 0.25, 0.04);
    EXPECT_DOUBLE_EQ(v.VtiGetMensili().PeMese[2], psat(10));
    v.VtiSetStrutt("E", -5, "P", "G", 20, -5, 80, 0, 0, 0, 0.25, 0.04);
    EXPECT_DOUBLE_EQ(v.VtiGetMensili().PeMese[2], psat(8));
    // An unknown option is refused and the monthly means are used.
    EXPECT_FALSE(v.VtiSetStrutt("E", -5, "M", "T", 20, -5, 80, 5, 30, 90, 0.25, 0.04));
    EXPECT_EQ(v.VtiGetMensili().TeMese[0], 8.0);
    EXPECT_EQ(v.VtiGetMensili().PeMese[0], 800.0);
}

// --- Resistances and U values ---------------------------------------------------------------

TEST_F(ModVtiTest, TwoLayerWallOnTheOutsideAir) {
    v.VtiRestart(4, 0, 100);
    muro(v, "T");
    v.VtiSetUmidita(0, 0.004, 0, 0, 0, 0, 0);
    // Brick 250 mm λ 0.5 (R 0.5); insulation 80 mm λ 0.04 (R 2.0) with a 10 % increase that the
    // job does not apply: R = 2.0 x 1.1 in the energy set.
    aggiungi(v, {{"B501", 250, 0.5, 8, 800, 0.84, 0, 0}, {"I501", 80, 0.04, 30, 25, 1.45, 10, 0}});
    ASSERT_TRUE(calcola());
    const double rse = rseVento(inverno, 4);
    EXPECT_NEAR(u[0], 1 / (0.25 + 0.5 + 2.0 + 0.04), 1e-12);
    EXPECT_NEAR(u[1], 1 / (0.13 + 0.5 + 2.0 + 0.04), 1e-12);
    EXPECT_NEAR(u[2], 1 / (0.13 + 0.5 + 2.2 + rse), 1e-12);
    EXPECT_NEAR(spessore, 0.33, 1e-12);
    EXPECT_NEAR(massa, 0.8 * 250 + 0.025 * 80, 1e-12);
    EXPECT_NEAR(permeanza, 2e-10 / (0.25 * 8 + 0.08 * 30) * 1e12, 1e-9);
    const VtiDatiStruttura s = v.VtiGetStruttura();
    EXPECT_DOUBLE_EQ(s.RsiPot, 0.13);
    EXPECT_DOUBLE_EQ(s.RsePot, 0.04);
    EXPECT_DOUBLE_EQ(s.RsiCcr, 0.13);
    EXPECT_NEAR(s.RseCcr, rse, 1e-15);
    EXPECT_NEAR(s.RseCcr, 0.0410, 5e-4);
    const clsVtiStrato& isolante = v.Strati()[1];
    EXPECT_NEAR(isolante.ResTermCCR, isolante.ResTerm * 1.1, 1e-12);
    // With the whole increase applied the energy set equals the material's own value.
    v.VtiRestart(4, 100, 100);
    muro(v, "T");
    aggiungi(v, {{"B501", 250, 0.5, 8, 800, 0.84, 0, 0}, {"I501", 80, 0.04, 30, 25, 1.45, 10, 0}});
    ASSERT_TRUE(calcola());
    EXPECT_NEAR(u[2], 1 / (0.13 + 0.5 + 2.0 + rse), 1e-12);
}

TEST_F(ModVtiTest, AirLayersAndTheSlightlyVentilatedReduction) {
    muro(v, "T");
    // Concrete R 0.2; slightly ventilated horizontal air layer of 50 mm (R 0.18 / 2); two
    // outer layers of R 0.10 and 0.06.
    aggiungi(v, {{"C501", 200, 1.0, 80, 2000}, {"A6", 50, 0, 0, 0}, {"M501", 50, 0.5, 10, 1500}, {"M502", 30, 0.5, 10, 1500}});
    ASSERT_TRUE(calcola());
    const VtiDatiStruttura s = v.VtiGetStruttura();
    // g = 0.15 / (0.04 + 0.16) = 0.75.
    EXPECT_NEAR(v.Strati()[2].ResTerm, 0.075, 1e-12);
    EXPECT_NEAR(v.Strati()[3].ResTerm, 0.045, 1e-12);
    EXPECT_NEAR(s.RseVti, 0.03, 1e-12);
    EXPECT_NEAR(s.RsePot, 0.03, 1e-12);
    const double rse = rseVento(inverno, 4);
    const double l = 0.15 / (rse + 0.16);
    EXPECT_NEAR(s.RseCcr, rse * l, 1e-12);
    EXPECT_NEAR(v.Strati()[2].ResTermCCR, 0.10 * l, 1e-12);
    EXPECT_NEAR(s.RtotVti, 0.25 + 0.2 + 0.09 + 0.075 + 0.045 + 0.03, 1e-12);
    EXPECT_NEAR(u[0], 1 / s.RtotVti, 1e-12);
    // The air layer itself and the layers outside it carry no vapour resistance.
    EXPECT_EQ(s.StratiInt, 2);
    EXPECT_EQ(s.StratoVentDebole, 2);
    EXPECT_EQ(v.Strati()[2].SpessoreEq, 0.0);
    EXPECT_NEAR(s.SdTot, 0.2 * 80, 1e-12);

    // A slightly ventilated layer with downward flow, 50 mm: R = 0.21 / 2, λCP = 2 x 0.05 / 0.21.
    muro(v, "T");
    aggiungi(v, {{"C501", 200, 1.0, 80, 2000}, {"A5", 50, 0, 0, 0}});
    VtiDatiStruttura copia;
    int elemento = 0;
    const std::optional<clsVtiStrato> aria = v.VtiDatiStrato(2, copia, elemento);
    ASSERT_TRUE(aria.has_value());
    EXPECT_EQ(elemento, 2);
    EXPECT_NEAR(aria->ResTerm, 0.105, 1e-12);
    EXPECT_NEAR(aria->ConduttivitaCP, 2 * 0.05 / 0.21, 1e-12);

    // Unventilated 20 mm horizontal: 0.175, equivalent air thickness 0.01 m.
    muro(v, "T");
    aggiungi(v, {{"C501", 200, 1.0, 80, 2000}, {"A3", 20, 0, 0, 0}, {"C501", 100, 1.0, 80, 2000}});
    EXPECT_NEAR(v.Strati()[1].ResTerm, 0.175, 1e-12);
    EXPECT_NEAR(v.Strati()[1].SpessoreEq, 0.01, 1e-15);
}

TEST_F(ModVtiTest, StronglyVentilatedLayer) {
    // Concrete, a strongly ventilated air layer, cladding, and a layer of another special code
    // (so that the largest code is not 7): every set takes Rse = Rsi.
    muro(v, "T");
    aggiungi(v, {{"C501", 200, 1.0, 80, 2000}, {"A7", 30, 0, 0, 0}, {"M501", 20, 0.5, 10, 1500}, {"A50", 10, 0, 0, 0}});
    ASSERT_TRUE(calcola());
    const VtiDatiStruttura s = v.VtiGetStruttura();
    EXPECT_EQ(s.CasoMax, 50);
    EXPECT_EQ(s.StratoVentForte, 2);
    EXPECT_DOUBLE_EQ(s.RseVti, 0.25);
    EXPECT_DOUBLE_EQ(s.RsePot, 0.13);
    EXPECT_DOUBLE_EQ(s.RseCcr, 0.13);
    EXPECT_DOUBLE_EQ(s.RseVtiOrig, 0.04);
    const clsVtiStrato& rivestimento = v.Strati()[2];
    EXPECT_EQ(rivestimento.ResTerm, 0.0);
    EXPECT_EQ(rivestimento.ResTermPOT, 0.0);
    EXPECT_EQ(rivestimento.ResTermCCR, 0.0);
    EXPECT_EQ(rivestimento.SpessoreEq, 0.0);
    EXPECT_NEAR(s.RtotVti, 0.25 + 0.2 + 0.25, 1e-12);
    EXPECT_NEAR(massa, 0.2 * 2000 + 0.02 * 1500, 1e-9);
    EXPECT_EQ(s.SpessoreTot6, 260000);

    // The periodic results are those of the concrete alone between two internal resistances.
    const std::complex<double> z12 = z12Catena({{0.2, 1.0, 2000, 1.0}}, 0.13, 0.13);
    ASSERT_TRUE(s.TrasmPeriodicaCalcolata);
    EXPECT_NEAR(s.Yie, 1.0 / std::abs(z12), 1e-12);
}

TEST_F(ModVtiTest, MassesLayerLookupAndCeilingOrder) {
    v.VtiSetStrutt("E", -5, "S", "T", 20, -5, 80, 0, 0, 0, 0.10, 0.04);
    // Family 5 (internal plaster) counts in the areal mass only.
    aggiungi(v, {{"I501", 15, 0.7, 10, 1400, 1.0, 0, 5}, {"B501", 250, 0.5, 8, 800, 0.84, 0, 2}, {"I502", 50, 0.04, 30, 30, 1.45, 0, 0},
                 {"T501", 20, 0.2, 1000, 1000, 1.0, 0, 0}});
    const VtiDatiStruttura s = v.VtiGetStruttura();
    EXPECT_NEAR(s.MassaAreica, 21 + 200 + 1.5 + 20, 1e-9);
    EXPECT_NEAR(s.MassaNoInt, 200 + 1.5 + 20, 1e-9);
    // Ceiling rows arrive in descending order: layer row 1 is the last element added.
    VtiDatiStruttura copia;
    int elemento = 0;
    const std::optional<clsVtiStrato> primo = v.VtiDatiStrato(1, copia, elemento);
    ASSERT_TRUE(primo.has_value());
    EXPECT_EQ(elemento, 4);
    EXPECT_EQ(primo->Spessore6, 20000);
    EXPECT_EQ(copia.TipoStr, "S");
    EXPECT_FALSE(v.VtiDatiStrato(5, copia, elemento).has_value());
    // The records are copies.
    VtiDatiStruttura record = v.VtiGetStruttura();
    record.MassaAreica = -1;
    EXPECT_NE(v.VtiGetStruttura().MassaAreica, -1);
}

// --- Periodic transmittance ------------------------------------------------------------------

TEST_F(ModVtiTest, PeriodicTransmittanceOfTheEngine) {
    // 200 mm homogeneous wall towards an unheated room: Rsi = Rse = 0.13 in the energy set.
    muro(v, "U");
    aggiungi(v, {{"C501", 200, 1.0, 10, 2000, 1.0}});
    ASSERT_TRUE(calcola());
    VtiDatiStruttura s = v.VtiGetStruttura();
    std::complex<double> y = -1.0 / z12Catena({{0.2, 1.0, 2000, 1.0}}, 0.13, 0.13);
    ASSERT_TRUE(s.TrasmPeriodicaCalcolata);
    EXPECT_NEAR(s.Yie, std::abs(y), 1e-12);
    EXPECT_NEAR(s.FattoreAttenuazione, std::abs(y) * (0.13 + 0.2 + 0.13), 1e-12);
    EXPECT_NEAR(s.Sfasamento, 12 * std::arg(y) / pi - (std::arg(y) > 0 ? 24 : 0), 1e-9);
    EXPECT_LE(s.Sfasamento, 0.0);
    EXPECT_GT(s.Sfasamento, -24.0);

    // An air layer between two massive layers adds only its resistance.
    muro(v, "U");
    aggiungi(v, {{"C501", 100, 1.0, 10, 2000, 1.0}, {"A3", 20, 0, 0, 0}, {"C502", 120, 0.8, 10, 1800, 0.9}});
    ASSERT_TRUE(calcola());
    s = v.VtiGetStruttura();
    y = -1.0 / z12Catena({{0.1, 1.0, 2000, 1.0}, {0, 0, 0, 0, 0.175}, {0.12, 0.8, 1800, 0.9}}, 0.13, 0.13);
    EXPECT_NEAR(s.Yie, std::abs(y), 1e-12);
    EXPECT_NEAR(s.FattoreAttenuazione, std::abs(y) * s.RtotCcr, 1e-12);

    // A layer without density: not computable, and no limit check can pass on the values.
    muro(v, "U");
    aggiungi(v, {{"C501", 100, 1.0, 10, 2000, 1.0}, {"X501", 50, 0.04, 1, 0, 1.0}});
    ASSERT_TRUE(calcola());
    s = v.VtiGetStruttura();
    EXPECT_FALSE(s.TrasmPeriodicaCalcolata);
    EXPECT_FALSE(s.Yie <= 0.12);
    EXPECT_FALSE(s.FattoreAttenuazione <= 0.4);
    EXPECT_FALSE(std::fabs(s.Sfasamento) >= 8);
    EXPECT_GT(u[2], 0.0); // the U values are computed all the same
}

TEST_F(ModVtiTest, DivisionsByZeroGoToTheReporter) {
    // An admissible surface humidity of 0: the reporter is asked (Retry shows it again,
    // Ignore goes on) and no month requires a temperature factor.
    v.VtiSetStrutt("E", -5, "M", "T", 20, -5, 0, 0, 0, 0, 0.25, 0.04);
    v.VtiSetUmidita(1, 0, 50, 0, 0, 0, 0);
    aggiungi(v, {{"B501", 300, 0.5, 8, 800}});
    ui.rispondiErrore(ui::Riprova);
    ui.rispondiErrore(ui::Ignora);
    EXPECT_TRUE(calcola());
    auto errori = ui.eventi(ui::EventoUi::Errore);
    ASSERT_EQ(errori.size(), 2);
    EXPECT_EQ(errori[0].numero, 11);
    EXPECT_EQ(errori[1].dettaglio, "VtiTempMese");
    EXPECT_EQ(v.VtiGetMensili().FRsiMax, 0.0);
    EXPECT_GT(u[0], 0.0);

    // Design temperature of an unheated room's wall equal to the outside design temperature.
    ui.pulisci();
    ui.rispondiErrore(ui::Ignora);
    v.VtiSetStrutt("E", 20, "M", "U", 20, 5, 80, 0, 0, 0, 0.25, 0.25);
    errori = ui.eventi(ui::EventoUi::Errore);
    ASSERT_EQ(errori.size(), 1);
    EXPECT_EQ(errori[0].dettaglio, "VtiSetStrutt");
    EXPECT_EQ(v.VtiGetMensili().TeMese[3], 1.5);
}

// --- Internal humidity -----------------------------------------------------------------------

TEST_F(ModVtiTest, HumidityClassExcess) {
    VtiClima c = climaCostante(0, 500);
    c.Tmed = VtiMesi{-2, 10, 21, 0, 20, 5, 15, 25, -10, 30, 12, 18};
    v.VtiLoadClima(c);
    muro(v, "T");
    v.VtiSetUmidita(0, 0.004, 0, 0, 0, 0, 0);
    // Δp0 = 270 x 0.004 / 0.002 x 1.1 = 594 Pa up to 0 °C, falling to 0 at 20 °C.
    const double atteso[12] = {594, 297, 0, 594, 0, 594 * 0.75, 594 * 0.25, 0, 594, 0, 594 * 0.4, 594 * 0.1};
    for (std::size_t i = 0; i < 12; ++i) EXPECT_NEAR(v.VtiGetMensili().PiMese[i] - 500, atteso[i], 1e-9) << i;

    // A ground structure takes Tmed even with a fixed outer temperature (10 °C would give 297).
    v.VtiSetStrutt("E", -5, "P", "G", 20, -5, 80, 1, 10, 0, 0.17, 0.04);
    v.VtiSetUmidita(0, 0.004, 0, 0, 0, 0, 0);
    EXPECT_NEAR(v.VtiGetMensili().PiMese[0] - 500, 594, 1e-9);

    // Towards an unheated room the room temperature (TeMese) decides the band, the monthly mean
    // outside temperature the slope. Room temperatures with design values Ti 20, Tu 5,
    // θe,d -5: Tu = Ti - (Ti - Tmed) x 15 / 25, season October-April (Ti 20), else Ti =
    // max(Tmed, 18). The excess stays within 0 and 594.
    c.Tmed = VtiMesi{2, -10, 15, -2, 10, 0, 5, 25, 18, 30, 12, 19};
    v.VtiLoadClima(c);
    v.VtiSetStrutt("E", -5, "M", "U", 20, 5, 80, 0, 0, 0, 0.25, 0.25);
    v.VtiSetUmidita(0, 0.004, 0, 0, 0, 0, 0);
    struct Caso {
        double te;  // room temperature, the band
        double dp;  // excess, Pa
    };
    const Caso casi[12] = {
        {9.2, 594 * (1 - 2.0 / 20)},   // 20 - 18 x 0.6; 534.6 (the room temperature would give 320.8)
        {2.0, 594},                     // 20 - 30 x 0.6; 594 x 1.5 = 891 kept at 594
        {17.0, 594 * (1 - 15.0 / 20)},  // 148.5
        {6.8, 594},                     // 653.4 kept at 594
        {14.0, 594 * 0.5},              // 297
        {8.0, 594},                     // Tmed 0: the whole excess
        {11.0, 594 * 0.75},             // 445.5
        {25.0, 0},                      // out of season, Ti = Tmed = 25: above 20
        {18.0, 594 * 0.1},              // Ti 18 = Tmed: 59.4
        {30.0, 0},
        {14.4, 594 * (1 - 12.0 / 20)},  // 18 - 6 x 0.6; 237.6
        {19.0, 594 * 0.05},             // 29.7
    };
    const VtiDatiMensili m = v.VtiGetMensili();
    for (std::size_t i = 0; i < 12; ++i) {
        EXPECT_NEAR(m.TeMese[i], casi[i].te, 1e-9) << i;
        EXPECT_NEAR(m.PiMese[i] - 500, casi[i].dp, 1e-9) << i;
    }
}

TEST_F(ModVtiTest, ConstantHumidityAndVapourProduction) {
    v.VtiLoadClima(climaCostante(10, 800));
    muro(v, "T");
    v.VtiSetUmidita(1, 0, 50, 0, 0, 0, 0);
    EXPECT_DOUBLE_EQ(v.VtiGetMensili().PiMese[0], 0.55 * psat(20));

    // Production 0.5 kg/h in 100 m³ with n0 0.5 and k -0.02 at Te 10: n stays 0.5.
    EXPECT_TRUE(v.VtiSetUmidita(3, 0, 0, 0.5, 100, 0.5, -0.02));
    EXPECT_NEAR(v.VtiGetMensili().PiMese[0], 800 + 0.5 / (100 * 0.5) * 462 * 293.15, 1e-9);
    // k 0.02: n = 0.7.
    EXPECT_TRUE(v.VtiSetUmidita(3, 0, 0, 0.5, 100, 0.5, 0.02));
    EXPECT_NEAR(v.VtiGetMensili().PiMese[0], 800 + 0.5 / (100 * 0.7) * 462 * 293.15, 1e-9);
    EXPECT_TRUE(v.VtiSetUmidita(2, 0, 0, 0.5, 100, 0.5, 0.02));
    EXPECT_NEAR(v.VtiGetMensili().PiMese[0], 800 + 0.5 / (100 * 0.5) * 462 * 293.15, 1e-9);
    // A negative production never takes the inside below the outside vapour pressure.
    EXPECT_TRUE(v.VtiSetUmidita(2, 0, 0, -0.5, 100, 0.5, 0));
    EXPECT_EQ(v.VtiGetMensili().PiMese[0], 800.0);
}

TEST_F(ModVtiTest, MissingOrNonPositiveAirChangeIsRefused) {
    v.VtiLoadClima(climaCostante(10, 800));
    muro(v, "T");
    struct Caso {
        int criterio;
        double volume;
        double n0;
    };
    for (const Caso& c : {Caso{2, 0, 0.5}, Caso{3, 0, 0.5}, Caso{2, 100, 0}, Caso{3, 100, -0.5}}) {
        ui.pulisci();
        EXPECT_FALSE(v.VtiSetUmidita(c.criterio, 0, 0, 0.5, c.volume, c.n0, 0.02));
        const auto messaggi = ui.eventi(ui::EventoUi::Messaggio);
        ASSERT_EQ(messaggi.size(), 1);
        EXPECT_EQ(messaggi[0].testo, "Inserire i dati di Volume di vapore e Ricambio d'aria per la produzione del vapore");
        EXPECT_EQ(messaggi[0].icona, QLatin1Char('x'));
        for (double p : v.VtiGetMensili().PiMese) EXPECT_EQ(p, 800.0);
    }    // Once for the structure, not once a month, and named when the caller gives it.
    ui.pulisci();
    EXPECT_FALSE(v.VtiSetUmidita(3, 0, 0, 0.5, 0, 0.5, 0.02, QStringLiteral("M3")));
    EXPECT_EQ(ui.messaggi(),
              QStringList{"Inserire i dati di Volume di vapore e Ricambio d'aria per la produzione del vapore (struttura M3)"});
}

// --- Surface condensation --------------------------------------------------------------------

TEST_F(ModVtiTest, SurfaceTemperatureFactors) {
    VtiClima c = climaCostante(0, 500);
    c.Tmed = VtiMesi{5, 0, -3, -3, 0, 5, 20, 20, 20, 20, 20, 20};
    v.VtiLoadClima(c);
    muro(v, "T", "F");
    v.VtiSetUmidita(1, 0, 60, 0, 0, 0, 0);
    aggiungi(v, {{"B501", 300, 0.5, 8, 800}});
    ASSERT_TRUE(calcola());
    const VtiDatiMensili m = v.VtiGetMensili();
    // fRsi = (θsi - Te) / (Ti - Te) = 1 - Rsi / Rtot for every month; Rtot = 0.25 + 0.6 + 0.04.
    const double fRsi = 1 - 0.25 / 0.89;
    for (std::size_t i = 0; i < 6; ++i) EXPECT_NEAR(m.FRsi[i], fRsi, 1e-12) << i;
    EXPECT_NEAR(m.FRsiComp, fRsi, 1e-12);
    // April has Te = Ti: no factor is required and it takes no part.
    EXPECT_EQ(m.FRsiMin[6], 0.0);
    // fRsi,min from the dew point of Pi x 100 / 80, Pi = 0.65 x Psat(20).
    auto richiesto = [](double te) {
        const double pmin = 0.65 * psat(20) * 100 / 80;
        const double b = std::log(pmin / 610.5);
        const double tsi = 237.3 * b / (17.269 - b);
        return (tsi - te) / (20 - te);
    };
    EXPECT_NEAR(m.FRsiMin[0], richiesto(5), 1e-9);
    EXPECT_NEAR(m.FRsiMin[2], richiesto(-3), 1e-9);
    // December and January are equal: the earlier month stays critical.
    EXPECT_EQ(m.MeseCritico, 2);
    EXPECT_NEAR(m.FRsiMax, richiesto(-3), 1e-9);

    // A humidity above saturation is lowered to the saturation pressure of the internal surface.
    muro(v, "T", "F");
    v.VtiSetUmidita(1, 0, 120, 0, 0, 0, 0);
    aggiungi(v, {{"B501", 300, 0.5, 8, 800}});
    ASSERT_TRUE(calcola());
    const double tsi = 20 - 0.25 * (20 - 5) / 0.89;
    EXPECT_NEAR(v.VtiGetMensili().PiMese[0], psat(tsi), 1e-9);
    EXPECT_NEAR(v.Strati()[0].Temperatura[0], tsi, 1e-12);
}

TEST_F(ModVtiTest, SurfaceRowsAndTheirCounter) {
    muro(v, "T");
    v.VtiSetUmidita(1, 0, 50, 0, 0, 0, 0);
    aggiungi(v, {{"B501", 300, 0.5, 8, 800}});
    ASSERT_TRUE(calcola());
    VtiRiga riga;
    QStringList mesi;
    bool restart = true;
    while (v.VtiCondSup(riga, restart)) {
        restart = false;
        mesi << riga.value("Mese").toString();
        EXPECT_EQ(riga.keys(), (QStringList{"Mese", "Tint", "Test", "Pint", "Pest", "Pamm", "Tamm", "fRsi", "AumUm"}));
    }
    EXPECT_EQ(mesi, (QStringList{"OTTOBRE", "NOVEMBRE", "DICEMBRE", "GENNAIO", "FEBBRAIO", "MARZO", "APRILE"}));
    EXPECT_FALSE(v.VtiCondSup(riga, false));
    EXPECT_EQ(riga.size(), 0);

    ASSERT_TRUE(v.VtiCondSup(riga, true));
    const VtiDatiMensili m = v.VtiGetMensili();
    EXPECT_DOUBLE_EQ(riga.value("Pamm").toDouble(), 100 * m.PiMese[0] / 80);
    EXPECT_DOUBLE_EQ(riga.value("fRsi").toDouble(), m.FRsiMin[0]);
    EXPECT_EQ(riga.value("AumUm").toInt(), 1);
    // The counter survives a new structure.
    muro(v, "T");
    aggiungi(v, {{"B501", 300, 0.5, 8, 800}});
    ASSERT_TRUE(calcola());
    ASSERT_TRUE(v.VtiCondSup(riga, false));
    EXPECT_EQ(riga.value("Mese").toString(), "NOVEMBRE");
}

// --- Positions and the dry year --------------------------------------------------------------

TEST_F(ModVtiTest, SlicingIntoPositions) {
    muro(v, "T");
    aggiungi(v, {{"M501", 25, 0.5, 10, 1000}, {"M502", 20, 0.5, 10, 1000}, {"M503", 4, 0.5, 10, 1000}, {"A3", 25, 0, 0, 0}, {"M504", 10, 0.5, 5, 1000}});
    ASSERT_TRUE(calcola());
    const auto& p = v.Posizioni();
    ASSERT_EQ(p.size(), 1u + 3 + 2 + 1 + 3 + 1);
    const double inStrato[] = {0, 0.010, 0.020, 0.025, 0.010, 0.020, 0.004, 0.010, 0.020, 0.025, 0.010};
    const double dist[] = {0, 0.010, 0.020, 0.025, 0.035, 0.045, 0.049, 0.059, 0.069, 0.074, 0.084};
    const int sinistro[] = {1, 1, 1, 1, 2, 2, 3, 4, 4, 4, 5};
    for (std::size_t j = 0; j < p.size(); ++j) {
        EXPECT_NEAR(p[j].DistInStrato, inStrato[j], 1e-12) << j;
        EXPECT_NEAR(p[j].DistInt, dist[j], 1e-12) << j;
        EXPECT_EQ(p[j].StratoLeft, sinistro[j]) << j;
    }
    // Equivalent air thickness: 49 mm of µ 10, then 0.01 m per slice of the air layer (three
    // slices: 0.03) while its own SpessoreEq is 0.01, then 10 mm of µ 5.
    EXPECT_NEAR(p[6].DistIntEq, 0.049 * 10, 1e-12);
    EXPECT_NEAR(p[9].DistIntEq, 0.49 + 0.03, 1e-12);
    EXPECT_NEAR(p[10].DistIntEq, 0.52 + 0.05, 1e-12);
    EXPECT_NEAR(v.Strati()[3].SpessoreEq, 0.01, 1e-15);
    EXPECT_EQ(v.VtiGetStruttura().PosizFine, 11);
}

TEST_F(ModVtiTest, DryYear) {
    muro(v, "T");
    v.VtiSetUmidita(1, 0, 40, 0, 0, 0, 0);
    aggiungi(v, {{"B501", 300, 0.5, 8, 800}, {"L501", 60, 0.04, 1, 30}});
    ASSERT_TRUE(calcola());
    const VtiDatiMensili m = v.VtiGetMensili();
    EXPECT_EQ(m.MaMax, 0.0);
    EXPECT_EQ(m.MeseMaMax, 3);
    EXPECT_DOUBLE_EQ(qamm, 0.1);
    ASSERT_EQ(v.VtiNumPeriodi(), 12);
    for (const clsVtiMese& per : v.Periodi())
        for (const clsVtiPosCond& s : per.PosD) {
            EXPECT_EQ(s.Condensa, 0.0);
            EXPECT_EQ(s.Derivata, 0.0);
        }
    VtiRiga riga;
    int righe = 0;
    for (bool r = true; v.VtiCondInt(riga, r); r = false) {
        ++righe;
        EXPECT_EQ(riga.value("Gc").toDouble(), 0.0);
        EXPECT_EQ(riga.value("Ma").toDouble(), 0.0);
        EXPECT_TRUE(riga.value("Giorni").isNull());
        EXPECT_EQ(riga.value("Stato").toString(), "Asciutto");
    }
    EXPECT_EQ(righe, 12);
    double a, b, c, d, e;
    QString s1, s2;
    EXPECT_TRUE(v.VtiDatiCond(a, b, s1, c, s2, d, e));
    EXPECT_EQ(s2, "GENNAIO");
    EXPECT_GT(d, 0);
    EXPECT_GE(e, d);
}

// --- Graph data ------------------------------------------------------------------------------

TEST_F(ModVtiTest, GraphArraysAndMonthlyTable) {
    muro(v, "T");
    v.VtiSetUmidita(1, 0, 50, 0, 0, 0, 0);
    aggiungi(v, {{"I501", 15, 0.7, 10, 1400}, {"B501", 250, 0.5, 8, 800}, {"I502", 15, 0.7, 10, 1400}});
    ASSERT_TRUE(calcola());
    const std::vector<double> t = v.VtiGrafTemp(3);
    const VtiScale s = v.VtiScaleGrafici();
    ASSERT_EQ(t.size(), 8u);
    ASSERT_EQ(s.Confini.size(), 8u);
    EXPECT_EQ(s.Confini, (std::vector<float>{-20, 0, 0, 15, 265, 280, 280, 300}));
    const VtiDatiMensili m = v.VtiGetMensili();
    EXPECT_EQ(t[0], m.TiMese[3]);
    EXPECT_EQ(t[1], m.TiMese[3]);
    EXPECT_EQ(t[2], v.Strati()[0].Temperatura[3]);
    EXPECT_EQ(t[5], v.TseMese()[3]);
    EXPECT_EQ(t[7], m.TeMese[3]);

    const VtiTabellaMensile tab = v.VtiTabMensile();
    EXPECT_EQ(tab.valore(0, 3, -1), m.TiMese[3]);
    EXPECT_EQ(tab.valore(0, 3, 0), v.Strati()[0].Temperatura[3]);
    EXPECT_EQ(tab.valore(0, 3, 1), v.Strati()[1].Temperatura[3]);
    EXPECT_EQ(tab.valore(0, 3, 3), v.TseMese()[3]);
    EXPECT_EQ(tab.valore(1, 3, 3), v.Posizioni().back().Pressione[3]);
    EXPECT_EQ(tab.valore(2, 3, 1), v.Posizioni()[2].PressioneSat[3]); // outer face of the 15 mm plaster
    EXPECT_EQ(tab.valore(2, 3, 4), m.PsatTeMese[3]);

    const VtiProfiloPressione g = v.VtiGrafPress(1);
    const std::size_t np = v.Posizioni().size();
    ASSERT_EQ(g.Distanze.size(), np + 4);
    EXPECT_EQ(g.Distanze[0], -20);
    EXPECT_NEAR(g.Distanze[np + 3], 300, 1e-9);
    EXPECT_EQ(g.Pressioni[0], m.PiMese[0]);
    EXPECT_EQ(g.Saturazione[np + 3], m.PsatTeMese[0]);
}

TEST_F(ModVtiTest, AxisRanges) {
    struct Caso {
        double tEst;    // fixed outer temperature
        double tmedMax; // Tmed of July
        double tMin, tMax, pMax;
    };
    auto pAsse = [](double p) {
        if (p <= 3500) return 3500.0;
        if (p <= 6000) return 6000.0;
        return 100.0 * (std::llround(p) / 100) + 100;
    };
    const Caso casi[] = {
        {-4.9, 25, -5, 30, 3500},
        {-27.4, 21, -30, 25, 3500}, // lowest -27.4, highest 21
        {-20, 34, -25, 35, 6000},
        {-20, 36.7, -25, 40, pAsse(psat(36.7))},
    };
    for (const Caso& c : casi) {
        VtiClima clima = climaCostante(10, 800);
        (*clima.Tmed)[9] = c.tmedMax;
        v.VtiLoadClima(clima);
        v.VtiSetStrutt("E", -5, "M", "T", 20, -5, 80, 1, c.tEst, 0, 0.25, 0.04);
        v.VtiSetUmidita(1, 0, 50, 0, 0, 0, 0);
        aggiungi(v, {{"B501", 300, 0.5, 8, 800}});
        ASSERT_TRUE(calcola());
        const VtiScale s = v.VtiScaleGrafici();
        EXPECT_EQ(s.TMin, c.tMin) << c.tEst;
        EXPECT_EQ(s.TMax, c.tMax) << c.tEst;
        EXPECT_EQ(s.PMax, c.pMax) << c.tEst;
    }
    EXPECT_EQ(pAsse(psat(36.7)), 6200.0); // Psat(36.7) = 6152 Pa, above 6000
}
