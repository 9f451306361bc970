// The engine as the program runs it, against its bare figure and against an independent
// straightforward Python/NumPy implementation of the same calculation (glaser_ref.py).
//
// Three sides, measured in one run, in interleaved rounds:
//  - "nudo": the engine alone, ten-layer condensing walls one after the other, with the
//    processor's vector state clean (what the engine's own benchmark reports);
//  - "programma": the same walls, each preceded by what the program does between two walls:
//    a lookup in a QHash<QString, ...> (the database catalogue), whose randomised string hash
//    leaves the upper halves of the AVX registers in use;
//  - "python": glaser_ref.py computing the same walls (its own timing, start-up excluded).
// The results of the engine and of the reference are compared wall by wall first: the run
// fails when they differ.
//
// All three run on the processor the benchmark starts on (the Python process inherits the
// choice): the processors of a virtual machine can differ in speed by half, and a ratio of
// two sides measured on different ones says nothing.
//
//   bench_vti_programma [rounds] [walls per engine batch]

#include "envelope/modVTI.h"

#include "../common/MisureBench.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sched.h>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
__attribute__((target("avx"))) static void statoVettorialePulito() { _mm256_zeroupper(); }
static void pulisci() {
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx) statoVettorialePulito();
}
#else
static void pulisci() {}
#endif

namespace {

using namespace bv;

struct Strato {
    QString codice;
    double mm, lambda, mu, rho, c;
};
using Parete = std::vector<Strato>;

const VtiMesi tmed{14.0, 8.0, 3.5, 1.5, 3.5, 8.0, 12.0, 16.5, 20.5, 23.0, 22.5, 18.5};
const VtiMesi pvap{1200, 900, 650, 600, 650, 750, 950, 1250, 1550, 1700, 1700, 1500};
constexpr double umidita = 55, ti = 20, rsi = 0.25, rse = 0.04, vento = 4;

// Ten layers, condensing at the face of the insulation; the insulation varies by wall.
std::vector<Parete> pareti(int n) {
    std::vector<Parete> out;
    for (int i = 0; i < n; ++i) {
        out.push_back({{"I501", 15, 0.7, 10, 1400, 1.0},
                       {"B501", 80, 0.4, 8, 800, 0.84},
                       {"L501", 40.0 + 10 * (i % 5), 0.04, 1, 30, 1.03},
                       {"L502", 40, 0.04, 1, 30, 1.03},
                       {"A3", 20, 0, 0, 0, 0},
                       {"L503", 40.0 + 5 * (i % 3), 0.035, 60, 20, 1.45},
                       {"B502", 120, 0.4, 8, 800, 0.84},
                       {"C501", 100, 1.9, 80, 2400, 1.0},
                       {"M501", 20, 0.9, 20, 1800, 1.0},
                       {"M502", 5, 0.7, 50, 1600, 1.0}});
    }
    return out;
}

struct Risultato {
    VtiTreU u{};
    double qamm = 0, frsiMax = 0, maMax = 0, yie = 0, sfasamento = 0;
    int meseMaMax = 0, periodi = 0;
    std::array<double, 12> maMese{};
};

Risultato calcola(modVTI& v, const Parete& p) {
    v.VtiRestart(vento, 100, 100);
    v.VtiSetStrutt("E", -5, "M", "T", ti, -5, 80, 0, 0, 0, rsi, rse);
    v.VtiSetUmidita(1, 0, umidita, 0, 0, 0, 0);
    for (const Strato& l : p) v.VtiAddStrato(l.codice, l.mm, l.lambda, l.mu, l.rho, 0, 0, l.c);
    Risultato r;
    double spessore = 0, massa = 0, permeanza = 0;
    r.qamm = 0;
    v.VtiCalcolo(r.u, spessore, massa, permeanza, r.qamm);
    const VtiDatiMensili& m = v.VtiGetMensili();
    r.frsiMax = m.FRsiMax;
    r.maMax = m.MaMax;
    r.meseMaMax = m.MeseMaMax;
    r.periodi = v.VtiNumPeriodi();
    for (std::size_t i = 0; i < 12; ++i) r.maMese[i] = m.MaMese[i];
    r.yie = v.VtiGetStruttura().Yie;
    r.sfasamento = v.VtiGetStruttura().Sfasamento;
    return r;
}

QByteArray ingressoPython(const std::vector<Parete>& ps, int ripetizioni) {
    QJsonArray tm, pv, pareti;
    for (std::size_t i = 0; i < 12; ++i) {
        tm.append(tmed[i]);
        pv.append(pvap[i]);
    }
    for (const Parete& p : ps) {
        QJsonArray strati;
        for (const Strato& l : p) strati.append(QJsonArray{l.codice, l.mm, l.lambda, l.mu, l.rho, l.c});
        pareti.append(strati);
    }
    QJsonObject o{{"clima", QJsonObject{{"Tmed", tm}, {"Pvap", pv}}},
                  {"vento", vento},
                  {"umidita", umidita},
                  {"ti", ti},
                  {"rsi", rsi},
                  {"rse", rse},
                  {"pareti", pareti},
                  {"ripetizioni", ripetizioni}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Runs the reference; its own timing of `ripetizioni` passes over the walls, or < 0.
double python(const QByteArray& ingresso, QJsonArray* risultati) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(BV_BENCH_DIR "/glaser_ref.py")});
    if (!p.waitForStarted()) return -1;
    p.write(ingresso);
    p.closeWriteChannel();
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        std::fprintf(stderr, "%s\n", p.readAllStandardError().constData());
        return -1;
    }
    const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    if (risultati) *risultati = o.value("risultati").toArray();
    return o.value("secondi").toDouble(-1);
}

