/*
 * Tests the free functions that run SQL on a Database. LeggiValore, LeggiNumero and LeggiRighe
 * read values and report through EsitoLettura whether a row came back, none did, or the query
 * failed. EseguiComando runs one statement and undoes it when the rows it changed differ from the
 * count asked for, with 0 meaning any count, and EseguiScript runs all or nothing. CreaCampo,
 * EsisteElemento, opening and creating files, and SommaCompleta, which sums only when no row lacks
 * its value, are covered too.
 */
#include "platform/db/Dati.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/support/DbProva.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace bv::db;

namespace {
// Three zones with Nulls in different columns, and Locali referencing Zone so foreign keys can be
// checked; zone 1 has a room pointing at it.
const char* const Schema = R"(
CREATE TABLE Zone (
  ID_ZONA INTEGER PRIMARY KEY AUTOINCREMENT,
  Descr TEXT(30) COLLATE NOCASE,
  TEMP_INT DOUBLE,
  Ricambi FLOAT,
  NR_Edificio SMALLINT,
  Attiva BOOLEAN NOT NULL DEFAULT 0
);
INSERT INTO Zone (Descr, TEMP_INT, Ricambi, NR_Edificio) VALUES ('Giorno', 20, 0.5, 1);
INSERT INTO Zone (Descr, TEMP_INT, Ricambi, NR_Edificio) VALUES ('Notte', 18, NULL, 2);
INSERT INTO Zone (Descr, TEMP_INT, Ricambi, NR_Edificio) VALUES ('Bagno', NULL, NULL, 0);
CREATE TABLE Locali (ID INTEGER PRIMARY KEY, ID_ZONA INTEGER REFERENCES Zone(ID_ZONA), Nome TEXT(20));
INSERT INTO Locali VALUES (1, 1, 'Cucina');
)";

class DatiTest : public ::testing::Test {
protected:
    Database db = prova::Memoria(QString::fromUtf8(Schema));
};
} // namespace

TEST_F(DatiTest, SingleAndDoubleColumnsKeepFractions) {
    // A column that stored 150.0 as the integer 150 would give 150/100 = 1.
    ASSERT_EQ(EseguiComando(db, Istruzione("UPDATE Zone SET TEMP_INT=?, Ricambi=? WHERE ID_ZONA=1", {150, 150}), 1), QString());
    EXPECT_DOUBLE_EQ(LeggiNumero(db, "SELECT TEMP_INT/100 FROM Zone WHERE ID_ZONA=1"), 1.5);
    EXPECT_DOUBLE_EQ(LeggiNumero(db, "SELECT Ricambi/100 FROM Zone WHERE ID_ZONA=1"), 1.5);
    // The value reads back as a double even though the integer 150 was bound.
    EXPECT_EQ(LeggiValore(db, "SELECT TEMP_INT FROM Zone WHERE ID_ZONA=1").typeId(), QMetaType::Double);

    // The same for columns added by the program.
    ASSERT_EQ(CreaCampo(db, QStringLiteral("Zone"), QStringLiteral("S"), dbSingle), QString());
    ASSERT_EQ(CreaCampo(db, QStringLiteral("Zone"), QStringLiteral("D"), dbDouble), QString());
    ASSERT_EQ(CreaCampo(db, QStringLiteral("Zone"), QStringLiteral("C"), dbCurrency), QString());
    ASSERT_EQ(EseguiComando(db, Istruzione("UPDATE Zone SET S=?, D=?, C=? WHERE ID_ZONA=1", {150, 150, 150}), 1), QString());
    EXPECT_DOUBLE_EQ(LeggiNumero(db, "SELECT S/100 + D/100 + C/100 FROM Zone WHERE ID_ZONA=1"), 4.5);
}

