#pragma once
// The national limits of DLgs 192/2005 as changed by DLgs 311/2006 and DPR 59/09: maximum U
// values of the envelope, the surface-mass requirement, the summer limit and the minimum
// generator efficiencies. Pure functions; a limit of 0 means no limit applies. The functions
// ending in "Noto" tell a limit that cannot be known (no climatic zone "A" to "F", no
// irradiance) from one that does not exist: they answer nothing for the first, 0 for the
// second; the older ones answer 0 for both.
//
// Rule stage (Calcoli.Norma): 2 DLgs 311/06, 3 DPR 59/09. Limit stage: 0, 1, 2 for the limits
// in force from 2006, 2008 and 2010. Zones "A" to "F".

#include <QString>

#include <optional>

namespace bv {

// U limit of an opaque element, W/m2K: kind "M", "P" or "S" followed by the boundary code.
float DL192LimiteUOpache(const QString& zona, const QString& categoria, const QString& tipo, const QString& trasmissione,
                         int norma, int stadio);
// U limit of windows (also applied to opaque doors) and of glass, toward "T" or "U" only.
float DL192LimiteUFinestre(const QString& zona, const QString& trasmissione, int stadio);
float DL192LimiteUVetri(const QString& zona, const QString& trasmissione, int stadio);

// The same limits when they can be known: nothing when the element would have a limit in some
// climatic zone but the zone given is not one of "A" to "F"; 0 when no limit applies to the
// element (a roof toward the ground, a window toward another unit, a partition in zone A or
// B, a rule stage other than 2 and 3).
std::optional<float> LimiteUOpacheNoto(const QString& zona, const QString& tipo, const QString& trasmissione, int norma,
                                       int stadio);
std::optional<float> LimiteUFinestreNoto(const QString& zona, const QString& trasmissione, int stadio);
std::optional<float> LimiteUVetriNoto(const QString& zona, const QString& trasmissione, int stadio);

// Whether the surface-mass check applies: always for a stage other than 2 and 3; for 2 when
// the zone is not "F" and the sunniest month's irradiance is at least 290 W/m2; for 3 the
// same and the boundary is "T".
bool VerMassaRichiesta(int norma, const QString& zona, float irraggiamento, const QString& trasmissione);
// The same when it can be known: nothing when the answer depends on a climatic zone that is
// not one of "A" to "F" or on an irradiance not known (not above 0). Zone "F" and, for
// stage 3, a boundary other than "T" need no irradiance.
std::optional<bool> VerMassaRichiestaNota(int norma, const QString& zona, std::optional<double> irraggiamento,
                                          const QString& trasmissione);

// Summer limit: per m3 (perVolume) or per m2 and year.
float LimiteEstivo(const QString& zona, bool perVolume);

// Generator efficiency limits, percent; Pn in kW.
float LimiteRendimento(float pn, const QString& zona, int codice);
float LimiteRendimentoGen(float pn, const QString& tipoGeneratore, bool pienoCarico, bool sostituzione);
float LimiteRendimentoCod(float pn, int codice);

// LimiteRendimento when it can be known: nothing when the nominal power is not above 0 (a
// missing power is not taken as 1 kW) or when the code and zone give no limit.
std::optional<float> LimiteRendimentoNoto(double pn, const QString& zona, int codice);

// DPR 59/09 art. 4 c. 18, the surface-mass requirement of the walls and roofs: a wall meets it
// when its surface mass (without internal plasters) is above 230 kg/m2 or its periodic
// thermal transmittance is below 0.12 W/m2K; a roof or floor when its periodic transmittance
// is below 0.20 W/m2K.
inline constexpr double MassaSuperficialeMinima = 230.0;   // kg/m2, exceeded
inline constexpr double TrasmPeriodicaPareti = 0.12;       // W/m2K, not reached
inline constexpr double TrasmPeriodicaCoperture = 0.20;    // W/m2K, not reached
bool MassaConforme(bool parete, double massa, double yie);
// The same with values that may be missing: a wall meets it with a known mass above the
// minimum or a known YIE below its limit; it fails only when both are known and neither
// does; otherwise nothing (not verifiable). Any other element needs its YIE. A YIE not above
// 0 is not known.
std::optional<bool> MassaConformeNota(bool parete, std::optional<double> massa, std::optional<double> yie);

} // namespace bv
