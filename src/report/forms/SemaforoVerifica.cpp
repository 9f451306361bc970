/*
 * Puts the outcome of one check into its Qt widgets: a value beside its limit as formatted text,
 * and a verdict box whose text, background and reason line follow the check's Esito.
 * AggiungiSemaforo builds a read-only box and, through AggiungiMotivo, a hidden reason row
 * directly under it. MostraSemaforo fills that pair again each time the results change. It starts
 * by clearing the reason and the tool tip, so nothing from an earlier zone remains.
 */
#include "report/forms/SemaforoVerifica.h"

#include <QColor>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

namespace bv {

void MostraAffiancati(QLineEdit* valore, QLineEdit* limite, Figura f, const std::optional<double>& v,
                      const std::optional<double>& l) {
    // FormattaAffiancate formats the two figures together, so each field gets text chosen with the
    // other in view rather than each being formatted alone.
    const FigureAffiancate t = FormattaAffiancate(f, v, l);
    valore->setText(t.valore);
    limite->setText(t.limite);
}

} // namespace bv

namespace bv {

void ColoreCasella(QWidget* casella, const QColor& colore) {
    // The palette is copied, one role is changed and the copy is set back, so the widget's other
    // colour roles stay as they were.
    QPalette p = casella->palette();
    p.setColor(QPalette::Base, colore);
    casella->setPalette(p);
}

void MostraSemaforo(QLineEdit* casella, QLabel* motivo, bool mostrato, Esito esito, const QString& testoMotivo) {
    // The reason, its visibility and the tool tip are reset first, so a Positiva or Negativa shown
    // after a Non verificabile carries no stale reason.
    motivo->clear();
    motivo->hide();
    casella->setToolTip(QString());
    if (!mostrato) {
        casella->clear();
        // A check that is not shown takes the widget's own button colour, so the empty box does
        // not read as a verdict.
        ColoreCasella(casella, casella->palette().color(QPalette::Button));
        return;
    }
    switch (esito) {
    case Esito::Positiva:
        casella->setText(QStringLiteral("Positiva"));
        ColoreCasella(casella, QColor(0, 255, 0));
        break;
    case Esito::Negativa:
        casella->setText(QStringLiteral("Negativa"));
        ColoreCasella(casella, QColor(255, 0, 0));
        break;
    // Any Esito other than the two verdicts lands here, so it is shown with the NonVerificabile
    // text and colour whatever its exact value.
    default: {
        // No verdict: said so, with what the check lacks beside it.
        casella->setText(TestoEsito(Esito::NonVerificabile));
        const ColoreEsito c = ColoreDiEsito(Esito::NonVerificabile);
        ColoreCasella(casella, QColor(c.rosso, c.verde, c.blu));
        // With an empty reason the label stays hidden, as it was hidden above, and the box gets no
        // tool tip.
        if (!testoMotivo.isEmpty()) {
            motivo->setText(testoMotivo);
            motivo->show();
            casella->setToolTip(testoMotivo);
        }
        break;
    }
    }
}

QLabel* AggiungiMotivo(QFormLayout* riquadro, int indice) {
    // The label is parented to the layout's widget, which owns and deletes it.
    auto* motivo = new QLabel(riquadro->parentWidget());
    motivo->setObjectName(QStringLiteral("lblMotivo%1").arg(indice));
    motivo->setWordWrap(true);
    motivo->hide();
    // An empty caption keeps the reason in the field column, under the box it explains.
    riquadro->addRow(QString(), motivo);
    return motivo;
}

QLineEdit* AggiungiSemaforo(QFormLayout* riquadro, int indice, QLabel* etichetta, QLabel*& motivo) {
    auto* casella = new QLineEdit(riquadro->parentWidget());
    casella->setObjectName(QStringLiteral("txtSem%1").arg(indice));
    casella->setReadOnly(true);
    casella->setAutoFillBackground(true);
    // A null caption falls back to the plain text "Verifica".
    if (etichetta) riquadro->addRow(etichetta, casella);
    else riquadro->addRow(QStringLiteral("Verifica"), casella);
    // The reason row is added right after the box so that it sits directly under it, and it is
    // handed back through the reference parameter.
    motivo = AggiungiMotivo(riquadro, indice);
    return casella;
}

} // namespace bv
