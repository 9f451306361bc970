// The certification program's configuration read from the settings file it shares with the
// building program, and its own section written at exit.
#include "certification/Configurazione.h"
#include "certification/RigaComando.h"
#include "platform/ini/Ini.h"
#include "platform/ui/UiScriptata.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace bv;
using namespace bv::certificazione;

namespace {

class ConfigurazioneCertificazione : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        qputenv("BV_CONFIG_DIR", dir_.filePath("config").toUtf8());
        QDir().mkpath(dir_.filePath("config"));
        programma_ = dir_.filePath("install");
        QDir().mkpath(programma_);
    }
    void TearDown() override { qunsetenv("BV_CONFIG_DIR"); }

    void Scrivi(const QString& sezione, const QString& chiave, const QString& valore) {
        ASSERT_TRUE(ini::ScriviIni(FileIniCondiviso(), sezione, chiave, valore));
    }
    Configurazione Leggi() {
        Configurazione cfg;
        InitProgramma(cfg, programma_);
        return cfg;
    }

    QTemporaryDir dir_;
    QString programma_;
};

TEST_F(ConfigurazioneCertificazione, ASettingsFileWithoutTheSectionsGivesTheDefaults) {
    const Configurazione cfg = Leggi();
    const QString inst = programma_ + "/";
    EXPECT_EQ(cfg.FileIni, "Bv410.ini");
    EXPECT_EQ(cfg.PathInst, inst);
    EXPECT_EQ(cfg.PathArchBV, inst + "Archivi/");
    EXPECT_EQ(cfg.PathHelp, inst + "Help/");
    EXPECT_EQ(cfg.PathMaster, inst + "Master/");
    EXPECT_EQ(cfg.PathImage, inst + "Immagini/");
    // The user's folders are the building program's, so that both programs use one library.
    EXPECT_TRUE(cfg.PathArchUt.endsWith("brenvalto/Archivi/")) << cfg.PathArchUt.toStdString();
    EXPECT_TRUE(cfg.PathLavori.endsWith("Lavori BV410/")) << cfg.PathLavori.toStdString();
    EXPECT_EQ(cfg.AutoOpenWord, "Y");
    EXPECT_EQ(cfg.Lingua, "IT");
    EXPECT_EQ(cfg.Country, "39");
    EXPECT_EQ(cfg.ListFullRow, "Y");
    EXPECT_EQ(cfg.ListGridLines, "Y");
    EXPECT_EQ(cfg.ToolbarType, "10");
    EXPECT_EQ(cfg.LeftBarType, "0");
    EXPECT_EQ(cfg.LeftBarWidth, "0");
    EXPECT_EQ(cfg.TreeType, "1");
    EXPECT_EQ(cfg.TreeWidth, "0");
    EXPECT_EQ(cfg.WindowState, 3);
    EXPECT_FALSE(cfg.ApriMassimizzata());
    EXPECT_EQ(cfg.MainHeight, 8580);
    EXPECT_EQ(cfg.MainLeft, 0);
    EXPECT_EQ(cfg.MainTop, 0);
    EXPECT_EQ(cfg.MainWidth, 12000);
    // Reading writes nothing.
    EXPECT_FALSE(QFile::exists(ini::PercorsoIni(FileIniCondiviso())));
}

TEST_F(ConfigurazioneCertificazione, FoldersFollowTheInstallFolderAndThePrefix) {
    struct Caso {
        const char* installazione;  // stored INSTALLAZIONE; nullptr: absent
        const char* archivi;        // stored ARCHIVI
        QString pathInst;           // expected
        QString pathArchBV;         // expected
    };
    const QString prog = programma_ + "/";
    const Caso casi[] = {
        // Blank: the program's own folder.
        {"   ", "...\\Archivi\\", prog, prog + "Archivi/"},
        // A stored install folder; the prefix "...\" becomes it.
        {"/opt/bv", "...\\Dati\\Cfg\\", "/opt/bv/", "/opt/bv/Dati/Cfg/"},
        {"/opt/bv/", ".../Dati/", "/opt/bv/", "/opt/bv/Dati/"},
        // A folder without the prefix is used as stored.
        {"/opt/bv", "/srv/archivi", "/opt/bv/", "/srv/archivi/"},
        // A blank folder takes its default.
        {nullptr, "", prog, prog + "Archivi/"},
    };
    for (const Caso& c : casi) {
        QFile::remove(ini::PercorsoIni(FileIniCondiviso()));
        if (c.installazione) Scrivi("PERCORSI", "INSTALLAZIONE", QString::fromUtf8(c.installazione));
        Scrivi("PERCORSI", "ARCHIVI", QString::fromUtf8(c.archivi));
        const Configurazione cfg = Leggi();
        EXPECT_EQ(cfg.PathInst, c.pathInst) << c.archivi;
        EXPECT_EQ(cfg.PathArchBV, c.pathArchBV) << c.archivi;
    }
    EXPECT_EQ(AddInstDir("/opt/bv/", "...\\Master\\"), "/opt/bv/Master/");
    EXPECT_EQ(AddInstDir("/opt/bv/", "/altro/Master/"), "/altro/Master/");
    EXPECT_EQ(DelInstDir("/opt/bv", "/opt/bv/Master/"), "...\\Master\\");
    EXPECT_EQ(DelInstDir("/opt/bv", "/altro/Master/"), "/altro/Master/");
}

