// The job window as a user meets it: a new job at start, the tree from the configuration
// archive, general data typed, saved, closed and found again; a closed job asks to save;
// a working copy left by an abnormal end is restored at the next start, with the buttons of
// the sibling programs that are not installed out of use; the window on the screen; the
// pane sizes the user chose kept in the settings; the tree hidden and shown again.
#include "common/ModuliProva.h"
#include "common/ProgrammaProva.h"
#include "platform/controls/Albero.h"
#include "platform/controls/Lista.h"
#include "platform/controls/ubvBar.h"
#include "platform/db/Db.h"
#include "platform/ui/UiScriptata.h"
#include "platform/ini/Ini.h"
#include "platform/process/Processo.h"
#include "shell/Programma.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"
#include "shell/forms/NavigazioneLavoro.h"
#include "shell/forms/TabDatiGenerali.h"
#include "common/ChiudiLavoro.h"
#include "shell/forms/frmBvJob.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace bv;
namespace cg = CampiDatiGenerali;
namespace tc = TipiCalcolo;

class frmBvJobQTest : public QObject {
    Q_OBJECT
private:
    // The building program on the staged install, with private folders and archives.
    test::ProgrammaProva programma;
    ui::UiScriptata& ui = programma.ui;
    clsBvMain& app = programma.app;
    const QDir& dir = programma.dir;
    int chiusure = 0;

    std::unique_ptr<frmBvJob> nuovaFinestra() {
        auto f = std::make_unique<frmBvJob>(app);
        f->Termina = [this](bool) { ++chiusure; };
        return f;
    }

    // A new job in f, with testo typed into the general-data field campo, saved as file.
    void nuovoLavoroSalvato(frmBvJob& f, int campo, const QString& testo, const QString& file) {
        f.MainActivate(QString());
        f.tabJob->setCurrentIndex(PagineLavoro::DatiGenerali);
        QTest::keyClicks(f.DatiGenerali()->txtForm[campo], testo);
        ui.scegliFile(file);
        QVERIFY(f.mnuSalva_Click());
        QVERIFY(QFile::exists(file));
    }

private slots:
    void initTestCase() {
        QVERIFY2(programma.Pronto(), qPrintable(programma.Errore()));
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
        f->tabJob->setCurrentIndex(PagineLavoro::DatiGenerali);
        QVERIFY(f->DatiGenerali()->isEnabled());
        QTest::keyClicks(f->DatiGenerali()->txtForm[cg::Edificio], QStringLiteral("Villa d'Este"));
        QTest::keyClicks(f->DatiGenerali()->txtForm[cg::Committente], QStringLiteral("Comune di Cernobbio"));
        f->DatiGenerali()->chkTipoCalcolo[tc::PotenzaInvernale]->setChecked(true);
        QVERIFY(doc.JobDataUpd);
        const QString file = dir.filePath("lavori/Villa.E01");
        ui.scegliFile(file);
        QVERIFY(f->mnuSalva_Click());
        QVERIFY(QFile::exists(file));
        QCOMPARE(doc.JobData("EDIFICIO_DESCR").toString(), QStringLiteral("Villa d'Este"));
        QCOMPARE(f->windowTitle(), QStringLiteral("BV410 - [Villa]"));
        // The tree's root shows the name given; the job saved is not changed.
        QCOMPARE(f->treJob->Testo(QStringLiteral("-Root")), QStringLiteral("Villa"));
        QVERIFY(!doc.Update && !doc.JobDataUpd);
        // Saved again under another name, the root shown: the root and the caption over the
        // list follow.
        QVERIFY(f->treJob->SelezionaNodo(QStringLiteral("-Root")));
        const QString altro = dir.filePath("lavori/Villa Este.E01");
        ui.scegliFile(altro);
        QVERIFY(f->mnuSalvaNome_Click());
        QVERIFY(QFile::exists(altro));
        QCOMPARE(f->treJob->Testo(QStringLiteral("-Root")), QStringLiteral("Villa Este"));
        QCOMPARE(f->lblTitle->text().trimmed(), QStringLiteral("Villa Este"));
        QCOMPARE(f->windowTitle(), QStringLiteral("BV410 - [Villa Este]"));
        QVERIFY(!doc.Update && !doc.JobDataUpd);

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
        QCOMPARE(g->DatiGenerali()->txtForm[cg::Edificio]->text(), QStringLiteral("Villa d'Este"));
        QCOMPARE(g->DatiGenerali()->txtForm[cg::Committente]->text(), QStringLiteral("Comune di Cernobbio"));
        QVERIFY(g->DatiGenerali()->chkTipoCalcolo[tc::PotenzaInvernale]->isChecked());
        QVERIFY(!g->Documento().JobDataUpd);
        g->mnuChiudi_Click();
        QVERIFY(ui.risposteEsaurite());
    }

