// The value functions of the reports: the S/V ratio and the heat-pump class on hand-worked
// values, and the class arrow and the value label drawn on a picture, read back pixel by pixel.
#include "common/ProgrammaProva.h"
#include "report/relazione/DatiRelTec.h"
#include "report/relazione/FunzioniValore.h"

#include <QtTest>

#include <cmath>

using namespace bv;
using namespace bv::test;

namespace {

bool Nero(const QImage& img, int x, int y) { return img.pixelColor(x, y) == QColor(Qt::black); }
// Black within one pixel of the point (a one-pixel outline lands on either side of an edge).
bool NeroVicino(const QImage& img, int x, int y) {
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (Nero(img, x + dx, y + dy)) return true;
    return false;
}
QImage Bianca(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    return img;
}

} // namespace

class FunzioniValoreQTest : public QObject {
    Q_OBJECT
private slots:
    void RapportoSVOnHandWorkedValues() {
        ProgrammaProva p;
        QVERIFY2(p.Pronto(), qPrintable(p.Errore()));
        DatiRelTec d;
        d.SUPERF_EST_LORDA = 900;
        d.VOLUME_LORDO = 1500;
        const QStringList campi{QStringLiteral("ID_ZONA"), QStringLiteral("SUP_EST_LORDA_PR"), QStringLiteral("VOLUME_LORDO")};
        // building: 900 / 1500 = 0.6; zone: 300 / 500 = 0.6 and 600 / 1000 = 0.6 too, so a zone
        // case with other figures: 250 / 400 = 0.625.
        QCOMPARE(RapportoSVNoto(RecordDati(campi, {0, QVariant(), QVariant()}), d), std::optional<float>(0.6f));
        QCOMPARE(RapportoSVNoto(RecordDati(campi, {2, 250.0, 400.0}), d), std::optional<float>(0.625f));
        // A ratio that cannot be known is none, never 1, and no message box opens from here.
        QCOMPARE(RapportoSVNoto(RecordDati(campi, {2, 250.0, 0.0}), d), std::optional<float>());
        QCOMPARE(RapportoSVNoto(RecordDati(campi, {2, QVariant(), 400.0}), d), std::optional<float>());
        QVERIFY(p.ui.messaggi().isEmpty());
        d.VOLUME_LORDO = 0;
        QCOMPARE(RapportoSVNoto(RecordDati(campi, {0, QVariant(), QVariant()}), d), std::optional<float>());
    }

    void HeatPumpClassByTheTable() {
        ProgrammaProva p({.lavoro = Lavoro::Aperto});
        QVERIFY2(p.Pronto(), qPrintable(p.Errore()));
        // zone, ELETTR_CHIMICA, TES_C_V, TEMP_RIF, class
        struct Caso { int zona, elettrica, tes; double temp; int classe; };
        const Caso casi[] = {{1, 1, 1, 5, 0}, {2, 1, 0, -2, 1}, {3, 1, 0, 0, 2}, {4, 0, 1, -7, 3}, {5, 0, 0, -0.5, 4}, {6, 0, 0, 7, 5}};
        for (const Caso& c : casi)
            QCOMPARE(db::EseguiComando(p.Job(),
                                       db::Istruzione(QStringLiteral("INSERT INTO Pompa_Calore (ID_ZONA, ELETTR_CHIMICA, TES_C_V, TEMP_RIF) "
                                                                     "VALUES (?,?,?,?)"),
                                                      {c.zona, c.elettrica, c.tes, c.temp}),
                                       1),
                     QString());
        for (const Caso& c : casi) QCOMPARE(TipoPompaCalore(c.zona, QVariant(), p.Job()), c.classe);
        QCOMPARE(TipoPompaCalore(9, QVariant(), p.Job()), 0);  // no row
        QCOMPARE(TipoPompaCalore(1, 4, p.Job()), 4);           // a stored class as it is
        QCOMPARE(TipoPompaCalore(6, 7, p.Job()), 0);           // above 5
    }

