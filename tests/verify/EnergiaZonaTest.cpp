// A zone's energy figures and its class on each scale, on the verification job (zone 1
// "E.1 (1)" per m2, zone 2 "E.2" per m3, each with its own plant), worked out by hand.
#include "risultati/EnergiaZona.h"
#include "verify/ClassiZona.h"
#include "verify/RigheRegionali.h"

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
    // The computed job as it now stands.
    risultati::LavoroCalcolato Calcolato() { return risultati::LeggiLavoroCalcolato(job); }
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
// 400 = 41.250; with a plant per zone its hot water is its zones', as its heating is:
// 13333.333 + 6666.667 = 20000 MJ / 3.6 / 400 = 13.889; total 55.139.
TEST_F(EnergiaLavoro, FiguresOfEachZoneOwnPlants) {
    struct Caso {
        long zona;
        bool perVolume;
        double riferimento, qh, qw, epi, epacs, ep;
    };
    const Caso casi[] = {
        {1, false, 280, 50400, 13333.333, 50.0, 13.228, 63.228},
        {2, true, 500, 9000, 6666.667, 5.0, 3.704, 8.704},
        {0, false, 400, 59400, 20000, 41.25, 13.889, 55.139},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.zona);
        const EnergiaZona e = CaricaEnergiaZona(Calcolato(), c.zona);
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
    EXPECT_EQ(CaricaEnergiaZona(Calcolato(), 2).UnitaEP(), QStringLiteral("kWh/m\u00b3"));
}

// A building plant: zone 1 has 700 thousandths of the building's 59400 MJ = 41580 MJ; its hot
// water over the building generator's 90 %, 13333.333 MJ: (41580 + 13333.333) / 3.6 / 280 =
// 54.478. Without its thousandths the heating (and so the total) is missing, with the reason.
TEST_F(EnergiaLavoro, ThousandthsShareOfABuildingPlant) {
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=0");
    EnergiaZona e = CaricaEnergiaZona(Calcolato(), 1);
    EXPECT_TRUE(e.centralizzato);
    Vicino(e.Qh, 41580, "Qh");
    Vicino(e.Qw, 13333.333, "Qw");
    Vicino(e.EP, 54.478, "EP");

    Esegui("UPDATE Rendimenti SET DatiMill=NULL WHERE ID_ZONA=1");
    e = CaricaEnergiaZona(Calcolato(), 1);
    EXPECT_FALSE(e.Qh.has_value());
    EXPECT_FALSE(e.EPi.has_value());
    EXPECT_FALSE(e.EP.has_value());
    EXPECT_TRUE(e.EPacs.has_value());
    EXPECT_TRUE(e.MancaPerEP().contains(QStringLiteral("millesimi")));
    // The building itself has no share to take.
    Vicino(CaricaEnergiaZona(Calcolato(), 0).Qh, 59400, "Qh edificio");
}

