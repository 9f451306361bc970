#pragma once
// The zone of a room of the graphical input: found by its number, or created with the
// building's defaults together with the empty plant rows every zone has.

#include "site/edificio/ScritturaLavoro.h"

#include <QString>

#include <functional>

namespace bv::db {
class Database;
}

namespace bv {

// The building's main use category: the categories text up to its first " - " (the whole
// text when it has none).
QString CategoriaPrincipale(const QString& categorie);

// What a new zone numbered numero gets from the building: the main use category of
// Dati_Edificio, the winter and summer room temperatures and the heat capacity of
// Locali_Default, and the description "ZONA " and the number.
struct ValoriZonaNuova {
    QString categoria;
    double tempInverno = 0;
    double tempEstate = 0;
    double capacita = 0;
    QString descrizione;
};
ValoriZonaNuova ValoriNuovaZona(db::Database& lavoro, int numero);

// The key (ID_ZONA) of the zone numbered numero. A job without such a zone gets it, in one
// transaction: the Zone row (the main use category of Dati_Edificio, the winter and summer
// room temperatures and the heat capacity of Locali_Default, "ZONA " and the number), one
// row holding only its key in Rendimenti, Aria_Calda, Caldaia and Pompa_Calore, and twelve
// rows of Ris_Zone_CCR (MESE 1 to 12). Every insert runs through esegui (true on failure,
// after telling the user); when one fails nothing of the zone remains and the answer is -1.
qlonglong CheckZona(db::Database& lavoro, int numero, const std::function<bool(const PassoScrittura&)>& esegui);

} // namespace bv
