#include "site/forms/AvvioBv310.h"

#include "platform/ui/Ui.h"
#include "shell/clsBvMain.h"

namespace bv {

bool AvviaFunzioneBv310(clsBvMain& app, const QString& funzione, QWidget* finestra) {
    if (!app.Registro.AvviaBv310) {
        ui::Messaggio(MessaggioBv310NonDisponibile, QLatin1Char('!'));
        return false;
    }
    return app.Registro.AvviaBv310(funzione, finestra);
}

} // namespace bv
