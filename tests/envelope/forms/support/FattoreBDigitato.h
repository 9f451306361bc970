#pragma once
// Answers the structure editor's b dialog that is about to open: the factor typed in its
// field "b", then OK; a dialog that OK leaves open (a factor refused) is closed.

#include "common/Modale.h"
#include "envelope/forms/frmS21TSpr5.h"
#include "platform/campi/ubvText.h"

#include <QPushButton>
#include <QString>

namespace bv::test {

inline void DigitaFattoreB(const QString& b) {
    QuandoModale([b](QWidget* w) {
        auto* dialogo = qobject_cast<frmS21TSpr5*>(w);
        if (!dialogo) {
            w->close();
            return;
        }
        dialogo->txtB->SetText(b);
        dialogo->cmdOK->click();
        if (dialogo->isVisible()) dialogo->close();
    });
}

} // namespace bv::test
