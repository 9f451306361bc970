/*
 * Draws the energy-class charts of a certificate with QPainter. One is the arrow scale of classes
 * from A+ downward, with each class limit and a grey pointer on the class reached. The other is a
 * 600×400 panel of four half-circle dials: global, cooling, heating and hot water. Images start
 * white at 96 dpi in ImmagineBiancaGrafici and are then painted: the scale goes through
 * DisegnaScalaClasse to DisegnaScalaFrecce, and the panel through ImmagineCruscotto to the
 * background, the dial ticks and exponents, and then the values and needles. Dial centres,
 * exponent points and the needle calls use the same fixed pixel positions, so moving one dial
 * means changing all of them. Missing or non-finite values draw "n.d." or no needle.
 */
#include "certification/GraficiClasse.h"

#include "platform/num/Formato.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygon>
#include <QPolygonF>

#include <array>
#include <cmath>
#include <numbers>

namespace bv::certificazione {

namespace {

// Index 0 is the best class, and the public functions take 1-based indices: class 1 is "A+". The
// colours run from green through yellow to orange-red in the same order.
const std::array<const char*, kNumeroClassi> kEtichetteGrafici{"A+", "A", "B", "C", "D", "E", "F", "G"};
const std::array<QRgb, kNumeroClassi> kColoriGrafici{qRgb(0, 192, 0),   qRgb(64, 255, 0),  qRgb(128, 255, 0), qRgb(192, 255, 0),
                                                     qRgb(255, 255, 0), qRgb(255, 192, 0), qRgb(255, 128, 0), qRgb(255, 64, 0)};
// The dark grey of the pointer.
const QColor kGrigioScuroGrafici(128, 128, 128);
// The pictures are drawn at 96 dots per inch, so that a font size in points is the same number
// of pixels everywhere.
constexpr int kPuntiMetroGrafici = 3780;

QImage ImmagineBiancaGrafici(QSize dimensioni) {
    QImage img(dimensioni, QImage::Format_RGB32);
    img.setDotsPerMeterX(kPuntiMetroGrafici);
    img.setDotsPerMeterY(kPuntiMetroGrafici);
    // Format_RGB32 has no alpha channel, so this white fill is the opaque background of every
    // chart.
    img.fill(Qt::white);
    return img;
}

QFont FontGrafici(const QString& famiglia, double punti, bool grassetto = false) {
    QFont f(famiglia);
    f.setPointSizeF(punti);
    f.setBold(grassetto);
    f.setItalic(false);
    // Arial Black is set to the heaviest weight, beyond the plain bold that setBold gives.
    if (famiglia == QLatin1String("Arial Black")) f.setWeight(QFont::Black);
    return f;
}

void PennaGrafici(QPainter& p, const QColor& colore, double larghezza, Qt::PenStyle stile = Qt::SolidLine) {
    QPen penna(colore, larghezza, stile);
    penna.setCapStyle(Qt::FlatCap);
    penna.setJoinStyle(Qt::MiterJoin);
    p.setPen(penna);
}

// The top left corner of a text: the baseline lies one ascent below it.
void TestoInAltoGrafici(QPainter& p, double x, double y, const QString& testo) {
    // Metrics are taken on the painter's device, so they use the image's 96 dpi and not the
    // screen's.
    const QFontMetricsF m(p.font(), p.device());
    p.drawText(QPointF(x, y + m.ascent()), testo);
}

QString LimiteScalaGrafici(const std::optional<TabellaClassi>& scala, int classe, int colonna, int decimali) {
    // Without a class table, every limit is drawn as not available.
    if (!scala) return NonDisponibile();
    // The table is indexed [class][column]. The float limit is widened and formatted with the
    // decimals the mode asks for.
    return FormattaNd(static_cast<double>((*scala)[static_cast<size_t>(classe)][static_cast<size_t>(colonna)]), decimali, false);
}

// The six points where the exponent of the unit texts ends (CO2, achieved performance,
// global, heating, cooling, hot water).
const std::array<QPointF, 6> kPuntiEsponente{QPointF(77, 34),   QPointF(568, 43), QPointF(336, 195),
                                             QPointF(332, 345), QPointF(163, 384), QPointF(503, 384)};

// One dial: centre and radius in pixels, tick length, label size in points, and the title drawn
// under the centre.
struct QuadranteGrafici {
    QPointF centro;
    double raggio;
    double tacca;
    double punti;
    const char* titolo;
};
const std::array<QuadranteGrafici, 4> kQuadrantiGrafici{{
    {QPointF(320, 150), 90, 10, 8, "Globale"},
    {QPointF(150, 340), 55, 6, 7, "Raffrescamento"},
    {QPointF(320, 300), 55, 6, 7, "Riscaldamento"},
    {QPointF(490, 340), 55, 6, 7, "Acqua calda sanitaria"},
}};

} // namespace

QString EtichettaClasse(int indice) {
    // Out of range, e.g. index 0 when no class was found, gives an empty label.
    if (indice < 1 || indice > kNumeroClassi) return {};
    return QString::fromLatin1(kEtichetteGrafici[static_cast<size_t>(indice - 1)]);
}

QColor ColoreClasse(int indice) {
    // Out of range gives black rather than a class colour.
    if (indice < 1 || indice > kNumeroClassi) return Qt::black;
    return QColor(kColoriGrafici[static_cast<size_t>(indice - 1)]);
}

QString ClasseLettera(const TabellaClassi& scala, int colonna, float valore) {
    // The index IndiceClasse finds becomes its label, empty when it is outside 1..kNumeroClassi.
    return EtichettaClasse(IndiceClasse(scala, colonna, valore));
}

QSize DimensioniScala(ModoScala modo) {
    // The longest arrow tip reaches 8 × n + 63 px. With 8 classes, c = 126 and the scale is 227 px
    // wide, or 477 in certificate mode for the unit texts and the wider pointer. Each class takes
    // 23 px of height, so the image is 186 px high.
    const int c = 8 * kNumeroClassi + 62;
    return QSize(c + 101 + (modo == ScalaAttestato ? 250 : 0), 23 * kNumeroClassi + 2);
}

void DisegnaScalaFrecce(QPainter& p, ModoScala modo, const std::optional<TabellaClassi>& scala, int indiceClasse,
                        const QString& testoValore, const QString& unita) {
    const int n = kNumeroClassi;
    const int c = 8 * n + 62;
    // std::min keeps the table column at 2 at most, so modes numbered above 2 share column 2.
    const int colonna = std::min(static_cast<int>(modo), 2);
    // Hot-water limits and values are shown as whole numbers; the other scales use two decimals.
    const int decimali = modo == ScalaAcquaCalda ? 0 : 2;
    const bool attestato = modo == ScalaAttestato;
    // Certificate mode moves the pointer 115 px right, past the limit texts, and makes it 65 px
    // longer.
    const int k = attestato ? 115 : 0;
    const int m = attestato ? 65 : 0;
    const QFont arial = FontGrafici(QStringLiteral("Arial"), 8);

    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setFont(arial);
    // The hot-water scale starts at class 2, so it draws no A+ arrow; its rows still keep class
    // 1's place empty.
    for (int i = modo == ScalaAcquaCalda ? 2 : 1; i <= n; ++i) {
        // Class i spans rows 23i − 22 to 23i − 2, e.g. class 1 from 1 to 21. Its tip sits 8 px
        // further right per class, so worse classes reach further.
        const int t = 23 * i - 22;
        PennaGrafici(p, Qt::black, 1);
        p.setBrush(ColoreClasse(i));
        const QPoint freccia[5] = {QPoint(1, t), QPoint(1, t + 20), QPoint(8 * i + 53, t + 20), QPoint(8 * i + 63, t + 10),
                                   QPoint(8 * i + 53, t)};
        p.drawPolygon(freccia, 5);
        // A vertical rule at x 20 separates the class letter from the limit text.
        p.drawLine(QPoint(20, t), QPoint(20, t + 20));
        DisegnaTesto(p, 4, t + 4, 8, EtichettaClasse(i), QStringLiteral("Arial"), Qt::black);

        // The limit: "< limit" up to the next-to-last class, "≥ limit" for the last one (its
        // lower limit, the limit of the class before).
        const QString dopo = attestato ? unita : QString();
        const int x = attestato ? c + 5 : 24;
        if (i < n) {
            DisegnaTesto(p, x, t + 4, 8, QStringLiteral("< ") + LimiteScalaGrafici(scala, i, colonna, decimali) + dopo,
                         QStringLiteral("Arial"), Qt::black);
        } else {
            DisegnaTesto(p, x, t + 4, 8, QStringLiteral("≥ "), QStringLiteral("Arial"), Qt::black);
            DisegnaTesto(p, x + 8, t + 4, 8, LimiteScalaGrafici(scala, i, colonna, decimali) + dopo, QStringLiteral("Arial"),
                         Qt::black);
        }

        // The pointer sits level with the arrow of the class reached; an indiceClasse outside 1..n
        // draws no pointer.
        if (i == indiceClasse) {
            PennaGrafici(p, kGrigioScuroGrafici, 1);
            p.setBrush(kGrigioScuroGrafici);
            const QPoint puntatore[5] = {QPoint(c + k, t + 10), QPoint(c + k + 10, t + 20), QPoint(c + k + 60 + m, t + 20),
                                         QPoint(c + k + 60 + m, t), QPoint(c + k + 10, t)};
            p.drawPolygon(puntatore, 5);
            // The value with its unit within the pointer: a smaller size when 8 points would
            // run past its end (white on the white page, the text would be cut).
            const QString testo = testoValore + unita;
            const double spazio = (c + k + 60 + m) - (c + k + 10) - 2;
            double punti = 8;
            // Shrinks in half-point steps down to 5 points; at 5 the text is drawn even if it
            // still overflows. The space is 48 + m px: 48 normally, 113 in certificate mode.
            while (punti > 5 && QFontMetricsF(FontGrafici(QStringLiteral("Arial Black"), punti), p.device()).horizontalAdvance(testo) > spazio)
                punti -= 0.5;
            // The text moves down by half the size it lost, to stay centred in the 20 px row: at 6
            // points it sits 1 px lower.
            DisegnaTesto(p, c + k + 10, t + 3 + (8 - punti) / 2, punti, testo, QStringLiteral("Arial Black"), Qt::white);
            p.setFont(arial);
        }
    }
    // With no class reached, "n.d." is written at the top, in the pointer's column.
    if (indiceClasse < 1 || indiceClasse > n)
        DisegnaTesto(p, c + k + 10, 4, 8, NonDisponibile(), QStringLiteral("Arial"), Qt::black);

    // The reference line between "C" and "D", and the reference value (the limit of "C"):
    // without a limit there is nothing to draw it at.
    if (!scala) {
        p.restore();
        return;
    }
    const int fine = c + k + 60 + m;
    PennaGrafici(p, Qt::red, 2);
    // y 92 lies between class 4's arrow (bottom at 23 × 4 − 2 = 90) and class 5's (top at 93), so
    // the line runs under "C". It spans the full width out to the pointer's end.
    p.drawLine(QPoint(0, 92), QPoint(fine, 92));
    // The reference value is class 4's limit, which is the limit of "C" counted from A+.
    const QString riferimento = LimiteScalaGrafici(scala, 4, colonna, decimali) + unita;
    if (attestato) {
        DisegnaTesto(p, fine + 3, 92 - 8, 8, QStringLiteral("Rif. legislativo"), QStringLiteral("Arial"), Qt::black);
        const QFontMetricsF metriche(p.font(), p.device());
        // In certificate mode the value goes on a second line, one font height below the caption.
        DisegnaTesto(p, fine + 3, 92 - 8 + metriche.height(), 8, riferimento, QStringLiteral("Arial"), Qt::black);
    } else {
        DisegnaTesto(p, fine + 3, 92 - 8, 8, riferimento, QStringLiteral("Arial"), Qt::black);
    }
    p.restore();
}

std::optional<QString> DisegnaScalaClasse(QPainter& p, const std::optional<TabellaClassi>& scala, ModoScala modo,
                                          const std::optional<double>& valore, const QString& unita) {
    int indice = 0;
    std::optional<QString> classe;
    // NaN or infinite values are not classed and draw as "n.d."; so does any value when the table
    // is missing.
    if (scala && valore && std::isfinite(*valore)) {
        indice = IndiceClasse(*scala, std::min(static_cast<int>(modo), 2), static_cast<float>(*valore));
        classe = EtichettaClasse(indice);
    }
    // An index of 0 means no class: the value text becomes "n.d." and no pointer is drawn.
    DisegnaScalaFrecce(p, modo, scala, indice, indice ? FormattaNd(valore, 2, false) : NonDisponibile(), unita);
    return classe;
}

QImage ImmagineScalaClasse(const std::optional<TabellaClassi>& scala, ModoScala modo, const std::optional<double>& valore,
                           const QString& unita, std::optional<QString>* classe) {
    QImage img = ImmagineBiancaGrafici(DimensioniScala(modo));
    QPainter p(&img);
    const std::optional<QString> c = DisegnaScalaClasse(p, scala, modo, valore, unita);
    // classe may be null when the caller does not need the class letter.
    if (classe) *classe = c;
    return img;
}

ScaleZona MostraClassiZona(const IndiciZona& indici) {
    ScaleZona s;
    s.classi = CalcolaClassiZona(indici);
    std::optional<TabellaClassi> scala;
    // A scale exists only with a positive limit and a positive ratio; otherwise all three images
    // show "n.d." limits.
    if (indici.EpiLim && *indici.EpiLim > 0 && indici.Rapporto > 0)
        scala = ScalaClassi(static_cast<float>(*indici.EpiLim), static_cast<float>(indici.Rapporto));
    std::optional<double> acs;
    // Hot water is divided by Rapporto before classing, e.g. EPacs 30 with Rapporto 1.5 gives 20.
    // Without a positive ratio it stays missing.
    if (indici.EPacs && indici.Rapporto > 0) acs = *indici.EPacs / indici.Rapporto;
    // No unit text here: these images show bare numbers.
    s.riscaldamento = ImmagineScalaClasse(scala, ScalaRiscaldamento, indici.EPi, {});
    s.acquaCalda = ImmagineScalaClasse(scala, ScalaAcquaCalda, acs, {});
    s.globale = ImmagineScalaClasse(scala, ScalaGlobale, indici.EPgl, {});
    return s;
}

// ---- Dial gauge ----

QSize DimensioniCruscotto() { return QSize(600, 400); }

double AngoloQuadrante(double valore, double fondoScala) {
    // Maps 0..full scale onto 0..π, counter-clockwise from the right. Values at or past full scale
    // stop at π, so 150 of 300 gives π/2, straight up, and 400 gives π.
    return valore < fondoScala ? std::numbers::pi * valore / fondoScala : std::numbers::pi;
}

QPointF PuntoQuadrante(QPointF centro, double raggio, double angolo) {
    // y is subtracted because image y grows downward, so positive angles point up.
    return QPointF(centro.x() + raggio * std::cos(angolo), centro.y() - raggio * std::sin(angolo));
}

// The dial index follows kQuadrantiGrafici: 3 is the hot-water dial, whose needle full scale is
// 36. Leading spaces pad the short labels, because each one is placed at a fixed 9 px left of its
// point.
QStringList EtichetteQuadrante(int quadrante) {
    // Every dial is divided in six equal parts of its full scale: the last label is the full
    // scale of the needle (300 on the global dial, as on the heating one).
    if (quadrante == 3)
        return {QStringLiteral("    0"), QStringLiteral("    6"), QStringLiteral("  12"), QStringLiteral("  18"),
                QStringLiteral("  24"),  QStringLiteral(" 30"),  QStringLiteral(">36")};
    return {QStringLiteral("    0"), QStringLiteral("  50"), QStringLiteral("100"), QStringLiteral("150"),
            QStringLiteral("200"),   QStringLiteral("250"),  QStringLiteral(">300")};
}

void DisegnaSfondoCruscotto(QPainter& p) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF tutto(QPointF(0, 0), QSizeF(DimensioniCruscotto()));
    p.fillRect(tutto, Qt::white);
    for (const QuadranteGrafici& q : kQuadrantiGrafici) {
        // The face lies 6 px beyond the tick radius as an upper half-disc. drawPie takes angles in
        // sixteenths of a degree, so 180 × 16 is a half turn from the 3 o'clock position.
        const double r = q.raggio + 6;
        const QRectF cerchio(q.centro.x() - r, q.centro.y() - r, 2 * r, 2 * r);
        PennaGrafici(p, QColor(96, 96, 96), 1.5);
        p.setBrush(QColor(238, 242, 248));
        p.drawPie(cerchio, 0, 180 * 16);
        p.setFont(FontGrafici(QStringLiteral("Tahoma"), 7, true));
        p.setPen(QColor(40, 40, 40));
        const QString titolo = QString::fromLatin1(q.titolo);
        const QFontMetricsF m(p.font(), p.device());
        // The title is centred horizontally on the dial centre, 6 px below it.
        TestoInAltoGrafici(p, q.centro.x() - m.horizontalAdvance(titolo) / 2, q.centro.y() + 6, titolo);
    }
    p.setFont(FontGrafici(QStringLiteral("Tahoma"), 8, true));
    p.setPen(QColor(40, 40, 40));
    TestoInAltoGrafici(p, 4, 4, QStringLiteral("Emissioni di CO2"));
    {
        const QString t = QStringLiteral("Prestazione raggiungibile");
        const QFontMetricsF m(p.font(), p.device());
        // Right-aligned to end at x 568, the x of the second exponent point.
        TestoInAltoGrafici(p, 568 - m.horizontalAdvance(t), 4, t);
    }
    // The unit texts end where the exponent begins (its width is that of one digit); they
    // fit between the value, which ends 34 pixels left of the exponent, and the exponent: the
    // font size is the largest up to 8 points that leaves 3 pixels of space.
    const double cifra = QFontMetricsF(FontGrafici(QStringLiteral("Tahoma"), 6), p.device()).horizontalAdvance(QLatin1Char('2'));
    double punti = 8;
    // With a 6 px digit, "kWh/m" must fit in 25 px; the size found is also used for "kg/m", the
    // shorter text.
    while (punti > 5 &&
           QFontMetricsF(FontGrafici(QStringLiteral("Tahoma"), punti), p.device()).horizontalAdvance(QStringLiteral("kWh/m")) > 34 - cifra - 3)
        punti -= 0.5;
    p.setFont(FontGrafici(QStringLiteral("Tahoma"), punti));
    p.setPen(Qt::black);
    for (size_t i = 0; i < kPuntiEsponente.size(); ++i) {
        const QString unita = i == 0 ? QStringLiteral("kg/m") : QStringLiteral("kWh/m");
        // Each unit ends one digit left of its exponent point, so the exponent drawn there later
        // right-aligned fills the gap. The exponent sits 2 px higher, as a superscript.
        DisegnaTestoAllineato(p, unita, kPuntiEsponente[i].x() - cifra, kPuntiEsponente[i].y() + 2);
    }
    p.restore();
}

