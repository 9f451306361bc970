/*
 * Reads query rows under the central error reporter and converts stored values for the climate
 * calculations: Leggi wraps db::LeggiRighe in EseguiPasso, and Numero, Intero and Testo turn a
 * Null into 0 or an empty text.
 */
#include "site/clima/LetturaClima.h"

#include "platform/core/ErroreRun.h"
#include "platform/db/Db.h"
#include "platform/num/Arrotonda.h"
#include "platform/num/Numeri.h"
#include "shell/GestioneErrore.h"

namespace bv::clima {

Righe Leggi(db::Database& db, const db::Istruzione& sql, const QString& procedura, int maxRighe) {
    Righe righe;
    EseguiPasso(procedura, [&] {
        db::EsitoLettura esito;
        righe = db::LeggiRighe(sql, db, maxRighe, &esito);
        if (esito.stato == db::LetturaFallita) {
            // Clearing before the throw makes the caller see no row, not a partial read, when the
            // step is ignored.
            righe.clear();
            throw ErroreRun(err::ErroreDatabase, esito.errore);
        }
    });
    return righe;
}

bool Vuoto(const Righe& righe) { return righe.isEmpty() || righe.first().isEmpty(); }

double Numero(const QVariant& valore) {
    if (!valore.isValid() || valore.isNull()) return 0.0;
    double n = 0;
    if (valore.typeId() == QMetaType::QString) return TestoInNumero(valore.toString(), n) ? n : 0.0;
    return db::ValoreReale(valore);
}

// Half to even: 2.5 gives 2, 3.5 gives 4.
long Intero(const QVariant& valore) { return static_cast<long>(ArrotondaPari(Numero(valore), 0)); }

QString Testo(const QVariant& valore) {
    return (!valore.isValid() || valore.isNull()) ? QString() : valore.toString();
}

} // namespace bv::clima
