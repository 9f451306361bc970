// Release step 81 to 82: the mean net height is Null until computed. The building's
// (Dati_Edificio) is written by the building's volumes computation when its zones' net floor
// area is above 0, a zone's (Zone) by the save of its rooms when their net floor area is above
// 0: both are the net volume over that area, never 0. Until 81 both columns took a default of
// 0, which the readers took for a height never computed. This step stores what they read, once:
// the columns lose their default and a height not above 0 (the old default, or no number at
// all) becomes Null; a computed height stays as it is.
#include "convert/CampiLavoro.h"
#include "convert/RilasciLavoro.h"

#include "platform/db/Db.h"

namespace bv {

QString VersDa81a82(db::Database& lavoro, AmbienteRilascio&) {
    for (const QString& tabella : {QStringLiteral("Dati_Edificio"), QStringLiteral("Zone")})
        if (QString e = convert::NulloFinoAlDato(lavoro, tabella, QStringLiteral("AltzMedia"),
                                                 QStringLiteral("NOT (typeof(AltzMedia) IN ('integer', 'real') AND AltzMedia > 0)"));
            !e.isEmpty())
            return e;
    return {};
}

} // namespace bv
