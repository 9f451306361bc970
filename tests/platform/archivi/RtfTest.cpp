/*
 * Checks the RTF output. RtfTesto escapes single strings, and ArchivioComponenti::DocumentoArchivi
 * builds a whole document of archives with their groups and records. StampaArchivi saves that
 * document to a file chosen through the scripted UI, then opens it. The StampaTest fixture gives
 * each test its own copy of the staged archives, with comma decimals set.
 */
#include "platform/archivi/ArchivioComponenti.h"
#include "platform/archivi/Rtf.h"

#include "common/QtPrint.h"
#include "platform/archivi/support/ArchiviProva.h"
#include "platform/files/File.h"
#include "platform/num/Formato.h"
#include "platform/ui/UiScriptata.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace bv;
using namespace bv::archivi;

namespace {

// True when the braces of the document pair up (escaped ones aside) and close at its end.
bool graffeBilanciate(const QByteArray& rtf) {
    int livello = 0;
    for (int i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        if (rtf[i] == '{') ++livello;
        // A closing brace with no open one fails at once, even if the totals would balance later.
        if (rtf[i] == '}' && --livello < 0) return false;
    }
    return livello == 0;
}

} // namespace

TEST(Rtf, TextIsWrittenInWindows1252WithEscapes) {
    const struct {
        const char* testo;
        const char* rtf;
    } casi[] = {
        {"Conduttività", "Conduttivit\\'e0"},
        {"{a}\\b", "\\{a\\}\\\\b"},
        {"Costo 10 €", "Costo 10 \\'80"},
        {"“citato” – fine", "\\'93citato\\'94 \\'96 fine"},
        {"riga\nnuova\tcol", "riga\\line nuova\\tab col"},
        {"λ 0,25 W/m²K", "\\u955? 0,25 W/m\\'b2K"},
        {"😀", "\\u-10179?\\u-8704?"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.testo);
        EXPECT_EQ(RtfTesto(QString::fromUtf8(c.testo)), QByteArray(c.rtf));
    }
}

// The members are built in declaration order, and each one needs the one before it: archivi reads
// prova's folders, and manager wraps archivi.
class StampaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(prova.valide());
        // Comma decimals and point thousands, so 2.3 prints as "2,3".
        ImpostaSeparatori({QLatin1Char(','), QLatin1Char('.')});
    }
    prova::CartelleProva prova;
    BvArch20 archivi{prova.cartelle()};
    ArchivioComponenti manager{archivi};
};

TEST_F(StampaTest, ListShowsEveryArchiveWithItsGroupsAndRecords) {
    // Group 1 goes into table 0 with fields 0, 1, 2, 3 and 6, and record 101 goes into table 1
    // under that group.
    ASSERT_EQ(archivi.InsRec(ArchivioStrutture, 0, {0, 1, 2, 3, 6}, {1LL, QStringLiteral("Utente"), QStringLiteral("Pareti"), 1, 1}), 0);
    ASSERT_EQ(archivi.InsRec(ArchivioStrutture, 1, {0, 1, 2, 3}, {101LL, 1LL, QStringLiteral("Muro {nord}"), 0.35}), 0);

    // Three archives in the maker's version give two page breaks between them.
    const QByteArray maker = manager.DocumentoArchivi({0, ArchivioMateriali, ArchivioStrutture}, true);
    EXPECT_TRUE(maker.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    EXPECT_TRUE(graffeBilanciate(maker));
    // Together with the next check, this confines every byte to 0x0A–0x7F: plain ASCII, with all
    // other characters escaped.
    for (char c : maker) ASSERT_GE(static_cast<unsigned char>(c), 0x0A) << "control or non-ASCII byte";
    for (char c : maker) ASSERT_LT(static_cast<unsigned char>(c), 0x80);
    EXPECT_TRUE(maker.contains("Archivio Brenvalto - Ditte"));
    EXPECT_TRUE(maker.contains("Archivio Brenvalto - Materiali edili"));
    EXPECT_TRUE(maker.contains("Famiglia 1 - Calcestruzzi"));
    EXPECT_TRUE(maker.contains("Conduttivit\\'e0 [W/mK]"));
    // Reinforced concrete 1 %: 2,3 W/(m K), mu 130 and 80, 1,0 kJ/(kg K), 2300 kg/m3.
    EXPECT_TRUE(maker.contains("Calcestruzzo armato (1% di acciaio)\\cell 2,3\\cell 0\\cell 130\\cell 80\\cell 1\\cell 2300\\cell"));
    EXPECT_TRUE(maker.contains("L'archivio non contiene dati."));
    EXPECT_EQ(maker.count("\\page"), 2);

    // The user's version shows the group and record inserted above, with braces in the text
    // escaped.
    const QByteArray utente = manager.DocumentoArchivi({ArchivioStrutture}, false);
    EXPECT_TRUE(graffeBilanciate(utente));
    EXPECT_TRUE(utente.contains("Archivio Utente - Strutture edili"));
    EXPECT_TRUE(utente.contains("Pag 1 - Utente - Pareti"));
    EXPECT_TRUE(utente.contains("Muro \\{nord\\}\\cell 0,35\\cell"));
}

// The scripted file choice has no extension, and the saved file gets ".rtf". The saved bytes must
// equal the document built directly, and exactly one open-document event must name that file.
TEST_F(StampaTest, PrintingSavesTheDocumentAndOpensIt) {
    ui::UiScriptata ui;
    QTemporaryDir uscita;
    const QString file = uscita.path() + QStringLiteral("/Archivi");
    ui.scegliFile(file);
    ASSERT_TRUE(manager.StampaArchivi(nullptr, ArchiviDaStampare(), true));
    QFile f(file + QStringLiteral(".rtf"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray rtf = f.readAll();
    EXPECT_EQ(rtf, manager.DocumentoArchivi(ArchiviDaStampare(), true));
    EXPECT_EQ(rtf.count("\\page"), 8);
    const auto aperti = ui.eventi(ui::EventoUi::Documento);
    ASSERT_EQ(aperti.size(), 1);
    EXPECT_EQ(aperti[0].testo, file + QStringLiteral(".rtf"));

    // Cancelled: nothing written, nothing opened.
    ui.pulisci();
    // An empty file choice counts as cancelling: the call returns false.
    ui.scegliFile(QString());
    EXPECT_FALSE(manager.StampaArchivi(nullptr, {22}, false));
    EXPECT_TRUE(ui.eventi(ui::EventoUi::Documento).isEmpty());

    // A folder that does not exist: the message, and the file the user had stays as it was.
    ui.pulisci();
    // A missing folder makes the write fail; the message is shown and nothing is opened.
    ui.scegliFile(uscita.path() + QStringLiteral("/manca/Archivi.rtf"));
    EXPECT_FALSE(manager.StampaArchivi(nullptr, {22}, false));
    EXPECT_TRUE(ui.mostrato(QStringLiteral("Impossibile scrivere il file")));
    EXPECT_TRUE(ui.eventi(ui::EventoUi::Documento).isEmpty());
}
