#include "platform/db/ComandoPronto.h"

#include "platform/db/Database.h"
#include "platform/db/Sqlite.h"

#include <sqlite3.h>

namespace bv::db {

ComandoPronto::ComandoPronto(Database& db, const QString& sql) : m_db(db), m_sql(sql) {}

ComandoPronto::~ComandoPronto() = default;

QString ComandoPronto::Esegui(const QVariantList& valori, int* righe) {
    if (righe) *righe = 0;
    QString errore;
    if (!m_p) {
        // The first run takes the statement with its values bound.
        m_p = std::make_unique<interno::IstruzionePronta>(m_db, Istruzione(m_sql, valori), errore);
        if (!*m_p) {
            m_p.reset();
            m_db.ImpostaErrore(errore);
            return errore;
        }
    } else {
        sqlite3_stmt* st = m_p->st();
        sqlite3_reset(st);
        const int segnaposto = sqlite3_bind_parameter_count(st);
        if (segnaposto != valori.size()) {
            errore = QStringLiteral("L'istruzione ha %1 segnaposto ma %2 valori").arg(segnaposto).arg(valori.size());
            m_db.ImpostaErrore(errore);
            return errore;
        }
        for (int i = 0; i < segnaposto; ++i) interno::LegaValore(st, i + 1, valori[i]);
        // Rows kept in memory are not answered again once the statement may have changed them.
        interno::SvuotaMemoria(m_db);
    }
    sqlite3* c = m_db.Connessione();
    const sqlite3_int64 primaTotale = sqlite3_total_changes64(c);
    int rc = SQLITE_ROW;
    while (rc == SQLITE_ROW) rc = sqlite3_step(m_p->st());
    if (rc != SQLITE_DONE) errore = interno::ErroreSqlite(c);
    sqlite3_reset(m_p->st());
    if (righe && sqlite3_total_changes64(c) != primaTotale) *righe = static_cast<int>(sqlite3_changes64(c));
    if (!errore.isEmpty()) m_db.ImpostaErrore(errore);
    return errore;
}

} // namespace bv::db
