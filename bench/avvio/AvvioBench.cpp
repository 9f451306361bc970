// Start-up to the first painted window: Bv410 from the staged install folder against a
// minimal Qt window (bench_avvio_minimo), both started the same way (a new process, the same
// environment, BV_MISURA_AVVIO set so that each ends right after its first paint), in
// interleaved rounds. The time runs from the start of the process to its line "primo disegno";
// Bv410 then opens its first job (a new one) and says "lavoro aperto", whose time is given too.
// Each line carries the steady-clock time at which the program reached it, and that time is
// taken: the minimal window ends at its mark while Bv410 goes on working, so on one core the
// moment this process gets to read the line would count against Bv410 only.
// Without a display the offscreen platform is used for both. Both run with a new empty home
// folder, so that nothing a previous run or another program left there (a working copy to
// recover, settings) is asked about.
//
//   bench_avvio [rounds 7]
//
// Besides the medians it counts the rounds whose pair (Bv410 against the minimal window of the
// same round) is within the goal. Each round also starts the minimal window after a splash
// screen of Bv410's own picture and three lines of text (what Bv410 shows before its window),
// and the ratio to that is printed too. Last, as the measure of the machine's own noise, the
// minimal window is started a second time each round and its pairs with the first are counted
// the same way: on a loaded machine the same program against itself falls outside 1.5 too.

#include "../common/MisureBench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

using bv::bench::mediana;

