// Closing the job window of the certification program when the building job's database cannot
// be written (a read-only file): the write-back is said in Italian, with the job and what was
// not written back, and the window closes with the job; the certifier's values stay in the
// certification database. The job is opened through the program's own import and written back
// through its own write-back, as the program does.
#include "certification/RitornoBv410.h"
#include "certification/forms/CopiaLavoroCert.h"
#include "common/ArchivioSolaLettura.h"
#include "platform/ui/UiScriptata.h"

#include <QAction>
#include <QtTest>

using namespace bv;
using namespace bv::certificazione;

class ChiusuraSolaLetturaQTest : public QObject, private test::CopiaLavoroCert {
    Q_OBJECT

private slots:
    void initTestCase() {
        const QString errore = PreparaDueZone();
        QVERIFY2(errore.isEmpty(), qPrintable(errore));
    }

    void aReadOnlyBuildingJobIsSaidAndTheWindowCloses() {
        ui::UiScriptata ui;
        Configurazione cfg;
        InitProgramma(cfg, QStringLiteral(BV_STAGE_DIR));
        LavoroCertificazione lavoro(cfg);
        ImportazioneBv410 importazione(cfg.PathArchBV, cfg.PathMaster);
        RitornoBv410 ritorno;
        lavoro.ImpostaImportazione(&importazione);
        lavoro.ImpostaRitorno(&ritorno);
        lavoro.ImpostaNomeLavoro(segnaposto);
        const EsitoDatabase esito = lavoro.OpenJob();
        QVERIFY2(esito.aperto, qPrintable(esito.messaggio));
        lavoro.LavoroModificato = true;  // as the program marks a job at its opening
        frmBvJob f(cfg, lavoro, config);
        int primoPiano = 0;
        f.PrimoPianoEdificio = [&] { ++primoPiano; };
        f.Mostra();
        QVERIFY(QTest::qWaitForWindowExposed(&f));

        // The certifier changes the thousandths of zone 1; the building job becomes read-only.
        QCOMPARE(db::EseguiComando(*lavoro.ConnBvJob(), "UPDATE Certificato SET DatiMill=550 WHERE IdZona=1", 1), QString());
        const QString bv410 = cartella + "/Bv410.mdb";
        QVERIFY(test::RendiSolaLettura(bv410));

        ui.pulisci();
        PulsanteEsci(f)->trigger();
        QVERIFY(!f.isVisible());
        QVERIFY(!lavoro.Aperto());
        QCOMPARE(primoPiano, 1);
        QCOMPARE(ui.messaggi(), QStringList({"Errore copiatura Rendimenti\r\n" + bv410 + QStringLiteral("\r\nl'archivio è di sola lettura.\r\n") +
                                             "I dati della certificazione non sono stati riportati nel lavoro (professionisti, millesimi, "
                                             "anno di costruzione, tipo di edificio, prestazione raggiungibile, riferimento catastale, "
                                             "costruttore): restano nell'archivio della certificazione."}));
        QCOMPARE(ui.eventi(ui::EventoUi::Messaggio).front().icona, QLatin1Char('x'));

        // Nothing changed in the building job; the certifier's value is kept.
        db::Database letto;
        QCOMPARE(db::ApriDatabase(letto, bv410, true), int(db::DatabaseAperto));
        QCOMPARE(db::LeggiValore(letto, "SELECT DatiMill FROM Rendimenti WHERE ID_ZONA=1").toDouble(), 600.0);
        db::Database certificazione;
        QCOMPARE(db::ApriDatabase(certificazione, cartella + "/Bv470.mdb", true), int(db::DatabaseAperto));
        QCOMPARE(db::LeggiValore(certificazione, "SELECT DatiMill FROM Certificato WHERE IdZona=1").toDouble(), 550.0);
    }

private:
    static QAction* PulsanteEsci(const frmBvJob& f) {
        QAction* a = f.PulsanteBarra(QStringLiteral("Exit"));
        if (!a) qFatal("toolbar button Exit missing");
        return a;
    }
};

QTEST_MAIN(ChiusuraSolaLetturaQTest)
#include "ChiusuraSolaLetturaQTest.moc"
