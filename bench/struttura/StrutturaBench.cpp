// Speed of the recalculation of a whole job after a change of climate: AggiornaVtiLavoro on
// a job database of 500 opaque structures (ten-layer walls with condensation, light walls,
// partitions, floors on the ground with their basement walls, roofs with a ventilated air
// layer), 40 thermal bridges and 40 windows, every result written back in one transaction.

#include "LavoroBenchmark.h"
#include "envelope/VtiClimaLavoro.h"
#include "envelope/VtiElabora.h"
#include "envelope/modVTI.h"
#include "platform/db/Db.h"
#include "shell/clsBvDoc.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace {

using namespace bv;

void BM_AggiornaVtiLavoro500Strutture(benchmark::State& state) {
    QTemporaryDir cartella;
    QString errore;
    if (!lavorobench::CreaLavoro(cartella.path(), 1, errore)) {
        state.SkipWithError(("job not created: " + errore).toStdString().c_str());
        return;
    }
    clsBvDoc doc;
    doc.NomeTemp = cartella.path();
    if (!doc.OpenDB()) {
        state.SkipWithError("job not opened");
        return;
    }
    modVTI motore; // the engine the program owns
    VtiLoadClimaLavoro(*doc.JobConn(), nullptr, motore);
    const long strutture = static_cast<long>(db::LeggiNumero(*doc.JobConn(), "SELECT COUNT(*) FROM StrOpache"));
    std::optional<float> temperatura = -5.0f;
    for (auto _ : state) {
        temperatura = temperatura == -5.0f ? -6.0f : -5.0f;
        if (!AggiornaVtiLavoro(motore, doc, temperatura, false, false)) state.SkipWithError("recalculation failed");
    }
    state.SetItemsProcessed(state.iterations() * strutture);
    state.counters["strutture"] = static_cast<double>(strutture);
    state.counters["non_calcolate"] = db::LeggiNumero(*doc.JobConn(), "SELECT COUNT(*) FROM StrOpache WHERE Uccr IS NULL");
    doc.ChiudiConnessione();
}
BENCHMARK(BM_AggiornaVtiLavoro500Strutture)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
