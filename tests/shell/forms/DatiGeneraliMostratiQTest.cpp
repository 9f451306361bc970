// The general data shown again through the job window, as at every opening of the job
// database: after the studio data and after a save, the default rooms without a heat capacity
// get the standard 165 kJ/(m²K), which the graphical-input import gives the zones it makes.
#include "common/ChiudiLavoro.h"
#include "common/ProgrammaProva.h"
#include "platform/db/Db.h"
#include "platform/ui/UiScriptata.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"
#include "shell/forms/frmBvJob.h"

#include <QFile>
#include <QtTest>

using namespace bv;

class DatiGeneraliMostratiQTest : public QObject {
    Q_OBJECT
private:
    test::ProgrammaProva programma;
    ui::UiScriptata& ui = programma.ui;
    clsBvMain& app = programma.app;

private slots:
    void initTestCase() { QVERIFY2(programma.Pronto(), qPrintable(programma.Errore())); }

    void theDefaultHeatCapacityIsSetAtEveryShowing() {
        frmBvJob f(app);
        f.Termina = [](bool) {};
        f.DialogoStudio = [](QString& nome, QString& indirizzo) {
            nome = QStringLiteral("Studio Neri");
            indirizzo = QStringLiteral("via Po 1");
            return true;
        };
        f.MainActivate(QString());
        clsBvDoc& doc = f.Documento();
        QVERIFY(doc.Conn());
        const auto capacita = [&] {
            return db::LeggiValore(*doc.Conn(), QStringLiteral("SELECT CapTareica FROM Locali_Default"));
        };
        // The master holds none: the opening gives 165.
        QCOMPARE(capacita().toDouble(), 165.0);

        // The default rooms left without one (Null), then the studio data confirmed: the
        // general data are shown again, and the job holds 165, the record read shows it.
        QCOMPARE(db::EseguiComando(*doc.Conn(), QStringLiteral("UPDATE Locali_Default SET CapTareica=NULL"), 1), QString());
        f.mnuStudio_Click();
        QCOMPARE(doc.JobData(QStringLiteral("Studio")).toString(), QStringLiteral("Studio Neri"));
        QCOMPARE(capacita().toDouble(), 165.0);
        QCOMPARE(doc.JobData(QStringLiteral("Locali_Default.CapTareica")).toDouble(), 165.0);

        // Set to 0, then saved: the job reopened after the save holds 165 again.
        QCOMPARE(db::EseguiComando(*doc.Conn(), QStringLiteral("UPDATE Locali_Default SET CapTareica=0"), 1), QString());
        const QString file = programma.dir.filePath(QStringLiteral("Capacita.E01"));
        ui.scegliFile(file);
        QVERIFY(f.mnuSalva_Click());
        QVERIFY(QFile::exists(file));
        QVERIFY(doc.Conn());
        QCOMPARE(capacita().toDouble(), 165.0);
        QCOMPARE(doc.JobData(QStringLiteral("Locali_Default.CapTareica")).toDouble(), 165.0);

        // A capacity the user gave is kept by both.
        QCOMPARE(db::EseguiComando(*doc.Conn(), QStringLiteral("UPDATE Locali_Default SET CapTareica=90"), 1), QString());
        f.mnuStudio_Click();
        doc.Update = true;
        QVERIFY(f.mnuSalva_Click());
        QCOMPARE(capacita().toDouble(), 90.0);
        test::ChiudiSenzaSalvare(f);
    }
};

QTEST_MAIN(DatiGeneraliMostratiQTest)
#include "DatiGeneraliMostratiQTest.moc"
