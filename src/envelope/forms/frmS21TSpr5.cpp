/*
 * Runs the b factor dialog: the list of factors from the configuration archive, the typed field,
 * and OK and Annulla. Every reading goes through LeggiFattore, which prefers the typed text over
 * the selected row and sends either one to NellIntervallo for the 0..1 check. Fattore and
 * ControllaFattore are the two halves of that one reading, taken with the same arguments. Conferma
 * either shows the message and moves the focus, or sets the tag and accepts.
 */
#include "envelope/forms/frmS21TSpr5.h"

#include "envelope/ListeStruttura.h"
#include "platform/campi/ubvText.h"
#include "platform/db/Database.h"
#include "platform/num/Formato.h"
#include "platform/num/Numeri.h"
#include "platform/ui/Ui.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace bv {

namespace {

// The factor OK takes, or the message that refuses it.
struct LetturaFattore {
    // Each path fills either the value with an empty message, or the message with no value.
    std::optional<double> valore;
    QString errore;
};

LetturaFattore NellIntervallo(double b) {
    // isfinite rejects NaN and infinities; both bounds are allowed, so 0 and 1 pass and 1.2 is
    // refused.
    if (!std::isfinite(b) || b < 0 || b > 1) return {std::nullopt, MessaggioFattoreBNonValido()};
    return {b, {}};
}

// The factor typed (read as the number fields read it) when there is one, else the code of the
// selected row (written with the decimal point, as the archive's rows are); elenco tells
// whether the list offers any row.
LetturaFattore LeggiFattore(const QString& digitato, const QTreeWidgetItem* selezionato, bool elenco) {
    const QString testo = digitato.trimmed();
    // Typed text wins even when a row is selected.
    if (!testo.isEmpty()) {
        const NumeroDigitato n = LeggiNumeroDigitato(testo);
        // An ambiguous number gets its own message naming the field "b"; any other text that is
        // not a number gets the generic one.
        if (n.esito == NumeroDigitato::Ambiguo) return {std::nullopt, MessaggioNumeroDigitato(n, QStringLiteral("b"), false)};
        if (n.esito != NumeroDigitato::Numero) return {std::nullopt, MessaggioFattoreBNonValido()};
        return NellIntervallo(n.valore);
    }
    // With nothing typed and no row selected, the message depends on whether the list offers any
    // rows.
    if (!selezionato) return {std::nullopt, MessaggioFattoreBMancante(elenco)};
    const QString codice = selezionato->text(0).trimmed();
    double b = 0;
    // The row's code must be numeric text that also converts; otherwise the generic message is
    // given.
    if (!TestoNumerico(codice) || !TestoInNumero(codice, b)) return {std::nullopt, MessaggioFattoreBNonValido()};
    return NellIntervallo(b);
}

} // namespace

QString MessaggioFattoreBNonValido() {
    return QStringLiteral("Coefficiente b non valido: inserire un valore compreso tra 0 e 1.");
}

QString MessaggioFattoreBMancante(bool elenco) {
    return elenco ? QStringLiteral("Coefficiente b mancante: selezionarlo nell'elenco o inserirne il valore, compreso tra 0 e 1.")
                  : QStringLiteral("Coefficiente b mancante: inserire un valore compreso tra 0 e 1.");
}

