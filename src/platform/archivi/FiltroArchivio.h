#pragma once
// Filters and sort orders of the archives, written with field numbers: "@", a field number
// and "@" stand for that field of the table, e.g. "(@6@=1 OR @6@=3) AND (@3@=1)",
// "@22@='A120'", order "@1@,@2@".
//
// The text is read token by token and rebuilt as SQL of the table's columns; only field
// references, numbers, texts in single or double quotes, the comparisons = <> < > <= >=,
// AND, OR, NOT, LIKE, IS, NULL, BETWEEN and parentheses are accepted, and every number and
// text becomes a bound value. After LIKE, the classic wildcards * and ? of the text become
// % and _. Anything else (another word, a semicolon, a field number the table does not
// have) makes the filter refused with its reason.

#include "platform/archivi/Archivi.h"

#include <QString>
#include <QVariantList>

namespace bv::archivi {

struct SqlFiltro {
    QString testo;       // SQL without WHERE / ORDER BY ("" for an empty filter)
    QVariantList valori; // values of the "?" markers, in order
    QString errore;      // "" when the filter was understood
    bool valido() const { return errore.isEmpty(); }
};

SqlFiltro TraduciFiltro(const QString& filtro, const Tracciato& tracciato);
// An order: field references separated by commas, each optionally followed by ASC or DESC.
SqlFiltro TraduciOrdine(const QString& ordine, const Tracciato& tracciato);

} // namespace bv::archivi
