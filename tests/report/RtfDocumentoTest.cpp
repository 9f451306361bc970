// A whole document: templates of this test, placeholders resolved to Italian values, the
// report saved and read back through a word processor as a reader would see it.

#include "common/LetturaPdf.h"
#include "report/RtfFixture.h"

#include <QProcess>
#include <QStandardPaths>

namespace bv::test {
namespace {

class RtfDocumentoTest : public RtfTest {};

TEST_F(RtfDocumentoTest, ValuesReadRightInTheConvertedDocument) {
    if (!test::StrumentiPdf().Pronti()) GTEST_SKIP() << "soffice or pdftotext not installed";

    // Templates as a word processor writes them: Windows-1252 bytes ("Propriet\xe0" holds the
    // raw byte of à), placeholders between \'ab and \'bb.
    Scrivi("modelli/Testa.rpt",
           "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\r\n"
           "\\pard\\f0\\fs24 Relazione tecnica\\par\r\n");
    Scrivi("modelli/Dati.rpt",
           "\\pard\\f0\\fs24 Propriet\xe0:\\'abRT.Committente\\'bb\\par\r\n"
           "Nota:\\'abRT.Nota\\'bb\\par\r\n"
           "Importo lavori:\\'abRT.Importo\\'bb\\par\r\n"
           "Fine dati\\par\r\n");
    Scrivi("modelli/Coda.rpt", "}");

    rtf.Risolutori.insert(QStringLiteral("RT"), [](QString& nome, bool&) -> QString {
        if (nome == QLatin1String("RT.Committente")) return QStringLiteral("Per\u00f2 \u00e8 gi\u00e0 cos\u00ec");
        if (nome == QLatin1String("RT.Nota")) return QStringLiteral("L'impianto dell'edificio {nuovo}");
        if (nome == QLatin1String("RT.Importo")) return QStringLiteral("1.234,50 \u20ac");
        return QStringLiteral("???");
    });
    ReportInit(rtf, Percorso("modelli"), QStringLiteral("RT"));
    ASSERT_TRUE(ReportNew(rtf));
    ReportAddRpt(rtf, "Testa", false);
    ReportAddRpt(rtf, "Dati", true);
    ReportAddRpt(rtf, "Coda", false);

    const QString documento = Percorso("uscita/Casa - Relazione.rtf");
    QDir().mkpath(Percorso("uscita"));
    ui.scegliFile(Percorso("uscita/Casa - Relazione"));
    EXPECT_FALSE(RtfSaveAndOpen(rtf, Percorso("Casa.E01"), "E01", " - Relazione", false));
    ASSERT_TRUE(QFile::exists(documento));
    for (const char b : Leggi(documento)) {
        if (b == '\r' || b == '\n') continue;
        // Only the raw byte of the template is above 127; every value came out as ASCII.
        if (static_cast<unsigned char>(b) > 127) {
            EXPECT_EQ(static_cast<unsigned char>(b), 0xE0);
        }
    }

    const QString pdf = Percorso("uscita/Casa - Relazione.pdf");
    ASSERT_EQ(test::ConvertiInPdf({documento}, Percorso("uscita"), 120000), QString());
    const QString letto = test::TestoPdf(pdf);

    EXPECT_TRUE(letto.contains(QStringLiteral("Relazione tecnica"))) << letto.toStdString();
    EXPECT_TRUE(letto.contains(QStringLiteral("Propriet\u00e0: Per\u00f2 \u00e8 gi\u00e0 cos\u00ec"))) << letto.toStdString();
    EXPECT_TRUE(letto.contains(QStringLiteral("Nota: L\u2019impianto dell\u2019edificio {nuovo}"))) << letto.toStdString();
    EXPECT_TRUE(letto.contains(QStringLiteral("Importo lavori: 1.234,50 \u20ac"))) << letto.toStdString();
    EXPECT_TRUE(letto.contains(QStringLiteral("Fine dati"))) << letto.toStdString();
    // Nothing of the machinery shows: no placeholder, no marker group, no stray escape.
    for (const char* resto : {"\u00ab", "\u00bb", "RT.", "BvRptName", "\\", "???"})
        EXPECT_FALSE(letto.contains(QString::fromUtf8(resto))) << resto << " in: " << letto.toStdString();
}

} // namespace
} // namespace bv::test
