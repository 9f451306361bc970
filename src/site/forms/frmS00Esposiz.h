#pragma once
// "Coefficienti di esposizione": the exposure coefficient of each of the eight orientations,
// kept in the user library (they hold for every job of the installation).

#include <QDialog>

#include <array>

class QPushButton;

namespace bv {

namespace campi {
class ubvText;
}

// The fields of the dialog (txtForm), by orientation ("NE", "E", "SE", "S", "SO", "O", "NO",
// "N": the field numbers of OrientamentiEsposizione).
namespace CampiEsposizione {
enum : int { NordEst = 0, Est = 1, SudEst = 2, Sud = 3, SudOvest = 4, Ovest = 5, NordOvest = 6, Nord = 7 };
}

class frmS00Esposiz : public QDialog {
    Q_OBJECT
public:
    explicit frmS00Esposiz(QWidget* parent = nullptr);

    // Fields 0 to 7 (CampiEsposizione).
    std::array<campi::ubvText*, 8> txtForm{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdAnnulla = nullptr;
    QPushButton* cmdDef = nullptr;

    void CaricaDati();
    // Writes the coefficients; false when a value is out of its limits (the dialog stays
    // open) or a write failed (reported; the dialog closes all the same).
    bool SalvaDati();
    void cmdDef_Click();
    // Esc, "Annulla" and the close box ask before changed coefficients are lost.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    std::array<QString, 8> m_letti;  // the texts shown when read
};

} // namespace bv
