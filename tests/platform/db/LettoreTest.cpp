#include "platform/db/Dati.h"
#include "platform/db/Database.h"
#include "platform/db/Lettore.h"
#include "platform/db/Sqlite.h"
#include "platform/db/support/DbProva.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace bv::db;

namespace {
// One column of every classic type; each row stores its values in another storage class, as
// old files and hand edits leave them (a real in a whole-number column, numbers in a text
// column, texts in number columns, a boolean stored as -1).
const char* const Schema = R"(
CREATE TABLE Valori (
  ID INTEGER PRIMARY KEY,
  Flag BOOLEAN, Intero SMALLINT, Lungo INTEGER, Reale FLOAT, Doppio DOUBLE, Valuta CURRENCY,
  Testo TEXT(20), Data DATETIME
);
INSERT INTO Valori VALUES (1, -1, 7, 123456789012, 0.1, 2.5, 10.25, 'abc', '2024-05-06 07:08:09');
INSERT INTO Valori VALUES (2, 0, 7.5, -3, 4, -0.0, 3, 42, 45000);
INSERT INTO Valori VALUES (3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO Valori VALUES (4, 2.5, ' 12 ', '1e3', 'x', ' 3.5', '', '7.25', 45000.5);
)";
const char* const Query = "SELECT Flag, Intero, Lungo, Reale, Doppio, Valuta, Testo, Data, ID * 2, "
                          "Reale + 1 FROM Valori WHERE ID=?";

// The number of a field as the reading routines give it: LeggiRighe, then QVariant::toDouble.
double comeLeggiRighe(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }
} // namespace

// Every field of every row: Lettore gives the same value (and the same Null) as LeggiRighe, a
// number exactly as LeggiRighe's value converted (a boolean as 1 or 0, not -1), and the same
// text.
TEST(LettoreTest, FieldsMatchLeggiRighe) {
    Database db = prova::Memoria(QString::fromUtf8(Schema));
    for (qlonglong id = 1; id <= 4; ++id) {
        const QList<QVariantList> attese = LeggiRighe(Istruzione(Query, {id}), db);
        ASSERT_EQ(attese.size(), 10) << id;
        Lettore l(db, Istruzione(Query, {id}));
        ASSERT_TRUE(l.Avanza()) << id;
        ASSERT_EQ(l.Colonne(), 10);
        for (int c = 0; c < l.Colonne(); ++c) {
            const QVariant atteso = attese[c][0];
            SCOPED_TRACE(testing::Message() << "row " << id << " column " << c);
            EXPECT_EQ(l.Nullo(c), atteso.isNull());
            EXPECT_EQ(l.Valore(c), atteso);
            double d = -99;
            if (l.Numero(c, d)) {
                // Only a Null or a number stored as a number takes the fast way.
                EXPECT_TRUE(atteso.isNull() || atteso.typeId() != QMetaType::QString);
                EXPECT_EQ(d, comeLeggiRighe(atteso));
            } else {
                EXPECT_FALSE(atteso.isNull());
            }
            // Read once: the same kind and number; a text as the value's text (a date column's
            // text through its date).
            double una = -99;
            const Lettore::Genere g = l.Leggi(c, una);
            EXPECT_EQ(g == Lettore::Genere::Nullo, atteso.isNull());
            EXPECT_EQ(g != Lettore::Genere::Altro, l.Numero(c, d));
            if (g != Lettore::Genere::Altro) {
                EXPECT_EQ(una, d);
            }
            EXPECT_EQ(l.Testo(c), atteso.toString());
        }
        EXPECT_FALSE(l.Avanza());
        EXPECT_TRUE(l.Errore().isEmpty());
    }
}

