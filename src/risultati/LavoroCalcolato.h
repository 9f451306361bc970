#pragma once
// The computed job, read once: what the recalculation wrote into the job and what its readers
// decide from it, one typed model for every check, document, export and window that shows a
// result.
//
// Per row (ID_ZONA: a zone, 0 the building and its plant, -1 the separate central hot-water
// generator) the monthly results of Ris_Zone_CCR, a month never computed (no row, or a Null
// value) missing, and the plant row of Rendimenti: its yearly results, the plant inputs the
// figures are made with and every field as stored. Beside them what decides the figures: the
// job's plant choices (Calcoli), its zones' reference data (Zone, Dati_Edificio), the
// generators' fuels (Caldaia, Aria_Calda, Pompa_Calore) and, when the user library is given,
// the fuels' heating values. Decided once, here: the plant code of a zone (the method's enum),
// the plant row a zone takes its generator, power, efficiencies and their limits from, whether
// a row's year is computed, the yearly sums over the months, a zone's thousandths of the
// building plant and the fuels.
//
// LeggiLavoroCalcolato reads it in one pass (one query per table). The model is plain data: a
// caller that holds the rows in memory fills it itself.

#include "risultati/ColonneRisultati.h"

#include "metodo/CodiceImpianto.h"
#include "metodo/Conversioni.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace bv::db { class Database; }

namespace bv::risultati {

// ---- Monthly results

// The columns of Ris_Zone_CCR the recalculation writes (Mensile), with their stored names, are
// those of ColonneRisultati.h.

// One stored monthly row.
struct MeseCalcolato {
    std::optional<int> mese;  // MESE, as stored when a whole number, else none
    std::array<std::optional<double>, ColonneMensili> valori{};  // Null (never computed) missing
    const std::optional<double>& operator[](Mensile c) const { return valori[static_cast<std::size_t>(c)]; }
    std::optional<double>& operator[](Mensile c) { return valori[static_cast<std::size_t>(c)]; }
};

// Twelve months, January first; a month without its value missing.
using Mesi = std::array<std::optional<double>, 12>;

// The service whose months a yearly figure reads: a heating figure reads the months of the
// heating need (QH), a hot-water figure those of the hot-water need (Qhsan), a summer figure
// those of the summer need (eQh). The calculation writes every month of every row it
// computes; a month never computed holds its results Null.
enum class Servizio { Riscaldamento, AcquaCalda, Raffrescamento };
// The need that says whether a month of the service was computed.
Mensile NecessitaDelServizio(Servizio s);

// What a row holds of a service's year.
enum class StatoCalcolo {
    NonCalcolato,  // no monthly row, or no month holds the need
    Parziale,      // some months hold the need, others do not
    Calcolato,     // every month stored holds the need
};

// ---- Plant rows

// A row of Rendimenti. The yearly results are those the recalculation writes (QSTOT_CCR ...),
// the ones at the reference municipality (NL_Q...) those the Piemonte class command copies;
// a value never written (Null, not a number) is missing.
struct RigaRendimenti {
    // Yearly results, MJ, % and kWh as stored (the columns Annuo of ColonneRisultati.h).
    std::optional<double> QSTOT_CCR, QPSTOT_CCR, QHSTOT_CCR, ETAGS_CCR, ETAGS_LIMITE, ETAPS_CCR, ETAC_MED_CCR,
        FEN_CALCOLATO_CCR, MJm3annoR_CCR, MJm3annoA_CCR, MJm3annoT_CCR, CombAnno_CCR, EleAnno_CCR, ETAU_100_AMM,
        ETAU_30_AMM, ETAC_100_AMM;
    // At the reference municipality: heating and its generation, hot water, heating need.
    std::optional<double> NL_Qs, NL_Qp, NL_Qw, NL_Qh;
    // The plant inputs the figures are made with.
    std::optional<double> GEN_SCELTO;      // the generator's kind (1 boiler, 2 warm air, 3 heat pump, ...)
    std::optional<double> GEN_CON_ACS;     // not 0: the heating generator also makes the hot water
    std::optional<double> ACS_CON_QP_RIN;  // not 0: the renewable part of the hot water is deducted (its factor)
    std::optional<double> GEN_CON_QP_RIN;  // not 0: the generator counts its renewable part itself
    std::optional<double> ETA_SEN, RendConv, FabbElAcs, PN, DatiMill;
    QVariant TipoComb;                     // the fuel of a zone's own water heater, as stored
    // A yearly result by its column.
    const std::optional<double>& Anno(Annuo c) const;

