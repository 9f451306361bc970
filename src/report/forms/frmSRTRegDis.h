#pragma once
// Editor of a room-temperature regulation device of page 5 (RT_Dispositivi_Regolaz): the
// number of devices and their description, read from the selected row of the page's list.

#include "report/forms/EditoreRigaRT.h"

class QPlainTextEdit;

namespace bv {

namespace campi { class ubvText; }

class frmSRTRegDis : public EditoreRigaRT {
    Q_OBJECT
public:
    frmSRTRegDis(clsBvMain& app, ctrl::Lista* sorgente, QWidget* parent = nullptr);
    void ShowItem() override;

    campi::ubvText* txtNumero = nullptr;   // Nr_apparecchi
    QPlainTextEdit* txtDescrizione = nullptr;

protected:
    void AggiungiCampi(RigaRelazione& riga) override;
};

} // namespace bv
