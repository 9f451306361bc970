#pragma once
// The Piemonte pages of the report window:
//   - page 10 under rule 3 (frmChPagR01, DCR 98-1247): the verdicts of the building or of one
//     zone with the heating need and the renewable hot water, read only;
//   - page 10 under rules 5 and 7 (frmChPagR01_10, DGR 46-11968): ten verdicts, read only.
// Both store nothing; their verdicts are those of the Piemonte verification window
// (VerifichePiemZona).

#include "report/forms/PaginaAttestatoZone.h"
#include "report/forms/PaginaVerificheZona.h"
#include "report/forms/SemaforoVerifica.h"
#include "report/forms/frmRT_311.h"
#include "report/relazione/AttestatoPiemonte.h"
#include "report/relazione/VerifichePiemonteZona.h"

#include <QHash>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QComboBox;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace bv {

void RegistraPaginePiemonte(QHash<QString, FabbricaPagina>& pagine);

namespace CampiPaginaR01 {
using namespace CampiPagina10;
// The page's own value fields.
inline constexpr int AcsMinimo = 7, AcsRinnovabile = 9, TipoIntervento = 15;
} // namespace CampiPaginaR01

// Page 10 of both Piemonte rules.
class PaginaVerifichePiem : public PaginaVerificheSolaLettura<VerifichePiemZona, BoxPiemPagina10Max> {
public:
    QString LinkTopic() const override { return QStringLiteral("52"); }
    bool Regola09() const { return m_nove; }

    QLabel* lblForm[BoxPiemPagina10Max] = {};  // captions of the verdict boxes
    QLabel* picTip[2] = {};           // rule 3: the hints of the renewable hot water

protected:
    PaginaVerifichePiem(SessioneRelazione& sessione, bool nove, QWidget* padre);
    VerifichePiemZona CaricaVerifiche(db::Database& lavoro, const risultati::LavoroCalcolato& calcolato, long idZona) override;
    void PreparaSenzaLavoro(VerifichePiemZona& v) override { v.nove = m_nove; }
    void MostraValori() override;
    void Abilita() override;

private:
    // The verdict box of row i with its caption ("lblForm<i>").
    void semaforo(int indice, QFormLayout* f, const QString& etichetta);

    const bool m_nove;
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

namespace bv {

namespace ctrl { class Lista; }
namespace campi { class ubvText; }

// Page 11 of both Piemonte rules (frmChPagR01Att): the certificate data of the building and,
// on the building or zones tab, of the building or of one zone; the thousandths of the zones,
// computed from their heating needs (locked) or typed; the index and class from the results at
// the reference municipality; the certifier and the zone's recommendations.
class frmChPagR01Att : public PaginaAttestatoZone {
public:
    frmChPagR01Att(SessioneRelazione& sessione, QWidget* padre);
    ~frmChPagR01Att() override;

    void ShowItem() override;
    // Writes the building's data, the lock of the thousandths and the shown zone's data as one:
    // a failed zone write fails the save and nothing of it is kept.
    bool SaveItem() override;
    QString LinkTopic() const override { return QStringLiteral("53"); }
    void LvwFunz(ctrl::Lista& lista, const QString& lettera) override;

    // Shows the building (0) or a zone; a zone without plant row shows nothing and says so.
    void ShowZona(long idZona) override;
    bool SaveZona(long idZona) override;
    // The zone's fields and recommendations.
    QString CopiaInZone(const QList<long>& zone) override;
    // Locked, the thousandths are the calculation's: the typed values of all zones are cleared
    // and the box of this one shows the share the documents take.
    void SetMill();
    // The share of the calculation the documents take while the zone's box is empty, shown in it.
    void mostraMillesimiCalcolati();
    // Locks (computed) or unlocks (typed) the thousandths, as the lock button does.
    void BloccaMillesimi(bool blocca);
    bool MillesimiBloccati() const;
    QStringList CheckMill();
    // "Calcolo Classe Energetica": the results at the reference municipality. A job outside
    // it (or with renewables) is moved there through the climate window, computed, and put
    // back by undoing all of it, so that only the reference results are new (the job as it was,
    // value for value, otherwise); TORINO's climate comes from the archives, and when they
    // lack it the user is asked once for a weather file of TORINO, kept in the user archive.
    void UpdateTORINO();
    // "Attestato di Certificazione": a page that cannot be saved prints nothing; on the zones
    // tab the thousandths are checked first (one plant for the building) and the zone range is
    // asked through SceltaIntervalloStampa (by default the chooser "Stampa"; nothing: no print); on the
    // building tab the building's certificate.
    void StampaAttestato();
    // "Dati per compilazione ON LINE": the data sheets of the same zones, asked in the same way.
    void StampaOnLine();
    std::function<std::optional<std::pair<int, int>>()> SceltaIntervalloStampa;
    // The calculation program and the municipality switch it uses (the page keeps neither);
    // without a switch the page moves the job through the climate window.
    void ImpostaCalcolo(CalcoloRisultati* calcolo, CambioComune* cambio) {
        m_calcolo = calcolo;
        m_cambio = cambio;
    }

    QLineEdit* txtEP = nullptr;        // txtForm(2)
    QLabel* lblUM[2] = {};
    QLabel* lblClasse = nullptr;
    QLabel* lblMill = nullptr;         // lblForm(5)
    QPushButton* cmdForm[3] = {};      // 0 copy to zones, 1 lock of the thousandths, 2 class calculation
    QPushButton* cmdAttestato = nullptr; // cmdForm(3) "Attestato di Certificazione"
    QPushButton* cmdOnLine = nullptr;    // cmdForm(8) "Dati per compilazione ON LINE"
    QLabel* picTip[4] = {};
    QGroupBox* fraPompaC = nullptr;
    QComboBox* cboPompa = nullptr;
    QWidget* fraZona = nullptr;
    ctrl::Lista* lvwForm[3] = {};      // building and plant recommendations, the certifier
    // txt: the building fields "Costruttore", "NumCertificatore", "LuogoCert", "DataCert",
    // "DataCertExp" and the zone fields by their stored names; cbo: the three pick-list fields
    // "NL_CR_TipoEd", "NL_RT_Motivo", "NL_RT_Obblighi".

private:
    void MostraControlliScheda(bool zone) override;
    void riempiListe();
    void mostraEP();
    ZonaAttestatoPiem zonaDaCampi() const;
    // What the certificate and the data sheets ask before writing: the page saved (nothing when
    // it cannot be), then the zone range on the zones tab ({0, 0} the building); the session
    // reloaded.
    std::optional<std::pair<int, int>> IntervalloDocumento();

    // TORINO's climate in the archives, or given now by the user from a weather file; false
    // (the user told why) when it is still missing.
    bool ClimaRiferimentoPronto(db::Database& lavoro);

    CalcoloRisultati* m_calcolo = nullptr;
    CambioComune* m_cambio = nullptr;
    std::unique_ptr<CalcoloRisultati> m_motore;
};

} // namespace bv
