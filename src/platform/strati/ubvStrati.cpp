/*
 * Shows the layers of one structure as an editable table beside a drawn section, reads them from
 * StrStrati and keeps edits in m_strati until SalvaStrati writes them. carica first counts the
 * stored rows and then reads them in Strato order, and every staged edit goes through modificato,
 * which renumbers, marks the set modified, rebuilds the table and emits StratiModificati.
 * aggiornaTabella rebuilds every item with m_aggiornando set, so the table's own change signals
 * are ignored meanwhile. A typed thickness comes back through cellaCambiata into ImpostaSpessore.
 * The section is painted by disegna, both from the event filter on m_sezione and into an image by
 * Disegno.
 */
#include "platform/strati/ubvStrati.h"

#include "platform/archivi/ArchivioComponenti.h"
#include "platform/db/Campo.h"
#include "platform/db/Db.h"
#include "platform/num/Formato.h"
#include "platform/num/Numeri.h"
#include "platform/num/Plausibili.h"
#include "platform/ui/Ui.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace bv::ctrl {

namespace {

// Columns of the table.
enum Colonna { colNumero = 0, colDescr, colSpessore, colConduttivita, colMassaVol, colMu, colResistenza, NumColonne };

// The thermal resistance of a layer as the table shows it: d/lambda, or the material's own
// resistance when it has no conductivity (air layers: computed by the calculation).
double ResistenzaStrato(const StratoSezione& s) {
    // Thickness is in mm, so it is turned into metres before the division: 200 mm with lambda 0.5
    // gives 0.2 / 0.5 = 0.4 m²K/W. A conductivity of zero or less falls back to the stored
    // csResistenza.
    const double l = s.Numero(csConduttivita);
    if (l > 0) return s.Spessore() / 1000.0 / l;
    return s.Numero(csResistenza);
}

// A layer value as the table shows it: none for Null or a value that is not a number.
QString TestoValore(const QVariant& v, const QString& formato) {
    const std::optional<double> n = db::NumeroNoto(v);
    return n ? FormattaNumero(*n, formato) : QString();
}

// Fill of a layer in the drawing, by material family: a colour and a hatch.
struct Riempimento {
    QColor colore;
    Qt::BrushStyle tratteggio;
};

// Any family code outside 1 to 9 takes the default fill.
Riempimento RiempimentoFamiglia(long famiglia) {
    switch (famiglia) {
    case 1: return {QColor(190, 190, 190), Qt::Dense5Pattern};  // concrete
    case 2: return {QColor(205, 170, 125), Qt::Dense4Pattern};  // stone
    case 3: return {QColor(222, 184, 135), Qt::HorPattern};     // timber
    case 4: return {QColor(173, 216, 230), Qt::Dense6Pattern};  // plastics
    case 5: return {QColor(245, 245, 220), Qt::Dense7Pattern};  // plasters
    case 6: return {QColor(105, 105, 105), Qt::BDiagPattern};   // roofing
    case 7: return {QColor(255, 250, 240), Qt::Dense6Pattern};  // gypsum
    case 8: return {QColor(160, 82, 45), Qt::CrossPattern};     // floor coverings
    // disegna skips the hatch pass for NoBrush, so air layers show plain white.
    case 9: return {QColor(255, 255, 255), Qt::NoBrush};        // air layers
    default: return {QColor(255, 228, 181), Qt::DiagCrossPattern};
    }
}

// Rows are selected whole, and the row's colour hides which cell is current: the current
// cell gets a frame of the text's colour.
class CellaCorrente final : public QStyledItemDelegate {
public:
    explicit CellaCorrente(QAbstractItemView* vista) : QStyledItemDelegate(vista), m_vista(vista) {}
    // The delegate is the view's child, so the view deletes it and m_vista never outlives it.
    void paint(QPainter* p, const QStyleOptionViewItem& opzioni, const QModelIndex& indice) const override {
        QStyleOptionViewItem o(opzioni);
        o.state &= ~QStyle::State_HasFocus; // the style's own dotted frame, drawn only with the focus
        QStyledItemDelegate::paint(p, o, indice);
        // Only the view's current index gets the frame; every other cell is painted as the style
        // paints it.
        if (indice != m_vista->currentIndex()) return;
        // Saving and restoring keeps the pen and brush set here from reaching the cells painted
        // next.
        p->save();
        p->setPen(QPen(opzioni.palette.color(QPalette::Text), 2));
        p->setBrush(Qt::NoBrush);
        // The rectangle is inset by 1 px on each side so the 2 px pen stays inside the cell.
        p->drawRect(QRectF(opzioni.rect).adjusted(1, 1, -1, -1));
        p->restore();
    }

private:
    QAbstractItemView* m_vista;
};

} // namespace

