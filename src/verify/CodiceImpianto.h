#pragma once
// The plant configuration code of a zone (the code itself, its text and the rule that decides
// it: metodo/CodiceImpianto.h), decided on the computed job (risultati::LavoroCalcolato::Codice).

#include "metodo/CodiceImpianto.h"
#include "risultati/LavoroCalcolato.h"

#include <QString>

namespace bv {
namespace db { class Database; }

using metodo::DatiImpianto;

// The code's text ("Rc+Ac" ...), as the documents and the certificate rows carry it.
QString CodiceImpianto(const DatiImpianto& d);

// The code of a zone (0 = the building) decided by the computed job read once.
inline metodo::CodiceImpianto CodiceImpiantoZona(long idZona, const risultati::LavoroCalcolato& risultati) {
    return risultati.Codice(idZona);
}

} // namespace bv
