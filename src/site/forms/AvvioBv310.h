#pragma once
// The room functions of the calculation program Bv310 ("H" hour types, "C" find rooms,
// "M" replace room data), started on the open job without waiting through the launcher the
// program puts in its registry (Registro.AvviaBv310); without it the user is told that the
// calculation program is not available.

#include <QString>

class QWidget;

namespace bv {

class clsBvMain;

inline const QString MessaggioBv310NonDisponibile = QStringLiteral("Programma di calcolo non disponibile");

// Starts the function through the launcher, or shows MessaggioBv310NonDisponibile (icon
// "!") when none is wired. True when started.
bool AvviaFunzioneBv310(clsBvMain& app, const QString& funzione, QWidget* finestra);

} // namespace bv
