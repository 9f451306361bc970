#pragma once
// The report window: the data of the technical report page by page (pages 1 to 9 for every
// job, 10 and 11 by the job's regional rule), and the printing of the national report. It
// shows one page at a time; a page follows the report-page protocol (PaginaRelazione), so
// the window can save, print and show help for whichever page is shown. The window owns the
// report session of its life: the report record is read from the job when it opens.

#include "platform/db/Istruzione.h"
#include "report/relazione/RelazioneNazionale.h"
#include "report/relazione/SessioneRelazione.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>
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
class ItemEditor;
namespace ctrl { class Lista; }

// The protocol every page follows.
class PaginaRelazione : public QWidget {
public:
    using QWidget::QWidget;
    // True after a change on the page, false after ShowItem and after a successful SaveItem.
    virtual bool Updated() const { return false; }
    virtual void ShowItem() {}
    // Writes the page's fields; true when done.
    virtual bool SaveItem() { return true; }
    // Shows again the figures another program (the calculation program) wrote in the job since
    // the page was shown; what the user typed and has not saved stays. By default a page
    // without changes is shown again whole.
    virtual void RileggiRisultati() {
        if (!Updated()) ShowItem();
    }
    // The page's help code ("" for pages 1 to 9).
    virtual QString LinkTopic() const { return {}; }
    // A command letter ("N" new, "M" modify, "E" delete, "D" from the archive, "S" to the
    // archive) on one of the page's lists; most pages pass it to LvwFunzRT with the list's
    // table.
    virtual void LvwFunz(ctrl::Lista& /*lista*/, const QString& /*lettera*/) {}
};

// Where a page's long command shows its steps: the window that shows the page (a page finds
// it as its window, and shows no steps without one).
class PassiPagina {
public:
    // The step valore of massimo, with its text; FinePassi clears them.
    virtual void MostraPasso(int valore, int massimo, const QString& testo) = 0;
    virtual void FinePassi() = 0;

protected:
    ~PassiPagina() = default;
};

// A page's bold line of caption or heading, as the pages show them above their contents.
QLabel* TitoloPagina(const QString& testo, QWidget* pagina);
// A page's frame: its bold title and, when given, its bold heading (in *etichetta when asked),
// then a scrolling column for its groups, which is returned.
class QVBoxLayout* CornicePagina(QWidget* pagina, const QString& titolo, const QString& intestazione = QString(),
                                 QLabel** etichetta = nullptr);

// The page forms the program has, by form name ("frmChPag1", "frmChPagR03", ...); a page
// without one shows its title and says it is not built yet.
using FabbricaPagina = std::function<PaginaRelazione*(SessioneRelazione& sessione, QWidget* padre)>;
QHash<QString, FabbricaPagina>& PagineRegistrate();
// Registers the page class under its form name; the arguments given go to its constructor
// between the session and the parent.
template <class Pagina, class... Argomenti>
void RegistraPagina(QHash<QString, FabbricaPagina>& pagine, const QString& nome, Argomenti... argomenti) {
    pagine.insert(nome, [=](SessioneRelazione& s, QWidget* p) -> PaginaRelazione* { return new Pagina(s, argomenti..., p); });
}

// The record editors the report lists open, by window name ("frmSRTTecnico", "frmSRTItem",
// "frmSRTRaccom", "frmSRTRegDis", "frmSRTRegSis", "frmIRTGeneratore", "frmSRTRacc08"). The
// factory gets everything before the editor is first shown, and answers a new editor that
// the caller shows with FormModal and then deletes.
struct ParametriEditoreRT {
    QString tabella;          // the list's table (the professional role for frmSRTTecnico)
    ctrl::Lista* lista = nullptr;
    long operazione = 0;      // OpNuovo or OpModifica
    int tipo = -1;            // recommendations: 0 building, 1 plant
    long idZona = 0;          // the zone of the page the list is on
};
using FabbricaEditoreRT = std::function<ItemEditor*(SessioneRelazione& sessione, const ParametriEditoreRT& p, QWidget* padre)>;
QHash<QString, FabbricaEditoreRT>& EditoriRelazione();

// The regional reports by rule code (NormaL 1..7), as the regional rules give them; a rule
// without one answers that its report is not available yet.
using ScrittoreRegionale = std::function<QString(SessioneRelazione& s, const AvanzamentoRelazione& av, QWidget* proprietario)>;
QHash<int, ScrittoreRegionale>& RelazioniRegionali();

