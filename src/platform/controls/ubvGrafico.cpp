/*
 * Draws a line chart onto the widget or into a QImage, both through disegna, which works out the
 * whole layout again from the given size on every call. area reserves room for the title, tick
 * labels, axis captions, legend rows and SpazioInferiore, and inPixel maps values linearly into
 * what is left. Disponi places the tick labels so they do not overlap and sets the legend's box,
 * and disegna draws from its result. Changing a public field does not repaint; Ridisegna, Pulisci
 * and the drawing-surface calls call update. Mouse tracking feeds mouseMoveEvent, which shows the
 * value of the nearest point.
 */
#include "platform/controls/ubvGrafico.h"

#include <QFontMetrics>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <limits>

namespace bv::ctrl {

namespace {

// Any style other than Punteggiata is drawn solid.
Qt::PenStyle StilePenna(int stile) { return stile == ubvGrafico::Punteggiata ? Qt::DotLine : Qt::SolidLine; }

// Pattern numbers outside 1 to 3 give a solid fill.
Qt::BrushStyle Motivo(int motivo) {
    switch (motivo) {
    case 1: return Qt::BDiagPattern;
    case 2: return Qt::DiagCrossPattern;
    case 3: return Qt::Dense5Pattern;
    default: return Qt::SolidPattern;
    }
}

constexpr double Margine = 8;
constexpr double Vicinanza = 6; // pixels within which a point gets its tip
constexpr double LineaLegenda = 22; // the piece of line before a caption of the legend
constexpr double DistanzaVoci = 14; // between the entries of a legend's row
constexpr double DistanzaEtichette = 3; // the least room between two tick labels

// The pieces of a series between its points that are no numbers.
QVector<QVector<QPointF>> Tratti(const QVector<QPointF>& punti) {
    // Starts with one empty piece. A non-finite y closes the current piece only when it holds
    // points, so a leading or repeated non-number makes no empty piece, and an empty trailing one
    // is dropped. For y values 1, NaN, NaN, 2, 3 the result is {1} and {2, 3}. Only y is checked.
    QVector<QVector<QPointF>> tratti(1);
    for (const QPointF& v : punti) {
        if (std::isfinite(v.y())) tratti.back().append(v);
        else if (!tratti.back().isEmpty()) tratti.append(QVector<QPointF>());
    }
    if (tratti.back().isEmpty()) tratti.removeLast();
    return tratti;
}

} // namespace

ubvGrafico::ubvGrafico(QWidget* genitore) : QWidget(genitore) {
    // Without mouse tracking, move events (and so the value tips) would arrive only while a button
    // is pressed.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAutoFillBackground(false);
}

int ubvGrafico::AggiungiSerie(const QVector<QPointF>& punti) {
    Serie s;
    s.Punti = punti;
    m_serie.push_back(s);
    // The size after the push is the new series' 1-based number.
    return static_cast<int>(m_serie.size());
}

ubvGrafico::Serie& ubvGrafico::SerieN(int numero) {
    if (numero < 1 || numero > NumeroSerie()) {
        // m_fuori is emptied on every out-of-range call. Anything written through the returned
        // reference is lost at the next such call, and an earlier reference to it sees the reset.
        m_fuori = Serie{};
        return m_fuori;
    }
    return m_serie[static_cast<std::size_t>(numero - 1)];
}

const ubvGrafico::Serie& ubvGrafico::SerieN(int numero) const {
    if (numero < 1 || numero > NumeroSerie()) {
        m_fuori = Serie{};
        return m_fuori;
    }
    return m_serie[static_cast<std::size_t>(numero - 1)];
}

void ubvGrafico::Pulisci() {
    m_serie.clear();
    m_superficie.clear();
    m_corrente = 0;
    update();
}

// The range runs from the first to the last value, not from the smallest to the largest, so a
// descending scale gives an inverted axis. An empty scale clears the ticks but leaves the range as
// it was.
void ubvGrafico::ImpostaScala(Asse& asse, const std::vector<double>& scala) {
    asse.Tacche.clear();
    if (scala.empty()) return;
    asse.Minimo = scala.front();
    asse.Massimo = scala.back();
    for (double v : scala) asse.Tacche.append(v);
}

void ubvGrafico::Ridisegna() {
    m_superficie.clear();
    update();
}

void ubvGrafico::DisegnaLinea(QPointF da, QPointF a, const QColor& colore, int spessore, int stile, int riferimento) {
    Segno s;
    s.Riferimento = riferimento;
    s.Da = da;
    s.A = a;
    s.Colore = colore;
    s.Spessore = spessore;
    s.Stile = stile;
    // The point is stored as given; the origin for its Riferimento is added only when drawing.
    m_superficie.push_back(s);
    update();
}

void ubvGrafico::DisegnaTesto(QPointF punto, const QString& testo, const QColor& colore, int dimensione, bool grassetto,
                              int riferimento) {
    Segno s;
    s.Riferimento = riferimento;
    s.Testo = true;
    s.Da = punto;
    s.Contenuto = testo;
    s.Colore = colore;
    s.Dimensione = dimensione;
    s.Grassetto = grassetto;
    m_superficie.push_back(s);
    update();
}

QStringList ubvGrafico::TestiSuperficie() const {
    QStringList testi;
    for (const Segno& s : m_superficie)
        if (s.Testo) testi.append(s.Contenuto);
    return testi;
}

QImage ubvGrafico::Immagine(QSize dimensione) const {
    // Falls back from the requested size to the widget's size, then to sizeHint (420 x 300).
    if (dimensione.isEmpty()) dimensione = size();
    if (dimensione.isEmpty()) dimensione = sizeHint();
    QImage immagine(dimensione, QImage::Format_ARGB32_Premultiplied);
    immagine.fill(Qt::white);
    QPainter p(&immagine);
    disegna(p, dimensione);
    return immagine;
}

QString ubvGrafico::numero(double valore, int decimali) const {
    // Always formats with Italian conventions: 1234.5 with 1 decimal gives "1.234,5". A negative
    // count of decimals counts as 0.
    return QLocale(QLocale::Italian).toString(valore, 'f', std::max(0, decimali));
}

std::vector<const ubvGrafico::Serie*> ubvGrafico::vociLegenda() const {
    std::vector<const Serie*> voci;
    if (!Legenda) return voci;
    for (const Serie& s : m_serie)
        if (s.Visibile && !s.FuoriLegenda && !s.Didascalia.isEmpty()) voci.push_back(&s);
    return voci;
}

// Wraps the entries greedily. Each entry is LineaLegenda + 4 + caption wide, and a new row starts
// only when the entry is not first on its row and would pass the width, so an entry that is too
// wide sits alone. At width 200 with entries 90 wide: the first goes at x 0, the second at 104
// (ending at 194), and the third would end at 298, so it starts row 2.
std::vector<ubvGrafico::VoceDisposta> ubvGrafico::disponiLegenda(double larghezza, int& righe) const {
    const QFontMetrics fm(font());
    std::vector<VoceDisposta> disposte;
    righe = 0;
    double x = 0;
    for (const Serie* s : vociLegenda()) {
        const double w = LineaLegenda + 4 + fm.horizontalAdvance(s->Didascalia);
        if (righe == 0 || (x > 0 && x + w > larghezza)) {
            ++righe;
            x = 0;
        }
        disposte.push_back({s, x, righe - 1});
        x += w + DistanzaVoci;
    }
    return disposte;
}

double ubvGrafico::altezzaLegenda(double larghezza) const {
    int righe = 0;
    disponiLegenda(larghezza, righe);
    // The height is rows times the line height plus 4 pixels of padding, or 0 when no series
    // qualifies.
    return righe == 0 ? 0 : QFontMetrics(font()).height() * righe + 4;
}

QRectF ubvGrafico::area(QSize dimensione) const {
    const QFontMetrics fm(font());
    const double riga = fm.height();
    double alto = Margine + (Titolo.isEmpty() ? 0 : riga + 4);
    // The reserve below the plot must match the one Disponi adds up, or the legend and the free
    // room would be placed off the plot.
    double basso = Margine + (AsseX.Etichette ? riga + 2 : 0) + (AsseX.Didascalia.isEmpty() ? 0 : riga + 2) +
                   altezzaLegenda(dimensione.width() - 2 * Margine) + std::max(0, SpazioInferiore);
    double larghezzaEtichette = 0;
    if (AsseY.Etichette)
        for (double v : AsseY.Tacche) larghezzaEtichette = std::max<double>(larghezzaEtichette, fm.horizontalAdvance(numero(v, AsseY.Decimali)));
    double sinistra = Margine + larghezzaEtichette + 4 + (AsseY.Didascalia.isEmpty() ? 0 : riga + 2);
    // Half the width of "000" stays free on the right, so a label centred on the last x tick
    // partly fits.
    const double destra = Margine + fm.horizontalAdvance(QStringLiteral("000")) / 2.0;
    QRectF r(sinistra, alto, dimensione.width() - sinistra - destra, dimensione.height() - alto - basso);
    // Keeps the plot at least 10 pixels each way, so values still map at tiny sizes; the plot may
    // then run past the widget.
    if (r.width() < 10) r.setWidth(10);
    if (r.height() < 10) r.setHeight(10);
    return r;
}

ubvGrafico::Disposizione ubvGrafico::Disponi(QSize dimensione) const {
    if (dimensione.isEmpty()) dimensione = size();
    if (dimensione.isEmpty()) dimensione = sizeHint();
    Disposizione d;
    const QRectF r = area(dimensione);
    d.Grafico = r;
    const QFontMetrics fm(font());
    const double riga = fm.height();
    // Whether a label would lie on (or touch) one placed before.
    const auto libero = [&d](const QRectF& q) {
        for (const Etichetta& e : d.Etichette)
            if (q.intersects(e.Riquadro.adjusted(-DistanzaEtichette, -DistanzaEtichette / 2, DistanzaEtichette, DistanzaEtichette / 2)))
                return false;
        return true;
    };
    // The values of the y axis, right-aligned before the plot; one that would touch a label
    // placed before is left out (ticks close together).
    if (AsseY.Etichette)
        for (double v : AsseY.Tacche) {
            const QString t = numero(v, AsseY.Decimali);
            // Puts the text's baseline so the digits sit centred on the tick's height.
            const double base = inPixel({AsseX.Minimo, v}, r).y() + fm.ascent() / 2.0 - 1;
            const QRectF q(r.left() - 4 - fm.horizontalAdvance(t), base - fm.ascent(), fm.horizontalAdvance(t), riga);
            // The y labels are placed first, in tick order, so on a clash the earlier label stays.
            if (libero(q)) d.Etichette.append({t, q});
        }
    // The values of the x axis, centred under their ticks; one that would touch the y axis's
    // labels in the corner moves right just past them, else it is left out.
    if (AsseX.Etichette)
        for (double v : AsseX.Tacche) {
            const QString t = numero(v, AsseX.Decimali);
            const double w = fm.horizontalAdvance(t);
            QRectF q(inPixel({v, AsseY.Minimo}, r).x() - w / 2.0, r.bottom() + 2, w, riga);
            // Shifts the label right past every label it clashes with. If that moves it more than
            // half its width plus 4 pixels, it is dropped: with w = 20, a shift of 12 is allowed
            // and a shift of 15 is not. After the shift the label is checked again.
            if (!libero(q)) {
                double destra = q.left();
                for (const Etichetta& e : d.Etichette)
                    if (q.intersects(e.Riquadro.adjusted(-DistanzaEtichette, -DistanzaEtichette / 2, DistanzaEtichette,
                                                         DistanzaEtichette / 2)))
                        destra = std::max(destra, e.Riquadro.right() + DistanzaEtichette + 1);
                if (destra - q.left() > w / 2.0 + 4) continue;
                q.moveLeft(destra);
                if (!libero(q)) continue;
            }
            d.Etichette.append({t, q});
        }
    // Below the plot: its tick labels, the x caption, the legend, the room kept free.
    double sotto = r.bottom() + 2 + (AsseX.Etichette ? riga + 2 : 0) + (AsseX.Didascalia.isEmpty() ? 0 : riga + 2);
    // Same width as in area and disegna, so the rows match the room reserved for them.
    const double altezza = altezzaLegenda(dimensione.width() - 2 * Margine);
    if (altezza > 0) {
        int righe = 0;
        double larghezza = 0;
        for (const VoceDisposta& v : disponiLegenda(dimensione.width() - 2 * Margine, righe)) {
            // The legend's width is where its farthest entry ends.
            larghezza = std::max(larghezza, v.x + LineaLegenda + 4 + fm.horizontalAdvance(v.serie->Didascalia));
            d.VociLegenda.append(v.serie->Didascalia);
        }
        d.Legenda = QRectF(Margine, sotto, larghezza, altezza);
        sotto += altezza;
    }
    // A negative SpazioInferiore gives a box of zero height.
    d.SpazioInferiore = QRectF(0, sotto, dimensione.width(), std::max(0, SpazioInferiore));
    return d;
}

QPointF ubvGrafico::inPixel(QPointF v, const QRectF& r) const {
    const double dx = AsseX.Massimo - AsseX.Minimo;
    const double dy = AsseY.Massimo - AsseY.Minimo;
    // A zero-width range maps every value to the left or bottom edge, and Minimo above Massimo
    // flips the axis.
    const double x = dx != 0 ? r.left() + (v.x() - AsseX.Minimo) / dx * r.width() : r.left();
    const double y = dy != 0 ? r.bottom() - (v.y() - AsseY.Minimo) / dy * r.height() : r.bottom();
    return {x, y};
}

void ubvGrafico::disegna(QPainter& p, QSize dimensione) const {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(QRectF(QPointF(0, 0), QSizeF(dimensione)), Qt::white);
    const QRectF r = area(dimensione);
    const QFontMetrics fm(font());
    p.setFont(font());

    if (!Titolo.isEmpty()) {
        QFont grassetto = font();
        grassetto.setBold(true);
        p.setFont(grassetto);
        p.setPen(Qt::black);
        p.drawText(QRectF(0, Margine, dimensione.width(), fm.height() + 2), Qt::AlignHCenter | Qt::AlignTop, Titolo);
        p.setFont(font());
    }

    // Grid and tick labels.
    const QPen griglia(QColor(200, 200, 200), 1, Qt::DotLine);
    if (AsseX.Segni)
        for (double v : AsseX.Tacche) {
            const QPointF a = inPixel({v, AsseY.Minimo}, r);
            p.setPen(griglia);
            p.drawLine(QPointF(a.x(), r.top()), QPointF(a.x(), r.bottom()));
        }
    if (AsseY.Segni)
        for (double v : AsseY.Tacche) {
            const QPointF a = inPixel({AsseX.Minimo, v}, r);
            p.setPen(griglia);
            p.drawLine(QPointF(r.left(), a.y()), QPointF(r.right(), a.y()));
        }
    // Built from the same size as r, so the labels drawn line up with the grid.
    const Disposizione disposizione = Disponi(dimensione);
    p.setPen(Qt::black);
    for (const Etichetta& e : disposizione.Etichette) p.drawText(QPointF(e.Riquadro.left(), e.Riquadro.top() + fm.ascent()), e.Testo);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    // The zero line is drawn only when 0 lies strictly inside the y range.
    if (AsseY.Minimo < 0 && AsseY.Massimo > 0) {
        const double y0 = inPixel({0, 0}, r).y();
        p.drawLine(QPointF(r.left(), y0), QPointF(r.right(), y0));
    }
    if (!AsseX.Didascalia.isEmpty())
        p.drawText(QRectF(r.left(), r.bottom() + 2 + (AsseX.Etichette ? fm.height() + 2 : 0), r.width(), fm.height()),
                   Qt::AlignHCenter, AsseX.Didascalia);
    if (!AsseY.Didascalia.isEmpty()) {
        p.save();
        // A caption longer than the plot is tall is drawn smaller, whole.
        QFont carattere = font();
        // Shrinks in 0.5 pt steps down to 6 pt. A font sized in pixels answers -1, so it is left
        // unchanged.
        while (QFontMetricsF(carattere).horizontalAdvance(AsseY.Didascalia) > r.height() && carattere.pointSizeF() > 6)
            carattere.setPointSizeF(carattere.pointSizeF() - 0.5);
        p.setFont(carattere);
        // Rotating by -90 degrees around the plot's vertical centre makes the text read upwards,
        // centred along the plot's height.
        p.translate(Margine, r.center().y());
        p.rotate(-90);
        p.drawText(QRectF(-r.height() / 2, 0, r.height(), fm.height()), Qt::AlignHCenter | Qt::AlignTop, AsseY.Didascalia);
        p.restore();
    }

    // Series: fills first, then lines, clipped to the plot.
    p.save();
    // The clip reaches 1 pixel past the plot so lines lying on its frame are not cut.
    p.setClipRect(r.adjusted(-1, -1, 1, 1));
    // Fills run down to 0 held inside the y range: for an axis from 10 to 50 they stop at 10, and
    // for one from -20 to -5 at -5.
    const double base = std::clamp(0.0, std::min(AsseY.Minimo, AsseY.Massimo), std::max(AsseY.Minimo, AsseY.Massimo));
    for (const Serie& s : m_serie) {
        if (!s.Visibile || !s.Riempita) continue;
        for (const QVector<QPointF>& tratto : Tratti(s.Punti)) {
            // A single point encloses no area.
            if (tratto.size() < 2) continue;
            QPainterPath percorso;
            percorso.moveTo(inPixel({tratto.front().x(), base}, r));
            for (const QPointF& v : tratto) percorso.lineTo(inPixel(v, r));
            percorso.lineTo(inPixel({tratto.back().x(), base}, r));
            percorso.closeSubpath();
            p.fillPath(percorso, QBrush(s.ColoreRiempimento, Motivo(s.Motivo)));
        }
    }
    // All lines are drawn after all fills, so no fill covers another series' line.
    for (const Serie& s : m_serie) {
        if (!s.Visibile) continue;
        QPen penna(s.Colore, std::max(1, s.Spessore), StilePenna(s.Stile));
        penna.setCapStyle(Qt::FlatCap);
        p.setPen(penna);
        for (const QVector<QPointF>& tratto : Tratti(s.Punti)) {
            QPolygonF linea;
            for (const QPointF& v : tratto) linea.append(inPixel(v, r));
            p.drawPolyline(linea);
        }
    }
    p.restore();

    // Legend: below the plot, each caption after a piece of its series' line.
    if (!disposizione.Legenda.isEmpty()) {
        int righe = 0;
        const double h = fm.height();
        // Same width as Disponi, so each entry's x and row match the box it reserved.
        for (const VoceDisposta& v : disponiLegenda(dimensione.width() - 2 * Margine, righe)) {
            const double x = disposizione.Legenda.left() + v.x;
            // The +2 is half of the 4 pixels of padding added in altezzaLegenda, and h / 2 centres
            // the entry on its row.
            const double y = disposizione.Legenda.top() + 2 + h * v.riga + h / 2;
            if (v.serie->Riempita)
                p.fillRect(QRectF(x, y - h / 4, LineaLegenda, h / 2), QBrush(v.serie->ColoreRiempimento, Motivo(v.serie->Motivo)));
            QPen penna(v.serie->Colore, std::max(1, v.serie->Spessore), StilePenna(v.serie->Stile));
            penna.setCapStyle(Qt::FlatCap);
            p.setPen(penna);
            p.drawLine(QPointF(x, y), QPointF(x + LineaLegenda, y));
            p.setPen(Qt::black);
            p.drawText(QPointF(x + LineaLegenda + 4, y + fm.ascent() / 2.0 - 1), v.serie->Didascalia);
        }
    }

    // The drawing surface.
    for (const Segno& s : m_superficie) {
        // With Area the origin is the plot's lower left corner and y still grows downwards, so
        // negative y lies inside the plot.
        const QPointF origine = s.Riferimento == Area ? r.bottomLeft() : QPointF(0, 0);
        if (s.Testo) {
            QFont f = font();
            f.setPointSize(s.Dimensione);
            f.setBold(s.Grassetto);
            p.setFont(f);
            p.setPen(s.Colore);
            // The text box starts at the point and is as wide as the whole chart, so the text is
            // not wrapped.
            p.drawText(QRectF(origine + s.Da, QSizeF(dimensione.width(), QFontMetrics(f).height())), Qt::AlignLeft | Qt::AlignTop,
                       s.Contenuto);
        } else {
            p.setPen(QPen(s.Colore, std::max(1, s.Spessore), StilePenna(s.Stile)));
            p.drawLine(origine + s.Da, origine + s.A);
        }
    }
}

void ubvGrafico::paintEvent(QPaintEvent*) {
    QPainter p(this);
    disegna(p, size());
}

QPointF ubvGrafico::InPixel(QPointF valore, QSize dimensione) const {
    if (dimensione.isEmpty()) dimensione = size();
    return inPixel(valore, area(dimensione));
}

// Always uses the widget's own size. It searches every visible series for the nearest finite point
// within Vicinanza pixels; on a tie the first one found stays.
QString ubvGrafico::SuggerimentoInPunto(QPointF posizione) const {
    const QRectF r = area(size());
    double migliore = std::numeric_limits<double>::max();
    QPointF trovato;
    bool c = false;
    for (const Serie& s : m_serie) {
        if (!s.Visibile) continue;
        for (const QPointF& v : s.Punti) {
            if (!std::isfinite(v.y())) continue;
            const QPointF d = inPixel(v, r) - posizione;
            const double distanza = std::hypot(d.x(), d.y());
            if (distanza <= Vicinanza && distanza < migliore) {
                migliore = distanza;
                trovato = v;
                c = true;
            }
        }
    }
    if (!c) return {};
    // Both values always show 1 decimal, whatever Decimali says: x 3 and y 12.5 with no prefixes
    // or suffixes give "3,0 12,5".
    return AsseX.Prefisso + numero(trovato.x(), 1) + AsseX.Suffisso + QLatin1Char(' ') + AsseY.Prefisso + numero(trovato.y(), 1) +
           AsseY.Suffisso;
}

void ubvGrafico::mouseMoveEvent(QMouseEvent* evento) {
    const QString testo = SuggerimentoInPunto(evento->position());
    // An empty text hides any tip, so it does not stay on screen once the mouse leaves a point.
    if (testo.isEmpty()) QToolTip::hideText();
    else QToolTip::showText(evento->globalPosition().toPoint(), testo, this);
    QWidget::mouseMoveEvent(evento);
}

} // namespace bv::ctrl
