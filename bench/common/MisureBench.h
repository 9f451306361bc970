// Helpers shared by the benchmarks that open and save jobs: a stand-in job window with a
// document of its own, timings in milliseconds, the median of a run and an outside program
// started and awaited.
#pragma once

#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <vector>

namespace bv::bench {

class FinestraProva : public FinestraLavoro {
public:
    clsBvDoc doc;
    clsBvDoc& Documento() override { return doc; }
    void MostraRiquadroLavoro(bool) override {}
    void ImpostaTitoloFinestra(const QString&) override {}
    void CursoreAttesa(bool) override {}
    void MenuRecenti(const std::array<QString, 9>&) override {}
    void GestioneToolbar() override {}
    QWidget* Finestra() override { return nullptr; }
};

inline double millisecondi(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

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
