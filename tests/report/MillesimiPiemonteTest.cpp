// The zones' thousandths of the building's heating consumption: the shares rounded half to
// even to two decimals with the remainder to the last zone (equal needs of three and of seven
// zones, a tie, a total of 0), and their storing on the verification job
// (tests/common/LavoroVerifiche.h: zone 1 DatiMill 700, zone 2 300), where a failed write
// keeps none of them and gives no remainder to the last zone written.
#include "report/relazione/MillesimiPiemonte.h"

#include "common/LavoroVerifiche.h"
#include "common/LavoroVuoto.h"
#include "platform/db/Dati.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bv;

namespace {

struct CasoMillesimi {
    const char* nome;
    std::vector<double> qh;
    std::vector<float> attesi;  // empty: nothing computed
};

} // namespace

TEST(MillesimiPiemonte, SharesAndRemainder) {
    const CasoMillesimi casi[] = {
        // 1000 / 3 = 333.333...: 333.33 twice (666.66), the last 333.33 + 0.01 = 333.34.
        {"three equal", {100, 100, 100}, {333.33f, 333.33f, 333.34f}},
        // 1000 / 7 = 142.857...: 142.86 six times (857.16), the last 142.86 - 0.02 = 142.84.
        {"seven equal", {5, 5, 5, 5, 5, 5, 5}, {142.86f, 142.86f, 142.86f, 142.86f, 142.86f, 142.86f, 142.84f}},
        // 1 of 8000 = 0.125: the tie goes to the even 0.12 (not 0.13); 7999 of 8000 = 999.875
        // goes to 999.88; they add up to 1000, the last keeps its value.
        {"tie to even", {1, 7999}, {0.12f, 999.88f}},
        // 1 : 3 exactly.
        {"quarter", {2500, 7500}, {250.0f, 750.0f}},
        {"total 0", {0, 0, 0}, {}},
        {"no zone", {}, {}},
    };
    for (const CasoMillesimi& c : casi) {
        SCOPED_TRACE(c.nome);
        std::vector<FabbisognoZonaMill> zone;
        for (size_t i = 0; i < c.qh.size(); ++i) zone.push_back({static_cast<long>(i + 1), c.qh[i]});
        const std::vector<MillesimiZona> m = CalcolaMillesimi(zone);
        ASSERT_EQ(m.size(), c.attesi.size());
        for (size_t i = 0; i < m.size(); ++i) {
            EXPECT_EQ(m[i].idZona, static_cast<long>(i + 1));
            EXPECT_FLOAT_EQ(m[i].millesimi, c.attesi[i]) << "zone " << i + 1;
        }
    }
}

class MillesimiLavoro : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::ApriLavoroVuoto(cartella.path(), job));
        ASSERT_EQ(test::ScriviLavoroVerifiche(job), QString());
        // Zone 1: 1500 MJ in each of the twelve months; zone 2: 500.
        Esegui("UPDATE Ris_Zone_CCR SET QH=1500 WHERE ID_ZONA=1");
        Esegui("UPDATE Ris_Zone_CCR SET QH=500 WHERE ID_ZONA=2");
        Esegui("UPDATE Ris_Zone_CCR SET QH=99999 WHERE ID_ZONA=0");  // the building: not a zone
    }
    void Esegui(const char* sql) { ASSERT_EQ(test::VarianteLavoro(job, QString::fromUtf8(sql), {}), QString()); }
    double Mill(int zona) {
        return db::LeggiNumero(job, QStringLiteral("SELECT DatiMill FROM Rendimenti WHERE ID_ZONA=%1").arg(zona));
    }
    QTemporaryDir cartella;
    db::Database job;
};

// 18000 and 6000 MJ of 24000: 750 and 250, stored; the value of the zone asked for.
TEST_F(MillesimiLavoro, StoredForEveryZone) {
    const EsitoMillesimi e = SetMill(job, 2);
    EXPECT_TRUE(e.scritti) << e.errore.toStdString();
    ASSERT_TRUE(e.zona.has_value());
    EXPECT_FLOAT_EQ(*e.zona, 250.0f);
    EXPECT_DOUBLE_EQ(Mill(1), 750.0);
    EXPECT_DOUBLE_EQ(Mill(2), 250.0);
}

// A third zone whose plant row is missing: its write fails. Nothing is kept: zones 1 and 2
// keep 700 and 300; zone 2, the last one written, gets no remainder (it would be 333.33 +
// 333.34 = 666.67 if the writes before the failure were kept and the remainder followed).
TEST_F(MillesimiLavoro, FailedWriteKeepsNoneAndGivesNoRemainder) {
    Esegui("INSERT INTO Ris_Zone_CCR (ID_ZONA, MESE, QH) SELECT 3, MESE, 2000 FROM Ris_Zone_CCR WHERE ID_ZONA=1");
    const EsitoMillesimi e = SetMill(job, 1);
    EXPECT_FALSE(e.scritti);
    EXPECT_FALSE(e.zona.has_value());
    EXPECT_TRUE(e.errore.startsWith(QStringLiteral("Errore agg.millesimi."))) << e.errore.toStdString();
    EXPECT_DOUBLE_EQ(Mill(1), 700.0);
    EXPECT_DOUBLE_EQ(Mill(2), 300.0);
}

