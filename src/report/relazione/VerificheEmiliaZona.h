#pragma once
// Page 10 of the report under the 2008 Emilia-Romagna rule (DAL 156/2008): the values and
// verdicts of the building or of one zone, grouped in the nine rows of the page. The verdicts
// are those of the Emilia-Romagna rows (EmRom_Righe), the same the Emilia-Romagna
// verification window shows for the zone: a page row takes the rows of its check codes that
// the zone requires.
//
// Everything is loaded again for each zone, and from nothing: a zone without results shows
// no value and no verdict, never the zone shown before; a value that cannot be known is
// missing, and a check over it is "Non verificabile", with what it lacks.

#include "risultati/LavoroCalcolato.h"
#include "verify/EsitiVerifica.h"
#include "verify/RegoleEmilia.h"

#include <QString>

#include <array>
#include <optional>

namespace bv {

struct DatiRelTec;
namespace db { class Database; }

// The rows of the page, by the index of their verdict box.
enum RigaEmRomPagina10 : int {
    E10Opache = 0,      // opaque U ("G", "M" for partitions)
    E10Finestre = 1,    // glazed components ("E", "F")
    E10Igrometrica = 2, // hygrothermal check ("I")
    E10Massa = 3,       // surface mass or thermal wave ("J", "K")
    E10EP = 4,          // primary-energy index ("1" to "4")
    E10RendUtile = 5,   // generator useful efficiency ("7", "A" to "D")
    E10RendGlobale = 6, // global seasonal efficiency ("6")
    E10Acs = 7,         // hot-water primary-energy index ("5")
    E10Rinnovabili = 8, // renewable share of the hot water ("L")
};
inline constexpr int RigheEmRomPagina10 = 9;

// The check codes that enable a row.
QString CodiciRigaEmRomPagina10(int riga);

struct VerificheEmRomZona {
    long idZona = 0;
    bool trovata = false;       // the zone has a plant row (Rendimenti)
    QString avviso;             // why nothing is shown ("" when the zone has results)
    QString generatore;         // "Caldaia", "Aria calda", "Pompa di calore", "Tabellato", "Caldaia a condensazione"
    QString intervento;         // the intervention's caption
    QString categoria;          // DPR 412 category
    std::array<std::optional<double>, 4> trasmittanze{};  // mean U of walls, roofs, floors, glazing, W/m2K
    std::optional<double> etaG, etaGLim;                   // %
    // The generator row: its captions ("" when no generator check applies) and values.
    QString didascaliaUtile, didascaliaUtileMinimo;
    std::optional<double> etaUtile, etaUtileMinimo;        // %
    QString titoloEP;                                      // "c) Fabbisogno di energia primaria per riscaldamento[ ed ACS]"
    std::optional<double> ep, epLim;
    QString unitaEP;                                       // "kWh/m²anno" or "kWh/m³anno"
    bool acsEdificio = false;   // hot water per dwelling with zones: the all-zone verdict, no value
    std::optional<double> epAcs, epAcsLim;
    QString unitaAcs;
    std::optional<double> coperturaRinnovabile;            // % of the hot-water need
    double coperturaMinima = 50;                           // % (20 for a historic building)
    std::array<bool, RigheEmRomPagina10> richieste{};
    std::array<Esito, RigheEmRomPagina10> esiti{};
    std::array<QString, RigheEmRomPagina10> motivi{};      // a row without verdict: what it lacks
};

// The values and verdicts of the zone (0 the building) from the job. configurazione: the
// configuration archive (the 2008 use values), may be null; onda: the thermal-wave engine.
VerificheEmRomZona CaricaVerificheEmRomZona(const DatiRelTec& dati, db::Database& lavoro, db::Database* configurazione,
                                            const CalcoloOnda& onda, const risultati::LavoroCalcolato& calcolato,
                                            long idZona);

} // namespace bv
