#pragma once
// The two rounding rules of the program, and the classic number-to-text of the messages.
//  - ArrotondaPari: half to even, as the classic Round and CInt do; used wherever a value
//    is "rounded" in a calculation.
//  - ArrotondaVia: half away from zero, as number formats do; used for formatted output.
// Never round ad hoc elsewhere.
//
// Both judge the value on its decimal form with 15 significant digits, i.e. on the number
// the user typed or the database holds: 2.675 rounded to two decimals is treated as the
// tie 2.675 (giving 2.68), not as its binary neighbour 2.67499999999999982236431605997495353221893310546875.
// Negative decimals round to tens, hundreds, ... Values that are not finite come back
// unchanged; a result of zero is always +0.

#include <QString>

namespace bv {

double ArrotondaPari(double valore, int decimali = 0);
double ArrotondaVia(double valore, int decimali = 0);

// Whole part truncated toward zero (classic Fix).
double Tronca(double valore);

// Rounded up to a whole number: the whole part + 1 when the value exceeds it, else the value
// rounded half to even (a positive value gives the smallest whole number not below it: 3 gives
// 3, 3.01 gives 4; -2.5 gives -2).
long long ArrotondaSu(double valore);

// A single-precision value (a float column, a typed limit) at its decimal of 7 significant
// digits, as it was given: 20.4f gives 20.4, not its double neighbour 20.3999996185303.
double SingoloADecimale(float valore);

// Classic Str: the number as text with a point as decimal separator and a leading blank
// for values that are not negative ("5" -> " 5", -5 -> "-5", 0.5 -> " .5", 1e20 -> " 1E+20").
QString Str(double valore);

} // namespace bv
