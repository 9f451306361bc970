// Statements kept prepared on the connection and the catalogue read table by table: the
// results must be those of a statement prepared afresh every time, also across changes of
// the schema, wrong value counts, failed statements and a reopened file.

#include "platform/db/ComandoPronto.h"
#include "platform/db/CostruttoreSql.h"
#include "platform/db/Dati.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Transazione.h"
#include "platform/db/support/DbProva.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace bv::db;

namespace {
const char* const Schema = R"(
CREATE TABLE Strati (Codice INTEGER, Strato SMALLINT, Materiale TEXT(10) COLLATE NOCASE CHECK ("Materiale" <> ''),
  Nota TEXT(10), Codice2 TEXT(5) CHECK ([Codice2]<>''), Spessore DOUBLE, Attivo BOOLEAN,
  PRIMARY KEY (Codice, Strato));
INSERT INTO Strati VALUES (1, 1, 'I501', NULL, 'a', 15, -1);
INSERT INTO Strati VALUES (1, 2, 'B501', NULL, 'b', 80, 0);
INSERT INTO Strati VALUES (2, 1, 'L501', NULL, 'c', 40, -1);
)";

const QString lettura = QStringLiteral("SELECT Materiale, Spessore, Attivo FROM Strati WHERE Codice=? ORDER BY Strato");

class IstruzioniTenuteTest : public ::testing::Test {
protected:
    Database db = prova::Memoria(QString::fromUtf8(Schema));
};
} // namespace

TEST_F(IstruzioniTenuteTest, TheSameTextWithOtherValuesReadsItsOwnRows) {
    struct Caso {
        int codice;
        QStringList materiali;
    };
    const Caso casi[] = {{1, {"I501", "B501"}}, {2, {"L501"}}, {3, {}}, {1, {"I501", "B501"}}};
    for (const Caso& c : casi) {
        EsitoLettura esito;
        const QList<QVariantList> r = LeggiRighe(Istruzione(lettura, {c.codice}), db, 0, &esito);
        QStringList letti;
        if (!r.isEmpty())
            for (const QVariant& v : r[0]) letti << v.toString();
        EXPECT_EQ(letti, c.materiali) << c.codice;
        EXPECT_EQ(esito.stato, c.materiali.isEmpty() ? NessunaRiga : LetturaRiuscita);
        // Booleans keep their field type on every use of the kept statement.
        if (!r.isEmpty()) { EXPECT_EQ(r[2][0].typeId(), QMetaType::Bool); }
    }
    // One row read of several leaves nothing open: a write goes through afterwards.
    EXPECT_EQ(LeggiValore(db, Istruzione(lettura, {1})).toString(), "I501");
    EXPECT_EQ(EseguiComando(db, Istruzione("UPDATE Strati SET Spessore=? WHERE Codice=? AND Strato=?", {20, 1, 1}), 1), "");
    EXPECT_EQ(LeggiNumero(db, Istruzione("SELECT Spessore FROM Strati WHERE Codice=? AND Strato=?", {1, 1})), 20.0);
}

TEST_F(IstruzioniTenuteTest, WrongValueCountsAndFailuresLeaveTheKeptStatementUsable) {
    ASSERT_EQ(LeggiRighe(Istruzione(lettura, {1}), db).value(0).size(), 2);
    EsitoLettura esito;
    EXPECT_TRUE(LeggiRighe(Istruzione(lettura, {1, 2}), db, 0, &esito).isEmpty());
    EXPECT_EQ(esito.stato, LetturaFallita);
    EXPECT_EQ(esito.errore, "L'istruzione ha 1 segnaposto ma 2 valori");
    // A statement of one row that changes two is undone, and runs again once corrected.
    const QString upd = QStringLiteral("UPDATE Strati SET Nota=? WHERE Codice=?");
    EXPECT_EQ(EseguiComando(db, Istruzione(upd, {"x", 1}), 1),
              "L'istruzione interessa 2 righe invece di 1: la modifica è stata annullata.");
    EXPECT_TRUE(LeggiValore(db, "SELECT Nota FROM Strati WHERE Codice=1 AND Strato=1").isNull());
    EXPECT_EQ(EseguiComando(db, Istruzione(upd, {"y", 2}), 1), "");
    // A constraint failure, then the same kept statement with good values.
    const QString ins = QStringLiteral("INSERT INTO Strati (Codice, Strato, Materiale, Codice2) VALUES (?, ?, ?, 'z')");
    EXPECT_NE(EseguiComando(db, Istruzione(ins, {2, 1, "X"}), 1), "");
    EXPECT_EQ(EseguiComando(db, Istruzione(ins, {2, 2, "X"}), 1), "");
    EXPECT_EQ(LeggiRighe(Istruzione(lettura, {2}), db).value(0), (QVariantList{"L501", "X"}));
}

