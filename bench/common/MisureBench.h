// Helpers shared by the benchmarks: timings in milliseconds, the median of a run and an outside
// program started and awaited. Qt Core only, so that every benchmark can use them.
#pragma once

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace bv::bench {

inline double millisecondi(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

// The median of the times of a run (the upper one of an even count); 0 for no time.
inline double mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

inline bool esegui(const QString& programma, const QStringList& argomenti, const QString& cartella) {
    QProcess p;
    p.setWorkingDirectory(cartella);
    p.start(programma, argomenti);
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace bv::bench