frmS21TSpr5::frmS21TSpr5(db::Database* configurazione, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmS21TSpr5"));
    setWindowTitle(QStringLiteral("Coefficiente di correzione b secondo UNI/TS 11300-1 - prospetto 5"));
    Tag = QStringLiteral("x");
    auto* layout = new QVBoxLayout(this);
    lvwForm = new QTreeWidget(this);
    lvwForm->setObjectName(QStringLiteral("lvwForm"));
    lvwForm->setColumnCount(2);
    lvwForm->setHeaderLabels({QStringLiteral("b"), QStringLiteral("Ambiente confinante")});
    lvwForm->setRootIsDecorated(false);
    lvwForm->setWordWrap(true);
    lvwForm->header()->setStretchLastSection(true);
    layout->addWidget(lvwForm);

    // The factor typed: the field "b" with its caption and a note on its range.
    txtB = new campi::ubvText(this);
    txtB->setObjectName(QStringLiteral("txtB"));
    // The field takes decimals and holds at most 12 characters.
    txtB->setControltype(campi::ubvText::Decimale);
    txtB->setMaxlength(12);
    txtB->setNomeCampo(QStringLiteral("b"));
    auto* riga = new QHBoxLayout;
    lblB = new QLabel(QStringLiteral("b"), this);
    lblB->setObjectName(QStringLiteral("lblB"));
    lblB->setBuddy(txtB);
    riga->addWidget(lblB);
    riga->addWidget(txtB);
    lblNota = new QLabel(QStringLiteral("valore compreso tra 0 e 1, da inserire se l'elenco non ne riporta uno adatto"), this);
    lblNota->setObjectName(QStringLiteral("lblNota"));
    lblNota->setWordWrap(true);
    riga->addWidget(lblNota, 1);
    layout->addLayout(riga);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch(1);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdAnnulla = new QPushButton(QStringLiteral("&Annulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    // Both buttons have autoDefault off, so only OK, made default below, answers Enter.
    for (QPushButton* b : {cmdOK, cmdAnnulla}) {
        b->setAutoDefault(false);
        pulsanti->addWidget(b);
    }
    // Enter in the field confirms the factor typed.
    cmdOK->setDefault(true);
    layout->addLayout(pulsanti);
    resize(640, 360);

    // A null or closed configuration leaves the list empty, and the factor then has to be typed.
    if (configurazione && configurazione->Aperto()) {
        for (const FattoreB& f : LeggiFattoriB(*configurazione)) {
            auto* elemento = new QTreeWidgetItem(lvwForm);
            elemento->setText(0, f.Codice);
            elemento->setText(1, f.Descrizione);
            // The tooltip shows the whole description, which can be wider than its column.
            elemento->setToolTip(1, elemento->text(1));
        }
    }
    lvwForm->resizeColumnToContents(0);
    setTabOrder(lvwForm, txtB);
    // Nothing to choose from: the factor is typed.
    if (lvwForm->topLevelItemCount() == 0) txtB->setFocus();
    connect(cmdOK, &QPushButton::clicked, this, &frmS21TSpr5::Conferma);
    connect(cmdAnnulla, &QPushButton::clicked, this, &frmS21TSpr5::Annulla);
    // The typed field is cleared first; otherwise its text would win over the row that was
    // double-clicked.
    connect(lvwForm, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* e) {
        if (!e) return;
        txtB->SetText(QString());
        lvwForm->setCurrentItem(e);
        e->setSelected(true);
        Conferma();
    });
}

const QTreeWidgetItem* frmS21TSpr5::rigaSelezionata() const {
    const QTreeWidgetItem* e = lvwForm->currentItem();
    // A current item that is not selected counts as no row.
    return e && e->isSelected() ? e : nullptr;
}

QString frmS21TSpr5::TestoSelezionato() const {
    const QString digitato = txtB->Text().trimmed();
    // The typed text is returned as it is, without checks, so "abc" comes back unchanged.
    if (!digitato.isEmpty()) return digitato;
    const QTreeWidgetItem* e = rigaSelezionata();
    return e ? e->text(0) : QString();
}

std::optional<double> frmS21TSpr5::Fattore() const {
    return LeggiFattore(txtB->Text(), rigaSelezionata(), lvwForm->topLevelItemCount() > 0).valore;
}

QString frmS21TSpr5::ControllaFattore() const {
    return LeggiFattore(txtB->Text(), rigaSelezionata(), lvwForm->topLevelItemCount() > 0).errore;
}

bool frmS21TSpr5::SelezionaFattore(const QString& fattore) {
    for (int i = 0; i < lvwForm->topLevelItemCount(); ++i) {
        QTreeWidgetItem* e = lvwForm->topLevelItem(i);
        // The match is on the exact text, so "0.5" does not match a row coded "0.50".
        if (e->text(0) == fattore) {
            lvwForm->setCurrentItem(e);
            e->setSelected(true);
            return true;
        }
    }
    return false;
}

void frmS21TSpr5::Conferma() {
    const QString errore = ControllaFattore();
    if (!errore.isEmpty()) {
        ui::Messaggio(errore, QLatin1Char('!'));
        // Back where the factor is to be given: the field when something is typed there or
        // the list offers nothing, else the list.
        if (!txtB->Text().trimmed().isEmpty() || lvwForm->topLevelItemCount() == 0) {
            txtB->setFocus();
            // The text is selected so that typing replaces the refused value.
            txtB->Editor()->selectAll();
        } else {
            lvwForm->setFocus();
        }
        return;
    }
    // The tag becomes "v" only once a factor has passed the check.
    Tag = QStringLiteral("v");
    accept();
}

void frmS21TSpr5::Annulla() { reject(); }

} // namespace bv
