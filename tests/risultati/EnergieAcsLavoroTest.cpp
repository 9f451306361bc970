#include "metodo/CodiceImpianto.h"
#include "risultati/Combustibili.h"
#include "risultati/EnergieAcsLavoro.h"

#include "common/LavoroVuoto.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bv;

namespace {

// A job with zones 1 and 2 and two months of results: the building (ID_ZONA 0) needs 400 and
// 200 MJ with 100 MJ renewable in month 1 and its generator gives 80 % and 50 %; zone 1 needs
// 100 and 50, zone 2 300 and 150; the separate central generator (-1) gives 100 % and 25 %.
class LavoroAcs : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::ApriLavoroVuoto(cartella.path(), job));
        for (const char* sql : {
                 "INSERT INTO Zone (ID_ZONA) VALUES (1), (2)",
                 "INSERT INTO Rendimenti (ID_ZONA) VALUES (-1), (1), (2)",
                 "UPDATE Ris_Zone_CCR SET Qhsan=400, QpAcs=100, ETA_PRO=80 WHERE ID_ZONA=0 AND MESE=1",
                 "UPDATE Ris_Zone_CCR SET Qhsan=200, QpAcs=0, ETA_PRO=50 WHERE ID_ZONA=0 AND MESE=2",
                 "INSERT INTO Ris_Zone_CCR (ID_ZONA, MESE, Qhsan, QpAcs, ETA_PRO, QhIdeal) VALUES "
                 "(1, 1, 100, 0, 50, 10), (1, 2, 50, 0, 100, 5), (2, 1, 300, 0, 0, 20), (2, 2, 150, 0, 0, NULL), "
                 "(-1, 1, 0, 0, 100, NULL), (-1, 2, 0, 0, 25, NULL)",
             })
            Esegui(sql);
    }
    void Esegui(const char* sql) { ASSERT_EQ(db::EseguiComando(job, sql, 0), QString()) << sql; }

    QTemporaryDir cartella;
    db::Database job;
    // The computed job as it now stands.
    risultati::LavoroCalcolato Calcolato() { return risultati::LeggiLavoroCalcolato(job); }
};

} // namespace

TEST_F(LavoroAcs, CentralGeneratorOfTheBuilding) {
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=0, ACS_CENTR=0");
    Esegui("UPDATE Rendimenti SET GEN_CON_ACS=-1, ACS_CON_QP_RIN=0 WHERE ID_ZONA=0");
    // Zone 1 over the building generator: 100/0.8 + 50/0.5 = 225.
    EXPECT_NEAR(EnergiaPrimariaAcs(1, Calcolato()), 225.0, 1e-6);

    Esegui("UPDATE Rendimenti SET ACS_CON_QP_RIN=-1 WHERE ID_ZONA=0");
    // Zone 1 deducts its share of the renewable part: (100 - 100 x 100/400)/0.8 + 50/0.5.
    EXPECT_NEAR(EnergiaPrimariaAcs(1, Calcolato()), 93.75 + 100.0, 1e-6);
    // The building deducts its own: (400 - 100)/0.8 + 200/0.5.
    EXPECT_NEAR(EnergiaPrimariaAcs(0, Calcolato()), 375.0 + 400.0, 1e-6);
}

TEST_F(LavoroAcs, MonthWithoutBuildingNeedKeepsTheZoneNeed) {
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=0, ACS_CENTR=0");
    Esegui("UPDATE Rendimenti SET GEN_CON_ACS=-1, ACS_CON_QP_RIN=-1 WHERE ID_ZONA=0");
    Esegui("UPDATE Ris_Zone_CCR SET Qhsan=0 WHERE ID_ZONA=0 AND MESE=2");
    // Month 2 has no building need to share the renewable part by: 50/0.5 whole.
    EXPECT_NEAR(EnergiaPrimariaAcs(1, Calcolato()), 93.75 + 100.0, 1e-6);
}

TEST_F(LavoroAcs, SeparateCentralGenerator) {
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=0, ACS_CENTR=-1");
    Esegui("UPDATE Rendimenti SET GEN_CON_ACS=0, ACS_CON_QP_RIN=0 WHERE ID_ZONA=0");
    // Zone 2 over the generator -1: 300/1 + 150/0.25 = 900.
    EXPECT_NEAR(EnergiaPrimariaAcs(2, Calcolato()), 900.0, 1e-6);
}

TEST_F(LavoroAcs, GeneratorsPerZoneOfABuildingPlant) {
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=0, ACS_CENTR=0");
    Esegui("UPDATE Rendimenti SET GEN_CON_ACS=0, ACS_CON_QP_RIN=0, ETA_SEN=40 WHERE ID_ZONA=0");
    Esegui("UPDATE Rendimenti SET RendConv=80, TipoComb=3, ACS_CON_QP_RIN=0 WHERE ID_ZONA=1");
    Esegui("UPDATE Rendimenti SET RendConv=50, TipoComb=8, ACS_CON_QP_RIN=0, ETA_SEN=90 WHERE ID_ZONA=2");
    // Zone 1: 150/0.8 = 187.5; zone 2, electric over the building's ETA_SEN: 450/0.5/0.4 = 2250.
    EXPECT_NEAR(EnergiaPrimariaAcs(1, Calcolato()), 187.5, 1e-6);
    EXPECT_NEAR(EnergiaPrimariaAcs(2, Calcolato()), 2250.0, 1e-6);
    EXPECT_NEAR(EnergiaPrimariaAcs(0, Calcolato()), 2437.5, 1e-6);
}

TEST_F(LavoroAcs, PlantPerZone) {
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=-1");
    Esegui("UPDATE Rendimenti SET GEN_CON_ACS=-1, ACS_CON_QP_RIN=0 WHERE ID_ZONA=1");
    Esegui("UPDATE Rendimenti SET GEN_CON_ACS=0, RendConv=50, TipoComb=8, ACS_CON_QP_RIN=0, ETA_SEN=90 WHERE ID_ZONA=2");
    // "Ra+Aa": over the zone's monthly efficiency, 100/0.5 + 50/1 = 250.
    EXPECT_NEAR(EnergiaPrimariaAcs(1, Calcolato()), 250.0, 1e-6);
    // "Ra-Aa", electric over its own ETA_SEN: 450/0.5/0.9 = 1000.
    EXPECT_NEAR(EnergiaPrimariaAcs(2, Calcolato()), 1000.0, 1e-6);
    // The building: its zones' sum, 250 + 1000, as its heating sums theirs.
    EXPECT_NEAR(EnergiaPrimariaAcs(0, Calcolato()), 1250.0, 1e-6);
}

