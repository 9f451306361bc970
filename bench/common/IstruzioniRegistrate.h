// The bare loop of the benchmarks that measure a reader of the job against the simplest thing
// reading the same rows: the statements the program ran on its connection, recorded with their
// bound values, run again through raw SQLite on one connection inside one read transaction,
// every column of every row fetched.
#pragma once

#include "platform/db/Database.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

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

// The Jet functions the program's statements call (the conversion's Val(Mid(code, 2)) and
// INT(...)), written here the simplest way: Mid(text, from[, count]) counting from 1, Val the
// number a text starts with (0 when none), Int the whole number at or below a number.
inline void MidNudo(sqlite3_context* c, int n, sqlite3_value** v) {
    if (sqlite3_value_type(v[0]) == SQLITE_NULL || sqlite3_value_type(v[1]) == SQLITE_NULL) return sqlite3_result_null(c);
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v[0]));
    const std::string t = p ? p : "";
    const auto da = static_cast<std::size_t>(std::max<sqlite3_int64>(1, sqlite3_value_int64(v[1])) - 1);
    const std::string r = da >= t.size() ? std::string()
                          : n > 2       ? t.substr(da, static_cast<std::size_t>(std::max<sqlite3_int64>(0, sqlite3_value_int64(v[2]))))
                                        : t.substr(da);
    sqlite3_result_text(c, r.c_str(), static_cast<int>(r.size()), SQLITE_TRANSIENT);
}
inline void ValNudo(sqlite3_context* c, int, sqlite3_value** v) {
    const int tipo = sqlite3_value_type(v[0]);
    if (tipo == SQLITE_NULL) return sqlite3_result_null(c);
    if (tipo == SQLITE_INTEGER || tipo == SQLITE_FLOAT) return sqlite3_result_value(c, v[0]);
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v[0]));
    const double d = p ? std::strtod(p, nullptr) : 0;
    if (d == static_cast<double>(static_cast<sqlite3_int64>(d))) sqlite3_result_int64(c, static_cast<sqlite3_int64>(d));
    else sqlite3_result_double(c, d);
}

inline void IntNudo(sqlite3_context* c, int, sqlite3_value** v) {
    const int tipo = sqlite3_value_type(v[0]);
    if (tipo == SQLITE_NULL) return sqlite3_result_null(c);
    if (tipo == SQLITE_INTEGER) return sqlite3_result_int64(c, sqlite3_value_int64(v[0]));
    const double d = std::floor(sqlite3_value_double(v[0]));
    if (std::fabs(d) < 9.0e15) sqlite3_result_int64(c, static_cast<sqlite3_int64>(d));
    else sqlite3_result_double(c, d);
}

// Runs the statements on the file through raw SQLite, one connection opened as the program
// opens its own (no mutex: one thread a connection), one transaction (read only unless
// `scrittura`); returns the rows read, -1 on a failure (said on stderr).
inline long long EseguiStesseIstruzioni(const QString& file, const QStringList& istruzioni, bool scrittura = false) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, (scrittura ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY) | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    sqlite3_create_function_v2(db, "Mid", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, MidNudo, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "Mid", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, MidNudo, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "Int", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, IntNudo, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "Val", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, ValNudo, nullptr, nullptr, nullptr);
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

// The content of a database file as text, for comparing two files: every table's rows in the
// order of its rowid (or of all its columns), each value with its type. Empty when the file
// cannot be read.
inline QByteArray ContenutoDatabase(const QString& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return {};
    }
    QByteArray testo;
    QStringList tabelle;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_schema WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name", -1, &st,
                       nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) tabelle << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const QString& t : tabelle) {
        testo += "== " + t.toUtf8() + '\n';
        const QByteArray sql = "SELECT * FROM \"" + t.toUtf8() + "\" ORDER BY 1, 2, 3";
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK &&
            sqlite3_prepare_v2(db, ("SELECT * FROM \"" + t.toUtf8() + "\" ORDER BY 1").constData(), -1, &st, nullptr) != SQLITE_OK)
            continue;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                testo += QByteArray::number(sqlite3_column_type(st, c)) + ':';
                const unsigned char* v = sqlite3_column_text(st, c);
                if (v) testo += reinterpret_cast<const char*>(v);
                testo += '|';
            }
            testo += '\n';
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return testo;
}

} // namespace bv::bench
