#pragma once
// F1 (without Shift) in a window that handles its own keys: the help runs once per press, on
// the press (a field may keep the release to itself), and the key goes no further.

#include <QKeyEvent>

namespace bv::ui {

// True when the key was F1 and guida ran (or was a repeat of the same press).
template <class Guida>
bool TastoGuida(QKeyEvent* evento, Guida&& guida) {
    if (evento->key() != Qt::Key_F1 || (evento->modifiers() & Qt::ShiftModifier)) return false;
    evento->accept();
    if (!evento->isAutoRepeat()) guida();
    return true;
}

} // namespace bv::ui
