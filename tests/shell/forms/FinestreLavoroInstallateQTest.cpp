// The library browser, its item editor and the studio-data dialog of the job window on the
// data exactly as the install ships them (the staged archives, copies of the user's ones, a
// job from the shipped master; no row added by these tests except through the windows).
#include "common/Modale.h"
#include "common/ProgrammaProva.h"
#include "platform/controls/Lista.h"
#include "platform/db/Db.h"
#include "platform/ui/UiScriptata.h"
#include "shell/LibrerieEdificio.h"
#include "shell/Programma.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"
#include "shell/forms/frmArchivi.h"
#include "common/ChiudiLavoro.h"
#include "shell/forms/frmBvJob.h"
#include "shell/forms/frmIArchivi.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using namespace bv;
namespace ce = CampiElementoArchivio;

class FinestreLavoroInstallateQTest : public QObject {
    Q_OBJECT
private:
    // The building program on the staged install, with private folders and archives.
    test::ProgrammaProva programma;
    ui::UiScriptata& ui = programma.ui;
    clsBvMain& app = programma.app;

    static QStringList Testi(const ctrl::Lista& lista) {
        QStringList t;
        for (int r = 0; r < lista.ContaElementi(); ++r) t << lista.Testo(r, 0);
        return t;
    }

private slots:
    void initTestCase() {
        QVERIFY2(programma.Pronto(), qPrintable(programma.Errore()));
    }
    void init() { ui.pulisci(); }

    // Every library of the "Librerie" menu opens on the shipped archives without a message:
    // a library whose table ships rows lists them (with an index, those of its first entry:
    // the municipalities wait for a province to be chosen), one shipped empty lists nothing.
    void everyLibraryOfTheMenuOpens_data() {
        QTest::addColumn<QString>("archivio");
        for (const char* a : {"Lib_Finestre", "PontiT_7357", "PontiT_14683", "ComuniU", "Comuni", "LocRiferInv", "LocRiferEst",
                              "Lib_Fin_F_trasm", "Lib_Fin_F_tend", "Lib_Fin_R_schermi", "Lib_Fin_R_interc", "Lib_Fin_K_dist",
                              "Lib_Fin_K_PT", "Lib_Fin_K_vetri", "Lib_Fin_U_telai"})
            QTest::newRow(a) << QString::fromLatin1(a);
    }
    void everyLibraryOfTheMenuOpens() {
        QFETCH(QString, archivio);
        const Libreria l = DefinizioneLibreria(archivio);
        QVERIFY(l.gestita);
        db::Database* d = DatabaseLibreria(l);
        QVERIFY(d && d->Aperto());
        const double righe = db::LeggiNumero(*d, QStringLiteral("SELECT COUNT(*) FROM ") + l.tabella);
        frmArchivi b(app);
        b.show();
        b.SetArchivio(archivio);
        QVERIFY2(ui.eventi().isEmpty(), qPrintable(ui.messaggi().join('|')));
        if (righe > 0) {
            if (!l.layoutIndice.isEmpty()) {
                QVERIFY(b.lvwIndice->ContaElementi() > 0);
                b.SceltaIndice(0);
            }
            QVERIFY2(b.lvwForm->ContaElementi() > 0, qPrintable(QString::number(righe)));
            QVERIFY(!b.lblVuota->isVisibleTo(&b));
        } else {
            QCOMPARE(b.lvwForm->ContaElementi(), 0);
        }
    }

    // A user's solar transmission factor added through "Nuovo" of the browser: the editor
    // opens empty, "Esci" saves it as a user row, the browser lists it beside the six
    // shipped ones.
    void aUserRowAddedToAShippedLibrary() {
        const double consegnate = db::LeggiNumero(App().conLib, "SELECT COUNT(*) FROM Lib_Fin_F_trasm");
        QVERIFY(consegnate > 0);
        frmArchivi b(app);
        b.show();
        b.SetArchivio(QStringLiteral("Lib_Fin_F_trasm"));
        QCOMPARE(b.lvwForm->ContaElementi(), static_cast<int>(consegnate));
        bool aperto = false;
        test::QuandoModale([&](QWidget* w) {
            auto* e = qobject_cast<frmIArchivi*>(w);
            if (!e) {
                w->close();
                return;
            }
            aperto = e->txtField[ce::Descrizione]->text().isEmpty() && !e->txtField[ce::Descrizione]->isReadOnly();
            e->txtField[ce::Descrizione]->setText(QStringLiteral("Vetro selettivo dell'utente"));
            e->txtField[ce::Valore]->setText(QStringLiteral("0,45"));
            ItemAction(QStringLiteral("Exit"), e, e->Lista);
            if (e->isVisible()) e->close();
        });
        b.Funzioni(QStringLiteral("New"));
        QVERIFY(aperto);
        QVERIFY2(ui.messaggi().isEmpty(), qPrintable(ui.messaggi().join('|')));
        QCOMPARE(db::LeggiNumero(App().conLib, "SELECT Val FROM Lib_Fin_F_trasm WHERE Descrizione='Vetro selettivo dell''utente'"), 0.45);
        QCOMPARE(db::LeggiNumero(App().conLib, "SELECT Upd FROM Lib_Fin_F_trasm WHERE Descrizione='Vetro selettivo dell''utente'"), 1.0);
        QCOMPARE(b.lvwForm->ContaElementi(), static_cast<int>(consegnate) + 1);
        QVERIFY(Testi(*b.lvwForm).contains(QStringLiteral("Vetro selettivo dell'utente")));
    }

