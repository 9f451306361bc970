// The boundaries of a zone's elements: toward an unheated space ("U") the month's difference
// with the outside scaled by the factor b of the job's design temperatures, a partition at the
// outside temperature ("E") as the outside air without sky or sun, a space heated to its own
// temperature ("A") a fixed loss. Every figure is worked out by hand beside it; the yearly
// needs are checked against the EN ISO 13790 monthly method written out below.

#include "calc/Calcolo.h"
#include "calc/LocaliNonRiscaldati.h"
#include "calc/bilancio/Bilancio.h"

#include "LavoroBilancio.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace bv::calc::test {
namespace {

using namespace bilancio;

class ConfiniTest : public LavoroBilancioTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LavoroBilancioTest::SetUp());
        // The job's design temperatures, from which the structure editor's "b" button writes
        // the temperature of an unheated space: 20 C inside (the job as shipped), -5 C outside.
        esegui(QStringLiteral("UPDATE Calcoli SET TEMP_OUT_ADOTTATA=-5"));
    }
    RisultatiBilancio Calcola() { return CalcolaBilancio(LeggiDatiBilancio(job)); }
    const RisultatoZona& Zona1(const RisultatiBilancio& r) {
        EXPECT_EQ(r.zone.size(), 1u);
        return r.zone.at(0);
    }
};

