#include "verify/CodiceImpianto.h"

namespace bv {

QString CodiceImpianto(const DatiImpianto& d) { return metodo::TestoCodiceImpianto(metodo::DecidiCodiceImpianto(d)); }

} // namespace bv
