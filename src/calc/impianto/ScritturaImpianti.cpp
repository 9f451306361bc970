#include "calc/impianto/Impianti.h"

#include "calc/ScritturaRisultati.h"

namespace bv::calc::impianto {

QString ScriviImpianti(db::Database& lavoro, const RisultatiImpianti& risultati) {
    return ScriviRisultati(lavoro, nullptr, &risultati);
}

} // namespace bv::calc::impianto
