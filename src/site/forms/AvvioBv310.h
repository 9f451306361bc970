#pragma once
// The room functions of the calculation program Bv310 ("H" hour types, "C" find rooms,
// "M" replace room data), started on the open job without waiting. The program wires the
// launcher at start (AvviaModulo of the sibling-program launcher); without it the user is
// told that the calculation program is not available.

#include <QString>

#include <functional>

class QWidget;

namespace bv {

// The launcher: the function letter and the window asking; true when the program started.
using AvvioBv310 = std::function<bool(const QString& funzione, QWidget* finestra)>;
AvvioBv310& AvviaBv310();

inline const QString MessaggioBv310NonDisponibile = QStringLiteral("Programma di calcolo non disponibile");

// Starts the function through the launcher, or shows MessaggioBv310NonDisponibile (icon
// "!") when none is wired. True when started.
bool AvviaFunzioneBv310(const QString& funzione, QWidget* finestra);

} // namespace bv
