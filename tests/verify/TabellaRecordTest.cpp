/*
 * Tests the record table read from a query or built by hand. A fixture fills a fresh temporary
 * database with 10000 rows. The tests check that an empty or failed query gives no table and
 * reports why, that a load keeps at most 9999 rows, and that field names match in any case. They
 * also check that SeekRec matches texts exactly and numbers by value, and cover appended rows and
 * SortSimple's order.
 */
#include "verify/TabellaRecord.h"

#include "platform/db/Db.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bv;

namespace {
class Tabelle : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(db::CreaDatabase(lavoro, cartella.path() + QStringLiteral("/t.db")), db::DatabaseAperto);
        // The recursive query inserts 10000 rows, one more than a load keeps, so the cap can be
        // seen; row i holds code 'C' || i and value i / 2.0, so row 3 is C3 with 1.5.
        ASSERT_EQ(db::EseguiScript(lavoro, QStringLiteral(
                      "CREATE TABLE T (Codice TEXT, Valore REAL);"
                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
                      "INSERT INTO T SELECT 'C' || i, i / 2.0 FROM n;")),
                  QString());
    }
    // Members are destroyed in reverse order, so the database is closed before its temporary
    // folder is removed.
    QTemporaryDir cartella;
    db::Database lavoro;
};
} // namespace

TEST_F(Tabelle, QueryWithoutRowsOrFailedGivesNoTable) {
    db::EsitoLettura esito;
    const TabellaRecord vuota = LoadRec(QStringLiteral("SELECT * FROM T WHERE 0"), lavoro, &esito);
    EXPECT_FALSE(vuota.Esiste());
    EXPECT_EQ(esito.stato, db::NessunaRiga);
    EXPECT_EQ(GetRecCol(vuota, QStringLiteral("Codice")), -1);
    EXPECT_FALSE(GetRecFld(vuota, QStringLiteral("Codice"), 0).isValid());
    EXPECT_FALSE(LoadRec(QStringLiteral("SELECT * FROM Nessuna"), lavoro, &esito).Esiste());
    EXPECT_EQ(esito.stato, db::LetturaFallita);
}

TEST_F(Tabelle, AtMost9999RowsByFieldNameInAnyCase) {
    const TabellaRecord t = LoadRec(QStringLiteral("SELECT Codice, Valore FROM T ORDER BY rowid"), lavoro);
    EXPECT_EQ(t.Righe(), 9999);
    EXPECT_EQ(GetRecCol(t, QStringLiteral("codice")), 0);
    EXPECT_EQ(GetRecFld(t, QStringLiteral("VALORE"), 2).toDouble(), 1.5);
    EXPECT_FALSE(GetRecFld(t, QStringLiteral("Manca"), 0).isValid());
    EXPECT_FALSE(GetRecFld(t, QStringLiteral("Codice"), 9999).isValid());  // past the last row
    // C3 is the third row, index 2; the value 2 is row 4 (4 / 2.0), so index 3.
    EXPECT_EQ(SeekRec(t, QStringLiteral("Codice"), QStringLiteral("C3")), 2);
    EXPECT_EQ(SeekRec(t, QStringLiteral("Codice"), QStringLiteral("c3")), -1);  // texts exactly
    EXPECT_EQ(SeekRec(t, QStringLiteral("Valore"), 2), 3);                       // numbers by value
    EXPECT_EQ(SeekRec(t, QStringLiteral("Valore"), QVariant()), -1);             // Null never matches
}

TEST(TabellaRecord, AppendedRowsAndSort) {
    TabellaRecord t(QStringList{QStringLiteral("Codice"), QStringLiteral("Sup")});
    EXPECT_EQ(SeekRec(t, QStringLiteral("Codice"), QStringLiteral("Codice")), -1);  // the names are not a row
    // The new row's index is returned, 0 for the first.
    EXPECT_EQ(AggiungiRec(t), 0);
    EXPECT_EQ(t.Righe(), 1);
    EXPECT_EQ(t.Valore(QStringLiteral("Sup"), 0).toString(), QStringLiteral("Sup"));  // until set
    EXPECT_TRUE(t.Imposta(QStringLiteral("Sup"), 0, 12.5));
    EXPECT_EQ(t.Valore(QStringLiteral("Sup"), 0).toDouble(), 12.5);

    QVariantList v{QStringLiteral("M2"), QStringLiteral("F1"), QStringLiteral("m4"), QStringLiteral("M10"), QStringLiteral("M1")};
    // Texts sort as whole strings, not by the number inside them: M10 comes before M2, and
    // lowercase m4 comes after every uppercase M.
    SortSimple(v);
    QStringList s;
    for (const QVariant& x : v) s << x.toString();
    EXPECT_EQ(s, (QStringList{"F1", "M1", "M10", "M2", "m4"}));
}
