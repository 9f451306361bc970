#include "metodo/ColoreStruttura.h"

#include "metodo/Costanti.h"

#include <cmath>

namespace bv::metodo {

bool ColoreStruttura::Ammesso(double codice) {
    return codice == std::trunc(codice) && ((codice >= 0 && codice <= 4) || (codice >= 100 && codice <= 104));
}

double ColoreStruttura::Assorbimento() const {
    switch (Tono()) {
    case TonoColore::Chiaro: return AssorbimentoChiaro;
    case TonoColore::Scuro: return AssorbimentoScuro;
    case TonoColore::Medio: break;
    }
    return AssorbimentoMedio;
}

} // namespace bv::metodo
