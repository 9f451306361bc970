#pragma once
// The results of a recalculation as the results window and its printout show them: the stored
// figures of every row (calc/RisultatiCalcolo.h), the winter balance each heating need comes
// from when the stored results are those of the job as it is now, the unit of the fuel, and
// the indices EPi, EPacs and EPgl of the building and of each zone as every document of the
// building program computes them.

#include "calc/RisultatiCalcolo.h"

namespace bv::calc {

struct RisultatiLavoro {
    // The rows the job holds results for: 0, its zones (by NR_ZONA), -1 when it has monthly rows.
    std::vector<RisultatiRiga> righe;
    // False when the job holds no computed results (RisultatiZonaCalcolati of the building).
    bool calcolati = false;
    // What the user must know before reading the figures: not computed, or computed on data
    // that have changed since; "" when the figures are those of the job as it is.
    QString avviso;
};

// libreria: the user library (LibEdi) whose fuels the recalculation reads.
RisultatiLavoro LeggiRisultati(db::Database& lavoro, db::Database& libreria);

// One row as the window shows it, read when it is shown: its stored figures, the unit of the
// fuel and the indices EP (the computed columns are the caller's, CalcoloRisultati::Completa).
RisultatiRiga LeggiRigaConIndici(db::Database& lavoro, const RigaElenco& riga);

// The message of a job without computed results.
QString TestoRisultatiNonCalcolati();

// The text of a monthly cell (mese 0 to 11; 12 the year): the figure, "n.d." when the job
// holds none, blank for a year that is no sum, for a figure the row does not have and for a
// computed ratio in a month without heating.
QString TestoMensile(const RisultatiRiga& riga, std::size_t colonna, std::size_t mese);

// The name of a yearly figure with its unit (the fuel's by the row's generator).
QString DescrizioneAnnua(const RisultatiRiga& riga, std::size_t voce);

} // namespace bv::calc
