/*
 * Opens Recordset objects with ApriRecordset over an in-memory database built from Schema, and
 * checks what they read and how they move. ApriRecordset tells only "with a row" from "without a
 * row". Stato then separates an empty result from a failed one, and Errore gives the reason.
 * Reading or moving where there is no current row throws bv::ErroreRun. The tests also cover whole
 * rows handed out by Riga, the catalogue data on each field, a snapshot moving both ways, a table
 * opened by name, reading on after the database is closed, and the same query text opened twice or
 * again after a schema change.
 */
#include "platform/db/Recordset.h"

#include "platform/core/ErroreRun.h"
#include "platform/db/Dati.h"
#include "platform/db/Database.h"
#include "platform/db/support/DbProva.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace bv::db;

namespace {
// AUTOINCREMENT numbers the two StrOpache rows 1 and 2, and the StrStrati rows refer to those
// numbers. Interno stores true as -1. Agg holds a date with a time, a date without one, and a
// NULL. The CHECK on Nota is what gives that field lunghezzaZero false.
const char* const Schema = R"(
CREATE TABLE StrOpache (Codice INTEGER PRIMARY KEY AUTOINCREMENT, Descr TEXT(40) COLLATE NOCASE, Nota TEXT(10) CHECK (Nota <> ''));
CREATE TABLE StrStrati (
  Codice INTEGER REFERENCES StrOpache(Codice), Strato SMALLINT, Descr TEXT(40), Spessore FLOAT,
  Interno BOOLEAN NOT NULL DEFAULT 0, Agg DATETIME, PRIMARY KEY (Codice, Strato));
INSERT INTO StrOpache (Descr, Nota) VALUES ('Muro esterno', 'M'), ('Solaio', 'S');
INSERT INTO StrStrati VALUES (1, 1, 'Intonaco', 0.015, -1, '2026-01-31 10:00:00');
INSERT INTO StrStrati VALUES (1, 2, 'Mattone', 0.25, 0, NULL);
INSERT INTO StrStrati VALUES (2, 1, 'Massetto', 0.05, 0, '2025-06-01');
)";

// gtest makes a new fixture for every test, so each test starts with its own database and an
// unopened recordset.
class RecordsetTest : public ::testing::Test {
protected:
    Database db = prova::Memoria(QString::fromUtf8(Schema));
    Recordset rs;
};
} // namespace

TEST_F(RecordsetTest, ForwardOnlyReadsRowByRow) {
    // With no type given, the recordset reads forward only; the MovePrevious that throws in
    // SnapshotMovesBothWays shows this.
    ASSERT_EQ(ApriRecordset(rs, "SELECT * FROM StrStrati ORDER BY Codice, Strato", db), RecordsetConRiga);
    EXPECT_EQ(rs.Stato(), StatoConRighe);
    ASSERT_EQ(rs.ContaCampi(), 6);
    QStringList descr;
    while (!rs.Eof()) {
        // Field names are found whatever their case: "DESCR" reads Descr.
        descr << rs.Valore(QStringLiteral("DESCR")).toString();
        rs.MoveNext();
    }
    EXPECT_EQ(descr, (QStringList{QStringLiteral("Intonaco"), QStringLiteral("Mattone"), QStringLiteral("Massetto")}));
    EXPECT_EQ(rs.RecordCount(), 3);
    // Once Eof is reached, a field read throws, and so does another MoveNext.
    EXPECT_THROW(rs.Valore(0), bv::ErroreRun);
    EXPECT_THROW(rs.MoveNext(), bv::ErroreRun);
    ChiudiOggetto(rs);
    EXPECT_FALSE(rs.Aperto());
}

TEST_F(RecordsetTest, ValuesComeInTheirFieldTypes) {
    ASSERT_EQ(ApriRecordset(rs, "SELECT Strato, Spessore, Interno, Agg, Descr FROM StrStrati WHERE Codice=1 ORDER BY Strato", db),
              RecordsetConRiga);
    EXPECT_EQ(rs[QStringLiteral("Strato")], QVariant(1));
    EXPECT_EQ(rs[QStringLiteral("spessore")], QVariant(0.015));
    // The -1 stored in the BOOLEAN column comes back as true, and the DATETIME text comes back as
    // a QDateTime.
    EXPECT_EQ(rs[QStringLiteral("Interno")], QVariant(true));
    EXPECT_EQ(rs[QStringLiteral("Agg")], QVariant(QDateTime(QDate(2026, 1, 31), QTime(10, 0))));
    EXPECT_EQ(rs[4], QVariant(QStringLiteral("Intonaco")));
    rs.MoveNext();
    EXPECT_EQ(rs[QStringLiteral("Interno")], QVariant(false));
    // A NULL field gives an invalid QVariant.
    EXPECT_FALSE(rs[QStringLiteral("Agg")].isValid());

    try {
        rs.Valore(QStringLiteral("Manca"));
        FAIL() << "an unknown field must throw";
    } catch (const bv::ErroreRun& e) {
        EXPECT_EQ(e.numero(), err::ElementoNonTrovato);
    }
}

