#pragma once
// The legal limits of a heating plant's efficiencies, percent, on the nominal power Pn in kW.

#include <optional>

namespace bv::metodo {

// The global seasonal efficiency of DPR 26 agosto 1993, n. 412, art. 5 c. 1: "non inferiore al
// seguente valore ηg = (65 + 3 log Pn) %", log Pn the base-10 logarithm of the nominal useful
// power of the generators of the plant in kW (the text of the comma as it stood before D.Lgs.
// 192/2005 art. 16 c. 2 repealed it: legislazionetecnica.it/lt_link/note/RFBSNDEyOTMjNA==).
// The text at hand stops there; above 1000 kW the formula's value at 1000 kW is taken (74 %,
// and 74 + 10 = 84 % for the D.Lgs. 311/2006 limit below): the cap as the regional rules and the
// national checks of this program apply it.
inline constexpr double PotenzaMassimaRendimentoGlobale = 1000.0;

// log10 of the nominal power with the cap: above 1000 kW the value at 1000 kW.
double LogPotenzaLimitata(double pnKw);

// The minimum global seasonal efficiency of DPR 412/93 art. 5 c. 1: 65 + 3 log10 Pn, Pn capped
// at 1000 kW; 0 (no limit) without a power above 0.
double LimiteRendimentoGlobale(double pnKw);
// Its value at and above 1000 kW: 65 + 3 · 3.
inline constexpr double LimiteRendimentoGlobaleMassimo = 74.0;
// The global seasonal efficiency limit of D.Lgs. 192/2005 Allegato C point 5 as amended by
// D.Lgs. 311/2006, 75 + 3 log10 Pn, stands this many points above the DPR 412/93 one: the
// regional checks that apply it add it to the stored 65 + 3 log10 Pn.
inline constexpr double RialzoRendimentoGlobaleDLgs311 = 10.0;

// A nominal power known and above 1000 kW, where the cap applies.
constexpr bool OltrePotenzaMassimaRendimentoGlobale(std::optional<double> pnKw) {
    return pnKw && *pnKw > PotenzaMassimaRendimentoGlobale;
}
// The DPR 412/93 limit a check takes for a plant row: above 1000 kW its value at 1000 kW (74),
// whatever the row holds; otherwise the limit the calculation stored in the row (ETAGS_LIMITE,
// 65 + 3 log10 Pn) as the caller read it, missing when it is. Every check, document and data
// sheet that judges or prints the plant's global efficiency limit starts from this value.
std::optional<double> LimiteRendimentoGlobaleRiga(std::optional<double> pnKw, std::optional<double> limiteRiga);
// The global seasonal efficiency limit the Emilia-Romagna (DAL 156/2008, first edition) and
// Piemonte (2009 sheets) checks apply, Pn capped at 1000 kW: 75 + 4 log10 Pn for a public
// building, 65 + 3 log10 Pn for a warm-air generator, 75 + 3 log10 Pn otherwise. Pn above 0.
double LimiteRendimentoGlobaleRegionale(double pnKw, bool pubblico, bool ariaCalda);

// The global seasonal efficiency limit of the Piemonte 2009 check: 77 + 3 log10 Pn, Pn capped
// at 1000 kW (86 at and above; this program's Piemonte rule). Pn above 0.
double LimiteRendimentoGlobalePiemonte(double pnKw);

// The minimum useful efficiency of a heat pump referred to primary energy, percent: 90 + 3
// log10 Pn, Pn the nominal power in kW, not capped (this program: the national and the
// regional checks of a heat pump and the Emilia-Romagna 2010 limit take it; the public texts
// at hand give no source for it, so it is written as this program's rule). Written on
// log10 Pn so that each reader keeps its own precision: double for the national report and
// Lombardia, single for the Emilia-Romagna table. The caller gives a power above 0.
template <typename Reale>
constexpr Reale LimiteRendimentoPompaCalore(Reale log10Pn) {
    return Reale(90) + Reale(3) * log10Pn;
}

// The admissible efficiencies of a generator kind (GEN_SCELTO) of nominal power pnKw.
struct RendimentiAmmissibili {
    double utile100 = 0;        // useful efficiency at the nominal power
    double utile30 = 0;         // useful efficiency at 30 % load
    double combustione100 = 0;  // combustion efficiency at the nominal power
};
// Pn taken within 4 to 400 kW. The useful efficiencies of boilers (kinds 1 and 4 as standard
// boilers, 5 as condensing ones): DPR 15 novembre 1996, n. 660 (Directive 92/42/EEC, art. 5);
// warm air (2) and heat pumps (3), which those figures do not cover: 0. The minimum combustion
// efficiency at the nominal power of a generator installed from 1 January 1998 (D.Lgs. 19
// agosto 2005, n. 192, Allegato H as amended by D.Lgs. 29 dicembre 2006, n. 311, points 1 c
// and 2): boilers 84 + 2 log10 Pn, condensing 91 + log10 Pn, warm air 80 + 2 log10 Pn; heat
// pumps, an unknown kind and no power: 0, no limit. (The stricter figures for generators
// installed from 8 October 2005 need an installation date the job does not hold.)
RendimentiAmmissibili RendimentiAmmissibiliGeneratore(int generatore, double pnKw);

} // namespace bv::metodo
