// Deleting structures, thermal bridges, shading objects and plans of a small job: the uses
// counted in the question, the uses cleaned, the rows of elevations and rooms numbered
// again, refusals while an element is still used, and a failure half-way that leaves the
// whole job as it was.
#include "common/ProgrammaProva.h"
#include "common/QtPrint.h"
#include "platform/db/Db.h"
#include "shell/EliminazioniLavoro.h"
#include "shell/Programma.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace bv;
using namespace bv::test;

namespace {

// Structures are rows of StrOpache identified by Codice, while elevations, rooms and modules name
// them by kind and NumStr; plans name them as kind letter plus number in text, so P1 and P12 are
// different floors.
const char* const kFixture = R"SQL(
INSERT INTO StrOpache (Codice, TipoStr, NumStr, Descr) VALUES
  (1, 'M', 5, 'Muro esterno'), (2, 'M', 6, 'Muro interno'), (3, 'P', 1, 'Pavimento'), (4, 'P', 12, 'Solaio'),
  (5, 'S', 1, 'Soffitto');
INSERT INTO StrStrati (Codice, Strato, Descr) VALUES (1, 1, 'a'), (1, 2, 'b'), (2, 1, 'c'), (3, 1, 'd'), (5, 1, 'e');
-- Elevation 10: wall 5 twice, a window with shading 1, wall 6. Elevation 11: wall 6, floor 5,
-- a window after a gap in the numbering.
INSERT INTO Prospetti (ID_PROSPETTO, PROGR, TIPO_ELEMENTO, ID_ELEMENTO, ID_OMBR) VALUES
  (10, 1, 'M', 5, 0), (10, 2, 'F', 3, 1), (10, 3, 'M', 5, 0), (10, 4, 'M', 6, 0),
  (11, 1, 'M', 6, 0), (11, 2, 'P', 5, 0), (11, 4, 'F', 2, 0);
-- Room 7: a window, wall 5, wall 6, thermal bridge 1.
INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO) VALUES
  (7, 1, 'F', 1), (7, 2, 'M', 5), (7, 3, 'M', 6), (7, 4, 'Z', 1);
INSERT INTO Prosp_Loc_NR (ID, PROGR, TIPO_ELEMENTO, ID_ELEMENTO) VALUES (3, 1, 'M', 6);
-- Window modules: the first hangs on wall 5 and has its box in wall 5, the second on wall 6.
INSERT INTO Moduli (H_Muro, Muro, H_cass, P_cass, Cass, Win, Fin) VALUES
  (1.2, 5, 0.3, 0, 5, 1, 1), (1.0, 6, 0, 0, 6, 2, 1);
INSERT INTO igDatiPiano (ID_PIANO, PAVIMENTO, SOFFITTO, PIANO, DESCRIZIONE) VALUES
  (1, 'P1', 'S1', 0, 'Terra'), (2, 'P12', 'S1', 1, 'Primo'), (3, 'P12', '', 2, 'Secondo');
INSERT INTO Ponti_T (P_T, Descrizione) VALUES (1, 'Angolo'), (2, 'Pilastro');
INSERT INTO Ombre (ID, Descrizione) VALUES (1, 'Balcone'), (2, 'Edificio vicino');
INSERT INTO Ombr_ostruz (ID, Mese) VALUES (1, 1), (2, 1), (2, 2);
)SQL";

// The tables the snapshot reads, in a fixed order, so two snapshots compare row by row.
const QStringList kTabelle{"StrOpache", "StrStrati", "Prospetti", "Prospetti_Locali", "Prosp_Loc_NR", "Moduli",
                           "igDatiPiano", "Ponti_T", "Ombre", "Ombr_ostruz"};

} // namespace

class Eliminazioni : public ::testing::Test, protected ProgrammaProva {
protected:
    Eliminazioni() : ProgrammaProva({.archivi = false, .lavoro = Lavoro::SoloFinestra}) {}
    void SetUp() override {
        ASSERT_TRUE(Pronto()) << Errore().toStdString();
        app.ApriLavoro(CreaLavoro("Prova.E01"));
        ASSERT_NE(finestra.doc.Conn(), nullptr);
        ASSERT_EQ(db::EseguiScript(Db(), QString::fromUtf8(kFixture)), "");
        ui.pulisci();
    }
    // The job's connection is closed after every test.
    void TearDown() override { finestra.doc.ChiudiConnessione(); }
    db::Database& Db() { return *finestra.doc.Conn(); }

