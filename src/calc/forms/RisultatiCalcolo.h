#pragma once
// The results of a recalculation as the results window and its printout show them: the stored
// figures of every row (calc/forms/TabelleRisultati.h), the winter balance each heating need comes
// from when the stored results are those of the job as it is now, the unit of the fuel, and
// the indices EPi, EPacs and EPgl of the building and of each zone as every document of the
// building program computes them.

#include "calc/forms/TabelleRisultati.h"

namespace bv::calc {

// One row as the window shows it, made when it is shown from the computed job: its stored
// figures, the unit of the fuel and the indices EP (the computed columns are the caller's,
// CalcoloRisultati::Completa).
RisultatiRiga LeggiRigaConIndici(const risultati::LavoroCalcolato& calcolato, const RigaElenco& riga);

// The message of a job without computed results.
QString TestoRisultatiNonCalcolati();

// The text of a monthly cell (mese 0 to 11; 12 the year): the figure, "n.d." when the job
// holds none, blank for a year that is no sum, for a figure the row does not have and for a
// computed ratio in a month without heating.
QString TestoMensile(const RisultatiRiga& riga, std::size_t colonna, std::size_t mese);

// The name of a yearly figure with its unit (the fuel's by the row's generator).
QString DescrizioneAnnua(const RisultatiRiga& riga, std::size_t voce);

} // namespace bv::calc
