/*
 * Tests the catalogue a Database reads from an SQLite schema. Each column's declared type text
 * maps to a classic type code and size, along with autonumber, primary key, required, default and
 * zero-length flags. Lookups ignore case but give back the schema's spelling, and quoted SQL names
 * are built only for names found in the catalogue. The catalogue follows schema changes made
 * through the connection. A catalogue handed to another connection with AdottaCatalogo is kept
 * only for the same unchanged file.
 */
#include "platform/db/Catalogo.h"
#include "platform/db/Dati.h"
#include "platform/db/Database.h"
#include "platform/db/support/DbProva.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace bv::db;

namespace {
// One column per declared type text, a table with a plain INTEGER PRIMARY KEY and a view with a
// computed column, so each mapping checked below has a case to read.
const char* const Schema = R"(
CREATE TABLE Tipi (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  Descr TEXT(20) COLLATE NOCASE DEFAULT '',
  Note LONGTEXT,
  Attivo BOOLEAN NOT NULL DEFAULT -1,
  Piccolo TINYINT,
  Medio SMALLINT DEFAULT 3,
  Lungo INTEGER,
  Prezzo DECIMAL_REAL,
  Singolo FLOAT DEFAULT 0.5,
  Doppio DOUBLE,
  Quando DATETIME,
  Dati BLOB,
  Codice TEXT(5) NOT NULL CHECK ("Codice" <> ''),
  Nome TEXT
);
CREATE TABLE Chiave (Numero INTEGER PRIMARY KEY, Testo TEXT(10) DEFAULT 'l''uno');
CREATE VIEW Vista AS SELECT ID, Descr, Lungo * 2 AS Doppio2 FROM Tipi;
)";
} // namespace

TEST(Catalogo, EveryDeclaredTypeGivesItsClassicTypeAndSize) {
    Database db = prova::Memoria(QString::fromUtf8(Schema));
    struct Caso {
        const char* campo;
        TipoDao tipo;
        int dimensione;
    };
    // TEXT(n) gives n, a bare TEXT gives 255, and LONGTEXT and BLOB give 0. The numeric types give
    // fixed sizes, e.g. SMALLINT 2 and DECIMAL_REAL read as dbCurrency with 8.
    const Caso casi[] = {
        {"ID", dbLong, 4},        {"Descr", dbText, 20},     {"Note", dbMemo, 0},     {"Attivo", dbBoolean, 1},
        {"Piccolo", dbByte, 1},   {"Medio", dbInteger, 2},   {"Lungo", dbLong, 4},    {"Prezzo", dbCurrency, 8},
        {"Singolo", dbSingle, 4}, {"Doppio", dbDouble, 8},   {"Quando", dbDate, 8},   {"Dati", dbBinary, 0},
        {"Codice", dbText, 5},    {"Nome", dbText, 255},
    };
    for (const auto& c : casi) {
        // The column is asked for in lower case against the schema's mixed case, so the lookup
        // must ignore case while nome keeps the declared spelling.
        const auto campo = db.Campo(QStringLiteral("tipi"), QString::fromLatin1(c.campo).toLower());
        ASSERT_TRUE(campo.has_value()) << c.campo;
        EXPECT_EQ(campo->tipo, c.tipo) << c.campo;
        EXPECT_EQ(campo->dimensione, c.dimensione) << c.campo;
        EXPECT_EQ(campo->nome, QString::fromLatin1(c.campo)) << "the schema's spelling";
    }
}

TEST(Catalogo, AutonumberDefaultsRequiredAndZeroLength) {
    Database db = prova::Memoria(QString::fromUtf8(Schema));
    const auto tipi = db.Tabella(QStringLiteral("TIPI"));
    ASSERT_TRUE(tipi.has_value());
    EXPECT_FALSE(tipi->vista);
    ASSERT_EQ(tipi->campi.size(), 14);

    // The AUTOINCREMENT key counts as an autonumber; a plain INTEGER column does not.
    EXPECT_TRUE(tipi->campo(QStringLiteral("ID"))->autonumerazione);
    EXPECT_FALSE(tipi->campo(QStringLiteral("Lungo"))->autonumerazione);
    // A plain integer key is the program's own number, not an autonumber.
    EXPECT_FALSE(db.Campo(QStringLiteral("Chiave"), QStringLiteral("Numero"))->autonumerazione);
    EXPECT_TRUE(db.Campo(QStringLiteral("Chiave"), QStringLiteral("Numero"))->chiavePrimaria);

    EXPECT_TRUE(tipi->campo(QStringLiteral("Attivo"))->richiesto);
    EXPECT_FALSE(tipi->campo(QStringLiteral("Lungo"))->richiesto);
    // Defaults come back typed: integer literals as qlonglong, 0.5 as a double and '' as an empty
    // string. A column without DEFAULT gives an invalid QVariant, and the doubled quote in
    // 'l''uno' is undone.
    EXPECT_EQ(tipi->campo(QStringLiteral("Attivo"))->predefinito, QVariant(-1LL));
    EXPECT_EQ(tipi->campo(QStringLiteral("Medio"))->predefinito, QVariant(3LL));
    EXPECT_EQ(tipi->campo(QStringLiteral("Singolo"))->predefinito, QVariant(0.5));
    EXPECT_EQ(tipi->campo(QStringLiteral("Descr"))->predefinito, QVariant(QString()));
    EXPECT_FALSE(tipi->campo(QStringLiteral("Note"))->predefinito.isValid());
    EXPECT_EQ(db.Campo(QStringLiteral("Chiave"), QStringLiteral("Testo"))->predefinito, QVariant(QStringLiteral("l'uno")));

    // Descr and Note accept the empty text; the CHECK ("Codice" <> '') on Codice clears the flag.
    EXPECT_TRUE(tipi->campo(QStringLiteral("Descr"))->lunghezzaZero);
    EXPECT_TRUE(tipi->campo(QStringLiteral("Note"))->lunghezzaZero);
    EXPECT_FALSE(tipi->campo(QStringLiteral("Codice"))->lunghezzaZero);
}

