#pragma once
// "Zoom posizione": the site on a larger map of Italy with its coordinates.

#include <QDialog>

#include <array>

class QPushButton;

namespace bv {

class MappaSito;
namespace campi {
class ubvText;
}

class frmV10ZoomItalia : public QDialog {
    Q_OBJECT
public:
    explicit frmV10ZoomItalia(QWidget* parent = nullptr);
    long OpType = 0;
    // 0, 1 latitude degrees and minutes; 2, 3 longitude degrees and minutes.
    std::array<campi::ubvText*, 4> txtGeog{};
    MappaSito* picMappa = nullptr;
    QPushButton* cmdChiudi = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;
};

} // namespace bv
