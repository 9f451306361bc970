// The heat balance on a job: the contract's hand cases read from the job and written back.
// The figures are worked out by hand beside each case.

#include "calc/Calcolo.h"
#include "calc/bilancio/Bilancio.h"
#include "calc/bilancio/Irraggiamento.h"

#include "LavoroBilancio.h"

#include <gtest/gtest.h>

namespace bv::calc::test {
namespace {

using namespace bilancio;

class BilancioLavoroTest : public LavoroBilancioTest {
protected:
    RisultatiBilancio Calcola() { return CalcolaBilancio(LeggiDatiBilancio(job)); }

    const RisultatoZona& Zona1(const RisultatiBilancio& r) {
        EXPECT_EQ(r.zone.size(), 1u);
        return r.zone.at(0);
    }

    // Case A' : the zone's elements as a job, with the extra flow to the sky and opaque solar
    // gains. Window S 6 m2 U 2.5; walls S and N of 75 m2, U 0.5, "Medio" as the structure
    // editor stores it (list position 1 + 1 = 2); roof 100 m2 U 0.3 horizontal, "Medio"; floor
    // 100 m2 U 0.3 on the ground: H_tr = 15 + 75 + 30 + 30.
    void CasoAPrimo() {
        for (const char* sql : {
                 "UPDATE Calcoli SET AnnullaExtraFl=0",
                 "DELETE FROM Prospetti_Locali",
                 "INSERT INTO StrOpache (TipoStr, NumStr, TipoTrasm, Uccr, Colore) VALUES ('M', 1, 'T', 0.5, 2)",
                 "INSERT INTO StrOpache (TipoStr, NumStr, TipoTrasm, Uccr, Colore) VALUES ('S', 1, 'T', 0.3, 2)",
                 "INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, ORIENTAMENTO) "
                 "VALUES (1, 1, 'F', 1, 6, 'S'), (1, 2, 'M', 1, 75, 'S'), (1, 3, 'M', 1, 75, 'N'), (1, 4, 'S', 1, 100, 'OR'), "
                 "(1, 5, 'P', 1, 100, 'OR')",
             })
            esegui(QString::fromUtf8(sql));
    }
};

TEST_F(BilancioLavoroTest, CaseAJanuaryInSeason) {
    const RisultatiBilancio r = Calcola();
    ASSERT_TRUE(r.rifiuti.isEmpty()) << qPrintable(r.rifiuti.join('\n'));
    const RisultatoZona& z = Zona1(r);
    // H = 150 + 30 W/K; C_m = 165000 * 250 J/K; tau = 4.125e7 / (3600 * 180) = 63.657 h.
    EXPECT_NEAR(z.costanteTempo, 63.657, 0.0005);
    EXPECT_EQ(z.giorni[0], 31.0);
    EXPECT_EQ(z.temperatura[0], 2.0);
    // Q_ht = 180 * 18 * 2.6784 = 8678.016; Q_gn = 1000.918 + 1004.400; gamma 0.23108,
    // eta 0.99965: QH = 6673.41 MJ.
    EXPECT_NEAR(z.ql[0], 8678.02, 0.005);
    EXPECT_NEAR(z.qh[0], 6673.41, 0.005);
    // The terms a user checks the need with: Q_tr = 150 * 18 * 2.6784 = 7231.680, Q_ve = 30 *
    // 18 * 2.6784 = 1446.336, Q_int = 373.7 * 2.6784 = 1000.918, Q_sol = 0.675 * 0.8 * 6 *
    // 10.0 * 31 = 1004.400 MJ.
    EXPECT_NEAR(z.qTr[0], 7231.680, 0.0005);
    EXPECT_NEAR(z.qVe[0], 1446.336, 0.0005);
    EXPECT_NEAR(z.qInt[0], 1000.918, 0.0005);
    EXPECT_NEAR(z.qSol[0], 1004.400, 0.0005);
    EXPECT_NEAR(z.glr[0], 0.23108, 0.000005);
    EXPECT_NEAR(z.etaUti[0], 0.99965, 0.000005);
    EXPECT_EQ(z.glr[4], 0.0);  // May: no heating day
    // January is no cooling month: gamma_C < a/(a+1).
    EXPECT_EQ(z.eGiorni[0], 0.0);
    EXPECT_EQ(z.eQh[0], 0);
}

TEST_F(BilancioLavoroTest, AnInnerRoomWithoutElementsBringsItsAirChangeAreaAndGains) {
    // Case A's zone with an inner bathroom of 20 m2 and 3 m, 0.5 air changes an hour, no element
    // row; the zone's net floor area, saved with its rooms, is now 120 m2.
    esegui(QStringLiteral("INSERT INTO Locali_Gen (ID_LOCALE, ID_ZONA, PROGR, DESCRIZIONE, ALTEZZA, SUPERF_PIANTA_CALC) "
                          "VALUES (2, 1, 2, 'Bagno', 3, 20)"));
    esegui(QStringLiteral("INSERT INTO Locali_Inv (ID_LOCALE, TEMP_INT, Ricambi_C) VALUES (2, 20, 0.5)"));
    esegui(QStringLiteral("UPDATE Zone SET SUPERF_PIANTA_NETTA=120"));
    const EsitoCalcolo e = CalcolaEScrivi(job, libreria);
    ASSERT_TRUE(e.Riuscito()) << qPrintable(e.rifiuti.join('\n') + e.erroreDatabase);
    // January by hand, t = 31 * 86400 = 2.6784 Ms, theta_i - theta_e = 18 K:
    //   H_ve = 1200/3600 * (0.3 * 300 + 0.5 * 60) = 40 W/K; H_tr = 150 W/K as in case A;
    //   Q_tr = 150 * 18 * 2.6784 = 7231.680; Q_ve = 40 * 18 * 2.6784 = 1928.448; Q_ht = 9160.128 MJ;
    //   Q_int = 3.737 * 120 * 2.6784 = 1201.102; Q_sol = 1004.400 as in case A; Q_gn = 2205.502 MJ;
    //   tau = 165000 * 250 / (3600 * 190) = 60.307 h, a = 1 + 60.307/15 = 5.02047;
    //   gamma = 2205.502/9160.128 = 0.240772; eta = (1 - gamma^a)/(1 - gamma^(a+1)) = 0.999403;
    //   QH = 9160.128 - 0.999403 * 2205.502 = 6955.94 MJ.
    EXPECT_NEAR(Mese("QL", 1), 9160.128, 0.0005);
    EXPECT_NEAR(Mese("QH", 1), 6955.94, 0.005);
    EXPECT_NEAR(Mese("QH", 1, 0), 6955.94, 0.005);
    EXPECT_NEAR(Numero(QStringLiteral("SELECT COSTANTE_DI_TEMPO FROM Zone WHERE ID_ZONA=1")), 60.307, 0.0005);
}

TEST_F(BilancioLavoroTest, CaseAPrimeWithSkyAndOpaqueGains) {
    CasoAPrimo();
    const RisultatiBilancio r = Calcola();
    ASSERT_TRUE(r.rifiuti.isEmpty()) << qPrintable(r.rifiuti.join('\n'));
    const RisultatoZona& z = Zona1(r);
    // Q_sky = 75 * 0.04 * 4.5 * 11 * 2.6784 = 397.742; Q_ht = 9075.758; Q_sol,op = 446.400;
    // Q_gn = 2451.718; gamma 0.27014, eta 0.99924: QH = 6625.91 MJ.
    EXPECT_NEAR(z.ql[0], 9075.758, 0.0005);
    EXPECT_NEAR(z.qh[0], 6625.91, 0.005);
}

TEST_F(BilancioLavoroTest, ColourAsTheStructureEditorStoresItAndTheShadeBox) {
    // Case A' with the walls' and the roof's colour changed. Losses as in case A': Q_ht =
    // 8678.016 + 397.742 = 9075.758 MJ; Q_int + Q_sol,w = 1000.918 + 1004.400 = 2005.318 MJ.
    // Opaque gains alpha * 0.04 * (0.5*75*10.0 + 0.5*75*2.0 + 0.3*100*5.0) * 31 = alpha * 744:
    //   "Chiaro" 1, alpha 0.3: Q_sol,op 223.200, Q_gn 2228.518, gamma 0.24555, eta 0.99952, QH 6848.31;
    //   "Scuro" 3, alpha 0.9: Q_sol,op 669.600, Q_gn 2674.918, gamma 0.29473, eta 0.99883, QH 6403.96;
    //   the blank entry 4, Null, 0 and a shaded "Medio" roof's 102 read mid (0.6): QH 6625.91 as A'.
    // Walls in the shade (102 = "Medio" + the shade box) and a "Medio" roof: only the roof's sun,
    //   0.6 * 0.04 * 150 * 31 = 111.600, Q_gn 2116.918, gamma 0.23325, eta 0.99963, QH 6959.63.
    // (gamma = Q_gn/9075.758, a = 5.24383, eta = (1 - gamma^a)/(1 - gamma^(a+1)).)
    struct Caso {
        const char* muri;
        const char* tetto;
        double qh;
    };
    const Caso casi[] = {{"1", "1", 6848.31}, {"3", "3", 6403.96},   {"4", "4", 6625.91},
                         {"NULL", "0", 6625.91}, {"102", "2", 6959.63}};
    CasoAPrimo();
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.muri) + "/" + c.tetto);
        esegui(QStringLiteral("UPDATE StrOpache SET Colore=%1 WHERE TipoStr='M'").arg(QLatin1String(c.muri)));
        esegui(QStringLiteral("UPDATE StrOpache SET Colore=%1 WHERE TipoStr='S'").arg(QLatin1String(c.tetto)));
        const RisultatiBilancio r = Calcola();
        ASSERT_TRUE(r.rifiuti.isEmpty()) << qPrintable(r.rifiuti.join('\n'));
        EXPECT_NEAR(Zona1(r).ql[0], 9075.758, 0.0005);
        EXPECT_NEAR(Zona1(r).qh[0], c.qh, 0.005);
    }
}

