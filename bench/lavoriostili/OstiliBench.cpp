// Hostile job files opened as the building program opens a job (the application object's
// ApriLavoro), each in a process of its own (this program started again with --apri), against
// `unzip` of the same file, in the same run and interleaved round by round: the elapsed time and
// the peak resident memory of both (GNU time's), and their ratios. The program's own figures are
// those of a process that opens the shipped empty job. After each opening, what it left in the
// temporary folder and beside the file is counted.
//
//   bench_lavori_ostili [rounds 3] [case ...]
//
// Cases (default: all): profondo32000 profondo3000 vuote100000 bzip2 fini limite zeri1G zerilimite.
#include "common/ArchiviOstili.h"
#include "platform/files/UsoCondiviso.h"
#include "platform/process/MemoriaProcesso.h"
#include "platform/ui/UiScriptata.h"
#include "platform/zip/Zip.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"

#include "../common/FinestraProva.h"
#include "../common/MisureBench.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>


#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

using namespace bv;
using namespace bv::bench;

namespace {

struct Misura {
    double ms = 0;
    double aperturaMs = 0; // the opening alone (ApriLavoro), as the program's process timed it
    double chiusuraMs = 0; // the closing of the job opened (its working copy removed)
    double piccoMB = 0;
    int esito = -1; // exit status: 0 opened, 1 not opened
    QString uscita; // what it printed
};

// The opening, in this process (started by the benchmark for each file): the application object
// on the staged install, the job window's stand-in, the questions a damaged database asks
// answered No. Prints the first message the user was shown; 0 when the job opened.
int apri(int argc, char** argv, const QString& file) {
    proc::PreparaMemoria(proc::Preparazione::Completa);
    QCoreApplication applicazione(argc, argv);
    ui::UiScriptata ui;
    for (int i = 0; i < 4; ++i) ui.rispondi(ui::No);
    clsBvMain app;
    app.ImpostaCartellaProgramma(QStringLiteral(BV_STAGE_DIR));
    FinestraProva finestra;
    app.ImpostaLavoro(&finestra, &finestra.doc);
    finestra.doc.Start(nullptr, &app, QStringLiteral("-Root"), clsBvDoc::SqlDatiGenerali());
    QElapsedTimer t;
    t.start();
    app.ApriLavoro(file);
    const double apertura = millisecondi(t);
    const bool aperto = finestra.doc.Conn() != nullptr;
    // The job closed as the program closes it: the working copy and the mark go.
    t.restart();
    if (aperto) finestra.doc.Finish();
    std::printf("%s\nBVAPERTURA %.3f %.3f\n", ui.messaggi().value(0).toUtf8().left(400).constData(), apertura, millisecondi(t));
    return aperto ? 0 : 1;
}

// A program run under GNU time, which gives its peak resident memory (its own process's, from
// its start: a child forked from this process would count this one's pages as its own).
Misura misura(const QString& programma, const QStringList& argomenti) {
    Misura m;
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("/usr/bin/time"), QStringList{QStringLiteral("-f"), QStringLiteral("BVPICCO %M"), programma} + argomenti);
    if (!p.waitForFinished(-1)) return m;
    m.ms = millisecondi(t);
    m.esito = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    m.uscita = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    if (const qsizetype a = m.uscita.lastIndexOf(QStringLiteral("BVAPERTURA ")); a >= 0) {
        const QStringList tempi = m.uscita.mid(a + 11).trimmed().split(QLatin1Char(' '));
        m.aperturaMs = tempi.value(0).toDouble();
        m.chiusuraMs = tempi.value(1).toDouble();
        m.uscita = m.uscita.left(a).trimmed();
    }
    const QString errori = QString::fromUtf8(p.readAllStandardError());
    const qsizetype i = errori.lastIndexOf(QStringLiteral("BVPICCO "));
    if (i >= 0) m.piccoMB = errori.mid(i + 8).trimmed().toDouble() / 1024.0;
    return m;
}

Misura programma(const QString& se, const QString& file) { return misura(se, {QStringLiteral("--apri"), file}); }

