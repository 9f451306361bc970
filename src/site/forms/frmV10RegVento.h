#pragma once
// "Selezionare la Regione di Vento": the wind regions of UNI 10349 in their five flat colours.
// The map picture is not delivered with the program: the regions are drawn as five coloured
// bands with their letters. A click on a colour, or a typed letter A to E, chooses the region;
// any click or key closes the window.

#include <QDialog>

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
};

} // namespace bv
