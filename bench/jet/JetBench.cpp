// The refusal of a damaged Jet file on which mdbtools' library reads its catalogue without end
// while its memory grows (made from the public sample V1997-test.mdb, one byte changed), by the
// reader the program runs (ApriLettoreDatabase: a child within its limits), against the reading
// of the sound sample of the same size through the same child. Prints the medians, their ratio
// and the memory the child took beyond this process's; the goals are a refusal within 5 s and
// 500 MB.
#include "common/MisureBench.h"
#include "convert/LettoreDatabase.h"
#include "support/VecchiLavoriProva.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

using namespace bv;
using bv::bench::mediana;
using bv::bench::millisecondi;

namespace {

qint64 Residente() {
    QFile f(QStringLiteral("/proc/self/statm"));
    return f.open(QIODevice::ReadOnly) ? f.readLine().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

} // namespace

int main(int argc, char* argv[]) {
    const int giri = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir dir;
    const QString danneggiato = dir.filePath(QStringLiteral("danneggiato.mdb"));
    const QString sano = QStringLiteral(BV_SOURCE_DIR "/tests/convert/dati/jet/V1997-test.mdb");
    if (!test::ScriviJetDanneggiato(danneggiato)) {
        std::fprintf(stderr, "damaged file not written\n");
        return 1;
    }
    std::vector<double> tRifiuto, tSano;
    for (int g = 0; g < giri; ++g) {
        QElapsedTimer t;
        t.start();
        const convert::AperturaLettore a = convert::ApriLettoreDatabase(danneggiato);
        tRifiuto.push_back(millisecondi(t));
        if (a.lettore) {
            std::fprintf(stderr, "the damaged file was read\n");
            return 1;
        }
        t.restart();
        const convert::AperturaLettore b = convert::ApriLettoreDatabase(sano);
        tSano.push_back(millisecondi(t));
        if (!b.lettore) {
            std::fprintf(stderr, "%s\n", qPrintable(b.errore));
            return 1;
        }
    }
    rusage figli{};
    getrusage(RUSAGE_CHILDREN, &figli);
    const double oltre = (static_cast<double>(figli.ru_maxrss) * 1024 - static_cast<double>(Residente())) / (1 << 20);
    const double r = mediana(tRifiuto), s = mediana(tSano);
    std::printf("damaged Jet file refused:   %8.0f ms (median of %d)\n", r, giri);
    std::printf("sound Jet file read:        %8.1f ms (same size, same child)\n", s);
    std::printf("ratio refused / sound read: %8.1f\n", r / s);
    const bool entro = r <= 5000 && oltre <= 500;
    std::printf("child's memory beyond this process's: %.0f MB at most (goal <= 500 MB; refusal goal <= 5000 ms) %s\n", oltre,
                entro ? "ok" : "MISSED");
    // 1 when a side failed (said above), 2 when a goal is missed.
    return entro ? 0 : 2;
}
