// The program on a 1366 x 768 screen (the offscreen platform given that screen), on the
// install folder exactly as staged: every window fits the screen when it shows. The job
// window stored larger than the screen reopens within it; a new wall's editor keeps its
// national limits reachable at the bottom of the results; the climate window's "OK" and
// "Annulla" can be reached; "Dati di default" fits the working area a taskbar leaves, with
// room for its title bar, and shows every button without scrolling; the job window's lists and
// the municipality picker show their headings whole.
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
#include "site/forms/frmS00DefLoc.h"
#include "site/forms/frmS10DatiClima.h"

#include "common/AvvioInstallato.h"
#include "common/ChiudiLavoro.h"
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

#include <algorithm>
#include <memory>

using namespace bv;

namespace {

QRect Area() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// The rows a taskbar takes at the bottom of the screen, and a window manager's title bar.
constexpr int BarraApplicazioni = 40;
constexpr int BarraTitolo = 30;

// The working area of the screen with a taskbar: the available area, never taller than the
// screen less the taskbar (a window manager that reserves it already gives that).
QRect AreaDiLavoro() {
    QRect a = Area();
    a.setBottom(std::min(a.bottom(), QGuiApplication::primaryScreen()->geometry().bottom() - BarraApplicazioni));
    return a;
}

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

    // The first start (no place stored): the job window takes the screen's working area, not
    // the 800 x 572 of the settings' defaults, and lies within it.
    void theFirstStartUsesTheScreen() {
        const int stato = app.WindowState;
        const long larghezza = app.MainWidth, altezza = app.MainHeight;
        app.WindowState = 3;
        app.MainWidth = 12000;
        app.MainHeight = 8580;
        auto f = std::make_unique<frmBvJob>(app);
        Avvia(*f);
        if (QTest::currentTestFailed()) return;
        const QRect cornice = f->frameGeometry();
        QVERIFY2(Area().contains(cornice), qPrintable(QStringLiteral("%1x%2").arg(cornice.width()).arg(cornice.height())));
        // Within a border of 4 and a title bar on each side.
        QVERIFY2(cornice.width() >= Area().width() - 16 && cornice.height() >= Area().height() - 80,
                 qPrintable(QStringLiteral("%1x%2").arg(cornice.width()).arg(cornice.height())));
        QCOMPARE(app.WindowState, 0);
        f->mnuChiudi_Click();
        f->close();
        app.WindowState = stato;
        app.MainWidth = larghezza;
        app.MainHeight = altezza;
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

    // "Dati di default" as the general data open it: with its title bar, within the working
    // area a taskbar leaves; nothing to scroll; every button whole inside the window.
    void theDefaultDataFitTheWorkingArea() {
        auto f = std::make_unique<frmBvJob>(app);
        // The job closed however the test ends.
        struct Chiudi {
            frmBvJob& f;
            ~Chiudi() {
                test::ChiudiSenzaSalvare(f);
                f.close();
            }
        } chiudi{*f};
        Avvia(*f);
        if (QTest::currentTestFailed()) return;
        f->tabJob->setCurrentIndex(1);
        const QRect lavoro = AreaDiLavoro();
        bool provato = false;
        test::QuandoModale([&](QWidget* w) {
            ChiudiSeAperta guardia{w};
            auto* d = qobject_cast<frmS00DefLoc*>(w);
            QVERIFY(d);
            QVERIFY(QTest::qWaitForWindowExposed(d));
            if (const QString cartella = qEnvironmentVariable("BV_SCHERMATE"); !cartella.isEmpty())
                d->grab().save(cartella + QStringLiteral("/dati_di_default.png"));
            QVERIFY2(!d->findChild<QScrollArea*>(QStringLiteral("scrAdattaSchermo")), "the window scrolls");
            const QSize serve = d->sizeHint();
            QVERIFY2(serve.height() + BarraTitolo <= lavoro.height() && serve.width() <= lavoro.width(),
                     qPrintable(QStringLiteral("%1x%2 with a title bar of %3 in %4x%5")
                                    .arg(serve.width()).arg(serve.height()).arg(BarraTitolo).arg(lavoro.width()).arg(lavoro.height())));
            QVERIFY2(d->height() + BarraTitolo <= lavoro.height(), qPrintable(QString::number(d->height())));
            // Under a window manager the frame it draws is known: inside the working area.
            if (d->frameGeometry().height() > d->height()) QVERIFY(lavoro.contains(d->frameGeometry()));
            int pulsanti = 0;
            for (QPushButton* p : d->findChildren<QPushButton*>()) {
                if (!p->isVisibleTo(d)) continue;
                ++pulsanti;
                QVERIFY2(d->rect().contains(QRect(p->mapTo(d, QPoint(0, 0)), p->size())), qPrintable(p->text()));
                QVERIFY2(p->height() >= p->minimumSizeHint().height(), qPrintable(p->text()));
            }
            // OK, Annulla and the three commands of the calculation program.
            QCOMPARE(pulsanti, 5);
            provato = true;
            QTest::mouseClick(d->cmdAnnulla, Qt::LeftButton);
        });
        QTest::mouseClick(f->DatiGenerali()->cmdDefLoc, Qt::LeftButton);
        QVERIFY(provato);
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
