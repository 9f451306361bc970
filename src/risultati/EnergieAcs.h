#pragma once
// Hot-water primary energy, MJ: the monthly hot-water need not covered by renewable sources
// divided by the generation efficiency of the month.

#include <vector>

namespace bv {

// One month of a zone served by the building's hot-water generator (plant codes "Rc+Ac" and
// "Rc-Ac").
struct MeseAcsCentrale {
    double qhsanZona = 0;      // hot-water need of the zone (or of the building for zone 0)
    double qpAcsZona = 0;      // its part covered by renewable sources (used for zone 0)
    double qhsanEdificio = 0;  // the building's need (results of zone 0)
    double qpAcsEdificio = 0;  // the building's renewable part
    double etaPro = 0;         // the generator's efficiency in the month, percent
};

// Sum over the months with a positive efficiency. When the renewable part is deducted
// (Rendimenti.ACS_CON_QP_RIN of the building plant), the building (edificio) deducts its own
// renewable part and a zone its share of the building's, in proportion to its need; a
// month in which the building has no need has no share to deduct and counts the zone's need
// whole. A need never goes below 0. senzaRendimento, when given, receives the need left out:
// that of the months with a need and no positive efficiency, which no primary energy covers.
double EnergiaPrimariaAcsCentrale(const std::vector<MeseAcsCentrale>& mesi, bool deduciRinnovabile, bool edificio,
                                  double* senzaRendimento = nullptr);

// One month of a zone with its own hot-water generator ("Rc-Aa", "Ra-Aa", "Ra+Aa").
struct MeseAcsZona {
    double qhsan = 0;       // hot-water need
    double qpAcs = 0;       // part covered by renewable sources
    double rendimento = 0;  // efficiency, percent: RendConv, or the month's ETA_PRO for "Ra+Aa"
};

// Sum over the months with a positive efficiency of the need (less the renewable part when
// it is deducted, never below 0) divided by the efficiency. For an electric generator
// (fuel 8) the result is further divided by etaSen / 100, the plant's ETA_SEN; an electric
// generator without a positive ETA_SEN gives 0 (no conversion to primary energy is known).
// senzaRendimento, when given, receives the need left out (as above; all of it for an electric
// generator without ETA_SEN).
double EnergiaPrimariaAcsZona(const std::vector<MeseAcsZona>& mesi, bool deduciRinnovabile, bool elettrico = false,
                              double etaSen = 100, double* senzaRendimento = nullptr);

// The part of the hot-water need covered by renewable sources, MJ, never more than the need.
// A zone served by the building's generator: its share of the building's renewable part, in
// proportion to its need, over the months in which the building has a need.
double EnergiaRinnovabileAcsCentrale(const std::vector<MeseAcsCentrale>& mesi);
// A zone with its own generator: its renewable part when it is deducted, else 0.
double EnergiaRinnovabileAcsZona(const std::vector<MeseAcsZona>& mesi, bool deduciRinnovabile);

} // namespace bv
