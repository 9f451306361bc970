/*
 * Lays out and paints the class-scale picture. The geometry functions share one set of pixel
 * constants, so the image size, the bands and the arrows always agree. ImmagineScalaClassi sizes
 * the image from the label count, fills and labels each band, then draws either the arrow at the
 * known class with the value in it, or the no-class text in the arrow column.
 */
#include "report/relazione/ScalaClassiImmagine.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace bv {

namespace {
constexpr double kMargineScala = 8;
constexpr double kAltezzaBanda = 26;
constexpr double kPassoBanda = 30;
constexpr double kBandaMinima = 90;
constexpr double kCrescitaBanda = 22;
constexpr double kLarghezzaFreccia = 150;
constexpr double kSpazioFreccia = 16;

// The longest band, that of the last class: for 7 classes 90 + 22·6 = 222.
double LarghezzaMassimaBanda(int numero) { return kBandaMinima + kCrescitaBanda * std::max(0, numero - 1); }
} // namespace

QSize DimensioniScalaClassi(int numeroClassi) {
    // Zero or negative counts are sized as one class.
    const int n = std::max(1, numeroClassi);
    // For 7 classes: width 16 + 222 + 16 + 150 = 404, height 16 + 30·6 + 26 = 222.
    const double larghezza = kMargineScala * 2 + LarghezzaMassimaBanda(n) + kSpazioFreccia + kLarghezzaFreccia;
    const double altezza = kMargineScala * 2 + kPassoBanda * (n - 1) + kAltezzaBanda;
    return {static_cast<int>(larghezza), static_cast<int>(altezza)};
}

QRectF BandaScalaClassi(int indice, int /*numeroClassi*/) {
    // Band i starts at y 8 + 30i and is 90 + 22i wide, leaving 4 px between bands; the class count
    // does not change a band.
    return {kMargineScala, kMargineScala + kPassoBanda * indice, kBandaMinima + kCrescitaBanda * indice, kAltezzaBanda};
}

QPolygonF FrecciaScalaClassi(int indice, int numeroClassi) {
    const QRectF banda = BandaScalaClassi(indice, numeroClassi);
    // The arrows start past the longest band, so every arrow stands in one column; for 7 classes
    // sinistra is 246, the tip 238 and the right edge 396.
    const double sinistra = kMargineScala + LarghezzaMassimaBanda(numeroClassi) + kSpazioFreccia;
    const double punta = sinistra - kSpazioFreccia / 2;
    const double destra = sinistra + kLarghezzaFreccia;
    return QPolygonF({QPointF(punta, banda.center().y()), QPointF(sinistra + 12, banda.top()), QPointF(destra, banda.top()),
                      QPointF(destra, banda.bottom()), QPointF(sinistra + 12, banda.bottom())});
}

QColor ColoreScalaClassi(int indice, int numeroClassi) {
    // At least 2 keeps n - 1 from being zero; with 7 classes index 3 gives t 0.5, hue 60 (yellow).
    const int n = std::max(2, numeroClassi);
    const double t = std::clamp(static_cast<double>(indice) / (n - 1), 0.0, 1.0);
    // Hue 120 (green) down to 0 (red).
    return QColor::fromHsvF(static_cast<float>((1.0 - t) * 120.0 / 360.0), 0.9f, 0.85f);
}

QImage ImmagineScalaClassi(const ScalaClassiDisegno& scala) {
    const int n = static_cast<int>(scala.etichette.size());
    QImage immagine(DimensioniScalaClassi(n), QImage::Format_RGB32);
    immagine.fill(Qt::white);
    QPainter p(&immagine);
    p.setRenderHint(QPainter::Antialiasing, false);
    QFont font = p.font();
    font.setPixelSize(16);
    font.setBold(true);
    p.setFont(font);
    for (int i = 0; i < n; ++i) {
        const QRectF banda = BandaScalaClassi(i, n);
        p.fillRect(banda, ColoreScalaClassi(i, n));
        p.setPen(Qt::white);
        p.drawText(banda.adjusted(8, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, scala.etichette.at(i));
    }
    font.setPixelSize(13);
    p.setFont(font);
    // A class outside the labels is drawn as no class.
    if (scala.classe && *scala.classe >= 0 && *scala.classe < n) {
        const QPolygonF freccia = FrecciaScalaClassi(*scala.classe, n);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 40, 40));
        p.drawPolygon(freccia);
        p.setPen(Qt::white);
        // The value with its unit whole: the font is made smaller until the text fits the arrow.
        const QRectF spazio = freccia.boundingRect().adjusted(14, 0, -4, 0);
        // The font stops shrinking at 7 px, where a longer text may still overflow.
        while (font.pixelSize() > 7 && QFontMetricsF(font).horizontalAdvance(scala.testoValore) > spazio.width()) {
            font.setPixelSize(font.pixelSize() - 1);
            p.setFont(font);
        }
        p.drawText(spazio, Qt::AlignVCenter | Qt::AlignHCenter, scala.testoValore);
    } else {
        p.setPen(Qt::black);
        // Without a class the text is centred in the arrow column over the whole inner height.
        const QRectF zona(FrecciaScalaClassi(0, n).boundingRect().left(), kMargineScala, kLarghezzaFreccia + kSpazioFreccia,
                          immagine.height() - 2 * kMargineScala);
        p.drawText(zona, Qt::AlignCenter, scala.testoSenzaClasse);
    }
    return immagine;
}

} // namespace bv
