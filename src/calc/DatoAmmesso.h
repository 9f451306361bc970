#pragma once
// Typed numbers checked before the calculation uses them, and results checked before they are
// written: a value within the bounds of what it can physically be, the value as a message
// shows it, and a whole number taken from a result without leaving the integers' range.

#include <QLocale>
#include <QString>
#include <QtGlobal>

#include <cmath>
#include <optional>

namespace bv::calc {

// The largest magnitude below which a double holds every whole number exactly (2^53).
inline constexpr double kInteroMassimoEsatto = 9007199254740992.0;

// minimo <= v <= massimo; false for a value that is not a number.
inline bool Entro(double v, double minimo, double massimo) { return v >= minimo && v <= massimo; }

// A value that is not finite as a message names it: "infinito", "-infinito", "non numerico".
inline QString TestoNonFinito(double v) {
    if (std::isnan(v)) return QStringLiteral("non numerico");
    return v < 0 ? QStringLiteral("-infinito") : QStringLiteral("infinito");
}

// A value in a message: Italian decimal comma, six significant digits ("10,5", "1E+308");
// one not finite in words (TestoNonFinito).
inline QString TestoValore(double v) {
    if (!std::isfinite(v)) return TestoNonFinito(v);
    QLocale l(QLocale::Italian);
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(v, 'g', 6);
}

// The refusal of a typed value nothing real can have: "<oggetto>: <grandezza> impossibile (<valore>)."
inline QString TestoImpossibile(const QString& oggetto, const char* grandezza, double v) {
    return QStringLiteral("%1: %2 impossibile (%3).").arg(oggetto, QString::fromUtf8(grandezza), TestoValore(v));
}

// The value rounded to a whole number (half away from zero), or none when it is not finite or
// too large for a double to hold its units.
inline std::optional<qint64> InteroArrotondato(double v) {
    if (!(std::abs(v) < kInteroMassimoEsatto)) return std::nullopt;
    return static_cast<qint64>(std::llround(v));
}

} // namespace bv::calc
