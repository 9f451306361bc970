/*
 * Draws a fixed 480×20 bar image: a green background, "0" at the left and "1000 ha" at the right
 * in white. With a value, it adds a blue box holding the value text, placed in proportion to
 * ettari over 1000. Without one, it centres testoSenzaValore. The label's position and box come
 * from separate functions, which the drawing reuses.
 */
#include "report/relazione/BoscoImmagine.h"

#include "platform/num/Arrotonda.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRect>

#include <algorithm>

namespace bv {

namespace {
constexpr int kLarghezzaBosco = 480;
constexpr int kAltezzaBosco = 20;
// The bar, and the label's box (blue; the letters white).
const QColor kColoreBarra(0, 100, 0);
const QColor kColoreEtichetta(0, 0, 255);
} // namespace

QString TestoInizioBosco() { return QStringLiteral("0"); }
QString TestoFineBosco() { return QStringLiteral("1000 ha   "); }

QSize DimensioniBosco() { return {kLarghezzaBosco, kAltezzaBosco}; }

// The label is centred on posizione·larghezza and rounded by ArrotondaPari, then kept between the
// start text and the end text. For example, posizione 0.5 with a label 30 wide gives 240−15 = 225.
// With an end text 40 wide, the right limit is 480−3−40−30 = 407, and the left limit is
// larghezzaInizio+5.
int PosizioneEtichettaBosco(double posizione, int larghezza, int larghezzaValore, int larghezzaInizio, int larghezzaFine) {
    int x = static_cast<int>(ArrotondaPari(posizione * larghezza - larghezzaValore / 2.0));
    x = std::min(x, larghezza - 3 - larghezzaFine - larghezzaValore);
    return std::max(x, larghezzaInizio + 5);
}

QRect RiquadroEtichettaBosco(int x, int larghezzaValore, int altezza) {
    // The QRect corners are inclusive, so the box is larghezzaValore+7 pixels wide, starting 2
    // left of the text.
    return QRect(QPoint(x - 2, 0), QPoint(x + larghezzaValore + 4, altezza - 1));
}

QImage ImmagineBosco(const BoscoDisegno& bosco) {
    QImage immagine(DimensioniBosco(), QImage::Format_RGB32);
    immagine.fill(kColoreBarra);
    QPainter p(&immagine);
    p.setRenderHint(QPainter::Antialiasing, false);
    QFont font = p.font();
    font.setPointSizeF(7);
    p.setFont(font);
    const QFontMetrics metrica(font, &immagine);
    const int larghezza = immagine.width(), altezza = immagine.height();
    const QString inizio = TestoInizioBosco(), fine = TestoFineBosco();
    const int larghezzaFine = metrica.horizontalAdvance(fine);
    // The texts on one line, vertically centred.
    const auto scrivi = [&](int x, int w, const QString& testo) {
        // TextDontClip lets a text wider than its box draw past it.
        p.drawText(QRect(x, 0, w, altezza), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextDontClip, testo);
    };
    p.setPen(Qt::white);
    scrivi(3, metrica.horizontalAdvance(inizio), inizio);
    scrivi(larghezza - 3 - larghezzaFine, larghezzaFine, fine);
    if (bosco.ettari) {
        const int w = metrica.horizontalAdvance(bosco.testoValore);
        // ettari is divided by 1000 because the right end stands for 1000 ha. A value above 1000
        // or below 0 is pinned to the nearest limit.
        const int x = PosizioneEtichettaBosco(*bosco.ettari / 1000, larghezza, w, metrica.horizontalAdvance(inizio), larghezzaFine);
        p.fillRect(RiquadroEtichettaBosco(x, w, altezza), kColoreEtichetta);
        scrivi(x, w, bosco.testoValore);
    } else {
        p.drawText(QRect(0, 0, larghezza, altezza), Qt::AlignCenter, bosco.testoSenzaValore);
    }
    return immagine;
}

} // namespace bv
