/*
 * Checks the text typed into a number cell and writes it into the model in two roles. NomeCella
 * builds the cell's name for the message from the model, and setModelData checks the editor's text
 * with ControllaTestoNumerico before writing anything.
 */
#include "platform/campi/DelegatoNumerico.h"

#include "platform/campi/ControlloCampi.h"
#include "platform/num/Formato.h"
#include "platform/ui/Ui.h"

#include <QLineEdit>

namespace bv::campi {

DelegatoNumerico::DelegatoNumerico(QObject* genitore, const QString& formato) : QStyledItemDelegate(genitore), m_formato(formato) {}

// Joins the row's first-column text and the column heading, so row "Ferro" under "Peso" gives
// "Ferro - Peso". A cell in column 0, or one whose first cell is empty, gives just the heading.
// Without a model the name is "".
QString DelegatoNumerico::NomeCella(const QModelIndex& indice) {
    const QAbstractItemModel* m = indice.model();
    if (!m) return {};
    const QString colonna = m->headerData(indice.column(), Qt::Horizontal, Qt::DisplayRole).toString().trimmed();
    const QString riga = indice.column() > 0 ? m->index(indice.row(), 0).data(Qt::DisplayRole).toString().trimmed() : QString();
    if (riga.isEmpty()) return colonna;
    if (colonna.isEmpty()) return riga;
    return riga + QStringLiteral(" - ") + colonna;
}

void DelegatoNumerico::setModelData(QWidget* editor, QAbstractItemModel* modello, const QModelIndex& indice) const {
    auto* campo = qobject_cast<QLineEdit*>(editor);
    // Editors other than a line edit keep the base class behaviour.
    if (!campo) {
        QStyledItemDelegate::setModelData(editor, modello, indice);
        return;
    }
    const QString testo = campo->text();
    const QString errore = ControllaTestoNumerico(testo, NomeCella(indice), false);
    // A refused text returns before any setData, so the cell keeps its old value.
    if (!errore.isEmpty()) {
        ui::Messaggio(errore, QLatin1Char('!'));
        return;
    }
    const NumeroDigitato n = LeggiNumeroDigitato(testo);
    // An empty text clears both the number and the shown text.
    if (n.esito == NumeroDigitato::Vuoto) {
        modello->setData(indice, QVariant(), Qt::UserRole);
        modello->setData(indice, QString(), Qt::EditRole);
        return;
    }
    // The number first: a window reacting to the change of the text finds it set.
    modello->setData(indice, n.valore, Qt::UserRole);
    modello->setData(indice, m_formato.isEmpty() ? testo.trimmed() : FormattaNumero(n.valore, m_formato), Qt::EditRole);
}

} // namespace bv::campi
