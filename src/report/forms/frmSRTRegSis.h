#pragma once
// Editor of a regulation system of page 4 (RT_Sistemi_Regolaz): the programming levels, the
// climatic control unit and the actuators, read from the selected row of the page's list.

#include "report/forms/EditoreRigaRT.h"

class QPlainTextEdit;

namespace bv {

namespace campi { class ubvText; }

class frmSRTRegSis : public EditoreRigaRT {
    Q_OBJECT
public:
    frmSRTRegSis(clsBvMain& app, ctrl::Lista* sorgente, QWidget* parent = nullptr);
    void ShowItem() override;

    campi::ubvText* txtLivelli = nullptr;  // Nr_Liv_Prog
    // Marca_Modello_Cen_Cli, Descrizione_Cen, Marca_Modello_Org_Att, Descrizione_Org
    QPlainTextEdit* txtMemo[4] = {};

protected:
    void AggiungiCampi(RigaRelazione& riga) override;
};

} // namespace bv