// A row handed out whole holds the values of its own row, in their field types, whether its
// fields were asked for before or not, and keeps them once the recordset moves on: the next
// row is read into a row of its own, for a forward-only recordset and for a snapshot alike.
TEST_F(RecordsetTest, AWholeRowKeepsItsValuesAfterTheRecordsetMovesOn) {
    const char* const sql = "SELECT Strato, Spessore, Interno, Agg, Descr FROM StrStrati WHERE Codice=1 ORDER BY Strato";
    const QVariantList primaAttesa{QVariant(1), QVariant(0.015), QVariant(true), QVariant(QDateTime(QDate(2026, 1, 31), QTime(10, 0))),
                                   QVariant(QStringLiteral("Intonaco"))};
    // Both kinds of recordset must pass the same checks.
    for (const int tipo : {dbOpenForwardOnly, dbOpenSnapshot}) {
        SCOPED_TRACE(tipo);
        ASSERT_EQ(ApriRecordset(rs, sql, db, tipo), RecordsetConRiga);
        // One field asked for first: the row still gives every field once.
        EXPECT_EQ(rs.Valore(1), QVariant(0.015));
        const QVariantList prima = rs.Riga();
        EXPECT_EQ(prima, primaAttesa);
        rs.MoveNext();
        const QVariantList seconda = rs.Riga();
        // prima is checked again after MoveNext: the row handed out earlier does not change when
        // the next row is read.
        EXPECT_EQ(prima, primaAttesa);
        ASSERT_EQ(seconda.size(), 5);
        EXPECT_EQ(seconda[0], QVariant(2));
        EXPECT_EQ(seconda[2], QVariant(false));
        EXPECT_FALSE(seconda[3].isValid());
        EXPECT_EQ(seconda[4], QVariant(QStringLiteral("Mattone")));
        // The fields asked one by one after a whole row are the same.
        EXPECT_EQ(rs.Valore(4), QVariant(QStringLiteral("Mattone")));
        EXPECT_EQ(rs.Valore(1), QVariant(0.25));
        rs.MoveNext();
        EXPECT_TRUE(rs.Eof());
        EXPECT_THROW(rs.Riga(), bv::ErroreRun);
        ChiudiOggetto(rs);
    }
}

TEST_F(RecordsetTest, FieldsCarryTheCatalogue) {
    ASSERT_EQ(ApriRecordset(rs, "SELECT o.Codice, o.Descr, o.Nota, s.Descr AS Strato, s.Spessore * 2 AS Doppio "
                                "FROM StrOpache o INNER JOIN StrStrati s ON s.Codice = o.Codice",
                            db),
              RecordsetConRiga);
    const auto& campi = rs.Campi();
    ASSERT_EQ(campi.size(), 5);
    // The AUTOINCREMENT key is marked as autonumbering, and its type is dbLong.
    EXPECT_TRUE(campi[0].autonumerazione);
    EXPECT_EQ(campi[0].tipo, dbLong);
    EXPECT_EQ(campi[1].tipo, dbText);
    EXPECT_EQ(campi[1].dimensione, 40);
    // Nota has a CHECK against empty text, so it takes no empty text; StrStrati.Descr has no such
    // check, so it does.
    EXPECT_FALSE(campi[2].lunghezzaZero);
    EXPECT_TRUE(campi[3].lunghezzaZero);
    EXPECT_EQ(campi[3].nome, QStringLiteral("Strato"));
    EXPECT_EQ(campi[3].tabella, QStringLiteral("StrStrati"));
    // A computed column has no declared type, so its type is dbSconosciuto.
    EXPECT_EQ(campi[4].tipo, dbSconosciuto);
    // "Tabella.Campo" finds the field of that table in a join.
    EXPECT_EQ(rs.IndiceCampo(QStringLiteral("StrStrati.Descr")), 3);
    EXPECT_EQ(rs.IndiceCampo(QStringLiteral("strOpache.descr")), 1);
    EXPECT_EQ(rs.IndiceCampo(QStringLiteral("Altro.Descr")), -1);
}

TEST_F(RecordsetTest, SnapshotMovesBothWays) {
    ASSERT_EQ(ApriRecordset(rs, "SELECT Strato FROM StrStrati WHERE Codice=1 ORDER BY Strato", db, dbOpenSnapshot),
              RecordsetConRiga);
    // Right after it opens, the snapshot already counts both rows.
    EXPECT_EQ(rs.RecordCount(), 2);
    rs.MoveLast();
    EXPECT_EQ(rs[0], QVariant(2));
    rs.MovePrevious();
    EXPECT_EQ(rs[0], QVariant(1));
    // Moving back from the first row reaches Bof, and a field read there throws.
    rs.MovePrevious();
    EXPECT_TRUE(rs.Bof());
    EXPECT_THROW(rs.Valore(0), bv::ErroreRun);
    rs.MoveFirst();
    EXPECT_EQ(rs[0], QVariant(1));
    rs.MoveNext();
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());

    Recordset avanti;
    ASSERT_EQ(ApriRecordset(avanti, "SELECT Strato FROM StrStrati", db), RecordsetConRiga);
    avanti.MoveNext();
    // A forward-only recordset refuses to move back even when there is an earlier row.
    EXPECT_THROW(avanti.MovePrevious(), bv::ErroreRun);
}