void DisegnaCruscotto(QPainter& p, const QString& esponente) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setFont(FontGrafici(QStringLiteral("Tahoma"), 8));
    p.setPen(Qt::black);
    for (size_t q = 0; q < kQuadrantiGrafici.size(); ++q) {
        const QuadranteGrafici& d = kQuadrantiGrafici[q];
        // Each dial's labels use its own size: 8 points on the large global dial, 7 on the others.
        p.setFont(FontGrafici(QStringLiteral("Tahoma"), d.punti));
        DisegnaQuadrante(p, EtichetteQuadrante(static_cast<int>(q)), d.centro, d.raggio, d.tacca);
    }
    p.setFont(FontGrafici(QStringLiteral("Tahoma"), 6));
    p.setPen(Qt::black);
    // The exponent is "2" or "3", as ImmagineCruscotto passes it, and is drawn right-aligned at
    // all six points, including the CO2 one.
    for (const QPointF& punto : kPuntiEsponente) DisegnaTestoAllineato(p, esponente, punto.x(), punto.y());
    p.restore();
}

void DisegnaQuadrante(QPainter& p, const QStringList& etichette, QPointF centro, double raggio, double tacca) {
    const int k = static_cast<int>(etichette.size());
    const QColor colore = p.pen().color();
    PennaGrafici(p, colore, 1);
    for (int j = 0; j < k; ++j) {
        // Labels are spread evenly over the half circle: with 7 labels each step is π/6 (30°). A
        // single label sits at angle 0.
        const double a = k > 1 ? std::numbers::pi * j / (k - 1) : 0.0;
        p.drawLine(PuntoQuadrante(centro, raggio - tacca, a), PuntoQuadrante(centro, raggio, a));
        const QPointF testo = PuntoQuadrante(centro, raggio - tacca - 10, a);
        // A label's top-left corner sits 9 px left and 7 px up from a point 10 px inside the tick.
        TestoInAltoGrafici(p, testo.x() - 9, testo.y() - 7, etichette[j]);
    }
}

