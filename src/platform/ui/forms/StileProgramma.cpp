#include "platform/ui/forms/StileProgramma.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

#include <algorithm>
#include <cmath>
#include <optional>

namespace bv::ui {

namespace {

// A picture of the style asked for the first time it is drawn or measured.
class IconaDifferita final : public QIconEngine {
public:
    IconaDifferita(QPointer<const QStyle> stile, QStyle::StandardPixmap icona, QStyleOption opzione)
        : m_stile(std::move(stile)), m_icona(icona), m_opzione(std::move(opzione)) {}

    void paint(QPainter* pittore, const QRect& rettangolo, QIcon::Mode modo, QIcon::State stato) override {
        vera().paint(pittore, rettangolo, Qt::AlignCenter, modo, stato);
    }
    QPixmap pixmap(const QSize& dimensione, QIcon::Mode modo, QIcon::State stato) override {
        return vera().pixmap(dimensione, modo, stato);
    }
    QPixmap scaledPixmap(const QSize& dimensione, QIcon::Mode modo, QIcon::State stato, qreal scala) override {
        return vera().pixmap(dimensione, scala, modo, stato);
    }
    QSize actualSize(const QSize& dimensione, QIcon::Mode modo, QIcon::State stato) override {
        return vera().actualSize(dimensione, modo, stato);
    }
    QList<QSize> availableSizes(QIcon::Mode modo, QIcon::State stato) override {
        return vera().availableSizes(modo, stato);
    }
    QIconEngine* clone() const override { return new IconaDifferita(*this); }
    QString key() const override { return QStringLiteral("bv-differita"); }
    bool isNull() override { return vera().isNull(); }

private:
    const QIcon& vera() {
        if (!m_vera) {
            const QStyle* stile = m_stile ? m_stile.data() : QApplication::style();
            m_vera = stile ? stile->standardIcon(m_icona, &m_opzione) : QIcon();
        }
        return *m_vera;
    }

    QPointer<const QStyle> m_stile;
    QStyle::StandardPixmap m_icona;
    QStyleOption m_opzione;
    std::optional<QIcon> m_vera;
};

} // namespace

QIcon StileProgramma::standardIcon(StandardPixmap icona, const QStyleOption* opzione, const QWidget* widget) const {
    if (icona == SP_ToolBarHorizontalExtensionButton || icona == SP_ToolBarVerticalExtensionButton) {
        // The base style picks the picture by the direction of the text, known now; the
        // widget may be gone when the picture is drawn.
        QStyleOption direzione;
        direzione.direction = opzione ? opzione->direction : (widget ? widget->layoutDirection() : QGuiApplication::layoutDirection());
        return QIcon(new IconaDifferita(QPointer<const QStyle>(baseStyle()), icona, direzione));
    }
    return QProxyStyle::standardIcon(icona, opzione, widget);
}

void StileProgramma::drawPrimitive(PrimitiveElement elemento, const QStyleOption* opzione, QPainter* pittore,
                                   const QWidget* widget) const {
    if (elemento == PE_PanelLineEdit && opzione && (opzione->state & State_ReadOnly)) {
        // The background of a field to type in (its window's own colour is left alone).
        const QPalette::ColorGroup gruppo = opzione->palette.currentColorGroup();
        if (opzione->palette.color(gruppo, QPalette::Base) == QApplication::palette(widget).color(gruppo, QPalette::Base)) {
            if (const auto* cornice = qstyleoption_cast<const QStyleOptionFrame*>(opzione)) {
                QStyleOptionFrame solaLettura(*cornice);
                for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                    solaLettura.palette.setBrush(g, QPalette::Base, solaLettura.palette.brush(g, QPalette::Window));
                QProxyStyle::drawPrimitive(elemento, &solaLettura, pittore, widget);
                return;
            }
        }
    }
    QProxyStyle::drawPrimitive(elemento, opzione, pittore, widget);
}

void StileProgramma::drawControl(ControlElement elemento, const QStyleOption* opzione, QPainter* pittore,
                                 const QWidget* widget) const {
    // The raster engine hands the pixels of a line to its spans one by one and, from 96 spans
    // on, fills them in the threads of the global pool, started at their first use: a tool bar
    // as wide as the window would start them at the window's first paint and wait for them.
    // Drawn in pieces narrower than that, each clipped to its own, the picture is the same. A
    // piece is 64 pixels of the device (fewer of the window on a screen that scales it).
    if (elemento == CE_ToolBar && opzione && pittore) {
        const QTransform scala = pittore->deviceTransform();
        const qreal fattore = std::max({std::abs(scala.m11()), std::abs(scala.m22()), std::abs(scala.m12()), std::abs(scala.m21()), 1.0});
        const int pezzo = std::max(8, static_cast<int>(64 / fattore));
        const QRect tutto = opzione->rect;
        for (int y = tutto.top(); y <= tutto.bottom(); y += pezzo)
            for (int x = tutto.left(); x <= tutto.right(); x += pezzo) {
                pittore->save();
                pittore->setClipRect(QRect(x, y, pezzo, pezzo) & tutto, Qt::IntersectClip);
                QProxyStyle::drawControl(elemento, opzione, pittore, widget);
                pittore->restore();
            }
        return;
    }
    QProxyStyle::drawControl(elemento, opzione, pittore, widget);
}

void InstallaStile() {
    if (dynamic_cast<const StileProgramma*>(QApplication::style())) return;
    QApplication::setStyle(new StileProgramma());
}

} // namespace bv::ui
