#include "convert/DatiStrati.h"

#include "common/FinestraProva.h"
#include "common/QtPrint.h"
#include "platform/archivi/ArchivioComponenti.h"
#include "platform/archivi/BvArch20.h"
#include "platform/db/Db.h"
#include "platform/ui/UiScriptata.h"
#include "platform/zip/Zip.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace bv;

// A job with two structures and a maker material archive holding three materials:
//   101 "Mattone pieno"  complete (mu 5/10, c 0.84, rho 1800)
//   102 "Lana di vetro"  no density in the archive either
//   103 "Intonaco"       complete
class DatiStratiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        const QString lavoro = dir.filePath(QStringLiteral("lavoro"));
        const QString produttore = dir.filePath(QStringLiteral("produttore/"));
        const QString utente = dir.filePath(QStringLiteral("utente/"));
        ASSERT_TRUE(QDir().mkpath(lavoro) && QDir().mkpath(produttore) && QDir().mkpath(utente));
        ASSERT_EQ(zip::Decomprimi(QStringLiteral(BV_STAGE_DIR "/Master/Bv410.MST"), lavoro), 0);
        ASSERT_TRUE(QFile::copy(QStringLiteral(BV_STAGE_DIR "/Archivi/MATER.dat"), produttore + QStringLiteral("MATER.dat")));
        QFile(produttore + QStringLiteral("MATER.dat")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        {
            db::Database materiali;
            ASSERT_EQ(db::ApriDatabase(materiali, produttore + QStringLiteral("MATER.dat")), 0);
            ASSERT_EQ(db::EseguiScript(materiali, QStringLiteral(
                "DELETE FROM Materiali;"
                "INSERT INTO Materiali (Codice, Descrizione, Conduttivita, Permeanza50, Permeanza95, CapacitaTerm, MassaVol, Upd)"
                " VALUES (101, 'Mattone pieno', 0.72, 5, 10, 0.84, 1800, 0),"
                "        (102, 'Lana di vetro', 0.04, 1, 1, 1.03, 0, 0),"
                "        (103, 'Intonaco', 0.7, 10, 10, 1, 1400, 0);")), "");
        }
        archivi = std::make_unique<archivi::BvArch20>(archivi::CartelleArchivi{produttore, utente});
        gestore = std::make_unique<archivi::ArchivioComponenti>(*archivi);

        finestra.doc.NomeTemp = lavoro;
        ASSERT_TRUE(finestra.doc.OpenDB());
        app.ImpostaLavoro(&finestra, &finestra.doc);
        ASSERT_EQ(db::EseguiScript(job(), QStringLiteral(
            "INSERT INTO StrOpache (Codice, TipoStr, NumStr, Descr) VALUES (1, 'M', 1, 'Parete'), (2, 'P', 3, 'Pavimento');"
            // catalogue layer with every value missing: completed from the archive
            "INSERT INTO StrStrati (Codice, Strato, CodMateriale, Descr, Spessore, Permeanza50, Permeanza95, CapacitaTerm, MassaVol)"
            " VALUES (1, 1, 'e101', 'Mattone pieno', 250, 0, 0, 0, 0),"
            // the archive has no density either: still missing
            "        (1, 2, 'e102', 'Lana di vetro', 80, 0, 1, 1.03, 0),"
            // description changed by the user
            "        (2, 1, 'e103', 'Intonaco di calce', 20, 0, 10, 1, 1400),"
            // not in the archive
            "        (2, 2, 'e150', 'Massetto', 50, 0, 0, 0, 0),"
            // kept as typed (the p mark) and a user material code below the catalogue range
            "        (2, 3, 'ep101', 'Mattone pieno', 50, 0, 0, 0, 0),"
            "        (2, 4, 'e050', 'Speciale', 50, 0, 0, 0, 0),"
            // zero thickness: not looked at
            "        (2, 5, 'e101', 'Mattone pieno', 0, 0, 0, 0, 0);")), "");
    }
    void TearDown() override { app.ImpostaLavoro(nullptr, nullptr); }
    db::Database& job() { return *finestra.doc.Conn(); }
    QVariantList strato(int codice, int numero) {
        const auto righe = db::LeggiRighe(db::Istruzione(QStringLiteral(
            "SELECT Permeanza50, Permeanza95, CapacitaTerm, MassaVol FROM StrStrati WHERE Codice=? AND Strato=?"), {codice, numero}), job());
        QVariantList r;
        for (const auto& c : righe) r << c.value(0);
        return r;
    }

    QTemporaryDir dir;
    ui::UiScriptata ui;
    clsBvMain app;
    test::FinestraDocumento finestra;
    std::unique_ptr<archivi::BvArch20> archivi;
    std::unique_ptr<archivi::ArchivioComponenti> gestore;
};

