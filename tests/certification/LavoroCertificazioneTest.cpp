// The command line of the certification program, the working copy it names and the open job:
// only a placeholder of the temporary folder beside a working copy of the building program is
// accepted; "!" finds the working copy of the chosen job file; the job's name comes from the
// working-copy register; the import runs at every opening.
#include "certification/LavoroCertificazione.h"
#include "certification/RigaComando.h"
#include "platform/db/Db.h"
#include "platform/ini/Ini.h"
#include "platform/ui/UiScriptata.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace bv;
using namespace bv::certificazione;

namespace {

TEST(RigaComandoCertificazione, QuotesBecomeBlanksAndTheTextIsTrimmed) {
    struct Caso {
        QStringList argomenti;
        RigaComando::Azione azione;
        QString percorso;
    };
    const Caso casi[] = {
        {{}, RigaComando::Termina, ""},
        {{"  \"\" "}, RigaComando::Termina, ""},
        {{"!"}, RigaComando::ScegliLavoro, ""},
        {{"\"!\""}, RigaComando::ScegliLavoro, ""},
        {{"\"/tmp/x/E01ab.tmp\""}, RigaComando::ApriLavoro, "/tmp/x/E01ab.tmp"},
        // A path with blanks that arrives split keeps its blanks.
        {{"/tmp/Lavori", "di", "D'Amico/E01c.tmp"}, RigaComando::ApriLavoro, "/tmp/Lavori di D'Amico/E01c.tmp"},
    };
    for (const Caso& c : casi) {
        const RigaComando riga = LeggiRigaComando(c.argomenti);
        EXPECT_EQ(riga.azione, c.azione) << c.argomenti.join('|').toStdString();
        EXPECT_EQ(riga.percorso, c.percorso);
    }
}

class LavoroCertificazioneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        temp_ = dir_.filePath("temp D'Amico");
        qputenv("BV_TEMP_DIR", temp_.toUtf8());
        QDir().mkpath(temp_);
        cfg_.PathMaster = QStringLiteral(BV_STAGE_DIR "/Master/");
    }
    void TearDown() override { qunsetenv("BV_TEMP_DIR"); }

    // A working copy as the building program leaves it: folder with the job database, the
    // placeholder beside it and, when given, the register entry of its job file.
    QString Copia(const QString& nome, const QString& fileLavoro = {}) {
        const QString cartella = temp_ + "/" + nome;
        QDir().mkpath(cartella);
        QFile(cartella + "/Bv410.mdb").open(QIODevice::WriteOnly);
        QFile(cartella + ".tmp").open(QIODevice::WriteOnly);
        if (!fileLavoro.isEmpty()) ini::ScriviIni(RegistroCopie("E01"), "E01", nome, fileLavoro);
        return cartella + ".tmp";
    }

    QTemporaryDir dir_;
    QString temp_;
    Configurazione cfg_;
};

TEST_F(LavoroCertificazioneTest, OnlyAWorkingCopyOfTheBuildingProgramIsAccepted) {
    const QString buona = Copia("E01buona");
    EXPECT_EQ(VerificaSegnaposto(buona, "E01"), QString());

    const QString altrove = dir_.filePath("E01altrove");
    QDir().mkpath(altrove);
    QFile(altrove + "/Bv410.mdb").open(QIODevice::WriteOnly);
    QFile(altrove + ".tmp").open(QIODevice::WriteOnly);
    const QString senzaDb = Copia("E01senzadb");
    QFile::remove(temp_ + "/E01senzadb/Bv410.mdb");
    const QString senzaCartella = Copia("E01senzacartella");
    QDir(temp_ + "/E01senzacartella").removeRecursively();
    const QString altroNome = Copia("X01nome");
    const QString lavoro = dir_.filePath("Casa.E01");
    QFile(lavoro).open(QIODevice::WriteOnly);

    struct Caso {
        QString percorso;
        bool inesistente;
    };
    const Caso casi[] = {
        {temp_ + "/E01manca.tmp", true}, {"", true},       {altrove + ".tmp", false}, {senzaDb, false},
        {senzaCartella, false},          {altroNome, false}, {lavoro, false},
    };
    for (const Caso& c : casi) {
        const QString msg = VerificaSegnaposto(c.percorso, "E01");
        EXPECT_TRUE(msg.startsWith("Lavoro non valido o inesistente.\r\n" + c.percorso)) << c.percorso.toStdString();
        EXPECT_EQ(msg.contains("BV410"), !c.inesistente) << msg.toStdString();
    }
}

