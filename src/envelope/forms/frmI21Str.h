#pragma once
// The opaque-structure editor ("Muro", "Pavimento", "Soffitto"): one row of StrOpache and its
// layers in StrStrati, on three tabs: "Dati generali" (with the hygrothermal data and the
// ground-floor data), "Stratigrafia" (the layer control) and "Risultati" (the calculation).
//
// The layers are edited in the layer control and stay staged until SaveItem, which writes
// the structure and its layers in one transaction: a refused or failed save, and Cancel,
// leave both as they were. The results are computed by the same routine as the batch
// recalculation, on the form's values and the layers shown. The row is read and written as
// a RigaStruttura record (LeggiRigaStruttura, SalvaRigaStruttura: an empty number field is
// stored Null), its results stored as the recalculation stores them.
//
// The controls are numbered as the stored layout of the editor and addressed by the names
// below: the fields txtForm (CampiStruttura), the check boxes chkForm (CaselleStruttura), the
// combo boxes cboForm (ScelteStruttura) and the option groups optTeUR (outside conditions),
// optUmid (inside humidity criterion) and optAttiguo (variable / constant adjacent
// temperature).

#include "envelope/RigaStruttura.h"
#include "envelope/RisultatiStruttura.h"
#include "shell/forms/EditoreLavoro.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariantList>

#include <array>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTabWidget;
class QToolButton;
class QVBoxLayout;

