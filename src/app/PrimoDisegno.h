#pragma once
// The end of a start-up measurement: installed on the application, it ends the program right
// after the first paint of the window given, saying "primo disegno" on the standard output.

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace bv {

class PrimoDisegno : public QObject {
public:
    explicit PrimoDisegno(QWidget* finestra) : m_finestra(finestra) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && !m_fatto && o->isWidgetType() && static_cast<QWidget*>(o)->window() == m_finestra) {
            m_fatto = true;
            QTimer::singleShot(0, [] {
                std::fputs("primo disegno\n", stdout);
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    QWidget* m_finestra;
    bool m_fatto = false;
};

} // namespace bv
