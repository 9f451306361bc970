/*
 * Edits the job's unheated rooms in a grid kept in step with m_locali. The constructor reads the
 * job's inside and adopted outside temperatures once, reads the rooms and has Mostra rebuild every
 * row, each number cell holding its value under Qt::UserRole beside its text. Cella runs on each
 * cellChanged while m_mostrando is false: it copies the edited cell into its room and rewrites the
 * row's other number cell in place, so a temperature gives b and a b gives a temperature. Nuovo
 * and Elimina change m_locali and redraw, and Elimina also records stored rooms in m_eliminate.
 * Salva writes the list and the deletions and clears the changed flag only when they are kept.
 */
#include "calc/forms/FinestraLocaliNonRiscaldati.h"

#include "calc/ErroreLavoro.h"
#include "calc/forms/TastiRighe.h"
#include "platform/campi/DelegatoNumerico.h"
#include "platform/campi/ubvText.h"
#include "platform/db/Campo.h"
#include "platform/num/Formato.h"
#include "platform/ui/Ui.h"
#include "platform/ui/forms/GuidaFinestre.h"
#include "shell/clsBvDoc.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace bv::calc {

namespace {

// A locked field showing a job temperature with one decimal, or "n.d." when the job has none; it
// is filled here and never refreshed.
campi::ubvText* TemperaturaLavoroNR(QWidget* genitore, const QString& nome, std::optional<double> valore) {
    auto* t = new campi::ubvText(genitore);
    t->setControltype(campi::ubvText::Testo);
    t->setNomeCampo(nome);
    t->SetValue(valore ? FormattaNumero(*valore, QStringLiteral("0.0")) : QStringLiteral("n.d."));
    t->setLocked(true);
    return t;
}

} // namespace

FinestraLocaliNonRiscaldati::FinestraLocaliNonRiscaldati(db::Database& lavoro, QWidget* genitore)
    : FinestraModifiche(lavoro, QStringLiteral("ai locali non riscaldati"), genitore) {
    setWindowTitle(QStringLiteral("Locali non riscaldati"));
    setObjectName(QStringLiteral("FinestraLocaliNonRiscaldati"));
    ui::ImpostaArgomentoGuida(this, QStringLiteral("LOCALI_NR.htm"));
    // Both temperatures are read only here, and every b in the grid is derived from these two
    // values, so the window does not follow later changes to the job's temperatures while it is
    // open.
    m_interna = clsBvDoc::JobNumero(m_db, QStringLiteral("Temp_Int"));
    m_esterna = clsBvDoc::JobNumero(m_db, QStringLiteral("Temp_Out_Adottata"));

    auto* principale = new QVBoxLayout(this);
    auto* modulo = new QFormLayout;
    txtInterna = TemperaturaLavoroNR(this, QStringLiteral("Temperatura interna"), m_interna);
    txtEsterna = TemperaturaLavoroNR(this, QStringLiteral("Temperatura esterna adottata"), m_esterna);
    modulo->addRow(QStringLiteral("Temperatura interna (°C)"), txtInterna);
    modulo->addRow(QStringLiteral("Temperatura esterna adottata (°C)"), txtEsterna);
    principale->addLayout(modulo);

    grdLocali = new QTableWidget(0, 3, this);
    grdLocali->setObjectName(QStringLiteral("grdLocali"));
    grdLocali->setHorizontalHeaderLabels({QStringLiteral("Descrizione"), QStringLiteral("Temperatura (°C)"), QStringLiteral("b")});
    auto* numeri = new campi::DelegatoNumerico(grdLocali);
    // One delegate serves both number columns; Cella reads their value from Qt::UserRole, not from
    // the text.
    grdLocali->setItemDelegateForColumn(ColTemperatura, numeri);
    grdLocali->setItemDelegateForColumn(ColB, numeri);
    grdLocali->setSelectionMode(QAbstractItemView::SingleSelection);
    grdLocali->setColumnWidth(ColDescrizione, 340);
    grdLocali->setColumnWidth(ColTemperatura, 140);
    grdLocali->horizontalHeader()->setStretchLastSection(true);
    principale->addWidget(grdLocali);
    auto* nota = new QLabel(QStringLiteral("b = (temperatura interna - temperatura del locale) / (temperatura interna - temperatura esterna)"), this);
    nota->setWordWrap(true);
    principale->addWidget(nota);
    // The calculation reads each element's own temperature (a structure's or bridge's copied
    // when the room was picked from its list, a window's typed): a change here reaches none.
    auto* calcolo = new QLabel(QStringLiteral("Attenzione: queste temperature non entrano da sole nel calcolo. Le strutture e i ponti termici "
                                              "verso un locale non riscaldato usano la temperatura copiata quando il locale è stato scelto "
                                              "nell'elenco della loro temperatura esterna, i serramenti quella scritta nella finestra dei "
                                              "serramenti: dopo una modifica qui, riaprirli e scegliere o scrivere di nuovo la temperatura."),
                               this);
    calcolo->setObjectName(QStringLiteral("lblNotaCalcolo"));
    calcolo->setWordWrap(true);
    principale->addWidget(calcolo);

    auto* pulsanti = new QHBoxLayout;
    cmdNuovo = new QPushButton(QStringLiteral("&Nuovo locale"), this);
    cmdElimina = new QPushButton(QStringLiteral("&Elimina locale"), this);
    pulsanti->addWidget(cmdNuovo);
    pulsanti->addWidget(cmdElimina);
    pulsanti->addStretch();
    AggiungiOkAnnulla(pulsanti);
    principale->addLayout(pulsanti);
    // Only OK is the default button, so Enter in a field confirms rather than adding or deleting a
    // room.
    for (QPushButton* p : {cmdNuovo, cmdElimina}) p->setAutoDefault(false);

    connect(grdLocali, &QTableWidget::cellChanged, this, &FinestraLocaliNonRiscaldati::Cella);
    connect(cmdNuovo, &QPushButton::clicked, this, &FinestraLocaliNonRiscaldati::Nuovo);
    connect(cmdElimina, &QPushButton::clicked, this, &FinestraLocaliNonRiscaldati::Elimina);
    TastiRighe(grdLocali, cmdNuovo, cmdElimina);

    QString errore;
    // On a read error the message is shown and the grid still shows whatever list came back.
    m_locali = LeggiLocaliNonRiscaldati(m_db, &errore);
    if (!errore.isEmpty()) ui::Messaggio(QStringLiteral("Impossibile leggere i locali non riscaldati.\r\n") + errore, QLatin1Char('x'));
    Mostra();
    resize(760, 460);
}

