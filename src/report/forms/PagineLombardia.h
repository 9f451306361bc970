#pragma once
// The Lombardia pages of the report window (rules 1, DGR 8/5773, and 4, DGR 8/8745):
//   - page 10 under rule 1 (frmChPagR03): the verdicts of the building or of one zone, read
//     only; it stores nothing;
//   - page 10 under rule 4 (frmChPagR03_09): further data of the technical report, in the
//     report's general row;
//   - page 11 under both (frmChPagR03Att): the certificate data of the job and the export of
//     the XML files for the regional certification software (CENED 2008 and CENED+).

#include "report/forms/PaginaDati.h"
#include "report/forms/PaginaVerificheZona.h"
#include "report/forms/SemaforoVerifica.h"
#include "report/relazione/AttestatoLombardia.h"
#include "report/relazione/VerificheLombardiaZona.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace bv {

namespace ctrl { class Lista; }
namespace campi { class ubvText; }

void RegistraPagineLombardia(QHash<QString, FabbricaPagina>& pagine);

// ---- Page 10, rule 1 -------------------------------------------------------------------------

namespace CampiPaginaR03 {
using namespace CampiPagina10;
// The page's own value fields.
inline constexpr int RendUtile = 3, RendGlobale = 5, RendGlobaleLimite = 6, AcsMinimo = 7, IndiceNormalizzato = 8,
                     AcsRinnovabile = 9, Categoria = 12, RendUtileMinimo = 13, TipoIntervento = 15;
} // namespace CampiPaginaR03

class frmChPagR03 : public PaginaVerificheSolaLettura<VerificheLombZona, 8> {
public:
    frmChPagR03(SessioneRelazione& sessione, QWidget* padre);

    QString LinkTopic() const override { return QStringLiteral("31"); }

    QLabel* lblForm[4] = {};          // captions of the envelope rows
    QLabel* lblUtile = nullptr;       // lblForm(33)
    QLabel* lblUtileMinimo = nullptr; // lblForm(35)
    QLabel* picTip = nullptr;

protected:
    VerificheLombZona CaricaVerifiche(db::Database& lavoro, const risultati::LavoroCalcolato& calcolato, long idZona) override;
    void MostraValori() override;
    void Abilita() override;
};

// ---- Page 10, rule 4 -------------------------------------------------------------------------

class frmChPagR03_09 : public PaginaDati {
public:
    frmChPagR03_09(SessioneRelazione& sessione, QWidget* padre);
    QString LinkTopic() const override { return QStringLiteral("33"); }

protected:
    QString TestoErroreScrittura() const override { return QStringLiteral("Errore scrittura dati RT_Generale."); }
};

// ---- Page 11 ------------------------------------------------------------------------------------

class frmChPagR03Att : public PaginaRelazione {
public:
    frmChPagR03Att(SessioneRelazione& sessione, QWidget* padre);

    bool Updated() const override { return m_updated; }
    void ShowItem() override;
    bool SaveItem() override;
    QString LinkTopic() const override { return QStringLiteral("32"); }

    // The record the page's fields make.
    AttestatoLombardia Attestato() const;
    // "Deseleziona tutto" (false) and "Seleziona tutto" (true).
    void SpuntaTutto(bool spunta);
    // The commands of the frame "Esporta XML".
    void EsportaCened2008();
    void EsportaCenedPiu();
    bool FileUnico() const;

    QHash<int, campi::ubvText*> txtForm;  // 0 builder, 1 surname, 2 first name, 3 company, 4 certifier code
    QLabel* lblCognome = nullptr;
    QLabel* lblNome = nullptr;
    QLabel* lblRagioneSociale = nullptr;
    QRadioButton* optForm[4] = {};  // 0 person, 1 company, 2 one file, 3 one file per zone
    QComboBox* cboTipoAce = nullptr;
    QCheckBox* chkForm[2] = {};     // 0 one file (hidden), 1 envelope only
    QLabel* lblImpianto = nullptr;  // lblForm(7)
    QLabel* lblExpOpz = nullptr;
    ctrl::Lista* lvwForm = nullptr;
    QPushButton* cmdForm[4] = {};   // 0 "CENED+", 1 "Deseleziona tutto", 2 "Seleziona tutto", 3 "CENED ante 26/10/09"
    QLabel* picTip[2] = {};

private:
    void cambiato();
    void mostraPersona();
    void infoEsporta();

    SessioneRelazione& m_s;
    EsportazioneLomb m_esportazione;
    bool m_updated = false;
    bool m_caricando = false;
};

} // namespace bv
