#pragma once
// The recommendations of the Emilia-Romagna 2010 certificate (RT_Raccom rows of a zone, 0 the
// building), the CO2 saving they bring, the emission factors offered for them, and what the
// zone choosers of the certificate page need: the zones a copy may go to, the range of zone
// numbers to print, and the copy of the shown zone's certificate data into other zones.
//
// A value that is missing stays missing: a saving over a missing area, energy or factor is
// not computed (never taken as 0). Every value reaches the database bound, never spliced.

#include "report/relazione/AttestatoEmilia.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace bv {

namespace db { class Database; class Istruzione; }

struct RaccomandazioneEmRom {
    std::optional<qlonglong> id;            // none: a row still to insert
    long idZona = 0;                        // 0 the building
    QString descrizione;                    // Descr
    std::optional<double> tempoRitorno;     // TempoRit, years
    std::optional<double> energia;          // Energia, primary energy saved, kWh/m2 a year
    std::optional<double> fattoreCO2;       // CoeffCO2, kg CO2/kWh
};

// The row of that id; nothing when there is none.
std::optional<RaccomandazioneEmRom> LeggiRaccomandazioneEmRom(db::Database& lavoro, qlonglong id);
// The rows of the zone, in the order of their ids.
QList<RaccomandazioneEmRom> RaccomandazioniZonaEmRomElenco(db::Database& lavoro, long idZona);
// Inserts the row (no id) or updates the row of its id, exactly one row; Tipo and Priorita
// are 0. "" or the error. nuovoId, when given, gets the id of an inserted row.
QString ScriviRaccomandazioneEmRom(db::Database& lavoro, const RaccomandazioneEmRom& r, qlonglong* nuovoId = nullptr);

// The net floor area of the zone (SUPERF_PIANTA_NETTA of Zone) or, for 0, of the building
// (Dati_Edificio); nothing when it is not stored or not above 0.
std::optional<double> SuperficieRaccomandazioneEmRom(db::Database& lavoro, long idZona);
// The CO2 a year the recommendation saves: m2 x kWh/m2 x kg CO2/kWh; nothing when a factor
// of it is missing.
std::optional<double> Co2RisparmiataEmRom(const std::optional<double>& superficie, const std::optional<double>& energia,
                                          const std::optional<double>& fattore);

// The emission factors of the configuration archive's list 'ER_CO2' (Codice order).
struct FattoreCO2EmRom {
    QString codice;
    QString descrizione;
    std::optional<double> valore;  // kg CO2/kWh
};
QList<FattoreCO2EmRom> FattoriCO2EmRom(db::Database& configurazione);
// The lookup of the factor field: the factor as the row's first column, then its name; one
// marker, the list ('ER_CO2').
QString SqlFattoriCO2EmRom();
inline QString ListaFattoriCO2EmRom() { return QStringLiteral("ER_CO2"); }

// The zones a copy may go to: every zone but the one copied from, with the list icon key
// "Zone" in the column NR_ZONAIcon, in zone-number order; one marker, the zone left out.
db::Istruzione SqlZoneDestinazioneEmRom(long idEsclusa);

// The lookup of a zone number: the number as the row's first column, then the description,
// the category and the id, in zone-number order.
QString SqlNumeriZonaEmRom();

// The lowest and highest zone number of the job; nothing for a job without zones.
struct IntervalloZoneEmRom {
    std::optional<int> primo, ultimo;
};
IntervalloZoneEmRom IntervalloZone(db::Database& lavoro);

// Copies the certificate data of the zone shown (the values as the page holds them, the
// thousandths included) into each target zone; under the 2010 rule also the zone's
// recommendations, which replace the target's own. Each target zone is one transaction: its
// data and its recommendations are written together or not at all, and a target that fails
// keeps what it had. The origin zone is never a target. Answers one error text per target
// that failed (empty when all were copied).
QStringList CopiaZonaAttestatoEmRom(db::Database& lavoro, long idOrigine, const ZonaAttestatoEmRom& valori,
                                    const QList<long>& destinazioni, int normaL);

} // namespace bv