void DisegnaAgo(QPainter& p, double x, double y, double lunghezza, double fondoScala, double valore) {
    const double a = AngoloQuadrante(valore, fondoScala);
    const QPointF centro(x, y);
    // The 3 px shaft stops 10 px short of the tip; the triangle fills that last 10 px.
    const QPointF base = PuntoQuadrante(centro, lunghezza - 10, a);
    p.save();
    PennaGrafici(p, Qt::black, 3);
    p.drawLine(centro, base);
    PennaGrafici(p, Qt::black, 1);
    p.setBrush(Qt::black);
    // lato is perpendicular to the needle in image coordinates and 4.5 px long, so the head's base
    // is 9 px wide.
    const QPointF lato(4.5 * std::sin(a), 4.5 * std::cos(a));
    const QPoint triangolo[3] = {PuntoQuadrante(centro, lunghezza, a).toPoint(), (base + lato).toPoint(), (base - lato).toPoint()};
    p.drawPolygon(triangolo, 3);
    p.restore();
}

void DisegnaIndice(QPainter& p, double x, double y, double raggio, double fondoScala, double valore) {
    const double a = AngoloQuadrante(valore, fondoScala);
    const QPointF centro(x, y);
    const QPointF lato(std::sin(a), std::cos(a));
    const QPointF r9 = PuntoQuadrante(centro, raggio + 9, a);
    const QPointF r18 = PuntoQuadrante(centro, raggio + 18, a);
    // Seven points outline an arrow pointing inward at the rim from outside: its tip on the
    // radius, 19 px wide barbs at +9 px, and a 7 px stem out to +18 px.
    const QPointF punte[7] = {PuntoQuadrante(centro, raggio, a), r9 + 9.5 * lato, r9 + 3.5 * lato, r18 + 3.5 * lato,
                              r18 - 3.5 * lato, r9 - 3.5 * lato, r9 - 9.5 * lato};
    p.save();
    PennaGrafici(p, Qt::black, 2);
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(punte, 7);
    p.restore();
}

