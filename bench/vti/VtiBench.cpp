// Speed of the hygrothermal engine: the full description and calculation of one structure
// (set-up, humidity, layers, U values, surface check, month-by-month Glaser balance with split
// periods, periodic transmittance), for a ten-layer wall with interstitial condensation and for
// a job's worth of mixed structures.

#include "envelope/modVTI.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <vector>

namespace {

using namespace bv;

// One layer, its values handed to VtiAddStrato in this order by calcola, which puts two zeros
// between rho and c.
struct Strato {
    const char* codice;
    double mm, lambda, mu, rho, c;
};

// A structure's two codes, surface resistances, constant humidity and ordered layers, all that
// calcola needs to describe it to the engine.
struct Struttura {
    const char* tipo;
    const char* trasm;
    double rsi, rse;
    double umidita; // constant internal relative humidity, %
    std::vector<Strato> strati;
};

// Twelve monthly mean temperatures and vapour pressures and one season entry; each benchmark loads
// this once, before its timed loop.
VtiClima clima() {
    VtiClima c;
    c.Tmed = VtiMesi{14.0, 8.0, 3.5, 1.5, 3.5, 8.0, 12.0, 16.5, 20.5, 23.0, 22.5, 18.5};
    c.Pvap = VtiMesi{1200, 900, 650, 600, 650, 750, 950, 1250, 1550, 1700, 1700, 1500};
    c.Stagioni = {{"E", 10, 4}};
    return c;
}

// Ten layers, condensing at the face of the insulation from November to May.
const Struttura muroDieciStrati{
    "M", "T", 0.25, 0.04, 55,
    {{"I501", 15, 0.7, 10, 1400, 1.0},
     {"B501", 80, 0.4, 8, 800, 0.84},
     {"L501", 40, 0.04, 1, 30, 1.03},
     {"L502", 40, 0.04, 1, 30, 1.03},
     {"A3", 20, 0, 0, 0, 0},
     {"L503", 40, 0.035, 60, 20, 1.45},
     {"B502", 120, 0.4, 8, 800, 0.84},
     {"C501", 100, 1.9, 80, 2400, 1.0},
     {"M501", 20, 0.9, 20, 1800, 1.0},
     {"M502", 5, 0.7, 50, 1600, 1.0}}};

// Describes one structure from the start and calculates it: restart, structure data, humidity,
// then the layers in their listed order, then VtiCalcolo. The same engine is reused for every
// structure. DoNotOptimize keeps the U values and qamm alive so the calculation cannot be dropped.
// It returns VtiCalcolo's result, which the timed loops ignore.
bool calcola(modVTI& v, const Struttura& s) {
    v.VtiRestart(4, 100, 100);
    v.VtiSetStrutt("E", -5, s.tipo, s.trasm, 20, -5, 80, 0, 0, 0, s.rsi, s.rse);
    v.VtiSetUmidita(1, 0, s.umidita, 0, 0, 0, 0);
    for (const Strato& l : s.strati) v.VtiAddStrato(QString::fromLatin1(l.codice), l.mm, l.lambda, l.mu, l.rho, 0, 0, l.c);
    VtiTreU u{};
    double spessore = 0, massa = 0, permeanza = 0, qamm = 0;
    const bool ok = v.VtiCalcolo(u, spessore, massa, permeanza, qamm);
    benchmark::DoNotOptimize(u);
    benchmark::DoNotOptimize(qamm);
    return ok;
}

// A first calculation outside the loop checks that the wall really condenses (MaMax above zero).
// Otherwise the run is marked skipped rather than timing a wall without condensation.
void BM_MuroDieciStratiConCondensa(benchmark::State& state) {
    modVTI v;
    v.VtiLoadClima(clima());
    calcola(v, muroDieciStrati);
    if (v.VtiGetMensili().MaMax <= 0) state.SkipWithError("the wall does not condense");
    for (auto _ : state) calcola(v, muroDieciStrati);
    state.SetItemsProcessed(state.iterations());
    // Both counters read the engine's state after the last timed calculation, so they describe the
    // ten-layer wall.
    state.counters["periodi"] = v.VtiNumPeriodi();
    state.counters["posizioni"] = static_cast<double>(v.Posizioni().size());
}
BENCHMARK(BM_MuroDieciStratiConCondensa);

// A job: ten-layer walls, lighter walls, partitions, ground floors and roofs.
std::vector<Struttura> lavoro() {
    // 8 + 8 + 6 + 4 + 4 = 30 structures, the count the benchmark's name gives.
    std::vector<Struttura> l;
    const Struttura muroLeggero{"M", "T", 0.25, 0.04, 45,
                                {{"I501", 15, 0.7, 10, 1400, 1.0}, {"B501", 300, 0.25, 8, 700, 0.84}, {"M501", 20, 0.9, 20, 1800, 1.0}}};
    const Struttura tramezzo{"M", "U", 0.25, 0.25, 45,
                             {{"I501", 15, 0.7, 10, 1400, 1.0}, {"B501", 80, 0.4, 8, 800, 0.84}, {"I502", 15, 0.7, 10, 1400, 1.0}}};
    const Struttura pavimento{"P", "G", 0.17, 0.04, 45,
                              {{"F501", 15, 1.3, 200, 2300, 0.84}, {"S501", 50, 1.4, 70, 2000, 1.0}, {"L504", 60, 0.035, 60, 30, 1.45},
                               {"C501", 250, 1.9, 80, 2400, 1.0}, {"G501", 200, 1.2, 5, 1700, 1.0}}};
    const Struttura copertura{"S", "T", 0.10, 0.04, 50,
                              {{"I501", 15, 0.7, 10, 1400, 1.0}, {"B503", 240, 0.6, 8, 1100, 0.84}, {"V501", 1, 0.2, 50000, 900, 1.0},
                               {"L505", 120, 0.035, 1, 40, 1.03}, {"A6", 40, 0, 0, 0, 0}, {"T501", 20, 0.13, 50, 500, 1.6},
                               {"T502", 15, 1.0, 40, 2000, 0.8}}};
    for (int i = 0; i < 8; ++i) l.push_back(muroDieciStrati);
    for (int i = 0; i < 8; ++i) l.push_back(muroLeggero);
    for (int i = 0; i < 6; ++i) l.push_back(tramezzo);
    for (int i = 0; i < 4; ++i) l.push_back(pavimento);
    for (int i = 0; i < 4; ++i) l.push_back(copertura);
    return l;
}

// Each iteration calculates all 30 structures on one engine, so the items processed are
// structures, not iterations.
void BM_LavoroTrentaStrutture(benchmark::State& state) {
    modVTI v;
    v.VtiLoadClima(clima());
    const std::vector<Struttura> strutture = lavoro();
    for (auto _ : state)
        for (const Struttura& s : strutture) calcola(v, s);
    // With 30 structures per iteration, 1000 iterations report 30000 items.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(strutture.size()));
}
BENCHMARK(BM_LavoroTrentaStrutture);

} // namespace

BENCHMARK_MAIN();
