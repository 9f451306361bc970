#include "shell/Programma.h"

#include "common/QtPrint.h"
#include "platform/core/ErroreRun.h"
#include "platform/db/Db.h"
#include "platform/files/File.h"
#include "platform/ini/Ini.h"
#include "platform/ui/UiScriptata.h"
#include "shell/clsBvMain.h"
#include "shell/PrimoPiano.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bv;

namespace {
struct Terminato {
    int codice;
};
} // namespace

class ProgrammaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        qputenv("BV_CONFIG_DIR", dir.filePath("config").toUtf8());
        qputenv("BV_TEMP_DIR", dir.filePath("temp").toUtf8());
        app.Terminazione = [](int codice) { throw Terminato{codice}; };
    }
    void TearDown() override {
        app.Terminazione = {};
        qunsetenv("BV_CONFIG_DIR");
        qunsetenv("BV_TEMP_DIR");
    }
    QTemporaryDir dir;
    ui::UiScriptata ui;
    clsBvMain app;
};

TEST_F(ProgrammaTest, OldLibraryIsBroughtToTheCurrentLayoutInOneStart) {
    db::Database lib;
    ASSERT_EQ(db::CreaDatabase(lib, dir.filePath("LibEdi.dat")), 0);
    ASSERT_EQ(db::EseguiScript(lib, "CREATE TABLE Lib_RT_Professionisti (Cognome TEXT(30), Upd SMALLINT);"
                                    "INSERT INTO Lib_RT_Professionisti (Cognome, Upd) VALUES ('Rossi', 0);"),
              "");
    AggiornaLibreria(lib);
    EXPECT_EQ(db::LeggiValore(lib, "SELECT Versione FROM Versione").toString(), "7.1");
    for (const char* campo : {"Tel", "Mail", "Titolo", "LuogoN", "CF"}) {
        EXPECT_TRUE(db::EsisteElemento(lib, "Lib_RT_Professionisti", campo)) << campo;
        EXPECT_EQ(db::LeggiValore(lib, QStringLiteral("SELECT %1 FROM Lib_RT_Professionisti").arg(campo)).toString(), "");
    }
    EXPECT_EQ(lib.Campo("Lib_RT_Professionisti", "CF")->dimensione, 16);
    // A library at "7.1" is not touched again.
    AggiornaLibreria(lib);
    EXPECT_EQ(db::LeggiNumero(lib, "SELECT COUNT(*) FROM Versione"), 1.0);
}

TEST_F(ProgrammaTest, VersionStaysWhenItsFieldsCouldNotBeAdded) {
    db::Database lib;
    ASSERT_EQ(db::CreaDatabase(lib, dir.filePath("LibEdi.dat")), 0);
    // "CF" is there already with another type: the step fails and the version stays "7.0".
    ASSERT_EQ(db::EseguiScript(lib, "CREATE TABLE Lib_RT_Professionisti (Cognome TEXT(30), CF INTEGER);"
                                    "CREATE TABLE Versione (Versione TEXT(10), Descr TEXT(255));"
                                    "INSERT INTO Versione VALUES ('7.0', 'Bv410 Libreria VB3');"),
              "");
    AggiornaLibreria(lib);
    EXPECT_EQ(db::LeggiValore(lib, "SELECT Versione FROM Versione").toString(), "7.0");
    EXPECT_FALSE(db::EsisteElemento(lib, "Lib_RT_Professionisti", "LuogoN"));
}

TEST_F(ProgrammaTest, MissingUserLibraryStopsTheStartAfterTheFirstArchives) {
    app.ImpostaCartellaProgramma(QStringLiteral(BV_STAGE_DIR));
    app.PathArchUS = dir.filePath("vuota") + "/";
    EXPECT_FALSE(ApriArchivi(app));
    EXPECT_TRUE(ui.mostrato("Errore in apertura " + app.PathArchUS + "LibEdi.dat"));
    EXPECT_TRUE(app.Config.Aperto());
    EXPECT_TRUE(app.conClima.Aperto());
    EXPECT_FALSE(app.conUsFile.Aperto());

    // The abnormal end says so and writes no settings.
    EXPECT_THROW(
        {
            try {
                FineProgramma(false);
            } catch (const Terminato& t) {
                EXPECT_NE(t.codice, 0);
                throw;
            }
        },
        Terminato);
    EXPECT_TRUE(ui.mostrato("Chiusura del programma"));
    EXPECT_FALSE(QFile::exists(ini::PercorsoIni("Bv410.ini")));
    EXPECT_FALSE(app.Config.Aperto());
}

