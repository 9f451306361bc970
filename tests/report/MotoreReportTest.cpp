// The report-section engine: texts escaped for RTF, sections and grids rendered from layout
// rows and data rows with the owner's answers, pictures stored as PNG, its own errors
// reported, and the layouts the structures report needs present in the shipped archive.
#include "report/motore/MotoreReport.h"

#include "platform/db/Db.h"
#include "platform/ui/Ui.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bv;

TEST(RtfTesto, EscapesWhatAReaderWouldTakeForMarkup) {
    const struct {
        const char* testo;
        const char* rtf;
    } casi[] = {
        {"l'aria", "l'aria"},
        {"città", "citt\\'e0"},
        {"°C m² µ", "\\'b0C m\\'b2 \\'b5"},
        {"€ 12", "\\'80 12"},
        {"{a}\\b", "\\{a\\}\\\\b"},
        {"a\tb", "a\\tab b"},
        {"riga 1\r\nriga 2", "riga 1\\line riga 2"},
        {"λ θ", "\\u955? \\u952?"},
        {"", ""},
    };
    for (const auto& c : casi) EXPECT_EQ(RtfTesto(QString::fromUtf8(c.testo)), QByteArray(c.rtf)) << c.testo;
}

TEST(RtfImmagine, StoresThePixelsAsPngWithTheSizeInTwips) {
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QByteArray pict = RtfImmagine(img, 600, 450);
    ASSERT_TRUE(pict.startsWith("{\\pict\\pngblip\\picw4\\pich3\\picwgoal600\\pichgoal450"));
    EXPECT_TRUE(pict.endsWith('}'));
    // The PNG signature, as hexadecimal digits.
    EXPECT_TRUE(pict.contains("89504e470d0a1a0a"));
    EXPECT_TRUE(RtfImmagine(QImage(), 10, 10).isEmpty());
}

namespace {

// Records the events and answers them.
class Proprietario : public EventiReport {
public:
    QStringList testi, colonne, immagini, errori;
    void OnText(const CampoLayout& r, const RecordDati& d, QVariant& c) override {
        testi << r.Report + "/" + r.Link + "=" + c.toString();
        if (r.Link == "Nome") c = d.Valore("Nome").toString() + " {città}";
        if (r.Link == "Numero") c = 2.5;
    }
    void OnColumn(const QString& rep, const QString& col, const RecordDati& d, QVariant& c) override {
        colonne << rep + "/" + col + "=" + c.toString();
        if (col == "Doppio") c = QString::number(d.Valore("Valore").toInt() * 2);
    }
    void OnPicBox(MotoreReport& m, const CampoLayout& r, const RecordDati&) override {
        immagini << r.Link;
        QImage img(r.Width / 15, r.Height / 15, QImage::Format_RGB32);
        img.fill(Qt::blue);
        m.ImpostaImmagine(img);
    }
    void Error(const QString& routine, long numero, int& risultato) override {
        errori << routine + "#" + QString::number(numero);
        risultato = ui::Ignora;
    }
};

class MotoreReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_EQ(db::CreaDatabase(d, dir.filePath("layout.db")), 0);
        ASSERT_EQ(db::EseguiScript(d, QStringLiteral(R"sql(
CREATE TABLE RptCampi (Report TEXT, Ordine INTEGER, Riga INTEGER, Link TEXT, Tipo TEXT, Testo TEXT, Campo TEXT,
  Formato TEXT, Width INTEGER, Height INTEGER, Allinea TEXT, Stile TEXT, Bordo SMALLINT, Zona TEXT);
CREATE TABLE RptColonne (Report TEXT, Ordine INTEGER, Colonna TEXT, Titolo TEXT, Campo TEXT, Formato TEXT,
  Width INTEGER, Allinea TEXT);
INSERT INTO RptCampi VALUES ('sezTest', 1, 1, 'Nome', 'T', 'testo', '', '', 0, 0, 'L', 'B', 0, '');
INSERT INTO RptCampi VALUES ('sezTest', 2, 2, '', 'T', '', 'Valore', '0.00', 2000, 0, 'R', '', 1, '');
INSERT INTO RptCampi VALUES ('sezTest', 3, 2, 'Numero', 'T', 'x', '', '0.000', 2000, 0, 'R', '', 1, '');
INSERT INTO RptCampi VALUES ('sezTest', 4, 3, 'Foto', 'P', '', '', '', 1500, 900, 'C', '', 0, '');
INSERT INTO RptCampi VALUES ('sezTest', 5, 4, 'Testa', 'T', 'Intestazione', '', '', 0, 0, 'R', '', 0, 'H');
INSERT INTO RptColonne VALUES ('grdTest', 1, 'Nome', 'Nome °C', '', '', 2000, 'L');
INSERT INTO RptColonne VALUES ('grdTest', 2, 'Doppio', 'Doppio', 'Valore', '', 0, 'R');
INSERT INTO RptCampi VALUES ('grdTest', 1, 1, 'Titolo', 'T', 'Titolo griglia', '', '', 0, 0, 'L', 'B', 0, '');
CREATE TABLE Dati (Nome TEXT, Valore FLOAT);
INSERT INTO Dati VALUES ('Muro', 1.25);
INSERT INTO Dati VALUES ('Soffitto', 3);
)sql")),
                  "");
    }
    QTemporaryDir dir;
    db::Database d;
    Proprietario p;
};

} // namespace

