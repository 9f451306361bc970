#include "calc/Calcolo.h"

namespace bv::calc {

EsitoCalcolo CalcolaEScrivi(db::Database&, db::Database&, bool) {
    EsitoCalcolo esito;
    esito.rifiuti << QStringLiteral("Il calcolo del bilancio energetico non è disponibile in questa installazione.");
    return esito;
}

} // namespace bv::calc
