/*
 * Tests building SQL with values bound as parameters, never written into the text. CostruttoreSql
 * collects field values with a type code and makes an INSERT or UPDATE Istruzione. It checks names
 * against the catalogue, converts each value by its code without the locale and cuts text to the
 * column size. A bad name or value gives an invalid Istruzione whose error EseguiComando returns
 * without running anything. SostituisciParametri turns '?' markers into bound parameters, and
 * ValoreSql and TestoIstruzione render values as literals for display.
 */
#include "platform/db/CostruttoreSql.h"
#include "platform/db/Dati.h"
#include "platform/db/Database.h"
#include "platform/db/support/DbProva.h"

#include <QDateTime>
#include <QLocale>

#include <gtest/gtest.h>

using namespace bv::db;

namespace {
const char* const Schema = R"(
CREATE TABLE Comuni (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  Comune TEXT(12) COLLATE NOCASE,
  Note LONGTEXT,
  Abitanti INTEGER,
  Quota SMALLINT,
  Gradi DOUBLE,
  Coeff FLOAT,
  Montano BOOLEAN NOT NULL DEFAULT 0,
  Agg DATETIME
);
INSERT INTO Comuni (Comune, Abitanti) VALUES ('Aosta', 34000);
)";

// Each test gets a fresh in-memory database and an empty builder. leggi fails the test on any
// outcome but LetturaRiuscita, so an invalid value it returns is a stored Null, not a missing row
// or an error.
class CostruttoreSqlTest : public ::testing::Test {
protected:
    Database db = prova::Memoria(QString::fromUtf8(Schema));
    CostruttoreSql b;

    QVariant leggi(const QString& sql) {
        EsitoLettura esito;
        const QVariant v = LeggiValore(db, sql, &esito);
        EXPECT_EQ(esito.stato, LetturaRiuscita) << esito.errore.toStdString();
        return v;
    }
};
} // namespace

TEST_F(CostruttoreSqlTest, ApostrophesAndSemicolonsRoundTripUnchanged) {
    const QString nomi[] = {QStringLiteral("Sant'Angelo"), QStringLiteral("a;b"), QStringLiteral("x'); DROP TABLE Comuni; --"),
                            QStringLiteral("''")};
    for (const auto& nome : nomi) {
        // The fourth argument true starts a new list, so each pass builds a statement with only
        // Note and Abitanti.
        b.CampoSql(QStringLiteral("Note"), nome, vbString, true);
        b.CampoSql(QStringLiteral("Abitanti"), 7, vbLong);
        const Istruzione ins = b.SqlInserimento(db, QStringLiteral("comuni"));
        ASSERT_TRUE(ins.Valida()) << ins.Errore().toStdString();
        EXPECT_FALSE(ins.Sql().contains(nome)) << "values are bound, never written into the text";
        ASSERT_EQ(EseguiComando(db, ins, 1), QString());
        EXPECT_EQ(leggi(QStringLiteral("SELECT Note FROM Comuni WHERE ID=last_insert_rowid()")), QVariant(nome));
    }
    EXPECT_TRUE(EsisteElemento(db, QStringLiteral("Comuni")));

    // The same through an UPDATE with the caller's own WHERE.
    b.CampoSql(QStringLiteral("[Note]"), QStringLiteral("d'aria; ok"), vbString, true);
    Istruzione upd = b.SqlAggiornamento(db, QStringLiteral("Comuni"));
    // Aggiungi appends text with its own bound values after the builder's SET list. 'AOSTA'
    // matches because Comune is COLLATE NOCASE.
    upd.Aggiungi(QStringLiteral(" WHERE Comune=?"), {QStringLiteral("AOSTA")});
    ASSERT_EQ(EseguiComando(db, upd, 1), QString());
    EXPECT_EQ(leggi(QStringLiteral("SELECT Note FROM Comuni WHERE Comune='Aosta'")), QVariant(QStringLiteral("d'aria; ok")));
}