// ---- Widget ---------------------------------------------------------------------------------

ubvStrati::ubvStrati(QWidget* parent) : QWidget(parent) {
    // The layout is a header row with the archive chooser and the total thickness, then a splitter
    // holding the section and the table.
    auto* principale = new QVBoxLayout(this);
    principale->setContentsMargins(0, 0, 0, 0);

    auto* testa = new QHBoxLayout;
    testa->addWidget(new QLabel(QStringLiteral("Materiali da:"), this));
    m_archivio = new QComboBox(this);
    m_archivio->addItems({QStringLiteral("Archivio Brenvalto"), QStringLiteral("Archivio Utente")});
    testa->addWidget(m_archivio);
    testa->addStretch(1);
    m_totale = new QLabel(this);
    testa->addWidget(m_totale);
    principale->addLayout(testa);

    auto* divisore = new QSplitter(Qt::Horizontal, this);
    m_sezione = new QWidget(divisore);
    m_sezione->setMinimumSize(160, 160);
    // The section has no paint code of its own: eventFilter draws it when the widget receives
    // QEvent::Paint.
    m_sezione->installEventFilter(this);
    m_tabella = new QTableWidget(0, NumColonne, divisore);
    // Headers on two lines, the unit below the name: the numeric columns stay narrow and are
    // sized to their whole header and values; the description takes the rest.
    m_tabella->setHorizontalHeaderLabels({QStringLiteral("N."), QStringLiteral("Descrizione"),
                                          QStringLiteral("Spessore\n[mm]"), QStringLiteral("Conduttività\n[W/mK]"),
                                          QStringLiteral("Massa vol.\n[kg/m³]"), QStringLiteral("mu\n[-]"),
                                          QStringLiteral("R\n[m²K/W]")});
    m_tabella->verticalHeader()->setVisible(false);
    m_tabella->setItemDelegate(new CellaCorrente(m_tabella));
    // The table's key presses also pass through eventFilter, which answers typing into cells that
    // cannot be edited.
    m_tabella->installEventFilter(this);
    m_tabella->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabella->setSelectionMode(QAbstractItemView::SingleSelection);
    QHeaderView* intestazione = m_tabella->horizontalHeader();
    intestazione->setSectionResizeMode(QHeaderView::ResizeToContents);
    intestazione->setSectionResizeMode(colDescr, QHeaderView::Stretch);
    intestazione->setMinimumSectionSize(40);
    intestazione->setDefaultAlignment(Qt::AlignCenter);
    {
        // The table never gets narrower than its headers.
        int larghezza = 2 * m_tabella->frameWidth() + 160; // the description's share
        for (int c = 0; c < NumColonne; ++c)
            if (c != colDescr) larghezza += intestazione->sectionSizeHint(c);
        m_tabella->setMinimumWidth(larghezza);
    }
    divisore->addWidget(m_sezione);
    divisore->addWidget(m_tabella);
    // Extra width is split 1 to 2, so the table grows twice as fast as the section.
    divisore->setStretchFactor(0, 1);
    divisore->setStretchFactor(1, 2);
    principale->addWidget(divisore, 1);

    // Moves made while m_aggiornando is set are ignored, because aggiornaTabella and
    // SelezionaStrato set the current cell themselves and SelezionaStrato emits StratoSelezionato
    // once on its own. A user's move updates the selection, redraws the section with the bold
    // frame, and emits.
    connect(m_tabella, &QTableWidget::currentCellChanged, this, [this](int riga, int, int, int) {
        if (m_aggiornando) return;
        m_selezionato = riga;
        m_sezione->update();
        emit StratoSelezionato(riga);
    });
    // cellChanged also fires for every item that aggiornaTabella sets, and cellaCambiata drops
    // those through m_aggiornando.
    connect(m_tabella, &QTableWidget::cellChanged, this, &ubvStrati::cellaCambiata);
    // m_strati is empty at this point, so this builds an empty table and sets the total label.
    aggiornaTabella();
}