    // Every field of the row as stored (by name, any letter case), for the checks that read a
    // field by its name; Null for a field the row does not have. A row made in memory holds
    // only the typed members above.
    QVariant Valore(const QString& campo) const;
    void Imposta(const QString& campo, const QVariant& valore);
    const QStringList& Campi() const;

    // The columns of a table of plant rows, in the order read: their names, their places by
    // upper-case name and the typed member each fills. Made once for all the rows of a read.
    struct Colonne;
    static std::shared_ptr<Colonne> ColonneLette(const QStringList& nomi);
    // The whole row at once, one value for each of the columns, in their order.
    void ImpostaRiga(const std::shared_ptr<Colonne>& colonne, QVariantList valori);

private:
    std::shared_ptr<Colonne> m_colonne;  // shared by the rows of a read; copied before a row adds a field
    QVariantList m_valori;
};

// One row of the job's results.
struct RigaCalcolata {
    long id = 0;
    std::vector<MeseCalcolato> mesi;         // as stored, in the order of MESE (a Null month first)
    std::optional<RigaRendimenti> impianto;  // its Rendimenti row, when the job has one

    // A column by month; a month without its row or its value missing.
    Mesi Colonna(Mensile c) const;
    // What the row holds of the service's year.
    StatoCalcolo Stato(Servizio s) const;
};

// ---- Zones and generators

// A zone's reference data (Zone) or the building's (Dati_Edificio).
struct ZonaLavoro {
    long id = 0;                   // 0 for the building
    QVariant numero;               // NR_ZONA as stored
    QString descrizione;           // DESCRIZIONE (the building's Descrizione)
    QString categoria;             // CATEG_DPR412 as stored
    std::optional<double> volumeLordo, volumeNetto, superficieNetta;
    std::optional<double> superficieDisperdente;  // SUP_EST_LORDA_PR (the building's SUPERF_EST_LORDA)
};

// The first row of a generator table for a plant row.
struct GeneratoreLetto {
    QVariant tipoCombu;                   // TIPO_COMBU as stored
    std::optional<double> elettrChimica;  // heat pumps: not 0 electric
    std::optional<double> cope, copt;     // heat pumps: the seasonal COP, electric and thermal
    std::optional<double> pnPo;           // heat pumps: the power (PN_PO)
};

// A fuel of the user library (Lib_Combo_Rendimenti, 'TIPO_COMBU').
struct CombustibileLibreria {
    QVariant dato1;       // its heating value as stored
    QString descrizione;  // its description as stored
};

// ---- Thousandths

// How a zone's thousandths of the building plant's heating are decided.
enum class OrigineMillesimi {
    Intera,     // the building, a zone with its own plant, or the only zone of the building
                // without typed thousandths: 1000
    Digitati,   // typed by the user (Rendimenti.DatiMill), and they stand
    Calcolati,  // not typed: the zone's share of the calculation, s = its heating need over the
                // building's (by gross volume when the building needs none), times 1000
};

struct MillesimiRiscaldamento {
    std::optional<double> valore;  // 0 to 1000; missing when the share cannot be known yet
    OrigineMillesimi origine = OrigineMillesimi::Intera;
    // Which thousandths are used, for the documents and the windows: "" for the whole plant.
    QString Nota() const;
    // For the field where they are typed: the value the documents use and where it comes from.
    QString Didascalia() const;
};

// ---- Fuels

// The fuel codes (TIPO_COMBU of the generator tables, TipoComb of Rendimenti): 1 Gasolio,
// 2 Olio combustibile, 3 Metano, 4 GPL, 5 Antracite, 6 Coke, 7 Legna da ardere, 8 Energia
// Elettrica.
inline constexpr int CombustibiliNoti = 8;
inline constexpr int CombMetano = 3;
inline constexpr int CombElettrico = metodo::CodiceElettricita;
// The fuel code of a stored value: its integer part when it is a number naming a known fuel;
// none for Null, an empty or non-numeric text, or an unknown code.
std::optional<int> CodiceCombustibile(const QVariant& valore);

// ---- The model

struct LavoroCalcolato {
    // Calcoli: one plant for the building or a plant per zone, central hot water.
    std::optional<double> rendimentiPer, acsCentr;
    bool calcoli = false;  // the job has its Calcoli row
    // The zones (rows of Zone, by ID_ZONA; a row of ID_ZONA 0 or below too, as stored) and the
    // building (Dati_Edificio; none without its row).
    std::vector<ZonaLavoro> zone;
    std::optional<ZonaLavoro> edificio;
    // The results by ID_ZONA: every id of Ris_Zone_CCR or Rendimenti.
    std::map<long, RigaCalcolata> righe;
    // The generators by plant row.
    std::map<long, GeneratoreLetto> caldaie, ariaCalda, pompeCalore;
    // The fuels of the user library by code, as stored ("3"); none read without the library.
    bool libreriaLetta = false;
    QHash<QString, CombustibileLibreria> combustibili;
    // "" when every table was read; else why a read failed (the model holds what was read).
    QString errore;

