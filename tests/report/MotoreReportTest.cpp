// The report-section engine: texts escaped for RTF, sections and grids rendered from layout
// rows and data rows with the owner's answers, pictures stored as PNG, its own errors
// reported, and the layouts the structures report needs present in the shipped archive.
#include "report/motore/MotoreReport.h"

#include "platform/db/Db.h"
#include "platform/ui/Ui.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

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

// A data row's field by its name in any letter case; of a name written twice the first; a
// missing one Null. Rows made from one list of names each keep their own values.
TEST(RecordDati, FieldsByNameInAnyCaseTheFirstOfARepeatedName) {
    const QStringList nomi{QStringLiteral("Codice"), QStringLiteral("DESCR"), QStringLiteral("codice"), QStringLiteral("Più")};
    const RecordDati a(nomi, {1, QStringLiteral("Muro"), 3, 4});
    const RecordDati b(nomi, {5, QStringLiteral("Tetto"), 7, 8});
    EXPECT_EQ(a.Valore(QStringLiteral("CODICE")).toInt(), 1);
    EXPECT_EQ(a.Valore(QStringLiteral("descr")).toString(), QStringLiteral("Muro"));
    EXPECT_EQ(a.Valore(QStringLiteral("PIÙ")).toInt(), 4);
    EXPECT_EQ(b.Valore(QStringLiteral("codice")).toInt(), 5);
    EXPECT_EQ(b[QStringLiteral("Descr")].toString(), QStringLiteral("Tetto"));
    EXPECT_FALSE(a.Contiene(QStringLiteral("Altro")));
    EXPECT_FALSE(a.Valore(QStringLiteral("Altro")).isValid());
    EXPECT_FALSE(RecordDati().Contiene(QStringLiteral("Codice")));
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
INSERT INTO RptCampi VALUES ('sezRiga', 1, 1, '', 'T', 'a', '', '', 1000, 0, 'L', 'B', 1, '');
INSERT INTO RptCampi VALUES ('sezRiga', 2, 1, '', 'T', 'b', '', '', 1000, 0, 'R', '', 1, '');
INSERT INTO RptCampi VALUES ('sezRiga', 3, 1, '', 'T', 'c', '', '', 1000, 0, 'R', '', 1, '');
INSERT INTO RptCampi VALUES ('sezRiga', 4, 1, '', 'T', 'd', '', '', 1000, 0, 'L', '', 0, '');
INSERT INTO RptCampi VALUES ('sezRiga', 5, 1, '', 'T', 'e', '', '', 1000, 0, 'R', '', 1, '');
INSERT INTO RptCampi VALUES ('sezRiga', 6, 1, '', 'T', 'f', '', '', 1000, 0, 'R', 'S', 1, '');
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
    EXPECT_TRUE(s.contains("\\cell\r\n2,500\\cell"));  // formatted as the cell before it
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

namespace {

// A table row of RTF as a reader takes it: each cell's text with the paragraph and character
// format it is printed in (a cell that starts no paragraph goes on with the one before), and
// for each cell whether its left and right edges are lined (by its own border or, for the
// left one, by the right border of the cell before).
struct CellaLetta {
    QByteArray testo, formato;
    bool bordoSinistro = false, bordoDestro = false;
};

std::vector<CellaLetta> LeggiRiga(const QByteArray& riga) {
    std::vector<CellaLetta> celle;
    const qsizetype fineDefinizione = riga.indexOf("\r\n");
    // Each cell's definition ends with its "\\cellxN" (no other 'x' in a row's definition).
    const QList<QByteArray> definizioni = riga.left(fineDefinizione).split('x');
    QByteArray formato;
    for (const QByteArray& c : riga.mid(fineDefinizione + 2).split('\n')) {
        if (!c.endsWith("\\cell\r")) continue;
        QByteArray t = c.chopped(6);
        if (t.startsWith("\\pard")) {
            const qsizetype spazio = t.indexOf(' ');
            formato = t.left(spazio);
            t = t.mid(spazio + 1);
        }
        CellaLetta l;
        l.testo = t;
        l.formato = formato;
        celle.push_back(l);
    }
    for (std::size_t k = 0; k < celle.size() && k < static_cast<std::size_t>(definizioni.size()); ++k) {
        const QByteArray& d = definizioni[static_cast<qsizetype>(k)];
        celle[k].bordoDestro = d.contains("\\clbrdrr");
        celle[k].bordoSinistro = d.contains("\\clbrdrl") || (k > 0 && celle[k - 1].bordoDestro);
    }
    return celle;
}

} // namespace

TEST_F(MotoreReportTest, EveryCellOfARowIsPrintedInItsOwnFormatAndEveryBoxedCellIsLinedAllRound) {
    MotoreReport m(&p);
    m.IniziaDocumento(d, "t", true, 11906, 16838, 720, 720, 720, 720);
    const QByteArray s = m.SezioneReport("sezRiga", d, db::Istruzione());
    const qsizetype inizio = s.indexOf("\\trowd");
    ASSERT_GE(inizio, 0);
    const std::vector<CellaLetta> celle = LeggiRiga(s.mid(inizio, s.indexOf("\\row", inizio) - inizio));
    const struct {
        const char* testo;
        const char* formato;
        bool sinistro, destro;  // edges lined
    } attese[] = {
        {"a", "\\pard\\plain\\intbl\\ql\\f0\\fs18\\b", true, true},
        {"b", "\\pard\\plain\\intbl\\qr\\f0\\fs18", true, true},
        {"c", "\\pard\\plain\\intbl\\qr\\f0\\fs18", true, true},
        {"d", "\\pard\\plain\\intbl\\ql\\f0\\fs18", true, false},  // not boxed: its left edge is c's right one
        {"e", "\\pard\\plain\\intbl\\qr\\f0\\fs18", true, true},
        {"f", "\\pard\\plain\\intbl\\qr\\f0\\fs14", true, true},
    };
    ASSERT_EQ(celle.size(), std::size(attese));
    for (std::size_t k = 0; k < celle.size(); ++k) {
        EXPECT_EQ(celle[k].testo, QByteArray(attese[k].testo)) << k;
        EXPECT_EQ(celle[k].formato, QByteArray(attese[k].formato)) << k;
        EXPECT_EQ(celle[k].bordoSinistro, attese[k].sinistro) << k;
        EXPECT_EQ(celle[k].bordoDestro, attese[k].destro) << k;
    }
    // Top and bottom lines on each boxed cell.
    EXPECT_EQ(s.count("\\clbrdrt"), 5);
    EXPECT_EQ(s.count("\\clbrdrb"), 5);

    // The rows of a grid the same way: every cell boxed, each in its column's format.
    const QByteArray g = m.GrigliaReport("grdTest", d, db::Istruzione("SELECT * FROM Dati ORDER BY Nome"));
    qsizetype da = 0;
    int righe = 0;
    while ((da = g.indexOf("\\trowd", da)) >= 0) {
        const std::vector<CellaLetta> r = LeggiRiga(g.mid(da, g.indexOf("\\row", da) - da));
        ASSERT_EQ(r.size(), 2U);
        const bool titoli = righe == 0;
        EXPECT_EQ(r[0].formato, titoli ? QByteArray("\\pard\\plain\\intbl\\qc\\f0\\fs16\\b") : QByteArray("\\pard\\plain\\intbl\\ql\\f0\\fs16"));
        EXPECT_EQ(r[1].formato, titoli ? QByteArray("\\pard\\plain\\intbl\\qc\\f0\\fs16\\b") : QByteArray("\\pard\\plain\\intbl\\qr\\f0\\fs16"));
        for (const CellaLetta& c : r) EXPECT_TRUE(c.bordoSinistro && c.bordoDestro);
        ++righe;
        ++da;
    }
    EXPECT_EQ(righe, 3);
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

namespace {

// The PNG file of the first picture group of an RTF text.
QByteArray PrimoPng(const QByteArray& rtf) {
    const qsizetype inizio = rtf.indexOf("{\\pict");
    if (inizio < 0) return {};
    const qsizetype dati = rtf.indexOf("\r\n", inizio) + 2;
    QByteArray hex = rtf.mid(dati, rtf.indexOf('}', dati) - dati);
    hex.replace("\r\n", "");
    return QByteArray::fromHex(hex);
}

} // namespace

TEST(RtfImmagineTavolozza, KeepsEveryPixelOfAPictureOfFewColoursInAsFewBitsAsTheyNeed) {
    const QRgb colori[] = {qRgb(255, 255, 255), qRgb(0, 0, 0),     qRgb(255, 0, 0),   qRgb(0, 0, 255),
                           qRgb(0, 128, 0),     qRgb(255, 0, 255), qRgb(200, 200, 200), qRgb(255, 255, 0),
                           qRgb(10, 20, 30),    qRgb(30, 20, 10),  qRgb(1, 2, 3),     qRgb(250, 240, 230),
                           qRgb(128, 128, 128), qRgb(129, 128, 128), qRgb(0, 255, 255), qRgb(64, 0, 64)};
    const struct {
        int colori;
        int bit;  // bits a pixel of the PNG
    } casi[] = {{1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 4}, {16, 4}};
    for (const auto& c : casi) {
        // 13 x 5: lines that do not end on a byte.
        QImage img(13, 5, QImage::Format_RGB32);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, colori[(x * 7 + y * 3) % c.colori]);
        const QByteArray pict = RtfImmagineTavolozza(img, 600, 450);
        ASSERT_TRUE(pict.startsWith("{\\pict\\pngblip\\picw13\\pich5\\picwgoal600\\pichgoal450")) << c.colori;
        const QByteArray png = PrimoPng(pict);
        ASSERT_GT(png.size(), 26) << c.colori;
        EXPECT_EQ(static_cast<int>(png[24]), c.bit) << c.colori;  // IHDR: bit depth
        EXPECT_EQ(static_cast<int>(png[25]), 3) << c.colori;      // colour type: palette
        const QImage letta = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(letta.size(), img.size()) << c.colori;
        EXPECT_EQ(letta, img) << c.colori;
    }
    // Transparency is laid on white.
    QImage trasparente(3, 2, QImage::Format_ARGB32);
    trasparente.fill(Qt::transparent);
    trasparente.setPixel(1, 1, qRgba(255, 0, 0, 255));
    const QImage letta = QImage::fromData(PrimoPng(RtfImmagineTavolozza(trasparente, 45, 30)), "PNG");
    EXPECT_EQ(letta.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(letta.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_TRUE(RtfImmagineTavolozza(QImage(), 10, 10).isEmpty());
}

TEST(RtfImmagineTavolozza, KeepsTheFlatColoursOfADrawingAndGivesItsBlendsTheNearest) {
    // A chart's look: white ground, a grey grid, red and blue lines and a black curve, all
    // antialiased (hundreds of blends along the edges).
    QImage img(300, 200, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(QColor(200, 200, 200), 1, Qt::DotLine));
        for (int x = 20; x < 300; x += 37) p.drawLine(QPointF(x + 0.5, 0), QPointF(x + 0.5, 200));
        p.setPen(QPen(QColor(255, 0, 0), 2));
        p.drawLine(QPointF(0, 180), QPointF(300, 13.7));
        p.setPen(QPen(QColor(0, 0, 255), 2));
        p.drawLine(QPointF(0, 60), QPointF(300, 150.2));
        p.setPen(QPen(Qt::black, 1.5));
        p.drawEllipse(QPointF(150, 100), 60.3, 40.7);
    }
    const QImage originale = img;
    QSet<QRgb> prima;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) prima.insert(img.pixel(x, y));
    ASSERT_GT(prima.size(), 16);
    const QByteArray png = PrimoPng(RtfImmagineTavolozza(img, 4500, 3000));
    EXPECT_EQ(static_cast<int>(png[24]), 4);
    const QImage letta = QImage::fromData(png, "PNG").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(letta.size(), img.size());
    const QRgb piatti[] = {qRgb(255, 255, 255), qRgb(200, 200, 200), qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(0, 0, 0)};
    const auto d2 = [](QRgb a, QRgb b) {
        const int r = qRed(a) - qRed(b), g = qGreen(a) - qGreen(b), bl = qBlue(a) - qBlue(b);
        return r * r + g * g + bl * bl;
    };
    QSet<QRgb> dopo;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb o = originale.pixel(x, y), l = letta.pixel(x, y);
            dopo.insert(l);
            // A pixel of a flat colour keeps it; a blend ends no farther from its colour than
            // the nearest flat colour is.
            int vicino = d2(o, piatti[0]);
            for (QRgb f : piatti) vicino = std::min(vicino, d2(o, f));
            if (vicino == 0) {
                EXPECT_EQ(l, o) << x << "," << y;
            }
            EXPECT_LE(d2(o, l), vicino) << x << "," << y;
        }
    EXPECT_LE(dopo.size(), 16);
    for (QRgb f : piatti) EXPECT_TRUE(dopo.contains(f)) << qRed(f) << " " << qGreen(f) << " " << qBlue(f);
}

