#include "calc/forms/RisultatiCalcolo.h"

#include "platform/num/Formato.h"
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

QString TestoMensile(const RisultatiRiga& riga, std::size_t colonna, std::size_t mese) {
    const ColonnaMensile& c = ColonneMensili().at(colonna);
    if (!c.Esiste(riga.idZona)) return {};
    if (mese >= 12) return c.somma ? FormattaNd(riga.Anno(colonna), c.decimali) : QString();
    return FormattaNd(riga.mesi.at(colonna).at(mese), c.decimali);
}

} // namespace bv::calc
