// A minimal Qt window: a main window with a menu bar and a status bar, shown, ended right
// after its first paint (the reference side of bench_avvio). Started as
// `bench_avvio_minimo splash <picture>` it first shows a splash screen of that picture with
// three lines of text, as the building program does before its window.
#include "app/PrimoDisegno.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QSplashScreen>
#include <QStatusBar>

#include <memory>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    std::unique_ptr<QSplashScreen> splash;
    if (argc > 2 && QByteArray(argv[1]) == "splash") {
        splash = std::make_unique<QSplashScreen>(QPixmap(QString::fromLocal8Bit(argv[2])));
        splash->show();
        QApplication::processEvents();
        QFont carattere = splash->font();
        carattere.setPixelSize(11);
        splash->setFont(carattere);
        splash->showMessage(QStringLiteral("Finestra minima\nVersione 1.0\nStudio"), Qt::AlignLeft | Qt::AlignBottom, Qt::white);
        QApplication::processEvents();
    }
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