void FinestraLocaliNonRiscaldati::Mostra() {
    // m_mostrando stays true while the rows are rebuilt, so the cellChanged raised by each setItem
    // neither reaches Cella nor marks the job changed.
    m_mostrando = true;
    grdLocali->setRowCount(static_cast<int>(m_locali.size()));
    for (int r = 0; r < static_cast<int>(m_locali.size()); ++r) {
        const DatiLocaleNonRiscaldato& l = m_locali[static_cast<size_t>(r)];
        grdLocali->setItem(r, ColDescrizione, new QTableWidgetItem(l.descrizione));
        auto* t = new QTableWidgetItem(l.temperatura ? FormattaNumero(*l.temperatura, QStringLiteral("0.0")) : QString());
        t->setData(Qt::UserRole, db::ValoreCampo(l.temperatura));
        t->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdLocali->setItem(r, ColTemperatura, t);
        // By the note's formula, inside 20, outside -5 and room 10 give (20-10)/(20+5) = 0.40;
        // "n.d." is shown when FattoreRiduzioneB gives no value.
        const std::optional<double> b = FattoreRiduzioneB(m_interna, l.temperatura, m_esterna);
        auto* cb = new QTableWidgetItem(b ? FormattaNumero(*b, QStringLiteral("0.00")) : QStringLiteral("n.d."));
        cb->setData(Qt::UserRole, db::ValoreCampo(b));
        cb->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdLocali->setItem(r, ColB, cb);
    }
    cmdElimina->setEnabled(!m_locali.empty());
    m_mostrando = false;
}

