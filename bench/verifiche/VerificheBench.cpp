// The national checks of a 50-zone job against a bare sqlite3 loop reading the same rows: the
// statements the checks ran on the job (recorded, with their bound values, on a first run
// outside the clock) run again through raw SQLite on one connection opened as the program opens
// its own, in one read transaction, every column of every row fetched. Measured in the same run
// and interleaved round by round; each round both sides must read the same number of rows.
// Prints the medians and their ratio.
#include "verify/VerificheNazionali.h"

#include "common/LavoroVerifiche.h"
#include "platform/db/Db.h"
#include "platform/zip/Zip.h"

#include "../common/IstruzioniRegistrate.h"
#include "../common/MisureBench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace bv;
using bv::bench::mediana;
using bv::bench::millisecondi;

namespace {

constexpr int kZone = 50;

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication applicazione(argc, argv);
    const int giri = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 9;
    QTemporaryDir cartella;
    if (zip::Decomprimi(QStringLiteral(BV_STAGE_DIR "/Master/Bv410.MST"), cartella.path()) != 0) {
        std::fprintf(stderr, "the master did not unpack\n");
        return 1;
    }
    const QString percorso = cartella.path() + QStringLiteral("/Bv410.mdb");
    db::Database lavoro;
    db::ApriDatabase(lavoro, percorso);
    {
        db::Transazione t(lavoro);
        QString e = test::ScriviLavoroVerifiche(lavoro);
        if (e.isEmpty()) e = test::VarianteZoneCopia(lavoro, kZone);
        if (!e.isEmpty()) {
            std::fprintf(stderr, "job: %s\n", qPrintable(e));
            return 1;
        }
        t.Conferma();
    }
    const int righe = static_cast<int>(db::LeggiNumero(lavoro, QStringLiteral("SELECT COUNT(*) FROM Prospetti_Locali")));
    std::printf("Job: %d zones and the building, %d elevation rows of rooms; %d rounds\n", kZone, righe, giri);

    // The checks of every zone, as a document checking every zone runs them: the computed job
    // read once.
    int positive = 0;
    const auto verifiche = [&] {
        positive = 0;
        const risultati::LavoroCalcolato calcolato = risultati::LeggiLavoroCalcolato(lavoro);
        for (int zona = 0; zona <= kZone; ++zona) {
            const VerificheZona v = VerificheNazionali(zona, lavoro, nullptr, calcolato);
            for (const RigaVerificaNaz& r : v.righe) positive += r.esito == Esito::Positiva;
        }
    };
    QStringList istruzioni;
    long long righeProgramma = 0;
    {
        bench::RegistraIstruzioni registra(lavoro);
        verifiche();
        istruzioni = registra.istruzioni;
        righeProgramma = registra.righe;
    }
    std::vector<double> programma, nudo;
    long long righeNudo = 0;
    for (int giro = 0; giro < giri; ++giro) {
        QElapsedTimer t;
        t.start();
        verifiche();
        programma.push_back(millisecondi(t));
        t.restart();
        righeNudo = bench::EseguiStesseIstruzioni(percorso, istruzioni);
        nudo.push_back(millisecondi(t));
        long long a = righeProgramma, b = righeNudo;
        if (giro + 1 == giri && bench::Altera(bench::Alterazione::Programma)) ++a;
        if (giro + 1 == giri && bench::Altera(bench::Alterazione::Nudo)) ++b;
        if (b < 0 || a != b) {
            std::fprintf(stderr, "round %d: the checks read %lld rows, the bare loop %lld\n", giro + 1, a, b);
            return 1;
        }
    }
    const double p = mediana(programma), n = mediana(nudo);
    std::printf("national checks: program %8.2f ms   bare sqlite3 loop %8.2f ms   ratio %.2f x\n", p, n, p / n);
    std::printf("per zone: program %.3f ms; positive verdicts %d; %lld statements, %lld rows read by both\n", p / (kZone + 1), positive,
                static_cast<long long>(istruzioni.size()), righeNudo);
    return 0;
}
