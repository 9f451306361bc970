// The CENED 2008 export of a 50-zone job against a bare loop writing the same lines (see
// README.md).
#include "export/Cened2008Esporta.h"

#include "common/LavoroVerifiche.h"
#include "common/LavoroVuoto.h"
#include "platform/db/Db.h"

#include "../common/FileNudo.h"
#include "../common/IstruzioniRegistrate.h"
#include "../common/MisureBench.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

using namespace bv;

namespace {

constexpr int kZoneCened = 50;

// The data the export reads beyond the verification job: as the export test adds them.
bool CompletaLavoro(db::Database& job) {
    const char* const righe[] = {
        "UPDATE StrOpache SET Colore=2, Inclinazione=0",
        "UPDATE Telai SET Hi_C=0, He_C=0, U_TconRL=1, U_T=2.0, Ag=1.5, Af=0.66, Lg=5.0, Kv=0, S_V1=4, S_V2=4, R_12=0.5, "
        "K_D12=0.06, F_Trasm=0.6 WHERE Fin=1 AND Nr_Telaio=1",
        "UPDATE Dati_Climatici SET GEN=9.2, FEB=11.55, MAR=12.05, APR=10.4, MAG=8.8, GIU=8.05, LUG=8.4, AGO=10.4, "
        "\"SET\"=12.05, OTT=11.55, NOV=9.2, DIC=8.05 WHERE VARIABILE='H_180'",
        "UPDATE Zone SET SUPERF_PIANTA_LORDA=320, ETA_RECUPERATORE=0.6",
        "UPDATE Locali_Default SET Altezza=2.7",
        "INSERT INTO igDatiPiano (PIANO, DESCRIZIONE) VALUES (0, 'Terra')",
        "UPDATE Rendimenti SET Bagni=2, Accumulo=1, AccLitri=1, TERM_DI_EROGA='4', ETA_E=95, ETA_D=92, ETA_C=97, "
        "TIPO_REGOLAZ='22'",
        "UPDATE Pompa_Calore SET COPT=3.2, TEMP_RIF=7",
    };
    for (const char* r : righe)
        if (!test::VarianteLavoro(job, QString::fromUtf8(r)).isEmpty()) return false;
    return true;
}

std::vector<cened2008::EsitoCened> Programma(const QString& cartella, const cened2008::FonteCened& fonte) {
    return cened2008::EsportaCenedLavoro(cartella, fonte);
}

// The documents of every zone, read and built but not written: the part of the export before
// the file system. Returns their total length.
qsizetype SoloDocumenti(const cened2008::FonteCened& fonte) {
    qsizetype n = 0;
    for (long zona : cened2008::ZoneDaEsportare(fonte.lavoro)) {
        QString documento, nome;
        cened2008::EsitoCened esito;
        if (cened2008::DocumentoCened(zona, fonte, documento, nome, esito)) n += documento.size();
    }
    return n;
}

// The files' lines, prepared before timing.
struct RigheFile {
    std::string nome;
    std::vector<std::string> righe;
};

// suDisco: each file as the export writes it (see FileNudo).
void Nudo(const QString& cartella, const std::vector<RigheFile>& files, bool suDisco) {
    for (const RigheFile& f : files) {
        bench::FileNudo uscita(QDir(cartella).filePath(QString::fromStdString(f.nome)), suDisco);
        if (!uscita.out) return;
        for (const std::string& r : f.righe) {
            std::fwrite(r.data(), 1, r.size(), uscita.out);
            std::fwrite("\r\n", 1, 2, uscita.out);
        }
    }
}

QByteArray LeggiFile(const QString& p) {
    QFile f(p);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int giri = argc > 1 ? std::atoi(argv[1]) : 5;
    QTemporaryDir dir;
    db::Database job;
    if (!test::ApriLavoroVuoto(dir.filePath(QStringLiteral("job")), job) || !test::ScriviLavoroVerifiche(job).isEmpty()
        || !test::VarianteZoneCopia(job, kZoneCened).isEmpty() || !CompletaLavoro(job)) {
        std::fprintf(stderr, "job not made\n");
        return 2;
    }
    const cened2008::FonteCened fonte{job, nullptr, QStringLiteral("Casa")};
    const QString a = dir.filePath(QStringLiteral("programma")), b = dir.filePath(QStringLiteral("nudo"));
    QDir().mkpath(a);
    QDir().mkpath(b);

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
    std::vector<RigheFile> files;
    for (const cened2008::EsitoCened& e : primo) {
        if (!e.riuscita) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(e.dove), qPrintable(e.errore));
            return 2;
        }
        RigheFile f;
        f.nome = QFileInfo(e.file).fileName().toStdString();
        QByteArray contenuto = LeggiFile(e.file);
        contenuto.chop(2);  // the last line end, written by the loop
        for (const QByteArray& r : contenuto.split('\n')) f.righe.emplace_back(r.endsWith('\r') ? r.chopped(1).toStdString() : r.toStdString());
        files.push_back(std::move(f));
    }

    std::vector<double> tp, tn, td, tf;
    long long righe = 0;
    for (int g = 0; g < giri; ++g) {
        QElapsedTimer t;
        t.start();
        Programma(a, fonte);
        tp.push_back(bench::millisecondi(t));
        t.restart();
        Nudo(b, files, false);
        tn.push_back(bench::millisecondi(t));
        t.restart();
        SoloDocumenti(fonte);
        td.push_back(bench::millisecondi(t));
        t.restart();
        righe = bench::EseguiStesseIstruzioni(job.Percorso(), istruzioni);
        Nudo(b, files, true);
        tf.push_back(bench::millisecondi(t));
        if (righe < 0) return 2;
    }
    bool uguali = true;
    qint64 byte = 0;
    for (const RigheFile& f : files) {
        const QString n = QString::fromStdString(f.nome);
        const QByteArray x = LeggiFile(QDir(a).filePath(n));
        uguali = uguali && x == LeggiFile(QDir(b).filePath(n));
        byte += x.size();
    }
    std::printf("%zu files, %lld bytes, %s\n", files.size(), static_cast<long long>(byte), uguali ? "identical" : "DIFFERENT");
    const double mp = bench::mediana(tp), mn = bench::mediana(tn), mf = bench::mediana(tf);
    std::printf("export %.1f ms, bare loop (same lines written) %.1f ms, ratio %.2f\n", mp, mn, mn > 0 ? mp / mn : 0.0);
    std::printf("fair bare loop (the %lld distinct statements of the export, each run once with raw SQLite in one read "
                "transaction, %lld rows, then the same lines written as the export writes them: beside the target, flushed "
                "to disk, renamed) %.1f ms, ratio %.2f <- the goal's figure (<= 2)\n",
                static_cast<long long>(istruzioni.size()), righe, mf, mf > 0 ? mp / mf : 0.0);
    // The export itself reads each row set once: it ran no statement twice and read the rows the
    // bare loop reads.
    const bool unaVolta = eseguite == istruzioni.size() && righeProgramma == righe;
    std::printf("the export ran %lld statements (%lld distinct) and read %lld rows: %s\n", static_cast<long long>(eseguite),
                static_cast<long long>(istruzioni.size()), righeProgramma,
                unaVolta ? "each row set once, as the bare loop" : "SOME ROW SETS MORE THAN ONCE");
    // The documents alone show the share of reading and building.
    std::printf("documents only (read and built, not written) %.1f ms\n", bench::mediana(td));
    return uguali && unaVolta ? 0 : 1;
}
