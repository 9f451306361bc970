#pragma once
// The national limits of DLgs 192/2005 as changed by DLgs 311/2006 and DPR 59/09: maximum U
// values of the envelope, the surface-mass requirement, the summer limit and the minimum
// generator efficiencies. Pure functions. A limit is a std::optional<float>: nothing when no
// limit applies (the element or the generator is not judged), never a 0 in its place. The
// functions ending in "Noto" also tell a limit that cannot be known (no climatic zone "A" to
// "F", no irradiance, no power) from one that does not exist.
//
// Rule stage (Calcoli.Norma): 2 DLgs 311/06, 3 DPR 59/09. Limit stage: 0, 1, 2 for the limits
// in force from 2006, 2008 and 2010. Zones "A" to "F".

#include <QString>

#include <optional>

namespace bv::metodo {

// U limit of an opaque element, W/m2K: kind "M", "P" or "S" followed by the boundary code
// (DLgs 192/2005 Allegato C as changed by DLgs 311/2006, tables 2.1, 3.1 and 3.2; DPR 59/09
// art. 4 for the partitions toward other units, 0.8 W/m2K from zone C). Nothing when no
// limit applies: a rule stage other than 2 and 3, a limit stage other than 0 to 2, a zone not
// "A" to "F", a roof toward the ground, a partition in zone A or B, any other key.
std::optional<float> DL192LimiteUOpache(const QString& zona, const QString& categoria, const QString& tipo,
                                        const QString& trasmissione, int norma, int stadio);
// U limit of windows (also applied to opaque doors; Allegato C table 4.a) and of glass (table
// 4.b), toward "T" or "U" only; nothing otherwise.
std::optional<float> DL192LimiteUFinestre(const QString& zona, const QString& trasmissione, int stadio);
std::optional<float> DL192LimiteUVetri(const QString& zona, const QString& trasmissione, int stadio);

// ---- The limit of the heating primary-energy index EP (D.Lgs. 192/2005 as changed by D.Lgs.
// 311/2006, Allegato C, tables 1.1 to 1.3 per m2 of floor area for the dwellings of class E.1
// but "E.1 (1)*", 2.1 to 2.3 per m3 of gross volume for every other building)

// EP limit, kWh per m2 of floor area and year, or per m3 of gross volume (perVolume), by the
// shape factor S/V and the degree days, for the limit stage 0, 1 or 2 (limits in force from
// 2006, 2008, 2010). Linear in both S/V and degree days between the tabulated points. S/V is
// held within 0.2 to 0.9 and the degree days within 600 to 3000: the law's columns are
// "S/V <= 0,2" and ">= 0,9", its zones run from "fino a 600 GG" to "oltre 3000 GG" (zone F
// takes the 3000 value). Missing when it cannot be known: another stage, an S/V that is no
// shape factor (not a finite number above 0), degree days below 0.
std::optional<float> DL192LimiteEP(float sv, int gradiGiorno, int stadio, bool perVolume);

// What the EP limit of a zone (or of the building) is read from, as every check, document,
// class and certificate builds it: the shape factor S/V in single precision, the whole degree
// days, the limit stage and the reference (per m3 of gross volume, else per m2 of floor area).
struct DatiLimiteEP {
    float rapportoSV = 0;
    int gradiGiorno = 0;
    int stadio = 0;
    bool perVolume = false;
    // The same with S/V held at most at `massimo` (the Emilia-Romagna limit at S/V 0.7).
    DatiLimiteEP ConRapportoMassimo(float massimo) const;
};
// From the dispersing surface S (m2) and the gross volume V (m3): S/V = S / V. None when S, V or
// the degree days are missing or not above 0.
std::optional<DatiLimiteEP> DatiLimiteEPZona(std::optional<double> superficie, std::optional<double> volume,
                                             std::optional<double> gradiGiorno, int stadio, bool perVolume);
// From S/V itself. None when S/V or the degree days are missing or not above 0.
std::optional<DatiLimiteEP> DatiLimiteEPRapporto(std::optional<double> rapportoSV, std::optional<double> gradiGiorno,
                                                 int stadio, bool perVolume);
// The limit of those inputs (DL192LimiteEP); none without inputs.
std::optional<float> LimiteEP(const std::optional<DatiLimiteEP>& dati);

// A U limit that may need the climatic zone: `determinabile` false when the element would
// have a limit in some climatic zone but the zone given is not one of "A" to "F"; otherwise
// `limite`, nothing when no limit applies to the element (a roof toward the ground, a window
// toward another unit, a partition in zone A or B, a rule stage other than 2 and 3).
struct LimiteUNoto {
    bool determinabile = false;
    std::optional<float> limite;
    bool operator==(const LimiteUNoto&) const = default;
};
LimiteUNoto LimiteUOpacheNoto(const QString& zona, const QString& tipo, const QString& trasmissione, int norma,
                              int stadio);
LimiteUNoto LimiteUFinestreNoto(const QString& zona, const QString& trasmissione, int stadio);
LimiteUNoto LimiteUVetriNoto(const QString& zona, const QString& trasmissione, int stadio);

// Whether the surface-mass check applies: always for a stage other than 2 and 3; for 2 when
// the zone is not "F" and the sunniest month's irradiance is at least 290 W/m2; for 3 the
// same and the boundary is "T".
bool VerMassaRichiesta(int norma, const QString& zona, float irraggiamento, const QString& trasmissione);
// The same when it can be known: nothing when the answer depends on a climatic zone that is
// not one of "A" to "F" or on an irradiance not known (not above 0). Zone "F" and, for
// stage 3, a boundary other than "T" need no irradiance.
std::optional<bool> VerMassaRichiestaNota(int norma, const QString& zona, std::optional<double> irraggiamento,
                                          const QString& trasmissione);

// Summer limit, kWh per m3 (perVolume) or per m2 and year: every zone has one.
float LimiteEstivo(const QString& zona, bool perVolume);

// Generator efficiency limits, percent; Pn in kW; log10 of a Pn not above 0 counts 0.
// LimiteRendimento: code 13 85 + 3 log10 Pn, 14 X + 2 log10 Pn (X 90 in zones A to C, 93 in D
// to F), 15 90 + 2 log10 Pn, Pn capped at 400 kW and not above 0 taken as 1 kW; nothing for
// any other code or, for code 14, a zone not "A" to "F".
std::optional<float> LimiteRendimento(float pn, const QString& zona, int codice);
// The useful efficiencies of a boiler at full and at 30 % load (DPR 660/96; replacement: 90 +
// 2 log10 Pn and 85 + 3 log10 Pn), Pn capped at 400 kW: every kind has one.
float LimiteRendimentoGen(float pn, const QString& tipoGeneratore, bool pienoCarico, bool sostituzione);
// The regional limits by code: 7 85 + 3 log10 Pn, 10 93 + 2 log10 Pn, 11 90 + 2 log10 Pn (Pn
// capped at 400 kW), 12 90 + log10 Pn, 13 90 + 2 log10 Pn, 20 the heat-pump limit
// (LimiteRendimentoPompaCalore, uncapped); nothing for any other code.
std::optional<float> LimiteRendimentoCod(float pn, int codice);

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

} // namespace bv::metodo
