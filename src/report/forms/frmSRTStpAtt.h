#pragma once
// "Stampa": the range of zone numbers to print the certificates of. "Tutte" (chosen at start)
// prints every zone, from the lowest to the highest number, and keeps both fields locked on
// those numbers; "Selezione" unlocks them. Switching the option puts the two numbers back.
// Tag "v" after "&Stampa", "x" after "&Annulla" (and at start). Shared by the regional
// certificate pages.

#include "report/relazione/RaccomandazioniEmilia.h"

#include <QDialog>

#include <optional>
#include <utility>

class QPushButton;
class QRadioButton;

namespace bv {

namespace campi { class ubvText; }
namespace db { class Database; }

class frmSRTStpAtt : public QDialog {
    Q_OBJECT
public:
    // configurazione: the archive of the lookups' layout ("ZoneCbo"), may be null.
    frmSRTStpAtt(db::Database& lavoro, db::Database* configurazione, QWidget* parent = nullptr);

    // The first and last zone number to print; nothing when a field does not hold a whole
    // number of a zone range (the user is told by Conferma).
    struct Intervallo {
        int primo = 0, ultimo = 0;
    };
    std::optional<Intervallo> ZoneDaStampare() const;
    // The lowest and highest zone number of the job.
    const IntervalloZoneEmRom& Estremi() const { return m_estremi; }
    // "&Stampa": a range that is not one (a field not a number, the first above the last)
    // keeps the window open with a message; else tag "v" and closes.
    void Conferma();

    QRadioButton* optItemAll = nullptr;  // "Tutte"
    QRadioButton* optItemSel = nullptr;  // "Selezione"
    campi::ubvText* txtDato[2] = {};     // "Da", "A"
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnulla = nullptr;
    QString Tag = QStringLiteral("x");

private:
    void opzione();
    IntervalloZoneEmRom m_estremi;
};

// Asks the range with the window, modal over the parent: the first and last zone number to
// print, nothing when the user gives up.
std::optional<std::pair<int, int>> ChiediIntervalloZone(db::Database& lavoro, db::Database* configurazione, QWidget* parent);

} // namespace bv
