// A question asked through the Qt interface: Return takes its default button, which is No for
// a question whose Yes changes or discards data and Cancel for one whose OK goes on at a risk.

#include "platform/ui/Applicazione.h"
#include "platform/ui/Ui.h"
#include "platform/ui/forms/UiQt.h"

#include "common/IntestazioniTagliate.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPixmap>
#include <QScopeGuard>
#include <QSplashScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace bv;

class DomandaQTest : public QObject {
    Q_OBJECT

    // Asks the question and presses Return in the box as soon as it is shown.
    static ui::Risposta ConInvio(ui::Pulsanti pulsanti) {
        QTimer premi;
        premi.setInterval(10);
        QObject::connect(&premi, &QTimer::timeout, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                QTest::keyClick(box, Qt::Key_Return);
        });
        premi.start();
        return ui::Domanda(QStringLiteral("Proseguire?"), pulsanti);
    }

private slots:
    // The file dialog in its detailed view shows its column headings whole.
    void ilDialogoFileNonTagliaLeIntestazioni() {
        Applicazione app;
        ui::UiQt interfaccia;
        app.Interfaccia = &interfaccia;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile(dir.filePath(QStringLiteral("Lavoro.E01"))).open(QIODevice::WriteOnly);
        QStringList tagliate;
        bool aperto = false;
        QTimer guarda;
        guarda.setInterval(10);
        QObject::connect(&guarda, &QTimer::timeout, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d) return;
            guarda.stop();
            aperto = true;
            d->setViewMode(QFileDialog::Detail);
            QTest::qWait(100);
            tagliate = test::IntestazioniTagliate(d);
            d->reject();
        });
        guarda.start();
        ui::OpzioniDialogo o;
        o.titolo = QStringLiteral("Apri lavoro");
        o.cartella = dir.path();
        o.filtro = QStringLiteral("Lavori BV410|*.E01");
        ui::DialogoApri(o);
        QVERIFY(aperto);
        QVERIFY2(tagliate.isEmpty(), qPrintable(tagliate.join(QStringLiteral("; "))));
    }

    // The splash of the start goes as soon as the program asks anything (a job to recover, a
    // job held by another program): the question is never shown beside it or under it.
    void laDomandaChiudeLoSplash() {
        Applicazione app;
        ui::UiQt interfaccia;
        app.Interfaccia = &interfaccia;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString figura = dir.filePath(QStringLiteral("Splash.png"));
        QPixmap pixmap(200, 100);
        pixmap.fill(Qt::blue);
        QVERIFY(pixmap.save(figura));
        auto splashVisibili = [] {
            int n = 0;
            for (QWidget* w : QApplication::topLevelWidgets()) n += qobject_cast<QSplashScreen*>(w) && w->isVisible();
            return n;
        };
        ui::MostraSplash(true, figura);
        QCOMPARE(splashVisibili(), 1);
        int visibiliConLaDomanda = -1;
        QTimer premi;
        premi.setInterval(10);
        QObject::connect(&premi, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            visibiliConLaDomanda = splashVisibili();
            QTest::keyClick(box, Qt::Key_Return);
        });
        premi.start();
        ui::Domanda(QStringLiteral("Recuperare il lavoro?"), ui::Pulsanti::SiNo);
        QCOMPARE(visibiliConLaDomanda, 0);
    }

    void invioPrendeIlPulsantePredefinito() {
        Applicazione app;
        ui::UiQt interfaccia;
        app.Interfaccia = &interfaccia;
        QCOMPARE(ConInvio(ui::Pulsanti::SiNo), ui::Si);
        QCOMPARE(ConInvio(ui::Pulsanti::SiNoPredefinitoNo), ui::No);
        QCOMPARE(ConInvio(ui::Pulsanti::OkAnnulla), ui::Ok);
        QCOMPARE(ConInvio(ui::Pulsanti::OkAnnullaPredefinitoAnnulla), ui::Annulla);
    }

    // A message of many lines (a list of missing values) keeps its box within the screen: the
    // first lines are shown, the whole text is in the details, and the OK button is there.
    void unMessaggioLungoTieneIlPulsanteSulloSchermo() {
        Applicazione app;
        ui::UiQt interfaccia;
        app.Interfaccia = &interfaccia;
        QStringList righe;
        for (int i = 1; i <= 60; ++i) righe << QStringLiteral("Zona %1, Campo: valore mancante, lasciato vuoto").arg(i);
        QString mostrato, dettagli;
        bool conOk = false;
        QTimer::singleShot(10, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                mostrato = box->text();
                dettagli = box->detailedText();
                conOk = box->button(QMessageBox::Ok) != nullptr;
                box->accept();
            }
        });
        ui::Messaggio(righe.join(QStringLiteral("\r\n")), QLatin1Char('!'));
        QVERIFY(conOk);
        QCOMPARE(mostrato.split(u'\n').size(), 15);
        QVERIFY(mostrato.startsWith(righe.first()));
        QVERIFY(mostrato.contains(QStringLiteral("altre 47 righe"))); // 60 - 13 shown
        QCOMPARE(dettagli, righe.join(u'\n'));
    }

    // With no active window (a desktop that activates none) a message still opens over the
    // program's window, not at the corner of the screen.
    void unMessaggioSiApreSopraLaSuaFinestra() {
        Applicazione app;
        ui::UiQt interfaccia;
        app.Interfaccia = &interfaccia;
        QWidget finestra;
        finestra.setGeometry(600, 300, 500, 300);
        finestra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&finestra));
        QApplication::setActiveWindow(nullptr);
        QWidget* padre = nullptr;
        QPoint centro;
        QTimer::singleShot(10, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                padre = box->parentWidget();
                centro = box->frameGeometry().center();
                box->accept();
            }
        });
        ui::Messaggio(QStringLiteral("Dati salvati."), QLatin1Char('i'));
        QCOMPARE(padre, &finestra);
        QVERIFY2(finestra.frameGeometry().contains(centro), qPrintable(QStringLiteral("%1,%2").arg(centro.x()).arg(centro.y())));
    }

    // The desktop's opener tells that it could not show a help page only when it ends; the
    // message then opens over the window that asked for the help, though another window of
    // the program has become the active one meanwhile.
    void laGuidaNonApertaSiApreSopraLaFinestraCheLHaChiesta() {
        Applicazione app;
        ui::UiQt interfaccia;
        app.Interfaccia = &interfaccia;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Guida")));
        QFile pagina(dir.filePath(QStringLiteral("Guida/index.htm")));
        QVERIFY(pagina.open(QIODevice::WriteOnly));
        pagina.close();
        // A desktop whose opener fails: its browser is named, its opener ends with an error.
        QFile opener(dir.filePath(QStringLiteral("xdg-open")));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        opener.write("#!/bin/sh\nexit 4\n");
        opener.close();
        QVERIFY(opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const QByteArray percorso = qgetenv("PATH"), browser = qgetenv("BROWSER");
        qputenv("PATH", dir.path().toLocal8Bit());
        qputenv("BROWSER", "browser-di-prova");
        const auto ripristina = qScopeGuard([&] {
            qputenv("PATH", percorso);
            if (browser.isNull()) qunsetenv("BROWSER");
            else qputenv("BROWSER", browser);
        });

        QWidget chiamante;
        chiamante.setGeometry(600, 300, 500, 300);
        chiamante.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chiamante));
        chiamante.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &chiamante);
        ui::ApriGuida(dir.filePath(QStringLiteral("Guida.chm")), QString());
        // Meanwhile the user goes to another window, in the corner of the screen.
        QWidget altra;
        altra.setGeometry(0, 0, 200, 120);
        altra.show();
        QVERIFY(QTest::qWaitForWindowExposed(&altra));
        altra.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &altra);

        QString testo;
        QWidget* padre = nullptr;
        QPoint centro;
        QTimer guarda;
        guarda.setInterval(10);
        QObject::connect(&guarda, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                testo = box->text();
                padre = box->parentWidget();
                centro = box->frameGeometry().center();
                box->accept();
            }
        });
        guarda.start();
        QTRY_VERIFY_WITH_TIMEOUT(!testo.isEmpty(), 10000);
        // The page is installed: the message says the desktop could not show it, and where it is.
        QVERIFY2(testo.startsWith(QStringLiteral("La Guida non può essere aperta: il sistema non è riuscito")), qPrintable(testo));
        QVERIFY2(testo.endsWith(QStringLiteral("index.htm")), qPrintable(testo));
        QCOMPARE(padre, &chiamante);
        QVERIFY2(chiamante.frameGeometry().contains(centro), qPrintable(QStringLiteral("%1,%2").arg(centro.x()).arg(centro.y())));
    }

    void senzaInterfacciaRispondeIlPredefinito() {
        Applicazione app;
        QCOMPARE(ui::Domanda(QStringLiteral("Proseguire?"), ui::Pulsanti::SiNo), ui::Si);
        QCOMPARE(ui::Domanda(QStringLiteral("Proseguire?"), ui::Pulsanti::SiNoPredefinitoNo), ui::No);
        QCOMPARE(ui::Domanda(QStringLiteral("Proseguire?"), ui::Pulsanti::OkAnnullaPredefinitoAnnulla), ui::Annulla);
    }
};

QTEST_MAIN(DomandaQTest)
#include "DomandaQTest.moc"