TEST_F(BilancioLavoroTest, CaseBOutsideTheSeasonAndCaseCPartialMonth) {
    const RisultatiBilancio r = Calcola();
    ASSERT_TRUE(r.rifiuti.isEmpty()) << qPrintable(r.rifiuti.join('\n'));
    const RisultatoZona& z = Zona1(r);
    // May: no heating day.
    EXPECT_EQ(z.giorni[4], 0.0);
    EXPECT_EQ(z.qh[4], 0.0);
    EXPECT_EQ(z.ql[4], 0.0);
    EXPECT_EQ(z.temperatura[4], 16.0);
    // April, 15 days, theta_e 15, H_180 15: Q_ht = 1166.400, Q_gn = 484.315 + 729.000,
    // gamma 1.04022, eta 0.82283: QH = 168.04 MJ.
    EXPECT_EQ(z.giorni[3], 15.0);
    EXPECT_NEAR(z.ql[3], 1166.400, 0.0005);
    EXPECT_NEAR(z.qh[3], 168.04, 0.005);
    // October has 17 days of the season in zone E.
    EXPECT_EQ(z.giorni[9], 17.0);
    EXPECT_EQ(z.giorni[6], 0.0);
}

TEST_F(BilancioLavoroTest, CaseDJulyCooling) {
    const RisultatiBilancio r = Calcola();
    ASSERT_TRUE(r.rifiuti.isEmpty()) << qPrintable(r.rifiuti.join('\n'));
    const RisultatoZona& z = Zona1(r);
    // Q_ht,C = 803.520 + 160.704; Q_gn,C = 1000.918 + 803.520; gamma_C 1.87139 > 0.83984,
    // eta_C 0.98223: Q_C = 857.346, eQh 857.
    EXPECT_NEAR(z.eQt[6], 803.520, 0.0005);
    EXPECT_NEAR(z.eQv[6], 160.704, 0.0005);
    EXPECT_NEAR(z.eQi[6], 1000.918, 0.0005);
    EXPECT_NEAR(z.eQse[6], 803.520, 0.0005);
    EXPECT_EQ(z.eQl[6], 964);
    EXPECT_EQ(z.eQg[6], 1804);
    EXPECT_EQ(z.eQh[6], 857);
    EXPECT_EQ(z.eGiorni[6], 31.0);
    EXPECT_NEAR(z.eGlr[6], 1.8714, 0.00005);
    EXPECT_NEAR(z.eEtaUti[6], 0.9822, 0.00005);
}

