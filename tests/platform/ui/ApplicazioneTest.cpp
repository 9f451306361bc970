// The application object of a run: the newest one made is the current one and takes over the
// interface and title of the one before; when it ends the run goes back to the older one, in
// whatever order they end; messages go to the current one's interface, or nowhere.

#include "platform/ui/Applicazione.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiScriptata.h"

#include <gtest/gtest.h>

#include <memory>

namespace bv {
namespace {

TEST(Applicazione, TheNewestIsCurrentAndGivesTheRunBack) {
    ASSERT_EQ(Applicazione::Corrente(), nullptr);
    {
        Applicazione esterna;
        esterna.Titolo = QStringLiteral("Esterna");
        ui::UiScriptata ui;
        EXPECT_EQ(esterna.Interfaccia, &ui);
        {
            Applicazione interna;
            EXPECT_EQ(Applicazione::Corrente(), &interna);
            // It takes over what the older one had.
            EXPECT_EQ(interna.Interfaccia, &ui);
            EXPECT_EQ(ui::TitoloApp(), QStringLiteral("Esterna"));
            interna.Titolo = QStringLiteral("Interna");
            ui::Messaggio(QStringLiteral("dentro"), QLatin1Char('i'));
        }
        EXPECT_EQ(Applicazione::Corrente(), &esterna);
        EXPECT_EQ(ui::TitoloApp(), QStringLiteral("Esterna"));
        ui::Messaggio(QStringLiteral("fuori"), QLatin1Char('i'));
        EXPECT_EQ(ui.messaggi(), (QStringList{QStringLiteral("dentro"), QStringLiteral("fuori")}));
    }
    EXPECT_EQ(Applicazione::Corrente(), nullptr);
}

TEST(Applicazione, AnOlderOneEndingFirstLeavesTheChainWhole) {
    auto prima = std::make_unique<Applicazione>();
    auto seconda = std::make_unique<Applicazione>();
    auto terza = std::make_unique<Applicazione>();
    seconda.reset(); // not the newest: unlinked, the newest stays current
    EXPECT_EQ(Applicazione::Corrente(), terza.get());
    terza.reset();
    EXPECT_EQ(Applicazione::Corrente(), prima.get());
    prima.reset();
    EXPECT_EQ(Applicazione::Corrente(), nullptr);
}

TEST(Applicazione, AnInterfaceGoingAwayIsForgottenByEveryOne) {
    Applicazione prima;
    Applicazione seconda;
    {
        ui::UiScriptata ui;
        EXPECT_EQ(seconda.Interfaccia, &ui);
        prima.Interfaccia = &ui;
    }
    EXPECT_EQ(prima.Interfaccia, nullptr);
    EXPECT_EQ(seconda.Interfaccia, nullptr);
    // Without an interface nothing is shown and a question gets its first button.
    ui::Messaggio(QStringLiteral("nessuno"), QLatin1Char('x'));
    EXPECT_EQ(ui::Domanda(QStringLiteral("?"), ui::Pulsanti::SiNo), ui::Si);
}

TEST(Applicazione, AScriptedInterfaceWithoutAProgramMakesItsOwnApplicationObject) {
    ASSERT_EQ(Applicazione::Corrente(), nullptr);
    {
        ui::UiScriptata ui;
        ASSERT_NE(Applicazione::Corrente(), nullptr);
        ui::Messaggio(QStringLiteral("visto"), QLatin1Char('!'));
        EXPECT_TRUE(ui.mostrato(QStringLiteral("visto")));
    }
    EXPECT_EQ(Applicazione::Corrente(), nullptr);
}

} // namespace
} // namespace bv
