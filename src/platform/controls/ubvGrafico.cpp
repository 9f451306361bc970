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

Qt::PenStyle StilePenna(int stile) { return stile == ubvGrafico::Punteggiata ? Qt::DotLine : Qt::SolidLine; }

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

} // namespace

ubvGrafico::ubvGrafico(QWidget* genitore) : QWidget(genitore) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAutoFillBackground(false);
}

int ubvGrafico::AggiungiSerie(const QVector<QPointF>& punti) {
    Serie s;
    s.Punti = punti;
    m_serie.push_back(s);
    return static_cast<int>(m_serie.size());
}

ubvGrafico::Serie& ubvGrafico::SerieN(int numero) {
    if (numero < 1 || numero > NumeroSerie()) {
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
    if (dimensione.isEmpty()) dimensione = size();
    if (dimensione.isEmpty()) dimensione = sizeHint();
    QImage immagine(dimensione, QImage::Format_ARGB32_Premultiplied);
    immagine.fill(Qt::white);
    QPainter p(&immagine);
    disegna(p, dimensione);
    return immagine;
}

QString ubvGrafico::numero(double valore, int decimali) const {
    return QLocale(QLocale::Italian).toString(valore, 'f', std::max(0, decimali));
}

QRectF ubvGrafico::area(QSize dimensione) const {
    const QFontMetrics fm(font());
    const double riga = fm.height();
    double alto = Margine + (Titolo.isEmpty() ? 0 : riga + 4);
    double basso = Margine + (AsseX.Etichette ? riga + 2 : 0) + (AsseX.Didascalia.isEmpty() ? 0 : riga + 2);
    double larghezzaEtichette = 0;
    if (AsseY.Etichette)
        for (double v : AsseY.Tacche) larghezzaEtichette = std::max<double>(larghezzaEtichette, fm.horizontalAdvance(numero(v, AsseY.Decimali)));
    double sinistra = Margine + larghezzaEtichette + 4 + (AsseY.Didascalia.isEmpty() ? 0 : riga + 2);
    const double destra = Margine + fm.horizontalAdvance(QStringLiteral("000")) / 2.0;
    QRectF r(sinistra, alto, dimensione.width() - sinistra - destra, dimensione.height() - alto - basso);
    if (r.width() < 10) r.setWidth(10);
    if (r.height() < 10) r.setHeight(10);
    return r;
}

QPointF ubvGrafico::inPixel(QPointF v, const QRectF& r) const {
    const double dx = AsseX.Massimo - AsseX.Minimo;
    const double dy = AsseY.Massimo - AsseY.Minimo;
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
    // A label that would overlap the one before it is left out (ticks close together).
    double fineEtichetta = -std::numeric_limits<double>::max();
    for (double v : AsseX.Tacche) {
        const QPointF a = inPixel({v, AsseY.Minimo}, r);
        if (AsseX.Segni) {
            p.setPen(griglia);
            p.drawLine(QPointF(a.x(), r.top()), QPointF(a.x(), r.bottom()));
        }
        if (AsseX.Etichette) {
            p.setPen(Qt::black);
            const QString t = numero(v, AsseX.Decimali);
            const double inizio = a.x() - fm.horizontalAdvance(t) / 2.0;
            if (inizio > fineEtichetta + 2) {
                p.drawText(QPointF(inizio, r.bottom() + 2 + fm.ascent()), t);
                fineEtichetta = inizio + fm.horizontalAdvance(t);
            }
        }
    }
    double cimaEtichetta = std::numeric_limits<double>::max();
    for (double v : AsseY.Tacche) {
        const QPointF a = inPixel({AsseX.Minimo, v}, r);
        if (AsseY.Segni) {
            p.setPen(griglia);
            p.drawLine(QPointF(r.left(), a.y()), QPointF(r.right(), a.y()));
        }
        if (AsseY.Etichette) {
            p.setPen(Qt::black);
            const QString t = numero(v, AsseY.Decimali);
            const double base = a.y() + fm.ascent() / 2.0 - 1;
            if (base < cimaEtichetta - 2) {
                p.drawText(QPointF(r.left() - 4 - fm.horizontalAdvance(t), base), t);
                cimaEtichetta = base - fm.ascent();
            }
        }
    }
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
    if (AsseY.Minimo < 0 && AsseY.Massimo > 0) {
        const double y0 = inPixel({0, 0}, r).y();
        p.drawLine(QPointF(r.left(), y0), QPointF(r.right(), y0));
    }
    if (!AsseX.Didascalia.isEmpty())
        p.drawText(QRectF(r.left(), dimensione.height() - Margine - fm.height(), r.width(), fm.height()), Qt::AlignHCenter,
                   AsseX.Didascalia);
    if (!AsseY.Didascalia.isEmpty()) {
        p.save();
        p.translate(Margine, r.center().y());
        p.rotate(-90);
        p.drawText(QRectF(-r.height() / 2, 0, r.height(), fm.height()), Qt::AlignHCenter | Qt::AlignTop, AsseY.Didascalia);
        p.restore();
    }

    // Series: fills first, then lines, clipped to the plot.
    p.save();
    p.setClipRect(r.adjusted(-1, -1, 1, 1));
    const double base = std::clamp(0.0, std::min(AsseY.Minimo, AsseY.Massimo), std::max(AsseY.Minimo, AsseY.Massimo));
    for (const Serie& s : m_serie) {
        if (!s.Visibile || !s.Riempita || s.Punti.size() < 2) continue;
        QPainterPath percorso;
        percorso.moveTo(inPixel({s.Punti.front().x(), base}, r));
        for (const QPointF& v : s.Punti) percorso.lineTo(inPixel(v, r));
        percorso.lineTo(inPixel({s.Punti.back().x(), base}, r));
        percorso.closeSubpath();
        p.fillPath(percorso, QBrush(s.ColoreRiempimento, Motivo(s.Motivo)));
    }
    for (const Serie& s : m_serie) {
        if (!s.Visibile || s.Punti.isEmpty()) continue;
        QPen penna(s.Colore, std::max(1, s.Spessore), StilePenna(s.Stile));
        penna.setCapStyle(Qt::FlatCap);
        p.setPen(penna);
        QPolygonF linea;
        for (const QPointF& v : s.Punti) linea.append(inPixel(v, r));
        p.drawPolyline(linea);
    }
    p.restore();

    // Legend: the captions of the visible series, in the top right corner of the plot.
    if (Legenda) {
        QStringList testi;
        std::vector<const Serie*> voci;
        for (const Serie& s : m_serie)
            if (s.Visibile && !s.FuoriLegenda && !s.Didascalia.isEmpty()) {
                testi.append(s.Didascalia);
                voci.push_back(&s);
            }
        if (!voci.empty()) {
            double larghezza = 0;
            for (const QString& t : testi) larghezza = std::max<double>(larghezza, fm.horizontalAdvance(t));
            const double h = fm.height();
            const QRectF riquadro(r.right() - larghezza - 40, r.top() + 4, larghezza + 36, h * static_cast<double>(voci.size()) + 6);
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(Qt::white);
            p.drawRect(riquadro);
            for (std::size_t i = 0; i < voci.size(); ++i) {
                const double y = riquadro.top() + 3 + h * static_cast<double>(i) + h / 2;
                p.setPen(QPen(voci[i]->Colore, std::max(1, voci[i]->Spessore), StilePenna(voci[i]->Stile)));
                p.drawLine(QPointF(riquadro.left() + 4, y), QPointF(riquadro.left() + 26, y));
                p.setPen(Qt::black);
                p.drawText(QPointF(riquadro.left() + 30, y + fm.ascent() / 2.0 - 1), testi[static_cast<qsizetype>(i)]);
            }
        }
    }

    // The drawing surface.
    for (const Segno& s : m_superficie) {
        const QPointF origine = s.Riferimento == Area ? r.bottomLeft() : QPointF(0, 0);
        if (s.Testo) {
            QFont f = font();
            f.setPointSize(s.Dimensione);
            f.setBold(s.Grassetto);
            p.setFont(f);
            p.setPen(s.Colore);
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

QString ubvGrafico::SuggerimentoInPunto(QPointF posizione) const {
    const QRectF r = area(size());
    double migliore = std::numeric_limits<double>::max();
    QPointF trovato;
    bool c = false;
    for (const Serie& s : m_serie) {
        if (!s.Visibile) continue;
        for (const QPointF& v : s.Punti) {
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
    return AsseX.Prefisso + numero(trovato.x(), 1) + AsseX.Suffisso + QLatin1Char(' ') + AsseY.Prefisso + numero(trovato.y(), 1) +
           AsseY.Suffisso;
}

void ubvGrafico::mouseMoveEvent(QMouseEvent* evento) {
    const QString testo = SuggerimentoInPunto(evento->position());
    if (testo.isEmpty()) QToolTip::hideText();
    else QToolTip::showText(evento->globalPosition().toPoint(), testo, this);
    QWidget::mouseMoveEvent(evento);
}

} // namespace bv::ctrl
