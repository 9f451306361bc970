#include "platform/ui/forms/InvioPulsanti.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace bv::ui {

bool InvioPulsanti::eventFilter(QObject* oggetto, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress) return false;
    auto* tasto = static_cast<QKeyEvent*>(evento);
    if (tasto->key() != Qt::Key_Return && tasto->key() != Qt::Key_Enter) return false;
    if ((tasto->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    auto* pulsante = qobject_cast<QAbstractButton*>(oggetto);
    auto* premuto = qobject_cast<QPushButton*>(oggetto);
    auto* strumento = qobject_cast<QToolButton*>(oggetto);
    if ((!premuto && !strumento) || !pulsante->hasFocus() || !pulsante->isVisible() || !pulsante->isEnabled()) return false;
    // A default button, or one that may become it, is pressed by Qt itself.
    if (premuto && (premuto->isDefault() || premuto->autoDefault())) return false;
    tasto->accept();
    if (tasto->isAutoRepeat()) return true;
    // A tool button that only opens its menu opens it, as a click of the mouse does.
    if (strumento && strumento->menu() && strumento->popupMode() == QToolButton::InstantPopup) strumento->showMenu();
    else pulsante->click();
    return true;
}

void InstallaInvioPulsanti() {
    static QPointer<InvioPulsanti> filtro;
    if (filtro || !qApp) return;
    filtro = new InvioPulsanti(qApp);
    qApp->installEventFilter(filtro);
}

} // namespace bv::ui
