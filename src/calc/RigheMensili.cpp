/*
 * Makes every given zone have its twelve Ris_Zone_CCR rows. It reads the pairs already present,
 * then inserts the missing ones with one prepared statement.
 */
#include "calc/RigheMensili.h"

#include "platform/db/ComandoPronto.h"
#include "platform/db/Istruzione.h"
#include "platform/db/Lettore.h"

#include <cmath>
#include <set>
#include <utility>

namespace bv::calc {

QString AggiungiRigheMensili(db::Database& lavoro, const std::vector<long>& idZone) {
    std::set<std::pair<long, int>> presenti;
    {
        db::Lettore l(lavoro, db::Istruzione(QStringLiteral("SELECT ID_ZONA, MESE FROM Ris_Zone_CCR")));
        double id = 0, mese = 0;
        // A row is ignored when its key is not numeric, is too large to convert exactly, or has a
        // month outside 1 to 12.
        while (l.Avanza())
            if (l.Numero(0, id) && l.Numero(1, mese) && std::abs(id) < 9.0e15 && mese >= 1 && mese <= 12)
                presenti.emplace(static_cast<long>(id), static_cast<int>(mese));
        if (!l.Errore().isEmpty()) return l.Errore();
    }
    db::ComandoPronto aggiungi(lavoro, QStringLiteral("INSERT INTO Ris_Zone_CCR (ID_ZONA, MESE) VALUES (?, ?)"), 2);
    for (long id : idZone)
        for (int m = 1; m <= 12; ++m) {
            // emplace fails for a pair already present, which also skips a zone repeated in
            // idZone.
            if (!presenti.emplace(id, m).second) continue;
            aggiungi.LegaIntero(1, id);
            aggiungi.LegaIntero(2, m);
            if (const QString e = aggiungi.Esegui(); !e.isEmpty()) return e;
        }
    return {};
}

} // namespace bv::calc
