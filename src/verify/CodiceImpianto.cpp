#include "verify/CodiceImpianto.h"

#include "platform/db/Dati.h"
#include "platform/db/Istruzione.h"

namespace bv {

QString CodiceImpianto(const DatiImpianto& d) {
    if (d.impiantoPerZona) return d.generatoreConAcs ? QStringLiteral("Ra+Aa") : QStringLiteral("Ra-Aa");
    if (d.generatoreConAcs) return QStringLiteral("Rc+Ac");
    return d.acsCentralizzata ? QStringLiteral("Rc-Ac") : QStringLiteral("Rc-Aa");
}

DatiImpianto LeggiDatiImpianto(long idZona, db::Database& lavoro) {
    DatiImpianto d;
    d.impiantoPerZona = db::LeggiNumero(lavoro, "SELECT RENDIMENTI_PER FROM Calcoli") != 0;
    const long riga = d.impiantoPerZona ? idZona : 0;
    d.generatoreConAcs = db::LeggiNumero(lavoro, db::Istruzione(QStringLiteral(
                                             "SELECT GEN_CON_ACS FROM Rendimenti WHERE ID_ZONA=?"),
                                             {QVariant::fromValue<qlonglong>(riga)})) != 0;
    if (!d.impiantoPerZona) d.acsCentralizzata = db::LeggiNumero(lavoro, "SELECT ACS_CENTR FROM Calcoli") != 0;
    return d;
}

QString CodiceImpianto(long idZona, db::Database& lavoro) {
    return CodiceImpianto(LeggiDatiImpianto(idZona, lavoro));
}

} // namespace bv
