#pragma once
// The job window: the program's main window. It owns the document of the open job and
// answers its events; it holds the left command bar, the navigation tree, the list or grid
// of the selected node with the function bar, and the general-data tab.

#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"
#include "shell/forms/Differito.h"

#include <QMainWindow>
#include <QMap>
#include <QPoint>
#include <QRect>
#include <QUrl>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QScrollArea;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QToolBar;

namespace bv::ctrl {
class Albero;
class Griglia;
class Lista;
class ListaImmagini;
class ubvBar;
class ubvStrati;
} // namespace bv::ctrl

namespace bv {

class NavigazioneLavoro;
class TabDatiGenerali;

// The entries of the print menu mnuStampa (mnuStp_Click).
namespace VociStampa {
enum : int { StruttureOpache = 0, RisultatiCalcoli = 1, RelazioneTecnica = 2, PannelliSolari = 3 };
}

// The entries of the menu "Barra dei comandi" (ToolbarClick): the label choices 0 to 2, a
// separator, the icon sizes 4 and 5. The toolbar style code of the settings is the label
// choice plus 10 for small icons.
namespace VociStileBarra {
enum : int { MostraEtichette = 0, EtichetteADestra = 1, NessunaEtichetta = 2, Separatore = 3, IconeGrandi = 4, IconePiccole = 5 };
}

// The entries of the menu "Barra laterale" (LeftBarClick), the icon type of the left bar.
namespace IconeBarraLaterale {
enum : int { Grandi = 0, Piccole = 1 };
}

class frmBvJob : public QMainWindow, public FinestraLavoro, public EventiDocumento {
    Q_OBJECT
public:
    explicit frmBvJob(clsBvMain& app, QWidget* parent = nullptr);
    ~frmBvJob() override;

    // The document this window shows.
    clsBvDoc& Documento() { return m_doc; }

    // ---- FinestraLavoro ----
    void MostraRiquadroLavoro(bool visibile) override;
    void ImpostaTitoloFinestra(const QString& titolo) override;
    void CursoreAttesa(bool attesa) override;
    void MenuRecenti(const std::array<QString, 9>& recenti) override;
    void GestioneToolbar() override;
    QWidget* Finestra() override { return this; }

    // ---- Events of the document ----
    void ExternalConn(int indice, db::Database*& connessione) override;
    void OnFunction(const QString& funzione) override;
    // The preview pane: the section of the structure selected in a structure list.
    void OnPreview(QString& chiaveNodo) override;
    void OnSave(bool& cancel, QString& errMess) override;
    void OnBarClick(const QString& chiave, bool principale) override;
    void GetForm(QString& chiaveForm, ItemEditor*& form) override;

    // ---- Start ----
    // Opens the job given on the command line, or the last job, the open dialog or a new job
    // as the settings say. The program's start puts the opening off until the window has been
    // painted (dopoPrimoDisegno), so that the window shows before the job is read; AvvioConcluso
    // is signalled once the opening is over, either way.
    void MainActivate(const QString& vstrCommand, bool dopoPrimoDisegno = false);

signals:
    void AvvioConcluso();

public:

    // ---- Layout from the settings ----
    // Places the window as the settings say, on the available area of a screen: a place whose
    // title bar would lie off every screen is brought back onto the nearest screen.
    void FormSize();
    // Shows or hides the navigation tree at once and remembers the choice in TreeType.
    void TreeToggle();
    // The place of a window frame on the screens: the frame itself when its top-left corner
    // lies on the available area of a screen, else moved (and shrunk when larger) onto the
    // available area of the screen nearest to it.
    static QRect SuSchermo(const QRect& cornice);
    void LeftBarClick(int indice);
    void ToolbarClick(int indice);
    // The toolbar style code of the settings applied ("10": 16-pixel images, text below).
    int StileToolbarMenu(bool daImpostazioni);

    // The end of the program when the window closes (tests replace it).
    std::function<void(bool)> Termina;

    // Menu and toolbar handlers the rest of the program calls by name.
    void mnuNuovo_Click();
    void mnuApri_Click();
    void mnuChiudi_Click();
    // Closes the job through the document (asking to save when it changed), tells what could
    // not be done and shows the job frame while the job stays open; true when it was closed.
    bool ChiudiLavoro();
    bool mnuSalva_Click();
    bool mnuSalvaNome_Click();
    void mnuRecenti_Click(int indice);
    void mnuEsci_Click();

