#pragma once
// " Selezionare le zone in cui copiare i dati": the chooser of the zones the certificate data
// of the zone shown are copied into. Every zone of the job but that one is listed, with a
// check box; "&Seleziona tutto" and "&Deseleziona tutto" tick and untick them all; a click
// on a column's title sorts by it. Tag "v" after "&OK", "x" after "&Annulla" (and at start).
// Shared by the regional certificate pages.

#include <QDialog>
#include <QList>

class QPushButton;

namespace bv {

namespace ctrl { class Lista; }
namespace db { class Database; }

class frmSRTZone : public QDialog {
    Q_OBJECT
public:
    // idZona: the zone copied from, never offered. configurazione: the archive of the list's
    // layout ("C_Zone"); without it the list shows the query's columns.
    frmSRTZone(db::Database& lavoro, db::Database* configurazione, long idZona, QWidget* parent = nullptr);

    long IdZona() const { return m_idZona; }
    // The ids of the ticked zones, in list order.
    QList<long> ZoneScelte() const;
    // Ticks every zone (true) or none, as the two buttons do.
    void Seleziona(bool tutte);

    ctrl::Lista* lvwZone = nullptr;
    QPushButton* cmdSel[2] = {};  // 0 "&Deseleziona tutto", 1 "&Seleziona tutto"
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnulla = nullptr;
    QString Tag = QStringLiteral("x");

private:
    long m_idZona = 0;
};

// Shows the chooser modally over the parent and answers the ticked zones; nothing when the
// user cancels or the job has no other zone (the user is told).
QList<long> ScegliZoneCopia(db::Database& lavoro, db::Database* configurazione, long idZona, QWidget* parent);

} // namespace bv
