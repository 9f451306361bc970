#pragma once
// Numbers formatted for the user with a pattern, as the reports and the windows show them.

#include <QChar>
#include <QString>

namespace bv {

// The separators of formatted numbers. By default those of the user's locale; when the
// program runs without a regional setting (the "C" locale) the Italian ones, decimal ','
// and thousands '.'.
struct SeparatoriNumero {
    QChar decimale = QLatin1Char(',');
    QChar migliaia = QLatin1Char('.');
};
SeparatoriNumero SeparatoriUtente();
// Replaces the separators used by FormattaNumero (tests, or a program-wide choice).
void ImpostaSeparatori(const SeparatoriNumero& separatori);

// The value formatted with a pattern in the classic format language:
//   "0"    a digit always shown        "#"  a digit shown only when significant
//   "."    the decimal separator       ","  in the whole part: group thousands
//   "%"    the value times 100, with "%" shown
//   "\c"   the character c as is      "text in double quotes" as is; other characters as is.
// Sections separated by ';' give the pattern for positive values, negative values (shown
// without a minus sign of their own) and zero. The value is rounded half away from zero
// (ArrotondaVia) to the decimals of the pattern; a value that rounds to zero is shown without
// a minus sign. An empty pattern gives the number with up to 15 significant digits.
// Examples with the Italian separators: (2.675, "0.00") -> "2,68"; (1234.56, "#,##0.0") ->
// "1.234,6"; (0.5, "#.##") -> ",5"; (-0.001, "0.00") -> "0,00".
QString FormattaNumero(double valore, const QString& formato);
QString FormattaNumero(double valore, const QString& formato, const SeparatoriNumero& separatori);

} // namespace bv
