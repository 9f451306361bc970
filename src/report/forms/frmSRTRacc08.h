#pragma once
// The editor of one recommendation of the Emilia-Romagna 2010 certificate page (RT_Raccom row
// of a zone, 0 the building): the intervention, the primary energy it saves, its payback
// time and the CO2 factor, and the CO2 a year it saves over the zone's (or the building's)
// net floor area. The factor is typed or taken from the list of factors the program ships
// ('ER_CO2'); when that list is empty the window says so. A saving that cannot be computed
// (floor area, energy or factor missing) shows "n.d.".

#include "report/forms/EditoreRigaRT.h"
#include "report/forms/frmRT_311.h"
#include "report/relazione/RaccomandazioniEmilia.h"

#include <optional>

class QLabel;

namespace bv {

namespace campi { class ubvText; }

// The fields of the editor, by their place.
namespace CampiRacc08 {
enum : int { RcIntervento = 0, RcTempoRitorno = 1, RcEnergia = 2, RcFattoreCO2 = 3, RcCO2Risparmiata = 4, RcId = 5 };
} // namespace CampiRacc08

class frmSRTRacc08 : public EditoreRigaRT {
    Q_OBJECT
public:
    // idZona: the zone of the page (0 the building), known before the window is first shown;
    // sorgente: the page's recommendations list, whose selected row is the one changed.
    frmSRTRacc08(clsBvMain& app, ctrl::Lista* sorgente, long idZona, QWidget* parent = nullptr);

    void OpenItem() override;
    void ShowItem() override;
    bool CheckItem() override;
    bool SaveItem() override;

    long IdZona() const { return m_idZona; }
    const std::optional<double>& Superficie() const { return m_superficie; }
    // The record as the fields hold it.
    RaccomandazioneEmRom Raccomandazione() const;

    campi::ubvText* txtForm[6] = {};
    QLabel* lblAvvisoCO2 = nullptr;  // the factor list is empty, or the area is missing

protected:
    void AggiungiCampi(RigaRelazione& riga) override;

private:
    void ricalcola();

    long m_idZona = 0;
    std::optional<double> m_superficie;
    bool m_fattoriDisponibili = false;
};

// Registers the editor under "frmSRTRacc08" among the report lists' record editors.
void RegistraEditoreRacc08(QHash<QString, FabbricaEditoreRT>& editori);

} // namespace bv
