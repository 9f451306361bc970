/*
 * Checks two database helpers of modBvMain on a fresh job database made in a temporary folder for
 * each test. SetUp creates the database, `script` runs SQL that must succeed, and `valore` reads
 * back one value to check. One test copies a row's fields through a SQL builder and inserts it
 * again; the other writes temperatures by building category into several tables.
 */
#include "shell/modBvMain.h"

#include "common/QtPrint.h"
#include "platform/db/Db.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bv;

class ModBvMainDb : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The assertion takes 0 as the success code of CreaDatabase; a failure here stops the test
        // before any table is created.
        ASSERT_EQ(db::CreaDatabase(lavoro, dir.filePath("Bv410.mdb")), 0);
    }
    // EseguiScript answers with an error text, so "" means every statement ran; a failed ASSERT
    // here only returns from this helper, not from the test.
    void script(const QString& sql) { ASSERT_EQ(db::EseguiScript(lavoro, sql), ""); }
    QVariant valore(const QString& sql) { return db::LeggiValore(lavoro, sql); }

    QTemporaryDir dir;
    db::Database lavoro;
};

TEST_F(ModBvMainDb, CopiaCampiRecordSkipsTheAutonumberAndFillsDefaults) {
    script("CREATE TABLE Ponti_T (Codice INTEGER PRIMARY KEY AUTOINCREMENT, P_T SMALLINT, Descr TEXT(50) COLLATE NOCASE,"
           " Nota TEXT(20) COLLATE NOCASE CHECK (Nota <> ''), Psi FLOAT, Attivo BOOLEAN, Data DATETIME);"
           "INSERT INTO Ponti_T (P_T, Descr, Nota, Psi, Attivo) VALUES (3, 'Pilastro d''angolo', 'n', 0.15, -1);");
    db::Recordset rs;
    ASSERT_EQ(db::ApriRecordset(rs, "SELECT * FROM Ponti_T", lavoro, db::dbOpenSnapshot), 0);
    db::CostruttoreSql b;
    CopiaCampiRecord(b, rs, rs);
    // Ponti_T has seven columns; leaving out the autonumber Codice gives 6, and Data is counted
    // although the row holds no value for it.
    EXPECT_EQ(b.Conta(), 6);
    EXPECT_FALSE(b.Contiene("Codice"));
    const QString errore = db::EseguiComando(lavoro, b.SqlInserimento(lavoro, "Ponti_T"), 1);
    EXPECT_EQ(errore, "");
    // The copy got a new number from the database, and the same values.
    EXPECT_EQ(valore("SELECT COUNT(*) FROM Ponti_T WHERE Descr='Pilastro d''angolo' AND Psi=0.15 AND Attivo=-1")
                  .toInt(), 2);
    // Because Codice was not copied, the database numbered the new row 2 after the original 1.
    EXPECT_EQ(valore("SELECT MAX(Codice) FROM Ponti_T").toInt(), 2);

    // A row without values: numbers 0, text "", a text refusing "" gets Null.
    db::Recordset vuoto;
    script("CREATE TABLE Altro (X INTEGER)");
    // The test expects ApriRecordset to answer 1, not 0, when the query finds no rows.
    ASSERT_EQ(db::ApriRecordset(vuoto, "SELECT X FROM Altro", lavoro, db::dbOpenSnapshot), 1);
    db::CostruttoreSql c;
    // The values come from the empty recordset, while the columns are those of Ponti_T, which the
    // checks below read back from the third row.
    CopiaCampiRecord(c, vuoto, rs);
    EXPECT_EQ(db::EseguiComando(lavoro, c.SqlInserimento(lavoro, "Ponti_T"), 1), "");
    EXPECT_EQ(valore("SELECT P_T FROM Ponti_T WHERE Codice=3").toInt(), 0);
    EXPECT_EQ(valore("SELECT Descr FROM Ponti_T WHERE Codice=3").toString(), "");
    EXPECT_TRUE(valore("SELECT Nota FROM Ponti_T WHERE Codice=3").isNull());
    EXPECT_EQ(valore("SELECT Attivo FROM Ponti_T WHERE Codice=3").toInt(), 0);
}

TEST_F(ModBvMainDb, ValoriCertificazioneRunsEveryStatementEvenWhenTablesAreMissing) {
    script("CREATE TABLE Calcoli (MAGG_ISOLANTI FLOAT, MAGG_NONISOLANTI FLOAT); INSERT INTO Calcoli VALUES (10, 20);"
           "CREATE TABLE Dati_Edificio (TEMP_INT FLOAT); INSERT INTO Dati_Edificio VALUES (19);"
           "CREATE TABLE Zone (TEMP_INT FLOAT, CATEG_DPR412 TEXT(10) COLLATE NOCASE);"
           "INSERT INTO Zone VALUES (15, 'E.1 (1)'); INSERT INTO Zone VALUES (15, 'E.8');"
           "CREATE TABLE bvgLocali (RICAMBI_INV_C FLOAT); INSERT INTO bvgLocali VALUES (1);");
    // The category is given with blanks around it and still matches the 'E.8' zone, which the
    // check at the zone table confirms.
    EXPECT_EQ(ValoriCertificazione(lavoro, " E.8 "), 18.0f);
    EXPECT_EQ(valore("SELECT TEMP_INT FROM Dati_Edificio").toDouble(), 18.0);
    EXPECT_EQ(ValoriCertificazione(lavoro, "E.1 (1)"), 20.0f);
    EXPECT_EQ(valore("SELECT MAGG_ISOLANTI + MAGG_NONISOLANTI FROM Calcoli").toDouble(), 200.0);
    EXPECT_EQ(valore("SELECT TEMP_INT FROM Dati_Edificio").toDouble(), 20.0);
    EXPECT_EQ(valore("SELECT TEMP_INT FROM Zone WHERE CATEG_DPR412='E.8'").toDouble(), 18.0);
    // After the second call the non-E.8 zone holds 20 while the E.8 zone keeps 18, so each call
    // writes only the zones of its own category.
    EXPECT_EQ(valore("SELECT TEMP_INT FROM Zone WHERE CATEG_DPR412<>'E.8'").toDouble(), 20.0);
    // The last statement runs although most tables before it do not exist.
    EXPECT_DOUBLE_EQ(valore("SELECT RICAMBI_INV_C FROM bvgLocali").toDouble(), 0.3);
}