TEST_F(LavoroAcs, IdealNeedByZoneFilter) {
    EXPECT_NEAR(SommaQhIdealNota(1, Calcolato()).value_or(-1), 15.0, 1e-6);
    // Zone 2's second month was never computed: the building's year is not known.
    EXPECT_FALSE(SommaQhIdealNota(0, Calcolato()).has_value());
    Esegui("UPDATE Ris_Zone_CCR SET QhIdeal=0 WHERE ID_ZONA=2 AND MESE=2");
    EXPECT_NEAR(SommaQhIdealNota(0, Calcolato()).value_or(-1), 35.0, 1e-6); // zones 1 and 2
    Esegui("DELETE FROM Zone");
    Esegui("UPDATE Ris_Zone_CCR SET QhIdeal=CASE WHEN MESE=1 THEN 7 ELSE 0 END WHERE ID_ZONA=0");
    EXPECT_NEAR(SommaQhIdealNota(0, Calcolato()).value_or(-1), 7.0, 1e-6);
}

TEST_F(LavoroAcs, FuelOfTheGenerators) {
    Esegui("UPDATE Caldaia SET TIPO_COMBU=1 WHERE ID_ZONA=0");
    Esegui("UPDATE Aria_Calda SET TIPO_COMBU=4 WHERE ID_ZONA=0");
    Esegui("UPDATE Pompa_Calore SET TIPO_COMBU=3, ELETTR_CHIMICA=0 WHERE ID_ZONA=0");
    EXPECT_EQ(TipoCombZona(1, 0, Calcolato()), 1);
    EXPECT_EQ(TipoCombZona(2, 0, Calcolato()), 4);
    EXPECT_EQ(TipoCombZona(3, 0, Calcolato()), 3);
    Esegui("UPDATE Pompa_Calore SET ELETTR_CHIMICA=-1 WHERE ID_ZONA=0");
    EXPECT_EQ(TipoCombZona(3, 0, Calcolato()), CombElettrico);
    // No generator row, or an empty fuel: unknown, not methane.
    EXPECT_EQ(TipoCombZona(1, -1, Calcolato()), std::nullopt);
    Esegui("UPDATE Caldaia SET TIPO_COMBU=NULL WHERE ID_ZONA=0");
    EXPECT_EQ(TipoCombZona(1, 0, Calcolato()), std::nullopt);
}

TEST_F(LavoroAcs, EmissionReadFromTheJob) {
    // One central plant on methane, combined generator: zone 2 with 250 thousandths counts
    // 36000 x 0.25 / 3.6 = 2500 kWh x 0.203 and its hot water 7200 / 3.6 = 2000 kWh x 0.203.
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=0, ACS_CENTR=0");
    Esegui("UPDATE Rendimenti SET GEN_CON_ACS=-1, ETA_SEN=90 WHERE ID_ZONA=0");
    Esegui("UPDATE Caldaia SET TIPO_COMBU=3 WHERE ID_ZONA=0");
    EmissioniZona e = EmissioniCO2(2, 1, 250, 36000, 7200, Calcolato());
    ASSERT_TRUE(e.kgCO2.has_value());
    EXPECT_NEAR(*e.kgCO2, 507.5 + 406.0, 1e-3);
    EXPECT_EQ(e.combRiscaldamento, 3);
    EXPECT_EQ(e.combAcs, 3);

    // Hot water from the zones' own generators: zone 2's gas oil, 2000 kWh x 0.264 = 528.
    Esegui("UPDATE Rendimenti SET GEN_CON_ACS=0 WHERE ID_ZONA=0");
    Esegui("UPDATE Rendimenti SET TipoComb=1 WHERE ID_ZONA=2");
    e = EmissioniCO2(2, 1, 250, 36000, 7200, Calcolato());
    ASSERT_TRUE(e.kgCO2.has_value());
    EXPECT_NEAR(*e.kgCO2, 507.5 + 528.0, 1e-3);
    EXPECT_EQ(e.combAcs, 1);
    // The building takes the first zone's hot-water fuel: zone 1 has none stored.
    e = EmissioniCO2(0, 1, 0, 36000, 7200, Calcolato());
    EXPECT_FALSE(e.kgCO2.has_value());
    EXPECT_EQ(e.combRiscaldamento, 3);
    EXPECT_EQ(e.combAcs, std::nullopt);

    // An empty boiler fuel is reported missing, not counted as methane.
    Esegui("UPDATE Caldaia SET TIPO_COMBU=NULL WHERE ID_ZONA=0");
    e = EmissioniCO2(2, 1, 250, 36000, 0, Calcolato());
    EXPECT_FALSE(e.kgCO2.has_value());
    EXPECT_EQ(e.combRiscaldamento, std::nullopt);
}

TEST_F(LavoroAcs, RenewablePartOfTheHotWaterNeed) {
    // Building generator: zone 1 gets 100 x 100/400 = 25 in month 1, zone 2 300 x 100/400 = 75.
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=0, ACS_CENTR=0");
    Esegui("UPDATE Rendimenti SET GEN_CON_ACS=-1, ACS_CON_QP_RIN=-1 WHERE ID_ZONA=0");
    EXPECT_NEAR(EnergiaRinnovabileAcs(1, Calcolato()), 25.0, 1e-6);
    EXPECT_NEAR(EnergiaRinnovabileAcs(2, Calcolato()), 75.0, 1e-6);
    EXPECT_NEAR(EnergiaRinnovabileAcs(0, Calcolato()), 100.0, 1e-6);
    Esegui("UPDATE Rendimenti SET ACS_CON_QP_RIN=0 WHERE ID_ZONA=0");
    EXPECT_EQ(EnergiaRinnovabileAcs(1, Calcolato()), 0.0);

    // Own generators: zone 2 deducts, never more than its need (300, then 50 of 150); zone 1
    // does not, so its 10 MJ do not count.
    Esegui("UPDATE Rendimenti SET GEN_CON_ACS=0 WHERE ID_ZONA=0");
    Esegui("UPDATE Ris_Zone_CCR SET QpAcs=500 WHERE ID_ZONA=2 AND MESE=1");
    Esegui("UPDATE Ris_Zone_CCR SET QpAcs=50 WHERE ID_ZONA=2 AND MESE=2");
    Esegui("UPDATE Ris_Zone_CCR SET QpAcs=10 WHERE ID_ZONA=1");
    Esegui("UPDATE Rendimenti SET ACS_CON_QP_RIN=-1 WHERE ID_ZONA=2");
    EXPECT_NEAR(EnergiaRinnovabileAcs(2, Calcolato()), 350.0, 1e-6);
    EXPECT_EQ(EnergiaRinnovabileAcs(1, Calcolato()), 0.0);
    EXPECT_NEAR(EnergiaRinnovabileAcs(0, Calcolato()), 350.0, 1e-6);
}

