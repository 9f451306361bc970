// The program's start on the install folder as staged, up to the job window's first paint:
// the splash picture, the tool bar and its icons are read and drawn without the system's
// picture modules (Qt's image format plugins, with the libraries they bring), whose loading
// took a good part of the start.
#include "app/Bv410/ProgrammaBv410.h"
#include "platform/ui/forms/Immagini.h"
#include "platform/ui/forms/StileProgramma.h"
#include "shell/forms/frmBvJob.h"

#include "common/AvvioInstallato.h"
#include "common/ModuliImmagine.h"

#include <QAction>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

using namespace bv;

class AvvioSenzaModuliImmagineQTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void theStartReadsItsPicturesWithoutPictureModules() {
        QVERIFY(dir.isValid());
        QVERIFY2(test::ModuliImmagine().isEmpty(), "a picture module was loaded before the start");
        ui::InstallaStile();
        ProgrammaBv410 app;
        QVERIFY(test::AvviaSuInstallazione(app, dir));
        // The splash picture, by the name the program asks for it.
        QVERIFY(!ui::CaricaImmagine(app.PathImage + QStringLiteral("Splash.jpg")).isNull());
        frmBvJob finestra(app);
        finestra.Termina = [](bool) {};
        finestra.FormSize();
        finestra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finestra));
        finestra.grab();
        QVERIFY2(test::ModuliImmagine().isEmpty(), qPrintable(test::ModuliImmagine().join(QLatin1Char(' '))));
        // The commands of the tool bar have their pictures.
        auto* barra = finestra.findChild<QToolBar*>(QStringLiteral("tlbComandi"));
        QVERIFY(barra);
        // It has room for all of them: its arrow for the commands left out is hidden.
        auto* freccia = barra->findChild<QWidget*>(QStringLiteral("qt_toolbar_ext_button"));
        QVERIFY(freccia && !freccia->isVisible());
        int conFigura = 0;
        for (QAction* a : barra->actions())
            if (!a->isSeparator() && !a->icon().pixmap(16, 16).isNull()) ++conFigura;
        QCOMPARE(conFigura, 13);
    }
};

QTEST_MAIN(AvvioSenzaModuliImmagineQTest)
#include "AvvioSenzaModuliImmagineQTest.moc"
