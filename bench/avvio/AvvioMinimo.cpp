// A minimal Qt window: a main window with a menu bar and a status bar, shown, ended right
// after its first paint (the reference side of bench_avvio).
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {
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
} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow finestra;
    finestra.setWindowTitle(QStringLiteral("Finestra minima"));
    finestra.menuBar()->addMenu(QStringLiteral("&File"));
    finestra.statusBar()->showMessage(QStringLiteral("Pronto"));
    finestra.resize(800, 600);
    PrimoDisegno primo(&finestra);
    app.installEventFilter(&primo);
    finestra.show();
    return QApplication::exec();
}
