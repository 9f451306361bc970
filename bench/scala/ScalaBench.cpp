// How the national technical report and the CENED+ and CENED 2008 exports grow with the job:
// jobs of 10 to 5,000 zones, each zone with its own wall among as many structures, every
// document measured in the same run, interleaved with its bare loop (see README.md).
#include "common/LavoroVerifiche.h"
#include "common/ProgrammaProva.h"
#include "export/CenedPiuEsporta.h"
#include "platform/db/Db.h"
#include "platform/db/Transazione.h"
#include "report/relazione/RelazioneNazionale.h"
#include "report/relazione/SessioneRelazione.h"

#include "../common/Cened2008Nudo.h"
#include "../common/ConfrontoCicloNudo.h"
#include "../common/IstruzioniRegistrate.h"
#include "../common/LavoroScala.h"
#include "../common/MisureBench.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace bv;

namespace {

struct Misura {
    double programma = 0, nudo = 0;
    double Rapporto() const { return nudo > 0 ? programma / nudo : 0; }
};

// Every goal met so far.
bool obiettiviRaggiunti = true;

// obiettivo: the goal of the ratio at this size, 0 where none is set.
void Stampa(const char* cosa, int n, const Misura& m, const char* nudo, double obiettivo) {
    if (obiettivo > 0 && m.Rapporto() > obiettivo) obiettiviRaggiunti = false;
    std::printf("%-16s %5d zones x %5d walls  %9.1f ms   bare loop %9.1f ms (%s)   ratio %5.2f", cosa, n, n, m.programma, m.nudo,
                nudo, m.Rapporto());
    if (obiettivo > 0) std::printf("   goal <= %.1f %s", obiettivo, m.Rapporto() <= obiettivo ? "ok" : "MISSED");
    std::printf("\n");
}

// The CENED+ export of every zone into one file, against raw SQLite reading the rows the
// export read (its statements, recorded on the first round) in one read transaction and
// writing the same bytes as the export writes its file (beside it, flushed, renamed over it).
// Each round's export must be the bare loop's file, byte for byte.
Misura CenedPiu(test::ProgrammaProva& p, db::Database& clima, int n, int giri) {
    esporta::RichiestaCenedPiu r;
    r.certificato.tipoAce = 9;
    r.cartella = p.dir.filePath(QStringLiteral("cenedpiu"));
    r.nomeLavoro = QStringLiteral("Scala");
    QDir().mkpath(r.cartella);
    for (int id = 1; id <= n; ++id) r.zone.push_back({id, true});
    const QString nudo = p.dir.filePath(QStringLiteral("cenedpiu-nudo.xml"));
    QStringList istruzioni;
    QByteArray contenuto;
    std::vector<double> tp, tn;
    for (int g = 0; g < giri; ++g) {
        QElapsedTimer t;
        t.start();
        bool riuscito = false;
        if (g == 0) {
            bench::RegistraIstruzioni registra(p.Job());
            riuscito = esporta::EsportaCenedPiu(p.Job(), &clima, r).riuscito;
            istruzioni = registra.istruzioni;
        } else {
            riuscito = esporta::EsportaCenedPiu(p.Job(), &clima, r).riuscito;
        }
        tp.push_back(bench::millisecondi(t));
        if (!riuscito) {
            std::fprintf(stderr, "CENED+ export failed: %s\n", qPrintable(p.ui.messaggi().join(QLatin1Char('\n'))));
            return {};
        }
        if (g == 0) {
            QFile f(QDir(r.cartella).filePath(esporta::NomeFileCenedPiu(r.nomeLavoro, std::nullopt)));
            contenuto = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }
        t.restart();
        const long long righe = bench::EseguiStesseIstruzioni(p.Job().Percorso(), istruzioni);
        {
            // Written as the export writes its file: beside it, flushed, renamed over it.
            bench::FileNudo out(nudo, true);
            if (out.out) std::fwrite(contenuto.constData(), 1, static_cast<size_t>(contenuto.size()), out.out);
        }
        tn.push_back(bench::millisecondi(t));
        if (righe < 0) return {};
        // The export's file of this round is the bare loop's, byte for byte.
        QByteArray esportato = bench::LeggiFileCened(QDir(r.cartella).filePath(esporta::NomeFileCenedPiu(r.nomeLavoro, std::nullopt)));
        QByteArray scritto = bench::LeggiFileCened(nudo);
        if (g + 1 == giri && bench::Altera(bench::Alterazione::Programma)) bench::AlteraUnByte(esportato);
        if (g + 1 == giri && bench::Altera(bench::Alterazione::Nudo)) bench::AlteraUnByte(scritto);
        if (esportato.isEmpty() || esportato != scritto) {
            std::fprintf(stderr, "CENED+: the export's file differs from the bare loop's (round %d)\n", g + 1);
            return {};
        }
    }
    return {bench::mediana(tp), bench::mediana(tn)};
}

// The CENED 2008 export of every zone, one file each, against raw SQLite reading once each
// distinct statement the export ran (recorded on the first round) in one read transaction and
// writing the same files safely (each beside its target, flushed, renamed; the folder flushed once
// after the last, as the export does). Fails
// unless the files are the same and the export read each row set once.
Misura Cened2008(test::ProgrammaProva& p, int giri) {
    const cened2008::FonteCened fonte{p.Job(), nullptr, QStringLiteral("Scala")};
    const QString a = p.dir.filePath(QStringLiteral("cened2008")), b = p.dir.filePath(QStringLiteral("cened2008-nudo"));
    QDir().mkpath(a);
    QDir().mkpath(b);
    QStringList istruzioni;
    long long righeProgramma = 0;
    std::vector<bench::RigheFileCened> files;
    std::vector<double> tp, tn;
    for (int g = 0; g < giri; ++g) {
        QElapsedTimer t;
        t.start();
        std::vector<cened2008::EsitoCened> esiti;
        if (g == 0) {
            bench::RegistraIstruzioni registra(p.Job());
            esiti = cened2008::EsportaCenedLavoro(a, fonte);
            istruzioni = registra.istruzioni;
            righeProgramma = registra.righe;
        } else {
            esiti = cened2008::EsportaCenedLavoro(a, fonte);
        }
        tp.push_back(bench::millisecondi(t));
        if (g == 0) {
            if (!bench::RigheEsportate(esiti, files)) return {};
            const qsizetype eseguite = istruzioni.size();
            istruzioni.removeDuplicates();
            if (eseguite != istruzioni.size()) {
                std::fprintf(stderr, "CENED 2008: the export ran %lld statements, %lld distinct\n", static_cast<long long>(eseguite),
                             static_cast<long long>(istruzioni.size()));
                return {};
            }
        }
        t.restart();
        const long long righe = bench::EseguiStesseIstruzioni(p.Job().Percorso(), istruzioni);
        bench::ScriviRigheCened(b, files, true);
        tn.push_back(bench::millisecondi(t));
        if (righe != righeProgramma) {
            std::fprintf(stderr, "CENED 2008: the export read %lld rows, the bare loop %lld\n", righeProgramma, righe);
            return {};
        }
    }
    qint64 byte = 0;
    if (!bench::StessiFileCened(a, b, files, byte)) {
        std::fprintf(stderr, "CENED 2008: the bare loop's files differ from the export's\n");
        return {};
    }
    return {bench::mediana(tp), bench::mediana(tn)};
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication qapp(argc, argv);
    const int giri = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 3;
    std::vector<int> zone;
    for (int i = 2; i < argc; ++i) zone.push_back(std::max(3, QString::fromLocal8Bit(argv[i]).toInt()));
    if (zone.empty()) zone = {10, 100, 1000, 5000};
    std::printf("National report, CENED+ and CENED 2008 exports by job size; medians of %d rounds, each interleaved with its "
                "bare loop\n",
                giri);
    for (const int n : zone) {
        test::ProgrammaProva p({.lavoro = test::Lavoro::Aperto});
        QString e = p.Pronto() ? test::ScriviLavoroVerifiche(p.Job()) : p.Errore();
        if (e.isEmpty()) e = bench::ZoneConStrutture(p.Job(), n);
        if (e.isEmpty() && !bench::CompletaLavoroCened2008(p.Job())) e = QStringLiteral("the CENED 2008 data");
        // Through the program, which reads the job's general data again.
        if (e.isEmpty()) e = p.Esegui(QStringLiteral("UPDATE Rendimenti SET DatiMill=50"));
        if (!e.isEmpty()) {
            std::fprintf(stderr, "the job of %d zones could not be made: %s\n", n, qPrintable(e));
            return 1;
        }
        // The national report, held to its goal from 1,000 zones.
        {
            ModRtf rtf;
            SessioneRelazione s(p.app, rtf);
            s.Carica();
            const QString cartella = QDir(p.app.PathArchBV).filePath(CartellaRptRT());
            const bench::ConfrontoCicloNudo c = bench::MisuraControCicloNudo(
                giri, rtf, p.Job(), cartella, p.dir.filePath(QStringLiteral("nudo.rtf")), [&] { return ScriviRelazione311(s, cartella); },
                "report");
            if (!c.riuscito) return 1;
            std::printf("national report of %d zones: %d template appends, %.2f MB\n", n, c.modelli,
                        static_cast<double>(c.byteDocumento) / 1e6);
            Stampa("national report", n, {c.documento, c.nudo},
                   "its statements run again, each template read once, the same appends written", n >= 1000 ? 2.0 : 0.0);
        }

        db::Database clima;
        if (db::ApriDatabase(clima, QStringLiteral(BV_STAGE_DIR "/Archivi/BvClima.dat"), true) != db::DatabaseAperto) return 1;
        const Misura m = CenedPiu(p, clima, n, giri);
        if (m.programma <= 0) return 1;
        Stampa("CENED+ export", n, m, "same rows read with raw SQLite, same bytes written", n >= 1000 ? 1.5 : 0.0);
        const Misura c8 = Cened2008(p, giri);
        if (c8.programma <= 0) return 1;
        Stampa("CENED 2008", n, c8, "each distinct statement once with raw SQLite, same files written safely", n >= 1000 ? 1.5 : 0.0);
        std::fflush(stdout);
    }
    return bench::EsitoBench(true, obiettiviRaggiunti);
}
