/*
 * Tests of how clsBvMain reads and writes its settings file Bv410.ini and chooses its folders. The
 * ImpostazioniTest fixture points the config, temp and XDG folders at throwaway directories and
 * fixes a program folder. Most tests then write an ini text, call LeggiFileINI and check the
 * fields, or call ScriviFileINI and read single keys back through ini::LeggiIni. Errors and folder
 * dialogs go to the scripted ui::UiScriptata, whose queued answers and recorded events the tests
 * inspect. The last test calls the static path helpers directly.
 */
#include "shell/clsBvMain.h"

#include "common/QtPrint.h"
#include "platform/ini/Ini.h"
#include "platform/ui/UiScriptata.h"
#include "shell/GestioneErrore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

using namespace bv;

// Each test gets fresh temporary folders, so no settings file or copies register is left over from
// an earlier test or the real user.
class ImpostazioniTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(config.isValid());
        ASSERT_TRUE(temp.isValid());
        // scriviFile writes config.path()/Bv410.ini while leggi names only "Bv410.ini", so both
        // meet the same file only while BV_CONFIG_DIR points at config.
        qputenv("BV_CONFIG_DIR", config.path().toUtf8());
        qputenv("BV_TEMP_DIR", temp.path().toUtf8());
        // The user's own folders: the data folder and the documents folder of the XDG rules.
        qputenv("XDG_DATA_HOME", (config.path() + "/dati").toUtf8());
        qputenv("XDG_CONFIG_HOME", (config.path() + "/xdg").toUtf8());
        QDir().mkpath(config.path() + "/xdg");
        QFile cartelle(config.path() + "/xdg/user-dirs.dirs");
        ASSERT_TRUE(cartelle.open(QIODevice::WriteOnly | QIODevice::Text));
        // The documents folder is given only through this XDG user-dirs file, so the default jobs
        // folder is expected to be documenti + "/Lavori BV410/".
        cartelle.write(("XDG_DOCUMENTS_DIR=\"" + documenti + "\"\n").toUtf8());
        cartelle.close();
        // Defaults below the install folder come from this path; for example, PathArchBV becomes
        // programma + "Archivi/".
        main.ImpostaCartellaProgramma(programma);
    }
    // The variables are process-wide and name folders that are deleted with the fixture, so they
    // must not outlive the test.
    void TearDown() override {
        qunsetenv("BV_CONFIG_DIR");
        qunsetenv("BV_TEMP_DIR");
        qunsetenv("XDG_DATA_HOME");
        qunsetenv("XDG_CONFIG_HOME");
    }
    // Writes the settings file as a user or an older run left it.
    void scriviFile(const QString& testo) {
        QFile f(config.path() + "/Bv410.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
        f.write(testo.toUtf8());
    }
    // The "<assente>" default lets a test tell a missing key from one written empty.
    QString leggi(const QString& sezione, const QString& chiave) {
        return ini::LeggiIni("Bv410.ini", sezione, chiave, "<assente>");
    }

    QTemporaryDir config;
    QTemporaryDir temp;
    ui::UiScriptata ui;
    const QString programma = "/opt/Brenvalto/Bv410/";
    // The value is built from config.path(), so config must be declared before this member;
    // members are initialised in declaration order.
    const QString documenti = config.path() + "/Documenti";
    clsBvMain main;
};

TEST_F(ImpostazioniTest, FirstStartTakesTheDefaults) {
    main.LeggiFileINI();
    EXPECT_EQ(main.PathInstall, programma);
    EXPECT_EQ(main.PathArchBV, programma + "Archivi/");
    // The folders the user writes into are the user's own, outside the install folder.
    EXPECT_EQ(main.PathArchUS, config.path() + "/dati/brenvalto/Archivi/");
    EXPECT_EQ(main.PathLavori, documenti + "/Lavori BV410/");
    EXPECT_EQ(main.PathHelp, programma + "Help/");
    EXPECT_EQ(main.PathMaster, programma + "Master/");
    EXPECT_EQ(main.PathImage, programma + "Immagini/");
    EXPECT_EQ(main.AutoOpenWord, "Y");
    EXPECT_EQ(main.StdOpenDlg, "Y");
    EXPECT_EQ(main.ToolbarType, "10");
    EXPECT_EQ(main.FunctHeight, 3300);
    EXPECT_EQ(main.WindowState, 3);
    EXPECT_EQ(main.MainLeft, 0);
    EXPECT_EQ(main.MainTop, 0);
    EXPECT_EQ(main.MainWidth, 12000);
    EXPECT_EQ(main.MainHeight, 8580);
    for (const auto& r : main.Recenti) EXPECT_TRUE(r.isEmpty());
    EXPECT_TRUE(ui.eventi().isEmpty());
    // Written back, the user's folders stay whole paths.
    main.ScriviFileINI(false);
    EXPECT_EQ(leggi("PERCORSI", "ARCHIVIUT"), config.path() + "/dati/brenvalto/Archivi/");
    EXPECT_EQ(leggi("PERCORSI", "LAVORI"), documenti + "/Lavori BV410/");
}

