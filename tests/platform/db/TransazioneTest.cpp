#include "platform/db/Transazione.h"

#include "platform/db/Dati.h"
#include "platform/db/Database.h"
#include "platform/db/support/DbProva.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <stdexcept>
#include <thread>

using namespace bv::db;

namespace {
class TransazioneTest : public ::testing::Test {
protected:
    Database db = prova::Memoria(QStringLiteral("CREATE TABLE Piani (ID INTEGER PRIMARY KEY, Nome TEXT(20));"));

    double conta() { return LeggiNumero(db, "SELECT count(*) FROM Piani"); }
    void inserisci(int id) {
        ASSERT_EQ(EseguiComando(db, Istruzione("INSERT INTO Piani VALUES (?, 'p')", {id}), 1), QString());
    }
};
} // namespace

TEST_F(TransazioneTest, InnerSavepointRollsBackAloneInsideATransaction) {
    {
        Transazione esterna(db);
        ASSERT_TRUE(esterna.Attiva()) << esterna.Errore().toStdString();
        inserisci(1);
        {
            Transazione interna(db);
            ASSERT_TRUE(interna.Attiva());
            EXPECT_EQ(db.LivelloTransazione(), 2);
            inserisci(2);
            EXPECT_EQ(conta(), 2.0);
        } // not confirmed: undone
        EXPECT_EQ(conta(), 1.0);
        {
            Transazione interna(db);
            inserisci(3);
            EXPECT_EQ(interna.Conferma(), QString());
        }
        EXPECT_EQ(esterna.Conferma(), QString());
    }
    EXPECT_EQ(db.LivelloTransazione(), 0);
    EXPECT_EQ(LeggiRighe("SELECT ID FROM Piani ORDER BY ID", db), (QList<QVariantList>{{1, 3}}));
}

TEST_F(TransazioneTest, AnUnconfirmedOuterGuardUndoesEverything) {
    const auto lavoro = [this] {
        Transazione t(db);
        inserisci(1);
        {
            Transazione interna(db);
            inserisci(2);
            EXPECT_EQ(interna.Conferma(), QString());
        }
        throw std::runtime_error("interrotto");
    };
    EXPECT_THROW(lavoro(), std::runtime_error);
    EXPECT_EQ(conta(), 0.0);

    Transazione t(db);
    inserisci(4);
    t.Annulla();
    EXPECT_EQ(conta(), 0.0);
    EXPECT_FALSE(t.Conferma().isEmpty()) << "nothing left to confirm";
}

TEST_F(TransazioneTest, ARefusedRowCountKeepsTheCallersEarlierWork) {
    inserisci(1);
    inserisci(2);
    Transazione t(db);
    ASSERT_EQ(EseguiComando(db, "UPDATE Piani SET Nome='a' WHERE ID=1", 1), QString());
    EXPECT_FALSE(EseguiComando(db, "UPDATE Piani SET Nome='b'", 1).isEmpty());
    EXPECT_EQ(t.Conferma(), QString());
    EXPECT_EQ(LeggiRighe("SELECT Nome FROM Piani ORDER BY ID", db),
              (QList<QVariantList>{{QStringLiteral("a"), QStringLiteral("p")}}));
}

TEST_F(TransazioneTest, AReadingGuardKeepsWhatRanInsideAndLeavesAnOpenTransactionToItsOwner) {
    {
        const LetturaUnica lettura(db);
        inserisci(1);
        {
            Transazione interna(db);
            ASSERT_TRUE(interna.Attiva()) << interna.Errore().toStdString();
            inserisci(2);
        } // not confirmed: only the inner work is undone
        EXPECT_EQ(conta(), 1.0);
    }
    EXPECT_EQ(conta(), 1.0) << "a write inside the guard is kept, as it would be without it";
    {
        Transazione t(db);
        {
            const LetturaUnica lettura(db);
            inserisci(3);
        }
        EXPECT_EQ(conta(), 2.0);
    } // the owner of the transaction did not confirm: the guard did not commit for it
    EXPECT_EQ(conta(), 1.0);
}

