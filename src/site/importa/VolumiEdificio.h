#pragma once
// The volumes and totals of the building, from the zones' totals and the elevations.

#include "site/edificio/ScritturaLavoro.h"

#include <functional>

namespace bv::db {
class Database;
}

namespace bv {

// Rebuilds Volumi and writes the totals of the building (Dati_Edificio, NR_EDIFICIO 1), in one
// transaction:
//  - one "VOLUME GLOBALE" per internal temperature of the zones, numbered 1, 2 ... by rising
//    temperature: the count of zones, their gross and net volumes and net floor areas (sums
//    rounded to two decimals, half to even), the gains of "E.1 (1)" for the mean net floor area
//    of a zone, and the building's air changes and summer internal temperature (Locali_Default);
//  - the building's gross and net volumes and floor areas (the zones' sums, rounded), the mean
//    height (net volume / net floor area, rounded; when there is no zone 0, when the zones have
//    no floor area left as it is);
//  - SUPERF_EST_LORDA and SUPERF_DISP_NETTA: S, the sum of the positive elevation elements, a
//    thermal bridge's length times the width of its bridge; SUPERF_DivOr: A + S - Pf, with
//    A = gross volume x net floor area / net volume (the net floor area when there is no net
//    volume) and Pf the area of the floors of the elevations, each term rounded.
// A job without zones gets zero totals. Every statement runs through esegui (true on failure,
// after telling the user); when one fails Volumi and Dati_Edificio keep their previous
// content. True when the new values were kept.
bool CalcVolumiEdificio(db::Database& lavoro, const std::function<bool(const PassoScrittura&)>& esegui);

} // namespace bv
