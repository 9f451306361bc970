/*
 * Gives the fixed heating days per month of a common year (February 28) for a zone letter in
 * either case; F and any other character yield all zeros.
 */
#include "metodo/Stagione.h"

namespace bv::metodo {

std::array<int, 12> GiorniRiscaldamento(QChar zonaClimatica) {
    switch (zonaClimatica.toUpper().toLatin1()) {
    case 'A': return {31, 28, 15, 0, 0, 0, 0, 0, 0, 0, 0, 31};
    case 'B': return {31, 28, 31, 0, 0, 0, 0, 0, 0, 0, 0, 31};
    case 'C': return {31, 28, 31, 0, 0, 0, 0, 0, 0, 0, 16, 31};
    case 'D': return {31, 28, 31, 15, 0, 0, 0, 0, 0, 0, 30, 31};
    case 'E': return {31, 28, 31, 15, 0, 0, 0, 0, 0, 17, 30, 31};
    default: return {};
    }
}

} // namespace bv::metodo