TEST_F(ConfiniTest, UnheatedSpaceOutsidePartitionAndHeatedNeighbourByHand) {
    // The worked zone with its south window (6 m2, U 2.5, toward the outside air: 15 W/K) and,
    // in place of its ground floor: a stairwell wall of 30 m2, U 0.8, toward "U" at 7.5 C:
    // b = (20 - 7.5)/(20 - (-5)) = 0.5, b U A = 12 W/K; a floor of 100 m2, U 0.5, over an open
    // porch ("E", whatever temperature it holds: 7.5 here): 50 W/K; a wall of 20 m2, U 1.0,
    // toward a flat heated to 16 C (summer 28 C, "A"): 20 W/K at a fixed difference.
    for (const char* sql : {
             "DELETE FROM Prospetti_Locali",
             "INSERT INTO StrOpache (TipoStr, NumStr, TipoTrasm, Uccr, TempEsterna) VALUES ('M', 2, 'U', 0.8, 7.5)",
             "INSERT INTO StrOpache (TipoStr, NumStr, TipoTrasm, Uccr, TempEsterna) VALUES ('P', 2, 'E', 0.5, 7.5)",
             "INSERT INTO StrOpache (TipoStr, NumStr, TipoTrasm, Uccr, TempEsterna, TempOutEnEst) VALUES ('M', 3, 'A', 1.0, 16, 28)",
             "INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, ORIENTAMENTO) "
             "VALUES (1, 1, 'F', 1, 6, 'S'), (1, 2, 'M', 2, 30, 'N'), (1, 3, 'P', 2, 100, NULL), (1, 4, 'M', 3, 20, 'E')",
         })
        esegui(QString::fromUtf8(sql));
    const RisultatiBilancio r = Calcola();
    ASSERT_TRUE(r.rifiuti.isEmpty()) << qPrintable(r.rifiuti.join('\n'));
    const RisultatoZona& z = Zona1(r);

    // H = H_e + H_a + H_ve = (15 + 12 + 50) + 20 + 30 = 127 W/K (b U A is in it);
    // tau = 165000 * 250/(3600 * 127) = 90.2231 h; a = 1 + tau/15 = 7.014873.
    constexpr double kH = 127.0;
    const double tau = 165000.0 * 250.0 / (3600.0 * kH);
    const double a = 1.0 + tau / 15.0;
    EXPECT_NEAR(z.coefficiente, kH, 1e-9);
    EXPECT_NEAR(z.costanteTempo, 90.2231, 5e-5);
    EXPECT_NEAR(tau, 90.2231, 5e-5);

    // January, 31 days (t = 2.6784 Ms), theta_e 2: Q_tr = (77 * 18 + 20 * (20 - 16)) * 2.6784 =
    // 1466 * 2.6784 = 3926.5344 MJ; Q_ve = 30 * 18 * 2.6784 = 1446.336; Q_ht = 5372.8704;
    // Q_int = 373.7 * 2.6784 = 1000.91808; Q_sol = 0.675 * 0.8 * 6 * 10 * 31 = 1004.4;
    // Q_gn = 2005.31808; gamma = 0.373230; eta = (1 - gamma^a)/(1 - gamma^(a+1)) = 0.999377;
    // QH = 5372.8704 - 0.999377 * 2005.31808 = 3368.802 MJ.
    constexpr double kT = 31 * 86400 / 1e6;
    const double qtr = 1466.0 * kT, qve = 30.0 * 18.0 * kT, qgn = 373.7 * kT + 0.675 * 0.8 * 6 * 10 * 31;
    const double gamma = qgn / (qtr + qve);
    const double eta = (1 - std::pow(gamma, a)) / (1 - std::pow(gamma, a + 1));
    EXPECT_NEAR(z.qTr[0], 3926.5344, 1e-6);
    EXPECT_NEAR(z.qVe[0], 1446.336, 1e-6);
    EXPECT_NEAR(z.ql[0], 5372.8704, 1e-6);
    EXPECT_NEAR(z.glr[0], 0.373230, 5e-7);
    EXPECT_NEAR(z.etaUti[0], eta, 1e-9);
    EXPECT_NEAR(z.qh[0], qtr + qve - eta * qgn, 1e-6);
    EXPECT_NEAR(z.qh[0], 3368.802, 5e-4);

    // July, theta_i,C 26, theta_e 24, 31 days, H_180 8: Q_tr,C = (77 * 2 + 20 * (26 - 28)) *
    // 2.6784 = 114 * 2.6784 = 305.3376; Q_ve,C = 30 * 2 * 2.6784 = 160.704; Q_ht,C = 466.0416;
    // Q_gn,C = 1000.91808 + 0.675 * 0.8 * 6 * 8 * 31 = 1804.43808; gamma_C = 3.871839 >
    // a/(a+1) = 0.875232 (a cooling month); eta_C = (1 - gamma^-a)/(1 - gamma^-(a+1)) =
    // 0.999944; Q_C = 1804.43808 - 0.999944 * 466.0416 = 1338.422 -> 1338 MJ.
    const double qhtC = 114.0 * kT + 30.0 * 2.0 * kT, qgnC = 373.7 * kT + 0.675 * 0.8 * 6 * 8 * 31;
    const double gammaC = qgnC / qhtC;
    const double etaC = (1 - std::pow(gammaC, -a)) / (1 - std::pow(gammaC, -(a + 1)));
    EXPECT_NEAR(z.eQt[6], 305.3376, 1e-6);
    EXPECT_NEAR(z.eQv[6], 160.704, 1e-6);
    EXPECT_EQ(z.eQl[6], 466);
    EXPECT_NEAR(z.eGlr[6], 3.871839, 5e-7);
    EXPECT_NEAR(z.eEtaUti[6], etaC, 1e-9);
    EXPECT_NEAR(qgnC - etaC * qhtC, 1338.422, 5e-4);
    EXPECT_EQ(z.eGiorni[6], 31.0);
    EXPECT_EQ(z.eQh[6], 1338);

    // Design load at the site's -5 C: the unheated space and the flat at their own
    // temperatures, the porch at -5: 15 * 25 + 0.8 * 30 * (20 - 7.5) + 50 * 25 + 20 * (20 - 16)
    // = 375 + 300 + 1250 + 80 = 2005 W; ventilation 30 * 25 = 750 W.
    EXPECT_NEAR(z.potenzaTrasmissione, 2005.0, 1e-9);
    EXPECT_NEAR(z.potenzaVentilazione, 750.0, 1e-9);

    // The porch's floor holds no temperature of its own: the same balance.
    esegui(QStringLiteral("UPDATE StrOpache SET TempEsterna=NULL WHERE TipoStr='P' AND NumStr=2"));
    const RisultatiBilancio senza = Calcola();
    ASSERT_TRUE(senza.rifiuti.isEmpty()) << qPrintable(senza.rifiuti.join('\n'));
    EXPECT_EQ(Zona1(senza).qh, z.qh);
    EXPECT_EQ(Zona1(senza).potenzaTrasmissione, z.potenzaTrasmissione);
}

