#pragma once
// "Dati di default": the default room data of the building (Locali_Default), the solar
// correction coefficient (Calcoli) and the operating hours of the air-conditioning plant
// (Dati_Edificio), with the buttons that start the room functions of the calculation program.

#include "site/forms/DialogoDati.h"

#include <QMap>

class QGroupBox;

namespace bv {

namespace campi {
class ubvText;
}

// The fields of the dialog (txtForm), by what they hold: the columns of Locali_Default but
// for the solar coefficient (Calcoli.COEF_RAD_SOL) and the operating hours
// (Dati_Edificio.Durata_Funz_Imp_Condiz). There is no field 102.
namespace CampiDefLoc {
enum : int {
    TempInternaInv = 100,       // TEMP_INT_INV
    RicambiInvPotenza = 101,    // RICAMBI_INV_P
    RicambiInvEnergia = 103,    // RICAMBI_INV_C
    AltezzaLocale = 104,        // ALTEZZA
    TempBulboSecco = 105,       // TEMP_INT_BA
    TempBulboUmido = 106,       // TEMP_INT_BU
    UmiditaRelativa = 107,      // UMIDITA_INT
    CoefRadSolare = 108,        // Calcoli.COEF_RAD_SOL
    RicambiEstPotenza = 109,    // RICAMBI_EST_P
    PersoneMq = 110,            // PERSONE_X_M2
    CaloreSensPersona = 111,    // CALORE_SENS_X_PERS
    CaloreLatPersona = 112,     // CALORE_LAT_X_PERS
    PotElettricaMq = 113,       // POT_ELETTR_X_M2
    OrarioPersone = 114,        // TIPO_ORARIO_X_PERS
    OrarioElettrico = 115,      // TIPO_ORARIO_X_ELETTR
    OreCondizionamento = 116,   // Dati_Edificio.Durata_Funz_Imp_Condiz
    TempInternaEst = 117,       // TEMP_INT_EST
    RicambiEstEnergia = 118,    // RICAMBI_EST_E
    CapacitaTermica = 119,      // CapTareica
};
}

class frmS00DefLoc : public DialogoDati {
    Q_OBJECT
public:
    explicit frmS00DefLoc(clsBvMain& app, QWidget* parent = nullptr);

    void OpenItem() override;
    void ShowItem() override;
    // True when a field lies outside its limits (its message shown).
    bool CheckItem() override;
    bool SaveItem() override;

    // The fields by number (100 ... 119, CampiDefLoc).
    QMap<int, campi::ubvText*> txtForm;
    QGroupBox* fraInverno = nullptr;
    QGroupBox* fraEstatePotenza = nullptr;
    QGroupBox* fraEstateEnergia = nullptr;
    QPushButton* cmdTipiOrario = nullptr;
    QPushButton* cmdCerca = nullptr;
    QPushButton* cmdSostituisci = nullptr;

private:
    void ListaApportiPersone();
    void campoCambiato(int indice);
    bool m_carica = false;
};

} // namespace bv
