#pragma once
// The two rounding rules of the program, and the classic number-to-text of the messages.
//  - ArrotondaPari: half to even, as the classic Round and CInt do; used wherever a value
//    is "rounded" in a calculation.
//  - ArrotondaVia: half away from zero, as number formats do; used for formatted output.
// Never round ad hoc elsewhere.

#include <QString>

namespace bv {

double ArrotondaPari(double valore, int decimali = 0);
double ArrotondaVia(double valore, int decimali = 0);

// Whole part truncated toward zero (classic Fix).
double Tronca(double valore);

// Classic Str: the number as text with a point as decimal separator and a leading blank
// for values that are not negative ("5" -> " 5", -5 -> "-5").
QString Str(double valore);

} // namespace bv
