// The yearly readers of the monthly results (verify/RigheRegionali.h) on a job made from the
// staged master: a year reads its own row's months, and a month never computed (Null) leaves
// it unknown.
#include "verify/RigheRegionali.h"

#include "common/LavoroVuotoTest.h"
#include "platform/db/Dati.h"

#include <gtest/gtest.h>

using namespace bv;

namespace {

// Two zones and the building's row 0, twelve months each, every month computed: heating need
// 100 MJ, hot water 50, the generator's renewable energy 10.
class Anni : public test::LavoroVuotoTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LavoroVuotoTest::SetUp());
        esegui("INSERT INTO Zone (ID_ZONA, DESCRIZIONE) VALUES (1, 'Uno'), (2, 'Due')");
        esegui("WITH RECURSIVE m(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM m WHERE x<12) "
               "INSERT INTO Ris_Zone_CCR (ID_ZONA, MESE) SELECT z, x FROM m, (SELECT 1 AS z UNION SELECT 2)");
        esegui("UPDATE Ris_Zone_CCR SET QH=100, Qhsan=50, QpAcs=0, QpRinn=10");
    }
};

} // namespace

// The building plant's own figures read its own row 0, never its zones' months: with row 0's
// February never computed, its heating renewable energy is not known, although both zones
// are whole; each zone keeps its year (12 x 10 = 120 MJ).
TEST_F(Anni, TheBuildingPlantsOwnRowDecidesItsYear) {
    EXPECT_EQ(risultati::LeggiLavoroCalcolato(job).AnnoRiga(0, Servizio::Riscaldamento, risultati::Mensile::QpRinn), 120.0);
    esegui("UPDATE Ris_Zone_CCR SET QH=NULL, Qhsan=NULL, QpAcs=NULL, QpRinn=NULL WHERE ID_ZONA=0 AND MESE=2");
    EXPECT_FALSE(risultati::LeggiLavoroCalcolato(job).AnnoRiga(0, Servizio::Riscaldamento, risultati::Mensile::QpRinn).has_value());
    EXPECT_FALSE(risultati::LeggiLavoroCalcolato(job).AnnoCalcolato(0, Servizio::AcquaCalda));
    EXPECT_EQ(risultati::LeggiLavoroCalcolato(job).AnnoRiga(1, Servizio::Riscaldamento, risultati::Mensile::QpRinn), 120.0);
    // The building over its zones: whole.
    EXPECT_EQ(risultati::LeggiLavoroCalcolato(job).AnnoZone(Servizio::AcquaCalda, [](const risultati::MeseCalcolato& m) { return m[risultati::Mensile::Qhsan]; }), 1200.0);
}

// A heating figure reads the heating months, a hot-water figure the hot-water months: a year
// of hot water whole does not make a heating year of a zone whose February heating was never
// computed, nor the reverse.
TEST_F(Anni, EachServiceReadsItsOwnMonths) {
    esegui("UPDATE Ris_Zone_CCR SET QH=NULL WHERE ID_ZONA=1 AND MESE=2");
    EXPECT_FALSE(risultati::LeggiLavoroCalcolato(job).AnnoCalcolato(1, Servizio::Riscaldamento));
    EXPECT_TRUE(risultati::LeggiLavoroCalcolato(job).AnnoCalcolato(1, Servizio::AcquaCalda));
    EXPECT_FALSE(risultati::LeggiLavoroCalcolato(job).AnnoRiga(1, Servizio::Riscaldamento, risultati::Mensile::QpRinn).has_value());
    EXPECT_EQ(risultati::LeggiLavoroCalcolato(job).AnnoRiga(1, Servizio::AcquaCalda, risultati::Mensile::QpAcs), 0.0);
    EXPECT_FALSE(risultati::LeggiLavoroCalcolato(job).AnnoZone(Servizio::Riscaldamento, [](const risultati::MeseCalcolato& m) { return m[risultati::Mensile::QH]; }).has_value());
    // A zone without monthly rows: no year over the zones.
    esegui("INSERT INTO Zone (ID_ZONA, DESCRIZIONE) VALUES (3, 'Tre')");
    EXPECT_FALSE(risultati::LeggiLavoroCalcolato(job).AnnoZone(Servizio::AcquaCalda, [](const risultati::MeseCalcolato& m) { return m[risultati::Mensile::Qhsan]; }).has_value());
}

