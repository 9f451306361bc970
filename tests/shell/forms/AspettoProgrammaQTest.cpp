// What the building program shows of itself on the staged install: the splash, the picture
// with the program, its description, its version and the user's studio written on it (a
// blank studio line left out), the same lines "Informazioni" shows; and a window that follows
// the job window, with the toolbar style of the options and the job window's place and state.
#include "common/ProgrammaProva.h"
#include "platform/ui/forms/UiQt.h"
#include "shell/forms/frmBvJob.h"

#include <QApplication>
#include <QSplashScreen>
#include <QToolBar>
#include <QtTest>

using namespace bv;
using namespace bv::test;

class AspettoProgrammaQTest : public QObject {
    Q_OBJECT
private slots:
    void VersionAndStudioOnThePicture() {
        ProgrammaProva p;
        QVERIFY2(p.Pronto(), qPrintable(p.Errore()));
        p.app.StudioNome = QStringLiteral("Studio Tecnico D'Angelo");
        p.app.StudioIndirizzo = QStringLiteral(" ");
        p.app.StudioNumero = QStringLiteral("Iscr. 4521");
        const QString atteso = QStringLiteral("BV410 Relazione tecnica e certificazione energetica\r\nVersione 7.4.1\r\n"
                                              "Studio Tecnico D'Angelo\r\nIscr. 4521");
        QCOMPARE(frmBvJob::TestoInformazioni(p.app), atteso);

        ui::UiQt interfaccia;
        interfaccia.mostraSplash(true, p.app.PathImage + QStringLiteral("Splash.jpg"));
        interfaccia.datiSplash(frmBvJob::TestoInformazioni(p.app));
        QSplashScreen* splash = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<QSplashScreen*>(w); s && s->isVisible()) splash = s;
        QVERIFY(splash != nullptr);
        QCOMPARE(splash->message(), QString(atteso).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        interfaccia.mostraSplash(false, QString());
    }

    void WindowFollowsTheJobWindow() {
        ProgrammaProva p;
        QVERIFY2(p.Pronto(), qPrintable(p.Errore()));
        frmBvJob lavoro(p.app);
        lavoro.Termina = [](bool) {};
        lavoro.show();
        lavoro.setGeometry(60, 40, 700, 500);
        QWidget finestra;
        auto* barra = new QToolBar(&finestra);
        barra->setObjectName(QStringLiteral("tlbComandi"));
        // "12": 16-pixel images, no text; "01": 32-pixel images, text at their right.
        p.app.ToolbarType = QStringLiteral("12");
        QCOMPARE(ImpostaToolbar(finestra, p.app), 12);
        QCOMPARE(barra->iconSize(), QSize(16, 16));
        QCOMPARE(barra->toolButtonStyle(), Qt::ToolButtonIconOnly);
        p.app.ToolbarType = QStringLiteral("01");
        QCOMPARE(ImpostaToolbar(finestra, p.app), 1);
        QCOMPARE(barra->iconSize(), QSize(32, 32));
        QCOMPARE(barra->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);

        PosizionaForm(finestra, p.app);
        QCOMPARE(finestra.geometry(), lavoro.geometry());
        QVERIFY(!finestra.isMaximized());
        lavoro.showMaximized();
        PosizionaForm(finestra, p.app);
        QVERIFY(finestra.windowState() & Qt::WindowMaximized);
        // A minimised job window leaves the window as it is.
        lavoro.showMinimized();
        PosizionaForm(finestra, p.app);
        QVERIFY(finestra.windowState() & Qt::WindowMaximized);
    }
};

QTEST_MAIN(AspettoProgrammaQTest)
#include "AspettoProgrammaQTest.moc"
