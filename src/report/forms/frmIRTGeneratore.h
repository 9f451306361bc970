#pragma once

#include <QHash>
#include <QString>
// Editor of a generator of page 4 (RT_Generatori, "Generatore"): quantity, use, make and
// model, fluid, powers, fuel, the declared and minimum efficiencies, the kind (boiler or
// condensing boiler, warm-air generator, heat pump) and, for the regional rules of Lombardia
// 2009 and Emilia-Romagna 2010, the heat pump's data and the supply and return temperatures.
// The row is read from the job by the key of the list's selected row. The stored kind is
// kept unless the user chooses another option (a condensing boiler stays a condensing
// boiler when another field is edited).

#include "report/forms/EditoreRigaRT.h"

#include <memory>

class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QToolButton;
class QRadioButton;

namespace bv {

class ListaPadreElenco;
namespace campi { class ubvText; }

namespace CampiGeneratore {
enum : int {
    Marca = 0, Uso = 1, Fluido = 2, PotElettrica = 3, MarcaBruciatore = 4, Potenza = 5, Costrut30 = 6, Combustibile = 7,
    Costrut100 = 8, Minimo100 = 9, Minimo30 = 10, TmandB = 11, TritrB = 12, TmandA = 13, TritrA = 14, TariaOut = 15,
    TariaIn = 16, Cop = 17, CopMinimo = 18, Numero = 19
};
} // namespace CampiGeneratore

// The heat-pump types of the regional data: name, prescribed minimum COP or GUE, and the
// nominal reference conditions.
struct TipoPompaRegionale {
    const char* nome;
    double minimo;
    const char* condizioni;
};
const TipoPompaRegionale* TipiPompaRegionali();  // six entries

// The headings of the generators' list (page 4), by field: the editor's own captions.
QHash<QString, QString> TitoliColonneGeneratori();

class frmIRTGeneratore : public EditoreRigaRT {
    Q_OBJECT
public:
    frmIRTGeneratore(clsBvMain& app, ctrl::Lista* sorgente, int normaL, QWidget* parent = nullptr);
    ~frmIRTGeneratore() override;
    void OpenItem() override;
    void ShowItem() override;
    bool CheckItem() override;

    campi::ubvText* txtQuantita = nullptr;
    campi::ubvText* txtForm[CampiGeneratore::Numero] = {};
    QRadioButton* optTipo[3] = {};  // boiler, warm air, heat pump
    QComboBox* cboPompaC = nullptr;
    QGroupBox* fraRendimenti = nullptr;  // declared and minimum efficiencies
    QLabel* lblRendimento = nullptr;     // its heading, by the kind
    QToolButton* imgTip[3] = {};         // hints: efficiencies, regional data, minimum COP
    QGroupBox* fraRegionale = nullptr;

    // Shows the regional rows the kind and the heat-pump type ask for.
    void RigheRegionali();
    bool RigaVisibile(int campo) const;

protected:
    void AggiungiCampi(RigaRelazione& riga) override;

private:
    void tipoScelto();
    QWidget* WidgetRiga(int campo) const;  // the widget of the field's row in the regional frame
    QWidget* m_rigaCopMinimo = nullptr;
    std::unique_ptr<ListaPadreElenco> m_listaPadre;  // page 4's list, as the toolbar steps through it
    QFormLayout* m_regionale = nullptr;
    int m_normaL = 0;
    QString m_tipoLetto;   // the kind as stored
    int m_opzioneLetta = 1;
};

} // namespace bv