ubvStrati::~ubvStrati() {
    // The children are destroyed after this body ends, so the filters and connections are removed
    // first; otherwise their events and signals would reach a half-destroyed object.
    m_sezione->removeEventFilter(this);
    // A thickness being typed when the control goes is committed by the table's own end,
    // after this object's: the table no longer reports to it.
    m_tabella->removeEventFilter(this);
    disconnect(m_tabella, nullptr, this, nullptr);
}

// The code already set is read again from the new database.
void ubvStrati::ImpostaDatabase(bv::db::Database* db) {
    m_db = db;
    carica();
}

// The layers reload even when the code is unchanged, and any staged edits are lost.
void ubvStrati::setStrcode(long codice) {
    m_strcode = codice;
    carica();
}

// Only type 1 draws a vertical section. Any other value draws horizontally, and only 3 swaps the
// side captions.
void ubvStrati::setTipoStruttura(int tipo) {
    m_tipoStruttura = tipo;
    m_vertical = tipo == 1;
    m_sezione->update();
}

// The input is trimmed and compared without regard to case: " m " gives 1 and "p" gives 2, while
// "", "S" or any other text gives 3.
int ubvStrati::TipoDaCodice(const QString& tipoStr) {
    const QString codice = tipoStr.trimmed();
    if (codice.compare(QLatin1String("M"), Qt::CaseInsensitive) == 0) return 1;
    if (codice.compare(QLatin1String("P"), Qt::CaseInsensitive) == 0) return 2;
    return 3;
}

// Strato 1 is on the left of a wall and at the top of a floor or a ceiling; the inside of a
// ceiling is below it.
QString ubvStrati::LatoPrimoStrato() const {
    return m_tipoStruttura == 3 ? QStringLiteral("Esterno") : QStringLiteral("Interno");
}

QString ubvStrati::LatoUltimoStrato() const {
    return m_tipoStruttura == 3 ? QStringLiteral("Interno") : QStringLiteral("Esterno");
}

// The table is rebuilt so that the thickness cells drop or regain their editable flag.
void ubvStrati::setSolaLettura(bool s) {
    m_solaLettura = s;
    m_archivio->setVisible(!s);
    aggiornaTabella();
}

// The combo's indexes follow the order of addItems in the constructor: 0 is the maker's archive
// and 1 the user's.
bool ubvStrati::ArchivioUtente() const { return m_archivio->currentIndex() == 1; }
void ubvStrati::setArchivioUtente(bool utente) { m_archivio->setCurrentIndex(utente ? 1 : 0); }

double ubvStrati::SpessoreTotale() const {
    double t = 0.0;
    for (const auto& s : m_strati) t += s.Spessore();
    return t;
}

// The "0" format shows whole millimetres.
QString ubvStrati::SpessoreTotaleTesto() const { return FormattaNumero(SpessoreTotale(), QStringLiteral("0")); }

// An index out of range changes nothing and emits nothing, and -1 clears the selection. The
// m_aggiornando guard stops the table's handler from emitting a second signal.
void ubvStrati::SelezionaStrato(int indice) {
    if (indice < -1 || indice >= NumeroStrati()) return;
    m_selezionato = indice;
    m_aggiornando = true;
    if (indice >= 0) m_tabella->setCurrentCell(indice, colDescr);
    else m_tabella->clearSelection();
    m_aggiornando = false;
    m_sezione->update();
    emit StratoSelezionato(indice);
}

