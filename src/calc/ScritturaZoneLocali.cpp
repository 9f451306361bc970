#include "calc/ScritturaZoneLocali.h"

#include "calc/ErroreLavoro.h"

#include "platform/db/Db.h"

namespace bv::calc {

bool ScritturaZoneLocali::Esegui(const db::Istruzione& sql, const QString& messaggio, int righe) {
    const QString e = db::EseguiComando(m_db, sql, righe);
    if (e.isEmpty()) return true;
    m_errore = messaggio + QStringLiteral("\r\n") + ErroreLavoro(e);
    return false;
}

bool EliminaLocali(ScritturaZoneLocali& s, const QString& dove, const QVariantList& valori, const QString& messaggio) {
    for (const char* tabella : {"Prospetti_Locali", "Locali_Inv", "Locali_Est"})
        if (!s.Esegui(db::Istruzione(QStringLiteral("DELETE FROM ") + QLatin1String(tabella) +
                                         QStringLiteral(" WHERE ID_LOCALE IN (SELECT ID_LOCALE FROM Locali_Gen WHERE ") + dove +
                                         QLatin1Char(')'),
                                     valori),
                      messaggio))
            return false;
    return s.Esegui(db::Istruzione(QStringLiteral("DELETE FROM Locali_Gen WHERE ") + dove, valori), messaggio);
}

} // namespace bv::calc
