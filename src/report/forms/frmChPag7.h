#pragma once
// Page 7 of the report, "Pagina 7 - Risultati": the main results of the building or of one
// zone (efficiencies, primary-energy index and limits, envelope verdicts, each check with its
// verdict box), and the typed data of the photovoltaic plant, the other equipment with the
// list of fans, and the calculation method (stored in the building's plant row).

#include "report/forms/PaginaDati.h"
#include "report/relazione/RisultatiZona.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace bv {

class ListaRT;

namespace CampiPagina7 {
// Result fields, by their place on the page.
enum : int {
    MetodoCalcolo = 2, LimiteEP = 4, RendUtileMinimo = 5, RendGlobaleLimite = 6, RendUtile = 7, IndiceNormalizzato = 8,
    RendRegolazione = 9, RendDistribuzione = 10, RendEmissione = 11, RendProduzione = 12, RendGlobale = 14,
    EPProgetto = 16, Categoria = 17, Numero = 18
};
} // namespace CampiPagina7

class frmChPag7 : public PaginaDati {
public:
    frmChPag7(SessioneRelazione& sessione, QWidget* padre);

    // Shows the results of the zone (0 = the building).
    void ShowZona(long idZona);
    long ZonaMostrata() const { return m_zona; }
    const RisultatiZona& Risultati() const { return m_ris; }

    // A result field and a verdict box by their index.
    QLineEdit* txtForm(int indice) const;
    QLineEdit* txtSem(int indice) const { return m_sem[indice]; }
    QLabel* lblUtile = nullptr;        // "Rendimento termico utile, ?% Pn"
    QLabel* lblUtileMinimo = nullptr;  // "Rendimento termico utile minimo, ?% Pn"
    QLabel* lblUnitaEP = nullptr;
    QLabel* lblUnitaLimite = nullptr;
    QLabel* lblZona = nullptr;         // "Edificio" or "Zona"
    QLabel* lblDescrZona = nullptr;
    QComboBox* cboZona = nullptr;      // the zones, by NR_ZONA; hidden for one plant
    QGroupBox* fraVer[7] = {};         // frames of rows 4, 5, 6
    QLabel* lblRiga[4] = {};           // captions of rows 0 to 3
    QLabel* lblMotivo[7] = {};         // under each verdict box: what a check without verdict lacks
    ListaRT* lvwVentilatori = nullptr;
    campi::ubvText* txtMetodo = nullptr;

    // The verdict box: "" on the button face when disabled, else the verdict; "Non
    // verificabile" with what the check lacks shown under it (lblMotivo) and as its tip.
    void VerSemaforo(Esito esito, int indice);
    // The results of the zone shown computed again; the page's typed data stay as they are.
    void RileggiRisultati() override { ShowZona(m_zona); }

protected:
    void MostraAltro(const RigaRelazione& riga) override;
    bool ScriviAltro(db::Database& lavoro) override;
    void DopoSalvataggio() override;

private:
    void abilita();
    QLineEdit* risultato(QFormLayout* f, int indice, const QString& etichetta, const QString& unita = {});
    QLabel* motivo(int indice, QFormLayout* f);
    QHash<int, QLineEdit*> m_campi;
    QLineEdit* m_sem[7] = {};
    RisultatiZona m_ris;
    long m_zona = 0;
};

} // namespace bv