namespace {

// Answers the picture field by pixels or by key, as the case asks, counting its drawings.
class ProprietarioImmagini : public EventiReport {
public:
    bool perChiave = false;   // the picture given by a key (else by its pixels)
    bool perRiga = false;     // each row a different picture (else the same for every row)
    int disegni = 0;
    void OnPicBox(MotoreReport& m, const CampoLayout& r, const RecordDati& d) override {
        const QString nome = perRiga ? d.Valore("Nome").toString() : QStringLiteral("uguale");
        const auto disegna = [&] {
            ++disegni;
            QImage img(r.Width / 15, r.Height / 15, QImage::Format_RGB32);
            img.fill(nome == QLatin1String("Muro") ? Qt::red : Qt::blue);
            return img;
        };
        if (perChiave) m.ImpostaImmagine(nome.toUtf8(), disegna);
        else m.ImpostaImmagine(disegna());
    }
};

} // namespace

TEST_F(MotoreReportTest, APictureThatComesAgainInTheDocumentIsDrawnAndEncodedOnce) {
    const struct {
        bool perChiave, perRiga, riuso;
        int disegni, codificate;
    } casi[] = {
        // the same pixels: drawn for each row, encoded once
        {false, false, true, 2 * 2, 1},
        // the same key: drawn and encoded once
        {true, false, true, 1, 1},
        // other pixels, other keys: each its own
        {false, true, true, 2 * 2, 2},
        {true, true, true, 2, 2},
        // without reuse: every field drawn and encoded
        {true, false, false, 2 * 2, 2 * 2},
    };
    for (const auto& c : casi) {
        ProprietarioImmagini q;
        q.perChiave = c.perChiave;
        q.perRiga = c.perRiga;
        MotoreReport m(&q);
        CodificaImmagini codifica;
        codifica.Riuso = c.riuso;
        m.ImpostaCodifica(codifica);
        m.IniziaDocumento(d, "t", true, 11906, 16838, 720, 720, 720, 720);
        // The section twice over two rows: four picture fields.
        const QByteArray s = m.SezioneReport("sezTest", d, db::Istruzione("SELECT * FROM Dati ORDER BY Nome")) +
                             m.SezioneReport("sezTest", d, db::Istruzione("SELECT * FROM Dati ORDER BY Nome"));
        EXPECT_EQ(q.disegni, c.disegni) << c.perChiave << c.perRiga << c.riuso;
        EXPECT_EQ(m.ImmaginiCodificate(), c.codificate) << c.perChiave << c.perRiga << c.riuso;
        // Every field holds its picture, whole, at its printed size.
        EXPECT_EQ(s.count("{\\pict\\pngblip\\picw100\\pich60\\picwgoal1500\\pichgoal900"), 4);
        const QImage primo = QImage::fromData(PrimoPng(s), "PNG");
        EXPECT_EQ(primo.pixel(0, 0), c.perRiga ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
        // A new document starts with none encoded.
        m.IniziaDocumento(d, "t", true, 11906, 16838, 720, 720, 720, 720);
        EXPECT_EQ(m.ImmaginiCodificate(), 0);
    }
}
