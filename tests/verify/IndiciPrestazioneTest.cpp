#include "metodo/CategorieEdificio.h"
#include "metodo/LimitiNazionali.h"
#include "verify/IndiciPrestazione.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using namespace bv;

TEST(LimiteEP, CheckUsesTheUnroundedValueAndFailsOnEquality) {
    const std::optional<float> limite = metodo::DL192LimiteEP(0.5f, 1400, 2, false); // 41.3143
    ASSERT_TRUE(limite);
    EXPECT_EQ(EPEntroLimite(41.31, *limite), true);
    EXPECT_EQ(EPEntroLimite(41.3149, *limite), false); // shown as 41.31, yet above the limit
    EXPECT_EQ(EPEntroLimite(*limite, *limite), false);  // "inferiore": equal does not pass
    EXPECT_EQ(EPEntroLimite(10, std::nullopt), std::nullopt); // no limit: not verifiable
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
