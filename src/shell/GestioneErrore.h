#pragma once
// The central error reporter. Every procedure that can fail hands its error to
// GestioneErrore with its own name ("clsMain.LeggiFileINI", "ReportAdd", ...):
//  - Abort ends the program abnormally (the application object's FineAnomala; never returns);
//  - Retry answers false: the caller repeats the failing step;
//  - Ignore answers true: the caller goes on with the next step.
// EseguiPasso wraps one step in that loop, so callers write the step once.

#include "platform/core/ErroreRun.h"

#include <QString>
#include <exception>
#include <functional>

namespace bv {

// True: go on with the next step (Ignore). False: repeat the failing step (Retry).
bool GestioneErrore(const ErroreRun& errore, const QString& procedura);
bool GestioneErrore(const std::exception& errore, const QString& procedura);

// Runs a step under the reporter: repeats it while the answer is Retry. Returns true when
// the step completed, false when the user chose Ignore.
bool EseguiPasso(const QString& procedura, const std::function<void()>& passo);

} // namespace bv