TEST_F(IstruzioniTenuteTest, ASchemaChangeReachesKeptStatementsAndTheCatalogue) {
    const QString tutto = QStringLiteral("SELECT * FROM Strati WHERE Codice=? ORDER BY Strato");
    ASSERT_EQ(LeggiRighe(Istruzione(tutto, {1}), db).size(), 7);
    EXPECT_EQ(CreaCampo(db, "Strati", "Magg", dbBoolean, 0, true), "");
    const QList<QVariantList> r = LeggiRighe(Istruzione(tutto, {1}), db);
    ASSERT_EQ(r.size(), 8);
    EXPECT_EQ(r[7][0].typeId(), QMetaType::Bool); // the new column read by its field type
    // The table made again with another type: the kept statement's types follow.
    ASSERT_EQ(EseguiScript(db, "DROP TABLE Strati; CREATE TABLE Strati (Codice INTEGER, Strato SMALLINT, Materiale TEXT(10), "
                               "Spessore BOOLEAN, Attivo DOUBLE); INSERT INTO Strati VALUES (1, 1, 'M', 1, 1);"),
              "");
    const QList<QVariantList> dopo = LeggiRighe(Istruzione(lettura, {1}), db);
    ASSERT_EQ(dopo.size(), 3);
    EXPECT_EQ(dopo[1][0].typeId(), QMetaType::Bool);
    EXPECT_EQ(dopo[2][0].typeId(), QMetaType::Double);
    EXPECT_TRUE(db.Campo("strati", "materiale")->lunghezzaZero); // the new table has no check
}

TEST_F(IstruzioniTenuteTest, EmptyTextChecksAreFoundHoweverTheNameIsWritten) {
    struct Caso {
        const char* campo;
        bool lunghezzaZero;
    };
    const Caso casi[] = {{"Materiale", false}, {"[Materiale]", false}, {"Codice2", false}, {"Nota", true}};
    for (const Caso& c : casi) {
        const auto campo = db.Campo("[Strati]", c.campo);
        ASSERT_TRUE(campo.has_value()) << c.campo;
        EXPECT_EQ(campo->lunghezzaZero, c.lunghezzaZero) << c.campo;
    }
    EXPECT_FALSE(db.Campo("Strati", "Manca").has_value());
    EXPECT_FALSE(db.Campo("Manca", "Codice").has_value());
    EXPECT_EQ(db.Tabella("STRATI")->campi.size(), 7);
    EXPECT_TRUE(db.Tabelle().contains("Strati"));
}

TEST(IstruzioniTenuteFile, AClosedAndReopenedFileStartsAfresh) {
    QTemporaryDir dir;
    const QString percorso = dir.filePath("prova.db");
    for (int giro = 0; giro < 2; ++giro) {
        Database db;
        ASSERT_EQ(CreaDatabase(db, percorso), 0);
        if (giro == 0) { ASSERT_EQ(EseguiScript(db, "CREATE TABLE T (A INTEGER, B TEXT(5)); INSERT INTO T VALUES (1, 'uno');"), ""); }
        EXPECT_EQ(LeggiValore(db, Istruzione("SELECT B FROM T WHERE A=?", {1})).toString(), "uno");
        ChiudiOggetto(db);
        EXPECT_FALSE(LeggiValore(db, Istruzione("SELECT B FROM T WHERE A=?", {1})).isValid());
    }
}

