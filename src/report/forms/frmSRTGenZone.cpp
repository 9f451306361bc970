/*
 * Builds a checkable, full-row list of zones, filled from SqlGeneratoriZone over the job database.
 * It adds buttons that tick or untick every row, plus OK and Annulla buttons that set Tag before
 * closing. Callers read ZoneScelte after exec.
 */
#include "report/forms/frmSRTGenZone.h"

#include "platform/controls/Lista.h"
#include "platform/controls/clsCtrl.h"
#include "platform/core/ErroreRun.h"
#include "platform/db/Dati.h"
#include "platform/ui/Ui.h"
#include "report/relazione/ElenchiRelazione.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace bv {

frmSRTGenZone::frmSRTGenZone(db::Database& lavoro, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Generatori delle zone"));
    auto* l = new QVBoxLayout(this);
    lvwZone = new ctrl::Lista(this);
    lvwZone->ImpostaCaselle(true);
    lvwZone->ImpostaRigaIntera(true);
    l->addWidget(lvwZone, 1);
    auto* p = new QHBoxLayout();
    auto* tutto = new QPushButton(QStringLiteral("&Seleziona tutto"), this);
    auto* niente = new QPushButton(QStringLiteral("&Deseleziona tutto"), this);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdAnnulla = new QPushButton(QStringLiteral("&Annulla"), this);
    p->addWidget(tutto);
    p->addWidget(niente);
    p->addStretch(1);
    p->addWidget(cmdOK);
    p->addWidget(cmdAnnulla);
    l->addLayout(p);
    ctrl::clsCtrl c;
    try {
        // A read failure is shown, but the dialog is still built and opens with the list as filled
        // so far.
        c.RiempiLista(*lvwZone, SqlGeneratoriZone(), &lavoro, QString(), QStringLiteral("x"), 1);
    } catch (const ErroreRun& e) {
        ui::Messaggio(e.descrizione(), QLatin1Char('x'));
    }
    // spunta captures this; each button's connection keeps its own copy of it.
    const auto spunta = [this](bool si) {
        for (int i = 0; i < lvwZone->ContaElementi(); ++i) lvwZone->ImpostaSpunta(i, si);
    };
    connect(tutto, &QPushButton::clicked, this, [spunta] { spunta(true); });
    connect(niente, &QPushButton::clicked, this, [spunta] { spunta(false); });
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        Tag = QStringLiteral("v");
        accept();
    });
    // A double click goes through OK, so it also sets Tag to "v" and accepts.
    connect(lvwZone, &ctrl::Lista::DblClick, cmdOK, &QPushButton::click);
    // Escape and the title-bar close call reject directly and leave Tag as it was.
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] {
        Tag = QStringLiteral("x");
        reject();
    });
}

// A ticked row with no record keys is skipped. Otherwise the row's first key, read as an integer,
// is taken as the zone id.
QList<long> frmSRTGenZone::ZoneScelte() const {
    QList<long> zone;
    for (int i = 0; i < lvwZone->ContaElementi(); ++i)
        if (lvwZone->Spuntato(i) && !lvwZone->ChiaviRecord(i).isEmpty())
            zone.append(static_cast<long>(lvwZone->ChiaviRecord(i).front().toLongLong()));
    return zone;
}

} // namespace bv