    // The rows of a table as text, in a fixed order.
    QStringList Righe(const QString& tabella, const QString& campi, const QString& ordine) {
        QStringList righe;
        const QList<QVariantList> r = db::LeggiRighe("SELECT " + campi + " FROM " + tabella + " ORDER BY " + ordine, Db());
        for (int i = 0; !r.isEmpty() && i < r[0].size(); ++i) {
            QStringList valori;
            for (const QVariantList& campo : r) valori << db::TestoValore(campo[i]);
            righe << valori.join('|');
        }
        return righe;
    }
    // Every row of every table touched by the deletions.
    QStringList Istantanea() {
        QStringList tutto;
        // Each table name is followed by its rows in rowid order, so a row that moves between
        // tables or changes order shows up.
        for (const QString& t : kTabelle) tutto << t << Righe(t, "*", "rowid");
        return tutto;
    }
    // The trigger aborts any delete on the given table, making a deletion fail part way; its name
    // guasto is what lets a test drop it again.
    void Guasto(const QString& tabella) {
        ASSERT_EQ(db::EseguiComando(Db(), "CREATE TRIGGER guasto BEFORE DELETE ON " + tabella +
                                              " BEGIN SELECT RAISE(ABORT, 'guasto simulato'); END",
                                    0),
                  "");
    }
};

TEST_F(Eliminazioni, AWallInElevationsRoomsAndModulesIsAskedForThenCleanedAndTheRowsNumberedAgain) {
    // Answers are queued in the order the questions come: the first confirms the delete, the
    // second confirms it although the wall is used.
    ui.rispondi(ui::Si); // delete the selected row
    ui.rispondi(ui::Si); // although it is used
    // {1} holds the Codice of the selected rows, {5} their NumStr; the uses are looked up by kind
    // M and number 5.
    EliminaStrutture(finestra.doc, "M", {1}, {5});

    // Wall 5 is twice in elevation 10 and once in room 7, and the first module holds it both as
    // wall and as box, which counts 2 in the modules.
    const QStringList domande = ui.messaggi();
    ASSERT_EQ(domande.size(), 2);
    EXPECT_EQ(domande[1], "Attenzione!\r\nLe strutture che si stanno eliminando sono inserite : \r\n"
                          "2 volte in Prospetti Edificio\r\n1 volte in Locali\r\n0 volte in Locali non riscaldati\r\n"
                          "2 volte in Moduli\r\n\r\n0 volte in Piani\r\n\r\nEliminare comunque ?");

    // Elevation 10 keeps the window and wall 6, numbered 1 and 2; elevation 11 loses nothing
    // (the floor numbered 5 is another kind) and its gap is closed; room 7 keeps three rows.
    EXPECT_EQ(Righe("Prospetti", "ID_PROSPETTO, PROGR, TIPO_ELEMENTO, ID_ELEMENTO", "ID_PROSPETTO, PROGR"),
              QStringList({"10|1|F|3", "10|2|M|6", "11|1|M|6", "11|2|P|5", "11|3|F|2"}));
    // Room 7 loses wall 5 at position 2, and the following rows move up to close the gap.
    EXPECT_EQ(Righe("Prospetti_Locali", "ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO", "ID_LOCALE, PROGR"),
              QStringList({"7|1|F|1", "7|2|M|6", "7|3|Z|1"}));
    EXPECT_EQ(Righe("Prosp_Loc_NR", "ID, PROGR, ID_ELEMENTO", "ID"), QStringList({"3|1|6"}));
    // The module keeps its window, without its wall and its box.
    EXPECT_EQ(Righe("Moduli", "H_Muro, Muro, H_cass, P_cass, Cass, Win", "Win"),
              QStringList({"0|0|0|0|0|1", "1|6|0|0|6|2"}));
    EXPECT_EQ(Righe("StrOpache", "Codice", "Codice"), QStringList({"2", "3", "4", "5"}));
    EXPECT_EQ(Righe("StrStrati", "Codice, Strato", "Codice, Strato"), QStringList({"2|1", "3|1", "5|1"}));
    // A completed deletion raises both flags; the refused and failed cases show Update staying
    // false.
    EXPECT_TRUE(finestra.doc.Update);
    EXPECT_TRUE(finestra.doc.RefreshGrid);
}

// A No to the first question stops before the second is asked; a Yes then No is asked twice and
// still changes nothing.
TEST_F(Eliminazioni, AnsweringNoToEitherQuestionChangesNothing) {
    const QStringList prima = Istantanea();
    ui.rispondi(ui::No);
    EliminaStrutture(finestra.doc, "M", {1}, {5});
    EXPECT_EQ(ui.messaggi().size(), 1);
    ui.rispondi(ui::Si);
    ui.rispondi(ui::No);
    EliminaStrutture(finestra.doc, "M", {1}, {5});
    EXPECT_EQ(Istantanea(), prima);
    EXPECT_FALSE(finestra.doc.Update);
}

