#pragma once
// Ins adds a row and Canc removes the current one in a grid of the calculation program's
// windows, as the grid's own buttons do (a disabled button, no key). The keys belong to the
// grid: a cell being typed in keeps both for its text.

class QAbstractButton;
class QAbstractItemView;

namespace bv::calc {

void TastiRighe(QAbstractItemView* griglia, QAbstractButton* nuova, QAbstractButton* elimina);

} // namespace bv::calc
