#pragma once
// The Emilia-Romagna pages of the report window:
//   - page 10 under the 2008 rule (frmChPagR08): the verdicts of the building or of one zone,
//     read only, and three pairs of report references kept in the report's general row;
//   - page 10 under the 2010 rule (frmChPagR08_10): further data of the technical report, in
//     the report's general row, and the certifier (one at most);
//   - page 11 under both (frmChPagR08Att, frmChPagR08Att10): the certificate data of the
//     building and, on the building or zones tab, of the building or of one zone.

#include "report/forms/PaginaAttestatoZone.h"
#include "report/forms/PaginaDati.h"
#include "report/forms/PaginaVerificheZona.h"
#include "report/forms/SemaforoVerifica.h"
#include "report/relazione/AttestatoEmilia.h"
#include "report/relazione/VerificheEmiliaZona.h"

#include <functional>
#include <optional>
#include <utility>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;

namespace bv {

namespace ctrl { class Lista; }
namespace campi { class ubvText; }

void RegistraPagineEmilia(QHash<QString, FabbricaPagina>& pagine);

// ---- Page 10, 2008 rule -----------------------------------------------------------------------

namespace CampiPaginaR08 {
using namespace CampiPagina10;
// The page's own value fields: the energy figures, then the mean U of the envelope.
inline constexpr int RendUtile = 3, RendUtileMinimo = 5, RendGlobaleLimite = 6, LimiteAcs = 7, TipoIntervento = 8, EPAcs = 9,
                     Categoria = 12, RendGlobale = 13, CoperturaRinnovabile = 25;
inline constexpr int UPareti = 21, UCoperture = 22, UPavimenti = 23, UInfissi = 24;
} // namespace CampiPaginaR08

class frmChPagR08 : public PaginaVerificheZona<PaginaDati, VerificheEmRomZona, RigheEmRomPagina10> {
public:
    frmChPagR08(SessioneRelazione& sessione, QWidget* padre);
    QString LinkTopic() const override { return QStringLiteral("42"); }

    QLabel* lblForm[4] = {};          // captions of the envelope rows
    QLabel* lblUtile = nullptr;       // lblForm(33)
    QLabel* lblUtileMinimo = nullptr; // lblForm(35)
    QLabel* lblUnitaAcs = nullptr;
    QGroupBox* fraEP = nullptr;       // fraForm(2)
    QLabel* picTip = nullptr;

protected:
    void MostraAltro(const RigaRelazione& riga) override;
    QString TestoErroreScrittura() const override { return QStringLiteral("Errore scrittura dati."); }
    VerificheEmRomZona CaricaVerifiche(db::Database& lavoro, const risultati::LavoroCalcolato& calcolato, long idZona) override;
    void MostraValori() override;
    void Abilita() override;
};

// ---- Page 10, 2010 rule -----------------------------------------------------------------------

class frmChPagR08_10 : public PaginaDati {
public:
    frmChPagR08_10(SessioneRelazione& sessione, QWidget* padre);
    QString LinkTopic() const override { return QStringLiteral("42"); }
    // "N" is refused while the list holds a certifier; every other letter goes to the list.
    void LvwFunz(ctrl::Lista& lista, const QString& lettera) override;
    void RiempiCertificatori();

    ctrl::Lista* lvwForm = nullptr;

protected:
    void MostraAltro(const RigaRelazione& riga) override;
    QString TestoErroreScrittura() const override { return QStringLiteral("Errore scrittura dati RT_Generale."); }
};

// ---- Page 11, both rules ---------------------------------------------------------------------

class frmChPagR08Att : public PaginaAttestatoZone {
public:
    // normaL 2 the 2008 page, 6 the 2010 page.
    frmChPagR08Att(SessioneRelazione& sessione, int normaL, QWidget* padre);

    void ShowItem() override;
    // Writes the building's data and the shown zone's as one: a failed zone write fails the
    // save, and nothing of it is kept.
    bool SaveItem() override;
    QString LinkTopic() const override { return QStringLiteral("43"); }
    void LvwFunz(ctrl::Lista& lista, const QString& lettera) override;

    // Shows the building (0) or a zone; a zone without plant row shows nothing and says so.
    void ShowZona(long idZona) override;
    bool SaveZona(long idZona) override;
    // The warnings on the thousandths of the zones (shown; returned for the caller).
    QStringList CheckMill();
    // The zone's data and, under the 2010 rule, its recommendations.
    QString CopiaInZone(const QList<long>& zone) override;
    // The print commands: the page saved first (nothing is printed when that fails); the
    // building tab prints the building, the zones tab the range chosen, after the thousandths
    // check when one plant serves the building. certificazione: the energy certificate (rule
    // 2) or the on-line data (rule 6); else the qualification certificate.
    void StampaAttestato(bool certificazione);
    // The zone range of a print from the zones tab (first and last zone number), nothing when
    // the user gives up; by default the range chooser "Stampa" (frmSRTStpAtt).
    std::function<std::optional<std::pair<int, int>>()> ScegliIntervallo;
    QPushButton* cmdQualificazione = nullptr;  // cmdForm(2)
    QPushButton* cmdCertificazione = nullptr;  // cmdForm(3)

    QLabel* lblClasse = nullptr;
    QLabel* lblMill = nullptr;
    QLabel* picTip = nullptr;
    // Beside the thousandths: the value the documents use, typed or (field empty) decided.
    QLabel* lblMillUsati = nullptr;
    QWidget* fraZona = nullptr;
    QPushButton* cmdCopia = nullptr;  // "Copia i dati sottostanti in altre zone"
    ctrl::Lista* lvwForm = nullptr;  // the certifier (2008) or the zone's recommendations (2010)
    // txt: the building fields "DataQual", "DataCert", "DataCertExp", "Costruttore", "Organismo"
    // and the zone fields by their stored names; cbo: the 2010 rule's choices "NL_CR_TipoEd"
    // (list 'ER_Edil') and "NL_CR_Origine" ('ER_Orig'), the configuration's lines or any text.

private:
    void MostraControlliScheda(bool zone) override;
    void mostraMillesimiUsati();
    void riempiLista();
    ZonaAttestatoEmRom zonaDaCampi() const;

    const int m_norma;
};

} // namespace bv