TEST_F(ConfigurazioneCertificazione, WindowNumbersThatCannotBeReadKeepTheirDefaults) {
    struct Caso {
        const char* stato;
        const char* altezza;
        int statoLetto;
        bool massimizzata;
        long altezzaLetta;
    };
    const Caso casi[] = {
        {"0", "9000", 0, false, 9000},
        {"1", "9000", 1, false, 9000},   // minimised: opens in the normal state
        {"2", "7200", 2, true, 7200},
        {"abc", "abc", 3, false, 8580},
        {"7", "-40", 3, false, 8580},    // no window has those
        {"2,0", "9000,5", 2, true, 9000}, // half to even
        {"", "", 3, false, 8580},
    };
    for (const Caso& c : casi) {
        Scrivi("Options470", "WindowState", QString::fromUtf8(c.stato));
        Scrivi("Options470", "MainHeight", QString::fromUtf8(c.altezza));
        const Configurazione cfg = Leggi();
        EXPECT_EQ(cfg.WindowState, c.statoLetto) << c.stato;
        EXPECT_EQ(cfg.ApriMassimizzata(), c.massimizzata) << c.stato;
        EXPECT_EQ(cfg.MainHeight, c.altezzaLetta) << c.altezza;
    }
}

TEST_F(ConfigurazioneCertificazione, OptionsOfTheBuildingProgramAreReadAndLeftAlone) {
    Scrivi("Options", "AutoOpenWord", "N");
    Scrivi("Options", "Language", "EN");
    Scrivi("Options", "ListGridLines", "N");
    Scrivi("Options", "ToolBarType", "55"); // the building program's own, not this program's
    Scrivi("PERCORSI", "LAVORI", "/home/u/Lavori");
    Configurazione cfg = Leggi();
    EXPECT_EQ(cfg.AutoOpenWord, "N");
    EXPECT_EQ(cfg.Lingua, "EN");
    EXPECT_EQ(cfg.ListGridLines, "N");
    EXPECT_EQ(cfg.ToolbarType, "10");
    EXPECT_EQ(cfg.PathLavori, "/home/u/Lavori/");

    const ini::VociIni percorsi = ini::LeggiSezione(FileIniCondiviso(), "PERCORSI");
    const ini::VociIni opzioni = ini::LeggiSezione(FileIniCondiviso(), "Options");
    cfg.ToolbarType = "2";
    cfg.MainWidth = 15000;
    cfg.MainLeft = 300;
    ASSERT_TRUE(SalvaOpzioni(cfg, FinestraMinimizzata));
    // Only "Options470" was added: the building program's sections are as they were.
    EXPECT_EQ(ini::LeggiSezione(FileIniCondiviso(), "PERCORSI"), percorsi);
    EXPECT_EQ(ini::LeggiSezione(FileIniCondiviso(), "Options"), opzioni);
    EXPECT_EQ(ini::LeggiIni(FileIniCondiviso(), "Options", "ToolBarType"), "55");
    // Written as "ToolbarType", read as "ToolBarType": one key.
    EXPECT_EQ(ini::ChiaviSezione(FileIniCondiviso(), "Options470").count("ToolbarType"), 1);
    const Configurazione letta = Leggi();
    EXPECT_EQ(letta.ToolbarType, "2");
    EXPECT_EQ(letta.MainWidth, 15000);
    EXPECT_EQ(letta.MainLeft, 300);
    // A window minimised at exit opens in the normal state next time.
    EXPECT_EQ(letta.WindowState, 0);

    ASSERT_TRUE(SalvaOpzioni(cfg, FinestraMassimizzata));
    EXPECT_TRUE(Leggi().ApriMassimizzata());
}

// Started from its menu entry the program works in its install folder: the job chooser of a
// new user (no folder of jobs yet) starts in the user's folder of jobs, made for it, not
// there; a folder of jobs set inside the install is no folder of the user's either.
TEST_F(ConfigurazioneCertificazione, TheJobChooserStartsInTheUsersFolderOfJobs) {
    ui::UiScriptata ui;
    const QString lavori = dir_.filePath("utente/Lavori BV410");
    Scrivi("PERCORSI", "LAVORI", lavori + "/");
    const QString prima = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(programma_));
    const Configurazione cfg = Leggi();
    ui.scegliFile(QString());
    EXPECT_EQ(ScegliFileLavoro(cfg.PathLavori), QString());
    Scrivi("PERCORSI", "LAVORI", programma_ + "/Lavori/");
    const Configurazione nellInstallazione = Leggi();
    ui.scegliFile(QString());
    ScegliFileLavoro(nellInstallazione.PathLavori);
    QDir::setCurrent(prima);
    const QList<ui::EventoUi> scelte = ui.eventi(ui::EventoUi::DialogoApri);
    ASSERT_EQ(scelte.size(), 2);
    EXPECT_EQ(scelte[0].testo, "Selezionare un lavoro");
    EXPECT_EQ(scelte[0].opzioni.cartella, lavori);
    EXPECT_TRUE(QDir(lavori).exists());
    EXPECT_EQ(scelte[1].opzioni.cartella, QDir::homePath());
    EXPECT_FALSE(QDir(programma_ + "/Lavori").exists());
}

// The studio data typed in the building program are the certification program's too.
TEST_F(ConfigurazioneCertificazione, TheStudioDataAreTheBuildingPrograms) {
    Scrivi("Studio", "Nome", "Studio Bianchi");
    Scrivi("Studio", "Indirizzo", "via Roma 1, Bologna");
    Scrivi("Studio", "Numero", "051 123456");
    const Configurazione cfg = Leggi();
    EXPECT_EQ(cfg.StudioNome, "Studio Bianchi");
    EXPECT_EQ(cfg.StudioIndirizzo, "via Roma 1, Bologna");
    EXPECT_EQ(cfg.StudioNumero, "051 123456");
}

} // namespace