    // ---- Commands of the bars and menus (frmBvJobComandi.cpp) ----
    // A key of the left bar (the commands of the configuration node "MenuBar").
    void BarraSinistra_Click(const QString& chiave);
    // A key of the toolbar.
    void tlbComandi_ButtonClick(const QString& chiave);
    // Pops a left-bar popup up beside the button of that key; answers the node key chosen
    // ("" when the popup was dismissed).
    QString PopChoose(QMenu* mnuPop, const QString& vstrButtonKey);
    // Opens the library browser on the library of that menu index (and on the next one the
    // user chooses from the browser's own library menu).
    void FunctLib(int Index);
    void GestioneMenu();
    void LangLoad();
    void HelpContestuale();
    void mnuStp_Click(int indice);
    void mnuArcBv_Click(int indice);
    void mnuArcUs_Click(int indice);
    // An entry of the Archivi menu on the maker's or the user's copy.
    void ApriVoceArchivi(int indice, bool produttore);
    void mnuLib_Click(int indice);
    void mnuFunzioni_Click(QAction* voce);
    void mnuVecchiLavori_Click();
    bool mnuMail_Click();
    void mnuEsporta_Click();
    void mnuOpzioni_Click();
    void mnuStudio_Click();
    void mnuDefDir_Click();
    void mnuCompatta_Click();
    void mnuEsposizione_Click();
    void mnuOpzioniLavoro_Apertura();
    void mnuDistribuzione_Click();
    void mnuOmbre_Click();
    void mnuExtraflusso_Click();
    void mnuMaggCond_Click();
    void mnuRicambi_Click();
    void mnuPonderazione_Click();
    void mnuHelpInLinea_Click(int indice);
    void mnuWeb_Click();
    void mnuAggiornamenti_Click();
    void mnuCertificazione_Click();
    void mnuInfo_Click();
    // Deletes the selected rows of the grid: vstrTestaSql is a DELETE up to its key column,
    // followed by the rows' keys as a list of bound values.
    void EliminaRigheGriglia(const QString& vstrTestaSql);
    // A cell of the grid changed by the user, and the grid's actions that the node's check
    // may cancel (events 28 and 30).
    void grdJob_CellaCambiata(int riga, int colonna, const QVariant& valorePrecedente);
    void grdJob_Evento(int evento, bool& cancel);

    // The update page of the maker's site: "<site>/liveupdate/update.php?id=01&version=" and
    // the version as six digits, two for each of major, minor and revision.
    static QString IndirizzoAggiornamenti(const QString& sito, int maggiore, int minore, int revisione);
    // The maker's site, from the setting "SitoWeb" of the section "Options" ("" when unset).
    QString SitoWeb() const;
    static constexpr int VersioneMaggiore = 7;
    static constexpr int VersioneMinore = 4;
    static constexpr int VersioneRevisione = 1;
    // The program, its version and the user's studio, a line each (blank studio lines left
    // out): what the splash and "Informazioni" show.
    static QString TestoInformazioni(const clsBvMain& app);

    // The name of the old job the conversion just converted ("" when none).
    QString mstrConv;

    // Shows a popup menu at a point and answers the entry chosen, already triggered as a
    // menu triggers it (null when dismissed). Tests replace it.
    std::function<QAction*(QMenu* menu, const QPoint& punto)> EseguiMenu;
    // Opens an address of the web in the browser (tests replace it).
    std::function<bool(const QUrl& indirizzo)> ApriIndirizzo;
    // Hands a saved job file to the user's mail program as an attachment (tests replace it).
    std::function<bool(const QString& percorso, const QString& oggetto)> InviaPosta;
    // "Dati Studio": the studio's name, address and number and whether a job may hold a studio
    // of its own (StudioLibero), kept in the settings when confirmed; gives the name and
    // address for the job (the job's own where StudioLibero, else the studio's, which typing
    // here changes for every job); false when cancelled (tests replace it).
    std::function<bool(QString& nome, QString& indirizzo)> DialogoStudio;

    // The icon of a list cell and its tooltip, as the program's registry decides it (the
    // hygrothermal verdict of a structure in the column "VTI"); none without a registered
    // routine.
    static IconaCellaElenco IconaVerifica(const RegistroProgramma& registro, const db::Recordset& riga,
                                          const QString& chiaveColonna);

    // The popup-choice protocol: a menu's tag. While a caller has set it, the entries write
    // their choice into it instead of acting.
    static QString Tag(const QMenu* menu);
    static void ImpostaTag(QMenu* menu, const QString& tag);

