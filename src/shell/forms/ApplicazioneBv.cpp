/*
 * Runs every event delivery inside a catch, so that an exception escaping a handler reaches
 * GestioneErrore, labelled with the receiver, instead of leaving the event loop.
 */
#include "shell/forms/ApplicazioneBv.h"

#include "platform/core/ErroreRun.h"
#include "platform/ui/UiScriptata.h"
#include "shell/GestioneErrore.h"

namespace bv {

bool ApplicazioneBv::notify(QObject* destinatario, QEvent* evento) {
    // Called only once an error is caught; a null receiver gives "Evento", an unnamed one its
    // class alone.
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
    // Reached only after a reported error: the event counts as not handled.
    return false;
}

} // namespace bv
