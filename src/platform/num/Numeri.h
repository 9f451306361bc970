#pragma once
// Small numeric routines shared by every calculation: reading a number from a text,
// interpolation, and a few helpers kept under the names the calculations use.

#include <QString>
#include <vector>

namespace bv {

// The number written at the start of a text, as the classic Val reads it, but accepting
// the separators people and files actually use:
//  - leading blanks are skipped; then an optional sign ('+', '-' or the minus sign U+2212);
//  - then digits with '.' and ',' among them; the number ends at the first other character
//    ("20 °C" -> 20, "12abc" -> 12); a text without leading digits gives 0 ("" -> 0);
//  - when both '.' and ',' occur, the one that occurs last is the decimal separator and the
//    other groups thousands ("1.234,5" and "1,234.5" -> 1234.5);
//  - when only one kind occurs: once, it is the decimal separator ("1,5" typed by a user
//    and "1.5" read from a settings file are both 1.5; so "1.234" is 1.234, not 1234);
//    more than once, it groups thousands ("1.234.567" -> 1234567);
//  - an exponent "E" or "e" with optional sign and digits may follow ("1,5E3" -> 1500);
//    an "E" without digits after it ends the number ("3 EUR" -> 3, "3e" -> 3).
// A number beyond the range of double ("1e999") raises ErroreRun with err::Overflow; one too
// small to tell from 0 ("1e-999") is 0.
double TestoInNumero(const QString& testo);

// The same reading without an exception: false, and valore 0, when the number is beyond the
// range of double.
bool TestoInNumero(const QString& testo, double& valore);

// True when the whole text, blanks around it aside, is a number as TestoInNumero reads it
// and within the range of double. Never throws.
bool TestoNumerico(const QString& testo);

// The text up to its first NUL character (the whole text when there is none).
QString TagliaNul(const QString& testo);

// 1-based position of the last occurrence of cerca in testo, 0 when there is none (also for
// an empty cerca), as the classic InStrRev.
int PosUltimo(const QString& testo, const QString& cerca, Qt::CaseSensitivity cs = Qt::CaseSensitive);

// Linear interpolation: the value at x of the line through (x1, y1) and (x2, y2). The result
// is extrapolated when x lies outside [x1, x2]. When x1 equals x2 the value is y1.
double Interpola(double x, double x1, double x2, double y1, double y2);

// A table for InterpolaTabella, indexed tabella[riga][colonna]: row 0 holds the x axis in
// columns 1.., column 0 holds the y axis in rows 1..; tabella[i][j] is the value at
// (x = tabella[0][j], y = tabella[i][0]). Cell [0][0] is not used.
using TabellaNumeri = std::vector<std::vector<double>>;

// Bilinear interpolation in the table at (x, y). The axes may be ascending or descending.
// A point outside an axis takes the value at the nearest end of that axis (no
// extrapolation): limits tabulated up to a last class hold beyond it. An axis with a single
// value gives that row or column. A table without any value cell, or with rows shorter than
// row 0, gives 0.
double InterpolaTabella(double x, double y, const TabellaNumeri& tabella);

double Massimo(double a, double b);
double Minimo(double a, double b);

// pi, to the precision of double.
double PiGreco();

// Degrees, minutes and seconds as decimal degrees. The sign of the first non-zero part is the
// sign of the whole angle: (-45, 30, 0) -> -45.5, (0, -30, 0) -> -0.5.
double GradiDecimali(double gradi, double primi, double secondi = 0);

// Base-10 logarithm; 0 for a value that is 0, negative or not a number (the efficiency limits
// that use it are then computed as for a power of 1 kW rather than becoming infinite).
double Log10(double valore);

} // namespace bv
