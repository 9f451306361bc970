// The DPR 412/93 category of a zone as the job stores it: whether its indices are per m3, whether
// it is residential, and the use code of the hot-water limits.
#include "metodo/CategorieEdificio.h"

#include <gtest/gtest.h>

using namespace bv;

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
