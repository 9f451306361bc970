/*
 * Shows one QStandardItemModel through two views: a QListView for the three icon styles and a
 * QTableView for details. A QStackedLayout picks which view is visible, and both views share one
 * selection model, so the selection and current item survive a change of style. Each cell stores
 * its text, value, sort key and icon key in custom roles, and its shown icon is built from the two
 * image lists. Row changes, data changes and resizes of the details viewport all ask for one
 * deferred widening pass of the layout columns. An event filter turns key and mouse presses into
 * classic signals, and m_spuntaDaCodice keeps check boxes set by the program from being reported
 * as ItemCheck.
 */
#include "platform/controls/Lista.h"

#include "platform/controls/CodiciTasti.h"
#include "platform/controls/ListaImmagini.h"
#include "platform/controls/RuoliCella.h"
#include "platform/campi/Intestazioni.h"

#include <QHeaderView>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QTableView>

namespace bv::ctrl {

Lista::Lista(QWidget* genitore) : QWidget(genitore)
{
    m_modello = new QStandardItemModel(this);
    // The model sorts on the Ordinamento role, which AggiungiElemento and ImpostaCella fill with
    // lowercased text or a number, so sorting ignores letter case and compares numbers by value.
    m_modello->setSortRole(ruolo::Ordinamento);
    m_icone = new QListView(this);
    m_dettagli = new QTableView(this);
    m_icone->setModel(m_modello);
    m_dettagli->setModel(m_modello);
    // setModel gives a view a fresh selection model, so the details one is read only after its
    // setModel call and then handed to the icon view, making both views select through the same
    // object.
    m_selezione = m_dettagli->selectionModel();
    m_icone->setSelectionModel(m_selezione);
    for (QAbstractItemView* v : {static_cast<QAbstractItemView*>(m_icone), static_cast<QAbstractItemView*>(m_dettagli)}) {
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->setSelectionMode(QAbstractItemView::ExtendedSelection);
        // The filter sits on both the view and its viewport, because key presses reach the view
        // while mouse presses and resizes reach the viewport.
        v->installEventFilter(this);
        v->viewport()->installEventFilter(this);
        connect(v, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { emit DblClick(); });
        // Only the row is reported; which column was clicked is dropped.
        connect(v, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) { emit ItemClick(i.row()); });
    }
    connect(m_modello, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& da, const QModelIndex& a, const QList<int>& ruoli) {
                // This skips boxes set by the program, changes outside the check-box column, and
                // changes whose roles list lacks the check state (an empty roles list included).
                if (m_spuntaDaCodice || da.column() != colonnaCasella() || !ruoli.contains(Qt::CheckStateRole))
                    return;
                // A change that spans several rows emits one ItemCheck for each row, top to
                // bottom.
                for (int r = da.row(); r <= a.row(); ++r)
                    emit ItemCheck(r);
            });
    // Every insertion, removal, data change or reset asks for widening, and chiediAllargamento
    // folds them into a single pass.
    for (auto segnale : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_modello, segnale, this, [this] { chiediAllargamento(); });
    connect(m_modello, &QAbstractItemModel::dataChanged, this, [this] { chiediAllargamento(); });
    connect(m_modello, &QAbstractItemModel::modelReset, this, [this] { chiediAllargamento(); });
    m_dettagli->verticalHeader()->hide();
    // Row height is the font height plus 6 pixels, so a 16-pixel font gives 22-pixel rows.
    m_dettagli->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_dettagli->setShowGrid(false);
    m_dettagli->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_dettagli->setWordWrap(false);
    m_dettagli->horizontalHeader()->setHighlightSections(false);
    m_dettagli->horizontalHeader()->setSectionsClickable(true);
    connect(m_dettagli->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int colonna) { emit ColumnClick(colonna); });
    // A move of the current item by the keyboard counts as a click on it.
    connect(m_selezione, &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& corrente, const QModelIndex&) {
                // m_daTastiera is set by a key press and cleared by a mouse press in eventFilter.
                // A mouse move of the current item is left to the clicked signal, so it is not
                // reported twice.
                if (m_daTastiera && corrente.isValid())
                    emit ItemClick(corrente.row());
            });
    m_icone->setUniformItemSizes(false);
    m_icone->setResizeMode(QListView::Adjust);
    m_icone->setMovement(QListView::Static);

    m_pila = new QStackedLayout(this);
    m_pila->setContentsMargins(0, 0, 0, 0);
    m_pila->addWidget(m_icone);
    m_pila->addWidget(m_dettagli);
    // The control starts in the details style, and this call also sets that view's icon size.
    ImpostaVista(Dettagli);
}