TEST_F(CostruttoreSqlTest, TextLongerThanItsColumnIsCutToTheDeclaredSize) {
    // The limit comes from the catalogue's TEXT(12), so this 25-character name is cut before it is
    // bound.
    b.CampoSql(QStringLiteral("Comune"), QStringLiteral("San Giovanni in Persiceto"), vbString, true);
    b.CampoSql(QStringLiteral("Note"), QString(300, QLatin1Char('n')), vbString);
    ASSERT_EQ(EseguiComando(db, b.SqlInserimento(db, QStringLiteral("Comuni")), 1), QString());
    // TEXT(12): the first 12 characters; LONGTEXT keeps everything.
    EXPECT_EQ(leggi(QStringLiteral("SELECT Comune FROM Comuni WHERE ID=last_insert_rowid()")), QVariant(QStringLiteral("San Giovanni")));
    EXPECT_EQ(leggi(QStringLiteral("SELECT length(Note) FROM Comuni WHERE ID=last_insert_rowid()")), QVariant(300));
}

TEST_F(CostruttoreSqlTest, ValuesAreConvertedByTheirTypeCodeWithoutLocale) {
    // Under an Italian default locale, locale formatting would give commas and day-first dates;
    // the expected values show neither. The default goes back to C right after the insert so later
    // tests are unaffected.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    b.CampoSql(QStringLiteral("Comune"), QStringLiteral("Bormio"), vbString, true);
    b.CampoSql(QStringLiteral("Quota"), 1224.5, vbInteger); // half to even: 1224
    b.CampoSql(QStringLiteral("Abitanti"), QStringLiteral("104100.5"), vbInteger); // half to even, kept whole
    b.CampoSql(QStringLiteral("Gradi"), QStringLiteral("4254.75"), vbDouble);
    // 0.3f is not exactly 0.3 as a float. The read equals the double 0.3, so the value is not
    // stored by widening the float's bits, which would differ past the seventh digit.
    b.CampoSql(QStringLiteral("Coeff"), QVariant(0.3f), vbSingle);
    b.CampoSql(QStringLiteral("Montano"), true, vbBoolean);
    b.CampoSql(QStringLiteral("Agg"), QDateTime(QDate(2026, 3, 1), QTime(9, 30)), vbDate);
    b.CampoSql(QStringLiteral("Note"), 2.5, vbString);
    ASSERT_EQ(EseguiComando(db, b.SqlInserimento(db, QStringLiteral("Comuni")), 1), QString());
    QLocale::setDefault(QLocale::c());

    // LeggiRighe gives one entry per selected column, each holding that column's values by row, so
    // 8 columns give 8 entries and [i][0] is the single row's value.
    const auto righe = LeggiRighe(
        QStringLiteral("SELECT Quota, Abitanti, Gradi, Coeff, typeof(Montano), Montano + 0, Agg || '', Note FROM Comuni "
                       "WHERE Comune='Bormio'"),
        db);
    ASSERT_EQ(righe.size(), 8);
    EXPECT_EQ(righe[0][0], QVariant(1224));
    EXPECT_EQ(righe[1][0], QVariant(104100));
    EXPECT_DOUBLE_EQ(righe[2][0].toDouble(), 4254.75);
    EXPECT_EQ(righe[3][0].toDouble(), 0.3) << "a single-precision value keeps its decimal form";
    EXPECT_EQ(righe[4][0], QVariant(QStringLiteral("integer")));
    EXPECT_EQ(righe[5][0], QVariant(-1)) << "True is stored as -1";
    EXPECT_EQ(righe[6][0], QVariant(QStringLiteral("2026-03-01 09:30:00")));
    EXPECT_EQ(righe[7][0], QVariant(QStringLiteral("2.5"))) << "a number written as text keeps its point";
}

