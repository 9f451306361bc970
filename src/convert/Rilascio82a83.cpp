// Release step 82 to 83: the envelope surface (Superf_DivOr, A + S - Pf) is Null until
// computed. Both its writers, the building's volumes from the elevations (Dati_Edificio) and
// the import of the graphical input (Zone), write it in the one update that also writes
// SUPERF_DISP_NETTA; the save of the rooms writes the volumes and floor areas but neither of
// these two. Until 82 the column took a default of 0, which the windows showed as a surface of
// 0 m2. This step stores what was meant, once: the column loses its default, and a 0 beside a
// SUPERF_DISP_NETTA never written (Null) becomes Null, as does a value that is no number; a
// computed surface stays as it is.
#include "convert/CampiLavoro.h"
#include "convert/RilasciLavoro.h"

#include "platform/db/Db.h"

namespace bv {

QString VersDa82a83(db::Database& lavoro, AmbienteRilascio&) {
    for (const QString& tabella : {QStringLiteral("Dati_Edificio"), QStringLiteral("Zone")})
        if (QString e = convert::NulloFinoAlDato(lavoro, tabella, QStringLiteral("Superf_DivOr"),
                                                 QStringLiteral("typeof(Superf_DivOr) NOT IN ('integer', 'real') "
                                                                "OR (Superf_DivOr = 0 AND SUPERF_DISP_NETTA IS NULL)"));
            !e.isEmpty())
            return e;
    return {};
}

} // namespace bv
