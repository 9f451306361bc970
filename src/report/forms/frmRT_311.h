#pragma once
// The report window: the data of the technical report page by page (pages 1 to 9 for every
// job, 10 and 11 by the job's regional rule), and the printing of the national report. It
// shows one page at a time; a page follows the report-page protocol (PaginaRelazione), so
// the window can save, print and show help for whichever page is shown. The window owns the
// report session of its life: the report record is read from the job when it opens.

#include "report/relazione/SessioneRelazione.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QStatusBar;
class QToolBar;
class QVBoxLayout;

namespace bv {

class clsBvMain;

// The protocol every page follows.
class PaginaRelazione : public QWidget {
public:
    using QWidget::QWidget;
    // True after a change on the page, false after ShowItem and after a successful SaveItem.
    virtual bool Updated() const { return false; }
    virtual void ShowItem() {}
    // Writes the page's fields; true when done.
    virtual bool SaveItem() { return true; }
    // The page's help code ("" for pages 1 to 9).
    virtual QString LinkTopic() const { return {}; }
};

// The page forms the program has, by form name ("frmChPag1", "frmChPagR03", ...); a page
// without one shows its title and says it is not built yet.
using FabbricaPagina = std::function<PaginaRelazione*(SessioneRelazione& sessione, QWidget* padre)>;
QHash<QString, FabbricaPagina>& PagineRegistrate();

class frmRT_311 : public QWidget {
public:
    frmRT_311(clsBvMain& app, ModRtf& rtf, QWidget* parent = nullptr);
    ~frmRT_311() override;

    // Shows a page: no argument the next, a negative one the previous, else that number.
    void Pagina(std::optional<int> pagina = std::nullopt);
    int PaginaCorrente() const { return m_pagina; }
    int ContaPagine() const { return m_conta; }
    PaginaRelazione* PaginaAttiva() const { return m_attiva; }
    // Print entries: 0 the national report, 1 the regional one.
    void Stampa(int indice);
    void Guida();

    QAction* Azione(const QString& chiave) const { return m_azioni.value(chiave); }
    SessioneRelazione& Sessione() { return m_sessione; }

protected:
    void closeEvent(QCloseEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    bool chiudiPagina();

    clsBvMain& m_app;
    SessioneRelazione m_sessione;
    QHash<QString, QAction*> m_azioni;
    QMenu* m_indice = nullptr;
    QMenu* m_stampa = nullptr;
    QVBoxLayout* m_area = nullptr;
    PaginaRelazione* m_attiva = nullptr;
    QProgressBar* m_barra = nullptr;
    QStatusBar* m_stato = nullptr;
    int m_pagina = 0;
    int m_conta = 9;
};

// Gives the job window the report window under the name "frmRT_311".
void CollegaRelazioneTecnica(clsBvMain& app, ModRtf& rtf);

} // namespace bv
