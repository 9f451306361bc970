// A table definition read back for a rebuild: comments in it (with commas and parentheses)
// are not taken for items, and the table rebuilt from those items keeps its rows.
#include "platform/db/SchemaTabella.h"

#include "platform/db/Dati.h"
#include "platform/db/Database.h"
#include "platform/db/support/DbProva.h"

#include <gtest/gtest.h>

using namespace bv::db;

TEST(SchemaTabella, CommentsAreNotItemsAndTheRebuildKeepsTheRows) {
    Database db = prova::Memoria(QStringLiteral(
        "CREATE TABLE Zone (\n"
        "  ID INTEGER PRIMARY KEY, -- the zone (numbered, kept)\n"
        "  Nome TEXT(20) DEFAULT '-- not a comment', /* a, b (c) */\n"
        "  Volume DOUBLE\n"
        ");\n"
        "INSERT INTO Zone VALUES (3, 'Uffici', 120.5);"));
    const auto d = LeggiDefinizione(db, QStringLiteral("zone"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->nome, QStringLiteral("Zone"));
    ASSERT_EQ(d->voci.size(), 3);
    EXPECT_EQ(d->voci.at(0), QStringLiteral("ID INTEGER PRIMARY KEY"));
    EXPECT_EQ(d->voci.at(1), QStringLiteral("Nome TEXT(20) DEFAULT '-- not a comment'"));
    EXPECT_EQ(d->voci.at(2), QStringLiteral("Volume DOUBLE"));

    QStringList voci = d->voci;
    voci << QStringLiteral("Piano INTEGER");
    ASSERT_EQ(RicostruisciTabella(db, d->nome, voci, {{QStringLiteral("Piano"), QStringLiteral("1")}}), QString());
    EXPECT_EQ(LeggiValore(db, QStringLiteral("SELECT ID || '|' || Nome || '|' || Volume || '|' || Piano FROM Zone")).toString(),
              QStringLiteral("3|Uffici|120.5|1"));
}
