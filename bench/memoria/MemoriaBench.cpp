// The start-up heap preparation (platform/process/MemoriaProcesso) weighed against the same
// program without it: bench_lavori (open, save and close of a large job, many rounds in one
// process, as a user's session of work) run as its own process with each preparation in turn,
// interleaved: the preparation (the allocator's thresholds and the huge-page reserve) and none
// (the simplest thing: the C library's allocator as it is). For each it
// prints the medians of the job cycle's time and of the resident memory at the end of the run
// (VmRSS) and its peak (VmHWM), with the ratios and the differences against none. Each run
// leaves a copy of the job file its last save wrote: the two preparations' jobs must hold the
// same files, byte for byte (both unpacked), else the run exits 1.
//
//   bench_memoria [runs 5] [rounds per run 30] [scale of the job 1]
#include "../common/MisureBench.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace {

double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Esito {
    double ciclo = 0, residente = 0, picco = 0; // ms, MB, MB
    bool ok = false;
};

// The number after the label in bench_lavori's output ("cycle: program  123.4 ms",
// "memory: VmRSS: 71234 kB").
double dopo(const QByteArray& uscita, const QByteArray& etichetta) {
    const qsizetype i = uscita.indexOf(etichetta);
    if (i < 0) return -1;
    const QByteArray resto = uscita.mid(i + etichetta.size()).trimmed();
    return resto.left(resto.indexOf(' ')).toDouble();
}

Esito esegui(const QString& preparazione, int giri, int scala, const QString& salvato) {
    QProcess p;
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(QStringLiteral("BV_PREPARAZIONE"), preparazione);
    e.insert(QStringLiteral("BV_LAVORO_SALVATO"), salvato);
    // A change asked of this benchmark's comparison is not bench_lavori's.
    e.remove(QStringLiteral("BV_BENCH_ALTERA"));
    p.setProcessEnvironment(e);
    p.start(QStringLiteral(BV_BENCH_LAVORI), {QString::number(giri), QString::number(scala)});
    Esito r;
    if (!p.waitForFinished(-1) || p.exitCode() != 0) return r;
    const QByteArray uscita = p.readAllStandardOutput();
    r.ciclo = dopo(uscita, "cycle: program");
    r.residente = dopo(uscita, "VmRSS:") / 1024.0;
    r.picco = dopo(uscita, "VmHWM:") / 1024.0;
    r.ok = r.ciclo > 0 && r.residente > 0;
    return r;
}

} // namespace

int main(int argc, char* argv[]) {
    const int esecuzioni = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int giri = argc > 2 ? std::max(1, std::atoi(argv[2])) : 30;
    const int scala = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1;
    const QStringList modi{QStringLiteral("completa"), QStringLiteral("nessuna")};
    std::map<QString, std::vector<double>> cicli, residenti, picchi;
    QTemporaryDir cartella;
    const auto salvato = [&cartella](const QString& m) { return cartella.filePath(m + QStringLiteral(".bvz")); };
    for (int k = 0; k < esecuzioni; ++k)
        for (const QString& m : modi) {
            const Esito r = esegui(m, giri, scala, salvato(m));
            if (!r.ok) {
                std::fprintf(stderr, "bench_lavori with preparation %s failed\n", qPrintable(m));
                return 1;
            }
            cicli[m].push_back(r.ciclo);
            residenti[m].push_back(r.residente);
            picchi[m].push_back(r.picco);
        }
    std::printf("Heap preparation: %d runs of bench_lavori (scale %d), %d job cycles (open, save, close) each, "
                "interleaved; medians.\n",
                esecuzioni, scala, giri);
    const double c0 = mediana(cicli[QStringLiteral("nessuna")]), r0 = mediana(residenti[QStringLiteral("nessuna")]),
                 p0 = mediana(picchi[QStringLiteral("nessuna")]);
    for (const QString& m : modi) {
        const double c = mediana(cicli[m]), r = mediana(residenti[m]), p = mediana(picchi[m]);
        std::printf("%-9s cycle %8.1f ms (ratio to none %.2f) | resident at the end %6.1f MB (%+.1f MB), peak %6.1f MB "
                    "(%+.1f MB)\n",
                    qPrintable(m), c, c / c0, r, r - r0, p, p - p0);
    }
    // Both runs saved the same job (the one with the preparation is the program's side).
    const bool uguali = bv::bench::StessiFileArchivi(salvato(modi[0]), salvato(modi[1]), cartella.filePath(QStringLiteral("confronto")));
    std::printf("the jobs saved with and without the preparation %s\n", uguali ? "hold the same files" : "DIFFER");
    return bv::bench::EsitoBench(uguali, true);
}
