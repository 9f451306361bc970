#pragma once
// The writing of a recalculation's results: each monthly row of Ris_Zone_CCR (the building 0,
// every zone, the separate hot-water generator -1) once, with every field the heat balance and
// the plant give it, the missing rows added; then the yearly plant rows (Rendimenti), the
// zones' and the building's totals and the default weightings.

#include "calc/bilancio/Bilancio.h"
#include "calc/impianto/Impianti.h"
#include "risultati/ColonneRisultati.h"

#include <QString>

#include <cstddef>
#include <optional>

namespace bv::db { class Database; }

namespace bv::calc {

// What a recalculation writes into the twelve months of one ID_ZONA: the row's heat balance
// (the building's for 0, a zone's; none for the separate generator -1), its hot water (none
// for a row whose water is not made by its plant), and the separate generator's months.
struct RigaScritta {
    long idZona = 0;
    const bilancio::RisultatoZona* bilancio = nullptr;
    const impianto::RigaMensileAcs* acs = nullptr;
    const impianto::MesiSeparato* separato = nullptr;

    // The groups of columns written (risultati::GruppoMensile).
    unsigned Gruppi() const;
    // The value written into column c in month i (0-11), a whole-MJ column's as its whole
    // number; none when the row does not receive the column.
    std::optional<double> Valore(risultati::Mensile c, std::size_t i) const;
};

// The value written into a yearly column of a plant row.
double ValoreScritto(risultati::Annuo c, const impianto::RisultatoRendimenti& r);

// Writes, in the caller's transaction, the results given: the heat balance's fields
// (ScriviBilancio), the plant's (ScriviImpianti) or both, each row in one statement. Neither
// may hold a refusal. "" or the error text.
QString ScriviRisultati(db::Database& lavoro, const bilancio::RisultatiBilancio* bilancio,
                        const impianto::RisultatiImpianti* impianti);
// Its two halves: the monthly rows, then the yearly plant rows and the totals.
QString ScriviRisultatiMensili(db::Database& lavoro, const bilancio::RisultatiBilancio* bilancio,
                               const impianto::RisultatiImpianti* impianti);
QString ScriviRisultatiAnnui(db::Database& lavoro, const bilancio::RisultatiBilancio* bilancio,
                             const impianto::RisultatiImpianti* impianti);

} // namespace bv::calc
