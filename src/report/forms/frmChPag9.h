#pragma once
// Page 9 of the report, "Pagina 9 - Allegati": the renewable-energy evaluations, the checklist
// of attached documents (the kinds of the configuration archive, the i-th bound to the field
// I_Allegato i), further attachments, notes and the report date.

#include "report/forms/PaginaDati.h"

namespace bv {

namespace ctrl { class Lista; }

class frmChPag9 : public PaginaDati {
public:
    frmChPag9(SessioneRelazione& sessione, QWidget* padre);

    ctrl::Lista* lvwAllegati = nullptr;
    campi::ubvText* txtData = nullptr;  // I_Data, dd/mm/yyyy

    // The attachment fields the job table holds.
    static constexpr int MassimoAllegati = 10;

protected:
    void MostraAltro(const RigaRelazione& riga) override;
    void AggiungiCampi(RigaRelazione& riga) override;
};

} // namespace bv
