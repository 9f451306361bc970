// The national limit of the heating index EP: the law's tables and the inputs every reader
// builds for them.
#include "metodo/LimitiNazionali.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using namespace bv;
using namespace bv::metodo;

TEST(LimiteEP, TableInterpolationAndBounds) {
    struct Caso { float sv; int gg; int stadio; bool volume; std::optional<double> atteso; const char* calcolo; };
    const Caso casi[] = {
        {0.5f, 1400, 2, false, 21.3 + 0.3 / 0.7 * (68 - 21.3), "21.3 + 3/7 x 46.7"},
        {0.2f, 2550, 2, false, 34 + 450.0 / 900 * (46.8 - 34), "34 + 1/2 x 12.8 = 40.4"},
        {0.55f, 1150, 0, true, 13.0, "at 900: 10.75, at 1400: 15.25, halfway 13"},
        {0.9f, 600, 2, true, 8.2, "corner"},
        {0.1f, 1400, 2, false, 21.3, "S/V below 0.2 counts as 0.2"},
        {1.2f, 1400, 2, false, 68, "S/V above 0.9 counts as 0.9"},
        {0.2f, 550, 2, false, 8.5, "below 600 degree days: the 600 value"},
        {0.9f, 3000, 0, false, 145, "3000 degree days"},
        {0.9f, 3500, 0, false, 145, "above 3000: held at the 3000 value"},
        {0.2f, 4800, 1, true, 14.5, "above 3000, per m3"},
        {0.5f, 1400, 3, false, std::nullopt, "no such stage"},
        {0.5f, 1400, -1, true, std::nullopt, "no such stage"},
    };
    for (const auto& c : casi) {
        const std::optional<float> limite = DL192LimiteEP(c.sv, c.gg, c.stadio, c.volume);
        ASSERT_EQ(limite.has_value(), c.atteso.has_value()) << c.calcolo;
        if (c.atteso) {
            EXPECT_NEAR(*limite, *c.atteso, 1e-4) << c.calcolo;
        }
    }
}

// D.Lgs. 192/2005, Allegato C as amended by D.Lgs. 311/2006, tables 1.1 to 1.3 (kWh/m2 year,
// residential E.1) and 2.1 to 2.3 (kWh/m3 year, every other building), for 2006, 2008 and 2010.
// Columns "S/V <= 0,2" and ">= 0,9"; the zones' bounds 600, 900, 1400, 2100 and 3000 degree
// days; linear between them in S/V and in degree days (Allegato C, note to the tables).
// Each limit by hand:
//  a) 2010, per m2, S/V 0.5, 2000 GG (zone D: 1400 -> 21.3 | 68, 2100 -> 34 | 88):
//     degree days 600/700 = 6/7 of the way: S/V 0.2: 21.3 + 6/7 x 12.7 = 32.185714,
//     S/V 0.9: 68 + 6/7 x 20 = 85.142857; S/V 3/7 of the way: 32.185714 + 3/7 x 52.957143
//     = 54.881633
//  b) 2006, per m3, S/V 0.4, 2500 GG (zone E: 2100 -> 12 | 30, 3000 -> 16 | 41): 4/9 of the
//     way: 12 + 4/9 x 4 = 13.777778 and 30 + 4/9 x 11 = 34.888889; S/V 2/7 of the way:
//     13.777778 + 2/7 x 21.111111 = 19.809524
//  c) 2010, per m2, S/V 0.3, 1000 GG (zone C: 900 -> 12.8 | 48, 1400 -> 21.3 | 68): 1/5 of the
//     way: 12.8 + 8.5/5 = 14.5 and 48 + 20/5 = 52; S/V 1/7 of the way: 14.5 + 37.5/7 = 19.857143
//  d) 2008, per m2, S/V 0.9, 750 GG (zone B: 600 -> 41, 900 -> 55): halfway, 48
//  e) 2008, per m3, S/V 0.65, 1400 GG (zone C's bound: 6.5 | 20): 9/14 of the way:
//     6.5 + 9/14 x 13.5 = 15.178571
//  f) 2006, per m2, S/V 0.2, 3400 GG (zone F, "oltre 3000 GG"): 55
TEST(LimiteEP, LimitsOfTheLawByHand) {
    struct Caso { float sv; int gg; int stadio; bool volume; double atteso; const char* calcolo; };
    const Caso casi[] = {
        {0.5f, 2000, 2, false, 54.881633, "a"}, {0.4f, 2500, 0, true, 19.809524, "b"}, {0.3f, 1000, 2, false, 19.857143, "c"},
        {0.9f, 750, 1, false, 48.0, "d"},       {0.65f, 1400, 1, true, 15.178571, "e"}, {0.2f, 3400, 0, false, 55.0, "f"},
    };
    for (const auto& c : casi) {
        const std::optional<float> limite = DL192LimiteEP(c.sv, c.gg, c.stadio, c.volume);
        ASSERT_TRUE(limite) << c.calcolo;
        EXPECT_NEAR(*limite, c.atteso, 1e-4) << c.calcolo;
    }
}

