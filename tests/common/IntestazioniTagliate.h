#pragma once
// The column headings a window cuts: each heading of a shown list or table whose text, with
// the header's margins on both sides, is wider than its column.
//
// IntestazioniNonIntere adds what else keeps a heading from being read whole as the window
// opens: a heading taller than its header (a text of two lines in a header of one), a heading
// that is a raw field name (words joined by "_"), and a drop-down list narrower than the text
// it shows.

#include <QAbstractItemModel>
#include <QComboBox>
#include <QHeaderView>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QWidget>

namespace bv::test {

namespace intestazioni {

inline QString Nome(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

} // namespace intestazioni

inline QStringList IntestazioniTagliate(const QWidget* finestra) {
    QStringList tagliate;
    for (const QHeaderView* h : finestra->findChildren<QHeaderView*>()) {
        if (h->orientation() != Qt::Horizontal || !h->isVisible() || !h->model()) continue;
        const int margine = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        for (int c = 0; c < h->count(); ++c) {
            const QString titolo = h->model()->headerData(c, Qt::Horizontal).toString();
            if (h->isSectionHidden(c) || titolo.trimmed().isEmpty()) continue;
            const int serve = h->fontMetrics().size(0, titolo).width() + 2 * margine;
            if (h->sectionSize(c) >= serve) continue;
            const QString nome = intestazioni::Nome(h->parentWidget());
            tagliate << QStringLiteral("%1 \"%2\" %3 < %4").arg(nome, titolo).arg(h->sectionSize(c)).arg(serve);
        }
    }
    return tagliate;
}

inline QStringList IntestazioniNonIntere(const QWidget* finestra) {
    QStringList difetti = IntestazioniTagliate(finestra);
    for (const QHeaderView* h : finestra->findChildren<QHeaderView*>()) {
        if (h->orientation() != Qt::Horizontal || !h->isVisible() || !h->model()) continue;
        const QString nome = intestazioni::Nome(h->parentWidget());
        const int margine = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        for (int c = 0; c < h->count(); ++c) {
            const QString titolo = h->model()->headerData(c, Qt::Horizontal).toString();
            if (h->isSectionHidden(c) || titolo.trimmed().isEmpty()) continue;
            const int alto = h->fontMetrics().size(0, titolo).height() + margine;
            if (h->height() < alto)
                difetti << QStringLiteral("%1 \"%2\" alta %3 < %4").arg(nome, titolo).arg(h->height()).arg(alto);
            if (titolo.contains(QLatin1Char('_'))) difetti << QStringLiteral("%1 \"%2\": nome del campo").arg(nome, titolo);
        }
    }
    for (const QComboBox* c : finestra->findChildren<QComboBox*>()) {
        if (!c->isVisible() || c->currentText().isEmpty()) continue;
        QStyleOptionComboBox opzione;
        opzione.initFrom(c);
        opzione.editable = c->isEditable();
        opzione.currentText = c->currentText();
        const QRect testo = c->style()->subControlRect(QStyle::CC_ComboBox, &opzione, QStyle::SC_ComboBoxEditField, c);
        const int serve = c->fontMetrics().horizontalAdvance(c->currentText());
        if (testo.width() < serve)
            difetti << QStringLiteral("%1 \"%2\" %3 < %4").arg(intestazioni::Nome(c), c->currentText()).arg(testo.width()).arg(serve);
    }
    return difetti;
}

} // namespace bv::test
