#pragma once
// The plausible range of a measure of the certificate (an area, a volume, an energy, a power,
// a factor): a value no building can have (not finite, above 1e12 or, not 0, below 1e-9 in
// size: an overflow or underflow of the data it comes from) is no value. The import keeps it
// out of the certification database and names it; the certificates print it as
// TestoNonPlausibile.

#include <QString>

namespace bv::certificazione {

bool MisuraPlausibile(double v);

// "n.d. (valore fuori dall'intervallo plausibile)".
QString TestoNonPlausibile();

} // namespace bv::certificazione