void FinestraLocaliNonRiscaldati::Cella(int riga, int colonna) {
    // Signals raised while the window writes its own cells are ignored, and so are rows beyond the
    // list.
    if (m_mostrando || riga < 0 || riga >= static_cast<int>(m_locali.size())) return;
    DatiLocaleNonRiscaldato& l = m_locali[static_cast<size_t>(riga)];
    const QTableWidgetItem* item = grdLocali->item(riga, colonna);
    if (!item) return;
    if (colonna == ColDescrizione) {
        l.descrizione = item->text();
    } else if (colonna == ColTemperatura) {
        l.temperatura = db::NumeroNoto(item->data(Qt::UserRole));
    } else if (colonna == ColB) {
        // The value and then its text reach the cell: the value is taken once.
        if (item->data(Qt::UserRole) == item->data(Qt::UserRole + 1)) return;
        const std::optional<double> b = db::NumeroNoto(item->data(Qt::UserRole));
        m_mostrando = true;
        // Qt::UserRole + 1 keeps the last b taken, so the cellChanged raised by the text that
        // follows the value finds the two equal and returns; writing it under m_mostrando stops
        // this setData from re-entering Cella.
        grdLocali->item(riga, colonna)->setData(Qt::UserRole + 1, item->data(Qt::UserRole));
        m_mostrando = false;
        // A cleared b leaves the temperature as it was, and so does a b that cannot be turned
        // back, after the warning; by the note's formula, inside 20, outside -5 and b 0.40 give
        // 10.
        if (b) {
            const std::optional<double> t = TemperaturaDaFattoreB(m_interna, *b, m_esterna);
            if (!t)
                ui::Messaggio(QStringLiteral("Temperatura interna o esterna del lavoro mancante: la temperatura del locale non può essere ricavata da b."),
                              QLatin1Char('!'));
            else
                l.temperatura = t;
        }
    }
    // The row counts as changed even when the b typed above was refused.
    m_modificato = true;
    // The other cells of the row follow, in place: the cell being written stays the same item.
    m_mostrando = true;
    // Only the other number cell is rewritten. The b cell keeps what the user typed; after a
    // temperature edit, b is recomputed.
    if (colonna == ColB) {
        if (QTableWidgetItem* t = grdLocali->item(riga, ColTemperatura)) {
            t->setData(Qt::UserRole, db::ValoreCampo(l.temperatura));
            t->setText(l.temperatura ? FormattaNumero(*l.temperatura, QStringLiteral("0.0")) : QString());
        }
    } else if (colonna == ColTemperatura) {
        const std::optional<double> b = FattoreRiduzioneB(m_interna, l.temperatura, m_esterna);
        if (QTableWidgetItem* cb = grdLocali->item(riga, ColB)) {
            cb->setData(Qt::UserRole, db::ValoreCampo(b));
            cb->setText(b ? FormattaNumero(*b, QStringLiteral("0.00")) : QStringLiteral("n.d."));
        }
    }
    m_mostrando = false;
}

void FinestraLocaliNonRiscaldati::Imposta(int riga, int colonna, const QVariant& valore) {
    // Through the model, as the cell editor writes.
    const QModelIndex indice = grdLocali->model()->index(riga, colonna);
    if (!indice.isValid()) return;
    if (colonna == ColDescrizione) {
        grdLocali->model()->setData(indice, valore.toString(), Qt::EditRole);
        return;
    }
    const std::optional<double> v = db::NumeroNoto(valore);
    // The value goes in first, then its text with two decimals in either number column. That
    // raises two cellChanged signals, and the b branch of Cella takes only the first.
    grdLocali->model()->setData(indice, valore, Qt::UserRole);
    grdLocali->model()->setData(indice, v ? FormattaNumero(*v, QStringLiteral("0.00")) : QString(), Qt::EditRole);
}

void FinestraLocaliNonRiscaldati::Nuovo() {
    // A new room has row 0, which Elimina treats as never written; its name numbers it after the
    // current count, e.g. "Locale non riscaldato 4" when three rooms are listed.
    m_locali.push_back({0, QStringLiteral("Locale non riscaldato ") + QString::number(m_locali.size() + 1), std::nullopt});
    m_modificato = true;
    Mostra();
    grdLocali->setCurrentCell(static_cast<int>(m_locali.size()) - 1, ColDescrizione);
    grdLocali->setFocus();
}

void FinestraLocaliNonRiscaldati::Elimina() {
    const int riga = grdLocali->currentRow();
    if (riga < 0 || riga >= static_cast<int>(m_locali.size())) return;
    if (ui::Domanda(QStringLiteral("Eliminare il locale non riscaldato \"") + m_locali[static_cast<size_t>(riga)].descrizione + QStringLiteral("\" ?"),
                    ui::Pulsanti::SiNoPredefinitoNo, QLatin1Char('!')) != ui::Si)
        return;
    // Only rooms already stored (row above 0) are listed for deletion from the job; the others
    // just leave the list.
    if (m_locali[static_cast<size_t>(riga)].riga > 0) m_eliminate << m_locali[static_cast<size_t>(riga)].riga;
    m_locali.erase(m_locali.begin() + riga);
    m_modificato = true;
    Mostra();
}

bool FinestraLocaliNonRiscaldati::Salva() {
    // Taking the focus off an open cell editor makes it hand its value to the cell, and through
    // Cella to m_locali, before the list is copied.
    if (QWidget* w = focusWidget()) w->clearFocus();
    // The writing works on a copy. When it is refused, m_locali and m_eliminate stay as they were
    // and OK can be tried again; when it is kept, the copy, as the writing left it, replaces the
    // list.
    std::vector<DatiLocaleNonRiscaldato> scritti = m_locali;
    if (const QString e = SalvaLocaliNonRiscaldati(m_db, scritti, m_eliminate); !e.isEmpty()) {
        ui::Messaggio(ErroreLavoro(e), QLatin1Char('!'));
        return false;
    }
    m_locali = std::move(scritti);
    m_eliminate.clear();
    m_modificato = false;
    return true;
}

} // namespace bv::calc
