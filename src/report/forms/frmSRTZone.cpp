/*
 * Builds the dialog for choosing the zones to copy into. It fills a check-box list from the job
 * database with every zone except the source zone. When the configuration archive is open, the
 * list's columns come from it. The two select buttons tick or untick every row, and OK and Annulla
 * record the outcome in Tag. ScegliZoneCopia builds the dialog and never shows it when the list is
 * empty. It runs the dialog modally and reads the ticked ids only when Tag is "v".
 */
#include "report/forms/frmSRTZone.h"

#include "platform/controls/Elenchi.h"
#include "platform/controls/Lista.h"
#include "platform/controls/clsCtrl.h"
#include "platform/core/ErroreRun.h"
#include "platform/db/Campo.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"
#include "platform/ui/forms/GuidaFinestre.h"
#include "shell/modBvMain.h"
#include "report/relazione/RaccomandazioniEmilia.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace bv {

frmSRTZone::frmSRTZone(db::Database& lavoro, db::Database* configurazione, long idZona, QWidget* parent)
    : QDialog(parent), m_idZona(idZona) {
    setWindowTitle(QStringLiteral(" Selezionare le zone in cui copiare i dati"));
    ui::ImpostaArgomentoGuida(this, ArgomentoHelp(QStringLiteral("22")));
    auto* l = new QVBoxLayout(this);
    lvwZone = new ctrl::Lista(this);
    lvwZone->setObjectName(QStringLiteral("lvwZone"));
    lvwZone->ImpostaRigaIntera(true);
    l->addWidget(lvwZone, 1);
    auto* p = new QHBoxLayout();
    cmdSel[1] = new QPushButton(QStringLiteral("&Seleziona tutto"), this);
    cmdSel[0] = new QPushButton(QStringLiteral("&Deseleziona tutto"), this);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdAnnulla = new QPushButton(QStringLiteral("&Annulla"), this);
    p->addWidget(cmdSel[1]);
    p->addWidget(cmdSel[0]);
    p->addStretch(1);
    p->addWidget(cmdOK);
    p->addWidget(cmdAnnulla);
    l->addLayout(p);

    // A failure to read the column layout is ignored, so the list keeps the columns of the query
    // itself.
    if (configurazione && configurazione->Aperto()) {
        try {
            ctrl::ImpostaColonne(*lvwZone, QStringLiteral("C_Zone"), *configurazione, fontMetrics().averageCharWidth());
        } catch (const ErroreRun&) {
        }
    }
    ctrl::clsCtrl c;
    try {
        // The key of a row is its zone id (the table's first field).
        c.RiempiLista(*lvwZone, SqlZoneDestinazioneEmRom(idZona), &lavoro, QString(), QStringLiteral("x"), 1,
                      QStringLiteral("\\"));
    } catch (const ErroreRun& e) {
        // After a read error the user is told and the list stays empty, so ScegliZoneCopia then
        // reports that there is no other zone.
        ui::Messaggio(QStringLiteral("Errore lettura dati.\r\n") + e.descrizione(), QLatin1Char('x'));
    }
    lvwZone->ImpostaCaselle(true);

    // i is captured by value, so cmdSel[1] calls Seleziona(true) and cmdSel[0] calls
    // Seleziona(false).
    for (int i = 0; i < 2; ++i) connect(cmdSel[i], &QPushButton::clicked, this, [this, i] { Seleziona(i == 1); });
    connect(lvwZone, &ctrl::Lista::ColumnClick, this, [this](int colonna) { ctrl::OrdinaLista(*lvwZone, colonna); });
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        Tag = QStringLiteral("v");
        accept();
    });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] {
        Tag = QStringLiteral("x");
        reject();
    });
}

QList<long> frmSRTZone::ZoneScelte() const {
    QList<long> zone;
    for (int i = 0; i < lvwZone->ContaElementi(); ++i) {
        if (!lvwZone->Spuntato(i)) continue;
        // The id is read from the ID_ZONA column. When that column gives no integer, the row's
        // first record key is used instead, which is the zone id set as the key when the list was
        // filled.
        const std::optional<int> id = db::InteroNoto(ctrl::ValoreColonna(QStringLiteral("ID_ZONA"), *lvwZone, i));
        if (id) zone.append(*id);
        else if (!lvwZone->ChiaviRecord(i).isEmpty()) zone.append(static_cast<long>(lvwZone->ChiaviRecord(i).front().toLongLong()));
    }
    return zone;
}

void frmSRTZone::Seleziona(bool tutte) {
    for (int r = 0; r < lvwZone->ContaElementi(); ++r) lvwZone->ImpostaSpunta(r, tutte);
}

QList<long> ScegliZoneCopia(db::Database& lavoro, db::Database* configurazione, long idZona, QWidget* parent) {
    frmSRTZone scelta(lavoro, configurazione, idZona, parent);
    // The row count is checked before exec, so an empty chooser never opens.
    if (scelta.lvwZone->ContaElementi() == 0) {
        ui::Messaggio(QStringLiteral("Nessun'altra zona in cui copiare i dati."), QLatin1Char('!'));
        return {};
    }
    scelta.exec();
    // Tag starts as "x" and only OK sets "v", so closing the window any other way returns an empty
    // list.
    return scelta.Tag == QLatin1String("v") ? scelta.ZoneScelte() : QList<long>();
}

} // namespace bv
