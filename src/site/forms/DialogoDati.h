#pragma once
// Base of the data dialogs of the job: an item editor without the navigation toolbar, with
// "OK" (closes, saving through the protocol when something changed; a refused save keeps
// the dialog open) and "&Annulla" (closes without saving), which Esc presses while nothing
// changed.

#include "shell/forms/EditoreLavoro.h"

class QPushButton;
class QBoxLayout;

namespace bv {

class clsBvDoc;

class DialogoDati : public EditoreLavoro {
    Q_OBJECT
public:
    explicit DialogoDati(clsBvMain& app, QWidget* parent = nullptr);

    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnulla = nullptr;

    void Conferma();
    void Annulla();

protected:
    // Esc closes the unchanged dialog as "&Annulla" does; with changes the editors' question
    // (Sì saves and closes, No closes without saving, Annulla stays).
    void keyPressEvent(QKeyEvent* evento) override;
    // The area of the dialog's own controls (above the buttons).
    QWidget* Corpo() const { return m_corpo; }
    // The row of buttons (further buttons may be added before OK).
    QBoxLayout* RigaPulsanti() const { return m_pulsanti; }
    clsBvDoc* Documento() const;

private:
    QWidget* m_corpo = nullptr;
    QBoxLayout* m_pulsanti = nullptr;
};

} // namespace bv