Lista::~Lista() = default;

void Lista::ImpostaVista(int vista)
{
    // A style outside 0 to 3 is ignored and the current style stays.
    if (vista < IconeGrandi || vista > Dettagli)
        return;
    m_vista = vista;
    if (vista == Dettagli) {
        m_pila->setCurrentWidget(m_dettagli);
        // Details icons take the small list's size, or 16x16 when there is no small list.
        m_dettagli->setIconSize(m_piccole ? m_piccole->Dimensione() : QSize(16, 16));
        return;
    }
    const QSize piccola = m_piccole ? m_piccole->Dimensione() : QSize(16, 16);
    const QSize grande = m_grandi ? m_grandi->Dimensione() : QSize(32, 32);
    switch (vista) {
    case IconeGrandi:
        m_icone->setViewMode(QListView::IconMode);
        m_icone->setFlow(QListView::LeftToRight);
        m_icone->setIconSize(grande);
        m_icone->setWordWrap(true);
        // Each grid cell is three icons wide and two icons tall plus 8 pixels, so 32x32 icons give
        // 96x72 cells with room for wrapped text under the icon.
        m_icone->setGridSize(QSize(grande.width() * 3, grande.height() * 2 + 8));
        break;
    case IconePiccole:
        m_icone->setViewMode(QListView::ListMode);
        m_icone->setFlow(QListView::LeftToRight);
        m_icone->setIconSize(piccola);
        // An empty size drops the grid left behind by the large-icon style.
        m_icone->setGridSize(QSize());
        break;
    default: // Elenco
        m_icone->setViewMode(QListView::ListMode);
        m_icone->setFlow(QListView::TopToBottom);
        m_icone->setIconSize(piccola);
        m_icone->setGridSize(QSize());
        break;
    }
    // With left-to-right flow, items wrap onto new lines. With top-to-bottom flow (Elenco), items
    // fill a column and continue in the next one to the right.
    m_icone->setWrapping(true);
    m_icone->setMovement(QListView::Static);
    m_pila->setCurrentWidget(m_icone);
}