// The thousandths a zone of the building plant (59400 MJ) takes without typed ones: the share of
// the calculation, its heating need over the building's (QHSTOT_CCR); by gross volume when the
// building needs none; 1000 for the only zone; the typed value stands.
//   needs 2250 and 750 of 3000: zone 1 750 thousandths, 59400 x 0.75 = 44550 MJ, zone 2 14850 MJ;
//   needs 0: volumes 1000 and 500 of 1500: 666.667 and 333.333, 39600 and 19800 MJ;
//   zone 1 typed 700 beside the needs: 41580 MJ; zone 2 still its share, 14850 MJ;
//   zone 2 deleted: zone 1 alone keeps its typed 700 (41580 MJ), and without it takes 1000,
//   59400 MJ.
TEST_F(EnergiaLavoro, ThousandthsWithoutTypedValues) {
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=0");
    Esegui("UPDATE Rendimenti SET DatiMill=NULL WHERE ID_ZONA>0");
    struct Caso {
        const char* sql;
        long zona;
        double millesimi, qh;
        OrigineMillesimi origine;
    };
    const Caso casi[] = {
        {"UPDATE Rendimenti SET QHSTOT_CCR=CASE ID_ZONA WHEN 0 THEN 3000 WHEN 1 THEN 2250 ELSE 750 END", 1, 750, 44550,
         OrigineMillesimi::Calcolati},
        {"SELECT 1", 2, 250, 14850, OrigineMillesimi::Calcolati},
        {"UPDATE Rendimenti SET QHSTOT_CCR=0", 1, 1000.0 * 1000 / 1500, 39600, OrigineMillesimi::Calcolati},
        {"SELECT 1", 2, 1000.0 * 500 / 1500, 19800, OrigineMillesimi::Calcolati},
        {"UPDATE Rendimenti SET QHSTOT_CCR=CASE ID_ZONA WHEN 0 THEN 3000 WHEN 1 THEN 2250 ELSE 750 END", 1, 750, 44550,
         OrigineMillesimi::Calcolati},
        {"UPDATE Rendimenti SET DatiMill=700 WHERE ID_ZONA=1", 1, 700, 41580, OrigineMillesimi::Digitati},
        {"SELECT 1", 2, 250, 14850, OrigineMillesimi::Calcolati},
        {"DELETE FROM Zone WHERE ID_ZONA=2", 1, 700, 41580, OrigineMillesimi::Digitati},
        {"UPDATE Rendimenti SET DatiMill=NULL WHERE ID_ZONA=1", 1, 1000, 59400, OrigineMillesimi::Intera},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.sql);
        Esegui(c.sql);
        const MillesimiRiscaldamento m = Calcolato().Millesimi(c.zona);
        Vicino(m.valore, c.millesimi, "millesimi");
        EXPECT_EQ(m.origine, c.origine);
        const EnergiaZona e = CaricaEnergiaZona(Calcolato(), c.zona);
        Vicino(e.millesimi, c.millesimi, "millesimi della zona");
        Vicino(e.Qh, c.qh, "Qh");
        EXPECT_EQ(e.origineMillesimi, c.origine);
    }
    EXPECT_EQ(Calcolato().Millesimi(0).origine, OrigineMillesimi::Intera);
    Vicino(Calcolato().Millesimi(0).valore, 1000, "edificio");
}

// Two zones whose needs the calculation never wrote, nothing typed: the share is not known yet,
// and says so.
TEST_F(EnergiaLavoro, ThousandthsBeforeTheCalculation) {
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=0");
    Esegui("UPDATE Rendimenti SET DatiMill=NULL, QHSTOT_CCR=NULL");
    const EnergiaZona e = CaricaEnergiaZona(Calcolato(), 1);
    EXPECT_FALSE(e.millesimi.has_value());
    EXPECT_FALSE(e.EPi.has_value());
    EXPECT_TRUE(e.MancaPerEP().contains(QStringLiteral("millesimi) della zona (calcolo non eseguito)"))) << e.MancaPerEP().toStdString();
}