namespace bv {

class modVTI;

namespace campi {
class ubvText;
}
namespace ctrl {
class ubvStrati;
class ubvBar;
} // namespace ctrl
namespace db {
class Database;
}

// The indices of the editor's numbered controls, named after what each holds (the StrOpache
// field bound to it where there is one). The indices stay the stored layout of the editor.

// txtForm: the numbered fields.
namespace CampiStruttura {
enum : int {
    TipoStr = 0,            // kind "M", "P", "S" (header)
    TipoTrasm = 1,          // boundary code
    DescrTrasm = 2,         // its description
    StratiCodice = 3,       // header of the layers tab: code, description, boundary code and
    StratiDescr = 4,        //   description
    StratiTrasm = 5,
    StratiDescrTrasm = 6,
    RisultatiCodice = 7,    // header of the results tab, the same four
    RisultatiDescr = 8,
    RisultatiTrasm = 9,
    RisultatiDescrTrasm = 10,
    TempEsterna = 11,
    Inclinazione = 12,
    TempAttiguo = 13,
    SuperficieDefault = 14,
    Upot_O = 15,            // own U of the power set (typed for a known transmittance)
    TempOutEnEst = 16,
    Uccr_O = 17,            // own U of the energy set
    Spessore = 18,          // mm
    MassaAreica = 19,
    TempEstVTI = 20,
    UmiditaRelVTI = 21,
    UmiditaCost = 22,
    ClasseConcVap = 23,
    PortataVap = 24,
    VolumeVap = 25,
    RicambioCost = 26,
    RicambioVar = 27,
    ResSupInterna = 28,
    ResSupEsterna = 29,
    TempInterna = 30,
    UmiditaRelAmm = 31,
    // Results
    Upotenza = 32,          // effective U of the power set
    TrasmPeriodica = 33,    // periodic transmittance YIE shown
    Uccr = 34,              // effective U of the energy set
    SpessoreTotale = 35,    // mm
    Permeanza = 36,
    ResSupInt_P = 37,       // surface resistances: inside and outside, power and energy sets
    FattoreAttenuazione = 38,
    ResSupInt_C = 39,
    ResSupEst_P = 40,
    Sfasamento = 41,
    ResSupEst_C = 42,
    MassaNoInt = 43,        // areal mass without plasters
    MassaMinima = 44,       // smallest admissible areal mass
    MeseCritico = 45,
    FattoreRichiesto = 46,  // temperature factor of the critical month
    FattoreComponente = 47, // temperature factor of the structure
    CondensaMassima = 48,   // g/m2
    QammUtente = 49,        // admissible condensate, g/m2 (the default, or the product's)
    QammRifer = 50,         // reference of the product's value
    Evaporazione = 51,
    YieMassima = 52,        // largest admissible periodic transmittance
    EsitoVerifica = 53,     // hygrothermal verdict
    // Ground data
    Perimetro = 54,
    Spess_Perim = 55,
    Condut_Terreno = 56,
    Area = 57,
    Profondita = 58,
    CodiceM = 59,           // number of the basement wall
    Altezza = 60,
    Trasmittanza = 61,      // U of the walls of the ventilated space
    Area_Aperture = 62,
    Protezione_Vento = 63,
    Largh_Iso = 64,
    Spessore_Iso = 65,
    Condut_Iso = 66,
    Uvti = 67,              // effective U of the hygrothermal set
    Uvti_O = 68,            // own U of the hygrothermal set (hidden)
    Codice = 69,            // the row's key (hidden)
    MassaSuperficiale = 70, // areal mass shown with the results
    Limite2006 = 71,        // national U limits of the three stages
    Limite2008 = 72,
    Limite2010 = 73,
    YIE = 74,               // periodic transmittance (typed for a known transmittance)
    UltimoCampo = YIE,
};
} // namespace CampiStruttura

// chkForm: the check boxes.
namespace CaselleStruttura {
enum : int {
    TrasmNota = 0,          // "Trasmittanza nota"
    VerificaVti = 1,        // "Verifica Termoigrometrica"
    VerificaMassa = 2,      // "Verifica Massa superficiale e trasmittanza periodica"
    Sottrarre = 3,          // "Superficie da sottrarre"
    InOmbra = 4,            // "Struttura in ombra"
    RicambioCostante = 5,   // "Ricambio d'aria costante"
    QammProdotto = 6,       // "Default" / "Prodotto": the admissible condensate is the product's
    ChkEsiste = 7,          // "Struttura esistente"
    TempAttiguoCost = 8,    // driven by optAttiguo
    PortaOpaca = 9,         // "Porta opaca"
};
} // namespace CaselleStruttura

// cboForm: the combo boxes.
namespace ScelteStruttura {
enum : int {
    Colore = 0,             // colour of the structure (summer data)
    ContributoInvEst = 1,   // winter or summer contribution cancelled
    Posizione_Iso = 2,      // position of the insulation (floor on the ground)
};
} // namespace ScelteStruttura

// optTeUR: the outside conditions of the hygrothermal check (the stored TipoTeURest).
namespace OpzioniTeUR {
enum : int {
    MedieMensili = 0,       // "T e UR variabili, medie mensili"
    MediaAnnua = 1,         // "T media ann.,UR fissa"
    Fisse = 2,              // "T e UR fisse impostate"
};
} // namespace OpzioniTeUR

// optUmid: the inside humidity criterion.
namespace OpzioniUmidita {
enum : int {
    ClasseVapore = 0,       // "Classe concentrazione del vapore"
    UmiditaCostante = 1,    // "Umidità relativa interna costante"
    ProduzioneVapore = 2,   // "Produzione di vapore nota"
};
} // namespace OpzioniUmidita

// optAttiguo: the temperature of the adjacent room.
namespace OpzioniAttiguo {
enum : int {
    Variabile = 0,
    Costante = 1,
};
} // namespace OpzioniAttiguo

// imgVerifica: the verdict icons.
namespace IconeVerifica {
enum : int {
    Superficiale = 0,       // surface condensation
    Condensa = 1,           // interstitial condensate against the admissible one
    Evaporazione = 2,       // evaporation at the end of the season
};
} // namespace IconeVerifica

// imgTip: the tip pictures (TestoSuggerimento).
namespace Suggerimenti {
enum : int {
    MuroControterra = 0,
    StrutturaEsistente = 1,
    TrasmNota = 2,
    MassaSuperficiale = 3,
    ParametriDinamici = 4,
    LimitiTrasmittanza = 5,
    Ventilata = 6,          // a strongly ventilated air layer
    PortaOpaca = 7,
    VerificaMassa = 8,
};
} // namespace Suggerimenti

// lblU: the captions of the effective U values.
namespace EtichetteU {
enum : int {
    Potenza = 0,
    Energia = 1,
};
} // namespace EtichetteU

// lblTOutEstiva: the caption and the unit of the summer outside temperature.
namespace EtichetteTOutEstiva {
enum : int {
    Didascalia = 0,
    Unita = 1,
};
} // namespace EtichetteTOutEstiva

// tabMain and fraPagine: the tabs of the editor.
namespace SchedeStruttura {
enum : int {
    DatiGenerali = 0,
    Stratigrafia = 1,
    Risultati = 2,
};
} // namespace SchedeStruttura

// tabDati and fraSchede: the sub-tabs of the general data.
namespace SchedeDati {
enum : int {
    Termoigrometrici = 0,
    Controterra = 1,
};
} // namespace SchedeDati

// tabOpz and fraGround: the ground cases (the stored TipoGround less 1).
namespace CasiGround {
enum : int {
    SuTerreno = 0,
    SuSpazioAerato = 1,
    PianoInterrato = 2,
};
} // namespace CasiGround

class frmI21Str : public EditoreLavoro {
    Q_OBJECT
public:
    // tipo: the structure kind "M" wall, "P" floor, "S" ceiling.
    // motore: the program's hygrothermal engine, which the window computes with.
    frmI21Str(clsBvMain& app, modVTI& motore, const QString& tipo, QWidget* parent = nullptr);
    ~frmI21Str() override;

