#pragma once
// The number a new structure of a kind takes: the one after the highest in use, as long as
// it stays within the editor's range 1 to 99; past it, the lowest number left free.

#include <QString>

namespace bv::db {
class Database;
}

namespace bv {

inline constexpr long NumeroStrutturaMassimo = 99;

// Above NumeroStrutturaMassimo only when every number of the kind is taken.
long ProssimoNumeroStruttura(db::Database& lavoro, const QString& tipoStr);

} // namespace bv