TEST_F(BilancioLavoroTest, TheRecalculationWritesEveryRowAndTheSameRowsTwice) {
    // A second zone, the same as the first: row 0 holds the sums.
    for (const char* sql : {
             "INSERT INTO Zone (ID_ZONA, NR_ZONA, TEMP_INT, Temp_Int_Est, APPORTI, SUPERF_PIANTA_NETTA, SUP_EST_LORDA_PR, "
             "VOLUME_LORDO, CapTareica) VALUES (2, 2, 20, 26, 3.737, 100, 250, 300, 165)",
             "INSERT INTO Locali_Gen (ID_LOCALE, ID_ZONA, PROGR, DESCRIZIONE, ALTEZZA, SUPERF_PIANTA_CALC) "
             "VALUES (2, 2, 1, 'Camera', 3, 100)",
             "INSERT INTO Locali_Inv (ID_LOCALE, TEMP_INT, Ricambi_C) VALUES (2, 20, 0.3)",
             "INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, ORIENTAMENTO) "
             "VALUES (2, 1, 'F', 1, 6, 'S'), (2, 2, 'P', 1, 450, 'OR')",
             "INSERT INTO Rendimenti (ID_ZONA, FabbGG) VALUES (2, 150)",
             "UPDATE StrOpache SET Ponder=0.8",
             "INSERT INTO StrOpache (TipoStr, NumStr, TipoTrasm, Uccr) VALUES ('M', 9, 'T', 0.4)",
         })
        esegui(QString::fromUtf8(sql));
    const EsitoCalcolo e = CalcolaEScrivi(job, libreria);
    ASSERT_TRUE(e.Riuscito()) << qPrintable(e.rifiuti.join('\n') + e.erroreDatabase);

    for (long id : {1, 2, 0}) EXPECT_EQ(valore(QStringLiteral("SELECT COUNT(*) FROM Ris_Zone_CCR WHERE ID_ZONA=%1").arg(id)).toInt(), 12);
    EXPECT_EQ(valore("SELECT COUNT(*) FROM Ris_Zone_CCR WHERE ID_ZONA>=0 AND (GIORNO IS NULL OR TEMPERATURA IS NULL OR "
                     "QH IS NULL OR QL IS NULL OR eGiorno IS NULL OR eTemperatura IS NULL OR eQh IS NULL OR eQt IS NULL OR "
                     "eQv IS NULL OR eQi IS NULL OR eQse IS NULL OR eQl IS NULL OR eQg IS NULL OR QhIdeal IS NULL)")
                  .toInt(),
              0);
    EXPECT_NEAR(Mese("QH", 1, 2), 6673.41, 0.005);
    EXPECT_NEAR(Mese("QH", 1, 0), 2 * 6673.409, 0.005);
    EXPECT_NEAR(Mese("QL", 1, 0), 2 * 8678.016, 0.0005);
    EXPECT_EQ(Mese("eQh", 7, 0), 2 * 857.0);
    EXPECT_EQ(Mese("eGiorno", 7, 0), 31.0);
    EXPECT_EQ(Mese("eGiorno", 1, 0), 0.0);
    EXPECT_EQ(Mese("GIORNO", 4, 0), 15.0);
    EXPECT_EQ(Mese("TEMPERATURA", 5, 0), 16.0);
    EXPECT_EQ(Mese("eTemperatura", 7, 1), 24.0);
    // Hot water of case B in May: 4.186 * 150 * 25 * 31 / 1000 = 486.62 MJ; with the
    // recirculated network (k 0.15) 486.6225 * (1/0.95 + 0.15) = 585.23 MJ.
    EXPECT_NEAR(Mese("QhIdeal", 5, 1), 486.62, 0.005);
    EXPECT_NEAR(Mese("Qhsan", 5, 1), 585.23, 0.005);
    EXPECT_NEAR(Numero("SELECT COSTANTE_DI_TEMPO FROM Zone WHERE ID_ZONA=2"), 63.657, 0.0005);
    EXPECT_NEAR(Numero("SELECT COSTANTE_DI_TEMPO FROM Dati_Edificio"), 63.657, 0.0005);
    // Design load at -5: (150 + 30) * 25 = 4500 W a zone.
    EXPECT_NEAR(Numero("SELECT Qg FROM Zone WHERE ID_ZONA=1"), 4500.0, 1e-9);
    EXPECT_NEAR(Numero("SELECT Qd_Edificio FROM Dati_Edificio"), 2 * 150.0 * 25, 1e-9);
    EXPECT_NEAR(Numero("SELECT Qv_Edificio FROM Dati_Edificio"), 2 * 30.0 * 25, 1e-9);
    // The weighting: the user's kept, the missing one set to 1.
    EXPECT_EQ(Numero("SELECT FATT_RIPROP_QD FROM Dati_Edificio"), 1.0);
    EXPECT_EQ(Numero("SELECT Ponder FROM StrOpache WHERE NumStr=1"), 0.8);
    EXPECT_EQ(Numero("SELECT Ponder FROM StrOpache WHERE NumStr=9"), 1.0);
    // The plant ran on the balance's needs.
    EXPECT_GT(Numero("SELECT QSTOT_CCR FROM Rendimenti WHERE ID_ZONA=0"), 0.0);

    const QStringList prima = Tabelle();
    const EsitoCalcolo ancora = CalcolaEScrivi(job, libreria);
    ASSERT_TRUE(ancora.Riuscito());
    EXPECT_EQ(Tabelle(), prima);
}

