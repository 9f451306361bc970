// The recalculation written the plain way: SQLite's own interface, prepared statements, one
// pass over each table, flat arrays, the monthly arithmetic and one transaction of writes. It
// writes every field the calculation program's recalculation writes, from the same rows, so
// that the two can be compared field by field and timed against each other. It knows only
// valid jobs: an input it cannot use makes it fail, it never refuses with messages.
#pragma once

#include <string>

struct sqlite3;

namespace bv::bench {

// Recalculates the job open on `lavoro` with the fuels of `libreria` (LibEdi); "" or the
// reason it failed (then everything it wrote is rolled back).
std::string CalcoloNudo(sqlite3* lavoro, sqlite3* libreria);

} // namespace bv::bench
