// A conversion killed at any of its steps leaves nothing that the next start offers as an
// interrupted job, and the next start removes what it left; the old folder stays as it was.
// Each kill is real: the conversion runs in a child process that kills itself (SIGKILL: no
// destructor, no cleanup runs) when the conversion shows the status text of the step.
#include "convert/ConversioneLavoro.h"

#include "platform/files/File.h"
#include "platform/ui/UiScriptata.h"
#include "shell/clsBvMain.h"
#include "support/GeneraLavoro.h"
#include "support/VecchiLavoriProva.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace bv;

namespace {

QStringList Contenuto(const QString& cartella) {
    return QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

class ConversioneInterrottaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        privata = dir.filePath("privata");
        ASSERT_TRUE(QDir().mkpath(privata));
        qputenv("BV_TEMP_DIR", privata.toLocal8Bit());
        // An old job of release 1 with every file the conversion reads: every step runs.
        vecchio = dir.filePath("CASA ROSSI");
        ASSERT_EQ(test::CreaVecchioLavoro(dir.path(), "CASA ROSSI", test::Progetto("Casa")), "");
        ASSERT_EQ(test::GeneraVecchioLavoro(vecchio + "/Lavoro.edb", 1), "");
        ASSERT_EQ(test::GeneraInputGraficoVecchio(vecchio), "");
        ambiente.master = QStringLiteral(BV_STAGE_DIR "/Master/Bv410v7.mst");
        ambiente.cartellaTemporanea = files::CartellaTemp();
    }
    void TearDown() override { qunsetenv("BV_TEMP_DIR"); }

    // Runs the conversion in a child process that kills itself when the status text ending
    // with suffisso is shown; true when the child died of that kill.
    bool ConvertiEUccidi(const QString& suffisso) {
        const pid_t figlio = ::fork();
        if (figlio == 0) {
            convert::AmbienteConversione a = ambiente;
            a.stato = [&](const QString& testo) {
                if (testo.endsWith(suffisso)) ::kill(::getpid(), SIGKILL);
            };
            convert::ConvertiVecchioLavoro(vecchio, a);
            ::_exit(0); // never reached the step
        }
        int stato = 0;
        if (figlio < 0 || ::waitpid(figlio, &stato, 0) != figlio) return false;
        return WIFSIGNALED(stato) && WTERMSIG(stato) == SIGKILL;
    }

    QTemporaryDir dir;
    QString privata, vecchio;
    convert::AmbienteConversione ambiente;
};

} // namespace

TEST_F(ConversioneInterrottaTest, AKillAtAnyStepLeavesNothingOfferedAndTheNextStartRemovesWhatItLeft) {
    // The steps, as a whole conversion of this job shows them.
    const convert::RisultatoConversione intera = convert::ConvertiVecchioLavoro(vecchio, ambiente);
    ASSERT_TRUE(intera.riuscita) << intera.errore.toStdString();
    ASSERT_TRUE(QDir(intera.cartella).removeRecursively());
    ASSERT_TRUE(QFile::remove(intera.cartella + ".tmp"));
    ASSERT_TRUE(Contenuto(privata).isEmpty()) << Contenuto(privata).join(' ').toStdString();
    const QString prefisso = "Conversione : " + QDir::toNativeSeparators(vecchio);
    QStringList passi;
    for (const QString& s : intera.stati) passi << s.mid(prefisso.size());
    // Every step of the pipeline, from the first status text to the last.
    for (const char* atteso : {"", " (Copia in temporaneo)", " (Recupero iniziale)", " (Aggiunta ACS)", " (Pulizia tabelle)",
                               " (Aggiunta campi)", " (Copia dati complesso)", " (Muri)", " (Soffitti)", " (Tabelle Input Grafico)",
                               " (Aggiorna query)", " (Recupera e compatta)", " (Cancella temporanei)", " - Terminata"})
        ASSERT_TRUE(passi.contains(QString::fromLatin1(atteso))) << atteso;

    const auto prima = test::Impronte(vecchio);
    for (const QString& passo : passi) {
        SCOPED_TRACE(passo.isEmpty() ? std::string("(first status)") : passo.toStdString());
        // The first status text is the start of every other: only the whole text stops there.
        ASSERT_TRUE(ConvertiEUccidi(passo.isEmpty() ? prefisso : passo));
        EXPECT_FALSE(Contenuto(privata).isEmpty()); // the kill left something behind

        // The next start: nothing is offered, and what the conversion left is gone.
        ui::UiScriptata ui;
        ui.rispondi(ui::No); // (an offer would be refused, and its copies deleted)
        {
            clsBvMain riavvio;
            riavvio.CheckTemp();
        }
        EXPECT_TRUE(ui.eventi(ui::EventoUi::Domanda).isEmpty()) << ui.messaggi().join('\n').toStdString();
        EXPECT_TRUE(Contenuto(privata).isEmpty()) << Contenuto(privata).join(' ').toStdString();
        EXPECT_EQ(test::Impronte(vecchio), prima);
    }
}

// A conversion that runs to its end hands over a working copy that the start-up offers (when
// the program ended before adopting it), and its cleanup never touches a conversion that runs.
TEST_F(ConversioneInterrottaTest, AFinishedConversionIsAWorkingCopyAndARunningOneIsLeftAlone) {
    QStringList durante;
    convert::AmbienteConversione a = ambiente;
    a.stato = [&](const QString& testo) {
        if (!testo.endsWith(" (Recupero iniziale)")) return;
        // Another start while the conversion runs: nothing is offered, nothing is removed.
        const QStringList prima = Contenuto(privata);
        ui::UiScriptata ui;
        clsBvMain altro;
        altro.CheckTemp();
        durante << QString::number(ui.eventi(ui::EventoUi::Domanda).size()) << (Contenuto(privata) == prima ? "intatta" : "toccata");
    };
    const convert::RisultatoConversione r = convert::ConvertiVecchioLavoro(vecchio, a);
    ASSERT_TRUE(r.riuscita) << r.errore.toStdString();
    EXPECT_EQ(durante, (QStringList{"0", "intatta"}));
    EXPECT_EQ(Contenuto(privata), (QStringList{QDir(r.cartella).dirName(), QDir(r.cartella).dirName() + ".tmp"}));

    ui::UiScriptata ui;
    ui.rispondi(ui::No);
    clsBvMain riavvio;
    riavvio.CheckTemp();
    EXPECT_TRUE(ui.mostrato("ALCUNI LAVORI PRECEDENTI  ( 1 )"));
}
