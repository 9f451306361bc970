// Escaping of values into RTF text and the value formats.

#include "report/RtfFixture.h"
#include "report/rtf/Cp1252.h"
#include "platform/num/Formato.h"

#include <QDate>

namespace bv::test {
namespace {

// One row of the escaping table: a label printed on failure, the value passed to RtfFormatStr and
// the exact bytes expected back.
struct CasoEscape {
    const char* descrizione;
    QVariant valore;
    QByteArray atteso;
};

class RtfFormatStrTest : public RtfTest {};

TEST_F(RtfFormatStrTest, EscapesEveryKindOfCharacter) {
    // A comma is the decimal separator and a dot the thousands separator, as the expected 2,5 and
    // 1.234,50 show.
    ImpostaSeparatori({QLatin1Char(','), QLatin1Char('.')});
    // The NUL is put in by hand, since a string literal would stop at it. Only the text before it
    // ("ab") reaches the output.
    const QString nul = QStringLiteral("ab") + QChar(0) + QStringLiteral("cd");
    const CasoEscape casi[] = {
        {"plain value gets one leading blank", QStringLiteral("x"), " x"},
        {"value already beginning with a blank", QStringLiteral(" x"), " x"},
        {"braces and backslash", QStringLiteral("50% {a}\\b"), " 50% \\{a\\}\\\\b"},
        {"apostrophe", QStringLiteral("l'aria"), " l\\rquote aria"},
        {"double quote", QStringLiteral("\"Casa\""), " \\rdblquote Casa\\rdblquote "},
        {"e acute is code 233", QStringLiteral("\u00e9"), " \\'E9"},
        {"accented letters of Italian", QStringLiteral("Per\u00f2 \u00e8 gi\u00e0"), " Per\\'F2 \\'E8 gi\\'E0"},
        {"euro sign is code 128", QStringLiteral("1.234,50 \u20ac"), " 1.234,50 \\'80"},
        {"typographic apostrophe is code 146", QStringLiteral("dell\u2019area"), " dell\\'92area"},
        {"OE ligature is code 140", QStringLiteral("\u0152"), " \\'8C"},
        {"character 254 is the bullet", QStringLiteral("\u00fe voce"), " \\bullet  voce"},
        {"CR LF is one paragraph mark", QStringLiteral("riga1\r\nriga2"), " riga1 \\par riga2"},
        {"leading CR gives its own blank", QStringLiteral("\r\nInizio"), " \\par Inizio"},
        {"TAB inside", QStringLiteral("a\tb"), " a\\tab b"},
        {"trailing blanks, TAB and CR removed", QStringLiteral("fine  \t\r\n "), " fine"},
        {"other control characters dropped", QStringLiteral("a\x01\nb"), " ab"},
        {"cut at the first NUL", nul, " ab"},
        {"empty text", QString(""), " "},
        {"null value", QVariant(), " "},
        {"only blanks", QStringLiteral("   "), " "},
        {"French quotes are not placeholders", QStringLiteral("\u00abx\u00bb"), " \\'ABx\\'BB"},
        {"Greek letter outside the code page", QStringLiteral("\u03a9"), " \\u937?"},
        {"character above the 16-bit range: two units", QString::fromUcs4(U"\U0001F600"), " \\u-10179?\\u-8704?"},
        {"whole number", QVariant(2), " 2"},
        {"decimal number with the Italian comma", QVariant(2.5), " 2,5"},
        {"date", QVariant(QDate(2026, 3, 7)), " 07/03/2026"},
    };
    for (const auto& c : casi) EXPECT_EQ(RtfFormatStr(c.valore), c.atteso) << c.descrizione;
}

TEST_F(RtfFormatStrTest, FormatPatternIsAppliedBeforeEscaping) {
    struct Caso {
        QVariant valore;
        const char* formato;
        QByteArray atteso;
    };
    ImpostaSeparatori({QLatin1Char(','), QLatin1Char('.')});
    // Rounding goes half away from zero, so −2.5 with "0" gives −3. A text that reads as a number
    // ("12,345") is formatted, other text is passed through, and an empty pattern leaves the value
    // as it is.
    const Caso casi[] = {
        {3.14159, "0.00", " 3,14"},
        {-2.5, "0", " -3"}, // half away from zero
        {1234567.891, "#,##0.00", " 1.234.567,89"},
        {12.5, "0.0 \"m\u00b2\"", " 12,5 m\\'B2"},
        {QStringLiteral("12,345"), "0.0", " 12,3"},
        {QStringLiteral("testo"), "0.00", " testo"},
        {QDate(2026, 12, 1), "dd/mm/yyyy", " 01/12/2026"},
        {QStringLiteral("valore"), "", " valore"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(RtfFormatStr(c.valore, QString::fromUtf8(c.formato)), c.atteso)
            << c.valore.toString().toStdString() << " with " << c.formato;
}

TEST_F(RtfFormatStrTest, CodePageTableRoundTrips) {
    // Every assigned code of the Windows-1252 page maps back to itself.
    for (int codice = 32; codice < 256; ++codice) {
        const QByteArray byte(1, static_cast<char>(codice));
        const QString testo = rtf::DaCp1252(byte);
        // These five codes are unassigned in the page, so the text read from them must map to −1
        // instead of back to the code.
        if (codice == 0x81 || codice == 0x8D || codice == 0x8F || codice == 0x90 || codice == 0x9D) {
            EXPECT_EQ(rtf::CodiceCp1252(testo.at(0).unicode()), -1) << codice;
            continue;
        }
        EXPECT_EQ(rtf::CodiceCp1252(testo.at(0).unicode()), codice) << codice;
    }
    // The page's 0x80–0x9F block is checked directly: 0x80 gives the euro sign, 0x99 the trade
    // mark and 0x9F Y with diaeresis.
    EXPECT_EQ(rtf::DaCp1252("\x80\x99\x9f"), QStringLiteral("\u20ac\u2122\u0178"));
    EXPECT_EQ(rtf::InCp1252(QStringLiteral("\u20ac\u03a9")), QByteArray("\x80\\u937?"));
}

} // namespace
} // namespace bv::test
