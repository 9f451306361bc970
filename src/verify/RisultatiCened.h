#pragma once
// The results of the regional software CENED typed for a plant row (Rendimenti, by ID_ZONA;
// 0 the building), where the Lombardia checks read them, and what the results editor shows
// for that row: the program's own values (UNI/TS 11300) beside the CENED ones stored, with
// the units of the indices and of the fuels.

#include <QString>

#include <array>
#include <optional>

namespace bv {
namespace db {
class Database;
}

// The rows of the results, in the order the editor numbers them.
enum class VoceRisultato : int {
    Generazione = 0,
    Regolazione,
    Distribuzione,
    Emissione,
    Globale,
    EPh,
    CombRis,
    ElRis,
    CombAcs,
    ElAcs,
    ETc,
};
inline constexpr int VociRisultato = 11;

// The CENED results stored for a plant row; a value never typed (Null) is missing. The
// columns are single precision: a saved value is stored as the column holds it.
struct RisultatiCened {
    std::optional<double> NL_EtaGn;        // generation efficiency, %
    std::optional<double> NL_EtaC;         // control efficiency, %
    std::optional<double> NL_EtaD;         // distribution efficiency, %
    std::optional<double> NL_EtaE;         // emission efficiency, %
    std::optional<double> NL_EtaGS;        // global mean seasonal efficiency, %
    std::optional<double> NL_EPh;          // heating performance index
    std::optional<double> NL_FabbCombRis;  // heating fuel
    std::optional<double> NL_FabbEletRis;  // heating electricity from the grid, kWh e
    std::optional<double> NL_FabbCombAcs;  // hot-water fuel
    std::optional<double> NL_FabbEletAcs;  // hot-water electricity from the grid, kWh e
    std::optional<double> NL_ETc;          // summer performance index

    std::optional<double>& operator[](VoceRisultato v);
    const std::optional<double>& operator[](VoceRisultato v) const;
    bool operator==(const RisultatiCened&) const = default;
};

// The stored name of the row's field ("NL_EtaGn", ...).
QString CampoRisultato(VoceRisultato v);

// The CENED results of the plant row; std::nullopt when the job has no such row (errore, when
// given, gets the reason, "" for a row that is not there).
std::optional<RisultatiCened> CaricaRisultatiCened(db::Database& lavoro, long idZona, QString* errore = nullptr);

// One CENED result of the row as every window and document reads it: missing when never typed
// (Null: the columns take no default) and for an index or an efficiency of 0, which no
// building has; a fuel or an electricity typed 0 is a value.
std::optional<double> RisultatoCenedNoto(const RisultatiCened& r, VoceRisultato v);

// Writes the CENED results of the plant row, every field bound (a missing value as Null), in
// one transaction; the row must be there. "" when done, else the error followed by the
// statement that failed (on its own line).
QString SalvaRisultatiCened(db::Database& lavoro, long idZona, const RisultatiCened& r);

// What the results editor shows for a plant row.
struct VistaRisultatiCened {
    // The job has the plant row: without it there is nothing to show or to store, and every
    // value is missing.
    bool trovata = false;
    // "Edificio" (or the building's description) for the building, the zone's description.
    QString descrizione;
    // The program's own values, by VoceRisultato: the efficiencies of the calculation program;
    // the heating and summer indices over the zone's reference; the fuels and the hot-water
    // electricity once the monthly results are computed. The heating electricity is not among
    // the results the job holds: always missing.
    std::array<std::optional<double>, VociRisultato> programma{};
    // The CENED column: the stored value as RisultatoCenedNoto reads it. A further row (efficiencies of the parts, fuels, electricity) without a CENED value
    // offers the program's.
    std::array<std::optional<double>, VociRisultato> cened{};
    // "kWh/m³" for the indices of a zone whose indices are per volume, else "kWh/m²".
    QString unitaIndice;
    // The units of the heating and the hot-water fuel: "Nm³ " methane, "kWh e" electricity,
    // "kg " the others (an unknown fuel too).
    QString unitaCombRis, unitaCombAcs;
};

// libreria: the user building library, where the fuels' heating values are.
VistaRisultatiCened CaricaVistaRisultatiCened(db::Database& lavoro, db::Database& libreria, long idZona);

// The regional rule code of the job (Calcoli.NormaL); missing when not stored.
std::optional<int> NormaRegionaleLavoro(db::Database& lavoro);

} // namespace bv
