/*
 * Combo boxes and spin boxes ignore a wheel that only passes over them: RotellaSoloConFuoco takes
 * away their wheel focus and installs one filter, owned by radice, which sends each wheel event
 * reaching an unfocused control to the vertical scroll bar of the nearest enclosing scroll area.
 */
#include "platform/ui/forms/Rotella.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>

namespace bv::ui {

namespace {

class FiltroRotella : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Wheel) return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->hasFocus()) return false;
        // The page that holds the control scrolls instead.
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (auto* pagina = qobject_cast<QAbstractScrollArea*>(p)) {
                if (QScrollBar* barra = pagina->verticalScrollBar()) QCoreApplication::sendEvent(barra, e);
                break;
            }
        // The event is consumed even when no scroll area encloses the control, so its value never
        // changes.
        return true;
    }
};

} // namespace

void RotellaSoloConFuoco(QWidget* radice) {
    if (!radice) return;
    auto* filtro = new FiltroRotella(radice);
    const auto proteggi = [filtro](QWidget* w) {
        if (w->focusPolicy() == Qt::WheelFocus) w->setFocusPolicy(Qt::StrongFocus);
        w->installEventFilter(filtro);
    };
    for (QComboBox* c : radice->findChildren<QComboBox*>()) proteggi(c);
    for (QAbstractSpinBox* s : radice->findChildren<QAbstractSpinBox*>()) proteggi(s);
}

} // namespace bv::ui
