#pragma once
// The plant configuration code of a zone: how heating and hot water are produced. One enum,
// one text (the one the job database and the documents carry) and one routine that decides it.
//
//   "Rc+Ac"  one heating plant for the building, hot water from its generator
//   "Rc-Ac"  one heating plant for the building, one separate central hot-water generator
//            (its monthly results carry ID_ZONA -1)
//   "Rc-Aa"  one heating plant for the building, separate hot-water generators per zone
//   "Ra+Aa"  one plant per zone, hot water from the zone's heating generator
//   "Ra-Aa"  one plant per zone, a separate hot-water generator in the zone

#include <QString>

#include <optional>

namespace bv::metodo {

enum class CodiceImpianto { RcPiuAc, RcMenoAc, RcMenoAa, RaPiuAa, RaMenoAa };

// "Rc+Ac", "Rc-Ac", "Rc-Aa", "Ra+Aa", "Ra-Aa".
QString TestoCodiceImpianto(CodiceImpianto c);
// The code of one of those texts, exactly; none for any other text.
std::optional<CodiceImpianto> CodiceImpiantoDaTesto(const QString& testo);

// What decides the code of a zone.
struct DatiImpianto {
    bool impiantoPerZona = false;     // Calcoli.RENDIMENTI_PER not 0
    bool generatoreConAcs = false;    // Rendimenti.GEN_CON_ACS of zone 0 (building plant) or of the zone
    bool acsCentralizzata = false;    // Calcoli.ACS_CENTR not 0 (building plant only)
};
CodiceImpianto DecidiCodiceImpianto(const DatiImpianto& d);

// A plant per zone ("Ra...").
constexpr bool ImpiantoPerZona(CodiceImpianto c) { return c == CodiceImpianto::RaPiuAa || c == CodiceImpianto::RaMenoAa; }
// The heating generator also makes the hot water ("Rc+Ac", "Ra+Aa").
constexpr bool AcsDalGeneratore(CodiceImpianto c) { return c == CodiceImpianto::RcPiuAc || c == CodiceImpianto::RaPiuAa; }
// The zone's own water heater makes its hot water ("Rc-Aa", "Ra-Aa").
constexpr bool ScaldacquaProprio(CodiceImpianto c) { return c == CodiceImpianto::RcMenoAa || c == CodiceImpianto::RaMenoAa; }
// The building's plant makes the hot water ("Rc+Ac", "Rc-Ac").
constexpr bool AcsCentrale(CodiceImpianto c) { return c == CodiceImpianto::RcPiuAc || c == CodiceImpianto::RcMenoAc; }

} // namespace bv::metodo
