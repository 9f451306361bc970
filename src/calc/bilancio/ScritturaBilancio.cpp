/*
 * Writes the balance results into the job database through the shared results writer, with no
 * second set of results.
 */
#include "calc/bilancio/Bilancio.h"

#include "calc/ScritturaRisultati.h"

namespace bv::calc::bilancio {

QString ScriviBilancio(db::Database& lavoro, const RisultatiBilancio& risultati) {
    return ScriviRisultati(lavoro, &risultati, nullptr);
}

} // namespace bv::calc::bilancio
