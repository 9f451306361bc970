#pragma once
// "Importa da file climatico": the monthly values read from a weather file, shown before
// anything goes into the job: the file, its place and how far it lies from the job's
// municipality (with a warning beyond 30 km or 200 m), the eleven monthly rows and the wind.
// "Importa" accepts, "Annulla" (or Esc) leaves the site as it was; F1 opens the help.

#include "site/clima/FileClimatico.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace bv {

class frmAnteprimaClima : public QDialog {
    Q_OBJECT
public:
    frmAnteprimaClima(const ClimaDaFile& clima, const DatiClimaSito& sito, QWidget* parent = nullptr);

    QLabel* lblFile = nullptr;
    QLabel* lblLuogo = nullptr;
    QLabel* lblAvviso = nullptr;  // hidden when the place is near the municipality
    QTableWidget* grdValori = nullptr;
    QLabel* lblVento = nullptr;
    QLabel* lblNota = nullptr;
    QPushButton* cmdImporta = nullptr;
    QPushButton* cmdAnnulla = nullptr;

protected:
    void keyPressEvent(QKeyEvent* evento) override;
};

} // namespace bv
