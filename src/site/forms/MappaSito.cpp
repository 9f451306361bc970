#include "site/forms/MappaSito.h"

#include "platform/ui/forms/Immagini.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace bv {

MappaSito::MappaSito(double longitudineSinistra, double larghezza, double latitudineAlto, double altezza, QWidget* genitore)
    : QWidget(genitore), m_sinistra(longitudineSinistra), m_larghezza(larghezza), m_alto(latitudineAlto), m_altezza(altezza) {
    setMinimumSize(120, 100);
}

void MappaSito::SegnaSito(double latitudine, double longitudine) {
    m_sito = latitudine != 0 || longitudine != 0;
    m_lat = latitudine;
    m_lon = longitudine;
    update();
}

bool MappaSito::ImpostaImmagine(const QString& file) {
    m_file = ui::FileImmagine(file);
    m_figura = QPixmap();
    update();
    return !m_file.isEmpty() && !ui::CaricaImmagine(m_file, QSize(16, 16), Qt::IgnoreAspectRatio).isNull();
}

void MappaSito::TogliSito() {
    m_sito = false;
    update();
}

QRectF MappaSito::Area() const {
    // Width over height of the area on the ground, at its middle latitude.
    constexpr double gradi = 3.14159265358979323846 / 180.0;
    const double forma = m_larghezza * std::cos((m_alto + m_altezza / 2) * gradi) / std::abs(m_altezza);
    double w = width(), h = height();
    if (w / h > forma) w = h * forma;
    else h = w / forma;
    return {(width() - w) / 2, (height() - h) / 2, w, h};
}

QPointF MappaSito::Punto(double latitudine, double longitudine) const {
    const QRectF a = Area();
    return {a.left() + (longitudine - m_sinistra) / m_larghezza * a.width(),
            a.top() + (latitudine - m_alto) / m_altezza * a.height()};
}

void MappaSito::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const QRectF area = Area();
    p.fillRect(area, QColor(0xE8, 0xF0, 0xF8));
    if (!m_file.isEmpty()) {
        const QSize dimensione = area.size().toSize();
        if (m_figura.size() != dimensione) m_figura = ui::CaricaImmagine(m_file, dimensione, Qt::IgnoreAspectRatio);
        if (!m_figura.isNull()) p.drawPixmap(area.topLeft(), m_figura);
    }
    p.setPen(QColor(0xA0, 0xB0, 0xC0, m_figura.isNull() ? 255 : 110));
    // Labels every second degree, or farther apart where they would overlap.
    const auto passo = [&](double pixelPerGrado, const QString& esempio) {
        const double serve = p.fontMetrics().horizontalAdvance(esempio) + 6;
        int k = 2;
        while (k * pixelPerGrado < serve && k < 12) k += 2;
        return k;
    };
    const int passoLon = passo(area.width() / m_larghezza, QStringLiteral("10°E"));
    const int passoLat = passo(area.height() / std::abs(m_altezza), QStringLiteral("M"));
    const double lonFine = m_sinistra + m_larghezza;
    const double latFine = m_alto + m_altezza;
    for (double lon = std::ceil(m_sinistra); lon <= lonFine; lon += 1) {
        const double x = Punto(m_alto, lon).x();
        p.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
        if (static_cast<int>(lon) % passoLon == 0) p.drawText(QPointF(x + 2, area.bottom() - 2), QString::number(lon) + QStringLiteral("°E"));
    }
    for (double lat = std::ceil(latFine); lat <= m_alto; lat += 1) {
        const double y = Punto(lat, m_sinistra).y();
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        if (static_cast<int>(lat) % passoLat == 0) p.drawText(QPointF(area.left() + 2, y - 2), QString::number(lat) + QStringLiteral("°N"));
    }
    p.setPen(Qt::black);
    p.drawRect(area.adjusted(0, 0, -1, -1));
    if (m_sito) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 0, 0));
        p.drawEllipse(Punto(m_lat, m_lon), 3, 3);
    }
}

void MappaSito::mousePressEvent(QMouseEvent* evento) {
    if (evento->button() == Qt::LeftButton) emit Cliccata();
}

} // namespace bv
