#pragma once
// Page 8 of the report, "Pagina 8 - Ricambi": the attachments of the envelope results, the
// windows' permeability class, shading, thermal bridges, the lists of air changes and of air
// flow rates, and the derogations.

#include "report/forms/PaginaDati.h"

namespace bv {

class ListaRT;

class frmChPag8 : public PaginaDati {
public:
    frmChPag8(SessioneRelazione& sessione, QWidget* padre);

    ListaRT* lvwRicambi = nullptr;
    ListaRT* lvwPortate = nullptr;

protected:
    void MostraAltro(const RigaRelazione& riga) override;
};

} // namespace bv
