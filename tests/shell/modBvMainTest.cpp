/*
 * Unit tests for the free helpers of modBvMain and for TabellaStringhe. They cover adding a job
 * extension, short help codes turned into topics, the Piemonte coefficient formatted in the user's
 * locale, the mode colours, null replacement with the x/o marks, and string lookup with a language
 * offset. Missing strings produce a message on a scripted UI.
 */
#include "shell/modBvMain.h"
#include "shell/TabellaStringhe.h"

#include "platform/ui/UiScriptata.h"
#include "common/QtPrint.h"

#include <QLocale>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace bv;

TEST(AggiungiEstensione, KeepsOrAddsTheExtension) {
    struct Caso { const char* percorso; const char* atteso; };
    const Caso casi[] = {
        {"Casa.e01", "Casa.e01"},
        {"Casa", "Casa.E01"},
        {"Casa.E01.bak", "Casa.E01.bak.E01"},
        {"/lavori/Casa.E01", "/lavori/Casa.E01"},
        {"CasaE01", "CasaE01.E01"},
    };
    // The extension is compared without regard to case ("Casa.e01" stays), only the last suffix
    // counts ("Casa.E01.bak" gets one), and "E01" with no dot before it is not an extension.
    for (const auto& c : casi) EXPECT_EQ(AggiungiEstensione(c.percorso, "E01"), c.atteso) << c.percorso;
}

TEST(ArgomentoHelp, TurnsShortCodesIntoTopics) {
    // The first digit of the code picks the page and the whole code the paragraph: "21" gives page
    // 4_2 and PAR421.
    EXPECT_EQ(ArgomentoHelp("2"), "4_2.htm#PAR42");
    EXPECT_EQ(ArgomentoHelp("21"), "4_2.htm#PAR421");
    EXPECT_EQ(ArgomentoHelp("42"), "4_4.htm#PAR442");
    // A code with its part: "4_" + code + ".htm#PAR4" + code + part.
    EXPECT_EQ(ArgomentoHelp("4", "1"), "4_4.htm#PAR441");
    // An empty part leaves the paragraph open, so a digit appended afterwards yields the same
    // topic as the paragraph 431.
    EXPECT_EQ(ArgomentoHelp("3", "") + "1", "4_3.htm#PAR431");
}

TEST(CoeffPiemonte, ThreeDecimalsWithTheUsersSeparator) {
    // The Italian default locale makes the separator a comma; the C locale is restored at the end
    // because the default is process-wide and a failed EXPECT does not stop the test.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    // 1 / (28 x 0.0344) = 1 / 0.9632 = 1.03820...
    EXPECT_EQ(CoeffPiemonte(20, -8), "1,038");
    // With no temperature difference the result is the bare "0", without decimals.
    EXPECT_EQ(CoeffPiemonte(20, 20), "0");
    // 1 / (20 x 0.0344) = 1.45348... ; 18 - (-2) = 20
    EXPECT_EQ(CoeffPiemonte(18, -2), "1,453");
    QLocale::setDefault(QLocale::c());
}

TEST(ColoreModalita, CertificationBeforeDiagnosisBeforeFlag) {
    // The two high values differ only in the first argument; with the first argument set, setting
    // the third turns 0x80000018 into 0xC0C0FF.
    EXPECT_EQ(ColoreModalita(false, true, true), 0x80C0FFu);
    EXPECT_EQ(ColoreModalita(true, false, true), 0xC0C0FFu);
    EXPECT_EQ(ColoreModalita(true, false, false), 0x80000018u);
    EXPECT_EQ(ColoreModalita(false, false, false), 0x80000005u);
}

