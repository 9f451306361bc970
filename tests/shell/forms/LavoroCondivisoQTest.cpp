// The job window with a job file another program holds, as a user meets it: the question that
// names the holder (the real message box: its text, its buttons, on the screen), the job shown
// read-only in the title, its save asking for another name; the question of a file changed by
// another program, whose default is not to write over it.
#include "common/AltroProgramma.h"
#include "common/ProgrammaProva.h"
#include "platform/db/Db.h"
#include "platform/files/UsoCondiviso.h"
#include "platform/ui/UiScriptata.h"
#include "platform/ui/forms/UiQt.h"
#include "platform/zip/Zip.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"
#include "shell/forms/NavigazioneLavoro.h"
#include "shell/forms/TabDatiGenerali.h"
#include "shell/forms/frmBvJob.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace bv;
namespace cg = CampiDatiGenerali;

class LavoroCondivisoQTest : public QObject {
    Q_OBJECT
private:
    test::ProgrammaProva programma;
    ui::UiScriptata& ui = programma.ui;
    clsBvMain& app = programma.app;
    const QDir& dir = programma.dir;

    // What a message box showed, and the button pressed in it.
    struct Scatola {
        QString titolo, testo;
        QStringList pulsanti;
        QString predefinito;
        bool sulloSchermo = false;
    };
    // Answers the next message box shown through the Qt interface by pressing the button of
    // that text, and keeps what it showed.
    static void Rispondi(Scatola& visto, const QString& pulsante) {
        auto* timer = new QTimer(QCoreApplication::instance());
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer, &visto, pulsante] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            timer->stop();
            timer->deleteLater();
            visto.titolo = box->windowTitle();
            visto.testo = box->text();
            for (QAbstractButton* b : box->buttons()) visto.pulsanti << b->text().remove(QLatin1Char('&'));
            if (box->defaultButton()) visto.predefinito = box->defaultButton()->text().remove(QLatin1Char('&'));
            const QRect schermo = box->screen()->availableGeometry();
            visto.sulloSchermo = schermo.contains(box->frameGeometry());
            for (QAbstractButton* b : box->buttons())
                if (b->text().remove(QLatin1Char('&')) == pulsante) b->click();
        });
        timer->start();
    }
    // A job of another program's save in the file's place (its description changed).
    static void SalvataggioAltrui(const QString& file, const QString& descrizione) {
        QTemporaryDir d;
        QCOMPARE(zip::Decomprimi(file, d.filePath("c")), 0);
        db::Database db;
        QCOMPARE(db::ApriDatabase(db, d.filePath("c/Bv410.mdb")), db::DatabaseAperto);
        QCOMPARE(db::EseguiComando(db, db::Istruzione("UPDATE Calcoli SET EDIFICIO_DESCR=?", {descrizione}), 0), QString());
        db.Chiudi();
        QCOMPARE(zip::Comprimi(d.filePath("c"), file), 0);
    }

