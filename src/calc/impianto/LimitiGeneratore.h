#pragma once
// The legal limits of a heating plant the calculation writes beside its results, percent.

namespace bv::calc::impianto {

// The minimum global seasonal efficiency of DPR 26 agosto 1993, n. 412, art. 5 c. 1:
// 65 + 3 log10 Pn, Pn the nominal power in kW; above 1000 kW the value at 1000 kW (74).
double LimiteRendimentoGlobale(double pnKw);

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

} // namespace bv::calc::impianto
