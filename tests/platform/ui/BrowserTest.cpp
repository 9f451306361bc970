// Whether a help page can be shown: a browser is found through the BROWSER variable, the
// desktop's default for web pages with its opener, or a browser program on the path; with
// none, the message says so and names the page.
#include "platform/ui/Browser.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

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

namespace {

// Runs the opener and serves events until it has ended (at most 10 s); true when the failure
// was reported.
bool FallimentoRiferito(const QStringList& apri) {
    int argc = 1;
    char nome[] = "test_browser";
    char* argv[] = {nome, nullptr};
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(argc, argv);
    bool fallito = false;
    bv::ui::ApriConIlSistema(QStringLiteral("/tmp/documento.rtf"), [&fallito] { fallito = true; }, apri);
    QElapsedTimer t;
    t.start();
    // The opener ends at once; a report comes with its end.
    while (t.elapsed() < 10000 && !QCoreApplication::instance()->findChildren<QProcess*>().isEmpty())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return fallito;
}

} // namespace

// The desktop's opener says it could not open a document only by its exit code: the user is
// told then (where the file is), not when the opener did its work.
TEST(Browser, AnOpenerThatFailsIsReported) {
    EXPECT_TRUE(FallimentoRiferito({QStringLiteral("false")}));                     // no program for the file
    EXPECT_TRUE(FallimentoRiferito({QStringLiteral("/nessuna/cartella/xdg-open")})); // no opener at all
    EXPECT_FALSE(FallimentoRiferito({QStringLiteral("true")}));
    EXPECT_EQ(bv::ui::TestoDocumentoNonAperto(QStringLiteral("/home/u/Relazione.rtf")),
              QStringLiteral("Il file non può essere aperto: nel sistema non c'è un programma per questo tipo di file.\r\n"
                             "Aprirlo con il programma preferito; il file si trova in:\r\n/home/u/Relazione.rtf"));
}
