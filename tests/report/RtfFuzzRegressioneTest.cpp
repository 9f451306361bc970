// Inputs found by fuzzing the report engine (fuzz/FuzzRtf.cpp), kept as cases.

#include "report/RtfFixture.h"

namespace bv::test {
namespace {

class RtfFuzzRegressioneTest : public RtfTest {};

// DEL (127) is a control character: like the others it is dropped, so an escaped value is
// printable ASCII only. It used to pass through as a raw byte.
TEST_F(RtfFuzzRegressioneTest, DelIsDroppedLikeOtherControls) {
    const struct {
        const char* descrizione;
        QString valore;
        QByteArray atteso;
    } casi[] = {
        {"DEL between letters", QStringLiteral("a\x7f") + QStringLiteral("b"), " ab"},
        {"DEL alone", QStringLiteral("\x7f"), " "},
        {"DEL after a placeholder mark", QStringLiteral("\\'bb\\pa\x7f") + QStringLiteral("usura"),
         " \\\\\\rquote bb\\\\pausura"},
    };
    for (const auto& c : casi) EXPECT_EQ(RtfFormatStr(c.valore), c.atteso) << c.descrizione;
}

// Placeholders of a template: every placeholder is replaced, text brought in by a value is
// never read as a placeholder, an unclosed mark leaves the rest as written.
TEST_F(RtfFuzzRegressioneTest, ValueLookingLikePlaceholderIsNotResolved) {
    QStringList chiesti;
    rtf.Risolutori.insert(QStringLiteral("RT"), [&](QString& nome, bool& formatta) {
        chiesti.append(nome);
        formatta = false; // finished RTF: inserted as given
        return QStringLiteral("\\'ab") + nome + QStringLiteral("\\'bb");
    });
    rtf.SorgenteLink = QStringLiteral("RT");
    const QByteArray uscita = RtfCicloLink(rtf, QByteArrayLiteral("x\\'abA\\'bb y \\'abB\\'bb \\'abC"), false);
    EXPECT_EQ(uscita, QByteArrayLiteral("x\\'abA\\'bb y \\'abB\\'bb \\'abC"));
    EXPECT_EQ(chiesti, (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

} // namespace
} // namespace bv::test