private slots:
    void initTestCase() { QVERIFY2(programma.Pronto(), qPrintable(programma.Errore())); }

    void aJobAnotherProgramHoldsOpensReadOnlyAndAsksAnotherName() {
        frmBvJob f(app);
        f.Termina = [](bool) {};
        f.show();
        f.MainActivate(QString());
        f.tabJob->setCurrentIndex(PagineLavoro::DatiGenerali);
        QTest::keyClicks(f.DatiGenerali()->txtForm[cg::Edificio], QStringLiteral("Villa condivisa"));
        const QString file = dir.filePath("lavori/Condivisa.E01");
        ui.scegliFile(file);
        QVERIFY(f.mnuSalva_Click());
        f.mnuChiudi_Click();

        test::AltroProgramma altro(QStringLiteral(BV_TIENI_FILE));
        QCOMPARE(altro.Apri(file), 0);
        // The job opened (as from the recent jobs): the real question box.
        ui::UiQt vera;
        Scatola vista;
        Rispondi(vista, QStringLiteral("Sì"));
        app.Interfaccia = &vera;
        app.ApriLavoro(file);
        app.Interfaccia = &ui;
        QVERIFY2(vista.testo.contains(QStringLiteral("è già aperto da ")), qPrintable(vista.testo));
        QVERIFY(vista.testo.contains(QStringLiteral("(programma BV410, dalle ")));
        QVERIFY(vista.testo.contains(QStringLiteral("Aprirlo in sola lettura?")));
        QCOMPARE(vista.pulsanti.size(), 2);
        QVERIFY(vista.pulsanti.contains(QStringLiteral("Sì")) && vista.pulsanti.contains(QStringLiteral("No")));
        QVERIFY(vista.sulloSchermo);
        // Opened read-only: said in the title, the job's data shown.
        QVERIFY(f.fraJob->isVisible());
        QCOMPARE(f.windowTitle(), QStringLiteral("BV410 - [Condivisa] (sola lettura)"));
        QCOMPARE(f.DatiGenerali()->txtForm[cg::Edificio]->text(), QStringLiteral("Villa condivisa"));

        // Typed and saved: the name is asked (the holder's file refused), then another taken.
        f.tabJob->setCurrentIndex(PagineLavoro::DatiGenerali);
        QTest::keyClicks(f.DatiGenerali()->txtForm[cg::Edificio], QStringLiteral(" (copia)"));
        QVERIFY(f.Documento().JobDataUpd);
        ui.pulisci();
        ui.scegliFile(file);
        QVERIFY(!f.mnuSalva_Click());
        QCOMPARE(ui.eventi(ui::EventoUi::DialogoSalva).size(), 1);
        QVERIFY(ui.mostrato(QStringLiteral("\rIl lavoro è aperto da ")));
        QCOMPARE(f.windowTitle(), QStringLiteral("BV410 - [Condivisa] (sola lettura)"));
        const QString copia = dir.filePath("lavori/Condivisa copia.E01");
        ui.scegliFile(copia);
        QVERIFY(f.mnuSalva_Click());
        QCOMPARE(f.windowTitle(), QStringLiteral("BV410 - [Condivisa copia]"));
        f.mnuChiudi_Click();
        QVERIFY(ui.risposteEsaurite());
    }

    void aFileChangedByAnotherProgramIsNotWrittenOverByDefault() {
        frmBvJob f(app);
        f.Termina = [](bool) {};
        f.show();
        const QString file = dir.filePath("lavori/Cambiata.E01");
        QVERIFY(QFile::copy(app.MasterLavoro(), file));
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        f.MainActivate(QStringLiteral("\"") + file + QStringLiteral("\""));
        QCOMPARE(f.windowTitle(), QStringLiteral("BV410 - [Cambiata]"));
        SalvataggioAltrui(file, QStringLiteral("dell'altro programma"));
        f.tabJob->setCurrentIndex(PagineLavoro::DatiGenerali);
        QTest::keyClicks(f.DatiGenerali()->txtForm[cg::Edificio], QStringLiteral("di questa finestra"));

        ui::UiQt vera;
        Scatola vista;
        bool dialogoFile = false;
        // Return on the box takes its default: not written over; the save dialog then asks a
        // name, and Cancel there keeps the job open and changed.
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            QWidget* modale = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modale)) {
                vista.testo = box->text();
                if (box->defaultButton()) vista.predefinito = box->defaultButton()->text().remove(QLatin1Char('&'));
                vista.sulloSchermo = box->screen()->availableGeometry().contains(box->frameGeometry());
                QTest::keyClick(box, Qt::Key_Return);
            } else if (auto* d = qobject_cast<QDialog*>(modale)) {
                dialogoFile = d->windowTitle() == QStringLiteral("Salva lavoro con nome");
                d->reject();
            }
        });
        timer.start();
        app.Interfaccia = &vera;
        const bool salvato = f.mnuSalva_Click();
        app.Interfaccia = &ui;
        timer.stop();
        QVERIFY(!salvato);
        QVERIFY(dialogoFile);
        QVERIFY2(vista.testo.contains(QStringLiteral("è stato modificato da un altro programma dopo la sua apertura qui")),
                 qPrintable(vista.testo));
        QVERIFY(vista.testo.contains(QStringLiteral("Sostituirlo con il lavoro di questa finestra?")));
        QCOMPARE(vista.predefinito, QStringLiteral("No"));
        QVERIFY(vista.sulloSchermo);
        QVERIFY(f.Documento().Update || f.Documento().JobDataUpd);
        QCOMPARE(f.DatiGenerali()->txtForm[cg::Edificio]->text(), QStringLiteral("di questa finestra"));
        QCOMPARE(f.windowTitle(), QStringLiteral("BV410 - [Cambiata]"));
        // Closed without saving.
        ui.rispondi(ui::No);
        f.mnuChiudi_Click();
        QVERIFY(ui.risposteEsaurite());
    }
};

QTEST_MAIN(LavoroCondivisoQTest)
#include "LavoroCondivisoQTest.moc"
