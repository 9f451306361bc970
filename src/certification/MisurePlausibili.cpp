#include "certification/MisurePlausibili.h"

#include <cmath>

namespace bv::certificazione {

bool MisuraPlausibile(double v) { return std::isfinite(v) && std::fabs(v) <= 1e12 && (v == 0 || std::fabs(v) >= 1e-9); }

QString TestoNonPlausibile() { return QStringLiteral("n.d. (valore fuori dall'intervallo plausibile)"); }

} // namespace bv::certificazione
