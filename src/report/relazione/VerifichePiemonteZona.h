#pragma once
// Page 10 of the report under the Piemonte rules: the verdicts of the building or of one zone.
// Rule 3 (DCR 98-1247) has five verdict boxes and the values of the heating need and of the
// renewable hot water; rules 5 and 7 (DGR 46-11968) have ten verdict boxes.
//
// Every verdict is taken from the rows of the Piemonte verification window (Piem_Righe, over
// the same load), so the page and the window never disagree: a box names the rows that decide
// it, by the checks its zone requires, and its verdict combines theirs. A box some of whose
// rows have no verdict is "Non verificabile" and says what is missing, even when another of
// its rows fails.
//
// Everything is loaded again for each zone, from nothing: a zone without results shows no
// value and no verdict, never those of the zone shown before.

#include "risultati/LavoroCalcolato.h"
#include "verify/EsitiVerifica.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace bv {

struct DatiRelTec;
struct DatiVerifica;
struct RigaPiem;
struct StatoPiemonte;
namespace db { class Database; }

// The verdict boxes of the page, by their index. Rule 3 uses 0, 1, 3, 4 and 7 (opaque, glazed,
// surface mass, heating need, renewable hot water); rules 5 and 7 all ten.
enum BoxPiemPagina10 : int {
    P10Opache = 0,         // opaque structures
    P10Finestre = 1,       // glazed components
    P10Vetri = 2,          // glass alone (2009)
    P10Periodica = 3,      // periodic transmittance (2009); surface mass (2007)
    P10Fabbisogno = 4,     // heating need
    P10Termoigrometrica = 5, // hygrothermal check (2009)
    P10Estivo = 6,         // summer need (2009)
    P10RendGlobale = 7,    // global seasonal efficiency (2009); renewable hot water (2007)
    P10RendAcs = 8,        // global efficiency of the hot-water plant (2009)
    P10Acs = 9,            // renewable hot water (2009)
};
inline constexpr int BoxPiemPagina10Max = 10;

// True when the page of the rule (2009: nove) has the box.
bool BoxPiem10Presente(int box, bool nove);
// The check codes that enable the box ("" when the page has none).
QString CodiciBoxPiem10(int box, bool nove);
// The rows of the verification window (numbered from 1 as Piem_Righe numbers them) whose
// verdicts make the box's, for the required checks (mask of check codes) and the intervention
// (1 to 9): empty when none of the box's codes is required. On the 2009 page the opaque box
// takes the first required code of "6", "7", "9", "A", "8", "B"; the glazed box "4" before
// "3"; the periodic box "D" before "C".
std::vector<int> RigheBoxPiem10(int box, bool nove, std::int32_t richieste, std::int32_t intervento);

struct EsitoBoxPiem {
    Esito esito = Esito::NonVerificabile;
    QString motivo;  // a box without verdict: what it lacks
};
// The verdict of the box from the window's rows: every row Positiva gives Positiva; any row
// without a verdict gives NonVerificabile (and what it lacks); else Negativa.
EsitoBoxPiem EsitoBoxPiem10(const std::vector<int>& righe, const std::vector<RigaPiem>& riga);

struct VerifichePiemZona {
    long idZona = 0;
    bool nove = false;          // the 2009 page
    bool trovata = false;       // the zone has a plant row (Rendimenti)
    QString avviso;             // why nothing is shown ("" when the zone has results)
    QString generatore;         // "Caldaia", "Aria calda", "Pompa di calore", "Tabellato", "Caldaia a condensazione"
    QString intervento;         // the Piemonte intervention's caption
    // The values of the 2007 page.
    std::optional<double> ep, epLim;                  // kWh/m2 a year
    std::optional<double> acsRinnovabile, acsMinimo;  // MJ: the renewable part, 60 % of the need
    std::array<bool, BoxPiemPagina10Max> richieste{};
    std::array<Esito, BoxPiemPagina10Max> esiti{};
    std::array<QString, BoxPiemPagina10Max> motivi{};
};

// The verdicts of the loaded record, box by box.
VerifichePiemZona VerifichePiemDaRecord(const DatiVerifica& dati, const StatoPiemonte& stato);
// The values and verdicts of the zone (0 the building) from the job, under the rule and the
// climate of the report record.
VerifichePiemZona CaricaVerifichePiemZona(const DatiRelTec& dati, db::Database& lavoro,
                                          const risultati::LavoroCalcolato& calcolato, long idZona);

} // namespace bv
