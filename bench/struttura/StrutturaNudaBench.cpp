// The whole-job recalculation of the program against the simplest thing doing the same work:
// a bare loop over the same rows with the SQLite C interface and the physics written out in
// RicalcoloNudo.h, no routine of the program (read the structures, read each one's layers
// through one prepared statement, compute the U values, Glaser's condensation, the periodic
// transmittance and the verdicts, write the results through one prepared statement, all in one
// transaction). Both sides run on the same benchmark job (bench/struttura/LavoroBenchmark.h),
// in interleaved rounds, each to a new outside design temperature; each reads the job's
// climate once before the rounds, by its own means. The bare loop leaves out what only the
// program does (the ground structures' extra pass, the checks of the inputs, the warnings, the
// checks of the statement builder).
//
//   bench_struttura_nuda [rounds 7] [scale ...]     (scale 1 = 500 structures; default 1 2 4)
//
// For each scale it prints the medians of the elapsed time (the goal's figure, at 500
// structures: within 1.1 x the bare loop's) and of the processor time of both sides.

#include "LavoroBenchmark.h"
#include "RicalcoloNudo.h"

#include "../common/MisureBench.h"

#include "envelope/VtiClimaLavoro.h"
#include "envelope/VtiElabora.h"
#include "envelope/VtiStrutture.h"
#include "envelope/modVTI.h"
#include "platform/db/Db.h"
#include "platform/num/Arrotonda.h"
#include "shell/clsBvDoc.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

using namespace bv;
using lavorobench::ricalcolaNudo;
using lavorobench::testo;

// The thread's processor time, ms: the work itself, without the waits for the disk and for the
// processor shared with other programs, which the elapsed time holds.
double tempoProcessore() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double mediana(std::vector<double> x) {
    std::sort(x.begin(), x.end());
    return x[x.size() / 2];
}

// Every goal met so far.
bool obiettivi = true;

