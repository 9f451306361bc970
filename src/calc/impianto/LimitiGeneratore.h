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
// Boilers (kinds 1 and 4 as standard boilers, 5 as condensing ones): the useful efficiencies
// of DPR 15 novembre 1996, n. 660 (Directive 92/42/EEC, art. 5), Pn taken within 4 to 400 kW;
// the combustion efficiency measured in the checks may not fall below the useful efficiency
// at the nominal power (DPR 412/93 art. 11 c. 14, letter b, as replaced by DPR 21 dicembre
// 1999, n. 551, art. 12: generators installed from 29 October 1993). Warm air (2) and heat
// pumps (3), which those figures do not cover, and an unknown kind: 0, no limit.
RendimentiAmmissibili RendimentiAmmissibiliGeneratore(int generatore, double pnKw);

} // namespace bv::calc::impianto
