/*
 * Edits two weighting inputs of the job: one weight per opaque structure, in the fourth grid
 * column, and the factor that shares the building's losses among the zones. The constructor fills
 * the grid and the field from the job and keeps the text each showed in m_letti and
 * m_fattoreLetto. Salva, Modificato, accept and reject compare against those texts, so only edited
 * values are checked and written. After a kept write the reference texts are updated, so the
 * window counts as unchanged again.
 */
#include "calc/forms/FinestraPonderazione.h"

#include "calc/Ponderazione.h"
#include "calc/ErroreLavoro.h"
#include "calc/forms/FinestraModifiche.h"
#include "platform/num/Formato.h"
#include "platform/ui/Ui.h"
#include "platform/ui/forms/GuidaFinestre.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace bv::calc {

namespace {

// A missing weight shows as an empty text, which the labels read as 1.
QString TestoPeso(const std::optional<double>& n) { return n ? FormattaNumero(*n, QString()) : QString(); }

// A typed weight: missing for an empty text; the message when it is no number above 0.
QString LeggiPeso(const QString& testo, const QString& nome, std::optional<double>& valore) {
    const NumeroDigitato n = LeggiNumeroDigitato(testo);
    QString errore = MessaggioNumeroDigitato(n, nome, false);
    if (!errore.isEmpty()) return errore;
    // An empty text is no error: the value is reset to missing.
    if (n.esito == NumeroDigitato::Vuoto) {
        valore.reset();
        return {};
    }
    // The test is negated so that any value not above zero fails, e.g. 0 or -2 give the message.
    if (!(n.valore > 0)) return QStringLiteral("Il valore di \"") + nome + QStringLiteral("\" deve essere maggiore di zero.");
    valore = n.valore;
    return {};
}

} // namespace

FinestraPonderazione::FinestraPonderazione(db::Database& lavoro, QWidget* padre) : QDialog(padre), m_lavoro(lavoro) {
    setWindowTitle(QStringLiteral("Ponderazione"));
    ui::ImpostaArgomentoGuida(this, QStringLiteral("PONDERAZIONE.htm"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Peso delle strutture opache nelle verifiche di trasmittanza media delle zone "
                                                "(vuoto: 1)"),
                                 this));
    m_strutture = new QTableWidget(0, 4, this);
    m_strutture->setHorizontalHeaderLabels(
        {QStringLiteral("Struttura"), QStringLiteral("Descrizione"), QStringLiteral("U (W/m²K)"), QStringLiteral("Peso")});
    m_strutture->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_strutture->verticalHeader()->hide();
    layout->addWidget(m_strutture, 1);

    const std::vector<PesoStruttura> strutture = LeggiPesiStrutture(m_lavoro);
    m_strutture->setRowCount(static_cast<int>(strutture.size()));
    for (std::size_t i = 0; i < strutture.size(); ++i) {
        const int riga = static_cast<int>(i);
        const PesoStruttura& s = strutture[i];
        // m_codici runs parallel to the rows and gives the structure each row's weight is written
        // for.
        m_codici.push_back(s.codice);
        const auto fissa = [&](int colonna, const QString& testo, bool numero) {
            auto* c = new QTableWidgetItem(testo);
            // Without Qt::ItemIsEditable the first three columns are read-only; only the weight
            // cell can be typed in.
            c->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (numero) c->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_strutture->setItem(riga, colonna, c);
        };
        fissa(0, s.struttura, false);
        fissa(1, s.descrizione, false);
        fissa(2, FormattaNd(s.U, 3), true);
        auto* peso = new QTableWidgetItem(TestoPeso(s.peso));
        peso->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_strutture->setItem(riga, 3, peso);
        // The text shown at reading is the reference: a cell counts as changed only when its
        // trimmed text differs from it.
        m_letti.push_back(peso->text());
    }

    auto* form = new QFormLayout;
    m_fattore = new QLineEdit(this);
    m_fattore->setAlignment(Qt::AlignRight);
    m_fattore->setMaximumWidth(110);
    m_fattoreLetto = TestoPeso(LeggiFattoreRipartizione(m_lavoro));
    m_fattore->setText(m_fattoreLetto);
    form->addRow(QStringLiteral("&Fattore di ripartizione delle dispersioni dell'edificio sulle zone (vuoto: 1):"), m_fattore);
    layout->addLayout(form);

    auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    pulsanti->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
    pulsanti->button(QDialogButtonBox::Ok)->setAutoDefault(false);
    pulsanti->button(QDialogButtonBox::Cancel)->setAutoDefault(false);
    pulsanti->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(pulsanti, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pulsanti, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(pulsanti);
    resize(760, 520);
    // Ctrl+S writes without closing, after SalvaConCtrlS has taken any value still being typed in
    // a cell.
    SalvaConCtrlS(this, [this] { Salva(); });
}