// One job of that scale, the program and the bare loop in interleaved rounds; false when a
// side failed or they wrote other results.
bool misura(int scala, int giri) {
    QTemporaryDir cartella;
    QString errore;
    if (!lavorobench::CreaLavoro(cartella.path(), scala, errore)) {
        std::printf("job not created: %s\n", qPrintable(errore));
        return false;
    }
    clsBvDoc doc;
    doc.NomeTemp = cartella.path();
    if (!doc.OpenDB()) return false;
    modVTI motore; // the engine the program owns
    VtiLoadClimaLavoro(*doc.JobConn(), nullptr, motore);
    const long strutture = static_cast<long>(db::LeggiNumero(*doc.JobConn(), "SELECT COUNT(*) FROM StrOpache"));

    sqlite3* c = nullptr;
    if (sqlite3_open_v2((cartella.path() + QStringLiteral("/Bv410.mdb")).toUtf8().constData(), &c, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        return false;
    sqlite3_busy_timeout(c, 5000);
    // The bare loop's climate and job values, read once by its own queries (the program's
    // engine holds its own, loaded above).
    lavorobench::ClimaNudo clima;
    if (!lavorobench::leggiClimaNudo(c, clima)) {
        std::printf("the bare loop could not read the climate: %s\n", sqlite3_errmsg(c));
        sqlite3_close_v2(c);
        return false;
    }

    std::vector<double> programma, bare, programmaCpu, bareCpu;
    std::optional<float> temperatura = -5.0f;
    bool ok = true;
    for (int g = 0; ok && g < giri; ++g) {
        QElapsedTimer t;
        temperatura = temperatura == -5.0f ? -6.0f : -5.0f;
        double cpu = tempoProcessore();
        t.start();
        ok = AggiornaVtiLavoro(motore, doc, temperatura, false, false);
        programma.push_back(t.nsecsElapsed() / 1e6);
        programmaCpu.push_back(tempoProcessore() - cpu);
        if (!ok) {
            std::printf("program failed\n");
            break;
        }
        temperatura = temperatura == -5.0f ? -6.0f : -5.0f;
        cpu = tempoProcessore();
        t.start();
        ok = ricalcolaNudo(c, clima, *temperatura);
        bare.push_back(t.nsecsElapsed() / 1e6);
        bareCpu.push_back(tempoProcessore() - cpu);
        if (!ok) std::printf("bare loop failed: %s\n", sqlite3_errmsg(c));
    }
    // Both sides write the same results: the own U values, the outside resistances, the
    // periodic transmittance and the verdicts of every structure after each side's run at the
    // same temperature (the effective U values of the ground structures and the outside
    // temperature are the program's alone, see above).
    if (ok) {
        std::optional<float> t = -7.0f;
        ok = AggiornaVtiLavoro(motore, doc, t, false, false);
        const std::vector<lavorobench::RigaRisultati> delProgramma = lavorobench::risultatiSalvati(c);

        ok = ok && ricalcolaNudo(c, clima, -7.0);
        std::vector<lavorobench::RigaRisultati> delNudo = ok ? lavorobench::risultatiSalvati(c) : std::vector<lavorobench::RigaRisultati>();
        // A run asked to show the comparison failing: one structure's U value of one side changed.
        std::vector<lavorobench::RigaRisultati> confrontati = delProgramma;
        if (bench::Altera(bench::Alterazione::Programma) && !confrontati.empty()) confrontati.front()[3] += 1e-3;
        if (bench::Altera(bench::Alterazione::Nudo) && !delNudo.empty()) delNudo.front()[3] += 1e-3;
        const auto uguali = [&] {
            if (confrontati.empty() || confrontati.size() != delNudo.size()) return false;
            for (std::size_t k = 0; k < confrontati.size(); ++k)
                if (!lavorobench::stessaRiga(confrontati[k], delNudo[k])) return false;
            return true;
        };
        // What was compared: the structures by the hygrothermal verdict both sides stored.
        std::map<int, int> perVerdetto;
        for (const lavorobench::RigaRisultati& r : delProgramma) ++perVerdetto[static_cast<int>(r[1])];
        std::printf("%zu structures compared; by ChkVTI:", delProgramma.size());
        for (const auto& [v, quante] : perVerdetto) std::printf(" %d x %d", quante, v);
        std::printf("\n");
        if (ok && !uguali()) {
            std::printf("the bare loop does not write what the program writes\n");
            // The first rows that differ (Codice|ChkVTI|ChkMassa|Upot_O|Uccr_O|Uvti_O|YIE|Rse|Rse).
            int mostrate = 0;
            for (std::size_t k = 0; k < std::min(confrontati.size(), delNudo.size()) && mostrate < 5; ++k)
                if (!lavorobench::stessaRiga(confrontati[k], delNudo[k])) {
                    std::printf("  program %s\n  bare    %s\n", qPrintable(lavorobench::testoRiga(confrontati[k])),
                                qPrintable(lavorobench::testoRiga(delNudo[k])));
                    ++mostrate;
                }
            ok = false;
        }
    }
    sqlite3_close_v2(c);
    doc.ChiudiConnessione();
    if (!ok) return false;
    const double p = mediana(programma), n = mediana(bare);
    const double pc = mediana(programmaCpu), nc = mediana(bareCpu);
    const bool entro = scala != 1 || p / n <= 1.1;
    obiettivi = obiettivi && entro;
    std::printf("%5ld structures: elapsed program %6.1f ms, bare loop %6.1f ms, ratio %.2f%s | processor time program "
                "%6.1f ms, bare loop %6.1f ms, ratio %.2f\n",
                strutture, p, n, p / n, scala == 1 ? (entro ? " (the goal's figure: goal <= 1.1 ok)" : " (the goal's figure: goal <= 1.1 MISSED)") : "",
                pc, nc, pc / nc);
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int giri = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    std::vector<int> scale;
    for (int i = 2; i < argc; ++i) scale.push_back(std::max(1, std::atoi(argv[i])));
    if (scale.empty()) scale = {1, 2, 4};
    std::printf("Whole-job recalculation against its bare loop, medians of %d interleaved rounds. Goal: the elapsed "
                "time of 500 structures within 1.1 x the bare loop's.\n",
                giri);
    for (int scala : scale)
        if (!misura(scala, giri)) return 1;
    return bench::EsitoBench(true, obiettivi);
}