TEST_F(LavoroAcs, RenewableShareAndElectricityOfTheHotWaterGenerator) {
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=0, ACS_CENTR=0");
    Esegui("UPDATE Rendimenti SET GEN_CON_ACS=-1, GEN_CON_QP_RIN=0 WHERE ID_ZONA=0");
    Esegui("UPDATE Rendimenti SET DatiMill=250 WHERE ID_ZONA=1");
    Esegui("UPDATE Ris_Zone_CCR SET QpRinn=600 WHERE ID_ZONA=0 AND MESE=1");
    Esegui("UPDATE Ris_Zone_CCR SET QpRinn=400 WHERE ID_ZONA=0 AND MESE=2");
    Esegui("UPDATE Ris_Zone_CCR SET QpRinn=30 WHERE ID_ZONA=1 AND MESE=1");
    // The building's rows of months 3 to 12 are still as a new job holds them: results never
    // computed, no share at all (not 0).
    EXPECT_FALSE(QuotaRinnovabileAcs(1, Calcolato()).has_value());
    Esegui("UPDATE Ris_Zone_CCR SET Qhsan=0 WHERE ID_ZONA=0 AND Qhsan IS NULL");
    // The hot water computed in every month, the heating not: the generator's renewable
    // energy of the heating months is not known (0 in the other months is no year).
    Esegui("UPDATE Ris_Zone_CCR SET QpRinn=0 WHERE ID_ZONA=0 AND QpRinn IS NULL");
    EXPECT_FALSE(QuotaRinnovabileAcs(1, Calcolato()).has_value());
    Esegui("UPDATE Ris_Zone_CCR SET QH=CASE WHEN MESE=2 THEN NULL ELSE 0 END WHERE ID_ZONA=0");
    EXPECT_FALSE(QuotaRinnovabileAcs(1, Calcolato()).has_value());
    Esegui("UPDATE Ris_Zone_CCR SET QH=0 WHERE ID_ZONA=0");
    // Building plant: the zone's 250 thousandths of the plant's 600 + 400 MJ, in the unit of a
    // plant of the zone's own (its sum over 1000): 1000 x 250/1000 / 1000 = 0.25. A zone of
    // 1000 thousandths gets the whole, 1000 / 1000 = 1, four times as much, never less.
    EXPECT_NEAR(QuotaRinnovabileAcs(1, Calcolato()).value_or(-1), 0.25, 1e-9);
    Esegui("UPDATE Rendimenti SET DatiMill=1000 WHERE ID_ZONA=1");
    EXPECT_NEAR(QuotaRinnovabileAcs(1, Calcolato()).value_or(-1), 1.0, 1e-9);
    Esegui("UPDATE Rendimenti SET DatiMill=250 WHERE ID_ZONA=1");
    // Zone 2 has no thousandths typed: it takes its share of the calculation, as every other
    // figure of the zone does; unknown while the heating needs are not computed.
    EXPECT_FALSE(QuotaRinnovabileAcs(2, Calcolato()).has_value());
    // Its 1500 MJ of the building's 2000: 750 thousandths of 1000 MJ, 1000 x 0.75 / 1000.
    Esegui("UPDATE Rendimenti SET QHSTOT_CCR=2000 WHERE ID_ZONA=0");
    Esegui("UPDATE Rendimenti SET QHSTOT_CCR=1500 WHERE ID_ZONA=2");
    EXPECT_NEAR(QuotaRinnovabileAcs(2, Calcolato()).value_or(-1), 0.75, 1e-9);
    EXPECT_NEAR(Calcolato().Millesimi(2).valore.value_or(-1), 750.0, 1e-9);
    Esegui("UPDATE Rendimenti SET GEN_CON_QP_RIN=-1 WHERE ID_ZONA=0");
    EXPECT_EQ(QuotaRinnovabileAcs(1, Calcolato()), 0.0);  // the generator counts it itself
    EXPECT_EQ(EnergiaElettricaAcs(1, 12.5, Calcolato()), 0.0); // "Rc+Ac"

    // Separate central generator: its Elems over the months it works, 70 + 30.
    Esegui("UPDATE Rendimenti SET GEN_CON_ACS=0 WHERE ID_ZONA=0");
    Esegui("UPDATE Calcoli SET ACS_CENTR=-1");
    Esegui("UPDATE Ris_Zone_CCR SET Elems=70 WHERE ID_ZONA=-1 AND MESE=1");
    Esegui("UPDATE Ris_Zone_CCR SET Elems=30 WHERE ID_ZONA=-1 AND MESE=2");
    EXPECT_NEAR(EnergiaElettricaAcs(0, 12.5, Calcolato()).value_or(-1), 100.0, 1e-9);
    // Month 2 it does not work: 70 when the building needs nothing that month; beside its
    // 200 MJ no figure (the 30 left out would leave that need unserved).
    Esegui("UPDATE Ris_Zone_CCR SET ETA_PRO=0 WHERE ID_ZONA=-1 AND MESE=2");
    EXPECT_EQ(EnergiaElettricaAcs(0, 12.5, Calcolato()), std::nullopt);
    Esegui("UPDATE Ris_Zone_CCR SET Qhsan=0 WHERE ID_ZONA=0 AND MESE=2");
    EXPECT_NEAR(EnergiaElettricaAcs(0, 12.5, Calcolato()).value_or(-1), 70.0, 1e-9);
    Esegui("UPDATE Ris_Zone_CCR SET Qhsan=200 WHERE ID_ZONA=0 AND MESE=2");

    // A plant per zone: its own 30 MJ over 1000; the row's own electricity.
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=-1");
    Esegui("UPDATE Ris_Zone_CCR SET QH=0, QpRinn=IFNULL(QpRinn, 0) WHERE ID_ZONA=1");
    EXPECT_NEAR(QuotaRinnovabileAcs(1, Calcolato()).value_or(-1), 0.03, 1e-9);
    EXPECT_NEAR(EnergiaElettricaAcs(1, 12.5, Calcolato()).value_or(-1), 12.5, 1e-9);
}

