#pragma once
// The job window of the certification program: the title strip with the tabs "Edificio" and
// "Zone", the job page and under it the list of the certificate rows, the toolbar, the menus
// and the status bar. Its list and commands come from the configuration archive (the node
// "Certif" and its commands, in the menu "Funzioni"); editors opened from it step through the
// list with the item-editor protocol. Closing it takes the program's way out (write-back when
// the job is modified, the database closed, the window settings stored, the building program
// brought forward).

#include "certification/ComandiCertificazione.h"
#include "platform/controls/ListaPadreElenco.h"
#include "platform/ui/ContestoEditori.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QTabBar;
class QTabWidget;
class QToolBar;

namespace bv {
class ItemEditor;
}
namespace bv::db {
class Database;
}
namespace bv::ctrl {
class Albero;
class Lista;
class ListaImmagini;
class ubvBar;
class clsCtrl;
} // namespace bv::ctrl

namespace bv::certificazione {

struct Configurazione;
class LavoroCertificazione;
class fraLavoroCert;

// The entries of the toolbar menu mnuToolbarP: the label choices 0 to 2, a separator, the icon
// sizes 4 and 5.
namespace VociBarraCert {
enum : int { MostraEtichette = 0, EtichetteADestra = 1, NessunaEtichetta = 2, Separatore = 3, IconeGrandi = 4, IconePiccole = 5 };
}

class frmBvJob : public QMainWindow, public ContestoEditori {
    Q_OBJECT
public:
    // config: the configuration archive, open for the whole run. When the job is open, the
    // window shows it at once (the root node selected, the list of the job page's tab).
    frmBvJob(Configurazione& cfg, LavoroCertificazione& lavoro, db::Database& config, QWidget* padre = nullptr);
    ~frmBvJob() override;

    // Places the window at the stored bounds, maximised when so stored, and shows it.
    void Mostra();

    // What the window shows of the job, for the tests.
    QString TestoLavoro() const;

    // Asked at the end of the way out: brings the building program forward (tests replace it).
    std::function<void()> PrimoPianoEdificio;
    // The editors and windows of the program by name ("frmIZona" the zone certificate editor,
    // "Stampa" the certificate printing): a new one owned by the caller, or null when this
    // program has none yet. The windows built later register here.
    std::function<ItemEditor*(const QString& nome, ContestoEditori& contesto, QWidget* padre)> CreaFinestra;
    // Opens a web address (tests replace it).
    std::function<bool(const QString& indirizzo)> ApriIndirizzo;

    // ---- ContestoEditori ----
    db::Database* DatabaseEditori() const override;
    void AggiornaNodo() override;
    QString FileGuidaEditori() const override;

    // ---- Navigation and commands ----
    // The click on a tree node: runs the node and rebuilds its commands; answers the node's key.
    QString treJob_NodeClick(const QString& chiave);
    // Runs a node (the selected one without key): its list, its tab or its window. Answers
    // the key less its level prefix.
    QString NodeAction(const QString& chiave = {});
    // Rebuilds "Funzioni" and the function bar for the node and the selected rows.
    void AggiornaFunzioni(const QString& chiaveNodo, int selezionati);
    // Runs a command of "Funzioni" (a leading "+" is dropped), then refreshes what it changed.
    void EseguiFunzione(const QString& comando);
    // The list's double click: the first enabled default command of "Funzioni".
    void FunzioneDefault();
    // Keys of the list (classic key codes and shift states).
    void TastiLista(int codiceTasto, int shift);
    // The tab strip "Edificio"/"Zone": fills the list with the rows of the chosen tab.
    void tabDati_Click();
    // True when the tab strip shows the zones (not the building).
    bool SchedaZoneScelta() const;
    // Writes into the configuration archive the column rows of the grid layout griglia from the
    // fields of its query run on database (the shared NewGrid of shell/ElenchiConfigurazione.h).
    void NewGrid(const QString& griglia, db::Database& database);
    // A toolbar button by its key.
    void tlbComandi_ButtonClick(const QString& chiave);
    // The toolbar menu: label and icon choices (see VociBarraCert).
    void mnuToolbarP_Click(int indice);
    void mnuWeb_Click();
    void mnuManuale_Click();
    void mnuInfo_Click();
    // Help on the window (F1).
    void ApriHelp(const QString& codice = {});

    // Controls, by their names.
    QToolBar* tlbComandi = nullptr;
    ctrl::Albero* treJob = nullptr;
    ctrl::Lista* lvwJob = nullptr;
    ctrl::ubvBar* ubvBarMenu = nullptr;
    ctrl::ubvBar* ubvBarFunzioni = nullptr;
    QLabel* lblTitle = nullptr;
    QTabBar* tabDati = nullptr;
    QTabWidget* tabJob = nullptr;
    // The job page (documents, professionals) under the list.
    fraLavoroCert* fraLavoro = nullptr;
    QWidget* picItem = nullptr;
    QMenu* mnuFile = nullptr;
    QMenu* mnuFunzioni = nullptr;
    QMenu* mnuFinestra = nullptr;
    QMenu* mnuHelp = nullptr;
    QMenu* mnuToolbarP = nullptr;
    QAction* Azione(const QString& nome) const;
    QAction* PulsanteBarra(const QString& chiave) const;
    // The key of the node last clicked ("" before the first click).
    QString NodoCorrente;
    // The list as the editors opened from it see it.
    ListaPadre* ListaEditori() { return &m_listaPadre; }

protected:
    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void moveEvent(QMoveEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void CostruisciBarraComandi();
    void CostruisciMenu();
    void CostruisciRiquadri();
    void CostruisciBarraStato();
    void CollegaEventi();
    void LangLoad();
    void ImmaginiComandi(bool grandi);
    void SpuntaVista();
    void MainResize();
    void AggiornaLavoro();
    // The opening of the job: the root node selected and the tabs of the job page.
    void JobFormActivate();
    void AggiornaDopoComando();
    // Opens an editor or window of the program modally (kind 2, over this window); the
    // message "Videata ..., non ancora abilitata!" when there is none.
    void MostraFinestra(const QString& nome);
    QList<ComandoNodo> LeggiComandiNodo(const QString& chiaveNodo) const;
    int Selezionati() const;

    Configurazione& m_cfg;
    LavoroCertificazione& m_lavoro;
    db::Database& m_config;
    std::unique_ptr<ctrl::clsCtrl> m_ctrl;
    std::unique_ptr<ctrl::ListaImmagini> m_icone16;
    std::unique_ptr<ctrl::ListaImmagini> m_icone32;
    ListaPadreElenco m_listaPadre{nullptr};
    QList<ComandoNodo> m_comandi;   // the commands of "Funzioni" as last built
    QList<QAction*> m_vociToolbar;  // the entries of mnuToolbarP
    QList<QAction*> m_vociVista;    // the view entries of "Fi&nestra"
    QSplitter* m_divisore = nullptr;      // left bar | tree | the rest
    QSplitter* m_divisoreLista = nullptr; // list | function bar and picture | job page
    QLabel* m_lavoroTesto = nullptr;
    QLabel* m_pannelloMain = nullptr;
    QLabel* m_pannelloWeb = nullptr;
    bool m_tabAttive = false; // the tab strip is being filled
};

} // namespace bv::certificazione
