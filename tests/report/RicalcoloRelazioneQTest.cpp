// The report window left open while the calculation program recalculates the job (started from
// the job window, as the building program starts it): the job counts as changed, and when the
// window is next activated its page shows the new figures, keeping what the user typed.
#include "calc/bilancio/SqlLavoroBilancio.h"
#include "common/ProgrammaProva.h"
#include "platform/campi/ubvText.h"
#include "platform/db/Dati.h"
#include "platform/num/Formato.h"
#include "report/forms/frmChPag7.h"
#include "report/forms/frmRT_311.h"
#include "shell/ModuliEsterni.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QtTest>

#include <memory>

using namespace bv;
using namespace bv::test;

class RicalcoloRelazioneQTest : public QObject {
    Q_OBJECT
private slots:
    // The building of the worked job (one plant, 100 m2, E.1 (1)). Its year's heating need is
    // 26847.04 MJ (worked out month by month beside the readers' tests of the recalculation);
    // the boiler's load factor stays below 0.3 in every month (January, the highest: 6673.41 /
    // (0.95 * 0.94 * 0.93) / (20 * 86.4 * 31) = 0.150), so its efficiency is ETAU_30 = 90 %
    // throughout: primary energy 26847.04 / (0.95 * 0.94 * 0.93 * 0.90) = 35918.61 MJ and
    // EP = 35918.61 / 3.6 / 100 = 99.77 kWh/m2.
    void TheOpenReportShowsTheNewFiguresWhenActivatedAgain() {
        ProgrammaProva p({.lavoro = Lavoro::Aperto});
        QVERIFY2(p.Pronto(), qPrintable(p.Errore()));
        for (const char* sql : kSqlLavoroBilancio) QCOMPARE(p.Esegui(QString::fromUtf8(sql)), QString());
        QCOMPARE(p.Esegui(QStringLiteral("UPDATE Zone SET CATEG_DPR412='E.1 (1)'")), QString());
        QCOMPARE(p.Esegui(QStringLiteral("UPDATE Dati_Edificio SET CATEG_DPR412='E.1 (1)', VOLUME_LORDO=300, "
                                         "SUPERF_PIANTA_NETTA=100, SUPERF_EST_LORDA=250")),
                 QString());
        clsBvDoc& doc = p.finestra.doc;
        doc.Update = false;
        doc.JobDataUpd = false;

        ModRtf rtf;
        frmRT_311 w(p.app, rtf);
        w.Pagina(7);
        auto* pagina = dynamic_cast<frmChPag7*>(w.PaginaAttiva());
        QVERIFY(pagina != nullptr);
        QCOMPARE(pagina->ZonaMostrata(), 0L);
        QCOMPARE(pagina->txtForm(CampiPagina7::EPProgetto)->text(), NonDisponibile());
        // The user types the method and leaves it unsaved.
        pagina->txtMetodo->SetText(QStringLiteral("UNI/TS 11300"));
        QVERIFY(pagina->Updated());

        // The calculation program recalculates the job, as the job window starts it (on the
        // working copy's placeholder); the programs of the user's own session do not count as
        // already running.
        QFile segnaposto(doc.NomeTemp + QStringLiteral(".tmp"));
        if (!segnaposto.exists()) QVERIFY(segnaposto.open(QIODevice::WriteOnly));
        segnaposto.close();
        const ControlloModuli vecchio = ImpostaControlloModuli([](const QString&, const QString&) { return false; });
        AvviaModulo(doc.NomeTemp, QStringLiteral("Bv310"), QStringLiteral("T"), true, true);
        ImpostaControlloModuli(vecchio);
        QVERIFY2(p.ui.messaggi().isEmpty(), qPrintable(p.ui.messaggi().join(u'|')));
        // The program wrote its results into the job: the job counts as changed.
        QVERIFY(doc.ModificheDaSalvare());
        QVERIFY(!db::LeggiValore(p.Job(), db::Istruzione(QStringLiteral("SELECT QSTOT_CCR FROM Rendimenti WHERE ID_ZONA=0"))).isNull());

        // Nothing is read while the window is not activated again.
        QCOMPARE(pagina->txtForm(CampiPagina7::EPProgetto)->text(), NonDisponibile());
        QEvent attiva(QEvent::WindowActivate);
        QApplication::sendEvent(&w, &attiva);
        QCOMPARE(w.PaginaAttiva(), pagina);
        QCOMPARE(pagina->txtForm(CampiPagina7::EPProgetto)->text(), QStringLiteral("99,77"));
        QCOMPARE(pagina->txtMetodo->Text(), QStringLiteral("UNI/TS 11300"));
        QVERIFY(pagina->Updated());

        // Nothing new, nothing read again; the window's own save is no other program's change.
        QVERIFY(!w.RileggiSeCambiato());
        QVERIFY(pagina->SaveItem());
        QVERIFY(!w.RileggiSeCambiato());
    }
};

QTEST_MAIN(RicalcoloRelazioneQTest)
#include "RicalcoloRelazioneQTest.moc"
