#pragma once
// What the windows read from the configuration archive (BvCfg410.dat) besides their layouts:
// the code lists of ComboItem, the commands of a navigation node (NodeCmd), and the list
// queries of the lookups the windows open on a code list.

#include <QString>
#include <QVariant>

#include <vector>

namespace bv::db {
class Database;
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

} // namespace bv
