#pragma once
// The energy figures of a zone (0 = the building), read once from the job: the heating,
// hot-water and summer energies and their indices over the zone's reference. Every page,
// certificate, data sheet and the certification import take the figures from here and only
// format them, so they print the same number.
//
// Each figure is missing (never 0) when any month or input it needs is: the record says what
// is missing, in the user's words, for the messages "n.d." goes with.

#include "metodo/Conversioni.h"
#include "risultati/LavoroCalcolato.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace bv {
namespace db { class Database; }

// Which results the figures are read from.
enum class FonteEnergia {
    // The job's own: the heating primary energy of the plant row (QSTOT_CCR), the hot water
    // (EnergiaPrimariaAcsNota), the heating need (FabbisognoRiscaldamento) and the summer need
    // (FabbisognoEstivo).
    Rendimenti,
    // The calculation at the reference municipality (the Piemonte class), kept in the plant
    // row: heating NL_Qs, hot water NL_Qw, heating need NL_Qh; it keeps no summer need.
    ComuneRiferimento,
};

// The figures an index is made of.
enum class FiguraEnergia { Riscaldamento, AcquaCalda, Riferimento, Estivo };

struct MancanzaEnergia {
    FiguraEnergia figura;
    QString motivo;  // what is missing, e.g. "il volume lordo riscaldato"
};

// The hot-water index of the Emilia-Romagna checks over the reference those rules give it.
struct AcquaCaldaRegionale {
    std::optional<double> indice;       // kWh a year per unit of the reference
    std::optional<double> riferimento;  // m2 or m3, above 0
    bool perVolume = false;
    QString unita;  // "kWh/(m²anno)" or "kWh/(m³anno)"
    QString base;   // what the index is referred to: "superficie utile", "volume netto", "volume lordo"
};

// How a zone's thousandths of the building plant's heating are decided, and the thousandths
// (risultati/LavoroCalcolato.h, where they are decided).
using risultati::MillesimiRiscaldamento;
using risultati::OrigineMillesimi;

// The thousandths every zone of the job takes of the building plant (LavoroCalcolato::Millesimi),
// by zone number; no zone when each zone has its own plant (no thousandths are used).
struct MillesimiNumeroZona {
    long numero = 0;  // NR_ZONA
    MillesimiRiscaldamento millesimi;
};
struct MillesimiZone {
    bool usati = true;  // one plant for the building: the zones take thousandths of it
    QList<MillesimiNumeroZona> zone;
    QString errore;  // the job could not be read: "" when it was
    // The numbers of the zones whose thousandths cannot be known (printed "n.d.").
    QList<long> SenzaValore() const;
    // The sum of the thousandths known.
    double Somma() const;
};
MillesimiZone MillesimiDelleZone(const risultati::LavoroCalcolato& risultati);

struct EnergiaZona {
    long idZona = 0;
    bool trovata = false;         // the zone (or the building) and its plant row are in the job
    bool centralizzato = false;   // one plant serves the building (Calcoli.RENDIMENTI_PER 0)
    QString categoria;            // DPR 412 category code
    bool perVolume = false;       // indices per m3 of gross volume (CategoriaVolume), else per m2
    std::optional<double> superficie;             // net floor area, m2, above 0
    std::optional<double> volume;                 // gross heated volume, m3, above 0
    std::optional<double> volumeNetto;            // net heated volume, m3, above 0
    bool residenziale = false;                    // E.1 (1) or E.1 (2) (not CategoriaNonResidenziale)
    std::optional<double> superficieDisperdente;  // dispersing surface, m2, above 0
    std::optional<double> riferimento;            // volume when perVolume, else floor area
    std::optional<double> millesimi;              // a zone's thousandths of a building plant
    OrigineMillesimi origineMillesimi = OrigineMillesimi::Intera;

    // MJ a year.
    std::optional<double> Qh;    // heating primary energy; a zone of a building plant its thousandths of the building's
    std::optional<double> Qw;    // hot-water primary energy (EnergiaPrimariaAcsNota)
    std::optional<double> Qhnd;  // the zone's own heating need (FabbisognoRiscaldamento)
    std::optional<double> Qe;    // summer need (FabbisognoEstivo)

    // kWh per m2 (or m3) a year, over the reference.
    std::optional<double> EPi;    // heating: Qh / 3.6 / reference
    std::optional<double> EPacs;  // hot water: Qw / 3.6 / reference
    std::optional<double> EP;     // total: EPi + EPacs
    std::optional<double> EPe;    // summer: Qe / 3.6 / reference
    std::optional<double> EPh;    // heating need: Qhnd / 3.6 / reference
    // Per m2 of net floor area whatever the reference.
    std::optional<double> EPhM2;    // heating need (the Piemonte rules of 2007)
    std::optional<double> EPeM2;    // summer need (the summer class)
    std::optional<double> EPacsM2;  // hot water

    QList<MancanzaEnergia> mancanti;

    // What the total index lacks (heating, hot water, reference), joined with ", "; "" when known.
    QString MancaPerEP() const;
    // The unit of the indices: "kWh/m²" or "kWh/m³".
    QString UnitaEP() const;
    // The hot-water index of the Emilia-Romagna checks: over the net floor area for a
    // residential category, else over the net volume under the rules of 2008 and the gross
    // volume under those of 2010.
    AcquaCaldaRegionale AcquaCaldaEmilia(bool regola2008) const;
};

// The zone's figures from the computed job.
EnergiaZona CaricaEnergiaZona(const risultati::LavoroCalcolato& risultati, long idZona,
                              FonteEnergia fonte = FonteEnergia::Rendimenti);
// The same with the zone's thousandths given in place of those the job holds (as typed in a
// window and not saved yet); they count only for a zone of a building plant, and an empty field
// (missing) takes the share LavoroCalcolato::Millesimi decides without a typed value.
EnergiaZona CaricaEnergiaZona(const risultati::LavoroCalcolato& risultati, long idZona, FonteEnergia fonte,
                              std::optional<double> millesimi);
// The same with the zone's thousandths as the job decides them, asked of every zone at once
// (LavoroCalcolato::TuttiMillesimi), by a caller that loads every zone.
EnergiaZona CaricaEnergiaZona(const risultati::LavoroCalcolato& risultati, long idZona, const MillesimiRiscaldamento& decisi,
                              FonteEnergia fonte = FonteEnergia::Rendimenti);

// True when the job holds the computed results of a zone (0 = the building): it has monthly
// rows and every one holds its heating need QH (a month whose QH is Null is one never
// computed). The one rule for "computed" of the checks, the documents and the calculation
// program's results window and printout (LavoroCalcolato::RisultatiCalcolati).
bool RisultatiZonaCalcolati(db::Database& lavoro, long idZona);

// MJ to kWh and an energy over its reference: the method's rules.
using metodo::IndiceEnergia;
using metodo::KWhDaMJ;

} // namespace bv
