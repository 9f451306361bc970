#pragma once
// Number fields of the windows: one rule for every window. A number field whose text is not
// a number (or reads two ways) cannot be left for another field, and the item editors look
// at every number field again before they save, so that a text typed by mistake never
// becomes a silent 0. The formatted edit field (ubvText) follows the rule by itself; a plain
// line edit joins it with ImpostaCampoNumerico.

#include <QString>

class QLineEdit;
class QWidget;

namespace bv::campi {

// The caption that names a field in messages: its buddy label, else the label at the start
// of its row in the layout (a grid's first column, a form's label, the label before it in a
// row), else its accessible name, else its object name. Without "&" and a final ":".
QString EtichettaCampo(const QWidget* campo);

// The message refusing a text typed in a number field named nome; "" when the text is
// empty or a number (LeggiNumeroDigitato). intero: the field holds whole numbers only.
QString ControllaTestoNumerico(const QString& testo, const QString& nome, bool intero);

// Makes a plain line edit a number field: it refuses to be left with a text that is not a
// number, and CampiNonValidi checks it. nome "" takes EtichettaCampo at the time of the check.
void ImpostaCampoNumerico(QLineEdit* campo, const QString& nome = {}, bool intero = false);

// The first number field of the window (in creation order) that is editable and holds a
// text that is not a number, with its message; nullptr when every field is fine. A disabled
// field counts only when it still holds the user's typing (a page left after typing).
struct CampoNonValido {
    QWidget* campo = nullptr;
    QString messaggio;
};
CampoNonValido PrimoCampoNonValido(QWidget* finestra);

// True when a number field of the window is wrong: its message is shown (icon "!"), the tab
// page holding it comes forward and it takes the focus with its text selected. Same inverted
// sense as an editor's CheckItem.
bool CampiNonValidi(QWidget* finestra);

// True when moving the focus from the field to nuovoFuoco is leaving it for another input
// of the same window, which a wrong number field refuses. Going to a button (OK, Annulla, a
// toolbar) or to another window is not: the button's command decides.
bool UscitaVersoAltroCampo(const QWidget* campo, const QWidget* nuovoFuoco);

// Shows the message and puts the focus back in the field, after the focus change that
// revealed the fault has ended.
void RifiutaUscita(QWidget* campo, QLineEdit* editor, const QString& messaggio);

} // namespace bv::campi
