#include "site/edificio/ScritturaLavoro.h"

#include "platform/db/Db.h"
#include "platform/db/Transazione.h"

namespace bv {

bool EseguiInTransazione(db::Database& database, const QList<PassoScrittura>& passi,
                         const std::function<bool(const PassoScrittura&)>& esegui, QString* errore) {
    db::Transazione t(database);
    if (!t.Attiva()) {
        if (errore) *errore = t.Errore();
        return false;
    }
    for (const auto& p : passi)
        if (esegui(p)) return false; // the guard undoes what ran before
    const QString esito = t.Conferma();
    if (errore) *errore = esito;
    return esito.isEmpty();
}

QString ScriviInTransazione(db::Database& database, const QList<PassoScrittura>& passi, const QString& messaggioTransazione) {
    QString messaggio;
    QString errore;
    const bool fatto = EseguiInTransazione(
        database, passi,
        [&](const PassoScrittura& p) {
            const QString e = db::EseguiComando(database, p.Sql, p.Righe);
            if (e.isEmpty()) return false;
            messaggio = p.Messaggio + QStringLiteral("\r\n") + e + QStringLiteral("\r\n") + db::TestoIstruzione(p.Sql);
            return true;
        },
        &errore);
    if (fatto) return {};
    if (!messaggio.isEmpty()) return messaggio;
    return messaggioTransazione + QStringLiteral("\r\n") + errore;
}

} // namespace bv