bool vicino(double a, double b, double relativa) {
    return std::fabs(a - b) <= relativa * std::max({std::fabs(a), std::fabs(b), 1e-9});
}

bool confronta(const std::vector<Risultato>& motore, const QJsonArray& ref) {
    if (static_cast<std::size_t>(ref.size()) != motore.size()) return false;
    bool uguali = true;
    for (std::size_t i = 0; i < motore.size(); ++i) {
        const Risultato& e = motore[i];
        const QJsonObject r = ref[static_cast<qsizetype>(i)].toObject();
        auto controlla = [&](const char* nome, double a, double b, double tolleranza) {
            if (vicino(a, b, tolleranza)) return;
            std::printf("  wall %zu %s: engine %.12g, reference %.12g\n", i, nome, a, b);
            uguali = false;
        };
        for (int k = 0; k < 3; ++k) controlla("U", e.u[static_cast<std::size_t>(k)], r["u"].toArray()[k].toDouble(), 1e-12);
        controlla("qamm", e.qamm, r["qamm"].toDouble(), 1e-12);
        controlla("fRsiMax", e.frsiMax, r["frsiMax"].toDouble(), 1e-12);
        controlla("Yie", e.yie, r["yie"].toDouble(), 1e-9);
        controlla("sfasamento", e.sfasamento, r["sfasamento"].toDouble(), 1e-9);
        // Condensate is kept in single precision by the engine.
        controlla("MaMax", e.maMax, r["maMax"].toDouble(), 1e-6);
        for (int m = 0; m < 12; ++m)
            controlla("MaMese", e.maMese[static_cast<std::size_t>(m)], r["maMese"].toArray()[m].toDouble(), 1e-6);
        controlla("MeseMaMax", e.meseMaMax, r["meseMaMax"].toInt(), 0);
        controlla("periodi", e.periodi, r["periodi"].toInt(), 0);
    }
    return uguali;
}

} // namespace

