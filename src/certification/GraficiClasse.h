#pragma once
// The energy-class pictures of a zone: the column of class arrows with the pointer at the
// zone's value, and the dial gauge with the needles of the indices, the achieved performance
// and the legal limit. Everything is drawn with a QPainter in pixels (the gauge's background
// too), on screen in the zone editor and as pictures in the printed certificate.
//
// A value that is missing is never drawn as a position: a class that cannot be computed
// gets no pointer at any class and the text "n.d.", a missing index no needle and "n.d.".

#include "certification/IndiciZona.h"
#include "verify/ClassiEnergetiche.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

class QPainter;

namespace bv::certificazione {

inline constexpr int kNumeroClassi = 8;

// The class labels "A+", "A", ... "G" and their colours, green to red, for classes 1 to 8
// (an index outside gives "" and black).
QString EtichettaClasse(int indice);
QColor ColoreClasse(int indice);

// The label of the class of a value in a column of the scale.
QString ClasseLettera(const TabellaClassi& scala, int colonna, float valore);

// The arrow columns: heating (column 0), hot water (column 1, from class "A", limits without
// decimals), global (column 2) and global for the printed certificate (column 2, the limits
// and the value followed by the unit, the pointer further right).
enum ModoScala { ScalaRiscaldamento = 0, ScalaAcquaCalda = 1, ScalaGlobale = 2, ScalaAttestato = 3 };

// The size of an arrow column's picture: 23 x 8 + 2 high, 8 x 8 + 62 + 101 wide, 250 more for
// the printed certificate.
QSize DimensioniScala(ModoScala modo);

// Draws the arrow column of one scale: the class arrows with their limits, the red line
// between "C" and "D" with the reference value, and the grey pointer with the value at the
// value's class. Without the scale (no limit to build it from) the limits read "n.d."; without
// the value or the scale there is no pointer and the column says "n.d.". Returns the label of
// the value's class, nothing when it cannot be computed.
std::optional<QString> DisegnaScalaClasse(QPainter& p, const std::optional<TabellaClassi>& scala, ModoScala modo,
                                          const std::optional<double>& valore, const QString& unita);

// The arrow column itself: classIndex is the class pointed at (0 none, then "n.d." is
// written where the pointer would start), testoValore the value's text.
void DisegnaScalaFrecce(QPainter& p, ModoScala modo, const std::optional<TabellaClassi>& scala, int indiceClasse,
                        const QString& testoValore, const QString& unita);

// A picture of the size of the mode with the arrow column drawn on white; the class label
// (or nothing) in classe.
QImage ImmagineScalaClasse(const std::optional<TabellaClassi>& scala, ModoScala modo, const std::optional<double>& valore,
                           const QString& unita, std::optional<QString>* classe = nullptr);

// The three scales of a zone (heating with EPi, hot water with EPacs / ratio, global with
// EPgl) on the scale of the zone's heating limit and ratio, and its classes.
struct ScaleZona {
    QImage riscaldamento;
    QImage acquaCalda;
    QImage globale;
    ClassiZona classi;
};
ScaleZona MostraClassiZona(const IndiciZona& indici);

// ---- Dial gauge ----

// The gauge's picture: 600 x 400 pixels, the dials centred at (320, 150) (global), (150, 340)
// (cooling), (320, 300) (heating) and (490, 340) (hot water).
QSize DimensioniCruscotto();

// The angle of a value on a dial of that full scale: pi x value / full scale below it, else
// pi (0 at the right end, the full scale at the left end).
double AngoloQuadrante(double valore, double fondoScala);
// The point at that radius and angle of a dial centred at centro (y grows downwards).
QPointF PuntoQuadrante(QPointF centro, double raggio, double angolo);

// The background: white, the dial faces, their titles and the unit texts beside the points
// where DisegnaCruscotto writes the exponent.
void DisegnaSfondoCruscotto(QPainter& p);
// The four dial scales, and the exponent ("2" per m2, "3" per m3) of the unit texts.
void DisegnaCruscotto(QPainter& p, const QString& esponente);
// The labels of the four dials, from 0 to the full scale.
QStringList EtichetteQuadrante(int quadrante);
// The values, needles, pointer and legal limit of a zone.
void DisegnaLancette(QPainter& p, const IndiciZona& indici);

// The dial parts.
void DisegnaQuadrante(QPainter& p, const QStringList& etichette, QPointF centro, double raggio, double tacca);
void DisegnaAgo(QPainter& p, double x, double y, double lunghezza, double fondoScala, double valore);
void DisegnaIndice(QPainter& p, double x, double y, double raggio, double fondoScala, double valore);
void DisegnaLimite(QPainter& p, double x, double y, double raggio, double fondoScala, double valore);

// A text with its top left corner at (x, y) in that font size (points), not bold, not italic,
// in fontName when not empty (else the current family), in that colour.
void DisegnaTesto(QPainter& p, double x, double y, double dimensione, const QString& testo, const QString& font,
                  const QColor& colore);
// A text in the current font ending at x with its bottom at y.
void DisegnaTestoAllineato(QPainter& p, const QString& testo, double x, double y);

// The whole gauge of a zone: background, scales and the zone's needles.
QImage ImmagineCruscotto(const IndiciZona& indici);

} // namespace bv::certificazione
