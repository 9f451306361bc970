/*
 * Shows the job's elevation elements or its volumes with the building's totals, read-only, in
 * tables built from lists of columns. "Ricalcola" runs the matching building routine, which writes
 * each of its steps to the job through a callback; the tables are then read again. Each column
 * list says whether a column holds text or a number with a given count of decimals, and RigaVista
 * fills a row by taking the text and number values in that order. The totals table exists only in
 * the volumes view, and Carica fills it only when it is there.
 */
#include "calc/forms/FinestraProspettiVolumi.h"

#include "calc/ProspettiVolumi.h"
#include "calc/forms/IntestazioniAdattate.h"
#include "calc/ErroreLavoro.h"
#include "platform/db/Database.h"
#include "platform/db/Dati.h"
#include "platform/num/Formato.h"
#include "platform/ui/Ui.h"
#include "platform/ui/forms/GuidaFinestre.h"
#include "site/importa/ProspettiEdificio.h"
#include "site/importa/VolumiEdificio.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace bv::calc {

namespace {

// A column shown: its heading and its decimals (-1: text).
struct ColonnaVista {
    const char* intestazione;
    int decimali;
};

// Carica passes three texts and four numbers for each element. They come in the order of the
// column kinds here, so moving a column means reordering those lists too.
const std::vector<ColonnaVista>& ColonneProspetti() {
    static const std::vector<ColonnaVista> c{{"Prospetto", -1}, {"T int. (°C)", 1}, {"N.", 0},     {"Elemento", -1},
                                             {"Orientamento", -1}, {"Superficie (m²)", 2}, {"Ombreggiamento", 0}};
    return c;
}

// One text (the description) and eight numbers, in column order, as Carica passes them for each
// volume.
const std::vector<ColonnaVista>& ColonneVolumi() {
    static const std::vector<ColonnaVista> c{{"N.", 0},
                                             {"Descrizione", -1},
                                             {"T int. (°C)", 1},
                                             {"Zone", 0},
                                             {"Volume lordo (m³)", 2},
                                             {"Volume netto (m³)", 2},
                                             {"Superficie in pianta (m²)", 2},
                                             {"Apporti (W/m²)", 2},
                                             {"Ricambi (1/h)", 2}};
    return c;
}

// Each entry pairs a member of the totals with its heading. The array's order gives the row order,
// and its size gives the totals table's row count.
const std::pair<std::optional<double> TotaliVolumiEdificio::*, const char*> kTotali[] = {
    {&TotaliVolumiEdificio::volumeLordo, "Volume lordo riscaldato (m³)"},
    {&TotaliVolumiEdificio::volumeNetto, "Volume netto riscaldato (m³)"},
    {&TotaliVolumiEdificio::superficiePiantaLorda, "Superficie in pianta lorda (m²)"},
    {&TotaliVolumiEdificio::superficiePiantaNetta, "Superficie in pianta netta (m²)"},
    {&TotaliVolumiEdificio::altezzaMedia, "Altezza media (m)"},
    {&TotaliVolumiEdificio::superficieEstLorda, "Superficie disperdente lorda (m²)"},
    {&TotaliVolumiEdificio::superficieDispNetta, "Superficie disperdente netta (m²)"},
    {&TotaliVolumiEdificio::superficieInvolucro, "Superficie dell'involucro (m²)"},
};

// Cells can be enabled and selected but have no editable flag, so their text can be selected and
// never changed in place.
QTableWidgetItem* CellaTestoVista(const QString& testo) {
    auto* c = new QTableWidgetItem(testo);
    c->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return c;
}

QTableWidgetItem* CellaNumeroVista(const std::optional<double>& v, int decimali) {
    auto* c = CellaTestoVista(FormattaNd(v, decimali));
    c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

// One row of the table: its cells, as the columns shown give them.
void RigaVista(QTableWidget* t, int riga, const std::vector<ColonnaVista>& colonne, const std::vector<QString>& testi,
               const std::vector<std::optional<double>>& numeri) {
    // There are two cursors, one over the texts and one over the numbers, and each column takes
    // from only one of them. For example, "Elemento" is the fourth elevation column but takes
    // testi[1], because only "Prospetto" came before it among the text columns. The indexes are
    // not checked, so each list must hold one value per column of its kind.
    std::size_t it = 0, in = 0;
    for (std::size_t c = 0; c < colonne.size(); ++c)
        t->setItem(riga, static_cast<int>(c),
                   colonne[c].decimali < 0 ? CellaTestoVista(testi[it++]) : CellaNumeroVista(numeri[in++], colonne[c].decimali));
}

QTableWidget* TabellaVista(const std::vector<ColonnaVista>& colonne, QWidget* padre) {
    // The table starts with no rows; Carica sets the row count each time it reads the job.
    auto* t = new QTableWidget(0, static_cast<int>(colonne.size()), padre);
    QStringList intestazioni;
    for (const ColonnaVista& c : colonne) intestazioni << QString::fromUtf8(c.intestazione);
    t->setHorizontalHeaderLabels(intestazioni);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // With this off, Tab moves on from the table to the next widget.
    t->setTabKeyNavigation(false);
    t->verticalHeader()->hide();
    ColonneAlContenuto(t);
    AdattaIntestazioni(t);
    return t;
}

} // namespace

FinestraProspettiVolumi::FinestraProspettiVolumi(db::Database& lavoro, Vista vista, QWidget* padre)
    : QDialog(padre), m_lavoro(lavoro), m_vista(vista) {
    const bool volumi = vista == Vista::Volumi;
    setWindowTitle(volumi ? QStringLiteral("Volumi dell'edificio") : QStringLiteral("Prospetti dell'edificio"));
    ui::ImpostaArgomentoGuida(this, volumi ? QStringLiteral("VOLUMI.htm") : QStringLiteral("PROSPETTI.htm"));
    auto* layout = new QVBoxLayout(this);
    m_righe = TabellaVista(volumi ? ColonneVolumi() : ColonneProspetti(), this);
    layout->addWidget(m_righe, 3);
    if (volumi) {
        // Column 0 stretches to hold the names, and column 1 holds the value with two decimals.
        m_totali = new QTableWidget(static_cast<int>(std::size(kTotali)), 2, this);
        m_totali->setHorizontalHeaderLabels({QStringLiteral("Totali dell'edificio"), QString()});
        m_totali->setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_totali->setTabKeyNavigation(false);
        m_totali->verticalHeader()->hide();
        m_totali->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        // With the height fixed below, all eight rows fit, so no scroll bar is needed.
        m_totali->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_totali->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Every total in sight, the envelope surface last: the table takes the height of its
        // rows and the rows' table above takes what is left.
        m_totali->setFixedHeight(m_totali->horizontalHeader()->sizeHint().height() +
                                 m_totali->rowCount() * m_totali->verticalHeader()->defaultSectionSize() +
                                 2 * m_totali->frameWidth());
        layout->addWidget(m_totali, 0);
    }
    auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Close, this);
    pulsanti->button(QDialogButtonBox::Close)->setText(QStringLiteral("Chiudi"));
    auto* ricalcola = pulsanti->addButton(QStringLiteral("&Ricalcola"), QDialogButtonBox::ActionRole);
    // Without auto-default, the button does not become the default when it gets focus, so Enter
    // does not start a rewrite of the job.
    ricalcola->setAutoDefault(false);
    connect(ricalcola, &QPushButton::clicked, this, [this] { Ricalcola(); });
    // "Chiudi" is the box's reject role, so it simply closes the dialog.
    connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(pulsanti);
    // Runs only once both tables exist, since Carica fills both of them.
    Carica();
    resize(1000, 600);
}

