/*
 * Edits the job's timetable types in memory and writes them only in Salva. The list at the left
 * and the form at the right both show the entry at index m_corrente of m_tipi. Before that index
 * moves, LeggiCampi copies the typed number and description back into the entry, while Ora stores
 * each hour cell as soon as it changes. The flag m_mostrando is raised while the code itself fills
 * the widgets, so the change handlers neither mark the dialog modified nor write the shown values
 * back. Deleted types that came from the job are kept in m_eliminati and handed to SalvaTipiOrario
 * with the rest.
 */
#include "calc/forms/FinestraTipiOrario.h"

#include "calc/ErroreLavoro.h"
#include "calc/forms/TastiRighe.h"
#include "platform/campi/DelegatoNumerico.h"
#include "platform/campi/ubvText.h"
#include "platform/db/Campo.h"
#include "platform/num/Formato.h"
#include "platform/ui/Ui.h"
#include "platform/ui/forms/GuidaFinestre.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <utility>
#include <QVBoxLayout>

#include <algorithm>

namespace bv::calc {

namespace {

// A fraction as the hour grid shows it, formatted with the pattern "0.00"; no value gives an empty
// cell.
QString TestoFrazione(const std::optional<double>& f) { return f ? FormattaNumero(*f, QStringLiteral("0.00")) : QString(); }

} // namespace

FinestraTipiOrario::FinestraTipiOrario(db::Database& lavoro, QWidget* genitore)
    : FinestraModifiche(lavoro, QStringLiteral("ai tipi orario"), genitore) {
    setWindowTitle(QStringLiteral("Tipi orario"));
    setObjectName(QStringLiteral("FinestraTipiOrario"));
    ui::ImpostaArgomentoGuida(this, QStringLiteral("TIPI_ORARIO.htm"));

    auto* principale = new QVBoxLayout(this);
    auto* corpo = new QHBoxLayout;
    auto* sinistra = new QVBoxLayout;
    grdTipi = new QTableWidget(0, 2, this);
    grdTipi->setObjectName(QStringLiteral("grdTipi"));
    grdTipi->setHorizontalHeaderLabels({QStringLiteral("N."), QStringLiteral("Descrizione")});
    grdTipi->verticalHeader()->hide();
    grdTipi->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTipi->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdTipi->setSelectionMode(QAbstractItemView::SingleSelection);
    grdTipi->setTabKeyNavigation(false);
    grdTipi->setColumnWidth(0, 50);
    grdTipi->horizontalHeader()->setStretchLastSection(true);
    sinistra->addWidget(grdTipi);
    auto* pElenco = new QHBoxLayout;
    cmdNuovo = new QPushButton(QStringLiteral("&Nuovo tipo"), this);
    cmdElimina = new QPushButton(QStringLiteral("&Elimina tipo"), this);
    pElenco->addWidget(cmdNuovo);
    pElenco->addWidget(cmdElimina);
    pElenco->addStretch();
    sinistra->addLayout(pElenco);
    corpo->addLayout(sinistra, 1);

    auto* destra = new QVBoxLayout;
    auto* modulo = new QFormLayout;
    txtNumero = new campi::ubvText(this);
    txtNumero->setControltype(campi::ubvText::Intero);
    txtNumero->setNomeCampo(QStringLiteral("Numero del tipo orario"));
    txtDescrizione = new campi::ubvText(this);
    txtDescrizione->setControltype(campi::ubvText::Testo);
    txtDescrizione->setNomeCampo(QStringLiteral("Descrizione del tipo orario"));
    modulo->addRow(QStringLiteral("Numero"), txtNumero);
    modulo->addRow(QStringLiteral("Descrizione"), txtDescrizione);
    destra->addLayout(modulo);
    // One row per hour of the day and one column of fractions, edited through the numeric delegate
    // set below.
    grdOre = new QTableWidget(OreGiorno, 1, this);
    grdOre->setObjectName(QStringLiteral("grdOre"));
    grdOre->setHorizontalHeaderLabels({QStringLiteral("Frazione del carico (0 - 1)")});
    QStringList ore;
    // Each row label names its hour span with zero-padded hours: the first row reads "00 - 01" and
    // the next "01 - 02".
    for (int h = 0; h < OreGiorno; ++h) ore << QStringLiteral("%1 - %2").arg(h, 2, 10, QLatin1Char('0')).arg(h + 1, 2, 10, QLatin1Char('0'));
    grdOre->setVerticalHeaderLabels(ore);
    grdOre->setItemDelegateForColumn(0, new campi::DelegatoNumerico(grdOre));
    grdOre->setSelectionMode(QAbstractItemView::SingleSelection);
    grdOre->horizontalHeader()->setStretchLastSection(true);
    grdOre->verticalHeader()->setDefaultSectionSize(grdOre->fontMetrics().height() + 6);
    destra->addWidget(grdOre, 1);
    auto* nota = new QLabel(QStringLiteral("Per ogni ora del giorno, la parte del carico interno del locale (persone o apparecchi "
                                           "elettrici) presente in quell'ora: 1 tutto, 0 nulla."),
                            this);
    nota->setWordWrap(true);
    destra->addWidget(nota);
    corpo->addLayout(destra, 1);
    principale->addLayout(corpo, 1);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    AggiungiOkAnnulla(pulsanti);
    principale->addLayout(pulsanti);
    // With auto-default off, these buttons do not become the dialog's default when they take the
    // focus, so Enter does not press them.
    for (QPushButton* p : {cmdNuovo, cmdElimina}) p->setAutoDefault(false);

    // The typed fields are saved into the type still at m_corrente before the index moves; in the
    // other order they would be written into the newly chosen type. Selections made by
    // RiempiElenco are ignored through m_mostrando.
    connect(grdTipi, &QTableWidget::itemSelectionChanged, this, [this] {
        if (m_mostrando) return;
        LeggiCampi();
        m_corrente = grdTipi->currentRow();
        MostraTipo();
    });
    connect(grdOre, &QTableWidget::cellChanged, this, &FinestraTipiOrario::Ora);
    connect(cmdNuovo, &QPushButton::clicked, this, &FinestraTipiOrario::Nuovo);
    connect(cmdElimina, &QPushButton::clicked, this, &FinestraTipiOrario::Elimina);
    TastiRighe(grdTipi, cmdNuovo, cmdElimina);
    for (campi::ubvText* t : {txtNumero, txtDescrizione})
        connect(t, &campi::ubvText::Cambiato, this, [this] {
            if (!m_mostrando) m_modificato = true;
        });
    // The list follows the number and description as they are typed.
    for (auto [campo, colonna] : {std::pair{txtNumero, 0}, std::pair{txtDescrizione, 1}})
        connect(campo, &campi::ubvText::Cambiato, this, [this, campo, colonna] {
            if (m_mostrando) return;
            // With no current type, m_corrente is -1, item returns null, and nothing is written.
            if (QTableWidgetItem* i = grdTipi->item(m_corrente, colonna)) i->setText(campo->Text().trimmed());
        });

    QString errore;
    // A read error is reported, but the dialog still opens with whatever the reading returned.
    m_tipi = LeggiTipiOrario(m_db, &errore);
    if (!errore.isEmpty()) ui::Messaggio(QStringLiteral("Impossibile leggere i tipi orario.\r\n") + errore, QLatin1Char('x'));
    m_corrente = m_tipi.empty() ? -1 : 0;
    RiempiElenco();
    MostraTipo();
    resize(820, 640);
}

TipoOrario* FinestraTipiOrario::Corrente() {
    // Null when no type is chosen (index -1) or when the index is past the end of m_tipi.
    return m_corrente >= 0 && m_corrente < static_cast<int>(m_tipi.size()) ? &m_tipi[static_cast<size_t>(m_corrente)] : nullptr;
}

void FinestraTipiOrario::RiempiElenco() {
    m_mostrando = true;
    // Every row is rebuilt from m_tipi. The selection of the current row below does not reach the
    // selection handler, because m_mostrando is set.
    grdTipi->setRowCount(static_cast<int>(m_tipi.size()));
    for (int r = 0; r < static_cast<int>(m_tipi.size()); ++r) {
        const TipoOrario& t = m_tipi[static_cast<size_t>(r)];
        auto* n = new QTableWidgetItem(QString::number(t.numero));
        n->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdTipi->setItem(r, 0, n);
        grdTipi->setItem(r, 1, new QTableWidgetItem(t.descrizione));
    }
    if (m_corrente >= 0) grdTipi->selectRow(m_corrente);
    // With no types there is nothing to delete.
    cmdElimina->setEnabled(!m_tipi.empty());
    m_mostrando = false;
}

void FinestraTipiOrario::MostraTipo() {
    m_mostrando = true;
    const TipoOrario* t = Corrente();
    // With no type chosen, the fields are cleared and disabled and the hour cells are filled
    // empty.
    txtNumero->SetValue(t ? QVariant(t->numero) : QVariant());
    txtDescrizione->SetValue(t ? t->descrizione : QString());
    for (QWidget* w : {static_cast<QWidget*>(txtNumero), static_cast<QWidget*>(txtDescrizione), static_cast<QWidget*>(grdOre)})
        w->setEnabled(t != nullptr);
    for (int h = 0; h < OreGiorno; ++h) {
        const std::optional<double> f = t ? t->ore[static_cast<size_t>(h)] : std::nullopt;
        auto* item = new QTableWidgetItem(TestoFrazione(f));
        // The cell keeps its number in Qt::UserRole beside the text, and Ora reads that value
        // back, so text and data are put in together.
        item->setData(Qt::UserRole, db::ValoreCampo(f));
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdOre->setItem(h, 0, item);
    }
    m_mostrando = false;
}

void FinestraTipiOrario::LeggiCampi() {
    TipoOrario* t = Corrente();
    if (!t) return;
    // An empty number field is stored as 0.
    t->numero = txtNumero->Value().isNull() ? 0 : txtNumero->Value().toInt();
    t->descrizione = txtDescrizione->Text();
    // The list row is refreshed under m_mostrando, so handlers that check it ignore the change.
    m_mostrando = true;
    if (QTableWidgetItem* n = grdTipi->item(m_corrente, 0)) n->setText(QString::number(t->numero));
    if (QTableWidgetItem* d = grdTipi->item(m_corrente, 1)) d->setText(t->descrizione);
    m_mostrando = false;
}

void FinestraTipiOrario::Ora(int riga, int colonna) {
    TipoOrario* t = Corrente();
    // Changes made while the grid is being filled, and any change with no chosen type, are
    // ignored.
    if (m_mostrando || !t || colonna != 0 || riga < 0 || riga >= OreGiorno) return;
    const QTableWidgetItem* item = grdOre->item(riga, 0);
    if (!item) return;
    const QVariant v = item->data(Qt::UserRole);
    // An empty cell clears the hour to no value. Otherwise the number kept in Qt::UserRole is
    // taken, not the displayed text.
    t->ore[static_cast<size_t>(riga)] = item->text().trimmed().isEmpty() ? std::nullopt : db::NumeroNoto(v);
    m_modificato = true;
}

void FinestraTipiOrario::ImpostaOra(int ora, const QVariant& valore) {
    // ora counts from 1, so hour 1 is row 0. An ora outside the grid gives an invalid index, and
    // nothing happens.
    const QModelIndex indice = grdOre->model()->index(ora - 1, 0);
    if (!indice.isValid()) return;
    const std::optional<double> v = db::NumeroNoto(valore);
    // Each setData reaches Ora through cellChanged. The value goes in before the text, so the last
    // call finds both new and stores the number.
    grdOre->model()->setData(indice, valore, Qt::UserRole);
    grdOre->model()->setData(indice, TestoFrazione(v), Qt::EditRole);
}

void FinestraTipiOrario::Nuovo() {
    // The fields of the type being left are saved before m_corrente moves to the new one.
    LeggiCampi();
    int numero = 1;
    // The new number is one past the highest in use, and at least 1: with types 1, 2 and 5 it is
    // 6, and with none it is 1.
    for (const TipoOrario& t : m_tipi) numero = std::max(numero, t.numero + 1);
    TipoOrario t;
    t.numero = numero;
    t.descrizione = QStringLiteral("Tipo orario ") + QString::number(numero);
    m_tipi.push_back(t);
    m_corrente = static_cast<int>(m_tipi.size()) - 1;
    m_modificato = true;
    // RiempiElenco selects the new row under m_mostrando, so the selection handler does not run,
    // and MostraTipo is called here instead.
    RiempiElenco();
    MostraTipo();
    txtDescrizione->setFocus();
    // The proposed description is selected: typing replaces it.
    txtDescrizione->Editor()->selectAll();
}

void FinestraTipiOrario::Elimina() {
    LeggiCampi();
    const TipoOrario* t = Corrente();
    if (!t) return;
    // Only a type with a nonzero numeroLetto is checked for use in the job and listed for
    // deletion. A type with 0 is simply dropped from m_tipi.
    if (t->numeroLetto != 0) {
        // A non-empty answer from UsoTipoOrario is shown as the message, and the type stays.
        if (const QString uso = UsoTipoOrario(m_db, t->numeroLetto); !uso.isEmpty()) {
            ui::Messaggio(uso, QLatin1Char('!'));
            return;
        }
    }
    if (ui::Domanda(QStringLiteral("Eliminare il tipo orario ") + QString::number(t->numero) + QStringLiteral(" ?"),
                    ui::Pulsanti::SiNoPredefinitoNo, QLatin1Char('!')) != ui::Si)
        return;
    if (t->numeroLetto != 0) m_eliminati << t->numeroLetto;
    m_tipi.erase(m_tipi.begin() + m_corrente);
    // The next type takes the deleted one's place. Deleting the last of three moves the choice
    // from index 2 to 1; deleting the only one leaves -1, which means no type.
    m_corrente = std::min(m_corrente, static_cast<int>(m_tipi.size()) - 1);
    m_modificato = true;
    RiempiElenco();
    MostraTipo();
}

bool FinestraTipiOrario::Salva() {
    // Taking the focus away ends any edit in progress before the fields are read.
    if (QWidget* w = focusWidget()) w->clearFocus();
    LeggiCampi();
    // SalvaTipiOrario works on a copy. m_tipi takes the copy only after a successful write, so a
    // failed write leaves the dialog's data as it was.
    std::vector<TipoOrario> scritti = m_tipi;
    if (const QString e = SalvaTipiOrario(m_db, scritti, m_eliminati); !e.isEmpty()) {
        ui::Messaggio(ErroreLavoro(e), QLatin1Char('!'));
        return false;
    }
    m_tipi = std::move(scritti);
    m_eliminati.clear();
    m_modificato = false;
    return true;
}

} // namespace bv::calc
