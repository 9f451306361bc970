#pragma once
// Numbers formatted for the user with a pattern, as the reports and the windows show them.

#include <QChar>
#include <QString>

#include <optional>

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

// What every page, document and window prints where a value is missing or was never
// computed: never a number or a verdict of its own.
inline QString NonDisponibile() { return QStringLiteral("n.d."); }

// A value that may be missing, formatted with the pattern as FormattaNumero does; "n.d." when
// it is missing or not a finite number.
QString FormattaNd(const std::optional<double>& valore, const QString& formato);
QString FormattaNd(const std::optional<double>& valore, const QString& formato, const SeparatoriNumero& separatori);
// The same with a number of decimals, in the Italian notation of the pages and documents
// (decimal ',', thousands '.' when raggruppa): (1234.5, 2) -> "1.234,50", (1234.5, 1, false)
// -> "1234,5"; "n.d." when missing or not a finite number.
QString FormattaNd(const std::optional<double>& valore, int decimali, bool raggruppa = true);

// A number typed by the user in a field, read with the user's separators.
//
// The decimal separator of the user's locale is the decimal separator; its group separator
// may group thousands. The other of the two characters '.' and ',' is also taken as the
// decimal separator where that cannot be misread: with the Italian separators "1,5", "1.5"
// and "0.25" are all decimals, "1.234,5" and "1.234.567" group thousands, while "1.234"
// (one group separator followed by exactly three digits, no decimal separator) could be
// either 1234 or 1.234 and is reported as ambiguous. An optional sign comes first and an
// exponent ("1,5E3") may follow; blanks around the number are ignored; anything else in the
// text ("venti", "20 °C", "1,2,3") makes it not a number.
//
// `valore` always holds a reading (0 when there is none): an ambiguous text is read in the
// locale's own meaning (the group separator groups thousands), so a text formatted by
// FormattaNumero reads back as the number it shows.
// A number beyond the range of double ("1e999", "-2e308") is FuoriIntervallo, read as 0.
struct NumeroDigitato {
    enum Esito { Vuoto, Numero, NonNumerico, Ambiguo, FuoriIntervallo };
    Esito esito = Vuoto;
    double valore = 0;
    bool Valido() const { return esito == Numero || esito == Vuoto; }
};
NumeroDigitato LeggiNumeroDigitato(const QString& testo);
NumeroDigitato LeggiNumeroDigitato(const QString& testo, const SeparatoriNumero& separatori);

// The message refusing a typed number read as n in the field named nome; "" when it is fine
// (empty, or a number; in a whole-number field (intero) a whole number, and "1.234" is
// thousands there). One text for every number field, cell and record editor.
QString MessaggioNumeroDigitato(const NumeroDigitato& n, const QString& nome, bool intero);

} // namespace bv
