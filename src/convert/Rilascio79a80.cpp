// Release step 79 to 80: the summer timetable types get their contents. Until 79 the table
// Distr_Car_Int_Estivi held only each type's number (PROGR), which the rooms and the room
// defaults name; it gets the type's description and, for each hour of the day, the fraction
// of the room's internal load present in that hour (ORA_01 .. ORA_24, Null where not given).
// The numbers a job holds are kept, with nothing given for them yet.
#include "convert/CampiLavoro.h"
#include "convert/RilasciLavoro.h"

#include "platform/db/Campo.h"
#include "platform/db/Catalogo.h"

namespace bv {

using namespace convert;

QString VersDa79a80(db::Database& lavoro, AmbienteRilascio&) {
    const QString tabella = QStringLiteral("Distr_Car_Int_Estivi");
    if (QString e = AggiungiCampo(lavoro, tabella, QStringLiteral("DESCRIZIONE"), db::dbText, 255, QVariant()); !e.isEmpty()) return e;
    for (int h = 1; h <= 24; ++h)
        if (QString e = AggiungiCampo(lavoro, tabella, QStringLiteral("ORA_%1").arg(h, 2, 10, QLatin1Char('0')), db::dbSingle, 0, QVariant());
            !e.isEmpty())
            return e;
    return {};
}

} // namespace bv