void DisegnaLimite(QPainter& p, double x, double y, double raggio, double fondoScala, double valore) {
    const double a = AngoloQuadrante(valore, fondoScala);
    const QPointF centro(x, y);
    const QPointF fuori = PuntoQuadrante(centro, raggio + 20, a);
    p.save();
    PennaGrafici(p, Qt::black, 1, Qt::DotLine);
    p.setBrush(Qt::NoBrush);
    p.drawLine(PuntoQuadrante(centro, raggio, a), fuori);
    // Whatever the angle, the dotted leader runs to the fixed box from (380,200) to (480,220); its
    // label is right-aligned at x 474.
    p.drawLine(fuori, QPointF(380, 220));
    p.drawRect(QRectF(QPointF(380, 200), QPointF(480, 220)));
    QFont f = p.font();
    f.setPointSizeF(7);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::black);
    DisegnaTestoAllineato(p, QStringLiteral("LIMITE DI LEGGE"), 474, 216);
    p.restore();
}

void DisegnaLancette(QPainter& p, const IndiciZona& indici) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    QFont f = p.font();
    f.setPointSizeF(8);
    p.setFont(f);
    p.setPen(Qt::black);
    // Each value ends 34 px left of its exponent point (41 px for CO2), the space the unit texts
    // were fitted into.
    DisegnaTestoAllineato(p, FormattaNd(indici.CO2, 0, false), 36, 36);
    DisegnaTestoAllineato(p, FormattaNd(indici.PrestEnRagg, 2, false), 534, 45);
    DisegnaTestoAllineato(p, FormattaNd(indici.EPgl, 2, false), 302, 197);
    DisegnaTestoAllineato(p, FormattaNd(indici.EPi, 2, false), 298, 347);
    // The cooling dial has no value: it gets dots and no needle.
    DisegnaTestoAllineato(p, QStringLiteral("....."), 129, 386);
    DisegnaTestoAllineato(p, FormattaNd(indici.EPacs, 2, false), 469, 386);
    auto valido = [](const std::optional<double>& v) { return v && std::isfinite(*v); };
    // These centres repeat kQuadrantiGrafici: global at (320,150) with a 60 px needle, heating at
    // (320,300) and hot water at (490,340) with full scale 36.
    if (valido(indici.EPgl)) DisegnaAgo(p, 320, 150, 60, 300, *indici.EPgl);
    if (valido(indici.EPi)) DisegnaAgo(p, 320, 300, 35, 300, *indici.EPi);
    if (valido(indici.EPacs)) DisegnaAgo(p, 490, 340, 35, 36, *indici.EPacs);
    // The reachable-performance marker points inward at the global dial from 125 px out, beyond
    // its 90 px ticks.
    if (valido(indici.PrestEnRagg)) DisegnaIndice(p, 320, 150, 125, 300, *indici.PrestEnRagg);
    // The legal limit is marked on the heating dial, just outside its 55 px radius.
    if (valido(indici.EpiLim)) DisegnaLimite(p, 320, 300, 57, 300, *indici.EpiLim);
    p.restore();
}