    // "Dati Studio" for a new user (settings without studio data): the dialog opens at its own
    // size with the focus in the studio's name, every field one to type in; the studio data
    // typed with the keys and confirmed with Return go into the job, into the settings (read
    // again at the next start, by both programs) and onto the splash.
    void studioDataTypedOnceAreKept() {
        QCOMPARE(app.StudioNome, QString());
        QVERIFY(!app.StudioLibero);
        auto f = std::make_unique<frmBvJob>(app);
        f->Termina = [](bool) {};
        f->MainActivate(QString());
        QVERIFY(f->Documento().Conn());
        bool aperto = false;
        QStringList nonScrivibili;
        test::QuandoModale([&](QWidget* w) {
            const auto campi = w->findChildren<QLineEdit*>();
            w->activateWindow();
            aperto = w->windowTitle() == QStringLiteral("Dati Studio") && campi.size() == 3 && w->focusWidget() == campi.value(0);
            for (const QLineEdit* c : campi)
                if (c->isReadOnly() || c->palette().color(QPalette::Base) == c->palette().color(QPalette::Window))
                    nonScrivibili << c->text();
            // Every key to the control that has the focus in the dialog.
            auto tasto = [w](Qt::Key k) {
                if (QWidget* fuoco = w->focusWidget()) QTest::keyClick(fuoco, k);
            };
            auto scrivi = [w](const QString& testo) {
                if (QWidget* fuoco = w->focusWidget()) QTest::keyClicks(fuoco, testo);
            };
            scrivi(QStringLiteral("Studio Bianchi"));
            tasto(Qt::Key_Tab);
            scrivi(QStringLiteral("via Roma 1, Bologna"));
            tasto(Qt::Key_Tab);
            scrivi(QStringLiteral("051 123456"));
            tasto(Qt::Key_Return);
            if (w->isVisible()) w->close();
        });
        f->mnuStudio_Click();
        QVERIFY(aperto);
        QVERIFY2(nonScrivibili.isEmpty(), qPrintable(nonScrivibili.join('|')));
        QCOMPARE(f->Documento().JobData("Studio").toString(), QStringLiteral("Studio Bianchi"));
        QCOMPARE(f->Documento().JobData("IndStudio").toString(), QStringLiteral("via Roma 1, Bologna"));
        QVERIFY(f->Documento().Update);
        QVERIFY(ui.messaggi().isEmpty());
        QCOMPARE(app.StudioNome, QStringLiteral("Studio Bianchi"));
        QCOMPARE(app.StudioIndirizzo, QStringLiteral("via Roma 1, Bologna"));
        QCOMPARE(app.StudioNumero, QStringLiteral("051 123456"));
        // Kept in the settings file at once.
        const clsBvMain::DatiStudio letti = clsBvMain::LeggiStudio(app.FileIni());
        QCOMPARE(letti.nome, QStringLiteral("Studio Bianchi"));
        QCOMPARE(letti.indirizzo, QStringLiteral("via Roma 1, Bologna"));
        QCOMPARE(letti.numero, QStringLiteral("051 123456"));
        QVERIFY(!letti.libero);
        // The splash and the about box show them.
        const QString splash = frmBvJob::TestoInformazioni(app);
        for (const char* riga : {"Studio Bianchi", "via Roma 1, Bologna", "051 123456"})
            QVERIFY2(splash.contains(QString::fromUtf8(riga)), qPrintable(splash));
        // The next job takes them without a word.
        test::ChiudiSenzaSalvare(*f);
        f->mnuNuovo_Click();
        QVERIFY(f->Documento().Conn());
        QCOMPARE(f->Documento().UsrNome(), QStringLiteral("Studio Bianchi"));
        QCOMPARE(f->Documento().UsrInd(), QStringLiteral("via Roma 1, Bologna"));

        // A job with a studio of its own: its name and address shown and changed for the job
        // alone; the studio's own data stay.
        app.StudioLibero = true;
        QStringList mostrati;
        test::QuandoModale([&](QWidget* w) {
            const auto campi = w->findChildren<QLineEdit*>();
            auto* pulsanti = w->findChild<QDialogButtonBox*>();
            if (campi.size() != 3 || !pulsanti) {
                w->close();
                return;
            }
            mostrati = QStringList{campi[0]->text(), campi[1]->text()};
            campi[0]->setText(QStringLiteral("Studio Verdi"));
            campi[1]->setText(QStringLiteral("via Po 2, Torino"));
            pulsanti->button(QDialogButtonBox::Ok)->click();
        });
        f->mnuStudio_Click();
        QCOMPARE(mostrati, QStringList({"Studio Bianchi", "via Roma 1, Bologna"}));
        QCOMPARE(f->Documento().JobData("Studio").toString(), QStringLiteral("Studio Verdi"));
        QCOMPARE(f->Documento().JobData("IndStudio").toString(), QStringLiteral("via Po 2, Torino"));
        QCOMPARE(app.StudioNome, QStringLiteral("Studio Bianchi"));
        QCOMPARE(clsBvMain::LeggiStudio(app.FileIni()).nome, QStringLiteral("Studio Bianchi"));
        QVERIFY(clsBvMain::LeggiStudio(app.FileIni()).libero);
        app.StudioLibero = false;
        app.StudioNome = app.StudioIndirizzo = app.StudioNumero = QString();
        app.ScriviFileINI(false);
        test::ChiudiSenzaSalvare(*f);
        f->close();
    }
};

QTEST_MAIN(FinestreLavoroInstallateQTest)
#include "FinestreLavoroInstallateQTest.moc"