void FinestraProspettiVolumi::Carica() {
    if (m_vista == Vista::Volumi) {
        const std::vector<VolumeEdificio> volumi = LeggiVolumiEdificio(m_lavoro);
        // Resizing drops any rows left from an earlier read, and setItem deletes the item it
        // replaces, so calling Carica again after Ricalcola leaves no stale cells.
        m_righe->setRowCount(static_cast<int>(volumi.size()));
        for (std::size_t i = 0; i < volumi.size(); ++i) {
            const VolumeEdificio& v = volumi[i];
            RigaVista(m_righe, static_cast<int>(i), ColonneVolumi(), {v.descrizione},
                      {v.numero, v.tempInterna, v.zone, v.volumeLordo, v.volumeNetto, v.superficiePianta, v.apporti, v.ricambi});
        }
    } else {
        const std::vector<ElementoProspetto> elementi = LeggiElementiProspetti(m_lavoro);
        m_righe->setRowCount(static_cast<int>(elementi.size()));
        for (std::size_t i = 0; i < elementi.size(); ++i) {
            const ElementoProspetto& e = elementi[i];
            RigaVista(m_righe, static_cast<int>(i), ColonneProspetti(), {e.prospetto, e.elemento, e.orientamento},
                      {e.tempInterna, e.progressivo, e.superficie, e.ombreggiamento});
        }
    }
    if (!m_totali) return;
    const TotaliVolumiEdificio totali = LeggiTotaliVolumiEdificio(m_lavoro);
    int i = 0;
    for (const auto& [campo, nome] : kTotali) {
        m_totali->setItem(i, 0, CellaTestoVista(QString::fromUtf8(nome)));
        // Reads the optional member through its pointer; every total shows two decimals.
        m_totali->setItem(i, 1, CellaNumeroVista(totali.*campo, 2));
        ++i;
    }
}

QString FinestraProspettiVolumi::Ricalcola() {
    QString errore;
    // Runs one write step. It returns false when the step succeeded. On an error it keeps the
    // message, with the step's own text on the line above the job's error when the step has one,
    // shows it, and returns true.
    const auto esegui = [this, &errore](const PassoScrittura& p) {
        const QString e = db::EseguiComandoCoperto(m_lavoro, p.Sql, p.Righe);
        if (e.isEmpty()) return false;
        errore = p.Messaggio.isEmpty() ? ErroreLavoro(e) : p.Messaggio + QLatin1Char('\n') + ErroreLavoro(e);
        ui::Messaggio(errore, QLatin1Char('x'));
        return true;
    };
    const bool fatto = m_vista == Vista::Volumi ? CalcVolumiEdificio(m_lavoro, esegui) : CalcProspettiEdificio(m_lavoro, esegui);
    // The routine failed without any step reporting an error, so a generic message is shown in its
    // place.
    if (!fatto && errore.isEmpty()) {
        errore = QStringLiteral("Errore scrittura dati.");
        ui::Messaggio(errore, QLatin1Char('x'));
    }
    // Reads the job again even after a failure, so the tables show what it now holds. The returned
    // value is empty only when no error was recorded.
    Carica();
    return errore;
}

} // namespace bv::calc