    // -- The rows
    const RigaCalcolata* Riga(long id) const;
    const RigaRendimenti* Rendimenti(long id) const;
    // A zone's reference data; the building's for 0.
    const ZonaLavoro* Zona(long id) const;
    // The zones of ID_ZONA above 0, by ID_ZONA.
    std::vector<long> IdZone() const;
    // True when Zone holds any row (of any ID_ZONA).
    bool ConZone() const { return !zone.empty(); }

    // -- The plant
    // One plant per zone (Calcoli.RENDIMENTI_PER not 0; missing read as one plant).
    bool ImpiantoPerZona() const { return rendimentiPer.value_or(0) != 0; }
    // The plant code of a zone (0 the building), by the job's choices and the generator of its
    // plant row (GEN_CON_ACS, missing read as 0).
    metodo::CodiceImpianto Codice(long idZona) const;
    // The plant row a zone takes its generator, power, efficiencies and their limits from.
    long RigaImpianto(long idZona) const { return metodo::RigaImpianto(idZona, ImpiantoPerZona()); }
    // That row's Rendimenti (none when the job lacks it).
    const RigaRendimenti* ImpiantoZona(long idZona) const { return Rendimenti(RigaImpianto(idZona)); }

    // -- "Computed?"
    // What the row holds of the service's year.
    StatoCalcolo Stato(long idRiga, Servizio s) const;
    // The zone's (0 the building's) computed results: every month of its row holds its heating
    // need. The one rule of the checks, the documents and the results window.
    bool RisultatiCalcolati(long idZona) const { return Stato(idZona, Servizio::Riscaldamento) == StatoCalcolo::Calcolato; }
    // Every month of the row holds the service's need: its year is computed.
    bool AnnoCalcolato(long idRiga, Servizio s) const { return Stato(idRiga, s) == StatoCalcolo::Calcolato; }
    // The service's year of a zone is computed (AnnoCalcolato of its row); for the building
    // (0), of every zone in a job with zones (AnnoZone), of its own row 0 in a job without.
    bool ZonaCalcolata(long idZona, Servizio s) const;
    // The zones (ID_ZONA above 0) without a monthly row, by ID_ZONA.
    std::vector<long> ZoneSenzaMesi() const;

