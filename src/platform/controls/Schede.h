#pragma once
// The page frames of a tab control: only the selected tab's frame takes input.

#include <QList>

class QTabWidget;
class QWidget;

namespace bv {

// Enables the page frame of the selected tab and disables the others.
void AbilitaTab(QTabWidget* schede, const QList<QWidget*>& riquadri);

} // namespace bv
