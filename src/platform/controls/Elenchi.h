#pragma once
// The list and grid routines of the control library: column layouts, list queries of the
// navigation nodes, filling, selection, values and sorting.
//
// Query of a node's list. A node of kind "Tree", "Grid" or "EditGrd" names a layout in its
// ObjName; the Grid row of that layout gives Source, Order, Connect and GridKeys. The query
// is composed as
//     SqlCampiGriglia(layout)          "SELECT f1, f2 ... FROM "
//   + Source                           the text after FROM: a table, a join or a
//                                      parenthesised subquery with its alias; it holds no
//                                      WHERE, GROUP BY or ORDER BY of its own (a fixed
//                                      condition goes into a subquery)
//   + SqlFiltroNodo(...)               " WHERE (condition)" with bound values, or nothing
//   + " ORDER BY " + Order             when Order is not empty
// so each part may be left out and the text stays one valid statement.
//
// Node filters. The table NodeFilter of the configuration archive gives, for a node
// reached with a qualifier, the condition on its rows: Node (the node), Parent (the node
// part of the parent tree node's key; empty = any parent, an exact match wins) and Filter
// (an SQL condition with "?" markers, e.g. "ID_ZONA = ?"). The markers take the last
// values of the qualifier (ValoriQualificatore), in order: with one marker the key of the
// row that was opened, with two the key of the list above it and that row, and so on.
// Values are always bound, never written into the text. A node without a filter row, or
// reached without a qualifier, is not filtered; a qualifier with fewer values than the
// condition has markers matches no row.

#include "platform/controls/ChiaviNodo.h"
#include "platform/controls/Griglia.h"
#include "platform/db/LayoutColonne.h"
#include "platform/controls/Lista.h"
#include "platform/db/Istruzione.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

namespace bv::db {
class Database;
}

namespace bv::ctrl {

class ListaImmagini;

// ---- Layouts ----

// Lays out the list's columns from the layout (GridCols); the list's items are removed.
// Returns false when the archive has no column for the layout (the list is then left
// without columns, and RiempiLista makes one per field of its query).
bool ImpostaColonne(Lista& lista, const QString& layout, db::Database& config, int larghezzaCarattere, int opzioni = 0);
bool ImpostaColonneGriglia(Griglia& griglia, const QString& layout, db::Database& config, int larghezzaCarattere,
                           int opzioni = 0);
int AggiungiColonnaGriglia(Griglia& griglia, const QString& chiave, const QString& titolo, int larghezza,
                           const QString& tipo = QStringLiteral("T"), const QString& formato = {}, bool visibile = true);

// ---- Queries of the nodes ----

// The filter of a node reached with a qualifier (see above): " WHERE (...)" with its
// values, or an empty statement. oggetto is the node part of the parent tree node's key.
db::Istruzione SqlFiltroNodo(const QString& qualificatore, const QString& nodo, const QString& oggetto,
                             db::Database& config, const QString& separatore = SeparatoreLivelli);

// What a list node needs to fill its list, read from Node, Tree and Grid.
struct DatiListaNodo {
    bool trovato = false;     // the node has a Node row
    QString tipo;             // ObjType
    QString layout;           // ObjName (the Grid row's name)
    bool grigliaTrovata = false; // a Grid row exists for the layout
    QString nodoRiga;         // the child of Type 1, else the node itself
    QString icona;            // ObjIcon
    db::Istruzione sql;       // head + Source + filter, without the order
    QString ordine;           // " ORDER BY ..." or ""
    QVariant connessione;     // Connect (Null = the job database)
    int numeroChiavi = 0;     // GridKeys (Null reads 0)
    QString prefisso;         // item key prefix: nodoRiga + sep [+ qualifier + sep]
};
DatiListaNodo LeggiDatiListaNodo(db::Database& config, const QString& nodo, const QString& qualificatore,
                                 const QString& chiaveGenitore, const QString& separatorePrefisso = SeparatoreLivelli);

// ---- The navigation tables (Tree, Node, NodeCmd) ----

// The parent of a node in Tree (the first by name), "" when it has none.
QString PadreNodo(db::Database& config, const QString& nodo);

// The Node row of a node; trovato false when it has none or the archive cannot be read.
struct NodoNavigazione {
    bool trovato = false;
    QString tipo;     // ObjType
    QVariant oggetto; // ObjName, as stored (Null when none)
    QString caption;  // Caption
    QString vista;    // GridType
};
NodoNavigazione LeggiNodoNavigazione(db::Database& config, const QString& nodo);

// The children of a menu node, by node name.
struct FiglioNodo {
    QString nodo;     // Node
    QString caption;  // Caption
    QString icona;    // ObjIcon
    QVariant livello; // UserLevel, as stored
};
QList<FiglioNodo> FigliNodo(db::Database& config, const QString& nodo);

// The visible commands (Visible = 1) of a node's function menu, in their order, at most 20.
struct ComandoFunzione {
    QString cmd;         // Cmd
    QString caption;     // Caption
    int regola = 0;      // Enable: 0 always, 1 one item selected, 9 any selected
    QString icona;       // Icon
    bool predefinito = false; // "Default" = 1
    QVariant livello;    // UserLevel, as stored
    QVariant dati;       // BarData, as stored
};
QList<ComandoFunzione> ComandiFunzioneNodo(db::Database& config, const QString& nodo);
// A function menu's entry with the key that runs its command from the list (Invio, Ins, Canc)
// shown beside the caption, as a menu shows a shortcut.
QString VoceConTasto(const QString& caption, int tasto);

// The statement followed by the order clause.
db::Istruzione ConOrdine(const db::Istruzione& sql, const QString& ordine);

// ---- Filling ----

// Fills the grid with the rows of the query (columns from ImpostaColonneGriglia; without
// columns, one per field). Each row keeps the first numeroChiavi fields (at least one) as
// its record key and, as its row key, those fields joined by the separator; column 0 shows
// the icon. Returns the number of rows. A query that fails, or a missing database, raises
// ErroreRun with the reason; the grid is then empty.
int RiempiGriglia(Griglia& griglia, const db::Istruzione& sql, db::Database* conn, const QString& icona,
                  const ListaImmagini* immagini, int numeroChiavi = 1, const QString& separatore = SeparatoreChiavi);

// ---- Selection and values ----

int ContaSelezionati(const Lista& lista);
// The key part parte (0 = first key field) of each selected item, as stored (ready to be
// bound, e.g. with Istruzione::AggiungiElenco); conteggio gets their number. An item filled
// by hand (no record key) gives the part of its key split at the separator.
QVariantList ChiaviSelezionate(const Lista& lista, int& conteggio, int parte = 0,
                               const QString& separatore = SeparatoreChiavi);
// The value of the column (by key) in the row; the selected item without a row. Null when
// there is no such row or column.
QVariant ValoreColonna(const QString& chiaveColonna, const Lista& lista, int riga = -1);
// Sorts by the column: ascending, or the other way when it is already sorted by it.
void OrdinaLista(Lista& lista, int colonna);

int ContaSelezionatiGriglia(const Griglia& griglia);
QVariantList ChiaviSelezionateGriglia(const Griglia& griglia, int& conteggio, int parte = 0,
                                      const QString& separatore = SeparatoreChiavi);
Cella CellaGriglia(Griglia& griglia, const QString& chiaveColonna, int riga);
Cella CellaGrigliaRC(Griglia& griglia, int riga, int colonna);

} // namespace bv::ctrl
