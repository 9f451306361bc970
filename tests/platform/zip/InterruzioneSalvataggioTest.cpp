// A process saving a job is killed at many moments: the job file is always a whole job (the
// old one or a newer one), and nothing stays behind in the user's folder or, after the
// start-up cleaning, in the private folder.
#include "platform/files/ScritturaSicura.h"
#include "platform/zip/Zip.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <iostream>
#include <poll.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace bv;

namespace {

QStringList contenuto(const QString& cartella) {
    return QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The generation stored in the job file: its database must open and be whole, and the text
// file packed with it must tell the same generation (the archive is one moment of the folder).
long long generazione(const QString& lavoro, const QString& prova, QString& problema) {
    QDir(prova).removeRecursively();
    if (const int e = zip::Decomprimi(lavoro, prova); e != 0) {
        problema = QStringLiteral("il lavoro non si apre: %1").arg(e);
        return -1;
    }
    sqlite3* db = nullptr;
    long long n = -1;
    if (sqlite3_open_v2(QFile::encodeName(prova + "/Bv410.mdb").constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW &&
            QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok") {
            sqlite3_finalize(st);
            st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT n, length(dati) FROM Conta", -1, &st, nullptr) == SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 1) == 400000)
                n = sqlite3_column_int64(st, 0);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    if (n < 0) {
        problema = QStringLiteral("database illeggibile");
        return -1;
    }
    QFile f(prova + "/contatore.txt");
    if (!f.open(QIODevice::ReadOnly) || f.readAll().toLongLong() != n) {
        problema = QStringLiteral("contatore.txt non è della stessa generazione del database");
        return -1;
    }
    return n;
}

} // namespace

TEST(InterruzioneSalvataggio, IlLavoroEVecchioONuovoENonRestaNulla) {
    QTemporaryDir radice;
    ASSERT_TRUE(radice.isValid());
    const QString utente = radice.path() + "/Lavori";
    const QString privata = radice.path() + "/privata";
    const QString copia = privata + "/E01k7q2";
    const QString prova = radice.path() + "/prova";
    ASSERT_TRUE(QDir().mkpath(utente) && QDir().mkpath(copia));
    QFile(copia + ".tmp").open(QIODevice::WriteOnly);
    {
        // A database of about 1 MB, half of it hard to compress, so that each save takes a while.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(copia + "/Bv410.mdb").constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE Conta(n INTEGER, dati BLOB); INSERT INTO Conta VALUES(0, randomblob(400000));"
                                   "CREATE TABLE Testo(t TEXT); WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM c "
                                   "WHERE i < 8000) INSERT INTO Testo SELECT printf('riga %d parete esterna', i) FROM c;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        QFile f(copia + "/contatore.txt");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0");
    }
    const QString lavoro = utente + "/Casa.E01";
    ASSERT_EQ(zip::Comprimi(copia, lavoro), 0);

    long long ultima = 0;
    int avanzamenti = 0;
    int orfaniVisti = 0;
    auto* caso = QRandomGenerator::global();
    for (int prova_ = 0; prova_ < 50; ++prova_) {
        // The saver tells each generation it saved on a pipe; the kill falls at a random moment
        // after its first save, so that a slow start (a loaded machine) cannot use up the time.
        int tubo[2];
        ASSERT_EQ(::pipe(tubo), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(tubo[0]);
            ::dup2(tubo[1], 1);
            ::execl(BV_SALVATAGGIO_CONTINUO, BV_SALVATAGGIO_CONTINUO, QFile::encodeName(copia).constData(),
                    QFile::encodeName(lavoro).constData(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(tubo[1]);
        pollfd attesa{tubo[0], POLLIN, 0};
        const bool salvato = ::poll(&attesa, 1, 60000) == 1;
        std::this_thread::sleep_for(std::chrono::microseconds(caso->bounded(20000, 160000)));
        ::kill(pid, SIGKILL);
        int stato = 0;
        ::waitpid(pid, &stato, 0);
        ::close(tubo[0]);
        ASSERT_TRUE(salvato) << "il processo di salvataggio non ha salvato in un minuto";
        ASSERT_TRUE(WIFSIGNALED(stato)) << "il processo di salvataggio è terminato da solo: " << WEXITSTATUS(stato);

        QString problema;
        const long long n = generazione(lavoro, prova, problema);
        ASSERT_GE(n, 0) << "dopo l'interruzione " << prova_ << ": " << problema.toStdString();
        EXPECT_GE(n, ultima) << "il lavoro è tornato a una generazione precedente";
        if (n > ultima) ++avanzamenti;
        ultima = n;
        // At most the hidden name of the last save, in the instant between its link and its rename.
        for (const QString& nome : contenuto(utente)) {
            if (nome == "Casa.E01") continue;
            ++orfaniVisti;
            EXPECT_TRUE(nome.startsWith(".Casa.E01.~") && nome.endsWith(".part")) << nome.toStdString();
        }
        EXPECT_LE(contenuto(utente).size(), 2);
    }
    // The kills fell while saving as well as between saves.
    EXPECT_GT(avanzamenti, 5);
    std::cout << "generazioni salvate: " << ultima << ", interruzioni con un nome nascosto rimasto: " << orfaniVisti << "\n";

    // The next save leaves the user's folder with the job file only.
    ASSERT_EQ(zip::Comprimi(copia, lavoro), 0);
    EXPECT_EQ(contenuto(utente), QStringList{"Casa.E01"});
    // The start-up cleaning leaves the working copy and its placeholder only.
    files::EliminaParzialiOrfani(privata, "E01");
    EXPECT_EQ(contenuto(privata), (QStringList{"E01k7q2", "E01k7q2.tmp"}));
}
