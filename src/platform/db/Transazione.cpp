#include "platform/db/Transazione.h"

#include "platform/db/Database.h"
#include "platform/db/Sqlite.h"

#include <sqlite3.h>

namespace bv::db {

using interno::EseguiSemplice;

Transazione::Transazione(Database& db) : m_db(db) {
    if (!db.Aperto()) {
        m_errore = QStringLiteral("Database non aperto");
        return;
    }
    m_nome = QStringLiteral("bv_t%1").arg(db.m_livello + 1);
    // A guard that opens the transaction on a file it may write takes the write lock at once:
    // while another connection writes, the wait for the lock (the connection's busy timeout)
    // applies. Taken later, at the first write after some reading, the lock would be refused
    // at once, as the engine does not wait when waiting could lock both connections for good.
    sqlite3* c = db.Connessione();
    m_esterna = sqlite3_get_autocommit(c) != 0 && !db.SoloLettura() && sqlite3_db_readonly(c, "main") == 0;
    m_errore = EseguiSemplice(db, m_esterna ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT ") + m_nome);
    if (m_errore.isEmpty()) {
        m_attiva = true;
        ++db.m_livello;
    }
}

Transazione::~Transazione() { Annulla(); }

QString Transazione::Conferma() {
    if (!m_attiva) return m_errore.isEmpty() ? QStringLiteral("Transazione non attiva") : m_errore;
    const QString errore = EseguiSemplice(m_db, m_esterna ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + m_nome);
    if (!errore.isEmpty()) {
        Annulla();
        m_errore = errore;
        return errore;
    }
    m_attiva = false;
    --m_db.m_livello;
    return {};
}

void Transazione::Annulla() {
    if (!m_attiva) return;
    m_attiva = false;
    if (!m_db.Aperto()) return;
    --m_db.m_livello;
    if (m_esterna) {
        // The engine may have ended the transaction itself (a full disk, an interrupted write).
        if (!sqlite3_get_autocommit(m_db.Connessione())) EseguiSemplice(m_db, QStringLiteral("ROLLBACK"));
        return;
    }
    EseguiSemplice(m_db, QStringLiteral("ROLLBACK TO ") + m_nome);
    EseguiSemplice(m_db, QStringLiteral("RELEASE ") + m_nome);
}

LetturaUnica::LetturaUnica(Database& db) : m_db(db) {
    if (!db.Aperto() || !sqlite3_get_autocommit(db.Connessione())) return;
    m_attiva = EseguiSemplice(db, QStringLiteral("SAVEPOINT bv_lettura")).isEmpty();
}

LetturaUnica::~LetturaUnica() {
    if (!m_attiva || !m_db.Aperto()) return;
    if (EseguiSemplice(m_db, QStringLiteral("RELEASE bv_lettura")).isEmpty()) return;
    // Not kept (a lock refused): the transaction must not stay open.
    EseguiSemplice(m_db, QStringLiteral("ROLLBACK TO bv_lettura"));
    EseguiSemplice(m_db, QStringLiteral("RELEASE bv_lettura"));
}

} // namespace bv::db
