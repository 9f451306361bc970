#pragma once
// The question to the regional rules module about its version while it runs: started at the
// program's start, answered when the module ends (see ModuliEsterni.h).

#include <QElapsedTimer>
#include <QProcess>
#include <QString>

#include <memory>

namespace bv {

struct DomandaVersione {
    std::unique_ptr<QProcess> processo;
    QString risposta; // the temporary file the module writes
    QElapsedTimer tempo;
    double secondiMassimi = 30;
    bool richiesta = false; // asked for, not yet started
    bool inCorso = false;
};

} // namespace bv