// A limit that cannot be known is missing, never 0: a stage the law does not have, an S/V that
// is no shape factor (a volume of 0 gives an infinite one), degree days below 0.
TEST(LimiteEP, ImpossibleInputsGiveNoLimit) {
    struct Caso { float sv; int gg; int stadio; const char* perche; };
    const Caso casi[] = {
        {0.5f, 2000, 3, "stage 3"},
        {0.5f, 2000, -1, "stage -1"},
        {std::numeric_limits<float>::quiet_NaN(), 2000, 2, "S/V not a number"},
        {std::numeric_limits<float>::infinity(), 2000, 2, "S/V infinite"},
        {0.0f, 2000, 2, "S/V 0"},
        {-0.4f, 2000, 2, "S/V negative"},
        {0.5f, -1, 2, "degree days negative"},
    };
    for (const auto& c : casi)
        for (const bool volume : {false, true}) EXPECT_EQ(DL192LimiteEP(c.sv, c.gg, c.stadio, volume), std::nullopt) << c.perche;
}

// The inputs as every check, document and certificate builds them, on the worked job of the
// documents: S = 250 m2, V = 300 m3 (S/V 0.8333), 2400 degree days, stage 2010, per m2.
//   t = (2400 - 2100) / 900 = 1/3; at S/V 0.2: 34 + 12.8 / 3 = 38.2667; at 0.9: 88 + 28 / 3 =
//   97.3333; s = (0.8333 - 0.2) / 0.7 = 0.904762: L = 38.2667 + 0.904762 x 59.0667 = 91.7079.
//   With S/V held at 0.7 (the Emilia-Romagna limit): s = 5/7, L = 38.2667 + 42.1905 = 80.4571.
TEST(LimiteEP, InputsOfAZone) {
    const std::optional<DatiLimiteEP> d = DatiLimiteEPZona(250.0, 300.0, 2400.0, 2, false);
    ASSERT_TRUE(d);
    EXPECT_FLOAT_EQ(d->rapportoSV, 250.0f / 300.0f);
    EXPECT_EQ(d->gradiGiorno, 2400);
    EXPECT_NEAR(LimiteEP(d).value_or(0), 91.7079, 1e-3);
    EXPECT_NEAR(LimiteEP(d->ConRapportoMassimo(0.7f)).value_or(0), 80.4571, 1e-3);
    // A shape factor below the cap is kept.
    EXPECT_FLOAT_EQ(DatiLimiteEPZona(150.0, 300.0, 2400.0, 2, false)->ConRapportoMassimo(0.7f).rapportoSV, 0.5f);
    // The same limit from S/V itself; degree days are whole days.
    EXPECT_EQ(LimiteEP(DatiLimiteEPRapporto(250.0 / 300.0, 2400.0, 2, false)), LimiteEP(d));
    EXPECT_EQ(DatiLimiteEPRapporto(0.5, 2400.9, 2, true)->gradiGiorno, 2400);

    // Without a surface, a volume or degree days above 0 there is no limit, never one of 0.
    const struct {
        std::optional<double> s, v, gg;
        const char* perche;
    } casi[] = {
        {std::nullopt, 300.0, 2400.0, "no surface"}, {250.0, std::nullopt, 2400.0, "no volume"},
        {250.0, 300.0, std::nullopt, "no degree days"}, {0.0, 300.0, 2400.0, "surface 0"},
        {250.0, 0.0, 2400.0, "volume 0"},           {-250.0, -300.0, 2400.0, "negative surface and volume"},
        {250.0, 300.0, 0.0, "degree days 0"},
    };
    for (const auto& c : casi) {
        EXPECT_FALSE(DatiLimiteEPZona(c.s, c.v, c.gg, 2, false)) << c.perche;
        EXPECT_FALSE(LimiteEP(DatiLimiteEPZona(c.s, c.v, c.gg, 2, false))) << c.perche;
    }
    EXPECT_FALSE(DatiLimiteEPRapporto(0.0, 2400.0, 2, false));
    EXPECT_FALSE(DatiLimiteEPRapporto(std::nullopt, 2400.0, 2, false));
}