TEST_F(MotoreReportTest, SectionRendersEveryRowWithTheOwnersEscapedTexts) {
    MotoreReport m(&p);
    const QByteArray testa = m.IniziaDocumento(d, QStringLiteral("Prova «città»"), true, 11906, 16838, 720, 720, 720, 720);
    EXPECT_TRUE(testa.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    EXPECT_TRUE(testa.contains("\\paperw11906\\paperh16838\\margl720\\margr720\\margt720\\margb720"));
    EXPECT_TRUE(testa.contains("{\\title Prova \\'abcitt\\'e0\\'bb}"));
    EXPECT_EQ(m.LarghezzaUtile(), 11906 - 1440);

    const QByteArray s = m.SezioneReport("SEZTEST", d, db::Istruzione("SELECT * FROM Dati ORDER BY Nome"));
    // Two rows: every text field asked twice, with the layout text or the data value.
    EXPECT_EQ(p.testi, (QStringList{"sezTest/Nome=testo", "sezTest/=1.25", "sezTest/Numero=x", "sezTest/Testa=Intestazione",
                                    "sezTest/Nome=testo", "sezTest/=3", "sezTest/Numero=x", "sezTest/Testa=Intestazione"}));
    EXPECT_EQ(p.immagini, (QStringList{"Foto", "Foto"}));
    EXPECT_TRUE(s.contains("Muro \\{citt\\'e0\\}"));
    EXPECT_TRUE(s.contains("Soffitto \\{citt\\'e0\\}"));
    // The data value and the owner's number with the layout's patterns, Italian separators.
    EXPECT_TRUE(s.contains(" 1,25\\cell"));
    EXPECT_TRUE(s.contains(" 3,00\\cell"));
    EXPECT_TRUE(s.contains(" 2,500\\cell"));
    // A line of two cells, 2000 twips each, boxed.
    EXPECT_TRUE(s.contains("\\cellx2000"));
    EXPECT_TRUE(s.contains("\\cellx4000"));
    EXPECT_TRUE(s.contains("\\clbrdrt\\brdrs"));
    // The picture, 1500 x 900 twips; the header field in the page header, once.
    EXPECT_EQ(s.count("\\pngblip\\picw100\\pich60\\picwgoal1500\\pichgoal900"), 2);
    EXPECT_EQ(s.count("{\\header "), 1);
    EXPECT_TRUE(p.errori.isEmpty());
    EXPECT_EQ(m.ChiudiDocumento(0).back(), '}');
}

TEST_F(MotoreReportTest, GridHasItsTitlesAndOneRowPerDataRow) {
    MotoreReport m(&p);
    m.IniziaDocumento(d, "t", true, 11906, 16838, 720, 720, 720, 720);
    const QByteArray g = m.GrigliaReport("grdTest", d, db::Istruzione("SELECT * FROM Dati WHERE Valore>? ORDER BY Nome", {1}), -10);
    // The cells start from the column's data field (or the key), the owner changes them.
    EXPECT_EQ(p.colonne, (QStringList{"grdTest/Nome=Muro", "grdTest/Doppio=1.25", "grdTest/Nome=Soffitto",
                                      "grdTest/Doppio=3"}));
    EXPECT_EQ(p.testi, QStringList{"grdTest/Titolo=Titolo griglia"});
    EXPECT_TRUE(g.contains("Nome \\'b0C\\cell"));
    EXPECT_TRUE(g.contains(" 2\\cell"));
    EXPECT_TRUE(g.contains(" 6\\cell"));
    EXPECT_EQ(g.count("\\trhdr"), 1);
    EXPECT_EQ(g.count("\\row"), 3);
    // The second column takes what the first leaves of the line.
    EXPECT_TRUE(g.contains("\\cellx10466"));
}

TEST_F(MotoreReportTest, MissingLayoutsAndFailedQueriesAreReportedAndGiveNothing) {
    MotoreReport m(&p);
    m.IniziaDocumento(d, "t", true, 11906, 16838, 720, 720, 720, 720);
    EXPECT_TRUE(m.SezioneReport("nessuna", d, db::Istruzione()).isEmpty());
    EXPECT_TRUE(m.GrigliaReport("grdNessuna", d, db::Istruzione("SELECT * FROM Dati")).isEmpty());
    EXPECT_TRUE(m.SezioneReport("sezTest", d, db::Istruzione("SELECT * FROM TabellaAssente")).isEmpty());
    ASSERT_EQ(p.errori.size(), 3);
    EXPECT_TRUE(p.errori[0].endsWith("#" + QString::number(MotoreReport::ErroreLayout)));
    EXPECT_TRUE(p.errori[1].endsWith("#" + QString::number(MotoreReport::ErroreLayout)));
    EXPECT_TRUE(p.errori[2].endsWith("#" + QString::number(MotoreReport::ErroreQuery)));
}

TEST(MotoreReportInstallato, TheShippedArchiveHoldsEveryLayoutOfTheStructuresReport) {
    const QString origine = QStringLiteral(BV_STAGE_DIR "/Archivi/BvCfg410.dat");
    ASSERT_TRUE(QFile::exists(origine));
    QTemporaryDir dir;
    const QString copia = dir.filePath("BvCfg410.dat");
    ASSERT_TRUE(QFile::copy(origine, copia));
    db::Database cfg;
    ASSERT_EQ(db::ApriDatabase(cfg, copia, true), 0);
    MotoreReport m;
    m.IniziaDocumento(cfg, "t", true, 11906, 16838, 720, 720, 720, 720);
    for (const char* n : {"rptIntestPiePag", "rptOpachiIniz", "rptOpachiFine", "rptMod2Iniz", "rptMod2Fine", "rptMod3",
                          "rptMod4Iniz", "rptMod4Meta", "rptMod4Fine", "rptMod5Iniz", "rptMod5DopoGrd", "rptGraph",
                          "rptControTerra"})
        EXPECT_FALSE(m.Campi(n).empty()) << n;
    for (const char* n : {"grdStrati", "grdMod2", "grdMod4a", "grdMod4b", "grdMod5"}) EXPECT_FALSE(m.Colonne(n).empty()) << n;
    // The picture links and the twelve months of the graph section.
    auto links = [&](const char* n) {
        QStringList l;
        for (const CampoLayout& c : m.Campi(n))
            if (c.Immagine()) l << c.Link;
        return l;
    };
    EXPECT_EQ(links("rptOpachiFine"), QStringList{"Strati"});
    EXPECT_EQ(links("rptMod2Fine"), QStringList{"Strati"});
    EXPECT_EQ(links("rptMod3"), QStringList{"Strati"});
    EXPECT_EQ(links("rptMod4Fine"), QStringList{"Grafico"});
    EXPECT_EQ(links("rptGraph"), (QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));
    // Every template of a link that takes a value has its "?".
    for (const CampoLayout& c : m.Campi("rptOpachiFine")) {
        if (c.Link == "chkCintNO2" || c.Link == "chkCintSI1" || c.Link == "chkCintSI2" || c.Link == "chkCsup2") {
            EXPECT_TRUE(c.Testo.contains('?')) << c.Link.toStdString();
        }
    }
    for (const CampoLayout& c : m.Campi("rptMod3")) {
        if (c.Link == "TMedia" || c.Link == "TFissa" || c.Link == "UMedia" || c.Link == "UFissa") {
            EXPECT_TRUE(c.Testo.contains('?')) << c.Link.toStdString();
        }
    }
}