TEST_F(LavoroCertificazioneTest, TheChosenJobFileFindsItsOpenWorkingCopy) {
    const QString fileLavoro = dir_.filePath("Lavori/Casa Rossi.E01");
    QDir().mkpath(dir_.filePath("Lavori"));
    QFile(fileLavoro).open(QIODevice::WriteOnly);
    Copia("E01altro", dir_.filePath("Lavori/Altro.E01"));
    const QString segnaposto = Copia("E01casa", fileLavoro);
    EXPECT_EQ(CercaCopiaDelLavoro(fileLavoro, "E01"), segnaposto);
    EXPECT_EQ(CercaCopiaDelLavoro(dir_.filePath("Lavori/../Lavori/Casa Rossi.E01"), "E01"), segnaposto);
    // A job that is not open, or whose working copy has gone, has none.
    EXPECT_EQ(CercaCopiaDelLavoro(dir_.filePath("Lavori/Nuovo.E01"), "E01"), QString());
    QFile::remove(segnaposto);
    EXPECT_EQ(CercaCopiaDelLavoro(fileLavoro, "E01"), QString());
    EXPECT_EQ(CercaCopiaDelLavoro("", "E01"), QString());
}

TEST_F(LavoroCertificazioneTest, TheCaptionNamesTheJobFileOfTheRegister) {
    LavoroCertificazione lavoro(cfg_);
    lavoro.ImpostaNomeLavoro(Copia("E01reg", "/home/u/Lavori/Villa Sant'Anna.E01"));
    EXPECT_EQ(lavoro.Titolo(), "BV470 - [Villa Sant'Anna]");
    EXPECT_EQ(lavoro.PathOrig(), "/home/u/Lavori/");
    EXPECT_EQ(lavoro.CartellaLavoro(), temp_ + "/E01reg");
    lavoro.ImpostaNomeLavoro(Copia("E01senzachiave"));
    EXPECT_EQ(lavoro.Titolo(), "BV470 - [lavoro non ancora salvato]");
    // A new job not saved yet is registered with the master it was made from: no name, no
    // folder (the master's are not the job's).
    lavoro.ImpostaNomeLavoro(Copia("E01nuovo", "/opt/bv/Master/Bv410.MST"));
    EXPECT_EQ(lavoro.Titolo(), "BV470 - [lavoro non ancora salvato]");
    EXPECT_EQ(lavoro.PathOrig(), "");
    EXPECT_EQ(lavoro.NomeOrig(), "");
}

class ImportazioneRegistrata : public ImportazioneLavoro {
public:
    QString Importa(db::Database& certificazione, const QString& cartella, bool nuovo) override {
        aperture.push_back({cartella, nuovo});
        if (!errore.isEmpty()) return errore;
        return db::EseguiComando(certificazione, "UPDATE Lavoro SET EdifL='Casa'", 1);
    }
    std::vector<std::pair<QString, bool>> aperture;
    QString errore;
};

TEST_F(LavoroCertificazioneTest, TheImportRunsAtEveryOpeningAndItsFailureKeepsTheJobClosed) {
    ui::UiScriptata ui;
    ImportazioneRegistrata importazione;
    LavoroCertificazione lavoro(cfg_);
    lavoro.ImpostaImportazione(&importazione);
    lavoro.ImpostaNomeLavoro(Copia("E01imp", "/home/u/Casa.E01"));
    lavoro.LavoroModificato = true;
    EsitoDatabase esito = lavoro.OpenJob();
    ASSERT_TRUE(esito.aperto) << esito.messaggio.toStdString();
    EXPECT_FALSE(lavoro.LavoroModificato);
    EXPECT_TRUE(lavoro.PrimoSalvataggio);
    EXPECT_EQ(db::LeggiValore(*lavoro.ConnBvJob(), "SELECT EdifL FROM Lavoro").toString(), "Casa");
    lavoro.CloseJob();
    EXPECT_EQ(lavoro.ConnBvJob(), nullptr);
    esito = lavoro.OpenJob();
    ASSERT_TRUE(esito.aperto);
    ASSERT_EQ(importazione.aperture.size(), 2u);
    EXPECT_EQ(importazione.aperture[0], std::make_pair(temp_ + "/E01imp", true));
    EXPECT_EQ(importazione.aperture[1], std::make_pair(temp_ + "/E01imp", false));

    // Statements: false on success; on failure the caller's message with the error text.
    EXPECT_FALSE(lavoro.EseguiSql(db::Istruzione("UPDATE Lavoro SET StudioL=?", {"Studio"}), "Errore", 1));
    EXPECT_TRUE(lavoro.EseguiSql("UPDATE Nessuna SET x=1", "Errore nel salvataggio", 1));
    EXPECT_FALSE(lavoro.ErrMsgConn().isEmpty());
    EXPECT_TRUE(ui.mostrato("Errore nel salvataggio\r\n" + lavoro.ErrMsgConn()));

    importazione.errore = "Importazione non riuscita";
    esito = lavoro.OpenJob();
    EXPECT_FALSE(esito.aperto);
    EXPECT_EQ(esito.messaggio, "Importazione non riuscita");
    EXPECT_EQ(lavoro.ConnBvJob(), nullptr);
}

} // namespace
