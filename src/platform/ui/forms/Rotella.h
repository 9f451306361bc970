#pragma once
// The mouse wheel over a page that scrolls: a drop-down list or a number box the wheel passes
// over while the page scrolls does not change its value; it takes the wheel only once it has
// the focus (clicked or reached with Tab).

class QWidget;

namespace bv::ui {

// For every drop-down list and number box inside radice (those there now): the wheel goes
// on scrolling the page unless the control has the focus.
void RotellaSoloConFuoco(QWidget* radice);

} // namespace bv::ui