TEST_F(BilancioLavoroTest, ElementsEmbeddedShuttersBridgesAndAdjacentSpaces) {
    // The window sits in a south wall of 20 m2 (its row before the wall's, negative): the wall
    // counts 14 m2. A bridge of 10 m (psi 0.1) toward the outside; a wall of 10 m2 (U 1)
    // toward an unheated space at 10 C, the job's design temperatures 20 and -5 C: b = (20 -
    // 10)/(20 + 5) = 0.4; night shutters on the window 12 h a day, R 0.2: U_w,c =
    // 0.5/(1/2.5 + 0.2) + 0.5 * 2.5 = 2.08333.
    for (const char* sql : {
             "UPDATE Calcoli SET TEMP_OUT_ADOTTATA=-5",
             "DELETE FROM Prospetti_Locali",
             "UPDATE Finestre SET ore_schermi=12, R_schermi=0.2",
             "INSERT INTO StrOpache (TipoStr, NumStr, TipoTrasm, Uccr) VALUES ('M', 1, 'T', 0.5)",
             "INSERT INTO StrOpache (TipoStr, NumStr, TipoTrasm, Uccr, TempEsterna) VALUES ('M', 2, 'U', 1, 10)",
             "INSERT INTO Ponti_T (P_T, Tp, U_C) VALUES (1, 'T', 0.1)",
             "INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, SUPERF_CALC, ORIENTAMENTO) "
             "VALUES (1, 1, 'F', 1, -6, 'S'), (1, 2, 'Z', 1, 10, 'S'), (1, 3, 'M', 1, 20, 'S'), (1, 4, 'M', 2, 10, 'N'), "
             "(1, 5, 'P', 1, 450, 'OR')",
         })
        esegui(QString::fromUtf8(sql));
    const RisultatiBilancio r = Calcola();
    ASSERT_TRUE(r.rifiuti.isEmpty()) << qPrintable(r.rifiuti.join('\n'));
    const RisultatoZona& z = Zona1(r);
    // H toward the outside: 6 * 2.08333 + 1 + 14 * 0.5 + 135 = 155.5 W/K, and b U A = 0.4 *
    // 10 = 4 W/K toward the space; ventilation 30: H = 189.5 W/K, tau = 4.125e7 / (3600 *
    // 189.5) = 60.4661 h.
    EXPECT_NEAR(z.coefficiente, 189.5, 1e-9);
    EXPECT_NEAR(z.costanteTempo, 60.4661, 5e-5);
    // January losses, the space's share scaled by b with the month's difference: (159.5 * 18 +
    // 30 * 18) * 2.6784 = 3411 * 2.6784 = 9136.0224 MJ (at the space's fixed 10 C every month
    // it would be (155.5 * 18 + 10 * 10 + 30 * 18) * 2.6784 = 9211.0176).
    EXPECT_NEAR(z.ql[0], 9136.0224, 1e-6);
    // Design load at -5: shutters not counted (U 2.5), the space at its 10 C: (15 + 1 + 7 +
    // 135) * 25 + 10 * 10 + 30 * 25 = 4800 W.
    EXPECT_NEAR(z.potenzaTrasmissione + z.potenzaVentilazione, 4800.0, 1e-9);
}

