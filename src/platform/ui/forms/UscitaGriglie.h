#pragma once
// The keyboard leaves a grid as it leaves any desktop grid: Tab walks its cells and, at the last
// one, goes on to the control after the grid; Shift+Tab at the first cell goes back to the one
// before it; Ctrl+Tab and Ctrl+Shift+Tab leave it from any cell, and from a cell being typed in
// (the typed value is kept, as when the grid is left with the mouse). Qt's table goes round to
// its first cell instead, so that Tab alone never gets out of it.

#include <QObject>

namespace bv::ui {

class UscitaGriglie final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
};

// Installs the filter on the application (once); the programs call it at start.
void InstallaUscitaGriglie();

} // namespace bv::ui
