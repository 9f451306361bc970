// What the building program shows of itself on the staged install: the splash, the picture
// with the program, its description, its version and the user's studio written on it (a
// blank studio line left out, in light letters on the picture's dark band), the same lines
// "Informazioni" shows; and a window that follows
// the job window, with the toolbar style of the options and the job window's place and state.
#include "common/ProgrammaProva.h"
#include "platform/ui/forms/UiQt.h"
#include "shell/forms/frmBvJob.h"

#include <QAction>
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
        // The lines are written in the picture's dark lower band (its last quarter), light on
        // dark: no black stroke there, and light strokes of the text.
        const QImage immagine = splash->grab().toImage();
        const QRect banda(0, immagine.height() * 3 / 4, immagine.width(), immagine.height() / 4);
        int scuri = 0, chiari = 0;
        for (int y = banda.top(); y <= banda.bottom(); ++y)
            for (int x = banda.left(); x <= banda.right(); ++x) {
                const QColor c = immagine.pixelColor(x, y);
                if (c.lightness() < 40) ++scuri;
                if (c.red() > 220 && c.green() > 220 && c.blue() > 220) ++chiari;
            }
        QCOMPARE(scuri, 0);
        QVERIFY(chiari > 50);
        interfaccia.mostraSplash(false, QString());
    }

    // The toolbar's descriptions and tool tips are the string table's: the shipped table
    // gives the job window's texts, a table of another language its own.
    void ToolbarTextsComeFromTheStringTable() {
        ProgrammaProva p;
        QVERIFY2(p.Pronto(), qPrintable(p.Errore()));
        QVERIFY(p.app.Stringhe.carica(QStringLiteral(BV_STAGE_DIR "/Bv410.str")));
        struct Caso { const char* chiave; const char* testo; const char* suggerimento; };
        const Caso spediti[] = {{"Exit", "Esci", "Uscita dal programma"}, {"New", "Nuovo", "Nuovo lavoro"},
                                {"Open", "Apri", "Apri lavoro"},          {"Save", "Salva", "Salva lavoro"},
                                {"Print", "Stampa", "Stampa lavoro "},    {"Help", "     Help     ", "Help"}};
        {
            frmBvJob lavoro(p.app);
            for (const Caso& c : spediti) {
                QAction* a = lavoro.Azione(QString::fromLatin1(c.chiave));
                QVERIFY2(a, c.chiave);
                QCOMPARE(a->text(), QString::fromUtf8(c.testo));
                QCOMPARE(a->toolTip(), QString::fromUtf8(c.suggerimento));
            }
        }
        p.app.Stringhe.imposta(102, QStringLiteral("Exit"));
        p.app.Stringhe.imposta(103, QStringLiteral("Quit the program"));
        p.app.Stringhe.imposta(111, QStringLiteral("Print the job"));
        frmBvJob lavoro(p.app);
        QCOMPARE(lavoro.Azione(QStringLiteral("Exit"))->text(), QStringLiteral("Exit"));
        QCOMPARE(lavoro.Azione(QStringLiteral("Exit"))->toolTip(), QStringLiteral("Quit the program"));
        QCOMPARE(lavoro.Azione(QStringLiteral("Print"))->toolTip(), QStringLiteral("Print the job"));
        QCOMPARE(lavoro.Azione(QStringLiteral("Save"))->toolTip(), QStringLiteral("Salva lavoro"));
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

        // The frame where the job window's frame is (its title bar on the screen as the job
        // window's), the inside as large.
        PosizionaForm(finestra, p.app);
        QCOMPARE(finestra.pos(), lavoro.frameGeometry().topLeft());
        QCOMPARE(finestra.size(), lavoro.size());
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