TEST_F(LavoroAcs, MeanGenerationEfficiencyForCened) {
    Esegui("UPDATE Rendimenti SET ACS_CON_QP_RIN=0, ETA_SEN=40 WHERE ID_ZONA=0");
    Esegui("UPDATE Rendimenti SET RendConv=80, TipoComb=3, ACS_CON_QP_RIN=0 WHERE ID_ZONA=1");
    Esegui("UPDATE Rendimenti SET RendConv=50, TipoComb=8, ACS_CON_QP_RIN=0, ETA_SEN=90 WHERE ID_ZONA=2");
    struct Caso { const char* codice; long zona; double u; double p; };
    const Caso casi[] = {
        // Building need 400 + 200 over its generator 80 %, 50 %: 5 + 4.
        {"Rc+Ac", 1, 600, 400.0 / 80 + 200.0 / 50},
        // Over the separate generator 100 %, 25 %: 4 + 8.
        {"Rc-Ac", 1, 600, 400.0 / 100 + 200.0 / 25},
        // Zone 1 over its own 50 %, 100 %.
        {"Ra+Aa", 1, 150, 100.0 / 50 + 50.0 / 100},
        // Every zone over RendConv; zone 2 electric over the building's ETA_SEN 40.
        {"Rc-Aa", 1, 150 + 450, 150.0 / 80 + 450.0 / 50 / 0.4},
        // Zone 2 over its RendConv and own ETA_SEN 90.
        {"Ra-Aa", 2, 450, 450.0 / 50 / 0.9},
        // The building's useful energy, zone 1's need over the generator 0 or -1.
        {"Rc+Aa", 1, 600, 100.0 / 80 + 50.0 / 50},
        {"Rc-AcZ", 1, 600, 100.0 / 100 + 50.0 / 25},
        {"X", 1, 150, 0},
    };
    for (const auto& c : casi) {
        double u = -1, p = -1;
        const double eta = RendimentoGenerazioneCened(c.zona, c.codice, Calcolato(), &u, &p);
        EXPECT_NEAR(u, c.u, 1e-9) << c.codice;
        EXPECT_NEAR(p, c.p, 1e-9) << c.codice;
        EXPECT_NEAR(eta, c.p > 0 ? c.u / c.p : 0.0, 1e-9) << c.codice;
    }
}

// The efficiency the CENED export writes: the same ratio while every month it reads is
// computed; with a month of a need it sums never computed (its Qhsan Null), or a generator's
// monthly efficiency missing for a month with a need, the year's ratio is not known, never the
// ratio of the months that hold a value (zone 1 "Ra+Aa" with its second month Null would give
// 100 / (100 / 50) = 50 %).
TEST_F(LavoroAcs, CenedGenerationEfficiencyNeedsEveryMonth) {
    // The master's other ten months of the building, never computed, leave it unknown too.
    EXPECT_FALSE(RendimentoGenerazioneCenedNoto(1, QStringLiteral("Rc+Ac"), Calcolato()).has_value());
    // Computed with no need: they add nothing.
    Esegui("UPDATE Ris_Zone_CCR SET Qhsan=0, QpAcs=0 WHERE ID_ZONA=0 AND Qhsan IS NULL");
    Esegui("UPDATE Rendimenti SET ACS_CON_QP_RIN=0, ETA_SEN=40 WHERE ID_ZONA=0");
    Esegui("UPDATE Rendimenti SET RendConv=80, TipoComb=3, ACS_CON_QP_RIN=0 WHERE ID_ZONA=1");
    Esegui("UPDATE Rendimenti SET RendConv=50, TipoComb=8, ACS_CON_QP_RIN=0, ETA_SEN=90 WHERE ID_ZONA=2");
    struct Caso { const char* codice; long zona; double u; double p; };
    const Caso casi[] = {
        {"Rc+Ac", 1, 600, 400.0 / 80 + 200.0 / 50},
        {"Ra+Aa", 1, 150, 100.0 / 50 + 50.0 / 100},
        {"Rc-Aa", 1, 150 + 450, 150.0 / 80 + 450.0 / 50 / 0.4},
        {"Ra-Aa", 2, 450, 450.0 / 50 / 0.9},
        {"Rc+Aa", 1, 600, 100.0 / 80 + 50.0 / 50},
    };
    for (const auto& c : casi) {
        const std::optional<double> eta = RendimentoGenerazioneCenedNoto(c.zona, c.codice, Calcolato());
        ASSERT_TRUE(eta.has_value()) << c.codice;
        EXPECT_NEAR(*eta, c.u / c.p, 1e-9) << c.codice;
    }
    // No primary energy: no efficiency (a plant code without one).
    EXPECT_FALSE(RendimentoGenerazioneCenedNoto(1, QStringLiteral("X"), Calcolato()).has_value());

    // Zone 1's second month never computed: every code that sums zone 1's need.
    Esegui("UPDATE Ris_Zone_CCR SET Qhsan=NULL WHERE ID_ZONA=1 AND MESE=2");
    for (const char* codice : {"Ra+Aa", "Rc-Aa", "Rc+Aa"})
        EXPECT_FALSE(RendimentoGenerazioneCenedNoto(1, QString::fromLatin1(codice), Calcolato()).has_value()) << codice;
    // Zone 2 alone does not read it.
    EXPECT_NEAR(RendimentoGenerazioneCenedNoto(2, QStringLiteral("Ra-Aa"), Calcolato()).value_or(-1), 450.0 / (450.0 / 50 / 0.9),
                1e-9);
    Esegui("UPDATE Ris_Zone_CCR SET Qhsan=50 WHERE ID_ZONA=1 AND MESE=2");
    // The central generator's efficiency of a month with a need not computed.
    Esegui("UPDATE Ris_Zone_CCR SET ETA_PRO=NULL WHERE ID_ZONA=0 AND MESE=2");
    EXPECT_FALSE(RendimentoGenerazioneCenedNoto(1, QStringLiteral("Rc+Ac"), Calcolato()).has_value());
    // Zone 2 deducts its renewable part: February's never computed leaves its efficiency
    // unknown and named; computed, 60 MJ of it: (300 + 90) / ((300 + 90) / 50 / 0.9) = 45.
    Esegui("UPDATE Rendimenti SET ACS_CON_QP_RIN=-1 WHERE ID_ZONA=2");
    Esegui("UPDATE Ris_Zone_CCR SET QpAcs=NULL WHERE ID_ZONA=2 AND MESE=2");
    QString mancante;
    EXPECT_FALSE(RendimentoGenerazioneCenedNoto(2, QStringLiteral("Ra-Aa"), Calcolato(), nullptr, &mancante).has_value());
    EXPECT_EQ(mancante, QStringLiteral("parte rinnovabile mensile (QpAcs) della zona con ID 2 non calcolata"));
    Esegui("UPDATE Ris_Zone_CCR SET QpAcs=60 WHERE ID_ZONA=2 AND MESE=2");
    EXPECT_NEAR(RendimentoGenerazioneCenedNoto(2, QStringLiteral("Ra-Aa"), Calcolato()).value_or(-1), 45.0, 1e-9);
}

