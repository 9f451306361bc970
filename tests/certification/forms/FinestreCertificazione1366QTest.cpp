// Every window of the certification program on a 1366 x 768 screen (the offscreen platform
// given that screen), on a job of two zones imported from a building job as the building
// program writes it: the job window on both tabs, the zone editor on each of its five tabs,
// its zone chooser, the professional editor, the archive chooser and the print window. Each
// one lies within the screen, shows all its controls without sideways scrolling, every
// heading of its lists whole, and each command of an editor's bar drawn as a button.
#include "certification/forms/CopiaLavoroCert.h"
#include "certification/forms/frmIZona.h"
#include "certification/forms/frmSArch.h"
#include "certification/forms/frmSTecnico.h"
#include "certification/forms/fraLavoroCert.h"
#include "common/IntestazioniTagliate.h"
#include "common/LavoroVuoto.h"
#include "common/Modale.h"
#include "common/PulsantiDisegnati.h"
#include "common/SchermoProva.h"
#include "platform/controls/ItemEditor.h"
#include "platform/controls/Lista.h"
#include "platform/db/Db.h"
#include "platform/ui/UiScriptata.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

using namespace bv;
using namespace bv::certificazione;

namespace {

// What of the window does not fit: the window beyond the screen's available area, a scroll
// area (other than a list) that scrolls sideways, a control reaching beyond the window's
// right edge. "" when all fits.
QString NonEntra(QWidget* finestra) {
    QStringList difetti;
    const QRect schermo = finestra->screen()->availableGeometry();
    if (!schermo.contains(finestra->frameGeometry()))
        difetti << QStringLiteral("finestra %1x%2 fuori dallo schermo").arg(finestra->frameGeometry().width()).arg(finestra->frameGeometry().height());
    // A list's columns may run beyond it (its data, scrolled inside it); a page may not.
    for (QAbstractScrollArea* a : finestra->findChildren<QAbstractScrollArea*>())
        if (a->isVisible() && !qobject_cast<QAbstractItemView*>(a) && a->horizontalScrollBar()->isVisible() && a->horizontalScrollBar()->maximum() > 0)
            difetti << QStringLiteral("scorrimento orizzontale in ") + a->objectName() + QLatin1Char(' ') + a->metaObject()->className();
    for (QWidget* w : finestra->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow() || w->parentWidget()->inherits("QAbstractScrollArea")) continue;
        const QPoint p = w->mapTo(finestra, QPoint(0, 0));
        if (p.x() + w->width() > finestra->width() + 1 && !qobject_cast<QScrollBar*>(w))
            difetti << QStringLiteral("%1 (%2) oltre il bordo destro").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
    }
    return difetti.join(QStringLiteral("; "));
}

} // namespace

class FinestreCertificazione1366QTest : public QObject, private test::CopiaLavoroCert {
    Q_OBJECT
private:
    QStringList percorse;  // the windows walked

