#pragma once
// Hot-water energies of a zone made from the monthly results of the computed job (Ris_Zone_CCR,
// one row per plant and month: ID_ZONA 0 the building's central plant, -1 the separate central
// hot-water generator) and its plant rows (Rendimenti): risultati/LavoroCalcolato.h. Every
// routine takes the computed job its caller holds.

#include "metodo/CodiceImpianto.h"
#include "risultati/LavoroCalcolato.h"

#include <QString>

#include <optional>

namespace bv {
namespace db { class Database; }

using risultati::LavoroCalcolato;

// A stored figure that is a quantity to divide by or to count: above 0, else not known.
inline std::optional<double> PositivoNoto(std::optional<double> v) { return v && *v > 0 ? v : std::nullopt; }

// Hot-water primary energy of a zone (0 = the building), MJ, by the zone's plant code:
//   "Rc+Ac", "Rc-Ac": the zone's need over the central generator's monthly efficiency (rows
//                     of zone 0, or -1 for "Rc-Ac"), less the renewable part when the building
//                     plant deducts it (EnergiaPrimariaAcsCentrale);
//   "Rc-Aa":          each zone's need over its conventional efficiency (RendConv), an
//                     electric generator further over the building plant's ETA_SEN; the
//                     building sums its zones (a job without zones: the row of zone 0);
//   "Ra-Aa":          the same with the zone's own ETA_SEN;
//   "Ra+Aa":          the zone's need over its monthly ETA_PRO;
// and, for the building of a plant per zone, the sum of its zones'. Values that are missing read as 0: a caller
// that needs the year whole checks the monthly results itself, or reads EnergiaPrimariaAcsNota.
double EnergiaPrimariaAcs(long idZona, const LavoroCalcolato& lavoro);

// The same, missing when any month it needs was never computed: a plant without monthly rows,
// a month whose hot-water need is Null, a month with a need whose renewable part (QpAcs) is
// Null where it is deducted, a month with a need whose generator efficiency (ETA_PRO) is Null
// or whose generator has no row, the building's need (and renewable part) of a month when a
// zone shares out the renewable part by it; for the zones' own generators over their
// conventional efficiency, a RendConv not above 0, a fuel not known, an electric one without
// ETA_SEN above 0. The building of a plant per zone, and another code, give 0 (no energy of
// their own) once the hot water is computed (ZonaCalcolata). Missing too when the figure would
// contradict its need: a month whose need (less the renewable part deducted) is above 0 has a
// generator efficiency not above 0, so no primary energy covers it; contraddizione, when given,
// then receives the reason ("" otherwise), naming the need left out and its zone.
std::optional<double> EnergiaPrimariaAcsNota(long idZona, const LavoroCalcolato& lavoro, QString* contraddizione = nullptr);

// The part of the hot-water need of a zone (0 = the building) covered by renewable sources,
// MJ. Own generators ("Rc-Aa", "Ra-Aa", "Ra+Aa"): each zone's renewable part where its row
// deducts it. Building generator ("Rc+Ac", "Rc-Ac"): 0 unless the building plant deducts it;
// then the zones' shares of the building's part (the building's own part in a job without
// zones). Another code gives 0.
double EnergiaRinnovabileAcs(long idZona, const LavoroCalcolato& lavoro);
// The same, missing when a month it reads was never computed: a zone without monthly rows, a
// month's need Null, a month's renewable part Null where a need takes it (the zone's own, or
// the building's it is shared out by). None counted is 0 once the hot water is computed.
std::optional<double> EnergiaRinnovabileAcsNota(long idZona, const LavoroCalcolato& lavoro);

// The renewable primary energy of the zone's generator, in thousandths of the plant's sum of
// QpRinn: a plant of the zone's own gives SUM(QpRinn) / 1000; the building's plant ("Rc+Ac",
// "Rc-Ac", "Rc-Aa") gives the zone's share of it in the same unit, SUM(QpRinn) x DatiMill /
// 1000 / 1000 (a zone of 250 thousandths gets a quarter of what one of 1000 gets). 0 when the
// plant's generator counts it itself (GEN_CON_QP_RIN). Nothing when it cannot be known: a
// heating month of the plant row never computed (AnnoRiga), also under GEN_CON_QP_RIN, or the
// zone's thousandths of the building's plant missing or not positive.
std::optional<double> QuotaRinnovabileAcs(long idZona, const LavoroCalcolato& lavoro);

// Electricity of the hot-water generator of the plant row idZonaRiga: its FabbElAcs for the
// zones' own generators ("Ra-Aa", "Rc-Aa"), the sum of the separate central generator's Elems
// over its working months (ETA_PRO above 0) for "Rc-Ac", else 0. Missing until the row's hot
// water is computed (AnnoCalcolato: the row holds FabbElAcs 0 before); for "Rc-Ac" when the
// generator has no monthly rows, a month's ETA_PRO is Null or a working month's Elems is Null,
// or a month of the building's need has no positive ETA_PRO (the sum would leave it out).
std::optional<double> EnergiaElettricaAcs(long idZonaRiga, double fabbElAcs, const LavoroCalcolato& lavoro);

// Fuel of the hot-water generator of a zone (0 = the building) in a year, in the units of its
// fuel (UMComb), by the zone's plant code: "Rc+Ac" and "Ra+Aa" the heating generator's yearly
// fuel in the share of its hot-water energy (MJm3annoA_CCR x CombAnno_CCR / MJm3annoT_CCR, 0
// when the total is 0); "Rc-Ac" the separate central generator's fuel (its Combms over the
// working months); "Ra-Aa" the zone's hot-water primary energy (EnergiaPrimariaAcsNota) over
// the heating value of the zone's fuel (TipoComb); "Rc-Aa" the building's over that of the
// first zone's fuel; electricity's heating value taken over ETA_SEN (the zone's, or the
// building's for "Rc-Aa"). Another code gives 0 once the hot water is computed
// (ZonaCalcolata). std::nullopt when the fuel or its heating
// value is not known, when any value or month the year needs was never computed (a yearly
// column Null, a month of the generator or of the need Null), and for "Rc-Ac" when a month of
// the building's need has no positive efficiency of the generator (its sum would leave it out).
// The fuels' heating values are the computed job's, read with the user building library.
std::optional<double> ConsumoCombustibile(long idZona, const LavoroCalcolato& lavoro);

// Fuel of the heating generator in a year, in the units of its fuel: the generator's fuel in
// the share of its heating energy (MJm3annoR_CCR x CombAnno_CCR / MJm3annoT_CCR), 0 when the
// total is 0; std::nullopt when the zone has no efficiency row or any of the three is Null
// (never computed).
std::optional<double> CombustibileRiscaldamento(long idZona, const LavoroCalcolato& lavoro);

// Mean generation efficiency of the hot-water system of a zone for the CENED export, percent:
// the useful energy U (the need less the renewable part where it is deducted, over the months
// with a need) over the primary energy P (the same need over the efficiency in percent), 0
// when P is not positive. U and P are handed back when asked. By plant code: "Rc-Aa" the
// building's zones over their RendConv (electric over the building's ETA_SEN); "Ra-Aa" the
// zone over its RendConv and own ETA_SEN; "Rc+Ac" and "Rc-Ac" the building over the central
// generator's monthly ETA_PRO (rows 0 or -1); "Ra+Aa" the zone over its own ETA_PRO; "Rc+Aa"
// and "Rc-AcZ" the building's U, and the zone's need over the generator 0 or -1 for P. Another
// code gives 0. The codes are read from their texts ("Rc+Ac" ..., "Rc+Aa", "Rc-AcZ").
double RendimentoGenerazioneCened(long idZona, const QString& codiceImpianto, const LavoroCalcolato& lavoro,
                                  double* utile = nullptr, double* primaria = nullptr);
// The same efficiency for the export: missing when a month of a need it sums, or a generator's
// efficiency of a month with a need, was never computed; for the zones' own generators over
// their conventional efficiency ("Rc-Aa", "Ra-Aa"), when a zone with a need lacks its RendConv
// (or, electric, its ETA_SEN): the efficiency is known only when every zone gives it; and when
// the primary energy is not positive (or the plant code has none). nullaDaProdurre, when
// given, is set when every need is known and leaves nothing to produce (a need of 0, or one
// the renewable part covers whole): then there is no efficiency, rather than one not known.
// mancante, when given, receives what is missing, naming the input and its zone ("rendimento
// convenzionale (RendConv) della zona con ID 3 mancante"), or "" when nothing is.
std::optional<double> RendimentoGenerazioneCenedNoto(long idZona, const QString& codiceImpianto, const LavoroCalcolato& lavoro,
                                                     bool* nullaDaProdurre = nullptr, QString* mancante = nullptr);
// The same for the zone's plant code, on the computed job (none: no code, no efficiency).
std::optional<double> RendimentoGenerazioneCenedNoto(long idZona, std::optional<metodo::CodiceImpianto> codice,
                                                     const LavoroCalcolato& lavoro, bool* nullaDaProdurre = nullptr,
                                                     QString* mancante = nullptr);

// The ideal hot-water need of a zone, MJ; for the building the sum of its zones, or the row
// of zone 0 in a job without zones. std::nullopt when no month of those zones holds QhIdeal,
// or one of them holds none (a month never computed), or, for the building, a zone of the job
// has no monthly rows.
std::optional<double> SommaQhIdealNota(long idZona, const LavoroCalcolato& lavoro);

} // namespace bv
