#pragma once
// The central error reporter. Every procedure that can fail hands its error to
// GestioneErrore with its own name ("clsMain.LeggiFileINI", "ReportAdd", ...):
//  - Abort ends the program abnormally (the installed end handler; never returns);
//  - Retry answers false: the caller repeats the failing step;
//  - Ignore answers true: the caller goes on with the next step.
// EseguiPasso wraps one step in that loop, so callers write the step once.

#include "platform/core/ErroreRun.h"

#include <QApplication>
#include <QString>
#include <exception>
#include <functional>

namespace bv {

// True: go on with the next step (Ignore). False: repeat the failing step (Retry).
bool GestioneErrore(const ErroreRun& errore, const QString& procedura);
bool GestioneErrore(const std::exception& errore, const QString& procedura);

// The abnormal end of the program. The application installs its own (which closes
// what it can and ends the process); the default ends the process with exit code 1.
// A handler must not return normally: it ends the process or throws.
using GestoreFine = std::function<void()>;
void ImpostaFineAnomala(GestoreFine gestore);

// Runs a step under the reporter: repeats it while the answer is Retry. Returns true when
// the step completed, false when the user chose Ignore.
bool EseguiPasso(const QString& procedura, const std::function<void()>& passo);

// The application of the programs: an error that no command caught ends at the event loop in
// the central reporter, named after the object that received the event (its class and name,
// "QPushButton.cmdOK"), instead of ending the program. Retry and Ignore both go on with the
// next event (the failed one cannot be repeated); the open job stays open and can be saved.
class ApplicazioneBv : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* destinatario, QEvent* evento) override;
};

} // namespace bv
