// Release step 78 to 79: the site keeps the name of the weather file its monthly climate was
// imported from. Dati_Comune gets FILE_CLIMATICO, the file's name without its folder; Null
// while the monthly values are not a file's (typed, from the climate archive, or none), so
// every job brought here starts with Null: before this release no job kept the name.
#include "convert/CampiLavoro.h"
#include "convert/RilasciLavoro.h"

#include "platform/db/Campo.h"
#include "platform/db/Catalogo.h"

namespace bv {

using namespace convert;

QString VersDa78a79(db::Database& lavoro, AmbienteRilascio&) {
    return AggiungiCampo(lavoro, QStringLiteral("Dati_Comune"), QStringLiteral("FILE_CLIMATICO"), db::dbText, 255, QVariant());
}

} // namespace bv
