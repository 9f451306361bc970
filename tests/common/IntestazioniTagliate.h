#pragma once
// The column headings a window cuts: each heading of a shown list or table whose text, with
// the header's margins on both sides, is wider than its column.
//
// IntestazioniNonIntere adds what else keeps a heading from being read whole as the window
// opens: a heading taller than its header (a text of two lines in a header of one), a heading
// that is a raw field name (words joined by "_"), and a drop-down list narrower than the text
// it shows.
//
// VistaNonIntera looks at one list or table as a pane that must be read whole without
// scrolling (the groups beside the records of an archive): a heading or an entry standing
// partly or wholly beyond the edge of the view it opens with, and an entry whose text is wider
// (or, wrapped, taller) than its cell. The checks above compare a column with its heading
// only, so a column wide enough for its heading in a pane too narrow for the column passes
// them.

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QFontMetrics>
#include <QTableView>
#include <QTreeView>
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

inline QStringList VistaNonIntera(const QAbstractItemView* v) {
    QStringList difetti;
    if (!v || !v->isVisible() || !v->model()) return difetti;
    const QHeaderView* h = nullptr;
    if (auto* t = qobject_cast<const QTableView*>(v)) h = t->horizontalHeader();
    else if (auto* a = qobject_cast<const QTreeView*>(v)) h = a->header();
    const QString nome = intestazioni::Nome(v);
    const QAbstractItemModel* m = v->model();
    const int larghezza = v->viewport()->width();
    const QRect vista = v->viewport()->rect();
    if (h && h->isVisible()) {
        for (int c = 0; c < h->count(); ++c) {
            if (h->isSectionHidden(c)) continue;
            const int fine = h->sectionViewportPosition(c) + h->sectionSize(c);
            if (h->sectionViewportPosition(c) < 0 || fine > larghezza)
                difetti << QStringLiteral("%1 \"%2\" fino a %3 in una vista di %4")
                               .arg(nome, m->headerData(c, Qt::Horizontal).toString().replace(QLatin1Char('\n'), QLatin1Char(' ')))
                               .arg(fine)
                               .arg(larghezza);
        }
    }
    auto* tabella = qobject_cast<const QTableView*>(v);
    auto* albero = qobject_cast<const QTreeView*>(v);
    const bool aCapo = tabella ? tabella->wordWrap() : albero ? albero->wordWrap() : false;
    const int margine = v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1;
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c) {
            if (h && h->isSectionHidden(c)) continue;
            const QModelIndex i = m->index(r, c);
            const QString testo = i.data(Qt::DisplayRole).toString();
            if (testo.trimmed().isEmpty()) continue;
            const QRect cella = v->visualRect(i);
            // Rows below the view are reached by scrolling down, as in any list.
            if (cella.top() >= vista.bottom()) continue;
            QString difetto;
            if (cella.left() < vista.left() || cella.right() > vista.right()) {
                difetto = QStringLiteral("oltre il bordo della vista");
            } else {
                const int spazio = cella.width() - 2 * margine;
                const QFontMetrics fm(v->font());
                if (aCapo) {
                    const QRect serve = fm.boundingRect(QRect(0, 0, spazio, 1 << 20), Qt::TextWordWrap, testo);
                    if (serve.width() > spazio || serve.height() > cella.height())
                        difetto = QStringLiteral("%1x%2 in %3x%4").arg(serve.width()).arg(serve.height()).arg(spazio).arg(cella.height());
                } else if (fm.horizontalAdvance(testo) > spazio) {
                    difetto = QStringLiteral("%1 in %2").arg(fm.horizontalAdvance(testo)).arg(spazio);
                }
            }
            if (!difetto.isEmpty()) difetti << QStringLiteral("%1 \"%2\": %3").arg(nome, testo, difetto);
        }
    return difetti;
}

} // namespace bv::test