    // Controls, by their names. Those of the job pane (the left bar, the tree, the title and the
    // tabs), hidden until a job is open, are made together at the first use of any of them,
    // or right after the window's first paint.
    Differito<ctrl::Albero> treJob{riquadro()};
    Differito<ctrl::Lista> lvwJob{riquadro()};
    Differito<ctrl::Griglia> grdJob{riquadro()};
    Differito<ctrl::ubvBar> ubvBarMenu{riquadro()};
    Differito<ctrl::ubvBar> ubvBarFunzioni{riquadro()};
    Differito<QLabel> lblTitle{riquadro()};
    Differito<QTabWidget> tabJob{riquadro()};
    Differito<QWidget> fraJob{riquadro()};
    Differito<QWidget> fraPreview{riquadro()};
    Differito<QGroupBox> fraStrati{riquadro()};
    // The section of the structure shown in the preview pane, made the first time it is needed.
    ctrl::ubvStrati* SezioneStrati();
    ctrl::ubvStrati* m_sezioneStrati = nullptr;
    QMenu* mnuFunzioni = nullptr;
    QMenu* mnuFile = nullptr;
    QMenu* mnuStampa = nullptr;
    QMenu* mnuStrumenti = nullptr;
    QMenu* mnuOpzioniLavoro = nullptr;
    QMenu* mnuArchivi = nullptr;
    QMenu* mnuArcBv = nullptr;
    QMenu* mnuArcUs = nullptr;
    QMenu* mnu410 = nullptr;
    QMenu* mnuFin = nullptr;
    QMenu* mnuHelp = nullptr;
    QMenu* mnuPopComp = nullptr;
    QMenu* mnuPopEdificio = nullptr;
    QMenu* mnuPopLocali = nullptr;
    // The general-data tab, made the first time it is asked for.
    TabDatiGenerali* DatiGenerali();
    NavigazioneLavoro* Navigazione() const { return m_nav.get(); }
    QAction* Azione(const QString& nome) const;

protected:
    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void moveEvent(QMoveEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    // The job's name on the tree's root (and over the list while the root is shown) after a save.
    void MostraNomeLavoro();
    // Builds the window's controls by calling the functions below in their order.
    void Costruisci();
    void CostruisciBarraComandi();
    // The job pane, once: the functions below in their order.
    void CostruisciRiquadroLavoro();
    std::function<void()> riquadro() {
        return [this] { CostruisciRiquadroLavoro(); };
    }
    bool m_riquadroFatto = false;
    QWidget* m_centrale = nullptr;
    void CostruisciRiquadri();
    void CostruisciPaginaElenco();
    void CostruisciPaginaDati();
    void DisponiRiquadri();
    // Gives the page the keyboard: its first field, else its first stop of Tab.
    void FuocoSullaPagina(QWidget* pagina);
    void CollegaEventiRiquadro();
    void CostruisciBarraStato();
    void CollegaDatiGenerali();
    void CostruisciMenu();
    void CollegaEventi();
    void CostruisciMenuComandi();
    QAction* VoceMenu(QMenu* menu, const QString& nome, const QString& testo);
    QAction* MostraMenu(QMenu* menu, const QPoint& punto);
    // Writes the general-data tab and, with comune, requires the municipality and the
    // category: false stops the command.
    bool VerificaDatiGenerali(bool comune);
    void AvviaCalcolo(const QString& lettera);
    void MostraFinestra(const QString& nome, const QString& descrizione);
    bool m_inComando = false;
    bool m_paginaDaTastiera = false; // the page is being turned by Ctrl+Tab or Ctrl+PgDown
    void SetLeftBar();
    // SetLeftBar the first time only: after the first paint, or when the job pane shows.
    void RiempiBarraSinistra();
    bool m_barraSinistraPronta = false;
    // The pane sizes of the settings: left-bar width, tree width (when the tree is shown)
    // and height of the function area.
    void ApplicaDimensioni();
    // The general-data tab shows its two columns side by side when its page is wide enough
    // for both, else one under the other.
    void DisponiDatiGenerali();
    void MainResize();
    QAction* NuovaAzione(const QString& nome, const QString& testo);

    clsBvMain& m_app;
    clsBvDoc m_doc;
    std::unique_ptr<NavigazioneLavoro> m_nav;
    // The changes of the job this window follows (taken off when it closes).
    std::vector<int> m_iscrizioni;
    TabDatiGenerali* m_tab = nullptr;
    QAction* m_mnuOmbre = nullptr;
    QAction* m_mnuExtraflusso = nullptr;
    // Whether the plans program and the certification program are installed.
    bool EsistePiante() const;
    bool EsisteCertificazione() const;
    Differito<QScrollArea> m_scorrimentoDati{riquadro()};
    Differito<QSplitter> m_divisore{riquadro()};        // left bar | the rest (the user sizes the bar)
    Differito<QSplitter> m_divisoreAlbero{riquadro()};  // tree | title and tabs (fixed: the tree keeps its width)
    Differito<QSplitter> m_divisoreFunzioni{riquadro()}; // list or grid | function bar and preview
    // Availability of the left-bar positions as the general data last set it, applied again
    // whenever the bar's buttons are built anew.
    QMap<int, bool> m_disponibilita;
    Differito<QStackedWidget> m_pila{riquadro()};
    std::unique_ptr<ctrl::ListaImmagini> m_icone16;
    std::array<QAction*, 9> m_recenti{};
    QAction* m_separatoreRecenti = nullptr;
    QList<QAction*> m_mnuToolbarP;
    QList<QAction*> m_mnuLeftBar;
};

// The windows that follow the job window's layout (the report window):
// A toolbar style code of the options (ToolbarType) applied to a toolbar: units 0 text below
// the images, 1 at their right, 2 no text; tens 0 32-pixel images, any other 16-pixel.
void StileToolbar(int codice, QToolBar& barra);
// The option ToolbarType applied to the window's command toolbar "tlbComandi"; answers the code.
int ImpostaToolbar(QWidget& finestra, const clsBvMain& app);
// Gives the window the job window's place, size and state (a minimised job window leaves the
// window's state as it is); the program's screen fitting then keeps it on the screen.
void PosizionaForm(QWidget& finestra, const clsBvMain& app);

} // namespace bv
