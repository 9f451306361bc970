#pragma once
// Qt's own file dialog as every file and folder choice of the programs shows it: in the
// detailed view, its sizes and dates written as the default locale writes them (Italian), its
// columns as wide as their headings and the names they list, the places at its left as wide
// as their names, the dialog large enough for them, its title on one line. F1 pressed in its
// fields and lists reaches the dialog, to be answered as in every window.

#include <QString>

#include <memory>

class QFileDialog;
class QWidget;

namespace bv::ui {

std::unique_ptr<QFileDialog> CreaDialogoFile(QWidget* proprietario, const QString& titolo);

} // namespace bv::ui