TEST_F(BilancioLavoroTest, ANeedBelowOneKilojouleIsNoneAndAPlantWithoutNeedHasNoEfficiencies) {
    // Gains of 1000 W/m2 on 100 m2 cover every month's losses many times over. January: Q_ht =
    // 8678.016, Q_gn = 100000 * 2.6784 + 1004.4 = 268844.4 MJ, gamma = 30.98; Q_ht - eta Q_gn =
    // Q_ht (gamma - 1)/(gamma^(a+1) - 1) = 1.27e-4 MJ (a = 5.2438): the residue of the
    // subtraction, below 1 kJ; December 9.0e-5, February 5.5e-5, the other months less. The
    // need is none, and the plant of no need shows no efficiency (the boiler makes nothing:
    // no fuel, no primary energy).
    esegui(QStringLiteral("UPDATE Zone SET APPORTI=1000"));
    const EsitoCalcolo e = CalcolaEScrivi(job, libreria);
    ASSERT_TRUE(e.Riuscito()) << qPrintable(e.rifiuti.join('\n') + e.erroreDatabase);
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(Mese("QH", m), 0.0) << m;
        EXPECT_EQ(Mese("QH", m, 0), 0.0) << m;
    }
    EXPECT_NEAR(Mese("QL", 1), 8678.016, 1e-6);
    for (int zona : {0, 1}) {
        const QString riga = QStringLiteral(" FROM Rendimenti WHERE ID_ZONA=%1").arg(zona);
        EXPECT_EQ(Numero(QStringLiteral("SELECT QHSTOT_CCR") + riga), 0.0) << zona;
        EXPECT_EQ(Numero(QStringLiteral("SELECT QSTOT_CCR") + riga), 0.0) << zona;
        EXPECT_EQ(Numero(QStringLiteral("SELECT ETAGS_CCR") + riga), 0.0) << zona;
        EXPECT_EQ(Numero(QStringLiteral("SELECT ETAPS_CCR") + riga), 0.0) << zona;
    }
}

