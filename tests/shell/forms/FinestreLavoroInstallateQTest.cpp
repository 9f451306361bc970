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

    // "Dati Studio" of a new job: the dialog of the job window takes the studio's name and
    // address, OK puts them in the job; where the settings keep the studio data for every job,
    // the dialog shows the studio's own, read only.
    void studioDataOfANewJob() {
        auto f = std::make_unique<frmBvJob>(app);
        f->Termina = [](bool) {};
        f->MainActivate(QString());
        QVERIFY(f->Documento().Conn());
        app.StudioLibero = true; // the studio data may change per job
        bool aperto = false;
        test::QuandoModale([&aperto](QWidget* w) {
            const auto campi = w->findChildren<QLineEdit*>();
            auto* pulsanti = w->findChild<QDialogButtonBox*>();
            if (campi.size() != 2 || !pulsanti) {
                w->close();
                return;
            }
            aperto = w->windowTitle() == QStringLiteral("Dati Studio");
            // Free per job: the fields look as fields to type in.
            for (const QLineEdit* c : campi)
                if (c->palette().color(QPalette::Base) == c->palette().color(QPalette::Window)) aperto = false;
            campi[0]->setText(QStringLiteral("Studio Bianchi"));
            campi[1]->setText(QStringLiteral("via Roma 1, Bologna"));
            pulsanti->button(QDialogButtonBox::Ok)->click();
        });
        f->mnuStudio_Click();
        QVERIFY(aperto);
        QCOMPARE(f->Documento().JobData("Studio").toString(), QStringLiteral("Studio Bianchi"));
        QCOMPARE(f->Documento().JobData("IndStudio").toString(), QStringLiteral("via Roma 1, Bologna"));
        QVERIFY(f->Documento().Update);
        QVERIFY(ui.messaggi().isEmpty());

        // Not free per job: the dialog shows the studio's own data, which cannot be changed
        // there, and OK gives them to the job.
        app.StudioLibero = false;
        app.StudioNome = QStringLiteral("Studio Centrale");
        app.StudioIndirizzo = QStringLiteral("via Po 2, Torino");
        QStringList mostrati;
        bool modificabili = true;
        test::QuandoModale([&](QWidget* w) {
            const auto campi = w->findChildren<QLineEdit*>();
            auto* pulsanti = w->findChild<QDialogButtonBox*>();
            if (campi.size() != 2 || !pulsanti) {
                w->close();
                return;
            }
            mostrati = QStringList{campi[0]->text(), campi[1]->text()};
            modificabili = !campi[0]->isReadOnly() || !campi[1]->isReadOnly();
            // ... nor look as if they could: no field's background of a field to type in.
            for (const QLineEdit* c : campi)
                if (c->palette().color(QPalette::Base) != c->palette().color(QPalette::Window)) modificabili = true;
            pulsanti->button(QDialogButtonBox::Ok)->click();
        });
        f->mnuStudio_Click();
        QCOMPARE(mostrati, QStringList({"Studio Centrale", "via Po 2, Torino"}));
        QVERIFY(!modificabili);
        QCOMPARE(f->Documento().JobData("Studio").toString(), QStringLiteral("Studio Centrale"));
        QCOMPARE(f->Documento().JobData("IndStudio").toString(), QStringLiteral("via Po 2, Torino"));
        test::ChiudiSenzaSalvare(*f);
        f->close();
    }
};

QTEST_MAIN(FinestreLavoroInstallateQTest)
#include "FinestreLavoroInstallateQTest.moc"
