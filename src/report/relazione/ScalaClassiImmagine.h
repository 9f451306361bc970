#pragma once
// The class picture of the regional certificates: one band per class, the best on top, each
// band longer than the one above, in its colour (green to red) with its label; an arrow at the
// right of the band of the computed class, with the value's text in it. A class that is not
// known gets no arrow: the picture says "n.d." where the arrows stand, and never points at a
// class.

#include <QColor>
#include <QImage>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

namespace bv {

struct ScalaClassiDisegno {
    QStringList etichette;            // the classes, best first ("A+", "A", ... "G")
    std::optional<int> classe;        // 0-based index into etichette; empty: not known
    QString testoValore;              // written in the arrow (e.g. "85,3 kWh/m²anno")
    QString testoSenzaClasse = QStringLiteral("n.d.");  // where the arrows stand without a class
};

// The picture's size for that many classes.
QSize DimensioniScalaClassi(int numeroClassi);
// The band of class `indice` (0-based) of `numeroClassi`.
QRectF BandaScalaClassi(int indice, int numeroClassi);
// The arrow pointing at the band of class `indice`.
QPolygonF FrecciaScalaClassi(int indice, int numeroClassi);
// The colour of class `indice` of `numeroClassi`: green for the first, red for the last.
QColor ColoreScalaClassi(int indice, int numeroClassi);
// The picture drawn on white.
QImage ImmagineScalaClassi(const ScalaClassiDisegno& scala);

} // namespace bv
