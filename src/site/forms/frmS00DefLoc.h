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

class frmS00DefLoc : public DialogoDati {
    Q_OBJECT
public:
    explicit frmS00DefLoc(clsBvMain& app, QWidget* parent = nullptr);

    void OpenItem() override;
    void ShowItem() override;
    // True when a field lies outside its limits (its message shown).
    bool CheckItem() override;
    bool SaveItem() override;

    // The fields by number (100 ... 119).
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
