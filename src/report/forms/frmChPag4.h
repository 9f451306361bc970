#pragma once
// Page 4 of the report, "Pagina 4 - Generatori": the kind of plant operation, the remote
// management, the flag of a climatic regulation in the plant room with the list of
// regulation systems it enables, and the list of generators with the command that compiles
// it from the plant data of the calculation.

#include "report/forms/PaginaDati.h"

#include <QList>

#include <functional>

class QPushButton;
class QRadioButton;

namespace bv {

class ListaRT;

class frmChPag4 : public PaginaDati {
public:
    frmChPag4(SessioneRelazione& sessione, QWidget* padre);

    // "Compila generatori da Rendimenti": asks before replacing the listed generators, lets the
    // user choose the zones (unless the efficiencies are the building's), then replaces the
    // list as one change. Nothing changes when the user says no or cancels the chooser.
    void CompilaGeneratori();

    QRadioButton* optConduzione[3] = {};  // continuous, intermittent, other
    campi::ubvText* txtAltro = nullptr;     // the text of "Altro"
    QCheckBox* chkRegolazione = nullptr;
    ListaRT* lvwGeneratori = nullptr;
    ListaRT* lvwSistemi = nullptr;
    QPushButton* cmdCompila = nullptr;

protected:
    void MostraAltro(const RigaRelazione& riga) override;
    void AggiungiCampi(RigaRelazione& riga) override;

private:
    void regolazione(bool si);
};

} // namespace bv
