/*
 * Implements a table widget whose columns are described by a list of Colonna kept in step with the
 * widget's columns, and whose cells keep a value, a tag, a style and an icon key under custom data
 * roles beside their shown text. Cella is a handle of grid, row and column that checks its place
 * on every access and creates the cell's item when it writes. Code that writes cells raises the
 * counter m_riempimento around the write, so the itemChanged handler treats only the user's typing
 * as an edit: it parses the text, stores the value and emits CellaCambiata. Row keys and record
 * keys live on the item of column 0.
 */
#include "platform/controls/Griglia.h"

#include "platform/controls/CodiciTasti.h"
#include "platform/controls/ListaImmagini.h"
#include "platform/controls/RuoliCella.h"
#include "platform/num/Formato.h"
#include "platform/num/Numeri.h"
#include "platform/ui/Ui.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace bv::ctrl {

// ---- Cella ----

bool Cella::Valida() const
{
    // Checked against the live grid on each call, so a Cella kept after rows or columns were
    // removed reads empty and ignores writes.
    return m_griglia && m_riga >= 0 && m_riga < m_griglia->rowCount() && m_colonna >= 0
        && m_colonna < m_griglia->columnCount();
}

QVariant Cella::Valore() const
{
    if (!Valida())
        return {};
    const QTableWidgetItem* it = m_griglia->item(m_riga, m_colonna);
    return it ? it->data(ruolo::Valore) : QVariant();
}

void Cella::ImpostaValore(const QVariant& valore)
{
    if (!Valida())
        return;
    // The counter stops cambiata from taking this programmatic change as a user edit.
    ++m_griglia->m_riempimento;
    m_griglia->impostaValoreCella(m_griglia->elemento(m_riga, m_colonna, true), m_colonna, valore);
    --m_griglia->m_riempimento;
}

QString Cella::Testo() const
{
    if (!Valida())
        return {};
    const QTableWidgetItem* it = m_griglia->item(m_riga, m_colonna);
    return it ? it->text() : QString();
}

void Cella::ImpostaTesto(const QString& testo)
{
    if (!Valida())
        return;
    ++m_griglia->m_riempimento;
    m_griglia->elemento(m_riga, m_colonna, true)->setText(testo);
    --m_griglia->m_riempimento;
}

QVariant Cella::Tag() const
{
    if (!Valida())
        return {};
    const QTableWidgetItem* it = m_griglia->item(m_riga, m_colonna);
    return it ? it->data(ruolo::Tag) : QVariant();
}

void Cella::ImpostaTag(const QVariant& tag)
{
    if (!Valida())
        return;
    ++m_griglia->m_riempimento;
    m_griglia->elemento(m_riga, m_colonna, true)->setData(ruolo::Tag, tag);
    --m_griglia->m_riempimento;
}

int Cella::Stile() const
{
    if (!Valida())
        return 0;
    const QTableWidgetItem* it = m_griglia->item(m_riga, m_colonna);
    return it ? it->data(ruolo::Stile).toInt() : 0;
}

void Cella::ImpostaStile(int stile)
{
    if (!Valida())
        return;
    ++m_griglia->m_riempimento;
    m_griglia->elemento(m_riga, m_colonna, true)->setData(ruolo::Stile, stile);
    --m_griglia->m_riempimento;
}

QString Cella::Icona() const
{
    if (!Valida())
        return {};
    const QTableWidgetItem* it = m_griglia->item(m_riga, m_colonna);
    return it ? it->data(ruolo::Icona).toString() : QString();
}

void Cella::ImpostaIcona(const QString& chiave)
{
    if (!Valida())
        return;
    ++m_griglia->m_riempimento;
    QTableWidgetItem* it = m_griglia->elemento(m_riga, m_colonna, true);
    it->setData(ruolo::Icona, chiave);
    // The decoration is rebuilt at once from the new key through the grid's image list.
    m_griglia->aggiornaIcona(it);
    --m_griglia->m_riempimento;
}

// ---- Griglia ----

Griglia::Griglia(QWidget* genitore) : QTableWidget(genitore)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    // Row height follows the font's line height plus six pixels of padding.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    connect(this, &QTableWidget::currentCellChanged, this, [this](int riga, int, int rigaPrima, int) {
        // Emitted only when the row really changes and is a real row; emptying the grid moves the
        // current cell to -1, which is not reported.
        if (riga != rigaPrima && riga >= 0)
            emit RigaCambiata(riga);
    });
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int, int) { emit DblClick(); });
    connect(this, &QTableWidget::itemChanged, this, &Griglia::cambiata);
}

void Griglia::SvuotaColonne()
{
    // Rows go first, under the counter, so that removing their items raises no edit.
    Svuota();
    m_colonne.clear();
    setColumnCount(0);
}

void Griglia::ImpostaColonne(const QList<Colonna>& colonne)
{
    SvuotaColonne();
    for (const Colonna& c : colonne)
        AggiungiColonna(c);
}