namespace {

struct Tempi {
    double disegno = -1; // ms to "primo disegno"
    double lavoro = -1;  // ms to "lavoro aperto", when the program says it
    QByteArray finestra; // what the window painted showed: "<title>|<menu>|..."
};

// The text after "finestra " up to the end of its line; empty while it has not come.
QByteArray Finestra(const QByteArray& uscita) {
    const qsizetype at = uscita.indexOf("finestra ");
    const qsizetype fine = at < 0 ? -1 : uscita.indexOf('\n', at);
    return fine < 0 ? QByteArray() : uscita.mid(at + 9, fine - at - 9);
}

std::int64_t adessoNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The ms from inizio to the time written after the mark in the program's output; -1 while the
// mark has not come, the reading time (ms) when the mark carries no time.
double tempoSegno(const QByteArray& uscita, const char* segno, std::int64_t inizio, double lettura) {
    const qsizetype at = uscita.indexOf(segno);
    if (at < 0) return -1;
    const qsizetype fine = uscita.indexOf('\n', at);
    if (fine < 0) return -1; // the line is not whole yet
    bool ok = false;
    const qint64 ns = uscita.mid(at + qstrlen(segno), fine - at - qstrlen(segno)).trimmed().toLongLong(&ok);
    return ok ? static_cast<double>(ns - inizio) / 1e6 : lettura;
}

Tempi avvia(const QString& programma, const QStringList& argomenti = {}) {
    QTemporaryDir casa;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), casa.path());
    for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) env.remove(QString::fromLatin1(v));
    env.insert(QStringLiteral("BV_MISURA_AVVIO"), QStringLiteral("1"));
    if (!env.contains(QStringLiteral("DISPLAY")) && !env.contains(QStringLiteral("WAYLAND_DISPLAY")))
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    Tempi tempi;
    QElapsedTimer t;
    t.start();
    const std::int64_t inizio = adessoNs();
    p.start(programma, argomenti);
    if (!p.waitForStarted(10000)) return tempi;
    QByteArray uscita;
    while (p.state() == QProcess::Running || p.bytesAvailable() > 0) {
        if (!p.waitForReadyRead(30000) && p.bytesAvailable() == 0) break;
        uscita += p.readAllStandardOutput();
        const double ms = bv::bench::millisecondi(t);
        if (tempi.disegno < 0) tempi.disegno = tempoSegno(uscita, "primo disegno", inizio, ms);
        if (tempi.lavoro < 0) tempi.lavoro = tempoSegno(uscita, "lavoro aperto", inizio, ms);
    }
    p.waitForFinished(10000);
    tempi.finestra = Finestra(uscita);
    if (tempi.disegno < 0)
        std::fprintf(stderr, "%s: no first paint\n%s\n", qPrintable(programma), p.readAllStandardError().constData());
    return tempi;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int giri = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const QString bv = QStringLiteral(BV_STAGE_DIR "/Bv410");
    const QString minimo = QStringLiteral(BV_MINIMO);
    // The minimal window after a splash screen of the program's own picture, as Bv410 shows one.
    const QStringList conSplash{QStringLiteral("splash"), QStringLiteral(BV_STAGE_DIR "/Immagini/Splash.bmp")};
    // One start of each first: the files reach the disk cache.
    if (avvia(bv).lavoro < 0 || avvia(minimo).disegno < 0 || avvia(minimo, conSplash).disegno < 0) return 1;
    std::vector<double> a, l, b, s, b2;
    bool uguali = true;
    for (int g = 0; g < giri; ++g) {
        Tempi tb = avvia(bv);
        Tempi tm = avvia(minimo);
        const Tempi ts = avvia(minimo, conSplash);
        const Tempi tm2 = avvia(minimo);
        if (tb.lavoro < 0 || tm.disegno < 0 || ts.disegno < 0 || tm2.disegno < 0) return 1;
        // Both painted the same window: its title and its menus (one side changed when asked).
        if (bv::bench::Altera(bv::bench::Alterazione::Programma)) bv::bench::AlteraUnByte(tb.finestra);
        if (bv::bench::Altera(bv::bench::Alterazione::Nudo)) bv::bench::AlteraUnByte(tm.finestra);
        for (const QByteArray& f : {tm.finestra, ts.finestra, tm2.finestra})
            if (tb.finestra.isEmpty() || f != tb.finestra) {
                if (uguali)
                    std::printf("round %d: Bv410 painted \"%s\", the minimal window \"%s\"\n", g + 1, tb.finestra.constData(), f.constData());
                uguali = false;
            }
        b2.push_back(tm2.disegno);
        a.push_back(tb.disegno);
        l.push_back(tb.lavoro);
        b.push_back(tm.disegno);
        s.push_back(ts.disegno);
    }
    const double pa = mediana(a), pl = mediana(l), pb = mediana(b);
    std::printf("start-up to the first paint: Bv410 %.1f ms, minimal Qt window %.1f ms, ratio %.2f (goal <= 1.5)\n", pa, pb,
                pa / pb);
    std::printf("both painted: %s\n", uguali ? "the same title and menus" : "OTHER windows");
    // Each round's pair on its own: the goal holds in nine pairs of ten.
    std::vector<double> coppie;
    for (std::size_t g = 0; g < a.size(); ++g) coppie.push_back(a[g] / b[g]);
    const auto entro = std::count_if(coppie.begin(), coppie.end(), [](double r) { return r <= 1.5; });
    std::printf("pairs within 1.5: %td of %zu (goal: nine of ten); ratios of the pairs: lowest %.2f, median %.2f, highest "
                "%.2f\n",
                entro, coppie.size(), *std::min_element(coppie.begin(), coppie.end()), mediana(coppie),
                *std::max_element(coppie.begin(), coppie.end()));
    std::printf("start-up to the first job open: Bv410 %.1f ms, ratio %.2f to the minimal window's first paint\n", pl,
                pl / pb);
    // The same against the minimal window shown after a splash screen.
    std::vector<double> coppieSplash;
    for (std::size_t g = 0; g < a.size(); ++g) coppieSplash.push_back(a[g] / s[g]);
    const double ps = mediana(s);
    std::printf("against the minimal window after a splash of the same picture: %.1f ms, ratio %.2f; pairs within 1.5: "
                "%td of %zu; highest %.2f\n",
                ps, pa / ps, std::count_if(coppieSplash.begin(), coppieSplash.end(), [](double r) { return r <= 1.5; }),
                coppieSplash.size(), *std::max_element(coppieSplash.begin(), coppieSplash.end()));
    // The noise: the minimal window against itself, started again in the same round.
    std::vector<double> stesso;
    for (std::size_t g = 0; g < b.size(); ++g) stesso.push_back(b2[g] / b[g]);
    std::printf("noise: the minimal window against itself in the same rounds: pairs within 1.5: %td of %zu; lowest %.2f, "
                "highest %.2f\n",
                std::count_if(stesso.begin(), stesso.end(), [](double r) { return r <= 1.5; }), stesso.size(),
                *std::min_element(stesso.begin(), stesso.end()), *std::max_element(stesso.begin(), stesso.end()));
    // The goal: the medians' ratio within 1.5 and nine pairs of ten within it.
    const bool obiettivo = pa / pb <= 1.5 && static_cast<std::size_t>(entro) * 10 >= coppie.size() * 9;
    std::printf("goal %s\n", obiettivo ? "ok" : "MISSED");
    return bv::bench::EsitoBench(uguali, obiettivo);
}