int main(int argc, char* argv[]) {
    cpu_set_t uno;
    CPU_ZERO(&uno);
    CPU_SET(sched_getcpu(), &uno);
    sched_setaffinity(0, sizeof(uno), &uno);
    QCoreApplication app(argc, argv);
    const int giri = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const int perLotto = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20000;
    const std::vector<Parete> ps = pareti(15);

    modVTI v;
    VtiClima clima;
    clima.Tmed = tmed;
    clima.Pvap = pvap;
    clima.Stagioni = {{"E", 10, 4}};
    v.VtiLoadClima(clima);

    // Results first: the engine against the reference on the same walls.
    std::vector<Risultato> motore;
    int condensano = 0;
    for (const Parete& p : ps) {
        motore.push_back(calcola(v, p));
        if (motore.back().maMax > 0) ++condensano;
    }
    QJsonArray ref;
    if (python(ingressoPython(ps, 1), &ref) < 0) {
        std::printf("the Python reference did not run (Debian packages python3, python3-numpy)\n");
        return 1;
    }
    // A run asked to show the comparison failing: one wall's U value of one side changed.
    std::vector<Risultato> confrontati = motore;
    if (bv::bench::Altera(bv::bench::Alterazione::Programma)) confrontati.front().u[0] += 1e-3;
    if (bv::bench::Altera(bv::bench::Alterazione::Nudo)) {
        QJsonObject primo = ref[0].toObject();
        QJsonArray u = primo[QStringLiteral("u")].toArray();
        u[0] = u[0].toDouble() + 1e-3;
        primo[QStringLiteral("u")] = u;
        ref[0] = primo;
    }
    if (!confronta(confrontati, ref)) {
        std::printf("FAILED: the engine and the Python reference differ\n");
        return 1;
    }
    std::printf("results: %zu ten-layer walls (%d condensing), engine = Python reference\n", ps.size(), condensano);

    // The catalogue of a database: a QHash keyed by table name, as the program looks it up.
    QHash<QString, int> catalogo;
    const QStringList nomi{"strstrati", "stropache", "calcoli", "dati_comune", "dati_climatici", "finestre", "ponti_t"};
    for (int i = 0; i < nomi.size(); ++i) catalogo.insert(nomi[i], i);
    volatile int somma = 0;

    const QByteArray ingresso = ingressoPython(ps, 2);
    std::vector<double> nudo, programma, py;
    for (int g = 0; g < giri; ++g) {
        QElapsedTimer t;
        pulisci();
        t.start();
        for (int i = 0; i < perLotto; ++i) calcola(v, ps[static_cast<std::size_t>(i) % ps.size()]);
        nudo.push_back(perLotto / (t.nsecsElapsed() / 1e9));

        t.start();
        for (int i = 0; i < perLotto; ++i) {
            somma = somma + catalogo.value(nomi[i % nomi.size()]);
            calcola(v, ps[static_cast<std::size_t>(i) % ps.size()]);
        }
        programma.push_back(perLotto / (t.nsecsElapsed() / 1e9));

        const double s = python(ingresso, nullptr);
        py.push_back(2.0 * static_cast<double>(ps.size()) / s);
    }
    auto mediana = [](std::vector<double> x) {
        std::sort(x.begin(), x.end());
        return x[x.size() / 2];
    };
    const double n = mediana(nudo), p = mediana(programma), r = mediana(py);
    std::printf("engine bare:           %10.0f walls/s\n", n);
    std::printf("engine in the program: %10.0f walls/s (after a QHash<QString> lookup per wall)\n", p);
    std::printf("Python/NumPy reference:%10.1f walls/s\n", r);
    // The program's walls as fast as the bare engine's (within the 5 % the interleaved rounds
    // vary by), and a hundred times the reference's.
    const bool comeNudo = p / n >= 0.95, centoVolte = p / r >= 100;
    std::printf("ratio program / bare:   %.2f  (goal 1.00, within 0.95; >= 25000 walls/s) %s\n", p / n, comeNudo ? "ok" : "MISSED");
    std::printf("ratio program / Python: %.0f x (goal >= 100 x) %s\n", p / r, centoVolte ? "ok" : "MISSED");
    return bv::bench::EsitoBench(true, comeNudo && centoVolte);
}