TEST(Catalogo, ViewsAndNamesTakenFromData) {
    Database db = prova::Memoria(QString::fromUtf8(Schema));
    const auto vista = db.Tabella(QStringLiteral("vista"));
    ASSERT_TRUE(vista.has_value());
    // A view column taken straight from a table keeps that column's type; Lungo * 2 has no
    // declared type and reads as dbSconosciuto.
    EXPECT_TRUE(vista->vista);
    EXPECT_EQ(vista->campo(QStringLiteral("Descr"))->tipo, dbText);
    EXPECT_EQ(vista->campo(QStringLiteral("Doppio2"))->tipo, dbSconosciuto);

    // The names come sorted rather than in creation order, which put Tipi first, and the internal
    // sqlite_sequence made by AUTOINCREMENT is left out.
    EXPECT_EQ(db.Tabelle(), (QStringList{QStringLiteral("Chiave"), QStringLiteral("Tipi"), QStringLiteral("Vista")}));
    // Brackets are taken off and the name is matched without case, then written in double quotes
    // with the schema's spelling. Text naming no table or column gives an empty string, as does
    // sqlite_sequence even though it exists.
    EXPECT_EQ(db.NomeTabellaSql(QStringLiteral("[tipi]")), QStringLiteral("\"Tipi\""));
    EXPECT_EQ(db.NomeCampoSql(QStringLiteral("tipi"), QStringLiteral("DESCR")), QStringLiteral("\"Descr\""));
    EXPECT_TRUE(db.NomeTabellaSql(QStringLiteral("Tipi; DROP TABLE Tipi")).isEmpty());
    EXPECT_TRUE(db.NomeCampoSql(QStringLiteral("Tipi"), QStringLiteral("Descr\" FROM x --")).isEmpty());
    EXPECT_TRUE(db.NomeTabellaSql(QStringLiteral("sqlite_sequence")).isEmpty());
}

TEST(Catalogo, FollowsSchemaChanges) {
    // The first check reads the catalogue before any change. The later ones pass only if ALTER,
    // CREATE and DROP run through the connection make it read again instead of serving the earlier
    // copy.
    Database db = prova::Memoria(QStringLiteral("CREATE TABLE T (A INTEGER);"));
    ASSERT_FALSE(EsisteElemento(db, QStringLiteral("T"), QStringLiteral("B")));
    ASSERT_TRUE(EseguiComando(db, "ALTER TABLE T ADD COLUMN B DOUBLE", 0).isEmpty());
    ASSERT_TRUE(EseguiComando(db, "CREATE TABLE U (X TEXT(3))", 0).isEmpty());
    EXPECT_EQ(db.Campo(QStringLiteral("T"), QStringLiteral("B"))->tipo, dbDouble);
    EXPECT_TRUE(EsisteElemento(db, QStringLiteral("u")));
    ASSERT_TRUE(EseguiComando(db, "DROP TABLE U", 0).isEmpty());
    EXPECT_FALSE(EsisteElemento(db, QStringLiteral("U")));
}

TEST(Catalogo, DeclaredTypeTextsRoundTrip) {
    // Each code written by DichiaraTipo must read back as the same code through InterpretaTipo.
    for (int tipo : {dbBoolean, dbByte, dbInteger, dbLong, dbCurrency, dbSingle, dbDouble, dbDate, dbBinary, dbMemo}) {
        const auto letto = InterpretaTipo(DichiaraTipo(tipo));
        EXPECT_EQ(letto.tipo, tipo) << tipo;
    }
    EXPECT_EQ(DichiaraTipo(dbText, 16), QStringLiteral("TEXT(16)"));
    EXPECT_EQ(InterpretaTipo(QStringLiteral("text ( 16 )")).dimensione, 16);
    EXPECT_EQ(InterpretaTipo(QStringLiteral("NUMERIC")).tipo, dbSconosciuto);
    EXPECT_TRUE(DichiaraTipo(9).isEmpty());
}

