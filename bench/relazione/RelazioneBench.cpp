// The national technical report of the verification job grown to 20 zones with their own
// plants (or to the zone counts given), measured against the simplest thing doing the same
// work: a bare loop running the report's statements on the job again, reading each template
// once and writing the same appends with the same values (../common/ConfrontoCicloNudo.h).
// Both run in the same process, interleaved round by round; the medians and their ratio are
// printed, and the run fails when the two files differ. From 1,000 zones the ratio's goal is 2.
#include "common/LavoroVerifiche.h"
#include "common/ProgrammaProva.h"
#include "platform/db/Transazione.h"
#include "report/relazione/RelazioneNazionale.h"
#include "report/relazione/SessioneRelazione.h"

#include "../common/ConfrontoCicloNudo.h"
#include "../common/ContaIstruzioni.h"
#include "../common/MisureBench.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace bv;

namespace {

// The report of a job of n zones against its bare loop; false when a side failed or they differ.
bool Misura(int zone, int giri, bool& entro) {
    test::ProgrammaProva p({.lavoro = test::Lavoro::Aperto});
    QString e = p.Pronto() ? test::ScriviLavoroVerifiche(p.Job()) : p.Errore();
    if (e.isEmpty()) {
        db::Transazione t(p.Job());
        e = t.Attiva() ? test::VarianteZoneCopia(p.Job(), zone) : t.Errore();
        if (e.isEmpty()) e = t.Conferma();
    }
    if (!e.isEmpty()) {
        std::fprintf(stderr, "the job could not be made: %s\n", qPrintable(e));
        return false;
    }
    p.Esegui(QStringLiteral("UPDATE Rendimenti SET DatiMill=50"));
    ModRtf rtf;
    SessioneRelazione s(p.app, rtf);
    s.Carica();
    const QString cartella = QDir(p.app.PathArchBV).filePath(CartellaRptRT());
    const QString nudo = p.dir.filePath(QStringLiteral("nudo.rtf"));

    const bench::ConfrontoCicloNudo c =
        bench::MisuraControCicloNudo(giri, rtf, p.Job(), cartella, nudo, [&] { return ScriviRelazione311(s, cartella); }, "report");
    if (!c.riuscito) return false;
    std::printf("National report, %d zones with their own plants: %d appends, %.2f MB of RTF; %d rounds\n", zone, c.modelli,
                static_cast<double>(c.byteDocumento) / 1e6, giri);
    bench::StampaConfronto("report", c);
    if (zone >= 1000) {
        const bool ok = c.nudo > 0 && c.documento / c.nudo <= 2;
        std::printf("goal <= 2 at %d zones: %s\n", zone, ok ? "ok" : "MISSED");
        entro = entro && ok;
    }
    // The statements one report runs on the job, counted on a run apart.
    {
        bench::ContaIstruzioni conta(&p.Job());
        if (!ScriviRelazione311(s, cartella)) return false;
        std::printf("Statements of one report: %lld on the job (%lld in all)\n",
                    conta.perFile.value(QFileInfo(p.Job().Percorso()).fileName()), conta.Totale());
    }
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication qapp(argc, argv);
    const int giri = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    std::vector<int> zone;
    for (int i = 2; i < argc; ++i) zone.push_back(std::max(3, QString::fromLocal8Bit(argv[i]).toInt()));
    if (zone.empty()) zone = {20};
    bool entro = true;
    for (const int n : zone)
        if (!Misura(n, giri, entro)) return 1;
    return bench::EsitoBench(true, entro);
}