// The summer need of a row: eQh over its summer days, 3 x 400 MJ in June to August; a month
// never computed (its summer need or days Null) leaves it unknown, also outside the season; a
// year computed with no summer day is a need of 0. The building reads its own row 0.
TEST_F(Anni, TheSummerNeedReadsTheSummerMonths) {
    esegui("UPDATE Ris_Zone_CCR SET eGiorno=CASE WHEN MESE IN (6, 7, 8) THEN 30 ELSE 0 END, "
           "eQh=CASE WHEN MESE IN (6, 7, 8) THEN 400 ELSE 0 END");
    EXPECT_EQ(risultati::LeggiLavoroCalcolato(job).FabbisognoEstivo(1), 1200.0);
    EXPECT_EQ(risultati::LeggiLavoroCalcolato(job).FabbisognoEstivo(0), 1200.0);
    esegui("UPDATE Ris_Zone_CCR SET eQh=NULL WHERE ID_ZONA=1 AND MESE=1");
    EXPECT_FALSE(risultati::LeggiLavoroCalcolato(job).FabbisognoEstivo(1).has_value());
    esegui("UPDATE Ris_Zone_CCR SET eQh=0, eGiorno=NULL WHERE ID_ZONA=1 AND MESE=1");
    EXPECT_FALSE(risultati::LeggiLavoroCalcolato(job).FabbisognoEstivo(1).has_value());
    // The heating and hot water whole say nothing of the summer months.
    EXPECT_TRUE(risultati::LeggiLavoroCalcolato(job).AnnoCalcolato(1, Servizio::AcquaCalda));
    EXPECT_TRUE(risultati::LeggiLavoroCalcolato(job).AnnoCalcolato(1, Servizio::Raffrescamento));
    esegui("UPDATE Ris_Zone_CCR SET eGiorno=0, eQh=0 WHERE ID_ZONA=2");
    EXPECT_EQ(risultati::LeggiLavoroCalcolato(job).FabbisognoEstivo(2), 0.0);
    // Row 0 lacks July's summer need, its zones are whole: the building's need is not known.
    esegui("UPDATE Ris_Zone_CCR SET eQh=NULL WHERE ID_ZONA=0 AND MESE=7");
    EXPECT_FALSE(risultati::LeggiLavoroCalcolato(job).FabbisognoEstivo(0).has_value());
}

// The gate of a figure that is 0 once computed: a zone's own months; the building's, over
// every zone in a job with zones, its own row 0 in a job without.
TEST_F(Anni, AZoneOrTheBuildingComputedForOneService) {
    esegui("UPDATE Ris_Zone_CCR SET QH=NULL WHERE ID_ZONA=2 AND MESE=3");
    EXPECT_TRUE(risultati::LeggiLavoroCalcolato(job).ZonaCalcolata(2, Servizio::AcquaCalda));
    EXPECT_FALSE(risultati::LeggiLavoroCalcolato(job).ZonaCalcolata(2, Servizio::Riscaldamento));
    EXPECT_FALSE(risultati::LeggiLavoroCalcolato(job).ZonaCalcolata(0, Servizio::Riscaldamento));
    EXPECT_TRUE(risultati::LeggiLavoroCalcolato(job).ZonaCalcolata(0, Servizio::AcquaCalda));
    // Row 0's own months decide without zones only.
    esegui("UPDATE Ris_Zone_CCR SET Qhsan=NULL WHERE ID_ZONA=0 AND MESE=4");
    EXPECT_TRUE(risultati::LeggiLavoroCalcolato(job).ZonaCalcolata(0, Servizio::AcquaCalda));
    esegui("DELETE FROM Zone");
    EXPECT_FALSE(risultati::LeggiLavoroCalcolato(job).ZonaCalcolata(0, Servizio::AcquaCalda));
    esegui("UPDATE Ris_Zone_CCR SET Qhsan=0 WHERE ID_ZONA=0");
    EXPECT_TRUE(risultati::LeggiLavoroCalcolato(job).ZonaCalcolata(0, Servizio::AcquaCalda));
}