TEST_F(CostruttoreSqlTest, EmptyNumbersAreNullAndNullBooleansFalse) {
    b.CampoSql(QStringLiteral("Comune"), QStringLiteral("Vuoto"), vbString, true);
    // For a numeric code an empty text is no number; it is stored as Null instead of being refused
    // like "12,5" below.
    b.CampoSql(QStringLiteral("Abitanti"), QString(), vbLong);
    b.CampoSql(QStringLiteral("Gradi"), QVariant(), vbDouble);
    b.CampoSql(QStringLiteral("Montano"), QVariant(), vbBoolean);
    ASSERT_EQ(EseguiComando(db, b.SqlInserimento(db, QStringLiteral("Comuni")), 1), QString());
    EXPECT_FALSE(leggi(QStringLiteral("SELECT Abitanti FROM Comuni WHERE Comune='Vuoto'")).isValid());
    EXPECT_FALSE(leggi(QStringLiteral("SELECT Gradi FROM Comuni WHERE Comune='Vuoto'")).isValid());
    EXPECT_EQ(leggi(QStringLiteral("SELECT Montano FROM Comuni WHERE Comune='Vuoto'")), QVariant(false));

    // Dates given as classic serial numbers: day 0 is 30 December 1899, 45000.5 is noon of
    // 15 March 2023; an Italian date text is read too.
    const struct {
        QVariant valore;
        const char* atteso;
    } date[] = {{0, "1899-12-30 00:00:00"}, {45000.5, "2023-03-15 12:00:00"}, {QStringLiteral("05/11/2024"), "2024-11-05 00:00:00"}};
    for (const auto& d : date) {
        // true clears the list each pass, so each UPDATE sets only Agg. The appended WHERE limits
        // it to the Vuoto row, and 1 demands exactly one changed row.
        b.CampoSql(QStringLiteral("Agg"), d.valore, vbDate, true);
        Istruzione upd = b.SqlAggiornamento(db, QStringLiteral("Comuni"));
        upd.Aggiungi(QStringLiteral(" WHERE Comune=?"), {QStringLiteral("Vuoto")});
        ASSERT_EQ(EseguiComando(db, upd, 1), QString());
        EXPECT_EQ(leggi(QStringLiteral("SELECT Agg || '' FROM Comuni WHERE Comune='Vuoto'")), QVariant(QString::fromLatin1(d.atteso)));
    }
}

TEST_F(CostruttoreSqlTest, BadNamesAndBadValuesGiveAnErrorAndRunNothing) {
    struct Caso {
        QString tabella, campo;
        QVariant valore;
        int tipo;
    };
    // The first two cases carry SQL in a name the catalogue does not know. The others carry values
    // their codes cannot take: a comma decimal for vbLong, 1e300 beyond any integer, and a word
    // for a date.
    const Caso casi[] = {
        {QStringLiteral("Comuni; DROP TABLE Comuni"), QStringLiteral("Comune"), QStringLiteral("x"), vbString},
        {QStringLiteral("Comuni"), QStringLiteral("Comune=1 --"), QStringLiteral("x"), vbString},
        {QStringLiteral("Comuni"), QStringLiteral("Abitanti"), QStringLiteral("12,5"), vbLong},
        {QStringLiteral("Comuni"), QStringLiteral("Quota"), QStringLiteral("1e300"), vbInteger},
        {QStringLiteral("Comuni"), QStringLiteral("Agg"), QStringLiteral("ieri"), vbDate},
    };
    for (const auto& c : casi) {
        b.CampoSql(c.campo, c.valore, c.tipo, true);
        // Both statement kinds fail alike, and EseguiComando hands back the statement's own error,
        // so the seed row Aosta is the only one left.
        for (const Istruzione& ist : {b.SqlInserimento(db, c.tabella), b.SqlAggiornamento(db, c.tabella)}) {
            EXPECT_FALSE(ist.Valida()) << c.campo.toStdString();
            EXPECT_EQ(EseguiComando(db, ist, 0), ist.Errore());
        }
    }
    EXPECT_EQ(LeggiNumero(db, "SELECT count(*) FROM Comuni"), 1.0);
    EXPECT_EQ(LeggiValore(db, "SELECT Comune FROM Comuni"), QVariant(QStringLiteral("Aosta")));
}

