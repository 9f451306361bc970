#include "platform/ui/forms/UscitaGriglie.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPointer>
#include <QTableView>

namespace bv::ui {

namespace {

// The first (or last) shown section of a heading, by its place on screen; -1 when none shows.
int Estrema(const QHeaderView* intestazione, int sezioni, bool prima) {
    for (int i = 0; i < sezioni; ++i) {
        const int posto = prima ? i : sezioni - 1 - i;
        const int sezione = intestazione->logicalIndex(posto);
        if (sezione >= 0 && !intestazione->isSectionHidden(sezione)) return sezione;
    }
    return -1;
}

// Whether the current cell is the grid's first (or last) shown cell.
bool CellaEstrema(const QTableView* griglia, bool prima) {
    const QModelIndex cella = griglia->currentIndex();
    const QAbstractItemModel* modello = griglia->model();
    if (!cella.isValid() || !modello) return false;
    const int riga = Estrema(griglia->verticalHeader(), modello->rowCount(griglia->rootIndex()), prima);
    const int colonna = Estrema(griglia->horizontalHeader(), modello->columnCount(griglia->rootIndex()), prima);
    return cella.row() == riga && cella.column() == colonna;
}

// The control after (or before) the grid that Tab would give the focus to; null when none.
QWidget* Vicino(QWidget* griglia, bool avanti) {
    QWidget* finestra = griglia->window();
    QWidget* w = griglia;
    for (;;) {
        w = avanti ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == griglia) return nullptr;
        if (griglia->isAncestorOf(w) || w->window() != finestra || w->focusProxy()) continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(finestra) && w->isEnabled()) return w;
    }
}

// The grid the focused widget belongs to: the grid itself, or the grid whose cell it edits.
QTableView* Griglia(QWidget* w) {
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (auto* g = qobject_cast<QTableView*>(w)) return g;
    return nullptr;
}

} // namespace

bool UscitaGriglie::eventFilter(QObject* oggetto, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress) return false;
    auto* tasto = static_cast<QKeyEvent*>(evento);
    if (tasto->key() != Qt::Key_Tab && tasto->key() != Qt::Key_Backtab) return false;
    // The key as it reaches the focused widget (not again on its way up to the window).
    auto* w = qobject_cast<QWidget*>(oggetto);
    if (!w || w != QApplication::focusWidget()) return false;
    QTableView* griglia = Griglia(w);
    if (!griglia) return false;
    const bool indietro = tasto->key() == Qt::Key_Backtab || (tasto->modifiers() & Qt::ShiftModifier);
    const bool sempre = tasto->modifiers() & Qt::ControlModifier;
    if (!sempre && (!griglia->tabKeyNavigation() || !CellaEstrema(griglia, indietro))) return false;
    QWidget* vicino = Vicino(griglia, !indietro);
    if (!vicino) return false;
    tasto->accept();
    // A cell being typed in keeps its value when the focus leaves it.
    vicino->setFocus(indietro ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    return true;
}

void InstallaUscitaGriglie() {
    static QPointer<UscitaGriglie> filtro;
    if (filtro || !qApp) return;
    filtro = new UscitaGriglie(qApp);
    qApp->installEventFilter(filtro);
}

} // namespace bv::ui