// What is kept per schema version (the version itself inside a transaction, the builder's
// columns, the kept statements' columns, the catalogue) follows a change of the schema made
// through this connection, also one undone by a rollback, within one transaction.
TEST_F(IstruzioniTenuteTest, InsideATransactionTheKeptVersionFollowsChangesOfThisConnection) {
    const QString tutto = QStringLiteral("SELECT * FROM Strati WHERE Codice=? ORDER BY Strato");
    const auto scrivi = [&](const QString& nota) {
        CostruttoreSql b;
        b.CampoSql("Codice", 9, vbLong, true);
        b.CampoSql("Strato", 1, vbInteger);
        b.CampoSql("Materiale", "M", vbString);
        b.CampoSql("Codice2", "q", vbString);
        b.CampoSql("Extra", nota, vbString);
        return b.SqlInserimento(db, "Strati");
    };
    Transazione t(db);
    ASSERT_TRUE(t.Attiva());
    const int prima = db.VersioneSchema();
    ASSERT_EQ(LeggiRighe(Istruzione(tutto, {1}), db).size(), 7);
    EXPECT_EQ(scrivi("a").Errore(), "Campo sconosciuto: Strati.Extra");
    {
        // A column added inside a guard that is then undone: gone again for everything kept.
        Transazione interna(db);
        ASSERT_EQ(EseguiComando(db, "ALTER TABLE Strati ADD COLUMN Extra TEXT(3)", 0), "");
        EXPECT_NE(db.VersioneSchema(), prima);
        EXPECT_EQ(LeggiRighe(Istruzione(tutto, {1}), db).size(), 8);
        const Istruzione ins = scrivi("abcdef");
        ASSERT_TRUE(ins.Valida()) << ins.Errore().toStdString();
        EXPECT_EQ(ins.Valori().value(4).toString(), "abc"); // cut to TEXT(3)
        interna.Annulla();
    }
    EXPECT_EQ(db.VersioneSchema(), prima);
    EXPECT_EQ(LeggiRighe(Istruzione(tutto, {1}), db).size(), 7);
    EXPECT_EQ(scrivi("a").Errore(), "Campo sconosciuto: Strati.Extra");
    EXPECT_FALSE(db.Campo("Strati", "Extra").has_value());
    // Added again with another size through the builder's own routine: the new size holds.
    ASSERT_EQ(CreaCampo(db, "Strati", "Extra", dbText, 5), "");
    const Istruzione ins = scrivi("abcdef");
    ASSERT_TRUE(ins.Valida()) << ins.Errore().toStdString();
    EXPECT_EQ(ins.Valori().value(4).toString(), "abcde");
    EXPECT_EQ(EseguiComando(db, ins, 1), "");
    EXPECT_EQ(LeggiRighe(Istruzione(tutto, {9}), db).size(), 8);
    EXPECT_EQ(t.Conferma(), "");
    EXPECT_EQ(LeggiValore(db, "SELECT Extra FROM Strati WHERE Codice=9").toString(), "abcde");
}

// Between two transactions of this connection another connection may change the schema: the
// next transaction reads the version again, and what was kept for the old schema is made anew.
TEST(IstruzioniTenuteFile, AChangeByAnotherConnectionBetweenTransactionsIsSeen) {
    QTemporaryDir dir;
    const QString percorso = dir.filePath("prova.db");
    Database db, altra;
    ASSERT_EQ(CreaDatabase(db, percorso), 0);
    ASSERT_EQ(EseguiScript(db, "CREATE TABLE T (A INTEGER, B TEXT(5)); INSERT INTO T VALUES (1, 'uno');"), "");
    ASSERT_EQ(ApriDatabase(altra, percorso), 0);
    const QString tutto = QStringLiteral("SELECT * FROM T WHERE A=?");
    const auto scrivi = [&](int a) {
        CostruttoreSql b;
        b.CampoSql("A", a, vbLong, true);
        b.CampoSql("B", "abcdefgh", vbString);
        return b.SqlInserimento(db, "T");
    };
    int versione = -1;
    {
        Transazione t(db);
        versione = db.VersioneSchema();
        EXPECT_EQ(LeggiRighe(Istruzione(tutto, {1}), db).size(), 2);
        EXPECT_EQ(scrivi(2).Valori().value(1).toString(), "abcde");
        EXPECT_EQ(db.VersioneSchema(), versione);
        EXPECT_EQ(t.Conferma(), "");
    }
    // The other connection makes the table again with a wider text and one more column.
    ASSERT_EQ(EseguiScript(altra, "DROP TABLE T; CREATE TABLE T (A INTEGER, B TEXT(7), C DOUBLE);"
                                  " INSERT INTO T VALUES (1, 'uno', 2.5);"),
              "");
    {
        Transazione t(db);
        EXPECT_NE(db.VersioneSchema(), versione);
        const QList<QVariantList> r = LeggiRighe(Istruzione(tutto, {1}), db);
        ASSERT_EQ(r.size(), 3);
        EXPECT_EQ(r[2][0].toDouble(), 2.5);
        const Istruzione ins = scrivi(3);
        EXPECT_EQ(ins.Valori().value(1).toString(), "abcdefg");
        EXPECT_EQ(EseguiComando(db, ins, 1), "");
        EXPECT_EQ(t.Conferma(), "");
    }
    // And outside any transaction, with no guard of this connection at all.
    ASSERT_EQ(EseguiScript(altra, "ALTER TABLE T ADD COLUMN D INTEGER"), "");
    EXPECT_EQ(LeggiRighe(Istruzione(tutto, {1}), db).size(), 4);
    EXPECT_TRUE(db.Campo("T", "D").has_value());
}

