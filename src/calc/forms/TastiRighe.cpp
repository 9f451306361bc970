/*
 * Binds the Insert and Delete keys of a grid to its add-row and delete-row buttons; each key
 * clicks its button only while the grid itself has focus.
 */
#include "calc/forms/TastiRighe.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QKeySequence>
#include <QShortcut>

namespace bv::calc {

namespace {

void Tasto(QAbstractItemView* griglia, Qt::Key k, QAbstractButton* pulsante) {
    if (!pulsante) return;
    new QShortcut(
        QKeySequence(k), griglia, pulsante,
        [pulsante] {
            // The check runs at each key press, so a button disabled or hidden later makes its key
            // do nothing.
            if (pulsante->isEnabled() && pulsante->isVisible()) pulsante->click();
        },
        Qt::WidgetShortcut);
}

} // namespace

void TastiRighe(QAbstractItemView* griglia, QAbstractButton* nuova, QAbstractButton* elimina) {
    Tasto(griglia, Qt::Key_Insert, nuova);
    Tasto(griglia, Qt::Key_Delete, elimina);
}

} // namespace bv::calc