TEST_F(BilancioLavoroTest, ShuttersClosedMoreThanADayCountOneDay) {
    // Case A's window with night shutters of R 0.2 closed 24 hours a day, and closed 30 (a day
    // has 24): U_w,c = 1/(1/2.5 + 0.2) = 1.66667, H = 6 * 1.66667 + 135 + 30 = 175 W/K; January
    // losses 175 * 18 * 2.6784 = 8436.96 MJ.
    for (const char* ore : {"24", "30"}) {
        SCOPED_TRACE(ore);
        esegui(QStringLiteral("UPDATE Finestre SET ore_schermi=%1, R_schermi=0.2").arg(QLatin1String(ore)));
        const RisultatiBilancio r = Calcola();
        ASSERT_TRUE(r.rifiuti.isEmpty()) << qPrintable(r.rifiuti.join('\n'));
        EXPECT_NEAR(Zona1(r).coefficiente, 175.0, 1e-9);
        EXPECT_NEAR(Zona1(r).ql[0], 8436.96, 1e-6);
    }
}

TEST_F(BilancioLavoroTest, ZoneFHeatsEveryWholeMonthThatNeedsIt) {
    esegui(QStringLiteral("UPDATE Dati_Comune SET Zona_Climatica='F'"));
    const RisultatiBilancio r = Calcola();
    ASSERT_TRUE(r.rifiuti.isEmpty()) << qPrintable(r.rifiuti.join('\n'));
    const RisultatoZona& z = Zona1(r);
    // January as in zone E; May (theta_e 16): Q_ht 1928.45, Q_gn 2005.32, gamma 1.04: a need,
    // 31 days; June (21 C) loses nothing: no day.
    EXPECT_EQ(z.giorni[0], 31.0);
    EXPECT_NEAR(z.qh[0], 6673.41, 0.005);
    EXPECT_EQ(z.giorni[3], 30.0);
    EXPECT_EQ(z.giorni[4], 31.0);
    EXPECT_GT(z.qh[4], 0.0);
    EXPECT_NEAR(z.ql[4], 180 * 4 * 2.6784, 1e-9);
    EXPECT_EQ(z.giorni[5], 0.0);
    EXPECT_EQ(z.qh[5], 0.0);
    EXPECT_EQ(z.ql[5], 0.0);
    EXPECT_EQ(r.edificio.giorni[4], 31.0);
    EXPECT_EQ(r.edificio.giorni[5], 0.0);
    // September (19 C, H_180 11, 30 days, t = 2.592 Ms) still loses heat: Q_ht = 180 * 1 *
    // 2.592 = 466.560 MJ, but Q_gn = 373.7 * 2.592 + 0.675 * 0.8 * 6 * 11 * 30 = 968.630 +
    // 1069.200 = 2037.830 MJ: gamma = 4.36778, not below (a + 1)/a = 6.24383/5.24383 = 1.19070.
    // The formula's need 466.560 - 0.22887 * 2037.830 = 0.158 MJ is no heating month.
    EXPECT_EQ(z.giorni[8], 0.0);
    EXPECT_EQ(z.qh[8], 0.0);
    EXPECT_EQ(z.ql[8], 0.0);
    EXPECT_EQ(r.edificio.giorni[8], 0.0);
    // October (13 C): Q_ht = 180 * 7 * 2.6784 = 3374.784, Q_gn = 1000.918 + 0.675 * 0.8 * 6 *
    // 11 * 31 = 2105.758: gamma 0.62397, heated.
    EXPECT_EQ(z.giorni[9], 31.0);
    EXPECT_NEAR(z.ql[9], 3374.784, 0.0005);
}

