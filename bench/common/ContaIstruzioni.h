// How many statements a piece of work runs: every connection opened while a ContaIstruzioni
// lives (SQLite's automatic extension installs a trace on each new connection) and, when given,
// one already open, counted by the database file they run on. The work of a benchmark counted
// once, apart from its timed rounds.
#pragma once

#include "platform/db/Database.h"

#include <QFileInfo>
#include <QMap>
#include <QString>

#include <sqlite3.h>

#include <cstring>

namespace bv::bench {

class ContaIstruzioni {
public:
    explicit ContaIstruzioni(db::Database* aperto = nullptr) : m_aperto(aperto ? aperto->Connessione() : nullptr) {
        Corrente() = this;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&ContaIstruzioni::nuova));
        if (m_aperto) sqlite3_trace_v2(m_aperto, SQLITE_TRACE_STMT, &ContaIstruzioni::traccia, nullptr);
    }
    ~ContaIstruzioni() {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&ContaIstruzioni::nuova));
        if (m_aperto) sqlite3_trace_v2(m_aperto, 0, nullptr, nullptr);
        Corrente() = nullptr;
    }
    ContaIstruzioni(const ContaIstruzioni&) = delete;
    ContaIstruzioni& operator=(const ContaIstruzioni&) = delete;

    // The statements run, by the name of the database file ("Bv410.mdb", ...).
    QMap<QString, long long> perFile;
    long long Totale() const {
        long long n = 0;
        for (long long v : perFile) n += v;
        return n;
    }

private:
    static ContaIstruzioni*& Corrente() {
        static ContaIstruzioni* c = nullptr;
        return c;
    }
    static int nuova(sqlite3* db, char**, const sqlite3_api_routines*) {
        sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &ContaIstruzioni::traccia, nullptr);
        return SQLITE_OK;
    }
    static int traccia(unsigned, void*, void* p, void* x) {
        ContaIstruzioni* c = Corrente();
        if (!c) return 0;
        // A statement run by a trigger or inside another is not one the program ran.
        const char* testo = static_cast<const char*>(x);
        if (testo && testo[0] == '-' && testo[1] == '-') return 0;
        // Transaction frames are not reads or writes.
        for (const char* f : {"SAVEPOINT", "RELEASE", "ROLLBACK", "BEGIN", "COMMIT", "END"})
            if (testo && sqlite3_strnicmp(testo, f, static_cast<int>(std::strlen(f))) == 0) return 0;
        sqlite3* db = sqlite3_db_handle(static_cast<sqlite3_stmt*>(p));
        const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
        ++c->perFile[file && *file ? QFileInfo(QString::fromUtf8(file)).fileName() : QStringLiteral("(memoria)")];
        return 0;
    }
    sqlite3* m_aperto = nullptr;
};

} // namespace bv::bench
