#pragma once
// Work put off until a window has been painted for the first time, so that a start shows
// its window before doing what can wait (opening the first job, asking a module its version).

#include <QObject>

#include <functional>

namespace bv::ui {

// Runs azione once, on the turn of the event loop after the first paint of finestra (the
// window object itself receives that paint). When no paint comes within msMassimi (a window
// started minimised, a platform that paints nothing) azione runs then all the same. Nothing
// runs if finestra is destroyed first.
void DopoPrimoDisegno(QObject* finestra, std::function<void()> azione, int msMassimi = 1000);

} // namespace bv::ui
