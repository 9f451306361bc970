/*
 * The statement is prepared once, on first need, and kept for every later run. Each binding call
 * and each Esegui goes through pronto(). A failed preparation is remembered, so it is not tried
 * again: every later Esegui returns the same error, and binding calls do nothing.
 */
#include "platform/db/ComandoPronto.h"

#include "platform/db/Database.h"
#include "platform/db/Sqlite.h"

#include <sqlite3.h>

namespace bv::db {

ComandoPronto::ComandoPronto(Database& db, const QString& sql, int segnaposto)
    : m_db(db), m_sql(sql), m_segnaposto(segnaposto) {}

ComandoPronto::~ComandoPronto() = default;

// The statement taken on first use (its values all Null until bound).
bool ComandoPronto::pronto() {
    if (m_p) return true;
    if (!m_errore.isEmpty()) return false;
    auto p = std::make_unique<interno::IstruzionePronta>(m_db, Istruzione(m_sql, QVariantList(m_segnaposto)), m_errore);
    if (!*p) {
        // The preparer may leave no reason. A generic one still marks the failure, so pronto()
        // never retries.
        if (m_errore.isEmpty()) m_errore = QStringLiteral("Istruzione non preparata");
        return false;
    }
    m_p = std::move(p);
    return true;
}

void ComandoPronto::LegaNullo(int indice) {
    if (pronto()) sqlite3_bind_null(m_p->st(), indice);
}

void ComandoPronto::LegaReale(int indice, double valore) {
    if (pronto()) sqlite3_bind_double(m_p->st(), indice, valore);
}

void ComandoPronto::LegaIntero(int indice, qint64 valore) {
    if (pronto()) sqlite3_bind_int64(m_p->st(), indice, valore);
}

void ComandoPronto::LegaTesto(int indice, const QString& valore) {
    if (pronto()) interno::LegaTesto(m_p->st(), indice, valore);
}

QString ComandoPronto::Esegui(const QVariantList& valori, int* righe) {
    if (righe) *righe = 0;
    if (!pronto()) {
        m_db.ImpostaErrore(m_errore);
        return m_errore;
    }
    if (valori.size() != m_segnaposto) {
        const QString errore = QStringLiteral("L'istruzione ha %1 segnaposto ma %2 valori").arg(m_segnaposto).arg(valori.size());
        m_db.ImpostaErrore(errore);
        return errore;
    }
    // SQLite numbers placeholders from 1 and the list counts from 0, so valori[0] goes to
    // placeholder 1.
    for (int i = 0; i < m_segnaposto; ++i) interno::LegaValore(m_p->st(), i + 1, valori[i]);
    return Esegui(righe);
}

QString ComandoPronto::Esegui(int* righe) {
    if (righe) *righe = 0;
    if (!pronto()) {
        m_db.ImpostaErrore(m_errore);
        return m_errore;
    }
    // Rows kept in memory are not answered again once the statement may have changed them.
    interno::SvuotaMemoria(m_db);
    sqlite3* c = m_db.Connessione();
    sqlite3_stmt* st = m_p->st();
    const sqlite3_int64 primaTotale = sqlite3_total_changes64(c);
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW) rc = sqlite3_step(st);
    QString errore;
    if (rc != SQLITE_DONE) errore = interno::ErroreSqlite(c);
    // Reset for the next run; the values stay bound until they are given again.
    sqlite3_reset(st);
    // sqlite3_changes64 keeps the count of the connection's last finished INSERT, UPDATE or
    // DELETE. Comparing the total before and after reports that count only when this run changed
    // rows. A SELECT, or an UPDATE matching nothing, gives 0 rather than an earlier statement's
    // count.
    if (righe && sqlite3_total_changes64(c) != primaTotale) *righe = static_cast<int>(sqlite3_changes64(c));
    if (!errore.isEmpty()) m_db.ImpostaErrore(errore);
    return errore;
}

} // namespace bv::db
