#pragma once
// The plant configuration code of a zone read from the job (the code itself, its text and the
// rule that decides it: metodo/CodiceImpianto.h).

#include "metodo/CodiceImpianto.h"
#include "risultati/LavoroCalcolato.h"

#include <QString>

namespace bv {
namespace db { class Database; }

using metodo::DatiImpianto;

// The code's text ("Rc+Ac" ...), as the documents and the certificate rows carry it.
QString CodiceImpianto(const DatiImpianto& d);

// The choices of a zone (0 = the building) read from the job database; a missing value reads
// as 0.
DatiImpianto LeggiDatiImpianto(long idZona, db::Database& lavoro);
// The plant row a zone (0 = the building) takes its generator, power, efficiencies and their
// limits from (metodo::RigaImpianto), by the job's choice of one plant for the building or a
// plant per zone (Calcoli.RENDIMENTI_PER, missing read as one plant).
long RigaImpiantoZona(long idZona, db::Database& lavoro);
bool ImpiantoPerZonaLavoro(db::Database& lavoro);

// The code of a zone, and its text.
metodo::CodiceImpianto CodiceImpiantoZona(long idZona, db::Database& lavoro);
QString CodiceImpianto(long idZona, db::Database& lavoro);
// The same decided by the computed job read once.
inline metodo::CodiceImpianto CodiceImpiantoZona(long idZona, const risultati::LavoroCalcolato& risultati) {
    return risultati.Codice(idZona);
}

} // namespace bv
