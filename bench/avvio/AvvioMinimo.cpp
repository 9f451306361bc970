// A minimal Qt window showing what the building program's job window shows at its first paint:
// a main window titled "BV410" with the menus File, Funzioni, Strumenti, Archivi, Finestra and
// Help and a status bar, ended right after its first paint (the reference side of bench_avvio).
// Like the program it says what it painted ("finestra <title>|<menu>|...") and then
// "primo disegno <ns of the steady clock>". Started as `bench_avvio_minimo splash <picture>` it
// first shows a splash screen of that picture with three lines of text, as the building program
// does before its window.
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QSplashScreen>
#include <QStatusBar>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Says what the window shows and when it was first painted, then ends the program.
class Disegno : public QObject {
public:
    explicit Disegno(QWidget* finestra) : m_finestra(finestra) {}
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && !m_fatto && o->isWidgetType() && static_cast<QWidget*>(o)->window() == m_finestra) {
            m_fatto = true;
            QTimer::singleShot(0, [this] {
                QString testo = m_finestra->windowTitle();
                for (const QAction* a : m_finestra->findChild<QMenuBar*>()->actions())
                    testo += QLatin1Char('|') + QString(a->text()).remove(QLatin1Char('&'));
                const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch());
                std::printf("finestra %s\nprimo disegno %lld\n", testo.toUtf8().constData(), static_cast<long long>(ns.count()));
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
    finestra.setWindowTitle(QStringLiteral("BV410"));
    for (const char* menu : {"&File", "Fun&zioni", "&Strumenti", "&Archivi", "&Finestra", "&Help"}) finestra.menuBar()->addMenu(QString::fromUtf8(menu));
    finestra.statusBar()->showMessage(QStringLiteral("Pronto"));
    finestra.resize(800, 600);
    Disegno primo(&finestra);
    app.installEventFilter(&primo);
    finestra.show();
    return QApplication::exec();
}
