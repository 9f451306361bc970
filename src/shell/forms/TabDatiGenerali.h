#pragma once
// Tab page 1 of the job window: the general data of the open job (building and client,
// climate summary, temperatures, national and regional rule, calculation options), loaded
// when the document shows a job and written back when the document leaves a node or saves.

#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QGridLayout;
class QToolButton;
class QVBoxLayout;

namespace bv {

class clsBvDoc;
class clsBvMain;

// The fields of the tab (txtForm), by what they hold.
namespace CampiDatiGenerali {
enum : int {
    Edificio = 0,              // Calcoli.EDIFICIO_DESCR
    IndirizzoEdificio = 1,     // Calcoli.INDIRIZZO
    Committente = 2,           // Calcoli.COMMITTENTE
    IndirizzoCommittente = 3,  // Calcoli.IND_COMMITT
    CoeffSicurezzaInv = 4,     // Calcoli.Coeff_Corr_Inv
    CoeffSicurezzaEst = 5,     // Calcoli.Coeff_Corr_Est
    VariazioneTemp = 6,        // Calcoli.Var_Temp_x_Sit_Amb
    TempEsternaAdottata = 7,   // Calcoli.Temp_Out_Adottata
    NonUsato = 8,              // not a field of the tab (kept hidden)
    TempEsternaLocalita = 9,   // Temp_Out_Prog, written by the climate window
    CategoriaDpr412 = 10,      // Categ_Dpr412, written by the category chooser
    Comune = 11,               // written by the climate window
    ZonaClimatica = 12,        // written by the climate window
    GradiGiorno = 13,          // written by the climate window
    TempInterna = 14,          // Dati_Edificio.Temp_Int
};
}

// The calculation options of the tab (chkTipoCalcolo), by the Calcoli field they hold.
namespace TipiCalcolo {
enum : int {
    PotenzaInvernale = 0, // Invernale
    PotenzaEstiva = 1,    // Estivo
    EnergiaInvernale = 2, // Energia
    Certificazione = 3,   // Certif
    Diagnosi = 4,         // Diagnosi
    EnergiaEstiva = 5,    // Energia_Est
    EdificioPubblico = 6, // EdPubblico
};
}

// The two choices of "Inserimento dati per " (optTipoCalcolo); Calcoli.Edificio is 1 for the first.
namespace TipoInserimento {
enum : int { SoloEdificio = 0, LocaliEdEdificio = 1 };
}

// The two lists of "Scelta dei valori limite " (cboDL311).
namespace LimitiDL311 {
enum : int {
    IndicePrestazione = 0,  // Calcoli.EnergiaAmm
    TrasmittanzaMedia = 1,  // Calcoli.TrasmitAmm
};
}

class TabDatiGenerali : public QWidget {
    Q_OBJECT
public:
    TabDatiGenerali(clsBvMain& app, clsBvDoc& doc, QWidget* parent = nullptr);

    // Loads the tab from the general-data record; true when loaded.
    bool CaricaDatiGenerali();
    // Writes the tab to Calcoli and Dati_Edificio; true when both statements succeeded.
    bool SaveItem(QString& rstrMess);
    // True when the municipality and the DPR 412 category are given.
    bool CheckComune();
    // Fixes the regional rule for the job's province and rebuilds its list; answers it.
    int CheckNormaLocale();
    void NL_ComboSet(long vlngVal, int& rintNL);
    void SetCertifColor();
    // The climate window hands over the job's new site: municipality, zone, degree-days, the
    // locality's design temperature and the adopted one (already recomputed there).
    // A missing design or adopted temperature shows an empty field.
    void AggiornaSito(const QString& comune, const QString& zona, int gradiGiorno, std::optional<double> tempProgetto,
                      std::optional<double> tempAdottata);

    // The window's menu entries that this tab reads and writes.
    QAction* mnuOmbre = nullptr;
    QAction* mnuExtraflusso = nullptr;
    // Availability of a left-bar position (0-based) and presence of the sibling programs.
    std::function<void(int posizione, bool abilitato)> AbilitaBarra;
    std::function<bool()> EsistePiante;
    std::function<bool()> EsisteCertificazione;

    // Controls, by the numbers the program gives them (named in CampiDatiGenerali,
    // TipiCalcolo, TipoInserimento and LimitiDL311).
    std::array<QLineEdit*, 15> txtForm{};
    std::array<QCheckBox*, 7> chkTipoCalcolo{};
    std::array<QRadioButton*, 2> optTipoCalcolo{};
    std::array<QComboBox*, 2> cboDL311{};
    QComboBox* cboNorma = nullptr;
    QComboBox* cboNL = nullptr;
    QLabel* lblNL = nullptr;
    QLabel* lblGen16 = nullptr;
    QGroupBox* fraInverno = nullptr;
    QGroupBox* fraEstate = nullptr;
    QGroupBox* fraBV470 = nullptr;
    QGroupBox* fraDL311 = nullptr;
    QPushButton* cmdClima = nullptr;
    QPushButton* cmdDpr412 = nullptr;
    QPushButton* cmdDefLoc = nullptr;

    bool InCaricamento() const { return m_caricamento; }

protected:
    // Enter and F4 in the municipality and category fields (typed into only by their
    // windows) open those windows, as their "..." buttons do.
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void Costruisci();
    // The parts of the tab: its controls, the building's frame (left) and the frames of the
    // rules and calculations (right), a labelled row of a grid and a lookup-list button.
    void CostruisciControlli();
    QGroupBox* CostruisciEdificio();
    void CostruisciColonnaDestra(QVBoxLayout* colonna);
    void Riga(QGridLayout* g, int r, const QString& etichetta, QWidget* campo, QWidget* extra = nullptr);
    QToolButton* PulsanteElenco(int indice, const QString& tipo);
    void ReazioneCalcolo(int indice);
    void ReazioneTipoCalcolo();
    void ReazioneNorma();
    void CampoCambiato(int indice);
    void DisponibilitaBarra();
    void Barra(int posizione, bool abilitato);
    void ElencoValori(int indice, const QString& tipo);

    clsBvMain& m_app;
    clsBvDoc& m_doc;
    bool m_caricamento = false;
};

} // namespace bv