TEST_F(DatiTest, NullAndMissingRows) {
    EsitoLettura esito;
    // A stored Null stays Null, and the read counts as done.
    QVariant v = LeggiValore(db, "SELECT TEMP_INT FROM Zone WHERE Descr='Bagno'", &esito);
    EXPECT_FALSE(v.isValid());
    EXPECT_EQ(esito.stato, LetturaRiuscita);
    // LeggiNumero turns the stored Null into 0.
    EXPECT_EQ(LeggiNumero(db, "SELECT TEMP_INT FROM Zone WHERE Descr='Bagno'", &esito), 0.0);

    // No row: Null and its flag.
    v = LeggiValore(db, "SELECT TEMP_INT FROM Zone WHERE Descr='Cantina'", &esito);
    EXPECT_FALSE(v.isValid());
    EXPECT_EQ(esito.stato, NessunaRiga);
    EXPECT_EQ(LeggiNumero(db, "SELECT TEMP_INT FROM Zone WHERE Descr='Cantina'", &esito), 0.0);
    EXPECT_EQ(esito.stato, NessunaRiga);

    // A failed query: Null, 0, the flag and the engine's reason.
    EXPECT_FALSE(LeggiValore(db, "SELECT Nulla FROM Zone", &esito).isValid());
    EXPECT_EQ(esito.stato, LetturaFallita);
    EXPECT_TRUE(esito.errore.contains(QStringLiteral("Nulla"))) << esito.errore.toStdString();
    EXPECT_EQ(LeggiNumero(db, "SELECT Nulla FROM Zone", &esito), 0.0);

    // A given column; booleans read as -1 and 0 when taken as numbers.
    EXPECT_EQ(LeggiValore(db, "SELECT Descr, NR_Edificio FROM Zone WHERE ID_ZONA=2", nullptr, 1), QVariant(2));
    ASSERT_EQ(EseguiComando(db, "UPDATE Zone SET Attiva=-1 WHERE ID_ZONA=2", 1), QString());
    EXPECT_EQ(LeggiNumero(db, "SELECT Attiva FROM Zone WHERE ID_ZONA=2"), -1.0);
    EXPECT_EQ(LeggiValore(db, "SELECT Attiva FROM Zone WHERE ID_ZONA=2"), QVariant(true));

    // Only an invalid QVariant is replaced, by 0 with true and by the empty text with false; any
    // valid value passes through, even an empty string.
    EXPECT_EQ(NonNullo(QVariant(), true), QVariant(0));
    EXPECT_EQ(NonNullo(QVariant(), false), QVariant(QString()));
    EXPECT_EQ(NonNullo(QVariant(0), false), QVariant(0));
    EXPECT_EQ(NonNullo(QVariant(QString()), true), QVariant(QString()));
    EXPECT_EQ(NonNullo(QVariant(2.5), true), QVariant(2.5));
}

TEST_F(DatiTest, RowsAsFieldByRowArray) {
    EsitoLettura esito;
    // Two columns of three rows each: righe[0][1] is the second zone's Descr, and righe[1][2] is
    // Bagno's Null TEMP_INT.
    auto righe = LeggiRighe("SELECT Descr, TEMP_INT FROM Zone ORDER BY ID_ZONA", db, 0, &esito);
    ASSERT_EQ(righe.size(), 2);
    ASSERT_EQ(righe[0].size(), 3);
    EXPECT_EQ(righe[0][1], QVariant(QStringLiteral("Notte")));
    EXPECT_EQ(righe[1][0], QVariant(20.0));
    EXPECT_FALSE(righe[1][2].isValid());

    // With 2 only the first two rows are read; 0 above reads them all.
    righe = LeggiRighe("SELECT Descr FROM Zone ORDER BY ID_ZONA", db, 2);
    ASSERT_EQ(righe.size(), 1);
    EXPECT_EQ(righe[0].size(), 2);

    // No row and a failed query both give an empty list, so only esito tells them apart.
    EXPECT_TRUE(LeggiRighe("SELECT Descr FROM Zone WHERE 0", db, 0, &esito).isEmpty());
    EXPECT_EQ(esito.stato, NessunaRiga);
    EXPECT_TRUE(LeggiRighe("SELECT FROM", db, 0, &esito).isEmpty());
    EXPECT_EQ(esito.stato, LetturaFallita);
}