    // What the general data show selected is what the job holds: a new job holds the national
    // rule and the limit stages shown (D.Lgs. 311/06, the limits from 1 January 2010); a job
    // that holds no national rule (0) shows none selected, and keeps 0 when saved.
    void theRuleShownIsTheRuleTheJobHolds() {
        auto f = nuovaFinestra();
        f->MainActivate(QString());
        f->tabJob->setCurrentIndex(PagineLavoro::DatiGenerali);
        TabDatiGenerali* t = f->DatiGenerali();
        db::Database* lavoro = f->Documento().Conn();
        QVERIFY(lavoro);
        const auto tenuto = [&](const char* campo) {
            return db::LeggiValore(*lavoro, QStringLiteral("SELECT %1 FROM Calcoli").arg(QLatin1String(campo)));
        };
        QCOMPARE(t->cboNorma->currentText(), QStringLiteral("D.Lgs. 29.12.2006, n. 311"));
        QCOMPARE(tenuto("Norma").toInt(), 2);
        for (int i : {LimitiDL311::IndicePrestazione, LimitiDL311::TrasmittanzaMedia})
            QCOMPARE(t->cboDL311[static_cast<size_t>(i)]->currentText(), QStringLiteral("1 gennaio 2010"));
        QCOMPARE(tenuto("EnergiaAmm").toInt(), 2);
        QCOMPARE(tenuto("TrasmitAmm").toInt(), 2);

        QCOMPARE(db::EseguiComando(*lavoro, QStringLiteral("UPDATE Calcoli SET Norma=0, EnergiaAmm=NULL"), 1), QString());
        QVERIFY(t->CaricaDatiGenerali());
        QCOMPARE(t->cboNorma->currentIndex(), -1);
        QCOMPARE(t->cboDL311[LimitiDL311::IndicePrestazione]->currentIndex(), -1);
        QString errore;
        QVERIFY(t->SaveItem(errore));
        QCOMPARE(tenuto("Norma").toInt(), 0);
        QVERIFY(tenuto("EnergiaAmm").isNull());
        QCOMPARE(tenuto("TrasmitAmm").toInt(), 2);
        f->Documento().JobDataUpd = false;
        f->Documento().Update = false;
        f->mnuChiudi_Click();
    }

    // A job opened from the command line: whoever follows the job is told once the window's
    // general-data tab already shows it, and of the window's own document.
    void theOpenedJobIsShownBeforeItsFollowersAreTold() {
        const QString file = dir.filePath("lavori/Seguito.E01");
        {
            auto f = nuovaFinestra();
            nuovoLavoroSalvato(*f, cg::Edificio, QStringLiteral("Villa Carlotta"), file);
            if (QTest::currentTestFailed()) return;
            f->mnuChiudi_Click();
        }
        // Subscribed before the window is made, as the program's subsystems are.
        std::unique_ptr<frmBvJob> g;
        QStringList detti;
        const int seguito = app.Cambiamenti.Iscrivi(Cambiamento::LavoroAperto, [&](const CambiamentoLavoro& c) {
            detti << (&c.documento == &g->Documento() ? QStringLiteral("finestra: ") : QStringLiteral("altro: ")) +
                         g->DatiGenerali()->txtForm[cg::Edificio]->text();
        });
        g = nuovaFinestra();
        g->MainActivate(QStringLiteral("\"") + file + QStringLiteral("\""));
        app.Cambiamenti.Ritira(seguito);
        QCOMPARE(detti, (QStringList{QStringLiteral("finestra: Villa Carlotta")}));
        g->mnuChiudi_Click();
        QVERIFY(ui.risposteEsaurite());
    }

