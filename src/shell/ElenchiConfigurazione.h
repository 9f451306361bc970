#pragma once
// What the windows read from the configuration archive (BvCfg410.dat) besides their layouts:
// the code lists of ComboItem, the commands of a navigation node (NodeCmd), and the list
// queries of the lookups the windows open on a code list.

#include <QString>
#include <QVariant>

#include <vector>

namespace bv::db {
class Database;
struct CampoInfo;
}

namespace bv {

// The lookup query of a ComboItem list: Codice and Descrizione of the items of that type,
// by code. The type names are the program's own constants.
QString SqlListaCombo(const QString& tipo);

// One item of a ComboItem list for a menu of values: its description and value (the code
// when the item has no value).
struct VoceCombo {
    QString Descrizione;
    QVariant Valore;
};
// The items of that type, by code; none when the archive lacks them or cannot be read.
std::vector<VoceCombo> VociCombo(db::Database& config, const QString& tipo);

// A command of a navigation node of the configuration archive.
struct ComandoNodo {
    QString Cmd;
    QString Caption;
    QString Icon;
};
// The visible commands of the node, in their order; none when the archive lacks them. Visible
// is a Yes/No value: soloUno keeps only the commands stored exactly 1 (the distribution
// window's rule), otherwise any value but 0 and Null counts as visible.
std::vector<ComandoNodo> ComandiNodo(db::Database& config, const QString& nodo, bool soloUno = false);

// Writes into config the column rows (GridCols) of the grid layout griglia, one per field of the
// grid's query run on origine: "SELECT * FROM " + the layout's Source (the text after FROM, as the
// lists run it) + " LIMIT 1", one prepared statement (a Source holding a second statement is
// refused). The field i (from 0) goes to the position 10 x (i + 1), its name as field and caption,
// visible, width 30 and type "T" for a text field, width 8 and type "N" for any other (see
// CampoGrigliaDiTesto). A layout without Source, or whose query fails, writes nothing; a row that
// cannot be written (its position taken) is left out without a word. Both programs call it.
void NewGrid(const QString& griglia, db::Database& origine, db::Database& config);

// Whether NewGrid writes a field as text: the field type the database declares for it (TEXT(n),
// LONGTEXT); a declared type outside the archives' names read by SQLite's own rule (text when
// the name holds CHAR, CLOB or TEXT and no INT); a column without declared type (an expression)
// by the value of the query's first row: a text is a text, anything else (a number, Null, no
// row) a number.
bool CampoGrigliaDiTesto(const db::CampoInfo& campo, const QVariant& primoValore);

} // namespace bv
