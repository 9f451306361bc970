/*
 * Modal dialog that asks for the range of zone numbers to print. The constructor reads the job's
 * lowest and highest zone numbers once into m_estremi, and gives each of the two fields a lookup
 * on the job's zone numbers. opzione locks or unlocks the fields and puts them back on those
 * bounds each time "Tutte" toggles. Conferma checks the range with ZoneDaStampare before
 * accepting, and ChiediIntervalloZone returns the range only when Tag is "v".
 */
#include "report/forms/frmSRTStpAtt.h"

#include "platform/campi/ubvText.h"
#include "platform/db/Campo.h"
#include "platform/ui/Ui.h"
#include "platform/ui/forms/GuidaFinestre.h"
#include "shell/modBvMain.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace bv {

frmSRTStpAtt::frmSRTStpAtt(db::Database& lavoro, db::Database* configurazione, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Stampa"));
    ui::ImpostaArgomentoGuida(this, ArgomentoHelp(QStringLiteral("3")));
    m_estremi = IntervalloZone(lavoro);
    auto* l = new QVBoxLayout(this);
    auto* fra = new QGroupBox(QStringLiteral("Zone da stampare"), this);
    l->addWidget(fra);
    auto* f = new QFormLayout(fra);
    optItemAll = new QRadioButton(QStringLiteral("Tutte"), fra);
    optItemAll->setObjectName(QStringLiteral("optItemAll"));
    optItemSel = new QRadioButton(QStringLiteral("Selezione"), fra);
    optItemSel->setObjectName(QStringLiteral("optItemSel"));
    auto* opz = new QHBoxLayout();
    opz->addWidget(optItemAll);
    opz->addWidget(optItemSel);
    f->addRow(opz);
    const char* etichette[2] = {"Da", "A"};
    for (int i = 0; i < 2; ++i) {
        txtDato[i] = new campi::ubvText(fra);
        txtDato[i]->setObjectName(QStringLiteral("txtDato%1").arg(i));
        txtDato[i]->setControltype(campi::ubvText::Intero);
        txtDato[i]->setFormato(QStringLiteral("0"));
        txtDato[i]->setNomeCampo(QString::fromLatin1(etichette[i]));
        // The zones of the job to choose from; the zone number is the value.
        txtDato[i]->ImpostaLista(QStringLiteral("ZoneCbo"), &lavoro,
                                 SqlNumeriZonaEmRom(), this,
                                 0, configurazione);
        f->addRow(QString::fromLatin1(etichette[i]), txtDato[i]);
    }
    auto* p = new QHBoxLayout();
    p->addStretch(1);
    cmdOK = new QPushButton(QStringLiteral("&Stampa"), this);
    cmdOK->setDefault(true);
    cmdAnnulla = new QPushButton(QStringLiteral("&Annulla"), this);
    p->addWidget(cmdOK);
    p->addWidget(cmdAnnulla);
    l->addLayout(p);

    optItemAll->setChecked(true);
    // Called by hand once, because setChecked ran before the toggled connection was made.
    opzione();
    // Only optItemAll is watched. Its toggled signal also fires when choosing "Selezione" unchecks
    // it, so both switches reach opzione.
    connect(optItemAll, &QRadioButton::toggled, this, [this] { opzione(); });
    connect(cmdOK, &QPushButton::clicked, this, &frmSRTStpAtt::Conferma);
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] {
        // Tag "x" tells ChiediIntervalloZone that the user gave up. Closing the window any other
        // way leaves Tag at its initial "x" too.
        Tag = QStringLiteral("x");
        reject();
    });
}

void frmSRTStpAtt::opzione() {
    const bool tutte = optItemAll->isChecked();
    const std::optional<int> estremi[2] = {m_estremi.primo, m_estremi.ultimo};
    for (int i = 0; i < 2; ++i) {
        txtDato[i]->setLocked(tutte);
        // When the job has no zone number, the field is left empty, and ZoneDaStampare then gives
        // nothing.
        txtDato[i]->SetValue(estremi[i] ? QVariant(*estremi[i]) : QVariant());
    }
}

// Each field must pass ControllaValore, hold a whole number and stay within 32767 in size, and the
// first must not be above the last. For example, 3 and 7 give {3, 7}; 7 and 3, or 2.5, give
// nothing; 4 and 4 are accepted.
std::optional<frmSRTStpAtt::Intervallo> frmSRTStpAtt::ZoneDaStampare() const {
    std::optional<int> v[2];
    for (int i = 0; i < 2; ++i) {
        if (!txtDato[i]->ControllaValore().isEmpty()) return std::nullopt;
        const std::optional<double> x = db::NumeroNoto(txtDato[i]->Value());
        if (!x || *x != std::floor(*x) || std::fabs(*x) > 32767) return std::nullopt;
        v[i] = static_cast<int>(*x);
    }
    if (*v[0] > *v[1]) return std::nullopt;
    return Intervallo{*v[0], *v[1]};
}

void frmSRTStpAtt::Conferma() {
    if (!ZoneDaStampare()) {
        ui::Messaggio(QStringLiteral("Intervallo di zone non valido: indicare il numero della prima e dell'ultima zona da stampare."),
                      QLatin1Char('!'));
        return;
    }
    Tag = QStringLiteral("v");
    accept();
}

std::optional<std::pair<int, int>> ChiediIntervalloZone(db::Database& lavoro, db::Database* configurazione, QWidget* parent) {
    frmSRTStpAtt scelta(lavoro, configurazione, parent);
    scelta.exec();
    // Only "&Stampa" sets Tag to "v", and it does so after ZoneDaStampare succeeded; the range is
    // still read again from the fields here.
    if (scelta.Tag != QLatin1String("v")) return std::nullopt;
    const std::optional<frmSRTStpAtt::Intervallo> i = scelta.ZoneDaStampare();
    if (!i) return std::nullopt;
    return std::make_pair(i->primo, i->ultimo);
}

} // namespace bv