// A total need of 0 leaves the stored values alone and answers 0; a month never computed
// leaves the thousandths not computed and says so.
TEST_F(MillesimiLavoro, TotalZeroAndNeedNotComputed) {
    Esegui("UPDATE Ris_Zone_CCR SET QH=0 WHERE ID_ZONA>0");
    EsitoMillesimi e = SetMill(job, 1);
    EXPECT_FALSE(e.scritti);
    EXPECT_TRUE(e.errore.isEmpty());
    EXPECT_EQ(e.zona, std::optional<float>(0.0f));
    EXPECT_DOUBLE_EQ(Mill(1), 700.0);
    EXPECT_DOUBLE_EQ(Mill(2), 300.0);

    Esegui("UPDATE Ris_Zone_CCR SET QH=1500 WHERE ID_ZONA=1");
    Esegui("UPDATE Ris_Zone_CCR SET QH=NULL WHERE ID_ZONA=2 AND MESE=1");
    e = SetMill(job, 1);
    EXPECT_FALSE(e.scritti);
    EXPECT_FALSE(e.zona.has_value());
    EXPECT_TRUE(e.errore.contains(QStringLiteral("non calcolat"))) << e.errore.toStdString();
    EXPECT_DOUBLE_EQ(Mill(1), 700.0);

    // No zone results at all: nothing to share, no error.
    Esegui("DELETE FROM Ris_Zone_CCR WHERE ID_ZONA>0");
    e = SetMill(job, 1);
    EXPECT_FALSE(e.scritti);
    EXPECT_TRUE(e.errore.isEmpty()) << e.errore.toStdString();
    EXPECT_EQ(e.zona, std::optional<float>(0.0f));
}

// A third zone of the job (a copy of zone 1) with 1500 MJ a month: 18000, 6000 and 18000 MJ
// of 42000 give 428.57, 142.86 and 428.57; the last takes the remainder, 428.57 + (1000 -
// 1000.00) = 428.57.
// The same zone without monthly rows: the building's total is not known, nothing is written and
// the zone is named, never 750 and 250 shared out between the two zones computed.
TEST_F(MillesimiLavoro, EveryZoneOfTheJobCounts) {
    ASSERT_EQ(test::VarianteZoneCopia(job, 3), QString());
    Esegui("UPDATE Ris_Zone_CCR SET QH=1500 WHERE ID_ZONA=3");
    EsitoMillesimi e = SetMill(job, 3);
    EXPECT_TRUE(e.scritti) << e.errore.toStdString();
    ASSERT_TRUE(e.zona.has_value());
    EXPECT_FLOAT_EQ(*e.zona, 428.57f);
    EXPECT_NEAR(Mill(1), 428.57, 1e-4);
    EXPECT_NEAR(Mill(2), 142.86, 1e-4);
    EXPECT_NEAR(Mill(3), 428.57, 1e-4);

    Esegui("UPDATE Rendimenti SET DatiMill=CASE ID_ZONA WHEN 1 THEN 700 WHEN 2 THEN 300 ELSE 0 END");
    Esegui("DELETE FROM Ris_Zone_CCR WHERE ID_ZONA=3");
    e = SetMill(job, 1);
    EXPECT_FALSE(e.scritti);
    EXPECT_FALSE(e.zona.has_value());
    EXPECT_EQ(e.errore, QStringLiteral("Fabbisogno non calcolato per tutti i mesi (zone con ID 3): millesimi non calcolati."));
    EXPECT_DOUBLE_EQ(Mill(1), 700.0);
    EXPECT_DOUBLE_EQ(Mill(2), 300.0);
}

// Before printing, with one plant for the building: the zones whose thousandths the documents
// cannot know, by number, and a sum other than 1000 shown with three decimals; the values are
// those the documents use (typed, else the share of the calculation). The job's 700 + 300 are in
// order, and so are 333.33 + 666.67 (1000 in single precision). Zone 2 emptied with no needs
// written is named and the sum 700 is off; with the building's need 24000 MJ and zone 2's 6000
// its share is 6000 / 24000 x 1000 = 250, not named, and the sum 700 + 250 = 950 is off. A typed
// 0 is a value the documents use: only the sum 0 + 666.67 is off. A plant per zone uses no
// thousandths: nothing to warn.
TEST_F(MillesimiLavoro, CheckBeforePrinting) {
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=0");
    EXPECT_EQ(ControllaMillesimi(job), QStringList());
    Esegui("UPDATE Rendimenti SET DatiMill=NULL WHERE ID_ZONA=2");
    EXPECT_EQ(ControllaMillesimi(job),
              (QStringList{QStringLiteral("Attenzione!\rNelle seguenti zone non sono state compilate le unità di ripartizione:\r2"),
                           QStringLiteral("Attenzione!\rLa somma delle unità di ripartizione è diversa da 1000 :\r700,000")}));
    Esegui("UPDATE Rendimenti SET QHSTOT_CCR=CASE ID_ZONA WHEN 0 THEN 24000 WHEN 1 THEN 18000 ELSE 6000 END");
    EXPECT_EQ(ControllaMillesimi(job),
              (QStringList{QStringLiteral("Attenzione!\rLa somma delle unità di ripartizione è diversa da 1000 :\r950,000")}));
    Esegui("UPDATE Rendimenti SET DatiMill=333.33 WHERE ID_ZONA=1");
    Esegui("UPDATE Rendimenti SET DatiMill=666.67 WHERE ID_ZONA=2");
    EXPECT_EQ(ControllaMillesimi(job), QStringList());
    Esegui("UPDATE Rendimenti SET DatiMill=0 WHERE ID_ZONA=1");
    EXPECT_EQ(ControllaMillesimi(job),
              (QStringList{QStringLiteral("Attenzione!\rLa somma delle unità di ripartizione è diversa da 1000 :\r666,670")}));
    Esegui("UPDATE Rendimenti SET DatiMill=NULL");
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=1");
    EXPECT_EQ(ControllaMillesimi(job), QStringList());
}