TEST(LetturaUnicaFile, ReadsUnderOneSharedLockThatEndsWithTheGuard) {
    QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("lavoro.db"));
    Database db;
    ASSERT_EQ(CreaDatabase(db, file), DatabaseAperto);
    ASSERT_EQ(EseguiScript(db, QStringLiteral("CREATE TABLE Piani (ID INTEGER PRIMARY KEY); INSERT INTO Piani VALUES (1);")),
              QString());
    sqlite3* altro = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &altro), SQLITE_OK);
    const auto scriveAltro = [&] { return sqlite3_exec(altro, "INSERT INTO Piani VALUES (NULL)", nullptr, nullptr, nullptr); };
    {
        const LetturaUnica lettura(db);
        EXPECT_EQ(LeggiNumero(db, "SELECT count(*) FROM Piani"), 1.0);
        EXPECT_EQ(LeggiNumero(db, "SELECT max(ID) FROM Piani"), 1.0);
        // The lock taken by the first read is still held: a writer elsewhere must wait.
        EXPECT_EQ(scriveAltro(), SQLITE_BUSY);
    }
    EXPECT_EQ(scriveAltro(), SQLITE_OK);
    EXPECT_EQ(LeggiNumero(db, "SELECT count(*) FROM Piani"), 2.0);
    sqlite3_close(altro);
}

TEST(TransazioneFile, WaitsForAnotherConnectionsWriteAndWritesAfterReading) {
    // Another connection holds a write when the guard starts and ends it half a second later.
    // The guard waits for it, then reads and writes: the write lock is its own from the start,
    // so the write after the reading is not refused (a lock asked only at the first write,
    // while this connection reads, would be refused at once: the engine does not wait there).
    QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("lavoro.db"));
    Database db;
    ASSERT_EQ(CreaDatabase(db, file), DatabaseAperto);
    ASSERT_EQ(EseguiScript(db, QStringLiteral("CREATE TABLE Piani (ID INTEGER PRIMARY KEY); INSERT INTO Piani VALUES (1);")),
              QString());
    sqlite3* altro = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &altro), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(altro, "BEGIN IMMEDIATE; INSERT INTO Piani VALUES (2);", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread fine([altro] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        sqlite3_exec(altro, "COMMIT", nullptr, nullptr, nullptr);
    });
    {
        Transazione t(db);
        EXPECT_TRUE(t.Attiva()) << t.Errore().toStdString();
        EXPECT_EQ(LeggiNumero(db, "SELECT count(*) FROM Piani"), 2.0);
        EXPECT_EQ(EseguiComando(db, Istruzione("INSERT INTO Piani VALUES (3)"), 1), QString());
        EXPECT_EQ(t.Conferma(), QString());
    }
    fine.join();
    sqlite3_close(altro);
    EXPECT_EQ(LeggiNumero(db, "SELECT count(*) FROM Piani"), 3.0);
}

TEST(TransazioneFile, AReadOnlyConnectionStillOpensAGuardForReading) {
    // A guard on a file opened for reading takes no write lock (the engine would refuse it):
    // the reading inside works, a write is refused as the engine refuses it.
    QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("lavoro.db"));
    {
        Database db;
        ASSERT_EQ(CreaDatabase(db, file), DatabaseAperto);
        ASSERT_EQ(EseguiScript(db, QStringLiteral("CREATE TABLE Piani (ID INTEGER PRIMARY KEY); INSERT INTO Piani VALUES (1);")),
                  QString());
    }
    Database lettura;
    ASSERT_EQ(ApriDatabase(lettura, file, true), DatabaseAperto);
    Transazione t(lettura);
    ASSERT_TRUE(t.Attiva()) << t.Errore().toStdString();
    EXPECT_EQ(LeggiNumero(lettura, "SELECT count(*) FROM Piani"), 1.0);
    EXPECT_NE(EseguiComando(lettura, Istruzione("INSERT INTO Piani VALUES (2)"), 1), QString());
    EXPECT_EQ(t.Conferma(), QString());
}