// ---- Reading --------------------------------------------------------------------------------

void ubvStrati::carica() {
    // Everything is reset before reading, so with no database, no code or a failed read the
    // control shows an empty, unmodified set.
    m_strati.clear();
    m_modificato = false;
    m_selezionato = -1;
    m_troppiStrati = false;
    if (m_db && m_db->Aperto() && m_strcode > 0) {
        // A structure of more layers than any real one is not read (its rows stay stored).
        const double quanti = db::LeggiNumero(
            *m_db, db::Istruzione(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM StrStrati WHERE Codice=? LIMIT ?)"),
                                  {QVariant::fromValue<qlonglong>(m_strcode), QVariant::fromValue<qlonglong>(MassimoStrati + 1)}));
        if (quanti > MassimoStrati) {
            m_troppiStrati = true;
            ui::Messaggio(MessaggioTroppiStrati(), QLatin1Char('!'));
        }
    }
    // The rows are read only when the count check did not flag the structure.
    if (m_db && m_db->Aperto() && m_strcode > 0 && !m_troppiStrati) {
        // The loop reads again only when a receiver of ErroreStrati sets risposta to Riprova.
        // risposta starts as Ignora, so with no receiver the loop ends and the layers stay empty.
        for (;;) {
            db::Recordset rs;
            const db::Istruzione sql(QStringLiteral("SELECT * FROM StrStrati WHERE Codice=? ORDER BY Strato"),
                                     {QVariant::fromValue<qlonglong>(m_strcode)});
            db::ApriRecordset(rs, sql, *m_db, db::dbOpenSnapshot);
            if (rs.Stato() == db::StatoFallito) {
                int risposta = ui::Ignora;
                emit ErroreStrati(QStringLiteral("Errore in lettura strati: ") + rs.Errore(), 3000, risposta);
                if (risposta == ui::Riprova) continue;
                break;
            }
            // The vector takes the order given by ORDER BY Strato, and the stored numbers are not
            // checked for gaps; rinumera makes them 1..n at the next edit or save.
            for (; !rs.Eof(); rs.MoveNext()) {
                StratoSezione s;
                // Fields are copied by name, so a field missing from the row set keeps its default
                // value in the layer.
                for (int c = 0; c < NumeroCampiStrato; ++c) {
                    const int i = rs.IndiceCampo(NomeCampoStrato(c));
                    if (i >= 0) s[c] = rs.Valore(i);
                }
                m_strati.push_back(s);
            }
            break;
        }
    }
    // The table is rebuilt even after a failed or skipped read, so it shows the empty set.
    aggiornaTabella();
}

void ubvStrati::AnnullaModifiche() { carica(); }

// ---- Edits ----------------------------------------------------------------------------------

void ubvStrati::rinumera() {
    // The Strato field becomes position + 1: after an insert at 0, the layer that was first
    // becomes 2.
    for (std::size_t i = 0; i < m_strati.size(); ++i) m_strati[i][csStrato] = QVariant::fromValue<qlonglong>(static_cast<qlonglong>(i + 1));
}

// Every staged edit passes through here, so the numbering, the modified flag, the table and the
// signal always change together.
void ubvStrati::modificato() {
    rinumera();
    m_modificato = true;
    aggiornaTabella();
    emit StratiModificati();
}

QString ubvStrati::MessaggioTroppiStrati() {
    return QStringLiteral("La struttura ha ") + TestoTroppiStrati() +
           QStringLiteral(": gli strati non vengono mostrati né modificati, e la struttura non viene calcolata.");
}

// Only the commands that add a layer call this; a replacement does not change the count. A refusal
// also shows the message.
bool ubvStrati::stratoAmmesso() const {
    if (!m_troppiStrati && NumeroStrati() < MassimoStrati) return true;
    ui::Messaggio(QStringLiteral("Numero massimo di strati raggiunto: una struttura ha al massimo %1 strati.").arg(MassimoStrati),
                  QLatin1Char('!'));
    return false;
}

