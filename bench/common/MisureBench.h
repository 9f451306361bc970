// Helpers shared by the benchmarks: timings in milliseconds, the median of a run and an outside
// program started and awaited. Qt Core only, so that every benchmark can use them.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace bv::bench {

inline double millisecondi(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

// The median of the times of a run (the upper one of an even count); 0 for no time.
inline double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A run may change one value of one side before the two are compared, to show that the
// comparison fails on it: BV_BENCH_ALTERA=programma (the program's side) or =nudo (the bare
// loop's). Every benchmark that compares honours it; none is changed by default.
enum class Alterazione { Nessuna, Programma, Nudo };
inline Alterazione LatoAlterato() {
    static const Alterazione lato = [] {
        const QByteArray v = qgetenv("BV_BENCH_ALTERA");
        if (v == "programma") return Alterazione::Programma;
        if (v == "nudo") return Alterazione::Nudo;
        return Alterazione::Nessuna;
    }();
    return lato;
}
inline bool Altera(Alterazione lato) { return LatoAlterato() == lato; }
// One byte of the middle of a text changed (a digit or letter to another), for a side asked.
inline void AlteraUnByte(QByteArray& b) {
    if (b.isEmpty()) {
        b = "1";
        return;
    }
    char& c = b[b.size() / 2];
    c = c == '1' ? '2' : '1';
}
// Where two texts first differ (the shorter's size when one begins the other).
inline qsizetype PrimaDifferenza(const QByteArray& a, const QByteArray& b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i]) return i;
    return n;
}

// The exit status of a benchmark: 1 when its two sides differed or a side failed (said before),
// 2 when a goal was missed, 0 otherwise.
inline int EsitoBench(bool uguali, bool obiettivi) { return !uguali ? 1 : obiettivi ? 0 : 2; }

inline bool esegui(const QString& programma, const QStringList& argomenti, const QString& cartella) {
    QProcess p;
    p.setWorkingDirectory(cartella);
    p.start(programma, argomenti);
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Two zip archives hold the same files: both unpacked with /usr/bin/unzip into folders under
// `cartella`, every file of the first is the second's file of that name, byte for byte (the
// first file of each changed first when BV_BENCH_ALTERA asks: `a` is the program's side).
// False, with the file that differs on stderr, otherwise.
inline bool StessiFileArchivi(const QString& a, const QString& b, const QString& cartella) {
    const QString da = cartella + QStringLiteral("/programma"), db = cartella + QStringLiteral("/nudo");
    QDir(da).removeRecursively();
    QDir(db).removeRecursively();
    QDir().mkpath(da);
    QDir().mkpath(db);
    if (!esegui(QStringLiteral("/usr/bin/unzip"), {QStringLiteral("-q"), a, QStringLiteral("-d"), da}, da) ||
        !esegui(QStringLiteral("/usr/bin/unzip"), {QStringLiteral("-q"), b, QStringLiteral("-d"), db}, db)) {
        std::fprintf(stderr, "the archives could not be unpacked\n");
        return false;
    }
    const QStringList nomi = QDir(da).entryList(QDir::Files, QDir::Name);
    bool uguali = !nomi.isEmpty();
    for (const QString& n : nomi) {
        QFile x(QDir(da).filePath(n)), y(QDir(db).filePath(n));
        QByteArray bx = x.open(QIODevice::ReadOnly) ? x.readAll() : QByteArray();
        QByteArray by = y.open(QIODevice::ReadOnly) ? y.readAll() : QByteArray("-");
        if (n == nomi.front() && Altera(Alterazione::Programma)) AlteraUnByte(bx);
        if (n == nomi.front() && Altera(Alterazione::Nudo)) AlteraUnByte(by);
        if (bx != by) {
            std::fprintf(stderr, "%s differs between %s and %s\n", qPrintable(n), qPrintable(a), qPrintable(b));
            uguali = false;
        }
    }
    QDir(da).removeRecursively();
    QDir(db).removeRecursively();
    return uguali;
}

} // namespace bv::bench
