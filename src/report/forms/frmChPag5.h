#pragma once
// Page 5 of the report, "Pagina 5 - Regolazione / Terminali": the climatic regulators of the
// zones, the list of room-temperature regulation devices, the heat-metering devices (a group
// enabled by its check box) and the heat emitters.

#include "report/forms/PaginaDati.h"

class QGroupBox;

namespace bv {

class ListaRT;

class frmChPag5 : public PaginaDati {
public:
    frmChPag5(SessioneRelazione& sessione, QWidget* padre);

    QCheckBox* chkContabilizzazione = nullptr;
    QGroupBox* fraCont = nullptr;  // enabled only while the box is ticked
    ListaRT* lvwDispositivi = nullptr;

protected:
    void MostraAltro(const RigaRelazione& riga) override;
};

} // namespace bv
