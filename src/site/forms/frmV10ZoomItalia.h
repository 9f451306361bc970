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

// The coordinates shown (txtGeog), in the order of the climate window's fields from its
// latitude degrees on.
namespace CampiZoomItalia {
enum : int { LatitudineGr = 0, LatitudineMin = 1, LongitudineGr = 2, LongitudineMin = 3 };
}

class frmV10ZoomItalia : public QDialog {
    Q_OBJECT
public:
    explicit frmV10ZoomItalia(QWidget* parent = nullptr);
    long OpType = 0;
    // Latitude degrees and minutes, longitude degrees and minutes (CampiZoomItalia).
    std::array<campi::ubvText*, 4> txtGeog{};
    MappaSito* picMappa = nullptr;
    QPushButton* cmdChiudi = nullptr;

protected:
    void showEvent(QShowEvent* evento) override;
};

} // namespace bv