    // ---- Item-editor protocol ----------------------------------------------------------
    QString StrType;
    void OpenItem() override;
    void ShowItem() override;
    // True when the form holds an error (its messages shown).
    bool CheckItem() override;
    // Writes the structure and its layers; true when saved or nothing had changed.
    bool SaveItem() override;

    // ---- Members of the editor ---------------------------------------------------------
    // Shows the summer outside temperature (TempOutEnEst) and its labels when the job computes
    // summer energy and the boundary is "A"; hides them otherwise.
    void TOutEstivaEnabled();
    // The query of a field's pick list and its bound values.
    QString SqlLista(int indice) const;
    QVariantList ParametriLista(int indice) const;
    // The calculation of the results tab on the form's values and the layers shown; nothing
    // while a stored row is being loaded. Always false.
    bool ElaboraVti(long codice);
    // The national U limits (Limite2006 to Limite2010) and their frame.
    void LimitiLegge();
    // The structure archive: "LoadBv", "LoadUs" (load from the maker's or the user's
    // archive) or "SaveUs" (save into the user's archive); any other text does nothing.
    void StruttArc(const QString& funzione);
    // The archived layers (utente 0 the maker's archive, -1 the user's) in place of the
    // layers of the job structure codiceLavoro. For the structure shown they become the
    // layers shown (stored with the structure by the next save); for another structure they
    // are written at once, all or none. False when nothing was loaded.
    bool StratiArcLoad(int utente, long codiceArchivio, long codiceLavoro);
    // The layers shown copied into the user's archive under that structure code; false
    // (after the message) when a layer was refused.
    bool StratiArcSave(long codiceArchivio);
    // The group of the user's structure archive chosen in frmS21ArcSave; 0 when none.
    long GroupSel(const QString& filtro);
    // The group filter of the structure archive for a kind.
    static QString FiltroGruppi(const QString& tipo);
    // The text of a tip picture (Suggerimenti).
    QString TestoSuggerimento(int indice) const;

    // The state of the form.
    bool StratiModificati() const { return m_stratiModificati; }
    bool Caricamento() const { return m_caricamento; }
    // The last calculation of the results tab (empty before the first).
    const std::optional<RisultatoElaboraVti>& UltimoCalcolo() const { return m_ultimo; }

    // ---- Controls ----------------------------------------------------------------------
    QMap<int, campi::ubvText*> txtForm;
    std::array<QCheckBox*, 10> chkForm{};
    std::array<QComboBox*, 3> cboForm{};
    std::array<QRadioButton*, 3> optTeUR{};
    std::array<QRadioButton*, 3> optUmid{};
    std::array<QRadioButton*, 2> optAttiguo{};
    QTabWidget* tabMain = nullptr;
    QTabWidget* tabDati = nullptr;
    QTabBar* tabOpz = nullptr;
    ctrl::ubvStrati* ctlStrati = nullptr;
    ctrl::ubvBar* barStrati = nullptr;
    std::array<QLabel*, 3> imgVerifica{};
    std::array<QLabel*, 9> imgTip{};
    QPushButton* cmdBtrx = nullptr;
    QPushButton* cmdGrafico = nullptr;
    QToolButton* cmdArchivio = nullptr;
    QGroupBox* fraAttiguo = nullptr;
    QGroupBox* fraTrasmNota = nullptr;
    QGroupBox* fraEstiva = nullptr;
    QGroupBox* fraDatiVti = nullptr;
    QGroupBox* fraTeUR = nullptr;
    QGroupBox* fraIsolante = nullptr;
    std::array<QWidget*, 3> fraGround{};
    QLabel* imgGround = nullptr;
    QGroupBox* fraResSup = nullptr;
    QGroupBox* fraDinamici = nullptr;
    QGroupBox* fraMassaMin = nullptr;
    QGroupBox* fraYieMax = nullptr;
    QGroupBox* fraCondSup = nullptr;
    QGroupBox* fraCondInt = nullptr;
    QGroupBox* fraLimiti = nullptr;
    QLabel* lblNoCondensa = nullptr;
    QLabel* lblClima = nullptr;  // results tab: the job's climate is not set
    QLabel* lblTempAttiguo = nullptr;
    QLabel* lblRiferimento = nullptr;
    QLabel* lblPiu = nullptr;
    std::array<QLabel*, 2> lblTOutEstiva{};
    std::array<QLabel*, 2> lblU{};
    QList<QWidget*> fraPagine;   // the page frames of tabMain
    QList<QWidget*> fraSchede;   // the page frames of tabDati

