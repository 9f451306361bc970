/*
 * Creates in-memory databases for tests and runs a setup SQL script on each one.
 */
#include "platform/db/support/DbProva.h"

#include <gtest/gtest.h>

namespace bv::db::prova {

Database Memoria(const QString& script) {
    Database db;
    // A failed open or script marks the test failed but does not stop it, and the database is
    // still returned.
    EXPECT_EQ(CreaDatabase(db, QStringLiteral(":memory:")), DatabaseAperto) << db.Errore().toStdString();
    const QString errore = EseguiScript(db, script);
    EXPECT_TRUE(errore.isEmpty()) << errore.toStdString();
    return db;
}

} // namespace bv::db::prova