// ---- The report lists ------------------------------------------------------------------------

// F1 in a record editor of the report's lists: the report window's help, at the page the editor
// was opened from. False when no owner of the window is the report window.
bool GuidaFinestraRelazione(QWidget* finestra);

// Shows the report window's popup menu (or one of its own for a widget outside it) with the
// entries of the allowed letters, enabled as the selection says, and answers the letter
// chosen ("" for none). origine: the widget the menu is shown over.
QString PopupFunz(QWidget* origine, const QString& ammesse, bool selezione);

// The filter of the list's selected row: " WHERE (field=value) AND ..." over the first
// chiavi + 1 columns (every column but the last when chiavi is 0), values bound. valori gets
// the values of every column; with flag -1 the values already in valori are used. campi, when
// given, gets the columns' field names. No selected row (and flag not -1) gives an empty
// statement.
db::Istruzione ListViewWhere(const ctrl::Lista& lista, QVariantList& valori, int flag, QStringList* campi = nullptr,
                             int chiavi = 0);

// Runs "N", "M" or "E" on a report list of that table: opens the table's editor (a new row,
// or the selected one), or deletes the selected row after asking; then reloads the list
// when something changed. idZona is the zone of the page the list is on.
void LvwFunzRT(SessioneRelazione& s, ctrl::Lista& lista, const QString& lettera, const QString& tabella, long idZona = 0);

// Wires a page's list: a double click gives "M"; Insert, Enter and Delete (released after a
// press in the same list) give "N", "M" and "E"; the right button without Shift shows the
// popup with "NME". The letter goes to the page's LvwFunz.
void CollegaListaRelazione(PaginaRelazione& pagina, ctrl::Lista& lista, const QString& ammesse = QStringLiteral("NME"));

class frmRT_311 : public QWidget, public PassiPagina {
public:
    frmRT_311(clsBvMain& app, ModRtf& rtf, QWidget* parent = nullptr);
    ~frmRT_311() override;

    // Shows a page: no argument the next, a negative one the previous, else that number.
    void Pagina(std::optional<int> pagina = std::nullopt);
    int PaginaCorrente() const { return m_pagina; }
    int ContaPagine() const { return m_conta; }
    PaginaRelazione* PaginaAttiva() const { return m_attiva; }
    // When another program (the calculation program started from the job window) wrote in the
    // job since the page was shown, the page shows its figures again (RileggiRisultati). Done
    // whenever the window becomes active; true when the page read again.
    bool RileggiSeCambiato();
    // Print entries: 0 the national report, 1 the regional one.
    void Stampa(int indice);
    // A page's long command shows its step on the window's progress bar (valore of massimo)
    // and in the first panel of its status bar; FinePassi clears both.
    void MostraPasso(int valore, int massimo, const QString& testo) override;
    void FinePassi() override;
    void Guida();

    QAction* Azione(const QString& chiave) const { return m_azioni.value(chiave); }
    SessioneRelazione& Sessione() { return m_sessione; }
    // The popup menu of the lists (mnuPop) and its entries mnuFunz0..5.
    QMenu* MenuPopup() const { return m_pop; }
    QToolBar* BarraComandi() const { return m_barra; }

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    // The report window is never left minimised: the job window waits for it, and would be
    // left waiting for a window nobody sees.
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    bool chiudiPagina();
    void stileDaFinestraLavoro();
    // At the window's opening: a report without generators gets those of the plant as entered.
    void CompilaGeneratoriDelCalcolo(clsBvMain& app);

    clsBvMain& m_app;
    SessioneRelazione m_sessione;
    QHash<QString, QAction*> m_azioni;
    QMenu* m_indice = nullptr;
    QMenu* m_stampa = nullptr;
    QMenu* m_pop = nullptr;
    QToolBar* m_barra = nullptr;
    QVBoxLayout* m_area = nullptr;
    PaginaRelazione* m_attiva = nullptr;
    QProgressBar* m_progresso = nullptr;
    QStatusBar* m_stato = nullptr;
    int m_pagina = 0;
    // The job's data version (db::VersioneDati) when the page was shown or last read again.
    std::optional<long long> m_versione;
    bool m_guidaAperta = false; // the press of F1 opened the help: its release opens nothing
    int m_conta = 9;
};

// Gives the job window the report window under the name "frmRT_311".
void CollegaRelazioneTecnica(clsBvMain& app, ModRtf& rtf);

} // namespace bv
