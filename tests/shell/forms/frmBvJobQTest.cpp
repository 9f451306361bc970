// The job window as a user meets it: a new job at start, the tree from the configuration
// archive, general data typed, saved, closed and found again; a closed job asks to save;
// a working copy left by an abnormal end is restored at the next start.
#include "platform/controls/Albero.h"
#include "platform/db/Db.h"
#include "platform/ui/UiScriptata.h"
#include "shell/Programma.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"
#include "shell/forms/TabDatiGenerali.h"
#include "shell/forms/frmBvJob.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

using namespace bv;

class frmBvJobQTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir;
    ui::UiScriptata ui;
    clsBvMain app;
    int chiusure = 0;

    std::unique_ptr<frmBvJob> nuovaFinestra() {
        auto f = std::make_unique<frmBvJob>(app);
        f->Termina = [this](bool) { ++chiusure; };
        return f;
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        qputenv("BV_CONFIG_DIR", dir.filePath("config").toUtf8());
        qputenv("BV_TEMP_DIR", dir.filePath("temp").toUtf8());
        app.ImpostaCartellaProgramma(QStringLiteral(BV_STAGE_DIR));
        QDir().mkpath(dir.filePath("utente"));
        QDir().mkpath(dir.filePath("lavori"));
        for (const char* f : {"LibEdi.dat", "UsFile.dat"})
            QVERIFY(QFile::copy(app.PathArchUS + f, dir.filePath(QStringLiteral("utente/") + f)));
        app.PathArchUS = dir.filePath("utente") + "/";
        app.PathLavori = dir.filePath("lavori") + "/";
        ImpostaApp(&app);
        QVERIFY(ApriArchivi(app));
    }

    void aNewJobAtStartSavedClosedAndReopened() {
        auto f = nuovaFinestra();
        f->MainActivate(QString());
        clsBvDoc& doc = f->Documento();
        QCOMPARE(doc.NomeLavoro, QStringLiteral("Lavoro 1.E01"));
        QCOMPARE(f->windowTitle(), QStringLiteral("BV410 - [Lavoro 1]"));
        QVERIFY(f->fraJob->isVisible());
        // The tree comes from the configuration archive under the job's caption.
        QCOMPARE(f->treJob->Testo(QStringLiteral("-Root")), QStringLiteral("Lavoro 1"));
        QVERIFY(!f->treJob->ChiaviFigli(QStringLiteral("-Root")).isEmpty());
        QVERIFY(!doc.Update && !doc.JobDataUpd);

        // General data typed into the tab reach the job when it is saved.
        f->tabJob->setCurrentIndex(1);
        QVERIFY(f->DatiGenerali()->isEnabled());
        QTest::keyClicks(f->DatiGenerali()->txtForm[0], QStringLiteral("Villa d'Este"));
        QTest::keyClicks(f->DatiGenerali()->txtForm[2], QStringLiteral("Comune di Cernobbio"));
        f->DatiGenerali()->chkTipoCalcolo[0]->setChecked(true);
        QVERIFY(doc.JobDataUpd);
        const QString file = dir.filePath("lavori/Villa.E01");
        ui.scegliFile(file);
        QVERIFY(f->mnuSalva_Click());
        QVERIFY(QFile::exists(file));
        QCOMPARE(doc.JobData("EDIFICIO_DESCR").toString(), QStringLiteral("Villa d'Este"));
        QCOMPARE(f->windowTitle(), QStringLiteral("BV410 - [Villa]"));

        f->mnuChiudi_Click(); // saved: no question
        QVERIFY(app.Docs.isEmpty());
        QVERIFY(!f->fraJob->isVisible());
        QCOMPARE(f->windowTitle(), QStringLiteral("BV410"));
        QVERIFY(ui.eventi(ui::EventoUi::Domanda).isEmpty());

        f->close(); // the program ends normally
        QCOMPARE(chiusure, 1);
        f.reset();

        // Started again with the job on the command line, between double quotes.
        auto g = nuovaFinestra();
        g->MainActivate(QStringLiteral("\"") + file + QStringLiteral("\""));
        QCOMPARE(g->Documento().NomeLavoro, file);
        QCOMPARE(g->DatiGenerali()->txtForm[0]->text(), QStringLiteral("Villa d'Este"));
        QCOMPARE(g->DatiGenerali()->txtForm[2]->text(), QStringLiteral("Comune di Cernobbio"));
        QVERIFY(g->DatiGenerali()->chkTipoCalcolo[0]->isChecked());
        QVERIFY(!g->Documento().JobDataUpd);
        g->mnuChiudi_Click();
        QVERIFY(ui.risposteEsaurite());
    }

    void closingAChangedJobAsks() {
        ui.pulisci();
        auto f = nuovaFinestra();
        f->MainActivate(QString());
        f->tabJob->setCurrentIndex(1);
        QTest::keyClicks(f->DatiGenerali()->txtForm[1], QStringLiteral("via Roma 1"));
        ui.rispondi(ui::Annulla);
        f->mnuChiudi_Click();
        QVERIFY(!app.Docs.isEmpty());
        QVERIFY(ui.mostrato(QStringLiteral("Salvare le modifiche apportate ?")));
        ui.rispondi(ui::Annulla);
        f->close(); // the window stays: the job stays open
        QCOMPARE(chiusure, 1);
        QVERIFY(!app.Docs.isEmpty());
        ui.rispondi(ui::No);
        f->mnuChiudi_Click();
        QVERIFY(app.Docs.isEmpty());
    }

    void anInterruptedJobIsRestoredAtTheNextStart() {
        ui.pulisci();
        const QString file = dir.filePath("lavori/Interrotto.E01");
        {
            auto f = nuovaFinestra();
            f->MainActivate(QString());
            f->tabJob->setCurrentIndex(1);
            QTest::keyClicks(f->DatiGenerali()->txtForm[2], QStringLiteral("salvato"));
            ui.scegliFile(file);
            QVERIFY(f->mnuSalva_Click());
            QVERIFY(QFile::exists(file));
            QTest::keyClicks(f->DatiGenerali()->txtForm[0], QStringLiteral("non salvato"));
            QString messaggio;
            QVERIFY(f->DatiGenerali()->SaveItem(messaggio)); // written to the working copy only
            // The window goes away without closing the job: an abnormal end.
        }
        app.Docs.clear();
        auto g = nuovaFinestra();
        ui.rispondi(ui::Si);
        g->MainActivate(QString());
        QVERIFY(ui.mostrato(QStringLiteral("SONO STATI INTERROTTI IN MODO ANOMALO.")));
        QCOMPARE(g->Documento().NomeLavoro, file);
        QVERIFY(g->Documento().Update);
        QCOMPARE(g->DatiGenerali()->txtForm[0]->text(), QStringLiteral("non salvato"));
        ui.rispondi(ui::No);
        g->mnuChiudi_Click();
    }
};

QTEST_MAIN(frmBvJobQTest)
#include "frmBvJobQTest.moc"