QString FinestraPonderazione::Salva() {
    std::vector<std::pair<qlonglong, std::optional<double>>> pesi;
    // An empty outer optional means the factor was not edited and is left alone; an empty inner
    // one means it was cleared to missing.
    std::optional<std::optional<double>> fattore;
    QString errore;
    // The loop stops at the first refused weight and makes its cell current for correction; rows
    // whose text is unchanged are skipped without checking.
    for (int i = 0; i < m_strutture->rowCount() && errore.isEmpty(); ++i) {
        const QString testo = m_strutture->item(i, 3)->text().trimmed();
        if (testo == m_letti[static_cast<std::size_t>(i)]) continue;
        std::optional<double> valore;
        errore = LeggiPeso(testo, QStringLiteral("Peso della struttura ") + m_strutture->item(i, 0)->text(), valore);
        if (!errore.isEmpty()) m_strutture->setCurrentCell(i, 3);
        else pesi.emplace_back(m_codici[static_cast<std::size_t>(i)], valore);
    }
    if (errore.isEmpty() && m_fattore->text().trimmed() != m_fattoreLetto) {
        std::optional<double> valore;
        errore = LeggiPeso(m_fattore->text().trimmed(), QStringLiteral("Fattore di ripartizione"), valore);
        if (!errore.isEmpty()) m_fattore->setFocus(Qt::OtherFocusReason);
        else fattore = valore;
    }
    // Nothing is written when any typed value was refused.
    if (errore.isEmpty()) {
        errore = SalvaPonderazione(m_lavoro, pesi, fattore);
        if (!errore.isEmpty()) errore = QStringLiteral("Errore scrittura dati.\n") + ErroreLavoro(errore);
    }
    if (!errore.isEmpty()) {
        ui::Messaggio(errore, QLatin1Char('x'));
        // The window stays open with the texts as typed, and the returned message tells accept and
        // reject not to close.
        return errore;
    }
    // On success the typed texts become the new reference, so Modificato turns false and a second
    // Salva passes no weight.
    for (int i = 0; i < m_strutture->rowCount(); ++i) m_letti[static_cast<std::size_t>(i)] = m_strutture->item(i, 3)->text().trimmed();
    m_fattoreLetto = m_fattore->text().trimmed();
    return {};
}

void FinestraPonderazione::accept() {
    if (Salva().isEmpty()) QDialog::accept();
}

bool FinestraPonderazione::Modificato() const {
    for (int i = 0; i < m_strutture->rowCount(); ++i)
        if (m_strutture->item(i, 3)->text().trimmed() != m_letti[static_cast<std::size_t>(i)]) return true;
    return m_fattore->text().trimmed() != m_fattoreLetto;
}

void FinestraPonderazione::reject() {
    // Leaving with edited values asks first, and the save offered there lets the window close only
    // when Salva keeps the values.
    if (ui::PuoUscire(Modificato(), QStringLiteral("alla ponderazione"), [this] { return Salva().isEmpty(); })) QDialog::reject();
}

} // namespace bv::calc
