/*
 * Builds the read-only results window: a combo lists the rows of ElencoRisultati, a thirteen-row
 * table holds the monthly figures (twelve months and the year) with one column per ColonneMensili
 * entry, and a second table holds the VociAnnue entries followed by the three EP indices. Riga
 * reads each row only the first time the combo shows it and caches the row and its note in m_lette
 * and m_avvisi, which are indexed like m_elenco. When the stored results are current, a
 * CalcoloRisultati completes the row; it is either the caller's or one made on first need.
 */
#include "calc/forms/FinestraRisultati.h"

#include "calc/forms/IntestazioniAdattate.h"
#include "platform/db/Transazione.h"
#include "platform/num/Formato.h"
#include "platform/ui/forms/GuidaFinestre.h"
#include "risultati/EnergiaZona.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace bv::calc {

namespace {

// The cell can be selected and copied but never edited; numbers are right-aligned, while
// descriptions (numero false) keep the default alignment.
QTableWidgetItem* CellaRisultato(const QString& testo, bool numero = true) {
    auto* c = new QTableWidgetItem(testo);
    c->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (numero) c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

// Tab leaves the table instead of moving from cell to cell, so the keyboard still reaches the
// combo and the close button.
QTableWidget* TabellaRisultati(int righe, int colonne, QWidget* padre) {
    auto* t = new QTableWidget(righe, colonne, padre);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setTabKeyNavigation(false);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    return t;
}

} // namespace

// m_lette and m_avvisi are sized from m_elenco, which is built from m_calcolato; this works
// because the class declares them in that order, and that order decides initialization, not the
// order written here.
FinestraRisultati::FinestraRisultati(db::Database& lavoro, db::Database& libreria, QWidget* padre,
                                     std::unique_ptr<CalcoloRisultati> calcolo)
    : QDialog(padre), m_lavoro(lavoro), m_libreria(libreria), m_calcolato(risultati::LeggiLavoroCalcolato(lavoro, &libreria)),
      m_elenco(ElencoRisultati(m_calcolato)), m_calcolati(m_calcolato.RisultatiCalcolati(0)), m_calcolo(std::move(calcolo)),
      m_lette(m_elenco.size()),
      m_avvisi(m_elenco.size()) {
    setWindowTitle(QStringLiteral("Risultati dei calcoli"));
    ui::ImpostaArgomentoGuida(this, QStringLiteral("RISULTATI.htm"));
    auto* layout = new QVBoxLayout(this);
    m_avviso = new QLabel(this);
    m_avviso->setWordWrap(true);
    m_avviso->setStyleSheet(QStringLiteral("QLabel { color: #a00000; font-weight: bold; }"));
    m_avviso->hide();
    layout->addWidget(m_avviso);
    auto* scelta = new QHBoxLayout;
    auto* etichetta = new QLabel(QStringLiteral("&Risultati di:"), this);
    m_righe = new QComboBox(this);
    for (const RigaElenco& r : m_elenco) m_righe->addItem(r.titolo);
    etichetta->setBuddy(m_righe);
    scelta->addWidget(etichetta);
    scelta->addWidget(m_righe, 1);
    scelta->addStretch(1);
    layout->addLayout(scelta);

    const std::vector<ColonnaMensile>& colonne = ColonneMensili();
    // Thirteen rows: the months 1 to 12, then the year.
    m_mensili = TabellaRisultati(13, static_cast<int>(colonne.size()), this);
    QStringList intestazioni;
    for (const ColonnaMensile& c : colonne) intestazioni << QString::fromUtf8(c.intestazione);
    m_mensili->setHorizontalHeaderLabels(intestazioni);
    QStringList mesi;
    for (int m = 1; m <= 12; ++m) mesi << NomeMese(m);
    mesi << QStringLiteral("Anno");
    m_mensili->setVerticalHeaderLabels(mesi);
    m_mensili->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_mensili->horizontalHeader()->setMinimumSectionSize(60);
    ColonneAlContenuto(m_mensili);
    AdattaIntestazioni(m_mensili);
    layout->addWidget(m_mensili, 3);

    const std::vector<VoceAnnua>& voci = VociAnnue();
    // Three rows beyond the yearly entries are kept for EPi, EPacs and EPgl, which MostraRiga
    // writes after the entries.
    m_annui = TabellaRisultati(static_cast<int>(voci.size()) + 3, 2, this);
    m_annui->setHorizontalHeaderLabels({QStringLiteral("Valore annuo"), QString()});
    m_annui->verticalHeader()->hide();
    m_annui->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_annui->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_annui->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(m_annui, 2);

    auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Close, this);
    pulsanti->button(QDialogButtonBox::Close)->setText(QStringLiteral("Chiudi"));
    connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(pulsanti);