TEST_F(Eliminazioni, FloorsAndCeilingsInPlansAreTakenOutOfThoseOnly) {
    // Floor number 1 is "P1" in plan 1; "P12" of the other plans is another floor.
    ui.rispondi(ui::Si);
    ui.rispondi(ui::Si);
    // Floor Codice 3 has number 1, so only the exact text P1 of plan 1 is a use and is emptied.
    EliminaStrutture(finestra.doc, "P", {3}, {1});
    EXPECT_TRUE(ui.messaggi().last().contains("0 volte in Moduli\r\n\r\n1 volte in Piani"));
    EXPECT_EQ(Righe("igDatiPiano", "ID_PIANO, PAVIMENTO, SOFFITTO", "ID_PIANO"),
              QStringList({"1||S1", "2|P12|S1", "3|P12|"}));

    ui.rispondi(ui::Si);
    ui.rispondi(ui::Si);
    // Ceiling number 1 is S1 in plans 1 and 2, hence 2 uses, both emptied; plan 3 already had
    // none.
    EliminaStrutture(finestra.doc, "S", {5}, {1});
    EXPECT_TRUE(ui.messaggi().last().contains("2 volte in Piani"));
    EXPECT_EQ(Righe("igDatiPiano", "ID_PIANO, PAVIMENTO, SOFFITTO", "ID_PIANO"), QStringList({"1||", "2|P12|", "3|P12|"}));
    EXPECT_EQ(Righe("StrOpache", "Codice", "Codice"), QStringList({"1", "2", "4"}));
}

TEST_F(Eliminazioni, AStructureNobodyUsesGoesWithOneQuestion) {
    // Wall 99 appears nowhere, so only the first question is asked and a single answer is queued.
    ASSERT_EQ(db::EseguiComando(Db(), "INSERT INTO StrOpache (Codice, TipoStr, NumStr) VALUES (6, 'M', 99)", 1), "");
    ui.rispondi(ui::Si);
    EliminaStrutture(finestra.doc, "M", {6}, {99});
    EXPECT_EQ(ui.messaggi(), QStringList({"Verranno eliminate le righe selezionate (1)! Proseguire ?"}));
    EXPECT_EQ(Righe("StrOpache", "Codice", "Codice"), QStringList({"1", "2", "3", "4", "5"}));
}

TEST_F(Eliminazioni, AFailureHalfWayLeavesEveryTableAsItWas) {
    // The layers cannot be deleted: the elevations, rooms and modules were already cleaned
    // and the structure deleted when the failure comes.
    Guasto("StrStrati");
    // Every table is compared whole, since the earlier steps had already changed elevations,
    // rooms, modules and StrOpache when the failure came.
    const QStringList prima = Istantanea();
    ui.rispondi(ui::Si);
    ui.rispondi(ui::Si);
    EliminaStrutture(finestra.doc, "M", {1}, {5});
    EXPECT_EQ(Istantanea(), prima);
    // Exactly one message follows the two questions: the warning heading with the database's error
    // text.
    ASSERT_EQ(ui.eventi(ui::EventoUi::Messaggio).size(), 1);
    EXPECT_TRUE(ui.eventi(ui::EventoUi::Messaggio)[0].testo.startsWith("Attenzione!\r\n"));
    EXPECT_TRUE(ui.eventi(ui::EventoUi::Messaggio)[0].testo.contains("guasto simulato"));
    EXPECT_FALSE(finestra.doc.Update);
}

TEST_F(Eliminazioni, AStructureThatIsNoLongerThereFailsWithoutTouchingTheOthers) {
    // Two rows selected, one of them deleted meanwhile: fewer rows than selected.
    ASSERT_EQ(db::EseguiComando(Db(), "DELETE FROM StrOpache WHERE Codice = 2", 1), "");
    const QStringList prima = Istantanea();
    ui.rispondi(ui::Si);
    ui.rispondi(ui::Si);
    // Deleting fewer rows than were selected fails the whole operation, so structure 1 and the
    // uses of wall 5 stay as well.
    EliminaStrutture(finestra.doc, "M", {1, 2}, {5, 6});
    EXPECT_EQ(Istantanea(), prima);
}

TEST_F(Eliminazioni, ThermalBridgesStillUsedInRoomsAreRefused) {
    const QStringList prima = Istantanea();
    ui.rispondi(ui::Si);
    // Bridge 1 sits in room 7 as the Z row, so the deletion is refused after the question and
    // nothing changes; bridge 2 is used nowhere and goes.
    EliminaPontiTermici(finestra.doc, {1});
    EXPECT_EQ(Istantanea(), prima);
    EXPECT_EQ(ui.eventi(ui::EventoUi::Messaggio).last().testo,
              "Attenzione!\r\nQualche ponte termico che si stà eliminando è inserito nei Locali.");

    ui.rispondi(ui::Si);
    EliminaPontiTermici(finestra.doc, {2});
    EXPECT_EQ(Righe("Ponti_T", "P_T", "P_T"), QStringList({"1"}));
    EXPECT_TRUE(finestra.doc.Update);
}

