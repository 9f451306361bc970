// F1 in every window of the certification program, pressed in the control that has the
// focus, on a job of two zones imported from a building job: the job window on both tabs, the
// zone editor on each of its tabs, its zone chooser, the professional editor, the archive
// chooser over it and the print window. Each opens one page of the install's help, never a
// message that the page is missing, never nothing. Every window class of the program's sources
// is among them.
#include "certification/forms/CopiaLavoroCert.h"
#include "certification/forms/frmIZona.h"
#include "certification/forms/frmSArch.h"
#include "certification/forms/fraLavoroCert.h"
#include "common/ClassiFinestre.h"
#include "common/LavoroVuoto.h"
#include "common/Modale.h"
#include "platform/controls/Lista.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiScriptata.h"

#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

using namespace bv;
using namespace bv::certificazione;

class GuidaF1CertQTest : public QObject, private test::CopiaLavoroCert {
    Q_OBJECT
private:
    ui::UiScriptata ui;
    QStringList errori;
    QSet<QString> classi;

    // F1 in the control with the focus (else the first that takes it): one page, no message.
    void premiF1(QWidget* finestra, const QString& nome) {
        classi.insert(test::ClasseFinestra(finestra));
        ui.pulisci();
        finestra->activateWindow();
        QWidget* campo = finestra->focusWidget();
        if (!campo || !campo->isVisible())
            for (QWidget* w : finestra->findChildren<QWidget*>())
                if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && w->window() == finestra) {
                    campo = w;
                    break;
                }
        if (!campo) campo = finestra;
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_F1);
        const auto guide = ui.eventi(ui::EventoUi::Guida);
        if (!ui.messaggi().isEmpty()) errori << nome + QStringLiteral(": ") + ui.messaggi().join(QLatin1Char('|'));
        else if (guide.size() != 1) errori << nome + QStringLiteral(": %1 pagine aperte").arg(guide.size());
        else if (ui::RisolviGuida(guide[0].testo, guide[0].dettaglio).pagina.isEmpty())
            errori << nome + QStringLiteral(": ") + guide[0].testo + QStringLiteral(" ") + guide[0].dettaglio;
        ui.pulisci();
    }

private slots:
    void initTestCase() {
        const QString errore = PreparaDueZone();
        QVERIFY2(errore.isEmpty(), qPrintable(errore));
    }

    void f1InEveryWindow() {
        Configurazione cfg;
        InitProgramma(cfg, QStringLiteral(BV_STAGE_DIR));
        test::ConFinestraCert(cfg, segnaposto, config, [&](frmBvJob& f, LavoroCertificazione&) {
            test::PercorriLavoroEZona(
                f, [&](QWidget* w, const QString& nome) { premiF1(w, nome); }, [](frmIZona&) {});

            // The professional editor of the builder, and the archive chooser over it.
            bool professionista = false;
            test::QuandoModale([&](QWidget* w) {
                professionista = true;
                premiF1(w, QStringLiteral("Dati personali"));
                db::Database libreria;
                QCOMPARE(db::ApriDatabase(libreria, QStringLiteral(BV_STAGE_DIR "/Archivi/LibEdi.dat"), true), int(db::DatabaseAperto));
                frmSArch archivio(libreria, w);
                archivio.ImpostaArch(QStringLiteral("Lib_RT_Professionisti"));
                archivio.show();
                QVERIFY(QTest::qWaitForWindowExposed(&archivio));
                premiF1(&archivio, QStringLiteral("Archivio"));
                archivio.close();
                if (auto* e = qobject_cast<ItemEditor*>(w)) e->SetUpdated(false);
                w->close();
            });
            f.fraLavoro->AnagFunzMain(0);
            QVERIFY(professionista);

            // The print window.
            test::ApriStampaCert(f, [&](QWidget* w, const QString& nome) { premiF1(w, nome); });
        });
        QVERIFY2(errori.isEmpty(), qPrintable(errori.join(QLatin1Char('\n'))));

        const QSet<QString> programma =
            test::ClassiFinestre(qEnvironmentVariable("BV_SOURCE_DIR") + QStringLiteral("/src"), test::Programma::Bv470);
        QVERIFY(programma.contains(QStringLiteral("frmIZona")));
        QStringList mancanti = (programma - classi).values();
        mancanti.sort();
        QVERIFY2(mancanti.isEmpty(), qPrintable(QStringLiteral("finestre non percorse: ") + mancanti.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(GuidaF1CertQTest)
#include "GuidaF1CertQTest.moc"
