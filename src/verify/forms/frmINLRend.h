#pragma once
// "Modifica risultati": the results of the regional software CENED for the zone shown in the
// Lombardia verification window, typed beside the program's own (UNI/TS 11300) and stored in
// the zone's Rendimenti row, where the Lombardia checks read them. An item editor over the
// Lombardia window's zone list: its toolbar and keys move from zone to zone.

#include "shell/forms/EditoreLavoro.h"

#include <QMap>

#include <optional>

class QLabel;
class QPushButton;

namespace bv {

class ListaPadre;
namespace campi {
class ubvText;
}

// The fields (txtForm): the program's column 0 to 10, the CENED column 11 to 21, 22 the
// description of the zone.
namespace CampiRisultati {
enum : int {
    Generazione = 0, Regolazione = 1, Distribuzione = 2, Emissione = 3, Globale = 4, EPh = 5, CombRis = 6, ElRis = 7,
    CombAcs = 8, ElAcs = 9, ETc = 10,
    CenedGenerazione = 11, CenedRegolazione = 12, CenedDistribuzione = 13, CenedEmissione = 14, CenedGlobale = 15,
    CenedEPh = 16, CenedCombRis = 17, CenedElRis = 18, CenedCombAcs = 19, CenedElAcs = 20, CenedETc = 21,
    Descrizione = 22,
};
}

struct VistaRisultatiCened;

class frmINLRend : public EditoreLavoro {
    Q_OBJECT
public:
    frmINLRend(clsBvMain& app, ListaPadre* listaZone, QWidget* parent = nullptr);
    ~frmINLRend() override;

    void OpenItem() override;
    void ShowItem() override;
    bool CheckItem() override { return false; }
    bool SaveItem() override;
    bool CloseItem() override;
    // "Copia valori": the program's efficiencies and needs into the CENED column.
    void CopiaValori();
    // When another program (the calculation program) wrote in the job since the zone was shown,
    // the program's column is read again; the CENED values typed stay. Done whenever the window
    // becomes active; true when read again.
    bool RileggiSeCambiato();

    QMap<int, campi::ubvText*> txtForm;
    QLabel* lblSubT = nullptr;
    QLabel* lblTitolo = nullptr;
    // Says that the zone shown has no results (its CENED column then takes none).
    QLabel* lblAvviso = nullptr;
    // The unit of each row, by the index of its program field.
    QMap<int, QLabel*> lblUnita;
    QPushButton* cmdOK = nullptr;

protected:
    bool event(QEvent* evento) override;

private:
    // The program's column, its units and whether the zone has results (its CENED column then
    // takes values); the CENED column is left as it is.
    void mostraProgramma(const VistaRisultatiCened& v, long id);

    QString m_fileGuidaPrecedente;
    bool m_riempiendo = false;
    std::optional<long long> m_versione;  // the job's data version when the zone was shown
};

} // namespace bv
