/*
 * Checks that the classic functions (Val, Nz, Mid, the C conversions, Int, Fix, Len, case changes
 * and iif) give their classic values and errors inside SQL run by this database layer. Each case
 * is turned into a query by putting "SELECT " in front of it and read with LeggiValore, whose
 * EsitoLettura tells success from failure and carries the error text. The last test runs the same
 * functions from a view over table rows.
 */
#include "platform/db/FunzioniJet.h"

#include "platform/db/Dati.h"
#include "platform/db/Database.h"
#include "platform/db/support/DbProva.h"

#include <gtest/gtest.h>

using namespace bv::db;

TEST(FunzioniJet, GiveTheClassicResults) {
    // No tables are needed: every case selects an expression made only of literals.
    Database db = prova::Memoria(QString());
    struct Caso {
        const char* espressione;
        QVariant atteso;
    };
    const Caso casi[] = {
        {"Val('12ab')", 12},
        {"Val(' 1 2.5x')", 12.5},
        {"Val('ab')", 0},
        {"Val('-3.5e2')", -350},
        {"Val('&H1F')", 31},
        {"Val('1,5')", 1},
        {"Val(Mid('e150', 2)) > 100", 1},
        {"Val(NULL) IS NULL", 1},
        {"Nz(NULL, 5)", 5},
        {"Nz(NULL)", QString()},
        {"Nz(7, 5)", 7},
        {"Mid('abcdef', 2, 3)", QStringLiteral("bcd")},
        {"Mid('abcdef', 4)", QStringLiteral("def")},
        {"Mid('abc', 5)", QString()},
        {"Mid('città', 4, 2)", QStringLiteral("tà")},
        {"CStr(1.5)", QStringLiteral("1.5")},
        {"CStr(150)", QStringLiteral("150")},
        {"CStr(150.0)", QStringLiteral("150")},
        {"CInt(2.5)", 2},
        {"CInt(3.5)", 4},
        {"CInt(-2.5)", -2},
        {"CInt('7.5')", 8},
        {"CLng(100000.5)", 100000},
        {"CDbl('1.25') * 2", 2.5},
        {"Int(-2.5)", -3},
        {"Fix(-2.5)", -2},
        {"Int(2.7)", 2},
        {"Len('città')", 5},
        {"UCase('città')", QStringLiteral("CITTÀ")},
        {"LCase('ÈRA')", QStringLiteral("èra")},
        {"vAL('4') + nz(NULL, 1)", 5},
        {"iif(Val('2') > 1, 'si', 'no')", QStringLiteral("si")},
    };
    for (const auto& c : casi) {
        EsitoLettura esito;
        const QVariant v = LeggiValore(db, QStringLiteral("SELECT ") + QString::fromUtf8(c.espressione), &esito);
        // An assert in the loop ends the whole test at the first failed read, so no later case is
        // compared against a failed result.
        ASSERT_EQ(esito.stato, LetturaRiuscita) << c.espressione << ": " << esito.errore.toStdString();
        // Only the double expectations (12.5, 2.5) are compared as numbers; every other case is
        // compared as text, so an integer 12 matches any numeric result that prints as "12", and
        // an expected QString() matches a Null result, whose text is empty.
        if (c.atteso.typeId() == QMetaType::Double) {
            EXPECT_DOUBLE_EQ(v.toDouble(), c.atteso.toDouble()) << c.espressione;
        } else {
            EXPECT_EQ(v.toString(), c.atteso.toString()) << c.espressione;
        }
    }
}

TEST(FunzioniJet, RefuseWhatTheClassicFunctionsRefuse) {
    Database db = prova::Memoria(QString());
    const struct {
        const char* espressione;
        const char* errore;
    } casi[] = {
        {"CInt(40000)", "Overflow"},
        {"CLng(3000000000)", "Overflow"},
        {"CInt('abc')", "Tipo non corrispondente"},
        {"CDbl('1,5')", "Tipo non corrispondente"},
        {"Mid('abc', 0)", "argomento non validi"},
    };
    for (const auto& c : casi) {
        EsitoLettura esito;
        LeggiValore(db, QStringLiteral("SELECT ") + QString::fromUtf8(c.espressione), &esito);
        // The message is matched with contains, so it can carry more words around the expected
        // text.
        EXPECT_EQ(esito.stato, LetturaFallita) << c.espressione;
        EXPECT_TRUE(esito.errore.contains(QString::fromUtf8(c.errore))) << c.espressione << ": " << esito.errore.toStdString();
    }
}

TEST(FunzioniJet, WorkInStoredQueriesOverTableData) {
    // Through the view, 'e150' gives Mid '150', then 150 > 100 with Spessore 0.1, and it is kept;
    // 'e020' gives 20 and is dropped; 'u300' passes the Val test but has Spessore 0; for the NULL
    // code, Mid and Val give Null, so the comparison is not true.
    Database db = prova::Memoria(QStringLiteral(
        "CREATE TABLE StrStrati (CodMateriale TEXT(10), Spessore FLOAT);"
        "INSERT INTO StrStrati VALUES ('e150', 0.1), ('e020', 0.2), ('u300', 0), (NULL, 0.3);"
        "CREATE VIEW Catalogo AS SELECT CodMateriale FROM StrStrati WHERE Spessore>0 AND Val(Mid(CodMateriale, 2))>100;"));
    // LeggiRighe gives one list per column with one value per row, so a single column holding the
    // single row 'e150' is expected.
    EXPECT_EQ(LeggiRighe("SELECT * FROM Catalogo", db), (QList<QVariantList>{{QStringLiteral("e150")}}));
}
