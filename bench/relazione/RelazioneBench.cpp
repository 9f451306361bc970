// The national technical report of the verification job grown to 20 zones with their own
// plants, measured against the simplest thing doing the same work: a bare loop running the
// report's statements on the job again, reading each template once and writing the same
// appends with the same values (../common/ConfrontoCicloNudo.h). Both run in the same process,
// interleaved round by round; the medians and their ratio are printed, and the run fails when
// the two files differ.
#include "common/LavoroVerifiche.h"
#include "common/ProgrammaProva.h"
#include "report/relazione/RelazioneNazionale.h"
#include "report/relazione/SessioneRelazione.h"

#include "../common/ConfrontoCicloNudo.h"
#include "../common/ContaIstruzioni.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

using namespace bv;

int main(int argc, char* argv[]) {
    QCoreApplication qapp(argc, argv);
    const int giri = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 5;
    test::ProgrammaProva p({.lavoro = test::Lavoro::Aperto});
    if (!p.Pronto() || !test::ScriviLavoroVerifiche(p.Job()).isEmpty() || !test::VarianteZoneCopia(p.Job(), 20).isEmpty()) {
        std::fprintf(stderr, "the job could not be made: %s\n", qPrintable(p.Errore()));
        return 1;
    }
    p.Esegui(QStringLiteral("UPDATE Rendimenti SET DatiMill=50"));
    ModRtf rtf;
    SessioneRelazione s(p.app, rtf);
    s.Carica();
    const QString cartella = QDir(p.app.PathArchBV).filePath(CartellaRptRT());
    const QString nudo = p.dir.filePath(QStringLiteral("nudo.rtf"));

    const bench::ConfrontoCicloNudo c =
        bench::MisuraControCicloNudo(giri, rtf, p.Job(), cartella, nudo, [&] { return ScriviRelazione311(s, cartella); }, "report");
    if (!c.riuscito) return 1;
    std::printf("National report, 20 zones with their own plants: %d appends, %.2f MB of RTF; %d rounds\n", c.modelli,
                static_cast<double>(c.byteDocumento) / 1e6, giri);
    bench::StampaConfronto("report", c);
    // The statements one report runs on the job, counted on a run apart.
    {
        bench::ContaIstruzioni conta(&p.Job());
        if (!ScriviRelazione311(s, cartella)) return 1;
        std::printf("Statements of one report: %lld on the job (%lld in all)\n",
                    conta.perFile.value(QFileInfo(p.Job().Percorso()).fileName()), conta.Totale());
    }
    return 0;
}
