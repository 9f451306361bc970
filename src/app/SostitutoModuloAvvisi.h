#pragma once
// Telling the user what a program of the family cannot do here (SostitutoModulo.h): a message
// box when there is a screen, else the error output. Apart, so that a program without a user
// interface can read its command line without Qt Gui or Widgets.

#include <QGuiApplication>
#include <QMessageBox>
#include <QString>

#include <cstdio>

namespace bv::sostituto {

inline void Avvisa(const QString& titolo, const QString& testo, bool errore) {
    const QString piattaforma = QGuiApplication::platformName();
    if (piattaforma == QLatin1String("offscreen") || piattaforma == QLatin1String("minimal") ||
        qEnvironmentVariableIsSet("BV_MODULI_REGISTRO")) {
        if (errore) std::fprintf(stderr, "%s: %s\n", qPrintable(titolo), qPrintable(testo));
        return;
    }
    QMessageBox box(errore ? QMessageBox::Critical : QMessageBox::Information, titolo, testo, QMessageBox::Ok);
    box.exec();
}

} // namespace bv::sostituto