TEST(Catalogo, DeclaredTypesAsWrittenByHandOrByOtherPrograms) {
    struct Caso {
        const char* dichiarato;
        int tipo;
        int dimensione;
    };
    // The size must be one non-negative whole number inside a single pair of parentheses, with
    // blanks allowed around it and the name matched without case. Anything else, even TEXT() or an
    // extra ')', makes the whole type unknown with size 0.
    const Caso casi[] = {
        {"TEXT(50)", dbText, 50},   {" text ( 16 ) ", dbText, 16}, {"TEXT", dbText, 255},        {"Text(0)", dbText, 0},
        {"TEXT()", dbSconosciuto, 0}, {"TEXT(5", dbSconosciuto, 0}, {"TEXTO", dbSconosciuto, 0}, {"TEXT(x)", dbSconosciuto, 0},
        {"TEXT(5))", dbSconosciuto, 0}, {"TEXT(1 2)", dbSconosciuto, 0}, {"TEXT)", dbSconosciuto, 0}, {"TEXT(-3)", dbSconosciuto, 0},
        {"LONGTEXT", dbMemo, 0},    {"smallint", dbInteger, 2},   {"  Double ", dbDouble, 8},  {"", dbSconosciuto, 0},
    };
    for (const Caso& c : casi) {
        const auto letto = InterpretaTipo(QString::fromLatin1(c.dichiarato));
        EXPECT_EQ(letto.tipo, c.tipo) << c.dichiarato;
        EXPECT_EQ(letto.dimensione, c.dimensione) << c.dichiarato;
    }
}

// A connection that opens a file again takes over what an earlier one read of it only while
// the schema is the one it was read at, and never what was read of another file (even at the
// same schema version).
TEST(Catalogo, AReopeningTakesOverWhatWasReadOfTheSameUnchangedFileOnly) {
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const QString uno = cartella.filePath(QStringLiteral("uno.db"));
    const QString due = cartella.filePath(QStringLiteral("due.db"));
    std::shared_ptr<const Database::Catalogo> letto;
    {
        Database db;
        ASSERT_EQ(CreaDatabase(db, uno), DatabaseAperto);
        ASSERT_EQ(EseguiScript(db, QStringLiteral("CREATE TABLE T (A INTEGER)")), "");
        ASSERT_TRUE(db.Campo(QStringLiteral("T"), QStringLiteral("A")).has_value());
        letto = db.CatalogoLetto();
        ASSERT_TRUE(letto);
    }
    {
        // Another file of the same schema version, with another column.
        Database db;
        ASSERT_EQ(CreaDatabase(db, due), DatabaseAperto);
        ASSERT_EQ(EseguiScript(db, QStringLiteral("CREATE TABLE T (A INTEGER, C TEXT(3))")), "");
        db.AdottaCatalogo(letto);
        // C is found only if the adopted catalogue of uno, which has no C, was set aside for this
        // file.
        EXPECT_TRUE(db.Campo(QStringLiteral("T"), QStringLiteral("C")).has_value());
    }
    {
        // The same file, unchanged: what was read serves.
        Database db;
        ASSERT_EQ(ApriDatabase(db, uno), DatabaseAperto);
        db.AdottaCatalogo(letto);
        EXPECT_EQ(db.Tabelle(), QStringList{QStringLiteral("T")});
        EXPECT_EQ(db.Campo(QStringLiteral("T"), QStringLiteral("A"))->tipo, dbLong);
        // Changed since: read anew.
        Database altra;
        ASSERT_EQ(ApriDatabase(altra, uno), DatabaseAperto);
        // altra changes uno while db still holds the catalogue read before the change. riaperto
        // adopts that catalogue and must still see B and U.
        ASSERT_EQ(EseguiScript(altra, QStringLiteral("ALTER TABLE T ADD COLUMN B DOUBLE; CREATE TABLE U (X INTEGER)")), "");
        Database riaperto;
        ASSERT_EQ(ApriDatabase(riaperto, uno), DatabaseAperto);
        riaperto.AdottaCatalogo(db.CatalogoLetto());
        EXPECT_EQ(riaperto.Campo(QStringLiteral("T"), QStringLiteral("B"))->tipo, dbDouble);
        EXPECT_EQ(riaperto.Tabelle(), (QStringList{QStringLiteral("T"), QStringLiteral("U")}));
    }
}
