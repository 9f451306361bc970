#pragma once
// A schematic map of Italy for the site windows: the map pictures are not delivered with the
// program, so the area is drawn as a frame of parallels and meridians (one line per degree,
// labelled) with the site marked in red at its decimal latitude and longitude.

#include <QWidget>

namespace bv {

class MappaSito : public QWidget {
    Q_OBJECT
public:
    // The area: top-left corner and size in degrees (the height is negative: downwards).
    MappaSito(double longitudineSinistra, double larghezza, double latitudineAlto, double altezza,
              QWidget* genitore = nullptr);
    // Marks the site (decimal degrees); without a valid site no marker is drawn.
    void SegnaSito(double latitudine, double longitudine);
    void TogliSito();
    bool HaSito() const { return m_sito; }
    // The point of the widget of a latitude and longitude.
    QPointF Punto(double latitudine, double longitudine) const;
    QSize sizeHint() const override { return {250, 210}; }

signals:
    void Cliccata();

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;

private:
    double m_sinistra, m_larghezza, m_alto, m_altezza;
    bool m_sito = false;
    double m_lat = 0, m_lon = 0;
};

} // namespace bv
