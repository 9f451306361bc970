#pragma once
// The search of the heated rooms of a job by their data.

#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

namespace bv::db {
class Database;
}

namespace bv::calc {

// What the room search asks: part of the description (any letter case; "" any) and the height,
// winter temperature and air changes (each matching within half a hundredth, as shown; missing
// any).
struct CriteriRicercaLocali {
    QString descrizione;
    std::optional<double> altezza, temperatura, ricambi;
};
// The heated rooms matching, in zone and room order, as columns: ID_ZONA, ID_LOCALE, NR_ZONA,
// the zone's description, the room's description, ALTEZZA, TEMP_INT, Ricambi_C. On a failed
// reading, nothing and the database's error in *errore.
QList<QVariantList> CercaLocali(db::Database& lavoro, const CriteriRicercaLocali& criteri, QString* errore);

} // namespace bv::calc
