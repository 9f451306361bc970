#pragma once
// The chooser of the zones into which the zone shown by a certificate page copies its data
// (frmSRTZone, " Selezionare le zone in cui copiare i dati"): the job's zones but the source
// one, each with a tick box; "&Seleziona tutto" and "&Deseleziona tutto" tick or clear them
// all. "&OK" answers the ticked zones, "&Annulla" none.

#include <QDialog>
#include <QList>

class QPushButton;

namespace bv {

class clsBvMain;
namespace ctrl { class Lista; }
namespace db { class Database; }

class frmSRTZone : public QDialog {
public:
    // idZona: the zone the data come from, which is not offered.
    frmSRTZone(clsBvMain& app, long idZona, QWidget* parent = nullptr);

    long IdZona() const { return m_idZona; }
    // "v" after OK, "x" otherwise.
    QString Tag() const { return m_tag; }
    // The ids of the ticked zones, in the list's order.
    QList<long> ZoneScelte() const;
    // Ticks every zone (true) or none.
    void Seleziona(bool tutte);

    ctrl::Lista* lvwZone = nullptr;
    QPushButton* cmdSel[2] = {};  // 0 clear all, 1 tick all
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnulla = nullptr;

private:
    long m_idZona;
    QString m_tag = QStringLiteral("x");
};

// Shows the chooser modally over the parent and answers the ticked zones; nothing when the
// user cancels or the job has no other zone.
QList<long> ScegliZoneCopia(clsBvMain& app, long idZona, QWidget* parent);

} // namespace bv
