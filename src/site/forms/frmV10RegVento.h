#pragma once
// "Selezionare la Regione di Vento": the wind regions of UNI 10349 in their five flat colours.
// The region borders are not public data, so the window shows the picture of Italy without
// regions (with a note saying so) above five coloured bands with their letters. A click on a
// colour, or a typed letter A to E, chooses the region; any click or key but F1 (the help) closes the window.

#include <QDialog>
#include <QPixmap>

namespace bv {

class frmV10RegVento : public QDialog {
    Q_OBJECT
public:
    explicit frmV10RegVento(QWidget* parent = nullptr);
    // The region letter, in and out.
    QString Regione;
    // The colour (0xBBGGRR) painted at a point of the window.
    std::uint32_t ColoreInPunto(const QPoint& punto) const;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void mousePressEvent(QMouseEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    // The picture of the image folder at the window's width, and where the bands begin.
    QPixmap Figura() const;
    int InizioBande() const;
    mutable QPixmap m_figura;
};

} // namespace bv
