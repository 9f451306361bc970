/*
 * An editing window for the heated rooms of each zone and for the elements of each room, shown in
 * two linked grids. The data lives in m_zone, which maps a zone id to its rooms and to the ids of
 * rooms deleted since the last save; a zone is read from the database the first time it is chosen,
 * and later edits stay in memory. m_zona and m_locale point at the current zone and room.
 * MostraLocali and MostraElementi rebuild the grids from the data while m_mostrando is raised, so
 * the cellChanged and selection signals they cause are ignored, while CellaLocale and
 * CellaElemento copy the user's edits back into the data and set m_modificato. Salva checks every
 * loaded zone and then writes them all in one transaction.
 */
#include "calc/forms/FinestraLocali.h"

#include "calc/DatiZone.h"
#include "calc/forms/TastiRighe.h"
#include "calc/ElementiLocali.h"

#include "calc/forms/DelegatoScelta.h"
#include "calc/ErroreLavoro.h"
#include "platform/campi/DelegatoNumerico.h"
#include "platform/db/Campo.h"
#include "platform/db/Db.h"
#include "platform/num/Formato.h"
#include "platform/ui/Ui.h"
#include "platform/ui/forms/GuidaFinestre.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace bv::calc {

namespace {

// Common setup for both grids: rows are selected whole, and editing starts on a double click, F2,
// any typed key or a click on a selected cell; the row height is the font height plus 8 pixels.
QTableWidget* GrigliaLocali(QWidget* genitore, const QStringList& intestazioni, const QString& nome) {
    auto* g = new QTableWidget(0, static_cast<int>(intestazioni.size()), genitore);
    g->setObjectName(nome);
    g->setHorizontalHeaderLabels(intestazioni);
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 8);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                       QAbstractItemView::SelectedClicked);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// An unknown value gives an empty cell; a known one is formatted with two decimals.
QString TestoValoreLocali(const std::optional<double>& v) { return v ? FormattaNumero(*v, QStringLiteral("0.00")) : QString(); }

} // namespace

FinestraLocali::~FinestraLocali() {
    // The grids outlive this part of the window: an editor they close when destroyed would
    // otherwise give its value to the window's slots.
    grdLocali->disconnect(this);
    grdElementi->disconnect(this);
}