    void Controlla(QWidget* w, const QString& nome) {
        QCoreApplication::processEvents();
        const QString difetti = NonEntra(w);
        percorse << nome;
        QVERIFY2(difetti.isEmpty(), qPrintable(nome + QStringLiteral(": ") + difetti));
        const QStringList tagliate = test::IntestazioniTagliate(w);
        QVERIFY2(tagliate.isEmpty(), qPrintable(nome + QStringLiteral(", intestazioni tagliate: ") + tagliate.join(QStringLiteral("; "))));
        if (auto* e = qobject_cast<ItemEditor*>(w); e && e->tlbItem()->isVisibleTo(e))
            for (QAction* a : e->tlbItem()->actions()) {
                auto* p = qobject_cast<QToolButton*>(e->tlbItem()->widgetForAction(a));
                if (a->isSeparator() || !a->isVisible() || !p) continue;
                const QString difetto = test::NonPulsante(p);
                QVERIFY2(difetto.isEmpty(), qPrintable(nome + QStringLiteral(": ") + difetto));
            }
    }

private slots:
    void initTestCase() {
        const QString errore = PreparaDueZone();
        QVERIFY2(errore.isEmpty(), qPrintable(errore));
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1366, 768));
    }

    // The job window as it opens with no bounds stored (an empty home folder): within the
    // screen, its page whole, the certifier's frame and its button in sight; the certifier
    // editor and the print chooser open over it, and Enter in the certifier editor saves.
    void theJobWindowAsItOpensAndItsDialogs() {
        ui::UiScriptata ui;
        Configurazione cfg;
        InitProgramma(cfg, QStringLiteral(BV_STAGE_DIR));
        cfg.WindowState = FinestraNonSalvata;
        test::ConFinestraCert(cfg, segnaposto, config, [&](frmBvJob& f, LavoroCertificazione& lavoro) {
            QVERIFY(!f.isMaximized());
            f.tabDati->setCurrentIndex(0);
            Controlla(&f, QStringLiteral("Lavoro all'apertura"));
            QPushButton* certificatore = f.fraLavoro->cmdIndirizzo[2];
            QVERIFY(f.fraLavoro->fraDoc[0]->isVisible());
            QVERIFY(certificatore->isVisible());
            const QRect pulsante(certificatore->mapTo(&f, QPoint(0, 0)), certificatore->size());
            QVERIFY2(f.rect().contains(pulsante), qPrintable(QStringLiteral("pulsante a %1,%2").arg(pulsante.x()).arg(pulsante.y())));

            // Over their window: parented to it, their centre near its centre.
            const auto sopra = [&f](QWidget* w, const QString& nome) {
                QCOMPARE(w->parentWidget() ? w->parentWidget()->window() : nullptr, static_cast<QWidget*>(&f));
                const QPoint scarto = w->frameGeometry().center() - f.frameGeometry().center();
                QVERIFY2(std::abs(scarto.x()) <= 20 && std::abs(scarto.y()) <= 20,
                         qPrintable(nome + QStringLiteral(" a %1,%2 dal centro").arg(scarto.x()).arg(scarto.y())));
            };
            bool certificatoreAperto = false;
            test::QuandoModale([&](QWidget* w) {
                certificatoreAperto = true;
                sopra(w, QStringLiteral("Dati personali"));
                auto* e = dynamic_cast<frmSTecnico*>(w);
                QVERIFY(e);
                e->txtForm[CampiPersona::Titolo]->setText(QStringLiteral("Ing."));
                e->txtForm[CampiPersona::Cognome]->setText(QStringLiteral("Rossi"));
                // Enter in a field presses OK: the dialog saves and closes, no archive menu.
                QTest::keyClick(e->txtForm[CampiPersona::Cognome], Qt::Key_Return);
                if (e->isVisible()) {
                    e->SetUpdated(false);
                    e->close();
                    QFAIL("Invio non ha chiuso la finestra");
                }
            });
            bool menu = false;
            f.fraLavoro->SceltaMenu = [&menu](const QList<int>&, const QList<int>&) {
                menu = true;
                return -1;
            };
            f.fraLavoro->AnagFunzMain(2);  // what "Compila dati" of the certifier does
            QVERIFY(certificatoreAperto);
            QVERIFY(!menu);
            QCOMPARE(db::LeggiValore(*lavoro.ConnBvJob(), "SELECT Titolo || ' ' || Cognome FROM RT_Profess WHERE TipoProf='CR_Certif'").toString(),
                     QStringLiteral("Ing. Rossi"));
            QCOMPARE(f.fraLavoro->txtAnagr[2]->toPlainText(), QStringLiteral("Ing. Rossi"));

            bool stampa = false;
            test::QuandoModale([&](QWidget* w) {
                stampa = true;
                sopra(w, QStringLiteral("Stampa"));
                w->close();
            });
            f.PulsanteBarra(QStringLiteral("Print"))->trigger();
            QVERIFY(stampa);
        });
    }

    void everyWindowFitsTheScreen() {
        ui::UiScriptata ui;
        Configurazione cfg;
        InitProgramma(cfg, QStringLiteral(BV_STAGE_DIR));
        test::ConFinestraCert(cfg, segnaposto, config, [&](frmBvJob& f, LavoroCertificazione&) {
            f.setWindowState(Qt::WindowMaximized);
            // The job's list in its detailed view, where its headings show.
            f.lvwJob->ImpostaVista(ctrl::Lista::Dettagli);
            test::PercorriLavoroEZona(
                f, [&](QWidget* w, const QString& nome) { Controlla(w, nome); },
                [](frmIZona& e) { QVERIFY(e.cmdForm0->isVisible() && e.optForm[2]->isVisible()); });

            // The professional editor of the builder, and the archive chooser over it.
            bool professionista = false;
            test::QuandoModale([&](QWidget* w) {
                professionista = true;
                Controlla(w, QStringLiteral("Dati personali"));
                w->close();
            });
            f.fraLavoro->AnagFunzMain(0);
            QVERIFY(professionista);
            db::Database libreria;
            QCOMPARE(db::ApriDatabase(libreria, QStringLiteral(BV_STAGE_DIR "/Archivi/LibEdi.dat"), true), int(db::DatabaseAperto));
            frmSArch archivio(libreria, &f);
            archivio.ImpostaArch(QStringLiteral("Lib_RT_Professionisti"));
            archivio.show();
            Controlla(&archivio, QStringLiteral("Archivio"));
            archivio.close();

            // The print window.
            test::ApriStampaCert(f, [&](QWidget* w, const QString& nome) { Controlla(w, nome); });
        });
        qInfo("Finestre percorse a 1366x768: %s", qPrintable(percorse.join(QStringLiteral(", "))));
    }
};

// The offscreen platform with one screen of 1366 x 768.
int main(int argc, char** argv) { return EseguiSuSchermo<FinestreCertificazione1366QTest>(1366, 768, argc, argv); }

#include "FinestreCertificazione1366QTest.moc"
