// The save of a job folder (zip::Comprimi with the job's keeper, db::CustodeDatabase: each
// database read under its read lock, the engine's journals left out) against `zip -r` of the same folder, in the same
// run and interleaved round by round: the elapsed time of both, and the peak memory of both.
// Each save runs in a child process of its own (fork), so its peak resident memory is the
// child's (wait4); the program's own is the peak of a child that does nothing, and the save's
// figure is the difference (goal: within 64 MB, whatever the job's size). `zip -r` runs as its
// own process: its peak is given as it is.
//
//   bench_salvataggio [rounds 5] [case ...]
//
// Cases: "lavoro" (a job folder of about 31 MB: a file of repetitive pages in the database's
// place and some pictures), "lavorodb" (the same with a real SQLite database of about 26 MiB,
// read under its lock, and a journal beside it that is left out), "128" (one file of 128 MiB),
// "4x100" (four files of 100 MB). Default: all four.
// The files are compressible about 3 to 1, as a job's database is; the pictures are not.
// After the rounds `unzip -t` checks each job file whole.
#include "platform/db/FileDelMotore.h"
#include "platform/zip/Zip.h"

#include "../common/MisureBench.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QString>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

extern char** environ;

namespace {

using namespace bv;

// A file of that many bytes: pages of a small alphabet with repeated runs, as the pages of a
// database compress (about 3 to 1), or random bytes (pictures) when casuale.
bool scriviFile(const QString& percorso, qint64 byte, bool casuale, quint32 seme) {
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QRandomGenerator g(seme);
    QByteArray blocco(1 << 20, '\0');
    for (qint64 scritti = 0; scritti < byte;) {
        if (casuale) {
            g.fillRange(reinterpret_cast<quint32*>(blocco.data()), blocco.size() / 4);
        } else {
            for (int i = 0; i < blocco.size();) {
                const quint32 r = g.generate();
                if ((r & 3) == 0 && i > 64) {
                    // A run copied from a little before.
                    const int lunghezza = std::min<int>(static_cast<int>(8 + (r >> 8) % 56), blocco.size() - i);
                    const int da = i - 1 - static_cast<int>((r >> 16) % static_cast<quint32>(std::min(i, 4096)));
                    for (int k = 0; k < lunghezza; ++k) blocco[i + k] = blocco[da + k];
                    i += lunghezza;
                } else {
                    blocco[i++] = static_cast<char>('a' + (r >> 8) % 20);
                }
            }
        }
        const qint64 n = std::min<qint64>(blocco.size(), byte - scritti);
        if (f.write(blocco.constData(), n) != n) return false;
        scritti += n;
    }
    return true;
}

// An SQLite database of about byte bytes: rows of pages as scriviFile makes them.
bool scriviDatabase(const QString& percorso, qint64 byte) {
    const QString pagine = percorso + QStringLiteral(".pagine");
    if (!scriviFile(pagine, byte, false, 3)) return false;
    QFile sorgente(pagine);
    if (!sorgente.open(QIODevice::ReadOnly)) return false;
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(QFile::encodeName(percorso).constData(), &db) == SQLITE_OK &&
              sqlite3_exec(db, "PRAGMA page_size=4096; BEGIN; CREATE TABLE Righe(id INTEGER PRIMARY KEY, dati BLOB)", nullptr,
                           nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* st = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "INSERT INTO Righe(dati) VALUES(?)", -1, &st, nullptr) == SQLITE_OK;
    while (ok) {
        const QByteArray riga = sorgente.read(3000);
        if (riga.isEmpty()) break;
        sqlite3_bind_blob(st, 1, riga.constData(), static_cast<int>(riga.size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(st) == SQLITE_DONE && sqlite3_reset(st) == SQLITE_OK;
    }
    sqlite3_finalize(st);
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    QFile::remove(pagine);
    return ok;
}

struct Caso {
    QString nome;
    QString cartella;
    qint64 byte = 0;
};

bool preparaCaso(const QString& base, const QString& nome, Caso& c) {
    c.nome = nome;
    c.cartella = base + QLatin1Char('/') + nome;
    QDir().mkpath(c.cartella);
    bool ok = true;
    if (nome == QLatin1String("lavoro")) {
        ok = scriviFile(c.cartella + QStringLiteral("/Bv410.mdb"), 26 << 20, false, 1);
        QDir().mkpath(c.cartella + QStringLiteral("/Immagini"));
        for (int i = 0; ok && i < 10; ++i)
            ok = scriviFile(c.cartella + QStringLiteral("/Immagini/foto%1.jpg").arg(i), 500 << 10, true, 10 + static_cast<quint32>(i));
    } else if (nome == QLatin1String("lavorodb")) {
        ok = scriviDatabase(c.cartella + QStringLiteral("/Bv410.mdb"), 26 << 20);
        // A journal a killed program left (a zeroed header): not packed.
        QFile giornale(c.cartella + QStringLiteral("/Bv410.mdb-journal"));
        ok = ok && giornale.open(QIODevice::WriteOnly) && giornale.write(QByteArray(4096, '\0')) == 4096;
        QDir().mkpath(c.cartella + QStringLiteral("/Immagini"));
        for (int i = 0; ok && i < 10; ++i)
            ok = scriviFile(c.cartella + QStringLiteral("/Immagini/foto%1.jpg").arg(i), 500 << 10, true, 10 + static_cast<quint32>(i));
    } else if (nome == QLatin1String("128")) {
        ok = scriviFile(c.cartella + QStringLiteral("/Grafico.dat"), qint64(128) << 20, false, 2);
    } else if (nome == QLatin1String("4x100")) {
        for (int i = 0; ok && i < 4; ++i)
            ok = scriviFile(c.cartella + QStringLiteral("/Dati%1.dat").arg(i), 100'000'000, false, 20 + static_cast<quint32>(i));
    } else {
        std::fprintf(stderr, "unknown case %s\n", qPrintable(nome));
        return false;
    }
    QDir d(c.cartella);
    for (const QFileInfo& f : d.entryInfoList(QDir::Files)) c.byte += f.size();
    for (const QFileInfo& f : QDir(c.cartella + QStringLiteral("/Immagini")).entryInfoList(QDir::Files)) c.byte += f.size();
    return ok;
}

double secondi(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

struct Misura {
    double ms = 0;
    double piccoMB = 0; // peak resident set, MB
    double cpuMs = 0;   // processor time, all threads
    bool ok = false;
};

// A child that runs lavoro and ends with its result; its elapsed time and peak.
template <typename F>
Misura inFiglio(F lavoro) {
    Misura m;
    QElapsedTimer t;
    t.start();
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(lavoro() ? 0 : 1);
    int stato = 0;
    rusage uso{};
    if (pid < 0 || ::wait4(pid, &stato, 0, &uso) != pid) return m;
    m.ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    m.piccoMB = static_cast<double>(uso.ru_maxrss) / 1024.0;
    m.cpuMs = (secondi(uso.ru_utime) + secondi(uso.ru_stime)) * 1e3;
    m.ok = WIFEXITED(stato) && WEXITSTATUS(stato) == 0;
    return m;
}

// zip -r of the folder into the archive, as its own process.
Misura zipR(const QString& cartella, const QString& archivio) {
    Misura m;
    QFile::remove(archivio);
    const QByteArray a = QFile::encodeName(archivio);
    char zip[] = "/usr/bin/zip";
    char r[] = "-r";
    char q[] = "-q";
    char punto[] = ".";
    std::vector<char> arch(a.constData(), a.constData() + a.size() + 1);
    char* argv[] = {zip, r, q, arch.data(), punto, nullptr};
    posix_spawn_file_actions_t azioni;
    posix_spawn_file_actions_init(&azioni);
    posix_spawn_file_actions_addchdir_np(&azioni, QFile::encodeName(cartella).constData());
    QElapsedTimer t;
    t.start();
    pid_t pid = 0;
    const int e = posix_spawn(&pid, zip, &azioni, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&azioni);
    if (e != 0) return m;
    int stato = 0;
    rusage uso{};
    if (::wait4(pid, &stato, 0, &uso) != pid) return m;
    m.ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    m.piccoMB = static_cast<double>(uso.ru_maxrss) / 1024.0;
    m.cpuMs = (secondi(uso.ru_utime) + secondi(uso.ru_stime)) * 1e3;
    m.ok = WIFEXITED(stato) && WEXITSTATUS(stato) == 0;
    return m;
}

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    const int giri = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QStringList nomi;
    for (int i = 2; i < argc; ++i) nomi << QString::fromLocal8Bit(argv[i]);
    if (nomi.isEmpty()) nomi = {QStringLiteral("lavoro"), QStringLiteral("lavorodb"), QStringLiteral("128"), QStringLiteral("4x100")};
    QTemporaryDir base;
    // The program's own peak: a child that does nothing.
    std::vector<double> proprio;
    for (int i = 0; i < 3; ++i) proprio.push_back(inFiglio([] { return true; }).piccoMB);
    const double propria = mediana(proprio);
    std::printf("Save (zip::Comprimi) against zip -r of the same folder, medians of %d interleaved rounds.\n"
                "Goals: the save's peak within 64 MB above the program's own (%.1f MB), its time within 1.1 x zip -r.\n",
                giri, propria);
    bool tutti = true;
    for (const QString& nome : nomi) {
        Caso c;
        if (!preparaCaso(base.path(), nome, c)) return 1;
        const QString lavoro = base.path() + QStringLiteral("/") + nome + QStringLiteral(".E01");
        const QString archivioZip = base.path() + QStringLiteral("/") + nome + QStringLiteral(".zip");
        std::vector<double> tProgramma, tZip, mProgramma, mZip, cProgramma, cZip;
        for (int g = 0; g < giri; ++g) {
            const Misura p = inFiglio([&] {
                db::CustodeDatabase custode;
                return zip::Comprimi(c.cartella, lavoro, &custode) == 0;
            });
            const Misura z = zipR(c.cartella, archivioZip);
            if (!p.ok || !z.ok) {
                std::fprintf(stderr, "%s: %s failed\n", qPrintable(nome), p.ok ? "zip -r" : "the save");
                return 1;
            }
            tProgramma.push_back(p.ms);
            mProgramma.push_back(p.piccoMB - propria);
            tZip.push_back(z.ms);
            cProgramma.push_back(p.cpuMs);
            cZip.push_back(z.cpuMs);
            mZip.push_back(z.piccoMB);
        }
        // The job file is whole: unzip tests every entry's CRC.
        QProcess prova;
        prova.start(QStringLiteral("/usr/bin/unzip"), {QStringLiteral("-tq"), lavoro});
        if (!prova.waitForFinished(-1) || prova.exitCode() != 0) {
            std::fprintf(stderr, "%s: unzip -t finds the job file damaged\n%s", qPrintable(nome),
                         prova.readAllStandardOutput().constData());
            return 1;
        }
        // The job file holds the files zip -r packed, byte for byte.
        if (!bv::bench::StessiFileArchivi(lavoro, archivioZip, base.path() + QStringLiteral("/confronto"))) {
            std::fprintf(stderr, "%s: the job file and zip -r's archive differ\n", qPrintable(nome));
            return 1;
        }
        const double tp = mediana(tProgramma), tz = mediana(tZip), mp = mediana(mProgramma), mz = mediana(mZip);
        const bool entro = mp <= 64 && tp <= 1.1 * tz;
        tutti = tutti && entro;
        std::printf("%-7s %7.1f MB: save %8.1f ms, zip -r %8.1f ms, ratio %.2f (goal <= 1.10) | processor time: save "
                    "%.0f ms, zip -r %.0f ms | peak: save +%.1f MB (goal <= 64), zip -r %.1f MB | sizes: job %.1f MB, "
                    "zip -r %.1f MB%s\n",
                    qPrintable(nome), static_cast<double>(c.byte) / 1e6, tp, tz, tp / tz, mediana(cProgramma), mediana(cZip), mp, mz,
                    static_cast<double>(QFile(lavoro).size()) / 1e6, static_cast<double>(QFile(archivioZip).size()) / 1e6,
                    entro ? "" : "  <- outside the goal");
        QDir(c.cartella).removeRecursively();
        QFile::remove(lavoro);
        QFile::remove(archivioZip);
    }
    return tutti ? 0 : 2;
}