int Griglia::AggiungiColonna(const Colonna& colonna)
{
    m_colonne << colonna;
    // The new column's index is the last one of m_colonne; the widget only grows, so an existing
    // widget column at that index is reused.
    const int c = ContaColonne() - 1;
    if (columnCount() < c + 1)
        setColumnCount(c + 1);
    auto* testa = new QTableWidgetItem(colonna.titolo);
    testa->setData(ruolo::Colonna, colonna.chiave);
    testa->setTextAlignment(colonna.Numerica() ? (Qt::AlignRight | Qt::AlignVCenter) : (Qt::AlignLeft | Qt::AlignVCenter));
    setHorizontalHeaderItem(c, testa);
    setColumnHidden(c, !colonna.visibile);
    // A width of 0 or less, or a hidden column, keeps the default width.
    if (colonna.visibile && colonna.larghezza > 0)
        setColumnWidth(c, colonna.larghezza);
    return c;
}

int Griglia::IndiceColonna(const QString& chiave) const
{
    // Matched without regard to case, first match wins; -1 when no column has the key.
    for (int c = 0; c < ContaColonne(); ++c)
        if (m_colonne.at(c).chiave.compare(chiave, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

void Griglia::Svuota()
{
    ++m_riempimento;
    setRowCount(0);
    --m_riempimento;
}

int Griglia::AggiungiRiga()
{
    ++m_riempimento;
    const int r = rowCount();
    insertRow(r);
    --m_riempimento;
    return r;
}

QTableWidgetItem* Griglia::elemento(int riga, int colonna, bool crea)
{
    QTableWidgetItem* it = item(riga, colonna);
    // Items are created lazily; a new item is made non-editable when the grid is read-only, so it
    // follows the current mode just like the items ImpostaModificabile updates.
    if (!it && crea) {
        it = new QTableWidgetItem;
        if (!m_modificabile)
            it->setFlags(it->flags() & ~Qt::ItemIsEditable);
        setItem(riga, colonna, it);
    }
    return it;
}

void Griglia::aggiornaIcona(QTableWidgetItem* item) const
{
    const QString chiave = item->data(ruolo::Icona).toString();
    // An empty key clears the decoration instead of looking up an icon.
    item->setData(Qt::DecorationRole, chiave.isEmpty() ? QVariant() : QVariant(IconaDaListe(chiave, m_immagini, nullptr)));
}

void Griglia::impostaValoreCella(QTableWidgetItem* it, int colonna, const QVariant& valore)
{
    // A column beyond the descriptions gets a default Colonna, so its value is still stored and
    // shown as text.
    const Colonna info = colonna < ContaColonne() ? m_colonne.at(colonna) : Colonna{};
    it->setData(ruolo::Valore, valore);
    it->setText(TestoCella(info, valore));
    if (info.Numerica())
        it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void Griglia::ImpostaChiaviRecord(int riga, const QVariantList& valori)
{
    // Needs at least one column because the keys are kept on the item of column 0; a row out of
    // range is ignored.
    if (riga < 0 || riga >= rowCount() || columnCount() < 1)
        return;
    ++m_riempimento;
    elemento(riga, 0, true)->setData(ruolo::ChiaviRecord, valori);
    --m_riempimento;
}

QVariantList Griglia::ChiaviRecord(int riga) const
{
    const QTableWidgetItem* it = item(riga, 0);
    return it ? it->data(ruolo::ChiaviRecord).toList() : QVariantList();
}

void Griglia::ImpostaChiaveRiga(int riga, const QString& chiave)
{
    if (riga < 0 || riga >= rowCount() || columnCount() < 1)
        return;
    ++m_riempimento;
    elemento(riga, 0, true)->setData(ruolo::Chiave, chiave);
    --m_riempimento;
}

QString Griglia::ChiaveRiga(int riga) const
{
    const QTableWidgetItem* it = item(riga, 0);
    return it ? it->data(ruolo::Chiave).toString() : QString();
}

int Griglia::TrovaChiave(const QString& chiave) const
{
    // Linear, exact and case-sensitive; the first row with the key wins, -1 when none has it.
    for (int r = 0; r < rowCount(); ++r)
        if (ChiaveRiga(r) == chiave)
            return r;
    return -1;
}

QList<int> Griglia::RigheSelezionate() const
{
    QList<int> righe;
    // selectedIndexes gives one index per cell, so the rows are de-duplicated and then sorted
    // ascending; the Delete handling relies on that order.
    for (const QModelIndex& i : selectionModel()->selectedIndexes())
        if (!righe.contains(i.row()))
            righe << i.row();
    std::sort(righe.begin(), righe.end());
    return righe;
}

void Griglia::SelezionaRiga(int riga, bool aggiungi)
{
    if (riga < 0 || riga >= rowCount())
        return;
    auto flag = QItemSelectionModel::Rows | QItemSelectionModel::Select;
    // Without aggiungi the previous selection is cleared; the current cell also moves to column 0
    // of the row, which raises RigaCambiata when the row changes.
    if (!aggiungi)
        flag |= QItemSelectionModel::Clear;
    selectionModel()->setCurrentIndex(model()->index(riga, 0), flag);
}

void Griglia::ImpostaModificabile(bool si)
{
    m_modificabile = si;
    setEditTriggers(si ? (QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                          | QAbstractItemView::AnyKeyPressed)
                       : QAbstractItemView::NoEditTriggers);
    ++m_riempimento;
    // Existing items are switched too, because elemento applies the mode only to items it creates.
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidgetItem* it = item(r, c))
                it->setFlags(si ? (it->flags() | Qt::ItemIsEditable) : (it->flags() & ~Qt::ItemIsEditable));
    --m_riempimento;
}

void Griglia::ImpostaImmagini(const ListaImmagini* immagini)
{
    m_immagini = immagini;
    ++m_riempimento;
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (QTableWidgetItem* it = item(r, c))
                aggiornaIcona(it);
    --m_riempimento;
}

void Griglia::cambiata(QTableWidgetItem* it)
{
    if (m_riempimento > 0 || !it)
        return;
    // A change typed by the user: the text is the new value.
    const int colonna = it->column();
    const QVariant prima = it->data(ruolo::Valore);
    const QString testo = it->text();
    QVariant nuovo;
    const bool numerica = colonna < ContaColonne() && m_colonne.at(colonna).Numerica();
    if (testo.trimmed().isEmpty()) {
        // A blank text stores Null rather than an empty string or zero.
        nuovo = QVariant();
    } else if (numerica) {
        // A number column takes numbers only, typed with the user's separators; anything
        // else is refused with its message and the cell keeps its value.
        const NumeroDigitato n = LeggiNumeroDigitato(testo);
        if (n.esito != NumeroDigitato::Numero) {
            // When the typed text is refused, the previous value is written back so the cell shows
            // it again; no CellaCambiata is emitted.
            ++m_riempimento;
            impostaValoreCella(it, colonna, prima);
            --m_riempimento;
            const QString nome = m_colonne.at(colonna).titolo.isEmpty() ? m_colonne.at(colonna).chiave : m_colonne.at(colonna).titolo;
            ui::Messaggio(MessaggioNumeroDigitato(n, nome, false), QLatin1Char('!'));
            return;
        }
        nuovo = n.valore;
    } else {
        nuovo = testo;
    }
    ++m_riempimento;
    impostaValoreCella(it, colonna, nuovo);
    --m_riempimento;
    // The signal carries the value from before the edit, so a receiver can compare or restore it.
    emit CellaCambiata(it->row(), colonna, prima);
}

void Griglia::keyPressEvent(QKeyEvent* evento)
{
    // KeyDown is emitted for every key, including the Insert and Delete keys handled below.
    emit KeyDown(CodiceTasto(evento->key()), StatoShift(evento->modifiers()));
    // The keypad flag is ignored so that Insert and Delete on the numeric keypad count as plain
    // keys.
    const bool senzaModificatori = (evento->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (m_modificabile && senzaModificatori && evento->key() == Qt::Key_Insert) {
        bool cancel = false;
        // A receiver may set cancel to true to stop the row from being added.
        emit Evento(EventoNuovaRiga, cancel);
        if (!cancel) {
            const int riga = AggiungiRiga();
            // The new row is appended at the end, and the current cell moves to its first visible
            // column so that typing starts there.
            for (int c = 0; c < columnCount(); ++c)
                if (!isColumnHidden(c)) {
                    setCurrentCell(riga, c);
                    break;
                }
        }
        // Accepted so that the base class does not handle the key again.
        evento->accept();
        return;
    }
    if (m_modificabile && senzaModificatori && evento->key() == Qt::Key_Delete) {
        const QList<int> righe = RigheSelezionate();
        if (!righe.isEmpty()) {
            bool cancel = false;
            emit Evento(EventoEliminaRighe, cancel);
            if (!cancel) {
                ++m_riempimento;
                // Removed from the last row to the first so that earlier indexes stay valid: with
                // rows 2 and 5 selected, removing 2 first would shift row 5 to 4.
                for (auto r = righe.crbegin(); r != righe.crend(); ++r)
                    removeRow(*r);
                --m_riempimento;
            }
        }
        evento->accept();
        return;
    }
    QTableWidget::keyPressEvent(evento);
}

void Griglia::mouseReleaseEvent(QMouseEvent* evento)
{
    // The base class runs first, so the selection is already updated when MouseUp is emitted.
    QTableWidget::mouseReleaseEvent(evento);
    emit MouseUp(PulsanteMouse(evento->button()), StatoShift(evento->modifiers()));
}

} // namespace bv::ctrl
