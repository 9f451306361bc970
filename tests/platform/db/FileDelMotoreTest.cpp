// The engine's own files beside a database: never packed into a job file, a leftover journal
// removed once the database is opened (a hot one rolled back by the opening), and a job folder
// packed while another process writes its database: every archive whole, openable and one
// committed moment of the database, every refusal the writer's.
#include "platform/db/Db.h"
#include "platform/db/FileDelMotore.h"
#include "platform/zip/Zip.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace bv;

namespace {

// Runs sql on a connection of its own; "" or the error.
std::string SqlDiretto(const QString& percorso, const char* sql) {
    sqlite3* c = nullptr;
    std::string errore;
    if (sqlite3_open_v2(QFile::encodeName(percorso).constData(), &c, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
        errore = "apertura";
    char* testo = nullptr;
    if (errore.empty() && sqlite3_exec(c, sql, nullptr, nullptr, &testo) != SQLITE_OK) errore = testo ? testo : "?";
    sqlite3_free(testo);
    sqlite3_close(c);
    return errore;
}

// A database of generations: each transaction raises Conta.n by one and adds 40 rows of that
// generation, so that a whole database holds 40 rows for each generation up to n.
constexpr int RighePerGenerazione = 40;
const char* const SchemaGenerazioni =
    "CREATE TABLE Conta(n INTEGER NOT NULL); INSERT INTO Conta VALUES(0);"
    "CREATE TABLE Righe(g INTEGER NOT NULL, dati BLOB);"
    // About 3 MB that deflate cannot shrink, so that each packing takes a while.
    "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM c WHERE i < 1500) "
    "INSERT INTO Righe SELECT 0, randomblob(2000) FROM c;";

// "" when the database of the folder is whole and one committed generation, else what is wrong.
std::string GenerazioneIntera(const QString& percorso, long long* generazione = nullptr) {
    db::Database d;
    if (db::ApriDatabase(d, percorso) != db::DatabaseAperto) return "non si apre: " + d.Errore().toStdString();
    if (db::LeggiValore(d, QStringLiteral("PRAGMA integrity_check")).toString() != QLatin1String("ok")) return "integrity_check";
    const long long n = db::LeggiValore(d, QStringLiteral("SELECT n FROM Conta")).toLongLong();
    for (long long g = 1; g <= n; g += std::max<long long>(1, n / 7))
        if (db::LeggiValore(d, QStringLiteral("SELECT count(*) FROM Righe WHERE g=%1").arg(g)).toInt() != RighePerGenerazione)
            return "generazione " + std::to_string(g) + " incompleta";
    if (db::LeggiValore(d, QStringLiteral("SELECT count(*) FROM Righe WHERE g>%1").arg(n)).toInt() != 0)
        return "righe oltre la generazione " + std::to_string(n);
    if (generazione) *generazione = n;
    return {};
}

// A writer process (forked) that commits generations into the database until the pipe's other
// end closes. Every fourth transaction is large and runs with a page cache of two pages: its
// pages reach the file before the commit, so it holds the exclusive lock for a while, as a
// long write does.
pid_t AvviaScrittore(const QString& percorso, int& fine) {
    int tubo[2];
    if (::pipe(tubo) != 0) return -1;
    const pid_t pid = ::fork();
    if (pid != 0) {
        ::close(tubo[0]);
        fine = tubo[1];
        return pid;
    }
    ::close(tubo[1]);
    sqlite3* c = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(percorso).constData(), &c, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) ::_exit(2);
    sqlite3_busy_timeout(c, 5000);
    for (int i = 0;; ++i) {
        pollfd p{tubo[0], POLLIN, 0};
        if (::poll(&p, 1, 0) == 1) ::_exit(0);
        const bool grande = i % 4 == 3;
        sqlite3_exec(c, grande ? "PRAGMA cache_size=2" : "PRAGMA cache_size=-2000", nullptr, nullptr, nullptr);
        const std::string sql = std::string("BEGIN IMMEDIATE; UPDATE Conta SET n=n+1;"
                                            "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM c WHERE i < ") +
                                std::to_string(RighePerGenerazione) + ") INSERT INTO Righe SELECT (SELECT n FROM Conta), randomblob(" +
                                (grande ? "6000" : "300") + ") FROM c;" + (grande ? "UPDATE Righe SET dati=dati WHERE g=0;" : "") +
                                "COMMIT;";
        if (sqlite3_exec(c, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            sqlite3_exec(c, "ROLLBACK", nullptr, nullptr, nullptr);
            ::_exit(3); // a writer refused: the packing held the lock longer than it waits
        }
    }
}

QByteArray Contenuto(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(FileDelMotore, NamesTheEngineGivesItsOwnFiles) {
    const struct {
        const char* nome;
        bool delMotore;
    } casi[] = {
        {"Bv410.mdb-journal", true},     {"Bv410.mdb-wal", true},         {"Bv410.mdb-shm", true},
        {"PIANO3/x.db-journal", true},   {"Bv410.mdb-mj1A2B3C9F0", true}, {"Bv410.mdb", false},
        {"Bv470.mdb", false},            {"journal.txt", false},          {"Bv410.mdb-mj1A2B3C8F0", false},
        {"Bv410.mdb-journal.bak", false}, {"PIANO3/pianta.wmf", false},
    };
    for (const auto& c : casi) EXPECT_EQ(db::FileDelMotore(c.nome), c.delMotore) << c.nome;
}

// The journal a killed program leaves with a zeroed header: the engine does not roll it back
// and does not remove it; once the database is opened, it goes.
TEST(FileDelMotore, AJournalWithAZeroedHeaderGoesAfterTheOpening) {
    QTemporaryDir dir;
    const QString percorso = dir.filePath("Bv410.mdb");
    ASSERT_EQ(SqlDiretto(percorso, "CREATE TABLE t(x); INSERT INTO t VALUES(1),(2);"), "");
    const QString giornale = percorso + "-journal";
    {
        QFile f(giornale);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(512, '\0') + QByteArray(4096, 'x'));
    }
    db::Database d;
    ASSERT_EQ(db::ApriDatabase(d, percorso), db::DatabaseAperto);
    // The engine itself leaves it there.
    EXPECT_EQ(db::LeggiValore(d, QStringLiteral("SELECT count(*) FROM t")).toInt(), 2);
    ASSERT_TRUE(QFile::exists(giornale));
    EXPECT_TRUE(db::RimuoviGiornaleInerte(percorso));
    EXPECT_FALSE(QFile::exists(giornale));
    EXPECT_EQ(db::LeggiValore(d, QStringLiteral("SELECT count(*) FROM t")).toInt(), 2);
    // None: nothing to do.
    EXPECT_FALSE(db::RimuoviGiornaleInerte(percorso));
}

// A job database found in write-ahead-log mode, while another program holds it open with its
// last commits still in the log (no checkpoint): the archive holds every committed row (1 +
// 300 = 301) and no log; unpacked, the database is whole and in rollback-journal mode (header
// bytes 18 and 19 equal to 1), so opening it makes no log. The program keeps writing after.
TEST(FileDelMotore, ADatabaseInWalModeIsPackedAsCommitted) {
    QTemporaryDir dir, fuori;
    const QString cartella = dir.filePath("E01lavoro");
    ASSERT_TRUE(QDir().mkpath(cartella));
    const QString percorso = cartella + "/Bv410.mdb";
    ASSERT_EQ(SqlDiretto(percorso, "PRAGMA journal_mode=WAL; CREATE TABLE t(x); INSERT INTO t VALUES(0);"), "");
    sqlite3* scrittore = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(percorso).constData(), &scrittore), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(scrittore,
                           "PRAGMA wal_autocheckpoint=0; WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM c WHERE i<300) "
                           "INSERT INTO t SELECT randomblob(500) FROM c;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    ASSERT_GT(QFileInfo(percorso + "-wal").size(), 300 * 500);
    db::CustodeDatabase custode;
    const QString archivio = fuori.filePath("Lavoro.E01");
    EXPECT_EQ(zip::Comprimi(cartella, archivio, &custode), 0);
    EXPECT_EQ(sqlite3_exec(scrittore, "INSERT INTO t VALUES(1)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(scrittore);

    QStringList voci;
    ASSERT_EQ(zip::ElencoVoci(archivio, voci), 0);
    EXPECT_EQ(voci, QStringList{QStringLiteral("Bv410.mdb")});
    const QString prova = fuori.filePath("prova");
    ASSERT_EQ(zip::Decomprimi(archivio, prova), 0);
    const QByteArray testa = Contenuto(prova + "/Bv410.mdb").left(20);
    ASSERT_EQ(testa.size(), 20);
    EXPECT_EQ(int(testa[18]), 1);
    EXPECT_EQ(int(testa[19]), 1);
    {
        db::Database d;
        ASSERT_EQ(db::ApriDatabase(d, prova + "/Bv410.mdb"), db::DatabaseAperto);
        EXPECT_EQ(db::LeggiValore(d, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        EXPECT_EQ(db::LeggiValore(d, QStringLiteral("SELECT count(*) FROM t")).toInt(), 301);
        EXPECT_EQ(db::LeggiValore(d, QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("delete"));
    }
    EXPECT_FALSE(QFile::exists(prova + "/Bv410.mdb-wal"));
}

// Every database of a working folder: the certification's beside the job's; a file beside
// something that is not a database is not the engine's to judge, and stays.
TEST(FileDelMotore, EveryDatabaseOfTheFolderLosesItsLeftoverJournal) {
    QTemporaryDir dir;
    const QByteArray zeri = QByteArray(512, '\0') + QByteArray(100, 'x');
    for (const char* nome : {"Bv410.mdb", "Bv470.mdb"}) {
        ASSERT_EQ(SqlDiretto(dir.filePath(nome), "CREATE TABLE t(x);"), "");
        QFile f(dir.filePath(nome) + "-journal");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(zeri);
    }
    for (const char* nome : {"note", "note-journal"}) {
        QFile f(dir.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(zeri);
    }
    EXPECT_EQ(db::RimuoviGiornaliInerti(dir.path()), 2);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), (QStringList{"Bv410.mdb", "Bv470.mdb", "note", "note-journal"}));
}

// The journal of a writer at work stays; the hot journal of a killed writer is rolled back by
// the opening, which removes it.
TEST(FileDelMotore, AWritersJournalStaysAndAHotOneIsRolledBack) {
    QTemporaryDir dir;
    const QString percorso = dir.filePath("Bv410.mdb");
    ASSERT_EQ(SqlDiretto(percorso, SchemaGenerazioni), "");
    const QString giornale = percorso + "-journal";

    sqlite3* scrittore = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(percorso).constData(), &scrittore, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(scrittore,
                           "BEGIN IMMEDIATE; UPDATE Conta SET n=n+1; WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM c "
                           "WHERE i < 40) INSERT INTO Righe SELECT 1, randomblob(10) FROM c;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    ASSERT_TRUE(QFile::exists(giornale));
    EXPECT_FALSE(db::RimuoviGiornaleInerte(percorso));
    EXPECT_TRUE(QFile::exists(giornale));
    ASSERT_EQ(sqlite3_exec(scrittore, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(scrittore);
    EXPECT_FALSE(QFile::exists(giornale));

    // Killed in the middle of a large write, its pages already in the file.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        sqlite3* c = nullptr;
        sqlite3_open_v2(QFile::encodeName(percorso).constData(), &c, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(c, "PRAGMA cache_size=2; BEGIN; UPDATE Righe SET dati=zeroblob(2000); UPDATE Conta SET n=99;", nullptr, nullptr,
                     nullptr);
        ::raise(SIGKILL);
        ::_exit(0);
    }
    int stato = 0;
    ::waitpid(pid, &stato, 0);
    ASSERT_TRUE(WIFSIGNALED(stato));
    ASSERT_TRUE(QFile::exists(giornale));
    db::Database d;
    ASSERT_EQ(db::ApriDatabase(d, percorso), db::DatabaseAperto);
    EXPECT_FALSE(QFile::exists(giornale)) << "the opening rolls a hot journal back and removes it";
    EXPECT_FALSE(db::RimuoviGiornaleInerte(percorso));
    EXPECT_EQ(db::LeggiValore(d, QStringLiteral("SELECT n FROM Conta")).toInt(), 1);
    EXPECT_EQ(db::LeggiValore(d, QStringLiteral("SELECT count(*) FROM Righe WHERE dati=zeroblob(2000)")).toInt(), 0);
    d.Chiudi();
    EXPECT_EQ(GenerazioneIntera(percorso), "");
}

// A job folder packed again and again while another process commits into its database: each
// save ends saved, with an archive whose database is whole and one committed generation,
// never older than the one before, and without the engine's files; or refused for the
// writer that held the database beyond the wait, the job file then left as it was.
// Forty saves beside a busy writer take minutes on a loaded machine: run on demand with
// BV_PROVE_LUNGHE=1 (build/dev/tests/platform/db/test_platform_db
// --gtest_filter=FileDelMotore.APacking*).
TEST(FileDelMotore, APackingWhileAnotherProcessWritesIsOneCommittedMoment) {
    if (qgetenv("BV_PROVE_LUNGHE") != "1") GTEST_SKIP() << "a long run: BV_PROVE_LUNGHE=1";
    QTemporaryDir dir;
    const QString cartella = dir.filePath("E01lavoro");
    ASSERT_TRUE(QDir().mkpath(cartella + "/PIANO1"));
    const QString percorso = cartella + "/Bv410.mdb";
    ASSERT_EQ(SqlDiretto(percorso, SchemaGenerazioni), "");
    QFile(cartella + "/PIANO1/pianta.wmf").open(QIODevice::WriteOnly);
    // Left beside the database by a killed program (a zeroed header): never packed.
    {
        QFile f(cartella + "/Bv410.mdb-journal");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(512, '\0'));
    }
    const QString lavoro = dir.filePath("Casa.E01");
    const QString prova = dir.filePath("prova");

    int fine = -1;
    const pid_t scrittore = AvviaScrittore(percorso, fine);
    ASSERT_GT(scrittore, 0);
    int salvati = 0, rifiutati = 0;
    long long ultima = -1;
    for (int i = 0; i < 40 && !HasFatalFailure(); ++i) {
        SCOPED_TRACE("save " + std::to_string(i));
        const QByteArray prima = Contenuto(lavoro);
        // A short wait, so that the large writes do hold some saves up beyond it.
        db::CustodeDatabase custode(i % 2 == 0 ? 5000 : 20);
        const int esito = zip::Comprimi(cartella, lavoro, &custode);
        if (esito == zip::FileOccupato) {
            ++rifiutati;
            EXPECT_EQ(Contenuto(lavoro), prima) << "a refused save changed the job file";
            continue;
        }
        ASSERT_EQ(esito, 0) << zip::DescrizioneErroreZip(esito).toStdString();
        ++salvati;
        QStringList voci;
        ASSERT_EQ(zip::ElencoVoci(lavoro, voci), 0);
        for (const QString& v : voci) EXPECT_FALSE(db::FileDelMotore(v.toStdString())) << v.toStdString();
        EXPECT_TRUE(voci.contains("Bv410.mdb") && voci.contains("PIANO1/pianta.wmf"));
        QDir(prova).removeRecursively();
        ASSERT_EQ(zip::Decomprimi(lavoro, prova), 0);
        long long n = -1;
        EXPECT_EQ(GenerazioneIntera(prova + "/Bv410.mdb", &n), "");
        EXPECT_GE(n, ultima);
        ultima = n;
    }
    ::close(fine);
    int stato = 0;
    ::waitpid(scrittore, &stato, 0);
    EXPECT_TRUE(WIFEXITED(stato) && WEXITSTATUS(stato) == 0) << "the writer was refused: the packing held its lock too long";
    EXPECT_GT(salvati, 20);
    EXPECT_GT(ultima, 0) << "the writer committed nothing while the saves ran";
    std::printf("salvati %d, rifiutati %d, ultima generazione salvata %lld\n", salvati, rifiutati, ultima);
    EXPECT_EQ(zip::DescrizioneErroreZip(zip::FileOccupato),
              QStringLiteral("Un altro programma sta scrivendo nel lavoro: il salvataggio non ha potuto attenderne la fine"));
}
