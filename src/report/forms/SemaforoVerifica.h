#pragma once
// The verdict box of one check on the report pages (national page 7, regional pages 10).

#include "platform/num/Figure.h"
#include "verify/EsitiVerifica.h"

#include <QString>

#include <cstddef>
#include <optional>

class QFormLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace bv {

// A value and its limit in their fields (FormattaAffiancate): with the digits that tell them
// apart, so that the verdict beside them reads from them.
void MostraAffiancati(QLineEdit* valore, QLineEdit* limite, Figura f, const std::optional<double>& v,
                      const std::optional<double>& l);

// The background of a box (its Base colour).
void ColoreCasella(QWidget* casella, const QColor& colore);

// Shows the verdict in its box: a check not shown (not asked, or no zone data) leaves the box
// empty on the button colour; "Positiva" on green, "Negativa" on red; anything else is "Non
// verificabile" on its colour, with what the check lacks in `motivo` (shown under the box when
// there is one) and in the box's tool tip.
void MostraSemaforo(QLineEdit* casella, QLabel* motivo, bool mostrato, Esito esito, const QString& testoMotivo);

// Shows `esito` in the box of check `indice` of a zone's regional checks (`v`, as a regional page
// 10 holds them), with reason line `motivo`: shown when the zone has results (`v.trovata`) and
// the check is asked (`v.richieste`), with what it lacks (`v.motivi`) when there is no verdict.
// A box the page has not (nullptr) is passed over.
template <class Verifiche>
void MostraSemaforoZona(QLineEdit* casella, QLabel* motivo, const Verifiche& v, int indice, Esito esito) {
    if (!casella) return;
    const auto i = static_cast<std::size_t>(indice);
    MostraSemaforo(casella, motivo, v.trovata && v.richieste[i], esito, v.motivi[i]);
}

// The verdicts of all the checks of `v` (`v.esiti`) in their boxes, box i for check i, as
// MostraSemaforoZona shows each.
template <class Verifiche, std::size_t N>
void MostraSemaforiZona(QLineEdit* const (&caselle)[N], QLabel* const (&motivi)[N], const Verifiche& v) {
    static_assert(std::tuple_size_v<decltype(v.esiti)> == N, "one box a check");
    for (std::size_t i = 0; i < N; ++i) MostraSemaforoZona(caselle[i], motivi[i], v, static_cast<int>(i), v.esiti[i]);
}

// The reason line of check `indice` ("lblMotivo<indice>"), hidden until a reason is shown,
// added to `riquadro` as a row of its own.
QLabel* AggiungiMotivo(QFormLayout* riquadro, int indice);

// The read-only verdict box of check `indice` ("txtSem<indice>") added to `riquadro` after
// `etichetta` (or "Verifica" when there is none), with its reason line under it.
QLineEdit* AggiungiSemaforo(QFormLayout* riquadro, int indice, QLabel* etichetta, QLabel*& motivo);

} // namespace bv
