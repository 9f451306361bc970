// The folder every file and folder chooser starts in: a folder of the user's, never the
// install folder or the process's working folder (a program started from its menu entry works
// in its install folder), never a folder a relative job name would resolve to there.

#include "platform/ui/Applicazione.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiScriptata.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace bv {
namespace {

class CartellaInizialeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        for (const char* c : {"installazione/Archivi", "installazione2", "utente/lavori", "utente/progetto", "corrente"})
            ASSERT_TRUE(QDir().mkpath(percorso(c)));
        app.CartellaLavori = [this] { return lavori; };
        app.CartellaInstallazione = [this] { return percorso("installazione") + "/"; };
        ASSERT_TRUE(QDir::setCurrent(percorso("corrente")));
    }
    void TearDown() override { QDir::setCurrent(prima); }

    QString percorso(const char* nome) const { return dir.filePath(QString::fromUtf8(nome)); }

    const QString prima = QDir::currentPath();
    QTemporaryDir dir;
    ui::UiScriptata ui;
    Applicazione& app = *Applicazione::Corrente();
    QString lavori = percorso("utente/lavori");
};

TEST_F(CartellaInizialeTest, AFolderOfTheUsersElseTheJobsFolder) {
    const QString progetto = percorso("utente/progetto");
    const struct {
        QString richiesta;
        QString attesa;
    } casi[] = {
        {progetto, progetto},                                   // the job's folder
        {progetto + "/", progetto},                             // given with its separator
        {percorso("installazione2"), percorso("installazione2")}, // beside the install, not in it
        {QString(), lavori},                                    // none asked
        {QStringLiteral("Lavoro 1"), lavori},                   // a new job's bare name
        {QStringLiteral("."), lavori},
        {percorso("installazione"), lavori},                    // the install folder
        {percorso("installazione/Archivi"), lavori},            // a folder of the install
        {percorso("corrente"), lavori},                         // the process's working folder
        {percorso("utente/non esiste"), lavori},                // a folder that is not there
    };
    for (const auto& c : casi) EXPECT_EQ(ui::CartellaIniziale(c.richiesta), c.attesa) << c.richiesta.toStdString();
}

TEST_F(CartellaInizialeTest, TheWorkingFolderInsideTheJobsFolderIsTheUsers) {
    ASSERT_TRUE(QDir::setCurrent(lavori));
    EXPECT_EQ(ui::CartellaIniziale(lavori), lavori);
}

TEST_F(CartellaInizialeTest, AMissingJobsFolderIsMadeAndWithoutOneTheHome) {
    lavori = percorso("utente/nuova/lavori");
    EXPECT_EQ(ui::CartellaIniziale(QStringLiteral("Lavoro 1")), lavori);
    EXPECT_TRUE(QDir(lavori).exists());
    app.CartellaLavori = nullptr;
    EXPECT_EQ(ui::CartellaIniziale(QStringLiteral("Lavoro 1")), QDir::homePath());
    // A jobs folder set in the install is no folder of the user's either.
    lavori = percorso("installazione/Lavori");
    app.CartellaLavori = [this] { return lavori; };
    EXPECT_EQ(ui::CartellaIniziale(QString()), QDir::homePath());
}

// The three choosers start there, whatever their caller asked.
TEST_F(CartellaInizialeTest, EveryChooserStartsThere) {
    ui.scegliFile(QString());
    ui.scegliFile(QString());
    ui.scegliCartellaRisposta(QString());
    ui::OpzioniDialogo apri;
    apri.cartella = QStringLiteral("Lavoro 1");
    ui::DialogoApri(apri);
    ui::OpzioniDialogo salva;
    salva.cartella = percorso("installazione");
    ui::DialogoSalva(salva);
    ui::ScegliCartella(QStringLiteral("Cartella"), percorso("corrente"));
    ASSERT_EQ(ui.eventi(ui::EventoUi::DialogoApri).size(), 1);
    EXPECT_EQ(ui.eventi(ui::EventoUi::DialogoApri)[0].opzioni.cartella, lavori);
    ASSERT_EQ(ui.eventi(ui::EventoUi::DialogoSalva).size(), 1);
    EXPECT_EQ(ui.eventi(ui::EventoUi::DialogoSalva)[0].opzioni.cartella, lavori);
    ASSERT_EQ(ui.eventi(ui::EventoUi::Cartella).size(), 1);
    EXPECT_EQ(ui.eventi(ui::EventoUi::Cartella)[0].dettaglio, lavori);
}

} // namespace
} // namespace bv