TEST_F(BilancioLavoroTest, WallsDerivedFromTheHorizontalAtTheLatitude) {
    // No vertical row typed: the south wall's January irradiation is derived from H_000 = 5
    // at 45 degrees. The derived value is what the window then collects.
    esegui(QStringLiteral("UPDATE Dati_Climatici SET GEN=NULL, FEB=NULL, MAR=NULL, APR=NULL, MAG=NULL, GIU=NULL, LUG=NULL, "
                          "AGO=NULL, \"SET\"=NULL, OTT=NULL, NOV=NULL, DIC=NULL WHERE VARIABILE LIKE 'H\\_%' ESCAPE '\\' "
                          "AND VARIABILE<>'H_000'"));
    const RisultatiBilancio r = Calcola();
    ASSERT_TRUE(r.rifiuti.isEmpty()) << qPrintable(r.rifiuti.join('\n'));
    const RisultatoZona& z = Zona1(r);
    const std::array<double, 12> h{5, 7, 10, 14, 18, 20, 21, 18, 14, 9, 6, 4};
    const double sud = IrraggiamentoPareti(45.0, h)[4][6];
    EXPECT_GT(sud, 5.0);
    // The window's summer solar gain in July: 0.675 * 0.8 * 6 * H_S,July * 31.
    EXPECT_NEAR(z.eQse[6], 0.675 * 0.8 * 6 * sud * 31, 1e-9);
    esegui(QStringLiteral("UPDATE Dati_Comune SET Latitudine_gr=NULL"));
    EXPECT_EQ(Calcola().rifiuti, QStringList{"Latitudine del comune mancante: serve a ricavare l'irraggiamento sulle pareti verticali."});
}

} // namespace
} // namespace bv::calc::test
