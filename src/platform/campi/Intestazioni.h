#pragma once
// The width a column needs to show its whole heading: the text, the header's margins and the
// room of the sort mark. Lists and drop-down tables never make a column narrower.

#include <QHeaderView>
#include <QStyle>
#include <QString>

namespace bv {

inline int LarghezzaIntestazione(const QHeaderView& intestazione, const QString& titolo) {
    const int margine = intestazione.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &intestazione);
    const int freccia = intestazione.style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, &intestazione);
    return intestazione.fontMetrics().horizontalAdvance(titolo) + 4 * margine + freccia;
}

} // namespace bv
