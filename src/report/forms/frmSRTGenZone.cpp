#include "report/forms/frmSRTGenZone.h"

#include "platform/controls/Lista.h"
#include "platform/controls/clsCtrl.h"
#include "platform/core/ErroreRun.h"
#include "platform/db/Dati.h"
#include "platform/ui/Ui.h"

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
        c.RiempiLista(*lvwZone,
                      QStringLiteral("SELECT Zone.ID_ZONA, NR_ZONA, DESCRIZIONE, PN, CASE GEN_SCELTO WHEN 1 THEN 'Caldaia' "
                                     "WHEN 2 THEN 'Generatore aria calda' WHEN 3 THEN 'Pompa di calore' WHEN 4 THEN 'Tabellato' "
                                     "WHEN 5 THEN 'Cald.condensazione' ELSE '' END AS GEN, CASE WHEN GEN_CON_ACS<>0 THEN "
                                     "'Riscald.+ACS' ELSE 'Riscaldamento' END AS USO, CASE WHEN GEN_SCELTO=2 THEN 'Aria' ELSE "
                                     "'Acqua' END AS FLUIDO FROM Rendimenti INNER JOIN Zone ON Rendimenti.ID_ZONA=Zone.ID_ZONA "
                                     "WHERE Zone.ID_ZONA>0 ORDER BY NR_ZONA"),
                      &lavoro, QString(), QStringLiteral("x"), 1);
    } catch (const ErroreRun& e) {
        ui::Messaggio(e.descrizione(), QLatin1Char('x'));
    }
    const auto spunta = [this](bool si) {
        for (int i = 0; i < lvwZone->ContaElementi(); ++i) lvwZone->ImpostaSpunta(i, si);
    };
    connect(tutto, &QPushButton::clicked, this, [spunta] { spunta(true); });
    connect(niente, &QPushButton::clicked, this, [spunta] { spunta(false); });
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        Tag = QStringLiteral("v");
        accept();
    });
    connect(lvwZone, &ctrl::Lista::DblClick, cmdOK, &QPushButton::click);
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] {
        Tag = QStringLiteral("x");
        reject();
    });
}

QList<long> frmSRTGenZone::ZoneScelte() const {
    QList<long> zone;
    for (int i = 0; i < lvwZone->ContaElementi(); ++i)
        if (lvwZone->Spuntato(i) && !lvwZone->ChiaviRecord(i).isEmpty())
            zone.append(static_cast<long>(lvwZone->ChiaviRecord(i).front().toLongLong()));
    return zone;
}

} // namespace bv
