// Saves a job over and over until it is killed: the working folder's database gets a new
// generation number (also written to contatore.txt), then the folder is packed into the job
// file. Each generation saved is printed. Used by the kill-during-save test.
#include "platform/zip/Zip.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sqlite3.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const QString cartella = QFile::decodeName(argv[1]);
    const QString lavoro = QFile::decodeName(argv[2]);
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(cartella + QStringLiteral("/Bv410.mdb")).constData(), &db) != SQLITE_OK) return 3;
    for (;;) {
        if (sqlite3_exec(db, "UPDATE Conta SET n = n + 1", nullptr, nullptr, nullptr) != SQLITE_OK) return 4;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT n FROM Conta", -1, &st, nullptr);
        if (sqlite3_step(st) != SQLITE_ROW) return 5;
        const long long n = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        QFile f(cartella + QStringLiteral("/contatore.txt"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 6;
        f.write(QByteArray::number(n));
        f.close();
        if (const int e = bv::zip::Comprimi(cartella, lavoro); e != 0) return 7;
        std::printf("%lld\n", n);
        std::fflush(stdout);
    }
}