TEST_F(LavoroAcs, YearlyFuelUseWithTheShippedHeatingValues) {
    // The user library exactly as the install ships it (read only, no row added).
    db::Database libreria;
    ASSERT_EQ(db::ApriDatabase(libreria, QStringLiteral(BV_STAGE_DIR "/Archivi/LibEdi.dat"), true), db::DatabaseAperto);
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=-1");
    Esegui("UPDATE Rendimenti SET GEN_CON_ACS=0, RendConv=50, TipoComb=1, ACS_CON_QP_RIN=0 WHERE ID_ZONA=2");
    // Zone 2 ("Ra-Aa") on gas oil: (300 + 150) MJ / 0.5 = 900 MJ a year over 42.3 MJ/kg
    // (D.Lgs. 115/2008, Allegato I: 42,300 kJ/kg) = 21.277 kg.
    std::optional<double> kg = ConsumoCombustibile(2, risultati::LeggiLavoroCalcolato(job, &libreria));
    ASSERT_TRUE(kg.has_value());
    EXPECT_NEAR(*kg, 900.0 / 42.3, 1e-3);
    // LPG, 46,000 kJ/kg: 900 / 46 = 19.565 kg; firewood, 13,800 kJ/kg: 900 / 13.8 = 65.217 kg.
    Esegui("UPDATE Rendimenti SET TipoComb=4 WHERE ID_ZONA=2");
    kg = ConsumoCombustibile(2, risultati::LeggiLavoroCalcolato(job, &libreria));
    ASSERT_TRUE(kg.has_value());
    EXPECT_NEAR(*kg, 19.565, 1e-3);
    Esegui("UPDATE Rendimenti SET TipoComb=7 WHERE ID_ZONA=2");
    kg = ConsumoCombustibile(2, risultati::LeggiLavoroCalcolato(job, &libreria));
    ASSERT_TRUE(kg.has_value());
    EXPECT_NEAR(*kg, 65.217, 1e-3);
    // Methane, 37.189 MJ/Nm3 (the national table of standard parameters, 35.253 MJ per
    // standard m3 at 15 C taken to 0 C): 900 / 37.189 = 24.201 Nm3; anthracite, 28.885 GJ/t:
    // 900 / 28.885 = 31.158 kg.
    Esegui("UPDATE Rendimenti SET TipoComb=3 WHERE ID_ZONA=2");
    kg = ConsumoCombustibile(2, risultati::LeggiLavoroCalcolato(job, &libreria));
    ASSERT_TRUE(kg.has_value());
    EXPECT_NEAR(*kg, 24.201, 1e-3);
    Esegui("UPDATE Rendimenti SET TipoComb=5 WHERE ID_ZONA=2");
    kg = ConsumoCombustibile(2, risultati::LeggiLavoroCalcolato(job, &libreria));
    ASSERT_TRUE(kg.has_value());
    EXPECT_NEAR(*kg, 31.158, 1e-3);
}

// ---- Years with months never computed ------------------------------------------------------

// The master as shipped: the building's plant row and its twelve monthly rows, nothing
// computed. No yearly fuel is known, whichever plant serves the hot water.
TEST(LavoroAcsSenzaRisultati, NoFuelUseOnTheShippedMaster) {
    QTemporaryDir cartella;
    db::Database job;
    ASSERT_TRUE(test::ApriLavoroVuoto(cartella.path(), job));
    db::Database libreria;
    ASSERT_EQ(db::ApriDatabase(libreria, QStringLiteral(BV_STAGE_DIR "/Archivi/LibEdi.dat"), true), db::DatabaseAperto);
    // The heating fuel: MJm3annoT_CCR, MJm3annoR_CCR and CombAnno_CCR are Null (read as 0,
    // the old reading gave a fuel of 0).
    EXPECT_EQ(CombustibileRiscaldamento(0, risultati::LeggiLavoroCalcolato(job)), std::nullopt);
    EXPECT_EQ(ConsumoCombustibile(0, risultati::LeggiLavoroCalcolato(job, &libreria)), std::nullopt);
    EXPECT_EQ(EnergiaPrimariaAcsNota(0, risultati::LeggiLavoroCalcolato(job)), std::nullopt) << metodo::TestoCodiceImpianto(risultati::LeggiLavoroCalcolato(job).Codice(0)).toStdString();
    // A separate central generator whose rows were never written (no row of ID_ZONA -1).
    ASSERT_EQ(db::EseguiComando(job, "UPDATE Calcoli SET ACS_CENTR=-1", 0), QString());
    ASSERT_EQ(db::EseguiComando(job, "UPDATE Rendimenti SET GEN_CON_ACS=0 WHERE ID_ZONA=0", 0), QString());
    ASSERT_EQ(metodo::TestoCodiceImpianto(risultati::LeggiLavoroCalcolato(job).Codice(0)), QStringLiteral("Rc-Ac"));
    EXPECT_EQ(ConsumoCombustibile(0, risultati::LeggiLavoroCalcolato(job, &libreria)), std::nullopt);
    EXPECT_EQ(EnergiaElettricaAcs(0, 0, risultati::LeggiLavoroCalcolato(job)), std::nullopt);
}