TEST_F(ImpostazioniTest, FoldersBelowTheInstallFolderAreStoredRelative) {
    // "...\\" marks a path relative to the install folder: with INSTALLAZIONE=/srv/X/,
    // "...\\Archivi\\" reads as /srv/X/Archivi/ and is written back in the same relative form.
    scriviFile("[PERCORSI]\nINSTALLAZIONE=/srv/X/\nARCHIVI=...\\Archivi\\\nLAVORI=/home/anna/Lavori/\n"
               "HELP=/SRV/X/Help/\nMASTER=...\\Modelli\n");
    main.LeggiFileINI();
    EXPECT_EQ(main.PathInstall, "/srv/X/");
    EXPECT_EQ(main.PathArchBV, "/srv/X/Archivi/");
    EXPECT_EQ(main.PathLavori, "/home/anna/Lavori/");
    EXPECT_EQ(main.PathHelp, "/SRV/X/Help/");
    // A stored folder without its final separator still names a folder.
    EXPECT_EQ(main.PathMaster, "/srv/X/Modelli/");

    main.ScriviFileINI(false);
    EXPECT_EQ(leggi("PERCORSI", "INSTALLAZIONE"), "/srv/X/");
    EXPECT_EQ(leggi("PERCORSI", "ARCHIVI"), "...\\Archivi\\");
    EXPECT_EQ(leggi("PERCORSI", "LAVORI"), "/home/anna/Lavori/");
    EXPECT_EQ(leggi("PERCORSI", "HELP"), "/SRV/X/Help/"); // differs only in letter case: kept whole
    EXPECT_EQ(leggi("PERCORSI", "MASTER"), "...\\Modelli\\");
}

TEST_F(ImpostazioniTest, BlankInstallFolderMeansTheProgramsOwn) {
    // A value of spaces only counts as blank and falls back to the program folder.
    scriviFile("[PERCORSI]\nINSTALLAZIONE=   \n");
    main.LeggiFileINI();
    EXPECT_EQ(main.PathInstall, programma);
    EXPECT_EQ(main.PathHelp, programma + "Help/");
}

TEST_F(ImpostazioniTest, OptionsReadWithAnyLetterCaseAndWrittenBack) {
    // Section and key names differ in letter case from those read back below ("Options",
    // "ToolbarType"), yet are found.
    scriviFile("[options]\ntoolbartype=01\nAUTOOPENWORD=N\nWindowState=1\nMainWidth=9000\nFunctHeight=2500\n"
               "[Recents]\nRecent1=/home/anna/Lavori/Casa.E01\n");
    main.LeggiFileINI();
    EXPECT_EQ(main.ToolbarType, "01");
    EXPECT_EQ(main.AutoOpenWord, "N");
    EXPECT_EQ(main.WindowState, 1);
    EXPECT_EQ(main.MainWidth, 9000);
    EXPECT_EQ(main.FunctHeight, 2500);
    EXPECT_EQ(main.Recenti[0], "/home/anna/Lavori/Casa.E01");

    main.ToolbarType = "11";
    main.Recenti[1] = "/home/anna/Lavori/Villa.E01";
    main.ScriviFileINI(false);
    // A second instance checks the written file itself, not state held in main.
    clsBvMain riletto;
    riletto.ImpostaCartellaProgramma(programma);
    riletto.LeggiFileINI();
    EXPECT_EQ(riletto.ToolbarType, "11");
    EXPECT_EQ(riletto.AutoOpenWord, "N");
    EXPECT_EQ(riletto.Recenti[1], "/home/anna/Lavori/Villa.E01");
    EXPECT_EQ(leggi("Options", "ToolbarType"), "11");
}

TEST_F(ImpostazioniTest, MinimisedOrMaximisedWindowWritesItsLastNormalPlace) {
    // A minimised window (1) is stored as normal (0) and a maximised one (2) stays 2. In both
    // cases the stored place is MainLeft..MainHeight, not the 99s that StatoFinestra reports.
    // RipristinaFinestra is expected to be called only for state 1.
    struct Caso { int stato; int atteso; };
    for (const Caso c : {Caso{1, 0}, Caso{2, 2}}) {
        main.MainLeft = 300;
        main.MainTop = 200;
        main.MainWidth = 10000;
        main.MainHeight = 7000;
        bool ripristinata = false;
        main.StatoFinestra = [&] { return StatoFinestraPrincipale{c.stato, 99, 99, 99, 99}; };
        main.RipristinaFinestra = [&] { ripristinata = true; };
        main.ScriviFileINI(false);
        EXPECT_EQ(leggi("Options", "WindowState"), QString::number(c.atteso));
        EXPECT_EQ(leggi("Options", "MainLeft"), "300");
        EXPECT_EQ(leggi("Options", "MainTop"), "200");
        EXPECT_EQ(leggi("Options", "MainWidth"), "10000");
        EXPECT_EQ(leggi("Options", "MainHeight"), "7000");
        EXPECT_EQ(ripristinata, c.stato == 1);
    }
    // For a normal window the reported place is written: here 15 becomes MainLeft and 6000 becomes
    // MainHeight.
    main.StatoFinestra = [] { return StatoFinestraPrincipale{0, 6000, 15, 30, 9000}; };
    main.ScriviFileINI(false);
    EXPECT_EQ(leggi("Options", "WindowState"), "0");
    EXPECT_EQ(leggi("Options", "MainLeft"), "15");
    EXPECT_EQ(leggi("Options", "MainHeight"), "6000");
}

