// The program on a 1366 x 768 screen (the offscreen platform given that screen), on the
// install folder exactly as staged: every window fits the screen when it shows. The job
// window stored larger than the screen reopens within it; a new wall's editor keeps its
// national limits reachable at the bottom of the results; the climate window's "OK" and
// "Annulla" can be reached; the job window's lists and the municipality picker show their
// headings whole.
#include "app/Bv410/ProgrammaBv410.h"
#include "envelope/forms/frmI21Str.h"
#include "platform/campi/ubvText.h"
#include "platform/controls/Lista.h"
#include "platform/controls/ubvBar.h"
#include "platform/db/Db.h"
#include "platform/ui/UiScriptata.h"
#include "platform/ui/forms/AdattaFinestre.h"
#include "shell/Programma.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"
#include "shell/forms/NavigazioneLavoro.h"
#include "shell/forms/TabDatiGenerali.h"
#include "shell/forms/frmBvJob.h"
#include "site/forms/frmS10DatiClima.h"

#include "common/AvvioInstallato.h"
#include "common/IntestazioniTagliate.h"
#include "common/Modale.h"

#include "common/SchermoProva.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

using namespace bv;

namespace {

QRect Area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// The widget brought into view as the user scrolls to it: inside its window's scroll area
// (when the window has one) and inside the screen.
bool Raggiungibile(QWidget* w) {
    if (!w || !w->isVisible()) return false;
    if (auto* area = w->window()->findChild<QScrollArea*>(QStringLiteral("scrAdattaSchermo"))) {
        area->ensureWidgetVisible(w, 0, 0);
        const QRect visto(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
        if (!area->viewport()->rect().contains(visto)) return false;
    }
    const QRect globale(w->mapToGlobal(QPoint(0, 0)), w->size());
    return Area().contains(globale) && w->window()->frameGeometry().intersects(globale);
}

struct ChiudiSeAperta {
    QWidget* w;
    ~ChiudiSeAperta() {
        if (w && w->isVisible()) w->close();
    }
};

} // namespace

class SchermoPiccoloQTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir;
    ui::UiScriptata ui;
    ProgrammaBv410 app;

    // The job window shown and started.
    static void Avvia(frmBvJob& f) {
        f.Termina = [](bool) {};
        f.FormSize();
        f.show();
        QSignalSpy avvio(&f, &frmBvJob::AvvioConcluso);
        f.MainActivate(QString(), true);
        QVERIFY(avvio.wait(5000));
        QVERIFY(QTest::qWaitForWindowExposed(&f));
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        QCOMPARE(Area(), QRect(0, 0, 1366, 768));
        QVERIFY(test::AvviaSuInstallazione(app, dir));
        ui::InstallaAdattamentoSchermo();
    }

