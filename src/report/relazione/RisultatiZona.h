#pragma once
// The results of the building or of one zone as page 7 of the report shows them: the
// seasonal efficiencies the calculation program wrote, the global efficiency against its
// limit, the generator's useful efficiency against its minimum, the heating primary-energy
// index against its limit, the normalised index, and the envelope verdicts, with the rows of
// the checks the zone's intervention requires.
//
// Everything is computed again for each zone, and from nothing: a value that cannot be known
// (a Null result, a zero reference, a missing zone) is empty, never 0 or another zone's value,
// and a verdict over it is "not verifiable", never a pass.

#include "risultati/LavoroCalcolato.h"
#include "verify/EsitiVerifica.h"
#include "verify/VerificheNazionali.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace bv {

struct DatiRelTec;
namespace db { class Database; }

// The rows of the checks on the page, by the index of their verdict box.
enum RigaRisultati : int {
    RigaOpache = 0,       // opaque U
    RigaFinestre = 1,     // glazed U
    RigaIgrometrica = 2,  // hygrothermal check
    RigaMassa = 3,        // mass and periodic transmittance
    RigaEP = 4,           // primary-energy index against its limit
    RigaRendUtile = 5,    // generator's useful efficiency against its minimum
    RigaRendGlobale = 6,  // global seasonal efficiency against its limit
};

struct RisultatiZona {
    bool trovata = false;  // the zone has a plant row (Rendimenti)
    std::optional<double> etaRegolazione, etaDistribuzione, etaEmissione, etaProduzione, etaGlobale;
    std::optional<double> etaGlobaleLimite;
    // Useful efficiency: shown only for the interventions that ask for it ("100" or "30").
    QString percentualeUtile;
    std::optional<double> etaUtile, etaUtileMinimo;
    std::optional<double> epProgetto, epLimite;  // kWh/m2 or kWh/m3 a year
    bool perVolume = false;
    std::optional<double> indiceNormalizzato;    // kJ/m3GG
    QString categoria;
    int intervento = 0;          // DL192Appl less one, 0 when not positive
    bool regoleNazionali = false; // the rule stage is 2 or 3: the mask below decides the rows
    std::int32_t mask = 0;
    std::array<bool, 7> abilitate{};  // the rows enabled
    std::array<Esito, 7> esiti{};     // the verdicts (meaningful only for enabled rows)
    std::array<QString, 7> motivi{};  // not verifiable: what is missing, for every row
};

// The codes each row is enabled by (Abilit for DLgs 311/06, AbilitD59 for DPR 59/09); the
// hygrothermal row has none (its own rule).
QString CodiciRiga(int riga, bool dpr59);


// The hygrothermal row applies when the intervention ends in 7, or ends below 5 and the
// category is not E.8.
bool IgrometricaRichiesta(int intervento, const QString& categoria);

// The results of the zone (0 = the building) from the computed job (calcolato) and the report
// record; the components from `archivio` as DL192Componenti takes
// them (none: read for this zone alone).
RisultatiZona CalcolaRisultatiZona(const DatiRelTec& dati, db::Database& lavoro, long idZona,
                                   LetturaArchivioComponenti* archivio,
                                   const risultati::LavoroCalcolato& calcolato);

} // namespace bv
