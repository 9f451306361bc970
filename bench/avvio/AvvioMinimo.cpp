// A minimal Qt window: a main window with a menu bar and a status bar, shown, ended right
// after its first paint (the reference side of bench_avvio).
#include "app/PrimoDisegno.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow finestra;
    finestra.setWindowTitle(QStringLiteral("Finestra minima"));
    finestra.menuBar()->addMenu(QStringLiteral("&File"));
    finestra.statusBar()->showMessage(QStringLiteral("Pronto"));
    finestra.resize(800, 600);
    bv::PrimoDisegno primo(&finestra);
    app.installEventFilter(&primo);
    finestra.show();
    return QApplication::exec();
}
