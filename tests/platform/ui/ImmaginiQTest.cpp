// Pictures asked by their classic names: the file of the same base name in any picture
// format shipped, and vector pictures drawn at the size asked.

#include "platform/ui/forms/Immagini.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using namespace bv::ui;

namespace {
// A 20 x 10 picture: left half red, right half blue.
const char* kSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\" viewBox=\"0 0 20 10\">"
                   "<rect width=\"10\" height=\"10\" fill=\"#ff0000\"/><rect x=\"10\" width=\"10\" height=\"10\" fill=\"#0000ff\"/></svg>";
} // namespace

// Every slot shares one temporary folder: initTestCase fills it once, and later slots read those
// pictures or add their own files to it.
class ImmaginiQTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // Writes raw bytes under the shared folder. QVERIFY records a failed open and returns from
    // this helper only, so the calling slot keeps running.
    void Scrivi(const QString& nome, const QByteArray& dati) {
        QFile f(dir.filePath(nome));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(dati);
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        Scrivi("Mappa.svg", kSvg);
        // One green 4 x 4 picture is saved under three names: Verde.png alone, Doppia.png beside
        // Doppia.svg so that one base name has two formats, and Vera.jpg under an extension the
        // caller asks for.
        QImage png(4, 4, QImage::Format_RGB32);
        png.fill(Qt::green);
        QVERIFY(png.save(dir.filePath("Verde.png")));
        QVERIFY(png.save(dir.filePath("Doppia.png")));
        Scrivi("Doppia.svg", kSvg);
        QVERIFY(png.save(dir.filePath("Vera.jpg")));
    }

    // Each row gives the name asked and the file name expected, empty when nothing matches. The
    // rows show that the extension asked and the letter case are ignored, and that svg wins over
    // png for one base name.
    void theFileOfAClassicName_data() {
        QTest::addColumn<QString>("chiesto");
        QTest::addColumn<QString>("trovato");
        QTest::newRow("bmp asked, svg shipped") << "Mappa.bmp" << "Mappa.svg";
        QTest::newRow("gif asked, other case") << "mappa.GIF" << "Mappa.svg";
        QTest::newRow("bare key") << "Verde" << "Verde.png";
        QTest::newRow("svg wins over png") << "Doppia.jpg" << "Doppia.svg";
        QTest::newRow("the file itself") << "Vera.jpg" << "Vera.jpg";
        QTest::newRow("missing") << "Splash.jpg" << "";
    }
    void theFileOfAClassicName() {
        QFETCH(QString, chiesto);
        QFETCH(QString, trovato);
        const QString file = FileImmagine(dir.filePath(chiesto));
        // Only file names are compared, since FileImmagine returns a full path. An empty result
        // becomes a null QString, which compares equal to the empty expected name.
        QCOMPARE(file.isEmpty() ? QString() : QFileInfo(file).fileName(), trovato);
    }

    void aMissingFolderOrNameGivesNothing() {
        QVERIFY(FileImmagine(QString()).isEmpty());
        QVERIFY(FileImmagine(dir.filePath("nessuna/Mappa.bmp")).isEmpty());
        QVERIFY(CaricaImmagine(dir.filePath("Splash.jpg")).isNull());
    }

    // The vector picture is drawn at the size asked: stretched it keeps its halves.
    void aVectorPictureIsDrawnAtTheSizeAsked() {
        // Traced from kSvg: with no size the picture keeps its own 20 x 10. Asked for 100 x 100,
        // it fits to 100 x 50, keeping the 2:1 ratio. With IgnoreAspectRatio it fills 60 x 90, so
        // x = 5 lies in the red half and x = 55 in the blue half.
        const QPixmap propria = CaricaImmagine(dir.filePath("Mappa.bmp"));
        QCOMPARE(propria.size(), QSize(20, 10));
        const QPixmap adattata = CaricaImmagine(dir.filePath("Mappa.bmp"), QSize(100, 100));
        QCOMPARE(adattata.size(), QSize(100, 50));
        const QImage tirata = CaricaImmagine(dir.filePath("Mappa.bmp"), QSize(60, 90), Qt::IgnoreAspectRatio).toImage();
        QCOMPARE(tirata.size(), QSize(60, 90));
        QCOMPARE(QColor(tirata.pixel(5, 80)), QColor(Qt::red));
        QCOMPARE(QColor(tirata.pixel(55, 5)), QColor(Qt::blue));
    }

    // PNG and BMP files are read by the decoder of their extension; a file whose content is
    // another format than its extension says is still read, by the search of its format.
    void picturesReadByTheirExtensionOrTheirContent_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QByteArray>("formato");
        QTest::newRow("png") << "Lettura.png" << QByteArray("PNG");
        QTest::newRow("bmp") << "Lettura.bmp" << QByteArray("BMP");
        // These rows save content in the other format than the extension names, so reading has to
        // find the format from the content.
        QTest::newRow("png named bmp") << "PngChiamato.bmp" << QByteArray("PNG");
        QTest::newRow("bmp named png") << "BmpChiamato.png" << QByteArray("BMP");
    }
    void picturesReadByTheirExtensionOrTheirContent() {
        QFETCH(QString, nome);
        QFETCH(QByteArray, formato);
        QImage originale(6, 4, QImage::Format_RGB32);
        originale.fill(Qt::yellow);
        // A blue corner pixel shows that the pixels are really decoded, not just a flat fill, and
        // that the orientation is kept.
        originale.setPixel(5, 3, qRgb(0, 0, 255));
        QVERIFY(originale.save(dir.filePath(nome), formato.constData()));
        const QImage letta = LeggiImmagine(dir.filePath(nome));
        QCOMPARE(letta.size(), QSize(6, 4));
        QCOMPARE(QColor(letta.pixel(0, 0)), QColor(Qt::yellow));
        QCOMPARE(QColor(letta.pixel(5, 3)), QColor(Qt::blue));
        // Asked for 3 x 3, the 6 x 4 picture keeps its ratio: a width of 3 gives a height of 2.
        QCOMPARE(LeggiImmagine(dir.filePath(nome), QSize(3, 3)).size(), QSize(3, 2));
    }

    void aDamagedPictureReadsAsNothing() {
        // Each file starts with its format's signature and then plain text, so the format is
        // recognised but no pixels decode.
        Scrivi("Rotta.png", QByteArray("\x89PNG\r\n\x1a\n non sono pixel"));
        Scrivi("Rotta.bmp", QByteArray("BM non sono pixel"));
        QVERIFY(LeggiImmagine(dir.filePath("Rotta.png")).isNull());
        QVERIFY(LeggiImmagine(dir.filePath("Rotta.bmp")).isNull());
        QVERIFY(CaricaImmagine(dir.filePath("Rotta.bmp")).isNull());
    }
};

QTEST_MAIN(ImmaginiQTest)
#include "ImmaginiQTest.moc"