void ubvStrati::AggiungiStrato(const StratoSezione& strato) {
    if (!stratoAmmesso()) return;
    m_strati.push_back(strato);
    // The new layer becomes the selection, so aggiornaTabella moves the current row onto it.
    m_selezionato = NumeroStrati() - 1;
    modificato();
}

bool ubvStrati::InserisciStrato(int indice, const StratoSezione& strato) {
    // indice may equal NumeroStrati, which places the layer at the end.
    if (indice < 0 || indice > NumeroStrati() || !stratoAmmesso()) return false;
    m_strati.insert(m_strati.begin() + indice, strato);
    m_selezionato = indice;
    modificato();
    return true;
}

bool ubvStrati::SostituisciStrato(int indice, const StratoSezione& strato) {
    if (indice < 0 || indice >= NumeroStrati()) return false;
    m_strati[static_cast<std::size_t>(indice)] = strato;
    m_selezionato = indice;
    modificato();
    return true;
}

bool ubvStrati::EliminaStrato(int indice) {
    if (indice < 0 || indice >= NumeroStrati()) return false;
    m_strati.erase(m_strati.begin() + indice);
    // The selection stays at the same index, which now holds the next layer, or moves to the new
    // last one. Deleting the only layer leaves -1.
    m_selezionato = std::min(indice, NumeroStrati() - 1);
    modificato();
    return true;
}

bool ubvStrati::ImpostaSpessore(int indice, double spessore) {
    // A thickness that Plausibile rejects returns false, and nothing is staged.
    if (indice < 0 || indice >= NumeroStrati() || !Plausibile(Grandezza::Spessore, spessore)) return false;
    auto& s = m_strati[static_cast<std::size_t>(indice)];
    // An unchanged value returns true without staging an edit, so confirming the same thickness
    // does not mark the set modified. The Null test makes sure a Null thickness is still written.
    if (!s[csSpessore].isNull() && s.Spessore() == spessore) return true;
    s[csSpessore] = spessore;
    m_selezionato = indice;
    modificato();
    return true;
}

// The selection is cleared, and the new set is renumbered and counted as modified. This path does
// not go through stratoAmmesso.
void ubvStrati::ImpostaStrati(const std::vector<StratoSezione>& strati) {
    m_strati = strati;
    m_selezionato = -1;
    modificato();
}

// The archive copy is read from the combo at the moment of the call. With no archive, in read-only
// mode, or with an empty choice, no layer comes back.
bool ubvStrati::scegliMateriale(StratoSezione& strato) {
    if (!m_archivi || m_solaLettura) return false;
    const bool utente = ArchivioUtente();
    archivi::SceltaArchivio scelta;
    if (m_archivi->ScegliDaArchivio(this, archivi::ArchivioMateriali, utente, scelta)) return false;
    if (scelta.valori.isEmpty()) return false;
    strato = StratoDaMateriale(scelta, utente);
    return true;
}

void ubvStrati::AggiungiStrato() {
    StratoSezione s;
    if (!scegliMateriale(s)) return;
    // AggiungiStrato(strato) returns nothing and may refuse at the limit, so the count is compared
    // to see whether a layer was really added.
    const int prima = NumeroStrati();
    AggiungiStrato(s);
    if (NumeroStrati() > prima) vaiASpessore();
}

void ubvStrati::InserisciStrato() {
    StratoSezione s;
    // With no selection, m_selezionato is -1 and the layer goes in at 0. Otherwise it goes before
    // the selected layer.
    if (scegliMateriale(s) && InserisciStrato(std::max(m_selezionato, 0), s)) vaiASpessore();
}

void ubvStrati::vaiASpessore() {
    if (m_selezionato < 0 || m_selezionato >= NumeroStrati()) return;
    // The thickness cell becomes current and the table takes the focus, so the next number typed
    // goes into that cell.
    m_tabella->setCurrentCell(m_selezionato, colSpessore);
    m_tabella->setFocus(Qt::OtherFocusReason);
}