TEST_F(ConfiniTest, WindowsBridgesAndModulePartsTowardAnUnheatedSpaceTakeB) {
    // Toward the stairwell at 7.5 C (b 0.5): a window of 2 m2, U 3.0, without frame or solar
    // factor (only a window toward the outside air needs them): 3 W/K; a bridge of 10 m, psi
    // 0.2: 1 W/K; a window module of 4 m2 (window 150 cm, wall 0.5 m high of U 1.0: L = 4/2 =
    // 2 m, window 3 m2 = 4.5 W/K, wall 1 m2 = 0.5 W/K). A bridge of 5 m, psi 0.4, toward the
    // outside partition "E" with no temperature: 2 W/K. With the fixture's 135 + 15 + 30:
    // H = 180 + 3 + 1 + 4.5 + 0.5 + 2 = 191 W/K.
    for (const char* sql : {
             "INSERT INTO Finestre (Fin, Descrizione, Tp, U_W_senzaPT, H_T, L_T, Tout) VALUES (2, 'Vano scala', 'U', 3.0, 150, 100, 7.5)",
             "INSERT INTO StrOpache (TipoStr, NumStr, TipoTrasm, Uccr, TempEsterna) VALUES ('M', 4, 'U', 1.0, 7.5)",
             "INSERT INTO Moduli (Win, Fin, H_Muro, Muro, H_cass, P_cass, Cass) VALUES (1, 2, 0.5, 4, 0, 0, 0)",
             "INSERT INTO Ponti_T (P_T, Tp, U_C, Tout) VALUES (1, 'U', 0.2, 7.5), (2, 'E', 0.4, NULL)",
             "INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, ORIENTAMENTO) "
             "VALUES (1, 3, 'F', 2, 2, NULL), (1, 4, 'Z', 1, 10, NULL), (1, 5, 'W', 1, 4, NULL), (1, 6, 'Z', 2, 5, NULL)",
         })
        esegui(QString::fromUtf8(sql));
    const RisultatiBilancio r = Calcola();
    ASSERT_TRUE(r.rifiuti.isEmpty()) << qPrintable(r.rifiuti.join('\n'));
    const RisultatoZona& z = Zona1(r);
    EXPECT_NEAR(z.coefficiente, 191.0, 1e-9);
    // January's transmission: (191 - 30) * 18 * 2.6784 = 7761.9 MJ; the design load keeps the
    // stairwell's 7.5 C: (135 + 15 + 2) * 25 + (6 + 2 + 9 + 1) * 12.5 = 3800 + 225 = 4025 W.
    EXPECT_NEAR(z.qTr[0], 161.0 * 18 * 2.6784, 1e-6);
    EXPECT_NEAR(z.potenzaTrasmissione, 4025.0, 1e-9);
}

TEST_F(ConfiniTest, TheFactorBIsHeldBetweenZeroAndOne) {
    // A space colder than the outside design temperature counts as outside (b 1), one warmer
    // than the inside loses nothing (b 0); the window of the unheated rooms shows the same b.
    EXPECT_EQ(FattoreRiduzioneB(20.0, -10.0, -5.0), 1.0);
    EXPECT_EQ(FattoreRiduzioneB(20.0, 22.0, -5.0), 0.0);
    EXPECT_EQ(FattoreRiduzioneB(20.0, 7.5, -5.0), 0.5);
    EXPECT_FALSE(FattoreRiduzioneB(20.0, 7.5, 20.0));
    EXPECT_FALSE(FattoreRiduzioneB(std::nullopt, 7.5, -5.0));
    // A wall of 10 m2, U 1, toward a space at -10 C: 10 W/K more; at 22 C: nothing.
    esegui(QStringLiteral("INSERT INTO StrOpache (TipoStr, NumStr, TipoTrasm, Uccr, TempEsterna) VALUES ('M', 2, 'U', 1.0, -10)"));
    esegui(QStringLiteral("INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, ORIENTAMENTO) "
                          "VALUES (1, 3, 'M', 2, 10, 'N')"));
    EXPECT_NEAR(Zona1(Calcola()).coefficiente, 190.0, 1e-9);
    esegui(QStringLiteral("UPDATE StrOpache SET TempEsterna=22 WHERE NumStr=2"));
    EXPECT_NEAR(Zona1(Calcola()).coefficiente, 180.0, 1e-9);
}

// ---- The yearly heating need against the EN ISO 13790:2008 monthly method ---------------------

// The fixture's climate (zone E) and the heating days of its season (15 October - 15 April).
constexpr std::array<double, 12> kThetaE{2, 4, 8, 15, 16, 21, 24, 23, 19, 13, 7, 3};
constexpr std::array<double, 12> kSud{10, 11, 12, 15, 10, 9, 8, 9, 11, 11, 9, 8};  // H_180, MJ/(m2 day)
constexpr std::array<double, 12> kGiorni{31, 28, 31, 15, 0, 0, 0, 0, 0, 17, 30, 31};

