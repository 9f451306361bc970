#include "site/forms/MappaSito.h"

#include "platform/ui/Immagini.h"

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

QPointF MappaSito::Punto(double latitudine, double longitudine) const {
    return {(longitudine - m_sinistra) / m_larghezza * width(), (latitudine - m_alto) / m_altezza * height()};
}

void MappaSito::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0xE8, 0xF0, 0xF8));
    if (!m_file.isEmpty()) {
        if (m_figura.size() != size()) m_figura = ui::CaricaImmagine(m_file, size(), Qt::IgnoreAspectRatio);
        if (!m_figura.isNull()) p.drawPixmap(0, 0, m_figura);
    }
    p.setPen(QColor(0xA0, 0xB0, 0xC0, m_figura.isNull() ? 255 : 110));
    const double lonFine = m_sinistra + m_larghezza;
    const double latFine = m_alto + m_altezza;
    for (double lon = std::ceil(m_sinistra); lon <= lonFine; lon += 1) {
        const double x = Punto(m_alto, lon).x();
        p.drawLine(QPointF(x, 0), QPointF(x, height()));
        if (static_cast<int>(lon) % 2 == 0) p.drawText(QPointF(x + 2, height() - 2), QString::number(lon) + QStringLiteral("°E"));
    }
    for (double lat = std::ceil(latFine); lat <= m_alto; lat += 1) {
        const double y = Punto(lat, m_sinistra).y();
        p.drawLine(QPointF(0, y), QPointF(width(), y));
        if (static_cast<int>(lat) % 2 == 0) p.drawText(QPointF(2, y - 2), QString::number(lat) + QStringLiteral("°N"));
    }
    p.setPen(Qt::black);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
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
