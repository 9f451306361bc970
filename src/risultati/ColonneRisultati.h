#pragma once
// The columns of the results a recalculation writes and every reader reads, one table for
// both: the writer (calc/ScritturaRisultati.cpp) builds its statements from it and the model
// of the computed job (LavoroCalcolato) reads by it, so that a column is named here only and
// the two sides name it by its enumerator. Each column gives its stored name (the name old
// jobs hold: never renamed), the kind of value stored, the table and the rows that receive it.
//
// Ris_Zone_CCR holds one row per ID_ZONA (0 the building, a zone, -1 the separate central
// hot-water generator) and month; Rendimenti one plant row per ID_ZONA.

#include <array>
#include <cstddef>
#include <optional>

namespace bv::risultati {

// The kind of value a column stores, as the job's table declares it.
enum class TipoColonna {
    Reale,   // a number (FLOAT, DOUBLE)
    Intero,  // a whole number (INTEGER, TINYINT): the cooling need and its terms in whole MJ
};

// ---- Ris_Zone_CCR

// The monthly columns the recalculation writes, by their stored names.
enum class Mensile : int {
    GIORNO, TEMPERATURA, QH, QL, eGiorno, eTemperatura, eQh, eQt, eQv, eQi, eQse, eQl, eQg, eGLR, eETA_UTI,
    QhIdeal, Qhsan, QpAcs, QpRinn, Occupazione, ETA_PRO, Elems, Combms,
};
inline constexpr std::size_t ColonneMensili = 23;

// The sets of monthly columns the recalculation writes together, by the rows that receive them.
enum GruppoMensile : unsigned {
    GruppoBilancio = 1,        // the heat balance: the building (0) and every zone
    GruppoUtilizzazione = 2,   // the winter balance's ratio and factor: every zone, not the building
    GruppoAcs = 4,             // the hot water of a row whose water is made by the row's own plant
    GruppoSeparato = 8,        // the separate central generator (-1): its hot water, energy, fuel,
                               // and the building's heating days and temperatures
};

struct ColonnaMensile {
    Mensile colonna;
    const char* nome;             // the stored name
    TipoColonna tipo;
    unsigned gruppi;              // the groups that write it (GruppoMensile)
    std::optional<int> fisso{};   // the value the recalculation always writes, when it writes one
};

inline constexpr std::array<ColonnaMensile, ColonneMensili> kColonneMensili{{
    {Mensile::GIORNO, "GIORNO", TipoColonna::Reale, GruppoBilancio | GruppoSeparato},
    {Mensile::TEMPERATURA, "TEMPERATURA", TipoColonna::Reale, GruppoBilancio | GruppoSeparato},
    {Mensile::QH, "QH", TipoColonna::Reale, GruppoBilancio},
    {Mensile::QL, "QL", TipoColonna::Reale, GruppoBilancio},
    {Mensile::eGiorno, "eGiorno", TipoColonna::Reale, GruppoBilancio},
    {Mensile::eTemperatura, "eTemperatura", TipoColonna::Reale, GruppoBilancio},
    {Mensile::eQh, "eQh", TipoColonna::Intero, GruppoBilancio},
    {Mensile::eQt, "eQt", TipoColonna::Reale, GruppoBilancio},
    {Mensile::eQv, "eQv", TipoColonna::Reale, GruppoBilancio},
    {Mensile::eQi, "eQi", TipoColonna::Reale, GruppoBilancio},
    {Mensile::eQse, "eQse", TipoColonna::Reale, GruppoBilancio},
    {Mensile::eQl, "eQl", TipoColonna::Intero, GruppoBilancio},
    {Mensile::eQg, "eQg", TipoColonna::Intero, GruppoBilancio},
    {Mensile::eGLR, "eGLR", TipoColonna::Reale, GruppoUtilizzazione},
    {Mensile::eETA_UTI, "eETA_UTI", TipoColonna::Reale, GruppoUtilizzazione},
    {Mensile::QhIdeal, "QhIdeal", TipoColonna::Reale, GruppoAcs | GruppoSeparato},
    {Mensile::Qhsan, "Qhsan", TipoColonna::Reale, GruppoAcs | GruppoSeparato},
    // The hot water's primary energy and renewable part are the plant's to write: the
    // recalculation leaves them 0, and the whole occupancy.
    {Mensile::QpAcs, "QpAcs", TipoColonna::Reale, GruppoAcs | GruppoSeparato, 0},
    {Mensile::QpRinn, "QpRinn", TipoColonna::Intero, GruppoAcs, 0},
    {Mensile::Occupazione, "Occupazione", TipoColonna::Intero, GruppoAcs | GruppoSeparato, 100},
    {Mensile::ETA_PRO, "ETA_PRO", TipoColonna::Reale, GruppoAcs | GruppoSeparato},
    {Mensile::Elems, "Elems", TipoColonna::Reale, GruppoSeparato},
    {Mensile::Combms, "Combms", TipoColonna::Reale, GruppoSeparato},
}};

// A column's entry in the table.
constexpr const ColonnaMensile& ColonnaDi(Mensile c) { return kColonneMensili[static_cast<std::size_t>(c)]; }
// The stored name of a column ("QH", ...).
constexpr const char* NomeMensile(Mensile c) { return ColonnaDi(c).nome; }

// ---- Rendimenti

// The yearly results the recalculation writes into the plant rows it computes (the building's
// 0 and, with a plant per zone, each zone's), by their stored names: heating, generation and
// total energy, the efficiencies and their limit, the losses, the indices, fuel and electricity.
enum class Annuo : int {
    QSTOT_CCR, QPSTOT_CCR, QHSTOT_CCR, ETAGS_CCR, ETAGS_LIMITE, ETAPS_CCR, ETAC_MED_CCR, FEN_CALCOLATO_CCR,
    MJm3annoR_CCR, MJm3annoA_CCR, MJm3annoT_CCR, CombAnno_CCR, EleAnno_CCR, ETAU_100_AMM, ETAU_30_AMM, ETAC_100_AMM,
};
inline constexpr std::size_t ColonneAnnue = 16;

struct ColonnaAnnua {
    Annuo colonna;
    const char* nome;  // the stored name
    TipoColonna tipo;
};

inline constexpr std::array<ColonnaAnnua, ColonneAnnue> kColonneAnnue{{
    {Annuo::QSTOT_CCR, "QSTOT_CCR", TipoColonna::Reale},
    {Annuo::QPSTOT_CCR, "QPSTOT_CCR", TipoColonna::Reale},
    {Annuo::QHSTOT_CCR, "QHSTOT_CCR", TipoColonna::Reale},
    {Annuo::ETAGS_CCR, "ETAGS_CCR", TipoColonna::Reale},
    {Annuo::ETAGS_LIMITE, "ETAGS_LIMITE", TipoColonna::Reale},
    {Annuo::ETAPS_CCR, "ETAPS_CCR", TipoColonna::Reale},
    {Annuo::ETAC_MED_CCR, "ETAC_MED_CCR", TipoColonna::Reale},
    {Annuo::FEN_CALCOLATO_CCR, "FEN_CALCOLATO_CCR", TipoColonna::Reale},
    {Annuo::MJm3annoR_CCR, "MJm3annoR_CCR", TipoColonna::Reale},
    {Annuo::MJm3annoA_CCR, "MJm3annoA_CCR", TipoColonna::Reale},
    {Annuo::MJm3annoT_CCR, "MJm3annoT_CCR", TipoColonna::Reale},
    {Annuo::CombAnno_CCR, "CombAnno_CCR", TipoColonna::Reale},
    {Annuo::EleAnno_CCR, "EleAnno_CCR", TipoColonna::Reale},
    {Annuo::ETAU_100_AMM, "ETAU_100_AMM", TipoColonna::Reale},
    {Annuo::ETAU_30_AMM, "ETAU_30_AMM", TipoColonna::Reale},
    {Annuo::ETAC_100_AMM, "ETAC_100_AMM", TipoColonna::Reale},
}};

constexpr const ColonnaAnnua& ColonnaDi(Annuo c) { return kColonneAnnue[static_cast<std::size_t>(c)]; }
constexpr const char* NomeAnnuo(Annuo c) { return ColonnaDi(c).nome; }

namespace dettaglio {
// Each entry sits at its enumerator's place, so that a column is looked up by its enumerator.
template <class Tabella>
constexpr bool AlSuoPosto(const Tabella& t) {
    for (std::size_t i = 0; i < t.size(); ++i)
        if (static_cast<std::size_t>(t[i].colonna) != i) return false;
    return true;
}
} // namespace dettaglio
static_assert(dettaglio::AlSuoPosto(kColonneMensili), "Ris_Zone_CCR columns out of their enumerators' order");
static_assert(dettaglio::AlSuoPosto(kColonneAnnue), "Rendimenti columns out of their enumerators' order");

} // namespace bv::risultati
