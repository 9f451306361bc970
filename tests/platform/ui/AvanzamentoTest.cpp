// Long work as the interface hears of it: a start, a step per hundredth of the total (or per
// 256 steps when the total is not known), every new step text, one end; work inside work is
// part of it; the user can stop only work that can be stopped.

#include "platform/ui/Avanzamento.h"
#include "platform/ui/UiScriptata.h"

#include <gtest/gtest.h>

namespace bv::ui {
namespace {

QList<EventoUi> passi(const UiScriptata& ui) {
    QList<EventoUi> p;
    for (const EventoUi& e : ui.eventi(EventoUi::Lavoro))
        if (e.dettaglio == QLatin1String("passo")) p << e;
    return p;
}

TEST(Avanzamento, ReportsAHundredthAtATimeAndEndsOnce) {
    UiScriptata ui;
    {
        Avanzamento a(QStringLiteral("Ricalcolo"), 1000000);
        for (qint64 i = 0; i < 1000000; ++i) ASSERT_TRUE(a.Passo(i));
    }
    const QList<EventoUi> lavoro = ui.eventi(EventoUi::Lavoro);
    ASSERT_FALSE(lavoro.isEmpty());
    EXPECT_EQ(lavoro.first().dettaglio, "inizio");
    EXPECT_EQ(lavoro.first().testo, "Ricalcolo");
    EXPECT_EQ(lavoro.first().numero, 1000000);
    EXPECT_EQ(lavoro.first().icona, QChar()); // cannot be stopped
    EXPECT_EQ(lavoro.last().dettaglio, "fine");
    // Steps 0, 10000, ..., 990000: one per hundredth.
    const QList<EventoUi> p = passi(ui);
    ASSERT_EQ(p.size(), 100);
    EXPECT_EQ(p[1].numero, 10000);
    EXPECT_EQ(p.last().numero, 990000);
    // The other events of the run are not mixed with it.
    EXPECT_TRUE(ui.eventi().isEmpty());
}

TEST(Avanzamento, UnknownTotalsNewTextsAndInnerWork) {
    UiScriptata ui;
    {
        Avanzamento a(QStringLiteral("Importazione"), 0);
        for (qint64 i = 0; i < 1024; ++i) a.Passo(i); // 0, 256, 512, 768
        a.Passo(1024, QStringLiteral("Piano 2"));      // a new text always passes
        {
            Avanzamento dentro(QStringLiteral("Ricalcolo"), 10); // part of the outer work
            for (qint64 i = 0; i < 10; ++i) EXPECT_TRUE(dentro.Passo(i));
        }
    }
    const QList<EventoUi> lavoro = ui.eventi(EventoUi::Lavoro);
    ASSERT_EQ(lavoro.size(), 7);
    EXPECT_EQ(lavoro[4].numero, 768);
    EXPECT_EQ(lavoro[5].testo, "Piano 2");
    EXPECT_EQ(lavoro[6].dettaglio, "fine");
}

TEST(Avanzamento, OnlyStoppableWorkStopsAndStaysStopped) {
    UiScriptata ui;
    ui.annullaLavoroAlPasso(3);
    {
        Avanzamento a(QStringLiteral("Stampa"), 100, true);
        EXPECT_TRUE(a.Passo(0));
        EXPECT_TRUE(a.Passo(1));
        EXPECT_FALSE(a.Passo(2)); // the user pressed "Annulla"
        EXPECT_TRUE(a.Annullato());
        EXPECT_FALSE(a.Passo(3));
        Avanzamento dentro(QStringLiteral("Pagina"), 5);
        EXPECT_FALSE(dentro.Passo(0)); // inner work answers the outer stop
    }
    EXPECT_EQ(ui.eventi(EventoUi::Lavoro).first().icona, QLatin1Char('a'));
    EXPECT_EQ(passi(ui).size(), 3);

    ui.pulisci();
    ui.annullaLavoroAlPasso(1);
    Avanzamento b(QStringLiteral("Ricalcolo"), 10); // cannot be stopped
    for (qint64 i = 0; i < 10; ++i) EXPECT_TRUE(b.Passo(i));
    EXPECT_FALSE(b.Annullato());
}

} // namespace
} // namespace bv::ui