FinestraLocali::FinestraLocali(db::Database& lavoro, QWidget* genitore)
    : FinestraModifiche(lavoro, QStringLiteral("ai locali"), genitore) {
    setWindowTitle(QStringLiteral("Locali riscaldati"));
    setObjectName(QStringLiteral("FinestraLocali"));
    ui::ImpostaArgomentoGuida(this, QStringLiteral("LOCALI.htm"));
    auto* principale = new QVBoxLayout(this);

    auto* rigaZona = new QHBoxLayout;
    auto* etichetta = new QLabel(QStringLiteral("&Zona"), this);
    cboZona = new QComboBox(this);
    cboZona->setObjectName(QStringLiteral("cboZona"));
    etichetta->setBuddy(cboZona);
    rigaZona->addWidget(etichetta);
    rigaZona->addWidget(cboZona, 1);
    lblSenzaZone = new QLabel(QStringLiteral("Il lavoro non ha zone: le zone si inseriscono con la funzione Zone."), this);
    rigaZona->addWidget(lblSenzaZone, 2);
    rigaZona->addStretch(1);
    principale->addLayout(rigaZona);

    auto* gruppoLocali = new QGroupBox(QStringLiteral("Locali della zona"), this);
    auto* lLocali = new QVBoxLayout(gruppoLocali);
    grdLocali = GrigliaLocali(gruppoLocali,
                              {QStringLiteral("Descrizione"), QStringLiteral("Altezza (m)"), QStringLiteral("Superficie netta (m²)"),
                               QStringLiteral("Ricambi d'aria (1/h)")},
                              QStringLiteral("grdLocali"));
    // One numeric editor serves all three number columns of the rooms grid.
    auto* numeri = new campi::DelegatoNumerico(grdLocali, QStringLiteral("0.00"));
    for (int c : {LocAltezza, LocSuperficie, LocRicambi}) grdLocali->setItemDelegateForColumn(c, numeri);
    grdLocali->setColumnWidth(LocDescrizione, 300);
    for (int c : {LocAltezza, LocSuperficie}) grdLocali->setColumnWidth(c, 150);
    lLocali->addWidget(grdLocali);
    auto* pLocali = new QHBoxLayout;
    cmdNuovoLocale = new QPushButton(QStringLiteral("&Nuovo locale"), gruppoLocali);
    cmdEliminaLocale = new QPushButton(QStringLiteral("&Elimina locale"), gruppoLocali);
    pLocali->addWidget(cmdNuovoLocale);
    pLocali->addWidget(cmdEliminaLocale);
    pLocali->addStretch();
    lLocali->addLayout(pLocali);
    principale->addWidget(gruppoLocali, 2);

    auto* gruppoElementi = new QGroupBox(QStringLiteral("Elementi del locale"), this);
    auto* lElementi = new QVBoxLayout(gruppoElementi);
    grdElementi = GrigliaLocali(gruppoElementi,
                                {QStringLiteral("Tipo"), QStringLiteral("Elemento"), QStringLiteral("Orientamento"),
                                 QStringLiteral("Superficie (m²) / lunghezza (m)"), QStringLiteral("Ombreggiamento")},
                                QStringLiteral("grdElementi"));
    // The choices of a cell depend on the kind of its row.
    for (int c : {ElTipo, ElElemento, ElOrientamento, ElOmbra})
        grdElementi->setItemDelegateForColumn(c, new DelegatoScelta(this, [this, c](const QModelIndex& indice) {
                                                  // The row's kind is read from the code stored in its
                                                  // Tipo cell when the editor opens, so the Elemento
                                                  // list always follows the kind the row has at that
                                                  // moment.
                                                  return Scelte(c, indice.sibling(indice.row(), ElTipo).data(Qt::UserRole).toString());
                                              }));
    // Values are typed as numbers, and a negative surface is allowed by the note below.
    grdElementi->setItemDelegateForColumn(ElValore, new campi::DelegatoNumerico(grdElementi, QStringLiteral("0.00")));
    grdElementi->setColumnWidth(ElTipo, 120);
    grdElementi->setColumnWidth(ElElemento, 320);
    grdElementi->setColumnWidth(ElOrientamento, 100);
    grdElementi->setColumnWidth(ElValore, 210);
    lElementi->addWidget(grdElementi);
    auto* nota = new QLabel(QStringLiteral("Una superficie negativa indica un elemento compreso nella struttura della riga successiva, "
                                           "che ne viene detratto."),
                            gruppoElementi);
    nota->setWordWrap(true);
    lElementi->addWidget(nota);
    auto* pElementi = new QHBoxLayout;
    cmdNuovoElemento = new QPushButton(QStringLiteral("Nuovo elemen&to"), gruppoElementi);
    cmdEliminaElemento = new QPushButton(QStringLiteral("Elimina e&lemento"), gruppoElementi);
    cmdSu = new QPushButton(QStringLiteral("Sposta &su"), gruppoElementi);
    cmdGiu = new QPushButton(QStringLiteral("Sposta &giù"), gruppoElementi);
    for (QPushButton* p : {cmdNuovoElemento, cmdEliminaElemento, cmdSu, cmdGiu}) pElementi->addWidget(p);
    pElementi->addStretch();
    lElementi->addLayout(pElementi);
    principale->addWidget(gruppoElementi, 3);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    AggiungiOkAnnulla(pulsanti);
    principale->addLayout(pulsanti);
    // This includes the buttons added by AggiungiOkAnnulla; no button becomes the default by
    // taking focus.
    for (QPushButton* p : findChildren<QPushButton*>()) p->setAutoDefault(false);

    connect(cboZona, &QComboBox::currentIndexChanged, this, &FinestraLocali::ZonaScelta);
    // Clicking a room changes the current room and rebuilds the elements grid; selection changes
    // caused by a rebuild are skipped.
    connect(grdLocali, &QTableWidget::itemSelectionChanged, this, [this] {
        if (m_mostrando) return;
        m_locale = grdLocali->currentRow();
        MostraElementi();
    });
    connect(grdLocali, &QTableWidget::cellChanged, this, &FinestraLocali::CellaLocale);
    connect(grdElementi, &QTableWidget::cellChanged, this, &FinestraLocali::CellaElemento);
    connect(cmdNuovoLocale, &QPushButton::clicked, this, &FinestraLocali::NuovoLocale);
    connect(cmdEliminaLocale, &QPushButton::clicked, this, &FinestraLocali::EliminaLocale);
    connect(cmdNuovoElemento, &QPushButton::clicked, this, &FinestraLocali::NuovoElemento);
    connect(cmdEliminaElemento, &QPushButton::clicked, this, &FinestraLocali::EliminaElemento);
    connect(cmdSu, &QPushButton::clicked, this, [this] { Sposta(-1); });
    connect(cmdGiu, &QPushButton::clicked, this, [this] { Sposta(1); });
    TastiRighe(grdLocali, cmdNuovoLocale, cmdEliminaLocale);
    TastiRighe(grdElementi, cmdNuovoElemento, cmdEliminaElemento);

    QString errore;
    // On a read error the message is shown and the window opens with the zones that were returned.
    const std::vector<DatiZona> zone = LeggiZone(m_db, &errore);
    if (!errore.isEmpty()) ui::Messaggio(QStringLiteral("Impossibile leggere le zone del lavoro.\r\n") + errore, QLatin1Char('x'));
    // The flag keeps the first addItem, which changes the current index, from calling ZonaScelta
    // before the window is complete; ZonaScelta runs once explicitly at the end.
    m_mostrando = true;
    for (const DatiZona& z : zone) cboZona->addItem(NomeZona(z), z.id);
    m_mostrando = false;
    // The hint is shown only when the job has no zones.
    lblSenzaZone->setVisible(zone.empty());
    resize(1080, 640);
    ZonaScelta();
}

