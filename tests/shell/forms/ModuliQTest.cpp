// The job window's left bar, menus and commands that start the sibling programs, with the
// stand-ins of the install folder really started: the command lines they get (recorded by
// the stand-ins), the checks made before a start, the guard asked while one of them still
// runs, and the version query of the regional module. Every program started here is waited
// for before the next case, so no case sees another's program. The install folder is a
// private copy of the staged one (its programs copied, the rest linked): the guard looks for
// the processes of these copies, which only this test starts, so the staged programs the user
// or another test has open change nothing.
#include "platform/controls/Albero.h"
#include "platform/controls/Lista.h"
#include "platform/db/Db.h"
#include "platform/files/File.h"
#include "platform/process/Processo.h"
#include "platform/ui/UiScriptata.h"
#include "shell/ModuliEsterni.h"
#include "shell/PrimoPiano.h"
#include "shell/Programma.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"
#include "shell/forms/FunzioniLavoro.h"
#include "shell/forms/NavigazioneLavoro.h"
#include "shell/forms/TabDatiGenerali.h"
#include "common/ChiudiLavoro.h"
#include "common/Modale.h"
#include "platform/ui/forms/UiQt.h"
#include "shell/forms/frmBvJob.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

using namespace bv;
namespace cg = CampiDatiGenerali;

class ModuliQTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir;
    QTemporaryDir corta{QStringLiteral("/tmp/bvXXXXXX")};
    ui::UiScriptata ui;
    clsBvMain app;
    std::unique_ptr<frmBvJob> f;
    QString sceltaMenu; // the data of the popup entry to choose; "" dismisses the popup

    QString Registro() const { return dir.filePath("registro.txt"); }

    // The starts recorded by the stand-ins: program, working folder, arguments.
    QList<QStringList> Avvii() const {
        QList<QStringList> righe;
        QFile file(Registro());
        if (!file.open(QIODevice::ReadOnly)) return righe;
        for (const QByteArray& riga : file.readAll().split('\n'))
            if (!riga.isEmpty()) righe << QString::fromUtf8(riga).split('\t');
        return righe;
    }
    // Waits until the stand-ins recorded n starts and every one of them ended.
    bool AttendiAvvii(int n) {
        for (int i = 0; i < 100 && Avvii().size() < n; ++i) QTest::qWait(100);
        for (const char* p : {"Bv310", "Bv420", "Bv470", "Bv480"})
            for (int i = 0; ModuloAttivo(QString::fromLatin1(p)); ++i) {
                if (i >= 150) return false;
                QTest::qWait(100);
            }
        return Avvii().size() == n;
    }
    void Svuota() {
        QFile::remove(Registro());
        ui.pulisci();
    }
    QString Segnaposto() const { return f->Documento().NomeTemp + ".tmp"; }
    QStringList Argomenti(const QStringList& avvio) const { return avvio.mid(2); }

    // The private install folder: the sibling programs copied from the staged install, its
    // other files and folders linked. "" when it could not be made.
    QString Installazione() {
        const QDir stage(QStringLiteral(BV_STAGE_DIR));
        const QString cartella = dir.filePath("installazione");
        if (!QDir().mkpath(cartella)) return {};
        for (const QFileInfo& voce : stage.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            const QString arrivo = cartella + "/" + voce.fileName();
            const bool programma = voce.isFile() && voce.isExecutable();
            if (programma ? !QFile::copy(voce.filePath(), arrivo) : !QFile::link(voce.absoluteFilePath(), arrivo)) return {};
            if (programma) QFile::setPermissions(arrivo, voce.permissions());
        }
        return cartella;
    }

    // A working copy made by hand at a path of the given length (placeholder included).
    QString CopiaLunga(int lunghezza) {
        const QString base = corta.path() + "/";
        const int nome = lunghezza - static_cast<int>(base.size()) - 4;
        const QString cartella = base + QString(nome, QLatin1Char('c'));
        QDir().mkpath(cartella);
        QFile(cartella + "/Bv410.mdb").open(QIODevice::WriteOnly);
        QFile(cartella + ".tmp").open(QIODevice::WriteOnly);
        return cartella;
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid() && corta.isValid());
        qputenv("BV_CONFIG_DIR", dir.filePath("config").toUtf8());
        qputenv("BV_TEMP_DIR", dir.filePath("temp").toUtf8());
        qputenv("BV_MODULI_REGISTRO", Registro().toUtf8());
        const QString installazione = Installazione();
        QVERIFY(!installazione.isEmpty());
        app.ImpostaCartellaProgramma(installazione);
        for (const char* p : {"Bv310", "Bv420", "Bv470", "Bv480"}) QVERIFY(QFile::exists(EseguibileModulo(p)));
        QDir().mkpath(dir.filePath("utente"));
        for (const char* file : {"LibEdi.dat", "UsFile.dat"})
            QVERIFY(QFile::copy(app.PathArchUS + file, dir.filePath(QStringLiteral("utente/") + file)));
        app.PathArchUS = dir.filePath("utente") + "/";
        app.PathLavori = dir.path() + "/";
        QVERIFY(ApriArchivi(app));

        f = std::make_unique<frmBvJob>(app);
        f->Termina = [](bool) {};
        f->EseguiMenu = [this](QMenu* menu, const QPoint&) -> QAction* {
            for (QAction* a : menu->actions())
                if (!sceltaMenu.isEmpty() && a->data().toString() == sceltaMenu) {
                    a->trigger();
                    return a;
                }
            return nullptr;
        };
        f->MainActivate(QString());
        QVERIFY(f->Documento().Conn());
        // The commands that need the general data find a municipality and a category.
        f->DatiGenerali()->txtForm[cg::Comune]->setText("COMO");
        f->DatiGenerali()->txtForm[cg::CategoriaDpr412]->setText("E.1 (1)");
    }

    void cleanupTestCase() {
        if (!f) return;
        test::ChiudiSenzaSalvare(*f);
        f.reset();
    }

    void init() {
        Svuota();
        // Opening the job again (after a save) reloads the general-data tab.
        f->DatiGenerali()->txtForm[cg::Comune]->setText("COMO");
        f->DatiGenerali()->txtForm[cg::CategoriaDpr412]->setText("E.1 (1)");
    }

    void leftBarStartsTheCalculationProgramWithItsLetter_data() {
        QTest::addColumn<QString>("chiave");
        QTest::addColumn<QString>("scelta");
        QTest::addColumn<QString>("lettera");
        QTest::newRow("locali non riscaldati") << "3.9-LocaliNR" << "" << "N";
        QTest::newRow("rendimenti") << "5-Rendimenti" << "" << "R";
        QTest::newRow("finestre dai componenti") << "3-Componenti" << "3.6-Serramenti" << "F";
        QTest::newRow("prospetti") << "4.2-Edificio" << "4.2.2-Prospetti" << "E";
        QTest::newRow("volumi") << "4.2-Edificio" << "4.2.4-Volumi" << "V";
        QTest::newRow("locali") << "4.6-Locali" << "4.6.2-LocaliRisc" << "L";
        QTest::newRow("zone") << "4.6-Locali" << "4.6.4-Zone" << "Z";
    }
    void leftBarStartsTheCalculationProgramWithItsLetter() {
        QFETCH(QString, chiave);
        QFETCH(QString, scelta);
        QFETCH(QString, lettera);
        const QString nodo = f->treJob->ChiaveSelezionata();
        f->Documento().JobDataUpd = false;
        f->Documento().Update = false;
        sceltaMenu = scelta;
        f->Navigazione()->BarClick(chiave, true);
        QVERIFY(AttendiAvvii(1));
        const QStringList avvio = Avvii().first();
        QCOMPARE(avvio[0], QStringLiteral("Bv310"));
        QCOMPARE(Argomenti(avvio), QStringList({Segnaposto(), lettera}));
        QCOMPARE(QDir(avvio[1]).canonicalPath(), QDir(files::CartellaTemp()).canonicalPath());
        // Its window, opened and left without saving, changed nothing: the job does not count as
        // changed for the start alone. The tree stays where it was.
        QVERIFY(!f->Documento().ModificheDaSalvare());
        QCOMPARE(f->treJob->ChiaveSelezionata(), nodo);
        QVERIFY(ui.eventi(ui::EventoUi::Messaggio).isEmpty());
    }

    void leftBarShowsNodesAndDismissedPopupsDoNothing_data() {
        QTest::addColumn<QString>("chiave");
        QTest::addColumn<QString>("scelta");
        QTest::addColumn<QString>("nodo");
        QTest::newRow("radice") << "-Root" << "" << "-Root";
        QTest::newRow("muri") << "3.2.2-Pareti" << "" << "3.2.2-Pareti";
        QTest::newRow("ombreggiamenti") << "3.8-Ombreggiamenti" << "" << "3.8-Ombreggiamenti";
        QTest::newRow("pavimenti dai componenti") << "3-Componenti" << "3.2.4-Pavimenti" << "3.2.4-Pavimenti";
        QTest::newRow("ponti termici dai componenti") << "3-Componenti" << "3.4-PontiTer" << "3.4-PontiTer";
        QTest::newRow("piante") << "4-420" << "" << "3.9-Grafico";
        QTest::newRow("componenti chiuso") << "3-Componenti" << "" << "";
        QTest::newRow("edificio chiuso") << "4.2-Edificio" << "" << "";
        QTest::newRow("locali chiuso") << "4.6-Locali" << "" << "";
    }
    void leftBarShowsNodesAndDismissedPopupsDoNothing() {
        QFETCH(QString, chiave);
        QFETCH(QString, scelta);
        QFETCH(QString, nodo);
        f->Navigazione()->NodeClick("3-Componenti");
        sceltaMenu = scelta;
        f->Navigazione()->BarClick(chiave, true);
        QTest::qWait(200);
        QVERIFY(Avvii().isEmpty());
        QCOMPARE(f->Navigazione()->UltimoNodo(), nodo.isEmpty() ? QStringLiteral("3-Componenti") : nodo);
    }

    void leftBarStartsTheCertificationProgramOnThePlaceholderAlone() {
        const QString cartella = f->Documento().NomeTemp;
        QFile::remove(cartella + "/Bv470.mdb");
        f->Navigazione()->BarClick("8-470", true);
        QVERIFY(AttendiAvvii(1));
        const QStringList avvio = Avvii().first();
        QCOMPARE(avvio[0], QStringLiteral("Bv470"));
        QCOMPARE(Argomenti(avvio), QStringList({Segnaposto()}));
        QCOMPARE(QDir(avvio[1]).canonicalPath(), QDir(files::CartellaTemp()).canonicalPath());
        // It keeps its own database in the job's working folder.
        QVERIFY(QFile::exists(cartella + "/Bv470.mdb"));
    }

    void theReportEntryOfTheLeftBarOpensTheReportWindow() {
        int aperture = 0;
        app.Registro.Finestre.insert("frmRT_311", [&](QWidget* padre) {
            QCOMPARE(padre, f.get());
            ++aperture;
        });
        f->Navigazione()->BarClick("7-410RT", true);
        QCOMPARE(aperture, 1);
        app.Registro.Finestre.remove("frmRT_311");
        f->Navigazione()->BarClick("7-410RT", true);
        QVERIFY(ui.mostrato("Videata Relazione Tecnica, non ancora abilitata!"));
    }

    void theLeftBarAndThePrintMenuRequireTheMunicipality() {
        f->DatiGenerali()->txtForm[cg::Comune]->setText("");
        f->Navigazione()->BarClick("5-Rendimenti", true);
        f->mnuStp_Click(VociStampa::RisultatiCalcoli);
        QTest::qWait(200);
        QVERIFY(Avvii().isEmpty());
        QCOMPARE(ui.eventi(ui::EventoUi::Messaggio).size(), 2);
        QVERIFY(ui.mostrato("Occorre prima inserire i dati del comune e/o della categoria DPR 412"));
        f->DatiGenerali()->txtForm[cg::Comune]->setText("COMO");
        f->mnuStp_Click(VociStampa::RisultatiCalcoli);
        QVERIFY(AttendiAvvii(1));
        QCOMPARE(Argomenti(Avvii().first()), QStringList({Segnaposto(), "S"}));
        f->mnuPonderazione_Click();
        QVERIFY(AttendiAvvii(2));
        QCOMPARE(Argomenti(Avvii().last()), QStringList({Segnaposto(), "P"}));
    }

    void thePlansProgramGetsTheSelectedPlansNumber() {
        QCOMPARE(db::EseguiComando(*f->Documento().Conn(),
                                   "INSERT INTO igDatiPiano (ID_PIANO, PIANO, DESCRIZIONE) VALUES (7, 0, 'Terra')", 1),
                 QString());
        f->Navigazione()->NodeClick("3.9-Grafico");
        QCOMPARE(f->lvwJob->ContaElementi(), 1);
        f->lvwJob->DeselezionaTutto();
        EseguiFunzione(app, "BV420", f.get());
        QVERIFY(ui.mostrato("Selezionare nell'elenco il piano da disegnare."));
        f->lvwJob->SelezionaElemento(0);
        EseguiFunzione(app, "BV420", f.get());
        QVERIFY(AttendiAvvii(1));
        QCOMPARE(Avvii().first()[0], QStringLiteral("Bv420"));
        QCOMPARE(Argomenti(Avvii().first()), QStringList({Segnaposto(), "7"}));
    }

    void theGuardAsksWhileASiblingProgramRuns() {
        f->Navigazione()->NodeClick("3.9-Grafico");
        f->lvwJob->SelezionaElemento(0);
        qputenv("BV_MODULI_ATTESA_MS", "4000");
        EseguiFunzione(app, "BV420", f.get());
        qunsetenv("BV_MODULI_ATTESA_MS");
        QVERIFY(ModuloAttivo("Bv420"));

        // A second start of the same program is refused.
        EseguiFunzione(app, "BV420", f.get());
        QVERIFY(ui.mostrato(EseguibileModulo("Bv420") + " - Modulo già attivo"));

        // Save: Cancel (the default) stops it, nothing is saved.
        f->Documento().Update = true;
        ui.rispondi(ui::Annulla);
        QVERIFY(!f->mnuSalva_Click());
        const QString guardia = "ATTENZIONE! Alcuni moduli secondari risultano ancora in esecuzione.\r\r"
                                "Prima di proseguire occorre uscire dai moduli secondari.\r\r"
                                "Premere OK per proseguire comunque\r"
                                "(Attenzione! I dati potrebbero non venire salvati correttamente).";
        QCOMPARE(ui.eventi(ui::EventoUi::Domanda).last().testo, guardia);
        QCOMPARE(ui.eventi(ui::EventoUi::Domanda).last().icona, QLatin1Char('x'));
        QVERIFY(ui.eventi(ui::EventoUi::DialogoSalva).isEmpty());
        QVERIFY(f->Documento().Update);
        // Close, mail and the old-job conversion are stopped the same way.
        ui.rispondi(ui::Annulla);
        f->mnuChiudi_Click();
        QVERIFY(!app.Docs.isEmpty());
        ui.rispondi(ui::Annulla);
        QVERIFY(!f->mnuMail_Click());
        ui.rispondi(ui::Annulla);
        f->mnuVecchiLavori_Click();
        QVERIFY(!app.Docs.isEmpty());
        // OK goes on anyway: the save asks where to save the new job.
        ui.rispondi(ui::Ok);
        ui.scegliFile(dir.filePath("Guardia.E01"));
        QVERIFY(f->mnuSalva_Click());
        QVERIFY(QFile::exists(dir.filePath("Guardia.E01")));
        QVERIFY(ui.risposteEsaurite());

        QVERIFY(AttendiAvvii(1));
        // Nothing runs: no question.
        ui.pulisci();
        f->Documento().Update = true;
        QVERIFY(f->mnuSalva_Click());
        QVERIFY(ui.eventi(ui::EventoUi::Domanda).isEmpty());
    }

    // The guard as it opens on the screen: Return, sent to the control that has the focus,
    // answers Cancel (its default), so the operation does not go on.
    void returnInTheGuardOnTheScreenStops() {
        const ControlloModuli prima =
            ImpostaControlloModuli([](const QString& exe, const QString&) { return exe == EseguibileModulo("Bv470"); });
        ui::UiQt schermo;
        app.Interfaccia = &schermo;
        const auto ripristina = qScopeGuard([&] {
            app.Interfaccia = &ui;
            ImpostaControlloModuli(prima);
        });
        QString testo;
        test::QuandoModale([&](QWidget* w) {
            if (auto* box = qobject_cast<QMessageBox*>(w)) testo = box->text();
            QWidget* fuoco = w->focusWidget();
            QTest::keyClick(fuoco ? fuoco : w, Qt::Key_Return);
            // A box that Return did not close is closed, so that the test goes on and fails.
            QTimer::singleShot(2000, w, [w] {
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) box->done(QMessageBox::Ok);
            });
        });
        const bool fermato = ModuliSecondariAttivi();
        QVERIFY2(testo.startsWith("ATTENZIONE! Alcuni moduli secondari risultano ancora in esecuzione."), qPrintable(testo));
        QVERIFY(fermato);
    }

    // A copy installed elsewhere, and the staged install's own program (the user's, or another
    // test's, open beside this test).
    void aProgramOfTheSameNameInstalledElsewhereDoesNotCount_data() {
        QTest::addColumn<QString>("programma");
        QDir().mkpath(dir.filePath("altrove"));
        const QString copia = dir.filePath("altrove/Bv420");
        if (!QFile::exists(copia) && QFile::copy(EseguibileModulo("Bv420"), copia))
            QFile::setPermissions(copia, QFile::permissions(EseguibileModulo("Bv420")));
        QTest::newRow("altrove") << copia;
        QTest::newRow("installazione condivisa") << QStringLiteral(BV_STAGE_DIR "/Bv420");
    }
    void aProgramOfTheSameNameInstalledElsewhereDoesNotCount() {
        QFETCH(QString, programma);
        QVERIFY(QFile::exists(programma));
        qputenv("BV_MODULI_ATTESA_MS", "3000");
        QVERIFY(proc::AvviaProgramma(programma, {Segnaposto(), "1"}) != 0);
        qunsetenv("BV_MODULI_ATTESA_MS");
        QTRY_VERIFY(proc::EseguibileAttivo(programma));
        QVERIFY(!ModuloAttivo("Bv420"));
        QVERIFY(!ModuliSecondariAttivi());
        f->Documento().Update = true;
        if (f->Documento().NomeLavoro.isEmpty()) ui.scegliFile(dir.filePath("Altrove.E01"));
        QVERIFY(f->mnuSalva_Click());
        QVERIFY(ui.eventi(ui::EventoUi::Domanda).isEmpty());
        for (int i = 0; i < 100 && proc::EseguibileAttivo(programma); ++i) QTest::qWait(100);
        QVERIFY(!proc::EseguibileAttivo(programma));
    }

    // The install's own program at work on another job (a working copy of another copy of the
    // building program) does not hold up this job's save; on this job it does.
    void aSiblingProgramOnAnotherJobDoesNotCount() {
        const QString altro = dir.filePath("altrolavoro/E01altro");
        QVERIFY(QDir().mkpath(altro));
        QFile(altro + ".tmp").open(QIODevice::WriteOnly);
        // A working folder the program accepts: it stays running for the wait asked below.
        QFile(altro + "/Bv410.mdb").open(QIODevice::WriteOnly);
        const QString programma = EseguibileModulo("Bv420");
        qputenv("BV_MODULI_ATTESA_MS", "3000");
        QVERIFY(proc::AvviaProgramma(programma, {altro + ".tmp", "1"}) != 0);
        qunsetenv("BV_MODULI_ATTESA_MS");
        QTRY_VERIFY(ModuloAttivo("Bv420"));
        QVERIFY(ModuloAttivoSulLavoro("Bv420", altro));
        QVERIFY(!ModuloAttivoSulLavoro("Bv420", f->Documento().NomeTemp));
        ui.pulisci();
        QVERIFY(!ModuliSecondariAttivi());
        f->Documento().Update = true;
        if (f->Documento().NomeLavoro.isEmpty() || f->Documento().Nuovo) ui.scegliFile(dir.filePath("AltroLavoro.E01"));
        QVERIFY(f->mnuSalva_Click());
        QVERIFY(ui.eventi(ui::EventoUi::Domanda).isEmpty());
        for (int i = 0; i < 100 && ModuloAttivo("Bv420"); ++i) QTest::qWait(100);
        QVERIFY(!ModuloAttivo("Bv420"));
    }

    // The calculation and certification programs at work on another job (of another copy of the
    // building program) do not hold up this job's: as the process table answers, only a program
    // started on this job's placeholder is this job's.
    void aProgramOnAnotherJobDoesNotHoldUpThisJobsStart_data() {
        QTest::addColumn<QString>("programma");
        QTest::addColumn<QString>("chiave");
        QTest::addColumn<bool>("questoLavoro");
        QTest::newRow("calcolo, altro lavoro") << "Bv310" << "5-Rendimenti" << false;
        QTest::newRow("calcolo, questo lavoro") << "Bv310" << "5-Rendimenti" << true;
        QTest::newRow("certificazione, altro lavoro") << "Bv470" << "8-470" << false;
        QTest::newRow("certificazione, questo lavoro") << "Bv470" << "8-470" << true;
    }
    void aProgramOnAnotherJobDoesNotHoldUpThisJobsStart() {
        QFETCH(QString, programma);
        QFETCH(QString, chiave);
        QFETCH(bool, questoLavoro);
        // The process table: the program runs, started on that placeholder.
        const QString altro = dir.filePath("altrolavoro/E01altro.tmp");
        const QString suQuale = questoLavoro ? Segnaposto() : altro;
        const ControlloModuli prima = ImpostaControlloModuli([&](const QString& exe, const QString& segnaposto) {
            return exe == EseguibileModulo(programma) && (segnaposto.isEmpty() || segnaposto == suQuale);
        });
        const auto ripristina = qScopeGuard([&] { ImpostaControlloModuli(prima); });
        f->Navigazione()->BarClick(chiave, true);
        const QString giaAttivo = EseguibileModulo(programma) + " - Modulo già attivo";
        if (questoLavoro) {
            QVERIFY(ui.mostrato(giaAttivo));
            QTest::qWait(200);
            QVERIFY(Avvii().isEmpty());
            return;
        }
        QVERIFY(!ui.mostrato(giaAttivo));
        ImpostaControlloModuli(prima);
        QVERIFY(AttendiAvvii(1));
        QCOMPARE(Avvii().first()[0], programma);
        QCOMPARE(Argomenti(Avvii().first()).value(0), Segnaposto());
    }

    // The same with the calculation program really at work on another job's copy (its
    // recalculation letter, held by the wait the stand-ins take): this job's calculation starts.
    void theCalculationProgramRunningOnAnotherJobLetsThisJobsStart() {
        const QString altro = dir.filePath("altrolavoro2/E01altro");
        QVERIFY(QDir().mkpath(altro));
        QFile(altro + ".tmp").open(QIODevice::WriteOnly);
        QFile(altro + "/Bv410.mdb").open(QIODevice::WriteOnly);
        qputenv("BV_MODULI_ATTESA_MS", "4000");
        const qint64 pid = proc::AvviaProgramma(EseguibileModulo("Bv310"), {altro + ".tmp", "T"});
        qunsetenv("BV_MODULI_ATTESA_MS");
        QVERIFY(pid != 0);
        QTRY_VERIFY_WITH_TIMEOUT(ModuloAttivoSulLavoro("Bv310", altro), 5000);
        QVERIFY(ModuloAttivo("Bv310"));
        QVERIFY(!ModuloAttivoSulLavoro("Bv310", f->Documento().NomeTemp));
        f->Navigazione()->BarClick("5-Rendimenti", true);
        QVERIFY(!ui.mostrato(EseguibileModulo("Bv310") + " - Modulo già attivo"));
        QVERIFY(AttendiAvvii(2));
        QStringList segnaposti;
        for (const QStringList& avvio : Avvii()) segnaposti << Argomenti(avvio).value(0);
        segnaposti.sort();
        QStringList attesi{altro + ".tmp", Segnaposto()};
        attesi.sort();
        QCOMPARE(segnaposti, attesi);
    }

    // Printing the results and opening the certification program, with nothing changed in
    // either, leave the job as it was saved: closing it asks nothing. A program that does
    // change the working copy (its database written by another connection, as the programs
    // write it) makes the job one to save.
    void printingOrOpeningTheCertificationAloneLeaveTheJobUnchanged() {
        // The job saved with its municipality and category (the print needs them; the tab shows
        // them again after the save) and its certification database, which its first opening
        // makes.
        QCOMPARE(db::EseguiComando(*f->Documento().Conn(), "UPDATE Dati_Comune SET Comune='COMO'", 1), QString());
        QCOMPARE(db::EseguiComando(*f->Documento().Conn(), "UPDATE Dati_Edificio SET Categ_DPR412='E.1 (1)'", 1), QString());
        f->Documento().Update = true;
        f->Navigazione()->BarClick("8-470", true);
        QVERIFY(AttendiAvvii(1));
        if (f->Documento().Nuovo) ui.scegliFile(dir.filePath("Stampa.E01"));
        QVERIFY(f->mnuSalva_Click());
        const QString file = f->Documento().NomeLavoro;
        QVERIFY(!f->Documento().ModificheDaSalvare());

        // The results printed: the job not computed, the program says so and writes nothing.
        f->mnuStp_Click(VociStampa::RisultatiCalcoli);
        QVERIFY(AttendiAvvii(2));
        QCOMPARE(Argomenti(Avvii().last()), QStringList({Segnaposto(), "S"}));
        QVERIFY(!f->Documento().ModificheDaSalvare());
        // The certification program opened and closed again: its import and its write-back find
        // the two databases agreeing.
        f->Navigazione()->BarClick("8-470", true);
        QVERIFY(AttendiAvvii(3));
        QCOMPARE(Avvii().last()[0], QStringLiteral("Bv470"));
        QVERIFY(!f->Documento().ModificheDaSalvare());
        ui.pulisci();
        f->mnuChiudi_Click();
        QVERIFY(app.Docs.isEmpty());
        QVERIFY2(ui.eventi(ui::EventoUi::Domanda).isEmpty(), qPrintable(ui.eventi(ui::EventoUi::Domanda).value(0).testo));

        // Opened again: a program that writes into the job's database while it works.
        MostraEsito(f->Documento().ApriLavoro(file, *f));
        QVERIFY(f->Documento().Conn());
        QVERIFY(!f->Documento().ModificheDaSalvare());
        qputenv("BV_MODULI_ATTESA_MS", "2000");
        f->Navigazione()->BarClick("8-470", true);
        qunsetenv("BV_MODULI_ATTESA_MS");
        {
            db::Database altro;
            QCOMPARE(db::ApriDatabase(altro, f->Documento().NomeTemp + "/Bv410.mdb", false), db::DatabaseAperto);
            QCOMPARE(db::EseguiComando(altro, "UPDATE Dati_Edificio SET NL_Costruttore='Impresa Rossi'", 1), QString());
        }
        QVERIFY(AttendiAvvii(4));
        ui.pulisci();
        ui.rispondi(ui::Annulla);
        f->mnuChiudi_Click();
        QCOMPARE(ui.eventi(ui::EventoUi::Domanda).size(), 1);
        QVERIFY(ui.eventi(ui::EventoUi::Domanda).first().testo.endsWith("Salvare le modifiche apportate ?"));
        QVERIFY(!app.Docs.isEmpty());
        // Its general-data record read again: what the program wrote.
        QCOMPARE(f->Documento().JobData("NL_Costruttore").toString(), QStringLiteral("Impresa Rossi"));
        QVERIFY(f->mnuSalva_Click());
        QVERIFY(!f->Documento().ModificheDaSalvare());
    }

    // The calculation program shows its windows through the window program beside it: it
    // stays, with its own executable and the job's placeholder as its argument, as long as
    // the window program runs, and ends with it; the window program never outlives it. One
    // start is recorded, the calculation program's.
    void theCalculationProgramStaysWhileItsWindowsRunAndTheyEndWithIt() {
        const QString finestre = QFileInfo(EseguibileModulo("Bv310")).absolutePath() + "/Bv310Finestre";
        const auto finestreAttive = [&] { return proc::EseguibileAttivoSu(finestre, Segnaposto()); };
        const auto calcoloAttivo = [&] { return ModuloAttivoSulLavoro("Bv310", f->Documento().NomeTemp); };
        // The window letter lasts while its program stays (the stand-in's wait): the
        // calculation program is seen on the job throughout, and ends when its windows end.
        qputenv("BV_MODULI_ATTESA_MS", "3000");
        QVERIFY(proc::AvviaProgramma(EseguibileModulo("Bv310"), {Segnaposto(), "R"}) != 0);
        qunsetenv("BV_MODULI_ATTESA_MS");
        QTRY_VERIFY_WITH_TIMEOUT(finestreAttive(), 5000);
        // Looked at in this order, the calculation program gone while its windows still run
        // would be seen.
        for (;;) {
            const bool calcolo = calcoloAttivo();
            const bool aperte = finestreAttive();
            QVERIFY(calcolo || !aperte);
            if (!aperte) break;
            QTest::qWait(50);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!calcoloAttivo(), 5000);
        QCOMPARE(Avvii().size(), 1);
        QCOMPARE(Avvii().first()[0], QStringLiteral("Bv310"));
        QCOMPARE(Argomenti(Avvii().first()), QStringList({Segnaposto(), "R"}));

        // The calculation program killed while its windows are up: they end too.
        qputenv("BV_MODULI_ATTESA_MS", "60000");
        const qint64 pid = proc::AvviaProgramma(EseguibileModulo("Bv310"), {Segnaposto(), "Z"});
        qunsetenv("BV_MODULI_ATTESA_MS");
        QVERIFY(pid != 0);
        QTRY_VERIFY_WITH_TIMEOUT(finestreAttive(), 5000);
        QCOMPARE(::kill(static_cast<pid_t>(pid), SIGKILL), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!calcoloAttivo(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!finestreAttive(), 5000);
        QCOMPARE(Avvii().size(), 2);
    }

    void theCalculationProgramIsNotStartedTwice() {
        qputenv("BV_MODULI_ATTESA_MS", "3000");
        f->Navigazione()->BarClick("5-Rendimenti", true);
        qunsetenv("BV_MODULI_ATTESA_MS");
        QTRY_VERIFY_WITH_TIMEOUT(ModuloAttivo("Bv310"), 5000);
        f->Navigazione()->BarClick("5-Rendimenti", true);
        QVERIFY(ui.mostrato(EseguibileModulo("Bv310") + " - Modulo già attivo"));
        QVERIFY(AttendiAvvii(1));
    }

    // The certification program clicked again while it runs: it is named, and asked to come
    // forward (it watches its signal file).
    void theCertificationProgramClickedAgainComesForward() {
        QFile::remove(FilePrimoPiano("Bv470"));
        qputenv("BV_MODULI_ATTESA_MS", "4000");
        f->Navigazione()->BarClick("8-470", true);
        qunsetenv("BV_MODULI_ATTESA_MS");
        QTRY_VERIFY_WITH_TIMEOUT(ModuloAttivo("Bv470"), 5000);
        f->Navigazione()->BarClick("8-470", true);
        QVERIFY(ui.mostrato(EseguibileModulo("Bv470") + " - Modulo già attivo"));
        QVERIFY(QFile::exists(FilePrimoPiano("Bv470")));
        QVERIFY(AttendiAvvii(1));
        QTRY_VERIFY_WITH_TIMEOUT(!ModuloAttivo("Bv470"), 10000);
    }

    void aWaitedStartReturnsWhenTheProgramHasEnded() {
        qputenv("BV_MODULI_ATTESA_MS", "1500");
        QElapsedTimer tempo;
        tempo.start();
        AvviaModulo(f->Documento().NomeTemp, "Bv310", "T", true, true);
        qunsetenv("BV_MODULI_ATTESA_MS");
        QVERIFY(tempo.elapsed() >= 1400);
        QVERIFY(!ModuloAttivo("Bv310"));
        QCOMPARE(Avvii().size(), 1);
        QCOMPARE(Argomenti(Avvii().first()), QStringList({Segnaposto(), "T"}));
    }

    void startsAreRefusedWithoutAProgramOrAUsableJob() {
        // An empty, relative or missing working copy is never handed to a program.
        for (const QString& cartella : {QString(), QStringLiteral("relativa"), dir.filePath("mancante")}) {
            ui.pulisci();
            AvviaModulo(cartella, "Bv310", "F", true, false);
            QCOMPARE(ui.messaggi(), QStringList({"Lavoro non trovato\r\n" + (cartella.isEmpty() ? QString() : cartella + ".tmp")}));
        }
        const QString installazione = app.PathInstall;
        app.PathInstall = dir.filePath("vuota") + "/";
        ui.pulisci();
        AvviaModulo(f->Documento().NomeTemp, "Bv420", "1", false, false);
        QCOMPARE(ui.messaggi(), QStringList({"Modulo di BV410 non installato correttamente\r\n" + app.PathInstall + "Bv420"}));
        app.PathInstall = installazione;
        QTest::qWait(200);
        QVERIFY(Avvii().isEmpty());
    }

    void theCalculationProgramWarnsAboutLongJobPathsAndStartsAllTheSame() {
        struct Caso { int lunghezza; QString messaggio; };
        const Caso casi[] = {
            {58, QString()},
            {60, "Attenzione!\r\nPer l'uso dell'input grafico, percorso del lavoro troppo annidato (60; max 58)"},
            {65, "Attenzione!\r\nPer l'uso dell'input grafico, percorso del lavoro troppo annidato (65; max 58)"},
            {66, "Percorso del lavoro troppo annidato ( 66; max 65)"},
        };
        int avvii = 0;
        for (const Caso& c : casi) {
            ui.pulisci();
            const QString cartella = CopiaLunga(c.lunghezza);
            QCOMPARE((cartella + ".tmp").size(), c.lunghezza);
            AvviaModulo(cartella, "Bv310", "F", true, false);
            QCOMPARE(ui.messaggi(), c.messaggio.isEmpty() ? QStringList() : QStringList({c.messaggio}));
            QVERIFY(AttendiAvvii(++avvii));
            QCOMPARE(Argomenti(Avvii().last()), QStringList({cartella + ".tmp", "F"}));
        }
    }

    void theStandInsCheckTheirCommandLine() {
        const QString segnaposto = Segnaposto();
        struct Caso { const char* programma; QStringList argomenti; int codice; };
        const Caso casi[] = {
            {"Bv310", {segnaposto, "F"}, 0},
            {"Bv310", {segnaposto + "|R"}, 0},
            {"Bv310", {segnaposto, "D"}, 0},
            {"Bv310", {segnaposto, "H"}, 0},
            {"Bv310", {segnaposto, "Q"}, 2},
            {"Bv310", {dir.filePath("nessuno.tmp"), "F"}, 2},
            {"Bv420", {segnaposto, "12"}, 0},
            {"Bv420", {segnaposto}, 0},
            {"Bv420", {segnaposto, "1; rm -rf"}, 2},
            {"Bv420", {}, 2},
        };
        for (const Caso& c : casi) {
            const proc::RisultatoAttesa r = proc::AvviaEAttendi(EseguibileModulo(c.programma), c.argomenti, QString(), 15);
            QCOMPARE(r.esito, proc::EsitoAttesa::Terminato);
            QCOMPARE(r.codiceUscita, c.codice);
        }
    }

    void theRegionalModuleReportsItsVersion_data() {
        QTest::addColumn<QByteArray>("scritto");
        QTest::addColumn<int>("versione");
        QTest::addColumn<bool>("messaggio");
        QTest::newRow("modulo consegnato") << QByteArray() << 2 << false;
        QTest::newRow("altra versione") << QByteArray("1") << 1 << false;
        QTest::newRow("numero e altro") << QByteArray("17 ; extra") << 17 << false;
        QTest::newRow("non un numero") << QByteArray("abc") << 0 << true;
        QTest::newRow("fuori misura") << QByteArray("300") << 0 << true;
        QTest::newRow("vuoto") << QByteArray(" ") << 0 << true;
    }
    void theRegionalModuleReportsItsVersion() {
        QFETCH(QByteArray, scritto);
        QFETCH(int, versione);
        QFETCH(bool, messaggio);
        if (!scritto.isEmpty()) qputenv("BV480_VERSIONE", scritto);
        QCOMPARE(VersioneModuloRegionale(), versione);
        qunsetenv("BV480_VERSIONE");
        QCOMPARE(ui.mostrato("Impossibile verificare versione Modulo BV480"), messaggio);
        QCOMPARE(Avvii().size(), 1);
        QCOMPARE(Avvii().first()[0], QStringLiteral("Bv480"));
        // The answer file is a new temporary file, gone afterwards.
        const QStringList argomenti = Argomenti(Avvii().first());
        QCOMPARE(argomenti.size(), 1);
        QVERIFY(QFileInfo(argomenti[0]).fileName().startsWith("E07"));
        QVERIFY(!QFile::exists(argomenti[0]));
    }

    void aSilentRegionalModuleCountsAsVersion0AfterTheTimeLimit() {
        qputenv("BV_MODULI_ATTESA_MS", "8000");
        QElapsedTimer tempo;
        tempo.start();
        QCOMPARE(VersioneModuloRegionale(1), 0);
        qunsetenv("BV_MODULI_ATTESA_MS");
        QVERIFY(tempo.elapsed() < 6000);
        QVERIFY(ui.mostrato("Il Modulo BV480 non ha risposto entro 1 secondi"));
        QVERIFY(!ModuloAttivo("Bv480"));
        QVERIFY(QDir(files::CartellaTemp()).entryList({"E07*"}, QDir::Files).isEmpty());
    }

    void aMissingRegionalModuleIsVersion0WithoutAWord() {
        const QString installazione = app.PathInstall;
        app.PathInstall = dir.filePath("vuota") + "/";
        QCOMPARE(VersioneModuloRegionale(), 0);
        app.PathInstall = installazione;
        QVERIFY(ui.eventi().isEmpty());
    }
};

QTEST_MAIN(ModuliQTest)
#include "ModuliQTest.moc"
