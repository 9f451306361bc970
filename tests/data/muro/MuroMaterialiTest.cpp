// An outside wall made of rows of the material archive as installed (plaster, clay blocks,
// insulation, plaster), put through the envelope engine as the structure editor feeds it and
// checked against a hand calculation.

#include "envelope/modVTI.h"
#include "envelope/support/VtiFixture.h"
#include "platform/ui/UiScriptata.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <array>
#include <cmath>
#include <string>

namespace {

// One number of a material row of the installed archive; NaN when it cannot be read.
double Campo(sqlite3* db, long codice, const char* campo) {
    const std::string sql = std::string("SELECT ") + campo + " FROM Materiali WHERE Codice = " + std::to_string(codice);
    sqlite3_stmt* st = nullptr;
    double v = std::nan("");
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW &&
        sqlite3_column_type(st, 0) != SQLITE_NULL)
        v = sqlite3_column_double(st, 0);
    sqlite3_finalize(st);
    EXPECT_FALSE(std::isnan(v)) << codice << " " << campo;
    return v;
}

} // namespace

// Lime plaster 15 mm (505), lightened clay blocks with ordinary mortar 240 mm (1114), EPS
// 100 mm (1001), cement plaster 10 mm (506), inside first.
TEST(MuroMateriali, OutsideWallOfShippedRowsGetsTheHandComputedU)
{
    sqlite3* db = nullptr;
    const std::string file = std::string(BV_STAGE_DIR) + "/Archivi/MATER.dat";
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK) << file;
    struct Strato {
        long codice;
        double mm;
    };
    const Strato strati[] = {{505, 15}, {1114, 240}, {1001, 100}, {506, 10}};

    bv::ui::UiScriptata ui;
    bv::modVTI v;
    v.VtiLoadClima(vtitest::climaTipo());
    v.VtiRestart(4, 100, 100);
    vtitest::muro(v, "T"); // hygrothermal set: Rsi 0.25, Rse 0.04
    v.VtiSetUmidita(1, 0, 50, 0, 0, 0, 0);
    for (const Strato& s : strati)
        v.VtiAddStrato(QStringLiteral("e%1").arg(s.codice), s.mm, Campo(db, s.codice, "Conduttivita"),
                       Campo(db, s.codice, "Permeanza50"), Campo(db, s.codice, "MassaVol"),
                       static_cast<int>(Campo(db, s.codice, "Maggiorazione")), s.codice / 100,
                       Campo(db, s.codice, "CapacitaTerm"));
    sqlite3_close(db);
    bv::VtiTreU u{};
    double spessore = 0, massa = 0, permeanza = 0, qamm = 0;
    ASSERT_TRUE(v.VtiCalcolo(u, spessore, massa, permeanza, qamm));

    // Layers (conductivities of the sources: EN ISO 10456 T.3 lime/sand 0.80 and cement/sand
    // 1.00, CTE catalogue 0.424 and 0.0375):
    // 0.015/0.80 + 0.240/0.424 + 0.100/0.0375 + 0.010/1.00
    //   = 0.01875 + 0.5660377 + 2.6666667 + 0.01 = 3.2614544 m2K/W.
    // Power set, wall toward outside air, Rsi 0.13 and Rse 0.04: U = 1 / 3.4314544 = 0.2914216.
    EXPECT_NEAR(u.potenza, 0.2914216, 1e-6);
    // Hygrothermal set with the structure's own 0.25 and 0.04: U = 1 / 3.5514544 = 0.2815748.
    EXPECT_NEAR(u.igrometrica, 0.2815748, 1e-6);
    EXPECT_NEAR(spessore, 0.365, 1e-9);
    // Areal mass 1600*0.015 + 1090*0.240 + 30*0.100 + 1800*0.010 = 24 + 261.6 + 3 + 18;
    // without the plasters (family 5) 261.6 + 3.
    EXPECT_NEAR(massa, 306.6, 1e-9);
    EXPECT_NEAR(v.VtiGetStruttura().MassaNoInt, 264.6, 1e-9);
    // sd = 0.015*10 + 0.240*10 + 0.100*20 + 0.010*10 = 4.65 m; permeance 2e-10 / 4.65, in
    // 1e-12 kg/(s m2 Pa): 43.010753.
    EXPECT_NEAR(permeanza, 43.010753, 1e-5);
}
