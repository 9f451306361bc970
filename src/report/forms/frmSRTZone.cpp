#include "report/forms/frmSRTZone.h"

#include "platform/controls/Elenchi.h"
#include "platform/controls/Lista.h"
#include "platform/controls/clsCtrl.h"
#include "platform/core/ErroreRun.h"
#include "platform/ui/Ui.h"
#include "report/relazione/ZoneCopia.h"
#include "shell/clsBvMain.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace bv {

frmSRTZone::frmSRTZone(clsBvMain& app, long idZona, QWidget* parent) : QDialog(parent), m_idZona(idZona) {
    setObjectName(QStringLiteral("frmSRTZone"));
    setWindowTitle(QStringLiteral(" Selezionare le zone in cui copiare i dati"));
    auto* colonna = new QVBoxLayout(this);
    lvwZone = new ctrl::Lista(this);
    lvwZone->setObjectName(QStringLiteral("lvwZone"));
    lvwZone->ImpostaRigaIntera(true);
    colonna->addWidget(lvwZone, 1);
    auto* pulsanti = new QHBoxLayout();
    cmdSel[1] = new QPushButton(QStringLiteral("&Seleziona tutto"), this);
    cmdSel[0] = new QPushButton(QStringLiteral("&Deseleziona tutto"), this);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setDefault(true);
    cmdAnnulla = new QPushButton(QStringLiteral("&Annulla"), this);
    pulsanti->addWidget(cmdSel[1]);
    pulsanti->addWidget(cmdSel[0]);
    pulsanti->addStretch(1);
    pulsanti->addWidget(cmdOK);
    pulsanti->addWidget(cmdAnnulla);
    colonna->addLayout(pulsanti);
    connect(cmdSel[1], &QPushButton::clicked, this, [this] { Seleziona(true); });
    connect(cmdSel[0], &QPushButton::clicked, this, [this] { Seleziona(false); });
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        m_tag = QStringLiteral("v");
        accept();
    });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] {
        m_tag = QStringLiteral("x");
        reject();
    });

    try {
        ctrl::ImpostaColonne(*lvwZone, QStringLiteral("C_Zone"), app.Config, lvwZone->fontMetrics().averageCharWidth());
    } catch (const ErroreRun&) {
        // Without the layout the list makes a column per field of its query.
    }
    lvwZone->ImpostaCaselle(true);
    try {
        ctrl::clsCtrl riempimento;
        // The zone id is the row's key (the query's first field), never a typed text.
        riempimento.RiempiLista(*lvwZone, SqlZoneCopia(idZona), app.CurrJobConn(), QString(), QStringLiteral("x"), 1);
    } catch (const ErroreRun& e) {
        lvwZone->Svuota();
        ui::Messaggio(QStringLiteral("Errore lettura dati.\r\n") + e.descrizione(), QLatin1Char('x'));
    }
}

void frmSRTZone::Seleziona(bool tutte) {
    for (int r = 0; r < lvwZone->ContaElementi(); ++r) lvwZone->ImpostaSpunta(r, tutte);
}

QList<long> frmSRTZone::ZoneScelte() const {
    QList<long> zone;
    for (int r : lvwZone->RigheSpuntate()) {
        const QVariantList chiavi = lvwZone->ChiaviRecord(r);
        bool numero = false;
        const long id = chiavi.isEmpty() ? 0 : static_cast<long>(chiavi.front().toLongLong(&numero));
        if (numero && id != m_idZona) zone.append(id);
    }
    return zone;
}

QList<long> ScegliZoneCopia(clsBvMain& app, long idZona, QWidget* parent) {
    frmSRTZone scelta(app, idZona, parent);
    if (scelta.lvwZone->ContaElementi() == 0) {
        ui::Messaggio(QStringLiteral("Nessun'altra zona in cui copiare i dati."), QLatin1Char('!'));
        return {};
    }
    scelta.exec();
    return scelta.Tag() == QLatin1String("v") ? scelta.ZoneScelte() : QList<long>();
}

} // namespace bv
