#pragma once
// A value turned into the text a document shows, as the classic Format and CStr do on an
// Italian system: numbers with the separators of FormattaNumero (Italian by default), dates
// day/month/year.

#include <QString>
#include <QVariant>

namespace bv::rtf {

// The value as text with no pattern: text unchanged; True/False for booleans; numbers with
// up to 15 significant digits (FormattaNumero with no pattern); dates
// "dd/MM/yyyy" (with " hh:mm:ss" when the time is not midnight). A null value gives "".
QString ValoreComeTesto(const QVariant& valore);

// Numbers (and texts holding a number) are formatted with FormattaNumero's pattern language
// ("0.00", "#,##0.0", sections for negative values and zero). Dates take a pattern of d, dd,
// m, mm, yy, yyyy, h, hh, n, nn, s, ss ("mm" after "h" means minutes). A text that is no number, or an empty pattern, gives ValoreComeTesto.
QString FormatoClassico(const QVariant& valore, const QString& formato);

} // namespace bv::rtf