Misura unzip(const QString& file, const QString& cartella) {
    QDir(cartella).removeRecursively();
    QDir().mkpath(cartella);
    const Misura m = misura(QStringLiteral("/usr/bin/unzip"), {QStringLiteral("-qq"), QStringLiteral("-o"), file, QStringLiteral("-d"), cartella});
    QDir(cartella).removeRecursively();
    return m;
}

// The job database of the shipped empty job.
QByteArray databaseVuoto(const QString& lavoro) {
    const QString copia = lavoro + QStringLiteral("/master");
    if (zip::Decomprimi(QStringLiteral(BV_STAGE_DIR "/Master/Bv410.MST"), copia) != 0) return {};
    QFile f(copia + QStringLiteral("/Bv410.mdb"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The most a job may hold: 31 chains of 32 folders (992 folders), the job database at the top
// and files in the deepest folders up to 10,000 entries, one chain after the other in turn.
bool limite(const QString& percorso, const QByteArray& database) {
    test::ZipGrezzo z(percorso);
    z.Deflata("Bv410.mdb", database);
    const int catene = zip::LimiteCartelle / zip::LimiteProfondita;
    for (int c = 0; c + 1 < zip::LimiteVoci; ++c) {
        QByteArray cartella;
        for (int l = 0; l < zip::LimiteProfondita; ++l) cartella += "c" + QByteArray::number(c % catene) + "_" + QByteArray::number(l) + "/";
        z.Memorizzata(cartella + "f" + QByteArray::number(c), QByteArray::number(c));
    }
    return z.Chiudi();
}

// Working copies and placeholders in the temporary folder (the register of the copies aside).
int contaTemporanei(const QString& temp) {
    QStringList copie = QDir(temp).entryList({QStringLiteral("E01*")}, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    copie.removeAll(QStringLiteral("E01.INI"));
    return static_cast<int>(copie.size());
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 3 && std::strcmp(argv[1], "--apri") == 0) return apri(argc, argv, QFile::decodeName(argv[2]));
    const QString se = QFile::decodeName(argv[0]);
    const int giri = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 3;
    QStringList scelti;
    for (int i = 2; i < argc; ++i) scelti << QString::fromLocal8Bit(argv[i]);
    QTemporaryDir temp, lavori, estratti;
    qputenv("BV_TEMP_DIR", temp.path().toUtf8());
    qputenv("BV_CONFIG_DIR", temp.filePath(QStringLiteral("config")).toUtf8());
    const QByteArray database = databaseVuoto(lavori.path());
    if (database.isEmpty()) {
        std::fprintf(stderr, "the staged master cannot be read\n");
        return 1;
    }

    // Each case with what the opening must give: every file refused but the one holding the most
    // a job may hold, which opens.
    struct Caso {
        const char* nome;
        std::function<bool(const QString&)> crea;
        bool apre = false;
    };
    const std::vector<Caso> casi = {
        {"profondo32000", [](const QString& p) { return test::ostili::Profondo(p, 32000); }},
        {"profondo3000", [](const QString& p) { return test::ostili::Profondo(p, 3000); }},
        {"vuote100000", [](const QString& p) { return test::ostili::MoltiVuoti(p, 100000); }},
        {"bzip2", [](const QString& p) { return test::ostili::Metodo(p, 12); }},
        {"fini", [](const QString& p) { return test::ostili::MolteFini(p, 10, 65535 / 22); }},
        {"limite", [&database](const QString& p) { return limite(p, database); }, true},
        {"zeri1G", [](const QString& p) { return test::ostili::Zeri(p, quint64(1) << 30); }},
        {"zerilimite", [](const QString& p) { return test::ostili::Zeri(p, static_cast<quint64>(zip::LimiteEstrazione)); }},
    };
    // BV_BENCH_ALTERA: the program's outcome of each opening read the other way (programma), or
    // the outcome each case must give (nudo).
    const auto aperto = [](int esito) { return (esito == 0) != bench::Altera(bench::Alterazione::Programma); };
    const auto atteso = [](bool apre) { return apre != bench::Altera(bench::Alterazione::Nudo); };
    bool esiti = true;

    // The program's own: the shipped empty job opened.
    const QString vuoto = lavori.filePath(QStringLiteral("Vuoto.E01"));
    QFile::copy(QStringLiteral(BV_STAGE_DIR "/Master/Bv410.MST"), vuoto);
    QFile::setPermissions(vuoto, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    std::vector<double> baseMs, baseAperturaMs, baseMB;
    for (int g = 0; g < giri; ++g) {
        const Misura b = programma(se, vuoto);
        baseMs.push_back(b.ms);
        baseAperturaMs.push_back(b.aperturaMs);
        baseMB.push_back(b.piccoMB);
        if (aperto(b.esito) != atteso(true)) {
            std::fprintf(stderr, "the shipped empty job was not opened: %s\n", qPrintable(b.uscita.simplified()));
            esiti = false;
        }
    }
    std::printf("program's own (the empty job): opening %.1f ms, whole process %.1f ms, peak %.1f MB\n\n",
                mediana(baseAperturaMs), mediana(baseMs), mediana(baseMB));
    std::printf("%-12s %9s | %9s %9s %8s | %9s %8s | %7s %7s | %s\n", "case", "file", "open ms", "process", "peak MB",
                "unzip ms", "peak MB", "time x", "mem x", "outcome");

    bool entro = true;
    for (const Caso& c : casi) {
        if (!scelti.isEmpty() && !scelti.contains(QString::fromLatin1(c.nome))) continue;
        const QString file = lavori.filePath(QString::fromLatin1(c.nome) + QStringLiteral(".E01"));
        if (!c.crea(file)) {
            std::fprintf(stderr, "%s: the file cannot be made\n", c.nome);
            return 1;
        }
        std::vector<double> pMs, aMs, cMs, pMB, uMs, uMB;
        QString messaggio;
        int esito = -1, rimasti = 0;
        for (int g = 0; g < giri; ++g) {
            const Misura p = programma(se, file);
            messaggio = p.uscita;
            pMs.push_back(p.ms);
            aMs.push_back(p.aperturaMs);
            cMs.push_back(p.chiusuraMs);
            pMB.push_back(p.piccoMB);
            esito = p.esito;
            if (aperto(esito) != atteso(c.apre)) {
                std::fprintf(stderr, "%s: %s, where it must be %s\n", c.nome, aperto(esito) ? "opened" : "refused",
                             atteso(c.apre) ? "opened" : "refused");
                esiti = false;
            }
            rimasti = std::max(rimasti, contaTemporanei(temp.path()) + (QFile::exists(files::BloccoFile::FileDelBlocco(file)) ? 1 : 0));
            const Misura u = unzip(file, estratti.filePath(QStringLiteral("u")));
            uMs.push_back(u.ms);
            uMB.push_back(u.piccoMB);
        }
        const double a = mediana(aMs), ap = mediana(pMs), am = mediana(pMB), b = mediana(uMs), bm = mediana(uMB);
        entro = entro && *std::max_element(pMs.begin(), pMs.end()) <= 5000 && *std::max_element(pMB.begin(), pMB.end()) <= 500;
        const QString primaRiga = messaggio.simplified().left(110);
        std::printf("%-12s %6.2f MB | %9.1f %9.1f %8.1f | %9.1f %8.1f | %7.2f %7.2f | %s%s%s\n", c.nome,
                    static_cast<double>(QFile(file).size()) / 1e6, a, ap, am, b, bm, a / b, am / bm,
                    esito == 0 ? "opened" : "refused", primaRiga.isEmpty() ? "" : ": ", primaRiga.toUtf8().constData());
        if (mediana(cMs) > 0) std::printf("%-12s closing the job opened: %.1f ms\n", c.nome, mediana(cMs));
        if (rimasti > 0) std::printf("%-12s left behind: %d\n", c.nome, rimasti);
        esiti = esiti && rimasti == 0;
        QFile::remove(file);
    }
    std::printf("\nevery file within 5 s and 500 MB: %s; every file opened or refused as it must be, nothing left behind: %s\n",
                entro ? "yes" : "NO", esiti ? "yes" : "NO");
    return bench::EsitoBench(esiti, entro);
}
