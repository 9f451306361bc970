#pragma once
// The job window: the program's main window. It owns the document of the open job and
// answers its events; it holds the left command bar, the navigation tree, the list or grid
// of the selected node with the function bar, and the general-data tab.

#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QStackedWidget;
class QTabWidget;

namespace bv::ctrl {
class Albero;
class Griglia;
class Lista;
class ListaImmagini;
class ubvBar;
} // namespace bv::ctrl

namespace bv {

class NavigazioneLavoro;
class TabDatiGenerali;

class frmBvJob : public QMainWindow, public FinestraLavoro, public EventiDocumento {
    Q_OBJECT
public:
    explicit frmBvJob(clsBvMain& app, QWidget* parent = nullptr);
    ~frmBvJob() override;

    // ---- FinestraLavoro ----
    clsBvDoc& Documento() override { return m_doc; }
    void MostraRiquadroLavoro(bool visibile) override;
    void ImpostaTitoloFinestra(const QString& titolo) override;
    void CursoreAttesa(bool attesa) override;
    void MenuRecenti(const std::array<QString, 9>& recenti) override;
    void GestioneToolbar() override;
    QWidget* Finestra() override { return this; }

    // ---- Events of the document ----
    void BeforeShow(bool& cancel) override;
    void ExternalConn(int indice, db::Database*& connessione) override;
    void OnFunction(const QString& funzione) override;
    void OnSave(bool& cancel, QString& errMess) override;
    void OnShow(bool& cancel) override;
    void OnBarClick(const QString& chiave, bool principale) override;
    void GetForm(QString& chiaveForm, ItemEditor*& form) override;

    // ---- Start ----
    // Opens the job given on the command line, or the last job, the open dialog or a new job
    // as the settings say.
    void MainActivate(const QString& vstrCommand);

    // ---- Layout from the settings ----
    void FormSize();
    void TreeToggle();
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
    bool mnuSalva_Click();
    bool mnuSalvaNome_Click();
    void mnuRecenti_Click(int indice);
    void mnuEsci_Click();

    // Controls, by their names.
    ctrl::Albero* treJob = nullptr;
    ctrl::Lista* lvwJob = nullptr;
    ctrl::Griglia* grdJob = nullptr;
    ctrl::ubvBar* ubvBarMenu = nullptr;
    ctrl::ubvBar* ubvBarFunzioni = nullptr;
    QLabel* lblTitle = nullptr;
    QTabWidget* tabJob = nullptr;
    QWidget* fraJob = nullptr;
    QWidget* fraPreview = nullptr;
    QMenu* mnuFunzioni = nullptr;
    QMenu* mnuFile = nullptr;
    TabDatiGenerali* DatiGenerali() const { return m_tab; }
    NavigazioneLavoro* Navigazione() const { return m_nav.get(); }
    QAction* Azione(const QString& nome) const;

protected:
    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void moveEvent(QMoveEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    void Costruisci();
    void CostruisciMenu();
    void SetLeftBar();
    void MainResize();
    QAction* NuovaAzione(const QString& nome, const QString& testo);

    clsBvMain& m_app;
    clsBvDoc m_doc;
    std::unique_ptr<NavigazioneLavoro> m_nav;
    TabDatiGenerali* m_tab = nullptr;
    QSplitter* m_divisore = nullptr;
    QStackedWidget* m_pila = nullptr;
    std::unique_ptr<ctrl::ListaImmagini> m_icone16;
    std::array<QAction*, 9> m_recenti{};
    QAction* m_separatoreRecenti = nullptr;
    QList<QAction*> m_mnuToolbarP;
    QList<QAction*> m_mnuLeftBar;
};

} // namespace bv