void DisegnaTesto(QPainter& p, double x, double y, double dimensione, const QString& testo, const QString& font,
                  const QColor& colore) {
    // An empty family keeps the painter's font. Bold is set only for Arial Black, so a bold
    // painter font loses its bold, and the size is always dimensione.
    QFont f = font.isEmpty() ? p.font() : FontGrafici(font, dimensione);
    f.setBold(font == QLatin1String("Arial Black"));
    f.setItalic(false);
    f.setPointSizeF(dimensione);
    p.setFont(f);
    p.setPen(colore);
    TestoInAltoGrafici(p, x, y, testo);
}

void DisegnaTestoAllineato(QPainter& p, const QString& testo, double x, double y) {
    const QFontMetricsF m(p.font(), p.device());
    // y is the bottom of the text line: subtracting the height and adding the ascent puts the
    // baseline one descent, plus leading, above it.
    p.drawText(QPointF(x - m.horizontalAdvance(testo), y - m.height() + m.ascent()), testo);
}

QImage ImmagineCruscotto(const IndiciZona& indici) {
    QImage img = ImmagineBiancaGrafici(DimensioniCruscotto());
    QPainter p(&img);
    DisegnaSfondoCruscotto(p);
    // PerVolume picks the exponent shown after every unit: "3" for per-volume indices, else "2".
    DisegnaCruscotto(p, indici.PerVolume ? QStringLiteral("3") : QStringLiteral("2"));
    // The values and needles are drawn last, so they lie over the dial faces and ticks.
    DisegnaLancette(p, indici);
    return img;
}

} // namespace bv::certificazione
