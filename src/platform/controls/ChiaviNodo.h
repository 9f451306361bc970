#pragma once
// Keys of the navigation: tree nodes, list items and their qualifiers.
//
// A tree node's key is the key of a Node row, optionally qualified:
//   node "\" qualifier   (A\B: node A qualified by B; the first "\" splits)
//   qualifier ">" node   (B>A: node A qualified by B; used when the key has no "\")
// A qualifier names the rows of the lists above the node: one level per list, levels
// joined by ">", the outer list first; a level is the item's record key, its key fields
// joined by "\".
//
// Item keys. A list item (and the tree node that stands for a row) gets the key
//   prefix, then its record key,
// where the record key is the item's first key fields (at least one) joined by the
// separator. The prefix names the node that stands for a row, followed by one separator,
// optionally followed by the qualifier and the separator again ("R>" or "R>Q>", "R\" or
// "R\Q\"). The separator that ends the node part is always written "\", so that the key
// reads as node "\" qualifier and the node of the row is found again by splitting at the
// first "\":
//   prefix "3.2.2.1-Parete>"    record 12        -> "3.2.2.1-Parete\12"
//   prefix "R>Z3>"              record 12        -> "R\Z3>12"
//   prefix "R\"                 record 4, "b"    -> "R\4\b"
//   prefix "x" (no separator)   record 12        -> "x12"
// Inside key fields the characters "%", "\" and ">" are written "%25", "%5C" and "%3E", so
// a code holding them cannot be taken for a separator; ValoriQualificatore undoes this.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace bv::ctrl {

// The separator of the key fields of a record key.
inline const QString SeparatoreChiavi = QStringLiteral("\\");
// The separator of the levels of a qualifier.
inline const QString SeparatoreLivelli = QStringLiteral(">");

// The level rule of the navigation rows (Node.UserLevel, NodeCmd.UserLevel): an empty or
// Null level text admits every user level; otherwise the character code of its first
// character is a bit mask, and the row is admitted only when the mask has no bit outside
// the user level (a byte, 0 to 255).
bool LivelloAmmesso(const QVariant& livelloTesto, int livelloUtente);

// The part of the text before the first separator (the whole text when there is none).
QString PrimaParte(const QString& testo, const QString& separatore);

// Node and qualifier of a tree key by the two forms above ("\" is tried first): "A\B>C"
// gives A and "B>C"; "B>A" gives A and B; a key without separators is its own node.
void SeparaChiaveNodo(const QString& chiave, QString& nodo, QString& qualificatore);

// A key field as written inside a key, and back.
QString CodificaCampoChiave(const QVariant& valore);
QString DecodificaCampoChiave(const QString& testo);

// The record key of the values (at least one is expected), fields joined by separatore.
QString ChiaveRecord(const QVariantList& valori, const QString& separatore = SeparatoreChiavi);

// The item key of a record under a prefix, as described above.
QString ComponiChiaveElemento(const QString& prefisso, const QVariantList& valori,
                              const QString& separatore = SeparatoreChiavi);

// The key of a child node shown under a qualified node: the qualifier, ">" and the child
// (B>A), as the menu lists write it; a qualifier of several levels (holding ">" or "\")
// is kept whole in the other form, child "\" qualifier, since B>A splits at its first ">".
// Without a qualifier, the child's own key.
QString ChiaveFiglio(const QString& qualificatore, const QString& figlio);

// The key fields of a qualifier, in order: the levels split at separatoreLivelli, every
// level split at "\", every field decoded. The outer level comes first, the record of the
// nearest list last. An empty qualifier gives no value.
QStringList ValoriQualificatore(const QString& qualificatore, const QString& separatoreLivelli = SeparatoreLivelli);

} // namespace bv::ctrl
