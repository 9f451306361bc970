#include "verify/CodiceImpianto.h"

namespace bv {

QString CodiceImpianto(const DatiImpianto& d) { return metodo::TestoCodiceImpianto(metodo::DecidiCodiceImpianto(d)); }

QString CodiceImpianto(long idZona, db::Database& lavoro) {
    return metodo::TestoCodiceImpianto(risultati::LeggiLavoroCalcolato(lavoro).Codice(idZona));
}

} // namespace bv
