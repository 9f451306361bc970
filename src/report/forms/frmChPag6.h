#pragma once
// Page 6 of the report, "Pagina 6 - Camino / Pompe / Ventil.": flue ducts and chimneys with
// their list, water treatment, insulation of the distribution network, the list of
// circulation pumps, solar thermal plants and plant schemes.

#include "report/forms/PaginaDati.h"

namespace bv {

class ListaRT;

class frmChPag6 : public PaginaDati {
public:
    frmChPag6(SessioneRelazione& sessione, QWidget* padre);

    ListaRT* lvwCamini = nullptr;
    ListaRT* lvwPompe = nullptr;
    campi::ubvText* txtAllegati = nullptr;      // E7_Condotti_evacuazione_descr
    campi::ubvText* txtIsolamento = nullptr;    // E8_Isolamento_Tipologia, lookup of the insulation types
    campi::ubvText* txtConduttivita = nullptr;  // filled with the chosen type's value

protected:
    void MostraAltro(const RigaRelazione& riga) override;
    void AggiungiCampi(RigaRelazione& riga) override;
};

} // namespace bv
