#include "platform/ui/forms/InvioPulsanti.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace bv::ui {

bool InvioPulsanti::eventFilter(QObject* oggetto, QEvent* evento) {
    if (evento->type() != QEvent::KeyPress) return false;
    auto* tasto = static_cast<QKeyEvent*>(evento);
    if (tasto->key() != Qt::Key_Return && tasto->key() != Qt::Key_Enter) return false;
    if ((tasto->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return false;
    auto* pulsante = qobject_cast<QPushButton*>(oggetto);
    if (!pulsante || !pulsante->hasFocus() || !pulsante->isVisible() || !pulsante->isEnabled()) return false;
    // A default button, or one that may become it, is pressed by Qt itself.
    if (pulsante->isDefault() || pulsante->autoDefault()) return false;
    tasto->accept();
    if (!tasto->isAutoRepeat()) pulsante->click();
    return true;
}

void InstallaInvioPulsanti() {
    static QPointer<InvioPulsanti> filtro;
    if (filtro || !qApp) return;
    filtro = new InvioPulsanti(qApp);
    qApp->installEventFilter(filtro);
}

} // namespace bv::ui
