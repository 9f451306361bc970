// The zones' thousandths of the building's heating consumption as the Piemonte certificate page
// keeps them (tests/common/LavoroVerifiche.h: zone 1 DatiMill 700, zone 2 300): locked, the
// typed values are cleared and every zone takes the calculation's share, which follows the next
// calculation (a computed share is never stored as typed); a failed clearing keeps them all;
// and the check before printing on the thousandths the documents use.
#include "report/relazione/MillesimiPiemonte.h"

#include "common/LavoroVerifiche.h"
#include "common/LavoroVuoto.h"
#include "platform/db/Dati.h"
#include "risultati/LavoroCalcolato.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bv;

class MillesimiLavoro : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::ApriLavoroVuoto(cartella.path(), job));
        ASSERT_EQ(test::ScriviLavoroVerifiche(job), QString());
    }
    void Esegui(const char* sql) { ASSERT_EQ(test::VarianteLavoro(job, QString::fromUtf8(sql), {}), QString()); }
    double Mill(int zona) {
        return db::LeggiNumero(job, QStringLiteral("SELECT DatiMill FROM Rendimenti WHERE ID_ZONA=%1").arg(zona));
    }
    QTemporaryDir cartella;
    db::Database job;
};

// Locked: the typed 700 and 300 are cleared; with the building's need of 24000 MJ and the
// zones' 18000 and 6000 (QHSTOT_CCR) the documents take 18000 / 24000 x 1000 = 750 and 250, and
// after a calculation that gives the zones 9000 and 15000 of 24000, 375 and 625. Nothing typed
// left: nothing to clear. Before any calculation the share is not known.
TEST_F(MillesimiLavoro, LockedTheZonesTakeTheShareOfTheLastCalculation) {
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=0");
    Esegui("UPDATE Rendimenti SET QHSTOT_CCR=CASE ID_ZONA WHEN 0 THEN 24000 WHEN 1 THEN 18000 ELSE 6000 END");
    const QVariant edificio = db::LeggiValore(job, QStringLiteral("SELECT DatiMill FROM Rendimenti WHERE ID_ZONA=0"));
    EsitoMillesimi e = SetMill(job, 2);
    EXPECT_TRUE(e.scritti) << e.errore.toStdString();
    EXPECT_TRUE(e.errore.isEmpty());
    ASSERT_TRUE(e.zona.has_value());
    EXPECT_NEAR(*e.zona, 250.0, 1e-9);
    for (int zona : {1, 2})
        EXPECT_TRUE(db::LeggiValore(job, QStringLiteral("SELECT DatiMill FROM Rendimenti WHERE ID_ZONA=%1").arg(zona)).isNull()) << zona;
    // The building's row is no zone's.
    EXPECT_EQ(db::LeggiValore(job, QStringLiteral("SELECT DatiMill FROM Rendimenti WHERE ID_ZONA=0")), edificio);

    Esegui("UPDATE Rendimenti SET QHSTOT_CCR=CASE ID_ZONA WHEN 0 THEN 24000 WHEN 1 THEN 9000 ELSE 15000 END");
    const risultati::LavoroCalcolato calcolato = risultati::LeggiLavoroCalcolato(job);
    ASSERT_TRUE(calcolato.Millesimi(1).valore.has_value());
    EXPECT_NEAR(*calcolato.Millesimi(1).valore, 375.0, 1e-9);
    EXPECT_EQ(calcolato.Millesimi(1).origine, risultati::OrigineMillesimi::Calcolati);
    e = SetMill(job, 2);
    EXPECT_FALSE(e.scritti);
    ASSERT_TRUE(e.zona.has_value());
    EXPECT_NEAR(*e.zona, 625.0, 1e-9);

    Esegui("UPDATE Rendimenti SET QHSTOT_CCR=NULL");
    e = SetMill(job, 1);
    EXPECT_TRUE(e.errore.isEmpty());
    EXPECT_FALSE(e.zona.has_value());
}

// A clearing the database refuses keeps every zone's typed value and says why.
TEST_F(MillesimiLavoro, AFailedClearingKeepsEveryTypedValue) {
    Esegui("CREATE TRIGGER rifiuta BEFORE UPDATE OF DatiMill ON Rendimenti WHEN OLD.ID_ZONA=2 BEGIN SELECT RAISE(ABORT, 'rifiutato'); END");
    const EsitoMillesimi e = SetMill(job, 1);
    EXPECT_FALSE(e.scritti);
    EXPECT_FALSE(e.zona.has_value());
    EXPECT_TRUE(e.errore.startsWith(QStringLiteral("Errore agg.millesimi."))) << e.errore.toStdString();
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
    EXPECT_EQ(ControllaMillesimi(risultati::LeggiLavoroCalcolato(job)), QStringList());
    Esegui("UPDATE Rendimenti SET DatiMill=NULL WHERE ID_ZONA=2");
    EXPECT_EQ(ControllaMillesimi(risultati::LeggiLavoroCalcolato(job)),
              (QStringList{QStringLiteral("Attenzione!\rNelle seguenti zone non sono state compilate le unità di ripartizione:\r2"),
                           QStringLiteral("Attenzione!\rLa somma delle unità di ripartizione è diversa da 1000 :\r700,000")}));
    Esegui("UPDATE Rendimenti SET QHSTOT_CCR=CASE ID_ZONA WHEN 0 THEN 24000 WHEN 1 THEN 18000 ELSE 6000 END");
    EXPECT_EQ(ControllaMillesimi(risultati::LeggiLavoroCalcolato(job)),
              (QStringList{QStringLiteral("Attenzione!\rLa somma delle unità di ripartizione è diversa da 1000 :\r950,000")}));
    Esegui("UPDATE Rendimenti SET DatiMill=333.33 WHERE ID_ZONA=1");
    Esegui("UPDATE Rendimenti SET DatiMill=666.67 WHERE ID_ZONA=2");
    EXPECT_EQ(ControllaMillesimi(risultati::LeggiLavoroCalcolato(job)), QStringList());
    Esegui("UPDATE Rendimenti SET DatiMill=0 WHERE ID_ZONA=1");
    EXPECT_EQ(ControllaMillesimi(risultati::LeggiLavoroCalcolato(job)),
              (QStringList{QStringLiteral("Attenzione!\rLa somma delle unità di ripartizione è diversa da 1000 :\r666,670")}));
    Esegui("UPDATE Rendimenti SET DatiMill=NULL");
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=1");
    EXPECT_EQ(ControllaMillesimi(risultati::LeggiLavoroCalcolato(job)), QStringList());
}
