/*
 * Shows and edits the exposure coefficients of the eight orientations in the user library, laid
 * out as a compass rose. The constructor builds the fields and then calls CaricaDati, which fills
 * them and records the texts shown in m_letti. reject compares the fields with m_letti and asks
 * before changes are lost. SalvaDati checks every field's limits before it writes all eight values
 * at once. Predefiniti only fills the fields, so nothing is written until OK or the save offered
 * on exit.
 */
#include "site/forms/frmS00Esposiz.h"

#include "platform/ui/UscitaModifiche.h"

#include "platform/ui/forms/TastoGuida.h"
#include "platform/campi/ubvText.h"
#include "platform/db/Db.h"
#include "platform/ui/Ui.h"
#include "shell/Programma.h"
#include "shell/clsBvMain.h"
#include "shell/modBvMain.h"
#include "site/edificio/RicambiAria.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace bv {

frmS00Esposiz::frmS00Esposiz(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Coefficienti di esposizione"));
    setObjectName(QStringLiteral("frmS00Esposiz"));
    auto* colonna = new QVBoxLayout(this);
    auto* rosa = new QGridLayout();
    // Compass layout: north on top, east on the right (row and column of each field's caption).
    namespace ce = CampiEsposizione;
    // Indexed by field number, not screen order: each entry is the grid cell of the caption, and
    // the field goes one row below it, so Nord at (0, 2) has its field at (1, 2).
    std::array<std::pair<int, int>, 8> posto{};
    posto[ce::NordOvest] = {0, 0};
    posto[ce::Nord] = {0, 2};
    posto[ce::NordEst] = {0, 4};
    posto[ce::Ovest] = {2, 0};
    posto[ce::Est] = {2, 4};
    posto[ce::SudOvest] = {4, 0};
    posto[ce::Sud] = {4, 2};
    posto[ce::SudEst] = {4, 4};
    for (const auto& o : OrientamentiEsposizione()) {
        const auto i = static_cast<std::size_t>(o.Campo);
        auto* t = new campi::ubvText(this);
        t->setObjectName(QStringLiteral("txtForm_%1").arg(o.Campo));
        t->setControltype(campi::ubvText::Decimale);
        t->setFormato(QStringLiteral("0.00"));
        // Each coefficient must lie between 1 and 5, and SalvaDati refuses to write while any
        // field is outside that range.
        t->ImpostaLimiti(1, 5);
        t->setMaxlength(6);
        txtForm[i] = t;
        rosa->addWidget(new QLabel(QString::fromUtf8(o.Caption), this), posto[i].first, posto[i].second, Qt::AlignCenter);
        rosa->addWidget(t, posto[i].first + 1, posto[i].second);
    }
    colonna->addLayout(rosa);
    auto* pulsanti = new QHBoxLayout();
    cmdDef = new QPushButton(QStringLiteral("&Predefiniti"), this);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdAnnulla = new QPushButton(QStringLiteral("&Annulla"), this);
    pulsanti->addWidget(cmdDef);
    pulsanti->addStretch(1);
    pulsanti->addWidget(cmdOK);
    pulsanti->addWidget(cmdAnnulla);
    colonna->addLayout(pulsanti);
    for (QPushButton* b : {cmdDef, cmdOK, cmdAnnulla}) b->setAutoDefault(false);
    // Enter in a field confirms the coefficients.
    cmdOK->setDefault(true);
    connect(cmdDef, &QPushButton::clicked, this, &frmS00Esposiz::cmdDef_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        if (SalvaDati()) accept();
    });
    CaricaDati();
}

void frmS00Esposiz::CaricaDati() {
    db::Database& libreria = App().conLib;
    if (!libreria.Aperto()) return;
    std::array<double, 8> valori{};
    // A negative value marks a coefficient the read did not supply, and that field is left empty
    // rather than showing 0.
    valori.fill(-1);
    LeggiCoeffEsposizione(libreria, valori);
    for (std::size_t i = 0; i < valori.size(); ++i)
        if (valori[i] >= 0) txtForm[i]->SetValue(valori[i]);
    // Taken after the values are set, so a field the user has not touched never counts as changed
    // in reject.
    for (std::size_t i = 0; i < txtForm.size(); ++i) m_letti[i] = txtForm[i]->Text();
}

void frmS00Esposiz::reject() {
    bool modificato = false;
    for (std::size_t i = 0; i < txtForm.size(); ++i) modificato = modificato || txtForm[i]->Text() != m_letti[i];
    if (ui::PuoUscire(modificato, QStringLiteral("ai coefficienti di esposizione"), [this] { return SalvaDati(); })) QDialog::reject();
}

bool frmS00Esposiz::SalvaDati() {
    // Checks in field-number order (NE first), not screen order, and stops at the first field out
    // of limits, leaving the dialog open with focus on that field.
    for (auto* t : txtForm) {
        const QString errore = t->ControllaLimiti();
        if (!errore.isEmpty()) {
            ui::Messaggio(errore, QLatin1Char('!'));
            t->setFocus();
            return false;
        }
    }
    std::array<double, 8> valori{};
    for (std::size_t i = 0; i < valori.size(); ++i) valori[i] = txtForm[i]->Numero();
    const QString errore = SalvaCoeffEsposizione(App().conLib, valori);
    if (!errore.isEmpty()) ui::Messaggio(errore, QLatin1Char('x'));
    return true; // closed in any case
}

void frmS00Esposiz::cmdDef_Click() {
    // Only the fields change; nothing is written here, and reject will treat the defaults as a
    // change.
    for (const auto& o : OrientamentiEsposizione()) txtForm[static_cast<std::size_t>(o.Campo)]->SetValue(o.Predefinito);
}

void frmS00Esposiz::keyPressEvent(QKeyEvent* evento) {
    // The help key opens topic 2 of the help file; every other key, Esc included, gets the
    // dialog's normal handling.
    if (ui::TastoGuida(evento, [] { ui::ApriGuida(App().PathHelp + App().FileHelp, ArgomentoHelp(QStringLiteral("2"))); }))
        return;
    QDialog::keyPressEvent(evento);
}

} // namespace bv
