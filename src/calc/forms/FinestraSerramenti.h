#pragma once
// "Serramenti": the window types of the job and the window modules. Page "Finestre": the list
// of the window types at the left, the data of the chosen one at the right (description,
// boundary, the temperature beyond it, existing, default size, shutter resistance and hours,
// curtain factor) and the grid of its frames (panes, gaps, glass, spacers, areas, frame U,
// surface coefficients of the energy calculation and of the power calculation, g) with the Ug and Uw of each frame and of the window, computed by the
// building program's window routine as the values are typed, read-only ("n.d." while a value
// they need is empty). A new window type comes with its frame; "Nuovo telaio" on a type that
// has one asks before making the second (a double window). Page "Moduli": the
// modules (window, wall part, roller-shutter box). "OK" writes everything in one transaction;
// "&Annulla" and Esc leave the job as it was. A window type or module used by rooms or
// elevations is not deleted.

#include "calc/Serramenti.h"
#include "calc/forms/FinestraModifiche.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QTabWidget;
class QTableWidget;

namespace bv::campi {
class ubvText;
}

namespace bv::calc {

class FinestraSerramenti : public FinestraModifiche {
    Q_OBJECT
public:
    // Columns of the frame grid: the typed values, then Ug and Uw (read-only).
    enum ColonnaTelaio : int {
        TelVetro1 = 0, TelVetro2, TelVetro3, TelR12, TelR23, TelKv, TelPsi12, TelPsi23, TelLg, TelAg, TelAf, TelUf,
        TelUfConResistenze, TelHi, TelHe, TelHiPotenza, TelHePotenza, TelRInterc, TelG, TelUg, TelUw, TelColonne
    };
    // Columns of the module grid.
    enum ColonnaModulo : int { ModNumero = 0, ModFinestra, ModHMuro, ModMuro, ModHCass, ModPCass, ModCass, ModColonne };

    explicit FinestraSerramenti(db::Database& lavoro, QWidget* genitore = nullptr);

    bool Salva() override;

    // Shows the window type Fin; with campo "F_Trasm" the keyboard goes to the g of its first
    // frame (to "Nuovo telaio" when it has none). False when the job has no such type.
    bool MostraFinestraDi(long fin, const QString& campo);

    // Sets a cell as the user would by typing or choosing (a number, a check 0/1, a code).
    void ImpostaTelaio(int riga, int colonna, const QVariant& valore);
    void ImpostaModulo(int riga, int colonna, const QVariant& valore);
    // The choices of a module column (window types, wall structures): code and text.
    QList<QPair<QVariant, QString>> SceltaModulo(int colonna) const;

    QTabWidget* tabPagine = nullptr;
    QTableWidget* grdFinestre = nullptr;
    QPushButton* cmdNuova = nullptr;
    QPushButton* cmdElimina = nullptr;
    campi::ubvText* txtDescrizione = nullptr;
    QComboBox* cboConfine = nullptr;
    campi::ubvText* txtTout = nullptr;
    QCheckBox* chkEsistente = nullptr;
    campi::ubvText* txtAltezza = nullptr;
    campi::ubvText* txtLarghezza = nullptr;
    campi::ubvText* txtRSchermi = nullptr;
    campi::ubvText* txtOreSchermi = nullptr;
    campi::ubvText* txtTende = nullptr;
    QTableWidget* grdTelai = nullptr;
    QPushButton* cmdNuovoTelaio = nullptr;
    QPushButton* cmdEliminaTelaio = nullptr;
    // Under the frames: what the box "Uf con resist. sup." means (also the tooltip of the box).
    QLabel* lblUf = nullptr;
    campi::ubvText* txtUg = nullptr;
    campi::ubvText* txtUw = nullptr;
    QTableWidget* grdModuli = nullptr;
    QPushButton* cmdNuovoModulo = nullptr;
    QPushButton* cmdEliminaModulo = nullptr;

private:
    DatiFinestra* Corrente();
    void RiempiElenco();
    void MostraFinestra(int indice);
    void MostraTelai();
    void MostraTrasmittanze();
    bool LeggiCampi();
    void FinestraScelta();
    void CellaTelaio(int riga, int colonna);
    void MostraModuli();
    void CellaModulo(int riga, int colonna);
    void NuovaFinestra();
    void EliminaFinestra();
    void NuovoTelaio();
    void EliminaTelaio();
    void NuovoModulo();
    void EliminaModulo();

    std::vector<DatiFinestra> m_finestre;
    QList<long> m_finestreEliminate;
    std::vector<DatiModulo> m_moduli;
    QList<long> m_moduliEliminati;
    int m_corrente = -1;
    bool m_mostrando = false;
};

} // namespace bv::calc
