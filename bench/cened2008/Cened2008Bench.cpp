// The CENED 2008 export of a job of 50 zones (or the count given) against a bare loop writing
// the same lines (see README.md).
#include "export/Cened2008Esporta.h"

#include "common/LavoroVerifiche.h"
#include "common/LavoroVuoto.h"
#include "platform/db/Db.h"
#include "platform/db/RigheInMemoria.h"
#include "platform/db/Transazione.h"
#include "platform/files/ScritturaSicura.h"
#include "platform/process/MemoriaProcesso.h"
#include "verify/ComponentiZona.h"

#include "../common/Cened2008Nudo.h"
#include "../common/IstruzioniRegistrate.h"
#include "../common/MisureBench.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using namespace bv;

namespace {

// Zones of the job unless given after the rounds.
constexpr int kZoneCened = 50;

std::vector<cened2008::EsitoCened> Programma(const QString& cartella, const cened2008::FonteCened& fonte) {
    return cened2008::EsportaCenedLavoro(cartella, fonte);
}

// The documents of every zone, read and built but not written, under the export's reading (one
// read transaction, each row set read once, the component archive read once): the part of the
// export before the file system. Returns their total length.
qsizetype SoloDocumenti(const cened2008::FonteCened& fonte) {
    const db::LetturaUnica lettura(fonte.lavoro);
    const db::RigheInMemoria righe(fonte.lavoro);
    LetturaArchivioComponenti archivio(fonte.lavoro);
    const risultati::LavoroCalcolato calcolato = risultati::LeggiLavoroCalcolato(fonte.lavoro);
    qsizetype n = 0;
    for (long zona : cened2008::ZoneDaEsportare(fonte.lavoro)) {
        QString documento, nome;
        cened2008::EsitoCened esito;
        if (cened2008::DocumentoCened(zona, fonte, documento, nome, esito, &archivio, calcolato)) n += documento.size();
    }
    return n;
}

// The files' bytes written as the export writes them (each through a temporary file beside its
// target, flushed and renamed; the folder flushed once after the last): the export's writing
// alone, beside the fair loop's.
void ScritturaProgramma(const QString& cartella, const std::vector<QByteArray>& contenuti,
                        const std::vector<bench::RigheFileCened>& files) {
    for (size_t i = 0; i < files.size(); ++i)
        files::ScriviFileSicuro(QDir(cartella).filePath(QString::fromStdString(files[i].nome)), contenuti[i],
                                files::Scrittura::InSerie);
    files::SincronizzaCartella(cartella);
}

} // namespace

