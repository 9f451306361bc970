#pragma once

class QTableWidget;

namespace bv::calc {

// Column titles that wrap onto as many lines as their column needs, so that none is cut: the
// titles set on the table are kept and rewrapped, word by word, whenever a column changes width.
void AdattaIntestazioni(QTableWidget* tabella);

} // namespace bv::calc