TEST_F(CostruttoreSqlTest, ListsStartAnewAndFieldsAreReplacedNotRepeated) {
    b.CampoSql(QStringLiteral("Comune"), QStringLiteral("Primo"), vbString, true);
    b.CampoSql(QStringLiteral("comune"), QStringLiteral("Secondo"), vbString);
    EXPECT_EQ(b.Conta(), 1);
    // Names match without case, so the second CampoSql and this call replace Comune's value.
    // ModificaCampoSql appends Abitanti, which was not yet listed, bringing the count to 2.
    b.ModificaCampoSql(QStringLiteral("COMUNE"), QStringLiteral("Terzo"), vbString);
    b.ModificaCampoSql(QStringLiteral("Abitanti"), 3, vbLong);
    EXPECT_EQ(b.Conta(), 2);
    ASSERT_EQ(EseguiComando(db, b.SqlInserimento(db, QStringLiteral("Comuni")), 1), QString());
    EXPECT_EQ(LeggiNumero(db, "SELECT Abitanti FROM Comuni WHERE Comune='Terzo'"), 3.0);

    b.CampoSql(QStringLiteral("Quota"), 5, vbInteger, true);
    EXPECT_EQ(b.Conta(), 1);
    EXPECT_FALSE(b.Contiene(QStringLiteral("Comune")));
}

TEST(SostituisciParametri, MarkersBecomeBoundParametersInOrder) {
    Database db = prova::Memoria(QStringLiteral(
        "CREATE TABLE Lib_Fin_F_Tend (Upd BOOLEAN, Val DOUBLE, Descrizione TEXT(50));"
        "CREATE TABLE Lib_Cat_Dpr412 (CATEGORIA TEXT(20), APPORTI_M2 DOUBLE);"
        "INSERT INTO Lib_Cat_Dpr412 VALUES ('E.1 (1)', 4), ('E.3', 4), ('Che?', 4);"));
    const QString attacco = QStringLiteral("x'); DELETE FROM Lib_Cat_Dpr412; --");
    // The bare ? binds 0.85. The quoted '?' drops its quotes and binds the whole text to
    // Descrizione, so its quote, semicolon and comment marks stay data.
    Istruzione ins = SostituisciParametri(
        QStringLiteral("INSERT INTO Lib_Fin_F_Tend (Upd,Val,Descrizione) VALUES (0,?,'?')"), {0.85, attacco});
    EXPECT_EQ(ins.Sql(), QStringLiteral("INSERT INTO Lib_Fin_F_Tend (Upd,Val,Descrizione) VALUES (0,?,?)"));
    ASSERT_EQ(EseguiComando(db, ins, 1), QString());
    EXPECT_EQ(LeggiValore(db, "SELECT Descrizione FROM Lib_Fin_F_Tend"), QVariant(attacco));
    EXPECT_EQ(LeggiNumero(db, "SELECT count(*) FROM Lib_Cat_Dpr412"), 3.0) << "the injection attempt did nothing";

    // One marker at a time; a quoted '?' takes its value as text, and a '?' inside a longer
    // literal stays part of the text.
    Istruzione upd = SostituisciParametri(
        QStringLiteral("UPDATE Lib_Cat_Dpr412 SET APPORTI_M2=? WHERE CATEGORIA='?' OR CATEGORIA='Che?'"));
    SostituisciParametro(upd, QStringLiteral("08"));
    SostituisciParametro(upd, QStringLiteral("E.3"));
    ASSERT_EQ(EseguiComando(db, upd, 2), QString());
    EXPECT_EQ(LeggiNumero(db, "SELECT APPORTI_M2 FROM Lib_Cat_Dpr412 WHERE CATEGORIA='E.3'"), 8.0);
    EXPECT_EQ(LeggiNumero(db, "SELECT APPORTI_M2 FROM Lib_Cat_Dpr412 WHERE CATEGORIA='Che?'"), 8.0);
    EXPECT_EQ(LeggiNumero(db, "SELECT APPORTI_M2 FROM Lib_Cat_Dpr412 WHERE CATEGORIA='E.1 (1)'"), 4.0);

    // Values bound to a quoted marker are turned to text, so typeof sees 'text' for 12 and 1.5 is
    // written with a point.
    Istruzione testo = SostituisciParametri(QStringLiteral("SELECT typeof('?') || ' ' || '?'"), {12, 1.5});
    EXPECT_EQ(LeggiValore(db, testo), QVariant(QStringLiteral("text 1.5"))) << "numbers in a quoted marker become text";

    // Too few or too many values: an error, nothing runs.
    EXPECT_FALSE(EseguiComando(db, SostituisciParametri(QStringLiteral("DELETE FROM Lib_Cat_Dpr412 WHERE CATEGORIA=?")), 0)
                     .isEmpty());
    EXPECT_FALSE(EseguiComando(db, SostituisciParametri(QStringLiteral("DELETE FROM Lib_Cat_Dpr412"), {1}), 0).isEmpty());
    EXPECT_EQ(LeggiNumero(db, "SELECT count(*) FROM Lib_Cat_Dpr412"), 3.0);
}

