#pragma once
// A map of Italy for the site windows: the map picture of the image folder drawn over the
// area (its edges are the area's degrees) in the largest rectangle of the area's shape that
// fits the widget, centred (a degree of longitude is cos(latitude) of a degree of latitude), with a frame of parallels and meridians (one line
// per degree, labelled) and the site marked in red at its decimal latitude and longitude.
// Without a picture only the frame is drawn.

#include <QPixmap>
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
    // The picture of the area (a file of the image folder, by its classic name); false when
    // it cannot be found or read.
    bool ImpostaImmagine(const QString& file);
    bool HaImmagine() const { return !m_file.isEmpty(); }
    bool HaSito() const { return m_sito; }
    // The point of the widget of a latitude and longitude.
    QPointF Punto(double latitudine, double longitudine) const;
    // The rectangle of the widget the area is drawn in.
    QRectF Area() const;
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
    QString m_file;
    QPixmap m_figura; // the picture drawn at the widget's size
};

} // namespace bv
