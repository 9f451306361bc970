// Window transmittance after UNI EN ISO 10077-1, against hand calculations.

#include "envelope/FinestreUw.h"

#include "envelope/support/LavoroVti.h"

#include <gtest/gtest.h>

using namespace bv;

namespace {

TelaioFinestra vetro(double s1, double s2 = 0, double s3 = 0) {
    TelaioFinestra t;
    t.Hi_C = 7.7;
    t.He_C = 25;
    t.Kv = 1.0;
    t.S_V1 = s1;
    t.S_V2 = s2;
    t.S_V3 = s3;
    t.U_TconRL = 1;
    return t;
}

} // namespace

TEST(FinestreUwTest, GlazingFrameAndSpacerByHand) {
    double ug = -1;
    int vetri = -1;

    // Single glazing 4 mm: Rg = 0.004 + 1/7.7 + 1/25 = 0.17387; 1/Rg = 5.751 -> 5.75.
    TelaioFinestra singolo = vetro(4);
    EXPECT_EQ(Fin_UwTelaio(singolo, 7.7, 25, ug, vetri, 1), 0.0); // no areas: Uw 0
    EXPECT_DOUBLE_EQ(ug, 5.75);                                    // Ug still computed
    EXPECT_EQ(vetri, 1);

    // Double glazing 4 + 4, R12 0.17: Rg = 0.008 + 0.12987 + 0.04 + 0.17 = 0.34787, Ug 2.87.
    // Frame 2.0 with surface resistances, Ag 1.2, Af 0.3, spacer 0.08 over 4.4 m:
    // Uw = (1.2 / 0.34787 + 2.0 x 0.3 + 0.08 x 4.4) / 1.5 = (3.44957 + 0.6 + 0.352) / 1.5 = 2.9344.
    TelaioFinestra doppio = vetro(4, 4);
    doppio.R_12 = 0.17;
    doppio.Ag = 1.2;
    doppio.Af = 0.3;
    doppio.U_T = 2.0;
    doppio.K_D12 = 0.08;
    doppio.Lg = 4.4;
    EXPECT_NEAR(Fin_UwTelaio(doppio, 7.7, 25, ug, vetri, 1), 2.9344, 1e-4);
    EXPECT_DOUBLE_EQ(ug, 2.87);
    EXPECT_EQ(vetri, 2);

    // Triple glazing: spacers 0.08 and 0.06 in series, 1 / (12.5 + 16.667) = 0.034286.
    TelaioFinestra triplo = vetro(4, 4, 4);
    triplo.R_12 = 0.17;
    triplo.R_23 = 0.17;
    triplo.K_D12 = 0.08;
    triplo.K_D23 = 0.06;
    const VetriTelaio g = Fin_VetriTelaio(triplo);
    EXPECT_EQ(g.Vetri, 3);
    EXPECT_NEAR(g.Psi, 0.034286, 1e-6);
    EXPECT_NEAR(g.Rgap, 0.34, 1e-12);
    EXPECT_NEAR(g.Rvetro, 0.012, 1e-12);

    // A frame given without surface resistances: U_T 2.5 with Rs = 1/25 + 0.13 = 0.17:
    // Uf = 1 / (0.17 + 0.4) = 1.7544 (all frame, no glass area).
    TelaioFinestra telaio = vetro(4);
    telaio.U_T = 2.5;
    telaio.Af = 1.0;
    EXPECT_NEAR(Fin_UwTelaio(telaio, 1.0 / 0.13, 25, ug, vetri, 0), 1.0 / 0.57, 1e-9);
    EXPECT_NEAR(Fin_UwTelaio(telaio, 1.0 / 0.13, 25, ug, vetri, 1), 2.5, 1e-9); // included: as given

    // No frame rows: 0, 0, 0 panes.
    EXPECT_EQ(Fin_Uw(std::vector<TelaioFinestra>{}, ug, vetri), 0.0);
    EXPECT_EQ(ug, 0.0);
    EXPECT_EQ(vetri, 0);

    // A double window whose second part has no glazing value: the first part's Ug.
    TelaioFinestra senzaVetro = vetro(0);
    senzaVetro.Kv = 0;
    senzaVetro.Hi_C = 0;
    senzaVetro.He_C = 0;
    Fin_Uw({vetro(4), senzaVetro}, ug, vetri);
    EXPECT_DOUBLE_EQ(ug, 5.75);
}

class FinestreLavoroTest : public vtitest::LavoroVti {};

TEST_F(FinestreLavoroTest, DoubleWindowFromTheJobRows) {
    // Two single-glazed frames one behind the other, 0.17 m2K/W between them:
    // dR = 0.17 - 1/7.7 - 1/25 = 0.00013; Ug = 1 / (1/5.75 + 1/5.75 + 0.00013) = 2.8739.
    // Uw: each frame Ag 1, Af 0: 1/0.17387 = 5.7514; Uw = 1 / (2/5.7514 + 0.00013) = 2.8747.
    // The frame value with or without surface resistances comes from the window type when the
    // frame row leaves it empty.
    sql("INSERT INTO Finestre (Fin, Tp, U_TconRL) VALUES (4, 'T', 1);"
        "INSERT INTO Telai (Fin, Nr_Telaio, Hi_C, He_C, U_TconRL, U_T, Ag, Af, Lg, Kv, S_V1, S_V2, S_V3, R_interc) VALUES "
        "(4, 2, 7.7, 25, NULL, 2, 1, 0, 0, 1, 4, 0, 0, 0.17),"
        "(4, 1, 7.7, 25, NULL, 2, 1, 0, 0, 1, 4, 0, 0, 0);");
    const std::vector<TelaioFinestra> telai = LeggiTelaiFinestra(db(), 4);
    ASSERT_EQ(telai.size(), 2u);
    EXPECT_EQ(telai[0].Nr_Telaio, 1);
    EXPECT_EQ(telai[0].U_TconRL, 1);
    double ug = 0;
    int vetri = 0;
    EXPECT_NEAR(Fin_Uw(4, db(), ug, vetri), 2.8747, 1e-4);
    EXPECT_NEAR(ug, 2.8739, 1e-4);
    EXPECT_EQ(vetri, 2);
    EXPECT_EQ(Fin_Uw(99, db(), ug, vetri), 0.0);
    EXPECT_EQ(vetri, 0);
}