TEST_F(ImpostazioniTest, UnreadableNumberGoesToTheErrorReporter) {
    scriviFile("[Options]\nFunctHeight=alto\n");
    // The first answer retries, which reads "alto" again and raises the second error; Ignora then
    // keeps the default 3300.
    ui.rispondiErrore(ui::Riprova);
    ui.rispondiErrore(ui::Ignora);
    main.LeggiFileINI();
    const auto errori = ui.eventi(ui::EventoUi::Errore);
    ASSERT_EQ(errori.size(), 2); // Retry reads the key again, Ignore goes on
    EXPECT_EQ(errori[0].dettaglio, "clsMain.LeggiFileINI");
    EXPECT_EQ(errori[0].numero, 13);
    EXPECT_EQ(main.FunctHeight, 3300);
    EXPECT_EQ(main.MainWidth, 12000); // the keys after it are still read
}

TEST_F(ImpostazioniTest, NormalEndKeepsRegisterEntriesStillNamingAJob) {
    // On a normal end (ScriviFileINI(true)), register entries with an empty value are dropped. The
    // file itself goes once no entry names a job.
    const QString registro = main.RegistroCopie();
    ini::ScriviIni(registro, "E01", "E01A1", "/home/anna/Lavori/Casa.E01");
    ini::ScriviIni(registro, "E01", "E01B2", "");
    main.ScriviFileINI(true);
    ASSERT_TRUE(QFile::exists(registro));
    EXPECT_EQ(ini::LeggiIni(registro, "E01", "E01A1", "?"), "/home/anna/Lavori/Casa.E01");
    EXPECT_EQ(ini::LeggiIni(registro, "E01", "E01B2", "<assente>"), "<assente>");

    ini::ScriviIni(registro, "E01", "E01A1", "");
    main.ScriviFileINI(true);
    EXPECT_FALSE(QFile::exists(registro));
}

TEST_F(ImpostazioniTest, DefaultJobsFolderChoice) {
    main.LeggiFileINI();
    // An empty answer stands for a cancelled choice and leaves the default folder.
    ui.scegliCartellaRisposta("");
    main.SetDefDir();
    EXPECT_EQ(main.PathLavori, documenti + "/Lavori BV410/");

    ui.scegliCartellaRisposta("/home/anna/Progetti");
    main.SetDefDir();
    // The chosen folder gains its final separator and is stored in the ini at once.
    EXPECT_EQ(main.PathLavori, "/home/anna/Progetti/");
    EXPECT_EQ(leggi("PERCORSI", "LAVORI"), "/home/anna/Progetti/");
    const auto scelte = ui.eventi(ui::EventoUi::Cartella);
    ASSERT_EQ(scelte.size(), 2);
    EXPECT_EQ(scelte[0].testo, "Selezionare il percorso per \r\nla cartella predefinita dei lavori");
}

// AddInstDir expands the marker only at the start of the path. AbbreviaPercorso shortens only on a
// whole-folder match, so "/opt/Xa/" is kept. SostituisciPrefisso compares letter case exactly.
TEST(PercorsiInstallazione, MarkerOnlyAtTheStart) {
    EXPECT_EQ(clsBvMain::AddInstDir("/opt/X/", "...\\Archivi\\"), "/opt/X/Archivi/");
    EXPECT_EQ(clsBvMain::AddInstDir("/opt/X/", "/data/...\\Archivi\\"), "/data/...\\Archivi\\");
    EXPECT_EQ(clsBvMain::AbbreviaPercorso("/opt/X/", "/opt/X/Help/"), "...\\Help\\");
    EXPECT_EQ(clsBvMain::AbbreviaPercorso("/opt/X/", "/opt/Xa/Help/"), "/opt/Xa/Help/");
    EXPECT_EQ(clsBvMain::SostituisciPrefisso("abc", "AB", "z"), "abc");
    EXPECT_EQ(clsBvMain::SostituisciPrefisso("abc", "ab", "z"), "zc");
}
