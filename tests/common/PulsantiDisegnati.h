#pragma once
// Whether a command of a bar reads as a command on screen: a tool button drawn with a frame
// round it, or with its picture. A flat tool button without a picture draws its caption alone,
// as a label would.

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QString>
#include <QToolButton>

namespace bv::test {

// The share of a widget's outline (its outermost two rings of pixels) drawn in a colour other
// than the background it stands on: near 0 for a caption drawn flat on the window.
inline double Contorno(QWidget* w, const QColor& sfondo) {
    const QImage i = w->grab().toImage();
    int diversi = 0, tutti = 0;
    for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x) {
            const bool bordo = x < 2 || y < 2 || x >= i.width() - 2 || y >= i.height() - 2;
            if (!bordo) continue;
            ++tutti;
            if (i.pixelColor(x, y) != sfondo) ++diversi;
        }
    return tutti ? static_cast<double>(diversi) / tutti : 0;
}

// True when the button shows a picture: an icon with visible pixels at the size it is drawn.
inline bool IconaDisegnata(const QToolButton* p) {
    if (p->toolButtonStyle() == Qt::ToolButtonTextOnly || p->icon().isNull()) return false;
    const QImage i = p->icon().pixmap(p->iconSize()).toImage();
    for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x)
            if (i.pixelColor(x, y).alpha() > 0) return true;
    return false;
}

// What keeps the button from reading as a command ("" when it does).
inline QString NonPulsante(QToolButton* p) {
    if (IconaDisegnata(p)) return {};
    const double contorno = Contorno(p, p->palette().color(QPalette::Window));
    if (contorno > 0.5) return {};
    return QStringLiteral("\"%1\" senza cornice né immagine (contorno %2)").arg(p->text()).arg(contorno, 0, 'f', 2);
}

} // namespace bv::test
