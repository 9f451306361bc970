#pragma once
// Editor of a recommendation of the Piemonte certificate page (frmSRTRaccom, "Raccomandazione"):
// the intervention, its payback time in years and its priority ("ALTA", "MEDIA", "BASSA"), for
// the building (Tipo 0) or the plant (Tipo 1) of the zone the page shows. A new row is added to
// that zone; a changed row is read again from the job by its key and written back by it.

#include "report/forms/EditoreRigaRT.h"
#include "report/relazione/RaccomandazioniPiemonte.h"

class QRadioButton;

#include <functional>

namespace bv {

namespace campi { class ubvText; }
class SessioneRelazione;
struct ParametriEditoreRT;

class frmSRTRaccom : public EditoreRigaRT {
    Q_OBJECT
public:
    // tipo 0 building, 1 plant; idZona the zone shown by the page (0 the building).
    frmSRTRaccom(clsBvMain& app, ctrl::Lista* sorgente, int tipo, long idZona, QWidget* parent = nullptr);

    void OpenItem() override;
    void ShowItem() override;
    bool CheckItem() override;
    bool SaveItem() override;

    int Tipo() const { return m_tipo; }
    long IdZona() const { return m_idZona; }
    // The record as the window holds it.
    RaccomandazionePiem Raccomandazione() const;

    campi::ubvText* txtIntervento = nullptr;  // txtForm(0) Descr
    campi::ubvText* txtTempo = nullptr;       // txtForm(1) TempoRit
    QRadioButton* optForm[3] = {};            // ALTA, MEDIA, BASSA

protected:
    void AggiungiCampi(RigaRelazione&) override {}

private:
    int m_tipo;
    long m_idZona;
    std::optional<long long> m_id;
};

// The factory the report lists open the editor with (name "frmSRTRaccom").
std::function<ItemEditor*(SessioneRelazione&, const ParametriEditoreRT&, QWidget*)> FabbricaRaccomandazionePiem();

} // namespace bv