TEST_F(Eliminazioni, ShadingStillUsedInElevationsIsRefusedAndAFreeOneGoesWithItsMonths) {
    ui.rispondi(ui::Si);
    // Shading 1 is the ID_OMBR of the window in elevation 10, so it is refused; shading 2 goes
    // together with its two month rows in Ombr_ostruz.
    EliminaOmbre(finestra.doc, {1});
    EXPECT_EQ(ui.eventi(ui::EventoUi::Messaggio).last().testo,
              "Attenzione!\r\nQualche Ombreggiamento che si stà eliminando è inserito nei Prospetti.");
    EXPECT_EQ(Righe("Ombre", "ID", "ID"), QStringList({"1", "2"}));

    ui.rispondi(ui::Si);
    EliminaOmbre(finestra.doc, {2});
    EXPECT_EQ(Righe("Ombre", "ID", "ID"), QStringList({"1"}));
    EXPECT_EQ(Righe("Ombr_ostruz", "ID, Mese", "ID, Mese"), QStringList({"1|1"}));
}

TEST_F(Eliminazioni, PlansGoWithTheirDrawingFoldersOnlyWhenTheirRowsWent) {
    // Each plan's drawing folder PIANO plus its number lies under the job's NomeTemp folder.
    const QString copia = QDir(finestra.doc.NomeTemp).absolutePath();
    for (int piano : {1, 2, 3}) {
        ASSERT_TRUE(QDir().mkpath(copia + QString("/PIANO%1").arg(piano)));
        QFile f(copia + QString("/PIANO%1/pianta.dxf").arg(piano));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    Guasto("igDatiPiano");
    ui.rispondi(ui::Si);
    // With the trigger blocking the delete, the plan rows stay and so do all three folders:
    // folders go only after their rows went.
    EliminaPiani(finestra.doc, {1, 2});
    EXPECT_EQ(Righe("igDatiPiano", "ID_PIANO", "ID_PIANO"), QStringList({"1", "2", "3"}));
    for (int piano : {1, 2, 3}) EXPECT_TRUE(QDir(copia + QString("/PIANO%1").arg(piano)).exists()) << piano;

    ASSERT_EQ(db::EseguiComando(Db(), "DROP TRIGGER guasto", 0), "");
    ui.rispondi(ui::Si);
    // Without the trigger plans 1 and 2 go with their folders, while plan 3 and the file in its
    // folder are untouched.
    EliminaPiani(finestra.doc, {1, 2});
    EXPECT_EQ(Righe("igDatiPiano", "ID_PIANO", "ID_PIANO"), QStringList({"3"}));
    EXPECT_FALSE(QDir(copia + "/PIANO1").exists());
    EXPECT_FALSE(QDir(copia + "/PIANO2").exists());
    EXPECT_TRUE(QFile::exists(copia + "/PIANO3/pianta.dxf"));
}

TEST_F(Eliminazioni, RenumberingClosesGapsInEveryGroupInTheirOldOrder) {
    // Duplicate and missing numbers in one room: the rows keep their order and get 1, 2, 3.
    ASSERT_EQ(db::EseguiScript(Db(), "DELETE FROM Prospetti_Locali;"
                                     "INSERT INTO Prospetti_Locali (ID_LOCALE, PROGR, TIPO_ELEMENTO, ID_ELEMENTO) VALUES "
                                     "(8, 2, 'F', 1), (8, 2, 'F', 2), (8, 5, 'M', 9), (8, 9, 'F', 3), (9, 3, 'M', 9);"),
              "");
    // DeleteStrutt is called directly here, inside a transaction that the test confirms itself.
    db::Transazione t(Db());
    ASSERT_EQ(DeleteStrutt(Db(), "Prospetti_Locali", "M", {9}), "");
    ASSERT_EQ(t.Conferma(), "");
    EXPECT_EQ(Righe("Prospetti_Locali", "ID_LOCALE, PROGR, ID_ELEMENTO", "ID_LOCALE, PROGR"),
              QStringList({"8|1|1", "8|2|2", "8|3|3"}));
    // StrOpache is not a table DeleteStrutt handles, so it returns an error text.
    EXPECT_NE(DeleteStrutt(Db(), "StrOpache", "M", {9}), "");
}
