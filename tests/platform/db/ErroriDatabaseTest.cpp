// The database's errors in the user's words: the engine's real errors of a write refused by a
// connection that is writing elsewhere, by a full database and by a read-only one, each
// recognised and told in Italian; any other error left as it is.

#include "platform/db/ErroriDatabase.h"

#include "platform/db/Dati.h"
#include "platform/db/Database.h"
#include "platform/db/Transazione.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace bv::db;

namespace {

class ErroriDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(cartella.isValid());
        Database db;
        ASSERT_EQ(CreaDatabase(db, file), DatabaseAperto);
        ASSERT_EQ(EseguiScript(db, QStringLiteral("CREATE TABLE Piani (ID INTEGER PRIMARY KEY, Nome TEXT); INSERT INTO Piani VALUES (1, 'a');")),
                  QString());
    }
    // The text of the failure of a write of a whole page and more on that connection.
    static QString Scrivi(Database& db) {
        Transazione t(db);
        if (!t.Attiva()) return t.Errore();
        const QString e = EseguiComando(db, Istruzione("INSERT INTO Piani VALUES (2, ?)", {QString(20000, QLatin1Char('x'))}), 1);
        return e.isEmpty() ? t.Conferma() : e;
    }
    QByteArray Contenuto() const {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("lavoro.db"));
    const SoggettoErrore lavoro{QStringLiteral("il lavoro"), QStringLiteral("il programma principale")};
};

TEST_F(ErroriDatabaseTest, AWriteElsewhereIsTheJobInUse) {
    // The engine's refusal when another connection holds the write lock (no waiting here).
    sqlite3* altro = nullptr;
    sqlite3* questo = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &altro), SQLITE_OK);
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &questo), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(altro, "BEGIN IMMEDIATE; DELETE FROM Piani;", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(questo, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_BUSY);
    const QString errore = QString::fromUtf8(sqlite3_errmsg(questo));
    sqlite3_close(questo);
    sqlite3_exec(altro, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(altro);
    EXPECT_EQ(CausaDi(errore), CausaErrore::InUso) << errore.toStdString();
    EXPECT_EQ(ParoleErrore(errore, lavoro),
              "Il lavoro è in uso: il programma principale vi sta salvando dei dati e non ha terminato in tempo; i dati non "
              "sono stati salvati, nulla di quanto salvato prima è andato perso.\n"
              "Riprovare quando il programma principale ha terminato il salvataggio.");
}

TEST_F(ErroriDatabaseTest, AFullDatabaseIsAFullDisk) {
    // The file may not grow by a page (as on a disk with no room left).
    Database db;
    ASSERT_EQ(ApriDatabase(db, file), DatabaseAperto);
    const QByteArray prima = Contenuto();
    const int pagine = static_cast<int>(LeggiNumero(db, "PRAGMA page_count"));
    ASSERT_EQ(sqlite3_exec(db.Connessione(), QByteArray("PRAGMA max_page_count=" + QByteArray::number(pagine)).constData(), nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    const QString errore = Scrivi(db);
    EXPECT_EQ(CausaDi(errore), CausaErrore::DiscoPieno) << errore.toStdString();
    EXPECT_EQ(ParoleErrore(errore, lavoro), "Il disco su cui si trova il lavoro è pieno: i dati non sono stati salvati, nulla di "
                                            "quanto salvato prima è andato perso.\nLiberare spazio sul disco e riprovare.");
    db.Chiudi();
    EXPECT_TRUE(Contenuto() == prima);
}

TEST_F(ErroriDatabaseTest, AReadOnlyFileIsAReadOnlyMedium) {
    // Opened for reading (as a file on a read-only medium is), and refused writing by the
    // connection's own switch.
    Database sola;
    ASSERT_EQ(ApriDatabase(sola, file, true), DatabaseAperto);
    Database interrogazioni;
    ASSERT_EQ(ApriDatabase(interrogazioni, file), DatabaseAperto);
    ASSERT_EQ(sqlite3_exec(interrogazioni.Connessione(), "PRAGMA query_only=1", nullptr, nullptr, nullptr), SQLITE_OK);
    for (Database* db : {&sola, &interrogazioni}) {
        const QString errore = Scrivi(*db);
        EXPECT_EQ(CausaDi(errore), CausaErrore::SolaLettura) << errore.toStdString();
        EXPECT_EQ(ParoleErrore(errore, lavoro),
                  "Il lavoro è su un supporto o in una cartella di sola lettura: i dati non sono stati salvati, nulla di quanto "
                  "salvato prima è andato perso.\nTogliere la sola lettura al file e alla sua cartella, o copiare il lavoro su un "
                  "disco scrivibile, e riprovare.");
    }
}

TEST_F(ErroriDatabaseTest, OtherErrorsStayAsTheyAre) {
    Database db;
    ASSERT_EQ(ApriDatabase(db, file), DatabaseAperto);
    const QString errore = EseguiComando(db, Istruzione("INSERT INTO Piani VALUES (1, 'doppio')"), 1);
    ASSERT_FALSE(errore.isEmpty());
    EXPECT_EQ(CausaDi(errore), CausaErrore::Altra);
    EXPECT_EQ(ParoleErrore(errore, lavoro), errore);
    EXPECT_EQ(ParoleErrore(QString(), lavoro), QString());
}

} // namespace
