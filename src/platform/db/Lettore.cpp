/*
 * Implements Lettore on a statement prepared by interno::IstruzionePronta. The constructor records
 * the column count and the catalogue types. Avanza steps the engine and keeps any failure both
 * here and on the database. Testo and Valore convert the current row's fields.
 */
#include "platform/db/Lettore.h"

#include "platform/db/Database.h"
#include "platform/db/Sqlite.h"

#include <sqlite3.h>

namespace bv::db {

Lettore::Lettore(Database& db, const Istruzione& sql) : m_db(db) {
    m_p = std::make_unique<interno::IstruzionePronta>(db, sql, m_errore);
    // When preparation fails, m_st stays null and Avanza answers false from then on.
    if (!*m_p) {
        db.ImpostaErrore(m_errore);
        return;
    }
    m_st = m_p->st();
    m_colonne = sqlite3_column_count(m_st);
    m_tipi = &m_p->Tipi();
}

Lettore::~Lettore() = default;

bool Lettore::Avanza() {
    m_riga = false;
    // Once an error is recorded, later calls return false without stepping again.
    if (!*m_p || !m_errore.isEmpty()) return false;
    const int rc = sqlite3_step(m_p->st());
    if (rc == SQLITE_ROW) {
        m_riga = true;
        return true;
    }
    if (rc != SQLITE_DONE) {
        m_errore = interno::ErroreSqlite(m_db.Connessione());
        m_db.ImpostaErrore(m_errore);
    }
    return false;
}

QString Lettore::Testo(int c) const {
    // A stored text reads as itself in every column but a date's (LeggiColonna).
    sqlite3_value* v = sqlite3_column_value(m_st, c);
    // A date column is excluded because LeggiColonna converts its text, so Valore gives the date
    // instead.
    if (sqlite3_value_type(v) == SQLITE_TEXT && m_tipi->value(c, dbText) != dbDate) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return QString::fromUtf8(p, sqlite3_value_bytes(v));
    }
    return Valore(c).toString();
}

QVariant Lettore::Valore(int c) const { return interno::LeggiColonna(m_st, c, m_tipi->value(c, dbText)); }

} // namespace bv::db
