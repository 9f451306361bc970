#pragma once
// The verdict box of one check on the report pages (national page 7, regional pages 10).

#include "verify/EsitiVerifica.h"

#include <QString>

class QFormLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace bv {

// The background of a box (its Base colour).
void ColoreCasella(QWidget* casella, const QColor& colore);

// Shows the verdict in its box: a check not shown (not asked, or no zone data) leaves the box
// empty on the button colour; "Positiva" on green, "Negativa" on red; anything else is "Non
// verificabile" on its colour, with what the check lacks in `motivo` (shown under the box when
// there is one) and in the box's tool tip.
void MostraSemaforo(QLineEdit* casella, QLabel* motivo, bool mostrato, Esito esito, const QString& testoMotivo);

// The reason line of check `indice` ("lblMotivo<indice>"), hidden until a reason is shown,
// added to `riquadro` as a row of its own.
QLabel* AggiungiMotivo(QFormLayout* riquadro, int indice);

// The read-only verdict box of check `indice` ("txtSem<indice>") added to `riquadro` after
// `etichetta` (or "Verifica" when there is none), with its reason line under it.
QLineEdit* AggiungiSemaforo(QFormLayout* riquadro, int indice, QLabel* etichetta, QLabel*& motivo);

} // namespace bv
