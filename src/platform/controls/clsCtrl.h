#pragma once
// The tree controller of a document: builds the navigation tree from the configuration
// archive (tables Node and Tree), loads the children of a node when asked, and fills
// lists from the job, asking its owner for databases (OnTreeViewConn) and for the icons of
// the cells (OnListViewIcon).
//
// Children of a node (CaricaFigliNodo), for a node key split into node and qualifier
// (SeparaChiaveNodo):
//  - the node's Tree children whose level text admits the user level (LivelloAmmesso), in
//    key order, the child of Type 1 excepted; under a qualified node each child's key is
//    ChiaveFiglio(qualifier, child);
//  - for a node of kind "Tree", one child per row of its list (LeggiDatiListaNodo), keyed
//    as the list items are (ComponiChiaveElemento), with the text of the row's first text
//    field after its key fields (else its record key) and the node's icon. Without a
//    database for the list (OnTreeViewConn gives none) the rows are left out.
// A child that may have children of its own shows the expander; opening it loads them.
// The root node (InizializzaAlbero) shows the document's caption.

#include "platform/controls/ChiaviNodo.h"
#include "platform/core/ErroreRun.h"
#include "platform/db/Istruzione.h"

#include <QMetaObject>
#include <QString>
#include <QVariant>

#include <functional>

namespace bv::db {
class Database;
class Recordset;
}

namespace bv::ctrl {

class Albero;
class Lista;

class clsCtrl {
public:
    // OnTreeViewConn(connection index, ByRef database): the database of a list; an invalid
    // or Null index asks for the job database. nullptr = none.
    using ConnessioneFn = std::function<db::Database*(const QVariant& indiceConnessione)>;
    // OnListViewIcon(row, item key, column key, ByRef cell value, ByRef icon key), raised for
    // every cell while a list is filled; the receiver may change the value shown and the
    // icon (of the item for column 0, of the cell for the others).
    using IconaFn = std::function<void(const db::Recordset& riga, const QString& chiaveElemento,
                                       const QString& chiaveColonna, QVariant& cella, QString& chiaveIcona)>;

    clsCtrl() = default;
    ~clsCtrl();
    clsCtrl(const clsCtrl&) = delete;
    clsCtrl& operator=(const clsCtrl&) = delete;

    // OnListViewTip(row, column key): the tooltip of a cell while a list is filled ("" none).
    using SuggerimentoFn = std::function<QString(const db::Recordset& riga, const QString& chiaveColonna)>;

    ConnessioneFn OnTreeViewConn;
    IconaFn OnListViewIcon;
    SuggerimentoFn OnListViewTip;
    // Errors while the children of a node opened by the user are read (there is no
    // caller to raise them to).
    std::function<void(const ErroreRun&)> OnErrore;

    // Empties the tree, adds the root node (key chiaveRadice, text testoRadice, icon
    // iconaRadice), loads its children and selects it. config must outlive the controller.
    void InizializzaAlbero(Albero& albero, const QString& testoRadice, const QString& chiaveRadice,
                           db::Database& config, const QString& iconaRadice, const QString& separatore = SeparatoreChiavi,
                           int livelloUtente = 0);

    // Loads (again) the children of the tree node of that key; returns their number.
    // Errors of the archive or of the job raise ErroreRun.
    int CaricaFigliNodo(const QString& chiaveNodo, db::Database& config, const QString& separatore = SeparatoreChiavi,
                        int livelloUtente = 0, const QString& separatoreLivelli = SeparatoreLivelli);
    // Reloads the children of the tree's selected node.
    int TreeViewNodeLoad(Albero& albero, db::Database& config);

    // Fills the list with the rows of the query on conn (see Elenchi.h for the columns):
    // item key = ComponiChiaveElemento(prefisso, first numeroChiavi fields (at least one),
    // separatore), text and sub-items formatted by the columns, icon iconaElemento unless
    // OnListViewIcon changes it. Returns the number of items. A query that fails, or a
    // missing database, raises ErroreRun; the list is then empty.
    int RiempiLista(Lista& lista, const db::Istruzione& sql, db::Database* conn, const QString& iconaElemento,
                    const QString& prefisso, int numeroChiavi, const QString& separatore = SeparatoreChiavi);

    Albero* AlberoCorrente() const { return m_albero; }

private:
    void scollega();
    int caricaFigli(const QString& chiaveNodo, const QString& nodo, const QString& qualificatore,
                    db::Database& config, int livelloUtente, bool aperto);

    Albero* m_albero = nullptr;
    db::Database* m_config = nullptr;
    QString m_separatore = SeparatoreChiavi;
    QString m_separatoreLivelli = SeparatoreLivelli;
    int m_livello = 0;
    QMetaObject::Connection m_espandi;
};

} // namespace bv::ctrl
