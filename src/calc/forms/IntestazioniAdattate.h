#pragma once

class QTableWidget;

namespace bv::calc {

// Column titles that wrap onto as many lines as their column needs, so that none is cut: the
// titles set on the table are kept and rewrapped, word by word, whenever a column changes width.
void AdattaIntestazioni(QTableWidget* tabella);

// Columns as wide as their widest entry, so that no figure is cut or broken over two lines
// however large: what is left of the table's width is shared among them, and the table scrolls
// sideways when they do not fit. The widths follow the entries whenever they change and the
// table's width whenever it is resized; the user can still widen a column by hand.
void ColonneAlContenuto(QTableWidget* tabella);

} // namespace bv::calc
