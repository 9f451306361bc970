#include "convert/VersioneLavoro.h"

#include "common/QtPrint.h"
#include "platform/db/Db.h"
#include "platform/ui/UiScriptata.h"
#include "platform/zip/Zip.h"
#include "shell/clsBvDoc.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bv;

class VersioneLavoroTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(zip::Decomprimi(QStringLiteral(BV_STAGE_DIR "/Master/Bv410.MST"), dir.path()), 0);
        doc.NomeTemp = dir.path();
        ASSERT_TRUE(doc.OpenDB());
    }
    db::Database& lavoro() { return *doc.Conn(); }
    void esegui(const QString& sql) { ASSERT_EQ(db::EseguiComando(lavoro(), sql, 0), ""); }
    double release() { return db::LeggiNumero(lavoro(), "SELECT Release FROM Calcoli"); }

    QTemporaryDir dir;
    ui::UiScriptata ui;
    clsBvDoc doc;
};

TEST_F(VersioneLavoroTest, CurrentReleaseRunsOnlyTheRepair) {
    esegui("INSERT INTO Zone (ID_ZONA, NR_Edificio) VALUES (1, 0)");
    esegui("INSERT INTO Zone (ID_ZONA, NR_Edificio) VALUES (2, 2)");
    EXPECT_TRUE(VersioneLavoro(doc));
    EXPECT_TRUE(ui.eventi().isEmpty());
    EXPECT_EQ(db::LeggiNumero(lavoro(), "SELECT COUNT(*) FROM Zone WHERE NR_Edificio=1"), 2.0);
}

TEST_F(VersioneLavoroTest, WrongReleaseIsRefusedAndOffersTheUpdatePage) {
    for (int r : {4, 11, 69, 77}) {
        esegui(QStringLiteral("UPDATE Calcoli SET Release=%1").arg(r));
        ui.pulisci();
        ui.rispondi(ui::Ok);
        bool pagina = false;
        EXPECT_FALSE(VersioneLavoro(doc, [&] { pagina = true; }));
        EXPECT_TRUE(pagina);
        ASSERT_EQ(ui.eventi(ui::EventoUi::Domanda).size(), 1);
        EXPECT_EQ(ui.eventi(ui::EventoUi::Domanda)[0].testo,
                  QStringLiteral("Versione errata del file del lavoro:\r\r- il programma attualmente installato apre lavori "
                                 "della versione 76\r- il lavoro corrente è invece della versione %1\r\r"
                                 "Verificare la disponibilità di aggiornamenti?").arg(r));
    }
}

TEST_F(VersioneLavoroTest, StepAndStampAreOneChange) {
    esegui("UPDATE Calcoli SET Release=74");
    int chiamate = 0;
    const std::vector<PassoRilascio> passi{
        {74, 75, [&](db::Database& d) { ++chiamate; return db::EseguiComando(d, "UPDATE Calcoli SET INDIRIZZO='via Roma'", 1); }},
        {75, 76, [&](db::Database& d) {
             ++chiamate;
             db::EseguiComando(d, "UPDATE Calcoli SET COMMITTENTE='parziale'", 1);
             return QStringLiteral("campo mancante");
         }},
    };
    EXPECT_FALSE(VersioneLavoro(doc, {}, passi));
    EXPECT_EQ(chiamate, 2);
    // The first step is in the job with its stamp; the failed one left nothing behind.
    EXPECT_EQ(release(), 75.0);
    EXPECT_EQ(db::LeggiValore(lavoro(), "SELECT INDIRIZZO FROM Calcoli").toString(), "via Roma");
    EXPECT_EQ(db::LeggiValore(lavoro(), "SELECT COMMITTENTE FROM Calcoli").toString(), "");
    ASSERT_EQ(ui.eventi(ui::EventoUi::Messaggio).size(), 1);
    EXPECT_TRUE(ui.eventi(ui::EventoUi::Messaggio)[0].testo.startsWith(
        "Aggiornamento del lavoro dalla versione 75 alla versione 76 non riuscito:\r\ncampo mancante"));
}

TEST_F(VersioneLavoroTest, ReleaseNineAsksUnlessTheJobIsNew) {
    esegui("UPDATE Calcoli SET Release=9");
    const auto fatto = [](db::Database&) { return QString(); };
    std::vector<PassoRilascio> passi;
    const int catena[] = {9, 10, 70, 71, 72, 73, 74, 75, 76};
    for (size_t i = 0; i + 1 < std::size(catena); ++i) passi.push_back({catena[i], catena[i + 1], fatto});

    ui.rispondi(ui::No);
    EXPECT_FALSE(VersioneLavoro(doc, {}, passi));
    EXPECT_TRUE(ui.mostrato("Vuoi proseguire comunque? "));
    EXPECT_EQ(release(), 9.0);

    doc.Nuovo = true;
    ui.pulisci();
    EXPECT_TRUE(VersioneLavoro(doc, {}, passi));
    EXPECT_TRUE(ui.eventi().isEmpty());
    EXPECT_EQ(release(), 76.0);
}

TEST_F(VersioneLavoroTest, RepairRenumbersBrokenElevationGroupsWithoutLosingRows) {
    // Room 1: rows 1, 2, 4 (a gap); room 2: rows 2, 3 (no first row); room 3: sound.
    for (const auto& [locale, progr] : std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {1, 4}, {2, 2}, {2, 3}, {3, 1}, {3, 2}})
        esegui(QStringLiteral("INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR) VALUES (%1, %2)").arg(locale).arg(progr));
    PatchDB(lavoro());
    const auto righe = db::LeggiRighe("SELECT ID_LOCALE, PROGR FROM Prospetti_Locali ORDER BY ID_LOCALE, PROGR", lavoro());
    ASSERT_EQ(righe.size(), 2);
    QStringList visti;
    for (int i = 0; i < righe[0].size(); ++i) visti << righe[0][i].toString() + ":" + righe[1][i].toString();
    EXPECT_EQ(visti.join(' '), "1:1 1:2 1:3 2:1 2:2 3:1 3:2");
}

TEST_F(VersioneLavoroTest, AggiungiCampoOnlyWhenMissing) {
    EXPECT_TRUE(AggiungiCampo(lavoro(), "Calcoli", "NuovoCampo", db::dbText, 20, QString(), true, false, false));
    EXPECT_FALSE(AggiungiCampo(lavoro(), "Calcoli", "NuovoCampo", db::dbText, 20, QString(), true, false, false));
    EXPECT_TRUE(AggiungiCampo(lavoro(), "TabellaNuova", "ID", db::dbLong, 0, 0, true, false, true));
    const auto campo = lavoro().Campo("TabellaNuova", "ID");
    ASSERT_TRUE(campo.has_value());
    EXPECT_TRUE(campo->autonumerazione);
}
