// The options window: what it shows, what OK stores (and the settings file read back at
// the next start), what a refused confirmation and Annulla leave, the folder choice, and
// the registration of the job-file extension under the user's own data folder.
#include "platform/ini/Ini.h"
#include "platform/ui/UiScriptata.h"
#include "shell/TabellaStringhe.h"
#include "shell/clsBvMain.h"
#include "shell/forms/frmUBvOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace bv;
namespace co = CampiOpzioni;

class frmUBvOptionsQTest : public QObject {
    Q_OBJECT
private:
    // Both folders are removed with the test object; config receives the settings file through
    // BV_CONFIG_DIR, and casa stands in as the home folder for the extension registration.
    QTemporaryDir config, casa;
    ui::UiScriptata ui;
    // Rebuilt in init for every test, so each test starts from values just read, with no settings
    // file present.
    std::unique_ptr<clsBvMain> app;

    // Seven paths, then six Y/N flags, then the language; the attese list in the round-trip test
    // follows this exact order, so changing one means changing the other.
    QStringList Impostazioni(const clsBvMain& a) const {
        return {a.PathInstall, a.PathArchBV, a.PathArchUS, a.PathHelp,     a.PathLavori,  a.PathMaster,   a.PathImage,
                a.AutoOpenWord, a.AutoRefresh, a.AutoOpenDlg, a.StdOpenDlg, a.ListFullRow, a.ListGridLines, a.Lingua};
    }

private slots:
    void initTestCase() {
        QVERIFY(config.isValid() && casa.isValid());
        // The variables are set before any clsBvMain exists, so every object and form created
        // later sees these folders.
        qputenv("BV_CONFIG_DIR", config.path().toUtf8());
        qputenv("HOME", casa.path().toUtf8());
        // Without XDG_DATA_HOME the user data folder falls back under HOME/.local/share, which is
        // where the registration test looks.
        qunsetenv("XDG_DATA_HOME");
    }

    void init() {
        // Deleting the settings file lets the refusal tests check that nothing was written at all.
        QFile::remove(ini::PercorsoIni("Bv410.ini"));
        app = std::make_unique<clsBvMain>();
        app->ImpostaCartellaProgramma(QStringLiteral(BV_STAGE_DIR));
        app->LeggiFileINI();
        // Clears what the scripted UI holds from the previous test, so the events checked below
        // come only from this test.
        ui.pulisci();
    }

    void showsTheCurrentValuesOnTheFirstPage() {
        // These are set before the form is built because it reads the values when constructed;
        // ListFullRow keeps its default and shows checked.
        app->AutoOpenWord = "N";
        app->ListGridLines = "N";
        frmUBvOptions f(*app);
        QCOMPARE(f.windowTitle(), QStringLiteral("Opzioni"));
        QCOMPARE(f.txtForm[co::Lavori]->text(), app->PathLavori);
        QCOMPARE(f.txtForm[co::ArchivioBrenvalto]->text(), app->PathArchBV);
        QVERIFY(!f.chkAutoOpen->isChecked());
        QVERIFY(f.chkFullRow->isChecked());
        QVERIFY(!f.chkGridLines->isChecked());
        QCOMPARE(f.cboLanguage->currentText(), QStringLiteral("IT Italiano"));
        // Only the frame of the visible page is enabled; switching tabs swaps which frame is
        // enabled.
        QCOMPARE(f.tabOpzioni->currentIndex(), PagineOpzioni::Generale);
        QVERIFY(f.fraPagina[PagineOpzioni::Generale]->isEnabled());
        QVERIFY(!f.fraPagina[PagineOpzioni::Percorsi]->isEnabled());
        f.tabOpzioni->setCurrentIndex(PagineOpzioni::Percorsi);
        QVERIFY(!f.fraPagina[PagineOpzioni::Generale]->isEnabled() && f.fraPagina[PagineOpzioni::Percorsi]->isEnabled());
        // Only the jobs folder is typed; the others are chosen with their buttons.
        for (int i = 0; i < co::NumeroCartelle; ++i) QCOMPARE(f.txtForm[static_cast<size_t>(i)]->isReadOnly(), i != co::Lavori);
        QVERIFY(!f.CartelleModificate());
    }

    void okWithoutAFolderChangeStoresWithoutAQuestion() {
        frmUBvOptions f(*app);
        f.chkAutoDlg->setChecked(true);
        // No folder changed, so OK stores at once, in memory and in the Options section of the
        // file, without a question.
        f.cmdOK_Click();
        QCOMPARE(app->AutoOpenDlg, QStringLiteral("Y"));
        QCOMPARE(ini::LeggiIni(app->FileIni(), "Options", "AutoOpenDlg", "?"), QStringLiteral("Y"));
        QVERIFY(ui.eventi(ui::EventoUi::Domanda).isEmpty());
        QCOMPARE(f.result(), int(QDialog::Accepted));
    }

