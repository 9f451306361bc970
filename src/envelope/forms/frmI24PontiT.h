#pragma once
// "Ponte Termico": one thermal bridge of the job (Ponti_T): its description, boundary code,
// linear transmittance (written into both U_P and U_C), width, winter and summer
// temperatures on the other side, default length and the summer datum of the adjacent room.
// The description's button offers the two bridge libraries (frmS24PontiFile).
//
// Opened by the bridges node: "NewPonte" (OpNuovo) and "UpdPonte" (OpModifica); the toolbar's
// New and Copy switch it to OpNuovo and OpCopia.

#include "envelope/ponti/PontiTermici.h"
#include "shell/forms/EditoreLavoro.h"

#include <QMap>
#include <QVariant>

#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;

namespace bv {

namespace campi {
class ubvText;
}

// txtForm: the numbered fields, by what they hold.
namespace CampiPonte {
enum : int {
    Tipo = 0,           // Tp: boundary code (lookup)
    DescrTipo = 1,      // the code's description, read-only
    TrasmPotenza = 2,   // hidden: U_P as read; a change is copied into Trasmittanza
    Libero = 3,         // hidden, holds nothing
    Trasmittanza = 4,   // U_C and U_P, W/mK
    Larghezza = 5,      // Largh, m
    TempInverno = 6,    // Tout, °C (lookup)
    Lunghezza = 7,      // L_def, m
    DatoAttiguo = 8,    // DTest, °C
    TempEstate = 9,     // TempOutEnEst, °C (lookup)
};
} // namespace CampiPonte

// optTattiguo: the adjacent room's summer temperature.
namespace OpzioniAttiguoPonte {
enum : int { Variabile = 0, Costante = 1 };
}

// mnuArc: the libraries of the description's button.
namespace VociLibreriaPonti {
enum : int { Uni7357 = 0, Uni14683 = 1 };
}

class frmS24PontiFile;

class frmI24PontiT : public EditoreLavoro {
    Q_OBJECT
public:
    explicit frmI24PontiT(clsBvMain& app, QWidget* parent = nullptr);
    ~frmI24PontiT() override;

    void OpenItem() override;
    void ShowItem() override;
    // True when the boundary code or the width is wrong (one message for both).
    bool CheckItem() override;
    bool SaveItem() override;
    // The check made when the boundary code is left: its description is looked up.
    void ControllaTipo();
    // The library choice of the description's button for one library (VociLibreriaPonti): the
    // chooser is shown modally; a confirmed choice gives the description and the
    // transmittance.
    void SceltaLibreria(int voce);

    QMap<int, campi::ubvText*> txtForm;
    QPushButton* cmdLibreria = nullptr; // the description's command button
    QMenu* mnuPopUp = nullptr;
    QGroupBox* fraEstivo = nullptr;
    QRadioButton* optTattiguo[2] = {nullptr, nullptr};
    QCheckBox* chkForm = nullptr; // hidden mirror of optTattiguo
    QLabel* lblDTest = nullptr;
    QLabel* lblTempEstate = nullptr;
    QLabel* lblTempEstateUm = nullptr;

private:
    void campoCambiato(int indice);
    void attiguoCambiato();
    void regolaTipo();

    bool m_carica = false;
    bool m_costruita = false;
    int m_idLib = 0; // Id_Lib of the bridge shown last
};

} // namespace bv