    // The first addItem made index 0 current before this connection existed, so the first row is
    // shown by the explicit call below; with an empty list that call returns at once.
    connect(m_righe, &QComboBox::currentIndexChanged, this, [this](int i) { MostraRiga(i); });
    MostraRiga(0);
    resize(1280, 680);
}

FinestraRisultati::~FinestraRisultati() = default;

const RisultatiRiga& FinestraRisultati::Riga(std::size_t indice) {
    std::optional<RisultatiRiga>& letta = m_lette[indice];
    // Only the first call reads and completes the row; later calls return the cached row, so
    // switching back to it computes nothing.
    if (!letta) {
        // The recalculation's queries under one shared lock.
        const db::LetturaUnica lettura(m_lavoro);
        RisultatiRiga r = LeggiRigaConIndici(m_calcolato, m_elenco[indice]);
        // When the stored figures are not those of the job, no recalculation is made, and the row
        // keeps only its stored figures with the note that says so.
        if (!m_calcolati) {
            m_avvisi[indice] = TestoRisultatiNonCalcolati();
        } else {
            // One calculation serves every row of the window; it is made here only when the
            // constructor received none.
            if (!m_calcolo) m_calcolo = std::make_unique<CalcoloRisultati>(m_lavoro, m_libreria);
            m_avvisi[indice] = m_calcolo->Completa(r);
        }
        letta = std::move(r);
    }
    return *letta;
}

void FinestraRisultati::MostraRiga(int indice) {
    // The check also covers -1, which the combo reports when it has no current item.
    if (indice < 0 || indice >= static_cast<int>(m_elenco.size())) return;
    const RisultatiRiga& r = Riga(static_cast<std::size_t>(indice));
    const QString& avviso = m_avvisi[static_cast<std::size_t>(indice)];
    m_avviso->setText(avviso);
    m_avviso->setVisible(!avviso.isEmpty());
    const std::vector<ColonnaMensile>& colonne = ColonneMensili();
    for (std::size_t c = 0; c < colonne.size(); ++c) {
        const int colonna = static_cast<int>(c);
        // Each setItem replaces the previous cell, which the table deletes; m runs from 0 to 12,
        // and 12 is the year row.
        for (std::size_t m = 0; m <= 12; ++m) m_mensili->setItem(static_cast<int>(m), colonna, CellaRisultato(TestoMensile(r, c, m)));
    }
    const std::vector<VoceAnnua>& voci = VociAnnue();
    // riga keeps counting past the yearly entries, so the three indices fill the rows added at
    // construction.
    int riga = 0;
    for (std::size_t v = 0; v < voci.size(); ++v, ++riga) {
        m_annui->setItem(riga, 0, CellaRisultato(DescrizioneAnnua(r, v), false));
        m_annui->setItem(riga, 1, CellaRisultato(voci[v].cifra.Testo(r.anno[v])));
    }
    const std::pair<const char*, const std::optional<double>*> indici[] = {
        {"EPi, riscaldamento", &r.EPi}, {"EPacs, acqua calda sanitaria", &r.EPacs}, {"EPgl, globale", &r.EPgl}};
    for (const auto& [nome, valore] : indici) {
        QString descrizione = QString::fromUtf8(nome);
        // With unit "X" the label reads "EPi, riscaldamento (X anno)"; the list of what is missing
        // is added only when the index has no value.
        if (!r.unitaEP.isEmpty()) descrizione += QStringLiteral(" (") + r.unitaEP + QStringLiteral(" anno)");
        if (!*valore && !r.mancaEP.isEmpty()) descrizione += QStringLiteral(" - manca: ") + r.mancaEP;
        m_annui->setItem(riga, 0, CellaRisultato(descrizione, false));
        // A row with a negative zone id shows the index cell blank.
        m_annui->setItem(riga++, 1, CellaRisultato(r.idZona < 0 ? QString() : FormattaFigura(Figura::Indice, *valore)));
    }
}

} // namespace bv::calc
