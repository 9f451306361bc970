// The bare loop the recalculation benchmark times the program against (bench/struttura/
// RicalcoloNudo.h, the physics written out with no routine of the program) writes what the
// program writes, on a small job whose partition toward an
// unheated room sits close to the surface check: the surface factor of the structure and the
// factor required by its critical month are checked against a hand calculation.
//
// The partition: 15 mm plaster (0.7 W/(m K)), 130 mm brick (0.4), 15 mm plaster (0.7), Rsi =
// Rse = 0.25 m2K/W: R = 0.25 + 0.0214286 + 0.325 + 0.0214286 + 0.25 = 0.8678571, U = 1.1522634,
// fRsi = 1 - 0.25 / 0.8678571 = 0.7119342.
// Inside 20 C at 53 % + 5 %: pi = 0.58 x 610.5 exp(17.269 x 20 / 257.3) = 0.58 x 2336.951 =
// 1355.432 Pa; the surface at 80 % at most: psat,min = 1694.290 Pa, theta si,min = 237.3 b /
// (17.269 - b) with b = ln(1694.290 / 610.5) = 1.0207554: 14.90755 C.
// January (mean 1.5 C), the unheated room at its design temperature -5 C for a job design
// temperature of -7 C: theta u = 20 - (20 - 1.5) x (20 + 5) / (20 + 7) = 2.870370 C, so
// fRsi,max = (14.90755 - 2.870370) / (20 - 2.870370) = 0.7027110 < 0.7119342: the surface check
// is met. Taking the room at the outside's monthly mean instead (1.5 C) would give
// (14.90755 - 1.5) / 18.5 = 0.7247324 and fail it.
#include "../../bench/struttura/LavoroBenchmark.h"
#include "../../bench/struttura/RicalcoloNudo.h"

#include "envelope/VtiClimaLavoro.h"
#include "envelope/VtiElabora.h"
#include "envelope/VtiStrutture.h"
#include "envelope/modVTI.h"
#include "platform/db/Db.h"
#include "platform/ui/UiScriptata.h"
#include "shell/clsBvDoc.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <string>
#include <vector>

using namespace bv;

