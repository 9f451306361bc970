#pragma once
// Field values of typed records: what a stored field means once read, and what a record's
// field stores. A record type of a logic library holds its nullable numbers as optionals; these
// are the one place that decides what is missing in a stored value.
//
// Missing: Null, a text that is not a number, a number that is not finite. A whole-number field
// that holds a fraction reads as the whole number the old engine would have stored (half to
// even); a value outside the int range is missing.

#include <QMetaType>
#include <QString>
#include <QVariant>

#include <cmath>
#include <limits>
#include <optional>

namespace bv::db {

inline std::optional<double> NumeroNoto(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    bool ok = false;
    const double x = v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&ok) : v.toDouble(&ok);
    return ok && std::isfinite(x) ? std::optional<double>(x) : std::nullopt;
}

inline std::optional<int> InteroNoto(const QVariant& v) {
    const std::optional<double> x = NumeroNoto(v);
    if (!x) return std::nullopt;
    const double r = std::nearbyint(*x); // half to even in the default rounding mode
    if (r < std::numeric_limits<int>::min() || r > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(r);
}

// A text field: Null reads as the empty text.
inline QString TestoCampo(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// A Yes/No field: Null and 0 are false, any other number true.
inline bool SiNoCampo(const QVariant& v) {
    const std::optional<double> x = NumeroNoto(v);
    return x && *x != 0;
}

// What a record's field stores: Null for a missing value.
template <typename T>
QVariant ValoreCampo(const std::optional<T>& v) {
    return v ? QVariant::fromValue(*v) : QVariant();
}

} // namespace bv::db
