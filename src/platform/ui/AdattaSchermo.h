#pragma once
// The place of a window on the screen: a window never reaches beyond the part of the screen
// it may use (the available area, without the task bar). The program's windows are fitted
// when they show (ui/forms: InstallaAdattamentoSchermo); a size stored from a larger screen
// is reduced the same way.

#include <QMargins>
#include <QRect>

namespace bv::ui {

// The frame of a window moved and reduced to lie within the available area: its size bounded
// by the area's, then its position moved the least so that it lies inside. An empty area
// leaves the frame as it is.
QRect AdattaRettangolo(const QRect& cornice, const QRect& disponibile);

// The same for the inside of a window whose frame adds the margins (title bar and borders):
// the inside given and returned, the whole frame fitted.
QRect AdattaInterno(const QRect& interno, const QMargins& bordi, const QRect& disponibile);

// Where the inside of a window goes once the window system has framed it, its real margins
// known: its frame at the place meant for it (cornice), then the whole frame, title bar
// included, fitted into the available area. With soloFuori a frame already lying wholly
// inside the area stays where the window system put it.
QRect InternoIncorniciato(const QRect& interno, const QMargins& bordi, const QPoint& cornice, const QRect& disponibile,
                          bool soloFuori);

// The inside of a main window that takes the whole available area (its first opening, no place
// stored yet): the area less a border of 4 pixels on each side and the title bar's height.
QRect InternoSuTuttaLArea(const QRect& disponibile, int altezzaTitolo);

} // namespace bv::ui