    // The guard before saving and closing asks while a sibling program counts as running for
    // the test, and only then: the staged install's own program, really running beside the
    // test as the user's open certification program would, changes nothing.
    void theGuardHearsTheTestNotTheMachine() {
        ui.pulisci();
        auto f = nuovaFinestra();
        f->MainActivate(QString());
        const QString stage = QStringLiteral(BV_STAGE_DIR "/Bv420");
        qputenv("BV_MODULI_ATTESA_MS", "3000");
        QVERIFY(proc::AvviaProgramma(stage, {f->Documento().NomeTemp + ".tmp", "1"}) != 0);
        qunsetenv("BV_MODULI_ATTESA_MS");
        QTRY_VERIFY(proc::EseguibileAttivo(stage));
        f->Documento().Update = true;
        ui.scegliFile(dir.filePath("lavori/Guardia.E01"));
        QVERIFY(f->mnuSalva_Click());
        QVERIFY(ui.eventi(ui::EventoUi::Domanda).isEmpty());

        test::ModuliInEsecuzione() = QStringList{QStringLiteral("Bv470")};
        f->Documento().Update = true;
        ui.rispondi(ui::Annulla);
        QVERIFY(!f->mnuSalva_Click());
        QCOMPARE(ui.eventi(ui::EventoUi::Domanda).size(), 1);
        QVERIFY(ui.eventi(ui::EventoUi::Domanda).first().testo.startsWith(
            QStringLiteral("ATTENZIONE! Alcuni moduli secondari risultano ancora in esecuzione.")));
        QVERIFY(f->Documento().Update);
        test::ModuliInEsecuzione().clear();
        f->Documento().Update = false;
        f->mnuChiudi_Click();
        QVERIFY(app.Docs.isEmpty());
        QVERIFY(ui.risposteEsaurite());
        for (int i = 0; i < 100 && proc::EseguibileAttivo(stage); ++i) QTest::qWait(100);
    }

    // The "..." buttons of the municipality and of the category follow their fields in the
    // Tab chain; F4 and Enter in those fields open their windows as the buttons do.
    void municipalityAndCategoryButtonsAndKeys() {
        ui.pulisci();
        auto f = nuovaFinestra();
        f->MainActivate(QString());
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        f->tabJob->setCurrentIndex(PagineLavoro::DatiGenerali);
        TabDatiGenerali* d = f->DatiGenerali();
        QCOMPARE(d->txtForm[cg::Comune]->nextInFocusChain(), static_cast<QWidget*>(d->cmdClima));
        QCOMPARE(d->txtForm[cg::CategoriaDpr412]->nextInFocusChain(), static_cast<QWidget*>(d->cmdDpr412));
        QCOMPARE(d->cmdClima->nextInFocusChain(), static_cast<QWidget*>(d->txtForm[cg::ZonaClimatica]));
        QVERIFY(d->cmdClima->focusPolicy() & Qt::TabFocus);
        QStringList aperte;
        for (const char* nome : {"frmS10DatiClima", "frmS10CatDpr412"})
            app.Registro.Finestre.insert(QString::fromLatin1(nome), [&aperte, nome](QWidget*) { aperte << QString::fromLatin1(nome); });
        f->activateWindow();
        for (Qt::Key tasto : {Qt::Key_F4, Qt::Key_Return}) {
            d->txtForm[cg::Comune]->setFocus();
            QTest::keyClick(d->txtForm[cg::Comune], tasto);
            d->txtForm[cg::CategoriaDpr412]->setFocus();
            QTest::keyClick(d->txtForm[cg::CategoriaDpr412], tasto);
        }
        for (const char* nome : {"frmS10DatiClima", "frmS10CatDpr412"}) app.Registro.Finestre.remove(QString::fromLatin1(nome));
        QCOMPARE(aperte, QStringList({"frmS10DatiClima", "frmS10CatDpr412", "frmS10DatiClima", "frmS10CatDpr412"}));
        test::ChiudiSenzaSalvare(*f);
    }

    // The left bar's commands out of use say why: which calculation to tick in the general
    // data; ticked, the reason goes.
    void leftBarSaysWhyACommandIsOutOfUse() {
        ui.pulisci();
        auto f = nuovaFinestra();
        f->MainActivate(QString());
        TabDatiGenerali* t = f->DatiGenerali();
        t->chkTipoCalcolo[tc::PotenzaInvernale]->setChecked(false);
        t->chkTipoCalcolo[tc::PotenzaEstiva]->setChecked(false);
        QVERIFY(f->ubvBarMenu->NumeroPulsanti() > 7);
        QToolButton* b = f->ubvBarMenu->Pulsante(1);
        QVERIFY(!b->isEnabled());
        QVERIFY2(b->toolTip().contains(QStringLiteral("nei Dati generali spuntare \"Potenza\"")), qPrintable(b->toolTip()));
        QVERIFY(b->toolTip().startsWith(f->ubvBarMenu->SuggerimentoPulsante(1)));
        QToolButton* energia = f->ubvBarMenu->Pulsante(7);
        QVERIFY(!energia->isEnabled());
        QVERIFY2(energia->toolTip().contains(QStringLiteral("\"Energia\" dell'Inverno")), qPrintable(energia->toolTip()));

        t->chkTipoCalcolo[tc::PotenzaInvernale]->setChecked(true);
        t->chkTipoCalcolo[tc::EnergiaInvernale]->setChecked(true);
        QVERIFY(b->isEnabled());
        QCOMPARE(b->toolTip(), f->ubvBarMenu->SuggerimentoPulsante(1));
        QVERIFY(energia->isEnabled());
        QVERIFY(!energia->toolTip().contains(QStringLiteral("Comando non disponibile")));
        ui.rispondi(ui::No);
        f->mnuChiudi_Click();
        QVERIFY(app.Docs.isEmpty());
    }

