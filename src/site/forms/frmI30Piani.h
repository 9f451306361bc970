#pragma once
// "Dati di default del piano": one floor of the building (igDatiPiano): its number and
// description, the default height of its rooms, the structures of its ceiling and floor with
// their thicknesses, the thermal bridges along them and the shading object of its ceiling;
// below them, read-only, the building's default room data (Locali_Default).
//
// Opened by the floors node: "NewPiano" adds a floor on top (OpNuovo), "InsPiano" inserts one
// at the selected floor's number (OpCopia: that floor and those above it go up by one),
// "UpdPiano" edits the selected floor (OpModifica). The writes are made by the floors logic
// (site/piani), each in one transaction. While the window is open the help is the plans
// program's.

#include "shell/forms/EditoreLavoro.h"
#include "site/piani/Piani.h"

#include <QMap>
#include <QString>

class QGroupBox;
class QLabel;
class QPushButton;

namespace bv {

namespace campi {
class ubvText;
}

// txtForm: the numbered fields, by what they hold. There is no field 20.
// The pictures above (imgSu) and below (imgGiu) the floor's fields.
namespace FigurePiano {
enum : int { PianoSopra = 0, Tetto = 1 };   // imgSu
enum : int { PianoSotto = 0, Terreno = 1 }; // imgGiu
} // namespace FigurePiano

namespace CampiPiano {
enum : int {
    Piano = 0,              // floor number (-99 to 99)
    Ombra = 1,              // OMB_SOF (lookup) and its description
    DescrOmbra = 2,
    PonteSoffittoV = 3,     // PTSV (lookup) and its description
    DescrPonteSoffittoV = 4,
    Soffitto = 5,           // SOFFITTO (lookup) and its description
    DescrSoffitto = 6,
    PonteSoffittoO = 7,     // PTSO (lookup) and its description
    DescrPonteSoffittoO = 8,
    SpessoreSoffitto = 9,   // SS, m
    Altezza = 10,           // ALTEZZA, m
    PontePavimentoO = 11,   // PTPO (lookup) and its description
    DescrPontePavimentoO = 12,
    Pavimento = 13,         // PAVIMENTO (lookup) and its description
    DescrPavimento = 14,
    PontePavimentoV = 15,   // PTPV (lookup) and its description
    DescrPontePavimentoV = 16,
    SpessorePavimento = 17, // SP, m
    // The building's default room data, locked: frame "Invernali"
    TempInterna = 18,       // TEMP_INT_INV
    RicambioPotenza = 19,   // RICAMBI_INV_P
    RicambioEnergia = 21,   // RICAMBI_INV_C
    // frame "Estivi"
    RicambioEstivo = 22,    // RICAMBI_EST_P
    TempBulboSecco = 23,    // TEMP_INT_BA
    TempBulboUmido = 24,    // TEMP_INT_BU
    UmiditaRelativa = 25,   // UMIDITA_INT
    PersoneMq = 26,         // PERSONE_X_M2
    PotElettricaMq = 27,    // POT_ELETTR_X_M2
    CaloreSensPersona = 28, // CALORE_SENS_X_PERS
    CaloreLatPersona = 29,  // CALORE_LAT_X_PERS
    OrarioPersone = 30,     // TIPO_ORARIO_X_PERS
    OrarioElettrico = 31,   // TIPO_ORARIO_X_ELETTR
};
} // namespace CampiPiano

class frmI30Piani : public EditoreLavoro {
    Q_OBJECT
public:
    explicit frmI30Piani(clsBvMain& app, QWidget* parent = nullptr);
    ~frmI30Piani() override;

    void OpenItem() override;
    void ShowItem() override;
    // True when the number, the height or a thickness lies outside its limits (message shown).
    bool CheckItem() override;
    bool SaveItem() override;
    // Shows the building's default room data, and its room height when conAltezza is true.
    void DefaultLoc(bool conAltezza);
    // The check made when a code field is left (CampiPiano::Ombra, the bridges and the
    // structures): a text that is not such a code is emptied; a code is looked up and its
    // description (and a structure's thickness) shown.
    void CampoLasciato(int indice);

    QMap<int, campi::ubvText*> txtForm;
    QGroupBox* fraInverno = nullptr;
    QGroupBox* fraEstate = nullptr;
    QPushButton* cmdDefault = nullptr;
    QLabel* lblSoffitto = nullptr;  // "Soffitto" / "Soffitto interpiano"
    QLabel* lblPavimento = nullptr; // "Pavimento" / "Pavimento interpiano"
    QLabel* lblOmbra = nullptr;     // "Ombreggiamento"
    QLabel* lblPonteSoffittoV = nullptr; // "PT flusso verticale" of the ceiling
    QLabel* lblPontePavimentoV = nullptr; // "PT flusso verticale" of the floor
    // The drawings above and below the floor: the first of each pair when a floor lies there.
    QLabel* imgSu[2] = {nullptr, nullptr};
    QLabel* imgGiu[2] = {nullptr, nullptr};

protected:
    // Gives the plans program's help back to the program when the window closes.
    void closeEvent(QCloseEvent* evento) override;

private:
    void campoCambiato(int indice);
    // Structure code field changed: its thickness is locked while a structure is named.
    void RegolaSpessore(int campoStruttura);
    // Floor number changed: the ceiling and the floor read as interfloor ones when a floor
    // lies above or below.
    void RegolaInterpiano();
    bool nuovo() const;

    bool m_carica = false;
    bool m_costruita = false;
    QString m_guidaPrecedente;
};

} // namespace bv