void ubvStrati::SostituisciStrato() {
    if (m_selezionato < 0 || m_selezionato >= NumeroStrati()) return;
    StratoSezione s;
    if (!scegliMateriale(s)) return;
    // The layer keeps its place and its thickness; it takes the new material.
    s[csSpessore] = m_strati[static_cast<std::size_t>(m_selezionato)][csSpessore];
    if (SostituisciStrato(m_selezionato, s)) vaiASpessore();
}

void ubvStrati::EliminaStrato() {
    // With no selection this does nothing.
    if (m_selezionato >= 0) EliminaStrato(m_selezionato);
}

// ---- Storing --------------------------------------------------------------------------------

QString ubvStrati::SalvaStrati(long codice) {
    // Any negative code means the structure shown now.
    if (codice < 0) codice = m_strcode;
    if (!m_db || !m_db->Aperto()) return QStringLiteral("Archivio strati non aperto");
    if (codice <= 0) return QStringLiteral("Codice struttura non valido");
    // Layers that were not read are left as they are stored.
    if (m_troppiStrati) return {};
    // The layers are renumbered just before writing, so the stored Strato values run 1..n.
    rinumera();
    QString strato;
    // ScriviStratiSezione fills strato with the layer it failed on. When it does, that text is put
    // before the error.
    const QString errore = ScriviStratiSezione(*m_db, codice, m_strati, &strato);
    if (!errore.isEmpty())
        return strato.isEmpty() ? errore : QStringLiteral("Errore scrittura dati Strato : ") + strato + QLatin1Char('\n') + errore;
    // The previous code is kept for SalvataggioAnnullato, and the control then shows codice, which
    // may be a new code when the layers are saved under another structure.
    m_strcodePrecedente = m_strcode;
    m_strcode = codice;
    m_modificato = false;
    return {};
}

void ubvStrati::SalvataggioAnnullato() {
    // What was written went with the caller's transaction: the layers shown are staged again.
    m_strcode = m_strcodePrecedente;
    m_modificato = true;
}

// ---- Table ----------------------------------------------------------------------------------

void ubvStrati::aggiornaTabella() {
    // The flag stays set while items and the current cell change, so cellaCambiata and the
    // currentCellChanged handler ignore the signals this causes.
    m_aggiornando = true;
    m_tabella->setRowCount(NumeroStrati());
    // Every cell gets a new item, and setItem replaces the one it held. Only thickness cells are
    // passed as editable, and read-only mode clears even those.
    auto cella = [this](int r, int c, const QString& testo, bool modificabile) {
        auto* it = new QTableWidgetItem(testo);
        Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        if (modificabile && !m_solaLettura) f |= Qt::ItemIsEditable;
        it->setFlags(f);
        if (c != colDescr) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_tabella->setItem(r, c, it);
    };
    for (int r = 0; r < NumeroStrati(); ++r) {
        const StratoSezione& s = m_strati[static_cast<std::size_t>(r)];
        // The number shown is the row position, not the stored Strato field.
        cella(r, colNumero, QString::number(r + 1), false);
        cella(r, colDescr, s.Testo(csDescr), false);
        cella(r, colSpessore, TestoValore(s[csSpessore], QStringLiteral("0.0")), true);
        cella(r, colConduttivita, TestoValore(s[csConduttivita], QStringLiteral("0.000")), false);
        cella(r, colMassaVol, TestoValore(s[csMassaVol], QStringLiteral("0")), false);
        cella(r, colMu, TestoValore(s[csPermeanza50], QStringLiteral("0")), false);
        // A resistance of zero or less, for a layer with no conductivity and no stored resistance,
        // leaves its cell blank.
        const double r0 = ResistenzaStrato(s);
        cella(r, colResistenza, r0 > 0 ? FormattaNumero(r0, QStringLiteral("0.000")) : QString(), false);
    }
    // The selection is clamped after layers were removed.
    if (m_selezionato >= NumeroStrati()) m_selezionato = NumeroStrati() - 1;
    // The current cell is moved only to another row: a thickness just typed is written while its
    // cell's editor is being closed by the grid, which a move of the current cell would close
    // first (and the grid then told to close an editor it no longer has).
    if (m_selezionato < 0) m_tabella->setCurrentCell(-1, -1);
    else if (m_tabella->currentRow() != m_selezionato) m_tabella->setCurrentCell(m_selezionato, colDescr);
    m_aggiornando = false;
    m_totale->setText(QStringLiteral("Spessore totale: ") + SpessoreTotaleTesto() + QStringLiteral(" mm"));
    m_sezione->update();
}

