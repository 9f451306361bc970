#pragma once
// Enter on a button that has the focus presses it, in every window of the program: a push
// button, and a tool button (the bars' commands, the layer commands) that Qt presses only with
// Space. Qt presses a focused push button on Enter only when it is its dialog's default or may
// become it (autoDefault); the program's windows turn that off, so that Enter typed in a field
// does not press OK, and a button outside a dialog never has it. The filter takes Enter at
// such a button and presses it; a button Qt presses itself is left to Qt.

#include <QObject>

namespace bv::ui {

class InvioPulsanti final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
};

// Installs the filter on the application (once); the programs call it at start.
void InstallaInvioPulsanti();

} // namespace bv::ui
