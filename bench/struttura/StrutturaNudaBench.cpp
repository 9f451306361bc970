// The whole-job recalculation of the program against the simplest thing doing the same work:
// a bare loop over the same rows with the project's engine and the SQLite C interface (read
// the structures, read each one's layers through one prepared statement, call the engine,
// write the results through one prepared statement, all in one transaction). Both sides run
// on the same benchmark job (bench/struttura/LavoroBenchmark.h), in interleaved rounds, each
// to a new outside design temperature. The bare loop computes the verdicts it writes as the
// program does (the condensation data of the engine, the check asked, the mass requirement of
// the job's zone) and leaves out what only the program does (the ground structures' extra pass,
// the checks of the inputs, the warnings, the checks of the statement builder).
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
    modVTI nudo;
    VtiLoadClimaLavoro(*doc.JobConn(), nullptr, nudo);
    const DatiLavoroVti datiLavoro = LeggiDatiLavoroVti(*doc.JobConn());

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
        ok = ricalcolaNudo(c, nudo, datiLavoro, *temperatura);
        bare.push_back(t.nsecsElapsed() / 1e6);
        bareCpu.push_back(tempoProcessore() - cpu);
        if (!ok) std::printf("bare loop failed: %s\n", sqlite3_errmsg(c));
    }
    // Both sides write the same results: the own U values, the outside resistances, the
    // periodic transmittance and the verdicts of every structure after each side's run at the
    // same temperature (the effective U values of the ground structures and the outside
    // temperature are the program's alone, see above).
    if (ok) {
        const auto risultati = [c]() {
            std::vector<QString> righe;
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(c,
                               "SELECT Codice, ChkVTI, ChkMassa, Upot_O, Uccr_O, Uvti_O, YIE, ResSupEst_P, ResSupEst_C "
                               "FROM StrOpache ORDER BY Codice",
                               -1, &st, nullptr);
            while (sqlite3_step(st) == SQLITE_ROW) {
                QString riga;
                for (int k = 0; k < sqlite3_column_count(st); ++k) riga += testo(st, k) + QLatin1Char('|');
                righe.push_back(riga);
            }
            sqlite3_finalize(st);
            return righe;
        };
        std::optional<float> t = -7.0f;
        ok = AggiornaVtiLavoro(motore, doc, t, false, false);
        const std::vector<QString> delProgramma = risultati();

        ok = ok && ricalcolaNudo(c, nudo, datiLavoro, -7.0);
        std::vector<QString> delNudo = ok ? risultati() : std::vector<QString>();
        // A run asked to show the comparison failing: one structure's row of one side changed.
        std::vector<QString> confrontati = delProgramma;
        if (bench::Altera(bench::Alterazione::Programma) && !confrontati.empty()) confrontati.front() += QLatin1Char('1');
        if (bench::Altera(bench::Alterazione::Nudo) && !delNudo.empty()) delNudo.front() += QLatin1Char('1');
        if (ok && (confrontati.empty() || confrontati != delNudo)) {
            std::printf("the bare loop does not write what the program writes\n");
            // The first rows that differ (Codice|ChkVTI|ChkMassa|Upot_O|Uccr_O|Uvti_O|YIE|Rse|Rse).
            int mostrate = 0;
            for (std::size_t k = 0; k < std::min(confrontati.size(), delNudo.size()) && mostrate < 5; ++k)
                if (confrontati[k] != delNudo[k]) {
                    std::printf("  program %s\n  bare    %s\n", qPrintable(confrontati[k]), qPrintable(delNudo[k]));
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
