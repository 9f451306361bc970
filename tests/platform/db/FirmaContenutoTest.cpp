// The fingerprint of what a database holds: the same rows give the same one, whatever their
// order, their row numbers or the file's layout; any changed value, row or definition gives
// another; a file that is no database gives none.
#include "platform/db/Db.h"
#include "platform/db/FirmaContenuto.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace bv;

namespace {

class FirmaContenutoTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // A database made by the script given.
    QString Crea(const QString& nome, const QString& script) {
        const QString percorso = m_dir.filePath(nome);
        db::Database d;
        EXPECT_EQ(db::CreaDatabase(d, percorso), db::DatabaseAperto);
        EXPECT_EQ(db::EseguiScript(d, script), QString());
        return percorso;
    }

    QTemporaryDir m_dir;
};

const QString kSchema = QStringLiteral(
    "CREATE TABLE Prof (ID INTEGER PRIMARY KEY AUTOINCREMENT, Ruolo TEXT, Cognome TEXT, Anno INTEGER, Quota REAL);"
    "CREATE TABLE Zone (Nr INTEGER, Descr TEXT);");

} // namespace

TEST_F(FirmaContenutoTest, TheSameRowsInAnyOrderAndNumberingGiveTheSameFingerprint) {
    const QString a = Crea(QStringLiteral("a.db"), kSchema + QStringLiteral(
        "INSERT INTO Prof (Ruolo, Cognome, Anno, Quota) VALUES ('RT_DirImp', 'Rossi', 1970, 0.5), ('CR_Certif', 'Bianchi', NULL, 1.25);"
        "INSERT INTO Zone VALUES (1, 'Giorno'), (2, 'Notte');"));
    // The same rows written in the other order, after rows deleted (other numbers, other pages).
    const QString b = Crea(QStringLiteral("b.db"), kSchema + QStringLiteral(
        "INSERT INTO Prof (Ruolo, Cognome) VALUES ('x', 'y'), ('x', 'z');"
        "DELETE FROM Prof;"
        "INSERT INTO Prof (Ruolo, Cognome, Anno, Quota) VALUES ('CR_Certif', 'Bianchi', NULL, 1.25), ('RT_DirImp', 'Rossi', 1970, 0.5);"
        "INSERT INTO Zone VALUES (2, 'Notte'), (1, 'Giorno');"));
    const QByteArray firma = db::FirmaContenuto(a);
    ASSERT_FALSE(firma.isEmpty());
    EXPECT_EQ(db::FirmaContenuto(b), firma);
    EXPECT_EQ(db::FirmaContenuto(a), firma);

    // Each change of the data or of a definition gives another fingerprint.
    struct Caso {
        const char* nome;
        const char* sql;
    };
    const Caso casi[] = {
        {"a text", "UPDATE Prof SET Cognome='Rossini' WHERE Cognome='Rossi'"},
        {"a number", "UPDATE Prof SET Quota=0.51 WHERE Cognome='Rossi'"},
        {"a Null that becomes 0", "UPDATE Prof SET Anno=0 WHERE Anno IS NULL"},
        {"a row more", "INSERT INTO Zone VALUES (3, 'Cantina')"},
        {"a row twice", "INSERT INTO Zone VALUES (2, 'Notte')"},
        {"a row less", "DELETE FROM Zone WHERE Nr=2"},
        {"a column more", "ALTER TABLE Zone ADD COLUMN Piano INTEGER"},
        {"an index", "CREATE INDEX ZoneNr ON Zone (Nr)"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString altra = Crea(QStringLiteral("c.db"), kSchema + QStringLiteral(
            "INSERT INTO Prof (Ruolo, Cognome, Anno, Quota) VALUES ('RT_DirImp', 'Rossi', 1970, 0.5), ('CR_Certif', 'Bianchi', NULL, 1.25);"
            "INSERT INTO Zone VALUES (1, 'Giorno'), (2, 'Notte');") + QString::fromLatin1(c.sql));
        const QByteArray diversa = db::FirmaContenuto(altra);
        EXPECT_FALSE(diversa.isEmpty());
        EXPECT_NE(diversa, firma);
        QFile::remove(altra);
    }
}

TEST_F(FirmaContenutoTest, AFileThatIsNoDatabaseHasNone) {
    const QString testo = m_dir.filePath(QStringLiteral("testo.db"));
    QFile f(testo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("non un database, solo testo e ancora testo per riempire la prima pagina");
    f.close();
    EXPECT_TRUE(db::FirmaContenuto(testo).isEmpty());
    EXPECT_TRUE(db::FirmaContenuto(m_dir.filePath(QStringLiteral("mancante.db"))).isEmpty());
}