TEST_F(ProgrammaTest, ShippedArchivesOpenAndANormalEndWritesTheSettings) {
    app.ImpostaCartellaProgramma(QStringLiteral(BV_STAGE_DIR));
    // The user archives are written to: work on copies.
    QDir().mkpath(dir.filePath("utente"));
    for (const char* f : {"LibEdi.dat", "UsFile.dat"})
        ASSERT_TRUE(QFile::copy(app.PathArchUS + f, dir.filePath(QStringLiteral("utente/") + f)));
    app.PathArchUS = dir.filePath("utente") + "/";
    ASSERT_TRUE(ApriArchivi(app));
    EXPECT_TRUE(app.Config.SoloLettura());
    EXPECT_FALSE(app.conLib.SoloLettura());
    EXPECT_THROW(FineProgramma(true), Terminato);
    EXPECT_TRUE(QFile::exists(ini::PercorsoIni("Bv410.ini")));
    EXPECT_TRUE(ui.eventi().isEmpty());
}

TEST_F(ProgrammaTest, FirstStartGivesTheUserFoldersTheDeliveredUserArchives) {
    app.ImpostaCartellaProgramma(QStringLiteral(BV_STAGE_DIR));
    app.PathArchUS = dir.filePath("dati/brenvalto/Archivi") + "/";
    app.PathLavori = dir.filePath("Documenti/Lavori BV410") + "/";
    // A user archive already there is the user's: it is never replaced.
    QDir().mkpath(app.PathArchUS);
    {
        QFile proprio(app.PathArchUS + "UsFile.dat");
        ASSERT_TRUE(proprio.open(QIODevice::WriteOnly));
        proprio.write("dell'utente");
    }
    PreparaCartelleUtente(app);
    EXPECT_TRUE(QDir(app.PathLavori).exists());
    QFile libreria(app.PathArchUS + "LibEdi.dat");
    ASSERT_TRUE(libreria.exists());
    EXPECT_EQ(libreria.size(), QFile(app.PathArchBV + "LibEdi.dat").size());
    EXPECT_TRUE(libreria.permissions() & QFileDevice::WriteOwner);
    QFile proprio(app.PathArchUS + "UsFile.dat");
    ASSERT_TRUE(proprio.open(QIODevice::ReadOnly));
    EXPECT_EQ(proprio.readAll(), QByteArray("dell'utente"));

    // With both files in place the start opens the four archives: prepared as the program
    // starts, in the preparation's own thread, awaited before the archives are opened.
    QFile::remove(app.PathArchUS + "UsFile.dat");
    PreparazioneCartelleUtente preparazione(app);
    preparazione.Attendi();
    EXPECT_EQ(QFile(app.PathArchUS + "UsFile.dat").size(), QFile(app.PathArchBV + "UsFile.dat").size());
    ASSERT_TRUE(ApriArchivi(app));
    EXPECT_FALSE(app.conLib.SoloLettura());
    EXPECT_TRUE(ui.eventi().isEmpty());
}

