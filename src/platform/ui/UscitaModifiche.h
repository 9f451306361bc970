#pragma once
// Esc, "Annulla" or the close box of a window that edits and writes on "OK": whether it may
// close, asking first when something typed would be lost.

#include <QString>

#include <functional>

namespace bv::ui {

// True when the window may close. Without changes at once; with changes the question
// (DomandaModifiche, naming oggetto): Si writes them (salva: true when written, false when
// refused, the window having said why), No drops them, Annulla keeps the window open.
bool PuoUscire(bool modificato, const QString& oggetto, const std::function<bool()>& salva);

} // namespace bv::ui
