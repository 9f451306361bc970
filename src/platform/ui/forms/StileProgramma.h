#pragma once
// The look of the programs' windows: the platform's own style, with the pictures it draws from
// files made only when they are first shown. A tool bar asks its style, as it is built, for
// the picture of the button that shows the commands it has no room for; the style reads that
// picture through the picture-format search, which loads every picture module of the system
// (the vector one with its library, the JPEG one with its) before the window is first painted.
// The button stays hidden while the bar has room, and the picture is read when it is shown.
// A line edit the user cannot change (read-only) is drawn on the window's background, unless
// its window gave it a background of its own: it does not look like a field to type in.
// A tool bar's background is drawn by the platform's style piece by piece: a line the raster
// engine draws pixel by pixel across a wide bar is otherwise shared out among worker threads,
// which the first paint of a window would start and wait for.

#include <QProxyStyle>

namespace bv::ui {

class StileProgramma final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap icona, const QStyleOption* opzione = nullptr,
                       const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement elemento, const QStyleOption* opzione, QPainter* pittore,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement elemento, const QStyleOption* opzione, QPainter* pittore,
                     const QWidget* widget = nullptr) const override;
};

// Sets the style on the application; the programs call it at start, before their first window.
void InstallaStile();

} // namespace bv::ui