TEST_F(LavoroAcs, YearlyFuelOfTheHeatingGeneratorNeedsItsThreeColumns) {
    // 250 MJ of hot water out of 1000 of a generator burning 80 m3 a year: 250 x 80 / 1000 =
    // 20 m3 for hot water; 700 MJ of heating: 700 x 80 / 1000 = 56 m3.
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=0, ACS_CENTR=0");
    Esegui("UPDATE Rendimenti SET GEN_CON_ACS=-1, MJm3annoT_CCR=1000, MJm3annoA_CCR=250, MJm3annoR_CCR=700, "
           "CombAnno_CCR=80 WHERE ID_ZONA=0");
    ASSERT_EQ(metodo::TestoCodiceImpianto(Calcolato().Codice(0)), QStringLiteral("Rc+Ac"));
    db::Database libreria;
    ASSERT_EQ(db::ApriDatabase(libreria, QStringLiteral(BV_STAGE_DIR "/Archivi/LibEdi.dat"), true), db::DatabaseAperto);
    EXPECT_NEAR(ConsumoCombustibile(0, risultati::LeggiLavoroCalcolato(job, &libreria)).value_or(-1), 20.0, 1e-9);
    EXPECT_NEAR(CombustibileRiscaldamento(0, Calcolato()).value_or(-1), 56.0, 1e-9);
    // A generator that burnt nothing in the year: 0 is the true share.
    Esegui("UPDATE Rendimenti SET MJm3annoT_CCR=0, MJm3annoA_CCR=0, MJm3annoR_CCR=0, CombAnno_CCR=0 WHERE ID_ZONA=0");
    EXPECT_EQ(ConsumoCombustibile(0, risultati::LeggiLavoroCalcolato(job, &libreria)), 0.0);
    for (const char* campo : {"MJm3annoT_CCR", "CombAnno_CCR"}) {
        Esegui("UPDATE Rendimenti SET MJm3annoT_CCR=1000, MJm3annoA_CCR=250, MJm3annoR_CCR=700, CombAnno_CCR=80 WHERE ID_ZONA=0");
        Esegui(QStringLiteral("UPDATE Rendimenti SET %1=NULL WHERE ID_ZONA=0").arg(QLatin1String(campo)).toUtf8().constData());
        EXPECT_EQ(ConsumoCombustibile(0, risultati::LeggiLavoroCalcolato(job, &libreria)), std::nullopt) << campo;
        EXPECT_EQ(CombustibileRiscaldamento(0, Calcolato()), std::nullopt) << campo;
    }
}

