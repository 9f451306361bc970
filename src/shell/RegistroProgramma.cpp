/*
 * Calls the window function registered under a name with the parent, or shows the not-enabled
 * message.
 */
#include "shell/RegistroProgramma.h"

#include "platform/ui/Ui.h"

namespace bv {

void RegistroProgramma::MostraFinestra(const QString& nome, const QString& descrizione, QWidget* padre) const {
    const auto finestra = Finestre.constFind(nome);
    // An entry whose function is empty counts as missing.
    if (finestra != Finestre.constEnd() && finestra.value()) {
        finestra.value()(padre);
        return;
    }
    ui::Messaggio(QStringLiteral("Videata ") + descrizione + QStringLiteral(", non ancora abilitata!"), QLatin1Char('!'));
}

} // namespace bv