int main(int argc, char** argv) {
    // The process's memory as the building program, which exports, prepares its own;
    // BV_PREPARAZIONE=nessuna leaves it as it is.
    proc::PreparaMemoria(qgetenv("BV_PREPARAZIONE") == "nessuna" ? proc::Preparazione::Nessuna
                                                                   : proc::Preparazione::Completa);
    QCoreApplication app(argc, argv);
    const int giri = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int zone = argc > 2 ? std::max(3, std::atoi(argv[2])) : kZoneCened;
    // A job file given after the zones is kept and taken again (making one of thousands of zones
    // takes minutes): the benchmark works on a copy.
    const QString tenuto = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    QTemporaryDir dir;
    db::Database job;
    const QString copia = dir.filePath(QStringLiteral("job/Bv410.mdb"));
    if (!tenuto.isEmpty() && QFile::exists(tenuto)) {
        if (!QDir().mkpath(dir.filePath(QStringLiteral("job"))) || !QFile::copy(tenuto, copia) ||
            db::ApriDatabase(job, copia) != db::DatabaseAperto) {
            std::fprintf(stderr, "job %s not opened\n", argv[3]);
            return 1;
        }
        if (cened2008::ZoneDaEsportare(job).size() != static_cast<size_t>(zone)) {
            std::fprintf(stderr, "job %s has not %d zones\n", argv[3], zone);
            return 1;
        }
        std::printf("job taken from %s\n", argv[3]);
    } else {
        if (!test::ApriLavoroVuoto(dir.filePath(QStringLiteral("job")), job) || !test::ScriviLavoroVerifiche(job).isEmpty()
            || !test::VarianteZoneCopia(job, zone).isEmpty() || !bench::CompletaLavoroCened2008(job)) {
            std::fprintf(stderr, "job not made\n");
            return 1;
        }
        if (!tenuto.isEmpty() && !QFile::copy(copia, tenuto)) std::fprintf(stderr, "job not kept in %s\n", argv[3]);
    }
    const cened2008::FonteCened fonte{job, nullptr, QStringLiteral("Casa")};
    const QString a = dir.filePath(QStringLiteral("programma")), b = dir.filePath(QStringLiteral("nudo"));
    // The export's writing alone goes apart, so that the end check compares the export's files.
    const QString soloScrittura = dir.filePath(QStringLiteral("scrittura"));
    QDir().mkpath(a);
    QDir().mkpath(b);
    QDir().mkpath(soloScrittura);

    // The program's files once, to give the bare loops the same lines, and the statements it
    // ran, to give the fair loop the same rows.
    QStringList istruzioni;
    long long righeProgramma = 0;
    std::vector<cened2008::EsitoCened> primo;
    {
        bench::RegistraIstruzioni registra(job);
        primo = Programma(a, fonte);
        istruzioni = registra.istruzioni;
        righeProgramma = registra.righe;
    }
    // The bare loop reads each row set once: every distinct statement, in the order first run.
    const qsizetype eseguite = istruzioni.size();
    istruzioni.removeDuplicates();
    std::vector<bench::RigheFileCened> files;
    if (!bench::RigheEsportate(primo, files)) return 1;

    std::vector<QByteArray> contenuti;
    for (const auto& f : files) {
        QByteArray c;
        for (const std::string& r : f.righe) c += QByteArray::fromStdString(r) + "\r\n";
        contenuti.push_back(c);
    }
    // Once before timing, so that every timed writing replaces files, as the export's does.
    ScritturaProgramma(soloScrittura, contenuti, files);
    std::vector<double> tp, tn, td, tf, tfl, tfs, tps;
    long long righe = 0;
    for (int g = 0; g < giri; ++g) {
        QElapsedTimer t;
        t.start();
        Programma(a, fonte);
        tp.push_back(bench::millisecondi(t));
        t.restart();
        bench::ScriviRigheCened(b, files, false);
        tn.push_back(bench::millisecondi(t));
        t.restart();
        SoloDocumenti(fonte);
        td.push_back(bench::millisecondi(t));
        t.restart();
        righe = bench::EseguiStesseIstruzioni(job.Percorso(), istruzioni);
        tfl.push_back(bench::millisecondi(t));
        bench::ScriviRigheCened(b, files, true);
        tf.push_back(bench::millisecondi(t));
        tfs.push_back(tf.back() - tfl.back());
        t.restart();
        ScritturaProgramma(soloScrittura, contenuti, files);
        tps.push_back(bench::millisecondi(t));
        if (righe < 0) return 1;
    }
    qint64 byte = 0;
    const bool uguali = bench::StessiFileCened(a, b, files, byte);
    std::printf("%d zones: %zu files, %lld bytes, %s\n", zone, files.size(), static_cast<long long>(byte),
                uguali ? "identical" : "DIFFERENT");
    const double mp = bench::mediana(tp), mn = bench::mediana(tn), mf = bench::mediana(tf);
    std::printf("export %.1f ms, bare loop (same lines written) %.1f ms, ratio %.2f\n", mp, mn, mn > 0 ? mp / mn : 0.0);
    std::printf("fair bare loop (the %lld distinct statements of the export, each run once with raw SQLite in one read "
                "transaction, %lld rows, then the same lines written as the export writes them: beside the target, flushed "
                "to disk, renamed) %.1f ms, ratio %.2f <- the goal's figure (<= 1.3 at 5,000 zones)\n",
                static_cast<long long>(istruzioni.size()), righe, mf, mf > 0 ? mp / mf : 0.0);
    // The export itself reads each row set once: it ran no statement twice and read the rows the
    // bare loop reads.
    const bool unaVolta = eseguite == istruzioni.size() && righeProgramma == righe;
    std::printf("the export ran %lld statements (%lld distinct) and read %lld rows: %s\n", static_cast<long long>(eseguite),
                static_cast<long long>(istruzioni.size()), righeProgramma,
                unaVolta ? "each row set once, as the bare loop" : "SOME ROW SETS MORE THAN ONCE");
    // The documents alone show the share of reading and building.
    std::printf("documents only (read and built, not written) %.1f ms; the fair loop's reading %.1f ms\n",
                bench::mediana(td), bench::mediana(tfl));
    std::printf("writing only (the same bytes): as the export writes them %.1f ms, the fair loop's %.1f ms\n",
                bench::mediana(tps), bench::mediana(tfs));
    // The goal holds from 5,000 zones: a smaller job prints its ratio only.
    const double rapporto = mf > 0 ? mp / mf : 0.0;
    const bool entro = zone < 5000 || rapporto <= 1.3;
    if (zone >= 5000) std::printf("goal <= 1.3 at %d zones: %s\n", zone, entro ? "ok" : "MISSED");
    return bench::EsitoBench(uguali && unaVolta, entro);
}