TEST_F(DatiTest, ExpectedRowCountMismatchIsUndone) {
    int righe = -1;
    // Two rows where one was expected: neither changes.
    const QString errore = EseguiComando(db, "UPDATE Zone SET NR_Edificio=1 WHERE NR_Edificio<>1", 1, &righe);
    EXPECT_FALSE(errore.isEmpty());
    // righe still reports the 2 rows the UPDATE touched before it was undone.
    EXPECT_EQ(righe, 2);
    EXPECT_EQ(LeggiNumero(db, "SELECT count(*) FROM Zone WHERE NR_Edificio=1"), 1.0);

    // No row where one was expected is an error too.
    EXPECT_FALSE(EseguiComando(db, "DELETE FROM Zone WHERE Descr='Cantina'", 1).isEmpty());

    // Expected count met, and 0 = any number.
    EXPECT_EQ(EseguiComando(db, "UPDATE Zone SET NR_Edificio=5 WHERE Descr='notte'", 1), QString());
    EXPECT_EQ(EseguiComando(db, "UPDATE Zone SET NR_Edificio=1 WHERE NR_Edificio<>1", 0, &righe), QString());
    EXPECT_EQ(righe, 2);
    // The values were 1, 5 and 0, so the update changes the two not equal to 1, and all three rows
    // now hold 1.
    EXPECT_EQ(LeggiNumero(db, "SELECT count(*) FROM Zone WHERE NR_Edificio=1"), 3.0);

    // A definition statement affects no row: with one expected it is refused and undone.
    EXPECT_FALSE(EseguiComando(db, "CREATE TABLE Prova (A INTEGER)", 1).isEmpty());
    EXPECT_FALSE(EsisteElemento(db, QStringLiteral("Prova")));
    EXPECT_EQ(EseguiComando(db, "CREATE TABLE Prova (A INTEGER)", 0, &righe), QString());
    EXPECT_EQ(righe, 0);
}

TEST_F(DatiTest, OneStatementPerText) {
    // Each text holds a second statement after a semicolon, even behind a -- comment that ends at
    // the line break. Each must be refused whole, not run up to its first statement.
    const char* testi[] = {
        "UPDATE Zone SET Descr='x'; DROP TABLE Locali",
        "UPDATE Zone SET Descr='x' -- note\n; DELETE FROM Zone",
        "SELECT 1; SELECT 2",
    };
    for (const char* t : testi) {
        EXPECT_FALSE(EseguiComando(db, t, 0).isEmpty()) << t;
        EXPECT_FALSE(VerificaSql(db, t)) << t;
        EsitoLettura esito;
        LeggiValore(db, t, &esito);
        EXPECT_EQ(esito.stato, LetturaFallita) << t;
    }
    EXPECT_TRUE(EsisteElemento(db, QStringLiteral("Locali")));
    // No zone got Descr 'x', so not even the first statement of a refused text ran.
    EXPECT_EQ(LeggiNumero(db, "SELECT count(*) FROM Zone WHERE Descr='x'"), 0.0);

    // A final semicolon, blanks and comments are not a second statement.
    EXPECT_EQ(EseguiComando(db, "UPDATE Zone SET Descr='y' WHERE ID_ZONA=1; -- fine\n ", 1), QString());
    // A text of blanks holds no statement and is an error.
    EXPECT_FALSE(EseguiComando(db, "  ", 0).isEmpty());
}

TEST_F(DatiTest, VerificaSqlPreparesWithoutRunning) {
    QString errore;
    // The DELETE is only prepared, so all 3 zones remain; an unknown table gives false and an
    // error naming it.
    EXPECT_TRUE(VerificaSql(db, "DELETE FROM Zone", &errore));
    EXPECT_TRUE(errore.isEmpty());
    EXPECT_EQ(LeggiNumero(db, "SELECT count(*) FROM Zone"), 3.0);
    EXPECT_FALSE(VerificaSql(db, "SELECT Descr FROM Piani", &errore));
    EXPECT_TRUE(errore.contains(QStringLiteral("Piani")));
}