    void ClassArrowDrawnAtItsRow() {
        // Tip at (180, y): "A+" 8, "C" 26 + 2 x 18 = 62, "G" 26 + 6 x 18 = 134, "NC" 152.
        const struct { const char* classe; int y; } casi[] = {{"A+", 8}, {"C", 62}, {"G", 134}, {"NC", 152}};
        for (const auto& c : casi) {
            TelaImmagine tela(Bianca(240, 170));
            QVERIFY(GraficoFreccia(tela, QString::fromLatin1(c.classe)));
            const QImage& img = tela.Immagine();
            QVERIFY2(NeroVicino(img, 180, c.y), c.classe);        // tip
            QVERIFY2(NeroVicino(img, 184, c.y - 4), c.classe);    // slanted upper edge
            QVERIFY2(NeroVicino(img, 184, c.y + 4), c.classe);    // slanted lower edge
            QVERIFY2(NeroVicino(img, 203, c.y - 8), c.classe);    // top edge, 188..218
            QVERIFY2(NeroVicino(img, 203, c.y + 8), c.classe);    // bottom edge
            QVERIFY2(NeroVicino(img, 218, c.y), c.classe);        // right edge
            QVERIFY2(!Nero(img, 203, c.y), c.classe);             // an outline: the inside stays white
            QVERIFY2(!NeroVicino(img, 230, c.y), c.classe);       // nothing beyond the right edge
            QVERIFY2(!NeroVicino(img, 203, c.y + 18 > 169 ? c.y - 18 : c.y + 18), c.classe); // nor on the next row
        }
        TelaImmagine vuota(Bianca(240, 170));
        QVERIFY(!GraficoFreccia(vuota, QString()));
        QVERIFY(!GraficoFreccia(vuota, QStringLiteral("H")));
        QCOMPARE(vuota.Immagine(), Bianca(240, 170));
    }

    void ValueLabelOnItsBlueBox() {
        const QColor blu(0, 0, 255);
        const QString sinistra = QStringLiteral("0"), destra = QStringLiteral("200"), valore = QStringLiteral("87,5");
        // position 0.5 on 300 units: x = round(150 - w / 2); the box from x - 2 to x + w + 4.
        {
            QImage nera(300, 20, QImage::Format_RGB32);
            nera.fill(Qt::black);
            TelaImmagine tela(nera);
            const double w = tela.LarghezzaTesto(valore, 7);
            GraficoEtichetta(tela, 0.5, valore, sinistra, destra);
            const QImage& img = tela.Immagine();
            const double x = std::round(150 - w / 2);
            QCOMPARE(img.pixelColor(static_cast<int>(x - 1), 0), blu);
            QCOMPARE(img.pixelColor(static_cast<int>(x + w + 2), 19), blu);
            QVERIFY(img.pixelColor(static_cast<int>(x - 4), 0) != blu);
            QVERIFY(img.pixelColor(static_cast<int>(std::ceil(x + w + 4)) + 1, 0) != blu);
            // light letters of the value inside the box, of the left text from x 3 and of the
            // right text ending 3 before the edge
            const double wd = tela.LarghezzaTesto(destra, 7);
            int valoreChiaro = 0, sinistraChiaro = 0, destraChiaro = 0, oltreChiaro = 0;
            for (int yy = 0; yy < 20; ++yy) {
                for (int xx = static_cast<int>(x); xx < static_cast<int>(x + w); ++xx)
                    if (qGray(img.pixel(xx, yy)) > 128) ++valoreChiaro;
                for (int xx = 3; xx < 3 + 10; ++xx)
                    if (qGray(img.pixel(xx, yy)) > 128) ++sinistraChiaro;
                for (int xx = static_cast<int>(300 - 3 - wd); xx < 297; ++xx)
                    if (qGray(img.pixel(xx, yy)) > 128) ++destraChiaro;
                for (int xx = 298; xx < 300; ++xx)
                    if (qGray(img.pixel(xx, yy)) > 128) ++oltreChiaro;
            }
            QVERIFY(valoreChiaro > 0);
            QVERIFY(sinistraChiaro > 0);
            QVERIFY(destraChiaro > 0);
            QCOMPARE(oltreChiaro, 0);
        }
        // position 0: held at the left text's width + 5, so the box starts there less 2.
        {
            TelaImmagine tela(Bianca(300, 20));
            const double ws = tela.LarghezzaTesto(sinistra, 7);
            GraficoEtichetta(tela, 0, valore, sinistra, destra);
            const int inizio = static_cast<int>(std::ceil(ws + 5 - 2));
            QCOMPARE(tela.Immagine().pixelColor(inizio + 1, 0), blu);
            QVERIFY(tela.Immagine().pixelColor(inizio - 2, 0) != blu);
        }
        // position 1: held clear of the right text: x = 300 - 3 - width(right) - w.
        {
            TelaImmagine tela(Bianca(300, 20));
            const double w = tela.LarghezzaTesto(valore, 7), wd = tela.LarghezzaTesto(destra, 7);
            GraficoEtichetta(tela, 1, valore, sinistra, destra);
            const double x = 300 - 3 - wd - w;
            const int fine = static_cast<int>(std::floor(x + w + 4));
            QCOMPARE(tela.Immagine().pixelColor(fine - 1, 0), blu);
            QVERIFY(tela.Immagine().pixelColor(fine + 2, 0) != blu);
        }
    }
};

QTEST_MAIN(FunzioniValoreQTest)
#include "FunzioniValoreQTest.moc"
