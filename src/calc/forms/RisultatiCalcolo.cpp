#include "calc/forms/RisultatiCalcolo.h"

#include "verify/EnergiaZona.h"

namespace bv::calc {

std::vector<RisultatiRiga> LeggiRisultati(db::Database& lavoro) {
    std::vector<RisultatiRiga> righe = LeggiRisultatiSalvati(lavoro);
    for (RisultatiRiga& r : righe) {
        if (r.idZona < 0) continue;
        const EnergiaZona e = CaricaEnergiaZona(lavoro, r.idZona);
        r.EPi = e.EPi;
        r.EPacs = e.EPacs;
        r.EPgl = e.EP;
        r.unitaEP = e.UnitaEP();
        r.mancaEP = e.MancaPerEP();
    }
    return righe;
}

} // namespace bv::calc
