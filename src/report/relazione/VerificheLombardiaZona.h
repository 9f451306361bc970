#pragma once
// Page 10 of the report under the first Lombardia rule (DGR 8/5773): the values and verdicts
// of the building or of one zone, as the Lombardia rules decide them (RegoleLombardia: the
// same verdicts the Lombardia verification window shows), grouped in the eight rows of the
// page: envelope (opaque, glazed, hygrothermal, mass), the heating index against its limit,
// the generator's useful efficiency against its minimum, the global efficiency against its
// limit, the renewable hot water against its minimum.
//
// Everything is loaded again for each zone, and from nothing: a zone without results shows
// no value and no verdict, never the zone shown before; a value that cannot be known is
// missing, and a check over it is "Non verificabile", with what it lacks.

#include "report/relazione/ElenchiRelazione.h"
#include "risultati/LavoroCalcolato.h"
#include "verify/EsitiVerifica.h"

#include <QString>

#include <array>
#include <optional>

namespace bv {

struct DatiRelTec;
namespace db { class Database; }

// The rows of the page, by the index of their verdict box.
enum RigaLombPagina10 : int {
    R10Opache = 0,      // opaque U ("9", or "A" for the interventions 6, 7 and 8)
    R10Finestre = 1,    // glazed U ("8")
    R10Igrometrica = 2, // hygrothermal check ("B")
    R10Massa = 3,       // surface mass ("C")
    R10EP = 4,          // heating primary-energy index ("1")
    R10RendUtile = 5,   // generator useful efficiency ("4", "6" or "7")
    R10RendGlobale = 6, // global seasonal efficiency ("2")
    R10Acs = 7,         // renewable share of the hot water ("D")
};
inline constexpr int RigheLombPagina10 = 8;

// The check codes that enable a row.
QString CodiciRigaLombPagina10(int riga);

struct VerificheLombZona {
    long idZona = 0;
    bool trovata = false;       // the zone has a plant row (Rendimenti)
    QString avviso;             // why nothing is shown ("" when the zone has results)
    QString generatore;         // "Caldaia", "Aria calda", "Pompa di calore", "Tabellato", "Caldaia a condensazione"
    QString intervento;         // the Lombardia intervention's caption
    QString categoria;          // DPR 412 category
    std::optional<double> etaG, etaGLim;            // %
    // The generator row: its captions ("" when the intervention asks for none) and values.
    QString didascaliaUtile, didascaliaUtileMinimo;
    std::optional<double> etaUtile, etaUtileMinimo; // %
    std::optional<double> ep, epLim;                // kWh/m2 (or m3) a year
    QString unitaEP;                                // "kWh/m²anno" or "kWh/m³anno"
    std::optional<double> indiceNormalizzato;       // kJ/m3GG
    std::optional<double> acsRinnovabile, acsMinimo; // MJ: the renewable need and its minimum share
    double quotaAcsMinima = 50;                     // % of the need (20 for a historic building)
    std::array<bool, RigheLombPagina10> richieste{};
    std::array<Esito, RigheLombPagina10> esiti{};
    std::array<QString, RigheLombPagina10> motivi{}; // a row without verdict: what it lacks
};

// The values and verdicts of the zone (0 the building) from the job, under the rule and the
// climate of the report record.
VerificheLombZona CaricaVerificheLombZona(const DatiRelTec& dati, db::Database& lavoro,
                                          const risultati::LavoroCalcolato& calcolato, long idZona);

// The zone whose number was typed: the whole number at the start of the text, bound to the
// query; nothing when the text holds none or no zone has it.
std::optional<ZonaRelazione> ZonaDaNumero(db::Database& lavoro, const QString& testo);

} // namespace bv
