// The chart: series numbered from 1, axes from a scale, what is drawn where on the picture,
// value tips and the drawing surface.
#include "platform/controls/ubvGrafico.h"

#include <QtTest>

using bv::ctrl::ubvGrafico;

class ubvGraficoQTest : public QObject {
    Q_OBJECT
private:
    static constexpr QSize Dimensione{400, 300};

    // A chart 0..10 on both axes with a red horizontal line at y = 5.
    static void prepara(ubvGrafico& g) {
        ubvGrafico::ImpostaScala(g.AsseX, {0, 5, 10});
        ubvGrafico::ImpostaScala(g.AsseY, {0, 10});
        g.AsseX.Prefisso = QStringLiteral("Sp: ");
        g.AsseY.Prefisso = QStringLiteral("T : ");
        g.resize(Dimensione);
        ubvGrafico::Serie& s = g.SerieN(g.AggiungiSerie({{0, 5}, {10, 5}}));
        s.Colore = QColor(255, 0, 0);
        s.Spessore = 3;
    }

private slots:
    void seriesAreNumberedFromOne() {
        ubvGrafico g;
        QCOMPARE(g.AggiungiSerie({{0, 1}}), 1);
        QCOMPARE(g.AggiungiSerie({{0, 2}, {1, 3}}), 2);
        QCOMPARE(g.NumeroSerie(), 2);
        QCOMPARE(g.SerieN(2).Punti.size(), 2);
        // Out of range: an empty series that belongs to no chart.
        g.SerieN(3).Punti.append(QPointF(1, 1));
        QCOMPARE(g.SerieN(3).Punti.size(), 0);
        QCOMPARE(g.NumeroSerie(), 2);
        g.Pulisci();
        QCOMPARE(g.NumeroSerie(), 0);
    }

    void scaleGivesRangeAndTicks() {
        ubvGrafico::Asse a;
        ubvGrafico::ImpostaScala(a, {-20, 0, 0, 15, 285});
        QCOMPARE(a.Minimo, -20.0);
        QCOMPARE(a.Massimo, 285.0);
        QCOMPARE(a.Tacche, (QVector<double>{-20, 0, 0, 15, 285}));
    }

    void visibleSeriesAndFillsAreDrawnWhereTheirValuesLie() {
        ubvGrafico g;
        prepara(g);
        const QPoint linea = g.InPixel({7, 5}, Dimensione).toPoint();
        QImage i = g.Immagine(Dimensione);
        QCOMPARE(i.size(), Dimensione);
        QCOMPARE(i.pixelColor(linea), QColor(255, 0, 0));
        // The left end of the plot lies left of its middle, the top above its bottom.
        QVERIFY(g.InPixel({0, 0}, Dimensione).x() < linea.x());
        QVERIFY(g.InPixel({0, 10}, Dimensione).y() < linea.y());

        // A series filled down to y = 0: its colour below the line, white above.
        ubvGrafico::Serie& f = g.SerieN(g.AggiungiSerie({{0, 2}, {10, 2}}));
        f.Riempita = true;
        f.ColoreRiempimento = QColor(255, 255, 0);
        f.Colore = QColor(0, 0, 0);
        i = g.Immagine(Dimensione);
        QCOMPARE(i.pixelColor(g.InPixel({7, 1}, Dimensione).toPoint()), QColor(255, 255, 0));
        QCOMPARE(i.pixelColor(g.InPixel({7, 3.5}, Dimensione).toPoint()), QColor(Qt::white));

        // Hidden series are not drawn.
        g.SerieN(1).Visibile = false;
        g.SerieN(2).Visibile = false;
        i = g.Immagine(Dimensione);
        QCOMPARE(i.pixelColor(linea), QColor(Qt::white));
        QCOMPARE(i.pixelColor(g.InPixel({7, 1}, Dimensione).toPoint()), QColor(Qt::white));
    }

    void tipsNameTheNearestVisiblePoint() {
        ubvGrafico g;
        prepara(g);
        QCOMPARE(g.SuggerimentoInPunto(g.InPixel({10, 5}) + QPointF(-2, 1)), QStringLiteral("Sp: 10,0 T : 5,0"));
        QCOMPARE(g.SuggerimentoInPunto(g.InPixel({5, 8})), QString());
        g.SerieN(1).Visibile = false;
        QCOMPARE(g.SuggerimentoInPunto(g.InPixel({10, 5})), QString());
    }

    void drawingSurfaceLastsUntilTheNextRedraw() {
        ubvGrafico g;
        prepara(g);
        g.DisegnaTesto({60, -30}, QStringLiteral("Legenda"), Qt::blue, 8, true, ubvGrafico::Area);
        g.DisegnaLinea({30, -20}, {58, -20}, Qt::blue, 3, ubvGrafico::Continua, ubvGrafico::Area);
        QCOMPARE(g.TestiSuperficie(), QStringList{QStringLiteral("Legenda")});
        // The line lies 20 pixels above the lower left corner of the plot.
        const QPointF angolo = g.InPixel({0, 0}, Dimensione);
        const QImage i = g.Immagine(Dimensione);
        QCOMPARE(i.pixelColor((angolo + QPointF(44, -20)).toPoint()), QColor(Qt::blue));
        g.Ridisegna();
        QVERIFY(g.TestiSuperficie().isEmpty());
    }
};

QTEST_MAIN(ubvGraficoQTest)
#include "ubvGraficoQTest.moc"
