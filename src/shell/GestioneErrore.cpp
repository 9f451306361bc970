/*
 * Shows each run-time error through ui::MostraErrore and turns the user's answer into the next
 * action: Abort ends the program, Retry repeats the step and Ignore goes on. Exceptions other than
 * ErroreRun are shown as ChiamataNonValida with their what() text.
 */
#include "shell/GestioneErrore.h"

#include "platform/ui/Applicazione.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiScriptata.h"

#include <cstdlib>

namespace bv {

namespace {
[[noreturn]] void fineAnomala() {
    // The application's FineAnomala hook, when one is set, runs before the process exits with
    // failure.
    if (Applicazione* app = Applicazione::Corrente(); app && app->FineAnomala) app->FineAnomala();
    std::exit(EXIT_FAILURE);
}
} // namespace

bool GestioneErrore(const ErroreRun& errore, const QString& procedura) {
    const ui::Risposta r = ui::MostraErrore(errore.numero(), errore.descrizione(), procedura);
    if (r == ui::Interrompi) fineAnomala();
    return r != ui::Riprova;
}

bool GestioneErrore(const std::exception& errore, const QString& procedura) {
    if (const auto* run = dynamic_cast<const ErroreRun*>(&errore)) return GestioneErrore(*run, procedura);
    return GestioneErrore(ErroreRun(err::ChiamataNonValida, QString::fromLocal8Bit(errore.what())), procedura);
}

bool EseguiPasso(const QString& procedura, const std::function<void()>& passo) {
    for (;;) {
        try {
            passo();
            return true;
        } catch (const ui::DomandaInattesa&) {
            throw; // a test's unanswered question is not a run-time error of the step
        } catch (const std::exception& e) {
            if (GestioneErrore(e, procedura)) return false;
        }
    }
}

} // namespace bv