TEST_F(LavoroAcs, AMonthNeverComputedLeavesTheYearMissing) {
    db::Database libreria;
    ASSERT_EQ(db::ApriDatabase(libreria, QStringLiteral(BV_STAGE_DIR "/Archivi/LibEdi.dat"), true), db::DatabaseAperto);
    // Zone 2 ("Ra-Aa", gas oil, RendConv 50 %): 900 MJ / 42.3 MJ/kg = 21.277 kg while both months
    // are computed.
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=-1");
    Esegui("UPDATE Rendimenti SET GEN_CON_ACS=0, RendConv=50, TipoComb=1, ACS_CON_QP_RIN=0 WHERE ID_ZONA=2");
    ASSERT_EQ(metodo::TestoCodiceImpianto(Calcolato().Codice(2)), QStringLiteral("Ra-Aa"));
    EXPECT_NEAR(EnergiaPrimariaAcsNota(2, Calcolato()).value_or(-1), 900.0, 1e-6);
    EXPECT_NEAR(ConsumoCombustibile(2, risultati::LeggiLavoroCalcolato(job, &libreria)).value_or(-1), 900.0 / 42.3, 1e-3);
    // Month 2 never computed: the old sum gave 300 / 0.5 / 42.3 = 14.184 kg.
    Esegui("UPDATE Ris_Zone_CCR SET Qhsan=NULL WHERE ID_ZONA=2 AND MESE=2");
    EXPECT_EQ(EnergiaPrimariaAcsNota(2, Calcolato()), std::nullopt);
    EXPECT_EQ(ConsumoCombustibile(2, risultati::LeggiLavoroCalcolato(job, &libreria)), std::nullopt);
    Esegui("UPDATE Ris_Zone_CCR SET Qhsan=150 WHERE ID_ZONA=2 AND MESE=2");
    // The conventional efficiency never entered (the column's default 0).
    Esegui("UPDATE Rendimenti SET RendConv=0 WHERE ID_ZONA=2");
    EXPECT_EQ(ConsumoCombustibile(2, risultati::LeggiLavoroCalcolato(job, &libreria)), std::nullopt);
    Esegui("UPDATE Rendimenti SET RendConv=50 WHERE ID_ZONA=2");

    // Zone 1 with its own generator month by month ("Ra+Aa"): 100/0.5 + 50/1 = 250 MJ; a
    // month with a need whose efficiency is Null leaves it missing.
    Esegui("UPDATE Rendimenti SET GEN_CON_ACS=-1 WHERE ID_ZONA=1");
    ASSERT_EQ(metodo::TestoCodiceImpianto(Calcolato().Codice(1)), QStringLiteral("Ra+Aa"));
    EXPECT_NEAR(EnergiaPrimariaAcsNota(1, Calcolato()).value_or(-1), 250.0, 1e-6);
    Esegui("UPDATE Ris_Zone_CCR SET ETA_PRO=NULL WHERE ID_ZONA=1 AND MESE=2");
    EXPECT_EQ(EnergiaPrimariaAcsNota(1, Calcolato()), std::nullopt);

    // The separate central generator: Combms 7 + 3 = 10 over the working months; a month whose
    // efficiency was never computed, or a working month without its fuel, leaves it missing
    // (the old sum gave 7).
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=0, ACS_CENTR=-1");
    Esegui("UPDATE Rendimenti SET GEN_CON_ACS=0 WHERE ID_ZONA=0");
    ASSERT_EQ(metodo::TestoCodiceImpianto(Calcolato().Codice(0)), QStringLiteral("Rc-Ac"));
    Esegui("UPDATE Ris_Zone_CCR SET Combms=7, Elems=70 WHERE ID_ZONA=-1 AND MESE=1");
    Esegui("UPDATE Ris_Zone_CCR SET Combms=3, Elems=30 WHERE ID_ZONA=-1 AND MESE=2");
    EXPECT_NEAR(ConsumoCombustibile(0, risultati::LeggiLavoroCalcolato(job, &libreria)).value_or(-1), 10.0, 1e-9);
    Esegui("UPDATE Ris_Zone_CCR SET Combms=NULL, Elems=NULL WHERE ID_ZONA=-1 AND MESE=2");
    EXPECT_EQ(ConsumoCombustibile(0, risultati::LeggiLavoroCalcolato(job, &libreria)), std::nullopt);
    EXPECT_EQ(EnergiaElettricaAcs(0, 0, Calcolato()), std::nullopt);
    // Month 2 the generator does not work (ETA_PRO 0) while the building needs 200 MJ: the
    // year's 7 would leave that need out, so there is no figure; with no need that month, 7
    // (and 70 of electricity) is the year's.
    Esegui("UPDATE Ris_Zone_CCR SET ETA_PRO=0 WHERE ID_ZONA=-1 AND MESE=2");
    EXPECT_EQ(ConsumoCombustibile(0, risultati::LeggiLavoroCalcolato(job, &libreria)), std::nullopt);
    EXPECT_EQ(EnergiaElettricaAcs(0, 0, Calcolato()), std::nullopt);
    Esegui("UPDATE Ris_Zone_CCR SET Qhsan=0 WHERE ID_ZONA=0 AND MESE=2");
    EXPECT_NEAR(ConsumoCombustibile(0, risultati::LeggiLavoroCalcolato(job, &libreria)).value_or(-1), 7.0, 1e-9);
    EXPECT_NEAR(EnergiaElettricaAcs(0, 0, Calcolato()).value_or(-1), 70.0, 1e-9);
    // The renewable part deducted covering the month leaves nothing to convert: 7 too.
    Esegui("UPDATE Ris_Zone_CCR SET Qhsan=200, QpAcs=200 WHERE ID_ZONA=0 AND MESE=2");
    Esegui("UPDATE Rendimenti SET ACS_CON_QP_RIN=-1 WHERE ID_ZONA=0");
    EXPECT_NEAR(ConsumoCombustibile(0, risultati::LeggiLavoroCalcolato(job, &libreria)).value_or(-1), 7.0, 1e-9);
    Esegui("UPDATE Ris_Zone_CCR SET ETA_PRO=NULL WHERE ID_ZONA=-1 AND MESE=2");
    EXPECT_EQ(ConsumoCombustibile(0, risultati::LeggiLavoroCalcolato(job, &libreria)), std::nullopt);
}

// A hot-water need that no generator efficiency converts contradicts a primary energy: zone 1's
// own generator month by month ("Ra+Aa", 100/0.5 + 50/1 = 250 MJ) holding 0 % in February
// beside its 50 MJ would give 200 MJ. The figure is missing and names the need left out; the
// building of the plant per zone sums it, so it is missing with the same reason. A renewable
// part deducted that covers February leaves nothing to convert: 200 MJ, known. The export's
// efficiency says the same. The building's generator ("Rc+Ac") at 0 % in February beside the
// building's 200 MJ: the building and zone 1 (its 50 MJ) both missing.
TEST_F(LavoroAcs, AHotWaterNeedNoEfficiencyConvertsIsNamed) {
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=-1");
    Esegui("UPDATE Rendimenti SET GEN_CON_ACS=-1, ACS_CON_QP_RIN=0 WHERE ID_ZONA=1");
    Esegui("UPDATE Rendimenti SET GEN_CON_ACS=0, RendConv=50, TipoComb=3, ACS_CON_QP_RIN=0 WHERE ID_ZONA=2");
    ASSERT_EQ(metodo::TestoCodiceImpianto(Calcolato().Codice(1)), QStringLiteral("Ra+Aa"));
    EXPECT_NEAR(EnergiaPrimariaAcsNota(1, Calcolato()).value_or(-1), 250.0, 1e-6);
    Esegui("UPDATE Ris_Zone_CCR SET ETA_PRO=0 WHERE ID_ZONA=1 AND MESE=2");
    QString motivo;
    EXPECT_EQ(EnergiaPrimariaAcsNota(1, Calcolato(), &motivo), std::nullopt);
    EXPECT_EQ(motivo, QStringLiteral("rendimento di generazione non positivo con un fabbisogno di 50 MJ nella zona con ID 1"));
    EXPECT_EQ(EnergiaPrimariaAcsNota(0, Calcolato(), &motivo), std::nullopt);
    EXPECT_EQ(motivo, QStringLiteral("rendimento di generazione non positivo con un fabbisogno di 50 MJ nella zona con ID 1"));
    QString mancante;
    EXPECT_FALSE(RendimentoGenerazioneCenedNoto(1, QStringLiteral("Ra+Aa"), Calcolato(), nullptr, &mancante).has_value());
    EXPECT_EQ(mancante,
              QStringLiteral("rendimento mensile del generatore (ETA_PRO) della zona con ID 1 non positivo in un mese con fabbisogno"));

    Esegui("UPDATE Rendimenti SET ACS_CON_QP_RIN=-1 WHERE ID_ZONA=1");
    Esegui("UPDATE Ris_Zone_CCR SET QpAcs=CASE WHEN MESE=2 THEN 50 ELSE 0 END WHERE ID_ZONA=1");
    EXPECT_NEAR(EnergiaPrimariaAcsNota(1, Calcolato(), &motivo).value_or(-1), 200.0, 1e-6);
    EXPECT_EQ(motivo, QString());

    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=0, ACS_CENTR=0");
    Esegui("UPDATE Rendimenti SET GEN_CON_ACS=-1, ACS_CON_QP_RIN=0 WHERE ID_ZONA=0");
    Esegui("UPDATE Ris_Zone_CCR SET ETA_PRO=0 WHERE ID_ZONA=0 AND MESE=2");
    Esegui("DELETE FROM Ris_Zone_CCR WHERE MESE>2");
    ASSERT_EQ(metodo::TestoCodiceImpianto(Calcolato().Codice(1)), QStringLiteral("Rc+Ac"));
    EXPECT_EQ(EnergiaPrimariaAcsNota(0, Calcolato(), &motivo), std::nullopt);
    EXPECT_EQ(motivo, QStringLiteral("rendimento di generazione non positivo con un fabbisogno di 200 MJ nell'edificio"));
    EXPECT_EQ(EnergiaPrimariaAcsNota(1, Calcolato(), &motivo), std::nullopt);
    EXPECT_EQ(motivo, QStringLiteral("rendimento di generazione non positivo con un fabbisogno di 50 MJ nella zona con ID 1"));
    Esegui("UPDATE Ris_Zone_CCR SET ETA_PRO=50 WHERE ID_ZONA=0 AND MESE=2");
    // 400/0.8 + 200/0.5 = 900 for the building, 100/0.8 + 50/0.5 = 225 for zone 1.
    EXPECT_NEAR(EnergiaPrimariaAcsNota(0, Calcolato()).value_or(-1), 900.0, 1e-6);
    EXPECT_NEAR(EnergiaPrimariaAcsNota(1, Calcolato()).value_or(-1), 225.0, 1e-6);
}

