// The monthly rows of the job's climate as the detail grid reads them: as stored, a month
// Null or holding a text missing.
#include "common/LavoroVuotoTest.h"
#include "platform/db/Db.h"
#include "site/clima/GrigliaClima.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bv;

namespace {

class RigheLavoro : public test::LavoroVuotoTest {
};

} // namespace

// The master ships the eleven variables with no month entered.
TEST_F(RigheLavoro, TheShippedRowsHaveNoMonth) {
    const std::vector<RigaMesiRilevati> righe = LeggiRigheClimatiche(job);
    ASSERT_EQ(righe.size(), 11u);
    EXPECT_EQ(righe.front().Variabile, QStringLiteral("Tmed"));
    EXPECT_EQ(righe.back().Variabile, QStringLiteral("H_360"));
    for (const auto& r : righe)
        for (const auto& m : r.Valori) EXPECT_FALSE(m.has_value()) << qPrintable(r.Variabile);
}

// A number reads as stored, 0 included; Null and a text read missing; a row written back
// with a missing month keeps it Null.
TEST_F(RigheLavoro, MonthsReadAsStoredAndMissingStaysNull) {
    ASSERT_EQ(db::EseguiComando(job, "UPDATE Dati_Climatici SET GEN=-1.5, FEB=0, MAR=NULL, APR='abc', MAG='12.25' WHERE VARIABILE='Tmed'", 1),
              QString());
    std::vector<RigaMesiRilevati> righe = LeggiRigheClimatiche(job);
    ASSERT_FALSE(righe.empty());
    const RigaMesiRilevati tmed = righe.front();
    ASSERT_EQ(tmed.Variabile, QStringLiteral("Tmed"));
    EXPECT_EQ(tmed.Valori[0], -1.5);
    EXPECT_EQ(tmed.Valori[1], 0.0);
    EXPECT_FALSE(tmed.Valori[2].has_value());
    EXPECT_FALSE(tmed.Valori[3].has_value());
    EXPECT_EQ(tmed.Valori[4], 12.25);
    EXPECT_TRUE(AggiornaRigheClimatiche(job, {tmed}).isEmpty());
    EXPECT_TRUE(db::LeggiValore(job, "SELECT APR FROM Dati_Climatici WHERE VARIABILE='Tmed'").isNull());
    EXPECT_TRUE(db::LeggiValore(job, "SELECT MAR FROM Dati_Climatici WHERE VARIABILE='Tmed'").isNull());
    righe = LeggiRigheClimatiche(job);
    EXPECT_EQ(righe.front().Valori, tmed.Valori);
}
