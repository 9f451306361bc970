#pragma once
// Small configuration archives and job databases for the tests of the navigation
// controls: the real schema of the configuration archive with a few rows of the test's
// own, and a job with zones and rooms.

#include "platform/db/Database.h"

#include <QString>

namespace bv::ctrl::prova {

// The schema of the configuration archive as delivered (its first SQL file).
QString SchemaConfigurazione();

// An in-memory database made by the script; "" or the error text.
QString CreaMemoria(db::Database& db, const QString& script);

// Rows of a small navigation tree:
//   -Root (menu)
//     A-Menu (no level), B-Riservato (level mask 1), C-Alto (mask 200), D-Vuoto (empty
//     level text), E-Oltre (character code 300: no byte admits it), Z-Zone ("Tree" of the
//     zones; its Type-1 child Z.1-Zona stands for a zone)
//   Z.1-Zona (menu) -> Z.1.1-Locali ("Grid" of the rooms, filtered by the zone)
// Layouts "Zone", "Locali" and "Lista".
extern const char* const RigheConfigurazione;

// A job with the tables Zone (Zona, Nome) and Locali (ID, Zona, Descr, Area, ChkVTI):
// zones "Sant'Angelo" (rooms 1 Cucina 12.5 m2 ChkVTI 0, 2 Bagno 4.25 m2 ChkVTI 15),
// "Nord" (room 3 Sala 30 m2 ChkVTI 3) and "A>B\C" (room 4 X 1 m2).
extern const char* const LavoroProva;

} // namespace bv::ctrl::prova