    void everyWindowFitsTheScreen() {
        // Stored on a 1920 x 1080 screen.
        app.WindowState = 0;
        app.MainLeft = 0;
        app.MainTop = 0;
        app.MainWidth = 1920 * 15;
        app.MainHeight = 1040 * 15;
        auto f = std::make_unique<frmBvJob>(app);
        Avvia(*f);
        if (QTest::currentTestFailed()) return;
        QVERIFY2(Area().contains(f->frameGeometry()), qPrintable(QStringLiteral("%1x%2").arg(f->width()).arg(f->height())));

        // The climate window: its buttons can be reached; Annulla closes it.
        f->tabJob->setCurrentIndex(1);
        bool clima = false;
        test::QuandoModale([&](QWidget* w) {
            ChiudiSeAperta guardia{w};
            auto* c = qobject_cast<frmS10DatiClima*>(w);
            QVERIFY(c);
            QVERIFY2(Area().contains(c->frameGeometry()), "climate window beyond the screen");
            QVERIFY(Raggiungibile(c->cmdOK));
            QVERIFY(Raggiungibile(c->cmdAnnulla));
            QTest::mouseClick(c->cmdAnnulla, Qt::LeftButton);
            clima = !c->isVisible();
        });
        QTest::mouseClick(f->DatiGenerali()->cmdClima, Qt::LeftButton);
        QVERIFY(clima);

        // A new wall: its national limits at the bottom of the results (shown once the job
        // has its climatic zone under the national rule of DLgs 311) can be reached.
        QCOMPARE(db::EseguiComando(*f->Documento().Conn(), QStringLiteral("UPDATE Dati_Comune SET Zona_Climatica='E'"), 1), QString());
        QCOMPARE(db::EseguiComando(*f->Documento().Conn(), QStringLiteral("UPDATE Calcoli SET Norma=3"), 1), QString());
        f->Navigazione()->NodeClick(QStringLiteral("3.2.2-Pareti"));
        auto* barra = f->findChild<ctrl::ubvBar*>(QStringLiteral("ubvBarFunzioni"));
        QVERIFY(barra);
        const int nuovo = barra->IndicePulsante(QStringLiteral("NewWall"));
        QVERIFY(nuovo >= 0);
        bool muro = false;
        test::QuandoModale([&](QWidget* w) {
            ChiudiSeAperta guardia{w};
            auto* s = qobject_cast<frmI21Str*>(w);
            QVERIFY(s);
            QVERIFY2(Area().contains(s->frameGeometry()), "structure editor beyond the screen");
            // Toward the outside ("T"): the wall has national limits.
            s->txtForm[CampiStruttura::TipoTrasm]->SetText(QStringLiteral("T"));
            s->LimitiLegge();
            s->tabMain->setCurrentIndex(SchedeStruttura::Risultati);
            QVERIFY(s->fraLimiti->isVisibleTo(s));
            QVERIFY(Raggiungibile(s->fraLimiti));
            s->tabMain->setCurrentIndex(SchedeStruttura::DatiGenerali);
            QVERIFY(Raggiungibile(s->tlbItem()));
            s->Pulsante(QStringLiteral("Cancel"))->trigger(); // a new wall: nothing kept
            muro = !s->isVisible();
        });
        barra->Pulsante(nuovo)->click();
        QVERIFY(muro);
        // Windows only opened and cancelled: closing the job asks nothing.
        ui.pulisci();
        f->mnuChiudi_Click();
        QVERIFY(ui.eventi(ui::EventoUi::Domanda).isEmpty());
        f->close();
    }

    // The lists of the job window (each list of its tree, in the detailed view, and the list
    // of a menu) and the municipality picker of the climate window show every heading whole.
    void noHeadingIsCut() {
        auto f = std::make_unique<frmBvJob>(app);
        Avvia(*f);
        if (QTest::currentTestFailed()) return;
        const QList<QVariantList> nodi = db::LeggiRighe(
            db::Istruzione(QStringLiteral("SELECT DISTINCT Node.Node FROM Node JOIN Tree ON Tree.Node = Node.Node "
                                          "WHERE ObjType IN ('Grid', 'Tree') OR IFNULL(ObjType, '') = '' ORDER BY Node.Node")),
            app.Config);
        QVERIFY(!nodi.isEmpty() && nodi.front().size() > 1);
        for (const QVariant& nodo : nodi.front()) {
            f->Navigazione()->NodeClick(nodo.toString());
            f->lvwJob->ImpostaVista(ctrl::Lista::Dettagli);
            QCoreApplication::processEvents();
            const QStringList tagliate = test::IntestazioniTagliate(f.get());
            QVERIFY2(tagliate.isEmpty(), qPrintable(nodo.toString() + QStringLiteral(": ") + tagliate.join(QStringLiteral("; "))));
        }

        f->tabJob->setCurrentIndex(1);
        bool scelta = false;
        test::QuandoModale([&](QWidget* w) {
            ChiudiSeAperta guardia{w};
            auto* c = qobject_cast<frmS10DatiClima*>(w);
            QVERIFY(c);
            campi::ubvText* comune = c->txtGeog[campo_clima::Comune];
            comune->SetText(QStringLiteral("MIL"));
            QVERIFY(comune->ApriLista());
            QCoreApplication::processEvents();
            QVERIFY(comune->TabellaLista()->rowCount() > 0);
            const QStringList tagliate = test::IntestazioniTagliate(comune->TabellaLista()->window());
            QVERIFY2(tagliate.isEmpty(), qPrintable(QStringLiteral("Comuni: ") + tagliate.join(QStringLiteral("; "))));
            comune->ChiudiLista();
            scelta = true;
            QTest::mouseClick(c->cmdAnnulla, Qt::LeftButton);
        });
        QTest::mouseClick(f->DatiGenerali()->cmdClima, Qt::LeftButton);
        QVERIFY(scelta);
        ui.pulisci();
        f->mnuChiudi_Click();
        f->close();
    }
};

// The offscreen platform with one screen of 1366 x 768.
int main(int argc, char** argv) { return EseguiSuSchermo<SchermoPiccoloQTest>(1366, 768, argc, argv); }

#include "SchermoPiccoloQTest.moc"
