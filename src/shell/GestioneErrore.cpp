#include "shell/GestioneErrore.h"

#include "platform/ui/Ui.h"
#include "platform/ui/UiScriptata.h"

#include <cstdlib>

namespace bv {

namespace {
GestoreFine g_fine;

[[noreturn]] void fineAnomala() {
    if (g_fine) g_fine();
    std::exit(EXIT_FAILURE);
}
} // namespace

void ImpostaFineAnomala(GestoreFine gestore) { g_fine = std::move(gestore); }

bool GestioneErrore(const ErroreRun& errore, const QString& procedura) {
    const ui::Risposta r = ui::MostraErrore(errore.numero(), errore.descrizione(), procedura);
    if (r == ui::Interrompi) fineAnomala();
    return r != ui::Riprova;
}

bool GestioneErrore(const std::exception& errore, const QString& procedura) {
    if (const auto* run = dynamic_cast<const ErroreRun*>(&errore)) return GestioneErrore(*run, procedura);
    return GestioneErrore(ErroreRun(err::ChiamataNonValida, QString::fromLocal8Bit(errore.what())), procedura);
}

bool ApplicazioneBv::notify(QObject* destinatario, QEvent* evento) {
    const auto procedura = [destinatario] {
        if (!destinatario) return QStringLiteral("Evento");
        QString nome = QString::fromLatin1(destinatario->metaObject()->className());
        if (!destinatario->objectName().isEmpty()) nome += QLatin1Char('.') + destinatario->objectName();
        return nome;
    };
    try {
        return QApplication::notify(destinatario, evento);
    } catch (const ui::DomandaInattesa&) {
        throw; // a test's unanswered question
    } catch (const std::exception& e) {
        GestioneErrore(e, procedura());
    } catch (...) {
        GestioneErrore(ErroreRun(err::ChiamataNonValida, QStringLiteral("Errore imprevisto")), procedura());
    }
    return false;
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