// The start prepares the user's folders and opens the archives in the preparation's thread,
// beside the splash: the archives are open once it is awaited, and one that could not be
// opened is named then, by the start's own message.
TEST_F(ProgrammaTest, ArchivesOpenedInThePreparationsThread) {
    app.ImpostaCartellaProgramma(QStringLiteral(BV_STAGE_DIR));
    app.PathArchUS = dir.filePath("dati/brenvalto/Archivi") + "/";
    app.PathLavori = dir.filePath("Documenti/Lavori BV410") + "/";
    {
        PreparazioneCartelleUtente preparazione(app);
        EXPECT_EQ(preparazione.Attendi(), QString());
        EXPECT_EQ(preparazione.Attendi(), QString()); // awaited again: nothing more
    }
    EXPECT_TRUE(QFile::exists(app.PathArchUS + "LibEdi.dat"));
    for (const db::Database* archivio : {&app.Config, &app.conClima, &app.conLib, &app.conUsFile})
        EXPECT_TRUE(archivio->Aperto());
    EXPECT_EQ(db::LeggiValore(app.conLib, "SELECT Versione FROM Versione").toString(), "7.1");
    EXPECT_TRUE(ui.eventi().isEmpty());

    // The user archives' folder cannot be made (a file is in its place): the user library is
    // named, after the archives before it were opened.
    for (db::Database* archivio : {&app.Config, &app.conClima, &app.conLib, &app.conUsFile}) archivio->Chiudi();
    {
        QFile ostacolo(dir.filePath("ostacolo"));
        ASSERT_TRUE(ostacolo.open(QIODevice::WriteOnly));
    }
    app.PathArchUS = dir.filePath("ostacolo/Archivi") + "/";
    PreparazioneCartelleUtente preparazione(app);
    const QString nonAperto = preparazione.Attendi();
    EXPECT_EQ(nonAperto, app.PathArchUS + "LibEdi.dat");
    EXPECT_TRUE(app.Config.Aperto());
    EXPECT_FALSE(app.conLib.Aperto());
    EXPECT_TRUE(ui.eventi().isEmpty()); // the thread shows nothing
    EXPECT_FALSE(ArchiviAperti(nonAperto));
    EXPECT_TRUE(ui.mostrato("Errore in apertura " + nonAperto));
}

TEST_F(ProgrammaTest, SecondInstanceIsRefused) {
    EXPECT_TRUE(app.IstanzaUnica("BvProva"));
    QLockFile altra(ini::CartellaImpostazioni() + "BvProva.lock");
    EXPECT_FALSE(altra.tryLock(0));
    files::BloccoEsclusivo seconda;
    EXPECT_FALSE(seconda.Prendi(ini::CartellaImpostazioni() + "BvProva.lock"));
}

// The lock file a run left behind (it ended, or was killed) does not keep the next start out.
TEST_F(ProgrammaTest, ALockFileLeftByAnEndedRunIsTaken) {
    QDir().mkpath(ini::CartellaImpostazioni());
    QFile rimasto(ini::CartellaImpostazioni() + "BvProva.lock");
    ASSERT_TRUE(rimasto.open(QIODevice::WriteOnly));
    rimasto.write("4242\nBvProva\n");
    rimasto.close();
    EXPECT_TRUE(app.IstanzaUnica("BvProva"));
}

// A second start asks the running program to come forward: the running one hears it through
// its signal file (each time it is asked).
TEST_F(ProgrammaTest, SecondStartBringsTheRunningWindowForward) {
    std::unique_ptr<QCoreApplication> ciclo;
    int argc = 1;
    char nome[] = "ProgrammaTest";
    char* argv[] = {nome, nullptr};
    if (!QCoreApplication::instance()) ciclo = std::make_unique<QCoreApplication>(argc, argv);
    int richieste = 0;
    OsservatorePrimoPiano osservatore(QStringLiteral("BvProva"), [&richieste] { ++richieste; });
    const auto attendi = [&richieste](int quante) {
        QDeadlineTimer limite(10000);
        while (richieste < quante && !limite.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    ASSERT_TRUE(ChiediPrimoPiano(QStringLiteral("BvProva")));
    attendi(1);
    EXPECT_GE(richieste, 1);
    QCoreApplication::processEvents();
    const int prima = richieste;
    ASSERT_TRUE(ChiediPrimoPiano(QStringLiteral("BvProva")));
    attendi(prima + 1);
    EXPECT_GT(richieste, prima);
    EXPECT_TRUE(FilePrimoPiano(QStringLiteral("BvProva")).startsWith(ini::CartellaImpostazioni()));
}

// The application object is the one accessor of the run: there is no stand-in when the program
// made none, and a plain application object of another program is not the building program's.
TEST(ApplicazioneDelProgramma, AppIsTheBuildingProgramsObjectOrAnError) {
    EXPECT_THROW(App(), ErroreRun);
    {
        Applicazione altra;
        EXPECT_THROW(App(), ErroreRun);
        clsBvMain programma;
        EXPECT_EQ(&App(), &programma);
    }
    EXPECT_THROW(App(), ErroreRun);
}
