#include "verify/CategorieEdificio.h"
#include "verify/IndiciPrestazione.h"

#include <gtest/gtest.h>

using namespace bv;

TEST(LimiteEP, TableInterpolationAndBounds) {
    struct Caso { float sv; int gg; int stadio; bool volume; double atteso; const char* calcolo; };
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
        {0.5f, 1400, 3, false, 0, "no such stage"},
        {0.5f, 1400, -1, true, 0, "no such stage"},
    };
    for (const auto& c : casi)
        EXPECT_NEAR(DL192LimiteEP(c.sv, c.gg, c.stadio, c.volume), c.atteso, 1e-4) << c.calcolo;
}

TEST(LimiteEP, CheckUsesTheUnroundedValueAndFailsOnEquality) {
    const double limite = DL192LimiteEP(0.5f, 1400, 2, false); // 41.3143
    EXPECT_TRUE(EPEntroLimite(41.31, limite));
    EXPECT_FALSE(EPEntroLimite(41.3149, limite)); // shown as 41.31, yet above the limit
    EXPECT_FALSE(EPEntroLimite(limite, limite));   // "inferiore": equal does not pass
    EXPECT_FALSE(EPEntroLimite(10, 0));            // no limit
}

TEST(CategorieEdificio, VolumeResidentialAndUseCode) {
    struct Caso { const char* categoria; bool volume; bool nonResidenziale; long uso; };
    const Caso casi[] = {
        {"E.1 (1)", false, false, 10},  {"E.1 (2)", false, false, 10}, {"E.1 (3)", false, true, 10},
        {"E.1 (1)*", true, true, 11},   {"E.2", true, true, 20},       {"E.8", true, true, 80},
        {"E.1 (1) - Abitazioni", false, false, 10}, {"E.4 (2) - Culto", true, true, 40},
        {"E.1 (1)* residenza collettiva", true, true, 11},  // the first eight characters, as for the volume
        {"", true, true, 0},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(CategoriaVolume(c.categoria), c.volume) << c.categoria;
        EXPECT_EQ(CategoriaNonResidenziale(c.categoria), c.nonResidenziale) << c.categoria;
        EXPECT_EQ(CodiceUsoCategoria(c.categoria), c.uso) << c.categoria;
        EXPECT_EQ(CodiceUsoCategoria(c.categoria, -1), c.uso) << c.categoria;
    }
    EXPECT_EQ(CodiceUsoCategoria("E.1 (1)*", 12), 12); // a stored code wins
}
