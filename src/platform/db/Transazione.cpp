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
    m_errore = EseguiSemplice(db, QStringLiteral("SAVEPOINT ") + m_nome);
    if (m_errore.isEmpty()) {
        m_attiva = true;
        ++db.m_livello;
    }
}

Transazione::~Transazione() { Annulla(); }

QString Transazione::Conferma() {
    if (!m_attiva) return m_errore.isEmpty() ? QStringLiteral("Transazione non attiva") : m_errore;
    const QString errore = EseguiSemplice(m_db, QStringLiteral("RELEASE ") + m_nome);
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