void ubvStrati::cellaCambiata(int riga, int colonna) {
    // Rebuilds, other columns and out-of-range rows are ignored.
    if (m_aggiornando || colonna != colSpessore || riga < 0 || riga >= NumeroStrati()) return;
    const QString testo = m_tabella->item(riga, colonna)->text().trimmed();
    // An out-of-range result, or a number that Plausibile rejects, gets the range message. Any
    // other result that is not a number gets the invalid message, and an Ambiguo result counts as
    // a number. Each refusal rebuilds the table, so the cell shows the staged value again.
    const NumeroDigitato n = LeggiNumeroDigitato(testo);
    if (n.esito == NumeroDigitato::FuoriIntervallo ||
        ((n.esito == NumeroDigitato::Numero || n.esito == NumeroDigitato::Ambiguo) && !Plausibile(Grandezza::Spessore, n.valore))) {
        ui::Messaggio(MessaggioFuoriIntervallo(QStringLiteral("Spessore"), Grandezza::Spessore), QLatin1Char('!'));
        aggiornaTabella();
        return;
    }
    if (n.esito != NumeroDigitato::Numero && n.esito != NumeroDigitato::Ambiguo) {
        ui::Messaggio(QStringLiteral("Spessore non valido: inserire un numero non negativo (mm)"), QLatin1Char('!'));
        aggiornaTabella();
        return;
    }
    // On success modificato has already rebuilt the table, so only a refusal needs a rebuild here.
    if (!ImpostaSpessore(riga, n.valore)) aggiornaTabella();
}

// ---- Drawing --------------------------------------------------------------------------------

QString ubvStrati::MessaggioColonnaFissa() const {
    return m_solaLettura ? QStringLiteral("Gli strati si modificano nella finestra della struttura.")
                         : QStringLiteral("Nella tabella si modifica solo lo spessore: per cambiare il materiale di uno "
                                          "strato usare \"Sostituisci\".");
}

