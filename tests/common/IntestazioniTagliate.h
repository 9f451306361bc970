#pragma once
// The column headings a window cuts: each heading of a shown list or table whose text, with
// the header's margins on both sides, is wider than its column.

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QStringList>
#include <QStyle>
#include <QWidget>

namespace bv::test {

inline QStringList IntestazioniTagliate(const QWidget* finestra) {
    QStringList tagliate;
    for (const QHeaderView* h : finestra->findChildren<QHeaderView*>()) {
        if (h->orientation() != Qt::Horizontal || !h->isVisible() || !h->model()) continue;
        const int margine = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        for (int c = 0; c < h->count(); ++c) {
            const QString titolo = h->model()->headerData(c, Qt::Horizontal).toString();
            if (h->isSectionHidden(c) || titolo.trimmed().isEmpty()) continue;
            const int serve = h->fontMetrics().horizontalAdvance(titolo) + 2 * margine;
            if (h->sectionSize(c) >= serve) continue;
            const QWidget* vista = h->parentWidget();
            const QString nome =
                vista->objectName().isEmpty() ? QString::fromLatin1(vista->metaObject()->className()) : vista->objectName();
            tagliate << QStringLiteral("%1 \"%2\" %3 < %4").arg(nome, titolo).arg(h->sectionSize(c)).arg(serve);
        }
    }
    return tagliate;
}

} // namespace bv::test
