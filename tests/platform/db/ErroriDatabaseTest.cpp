// The database's errors in the user's words: the engine's real errors of a write refused by a
// connection that is writing elsewhere or reading, by a full database and by a read-only one,
// each recognised and told in Italian; every other error of the engine in the program's words
// with the engine's text after them; the program's own texts left as they are.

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

// A commit that waits for another connection reading the file (as the building program reads
// the job while it packs it) is told as such, not as another program saving into it.
TEST_F(ErroriDatabaseTest, AReaderBeyondTheWaitIsTheJobBeingRead) {
    sqlite3* lettore = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &lettore), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(lettore, "BEGIN; SELECT count(*) FROM Piani;", nullptr, nullptr, nullptr), SQLITE_OK);
    Database db;
    ASSERT_EQ(ApriDatabase(db, file), DatabaseAperto);
    sqlite3_busy_timeout(db.Connessione(), 50);
    const QByteArray prima = Contenuto();
    const QString errore = Scrivi(db);
    sqlite3_exec(lettore, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(lettore);
    EXPECT_EQ(CausaDi(errore), CausaErrore::InLettura) << errore.toStdString();
    EXPECT_EQ(ParoleErrore(errore, lavoro),
              "Il lavoro è in uso: il programma principale lo sta leggendo (per esempio per salvarlo nel file del lavoro) e non "
              "lo ha lasciato in tempo; i dati non sono stati salvati, nulla di quanto salvato prima è andato perso.\n"
              "Riprovare quando il programma principale ha terminato.");
    db.Chiudi();
    EXPECT_TRUE(Contenuto() == prima);
}

// Every other error of the engine gets the program's words, its own text in parentheses after
// them; a text of the program's own is left as it is. Told twice, the words stay the same.
TEST_F(ErroriDatabaseTest, EveryEngineErrorGetsTheProgramsWords) {
    Database db;
    ASSERT_EQ(ApriDatabase(db, file), DatabaseAperto);
    struct Caso {
        QString errore;
        CausaErrore causa;
        QString inizio;
    };
    const Caso casi[] = {
        {EseguiComando(db, Istruzione("INSERT INTO Piani VALUES (1, 'doppio')"), 1), CausaErrore::Vincolo,
         "Il lavoro ha rifiutato i dati: un valore è doppio o mancante dove le regole dell'archivio non lo ammettono; i dati "
         "non sono stati salvati, nulla di quanto salvato prima è andato perso.\n(UNIQUE constraint failed: Piani.ID)"},
        {"Errore lettura zone.\r\n" + EseguiComando(db, Istruzione("SELECT * FROM Zone"), 0), CausaErrore::Incompleto,
         "Il lavoro non contiene tutti i dati che il programma vi cerca (manca una tabella o un campo): il file è danneggiato o "
         "non è stato scritto da questo programma; i dati non sono stati salvati, nulla di quanto salvato prima è andato perso.\n"
         "Ripristinare il lavoro da una sua copia salvata.\n(no such table: Zone)"},
        {EseguiComando(db, Istruzione("UPDATE Piani SET Superficie=1"), 0), CausaErrore::Incompleto, "Il lavoro non contiene"},
        {EseguiComando(db, Istruzione("SELEC 1"), 0), CausaErrore::Interna, "Errore interno del programma: il lavoro non"},
        {QString::fromUtf8(sqlite3_errstr(SQLITE_IOERR)), CausaErrore::ErroreDisco,
         "Il lavoro non si è potuto leggere o scrivere: il disco, o la rete su cui si trova, ha dato un errore;"},
        {QString::fromUtf8(sqlite3_errstr(SQLITE_NOMEM)), CausaErrore::Memoria, "Memoria insufficiente per leggere o scrivere il lavoro"},
        {QString::fromUtf8(sqlite3_errstr(SQLITE_INTERRUPT)), CausaErrore::Motore,
         "Il lavoro non si è potuto leggere o scrivere: il motore dei dati ha dato un errore;"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.errore.toStdString());
        ASSERT_FALSE(c.errore.isEmpty());
        EXPECT_EQ(CausaDi(c.errore), c.causa);
        const QString parole = ParoleErrore(c.errore, lavoro);
        EXPECT_TRUE(parole.startsWith(c.inizio)) << parole.toStdString();
        EXPECT_EQ(ParoleErrore(parole, lavoro), parole);
    }
    // The program's own words stay.
    const QString proprie = QStringLiteral("Locale \"Cucina\", riga 3: superficie mancante.");
    EXPECT_EQ(CausaDi(proprie), CausaErrore::Altra);
    EXPECT_EQ(ParoleErrore(proprie, lavoro), proprie);
    EXPECT_EQ(ParoleErrore(QString(), lavoro), QString());
}

} // namespace