TEST(NullSostituisci, OnlyNullIsReplaced) {
    // Only an invalid QVariant is replaced; a 0 or an empty string is kept as it is.
    EXPECT_EQ(NullSostituisci(QVariant(), 0).toInt(), 0);
    EXPECT_TRUE(NullSostituisci(QVariant(), 0).isValid());
    EXPECT_EQ(NullSostituisci(0, 5).toInt(), 0);
    EXPECT_EQ(NullSostituisci(QString(""), "x").toString(), "");
    // With no replacement given, a null still converts to an empty string.
    EXPECT_EQ(NullSostituisci(QVariant()).toString(), "");
    // Any true value, -1 included, gives "x"; zero and null give "o".
    EXPECT_EQ(SegnoXO(-1), "x");
    EXPECT_EQ(SegnoXO(true), "x");
    EXPECT_EQ(SegnoXO(0), "o");
    EXPECT_EQ(SegnoXO(QVariant()), "o");
}

TEST(Traduci, OffsetThenBareNumberThenMessage) {
    // While this scripted UI exists, the messages Traduci shows are recorded in its event list,
    // which the checks below read.
    ui::UiScriptata ui;
    TabellaStringhe t;
    t.imposta(11, "Opzioni");
    t.imposta(1011, "Options");
    t.impostaLingua("IT");
    EXPECT_EQ(Traduci(t, 11), "Opzioni");
    // With the language "1000" the number is looked up as 11 + 1000, so the text stored under 1011
    // is returned.
    t.impostaLingua("1000");
    EXPECT_EQ(Traduci(t, 11), "Options");
    t.imposta(12, "Annulla");
    EXPECT_EQ(Traduci(t, 12), "Annulla"); // 1012 missing: the bare number
    EXPECT_TRUE(ui.eventi().isEmpty());
    // Neither 99 nor 1099 exists: the result is "" and exactly one message with the 'x' icon names
    // the number.
    EXPECT_EQ(Traduci(t, 99), "");
    ASSERT_EQ(ui.eventi(ui::EventoUi::Messaggio).size(), 1);
    EXPECT_EQ(ui.eventi().front().testo, "Traduzione non trovata 99");
    EXPECT_EQ(ui.eventi().front().icona, QChar('x'));
    t.impostaLingua("IT");
}

TEST(Traduci, ShippedTableHoldsTheWindowTexts) {
    TabellaStringhe t;
    ASSERT_TRUE(t.carica(QStringLiteral(BV_SOURCE_DIR "/data/strings/Bv410.tsv")));
    EXPECT_EQ(t.testo(23).value_or(""), "Apertura automatica dei documenti esportati");
    EXPECT_EQ(t.testo(120).value_or(""), "Sa&lva con nome...");
    // Number 1 has no text in the shipped table, so the lookup yields an empty optional.
    EXPECT_FALSE(t.testo(1).has_value());
}

// The file's form: a byte-order mark, Windows line ends, comments, blank lines and lines
// without a number are passed over; a text keeps its blanks.
TEST(Traduci, TheTableFileIsReadLineByLine) {
    QTemporaryDir cartella;
    const QString percorso = cartella.filePath(QStringLiteral("prova.str"));
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBF"
            "5\tPrimo\r\n"
            "# 6\tcommento\r\n"
            "\r\n"
            "x7\tsenza numero\n"
            "\tsenza numero\n"
            " 8 \t testo con spazi \n"
            "9\tè accentato");
    f.close();
    TabellaStringhe t;
    ASSERT_TRUE(t.carica(percorso));
    EXPECT_EQ(t.testo(5).value_or("?"), "Primo");
    EXPECT_FALSE(t.testo(6).has_value());
    // "x7" does not start with a number and the next line has none, so neither adds an entry.
    EXPECT_FALSE(t.testo(7).has_value());
    // Blanks around the number are ignored, while those after the tab stay in the text.
    EXPECT_EQ(t.testo(8).value_or("?"), " testo con spazi ");
    EXPECT_EQ(t.testo(9).value_or("?"), QString::fromUtf8("è accentato"));
    // Loading fails for a file that does not exist.
    EXPECT_FALSE(t.carica(cartella.filePath(QStringLiteral("manca.str"))));
}
