/*
 * Builds the room search query from the criteria that are set, each adding one condition and one
 * bound value in placeholder order, and runs it.
 */
#include "calc/RicercaLocali.h"

#include "platform/db/Campo.h"
#include "platform/db/Db.h"

#include <utility>

namespace bv::calc {

QList<QVariantList> CercaLocali(db::Database& lavoro, const CriteriRicercaLocali& criteri, QString* errore) {
    // "WHERE 1=1" lets each criterion append " AND …" without tracking which comes first. The LEFT
    // JOINs keep rooms with no zone or no Locali_Inv row, though such a room fails any numeric
    // criterion on the missing column.
    QString sql = QStringLiteral(
        "SELECT g.ID_ZONA, g.ID_LOCALE, z.NR_ZONA, z.DESCRIZIONE, g.DESCRIZIONE, g.ALTEZZA, i.TEMP_INT, i.Ricambi_C FROM Locali_Gen g"
        " LEFT JOIN Zone z ON z.ID_ZONA=g.ID_ZONA LEFT JOIN Locali_Inv i ON i.ID_LOCALE=g.ID_LOCALE WHERE 1=1");
    QVariantList valori;
    if (!criteri.descrizione.isEmpty()) {
        sql += QStringLiteral(" AND instr(lower(g.DESCRIZIONE), lower(?)) > 0");
        valori << criteri.descrizione;
    }
    const std::pair<const std::optional<double>*, const char*> numeri[] = {
        {&criteri.altezza, "g.ALTEZZA"}, {&criteri.temperatura, "i.TEMP_INT"}, {&criteri.ricambi, "i.Ricambi_C"}};
    for (const auto& [valore, colonna] : numeri)
        if (*valore) {
            // A value matches within less than 0.005. For example, a height of 2.70 finds 2.704
            // but not 2.706.
            sql += QStringLiteral(" AND abs(%1 - ?) < 0.005").arg(QLatin1String(colonna));
            valori << **valore;
        }
    sql += QStringLiteral(" ORDER BY z.NR_ZONA, g.PROGR, g.ID_LOCALE");
    db::EsitoLettura esito;
    QList<QVariantList> r = db::LeggiRighe(db::Istruzione(sql, valori), lavoro, 0, &esito);
    // Only a failed read is reported. A search that finds nothing returns an empty list and leaves
    // errore untouched.
    if (esito.stato == db::LetturaFallita) {
        if (errore) *errore = esito.errore.isEmpty() ? QStringLiteral("errore del database") : esito.errore;
        return {};
    }
    return r;
}

} // namespace bv::calc
