#pragma once
// "Generatori delle zone": the chooser of the zones whose generators are compiled, with the
// power, generator kind, use and fluid of each zone's plant. Tag "v" after OK or a double
// click, "x" after Annulla.

#include <QDialog>
#include <QList>

class QPushButton;

namespace bv {

namespace ctrl { class Lista; }
namespace db { class Database; }

class frmSRTGenZone : public QDialog {
    Q_OBJECT
public:
    frmSRTGenZone(db::Database& lavoro, QWidget* parent = nullptr);

    // The ids of the ticked zones, in list order.
    QList<long> ZoneScelte() const;

    ctrl::Lista* lvwZone = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnulla = nullptr;
    QString Tag;
};

} // namespace bv
