#pragma once
// How the verifications read a value of a job row: a number only when the row holds a finite
// one (Null, empty and text are "not available", never 0), and a key as a bound value.

#include "platform/num/Formato.h"

#include <QString>
#include <QVariant>

#include <cmath>
#include <optional>

namespace bv::valori {

inline std::optional<double> Numero(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    bool ok = false;
    const double x = v.toDouble(&ok);
    return ok && std::isfinite(x) ? std::optional<double>(x) : std::nullopt;
}

// A number above 0, or not available.
inline std::optional<double> Positivo(std::optional<double> v) { return v && *v > 0 ? v : std::nullopt; }

// A value of the record in another arithmetic type, missing where it is missing.
template <class T, class U>
std::optional<T> Come(const std::optional<U>& v) {
    return v ? std::optional<T>(static_cast<T>(*v)) : std::nullopt;
}

// The text a window shows for a value in the format given: "n.d." when it is not available.
inline QString Testo(std::optional<double> v, const QString& formato) {
    return FormattaNd(v, formato);
}

inline QVariant Id(long id) { return QVariant::fromValue<qlonglong>(id); }

} // namespace bv::valori