TEST_F(DatiTest, EsisteElementoForTablesFieldsAndRecordsets) {
    EXPECT_TRUE(EsisteElemento(db, QStringLiteral("zone")));
    EXPECT_FALSE(EsisteElemento(db, QStringLiteral("Piani")));
    EXPECT_TRUE(EsisteElemento(db, QStringLiteral("Zone"), QStringLiteral("temp_int")));
    EXPECT_FALSE(EsisteElemento(db, QStringLiteral("Zone"), QStringLiteral("Nome")));
    Recordset rs;
    ASSERT_EQ(ApriRecordset(rs, "SELECT Descr AS Nome FROM Zone", db), RecordsetConRiga);
    // A recordset's names are its result columns, so the alias Nome is found and the source column
    // Descr is not, whatever the case.
    EXPECT_TRUE(EsisteElemento(rs, QStringLiteral("NOME")));
    EXPECT_FALSE(EsisteElemento(rs, QStringLiteral("Descr")));
}

TEST_F(DatiTest, CreaCampoAddsColumnsOfEachType) {
    struct Caso {
        const char* campo;
        int tipo;
        int dimensione;
        QVariant predefinito;
    };
    // Defaults come as int, bool, double, empty text or none. Only text sizes are checked, and the
    // other types are given 0.
    const Caso casi[] = {
        {"SupEst_agg", dbByte, 0, 1},         {"LuogoN", dbText, 255, QString()}, {"CF", dbText, 16, QString()},
        {"Flag", dbBoolean, 0, false},        {"Conta", dbInteger, 0, 0},        {"Valore", dbSingle, 0, QVariant()},
        {"Note", dbMemo, 0, QString()},       {"Data", dbDate, 0, QVariant()},   {"Grande", dbLong, 0, 7},
        {"Preciso", dbDouble, 0, 0.25},
    };
    for (const auto& c : casi) {
        const QString campo = QString::fromLatin1(c.campo);
        ASSERT_EQ(CreaCampo(db, QStringLiteral("Zone"), campo, c.tipo, c.dimensione, c.predefinito, true, false), QString())
            << c.campo;
        const auto info = db.Campo(QStringLiteral("Zone"), campo);
        ASSERT_TRUE(info.has_value()) << c.campo;
        EXPECT_EQ(info->tipo, c.tipo) << c.campo;
        if (c.tipo == dbText) {
            EXPECT_EQ(info->dimensione, c.dimensione);
        }
        // Existing rows take the default.
        const QVariant letto = LeggiValore(db, QStringLiteral("SELECT %1 FROM Zone WHERE ID_ZONA=1").arg(campo));
        if (c.predefinito.isValid()) {
            // Compared through toString, so the default and the value read back need not share a
            // QVariant type.
            EXPECT_EQ(letto.toString(), c.predefinito.toString()) << c.campo;
        } else {
            EXPECT_FALSE(letto.isValid()) << c.campo;
        }
    }
    // The same field again with its type: nothing to do; with another type: an error.
    EXPECT_EQ(CreaCampo(db, QStringLiteral("zone"), QStringLiteral("cf"), dbText, 16), QString());
    EXPECT_FALSE(CreaCampo(db, QStringLiteral("Zone"), QStringLiteral("CF"), dbLong).isEmpty());
    EXPECT_FALSE(CreaCampo(db, QStringLiteral("Piani"), QStringLiteral("X"), dbLong).isEmpty());
    EXPECT_FALSE(CreaCampo(db, QStringLiteral("Zone"), QStringLiteral("X"), 9).isEmpty());

    // A text field that refuses the empty text.
    ASSERT_EQ(CreaCampo(db, QStringLiteral("Locali"), QStringLiteral("Codice"), dbText, 5, QVariant(), false), QString());
    EXPECT_FALSE(db.Campo(QStringLiteral("Locali"), QStringLiteral("Codice"))->lunghezzaZero);
    EXPECT_FALSE(EseguiComando(db, "UPDATE Locali SET Codice=''", 0).isEmpty());
    EXPECT_EQ(EseguiComando(db, "UPDATE Locali SET Codice='A1'", 0), QString());
}

TEST_F(DatiTest, ForeignKeysAreEnforced) {
    // Zone 1 has a room in Locali, so deleting it fails, and no zone 99 exists for a new room.
    EXPECT_FALSE(EseguiComando(db, "DELETE FROM Zone WHERE ID_ZONA=1", 1).isEmpty());
    EXPECT_FALSE(EseguiComando(db, "INSERT INTO Locali VALUES (2, 99, 'Sala')", 1).isEmpty());
}

