// The splash of the building program on the staged install: the picture, and written on it
// the program with its description, its version and the user's studio (a blank studio line
// left out), the same lines "Informazioni" shows.
#include "common/ProgrammaProva.h"
#include "platform/ui/forms/UiQt.h"
#include "shell/forms/frmBvJob.h"

#include <QApplication>
#include <QSplashScreen>
#include <QtTest>

using namespace bv;
using namespace bv::test;

class SplashQTest : public QObject {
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
};

QTEST_MAIN(SplashQTest)
#include "SplashQTest.moc"
