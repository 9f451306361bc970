// Help topics: the help file stands for a folder of HTML pages, a topic for a page and its
// anchor; a topic without page is reported to the user instead of opening nothing.

#include "platform/ui/Ui.h"
#include "platform/ui/UiScriptata.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace bv::ui {
namespace {

class Guida : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath("Bv410"));
        for (const char* pagina : {"Bv410/4_2.htm", "Bv410/ARCHIVI.htm"}) {
            QFile f(dir.filePath(pagina));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("<html><body><h1 id=\"PAR42\">x</h1></body></html>");
        }
    }
    QString Guida410() const { return dir.filePath("Bv410.chm"); }
    QTemporaryDir dir;
};

TEST_F(Guida, aTopicIsAPageOfTheFoldersNamedAfterTheHelpFile) {
    struct Caso {
        const char* file;      // relative to the help folder, "" for no folder at all
        const char* argomento;
        const char* pagina;    // expected page under the help folder, "" when none
        const char* ancora;
    };
    const Caso casi[] = {
        {"Bv410.chm", "4_2.htm#PAR42", "Bv410/4_2.htm", "PAR42"},
        {"Bv410.chm", "4_2.htm#PAR421", "Bv410/4_2.htm", "PAR421"},
        {"Bv410.chm", "ARCHIVI.htm#PAR51", "Bv410/ARCHIVI.htm", "PAR51"},
        {"BV410.CHM", "archivi.HTM", "Bv410/ARCHIVI.htm", ""},        // letter case ignored
        {"Bv410.chm", "4_15.htm", "", ""},                            // page not shipped
        {"Bv420.chm", "USO_DEL_PROGRAMMA.htm#PAR411", "", "PAR411"}, // help folder missing
        {"Bv410.chm", "", "", ""},                                   // no index page in this folder
        {"Bv420.chm", "", "", ""},
        {"Bv410.chm", "../Bv410/4_2.htm", "", ""},                   // outside the folder
    };
    for (const Caso& c : casi) {
        const PaginaGuida p = RisolviGuida(dir.filePath(c.file), c.argomento);
        const QString attesa = *c.pagina ? QFileInfo(dir.filePath(c.pagina)).absoluteFilePath() : QString();
        EXPECT_EQ(p.pagina, attesa) << c.file << " " << c.argomento;
        EXPECT_EQ(p.ancora, QString::fromLatin1(c.ancora)) << c.argomento;
    }
    // A window without a topic of its own opens the help's index.
    {
        QFile indice(dir.filePath("Bv410/index.htm"));
        ASSERT_TRUE(indice.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(RisolviGuida(dir.filePath("Bv410.chm"), "").pagina, QFileInfo(dir.filePath("Bv410/index.htm")).absoluteFilePath());
    // The help file without its folder (as a window that forgot the help folder asks).
    EXPECT_TRUE(RisolviGuida("Bv410.chm", "4_2.htm#PAR42").pagina.isEmpty());
}

TEST_F(Guida, aMissingTopicIsReportedAndNothingIsOpened) {
    UiScriptata ui;
    ApriGuida(Guida410(), "4_9.htm#PAR49");
    EXPECT_TRUE(ui.eventi(EventoUi::Guida).isEmpty());
    const auto messaggi = ui.eventi(EventoUi::Messaggio);
    ASSERT_EQ(messaggi.size(), 1);
    // The topic and the folder where the pages lie; no Windows help file is named.
    EXPECT_EQ(messaggi[0].testo, "Pagina della guida non disponibile: 4_9.htm#PAR49\r\nLe pagine della guida si trovano nella "
                                 "cartella:\r\n" + QDir::toNativeSeparators(dir.filePath("Bv410")));
    EXPECT_FALSE(messaggi[0].testo.contains(".chm", Qt::CaseInsensitive));
    EXPECT_EQ(messaggi[0].icona, QLatin1Char('!'));

    ui.pulisci();
    ApriGuida("Bv410.chm", "4_2.htm#PAR42");
    EXPECT_TRUE(ui.eventi(EventoUi::Guida).isEmpty());
    EXPECT_EQ(ui.eventi(EventoUi::Messaggio).size(), 1);
}

TEST_F(Guida, aTopicWithItsPageIsOpenedAsAsked) {
    UiScriptata ui;
    ApriGuida(Guida410(), "4_2.htm#PAR42");
    const auto guide = ui.eventi(EventoUi::Guida);
    ASSERT_EQ(guide.size(), 1);
    EXPECT_EQ(guide[0].testo, Guida410());
    EXPECT_EQ(guide[0].dettaglio, "4_2.htm#PAR42");
    EXPECT_TRUE(ui.eventi(EventoUi::Messaggio).isEmpty());
}

} // namespace
} // namespace bv::ui