// The year's heating need, MJ, of the fixture's zone (theta_i 20, 373.7 W of internal gains,
// the south window: g_gl (1 - F_F) A = 0.675 * 0.8 * 6 m2, C_m = 165000 * 250 J/K) whose
// transmission coefficient toward the outside is hD W/K and toward an unheated space hIu W/K
// at b. EN ISO 13790:2008: Q_ht = (H_D + H_U + H_ve)(theta_i - theta_e) t with H_U = b H_iu
// (EN ISO 13789:2007, 8.3 of 13790); eta = (1 - gamma^a)/(1 - gamma^(a+1)), a = 1 + tau/15
// (12.2.1.1); Q_H = Q_ht - eta Q_gn. fissa: instead, the loss toward the unheated space at
// its design temperature theta_u every month, U A (20 - theta_u) t (the design condition held all
// year).
double FabbisognoAnno13790(double hD, double hIu, double b, bool fissa = false, double thetaU = 0) {
    const double hVe = 30.0;
    const double h = hD + (fissa ? hIu : b * hIu) + hVe;
    const double a = 1.0 + 165000.0 * 250.0 / (3600.0 * h) / 15.0;
    double anno = 0;
    for (size_t m = 0; m < 12; ++m) {
        if (kGiorni[m] == 0) continue;
        const double t = kGiorni[m] * 86400.0 / 1e6;
        const double verso = fissa ? hIu * (20.0 - thetaU) : b * hIu * (20.0 - kThetaE[m]);
        const double qht = ((hD + hVe) * (20.0 - kThetaE[m]) + verso) * t;
        const double qgn = 373.7 * t + 0.675 * 0.8 * 6.0 * kSud[m] * kGiorni[m];
        const double g = qgn / qht;
        anno += qht - (1.0 - std::pow(g, a)) / (1.0 - std::pow(g, a + 1.0)) * qgn;
    }
    return anno;
}

double Anno(const RisultatoZona& z) {
    double s = 0;
    for (double v : z.qh) s += v;
    return s;
}

TEST_F(ConfiniTest, YearlyNeedsAgreeWithTheMonthlyMethodOfEnIso13790) {
    // A flat with a stairwell wall: the fixture (window 15 W/K, ground floor 135 W/K) and a
    // wall of 30 m2, U 1.0, toward the stairwell at 7.5 C (b 0.5).
    esegui(QStringLiteral("INSERT INTO StrOpache (TipoStr, NumStr, TipoTrasm, Uccr, TempEsterna) VALUES ('M', 2, 'U', 1.0, 7.5)"));
    esegui(QStringLiteral("INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, ORIENTAMENTO) "
                          "VALUES (1, 3, 'M', 2, 30, 'N')"));
    const RisultatiBilancio scala = Calcola();
    ASSERT_TRUE(scala.rifiuti.isEmpty()) << qPrintable(scala.rifiuti.join('\n'));
    const double modelloScala = FabbisognoAnno13790(150.0, 30.0, 0.5);
    EXPECT_NEAR(Anno(Zona1(scala)) / modelloScala, 1.0, 0.005);
    // The stairwell at its design 7.5 C every month loses some 9 % more over the year: what
    // the comparison is there to catch.
    EXPECT_GT(FabbisognoAnno13790(150.0, 30.0, 0.5, true, 7.5) / modelloScala, 1.05);

    // A floor over an open porch: the window and 100 m2 of floor, U 0.8, toward the outside
    // partition "E" holding the design temperature -5 C (b 1): H_D = 15 + 80 W/K.
    esegui(QStringLiteral("DELETE FROM Prospetti_Locali WHERE ID_ELEMENTO=2"));
    esegui(QStringLiteral("UPDATE StrOpache SET TipoTrasm='E', Uccr=0.8, TempEsterna=-5 WHERE TipoStr='P'"));
    esegui(QStringLiteral("UPDATE Prospetti_Locali SET SUPERF_CALC=100 WHERE TIPO_ELEMENTO='P'"));
    const RisultatiBilancio portico = Calcola();
    ASSERT_TRUE(portico.rifiuti.isEmpty()) << qPrintable(portico.rifiuti.join('\n'));
    const double modelloPortico = FabbisognoAnno13790(15.0, 80.0, 1.0);
    EXPECT_NEAR(Anno(Zona1(portico)) / modelloPortico, 1.0, 0.005);
    // The porch at the design -5 C every month: nearly twice the year's need.
    EXPECT_GT(FabbisognoAnno13790(15.0, 80.0, 1.0, true, -5.0) / modelloPortico, 1.2);
}

} // namespace
} // namespace bv::calc::test
