// The job window of the certification program on a job whose certification database is made
// from the master as the install ships it: it shows the job, and closing it takes the way out
// (write-back when the job is modified, the database closed, the window settings stored, the
// building program asked forward); a failed write-back keeps the window and the job open.
#include "certification/Configurazione.h"
#include "certification/LavoroCertificazione.h"
#include "certification/RigaComando.h"
#include "certification/forms/frmBvJob.h"
#include "platform/db/Db.h"
#include "platform/ini/Ini.h"
#include "platform/ui/UiScriptata.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace bv;
using namespace bv::certificazione;

namespace {

class RitornoProva : public RitornoLavoro {
public:
    QString Scrivi(db::Database& certificazione, const QString&) override {
        ++scritture;
        aperto = certificazione.Aperto();
        return errore;
    }
    int scritture = 0;
    bool aperto = false;
    QString errore;
};

} // namespace

class frmBvJobQTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir;
    QString segnaposto;

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        qputenv("BV_CONFIG_DIR", dir.filePath("config").toUtf8());
        qputenv("BV_TEMP_DIR", dir.filePath("temp").toUtf8());
        const QString cartella = dir.filePath("temp/E01lavoro");
        QVERIFY(QDir().mkpath(cartella));
        QFile(cartella + "/Bv410.mdb").open(QIODevice::WriteOnly);
        QFile(cartella + ".tmp").open(QIODevice::WriteOnly);
        QVERIFY(ini::ScriviIni(RegistroCopie("E01"), "E01", "E01lavoro", "/home/u/Lavori/Casa Rossi.E01"));
        segnaposto = cartella + ".tmp";
    }

    void showsTheJobAndStoresItsSettingsOnClosing() {
        ui::UiScriptata ui;
        Configurazione cfg;
        InitProgramma(cfg, QStringLiteral(BV_STAGE_DIR));
        QCOMPARE(cfg.PathMaster, QStringLiteral(BV_STAGE_DIR "/Master/"));
        LavoroCertificazione lavoro(cfg);
        lavoro.ImpostaNomeLavoro(segnaposto);
        const EsitoDatabase esito = lavoro.OpenJob();
        QVERIFY2(esito.aperto, qPrintable(esito.messaggio));

        frmBvJob f(cfg, lavoro);
        int primoPiano = 0;
        f.PrimoPianoEdificio = [&] { ++primoPiano; };
        f.Mostra();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.windowTitle(), QStringLiteral("BV470 - [Casa Rossi]"));
        QCOMPARE(f.TestoLavoro(), QStringLiteral("Lavoro: Casa Rossi\nCartella: /home/u/Lavori/"));
        // The stored default size: 12000 x 8580 twips at 15 twips a pixel.
        QCOMPARE(f.size(), QSize(800, 572));
        f.resize(900, 600);
        QTRY_COMPARE(cfg.MainWidth, 13500L);

        QVERIFY(f.close());
        QCOMPARE(primoPiano, 1);
        QVERIFY(!lavoro.Aperto());
        QCOMPARE(ini::LeggiIni(FileIniCondiviso(), "Options470", "MainWidth"), QStringLiteral("13500"));
        QCOMPARE(ini::LeggiIni(FileIniCondiviso(), "Options470", "MainHeight"), QStringLiteral("9000"));
        QCOMPARE(ini::LeggiIni(FileIniCondiviso(), "Options470", "WindowState"), QStringLiteral("0"));
        QVERIFY(ui.eventi().isEmpty());
    }

    void aFailedWriteBackKeepsTheWindowAndTheJobOpen() {
        ui::UiScriptata ui;
        Configurazione cfg;
        InitProgramma(cfg, QStringLiteral(BV_STAGE_DIR));
        LavoroCertificazione lavoro(cfg);
        RitornoProva ritorno;
        lavoro.ImpostaRitorno(&ritorno);
        lavoro.ImpostaNomeLavoro(segnaposto);
        QVERIFY(lavoro.OpenJob().aperto);
        frmBvJob f(cfg, lavoro);
        int primoPiano = 0;
        f.PrimoPianoEdificio = [&] { ++primoPiano; };
        f.Mostra();

        // Not modified: nothing is written back.
        lavoro.LavoroModificato = false;
        ritorno.errore = "Scrittura non riuscita";
        QVERIFY(f.close());
        QCOMPARE(ritorno.scritture, 0);

        QVERIFY(lavoro.OpenJob().aperto);
        f.show();
        lavoro.LavoroModificato = true;
        QVERIFY(!f.close());
        QCOMPARE(ritorno.scritture, 1);
        QVERIFY(ui.mostrato("Scrittura non riuscita"));
        QVERIFY(f.isVisible());
        QVERIFY(lavoro.Aperto());

        ritorno.errore.clear();
        QVERIFY(f.close());
        QCOMPARE(ritorno.scritture, 2);
        QVERIFY(ritorno.aperto);
        QVERIFY(!lavoro.Aperto());
    }
};

QTEST_MAIN(frmBvJobQTest)
#include "frmBvJobQTest.moc"
