#pragma once
// What the CENED+ file says of the job, read once before the file is written: the export
// state (certificate, people, site, plant flags), the zone records (one unit with one thermal
// zone each) and the temperatures of the spaces around the heated zones.
//
// Missing values stay missing (std::nullopt): the file leaves their leaf empty and the user is
// told which zone and field (Mancanti).

#include "risultati/LavoroCalcolato.h"
#include "export/CenedPiuSezioni.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace bv::db {
class Database;
}

namespace bv::esporta {

// One unit ("subalterno") of the file with its single thermal zone.
struct ZonaCenedPiu {
    long idSub = 0;                 // the unit number written: the zone's NR_ZONA, 1 for the building
    QString idZona = QStringLiteral("Z1"); // the thermal zone inside the unit
    long idZonaBV = 0;              // the zone's ID_ZONA, 0 for the building
    QString descrizione;
    QString catDPR;                 // the first 7 characters of CATEG_DPR412
    int tipoGen = 0;                // 0: one generator for heating and hot water; 1: separate
    // Positions (from 1) of the zone's plant room, system and branch in the plant identifier
    // lists, 0 when none.
    int riscIdCentrale = 0, riscIdSisImpianto = 0, riscIdRamificazione = 0;
    int acsIdCentrale = 0, acsIdSisImpianto = 0, acsIdRamificazione = 0;
};

// What the caller (the Lombardy certificate page) passes for the certificate.
struct DatiCertificatoCenedPiu {
    int tipoAce = 1;               // 1 to 14, the kind of certificate
    QString costruttore;
    QString cognome, nome, ragioneSociale; // the responsible person or company
    QString codiceCertificatore;
};

// The surrounding spaces: the ground (number 1) and one space per distinct temperature of the
// unheated spaces bounding the opaque structures (numbers 2, 3, ...).
struct ZonaCircostante {
    int numero = 0;
    QString descrizione;
    std::array<std::optional<double>, 12> temperature; // January to December, °C
};

struct StatoCenedPiu {
    DatiCertificatoCenedPiu certificato;
    QString provincia;                  // province name from the climate archive
    QString comune;                     // municipality name as the format spells it
    std::optional<long long> codiceIstat;
    QString progettistaArchitettonico, progettistaImpianto, direttoreLavori; // "Cognome Nome"
    int riscaldamentoAutonomo = 1;      // 0: centralised heating
    int acsAutonoma = 1;                // 0: centralised hot water
    int generatoriSeparati = 1;         // 0: one generator for heating and hot water
    bool parziale = false;
    // Only the envelope: no plant room, system, branch or association is written and every
    // zone keeps 0 as its plant positions.
    bool soloInvolucro = false;
    long long numeroPiani = 1;
    std::vector<ZonaCenedPiu> zone;
    std::vector<ZonaCircostante> zoneCircostanti;
    std::vector<double> temperatureNonRiscaldate; // ascending; zone i + 2 of the list above
    // The component types, and each unit's data by its zone id.
    ComponentiCenedPiu componenti;
    QHash<long, UnitaCenedPiu> unita;
    QHash<long, OmbraCenedPiu> ombre;            // shading rows by id
    QHash<long, std::optional<double>> ponti;    // bridges' linear transmittance U_P by number
    // Plant: the identifiers of the rooms and of the systems (and branches), the rows of each
    // plant number, and what the rooms need.
    QStringList centrali, sistemi;
    QHash<long, ImpiantoCenedPiu> impianti;
    int distrRiscSempl = 0;                      // general data: simplified distribution
    int raccAcsUtile = 0;                        // general data: hot-water useful connection
    std::optional<double> qhIdealEdificio;       // the building's ideal hot-water need, MJ
    // What the file leaves empty for want of data, one line each ("Zona 2 - Uffici: ...").
    // Filled while reading and while writing.
    mutable QStringList mancanti;
    // Faults of the job's data the user must mend (an element naming a component the job does
    // not hold), one line each, shown as errors.
    mutable QStringList avvisi;
    // The values the format fixes and the file carries as such, from no field of the job
    // ("Serra solare: ricambi_serra 0, apribile Si"), one line each.
    mutable QStringList fissi;

    // The lines already said, so that a line said again (by every zone) is found at once.
    mutable QSet<QString> mancantiDetti, fissiDetti;

    void Manca(const QString& riga) const {
        if (!mancantiDetti.contains(riga)) {
            mancantiDetti.insert(riga);
            mancanti.append(riga);
        }
    }
    void Fisso(const QString& riga) const {
        if (!fissiDetti.contains(riga)) {
            fissiDetti.insert(riga);
            fissi.append(riga);
        }
    }
    void Avvisa(const QString& riga) const { avvisi.append(riga); }
};

// The municipality name in the capitalisation of the CENED+ format: words capitalised except
// the small ones ("di", "del", "sopra" unless last, ...); elided words ("d'", "de'", "dell'",
// "sull'") left lower case; a final vowel with an apostrophe accented ("CANTU'" gives
// "Cantù", "CASSANO D'ADDA" gives "Cassano d'adda").
QString NomeComuneCenedPiu(const QString& nome);

// The monthly temperature of an unheated space at tu (°C) with the inside temperature ti, the
// outside design temperature te and the month's mean tm: ti - (ti - tm)(ti - tu)/(ti - te),
// computed in double precision and returned in single precision. Missing when an input is
// missing or ti equals te.
std::optional<double> TempNonRiscaldato(std::optional<double> ti, std::optional<double> tu, std::optional<double> te,
                                        std::optional<double> tm);

// The number of the surrounding zone of an unheated space at tu: i + 2 for the position i of
// tu (compared as single-precision numbers) in the ascending list of distinct temperatures; 0
// when it is not there.
int ZonaNonRiscaldata(const std::vector<double>& temperature, double tu);

// The zone records of the zones idZone (ascending NR_ZONA). A job without zones gives the
// single building record (unit 1, from Dati_Edificio). Throws ErroreRun when a zone asked is not
// in the job, has no number, or two zones share a number.
// The plant codes come from the computed job (calcolato).
std::vector<ZonaCenedPiu> CaricaZoneCenedPiu(db::Database& lavoro, const std::vector<long>& idZone,
                                             const risultati::LavoroCalcolato& calcolato);

// The whole export state for one file. clima is the climate archive (province and ISTAT
// code; nullptr when not open: both then missing); calcolato the computed job the plant codes
// are decided on.
StatoCenedPiu CaricaStatoCenedPiu(db::Database& lavoro, db::Database* clima, const DatiCertificatoCenedPiu& certificato,
                                  const std::vector<long>& idZone, long idZonaFile, bool parziale,
                                  const risultati::LavoroCalcolato& calcolato);

// The names of the months as the file's leaves end ("gen" ... "dic").
const std::array<QString, 12>& MesiCenedPiu();

} // namespace bv::esporta
