// Dialogs that place themselves over their window, shown by a real window system: with a
// window manager that keeps a window where the program puts it, the dialog's title bar stays
// within the screen's working area, a tool dialog's too. Runs on the X display when there is
// one and a window manager frames the windows; skipped otherwise (the offscreen platform
// frames nothing the way a window manager does).
#include "platform/ui/forms/AdattaFinestre.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <QtTest>

using namespace bv;

namespace {
QString Testo(const QRect& r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }
} // namespace

class CorniceDialoghiQTest : public QObject {
    Q_OBJECT
private:
    QRect area() const { return QGuiApplication::primaryScreen()->availableGeometry(); }

private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("no X display");
        ui::InstallaAdattamentoSchermo();
    }

    // The window that asks for the dialog at the top of the screen, as tall as a regional
    // window: the dialog, centred over it, would reach above the working area.
    void dialogTitleBarStaysOnTheScreen_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<int>("altezza");
        QTest::newRow("dialog") << int(Qt::Dialog) << 610;
        QTest::newRow("tool dialog") << int(Qt::Tool) << 610;
        QTest::newRow("tool dialog as tall as the screen") << int(Qt::Tool) << 2000;
    }
    void dialogTitleBarStaysOnTheScreen() {
        QFETCH(int, tipo);
        QFETCH(int, altezza);
        QWidget finestra;
        finestra.setWindowTitle(QStringLiteral("Regione Lombardia"));
        finestra.resize(772, 640);
        finestra.move(area().topLeft());
        finestra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finestra));
        QTest::qWait(200);
        if (finestra.windowHandle()->frameMargins().isNull()) QSKIP("no window manager frames the windows");

        QDialog d(&finestra);
        if (tipo == int(Qt::Tool)) d.setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        d.setWindowTitle(QStringLiteral("Modifica risultati"));
        auto* colonna = new QVBoxLayout(&d);
        auto* contenuto = new QLabel(QStringLiteral("Risultati ottenuti da software CENED"), &d);
        contenuto->setMinimumSize(690, altezza);
        colonna->addWidget(contenuto);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QTRY_VERIFY_WITH_TIMEOUT(!d.windowHandle()->frameMargins().isNull(), 3000);
        // The frame settles within about a second.
        QTRY_VERIFY2_WITH_TIMEOUT(area().contains(d.frameGeometry().topLeft()), qPrintable(Testo(d.frameGeometry())), 3000);
        QTest::qWait(300);
        QVERIFY2(area().contains(d.frameGeometry()), qPrintable(Testo(d.frameGeometry()) + QStringLiteral(" in ") + Testo(area())));
    }
};

int main(int argc, char** argv) {
    // The X display when there is one, else the offscreen platform (and the test is skipped).
    if (qEnvironmentVariableIsSet("DISPLAY")) qputenv("QT_QPA_PLATFORM", "xcb;offscreen");
    QApplication applicazione(argc, argv);
    CorniceDialoghiQTest prova;
    return QTest::qExec(&prova, argc, argv);
}

#include "CorniceDialoghiQTest.moc"
