#include "platform/db/Lettore.h"

#include "platform/db/Database.h"
#include "platform/db/Sqlite.h"

#include <sqlite3.h>

namespace bv::db {

Lettore::Lettore(Database& db, const Istruzione& sql) : m_db(db) {
    m_p = std::make_unique<interno::IstruzionePronta>(db, sql, m_errore);
    if (!*m_p) {
        db.ImpostaErrore(m_errore);
        return;
    }
    m_colonne = sqlite3_column_count(m_p->st());
    m_tipi = &m_p->Tipi();
}

Lettore::~Lettore() = default;

bool Lettore::Avanza() {
    m_riga = false;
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

bool Lettore::Nullo(int c) const { return sqlite3_column_type(m_p->st(), c) == SQLITE_NULL; }

bool Lettore::Numero(int c, double& valore) const { return Leggi(c, valore) != Genere::Altro; }

Lettore::Genere Lettore::Leggi(int c, double& valore) const {
    sqlite3_stmt* st = m_p->st();
    const int memoria = sqlite3_column_type(st, c);
    switch (memoria) {
    case SQLITE_NULL: valore = 0.0; return Genere::Nullo;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: break;
    default: return Genere::Altro;
    }
    // The same conversions as interno::LeggiColonna followed by QVariant::toDouble.
    switch (m_tipi->value(c, dbText)) {
    case dbText:
    case dbMemo: return Genere::Altro; // a number in a text column is read as its text
    case dbBoolean: valore = sqlite3_column_double(st, c) != 0.0 ? 1.0 : 0.0; return Genere::Numero;
    case dbCurrency:
    case dbSingle:
    case dbDouble: valore = sqlite3_column_double(st, c); return Genere::Numero;
    default:
        valore = memoria == SQLITE_INTEGER ? static_cast<double>(sqlite3_column_int64(st, c)) : sqlite3_column_double(st, c);
        return Genere::Numero;
    }
}

QString Lettore::Testo(int c) const {
    sqlite3_stmt* st = m_p->st();
    // A stored text reads as itself in every column but a date's (LeggiColonna).
    if (sqlite3_column_type(st, c) == SQLITE_TEXT && m_tipi->value(c, dbText) != dbDate) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
        return QString::fromUtf8(p, sqlite3_column_bytes(st, c));
    }
    return Valore(c).toString();
}

QVariant Lettore::Valore(int c) const { return interno::LeggiColonna(m_p->st(), c, m_tipi->value(c, dbText)); }

} // namespace bv::db
