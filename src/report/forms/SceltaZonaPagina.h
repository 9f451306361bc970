#pragma once
// The zone chooser of the regional pages: the job's zones by number, or the building when one
// plant serves it; a number typed in it is read as a number and bound, never spliced into SQL.

#include <QString>

#include <optional>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace bv {

namespace db { class Database; }
struct DatiRelTec;

// The chooser's row: the caption ("lblDescr"), the editable chooser ("txtForm0", typed numbers
// not added as items) and the read-only description ("txtForm1"), children of padre.
struct RigaSceltaZona {
    QHBoxLayout* riga = nullptr;
    QLabel* etichetta = nullptr;
    QComboBox* scelta = nullptr;
    QLineEdit* descrizione = nullptr;
};
RigaSceltaZona CreaRigaSceltaZona(QWidget* padre, const QString& etichetta);

// Fills the chooser. With one plant for the building the chooser is hidden and the building's
// description shown; else the job's zones are listed. Returns the zone to show first (0: the
// building, or a job without zones).
long RiempiSceltaZona(QComboBox* scelta, QLabel* etichetta, QLineEdit* descrizione, const DatiRelTec& dati,
                      db::Database* lavoro);
// The same with the choice given: the building (soloEdificio, described by descrizioneEdificio)
// or the job's zones (the certificate pages' tabs).
long RiempiSceltaZona(QComboBox* scelta, QLabel* etichetta, QLineEdit* descrizione, bool soloEdificio,
                      const QString& descrizioneEdificio, db::Database* lavoro);

// The zone the number typed in the chooser names. Empty when the text still names the zone on
// show (idAttuale), and when no zone has that number: the user is told, and the chooser shows
// the zone on show again.
std::optional<long> ZonaDelNumeroDigitato(QComboBox* scelta, db::Database& lavoro, long idAttuale);

// Sets the chooser on the zone and shows the zone's description.
void MostraZonaScelta(QComboBox* scelta, QLineEdit* descrizione, db::Database* lavoro, long idZona);

// Puts the chooser back on the zone on show.
void RipristinaSceltaZona(QComboBox* scelta, long idAttuale);

} // namespace bv