namespace {

// The partition above (Codice 1, stored TempEsterna -5) and an outside wall (Codice 2) of the
// benchmark's light kind, both at 53 % inside humidity.
QString ScriptPiccolo() {
    QString sql = lavorobench::ScriptClima();
    sql += QStringLiteral(
        "INSERT INTO StrOpache (Codice, TipoStr, NumStr, TipoTrasm, TempInterna, TempEsterna, UmiditaRelAmm, TipoTeURest, "
        "ResSupInterna, ResSupEsterna, AumentoUmid, UmiditaCost, ChkVTI, ChkMassa, QammUtente, TrasmNota) VALUES "
        "(1, 'M', 1, 'U', 20, -5, 80, 0, 0.25, 0.25, 1, 53, 1, 1, -1, 0), "
        "(2, 'M', 2, 'T', 20, -5, 80, 0, 0.25, 0.04, 1, 53, 1, 1, -1, 0);\n"
        "INSERT INTO StrStrati (Codice, Strato, CodMateriale, Spessore, Conduttivita, Permeanza50, MassaVol, Maggiorazione, "
        "CodFamiglia, CapacitaTerm) VALUES "
        "(1, 1, 'I501', 15, 0.7, 10, 1400, 0, 0, 1), (1, 2, 'B501', 130, 0.4, 8, 800, 0, 0, 0.84), "
        "(1, 3, 'I502', 15, 0.7, 10, 1400, 0, 0, 1), "
        "(2, 1, 'I501', 15, 0.7, 10, 1400, 0, 0, 1), (2, 2, 'B501', 300, 0.25, 8, 700, 0, 0, 0.84), "
        "(2, 3, 'M501', 20, 0.9, 20, 1800, 0, 0, 1);\n");
    return sql;
}

TEST(RicalcoloNudo, PartitionTowardAnUnheatedRoomAsTheProgramComputesIt) {
    ui::UiScriptata ui;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString errore;
    ASSERT_TRUE(lavorobench::CreaLavoroDaScript(dir.path(), ScriptPiccolo(), errore)) << errore.toStdString();
    clsBvDoc doc;
    doc.NomeTemp = dir.path();
    ASSERT_TRUE(doc.OpenDB());
    modVTI motore;
    VtiLoadClimaLavoro(*doc.JobConn(), nullptr, motore);

    // The engine's factors of the partition at the job's -7 C against the hand calculation.
    motore.VtiRestart(4, 100, 100);
    motore.VtiSetStrutt(QStringLiteral("E"), -7, QStringLiteral("M"), QStringLiteral("U"), 20, -5, 80, 0, 0, 0, 0.25, 0.25);
    motore.VtiSetUmidita(1, 0, 53, 0, 0, 0, 0);
    motore.VtiAddStrato(QStringLiteral("I501"), 15, 0.7, 10, 1400, 0, 0, 1, 1);
    motore.VtiAddStrato(QStringLiteral("B501"), 130, 0.4, 8, 800, 0, 0, 0.84, 2);
    motore.VtiAddStrato(QStringLiteral("I502"), 15, 0.7, 10, 1400, 0, 0, 1, 3);
    VtiTreU u{};
    double spessore = 0, massa = 0, permeanza = 0, qamm = 0;
    ASSERT_TRUE(motore.VtiCalcolo(u, spessore, massa, permeanza, qamm));
    EXPECT_NEAR(u[0], 1.1522634, 1e-6);
    double fRsiMax = 0, fRsiComp = 0, maMax = 0, margine = 0, margineSup = 0;
    QString meseCritico, meseMaMax;
    motore.VtiDatiCond(fRsiMax, fRsiComp, meseCritico, maMax, meseMaMax, margine, margineSup);
    EXPECT_NEAR(fRsiComp, 0.7119342, 1e-6);
    EXPECT_NEAR(fRsiMax, 0.7027110, 1e-6);

    // The program's recalculation to -7 C: the surface check met (1 + 2 + 4 + 8).
    std::optional<float> temperatura = -7.0f;
    ASSERT_TRUE(AggiornaVtiLavoro(motore, doc, temperatura, false, false)) << ui.messaggi().join('\n').toStdString();
    EXPECT_EQ(db::LeggiNumero(*doc.JobConn(), "SELECT ChkVTI FROM StrOpache WHERE Codice=1"), 15);

    sqlite3* c = nullptr;
    ASSERT_EQ(sqlite3_open_v2((dir.path() + QStringLiteral("/Bv410.mdb")).toUtf8().constData(), &c, SQLITE_OPEN_READWRITE,
                              nullptr),
              SQLITE_OK);
    sqlite3_busy_timeout(c, 5000);
    const std::vector<lavorobench::RigaRisultati> delProgramma = lavorobench::risultatiSalvati(c);
    ASSERT_EQ(delProgramma.size(), 2u);
    lavorobench::ClimaNudo clima;
    ASSERT_TRUE(lavorobench::leggiClimaNudo(c, clima)) << sqlite3_errmsg(c);
    const bool fatto = lavorobench::ricalcolaNudo(c, clima, -7.0);
    EXPECT_TRUE(fatto) << sqlite3_errmsg(c);
    if (fatto) {
        const std::vector<lavorobench::RigaRisultati> delNudo = lavorobench::risultatiSalvati(c);
        ASSERT_EQ(delNudo.size(), delProgramma.size());
        for (std::size_t k = 0; k < delNudo.size(); ++k)
            EXPECT_TRUE(lavorobench::stessaRiga(delNudo[k], delProgramma[k]))
                << lavorobench::testoRiga(delNudo[k]).toStdString() << " against " << lavorobench::testoRiga(delProgramma[k]).toStdString();
        // The bare loop's own reading of the partition: the surface check met.
        EXPECT_EQ(delNudo[0][1], 15);
        EXPECT_NEAR(delNudo[0][5], 1.1522634, 1e-6);
    }
    EXPECT_EQ(db::LeggiNumero(*doc.JobConn(), "SELECT TempEsterna FROM StrOpache WHERE Codice=1"), -5);
    sqlite3_close_v2(c);
    doc.ChiudiConnessione();
}

} // namespace
