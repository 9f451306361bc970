/*
 * Builds and refreshes a navigation tree from the configuration database's Node and Tree tables,
 * and fills lists from query results. InizializzaAlbero stores the tree, the database, the
 * separators and the user level, hooks the tree's Espandi signal and loads the root.
 * CaricaFigliNodo, called from that hook or directly, replaces a node's children: first its Tree
 * rows, then, for a node of kind "Tree", the rows of its list. Each load updates the stored state,
 * and the hook reads it back. RiempiLista does not use the tree and reports each cell through
 * OnListViewIcon and OnListViewTip.
 */
#include "platform/controls/clsCtrl.h"

#include "platform/controls/Albero.h"
#include "platform/controls/Elenchi.h"
#include "platform/controls/Lista.h"
#include "platform/controls/RuoliCella.h"
#include "platform/core/ErroreRun.h"
#include "platform/db/Db.h"

#include <QObject>

namespace bv::ctrl {

namespace {

// Whether a node may have children: Tree rows under it, or rows of its own list.
bool HaFigli(db::Database& config, const QString& nodo, const QString& tipo)
{
    // A node of kind Tree counts as having children without a query. Any other node needs a
    // non-Type-1 row under it in Tree.
    if (tipo.compare(QLatin1String("Tree"), Qt::CaseInsensitive) == 0)
        return true;
    return db::LeggiNumero(config, db::Istruzione(QStringLiteral("SELECT COUNT(*) FROM Tree JOIN Node "
                                                                 "ON Node.Node = Tree.Node WHERE Tree.Parent = ? "
                                                                 "AND IFNULL(Node.Type, 0) <> 1"),
                                                  {nodo}))
        > 0;
}

QString TipoNodo(db::Database& config, const QString& nodo)
{
    return db::NonNullo(db::LeggiValore(config, db::Istruzione(QStringLiteral("SELECT ObjType FROM Node WHERE Node = ?"),
                                                               {nodo})),
                        false)
        .toString();
}

// A field counts as text when it is Text or Memo, or when its type is unknown and it holds a
// string.
bool CampoDiTesto(const db::CampoInfo& c, const QVariant& v)
{
    if (c.tipo == db::dbText || c.tipo == db::dbMemo)
        return true;
    return c.tipo == db::dbSconosciuto && v.typeId() == QMetaType::QString;
}

} // namespace

// Disconnecting here stops the Espandi lambda, which captures this, from running after the
// controller is destroyed.
clsCtrl::~clsCtrl() { scollega(); }

void clsCtrl::scollega()
{
    if (m_espandi)
        QObject::disconnect(m_espandi);
    m_espandi = {};
}

void clsCtrl::InizializzaAlbero(Albero& albero, const QString& testoRadice, const QString& chiaveRadice,
                                db::Database& config, const QString& iconaRadice, const QString& separatore,
                                int livelloUtente)
{
    // Dropping the old connection first stops a second initialisation from leaving two handlers
    // that both load the same node.
    scollega();
    m_albero = &albero;
    m_config = &config;
    m_separatore = separatore.isEmpty() ? SeparatoreChiavi : separatore;
    m_livello = livelloUtente;
    albero.Svuota();
    albero.AggiungiNodo(QString(), chiaveRadice, testoRadice, iconaRadice);
    // The tree is the connection's context, so the handler ends with the tree. It loads with the
    // stored database, separators and level, and only for a node whose children are not loaded
    // yet.
    m_espandi = QObject::connect(&albero, &Albero::Espandi, &albero, [this](const QString& chiave) {
        if (!m_albero || !m_config || m_albero->FigliCaricati(chiave))
            return;
        // No caller to hand the error to: it goes to OnErrore, and the node is read again
        // the next time it is opened.
        try {
            CaricaFigliNodo(chiave, *m_config, m_separatore, m_livello, m_separatoreLivelli);
        } catch (const ErroreRun& e) {
            if (OnErrore)
                OnErrore(e);
        } catch (const std::exception& e) {
            if (OnErrore)
                OnErrore(ErroreRun(err::ErroreDatabase, QString::fromUtf8(e.what())));
        }
    });
    // Unlike loads from the hook, errors while loading the root are not caught; they reach the
    // caller of InizializzaAlbero.
    CaricaFigliNodo(chiaveRadice, config, m_separatore, livelloUtente, m_separatoreLivelli);
    if (QTreeWidgetItem* radice = albero.Nodo(chiaveRadice))
        radice->setExpanded(true);
    albero.SelezionaNodo(chiaveRadice);
}

int clsCtrl::CaricaFigliNodo(const QString& chiaveNodo, db::Database& config, const QString& separatore,
                             int livelloUtente, const QString& separatoreLivelli)
{
    // With no tree or an unknown key, returns 0 and leaves the stored database, level and
    // separators unchanged.
    if (!m_albero || !m_albero->Esiste(chiaveNodo))
        return 0;
    m_config = &config;
    m_livello = livelloUtente;
    // An empty separator keeps the one stored before rather than clearing it.
    if (!separatore.isEmpty())
        m_separatore = separatore;
    if (!separatoreLivelli.isEmpty())
        m_separatoreLivelli = separatoreLivelli;

    QString nodo, qualificatore;
    SeparaChiaveNodo(chiaveNodo, nodo, qualificatore);
    Albero& albero = *m_albero;
    // Read before RimuoviFigli so that caricaFigli can reopen the node once its new children are
    // in.
    const bool aperto = albero.Nodo(chiaveNodo)->isExpanded();
    albero.RimuoviFigli(chiaveNodo);
    albero.ImpostaFigliCaricati(chiaveNodo, true);
    // The node is marked loaded before reading. On any exception the mark is undone and the node
    // is flagged to load again, so a later opening retries; the exception then goes on to the
    // caller.
    try {
        return caricaFigli(chiaveNodo, nodo, qualificatore, config, livelloUtente, aperto);
    } catch (...) {
        albero.ImpostaFigliCaricati(chiaveNodo, false);
        albero.ImpostaFigliDaCaricare(chiaveNodo, true);
        throw;
    }
}

int clsCtrl::caricaFigli(const QString& chiaveNodo, const QString& nodo, const QString& qualificatore,
                         db::Database& config, int livelloUtente, bool aperto)
{
    Albero& albero = *m_albero;
    int figli = 0;

    // Children from the navigation tables.
    db::Recordset rs;
    db::ApriRecordset(rs,
                      db::Istruzione(QStringLiteral("SELECT Node.Node, Node.Caption, Node.ObjIcon, Node.ObjType, "
                                                    "Node.UserLevel FROM Tree JOIN Node ON Node.Node = Tree.Node "
                                                    "WHERE Tree.Parent = ? AND IFNULL(Node.Type, 0) <> 1 "
                                                    "ORDER BY Node.Node"),
                                     {nodo}),
                      config);
    if (rs.Stato() == db::StatoFallito)
        throw ErroreRun(err::ErroreDatabase, rs.Errore());
    struct Figlio {
        QString chiave, nodo, tipo;
    };
    QList<Figlio> nuovi;
    while (!rs.Eof()) {
        // Rows whose UserLevel does not admit livelloUtente are skipped entirely, so they are
        // neither added nor counted.
        if (LivelloAmmesso(rs.Valore(4), livelloUtente)) {
            const QString figlio = rs.Valore(0).toString();
            const QString chiave = ChiaveFiglio(qualificatore, figlio);
            // A Null caption shows the node name instead.
            const QString testo = rs.Valore(1).isNull() ? figlio : rs.Valore(1).toString();
            // Only children that AggiungiNodo accepts are counted and queued for the expander
            // check.
            if (albero.AggiungiNodo(chiaveNodo, chiave, testo, db::NonNullo(rs.Valore(2), false).toString())) {
                nuovi << Figlio{chiave, figlio, db::NonNullo(rs.Valore(3), false).toString()};
                ++figli;
            }
        }
        rs.MoveNext();
    }
    rs.Chiudi();
    // HaFigli runs once per new child, and only after the children recordset is closed.
    for (const Figlio& f : nuovi)
        albero.ImpostaFigliDaCaricare(f.chiave, HaFigli(config, f.nodo, f.tipo));

    // Rows of the node's list, for a node of kind "Tree".
    if (TipoNodo(config, nodo).compare(QLatin1String("Tree"), Qt::CaseInsensitive) == 0) {
        const DatiListaNodo dati = LeggiDatiListaNodo(config, nodo, qualificatore,
                                                      albero.ChiaveGenitore(chiaveNodo), m_separatoreLivelli);
        // A missing callback, a null database or a closed one leaves the list rows out silently; a
        // failed query, by contrast, throws.
        db::Database* conn = OnTreeViewConn ? OnTreeViewConn(dati.connessione) : nullptr;
        if (dati.grigliaTrovata && conn && conn->Aperto()) {
            db::Recordset righe;
            db::ApriRecordset(righe, ConOrdine(dati.sql, dati.ordine), *conn, db::dbOpenForwardOnly);
            if (righe.Stato() == db::StatoFallito)
                throw ErroreRun(err::ErroreDatabase, righe.Errore());
            // Computed once, since every row child stands for the same node, dati.nodoRiga.
            const bool haFigli = HaFigli(config, dati.nodoRiga, TipoNodo(config, dati.nodoRiga));
            // Clamped to at least 1 and at most the field count. For example, numeroChiavi 0 with
            // 3 fields gives 1; 5 with 3 fields gives 3.
            const int n = std::min(std::max(dati.numeroChiavi, 1), righe.ContaCampi());
            while (!righe.Eof()) {
                QVariantList chiavi;
                for (int i = 0; i < n; ++i)
                    chiavi << righe.Valore(i);
                const QString chiave = ComponiChiaveElemento(dati.prefisso, chiavi, m_separatore);
                QString testo;
                // Takes the first text field after the key fields, trimmed. A field whose trimmed
                // text is empty does not end the search, so the next text field is tried.
                for (int i = n; i < righe.ContaCampi() && testo.isEmpty(); ++i)
                    if (CampoDiTesto(righe.Campo(i), righe.Valore(i)))
                        testo = righe.Valore(i).toString().trimmed();
                // With no usable text, the row shows its key values joined by spaces.
                if (testo.isEmpty()) {
                    QStringList parti;
                    for (const QVariant& v : chiavi)
                        parti << db::TestoValore(v);
                    testo = parti.join(QLatin1Char(' '));
                }
                if (albero.AggiungiNodo(chiaveNodo, chiave, testo, dati.icona)) {
                    albero.ImpostaFigliDaCaricare(chiave, haFigli);
                    ++figli;
                }
                righe.MoveNext();
            }
        }
    }
    if (aperto)
        albero.Nodo(chiaveNodo)->setExpanded(true);
    return figli;
}

// Reuses the stored separators and level. It sets m_albero without hooking this tree's Espandi
// signal. With no selected node it returns 0.
int clsCtrl::TreeViewNodeLoad(Albero& albero, db::Database& config)
{
    m_albero = &albero;
    const QString chiave = albero.ChiaveSelezionata();
    if (chiave.isEmpty())
        return 0;
    return CaricaFigliNodo(chiave, config, m_separatore, m_livello, m_separatoreLivelli);
}

int clsCtrl::RiempiLista(Lista& lista, const db::Istruzione& sql, db::Database* conn, const QString& iconaElemento,
                         const QString& prefisso, int numeroChiavi, const QString& separatore)
{
    // Emptied before any check, so after a throw the list stays empty.
    lista.Svuota();
    if (!conn || !conn->Aperto())
        throw ErroreRun(91, QStringLiteral("Variabile oggetto o variabile del blocco With non impostata"));
    db::Recordset rs;
    db::ApriRecordset(rs, sql, *conn, db::dbOpenForwardOnly);
    if (rs.Stato() == db::StatoFallito)
        throw ErroreRun(err::ErroreDatabase, rs.Errore());
    // Columns come from the query's fields only when the list has none. Key, field and title are
    // each the field name. Byte to Double fields are typed "N", all others "T".
    if (lista.ContaColonne() == 0) {
        for (const db::CampoInfo& c : rs.Campi()) {
            Colonna col;
            col.chiave = c.nome;
            col.campo = c.nome;
            col.titolo = c.nome;
            const bool numero = c.tipo == db::dbByte || c.tipo == db::dbInteger || c.tipo == db::dbLong
                || c.tipo == db::dbCurrency || c.tipo == db::dbSingle || c.tipo == db::dbDouble;
            col.tipo = numero ? QStringLiteral("N") : QStringLiteral("T");
            lista.AggiungiColonna(col);
        }
    }
    // Each column is matched to a field by its key; a negative index means no such field, and that
    // column's cells get a Null value.
    QList<int> campi;
    for (int c = 0; c < lista.ContaColonne(); ++c)
        campi << rs.IndiceCampo(lista.InfoColonna(c).chiave);
    const int n = std::min(std::max(numeroChiavi, 1), rs.ContaCampi());
    int elementi = 0;
    // Painting stays off until the method returns, also when it throws.
    const AggiornamentiSospesi sospesi(&lista);
    while (!rs.Eof()) {
        QVariantList chiavi;
        for (int i = 0; i < n; ++i)
            chiavi << rs.Valore(i);
        const QString chiave = ComponiChiaveElemento(prefisso, chiavi, separatore);
        int riga = -1;
        for (int c = 0; c < lista.ContaColonne(); ++c) {
            const Colonna& col = lista.InfoColonna(c);
            QVariant valore = campi.at(c) >= 0 ? rs.Valore(campi.at(c)) : QVariant();
            // iconaElemento goes to column 0 only. OnListViewIcon may then change both the value
            // shown and the icon of each cell.
            QString icona = c == 0 ? iconaElemento : QString();
            if (OnListViewIcon)
                OnListViewIcon(rs, chiave, col.chiave, valore, icona);
            const QString testo = TestoCella(col, valore);
            if (c == 0) {
                // Column 0 creates the row. ImpostaCella then stores its value and icon too, as
                // for the other columns.
                riga = lista.AggiungiElemento(chiave, testo, icona);
                lista.ImpostaCella(riga, 0, testo, valore, icona);
            } else {
                lista.ImpostaCella(riga, c, testo, valore, icona);
            }
            if (OnListViewTip)
                if (const QString suggerimento = OnListViewTip(rs, col.chiave); !suggerimento.isEmpty())
                    lista.ImpostaSuggerimento(riga, c, suggerimento);
        }
        // Reached only when the list has no columns; the item then shows its key as its text.
        if (riga < 0)
            riga = lista.AggiungiElemento(chiave, chiave, iconaElemento);
        // The raw key values are kept with the row, so readers such as ListaPadreElenco can
        // rebuild the record key.
        lista.ImpostaChiaviRecord(riga, chiavi);
        ++elementi;
        rs.MoveNext();
    }
    return elementi;
}

} // namespace bv::ctrl
