#pragma once
// Small functions that turn job data into the values and pictures the reports print: verdict
// words, check-box marks, the S/V ratio, the heat-pump limit class, and the drawing of the
// energy-class arrow and of a value label on a picture.

#include "report/motore/MotoreReport.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace bv {

struct DatiRelTec;
namespace db { class Database; }

// "Positiva" for true, "Negativa" for false.
QString PosNeg(bool verdetto);

// A check-box mark by the suffix code of a placeholder: for a non-zero code "X" when the
// value is true (non-zero, non-empty; Null is false) and " " otherwise; code 0 the opposite.
QString CheckX(const QVariant& valore, int codice);

// The S/V ratio of a zone row: for the building (ID_ZONA 0) the report record's dispersing
// surface over its gross volume; for a zone its SUP_EST_LORDA_PR over VOLUME_LORDO; nothing
// when the volume or the dispersing surface is missing or not above 0.
std::optional<float> RapportoSVNoto(const RecordDati& zona, const DatiRelTec& dati);

// The heat-pump class 0..5: the stored value (NL_LimitePrest) when it is not Null (0 above
// 5); otherwise from the zone's POMPA_CALORE row: 3 when ELETTR_CHIMICA is 0, else 0; one
// more when TES_C_V is 0, one more again when TEMP_RIF is not negative; 0 without a row.
int TipoPompaCalore(long idZona, const QVariant& limitePrest, db::Database& lavoro);

// A surface to draw on, in the picture's own units: the report's class pictures are drawn on
// it and then turned into RTF. A recording surface lets tests read what was drawn.
class Tela {
public:
    virtual ~Tela() = default;
    virtual double Larghezza() const = 0;
    virtual double Altezza() const = 0;
    virtual double LarghezzaTesto(const QString& testo, double punti) const = 0;
    virtual double AltezzaTesto(const QString& testo, double punti) const = 0;
    virtual void Poligono(const std::vector<QPointF>& punti, const QColor& colore) = 0;
    virtual void Rettangolo(double x1, double y1, double x2, double y2, const QColor& riempimento) = 0;
    virtual void Testo(double x, double y, const QString& testo, double punti, const QColor& colore) = 0;
};

// A canvas over a picture (QPainter on a QImage).
class TelaImmagine : public Tela {
public:
    explicit TelaImmagine(QImage immagine) : m_img(std::move(immagine)) {}
    double Larghezza() const override { return m_img.width(); }
    double Altezza() const override { return m_img.height(); }
    double LarghezzaTesto(const QString& testo, double punti) const override;
    double AltezzaTesto(const QString& testo, double punti) const override;
    void Poligono(const std::vector<QPointF>& punti, const QColor& colore) override;
    void Rettangolo(double x1, double y1, double x2, double y2, const QColor& riempimento) override;
    void Testo(double x, double y, const QString& testo, double punti, const QColor& colore) override;
    const QImage& Immagine() const { return m_img; }

private:
    QImage m_img;
};

// The class arrow: a black outline pointing left with its tip at x 180 and y 8 for "A+",
// 152 for "NC", 26 + 18 x (letter - "A") for "A" to "G"; from the tip 8 right and 8 up,
// 30 right, 16 down, 30 left and back to the tip. An empty or unknown class draws nothing
// (false).
bool GraficoFreccia(Tela& tela, const QString& classe);

// A value label in white letters of size 7: the left and right texts at the two edges, the
// value text on a blue box centred at the fraction of the width, kept clear of both.
void GraficoEtichetta(Tela& tela, double posizione, const QString& valore, const QString& sinistra,
                      const QString& destra);

} // namespace bv
