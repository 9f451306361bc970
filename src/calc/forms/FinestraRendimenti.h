#pragma once
// The plant window of the calculation program: one page per plant row of the job (the
// building's plant, or each zone's when the job has a plant per zone; each zone's hot water;
// the separate central hot-water generator when the job has one), with the typed inputs of
// emission, regulation, distribution, generator and hot water. The pages are listed at the
// left and one is shown at a time, each made when first shown (a job of thousands of zones
// opens at once). "OK" writes the changed fields in one transaction; "Calcola" writes them,
// recomputes the job on a thread of its own (a wait cursor, the steps shown when it lasts,
// "Interrompi" stops it writing nothing) and shows the results, or the list of what is
// missing, whose lines lead to the item: a plant input's field, a room's element row or a
// zone in their windows.

#include "calc/ImpiantoRendimenti.h"
#include "calc/OggettoRifiuto.h"

#include <QDialog>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QStackedWidget;
class QWidget;

namespace bv::db { class Database; }

namespace bv::calc {

class FinestraRendimenti final : public QDialog {
public:
    // lavoro: the job database; libreria: the user library (fuels), may be closed.
    FinestraRendimenti(db::Database& lavoro, db::Database& libreria, QWidget* padre = nullptr);
    ~FinestraRendimenti() override;

    // Reads the job again and rebuilds the pages (what was typed and not written is dropped).
    void Carica();
    // Writes every changed field in one transaction; "" or the message already shown.
    QString Salva();
    // True when a field differs from what the job holds.
    bool Modificato() const;
    // "Calcola": writes, recomputes, shows the results or the refusals.
    void Calcola();
    // Shows the refusals as a list under the pages, each line with the item it is about.
    void MostraRifiuti(const QStringList& rifiuti, const OggettiRifiuti& oggetti = {});

    // For the tests and the refusal list: the list of the pages (one line per plant row, in
    // the order of the pages), a page's line, a field's widget (its page made if not yet).
    QListWidget* Pagine() const { return m_scelta; }
    QListWidget* ElencoRifiuti() const { return m_rifiuti; }
    QWidget* Campo(long idZona, const QString& colonna);
    int PaginaDi(long idZona) const;
    // The plant row whose page is shown; the pages made so far.
    long ZonaMostrata() const;
    int PagineCostruite() const { return static_cast<int>(m_elenco.size()); }
    // Shows a plant input's page and gives its field the focus; false when the item is no
    // plant input or its field is not on a page.
    bool VaiAlCampo(const OggettoRifiuto& oggetto);
    // Opens the item of a refusal's line: a plant input's field, the rooms window on the
    // room's element row, the zones window on the zone; false when it names none.
    bool ApriRifiuto(const QListWidgetItem* riga);

    // The window the results are shown in (none after a refusal), and the last window a
    // refusal's line opened; kept for the tests.
    QDialog* UltimiRisultati() const { return m_risultati; }
    QDialog* UltimaFinestraAperta() const { return m_aperta; }
    // False in the tests: the results window and the windows the refusals open are made but
    // not run modally.
    bool RisultatiModali = true;
    // How long a calculation runs before its steps are shown, ms.
    int AttesaAvanzamento = 400;
    // For the tests: run on the calculation's thread before each of its steps.
    std::function<void(int passo)> PrimaDelPasso;

    // Esc, "Annulla" and the close box ask before typed values are lost.
    void reject() override;

protected:
    void accept() override;
    // The window opens with the keyboard in the first field of the plant shown.
    void showEvent(QShowEvent* evento) override;

private:
    bool m_apertaUnaVolta = false;
    struct Pagina;
    // A line of the page list: the plant row, the page's kind and the page once made.
    struct VocePagina {
        long idZona = 0;
        int tipo = 0;
        Pagina* pagina = nullptr;
    };
    Pagina* PaginaCostruita(int indice);
    void MostraPagina(int indice);
    void LasciaPagina(long idZona);
    void CostruisciPagina(VocePagina& voce);
    // A change of the plant settings changes the pages; like every other edit it is written
    // by "OK" (or "Calcola", Ctrl+S) and dropped by "Annulla". What is typed on the pages is
    // kept: shown again with its page, written with the rest.
    void CambioImpianto();
    // The page list of these settings; the pages made are dropped.
    void CostruisciElenco(const ImpostazioniImpianto& impostazioni);
    // The first typed number that is refused ("" when none), its field shown and focused.
    QString NumeriRifiutati();
    void AggiornaGeneratore(Pagina& p);
    QString SalvaCampi();

    db::Database& m_lavoro;
    db::Database& m_libreria;
    QComboBox* m_impiantoPer = nullptr;
    QCheckBox* m_acsCentr = nullptr;
    QListWidget* m_scelta = nullptr;
    QStackedWidget* m_pila = nullptr;
    QListWidget* m_rifiuti = nullptr;
    QDialog* m_risultati = nullptr;
    QDialog* m_aperta = nullptr;
    std::vector<VocePagina> m_voci;                // the lines of the page list
    std::vector<std::unique_ptr<Pagina>> m_elenco;  // the pages made
    long m_mostrata = 0;                            // the plant row of the page shown
    std::vector<std::pair<int, QString>> m_combustibili;  // code, name
    QString m_impiantoPerLetto, m_acsCentrLetto;
    // The settings the page list follows.
    ImpostazioniImpianto m_mostrate;
    // A value typed on a page dropped when the settings changed, by plant row: shown again when
    // its row's page is made, written with the other changes until then.
    struct Riportato {
        DefinizioneCampo def;
        int generatore = 0;  // the generator kind chosen on its page: the fuel's table
        QString testo;
    };
    std::map<long, std::vector<Riportato>> m_riportati;
};

} // namespace bv::calc
