#include "site/edificio/ScritturaLavoro.h"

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

} // namespace bv
