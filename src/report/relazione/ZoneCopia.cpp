/*
 * Builds the parameterized query of every zone of the job except the given one, by number, with
 * that zone's id bound to its only placeholder.
 */
#include "report/relazione/ZoneCopia.h"

#include "platform/db/Istruzione.h"

#include <QVariant>

namespace bv {

db::Istruzione SqlZoneCopia(long idZona) {
    return db::Istruzione(QStringLiteral("SELECT ID_ZONA,NR_ZONA,DESCRIZIONE,CATEG_DPR412 FROM Zone WHERE ID_ZONA<>? ORDER BY NR_ZONA"),
                          {QVariant::fromValue<qlonglong>(idZona)});
}

} // namespace bv
