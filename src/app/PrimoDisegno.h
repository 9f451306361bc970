#pragma once
// The marks of a start-up measurement: installed on the application, it says "primo disegno" on
// the standard output right after the first paint of the window given and, unless told to
// wait for Fine (the program, which opens its first job after that paint), ends the program
// there. Fine says "lavoro aperto" and ends it. Each mark carries the time it was reached
// (nanoseconds of the system's steady clock, the one every process reads alike), so that the
// measure does not depend on when the reader of the output runs. Before the first mark it says
// what the window painted shows: "finestra <title>|<menu>|<menu>..." (the menu bar's menus, their
// shortcut marks removed), which the start-up benchmark compares with its reference window's.

#include <QAction>
#include <QEvent>
#include <QMenuBar>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <chrono>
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
                Descrivi(m_finestra);
                Segna("primo disegno");
                if (!m_attendiFine) std::_Exit(0);
            });
        }
        return false;
    }

    static void Fine() {
        Segna("lavoro aperto");
        std::_Exit(0);
    }

    // The line "finestra <title>|<menu>|..." of a window.
    static void Descrivi(const QWidget* finestra) {
        QString testo = finestra->windowTitle();
        if (const QMenuBar* barra = finestra->findChild<QMenuBar*>())
            for (const QAction* a : barra->actions()) testo += QLatin1Char('|') + QString(a->text()).remove(QLatin1Char('&'));
        std::printf("finestra %s\n", testo.toUtf8().constData());
    }

private:
    static void Segna(const char* segno) {
        const auto adesso = std::chrono::steady_clock::now().time_since_epoch();
        std::printf("%s %lld\n", segno, static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(adesso).count()));
        std::fflush(stdout);
    }

    QWidget* m_finestra;
    bool m_attendiFine;
    bool m_fatto = false;
};

} // namespace bv