// Text is quoted with doubled apostrophes, and the type code rounds ("2.5" as vbInteger gives 2,
// half to even). Null is written as Null, booleans as -1 and 0, dates between # signs, and 42 as
// vbString as quoted text. vbEmpty takes the form from the value itself.
TEST(ValoreSql, GivesLiteralsForDisplay) {
    struct Caso {
        QVariant valore;
        int tipo;
        const char* atteso;
    };
    const Caso casi[] = {
        {QStringLiteral("Sant'Angelo"), vbString, "'Sant''Angelo'"},
        {QStringLiteral("Sant'Angelo"), vbEmpty, "'Sant''Angelo'"},
        {1.5, vbSingle, "1.5"},
        {QStringLiteral("2.5"), vbInteger, "2"},
        {150, vbEmpty, "150"},
        {QVariant(), vbString, "Null"},
        {true, vbBoolean, "-1"},
        {false, vbEmpty, "0"},
        {QDateTime(QDate(2026, 12, 12), QTime(8, 5, 0)), vbDate, "#2026-12-12 08:05:00#"},
        {42, vbString, "'42'"},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(ValoreSql(c.valore, c.tipo), QString::fromUtf8(c.atteso)) << c.atteso;
    }
}

TEST(Istruzione, InListsAreBoundElementByElement) {
    Database db = prova::Memoria(QStringLiteral(
        "CREATE TABLE ComuniU (COMUNE TEXT(50) COLLATE NOCASE, Upd BOOLEAN);"
        "INSERT INTO ComuniU VALUES ('Sant''Angelo', -1), ('Roma', -1), ('Milano', 0), ('x'' OR 1=1 --', -1);"));
    // One bound parameter is added per element. 'sant'angelo' matches through COLLATE NOCASE and
    // Milano is kept by Upd<>0. The row whose text looks like SQL is never matched, so 2 rows go.
    Istruzione del(QStringLiteral("DELETE FROM ComuniU WHERE Upd<>0 AND COMUNE IN "));
    del.AggiungiElenco({QStringLiteral("sant'angelo"), QStringLiteral("Roma"), QStringLiteral("Milano")});
    int righe = 0;
    ASSERT_EQ(EseguiComando(db, del, 0, &righe), QString());
    EXPECT_EQ(righe, 2);
    EXPECT_EQ(LeggiRighe("SELECT COMUNE FROM ComuniU ORDER BY COMUNE", db),
              (QList<QVariantList>{{QStringLiteral("Milano"), QStringLiteral("x' OR 1=1 --")}}));

    Istruzione nessuno(QStringLiteral("DELETE FROM ComuniU WHERE COMUNE IN "));
    nessuno.AggiungiElenco({});
    ASSERT_EQ(EseguiComando(db, nessuno, 0, &righe), QString());
    EXPECT_EQ(righe, 0);
}

TEST(Istruzione, TextForMessagesShowsTheValues) {
    // Each bare ? is replaced by its value as ValoreSql would write it, with an invalid QVariant
    // as Null. The quoted '?' and the one after -- stay as written and take no value.
    Istruzione ist(QStringLiteral("UPDATE StrStrati SET Descr=?, Spessore=? WHERE Codice=? AND Nota='?' -- ?"),
                   {QStringLiteral("Muro d'ambito"), 0.25, QVariant()});
    EXPECT_EQ(TestoIstruzione(ist),
              QStringLiteral("UPDATE StrStrati SET Descr='Muro d''ambito', Spessore=0.25 WHERE Codice=Null AND Nota='?' -- ?"));
}
