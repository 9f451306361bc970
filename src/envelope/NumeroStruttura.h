#pragma once
// The numbers of the structures of a kind. The number a new structure takes: the one after
// the highest in use, as long as it stays within the editor's range 1 to 99; past it, the
// lowest number left free.

#include <QString>

#include <optional>

namespace bv::db {
class Database;
}

namespace bv {

inline constexpr long NumeroStrutturaMassimo = 99;

// Above NumeroStrutturaMassimo only when every number of the kind is taken.
long ProssimoNumeroStruttura(db::Database& lavoro, const QString& tipoStr);

// True when a structure of the kind other than the row esclusa (0: none) has that number.
bool NumeroStrutturaInUso(db::Database& lavoro, const QString& tipoStr, int numero, long esclusa = 0);

// The lowest and the highest number of the structures of a kind; empty without any.
struct NumeriStrutture {
    std::optional<long> Primo;
    std::optional<long> Ultimo;
};
NumeriStrutture EstremiNumeriStruttura(db::Database& lavoro, const QString& tipoStr);

// The list of the structures of a kind ("M", "P" or "S"): number and description, by number.
QString SqlElencoStrutture(const QString& tipoStr);

} // namespace bv
