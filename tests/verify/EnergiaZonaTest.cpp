// A zone's energy figures and its class on each scale, on the verification job (zone 1
// "E.1 (1)" per m2, zone 2 "E.2" per m3, each with its own plant), worked out by hand.
#include "verify/ClassiZona.h"
#include "verify/EnergiaZona.h"

#include "common/LavoroVerifiche.h"
#include "common/LavoroVuoto.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bv;

namespace {

class EnergiaLavoro : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::ApriLavoroVuoto(cartella.path(), job));
        ASSERT_EQ(test::ScriviLavoroVerifiche(job), QString());
    }
    void Esegui(const char* sql) { ASSERT_EQ(test::VarianteLavoro(job, QString::fromUtf8(sql)), QString()) << sql; }
    QTemporaryDir cartella;
    db::Database job;
};

void Vicino(const std::optional<double>& v, double atteso, const char* nome) {
    ASSERT_TRUE(v.has_value()) << nome;
    EXPECT_NEAR(*v, atteso, 1e-3) << nome;
}

} // namespace

// Own plants. Zone 1, per m2 of 280: heating 50400 MJ / 3.6 / 280 = 50.000; hot water
// 12 x 1000 MJ / 0.90 = 13333.333 MJ / 3.6 / 280 = 13.228; total 63.228.
// Zone 2, per m3 of 500: 9000 / 3.6 / 500 = 5.000; 12 x 500 / 0.90 = 6666.667 / 3.6 / 500 =
// 3.704; total 8.704.
// The building, per m2 of 400 (Dati_Edificio, "E.1 (1) - E.2" reckoned per m2): 59400 / 3.6 /
// 400 = 41.250; its hot water needs 1500 MJ a month at 90 % (row 0) but, with a plant per zone,
// the building has no hot water of its own: 0; total 41.250.
TEST_F(EnergiaLavoro, FiguresOfEachZoneOwnPlants) {
    struct Caso {
        long zona;
        bool perVolume;
        double riferimento, qh, qw, epi, epacs, ep;
    };
    const Caso casi[] = {
        {1, false, 280, 50400, 13333.333, 50.0, 13.228, 63.228},
        {2, true, 500, 9000, 6666.667, 5.0, 3.704, 8.704},
        {0, false, 400, 59400, 0, 41.25, 0, 41.25},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.zona);
        const EnergiaZona e = CaricaEnergiaZona(job, c.zona);
        EXPECT_TRUE(e.trovata);
        EXPECT_FALSE(e.centralizzato);
        EXPECT_EQ(e.perVolume, c.perVolume);
        Vicino(e.riferimento, c.riferimento, "riferimento");
        Vicino(e.Qh, c.qh, "Qh");
        Vicino(e.Qw, c.qw, "Qw");
        Vicino(e.EPi, c.epi, "EPi");
        Vicino(e.EPacs, c.epacs, "EPacs");
        Vicino(e.EP, c.ep, "EP");
        EXPECT_EQ(e.MancaPerEP(), QString());
        // No summer day in the results: the summer need is not known, the total still is.
        EXPECT_FALSE(e.EPe.has_value());
    }
    EXPECT_EQ(CaricaEnergiaZona(job, 2).UnitaEP(), QStringLiteral("kWh/m\u00b3"));
}

// A building plant: zone 1 has 700 thousandths of the building's 59400 MJ = 41580 MJ; its hot
// water over the building generator's 90 %, 13333.333 MJ: (41580 + 13333.333) / 3.6 / 280 =
// 54.478. Without its thousandths the heating (and so the total) is missing, with the reason.
TEST_F(EnergiaLavoro, ThousandthsShareOfABuildingPlant) {
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=0");
    EnergiaZona e = CaricaEnergiaZona(job, 1);
    EXPECT_TRUE(e.centralizzato);
    Vicino(e.Qh, 41580, "Qh");
    Vicino(e.Qw, 13333.333, "Qw");
    Vicino(e.EP, 54.478, "EP");

    Esegui("UPDATE Rendimenti SET DatiMill=NULL WHERE ID_ZONA=1");
    e = CaricaEnergiaZona(job, 1);
    EXPECT_FALSE(e.Qh.has_value());
    EXPECT_FALSE(e.EPi.has_value());
    EXPECT_FALSE(e.EP.has_value());
    EXPECT_TRUE(e.EPacs.has_value());
    EXPECT_TRUE(e.MancaPerEP().contains(QStringLiteral("millesimi")));
    // The building itself has no share to take.
    Vicino(CaricaEnergiaZona(job, 0).Qh, 59400, "Qh edificio");
}