// Hand-checked values of the rows above.
TEST(LettoreTest, KnownNumbers) {
    Database db = prova::Memoria(QString::fromUtf8(Schema));
    Lettore l(db, Istruzione(Query, {qlonglong(1)}));
    ASSERT_TRUE(l.Avanza());
    double d = 0;
    ASSERT_TRUE(l.Numero(0, d));
    EXPECT_EQ(d, 1.0); // -1 stored in a boolean column: true
    ASSERT_TRUE(l.Numero(2, d));
    EXPECT_EQ(d, 123456789012.0);
    ASSERT_TRUE(l.Numero(3, d));
    EXPECT_EQ(d, 0.1);
    EXPECT_FALSE(l.Numero(6, d)); // a text column
    EXPECT_EQ(l.Valore(6).toString(), QStringLiteral("abc"));
    ASSERT_TRUE(l.Numero(8, d));
    EXPECT_EQ(d, 2.0); // an expression: ID * 2
    ASSERT_TRUE(l.Numero(9, d));
    EXPECT_EQ(d, 1.1);
}

// A query that cannot be prepared gives no row and its reason, also as the database's error.
TEST(LettoreTest, FailedQuery) {
    Database db = prova::Memoria(QString::fromUtf8(Schema));
    Lettore l(db, Istruzione("SELECT Manca FROM Valori"));
    EXPECT_FALSE(l.Avanza());
    EXPECT_FALSE(l.Errore().isEmpty());
    EXPECT_EQ(db.Errore(), l.Errore());
    Lettore nessuna(db, Istruzione(Query, {qlonglong(99)}));
    EXPECT_FALSE(nessuna.Avanza());
    EXPECT_TRUE(nessuna.Errore().isEmpty());
}

// The same text run again and again (a loop over rows) reads each time its own values.
TEST(LettoreTest, KeptStatementReusedWithNewValues) {
    Database db = prova::Memoria(QString::fromUtf8(Schema));
    for (int giro = 0; giro < 3; ++giro) {
        for (qlonglong id : {1, 2}) {
            Lettore l(db, Istruzione("SELECT ID FROM Valori WHERE ID=?", {id}));
            ASSERT_TRUE(l.Avanza());
            double d = 0;
            ASSERT_TRUE(l.Numero(0, d));
            EXPECT_EQ(d, static_cast<double>(id));
        }
    }
}

// The type a query's column is read with comes from the statement's own declaration: for a
// table's column, through a view, a join or a subquery, and for an expression, it is the type
// the catalogue gives the same column.
TEST(LettoreTest, ColumnTypesAreTheCatalogues) {
    Database db = prova::Memoria(QString::fromUtf8(R"(
CREATE TABLE Tipi (ID INTEGER PRIMARY KEY AUTOINCREMENT, Flag BOOLEAN, Piccolo TINYINT, Intero SMALLINT,
  Lungo INTEGER, Reale FLOAT, Doppio DOUBLE, Valuta DECIMAL_REAL, Testo TEXT (50), Memo LONGTEXT,
  Data DATETIME, Dati BLOB, Libero, Altro VARCHAR(10), minuscolo text(8));
CREATE VIEW Vista AS SELECT Flag AS F, Testo, Data, Doppio * 2 AS Doppio2 FROM Tipi;
INSERT INTO Tipi (Flag) VALUES (1);
)"));
    const char* const query =
        "SELECT t.*, v.F, v.Testo, v.Data, v.Doppio2, (SELECT Valuta FROM Tipi), s.name, s.rootpage, "
        "CAST(t.Lungo AS REAL), t.ID + 1, 'x' FROM Tipi t, Vista v, sqlite_schema s";
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db.Connessione(), query, -1, &st, nullptr), SQLITE_OK);
    const int n = sqlite3_column_count(st);
    ASSERT_EQ(n, 25);
    for (int c = 0; c < n; ++c) {
        SCOPED_TRACE(testing::Message() << "column " << c << " " << sqlite3_column_name(st, c));
        EXPECT_EQ(interno::TipoColonna(st, c), interno::InfoColonna(db, st, c).tipo);
    }
    // The declared types themselves, by hand: the table's fifteen, then the view's.
    const TipoDao attesi[] = {dbLong,  dbBoolean, dbByte, dbInteger, dbLong,       dbSingle,     dbDouble, dbCurrency,
                              dbText,  dbMemo,    dbDate, dbBinary,  dbSconosciuto, dbSconosciuto, dbText,
                              dbBoolean, dbText,  dbDate, dbSconosciuto, dbCurrency};
    for (int c = 0; c < 20; ++c) EXPECT_EQ(interno::TipoColonna(st, c), attesi[c]) << c;
    sqlite3_finalize(st);
}