    // -- Years
    // A month's value for a yearly sum; missing when the month lacks it.
    using ValoreMese = std::function<std::optional<double>(const MeseCalcolato&)>;
    // The year of a value over the months of one row: missing without monthly rows, when a
    // month lacks the service's need or the value, or when the sum is not finite.
    std::optional<double> AnnoRiga(long idRiga, Servizio s, const ValoreMese& valore) const;
    std::optional<double> AnnoRiga(long idRiga, Servizio s, Mensile c) const;
    // The same over every monthly row of ID_ZONA above 0: missing also when a zone has no
    // monthly row. The value may depend on the row (its id).
    using ValoreMeseRiga = std::function<std::optional<double>(long idRiga, const MeseCalcolato&)>;
    std::optional<double> AnnoZone(Servizio s, const ValoreMese& valore) const;
    std::optional<double> AnnoZone(Servizio s, const ValoreMeseRiga& valore) const;
    // The sum of a column over the months of the rows (each row's months in order): missing
    // without a month or when one lacks the value (SommaCompleta's rule).
    std::optional<double> Somma(const std::vector<long>& righe, Mensile c) const;
    // The heating need of a row, MJ: its QH over the year, only when its results are computed.
    std::optional<double> FabbisognoRiscaldamento(long idZona) const;
    // The summer need of a row, MJ: eQh over the days of the summer season (eGiorno above 0),
    // over its summer months.
    std::optional<double> FabbisognoEstivo(long idZona) const;

    // -- Thousandths
    // The thousandths of the heating a zone (0 the building) takes of its plant; digitati, when
    // given, in place of the stored DatiMill (as typed in a window and not saved yet).
    MillesimiRiscaldamento Millesimi(long idZona) const;
    MillesimiRiscaldamento Millesimi(long idZona, std::optional<double> digitati) const;
    // Millesimi of every zone above 0, by ID_ZONA, decided with one pass over the zones: for a
    // caller that asks them of every zone.
    std::map<long, MillesimiRiscaldamento> TuttiMillesimi() const;

    // -- Fuels
    // The fuel of a plant row's generator of the kind given: the boiler (Caldaia), for kind 2
    // the warm-air generator, for kind 3 the heat pump (electric, 8, when its ELETTR_CHIMICA is
    // not 0). A missing row or field is an unknown fuel.
    std::optional<int> CombustibileGeneratore(int tipoGeneratore, long idRiga) const;
    // The fuel of the generator that heats a plant row: its GEN_SCELTO's (none when missing).
    std::optional<int> CombustibileRiscaldamento(long idRiga) const;
    // The fuel of the separate central hot-water generator (row -1) as the calculation reads
    // it: the generator its GEN_SCELTO names (CombustibileGeneratore: a heat pump's, a warm-air
    // generator's), the boiler's when it names none.
    std::optional<int> CombustibileGeneratoreSeparato() const;
    // The fuel of the generator that makes a zone's hot water (0 the building), by its plant
    // code: the heating generator's of its plant row ("Rc+Ac", "Ra+Aa"), the separate central
    // generator's ("Rc-Ac", CombustibileGeneratoreSeparato), the zone's own water heater's
    // (TipoComb; for the building of "Rc-Aa" with zones, the first zone's). The one decision of
    // every document, window, export and check that names or converts the hot water's fuel.
    std::optional<int> CombustibileAcs(long idZona) const;
    // A fuel's lower heating value, MJ per its unit (metodo::PotereCalorifico of the library's
    // Dato1): none for an unknown fuel, without the library, or without its row's value.
    std::optional<double> PotereCalorifico(int codice) const;
    // The library's description of the fuel, as stored ("" without its row).
    QString DescrizioneLibreria(int codice) const;
};

// Reads the computed job: one query per table. libreria, the user library, gives the fuels'
// heating values (without it none is known).
LavoroCalcolato LeggiLavoroCalcolato(db::Database& lavoro, db::Database* libreria = nullptr);

// What one row holds of a service's year, read alone (one query of its months' need): the
// decision of RigaCalcolata::Stato for a caller that asks nothing else of the job.
StatoCalcolo LeggiStatoRiga(db::Database& lavoro, long idRiga, Servizio s);

} // namespace bv::risultati
