// What the general data say of the distribution losses, as the distribution window reads it.
#include "common/LavoroVuoto.h"
#include "platform/db/Db.h"
#include "site/distribuzione/modQDist.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bv;
using namespace bv::qdist;

TEST(ImpostazioniDistribuzione, ByStoredValue) {
    QTemporaryDir dir;
    db::Database job;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(test::ApriLavoroVuoto(dir.path(), job));
    // The master as shipped: both methods 0, the efficiencies by building (Null).
    ImpostazioniDistribuzione d = LeggiImpostazioniDistribuzione(job);
    EXPECT_FALSE(d.RiscaldamentoSemplificato);
    EXPECT_FALSE(d.AcsSemplificata);
    EXPECT_FALSE(d.RendimentiPerZona);
    struct Caso {
        const char* valore;
        bool semplificato; // stored exactly 1
        bool perZona;      // any number but 0
    };
    const Caso casi[] = {{"1", true, true}, {"0", false, false}, {"NULL", false, false}, {"-1", false, true},
                         {"2", false, true}, {"'abc'", false, false}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.valore);
        ASSERT_EQ(db::EseguiComando(job,
                                    QStringLiteral("UPDATE Calcoli SET DistrRiscSempl=%1, DistrAcsSempl=%1, RENDIMENTI_PER=%1")
                                        .arg(QLatin1String(c.valore)),
                                    1),
                  QString());
        d = LeggiImpostazioniDistribuzione(job);
        EXPECT_EQ(d.RiscaldamentoSemplificato, c.semplificato);
        EXPECT_EQ(d.AcsSemplificata, c.semplificato);
        EXPECT_EQ(d.RendimentiPerZona, c.perZona);
    }
}