bool ubvStrati::eventFilter(QObject* oggetto, QEvent* evento) {
    // A key typed into a cell that cannot be edited is not dropped without a word.
    if (oggetto == m_tabella && evento->type() == QEvent::KeyPress) {
        const auto* tasto = static_cast<QKeyEvent*>(evento);
        const QTableWidgetItem* cella = m_tabella->currentItem();
        // Only printable text without Ctrl, Alt or Meta counts as typing, so shortcuts and
        // navigation keys pass through to the table.
        const bool testo = !tasto->text().isEmpty() && tasto->text().front().isPrint() &&
                           !(tasto->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (testo && cella && !(cella->flags() & Qt::ItemIsEditable)) {
            ui::Messaggio(MessaggioColonnaFissa(), QLatin1Char('i'));
            // Returning true swallows the key, so the table never sees it.
            return true;
        }
    }
    // The filter paints the section, and returning true stops the widget's own paint handling.
    if (oggetto == m_sezione && evento->type() == QEvent::Paint) {
        QPainter p(m_sezione);
        disegna(p, m_sezione->rect());
        return true;
    }
    return QWidget::eventFilter(oggetto, evento);
}

QImage ubvStrati::Disegno(const QSize& dimensione) const {
    // The image is painted by the same routine as the window, on white.
    QImage img(dimensione, QImage::Format_ARGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    disegna(p, img.rect());
    return img;
}

// Captions take a margin of one text line plus 4 px on every side. An area too small for any
// drawing space stays white.
void ubvStrati::disegna(QPainter& p, const QRect& area) const {
    p.fillRect(area, Qt::white);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QFontMetrics fm = p.fontMetrics();
    const int margine = fm.height() + 4;
    const QString primo = LatoPrimoStrato(), ultimo = LatoUltimoStrato();
    const QRect interno = area.adjusted(margine, margine, -margine, -margine);
    if (interno.width() <= 0 || interno.height() <= 0) return;
    const double totale = SpessoreTotale();
    const int n = NumeroStrati();
    p.setPen(Qt::black);
    if (n == 0) {
        p.drawText(area, Qt::AlignCenter, QStringLiteral("Nessuno strato"));
        return;
    }
    // The length is measured along the thickness: the width for a wall, the height otherwise.
    const int lunghezza = m_vertical ? interno.width() : interno.height();
    // Each layer takes its share of the thickness; layers of no thickness still show a line.
    int posizione = 0;
    for (int i = 0; i < n; ++i) {
        const StratoSezione& s = m_strati[static_cast<std::size_t>(i)];
        double fino = 0;
        // Each boundary is rounded from the running sum, so rounding errors do not add up: 300 px
        // and layers of 10, 20 and 30 mm give boundaries at 50, 150 and 300.
        for (int k = 0; k <= i; ++k) fino += m_strati[static_cast<std::size_t>(k)].Spessore();
        // With a total thickness of 0 the layers share the length equally: three layers over 300
        // px end at 100, 200 and 300.
        int estremo = totale > 0 ? static_cast<int>(std::lround(lunghezza * fino / totale)) : lunghezza * (i + 1) / n;
        // Each layer gets at least 2 px, and the cap then keeps every boundary within the length.
        estremo = std::max(estremo, posizione + 2);
        estremo = std::min(estremo, lunghezza);
        const QRect r = m_vertical ? QRect(interno.left() + posizione, interno.top(), estremo - posizione, interno.height())
                                   : QRect(interno.left(), interno.top() + posizione, interno.width(), estremo - posizione);
        const Riempimento f = RiempimentoFamiglia(static_cast<long>(s.Numero(csCodFamiglia)));
        p.fillRect(r, f.colore);
        if (f.tratteggio != Qt::NoBrush) p.fillRect(r, QBrush(QColor(80, 80, 80), f.tratteggio));
        // The selected layer gets a 2 px outline.
        p.setPen(QPen(Qt::black, i == m_selezionato ? 2 : 1));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        const QString numero = QString::number(i + 1);
        // The number is drawn only when the layer is thicker than a text line, on a white box
        // twice as wide as the number.
        if ((m_vertical ? r.width() : r.height()) > fm.height()) {
            p.fillRect(QRect(r.center() - QPoint(fm.horizontalAdvance(numero), fm.height() / 2),
                             QSize(fm.horizontalAdvance(numero) * 2, fm.height())),
                       Qt::white);
            p.drawText(r, Qt::AlignCenter, numero);
        }
        posizione = estremo;
    }
    p.setPen(Qt::black);
    // A wall puts the first side's caption top-left and the last side's top-right. Otherwise the
    // first is centred above and the last centred below.
    if (m_vertical) {
        p.drawText(QRect(area.left(), area.top(), area.width(), margine), Qt::AlignLeft | Qt::AlignVCenter, primo);
        p.drawText(QRect(area.left(), area.top(), area.width(), margine), Qt::AlignRight | Qt::AlignVCenter, ultimo);
    } else {
        p.drawText(QRect(area.left(), area.top(), area.width(), margine), Qt::AlignCenter, primo);
        p.drawText(QRect(area.left(), area.bottom() - margine, area.width(), margine), Qt::AlignCenter, ultimo);
    }
}

} // namespace bv::ctrl
