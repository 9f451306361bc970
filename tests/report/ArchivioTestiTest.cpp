// The row filter of the report lists and archives, checked against SQLite: a blank matches an
// empty text or Null, a text matches without regard to case, a number as a single-precision
// value; and the table of the report lists.
#include "platform/db/Db.h"
#include "report/relazione/ArchivioTesti.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bv;

// Builds a four-row table in a temporary database, appends each case's filter SQL to a SELECT of
// Id, binds the filter's values, and compares the matched ids in order.
TEST(ArchivioTesti, RowFilterMatchesAsTheListShowsTheRow) {
    QTemporaryDir dir;
    db::Database d;
    ASSERT_EQ(db::CreaDatabase(d, dir.filePath(QStringLiteral("t.db"))), db::DatabaseAperto);
    ASSERT_EQ(db::EseguiComando(d, QStringLiteral("CREATE TABLE T (Id INTEGER, Nome TEXT, Note TEXT, Valore DOUBLE)"), 0), QString());
    // Rows 1 and 2 differ only in the case of Nome and in Note being '' or Null, so one
    // case-insensitive match with a blank Note must return both; rows 3 and 4 share Nome and
    // differ in Note.
    ASSERT_EQ(db::EseguiComando(d, QStringLiteral("INSERT INTO T VALUES (1,'D''Amico','',0.1),(2,'d''amico',NULL,0.1),"
                                                   "(3,'Rossi','x',0.3),(4,'Rossi',NULL,2.5)"), 0),
              QString());
    // With ultimo 0 only the first condition filters, so Note is ignored and both Rossi rows match
    // ("3,4"); with -1 every condition applies and only row 4 has a Null Note.
    struct Caso { QList<CondizioneCampo> c; int ultimo; QString ids; };
    const Caso casi[] = {
        {{{"Nome", QStringLiteral("D'AMICO")}, {"Note", QString()}}, -1, "1,2"},          // case, blank = '' or Null
        {{{"Nome", QStringLiteral("rossi")}, {"Note", QVariant()}}, -1, "4"},
        {{{"Nome", QStringLiteral("rossi")}, {"Note", QVariant()}}, 0, "3,4"},            // only the key column
        {{{"Valore", QVariant(0.1f), true}}, -1, "1,2"},                                 // single 0.1 is the stored 0.1
        {{{"Valore", 2.5, true}, {"Id", 4, true}}, -1, "4"},
    };
    for (const Caso& c : casi) {
        const db::Istruzione f = FiltroRiga(c.c, c.ultimo);
        ASSERT_TRUE(f.Valida()) << f.Errore().toStdString();
        const QList<QVariantList> r =
            db::LeggiRighe(db::Istruzione(QStringLiteral("SELECT Id FROM T") + f.Sql() + QStringLiteral(" ORDER BY Id"), f.Valori()), d);
        // The ids are read from the first list of the result, each of its values one Id; with no
        // rows the joined text is empty.
        QStringList ids;
        if (!r.isEmpty())
            for (const QVariant& v : r.at(0)) ids << v.toString();
        EXPECT_EQ(ids.join(QLatin1Char(',')), c.ids) << f.Sql().toStdString();
    }
    // A field name carrying SQL text must make the filter invalid rather than reach the statement.
    EXPECT_FALSE(FiltroRiga({{QStringLiteral("Nome; DROP TABLE T"), 1}}).Valida());
}

TEST(ArchivioTesti, ReportListTables) {
    // RACC_ED and RACC_IM share one editor and data table and are told apart only by tipo 0 and 1;
    // every other table has tipo -1.
    struct Caso { const char* tabella; const char* editore; const char* dati; int tipo; };
    const Caso casi[] = {
        {"RT_PrgIso", "frmSRTTecnico", "RT_Profess", -1}, {"CR_Certif", "frmSRTTecnico", "RT_Profess", -1},
        {"RT_Pompe", "frmSRTItem", "RT_Pompe", -1},       {"RACC_ED", "frmSRTRaccom", "RT_Raccom", 0},
        {"RACC_IM", "frmSRTRaccom", "RT_Raccom", 1},      {"RT_Sistemi_Regolaz", "frmSRTRegSis", "RT_Sistemi_Regolaz", -1},
        {"RT_Dispositivi_Regolaz", "frmSRTRegDis", "RT_Dispositivi_Regolaz", -1},
        {"RT_Generatori", "frmIRTGeneratore", "RT_Generatori", -1}, {"RT_Raccom", "frmSRTRacc08", "RT_Raccom", -1},
    };
    for (const Caso& c : casi) {
        const ComandoLista l = ComandoListaRT(QString::fromLatin1(c.tabella), 2);
        EXPECT_TRUE(l.noto) << c.tabella;
        EXPECT_EQ(l.editore, QString::fromLatin1(c.editore)) << c.tabella;
        EXPECT_EQ(l.tabellaDati, QString::fromLatin1(c.dati)) << c.tabella;
        EXPECT_EQ(l.tipo, c.tipo) << c.tabella;
    }
    EXPECT_FALSE(ComandoListaRT(QStringLiteral("RT_Generale")).noto);
    EXPECT_EQ(LayoutArchivio(QStringLiteral("lib_rt_professionisti")), QStringLiteral("Profess"));
    EXPECT_EQ(LayoutArchivio(QStringLiteral("Lib_RT_Tipolog")), QStringLiteral("ArchivioD"));
}