// A forward-only recordset gives each field of the current row as the step found it, however
// late it is asked for and whatever was written meanwhile.
TEST_F(IstruzioniTenuteTest, AFieldAskedForLateIsTheValueOfItsStep) {
    Recordset rs;
    ASSERT_EQ(ApriRecordset(rs, "SELECT Codice, Strato, Materiale, Spessore FROM Strati ORDER BY Codice, Strato", db), RecordsetConRiga);
    EXPECT_EQ(rs.Valore(0).toInt(), 1);
    ASSERT_EQ(EseguiComando(db, Istruzione("UPDATE Strati SET Materiale='Z', Spessore=99 WHERE Codice=1 AND Strato=1"), 1), "");
    EXPECT_EQ(rs.Valore("Materiale").toString(), "I501");
    EXPECT_EQ(rs.Valore(3).toDouble(), 15.0);
    rs.MoveNext();
    EXPECT_EQ(rs.Valore(2).toString(), "B501");
    EXPECT_EQ(rs.Valore(2).toString(), "B501"); // asked twice
    rs.MoveNext();
    EXPECT_EQ(rs.Valore(3).toDouble(), 40.0);
    EXPECT_EQ(rs.Valore(1).toInt(), 1);
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
}

// A statement run row after row with new values: each run writes its own values, a failed run
// says why and leaves the statement usable, and a wrong count of values is refused.
TEST_F(IstruzioniTenuteTest, ACommandRunAgainWritesEachRunsValues) {
    ComandoPronto c(db, QStringLiteral("UPDATE Strati SET Spessore=?, Nota=? WHERE Codice=? AND Strato=?"), 4);
    struct Caso {
        QVariantList valori;
        int righe;
        bool errore;
    };
    const Caso casi[] = {
        {{12.5, QString("x"), 1, 1}, 1, false},
        {{QVariant(), QVariant(), 1, 2}, 1, false},
        {{7.0, QString("y"), 9, 9}, 0, false},         // no such row
        {{1.0, QString("troppo lungo per il campo"), 2}, 0, true}, // three values for four placeholders
        {{40.5, QString("z"), 2, 1}, 1, false},
    };
    for (const Caso& k : casi) {
        int righe = -1;
        const QString e = c.Esegui(k.valori, &righe);
        EXPECT_EQ(!e.isEmpty(), k.errore) << e.toStdString();
        EXPECT_EQ(righe, k.righe);
    }
    const QList<QVariantList> r = LeggiRighe(Istruzione("SELECT Spessore, Nota FROM Strati ORDER BY Codice, Strato"), db);
    ASSERT_EQ(r.value(0).size(), 3);
    EXPECT_EQ(r[0][0].toDouble(), 12.5);
    EXPECT_EQ(r[1][0].toString(), "x");
    EXPECT_FALSE(r[0][1].isValid());
    EXPECT_FALSE(r[1][1].isValid());
    EXPECT_EQ(r[0][2].toDouble(), 40.5);
    EXPECT_EQ(r[1][2].toString(), "z");
}

TEST_F(IstruzioniTenuteTest, ACommandThatBreaksAConstraintSaysSoAndRunsOnAfterwards) {
    ComandoPronto c(db, QStringLiteral("UPDATE Strati SET Materiale=? WHERE Codice=? AND Strato=?"), 3);
    EXPECT_EQ(c.Esegui({QString("M1"), 1, 1}), "");
    const QString e = c.Esegui({QString(""), 1, 2}); // CHECK (Materiale <> '')
    EXPECT_FALSE(e.isEmpty());
    EXPECT_EQ(db.Errore(), e);
    // Values bound one by one.
    c.LegaTesto(1, QStringLiteral("M3"));
    c.LegaIntero(2, 2);
    c.LegaIntero(3, 1);
    int righe = 0;
    EXPECT_EQ(c.Esegui(&righe), "");
    EXPECT_EQ(righe, 1);
    EXPECT_EQ(LeggiRighe(Istruzione("SELECT Materiale FROM Strati ORDER BY Codice, Strato"), db).value(0),
              QVariantList({QString("M1"), QString("B501"), QString("M3")}));
    // A text with a wrong count of placeholders is refused at its first run.
    ComandoPronto sbagliato(db, QStringLiteral("UPDATE Strati SET Materiale=? WHERE Codice=?"), 3);
    EXPECT_FALSE(sbagliato.Esegui({QString("X"), 1, 1}).isEmpty());
}
