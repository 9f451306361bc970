#pragma once
// The zones of a job as the calculation program's zones window edits them: read (by the
// engine's own reader of Zone), changed in memory, checked and written back in one
// transaction. A zone made here gets the building's defaults and the empty plant rows every
// zone has, as the graphical input gives them (CheckZona); a zone removed takes its rooms,
// their element rows and its plant rows with it.

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace bv::db {
class Database;
}

namespace bv::calc {

// One zone (Zone). id 0: made in the window, not yet written.
struct DatiZona {
    qlonglong id = 0;
    std::optional<int> numero;              // NR_ZONA; missing when never given
    QString descrizione;                    // DESCRIZIONE
    QString categoria;                      // CATEG_DPR412
    std::optional<double> tempInverno;      // TEMP_INT, °C
    std::optional<double> tempEstate;       // Temp_Int_Est, °C
    std::optional<double> apporti;          // APPORTI, W/m2
    std::optional<double> capacita;         // CapTareica, kJ/(m2 K)
    std::optional<double> recuperoInverno;  // ETA_RECUPERATORE, %
    std::optional<double> recuperoEstate;   // Eta_Recup_Est, %
    std::optional<double> volumeLordo;      // VOLUME_LORDO, m3
    std::optional<double> superficieLorda;  // SUP_EST_LORDA_PR, m2 (gross dispersing surface)
};

// A zone as the windows name it: "3 - Giorno", its description alone when it has no number.
QString NomeZona(const DatiZona& z);

// The zones in order of number (those without one first); errore receives the reason of a failed read.
std::vector<DatiZona> LeggiZone(db::Database& lavoro, QString* errore = nullptr);
// A zone not yet written, numbered numero, with what the building gives a new zone.
DatiZona NuovaZona(db::Database& lavoro, int numero);

// "" when the zones can be written: every number given above 0 and given once; a zone read
// without a number may stay so, a new zone needs one. Otherwise the message.
QString ControllaZone(const std::vector<DatiZona>& zone);
// Writes the zones in one transaction (a missing number as Null): first removes the zones of eliminate (with their rooms,
// element rows and plant rows), then makes the new zones with their plant rows, then writes
// the data of every zone and the totals of its rooms (net floor area and net volume); the rooms
// that had a zone's old winter temperature take its new one. "" when
// kept; otherwise nothing is kept and the answer is the message to show.
QString SalvaZone(db::Database& lavoro, std::vector<DatiZona>& zone, const QList<qlonglong>& eliminate);

} // namespace bv::calc