// What is missing stays missing, each with its reason, and takes only what needs it: a month
// of hot water never computed (no hot-water index, no total; the heating index is known), no
// floor area (no index at all), no heating need, no zone at all. The summer need over its
// three summer months (3 x 1080 MJ) gives 3240 / 3.6 / 280 = 3.214.
TEST_F(EnergiaLavoro, MissingInputsAndTheSummerNeed) {
    Esegui("UPDATE Ris_Zone_CCR SET eGIORNO=CASE WHEN MESE IN (6, 7, 8) THEN 30 ELSE 0 END, "
           "eQh=CASE WHEN MESE IN (6, 7, 8) THEN 1080 ELSE 0 END WHERE ID_ZONA=1");
    EnergiaZona e = CaricaEnergiaZona(Calcolato(), 1);
    Vicino(e.Qe, 3240, "Qe");
    Vicino(e.EPe, 3.214, "EPe");

    // The heating need, the zone's own monthly QH: 6 x 8400 = 50400 MJ; a month never computed
    // leaves the year missing, never the other months' sum.
    Esegui("UPDATE Ris_Zone_CCR SET QH=CASE WHEN MESE IN (1, 2, 3, 10, 11, 12) THEN 8400 ELSE 0 END WHERE ID_ZONA=1");
    Vicino(CaricaEnergiaZona(Calcolato(), 1).Qhnd, 50400, "Qhnd");
    Vicino(Calcolato().FabbisognoRiscaldamento(1), 50400, "FabbisognoRiscaldamento");
    Esegui("UPDATE Ris_Zone_CCR SET QH=NULL WHERE ID_ZONA=1 AND MESE=2");
    EXPECT_FALSE(Calcolato().FabbisognoRiscaldamento(1).has_value());
    EXPECT_FALSE(CaricaEnergiaZona(Calcolato(), 1).Qhnd.has_value());

    Esegui("UPDATE Ris_Zone_CCR SET Qhsan=NULL WHERE ID_ZONA=1 AND MESE=12");
    e = CaricaEnergiaZona(Calcolato(), 1);
    Vicino(e.EPi, 50.0, "EPi");
    EXPECT_FALSE(e.Qw.has_value());  // not the eleven months' 12222.2 as the year's
    EXPECT_FALSE(e.EP.has_value());
    EXPECT_TRUE(e.MancaPerEP().contains(QStringLiteral("acqua calda sanitaria")));

    Esegui("UPDATE Zone SET SUPERF_PIANTA_NETTA=0 WHERE ID_ZONA=2");
    Esegui("UPDATE Zone SET CATEG_DPR412='E.1 (1)' WHERE ID_ZONA=2");
    e = CaricaEnergiaZona(Calcolato(), 2);
    EXPECT_FALSE(e.EPi.has_value());
    EXPECT_FALSE(e.EPacs.has_value());
    EXPECT_EQ(e.MancaPerEP(), QStringLiteral("la superficie utile"));

    Esegui("UPDATE Rendimenti SET QSTOT_CCR=NULL WHERE ID_ZONA=2");
    EXPECT_TRUE(CaricaEnergiaZona(Calcolato(), 2).MancaPerEP().contains(QStringLiteral("riscaldamento")));

    e = CaricaEnergiaZona(Calcolato(), 9);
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
    const EnergiaZona z1 = CaricaEnergiaZona(Calcolato(), 1);
    const EnergiaZona z2 = CaricaEnergiaZona(Calcolato(), 2);
    EXPECT_EQ(ClasseEmiliaZona(z1).Testo(), QStringLiteral("C"));
    EXPECT_EQ(ClasseEmiliaZona(z2).Testo(), QStringLiteral("B"));
    EXPECT_EQ(ClassePiemonteZona(z1).Testo(), QStringLiteral("B"));
    EXPECT_EQ(ClassePiemonteZona(z2).Testo(), QStringLiteral("A+"));
    EXPECT_EQ(ClasseNazionaleZona(z1, 72.1146).Testo(), QStringLiteral("B"));
    EXPECT_EQ(ClasseNazionaleZona(z2, 19.0608).Testo(), QStringLiteral("A"));
    EXPECT_TRUE(ClasseEmiliaZona(z1).motivo.isEmpty());

    // Not known: "n.d." with the reason, on every scale.
    ASSERT_EQ(test::VarianteLavoro(job, QStringLiteral("UPDATE Rendimenti SET QSTOT_CCR=NULL WHERE ID_ZONA=1")), QString());
    const EnergiaZona senza = CaricaEnergiaZona(Calcolato(), 1);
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

// The indices the regional rules and the data sheets take from the record, by hand.
// Heating need 6 x 8400 = 50400 MJ (zone 1) and 6 x 1500 = 9000 MJ (zone 2); summer need
// 3 x 1080 = 3240 MJ and 3 x 4000 = 12000 MJ.
//   zone 1, per m2 of 280: EPh = EPhM2 = 50400 / 3.6 / 280 = 50.000; EPeM2 = 3240 / 3.6 / 280 =
//     3.214, summer class "I" (below 10);
//   zone 2, per m3 of 500 (120 m2): EPh = 9000 / 3.6 / 500 = 5.000, EPhM2 = 9000 / 3.6 / 120 =
//     20.833; EPe = 12000 / 3.6 / 500 = 6.667, EPeM2 = 12000 / 3.6 / 120 = 27.778, class "III"
//     (20 to 30).
// The Emilia-Romagna hot-water index: zone 1 (dwellings) over its floor area, 13333.333 / 3.6 /
// 280 = 13.228 under both rules; zone 2 (offices) over the net volume 390 m3 in 2008,
// 6666.667 / 3.6 / 390 = 4.748, and the gross 500 m3 in 2010, 3.704.
// The national class limit at S/V 600 / 1000 = 300 / 500 = 0.6 and 2404 degree days: 72.1146
// per m2 and 19.0608 per m3 (as the class test above).
TEST_F(EnergiaLavoro, IndicesForTheRegionalRulesAndSheets) {
    Esegui("UPDATE Ris_Zone_CCR SET QH=CASE WHEN MESE IN (1, 2, 3, 10, 11, 12) THEN 8400 ELSE 0 END, "
           "eGIORNO=CASE WHEN MESE IN (6, 7, 8) THEN 30 ELSE 0 END, eQh=CASE WHEN MESE IN (6, 7, 8) THEN 1080 ELSE 0 END "
           "WHERE ID_ZONA=1");
    Esegui("UPDATE Ris_Zone_CCR SET QH=CASE WHEN MESE IN (1, 2, 3, 10, 11, 12) THEN 1500 ELSE 0 END, "
           "eGIORNO=CASE WHEN MESE IN (6, 7, 8) THEN 30 ELSE 0 END, eQh=CASE WHEN MESE IN (6, 7, 8) THEN 4000 ELSE 0 END "
           "WHERE ID_ZONA=2");
    const EnergiaZona z1 = CaricaEnergiaZona(Calcolato(), 1);
    const EnergiaZona z2 = CaricaEnergiaZona(Calcolato(), 2);
    Vicino(z1.EPh, 50.0, "EPh 1");
    Vicino(z1.EPhM2, 50.0, "EPhM2 1");
    Vicino(z1.EPeM2, 3.214, "EPeM2 1");
    EXPECT_EQ(ClasseEstivaZona(z1).Testo(), QStringLiteral("I"));
    Vicino(z2.EPh, 5.0, "EPh 2");
    Vicino(z2.EPhM2, 20.833, "EPhM2 2");
    Vicino(z2.EPe, 6.667, "EPe 2");
    Vicino(z2.EPeM2, 27.778, "EPeM2 2");
    EXPECT_EQ(ClasseEstivaZona(z2).Testo(), QStringLiteral("III"));

    const struct {
        const EnergiaZona* e;
        bool regola2008;
        double indice;
        const char* unita;
        const char* base;
    } acs[] = {{&z1, true, 13.228, "kWh/(m\u00b2anno)", "superficie utile"},
               {&z1, false, 13.228, "kWh/(m\u00b2anno)", "superficie utile"},
               {&z2, true, 4.748, "kWh/(m\u00b3anno)", "volume netto"},
               {&z2, false, 3.704, "kWh/(m\u00b3anno)", "volume lordo"}};
    for (const auto& c : acs) {
        SCOPED_TRACE(c.base);
        const AcquaCaldaRegionale a = c.e->AcquaCaldaEmilia(c.regola2008);
        Vicino(a.indice, c.indice, "indice");
        EXPECT_EQ(a.unita, QString::fromUtf8(c.unita));
        EXPECT_EQ(a.base, QString::fromUtf8(c.base));
    }

    Vicino(LimiteClasseNazionale(z1, 2404), 72.1146, "limite 1");
    Vicino(LimiteClasseNazionale(z2, 2404), 19.0608, "limite 2");
    EXPECT_FALSE(LimiteClasseNazionale(z1, std::nullopt).has_value());
    Esegui("UPDATE Zone SET SUP_EST_LORDA_PR=NULL WHERE ID_ZONA=1");
    EXPECT_FALSE(LimiteClasseNazionale(CaricaEnergiaZona(Calcolato(), 1), 2404).has_value());

    // A summer day never computed: no summer index, no class.
    Esegui("UPDATE Ris_Zone_CCR SET eQh=NULL WHERE ID_ZONA=2 AND MESE=7");
    const EnergiaZona senza = CaricaEnergiaZona(Calcolato(), 2);
    EXPECT_FALSE(senza.EPeM2.has_value());
    EXPECT_EQ(ClasseEstivaZona(senza).Testo(), QStringLiteral("n.d."));
    EXPECT_FALSE(ClasseEstivaZona(senza).motivo.isEmpty());
}

// At the reference municipality the row's results are Null until the calculation there runs;
// once written, a 0 is a value (a hot-water energy of 0 is one).
TEST_F(EnergiaLavoro, ReferenceResultsAreNullUntilComputed) {
    Esegui("UPDATE Rendimenti SET NL_Qs=NULL, NL_Qw=NULL, NL_Qh=NULL WHERE ID_ZONA=1");
    EnergiaZona e = CaricaEnergiaZona(Calcolato(), 1, FonteEnergia::ComuneRiferimento);
    EXPECT_FALSE(e.Qh.has_value());
    EXPECT_FALSE(e.Qw.has_value());
    EXPECT_FALSE(e.EPacs.has_value());
    EXPECT_FALSE(e.Qhnd.has_value());
    Esegui("UPDATE Rendimenti SET NL_Qs=50400, NL_Qw=0, NL_Qh=50400 WHERE ID_ZONA=1");
    e = CaricaEnergiaZona(Calcolato(), 1, FonteEnergia::ComuneRiferimento);
    Vicino(e.Qw, 0, "Qw");
    Vicino(e.EPacs, 0, "EPacs");
    Vicino(e.EP, 50.0, "EP");  // 50400 / 3.6 / 280
    Vicino(e.EPh, 50.0, "EPh");
    // Computed, a building that needs no heat: 0 known, no index above 0.
    Esegui("UPDATE Rendimenti SET NL_Qs=0, NL_Qw=0, NL_Qh=0 WHERE ID_ZONA=1");
    e = CaricaEnergiaZona(Calcolato(), 1, FonteEnergia::ComuneRiferimento);
    Vicino(e.EP, 0.0, "EP");
    // A heating energy of 0 beside a need above 0 contradicts it, at the reference too.
    Esegui("UPDATE Rendimenti SET NL_Qh=50400 WHERE ID_ZONA=1");
    e = CaricaEnergiaZona(Calcolato(), 1, FonteEnergia::ComuneRiferimento);
    EXPECT_FALSE(e.EPi.has_value());
    EXPECT_TRUE(e.MancaPerEP().contains(QStringLiteral("(0 con un fabbisogno di energia utile di 50.400 MJ)")))
        << e.MancaPerEP().toStdString();
}

// The hot-water need and its renewable part the regional rules judge the share by: the year
// whole or nothing. Zone 1 (its own plant, "Ra+Aa"): 12 x 1000 = 12000 MJ, of which 12 x 200 =
// 2400 renewable; with April never computed (its need Null, QpAcs at the column's default 0)
// neither is known, never the other months' 11000 and 2200 (a share of 20 % that is not the
// year's). A month whose need is known but whose QpAcs is not leaves only the renewable part
// missing; a plant that draws nothing renewable has 0 whatever QpAcs holds.
TEST_F(EnergiaLavoro, HotWaterForTheRegionalShareNeedsEveryMonth) {
    // The members the read leaves missing.
    const auto leggi = [&](DatiVerifica& d) {
        LeggiAcquaCalda(Calcolato(), 1, true, 1, metodo::CodiceImpianto::RaPiuAa, d);
        QStringList mancanti;
        if (!d.QhSan) mancanti << QStringLiteral("QhSan");
        if (!d.QhSanRinn) mancanti << QStringLiteral("QhSanRinn");
        return mancanti;
    };
    Esegui("UPDATE Ris_Zone_CCR SET QpAcs=200 WHERE ID_ZONA=1");
    DatiVerifica d;
    EXPECT_TRUE(leggi(d).isEmpty());
    EXPECT_DOUBLE_EQ(d.QhSan.value(), 12000);
    EXPECT_DOUBLE_EQ(d.QhSanRinn.value(), 2400);

    Esegui("UPDATE Ris_Zone_CCR SET Qhsan=NULL, QpAcs=0 WHERE ID_ZONA=1 AND MESE=4");
    d = DatiVerifica();
    EXPECT_EQ(leggi(d), QStringList({QStringLiteral("QhSan"), QStringLiteral("QhSanRinn")}));

    Esegui("UPDATE Ris_Zone_CCR SET Qhsan=1000, QpAcs=NULL WHERE ID_ZONA=1 AND MESE=4");
    d = DatiVerifica();
    EXPECT_EQ(leggi(d), QStringList({QStringLiteral("QhSanRinn")}));
    EXPECT_DOUBLE_EQ(d.QhSan.value(), 12000);

    Esegui("UPDATE Rendimenti SET ACS_CON_QP_RIN=0 WHERE ID_ZONA=1");
    d = DatiVerifica();
    EXPECT_TRUE(leggi(d).isEmpty());
    EXPECT_DOUBLE_EQ(d.QhSanRinn.value(), 0);
}

// A primary energy of 0 for heating beside a heating need above 0 contradicts it: zone 1's
// plant row holding QSTOT_CCR 0 with its monthly heating needs (12 x 4200 = 50400 MJ) gives no
// heating energy, no EPi, no total and no class, and says why; a need of 0 beside it is no
// contradiction (EPi 0).
TEST_F(EnergiaLavoro, APrimaryEnergyOfZeroBesideAHeatingNeedIsNoFigure) {
    Esegui("UPDATE Ris_Zone_CCR SET QH=4200 WHERE ID_ZONA=1");
    Esegui("UPDATE Rendimenti SET QSTOT_CCR=0 WHERE ID_ZONA=1");
    const EnergiaZona e = CaricaEnergiaZona(Calcolato(), 1);
    Vicino(e.Qhnd, 50400, "Qhnd");
    EXPECT_FALSE(e.Qh.has_value());
    EXPECT_FALSE(e.EPi.has_value());
    EXPECT_FALSE(e.EP.has_value());
    EXPECT_FALSE(ClasseEmiliaZona(e).Testo().startsWith(QLatin1Char('A')));
    EXPECT_FALSE(ClasseEmiliaZona(e).classe.has_value());
    EXPECT_TRUE(e.MancaPerEP().contains(
        QStringLiteral("il fabbisogno di energia primaria per il riscaldamento (0 con un fabbisogno di energia utile di 50.400 MJ)")))
        << e.MancaPerEP().toStdString();
    Esegui("UPDATE Ris_Zone_CCR SET QH=0 WHERE ID_ZONA=1");
    const EnergiaZona senzaFabbisogno = CaricaEnergiaZona(Calcolato(), 1);
    EXPECT_EQ(senzaFabbisogno.Qh, 0.0);
    EXPECT_EQ(senzaFabbisogno.EPi, 0.0);
}

// The same for hot water: zone 1's own generator at 0 % in April beside its 1000 MJ need gives
// no hot-water energy, no EPacs, no total and no class, and says why.
TEST_F(EnergiaLavoro, AHotWaterNeedNoEfficiencyConvertsIsNoFigure) {
    Esegui("UPDATE Ris_Zone_CCR SET ETA_PRO=0 WHERE ID_ZONA=1 AND MESE=4");
    const EnergiaZona e = CaricaEnergiaZona(Calcolato(), 1);
    Vicino(e.EPi, 50.0, "EPi");
    EXPECT_FALSE(e.Qw.has_value());
    EXPECT_FALSE(e.EPacs.has_value());
    EXPECT_FALSE(e.EP.has_value());
    EXPECT_FALSE(ClasseEmiliaZona(e).classe.has_value());
    EXPECT_TRUE(e.MancaPerEP().contains(QStringLiteral(
        "il fabbisogno di energia primaria per l'acqua calda sanitaria (rendimento di generazione non positivo con un "
        "fabbisogno di 1.000 MJ nella zona con ID 1)")))
        << e.MancaPerEP().toStdString();
    // The building sums its zones': missing with it.
    EXPECT_FALSE(CaricaEnergiaZona(Calcolato(), 0).EPacs.has_value());
}
