#pragma once
// The marks of a start-up measurement: installed on the application, it says "primo disegno" on
// the standard output right after the first paint of the window given and, unless told to
// wait for Fine (the program, which opens its first job after that paint), ends the program
// there. Fine says "lavoro aperto" and ends it.

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace bv {

class PrimoDisegno : public QObject {
public:
    explicit PrimoDisegno(QWidget* finestra, bool attendiFine = false) : m_finestra(finestra), m_attendiFine(attendiFine) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && !m_fatto && o->isWidgetType() && static_cast<QWidget*>(o)->window() == m_finestra) {
            m_fatto = true;
            QTimer::singleShot(0, [this] {
                std::fputs("primo disegno\n", stdout);
                std::fflush(stdout);
                if (!m_attendiFine) std::_Exit(0);
            });
        }
        return false;
    }

    static void Fine() {
        std::fputs("lavoro aperto\n", stdout);
        std::fflush(stdout);
        std::_Exit(0);
    }

private:
    QWidget* m_finestra;
    bool m_attendiFine;
    bool m_fatto = false;
};

} // namespace bv