    // The picture key shown by a ground case ("G_APP_N" ...).
    QString ImmagineGround() const { return m_immagineGround; }
    // Whether the hygrothermal graph window is available (the graph button is disabled,
    // with its tool tip saying why, until it is).
    bool GraficiDisponibili() const;

protected:
    void keyPressEvent(QKeyEvent* evento) override;

private:
    modVTI& m_motore;
    void costruisci();
    void struttArc(bool caricaUs, bool salva);
    void costruisciDatiGenerali(QWidget* pagina);
    // The parts of the general-data tab, in the order they are built.
    void costruisciCaselle(QWidget* pagina);
    void costruisciGenerali(QWidget* pagina, QVBoxLayout* colonna);
    void costruisciEstiva(QWidget* pagina, QVBoxLayout* colonna);
    void costruisciAttiguo(QWidget* pagina, QVBoxLayout* colonna);
    void costruisciTrasmNota(QWidget* pagina, QVBoxLayout* colonna);
    void costruisciDatiVti(QWidget* vti);
    void costruisciGround(QWidget* ground);
    void costruisciStratigrafia(QWidget* pagina);
    void costruisciRisultati(QWidget* pagina);
    campi::ubvText* campo(int indice, QWidget* genitore, int tipo, const QString& formato);
    void impostaListe();

    // Events.
    void campoCambiato(int indice);
    void uscitaCampo(int indice);
    void cambiaTrasmissione();
    void cliccaCheck(int indice);
    void applicaCheck(int indice);
    void sceltaTeUR(int opzione);
    void sceltaUmid(int opzione);
    void applicaUmid();
    void cliccaGround(int caso);
    void cambioScheda(int nuova);
    void stratiModificati();
    void pulsanteStrati(const QString& chiave);
    void fattoreB();
    void menuArchivio();
    void graficoStruttura();
    void aggiornaIntestazione();
    // The hygrothermal verdict field: its words, colour and tooltip, as the lists give them.
    void mostraVerdettoVti(const VerdettoVti& verdetto);

    // Values of the form as shown, for the calculation.
    DatiStrutturaVti valoriForm() const;
    // The row written: the values at the full precision of those read or computed (the fields
    // show them rounded); an empty field, or one that holds no number, is missing.
    RigaStruttura rigaForm() const;
    std::optional<double> numeroForm(int indice) const;
    std::vector<StratoVti> stratiForm() const;
    DatiLavoroVti datiLavoro() const;
    db::Database* lavoro() const;
    int opzioneTeUR() const;
    // The inside-humidity criterion chosen (AumentoUmid); empty while no option is chosen.
    std::optional<int> criterioUmidita() const;
    int casoGround() const;
    void impostaIcona(int indice, const IconaEsito& icona);
    void svuotaCampi();
    void caricaRiga(long codice);

    bool m_caricamento = false;
    // The calculation is writing its results into the fields: no edit of the user's.
    bool m_calcolando = false;
    bool m_stratiModificati = false;
    bool m_inizializzato = false;
    int m_schedaPrecedente = 0;
    bool m_cambioScheda = false;
    QString m_immagineGround;
    std::optional<RisultatoElaboraVti> m_ultimo;
    std::array<QString, 3> m_tagIcone;
    // Full-precision values of fields set by the calculation or read from the row (the
    // fields show them rounded); a change of the field drops its value.
    QMap<int, double> m_esatti;
    void copia(int da, int a);
    double valoreEsatto(int indice) const;
};

// Registers the structure editor among the job's editors (app.Registro.Editori["frmI21Str"],
// parameter the kind "M", "P" or "S"), computing with the engine given. Called once by the
// program at start.
void CollegaEditoriStrutture(clsBvMain& app, modVTI& motore);

} // namespace bv
