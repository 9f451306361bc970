#pragma once
// The Piemonte pages of the report window:
//   - page 10 under rule 3 (frmChPagR01, DCR 98-1247): the verdicts of the building or of one
//     zone with the heating need and the renewable hot water, read only;
//   - page 10 under rules 5 and 7 (frmChPagR01_10, DGR 46-11968): ten verdicts, read only.
// Both store nothing; their verdicts are those of the Piemonte verification window
// (VerifichePiemZona).

#include "report/forms/frmRT_311.h"
#include "report/relazione/VerifichePiemonteZona.h"

#include <QHash>

class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace bv {

void RegistraPaginePiemonte(QHash<QString, FabbricaPagina>& pagine);

namespace CampiPaginaR01 {
// The value fields (txtForm), by their place on the page.
enum : int {
    Descrizione = 1, MetodoCalcolo = 2, LimiteEP = 4, AcsMinimo = 7, AcsRinnovabile = 9, EPProgetto = 11,
    TipoGeneratore = 14, TipoIntervento = 15,
};
} // namespace CampiPaginaR01

// Page 10 of both Piemonte rules.
class PaginaVerifichePiem : public PaginaRelazione {
public:
    bool Updated() const override { return m_updated; }
    void ShowItem() override;
    // Stores nothing.
    bool SaveItem() override;
    QString LinkTopic() const override { return QStringLiteral("52"); }

    // Loads and shows the zone (0 the building).
    void ShowZona(long idZona);
    // The number typed in the zone chooser, as when the field is left.
    void ZonaDigitata();
    long ZonaMostrata() const { return m_ris.idZona; }
    const VerifichePiemZona& Verifiche() const { return m_ris; }
    bool Regola09() const { return m_nove; }

    QLineEdit* txtForm(int indice) const { return m_campi.value(indice); }
    // The verdict box (nullptr for a box the page has not).
    QLineEdit* txtSem(int indice) const { return indice >= 0 && indice < BoxPiemPagina10Max ? m_sem[indice] : nullptr; }
    // The verdict box: empty on the button face when not required, else the verdict
    // ("Non verificabile" with what the check lacks under it).
    void VerSemaforo(Esito esito, int indice);

    QLabel* lblDescr = nullptr;       // "Edificio" or "Zona"
    QComboBox* cboZona = nullptr;     // the zone chooser (txtForm(0)): the zones' numbers, typed or chosen
    QLabel* lblAvviso = nullptr;      // a zone without results says so
    QLabel* lblForm[BoxPiemPagina10Max] = {};  // captions of the verdict boxes
    QGroupBox* fraVer[BoxPiemPagina10Max] = {};  // rule 3: the frames of boxes 4 and 7
    QLabel* lblMotivo[BoxPiemPagina10Max] = {};
    QLabel* picTip[2] = {};           // rule 3: the hints of the renewable hot water

protected:
    PaginaVerifichePiem(SessioneRelazione& sessione, bool nove, QWidget* padre);

private:
    QLineEdit* campo(QFormLayout* f, int indice, const QString& etichetta, const QString& unita = QString());
    void semaforo(int indice, QFormLayout* f, const QString& etichetta);
    void abilita();

    SessioneRelazione& m_s;
    const bool m_nove;
    QHash<int, QLineEdit*> m_campi;
    QLineEdit* m_sem[BoxPiemPagina10Max] = {};
    VerifichePiemZona m_ris;
    bool m_updated = false;
};

class frmChPagR01 : public PaginaVerifichePiem {
public:
    frmChPagR01(SessioneRelazione& sessione, QWidget* padre) : PaginaVerifichePiem(sessione, false, padre) {}
};

class frmChPagR01_10 : public PaginaVerifichePiem {
public:
    frmChPagR01_10(SessioneRelazione& sessione, QWidget* padre) : PaginaVerifichePiem(sessione, true, padre) {}
};

} // namespace bv
