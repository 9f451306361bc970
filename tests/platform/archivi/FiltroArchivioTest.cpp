/*
 * Checks that TraduciFiltro turns a filter, written with field numbers between @ signs, into SQL
 * with quoted column names and "?" placeholders, taking the names from a table layout. The
 * literals come back separately in valori, in the order they appear. Every case uses the groups
 * layout built by gruppi(), and reads the result's testo, valori and valido(). TraduciOrdine is
 * checked the same way for order lists. Refused input must give an invalid result with empty text
 * and no values.
 */
#include "platform/archivi/FiltroArchivio.h"

#include "common/QtPrint.h"

#include <gtest/gtest.h>

using namespace bv::archivi;

namespace {

// The groups table of the structure archive: fields 0 to 6.
Tracciato gruppi() {
    Tracciato t;
    t.nomeTabella = QStringLiteral("Gruppi");
    const char* nomi[] = {"Gruppo", "Marca", "Descrizione", "Tipo", "Campo4", "Campo5", "Uso"};
    // Field i gets the name nomi[i], so @6@ resolves to "Uso" and @3@ to "Tipo", as the expected
    // SQL shows.
    for (int i = 0; i < 7; ++i) t.campi.append({i, QString::fromLatin1(nomi[i]), 0, 0, {}});
    return t;
}

// One filter with the SQL text it must produce and the values bound to its placeholders, in order.
struct CasoFiltro {
    const char* filtro;
    const char* sql;
    QVariantList valori;
};

} // namespace

TEST(FiltroArchivio, FieldNumbersBecomeColumnsAndLiteralsBoundValues) {
    // Integers bind as long long and decimals as double. Text may be quoted either way, and a
    // doubled quote inside it stands for one. LIKE is uppercased and its * and ? become % and _
    // ('Calc*o?' gives "Calc%o_"). A blank filter is valid and yields nothing.
    const CasoFiltro casi[] = {
        {"(@6@=1 OR @6@=3) AND (@3@=1)", R"(( "Uso" = ? OR "Uso" = ? ) AND ( "Tipo" = ? ))", {1LL, 3LL, 1LL}},
        {"(@6@=1 OR @6@=3) AND (@3@=2 OR @3@=5)", R"(( "Uso" = ? OR "Uso" = ? ) AND ( "Tipo" = ? OR "Tipo" = ? ))", {1LL, 3LL, 2LL, 5LL}},
        {"@1@='A120'", R"("Marca" = ?)", {QStringLiteral("A120")}},
        {"@2@ = \"l'aria\"", R"("Descrizione" = ?)", {QStringLiteral("l'aria")}},
        {"@2@='l''aria' AND @0@<>-2.5", R"("Descrizione" = ? AND "Gruppo" <> ?)", {QStringLiteral("l'aria"), -2.5}},
        {"@2@ like 'Calc*o?'", R"("Descrizione" LIKE ?)", {QStringLiteral("Calc%o_")}},
        {"@2@ IS NOT NULL AND @0@ BETWEEN 100 AND 199", R"("Descrizione" IS NOT NULL AND "Gruppo" BETWEEN ? AND ?)", {100LL, 199LL}},
        {"  ", "", {}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.filtro);
        const SqlFiltro r = TraduciFiltro(QString::fromUtf8(c.filtro), gruppi());
        // ASSERT leaves the whole test, so the cases after an invalid one are not run; the
        // translator's error text is printed.
        ASSERT_TRUE(r.valido()) << r.errore.toStdString();
        EXPECT_EQ(r.testo, QString::fromUtf8(c.sql));
        EXPECT_EQ(r.valori, c.valori);
    }
}

TEST(FiltroArchivio, AnythingOutsideTheSyntaxIsRefused) {
    // The layout has fields 0 to 6 only, so @7@ is unknown. Extra statements, names, keywords,
    // comments and unbalanced brackets or quotes are all refused.
    const char* rifiutati[] = {
        "@7@=1",                         // no such field
        "@1@=1; DROP TABLE Gruppi",      // a second statement
        "Marca='x'",                     // a column by name
        "@1@=1 UNION SELECT 1",          // another word
        "(@1@=1",                        // unbalanced
        "@1@=1)",                        //
        "@1@='aperto",                   // open text
        "@x@=1",                         // not a field number
        "@1@=1 -- commento",             // comment
    };
    for (const char* f : rifiutati) {
        SCOPED_TRACE(f);
        const SqlFiltro r = TraduciFiltro(QString::fromUtf8(f), gruppi());
        // A refusal keeps no partial text or values.
        EXPECT_FALSE(r.valido());
        EXPECT_TRUE(r.testo.isEmpty());
        EXPECT_TRUE(r.valori.isEmpty());
    }
}

TEST(FiltroArchivio, OrdersListFieldsWithTheirDirection) {
    // Items are joined by a comma with no spaces, and a direction is uppercased and kept after its
    // column.
    EXPECT_EQ(TraduciOrdine(QStringLiteral("@1@,@2@"), gruppi()).testo, QStringLiteral(R"("Marca","Descrizione")"));
    EXPECT_EQ(TraduciOrdine(QStringLiteral(" @0@ desc , @2@ ASC"), gruppi()).testo, QStringLiteral(R"("Gruppo" DESC,"Descrizione" ASC)"));
    EXPECT_TRUE(TraduciOrdine(QString(), gruppi()).testo.isEmpty());
    // A trailing comma, an extra word, a name instead of a number, or a field beyond 6 makes the
    // order invalid.
    for (const char* o : {"@1@;", "Marca", "@1@ DESC LIMIT", "@9@", "@1@,"}) {
        SCOPED_TRACE(o);
        EXPECT_FALSE(TraduciOrdine(QString::fromUtf8(o), gruppi()).valido());
    }
}
