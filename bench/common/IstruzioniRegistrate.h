// The bare loop of the benchmarks that measure a reader of the job against the simplest thing
// reading the same rows: the statements the program ran on its connection, recorded with their
// bound values, run again through raw SQLite on one connection inside one read transaction,
// every column of every row fetched.
#pragma once

#include "platform/db/Database.h"
#include "platform/db/FunzioniJet.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <cstdio>

namespace bv::bench {

// Records the statements run on a connection while it lives (transaction frames left out), and
// counts the rows they gave.
class RegistraIstruzioni {
public:
    explicit RegistraIstruzioni(db::Database& db) : m_db(db.Connessione()) {
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW, &RegistraIstruzioni::traccia, this);
    }
    ~RegistraIstruzioni() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    RegistraIstruzioni(const RegistraIstruzioni&) = delete;
    RegistraIstruzioni& operator=(const RegistraIstruzioni&) = delete;

    QStringList istruzioni;
    long long righe = 0;

private:
    static int traccia(unsigned evento, void* contesto, void* p, void*) {
        auto* r = static_cast<RegistraIstruzioni*>(contesto);
        if (evento == SQLITE_TRACE_ROW) {
            ++r->righe;
            return 0;
        }
        char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(p));
        if (!sql) return 0;
        const QString s = QString::fromUtf8(sql).trimmed();
        sqlite3_free(sql);
        for (const char* f : {"SAVEPOINT", "RELEASE", "ROLLBACK", "BEGIN", "COMMIT", "END", "--"})
            if (s.startsWith(QLatin1String(f), Qt::CaseInsensitive)) return 0;
        r->istruzioni.append(s);
        return 0;
    }
    sqlite3* m_db;
};

// Runs the statements on the file through raw SQLite, one connection, one transaction (read
// only unless `scrittura`); returns the rows read, -1 on a failure (said on stderr).
inline long long EseguiStesseIstruzioni(const QString& file, const QStringList& istruzioni, bool scrittura = false) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, scrittura ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY,
                        nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    db::RegistraFunzioniJet(db);
    long long righe = 0;
    bool ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const QString& s : istruzioni) {
        if (!ok) break;
        sqlite3_stmt* st = nullptr;
        const QByteArray u = s.toUtf8();
        if (sqlite3_prepare_v2(db, u.constData(), -1, &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "raw sqlite3: %s\n%s\n", sqlite3_errmsg(db), u.constData());
            ok = false;
            break;
        }
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            ++righe;
            for (int c = 0; c < sqlite3_column_count(st); ++c) sqlite3_column_value(st, c);
        }
        if (rc != SQLITE_DONE) {
            std::fprintf(stderr, "raw sqlite3: %s\n%s\n", sqlite3_errmsg(db), u.constData());
            ok = false;
        }
        sqlite3_finalize(st);
    }
    ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK && ok;
    sqlite3_close(db);
    return ok ? righe : -1;
}

} // namespace bv::bench
