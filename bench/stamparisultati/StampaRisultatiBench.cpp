// The results printout of the calculation program as the job grows: jobs of 50 to 5,000
// computed zones, the printout measured against the simplest things writing the same document,
// its size per zone against the national technical report's, and the staged program run on the
// job as the building program runs it (see README.md).
#include "calc/Calcolo.h"
#include "calc/forms/LetteraRendimenti.h"
#include "calc/forms/StampaRisultati.h"
#include "common/ProgrammaProva.h"
#include "platform/db/Db.h"
#include "report/relazione/RelazioneNazionale.h"
#include "report/relazione/SessioneRelazione.h"
#include "report/rtf/modRtfPublic.h"

#include "../common/FileNudo.h"
#include "../common/IstruzioniRegistrate.h"
#include "../common/LavoroScala.h"
#include "../common/MisureBench.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace bv;

namespace {

QByteArray Leggi(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool Scrivi(const QString& file, const QByteArray& dati) {
    QFile f(file);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(dati) == dati.size();
}

// The bytes written as the simplest program would write the same document: beside the target,
// flushed to disk, renamed over it.
void ScriviNudo(const QString& file, const QByteArray& dati) {
    const bench::FileNudo out(file, true);
    if (out.out) std::fwrite(dati.constData(), 1, static_cast<size_t>(dati.size()), out.out);
}

// The printout of the job open in the program, written and saved at `proposto` as the program
// saves it without a screen; false when it was not.
bool Stampa(db::Database& job, db::Database& libreria, const QString& proposto) {
    ModRtf rtf;
    ReportInit(rtf, QString(), QString());
    if (calc::ScriviStampaRisultati(rtf, job, libreria) != calc::EsitoStampaRisultati::Scritta) {
        ReportKill(rtf);
        return false;
    }
    return calc::ConsegnaStampaRisultati(rtf, proposto, false) == 0;
}

// The staged calculation program run on the working copy with a letter, as the building program
// starts it, without a screen; its wall time in ms, -1 when its status is not `stato`.
double Programma(const QString& copia, const QString& lettera, int stato) {
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(ambiente);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral(BV_STAGE_DIR "/Bv310"), {copia + QStringLiteral(".tmp"), lettera});
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != stato) return -1;
    return bench::millisecondi(t);
}

