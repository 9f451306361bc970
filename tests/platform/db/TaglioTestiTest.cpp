// Texts longer than their column are cut on whole characters: a character outside the basic
// plane (two UTF-16 units) is never split in half.
#include "platform/db/CostruttoreSql.h"
#include "platform/db/Dati.h"
#include "platform/db/Database.h"
#include "platform/db/support/DbProva.h"

#include <gtest/gtest.h>

using namespace bv::db;

TEST(TaglioTesti, UnCarattereFuoriDalPianoBaseNonSiSpezza) {
    Database db = prova::Memoria(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, Nome TEXT(12));"));
    const QString casa = QString::fromUtf8("\xF0\x9F\x8F\xA0"); // U+1F3E0, two UTF-16 units
    struct Caso {
        QString testo;
        QString atteso;
    };
    const Caso casi[] = {
        // 11 letters, then the two units of the house would be units 12 and 13: it goes whole.
        {QStringLiteral("Villa Bianc") + casa + QStringLiteral("x"), QStringLiteral("Villa Bianc")},
        // 10 letters and the house: exactly 12 units, kept.
        {QStringLiteral("Villa Bian") + casa + QStringLiteral("xyz"), QStringLiteral("Villa Bian") + casa},
        // Shorter than the column: unchanged.
        {casa + QStringLiteral(" Casa"), casa + QStringLiteral(" Casa")},
        // Plain letters: the first 12.
        {QStringLiteral("San Giovanni in Persiceto"), QStringLiteral("San Giovanni")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        CostruttoreSql b;
        b.CampoSql(QStringLiteral("Nome"), c.testo, vbString, true);
        ASSERT_EQ(EseguiComando(db, b.SqlInserimento(db, QStringLiteral("T")), 1), QString());
        const QVariant letto = LeggiValore(db, QStringLiteral("SELECT Nome FROM T WHERE ID=last_insert_rowid()"));
        EXPECT_EQ(letto.toString(), c.atteso);
        EXPECT_FALSE(letto.toString().contains(QChar(0xFFFD)));
    }
}
