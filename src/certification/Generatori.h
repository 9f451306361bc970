#pragma once
// The heat generators of a certificate row: the space-heating generator and the domestic
// hot-water generator of the building or of a zone, read from the building job's plant tables
// (Rendimenti, Caldaia, Aria_Calda, Pompa_Calore, Calcoli) and named with the fuel table of the
// certification database.
//
// A value the building job does not give (no plant row, a Null power or efficiency, an unknown
// fuel) is missing, never 0.

#include "certification/CollegamentoBv410.h"
#include "certification/Combustibili470.h"
#include "risultati/LavoroCalcolato.h"

#include <QHash>
#include <QString>

#include <optional>

namespace bv::db {
class CostruttoreSql;
class Database;
}

namespace bv::certificazione {

struct Generatore {
    QString tipo;                      // "Caldaia tradizionale", ...; "" when none
    bool descritto = false;            // the building job describes this generator
    bool senzaCombustibile = false;    // the building's own-heater case: no fuel to name
    bool combustibileNoto = false;     // the fuel code is in the fuel table
    QString combustibile;              // its name; "n.d." for a code the table does not hold
    QString codiceSconosciuto;         // that code, "" when the fuel is known or no code is given
    std::optional<double> potenzaKw;   // nominal power: the plant's Rendimenti.PN, else the generator row's rating
    std::optional<double> fattoreCO2;  // kg CO2 per kWh
    std::optional<double> rendimento;  // efficiency at full load (boilers only)
};

struct GeneratoriCertificato {
    std::optional<metodo::CodiceImpianto> codiceImpianto;  // of the row's zone
    Generatore riscaldamento;
    Generatore acqua;
};

// The generator rows and the plant rows of the building's plants (ID_ZONA 0, and -1 for the
// central hot water), which every row served by the building's plant reads, and the fuels of
// the certification database's table the rows name: each is read once and then handed out
// again. For one pass over a job and a fuel table that do not change meanwhile (an import).
class RigheImpiantoEdificio {
public:
    std::optional<RigaDati> Riga(db::Database& edificio, const QString& tabella, long idZona);
    // The fields of the computed job's plant row the generators are read with.
    std::optional<RigaDati> Rendimenti(const risultati::LavoroCalcolato& calcolato, long idZona);
    // certificazione::DatiCombustibile of the code.
    Combustibile DatiCombustibile(db::Database& certificazione, const QString& codice);

private:
    QHash<QString, std::optional<RigaDati>> m_righe;
    QHash<QString, Combustibile> m_combustibili;
    QHash<long, std::optional<RigaDati>> m_rendimenti;
};

// The generators of the zone idZona (0 the building). impiantoPerZona: the job has a plant per
// zone (Calcoli.RENDIMENTI_PER not 0), so the heating plant row is the zone's, else row 0.
// calcolato is the computed job the plant code is decided on; righe, when given, keeps the
// building's plant rows between the calls of one import.
GeneratoriCertificato LeggiGeneratori(long idZona, bool impiantoPerZona, db::Database& edificio, db::Database& certificazione,
                                      const risultati::LavoroCalcolato& calcolato, RigheImpiantoEdificio* righe = nullptr);

// Adds their fields to the certificate row's statement: efficiencies, fuels, powers and the
// plant code always (a missing one as Null, a fuel of an unknown code as "n.d.", a power only
// when known and above 0 for heating, known for hot water, the hot-water fuel unless there is
// none); for a new row also the CO2 factors (when known: firewood's 0 is a factor), the
// presence flags and the kinds. A generator the job does
// not describe (no chosen heating generator, no central hot-water boiler) gets neither
// presence flag nor kind: the job says nothing of it.
void AggiungiGeneratori(db::CostruttoreSql& campi, const GeneratoriCertificato& g, bool rigaNuova);

} // namespace bv::certificazione