// What is missing stays missing, each with its reason, and takes only what needs it: a month
// of hot water never computed (no hot-water index, no total; the heating index is known), no
// floor area (no index at all), no heating need, no zone at all. The summer need over its
// three summer months (3 x 1080 MJ) gives 3240 / 3.6 / 280 = 3.214.
TEST_F(EnergiaLavoro, MissingInputsAndTheSummerNeed) {
    Esegui("UPDATE Ris_Zone_CCR SET eGIORNO=CASE WHEN MESE IN (6, 7, 8) THEN 30 ELSE 0 END, "
           "eQh=CASE WHEN MESE IN (6, 7, 8) THEN 1080 ELSE 0 END WHERE ID_ZONA=1");
    EnergiaZona e = CaricaEnergiaZona(job, 1);
    Vicino(e.Qe, 3240, "Qe");
    Vicino(e.EPe, 3.214, "EPe");

    // The heating need, the zone's own monthly QH: 6 x 8400 = 50400 MJ; a month never computed
    // leaves the year missing, never the other months' sum.
    Esegui("UPDATE Ris_Zone_CCR SET QH=CASE WHEN MESE IN (1, 2, 3, 10, 11, 12) THEN 8400 ELSE 0 END WHERE ID_ZONA=1");
    Vicino(CaricaEnergiaZona(job, 1).Qhnd, 50400, "Qhnd");
    Vicino(FabbisognoRiscaldamento(job, 1), 50400, "FabbisognoRiscaldamento");
    Esegui("UPDATE Ris_Zone_CCR SET QH=NULL WHERE ID_ZONA=1 AND MESE=2");
    EXPECT_FALSE(FabbisognoRiscaldamento(job, 1).has_value());
    EXPECT_FALSE(CaricaEnergiaZona(job, 1).Qhnd.has_value());

    Esegui("UPDATE Ris_Zone_CCR SET Qhsan=NULL WHERE ID_ZONA=1 AND MESE=12");
    e = CaricaEnergiaZona(job, 1);
    Vicino(e.EPi, 50.0, "EPi");
    EXPECT_FALSE(e.Qw.has_value());  // not the eleven months' 12222.2 as the year's
    EXPECT_FALSE(e.EP.has_value());
    EXPECT_TRUE(e.MancaPerEP().contains(QStringLiteral("acqua calda sanitaria")));

    Esegui("UPDATE Zone SET SUPERF_PIANTA_NETTA=0 WHERE ID_ZONA=2");
    Esegui("UPDATE Zone SET CATEG_DPR412='E.1 (1)' WHERE ID_ZONA=2");
    e = CaricaEnergiaZona(job, 2);
    EXPECT_FALSE(e.EPi.has_value());
    EXPECT_FALSE(e.EPacs.has_value());
    EXPECT_EQ(e.MancaPerEP(), QStringLiteral("la superficie utile"));

    Esegui("UPDATE Rendimenti SET QSTOT_CCR=NULL WHERE ID_ZONA=2");
    EXPECT_TRUE(CaricaEnergiaZona(job, 2).MancaPerEP().contains(QStringLiteral("riscaldamento")));

    e = CaricaEnergiaZona(job, 9);
    EXPECT_FALSE(e.trovata);
    EXPECT_FALSE(e.EP.has_value());
    EXPECT_FALSE(e.MancaPerEP().isEmpty());
}

// The classes of the figures above on each scale.
// Emilia-Romagna (ClasseEnergetica): zone 1 63.23 per m2 is "C" (60 < EP <= 90), zone 2 8.70
// per m3 is "B" (8 < EP <= 16); the heating index alone would give "B" and "A".
// Piemonte (ClasseEnergeticaNC): zone 1 on the per-m2 scale "B" (44 <= 63.23 < 82), zone 2 on
// the per-m3 scale "A+" (below 9).
// National (ClasseDaScala): zone 1, limit 72.11 per m2 (S/V 0.6, 2404 GG, from 2010): the
// limits 0.25 L + 9 = 27.03, 0.5 L + 9 = 45.06, 0.75 L + 12 = 66.09: "B". Zone 2, limit 19.06
// per m3, hot-water part over 120 m2 / 500 m3 = 0.24: 0.25 L + 9 x 0.24 = 6.93, 0.5 L + 2.16 =
// 11.69: "A".
TEST_F(EnergiaLavoro, ClassOnEachScale) {
    const EnergiaZona z1 = CaricaEnergiaZona(job, 1);
    const EnergiaZona z2 = CaricaEnergiaZona(job, 2);
    EXPECT_EQ(ClasseEmiliaZona(z1).Testo(), QStringLiteral("C"));
    EXPECT_EQ(ClasseEmiliaZona(z2).Testo(), QStringLiteral("B"));
    EXPECT_EQ(ClassePiemonteZona(z1).Testo(), QStringLiteral("B"));
    EXPECT_EQ(ClassePiemonteZona(z2).Testo(), QStringLiteral("A+"));
    EXPECT_EQ(ClasseNazionaleZona(z1, 72.1146).Testo(), QStringLiteral("B"));
    EXPECT_EQ(ClasseNazionaleZona(z2, 19.0608).Testo(), QStringLiteral("A"));
    EXPECT_TRUE(ClasseEmiliaZona(z1).motivo.isEmpty());

    // Not known: "n.d." with the reason, on every scale.
    ASSERT_EQ(test::VarianteLavoro(job, QStringLiteral("UPDATE Rendimenti SET QSTOT_CCR=NULL WHERE ID_ZONA=1")), QString());
    const EnergiaZona senza = CaricaEnergiaZona(job, 1);
    for (const ClasseZona& c : {ClasseEmiliaZona(senza), ClassePiemonteZona(senza), ClasseNazionaleZona(senza, 72.1146)}) {
        EXPECT_EQ(c.Testo(), QStringLiteral("n.d."));
        EXPECT_TRUE(c.motivo.startsWith(QStringLiteral("Classe energetica non determinabile: manca il fabbisogno di energia "
                                                       "primaria per il riscaldamento")))
            << c.motivo.toStdString();
    }
    const ClasseZona senzaLimite = ClasseNazionaleZona(z1, std::nullopt);
    EXPECT_EQ(senzaLimite.Testo(), QStringLiteral("n.d."));
    EXPECT_TRUE(senzaLimite.motivo.contains(QStringLiteral("limite")));
}
