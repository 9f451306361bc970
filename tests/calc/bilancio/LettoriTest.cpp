// After a recalculation the figures the documents read are known: the zone's and the building's
// heating and summer needs, heating and hot-water primary energy and the indices.

#include "calc/Calcolo.h"

#include "LavoroBilancio.h"

#include "verify/EnergiaZona.h"

#include <gtest/gtest.h>

namespace bv::calc::test {
namespace {

class LettoriTest : public LavoroBilancioTest {};

TEST_F(LettoriTest, TheEnergyFiguresAreKnownAfterTheRecalculation) {
    // What the building program gives the documents: category, totals, the zone's thousandths.
    esegui(QStringLiteral("UPDATE Zone SET CATEG_DPR412='E.1 (1)', VOLUME_NETTO=270, SUPERF_PIANTA_LORDA=110"));
    esegui(QStringLiteral("UPDATE Dati_Edificio SET CATEG_DPR412='E.1 (1)', VOLUME_LORDO=300, VOLUME_NETTO=270, "
                          "SUPERF_PIANTA_NETTA=100, SUPERF_PIANTA_LORDA=110, SUPERF_EST_LORDA=250"));
    esegui(QStringLiteral("UPDATE Rendimenti SET DatiMill=1000 WHERE ID_ZONA=1"));
    for (long id : {1L, 0L}) {
        const EnergiaZona prima = CaricaEnergiaZona(job, id);
        EXPECT_FALSE(prima.Qhnd.has_value()) << id;
        EXPECT_FALSE(prima.Qh.has_value()) << id;
    }
    const EsitoCalcolo e = CalcolaEScrivi(job, libreria);
    ASSERT_TRUE(e.Riuscito()) << qPrintable(e.rifiuti.join('\n') + e.erroreDatabase);
    for (long id : {1L, 0L}) {
        SCOPED_TRACE(id);
        const EnergiaZona z = CaricaEnergiaZona(job, id);
        QStringList mancanti;
        for (const MancanzaEnergia& m : z.mancanti) mancanti << m.motivo;
        EXPECT_TRUE(z.Qhnd.has_value()) << qPrintable(mancanti.join(", "));
        EXPECT_TRUE(z.Qh.has_value()) << qPrintable(mancanti.join(", "));
        EXPECT_TRUE(z.Qw.has_value()) << qPrintable(mancanti.join(", "));
        EXPECT_TRUE(z.Qe.has_value()) << qPrintable(mancanti.join(", "));
        EXPECT_TRUE(z.EP.has_value()) << qPrintable(mancanti.join(", "));
        // The year's heating need holds January's 6673.41 MJ and more.
        EXPECT_GT(z.Qhnd.value_or(0), 6673.4);
        EXPECT_EQ(FabbisognoRiscaldamento(job, id), z.Qhnd);
    }
}

} // namespace
} // namespace bv::calc::test
