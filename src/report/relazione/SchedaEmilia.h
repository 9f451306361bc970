#pragma once
// The data sheet of the Emilia-Romagna 2010 certificate (DGR 1362/2010), one per zone (0 the
// building): the certificate's data as sections of label, value and unit lines, for the
// certifier to type into the regional on-line system.
//
// Two steps: DatiSchedaEmRomLavoro reads what a sheet shows from the job (the zone row, the
// report's general row, the professionals, the recommendations, the zone's verification
// record) into a typed record; RigheSchedaEmRom makes the lines of that record, in the order
// of the sheet. A number that is not known prints "n.d." (never 0, and no class from it); a
// text left blank prints empty; a role of professionals without any prints "-".

#include "report/relazione/RaccomandazioniEmilia.h"
#include "verify/ClassiZona.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace bv {

class SessioneRelazione;

enum class GenereRigaSchedaEmRom { Titolo, Valore, Testo, FineSezione };

struct RigaSchedaEmRom {
    GenereRigaSchedaEmRom genere = GenereRigaSchedaEmRom::Valore;
    QString titolo, valore, unita;
    bool operator==(const RigaSchedaEmRom&) const = default;
};

// How the hot water of the zone is produced, by its plant code.
enum class AcsSchedaEmRom {
    Nessuna,       // another code: no generator lines
    Stesso,        // "Rc+Ac", "Ra+Aa": the heating generator
    Separato,      // "Rc-Ac": the building's separate generator (plant row -1)
    Proprio,       // "Ra-Aa", "Rc-Aa": not the heating plant
};

struct DatiSchedaEmRom {
    long idZona = 0;                      // 0 the building
    QString descrizioneZona;
    // Identification
    QString comune, provincia, indirizzo, committente, destinazione, catasto;
    // General data
    QString zonaClimatica, gradiGiorno;
    std::optional<double> volume, superficieUtile, superficieDisperdente;   // V m3, SU m2, S m2
    // Basis and class
    QStringList certificatori;            // names of role NL_CERT
    QString metodologia, origine;
    bool perVolume = false;               // the indices per m3 of gross volume
    std::optional<double> riferimento;    // m3 or m2
    std::optional<double> epRiscaldamento, epAcs, ep;  // the zone's indices (EnergiaZona): heating, hot water, total
    ClasseZona classe;                    // the class of the total index, or why it is "n.d."
    std::optional<double> epLimite;       // winter index limit
    bool limiteAcsRichiesto = false;      // checks "1", "2" or "5" required
    std::optional<double> epAcsLimite;
    // Energy characteristics (MJ a year, except the summer index, kWh/m2)
    std::optional<double> qhUtile, qhEstivo, epeEstivo, rinnovabiliAcs, qhAcs;
    // Envelope (W/m2K)
    QString tipologia;
    std::optional<double> uPareti, umPareti, uCoperture, umCoperture, uBasamento, umBasamento, uFinestre, umFinestre;
    QString bacs;
    // Winter plant
    int generatore = 0;                   // GEN_SCELTO 1..5
    QString combustibile;
    std::optional<double> potenza;        // kW
    std::optional<double> rendimento;     // % (COP for the heat pump)
    QString distribuzione, regolazione, emissione;
    // Hot water
    QString generazioneAcs;
    AcsSchedaEmRom acs = AcsSchedaEmRom::Nessuna;
    QString combustibileAcs;
    std::optional<double> potenzaAcs, rendimentoAcs;
    // Intervention and people
    QString tipoIntervento, titoloNumero, titoloData;
    QStringList progettistiArchitettonici, progettistiImpianti, direttoriArchitettonici, direttoriImpianti;
    QString costruttore;
    // Improvements, and the floor area their saving is reckoned on
    QList<RaccomandazioneEmRom> raccomandazioni;
    std::optional<double> superficieRaccomandazioni;
};

// The record of the zone (0 the building) from the job of the session.
DatiSchedaEmRom DatiSchedaEmRomLavoro(SessioneRelazione& s, long idZona);

// The lines of the sheet.
QList<RigaSchedaEmRom> RigheSchedaEmRom(const DatiSchedaEmRom& d);

// Writes the zone's sheet into the session's report through the line templates "O01_Scheda"
// (heading), "O10_ValS" (label, value, unit) and "O20_ValM" (label and a longer text); each
// section ends with an empty bold paragraph.
void RtfSchede_EmRom(SessioneRelazione& s, long idZona);

} // namespace bv
