// Release step 80 to 81: the results at the reference municipality are Null until computed.
// The heating energy, its part at the generator, the hot-water energy and the heating need at
// the reference (NL_Qs, NL_Qp, NL_Qw, NL_Qh of Rendimenti) are written together by the
// reference calculation. Until 80 the readers told them computed by the heating energy being
// above 0, since a job made before release 78 holds the old default 0 in all four. This step
// stores what they read, once: where NL_Qs is not above 0 the four become Null; elsewhere they
// stay as they are.
// The conventional efficiency of a hot-water heater (RendConv) loses its default of 0, which
// every reader took for one never typed (no heater has it): the 0s become Null.
#include "convert/CampiLavoro.h"
#include "convert/RilasciLavoro.h"

#include "platform/db/Db.h"

namespace bv {

QString VersDa80a81(db::Database& lavoro, AmbienteRilascio&) {
    // Not above 0 as the readers took it: Null, a number not above 0, or no number at all.
    if (QString e = convert::Esegui(lavoro, db::Istruzione(QStringLiteral(
                                                "UPDATE Rendimenti SET NL_Qs=NULL, NL_Qp=NULL, NL_Qw=NULL, NL_Qh=NULL "
                                                "WHERE NOT (typeof(NL_Qs) IN ('integer', 'real') AND NL_Qs > 0)")));
        !e.isEmpty())
        return e;
    return convert::NulloFinoAlDato(lavoro, QStringLiteral("Rendimenti"), QStringLiteral("RendConv"), QStringLiteral("RendConv=0"));
}

} // namespace bv