void Lista::ImpostaRigaIntera(bool si)
{
    m_rigaIntera = si;
    // Without full-row selection the details view selects single cells; Selezionato and
    // RigheSelezionate still map any selected cell to its row.
    m_dettagli->setSelectionBehavior(si ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void Lista::ImpostaColonneIntere(bool si)
{
    m_colonneIntere = si;
    chiediAllargamento();
}

void Lista::ImpostaLineeGriglia(bool si)
{
    m_lineeGriglia = si;
    m_dettagli->setShowGrid(si);
}

void Lista::ImpostaSelezioneMultipla(bool si)
{
    // The mode belongs to each view, not to the shared selection model, so both views are set.
    const auto modo = si ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection;
    m_icone->setSelectionMode(modo);
    m_dettagli->setSelectionMode(modo);
}

void Lista::ImpostaImmagini(const ListaImmagini* piccole, const ListaImmagini* grandi)
{
    m_piccole = piccole;
    m_grandi = grandi;
    // The decoration role holds a built icon rather than its key, so every existing cell is
    // rebuilt from its stored key. ImpostaVista then applies the new lists' icon sizes.
    for (int r = 0; r < m_modello->rowCount(); ++r)
        for (int c = 0; c < m_modello->columnCount(); ++c)
            if (QStandardItem* it = m_modello->item(r, c))
                aggiornaIcona(it);
    ImpostaVista(m_vista);
}

void Lista::aggiornaIcona(QStandardItem* item) const
{
    const QString chiave = item->data(ruolo::Icona).toString();
    // A cell with no icon key loses its decoration, so no image list is searched for it.
    item->setData(chiave.isEmpty() ? QVariant() : QVariant(IconaDaListe(chiave, m_piccole, m_grandi)),
                  Qt::DecorationRole);
}

// ---- Columns ----

void Lista::SvuotaColonne()
{
    // Rows go first, then the layouts and finally the model's columns.
    Svuota();
    m_colonne.clear();
    m_modello->setColumnCount(0);
}

void Lista::ImpostaColonne(const QList<Colonna>& colonne)
{
    // Replacing the columns also removes every item, through SvuotaColonne.
    SvuotaColonne();
    for (const Colonna& c : colonne)
        AggiungiColonna(c);
}

int Lista::AggiungiColonna(const Colonna& colonna)
{
    m_colonne << colonna;
    const int n = ContaColonne();
    // The model only grows here, so columns that ImpostaCella added beyond the layout are kept.
    if (m_modello->columnCount() < n)
        m_modello->setColumnCount(n);
    aggiornaIntestazioni();
    // The new column's index is the last one, because the layout was appended to.
    return n - 1;
}

void Lista::ImpostaTitoloColonna(int indice, const QString& titolo)
{
    if (indice < 0 || indice >= ContaColonne())
        return;
    m_colonne[indice].titolo = titolo;
    aggiornaIntestazioni();
}

void Lista::aggiornaIntestazioni()
{
    for (int c = 0; c < ContaColonne(); ++c) {
        const Colonna& col = m_colonne.at(c);
        m_modello->setHeaderData(c, Qt::Horizontal, col.titolo);
        // Headings of numeric columns are right-aligned like their cells.
        m_modello->setHeaderData(c, Qt::Horizontal,
                                 QVariant::fromValue(int(col.Numerica() ? Qt::AlignRight | Qt::AlignVCenter
                                                                        : Qt::AlignLeft | Qt::AlignVCenter)),
                                 Qt::TextAlignmentRole);
        // Only a positive layout width is applied to a visible column; allargaColonne may widen it
        // later.
        m_dettagli->setColumnHidden(c, !col.visibile);
        // A column is never narrower than its heading (with room for the sort mark).
        if (col.visibile && col.larghezza > 0)
            m_dettagli->setColumnWidth(c, std::max(col.larghezza, LarghezzaIntestazione(*m_dettagli->horizontalHeader(), col.titolo)));
    }
    // Hiding or showing a column can change which column is the first visible one, so the boxes
    // are moved to match.
    if (m_caselle)
        applicaCaselle();
}

int Lista::IndiceColonna(const QString& chiave) const
{
    for (int c = 0; c < ContaColonne(); ++c)
        if (m_colonne.at(c).chiave.compare(chiave, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

// ---- Items ----

void Lista::Svuota()
{
    // Only the rows go; the columns and their headings stay.
    m_modello->removeRows(0, m_modello->rowCount());
}

int Lista::AggiungiElemento(const QString& chiave, const QString& testo, const QString& icona)
{
    // With no layout yet, the model still needs one column to hold the item.
    if (m_modello->columnCount() < 1)
        m_modello->setColumnCount(1);
    auto* item = new QStandardItem(testo);
    item->setEditable(false);
    item->setData(chiave, ruolo::Chiave);
    item->setData(testo, ruolo::Valore);
    item->setData(testo.toLower(), ruolo::Ordinamento);
    item->setData(icona, ruolo::Icona);
    aggiornaIcona(item);
    // The box goes on the item only when the check-box column is 0. When the check-box column is
    // another one, its box is added when ImpostaCella fills that cell.
    if (m_caselle && colonnaCasella() == 0) {
        item->setCheckable(true);
        item->setCheckState(Qt::Unchecked);
    }
    // The row count before appending is the new item's row.
    const int riga = m_modello->rowCount();
    m_modello->appendRow(item);
    return riga;
}

QStandardItem* Lista::cella(int riga, int colonna) const
{
    // nullptr both for positions out of range and for a cell inside the model that was never
    // filled.
    if (riga < 0 || riga >= m_modello->rowCount() || colonna < 0 || colonna >= m_modello->columnCount())
        return nullptr;
    return m_modello->item(riga, colonna);
}

void Lista::ImpostaCella(int riga, int colonna, const QString& testo, const QVariant& valore, const QString& icona)
{
    // The row must already exist, but a column past the model's end widens the model.
    if (riga < 0 || riga >= m_modello->rowCount() || colonna < 0)
        return;
    if (colonna >= m_modello->columnCount())
        m_modello->setColumnCount(colonna + 1);
    QStandardItem* it = m_modello->item(riga, colonna);
    if (!it) {
        it = new QStandardItem;
        it->setEditable(false);
        m_modello->setItem(riga, colonna, it);
    }
    it->setText(testo);
    // Without a value, the text itself is stored as the value.
    const QVariant v = valore.isValid() ? valore : QVariant(testo);
    it->setData(v, ruolo::Valore);
    const bool numerica = colonna < ContaColonne() && m_colonne.at(colonna).Numerica();
    // Numeric columns sort by the value as a double, and a missing or null value gets -1.0e308 so
    // it sorts first in ascending order. Values 5, empty and -3 sort as empty, -3, 5.
    if (numerica && valore.isValid() && !valore.isNull())
        it->setData(valore.toDouble(), ruolo::Ordinamento);
    else if (numerica)
        it->setData(-1.0e308, ruolo::Ordinamento);
    else
        it->setData(testo.toLower(), ruolo::Ordinamento);
    if (numerica)
        it->setData(QVariant::fromValue(int(Qt::AlignRight | Qt::AlignVCenter)), Qt::TextAlignmentRole);
    it->setData(icona, ruolo::Icona);
    aggiornaIcona(it);
    // A box is added only where none is present, so refilling the cell keeps its tick.
    if (m_caselle && colonna == colonnaCasella() && !it->isCheckable()) {
        it->setCheckable(true);
        it->setData(int(Qt::Unchecked), Qt::CheckStateRole);
    }
}

void Lista::ImpostaChiaviRecord(int riga, const QVariantList& valori)
{
    // Record keys live on the column-0 item; a row that does not exist is ignored.
    if (QStandardItem* it = cella(riga, 0))
        it->setData(valori, ruolo::ChiaviRecord);
}

int Lista::ContaElementi() const { return m_modello->rowCount(); }

QString Lista::Chiave(int riga) const
{
    const QStandardItem* it = cella(riga, 0);
    return it ? it->data(ruolo::Chiave).toString() : QString();
}

QString Lista::Testo(int riga, int colonna) const
{
    const QStandardItem* it = cella(riga, colonna);
    return it ? it->text() : QString();
}

QVariant Lista::Valore(int riga, int colonna) const
{
    const QStandardItem* it = cella(riga, colonna);
    if (!it)
        return {};
    const QVariant v = it->data(ruolo::Valore);
    return v.isValid() ? v : QVariant(it->text());
}

QString Lista::Icona(int riga, int colonna) const
{
    const QStandardItem* it = cella(riga, colonna);
    return it ? it->data(ruolo::Icona).toString() : QString();
}

void Lista::ImpostaSuggerimento(int riga, int colonna, const QString& testo)
{
    if (QStandardItem* it = cella(riga, colonna))
        it->setToolTip(testo);
}

QString Lista::Suggerimento(int riga, int colonna) const
{
    const QStandardItem* it = cella(riga, colonna);
    return it ? it->toolTip() : QString();
}

QVariantList Lista::ChiaviRecord(int riga) const
{
    const QStandardItem* it = cella(riga, 0);
    return it ? it->data(ruolo::ChiaviRecord).toList() : QVariantList();
}

int Lista::TrovaChiave(const QString& chiave) const
{
    // Unlike IndiceColonna, the match here is exact and case-sensitive; the first matching row is
    // returned.
    for (int r = 0; r < m_modello->rowCount(); ++r)
        if (m_modello->item(r, 0) && m_modello->item(r, 0)->data(ruolo::Chiave).toString() == chiave)
            return r;
    return -1;
}

// ---- Selection ----

int Lista::ElementoSelezionato() const
{
    // The current row is preferred when its whole row is selected, otherwise the lowest selected
    // row. Failing both, the current row is used even if unselected, and -1 when there is no
    // current item.
    const QModelIndex corrente = m_selezione->currentIndex();
    if (corrente.isValid() && m_selezione->isRowSelected(corrente.row(), QModelIndex()))
        return corrente.row();
    const QList<int> righe = RigheSelezionate();
    if (!righe.isEmpty())
        return righe.first();
    return corrente.isValid() ? corrente.row() : -1;
}

void Lista::SelezionaElemento(int riga, bool aggiungi)
{
    if (riga < 0 || riga >= m_modello->rowCount())
        return;
    const QModelIndex i = m_modello->index(riga, 0);
    // Rows selects every column of the row; Clear drops the earlier selection unless aggiungi is
    // set.
    auto flag = QItemSelectionModel::Rows | QItemSelectionModel::Select;
    if (!aggiungi)
        flag |= QItemSelectionModel::Clear;
    m_selezione->setCurrentIndex(i, flag);
    // Only the view on show is scrolled.
    VistaAttiva()->scrollTo(i);
}

void Lista::DeselezionaTutto() { m_selezione->clearSelection(); }

bool Lista::Selezionato(int riga) const
{
    // Any selected cell marks its row. A row out of range gives invalid indexes, so the answer is
    // false.
    for (int c = 0; c < m_modello->columnCount(); ++c)
        if (m_selezione->isSelected(m_modello->index(riga, c)))
            return true;
    return false;
}

QList<int> Lista::RigheSelezionate() const
{
    QList<int> righe;
    // selectedIndexes lists one index per cell, so repeated rows are dropped before sorting
    // ascending.
    for (const QModelIndex& i : m_selezione->selectedIndexes())
        if (!righe.contains(i.row()))
            righe << i.row();
    std::sort(righe.begin(), righe.end());
    return righe;
}

// ---- Check boxes ----

int Lista::colonnaCasella() const
{
    // The result is 0 when no layout column is visible or there is no layout.
    for (int c = 0; c < ContaColonne(); ++c)
        if (m_colonne.at(c).visibile)
            return c;
    return 0;
}

void Lista::applicaCaselle()
{
    const int casella = colonnaCasella();
    // The flag silences ItemCheck for every box changed below and is cleared at the end.
    m_spuntaDaCodice = true;
    for (int r = 0; r < m_modello->rowCount(); ++r) {
        // A box already ticked in another column keeps its state in the new one.
        Qt::CheckState stato = Qt::Unchecked;
        for (int c = 0; c < m_modello->columnCount(); ++c) {
            QStandardItem* it = m_modello->item(r, c);
            if (!it || c == casella || !it->isCheckable())
                continue;
            // CheckState orders Unchecked below PartiallyChecked below Checked, so max keeps the
            // strongest state found. If column 0 was ticked and then hidden, column 1 receives a
            // ticked box.
            if (m_caselle)
                stato = std::max(stato, it->checkState());
            it->setCheckable(false);
            it->setData(QVariant(), Qt::CheckStateRole);
        }
        QStandardItem* it = m_modello->item(r, casella);
        // A missing cell in the check-box column is created, so every row gets a box.
        if (!it && m_caselle) {
            it = new QStandardItem;
            it->setEditable(false);
            m_modello->setItem(r, casella, it);
        }
        if (!it)
            continue;
        if (m_caselle && it->isCheckable())
            stato = std::max(stato, it->checkState());
        // With boxes off, this also removes the box from the check-box column itself.
        it->setCheckable(m_caselle);
        it->setData(m_caselle ? QVariant(int(stato)) : QVariant(), Qt::CheckStateRole);
    }
    m_spuntaDaCodice = false;
}

void Lista::ImpostaCaselle(bool si)
{
    m_caselle = si;
    // Every box is cleared first, so applicaCaselle finds no state to carry over and each box
    // starts unticked.
    for (int r = 0; r < m_modello->rowCount(); ++r)
        for (int c = 0; c < m_modello->columnCount(); ++c)
            if (QStandardItem* it = m_modello->item(r, c)) {
                it->setCheckable(false);
                it->setData(QVariant(), Qt::CheckStateRole);
            }
    applicaCaselle();
}

bool Lista::Spuntato(int riga) const
{
    // A row with no cell or no box counts as unticked.
    const QStandardItem* it = cella(riga, colonnaCasella());
    return it && it->isCheckable() && it->checkState() == Qt::Checked;
}

void Lista::ImpostaSpunta(int riga, bool spuntato)
{
    QStandardItem* it = cella(riga, colonnaCasella());
    if (!it || !it->isCheckable())
        return;
    // A tick set by the program does not emit ItemCheck.
    m_spuntaDaCodice = true;
    it->setCheckState(spuntato ? Qt::Checked : Qt::Unchecked);
    m_spuntaDaCodice = false;
}

QList<int> Lista::RigheSpuntate() const
{
    QList<int> righe;
    for (int r = 0; r < m_modello->rowCount(); ++r)
        if (Spuntato(r))
            righe << r;
    return righe;
}

void Lista::Ordina(int colonna, Qt::SortOrder ordine)
{
    // A column outside the model is ignored; otherwise the column and order are kept and shown in
    // the header.
    if (colonna < 0 || colonna >= m_modello->columnCount())
        return;
    m_colonnaOrdine = colonna;
    m_ordine = ordine;
    // Sorting moves the rows, so every row index handed out before refers to the new order.
    m_modello->sort(colonna, ordine);
    m_dettagli->horizontalHeader()->setSortIndicatorShown(true);
    m_dettagli->horizontalHeader()->setSortIndicator(colonna, ordine);
}

QAbstractItemView* Lista::VistaAttiva() const
{
    return m_vista == Dettagli ? static_cast<QAbstractItemView*>(m_dettagli) : static_cast<QAbstractItemView*>(m_icone);
}

void Lista::chiediAllargamento()
{
    // Requests already pending are merged, so many changes in one pass of the event loop cause a
    // single widening.
    if (m_allargamentoChiesto)
        return;
    m_allargamentoChiesto = true;
    // A zero timer runs after the current event is handled, once rows and sizes have settled. The
    // flag is reset first, so a later change can schedule another pass.
    QTimer::singleShot(0, this, [this] {
        m_allargamentoChiesto = false;
        allargaColonne();
    });
}

void Lista::allargaColonne()
{
    const QHeaderView* intestazione = m_dettagli->horizontalHeader();
    QList<std::pair<int, int>> colonne; // column, width of the layout
    int occupato = 0;
    // Columns are walked in their on-screen order. Hidden columns are skipped, and columns outside
    // the layout or without a layout width count at their current size.
    for (int posto = 0; posto < intestazione->count(); ++posto) {
        const int c = intestazione->logicalIndex(posto);
        if (c < 0 || intestazione->isSectionHidden(c))
            continue;
        if (c >= ContaColonne() || m_colonne.at(c).larghezza <= 0) {
            occupato += intestazione->sectionSize(c);
            continue;
        }
        const int minima = std::max(m_colonne.at(c).larghezza, LarghezzaIntestazione(*intestazione, m_colonne.at(c).titolo));
        colonne.append({c, minima});
        occupato += minima;
    }
    // The room to share is either unlimited or the viewport width minus the minimums. With a
    // 500-pixel viewport and 420 pixels taken, 80 remain: a column needing 60 more takes them, and
    // the next gets at most 20.
    int libero = m_colonneIntere ? std::numeric_limits<int>::max() : m_dettagli->viewport()->width() - occupato;
    for (const auto& [c, minima] : colonne) {
        int larghezza = minima;
        if (libero > 0) {
            // QTableView makes sizeHintForColumn protected, so the call goes through the public
            // QAbstractItemView declaration.
            const int serve = static_cast<const QAbstractItemView*>(m_dettagli)->sizeHintForColumn(c);
            if (serve > larghezza) {
                const int aggiunta = std::min(serve - larghezza, libero);
                larghezza += aggiunta;
                libero -= aggiunta;
            }
        }
        // A width is set only when it differs, so a column whose texts shrank falls back to its
        // minimum.
        if (intestazione->sectionSize(c) != larghezza)
            m_dettagli->setColumnWidth(c, larghezza);
    }
}

bool Lista::eventFilter(QObject* oggetto, QEvent* evento)
{
    // The resize is not consumed; it only schedules widening.
    if (evento->type() == QEvent::Resize && oggetto == m_dettagli->viewport())
        chiediAllargamento();
    if (evento->type() == QEvent::KeyPress && (oggetto == m_icone || oggetto == m_dettagli)) {
        auto* ke = static_cast<QKeyEvent*>(evento);
        // The flag is set before the view handles the key, so the current-row change it causes is
        // reported as ItemClick.
        m_daTastiera = true;
        emit KeyDown(CodiceTasto(ke->key()), StatoShift(ke->modifiers()));
        return QWidget::eventFilter(oggetto, evento);
    }
    if (evento->type() == QEvent::MouseButtonPress
        && (oggetto == m_icone->viewport() || oggetto == m_dettagli->viewport())) {
        auto* me = static_cast<QMouseEvent*>(evento);
        // Cleared before the press moves the current item, so that move is not reported again as a
        // keyboard click.
        m_daTastiera = false;
        emit MouseDown(PulsanteMouse(me->button()), StatoShift(me->modifiers()));
    }
    return QWidget::eventFilter(oggetto, evento);
}

} // namespace bv::ctrl