struct Taglia {
    int zone = 0;
    qint64 stampa = 0;
    qint64 relazione = 0; // 0 when not measured
};

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication qapp(argc, argv);
    const int giri = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 3;
    std::vector<int> misure;
    int relazioneFino = 500;
    for (int i = 2; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a.startsWith(QStringLiteral("--relazione="))) relazioneFino = a.mid(12).toInt();
        else misure.push_back(std::max(3, a.toInt()));
    }
    if (misure.empty()) misure = {50, 500, 5000};
    std::printf("Results printout by job size; medians of %d rounds, each interleaved with its bare loops\n", giri);

    std::vector<Taglia> taglie;
    bool entro = true;
    for (const int n : misure) {
        test::ProgrammaProva p({.lavoro = test::Lavoro::Aperto});
        QString e = p.Pronto() ? test::ScriviLavoroVerifiche(p.Job()) : p.Errore();
        if (e.isEmpty()) e = bench::ZoneConStrutture(p.Job(), n);
        if (e.isEmpty()) e = bench::RendiCalcolabile(p.Job());
        if (e.isEmpty()) e = p.Esegui(QStringLiteral("UPDATE Rendimenti SET DatiMill=50"));
        if (!e.isEmpty()) {
            std::fprintf(stderr, "the job of %d zones could not be made: %s\n", n, qPrintable(e));
            return 2;
        }
        db::Database& job = p.Job();
        db::Database& libreria = p.app.conLib;
        QElapsedTimer calcolo;
        calcolo.start();
        const calc::EsitoCalcolo esito = calc::CalcolaEScrivi(job, libreria);
        if (!esito.Riuscito()) {
            std::fprintf(stderr, "calculation refused: %s%s\n", qPrintable(esito.rifiuti.join(QLatin1Char(' '))),
                         qPrintable(esito.erroreDatabase));
            return 2;
        }
        std::printf("(%d zones computed and written in %.1f ms)\n", n, bench::millisecondi(calcolo));

        // The job saved as "Scala.E01" in the jobs folder, its working copy registered: the
        // printout goes beside it.
        const QString copia = p.finestra.doc.NomeTemp;
        const QString lavori = p.lavori.path();
        const QString fileLavoro = QDir(lavori).filePath(QStringLiteral("Scala.E01"));
        const QString proposto = QDir(lavori).filePath(QStringLiteral("Scala"));
        const QString documento = proposto + calc::SuffissoStampaRisultati() + QStringLiteral(".RTF");
        if (!Scrivi(fileLavoro, "lavoro") || !Scrivi(copia + QStringLiteral(".tmp"), {}) ||
            !Scrivi(QDir(p.cartella.Temporanea()).filePath(QStringLiteral("E01.INI")),
                    ("[E01]\r\n" + QFileInfo(copia).fileName() + "=" + fileLavoro + "\r\n").toUtf8()) ||
            !Scrivi(QDir(p.cartella.Impostazioni()).filePath(QStringLiteral("Bv410.ini")),
                    ("[PERCORSI]\r\nLAVORI=" + lavori + "/\r\nARCHIVI=" BV_STAGE_DIR "/Archivi/\r\nARCHIVIUT=" + p.app.PathArchUS + "\r\n")
                        .toUtf8())) {
            std::fprintf(stderr, "the job's files could not be written\n");
            return 2;
        }

        std::vector<double> tStampa, tByte, tRighe, tProgramma;
        QStringList istruzioni;
        QByteArray byte;
        const QString nudo = QDir(lavori).filePath(QStringLiteral("nudo.rtf"));
        for (int g = 0; g < giri; ++g) {
            QElapsedTimer t;
            t.start();
            bool scritta = false;
            if (g == 0) {
                bench::RegistraIstruzioni registra(job);
                scritta = Stampa(job, libreria, proposto);
                istruzioni = registra.istruzioni;
            } else {
                scritta = Stampa(job, libreria, proposto);
            }
            tStampa.push_back(bench::millisecondi(t));
            if (!scritta) {
                std::fprintf(stderr, "the printout of %d zones was not written\n", n);
                return 2;
            }
            if (g == 0) byte = Leggi(documento);
            // The same bytes alone.
            t.restart();
            ScriviNudo(nudo, byte);
            tByte.push_back(bench::millisecondi(t));
            // The same rows read through raw SQLite (the statements the printout ran), then the
            // same bytes.
            t.restart();
            const long long righe = bench::EseguiStesseIstruzioni(job.Percorso(), istruzioni);
            ScriviNudo(nudo, byte);
            tRighe.push_back(bench::millisecondi(t));
            if (righe < 0) return 2;
            // This round's printout is the bare loop's file, byte for byte.
            {
                QByteArray stampata = Leggi(documento), delNudo = Leggi(nudo);
                if (g + 1 == giri && bench::Altera(bench::Alterazione::Programma)) bench::AlteraUnByte(stampata);
                if (g + 1 == giri && bench::Altera(bench::Alterazione::Nudo)) bench::AlteraUnByte(delNudo);
                if (stampata.isEmpty() || stampata != delNudo) {
                    std::fprintf(stderr, "the printout of %d zones differs from the bare loop's file (round %d)\n", n, g + 1);
                    return 1;
                }
            }
            // The whole program, as the building program starts it.
            QFile::remove(documento);
            const double ms = Programma(copia, QStringLiteral("S"), 0);
            if (ms < 0 || Leggi(documento) != byte) {
                std::fprintf(stderr, "the staged program did not write the same printout of %d zones\n", n);
                return 2;
            }
            tProgramma.push_back(ms);
        }
        const double stampa = bench::mediana(tStampa), soloByte = bench::mediana(tByte), conRighe = bench::mediana(tRighe);
        std::printf("printout         %5d zones %9.1f ms (%.3f ms a zone)   %.2f MB, %lld statements\n", n, stampa, stampa / n,
                    static_cast<double>(byte.size()) / 1e6, static_cast<long long>(istruzioni.size()));
        std::printf("  bare, same bytes written safely           %9.1f ms   ratio %6.2f\n", soloByte, soloByte > 0 ? stampa / soloByte : 0.0);
        std::printf("  bare, same rows read raw + same bytes     %9.1f ms   ratio %6.2f\n", conRighe, conRighe > 0 ? stampa / conRighe : 0.0);
        std::printf("  staged program \"Bv310 <job> S\"          %9.1f ms\n", bench::mediana(tProgramma));

        // A job without results: said before anything else is read.
        if (const QString x = p.Esegui(QStringLiteral("UPDATE Ris_Zone_CCR SET QH=NULL WHERE ID_ZONA=0 AND MESE=1")); !x.isEmpty()) return 2;
        std::vector<double> tNon, tNonProgramma;
        for (int g = 0; g < giri; ++g) {
            ModRtf rtf;
            ReportInit(rtf, QString(), QString());
            QElapsedTimer t;
            t.start();
            const bool detto = calc::ScriviStampaRisultati(rtf, job, libreria) == calc::EsitoStampaRisultati::NonCalcolati;
            tNon.push_back(bench::millisecondi(t));
            ReportKill(rtf);
            const double ms = Programma(copia, QStringLiteral("S"), calc::NonCalcolatiStampa);
            if (!detto || ms < 0) {
                std::fprintf(stderr, "the job without results of %d zones was not told so\n", n);
                return 2;
            }
            tNonProgramma.push_back(ms);
        }
        std::printf("no results       %5d zones %9.3f ms to say so; staged program %.1f ms\n", n, bench::mediana(tNon),
                    bench::mediana(tNonProgramma));
        if (const QString x = calc::CalcolaEScrivi(job, libreria).Riuscito() ? QString() : QStringLiteral("!"); !x.isEmpty()) return 2;

        Taglia taglia{n, byte.size(), 0};
        if (n <= relazioneFino) {
            ModRtf rtf;
            SessioneRelazione s(p.app, rtf);
            s.Carica();
            const QString cartella = QDir(p.app.PathArchBV).filePath(CartellaRptRT());
            QElapsedTimer t;
            t.start();
            if (!ScriviRelazione311(s, cartella)) {
                std::fprintf(stderr, "the national report of %d zones was not written\n", n);
                return 2;
            }
            const double ms = bench::millisecondi(t);
            taglia.relazione = QFileInfo(rtf.PercorsoReport).size();
            ReportKill(rtf);
            std::printf("national report  %5d zones %9.1f ms   %.2f MB\n", n, ms, static_cast<double>(taglia.relazione) / 1e6);
        }
        taglie.push_back(taglia);
        std::fflush(stdout);
    }

    // Bytes a zone: each document's whole size over its zones, and what one more zone adds
    // between two sizes measured.
    std::printf("\nsize a zone        printout      national report\n");
    for (std::size_t i = 0; i < taglie.size(); ++i) {
        const Taglia& t = taglie[i];
        std::printf("%5d zones     %9.1f kB", t.zone, static_cast<double>(t.stampa) / t.zone / 1e3);
        if (t.relazione > 0) std::printf("      %9.1f kB", static_cast<double>(t.relazione) / t.zone / 1e3);
        std::printf("\n");
        if (i == 0) continue;
        const Taglia& a = taglie[i - 1];
        const double zone = t.zone - a.zone;
        const double stampa = static_cast<double>(t.stampa - a.stampa) / zone;
        std::printf("  one more zone %9.1f kB", stampa / 1e3);
        if (t.relazione > 0 && a.relazione > 0) {
            const double relazione = static_cast<double>(t.relazione - a.relazione) / zone;
            const bool ok = stampa <= relazione;
            entro = entro && ok;
            std::printf("      %9.1f kB   printout %s", relazione / 1e3, ok ? "no heavier: ok" : "HEAVIER");
        }
        std::printf("\n");
    }
    return entro ? 0 : 1;
}