TEST_F(RecordsetTest, EmptyAndFailedQueries) {
    EXPECT_EQ(ApriRecordset(rs, "SELECT * FROM StrStrati WHERE Codice=9", db), RecordsetSenzaRiga);
    EXPECT_EQ(rs.Stato(), StatoVuoto);
    EXPECT_TRUE(rs.Eof());
    EXPECT_TRUE(rs.Errore().isEmpty());
    // An empty result still knows its six fields.
    EXPECT_EQ(rs.ContaCampi(), 6) << "an empty recordset still knows its fields";

    EXPECT_EQ(ApriRecordset(rs, "SELECT * FROM Strati", db, dbOpenSnapshot), RecordsetSenzaRiga);
    // A missing table also gives "without a row"; only Stato marks it as failed.
    EXPECT_EQ(rs.Stato(), StatoFallito);
    EXPECT_TRUE(rs.Errore().contains(QStringLiteral("Strati")));

    // A failure while reading the first rows counts as a failed query.
    EXPECT_EQ(ApriRecordset(rs, "SELECT CInt(Strato * 40000) FROM StrStrati", db), RecordsetSenzaRiga);
    EXPECT_EQ(rs.Stato(), StatoFallito);
    EXPECT_FALSE(rs.Errore().isEmpty());
}

TEST_F(RecordsetTest, TableByName) {
    ASSERT_EQ(ApriRecordset(rs, "strOPACHE", db, dbOpenTable), RecordsetConRiga);
    EXPECT_EQ(rs.ContaCampi(), 3);
    // A table name followed by more text is not opened as a table, and the open fails.
    EXPECT_EQ(ApriRecordset(rs, "StrOpache; DELETE FROM StrOpache", db, dbOpenTable), RecordsetSenzaRiga);
    EXPECT_EQ(rs.Stato(), StatoFallito);
}

TEST_F(RecordsetTest, StaysReadableAfterItsDatabaseIsClosed) {
    ASSERT_EQ(ApriRecordset(rs, "SELECT Strato FROM StrStrati ORDER BY Codice, Strato", db), RecordsetConRiga);
    // The recordset goes on reading its rows after its database is closed.
    ChiudiOggetto(db);
    rs.MoveNext();
    EXPECT_EQ(rs[0], QVariant(2));
    rs.Chiudi();
}

TEST_F(RecordsetTest, AQueryOpenedAgainOrTwiceAtOnceReadsItsOwnRowsAndTheSchemaOfNow) {
    const Istruzione sql("SELECT * FROM StrStrati WHERE Codice=? ORDER BY Strato", {1});
    ASSERT_EQ(ApriRecordset(rs, sql, db), RecordsetConRiga);
    // Two recordsets of the same text, open at once with different values, each read their own
    // rows.
    Recordset secondo; // the same text while the first is still reading
    ASSERT_EQ(ApriRecordset(secondo, Istruzione(sql.Sql(), {2}), db), RecordsetConRiga);
    EXPECT_EQ(secondo[QStringLiteral("Descr")], QVariant(QStringLiteral("Massetto")));
    EXPECT_EQ(rs[QStringLiteral("Descr")], QVariant(QStringLiteral("Intonaco")));
    rs.MoveNext();
    EXPECT_EQ(rs[QStringLiteral("Descr")], QVariant(QStringLiteral("Mattone")));
    rs.Chiudi();
    secondo.Chiudi();

    // Opened again after a column was added: the "*" and the fields' catalogue data follow.
    ASSERT_EQ(CreaCampo(db, QStringLiteral("StrStrati"), QStringLiteral("Lambda"), dbDouble), QString());
    // When the query is opened again after CreaCampo, "*" includes Lambda, with its type. The
    // existing rows hold NULL in it, read as an invalid QVariant.
    ASSERT_EQ(ApriRecordset(rs, sql, db), RecordsetConRiga);
    ASSERT_TRUE(rs.EsisteCampo(QStringLiteral("lambda")));
    EXPECT_EQ(rs.Campo(rs.IndiceCampo(QStringLiteral("Lambda"))).tipo, dbDouble);
    EXPECT_EQ(rs.ContaCampi(), 7);
    EXPECT_FALSE(rs[QStringLiteral("Lambda")].isValid());
    rs.Chiudi();
    ASSERT_EQ(ApriRecordset(rs, sql, db), RecordsetConRiga); // a third time, from the kept statement
    // Strato is SMALLINT, so its field type is dbInteger.
    EXPECT_EQ(rs.Campo(1).tipo, dbInteger);
    EXPECT_EQ(rs[QStringLiteral("Spessore")], QVariant(0.015));
}
