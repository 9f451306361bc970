/*
 * Checks that GestioneErrore turns the user's answer into a result: Retry gives false, Ignore
 * gives true, and Abort ends the program. It also checks that EseguiPasso repeats a step while the
 * answer is Retry. Scripted answers are used in the order they were queued, and every error dialog
 * is recorded for inspection.
 */
#include "shell/GestioneErrore.h"

#include "platform/ui/Applicazione.h"
#include "platform/ui/UiScriptata.h"

#include <gtest/gtest.h>

using namespace bv;

namespace {
// Thrown by the abnormal-end hook, so that Abort can be caught as an exception instead of ending
// the test process.
struct FineProgramma : std::exception {};
}

class GestioneErroreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Abort goes through FineAnomala, so this hook has to be set before any test runs.
        app.FineAnomala = [] { throw FineProgramma(); };
    }
    Applicazione app;
    ui::UiScriptata ui;
};

TEST_F(GestioneErroreTest, AnswersRetryIgnoreAndAbort) {
    ui.rispondiErrore(ui::Riprova);
    EXPECT_FALSE(GestioneErrore(ErroreRun(53, "File non trovato"), "clsMain.LeggiFileINI"));
    ui.rispondiErrore(ui::Ignora);
    EXPECT_TRUE(GestioneErrore(ErroreRun(53, "File non trovato"), "clsMain.LeggiFileINI"));
    ui.rispondiErrore(ui::Interrompi);
    EXPECT_THROW(GestioneErrore(ErroreRun(53, "File non trovato"), "ReportAdd"), FineProgramma);

    const auto errori = ui.eventi(ui::EventoUi::Errore);
    // Each call shows one dialog, so three calls record three events in call order.
    ASSERT_EQ(errori.size(), 3);
    EXPECT_EQ(errori[0].numero, 53);
    EXPECT_EQ(errori[0].dettaglio, "clsMain.LeggiFileINI");
    EXPECT_EQ(errori[2].dettaglio, "ReportAdd");
}

TEST_F(GestioneErroreTest, RetryRepeatsTheStepAndEachFailureShowsTheDialogAgain) {
    int tentativi = 0;
    ui.rispondiErrore(ui::Riprova);
    ui.rispondiErrore(ui::Riprova);
    const bool fatto = EseguiPasso("Passo", [&] {
        // Attempts 1 and 2 throw, and each uses up one queued Retry. Attempt 3 returns normally,
        // giving true, 3 attempts and 2 dialogs.
        if (++tentativi < 3) throw ErroreRun(70, "Permesso negato");
    });
    EXPECT_TRUE(fatto);
    EXPECT_EQ(tentativi, 3);
    EXPECT_EQ(ui.eventi(ui::EventoUi::Errore).size(), 2);
}

TEST_F(GestioneErroreTest, IgnoreGoesOnWithoutTheStep) {
    int tentativi = 0;
    ui.rispondiErrore(ui::Ignora);
    // On Ignore the step is given up after its first failure, so EseguiPasso returns false and the
    // lambda runs once.
    EXPECT_FALSE(EseguiPasso("Passo", [&] {
        ++tentativi;
        throw ErroreRun(11, "Divisione per zero");
    }));
    EXPECT_EQ(tentativi, 1);
}