    // A size stored on a larger screen is reduced to the available area of this one.
    void aStoredSizeLargerThanTheScreenIsReduced() {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        app.WindowState = 0;
        app.MainLeft = 1500;
        app.MainTop = 750;
        app.MainWidth = (area.width() + 600) * 15;
        app.MainHeight = (area.height() + 400) * 15;
        auto f = nuovaFinestra();
        f->FormSize();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        QVERIFY(f->width() <= area.width());
        QVERIFY(f->height() <= area.height());
        QVERIFY(area.contains(f->geometry().topLeft()));
    }

    void closingAChangedJobAsks() {
        ui.pulisci();
        auto f = nuovaFinestra();
        f->MainActivate(QString());
        f->tabJob->setCurrentIndex(PagineLavoro::DatiGenerali);
        QTest::keyClicks(f->DatiGenerali()->txtForm[cg::IndirizzoEdificio], QStringLiteral("via Roma 1"));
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

    // "Dati generali" reached with the keyboard from the list or the tree (Ctrl+Tab or
    // Ctrl+PgDown, as between the pages of any tab control): the page's first field takes the
    // focus, so what is typed next goes into it, not to the tree; Ctrl+Tab again goes back to
    // the list. Changing page on the tab bar itself leaves the focus on the bar, where the
    // arrows go on choosing.
    void generalDataReachedByTheKeyboardTakesWhatIsTyped() {
        ui.pulisci();
        auto f = nuovaFinestra();
        f->MainActivate(QString());
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        QCOMPARE(f->tabJob->currentIndex(), PagineLavoro::Elenco);
        QWidget* elenco = f->lvwJob->VistaAttiva();
        elenco->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), elenco);
        QTest::keyClick(elenco, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(f->tabJob->currentIndex(), PagineLavoro::DatiGenerali);
        QLineEdit* primo = f->DatiGenerali()->txtForm[cg::Edificio];
        QCOMPARE(QApplication::focusWidget(), primo);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Villa Carlotta"));
        QCOMPARE(primo->text(), QStringLiteral("Villa Carlotta"));
        QCOMPARE(f->treJob->ChiaveSelezionata(), QStringLiteral("-Root"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(f->tabJob->currentIndex(), PagineLavoro::Elenco);
        QVERIFY(f->lvwJob->isAncestorOf(QApplication::focusWidget()));
        // From the tree, Ctrl+PgDown: the same.
        f->treJob->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->treJob.get()));
        QTest::keyClick(f->treJob.get(), Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(f->tabJob->currentIndex(), PagineLavoro::DatiGenerali);
        QCOMPARE(QApplication::focusWidget(), primo);
        QTest::keyClick(primo, Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(f->tabJob->currentIndex(), PagineLavoro::Elenco);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(f->tabJob->currentIndex(), PagineLavoro::DatiGenerali);
        QCOMPARE(QApplication::focusWidget(), primo);
        QTest::keyClick(primo, Qt::Key_PageUp, Qt::ControlModifier);
        // On the tab bar the focus stays there.
        f->tabJob->tabBar()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->tabJob->tabBar()));
        QTest::keyClick(f->tabJob->tabBar(), Qt::Key_Right);
        QCOMPARE(f->tabJob->currentIndex(), PagineLavoro::DatiGenerali);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->tabJob->tabBar()));
        test::ChiudiSenzaSalvare(*f);
    }

    // A click on the "Dati generali" tab gives the page the keyboard as Ctrl+Tab does: what
    // is typed next goes into its first field, not to the tree; a click on "Elenco" gives it
    // back to the list.
    void aClickOnTheTabMovesTheKeyboardToThePage() {
        ui.pulisci();
        auto f = nuovaFinestra();
        f->MainActivate(QString());
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        f->treJob->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->treJob.get()));
        QTabBar* schede = f->tabJob->tabBar();
        QTest::mouseClick(schede, Qt::LeftButton, Qt::NoModifier, schede->tabRect(PagineLavoro::DatiGenerali).center());
        QCOMPARE(f->tabJob->currentIndex(), PagineLavoro::DatiGenerali);
        QLineEdit* primo = f->DatiGenerali()->txtForm[cg::Edificio];
        QTRY_COMPARE(QApplication::focusWidget(), primo);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Villa Carlotta"));
        QCOMPARE(primo->text(), QStringLiteral("Villa Carlotta"));
        QTest::mouseClick(schede, Qt::LeftButton, Qt::NoModifier, schede->tabRect(PagineLavoro::Elenco).center());
        QCOMPARE(f->tabJob->currentIndex(), PagineLavoro::Elenco);
        QTRY_VERIFY(f->lvwJob->isAncestorOf(QApplication::focusWidget()));
        test::ChiudiSenzaSalvare(*f);
    }

    // "Categoria DPR 412" keeps one look whatever the state of its page when the general data
    // are shown (at the opening the page is out of use behind the list): with neither the
    // certification nor the diagnosis ticked, the tooltips' colour of the palette in use.
    void theCategoryFieldKeepsOneLook() {
        ui.pulisci();
        auto f = nuovaFinestra();
        f->MainActivate(QString());
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        TabDatiGenerali* t = f->DatiGenerali();
        QLineEdit* categoria = t->txtForm[cg::CategoriaDpr412];
        const QColor c = categoria->palette().color(QPalette::Active, QPalette::ToolTipBase);
        const QString atteso = QStringLiteral("background-color: rgb(%1,%2,%3);").arg(c.red()).arg(c.green()).arg(c.blue());
        for (const int pagina : {PagineLavoro::Elenco, PagineLavoro::DatiGenerali, PagineLavoro::Elenco}) {
            f->tabJob->setCurrentIndex(pagina);
            QCOMPARE(t->isEnabled(), pagina == PagineLavoro::DatiGenerali);
            QVERIFY(t->CaricaDatiGenerali());
            QCOMPARE(categoria->styleSheet(), atteso);
        }
        test::ChiudiSenzaSalvare(*f);
    }

    // Ctrl+S, Ctrl+O and Ctrl+N in the job window save, open and start a job, and the menu
    // shows them beside their entries.
    void theFileKeysSaveOpenAndStartAJob() {
        ui.pulisci();
        auto f = nuovaFinestra();
        f->MainActivate(QString());
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        const std::pair<const char*, const char*> voci[] = {{"mnuNuovo", "Ctrl+N"}, {"mnuApri", "Ctrl+O"}, {"mnuSalva", "Ctrl+S"}};
        for (const auto& [nome, tasto] : voci) {
            QAction* voce = f->Azione(QString::fromLatin1(nome));
            QVERIFY(voce);
            QCOMPARE(voce->shortcut(), QKeySequence(QString::fromLatin1(tasto)));
        }
        // Typed in a field of the general data, Ctrl+S saves the job.
        f->tabJob->setCurrentIndex(PagineLavoro::DatiGenerali);
        QLineEdit* campo = f->DatiGenerali()->txtForm[cg::Edificio];
        campo->setFocus();
        QTest::keyClicks(campo, QStringLiteral("Villa Melzi"));
        const QString file = dir.filePath("lavori/Tasti.E01");
        ui.scegliFile(file);
        QTest::keyClick(campo, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(QFile::exists(file));
        QCOMPARE(f->Documento().NomeLavoro, file);
        QVERIFY(!f->Documento().JobDataUpd);
        // Ctrl+O asks for the job to open (cancelled here); Ctrl+N starts a new job.
        ui.scegliFile(QString());
        QTest::keyClick(f.get(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(ui.eventi(ui::EventoUi::DialogoApri).size(), 1);
        QTest::keyClick(f.get(), Qt::Key_N, Qt::ControlModifier);
        QVERIFY(f->Documento().NomeLavoro != file);
        QVERIFY(!QFileInfo(f->Documento().NomeLavoro).isAbsolute());
        f->mnuChiudi_Click();
        ui.pulisci();
    }

    void anInterruptedJobIsRestoredAtTheNextStart() {
        ui.pulisci();
        const QString file = dir.filePath("lavori/Interrotto.E01");
        {
            auto f = nuovaFinestra();
            nuovoLavoroSalvato(*f, cg::Committente, QStringLiteral("salvato"), file);
            if (QTest::currentTestFailed()) return;
            QTest::keyClicks(f->DatiGenerali()->txtForm[cg::Edificio], QStringLiteral("non salvato"));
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
        QCOMPARE(g->DatiGenerali()->txtForm[cg::Edificio]->text(), QStringLiteral("non salvato"));
        ui.rispondi(ui::No);
        g->mnuChiudi_Click();
    }

    // A job left by an abnormal end with winter power and energy ticked, restored at the next
    // start on an installation without the plans program, the certification program and the
    // regional rules module: their buttons stay out of use, the others follow the job.
    void recoveryLeavesTheMissingProgramsOutOfUse() {
        ui.pulisci();
        QTemporaryDir installazione; // no Bv420, no Bv470
        const QString primaInstallazione = app.PathInstall;
        app.PathInstall = installazione.path() + "/";
        App().ImpostaVersioneModulo(0);
        const QString file = dir.filePath("lavori/Recupero.E01");
        {
            auto f = nuovaFinestra();
            f->MainActivate(QString());
            f->DatiGenerali()->chkTipoCalcolo[tc::PotenzaInvernale]->setChecked(true);
            f->DatiGenerali()->chkTipoCalcolo[tc::EnergiaInvernale]->setChecked(true);
            ui.scegliFile(file);
            QVERIFY(f->mnuSalva_Click());
            QVERIFY(QFile::exists(file));
            QTest::keyClicks(f->DatiGenerali()->txtForm[cg::Edificio], QStringLiteral("non salvato"));
            QString messaggio;
            QVERIFY(f->DatiGenerali()->SaveItem(messaggio));
        }
        app.Docs.clear();
        auto g = nuovaFinestra();
        ui.rispondi(ui::Si);
        g->MainActivate(QString());
        QVERIFY(ui.mostrato(QStringLiteral("SONO STATI INTERROTTI IN MODO ANOMALO.")));
        QCOMPARE(g->Documento().NomeLavoro, file);
        QVERIFY(g->DatiGenerali()->chkTipoCalcolo[tc::EnergiaInvernale]->isChecked());
        ctrl::ubvBar* barra = g->ubvBarMenu;
        QCOMPARE(barra->ChiavePulsante(4), QStringLiteral("4-420"));
        QCOMPARE(barra->ChiavePulsante(8), QStringLiteral("6-480"));
        QVERIFY(!barra->PulsanteAbilitato(4));
        QVERIFY(!barra->PulsanteAbilitato(8));
        QVERIFY(!barra->PulsanteAbilitato(10));
        for (int posizione : {1, 3, 5, 7, 9}) QVERIFY2(barra->PulsanteAbilitato(posizione), qPrintable(QString::number(posizione)));
        ui.rispondi(ui::No);
        g->mnuChiudi_Click();
        app.PathInstall = primaInstallazione;
    }

    // The place of the window: a stored place whose title bar lies on the screen is kept, one
    // off every screen is brought back onto the available area, and the new place is what the
    // settings keep.
    void theWindowIsPlacedOnTheScreen_data() {
        QTest::addColumn<long>("sinistra");
        QTest::addColumn<long>("alto");
        QTest::addColumn<bool>("mantenuto");
        QTest::newRow("stored at 0, 0") << 0L << 0L << true;
        QTest::newRow("on the screen") << 1500L << 750L << true; // 100, 50 pixels
        QTest::newRow("left of every screen") << -60000L << 750L << false;
        QTest::newRow("above every screen") << 1500L << -30000L << false;
        QTest::newRow("far right and below") << 300000L << 200000L << false;
    }
    void theWindowIsPlacedOnTheScreen() {
        QFETCH(long, sinistra);
        QFETCH(long, alto);
        QFETCH(bool, mantenuto);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        app.WindowState = 0;  // a place stored (the first start takes the whole area)
        app.MainLeft = sinistra;
        app.MainTop = alto;
        app.MainWidth = 6000;  // 400 x 300 pixels
        app.MainHeight = 4500;
        auto f = nuovaFinestra();
        f->FormSize();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        const QRect cornice = f->frameGeometry();
        QVERIFY2(area.contains(cornice.topLeft()), qPrintable(QStringLiteral("%1,%2").arg(cornice.left()).arg(cornice.top())));
        QVERIFY(area.contains(f->geometry().topLeft())); // the title bar is not above the screen
        QCOMPARE(f->size(), QSize(400, 300));
        if (mantenuto) QCOMPARE(f->pos(), QPoint(int(sinistra / 15), int(alto / 15)));
        // The settings keep the place the window has now.
        QCOMPARE(app.MainLeft, long(f->pos().x()) * 15);
        QCOMPARE(app.MainTop, long(f->pos().y()) * 15);
    }

    // The left bar and the function area keep the sizes the user drags them to, in the
    // settings file too, and a new window starts with them; the tree's own splitter does not
    // move.
    void paneSizesAreStoredAndRestored() {
        ui.pulisci();
        app.WindowState = 0;
        app.MainLeft = 0;
        app.MainTop = 0;
        app.MainWidth = 12000;
        app.MainHeight = 8580;
        app.TreeType = "1";
        auto f = nuovaFinestra();
        f->MainActivate(QString());
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        auto* barra = f->findChild<QSplitter*>("fraResizeBar");
        auto* albero = f->findChild<QSplitter*>("fraResizeTree");
        auto* funzioni = f->findChild<QSplitter*>("fraResizeFunct");
        QVERIFY(barra && albero && funzioni);
        f->tabJob->setCurrentIndex(PagineLavoro::Elenco);
        QTest::qWait(0);
        // The settings' sizes are applied: 3300 twips are 220 pixels (the left bar's 2100
        // twips are less than its buttons need).
        QCOMPARE(f->treJob->width(), 220);
        QCOMPARE(funzioni->sizes().at(1), 220);

        auto trascina = [](QSplitterHandle* maniglia, const QPoint& spostamento) {
            const QPoint centro = maniglia->rect().center();
            QTest::mousePress(maniglia, Qt::LeftButton, Qt::NoModifier, centro);
            QTest::mouseMove(maniglia, centro + spostamento);
            QTest::mouseRelease(maniglia, Qt::LeftButton, Qt::NoModifier, centro + spostamento);
        };
        const int larghezzaBarra = f->ubvBarMenu->width() + 40;
        trascina(barra->handle(1), QPoint(40, 0));
        QCOMPARE(f->ubvBarMenu->width(), larghezzaBarra);
        QCOMPARE(app.LeftBarWidth, QString::number(larghezzaBarra * 15));
        trascina(funzioni->handle(1), QPoint(0, -30));
        QCOMPARE(funzioni->sizes().at(1), 250);
        QCOMPARE(app.FunctHeight, 3750L);
        trascina(albero->handle(1), QPoint(60, 0));
        QCOMPARE(f->treJob->width(), 220);
        QCOMPARE(app.TreeWidth, QStringLiteral("3300"));

        app.ScriviFileINI(false);
        QCOMPARE(ini::LeggiIni(app.FileIni(), "Options", "LeftBarWidth", ""), QString::number(larghezzaBarra * 15));
        QCOMPARE(ini::LeggiIni(app.FileIni(), "Options", "FunctHeight", ""), QStringLiteral("3750"));
        f->mnuChiudi_Click();
        f.reset();

        auto g = nuovaFinestra();
        g->MainActivate(QString());
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        QCOMPARE(g->ubvBarMenu->width(), larghezzaBarra);
        QCOMPARE(g->findChild<QSplitter*>("fraResizeFunct")->sizes().at(1), 250);
        g->mnuChiudi_Click();
    }

    // The job pane (left bar, tree, title, tabs), hidden until a job is open, is not made
    // with the window: the window is painted first, then the pane is made whole and hidden,
    // and the job opened at start shows it. Used earlier, any of its controls makes it all.
    void theJobPaneIsMadeAfterTheFirstPaint() {
        ui.pulisci();
        struct PrimoDisegno : QObject {
            QWidget* finestra = nullptr;
            int disegni = 0;
            bool riquadroAlPrimo = true;
            std::function<bool()> fatto;
            bool eventFilter(QObject* o, QEvent* e) override {
                if (e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget*>(o)->window() == finestra && disegni++ == 0)
                    riquadroAlPrimo = fatto();
                return false;
            }
        } spia;
        auto f = nuovaFinestra();
        QVERIFY(!f->fraJob.Fatto() && !f->treJob.Fatto() && !f->lvwJob.Fatto() && !f->tabJob.Fatto());
        QVERIFY(!f->findChild<QWidget*>(QStringLiteral("fraJob")));
        spia.finestra = f.get();
        spia.fatto = [&f] { return f->fraJob.Fatto() != nullptr; };
        qApp->installEventFilter(&spia);
        f->MainActivate(QString(), true);
        QVERIFY(!f->fraJob.Fatto());
        QTRY_VERIFY(f->Documento().Conn());
        qApp->removeEventFilter(&spia);
        QVERIFY(spia.disegni > 0);
        QVERIFY(!spia.riquadroAlPrimo);
        QVERIFY(f->fraJob.Fatto() && f->fraJob->isVisible());
        QCOMPARE(f->findChild<ctrl::Albero*>(QStringLiteral("treJob")), f->treJob.Fatto());
        QCOMPARE(f->treJob->Testo(QStringLiteral("-Root")), f->Documento().Caption());
        QVERIFY(!f->treJob->ChiaviFigli(QStringLiteral("-Root")).isEmpty());
        f->mnuChiudi_Click();
        f.reset();

        auto g = nuovaFinestra();
        QVERIFY(g->grdJob.get());
        for (const char* nome : {"fraJob", "treJob", "lvwJob", "grdJob", "tabJob", "lblTitle", "ubvBarMenu", "ubvBarFunzioni",
                                 "fraPreview", "fraStrati", "fraResizeBar", "fraResizeTree", "fraResizeFunct"})
            QVERIFY2(g->findChild<QWidget*>(QString::fromLatin1(nome)), nome);
        QCOMPARE(g->findChild<QWidget*>(QStringLiteral("lvwJob")), static_cast<QWidget*>(g->lvwJob.Fatto()));
        QVERIFY(!g->fraJob->isVisibleTo(g.get()));
    }

    // "Struttura" hides the tree and, pressed again, shows it with its width in the same run.
    void theTreeHiddenComesBackInTheSameRun() {
        ui.pulisci();
        app.TreeType = "1";
        auto f = nuovaFinestra();
        f->MainActivate(QString());
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        QAction* struttura = f->Azione("Folder");
        QVERIFY(struttura->isChecked());
        QVERIFY(f->treJob->isVisible());
        struttura->trigger();
        QVERIFY(!f->treJob->isVisible());
        QVERIFY(!struttura->isChecked());
        QCOMPARE(app.TreeType, QStringLiteral("0"));
        struttura->trigger();
        QVERIFY(f->treJob->isVisible());
        QVERIFY(struttura->isChecked());
        QCOMPARE(app.TreeType, QStringLiteral("1"));
        QCOMPARE(f->treJob->width(), 220);
        f->mnuChiudi_Click();
    }

    // The general-data page in the window of a first start: everything reachable without
    // scrolling sideways, no field without a label, no field squeezed.
    void theGeneralDataPageFitsTheWindow() {
        ui.pulisci();
        app.WindowState = 0;
        app.MainWidth = 12000;
        app.MainHeight = 8580;
        app.TreeType = "1";
        app.TreeWidth = "3300";
        app.LeftBarWidth = "2100";
        auto f = nuovaFinestra();
        f->MainActivate(QString());
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        f->tabJob->setCurrentIndex(PagineLavoro::DatiGenerali);
        QTest::qWait(0);
        TabDatiGenerali* tab = f->DatiGenerali();
        auto* area = qobject_cast<QScrollArea*>(tab->parentWidget()->parentWidget());
        QVERIFY(area);
        QVERIFY(!area->horizontalScrollBar()->isVisible());
        QVERIFY(!tab->txtForm[cg::NonUsato]->isVisibleTo(tab));
        for (int i : {cg::Edificio, cg::IndirizzoEdificio, cg::Committente, cg::IndirizzoCommittente, cg::CategoriaDpr412,
                      cg::Comune, cg::ZonaClimatica, cg::GradiGiorno, cg::TempEsternaLocalita, cg::VariazioneTemp,
                      cg::TempEsternaAdottata, cg::TempInterna})
            QVERIFY2(tab->txtForm[static_cast<size_t>(i)]->width() >= 100, qPrintable(QString::number(i)));
        ui.rispondi(ui::No);
        f->mnuChiudi_Click();
    }

    // The general data of a new job, or of another job opened, are shown from their top,
    // wherever the page of the job before was scrolled to (the window at the size it opens).
    void aNewJobShowsItsGeneralDataFromTheTop() {
        ui.pulisci();
        app.WindowState = 0;
        app.MainWidth = 12000;
        app.MainHeight = 8580;
        auto f = nuovaFinestra();
        f->MainActivate(QString());
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        f->tabJob->setCurrentIndex(PagineLavoro::DatiGenerali);
        QTest::qWait(0);
        auto* area = qobject_cast<QScrollArea*>(f->DatiGenerali()->parentWidget()->parentWidget());
        QVERIFY(area);
        QScrollBar* barra = area->verticalScrollBar();
        QVERIFY2(barra->maximum() > 0, "the page does not scroll at this size");
        barra->setValue(barra->maximum());
        f->mnuNuovo_Click();
        QVERIFY(ui.eventi(ui::EventoUi::Domanda).isEmpty());
        QVERIFY(f->Documento().Conn());
        f->tabJob->setCurrentIndex(PagineLavoro::DatiGenerali);
        QTest::qWait(0);
        QCOMPARE(barra->value(), 0);
        QVERIFY(f->DatiGenerali()->txtForm[cg::Edificio]->visibleRegion().boundingRect().height() > 0);
        ui.rispondi(ui::No);
        f->mnuChiudi_Click();
    }
};

QTEST_MAIN(frmBvJobQTest)
#include "frmBvJobQTest.moc"