// A renewable part (QpAcs) Null in a month with a need is a part never computed, not none: the
// year of a generator that deducts it is not known. Zone 2's own generator at 50 % needs 300
// and 150 MJ, less 100 and 50 MJ renewable: (300 - 100)/0.5 + (150 - 50)/0.5 = 600 MJ of
// primary energy, 150 MJ renewable.
TEST_F(LavoroAcs, ANullRenewablePartIsNotNone) {
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=-1");
    Esegui("UPDATE Rendimenti SET GEN_CON_ACS=0, RendConv=50, TipoComb=3, ACS_CON_QP_RIN=-1 WHERE ID_ZONA=2");
    Esegui("UPDATE Ris_Zone_CCR SET QpAcs=CASE WHEN MESE=1 THEN 100 ELSE NULL END WHERE ID_ZONA=2");
    ASSERT_EQ(metodo::TestoCodiceImpianto(Calcolato().Codice(2)), QStringLiteral("Ra-Aa"));
    EXPECT_FALSE(EnergiaPrimariaAcsNota(2, Calcolato()).has_value());
    EXPECT_FALSE(EnergiaRinnovabileAcsNota(2, Calcolato()).has_value());
    Esegui("UPDATE Ris_Zone_CCR SET QpAcs=50 WHERE ID_ZONA=2 AND MESE=2");
    EXPECT_NEAR(EnergiaPrimariaAcsNota(2, Calcolato()).value_or(-1), 600.0, 1e-6);
    EXPECT_NEAR(EnergiaRinnovabileAcsNota(2, Calcolato()).value_or(-1), 150.0, 1e-6);
    // A generator that does not deduct it needs no renewable part: 300/0.5 + 150/0.5 = 900.
    Esegui("UPDATE Rendimenti SET ACS_CON_QP_RIN=0 WHERE ID_ZONA=2");
    Esegui("UPDATE Ris_Zone_CCR SET QpAcs=NULL WHERE ID_ZONA=2");
    EXPECT_NEAR(EnergiaPrimariaAcsNota(2, Calcolato()).value_or(-1), 900.0, 1e-6);
    EXPECT_EQ(EnergiaRinnovabileAcsNota(2, Calcolato()), 0.0);
    // Zone 2's need of February never computed: none of its figures is known, 0 included.
    Esegui("UPDATE Ris_Zone_CCR SET Qhsan=NULL WHERE ID_ZONA=2 AND MESE=2");
    EXPECT_FALSE(EnergiaPrimariaAcsNota(2, Calcolato()).has_value());
    EXPECT_FALSE(EnergiaRinnovabileAcsNota(2, Calcolato()).has_value());
    // The building of a plant per zone sums its zones' own, known only once every zone's is:
    // zone 2's February need is missing, then zone 1's generator has no efficiency yet.
    EXPECT_FALSE(EnergiaPrimariaAcsNota(0, Calcolato()).has_value());
    Esegui("UPDATE Ris_Zone_CCR SET Qhsan=150 WHERE ID_ZONA=2 AND MESE=2");
    EXPECT_FALSE(EnergiaPrimariaAcsNota(0, Calcolato()).has_value());
    // Zone 1 at 50 %: (100 + 50)/0.5 = 300; the building 900 + 300 = 1200.
    Esegui("UPDATE Rendimenti SET RendConv=50, TipoComb=3 WHERE ID_ZONA=1");
    EXPECT_NEAR(EnergiaPrimariaAcsNota(0, Calcolato()).value_or(-1), 1200.0, 1e-6);
}

// A heating generator that counts its renewable energy itself leaves no part apart: 0, once
// the plant row's heating is computed; a heating month never computed leaves it unknown.
TEST_F(LavoroAcs, RenewableCountedByTheGeneratorOnceTheHeatingIsComputed) {
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=0, ACS_CENTR=0");
    Esegui("UPDATE Rendimenti SET GEN_CON_ACS=-1, GEN_CON_QP_RIN=-1 WHERE ID_ZONA=0");
    Esegui("UPDATE Rendimenti SET DatiMill=250 WHERE ID_ZONA=1");
    Esegui("UPDATE Ris_Zone_CCR SET QH=CASE WHEN MESE=5 THEN NULL ELSE 100 END WHERE ID_ZONA=0");
    EXPECT_FALSE(QuotaRinnovabileAcs(1, Calcolato()).has_value());
    Esegui("UPDATE Ris_Zone_CCR SET QH=0 WHERE ID_ZONA=0 AND MESE=5");
    EXPECT_EQ(QuotaRinnovabileAcs(1, Calcolato()), 0.0);
}
