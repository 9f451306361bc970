// Whether a help page can be shown: a browser is found through the BROWSER variable, the
// desktop's default for web pages with its opener, or a browser program on the path; with
// none, the message says so and names the page.
#include "platform/ui/Browser.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using namespace bv::ui;

SistemaBrowser Sistema(const QStringList& programmi, const QString& variabile, const QString& predefinito) {
    SistemaBrowser s;
    s.trovaProgramma = [programmi](const QString& p) { return programmi.contains(p) ? QStringLiteral("/usr/bin/") + p : QString(); };
    s.variabileBrowser = variabile;
    s.predefinitoHtml = predefinito;
    return s;
}

TEST(Browser, FoundOnlyWhereTheSystemHasOne) {
    struct Caso {
        const char* nome;
        QStringList programmi;
        QString variabile, predefinito;
        bool atteso;
    };
    const Caso casi[] = {
        {"nothing installed, the opener alone", {"xdg-open"}, {}, {}, false},
        {"a default without its opener", {}, {}, "firefox-esr.desktop", false},
        {"the desktop's default for web pages", {"xdg-open"}, {}, "firefox-esr.desktop", true},
        {"the Debian alternative", {"xdg-open", "x-www-browser"}, {}, {}, true},
        {"a browser on the path", {"chromium"}, {}, {}, true},
        {"the BROWSER variable", {}, "lynx", {}, true},
        {"a blank BROWSER variable", {}, "  ", {}, false},
    };
    for (const Caso& c : casi) EXPECT_EQ(BrowserDisponibile(Sistema(c.programmi, c.variabile, c.predefinito)), c.atteso) << c.nome;
}

TEST(Browser, MessageSaysWhyAndNamesThePage) {
    const QString t = TestoBrowserMancante(QStringLiteral("/opt/bv/Bv410/4_6.htm"));
    EXPECT_TRUE(t.startsWith(QStringLiteral("La Guida non può essere aperta: nel sistema non è installato un browser"))) << t.toStdString();
    EXPECT_TRUE(t.endsWith(QStringLiteral("/opt/bv/Bv410/4_6.htm"))) << t.toStdString();
}

} // namespace