// Shows a given room, and optionally one of its elements, by ids: false when the zone is not in
// the list or the room is not among its rooms. Changing the combo runs ZonaScelta, which loads the
// zone and resets m_locale; the room's row is then set and the grids are rebuilt, so the element
// rows exist before an element is selected. If ids repeat, the last match is used.
bool FinestraLocali::MostraLocale(qlonglong idZona, qlonglong idLocale, int elemento) {
    const int indiceZona = cboZona->findData(idZona);
    if (indiceZona < 0) return false;
    if (cboZona->currentIndex() != indiceZona) cboZona->setCurrentIndex(indiceZona);
    const LocaliZona* z = Zona();
    if (!z) return false;
    int riga = -1;
    for (int i = 0; i < static_cast<int>(z->locali.size()); ++i)
        if (z->locali[static_cast<size_t>(i)].id == idLocale) riga = i;
    if (riga < 0) return false;
    m_locale = riga;
    MostraLocali();
    grdLocali->setCurrentCell(riga, LocDescrizione);
    // An element index outside the rebuilt grid moves the focus to the rooms grid instead.
    if (elemento >= 0 && elemento < grdElementi->rowCount()) {
        grdElementi->setCurrentCell(elemento, ElTipo);
        grdElementi->setFocus(Qt::OtherFocusReason);
    } else {
        grdLocali->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

// Null when no zone is loaded under m_zona, for example 0 when the job has no zones.
FinestraLocali::LocaliZona* FinestraLocali::Zona() {
    const auto z = m_zone.find(m_zona);
    return z == m_zone.end() ? nullptr : &z->second;
}

// Null when there is no zone or when m_locale is outside its rooms.
DatiLocale* FinestraLocali::Locale() {
    LocaliZona* z = Zona();
    if (!z || m_locale < 0 || m_locale >= static_cast<int>(z->locali.size())) return nullptr;
    return &z->locali[static_cast<size_t>(m_locale)];
}

// With an empty combo, m_zona is 0 and no zone is loaded. A zone that is already loaded is not
// read again, so switching zones keeps unsaved edits. On a read error, operator[] has still
// created the entry, so the zone is not read again later.
void FinestraLocali::ZonaScelta() {
    if (m_mostrando) return;
    m_zona = cboZona->currentIndex() >= 0 ? cboZona->currentData().toLongLong() : 0;
    if (m_zona > 0 && !m_zone.count(m_zona)) {
        QString errore;
        m_zone[m_zona].locali = LeggiLocali(m_db, m_zona, &errore);
        if (!errore.isEmpty()) ui::Messaggio(QStringLiteral("Impossibile leggere i locali della zona.\r\n") + errore, QLatin1Char('x'));
    }
    // Resetting to -1 makes MostraLocali select the first room.
    m_locale = -1;
    MostraLocali();
}

// Rebuilds the rooms grid with new items; each number cell keeps the raw value in Qt::UserRole,
// which CellaLocale reads back, and the formatted text for display.
void FinestraLocali::MostraLocali() {
    m_mostrando = true;
    LocaliZona* z = Zona();
    const int n = z ? static_cast<int>(z->locali.size()) : 0;
    grdLocali->setRowCount(n);
    for (int i = 0; i < n; ++i) {
        const DatiLocale& l = z->locali[static_cast<size_t>(i)];
        grdLocali->setItem(i, LocDescrizione, new QTableWidgetItem(l.descrizione));
        const std::optional<double> valori[] = {l.altezza, l.superficie, l.ricambi};
        for (int c = LocAltezza; c <= LocRicambi; ++c) {
            auto* item = new QTableWidgetItem(TestoValoreLocali(valori[c - LocAltezza]));
            item->setData(Qt::UserRole, db::ValoreCampo(valori[c - LocAltezza]));
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdLocali->setItem(i, c, item);
        }
    }
    // Without a loaded zone, the grid and Nuovo locale are disabled; Elimina locale needs at least
    // one room.
    for (QWidget* w : std::initializer_list<QWidget*>{grdLocali, cmdNuovoLocale}) w->setEnabled(z != nullptr);
    cmdEliminaLocale->setEnabled(n > 0);
    // Keeps m_locale in range: for example, 4 with three rooms becomes 2, -1 with rooms becomes 0,
    // and it stays -1 when the zone has no rooms.
    if (m_locale >= n) m_locale = n - 1;
    if (m_locale < 0 && n > 0) m_locale = 0;
    if (m_locale >= 0) grdLocali->selectRow(m_locale);
    // The flag is lowered before MostraElementi, which raises it again for its own rebuild.
    m_mostrando = false;
    MostraElementi();
}

// Rebuilds the elements grid for the current room; each cell stores its code in Qt::UserRole, the
// value DelegatoScelta matches and CellaElemento reads, and shows the matching text.
void FinestraLocali::MostraElementi() {
    m_mostrando = true;
    const DatiLocale* l = Locale();
    const int n = l ? static_cast<int>(l->elementi.size()) : 0;
    grdElementi->setRowCount(n);
    for (int i = 0; i < n; ++i) {
        const ElementoVano& e = l->elementi[static_cast<size_t>(i)];
        // One code per column, in column order from ElTipo to ElOmbra; the value is stored as a
        // field value so that an unknown number stays empty.
        const QVariant codici[] = {e.tipo, e.numero, e.orientamento, db::ValoreCampo(e.valore), e.ombra};
        for (int c = ElTipo; c <= ElOmbra; ++c) {
            auto* item = new QTableWidgetItem(c == ElValore ? TestoValoreLocali(e.valore) : TestoScelta(c, codici[c], e.tipo));
            item->setData(Qt::UserRole, codici[c]);
            if (c == ElValore) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdElementi->setItem(i, c, item);
        }
    }
    for (QWidget* w : std::initializer_list<QWidget*>{grdElementi, cmdNuovoElemento}) w->setEnabled(l != nullptr);
    // Deleting and moving need at least one element row.
    for (QWidget* w : std::initializer_list<QWidget*>{cmdEliminaElemento, cmdSu, cmdGiu}) w->setEnabled(n > 0);
    m_mostrando = false;
}

// The choices for one column of an element row. Only the Elemento list depends on the kind; for
// example, kind "M" and number 3 read "M3 - " followed by the description. The shading list starts
// with code 0 and empty text for no shading object. Any other column gets an empty list.
QList<QPair<QVariant, QString>> FinestraLocali::Scelte(int colonna, const QString& tipo) const {
    QList<QPair<QVariant, QString>> scelte;
    switch (colonna) {
    case ElTipo:
        for (const QString& t : TipiElemento()) scelte.append({t, NomeTipoElemento(t)});
        break;
    case ElElemento:
        for (const VoceElemento& v : ElementiDelTipo(m_db, tipo))
            scelte.append({v.numero, tipo + QString::number(v.numero) + QStringLiteral(" - ") + v.descrizione});
        break;
    case ElOrientamento:
        for (const QString& o : Orientamenti()) scelte.append({o, o});
        break;
    case ElOmbra:
        scelte.append({0, QString()});
        for (const VoceElemento& v : OggettiOmbreggianti(m_db))
            scelte.append({v.numero, QString::number(v.numero) + QStringLiteral(" - ") + v.descrizione});
        break;
    default:
        break;
    }
    return scelte;
}

// Kind and orientation texts come straight from the code; code 0 for the element or the shading
// object gives an empty cell. Any other code is looked up in Scelte, which queries the database
// again on each call.
QString FinestraLocali::TestoScelta(int colonna, const QVariant& codice, const QString& tipo) const {
    if (colonna == ElTipo) return NomeTipoElemento(codice.toString());
    if (colonna == ElOrientamento) return codice.toString();
    if (colonna == ElOmbra && codice.toLongLong() == 0) return {};
    if (colonna == ElElemento && codice.toLongLong() == 0) return {};
    for (const auto& [c, testo] : Scelte(colonna, tipo))
        if (c.toLongLong() == codice.toLongLong()) return testo;
    // An element the job no longer has shows its code.
    return colonna == ElElemento ? tipo + codice.toString() + QStringLiteral(" - (non trovato)") : codice.toString();
}

// Copies one edited room cell into the data; number columns read the code in Qt::UserRole, which
// the numeric editor writes, not the displayed text. Only a known column marks the window as
// modified.
void FinestraLocali::CellaLocale(int riga, int colonna) {
    if (m_mostrando) return;
    LocaliZona* z = Zona();
    if (!z || riga < 0 || riga >= static_cast<int>(z->locali.size())) return;
    DatiLocale& l = z->locali[static_cast<size_t>(riga)];
    const QTableWidgetItem* item = grdLocali->item(riga, colonna);
    if (!item) return;
    switch (colonna) {
    case LocDescrizione: l.descrizione = item->text(); break;
    case LocAltezza: l.altezza = db::NumeroNoto(item->data(Qt::UserRole)); break;
    case LocSuperficie: l.superficie = db::NumeroNoto(item->data(Qt::UserRole)); break;
    case LocRicambi: l.ricambi = db::NumeroNoto(item->data(Qt::UserRole)); break;
    default: return;
    }
    m_modificato = true;
}

// Copies one edited element cell into the data, using the code stored in Qt::UserRole.
void FinestraLocali::CellaElemento(int riga, int colonna) {
    if (m_mostrando) return;
    DatiLocale* l = Locale();
    if (!l || riga < 0 || riga >= static_cast<int>(l->elementi.size())) return;
    ElementoVano& e = l->elementi[static_cast<size_t>(riga)];
    const QTableWidgetItem* item = grdElementi->item(riga, colonna);
    if (!item) return;
    const QVariant v = item->data(Qt::UserRole);
    switch (colonna) {
    case ElTipo:
        // Choosing the same kind again changes nothing.
        if (e.tipo == v.toString()) return;
        e.tipo = v.toString();
        // Another kind names another element: the row's element is cleared in place (the
        // cell being written stays the same item, the grid is not rebuilt under its editor).
        e.numero = 0;
        m_modificato = true;
        // The cleared cell is written with the flag raised, so its own cellChanged does not reach
        // this method again.
        if (QTableWidgetItem* elemento = grdElementi->item(riga, ElElemento)) {
            m_mostrando = true;
            elemento->setData(Qt::UserRole, 0LL);
            elemento->setText(QString());
            m_mostrando = false;
        }
        // A ceiling, a roof or a floor is horizontal: "OR" takes the place of no orientation and
        // of an exposure the row may not keep.
        if ((e.tipo == QLatin1String("S") || e.tipo == QLatin1String("P")) &&
            (e.orientamento.trimmed().isEmpty() || !OrientamentoNonAmmesso(e.tipo, e.orientamento).isEmpty())) {
            e.orientamento = QStringLiteral("OR");
            if (QTableWidgetItem* orientamento = grdElementi->item(riga, ElOrientamento)) {
                m_mostrando = true;
                orientamento->setData(Qt::UserRole, e.orientamento);
                orientamento->setText(e.orientamento);
                m_mostrando = false;
            }
        }
        // The return skips the shared m_modificato below, which was already set above.
        return;
    case ElElemento: e.numero = v.toLongLong(); break;
    case ElOrientamento: {
        // The code and then its text reach the cell: an orientation the row's kind may not take
        // is refused once, and the cell shows again the one the row keeps.
        if (v.toString() != e.orientamento) {
            // A refused orientation is reverted in the cell before the message, so the second
            // signal from the same edit finds the row's orientation and only corrects the text.
            if (const QString r = OrientamentoNonAmmesso(e.tipo, v.toString()); !r.isEmpty()) {
                RipristinaOrientamento(riga, e.orientamento);
                ui::Messaggio(QStringLiteral("Elemento ") + QString::number(riga + 1) + QStringLiteral(": ") + r, QLatin1Char('!'));
                return;
            }
            e.orientamento = v.toString();
            break;
        }
        // The second signal of an edit has the code the row keeps but the text of the choice made;
        // the cell is set back to the row's orientation.
        if (item->text() != e.orientamento) RipristinaOrientamento(riga, e.orientamento);
        return;
    }
    // An empty value gives no number, and the element keeps no value.
    case ElValore: e.valore = db::NumeroNoto(v); break;
    case ElOmbra: e.ombra = v.toLongLong(); break;
    default: return;
    }
    m_modificato = true;
}

// Writes the row's orientation code and text back into the cell with the flag raised, so neither
// write runs CellaElemento.
void FinestraLocali::RipristinaOrientamento(int riga, const QString& orientamento) {
    QTableWidgetItem* item = grdElementi->item(riga, ElOrientamento);
    if (!item) return;
    m_mostrando = true;
    item->setData(Qt::UserRole, orientamento);
    item->setText(orientamento);
    m_mostrando = false;
}

// Sets a room cell as an editor would; the description takes only text, while a number takes its
// code and then the formatted text. Both writes reach CellaLocale through cellChanged.
void FinestraLocali::ImpostaLocale(int riga, int colonna, const QVariant& valore) {
    // Through the model, as the cell editors write: a change may rebuild the grid's items.
    const QModelIndex indice = grdLocali->model()->index(riga, colonna);
    if (!indice.isValid()) return;
    if (colonna == LocDescrizione) {
        grdLocali->model()->setData(indice, valore.toString(), Qt::EditRole);
        return;
    }
    grdLocali->model()->setData(indice, valore, Qt::UserRole);
    grdLocali->model()->setData(indice, TestoValoreLocali(db::NumeroNoto(valore)), Qt::EditRole);
}

void FinestraLocali::ImpostaElemento(int riga, int colonna, const QVariant& valore) {
    const QModelIndex indice = grdElementi->model()->index(riga, colonna);
    if (!indice.isValid()) return;
    // When the kind itself is being set, its texts use the new kind rather than the one still
    // stored in the row.
    const QString tipo = colonna == ElTipo ? valore.toString() : indice.sibling(riga, ElTipo).data(Qt::UserRole).toString();
    const QString testo = colonna == ElValore ? TestoValoreLocali(db::NumeroNoto(valore)) : TestoScelta(colonna, valore, tipo);
    grdElementi->model()->setData(indice, valore, Qt::UserRole);
    // The index is asked for again after the first write, which has already reached CellaElemento
    // through cellChanged.
    grdElementi->model()->setData(grdElementi->model()->index(riga, colonna), testo, Qt::EditRole);
}

// A new room takes the job's defaults and is named by its position; for example, with three rooms
// it becomes "Locale 4". It is selected and the description cell gets the focus.
void FinestraLocali::NuovoLocale() {
    LocaliZona* z = Zona();
    if (!z) return;
    DatiLocale l = LocaleConDefault(m_db);
    l.descrizione = QStringLiteral("Locale ") + QString::number(z->locali.size() + 1);
    z->locali.push_back(l);
    m_locale = static_cast<int>(z->locali.size()) - 1;
    m_modificato = true;
    MostraLocali();
    grdLocali->setCurrentCell(m_locale, LocDescrizione);
    grdLocali->setFocus();
}

// After confirmation, only a room with a database id above 0 is recorded for deletion on save; a
// room not yet saved simply leaves the list.
void FinestraLocali::EliminaLocale() {
    LocaliZona* z = Zona();
    DatiLocale* l = Locale();
    if (!z || !l) return;
    if (ui::Domanda(QStringLiteral("Eliminare il locale \"") + l->descrizione + QStringLiteral("\" con i suoi elementi ?"),
                    ui::Pulsanti::SiNoPredefinitoNo, QLatin1Char('!')) != ui::Si)
        return;
    if (l->id > 0) z->eliminati << l->id;
    z->locali.erase(z->locali.begin() + m_locale);
    m_modificato = true;
    MostraLocali();
}

// A new element starts with kind "M" and the default values of ElementoVano, and its Tipo cell
// gets the focus.
void FinestraLocali::NuovoElemento() {
    DatiLocale* l = Locale();
    if (!l) return;
    ElementoVano e;
    e.tipo = QStringLiteral("M");
    l->elementi.push_back(e);
    m_modificato = true;
    MostraElementi();
    grdElementi->setCurrentCell(static_cast<int>(l->elementi.size()) - 1, ElTipo);
    grdElementi->setFocus();
}

// Deletes without asking, then selects the row in the same place or the new last row; for example,
// deleting row 2 of rows 0 to 2 selects row 1.
void FinestraLocali::EliminaElemento() {
    DatiLocale* l = Locale();
    const int riga = grdElementi->currentRow();
    if (!l || riga < 0 || riga >= static_cast<int>(l->elementi.size())) return;
    l->elementi.erase(l->elementi.begin() + riga);
    m_modificato = true;
    MostraElementi();
    if (!l->elementi.empty()) grdElementi->setCurrentCell(std::min(riga, static_cast<int>(l->elementi.size()) - 1), ElTipo);
}

// Swaps the current element with its neighbour above (-1) or below (1); nothing moves past the
// first or last row. Order matters because a negative surface refers to the next row. The current
// column is kept.
void FinestraLocali::Sposta(int verso) {
    DatiLocale* l = Locale();
    const int riga = grdElementi->currentRow();
    const int altra = riga + verso;
    if (!l || riga < 0 || altra < 0 || altra >= static_cast<int>(l->elementi.size())) return;
    std::swap(l->elementi[static_cast<size_t>(riga)], l->elementi[static_cast<size_t>(altra)]);
    m_modificato = true;
    const int colonna = grdElementi->currentColumn();
    MostraElementi();
    grdElementi->setCurrentCell(altra, colonna < 0 ? ElTipo : colonna);
}

// Saves every loaded zone, not only the one shown. The first zone that fails its check is named in
// the message and stops the save before any write.
bool FinestraLocali::Salva() {
    // A cell being typed in is taken first.
    if (QWidget* f = focusWidget()) f->clearFocus();
    for (auto& [id, z] : m_zone)
        if (const QString e = ControllaLocali(m_db, z.locali); !e.isEmpty()) {
            const int i = cboZona->findData(id);
            ui::Messaggio((i >= 0 ? QStringLiteral("Zona ") + cboZona->itemText(i) + QStringLiteral("\r\n") : QString()) + e,
                          QLatin1Char('!'));
            return false;
        }
    // All zones are written in one transaction, so a failure leaves the database as it was.
    db::Transazione t(m_db);
    if (!t.Attiva()) {
        ui::Messaggio(QStringLiteral("Impossibile salvare i locali.\r\n") + ErroreLavoro(t.Errore()), QLatin1Char('x'));
        return false;
    }
    // Written from a copy: when the work is undone, the rooms keep no key of it.
    std::map<qlonglong, LocaliZona> scritte = m_zone;
    // A failed zone rolls back the whole transaction, and the in-memory data, still in m_zone,
    // remains unsaved.
    for (auto& [id, z] : scritte)
        if (const QString e = SalvaLocali(m_db, id, z.locali, z.eliminati); !e.isEmpty()) {
            t.Annulla();
            ui::Messaggio(ErroreLavoro(e), QLatin1Char('x'));
            return false;
        }
    if (const QString e = t.Conferma(); !e.isEmpty()) {
        ui::Messaggio(QStringLiteral("Impossibile salvare i locali.\r\n") + ErroreLavoro(e), QLatin1Char('x'));
        return false;
    }
    // Only after the commit do the saved rooms replace the data; the deletion lists are emptied so
    // a later save does not delete again, and the window counts as unmodified.
    for (auto& [id, z] : scritte) z.eliminati.clear();
    m_zone = std::move(scritte);
    m_modificato = false;
    return true;
}

} // namespace bv::calc