TEST_F(DatiStratiTest, CompletesFromTheArchiveAndListsWhatIsLeft) {
    ui.rispondi(ui::No);
    EXPECT_TRUE(DatiStratiVer(job(), *gestore, app));

    // The complete material takes every value of the archive.
    const QVariantList mattone = strato(1, 1);
    EXPECT_FLOAT_EQ(mattone[0].toFloat(), 5);
    EXPECT_FLOAT_EQ(mattone[1].toFloat(), 10);
    EXPECT_FLOAT_EQ(mattone[2].toFloat(), 0.84f);
    EXPECT_FLOAT_EQ(mattone[3].toFloat(), 1800);
    // The one without density gets the rest and keeps its own values.
    const QVariantList lana = strato(1, 2);
    EXPECT_FLOAT_EQ(lana[0].toFloat(), 1);
    EXPECT_FLOAT_EQ(lana[2].toFloat(), 1.03f);
    EXPECT_FLOAT_EQ(lana[3].toFloat(), 0);
    // Changed description, missing material, marked and special codes are left alone.
    EXPECT_FLOAT_EQ(strato(2, 1)[0].toFloat(), 0);
    EXPECT_FLOAT_EQ(strato(2, 3)[3].toFloat(), 0);
    EXPECT_FLOAT_EQ(strato(2, 5)[3].toFloat(), 0);

    const auto domande = ui.eventi(ui::EventoUi::Domanda);
    ASSERT_EQ(domande.size(), 1);
    EXPECT_EQ(domande[0].testo,
              QStringLiteral("Attenzione!\rNelle seguenti strutture vi sono alcuni materiali con dati mancanti\r"
                             "(Resistenze al vapore,Capacità Termica,Massa Volumica):\r\r"
                             "Struttura M1 - Materiale e102 \r"
                             "Struttura P3 - Materiale e103 (descrizione non corrispondente in archivio)\r"
                             "Struttura P3 - Materiale e150 (non presente in archivio)\r"
                             "\rVuoi accedere ora all'inserimento dei dati mancanti ?\r"
                             "Rispondendo No alcuni risultati non verranno calcolati correttamente."));
}

TEST_F(DatiStratiTest, YesAsksToOpenTheArchiveAndNothingLeftAsksNothing) {
    ui.rispondi(ui::Si);
    EXPECT_FALSE(DatiStratiVer(job(), *gestore, app));

    ASSERT_EQ(db::EseguiComando(job(), QStringLiteral("DELETE FROM StrStrati WHERE Codice=2 OR Strato=2"), 6), "");
    ui.pulisci();
    EXPECT_TRUE(DatiStratiVer(job(), *gestore, app)); // completed above: nothing to ask
    EXPECT_TRUE(ui.eventi(ui::EventoUi::Domanda).isEmpty());
}

TEST_F(DatiStratiTest, UserArchiveCodesReadTheUsersCopy) {
    StratoDaCompletare s;
    s.Codice = 1;
    s.Strato = 1;
    s.CodMateriale = QStringLiteral("u101");
    s.Descr = QStringLiteral("Mattone pieno");
    // The user's copy is made empty from the maker's layout: the material is not there.
    EXPECT_EQ(DatiStratiUpd(s, *gestore, app), MaterialeNonInArchivio);
    s.CodMateriale = QStringLiteral("101");
    EXPECT_EQ(DatiStratiUpd(s, *gestore, app), StratoCompleto);
}