    void everySettingIsStoredAndReadBackAtTheNextStart() {
        frmUBvOptions f(*app);
        // Each box is flipped from its default; the defaults Y,Y,N,Y,Y,Y become the expected
        // N,N,Y,N,N,N.
        for (QCheckBox* c : {f.chkAutoOpen, f.chkAutoRefresh, f.chkAutoDlg, f.chkStdOpen, f.chkFullRow, f.chkGridLines})
            c->setChecked(!c->isChecked());
        // Index 1 of the language list is stored as EN.
        f.cboLanguage->setCurrentIndex(1);
        f.txtForm[co::Lavori]->setText(casa.filePath("Lavori 2024")); // typed without the final separator
        ui.scegliCartellaRisposta(casa.filePath("Immagini"));
        // Button 6 is the images folder, the seventh path; the chosen folder is stored with a
        // trailing "/".
        f.cmdCartella_Click(6);
        QVERIFY(f.CartelleModificate());
        // A changed folder makes OK ask exactly one question, so one Si is queued before it.
        ui.rispondi(ui::Si);
        f.cmdOK_Click();
        QCOMPARE(ui.eventi(ui::EventoUi::Domanda).size(), 1);

        const QStringList attese{app->PathInstall, app->PathArchBV, app->PathArchUS, app->PathHelp,
                                 casa.filePath("Lavori 2024") + "/", app->PathMaster, casa.filePath("Immagini") + "/",
                                 "N", "N", "Y", "N", "N", "N", "EN"};
        QCOMPARE(Impostazioni(*app), attese);
        // The next start reads the same values from the settings file.
        clsBvMain dopo;
        dopo.ImpostaCartellaProgramma(QStringLiteral(BV_STAGE_DIR));
        dopo.LeggiFileINI();
        QCOMPARE(Impostazioni(dopo), attese);
    }

    void aFolderChangeRefusedOrAnnullaStoresNothing() {
        const QStringList prima = Impostazioni(*app);
        {
            frmUBvOptions f(*app);
            f.chkAutoOpen->setChecked(!f.chkAutoOpen->isChecked());
            f.txtForm[co::Lavori]->setText("/altrove");
            ui.rispondi(ui::No);
            // Answering No drops the whole OK, the flipped checkbox included, not just the folder
            // change.
            f.cmdOK_Click();
            QVERIFY(ui.eventi(ui::EventoUi::Domanda).last().testo.contains("Memorizzare le modifiche ?"));
        }
        QCOMPARE(Impostazioni(*app), prima);
        QVERIFY(!QFile::exists(ini::PercorsoIni(app->FileIni())));
        {
            frmUBvOptions f(*app);
            f.chkAutoOpen->setChecked(!f.chkAutoOpen->isChecked());
            f.txtForm[co::Lavori]->setText("/altrove");
            f.cmdAnnulla->click();
            QCOMPARE(f.result(), int(QDialog::Rejected));
        }
        QCOMPARE(Impostazioni(*app), prima);
        QVERIFY(!QFile::exists(ini::PercorsoIni(app->FileIni())));
        // The single queued No was used by the question; Annulla asked nothing.
        QVERIFY(ui.risposteEsaurite());
    }

    void aCancelledFolderChoiceKeepsTheFolder() {
        frmUBvOptions f(*app);
        const QString prima = f.txtForm[co::ArchivioBrenvalto]->text();
        // An empty answer stands for a cancelled folder dialog.
        ui.scegliCartellaRisposta(QString());
        f.cmdCartella_Click(1);
        QCOMPARE(f.txtForm[co::ArchivioBrenvalto]->text(), prima);
        QVERIFY(!f.CartelleModificate());
        // The dialog's prompt ends with the name of the folder being chosen.
        QVERIFY(ui.eventi(ui::EventoUi::Cartella).first().testo.endsWith("Archivio Brenvalto"));
        // An emptied field keeps its folder too.
        f.txtForm[co::Lavori]->clear();
        ui.rispondi(ui::Si);
        f.cmdOK_Click();
        QCOMPARE(app->PathArchBV, prima);
        QVERIFY(app->PathLavori.endsWith("/"));
        QVERIFY(!app->PathLavori.isEmpty());
    }

    void theExtensionIsRegisteredAtOnceEvenIfTheWindowIsCancelled() {
        const QString dati = casa.path() + "/.local/share/";
        QFile::remove(dati + "mime/packages/brenvalto-bv410.xml");
        QFile::remove(dati + "applications/brenvalto-bv410.desktop");
        frmUBvOptions f(*app);
        // The files are written on the button click itself, so the later Annulla does not remove
        // them.
        f.cmdRegistra->click();
        f.cmdAnnulla->click();
        QVERIFY(QFile::exists(dati + "mime/packages/brenvalto-bv410.xml"));
        QFile voce(dati + "applications/brenvalto-bv410.desktop");
        QVERIFY(voce.open(QIODevice::ReadOnly));
        // The launcher points at the program in the install folder, with %f passing the opened
        // file.
        QVERIFY(QString::fromUtf8(voce.readAll()).contains("Exec=" + app->PathInstall + "Bv410 %f"));
        QCOMPARE(ui.eventi(ui::EventoUi::Messaggio).last().icona, QLatin1Char('i'));
    }

    void textsComeFromTheStringTableAndF1OpensNoHelp() {
        // Entries 11 and 24 of the string table replace the title and the button text; the button
        // gains an & for its shortcut key.
        App().Stringhe.imposta(11, "Opzioni del programma");
        App().Stringhe.imposta(24, "Registra estensione");
        frmUBvOptions f(*app);
        QCOMPARE(f.windowTitle(), QStringLiteral("Opzioni del programma"));
        QCOMPARE(f.cmdRegistra->text(), QStringLiteral("&Registra estensione"));
        // Emptying the table leaves the defaults for the tests that follow.
        App().Stringhe.svuota();
        QTest::keyClick(&f, Qt::Key_F1);
        // F1 in this window records no help event.
        QVERIFY(ui.eventi(ui::EventoUi::Guida).isEmpty());
    }
};

QTEST_MAIN(frmUBvOptionsQTest)
#include "frmUBvOptionsQTest.moc"