TEST(ApriDatabase, OpensFilesOnlyWhenTheyAreDatabases) {
    QTemporaryDir cartella;
    ASSERT_TRUE(cartella.isValid());
    const QString percorso = cartella.filePath(QStringLiteral("Bv410.mdb"));
    Database db;
    // Nothing is at this path yet, so ApriDatabase fails and leaves its reason in db.
    EXPECT_EQ(ApriDatabase(db, percorso), DatabaseNonAperto);
    EXPECT_FALSE(db.Errore().isEmpty());
    EXPECT_FALSE(QFile::exists(percorso)) << "opening never creates a file";

    ASSERT_EQ(CreaDatabase(db, percorso), DatabaseAperto);
    ASSERT_EQ(EseguiScript(db, QStringLiteral("CREATE TABLE Calcoli (Release FLOAT); INSERT INTO Calcoli VALUES (76);")),
              QString());
    // The connection is closed so the same Database object can open the file again.
    ChiudiOggetto(db);
    EXPECT_FALSE(db.Aperto());

    // User and password are accepted and ignored.
    ASSERT_EQ(ApriDatabase(db, percorso, false, QStringLiteral("Admin"), QStringLiteral("qualsiasi")), DatabaseAperto);
    EXPECT_EQ(LeggiNumero(db, "SELECT Release FROM Calcoli"), 76.0);

    // Read-only: reads work, writes fail.
    Database lettura;
    // A second connection opens the same file read-only while db is still open on it.
    ASSERT_EQ(ApriDatabase(lettura, percorso, true), DatabaseAperto);
    EXPECT_EQ(LeggiNumero(lettura, "SELECT Release FROM Calcoli"), 76.0);
    EXPECT_FALSE(EseguiComando(lettura, "UPDATE Calcoli SET Release=1", 0).isEmpty());

    // A file of 4096 'x' bytes is not a database, so opening it fails and leaves the connection
    // closed.
    const QString finto = cartella.filePath(QStringLiteral("finto.dat"));
    QFile f(finto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    Database altro;
    EXPECT_EQ(ApriDatabase(altro, finto), DatabaseNonAperto);
    EXPECT_FALSE(altro.Aperto());
}

TEST(EseguiScript, RunsAllOrNothing) {
    Database db = prova::Memoria(QStringLiteral("CREATE TABLE A (X INTEGER);"));
    // The second INSERT names a missing table, so the first one, already run, is undone too.
    EXPECT_FALSE(EseguiScript(db, QStringLiteral("INSERT INTO A VALUES (1); INSERT INTO Manca VALUES (2);")).isEmpty());
    EXPECT_EQ(LeggiNumero(db, "SELECT count(*) FROM A"), 0.0);
}

// A sum over rows is known only when every row holds its value: the months 10 + 20 + 30 = 60;
// with one month Null the sum of the others (40) is no sum; no row, or a query that fails, gives
// none either (the failure told in esito).
TEST(SommaCompletaTest, MissingWhenARowLacksItsValue) {
    Database db = prova::Memoria(QStringLiteral("CREATE TABLE M (Z INTEGER, V REAL); "
                                                "INSERT INTO M VALUES (1, 10), (1, 20), (1, 30), (2, 10), (2, NULL), (2, 30);"));
    // The Istruzione gives the FROM and WHERE part with the zone bound; the column to sum is
    // passed apart.
    const auto somma = [&](long z) { return SommaCompleta(db, QStringLiteral("V"), Istruzione("FROM M WHERE Z=?", {qlonglong(z)})); };
    EXPECT_EQ(somma(1), std::optional<double>(60.0));
    EXPECT_EQ(somma(2), std::nullopt);
    EXPECT_EQ(somma(3), std::nullopt);
    EsitoLettura esito;
    // A missing table fails the query; esito tells this apart from the Null and no-row cases,
    // which also give nullopt.
    EXPECT_EQ(SommaCompleta(db, QStringLiteral("V"), Istruzione("FROM Nessuna"), &esito), std::nullopt);
    EXPECT_EQ(esito.stato, LetturaFallita);
}
