// The image list of a folder: which file gives a key its picture (a vector picture before a
// bitmap of the same name, an unreadable file giving way to the next), whatever the order in
// which keys are first asked for.

#include "platform/controls/ListaImmagini.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

using namespace bv::ctrl;

namespace {
// A square SVG of one colour.
QByteArray svg(const char* colore)
{
    return QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">"
                      "<rect width=\"16\" height=\"16\" fill=\"") + colore + "\"/></svg>";
}
void scrivi(const QString& percorso, const QByteArray& dati)
{
    QFile f(percorso);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(dati);
}
void bitmap(const QString& percorso, Qt::GlobalColor colore)
{
    QImage i(16, 16, QImage::Format_RGB32);
    i.fill(colore);
    QVERIFY(i.save(percorso));
}
// The colour at the centre of the key's picture, or an invalid colour for no picture.
QColor colore(const ListaImmagini& lista, const QString& chiave)
{
    const QPixmap pm = lista.Icona(chiave).pixmap(QSize(16, 16));
    if (pm.isNull())
        return {};
    return pm.toImage().pixelColor(8, 8);
}
} // namespace

class ListaImmaginiQTest : public QObject {
    Q_OBJECT

private slots:
    void sceltaDelFile_data()
    {
        QTest::addColumn<QString>("chiave");
        QTest::addColumn<bool>("esiste");
        QTest::addColumn<QColor>("atteso");
        // Files: vettore.svg (red) + vettore.png (blue),
        // rotto.svg (not a picture) + rotto.png (green), solo.bmp (blue), nulla.svg (not a picture).
        QTest::newRow("svg before a bitmap") << "VETTORE" << true << QColor(Qt::red);
        QTest::newRow("broken svg gives way") << "rotto" << true << QColor(Qt::green);
        QTest::newRow("bitmap alone") << "Solo" << true << QColor(Qt::blue);
        QTest::newRow("only an unreadable file") << "nulla" << false << QColor();
        QTest::newRow("unknown key") << "manca" << false << QColor();
    }
    void sceltaDelFile()
    {
        QFETCH(QString, chiave);
        QFETCH(bool, esiste);
        QFETCH(QColor, atteso);
        QTemporaryDir dir;
        scrivi(dir.filePath("vettore.svg"), svg("#ff0000"));
        bitmap(dir.filePath("vettore.png"), Qt::blue);
        scrivi(dir.filePath("rotto.svg"), "non un disegno");
        bitmap(dir.filePath("rotto.png"), Qt::green);
        bitmap(dir.filePath("solo.bmp"), Qt::blue);
        scrivi(dir.filePath("nulla.svg"), "<svg");
        // Asked first through Esiste, then through Icona, on two lists of the same folder.
        ListaImmagini a, b;
        QCOMPARE(a.CaricaCartella(dir.path()), 4);
        QCOMPARE(b.CaricaCartella(dir.path()), 4);
        QCOMPARE(a.Esiste(chiave), esiste);
        QCOMPARE(colore(a, chiave), atteso);
        QCOMPARE(colore(b, chiave), atteso);
        QCOMPARE(b.Esiste(chiave), esiste);
    }

    // A vector picture is drawn at every size asked for (not stretched from the list's size),
    // keeps its proportions, and has a disabled look.
    void disegnoVettorialeAOgniDimensione()
    {
        QTemporaryDir dir;
        // 32 x 16: left half red, right half blue.
        scrivi(dir.filePath("largo.svg"),
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"16\">"
               "<rect width=\"16\" height=\"16\" fill=\"#ff0000\"/><rect x=\"16\" width=\"16\" height=\"16\" fill=\"#0000ff\"/></svg>");
        ListaImmagini lista(QSize(16, 16));
        QCOMPARE(lista.CaricaCartella(dir.path()), 1);
        const QIcon icona = lista.Icona("largo");
        QVERIFY(!icona.isNull());
        for (const int lato : {16, 64}) {
            const QImage i = icona.pixmap(QSize(lato, lato)).toImage();
            QCOMPARE(i.size(), QSize(lato, lato / 2));
            QCOMPARE(i.pixelColor(lato / 4, lato / 4), QColor(Qt::red));
            QCOMPARE(i.pixelColor(lato * 3 / 4, lato / 4), QColor(Qt::blue));
        }
        const QImage spenta = icona.pixmap(QSize(16, 16), QIcon::Disabled).toImage();
        QCOMPARE(spenta.size(), QSize(16, 8));
        QVERIFY(spenta.pixelColor(4, 4) != QColor(Qt::red));
    }

    // A bitmap drawn in advance at the list's size stands for the vector picture at that size
    // (a green one here, to tell them apart); every other size is drawn from the vector.
    void bitmapGiaDisegnataAllaDimensioneDellaLista()
    {
        QTemporaryDir dir;
        scrivi(dir.filePath("tetto.svg"), svg("#ff0000"));
        QVERIFY(QDir(dir.path()).mkdir("16x16"));
        bitmap(dir.filePath("16x16/tetto.png"), Qt::green);
        ListaImmagini lista(QSize(16, 16));
        QCOMPARE(lista.CaricaCartella(dir.path()), 1);
        QCOMPARE(colore(lista, "tetto"), QColor(Qt::green));
        const QImage grande = lista.Icona("tetto").pixmap(QSize(32, 32)).toImage();
        QCOMPARE(grande.size(), QSize(32, 32));
        QCOMPARE(grande.pixelColor(16, 16), QColor(Qt::red));
        // A list of another size does not take it.
        ListaImmagini grandi(QSize(32, 32));
        grandi.CaricaCartella(dir.path());
        QCOMPARE(grandi.Icona("tetto").pixmap(QSize(32, 32)).toImage().pixelColor(16, 16), QColor(Qt::red));
    }

    // The install's 16-pixel pictures drawn in advance are those of its vector pictures.
    void bitmapInstallateUgualiAiDisegni()
    {
        const QDir cartella(QStringLiteral(BV_STAGE_DIR "/Immagini/16"));
        const QStringList vettoriali = cartella.entryList({QStringLiteral("*.svg")}, QDir::Files);
        QVERIFY(!vettoriali.isEmpty());
        for (const QString& nome : vettoriali) {
            const QString base = QFileInfo(nome).completeBaseName();
            const QImage installata(cartella.filePath("16x16/" + base + ".png"));
            QVERIFY2(!installata.isNull(), qPrintable(base));
            QImageReader lettore(cartella.filePath(nome));
            lettore.setScaledSize(lettore.size().scaled(QSize(16, 16), Qt::KeepAspectRatio));
            const QImage disegnata = lettore.read().convertToFormat(installata.format());
            QVERIFY2(disegnata == installata, qPrintable(base));
        }
    }

    // A picture given by the program stays unless the folder has a vector picture of that key.
    void immagineDataDalProgramma()
    {
        QTemporaryDir dir;
        scrivi(dir.filePath("uno.svg"), svg("#ff0000"));
        bitmap(dir.filePath("due.png"), Qt::blue);
        ListaImmagini lista;
        QPixmap giallo(16, 16);
        giallo.fill(Qt::yellow);
        lista.Aggiungi("Uno", QIcon(giallo));
        lista.Aggiungi("Due", QIcon(giallo));
        QCOMPARE(lista.CaricaCartella(dir.path()), 0);
        QCOMPARE(colore(lista, "uno"), QColor(Qt::red));
        QCOMPARE(colore(lista, "due"), QColor(Qt::yellow));
        QCOMPARE(lista.Conta(), 2);
    }
};

QTEST_MAIN(ListaImmaginiQTest)
#include "ListaImmaginiQTest.moc"
