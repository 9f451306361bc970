#pragma once
// The chart: series of (x, y) points drawn as lines over two axes with a range and tick
// values each, a title, axis captions, a legend and value tips on the points. Series are
// addressed by number, 1 being the first added; each has its visibility, line colour, width
// and style, an optional fill down to the x axis, and a caption for the legend.
//
// Besides the series the chart has a drawing surface: lines and texts drawn on it by the
// caller (in widget pixels, y downwards) over the chart until the next Ridisegna. The chart
// renders itself into an image of any size, drawing surface included.

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <vector>

namespace bv::ctrl {

class ubvGrafico : public QWidget {
    Q_OBJECT
public:
    // Line styles.
    enum Stile : int { Continua = 0, Punteggiata = 2 };

    struct Serie {
        // A point whose y is not a number is no point: the line and its fill stop before it
        // and start again after it.
        QVector<QPointF> Punti;
        bool Visibile = true;
        QColor Colore = Qt::black;
        int Spessore = 1;
        int Stile = Continua;
        // Filled between the line and y = 0 (clamped to the axis range) with the fill colour
        // and pattern: 0 solid, 1 light diagonal hatch, 2 cross hatch, 3 dense dots.
        bool Riempita = false;
        QColor ColoreRiempimento = Qt::white;
        int Motivo = 0;
        QString Didascalia;
        bool FuoriLegenda = false;
        // Marks the series that stands for a group (a month, a period) when a chart holds
        // all of them: the value tips name only the visible series.
        bool Evidenziata = false;
    };

    struct Asse {
        double Minimo = 0;
        double Massimo = 1;
        QVector<double> Tacche;      // values labelled (and marked) along the axis
        QString Didascalia;
        int Decimali = 0;            // label format: decimals shown
        bool Etichette = true;       // the tick labels are shown
        bool Segni = true;           // marks (grid lines) at the tick values
        QString Prefisso;            // value tips: text before the value ...
        QString Suffisso;            // ... and after it
    };

    explicit ubvGrafico(QWidget* genitore = nullptr);

    QString Titolo;
    Asse AsseX;
    Asse AsseY;
    // The legend: the captions of the visible series, each beside a piece of its line, in rows
    // below the plot and its x caption (never over a line or a label).
    bool Legenda = false;
    // Room kept free below the plot, its captions and its legend, in pixels: the caller draws
    // there on the drawing surface (a legend of its own).
    int SpazioInferiore = 0;

    // Adds a series of points; answers its number (1-based).
    int AggiungiSerie(const QVector<QPointF>& punti);
    int NumeroSerie() const { return static_cast<int>(m_serie.size()); }
    // The series of that number (1-based); out of range: a detached empty series.
    Serie& SerieN(int numero);
    const Serie& SerieN(int numero) const;
    // Removes every series and clears the drawing surface.
    void Pulisci();
    // The series the value tips start from (0 none).
    void ImpostaSerieCorrente(int numero) { m_corrente = numero; }
    int SerieCorrente() const { return m_corrente; }

    // An axis from the first to the last value of a scale, with a tick at every value.
    static void ImpostaScala(Asse& asse, const std::vector<double>& scala);

    // Where the coordinates of the drawing surface start: the widget's top left corner, or
    // the plot's lower left corner (y still downwards: negative values lie inside the plot).
    enum Riferimento : int { Widget = 0, Area = 1 };

    // Redraws the chart and clears the drawing surface.
    void Ridisegna();
    // The drawing surface: a line or a text (its top left corner at the point), in pixels.
    void DisegnaLinea(QPointF da, QPointF a, const QColor& colore, int spessore = 1, int stile = Continua,
                      int riferimento = Widget);
    void DisegnaTesto(QPointF punto, const QString& testo, const QColor& colore, int dimensione = 8, bool grassetto = false,
                      int riferimento = Widget);
    // Texts on the drawing surface (for whoever checks what was written there).
    QStringList TestiSuperficie() const;

    // The pixel of a value (x, y) on the chart drawn at that size (the widget's own when empty).
    QPointF InPixel(QPointF valore, QSize dimensione = QSize()) const;
    // The chart drawn into an image of that size (the widget's own when empty) on white.
    QImage Immagine(QSize dimensione = QSize()) const;

    // Where the chart drawn at that size (the widget's own when empty) puts its parts: the
    // plot, the legend (empty without one) with its captions, the tick labels of both axes,
    // and the room kept free below.
    struct Etichetta {
        QString Testo;
        QRectF Riquadro;
    };
    struct Disposizione {
        QRectF Grafico;
        QRectF Legenda;
        QStringList VociLegenda;
        QList<Etichetta> Etichette;
        QRectF SpazioInferiore;
    };
    Disposizione Disponi(QSize dimensione = QSize()) const;
    // The text of the value tip at a widget position: the point of a visible series nearest
    // to it within a few pixels, "" when none.
    QString SuggerimentoInPunto(QPointF posizione) const;

    QSize sizeHint() const override { return {420, 300}; }
    QSize minimumSizeHint() const override { return {160, 120}; }

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;

private:
    struct Segno {
        bool Testo = false;
        QPointF Da, A;
        QString Contenuto;
        QColor Colore;
        int Spessore = 1;
        int Stile = Continua;
        int Dimensione = 8;
        bool Grassetto = false;
        int Riferimento = Widget;
    };
    void disegna(QPainter& p, QSize dimensione) const;
    QRectF area(QSize dimensione) const;
    // The series the legend names, in their order.
    std::vector<const Serie*> vociLegenda() const;
    // The legend's rows at that width: each entry's left edge and row.
    struct VoceDisposta {
        const Serie* serie;
        double x;
        int riga;
    };
    std::vector<VoceDisposta> disponiLegenda(double larghezza, int& righe) const;
    double altezzaLegenda(double larghezza) const;
    QPointF inPixel(QPointF valore, const QRectF& r) const;
    QString numero(double valore, int decimali) const;

    std::vector<Serie> m_serie;
    mutable Serie m_fuori; // what a number out of range answers (emptied at every such call)
    std::vector<Segno> m_superficie;
    int m_corrente = 0;
};

} // namespace bv::ctrl
