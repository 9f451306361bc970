#include "site/forms/AvvioBv310.h"

#include "platform/ui/Ui.h"

namespace bv {

AvvioBv310& AvviaBv310() {
    static AvvioBv310 avvio;
    return avvio;
}

bool AvviaFunzioneBv310(const QString& funzione, QWidget* finestra) {
    if (!AvviaBv310()) {
        ui::Messaggio(MessaggioBv310NonDisponibile, QLatin1Char('!'));
        return false;
    }
    return AvviaBv310()(funzione, finestra);
}

} // namespace bv
