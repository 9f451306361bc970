/*
 * Registers the Emilia-Romagna report pages and implements them. Page 10 of the 2008 rule shows
 * the computed job's checks zone by zone as read-only values and verdicts, and adds three pairs of
 * reference fields bound to the general row. Page 10 of the 2010 rule is a plain data page of
 * bound fields plus a certifier list that holds at most one entry. Page 11, built for either rule
 * from its norm number (2 or 6), edits the attestation data of the building and of each zone. On
 * page 11, ShowItem loads the building and creates the tabs, ShowZona refills every zone field
 * under the loading flag, and SaveItem writes the building's record together with the shown zone's
 * record.
 */
#include "report/forms/PagineEmilia.h"
#include "report/forms/frmSRTStpAtt.h"

#include "report/forms/frmSRTZone.h"
#include "report/relazione/DatiPagineGenerali.h"
#include "report/relazione/RaccomandazioniEmilia.h"

#include "platform/campi/ubvText.h"
#include "platform/controls/Elenchi.h"
#include "platform/controls/Lista.h"
#include "platform/controls/clsCtrl.h"
#include "platform/db/Transazione.h"
#include "platform/num/Figure.h"
#include "platform/num/Formato.h"
#include "platform/ui/Ui.h"
#include "report/forms/SceltaZonaPagina.h"
#include "report/forms/SemaforoVerifica.h"
#include "platform/db/Dati.h"
#include "report/relazione/RelazioneEmilia.h"
#include "report/relazione/RigaRelazione.h"
#include "report/relazione/VerificheLombardiaZona.h"
#include "risultati/EnergiaZona.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace bv {

namespace {

// The key given to SqlListaProfessionisti and to LvwFunzRT, so a certifier list reads and edits
// the same set of the job's professionals on both pages that have one.
const char* const kCertificatoreEmRom = "NL_CERT";

} // namespace

// Each page is registered under its form's name. frmChPagR08Att is registered twice, with 2 for
// the 2008 rule and 6 for the 2010 rule; the constructor tests only for 2, so any other number
// gets the 2010 layout.
void RegistraPagineEmilia(QHash<QString, FabbricaPagina>& pagine) {
    RegistraPagina<frmChPagR08>(pagine, QStringLiteral("frmChPagR08"));
    RegistraPagina<frmChPagR08_10>(pagine, QStringLiteral("frmChPagR08_10"));
    RegistraPagina<frmChPagR08Att>(pagine, QStringLiteral("frmChPagR08Att"), 2);
    RegistraPagina<frmChPagR08Att>(pagine, QStringLiteral("frmChPagR08Att10"), 6);
    // The technical report of both rules, from the report window's print menu.
    RelazioniRegionali().insert(2, RtfRelaz_EmRom);
    // Both rule numbers lead to the same technical report writer.
    RelazioniRegionali().insert(6, RtfRelaz_EmRom);
}

// ---- Page 10, 2008 rule -----------------------------------------------------------------------

frmChPagR08::frmChPagR08(SessioneRelazione& sessione, QWidget* padre)
    : PaginaVerificheZona(sessione, sessione,
                          QStringLiteral("Pagina 10 - Regione Emilia Romagna"),
                          QStringLiteral("VERIFICHE SECONDO D.A.L. 04.03.2008, N. 156/08"), padre) {
    using namespace CampiPaginaR08;
    // The head form gets the zone chooser's row first and then the three fields added below it.
    // The groups made by Gruppo go inside this frame, one under another.
    QFormLayout* testa = CorniceVerifiche(Colonna(), QStringLiteral("Verifiche"), QStringLiteral("Edificio / Zona"));
    campo(testa, TipoIntervento, QStringLiteral("Tipo di intervento"));
    campo(testa, TipoGeneratore, QStringLiteral("Tipo di generatore"));
    campo(testa, Categoria, QStringLiteral("Categoria DPR 412"));

    // This adds only the reason line. It serves the renewable-coverage row, whose verdict box is
    // built by hand below instead of through semaforo, which would add the box and its reason line
    // together.
    const auto motivo = [&](int i, QFormLayout* f) { lblMotivo[i] = AggiungiMotivo(f, i); };

    QFormLayout* a = Gruppo(QStringLiteral("a) Involucro edilizio"));
    campo(a, UPareti, QStringLiteral("Trasmittanza media pareti opache (W/m²K)"));
    campo(a, UCoperture, QStringLiteral("Trasmittanza media copertura (W/m²K)"));
    campo(a, UPavimenti, QStringLiteral("Trasmittanza media basamento (W/m²K)"));
    campo(a, UInfissi, QStringLiteral("Trasmittanza media infissi (W/m²K)"));
    // The four envelope rows take check indices 0 to 3, because AbilitaInvolucro and
    // RigheInvolucro both walk m_sem[0..3] and lblForm[0..3].
    RigheInvolucro(a, lblForm,
                   {QStringLiteral("Verifica trasmittanza strutture opache"), QStringLiteral("Verifica trasmittanza componenti finestrati"),
                    QStringLiteral("Verifica igrometrica"), QStringLiteral("Verifica massa superficiale / Classe prestazionale")});

    // The useful-efficiency captions start empty. MostraValori sets them from the zone's record,
    // and the useful values are shown only when that caption is not empty.
    GruppoRendimenti(Gruppo(QStringLiteral("b) Valori dei rendimenti medi stagionali di progetto")), E10RendGlobale, E10RendUtile,
                     {RendGlobale, RendGlobaleLimite, RendUtile, RendUtileMinimo}, lblUtile, lblUtileMinimo, QString(), QString());

    QFormLayout* c = Gruppo(QStringLiteral("c) Fabbisogno di energia primaria per riscaldamento"));
    // The layout was installed on the QGroupBox made by Gruppo, so its parent widget is that box
    // and the cast holds. The box is kept so that MostraValori can change its title for each zone.
    fraEP = static_cast<QGroupBox*>(c->parentWidget());
    fraEP->setObjectName(QStringLiteral("fraForm2"));
    RigheEP(c, E10EP);

    // The group itself has no title; its two frames carry the e) and f) titles.
    QFormLayout* e = Gruppo(QString());
    QFormLayout* f7 = sottoCornice(E10Acs, e, QStringLiteral("e) Fabbisogno di energia primaria per ACS"));
    campo(f7, EPAcs, QStringLiteral("Valore di progetto"));
    campo(f7, LimiteAcs, QStringLiteral("Valore limite"));
    // The unit text is only a starting value. MostraValori replaces it with the zone's unitaAcs on
    // every zone shown.
    lblUnitaAcs = new QLabel(QStringLiteral("kWh/m²anno"), fraVer[E10Acs]);
    f7->addRow(QString(), lblUnitaAcs);
    semaforo(E10Acs, f7, nullptr);

    QFormLayout* f8 = sottoCornice(E10Rinnovabili, e, QStringLiteral("f) Indice di copertura da fonte rinnovabile per ACS"));
    campo(f8, CoperturaRinnovabile, QStringLiteral("Copertura da fonte rinnovabile (%)"));
    picTip = new QLabel(QStringLiteral("(?)"), fraVer[E10Rinnovabili]);
    picTip->setObjectName(QStringLiteral("picTip0"));
    picTip->setToolTip(QStringLiteral("Ai sensi del DAL n. 156/08, è prescritta una copertura") +
                       QStringLiteral(" minima della produzione di acqua calda sanitaria,") +
                       QStringLiteral(" pari al 50% rispetto al valore di progetto.") + QStringLiteral("\n") +
                       QStringLiteral(" Nel caso di edifici storici la copertura minima è pari al 20%."));
    f8->addRow(QString(), picTip);
    // Storing the box in m_sem at the row's index lets txtSem, VerSemaforo and MostraSemaforiZona
    // find it like the boxes made by semaforo. Its object name is fixed here rather than built
    // from the index.
    m_sem[E10Rinnovabili] = new QLineEdit(fraVer[E10Rinnovabili]);
    m_sem[E10Rinnovabili]->setObjectName(QStringLiteral("txtSem8"));
    m_sem[E10Rinnovabili]->setReadOnly(true);
    m_sem[E10Rinnovabili]->setAutoFillBackground(true);
    f8->addRow(QStringLiteral("Verifica copertura"), m_sem[E10Rinnovabili]);
    motivo(E10Rinnovabili, f8);

    // The report references the page keeps: a data group of the page, under the frame of the
    // checks, not one of its groups.
    QFormLayout* rif = PaginaDati::Gruppo(QStringLiteral("Riferimenti"));
    // Each pair is one form row: the caption on the left and an inner form holding the number
    // field (length 4) and the references field (length 50).
    const auto coppia = [&](const QString& didascalia, const QString& numero, const QString& riferimenti) {
        auto* r = new QHBoxLayout();
        QFormLayout* interno = new QFormLayout();
        r->addLayout(interno);
        rif->addRow(didascalia, r);
        Testo(interno, numero, QStringLiteral("n."), 4);
        Testo(interno, riferimenti, QStringLiteral("riferimenti"), 50);
    };
    coppia(QStringLiteral("Sistemi di schermatura"), QStringLiteral("ER_Ombre_num"), QStringLiteral("ER_Ombre_rif"));
    coppia(QStringLiteral("Ventilazione"), QStringLiteral("ER_Ventil_num"), QStringLiteral("ER_Ventil_rif"));
    coppia(QStringLiteral("Livelli di prestazione"), QStringLiteral("ER_Altro_num"), QStringLiteral("ER_Altro_rif"));
    Colonna()->addStretch(1);
    // This runs last, so every bound control exists before the first read. Through MostraAltro it
    // also fills the zone chooser and shows the first zone.
    ShowItem();
}

// The row is not used. Each time the page is shown, the chooser is refilled and the first zone is
// shown again.
void frmChPagR08::MostraAltro(const RigaRelazione&) { MostraPrimaZona(); }

// The loading is handed to the region's loader, together with the session's report data, its
// configuration, Onda() and the computed job that ShowZona read.
VerificheEmRomZona frmChPagR08::CaricaVerifiche(db::Database& lavoro, const risultati::LavoroCalcolato& calcolato, long idZona) {
    SessioneRelazione& s = Sessione();
    return CaricaVerificheEmRomZona(s.Dati, lavoro, &s.App.Config, s.Onda(), calcolato, idZona);
}

// ShowZona has already cleared the value fields. The captions, the EP title and the units are set
// even for a zone without results, so a previous zone's texts never remain; the values are written
// only when the record was found.
void frmChPagR08::MostraValori() {
    using namespace CampiPaginaR08;
    lblUtile->setText(m_ris.didascaliaUtile);
    lblUtileMinimo->setText(m_ris.didascaliaUtileMinimo);
    fraEP->setTitle(m_ris.titoloEP.isEmpty() ? QStringLiteral("c) Fabbisogno di energia primaria per riscaldamento")
                                             : m_ris.titoloEP);
    if (m_ris.trovata) {
        MostraImpianto(TipoIntervento);
        txtForm(Categoria)->setText(m_ris.categoria);
        const int u[4] = {UPareti, UCoperture, UPavimenti, UInfissi};
        // The transmittances, in the order walls, roofs, floors, windows, come from the record's
        // trasmittanze array at the same positions and are formatted with 3 as FormattaNd's second
        // argument.
        for (int i = 0; i < 4; ++i) txtForm(u[i])->setText(FormattaNd(m_ris.trasmittanze[static_cast<size_t>(i)], 3));
        MostraRendimenti(RendGlobale, RendGlobaleLimite, RendUtile, RendUtileMinimo);
        // The design index and its limit are shown side by side, so each gets the digits that tell
        // it apart from the other.
        MostraAffiancati(EPProgetto, LimiteEP, Figura::Indice, m_ris.ep, m_ris.epLim);
        // Hot water per dwelling: the verdict is that of all the zones, no value of its own.
        if (!m_ris.acsEdificio) MostraAffiancati(EPAcs, LimiteAcs, Figura::Indice, m_ris.epAcs, m_ris.epAcsLim);
        // The renewable coverage is written even when its row is not asked; MostraRigheRichieste
        // then hides that row's frame.
        txtForm(CoperturaRinnovabile)->setText(FormattaNd(m_ris.coperturaRinnovabile, 1));
    }
    // A missing unit in the record leaves both labels empty.
    lblUnitaEP->setText(m_ris.unitaEP);
    lblUnitaAcs->setText(m_ris.unitaAcs);
}

// There are three kinds of rows. The envelope captions and boxes are enabled one by one. The EP
// and global-efficiency frames stay visible but are disabled, with their limit cleared, when the
// row is not asked. The useful-efficiency, hot-water and renewable frames are hidden when not
// asked.
void frmChPagR08::Abilita() {
    using namespace CampiPaginaR08;
    AbilitaInvolucro(lblForm);
    AbilitaRigheConLimite({{E10EP, LimiteEP}, {E10RendGlobale, RendGlobaleLimite}});
    MostraRigheRichieste({E10RendUtile, E10Acs, E10Rinnovabili});
}

// ---- Page 10, 2010 rule -----------------------------------------------------------------------

frmChPagR08_10::frmChPagR08_10(SessioneRelazione& sessione, QWidget* padre)
    : PaginaDati(sessione, QStringLiteral("Pagina 10 - Regione Emilia Romagna"),
                 QStringLiteral("Dati aggiuntivi per Rel.Tecnica secondo DGR 20 settembre 2010, n. 1362 "), padre) {
    // One format for every power and energy: three decimals.
    const QString f3 = QStringLiteral("0.000");
    // The untitled first group holds the summer humidity and the three descriptive memos.
    QFormLayout* g = Gruppo(QString());
    Numero(g, QStringLiteral("NL_UrelINest"), QStringLiteral("Umidità relativa interna per la climatizzazione estiva (%)"),
           QStringLiteral("0.0"));
    Memo(g, QStringLiteral("NL_CarattG"),
         QStringLiteral("Caratteristiche del fattore solare (g) del vetro dei componenti finestrati dell'involucro edilizio"));
    Memo(g, QStringLiteral("NL_ConfrG"),
         QStringLiteral("Confronto e verifica con i valori limite riportati dalla DAL 156/08 e s.m.i. (se applicabile)"));
    Memo(g, QStringLiteral("NL_Bacs"), QStringLiteral("Dotazione di sistemi BACS (se presenti)"));

    QFormLayout* bio = Gruppo(QStringLiteral("Generatori alimentati con biomasse"));
    Testo(bio, QStringLiteral("NL_RendBiom"), QStringLiteral("Rendimento utile nominale minimo (UNI EN 303-5), classe"), 10);
    Memo(bio, QStringLiteral("NL_EmissBiom"),
         QStringLiteral("Valori di emissioni in atmosfera espressi in mg/Nm³  (allegato IX - parte V del d.lgs. 3 aprile 2006, n.152)"));

    QFormLayout* fer = Gruppo(QStringLiteral("Impianti a fonti rinnovabili per la produzione di energia elettrica"));
    Numero(fer, QStringLiteral("NL_PelFerInst"), QStringLiteral("Potenza elettrica installata (kW)"), f3);
    Numero(fer, QStringLiteral("NL_QelFerProd"), QStringLiteral("Energia elettrica prodotta (kWh)"), f3);

    // The thermal row is stored in NL_PelInst / NL_QelInst and the electrical one in
    // NL_PtrInst / NL_QtrInst, as the report's templates read them.
    QFormLayout* altro = Gruppo(QStringLiteral("Altri sistemi di generazione dell'energia"));
    Memo(altro, QStringLiteral("NL_DescrAltroGen"), QStringLiteral("Descrizione e caratteristiche tecniche"));
    Numero(altro, QStringLiteral("NL_PelInst"), QStringLiteral("Potenza termica installata (kW)"), f3);
    Numero(altro, QStringLiteral("NL_QelInst"), QStringLiteral("Energia termica fornita (kWh)"), f3);
    Numero(altro, QStringLiteral("NL_PtrInst"), QStringLiteral("Potenza elettrica installata (kW)"), f3);
    Numero(altro, QStringLiteral("NL_QtrInst"), QStringLiteral("Energia elettrica fornita (kWh)"), f3);
    Memo(altro, QStringLiteral("NL_SisComp"), QStringLiteral("Sistemi compensativi (descrizione)"));

    QFormLayout* rif = Gruppo(QStringLiteral("Riferimenti"));
    // Captions are decoded as UTF-8 and field names as Latin-1. The inner form itself is the row's
    // field, so number and references sit stacked to the right of the caption.
    for (auto [didascalia, numero, riferimenti] :
         {std::tuple{"Sistemi di schermatura", "ER_Ombre_Num", "ER_Ombre_Rif"}, std::tuple{"Ventilazione", "ER_Ventil_Num", "ER_Ventil_Rif"},
          std::tuple{"Livelli di prestazione", "ER_Altro_Num", "ER_Altro_Rif"}}) {
        auto* interno = new QFormLayout();
        rif->addRow(QString::fromUtf8(didascalia), interno);
        Testo(interno, QString::fromLatin1(numero), QStringLiteral("n."), 4);
        Testo(interno, QString::fromLatin1(riferimenti), QStringLiteral("riferimenti"), 50);
    }

    // The certifier's accreditation number is a bound field. The certifier itself is an entry in
    // the list below, edited through the Funzioni button.
    QFormLayout* cert = Gruppo(QStringLiteral("Soggetto certificatore"));
    Testo(cert, QStringLiteral("NL_NaccrCert"), QStringLiteral("N. di accreditamento"), 20);
    auto* riga = new QHBoxLayout();
    lvwForm = new ctrl::Lista(cert->parentWidget());
    lvwForm->setObjectName(QStringLiteral("lvwForm0"));
    lvwForm->ImpostaRigaIntera(true);
    // The list's columns come from the "ProfessMini" layout in the configuration, sized with the
    // font's average character width.
    ctrl::ImpostaColonne(*lvwForm, QStringLiteral("ProfessMini"), Sessione().App.Config, fontMetrics().averageCharWidth());
    auto* funzioni = new QPushButton(QStringLiteral("Funzioni"), cert->parentWidget());
    funzioni->setObjectName(QStringLiteral("cmdForm0"));
    riga->addWidget(lvwForm, 1);
    riga->addWidget(funzioni);
    cert->addRow(riga);
    CollegaListaRelazione(*this, *lvwForm);
    // PopupFunz is told whether an item is selected, so that edit and delete can depend on a
    // selection. An empty letter means nothing was chosen, and nothing is done.
    connect(funzioni, &QPushButton::clicked, this, [this, funzioni] {
        const QString lettera = PopupFunz(funzioni, QStringLiteral("NME"), lvwForm->ElementoSelezionato() >= 0);
        if (!lettera.isEmpty()) LvwFunz(*lvwForm, lettera);
    });
    Colonna()->addStretch(1);
    ShowItem();
}

// The list is refilled from the job every time the page is shown, not kept from a previous
// showing.
void frmChPagR08_10::MostraAltro(const RigaRelazione&) { RiempiCertificatori(); }

// This uses the same fill as the list's own commands after a change, so the list looks the same
// however it was last filled.
void frmChPagR08_10::RiempiCertificatori() {
    ctrl::clsCtrl riempimento;
    try {
        // Filled as the list's commands fill it again after a change.
        riempimento.RiempiLista(*lvwForm, SqlListaProfessionisti(QString::fromLatin1(kCertificatoreEmRom)), Sessione().Lavoro(),
                                QString(), QStringLiteral("x"), 1, QStringLiteral("\\"));
    } catch (const ErroreRun&) {
        // If the query fails, the list is left empty rather than showing rows from before.
        lvwForm->Svuota();
    }
}

void frmChPagR08_10::LvwFunz(ctrl::Lista& lista, const QString& lettera) {
    // Adding ("N") is refused once the list has any entry, which keeps at most one certifier. Edit
    // and delete still go through.
    if (lettera == QLatin1String("N") && lista.ContaElementi() > 0) {
        ui::Messaggio(QStringLiteral("Inserire un solo Soggetto certificatore"), QLatin1Char('!'));
        return;
    }
    LvwFunzRT(Sessione(), lista, lettera, QString::fromLatin1(kCertificatoreEmRom));
}

} // namespace bv

// ---- Page 11, both rules ---------------------------------------------------------------------

namespace bv {

frmChPagR08Att::frmChPagR08Att(SessioneRelazione& sessione, int normaL, QWidget* padre)
    : PaginaAttestatoZone(sessione, padre), m_norma(normaL) {
    // Only norm 2 gets the 2008 layout; every other value gets the 2010 one.
    const bool r2008 = normaL == 2;
    QVBoxLayout* col = CornicePagina(this, QStringLiteral("Pagina 11 - Reg. Emilia Romagna - Attestati"));
    QWidget* corpo = col->parentWidget();

    auto* fraEdif = new QGroupBox(QStringLiteral("Dati comuni a tutto l'edificio"), corpo);
    auto* fe = new QFormLayout(fraEdif);
    fe->setRowWrapPolicy(QFormLayout::WrapLongRows);
    col->addWidget(fraEdif);
    // The building's fields are created with false as the fourth argument, while the zone's fields
    // below use true.
    CampoTesto(fe, QStringLiteral("DataQual"), QStringLiteral("Data emissione dell'attestato di qualificazione"), false,
          campi::ubvText::Data);
    CampoTesto(fe, QStringLiteral("Costruttore"), QStringLiteral("Costruttore dell'immobile"), false);
    CampoTesto(fe, QStringLiteral("DataCert"), QStringLiteral("Data emissione dell'attestato di certificazione"), false,
          campi::ubvText::Data);
    // The expiry date and the accreditation body exist only under 2008. ShowItem and SaveItem
    // touch them only when m_norma is 2, because their controls exist only then.
    if (r2008) {
        CampoTesto(fe, QStringLiteral("DataCertExp"), QStringLiteral("Data di scadenza dell'attestato di certificazione"), false,
              campi::ubvText::Data);
        CampoTesto(fe, QStringLiteral("Organismo"), QStringLiteral("Organismo di accreditamento"), false);
    }

    const TestataZone testata = CreaTestataZone(corpo, col);
    QGroupBox* fraHeader = testata.cornice;
    cmdQualificazione = Comando(testata, QStringLiteral("Attestato di Qualificazione"), QStringLiteral("cmdForm2"),
                                [this] { StampaAttestato(false); });
    // The same button prints the certification attestation under 2008 and the online-filling data
    // under 2010; both call StampaAttestato(true).
    cmdCertificazione =
        Comando(testata, r2008 ? QStringLiteral("Attestato di Certificazione") : QStringLiteral("Dati per compilazione ON LINE"),
                QStringLiteral("cmdForm3"), [this] { StampaAttestato(true); });
    // Without a job no range can be chosen, and StampaAttestato then prints nothing from the zones
    // tab. The configuration is passed only when it is open.
    ScegliIntervallo = [this]() -> std::optional<std::pair<int, int>> {
        db::Database* lavoro = m_s.Lavoro();
        if (!lavoro) return std::nullopt;
        return ChiediIntervalloZone(*lavoro, m_s.App.Config.Aperto() ? &m_s.App.Config : nullptr, window());
    };
    QVBoxLayout* vh = testata.colonna;
    // The button's object name depends on the rule, but it always copies the shown zone's fields
    // to other zones.
    cmdCopia = Comando(testata, QStringLiteral("Copia i dati sottostanti in altre zone"),
                       r2008 ? QStringLiteral("cmdForm0") : QStringLiteral("cmdForm1"), [this] { CopiaDati(); });
    lblClasse = EtichettaClasse(fraHeader);
    vh->addWidget(lblClasse);

    fraZona = new QWidget(fraHeader);
    auto* fz = new QFormLayout(fraZona);
    fz->setRowWrapPolicy(QFormLayout::WrapLongRows);
    vh->addWidget(fraZona);
    auto* mill = new QHBoxLayout();
    // DatiMill is the zone's share in thousandths. Its label, hint and used-value text are shown
    // only on the zones tab of a centralised plant (MostraControlliScheda).
    auto* tMill = CampoZona(fraZona, QStringLiteral("DatiMill"), campi::ubvText::Decimale);
    picTip = new QLabel(QStringLiteral("(?)"), fraZona);
    picTip->setObjectName(QStringLiteral("picTip0"));
    picTip->setToolTip(QStringLiteral("Il valore dell'unità di ripartizione deve essere espressa in millesimi di riscaldamento."));
    lblMillUsati = new QLabel(fraZona);
    lblMillUsati->setObjectName(QStringLiteral("lblMillUsati"));
    lblMillUsati->setWordWrap(true);
    // While ShowZona or ShowItem are loading, the used value is not recomputed for each field set;
    // ShowZona calls mostraMillesimiUsati itself once the field holds the zone's value.
    connect(tMill, &campi::ubvText::Cambiato, this, [this] {
        if (!m_caricando) mostraMillesimiUsati();
    });
    mill->addWidget(tMill);
    mill->addWidget(picTip);
    mill->addWidget(lblMillUsati, 1);
    lblMill = new QLabel(QStringLiteral("Unità di ripartizione del consumo totale dell'edificio"), fraZona);
    lblMill->setObjectName(QStringLiteral("lblForm5"));
    fz->addRow(lblMill, mill);
    CampoTesto(fz, QStringLiteral("NL_RT_Catasto"), QStringLiteral("Riferimenti catastali dell'immobile"), true);
    auto* qual = new QGroupBox(QStringLiteral("Dati per attestato di qualificazione"), fraZona);
    auto* fq = new QFormLayout(qual);
    fq->setRowWrapPolicy(QFormLayout::WrapLongRows);
    fz->addRow(qual);
    CampoNota(fq, QStringLiteral("NL_RT_Descr"), QStringLiteral("Caratteristiche del sistema edificio-impianto per la climatizzazione invernale"));
    if (r2008) {
        CampoNota(fq, QStringLiteral("NL_RT_Bacs"),
             QStringLiteral("Sistemi e dotazioni impiantistiche per la gestione, automazione e controllo degli edifici (sistemi BACS)"));
        CampoNota(fq, QStringLiteral("NL_RT_MiglPrest"),
             QStringLiteral("Indicazione dei potenziali interventi di miglioramento delle prestazioni energetiche"));
    } else {
        // The zone's recommendations.
        auto* r = new QHBoxLayout();
        lvwForm = new ctrl::Lista(qual);
        lvwForm->setObjectName(QStringLiteral("lvwForm0"));
        lvwForm->ImpostaRigaIntera(true);
        ctrl::ImpostaColonne(*lvwForm, QStringLiteral("RT_Racc08"), m_s.App.Config, fontMetrics().averageCharWidth());
        r->addWidget(lvwForm, 1);
        auto* funzioni = new QPushButton(QStringLiteral("Funzioni"), qual);
        funzioni->setObjectName(QStringLiteral("cmdForm0"));
        r->addWidget(funzioni);
        fq->addRow(QStringLiteral("Indicazione dei potenziali interventi di miglioramento delle prestazioni energetiche"), r);
        CollegaListaRelazione(*this, *lvwForm);
        connect(funzioni, &QPushButton::clicked, this, [this, funzioni] {
            const QString lettera = PopupFunz(funzioni, QStringLiteral("NME"), lvwForm->ElementoSelezionato() >= 0);
            if (!lettera.isEmpty()) LvwFunz(*lvwForm, lettera);
        });
    }
    CampoNota(fq, QStringLiteral("NL_QL_FontiRinn"),
         QStringLiteral("Sistemi e dotazioni impiantistiche per la valorizzazione delle fonti rinnovabili nell'edificio"));
    CampoNota(fq, QStringLiteral("NL_QL_Telerisc"),
         QStringLiteral("Sistemi e dotazioni impiantistiche per teleriscaldamento ovvero impianti a fonti rinnovabili di uso collettivo"));
    auto* cert = new QGroupBox(QStringLiteral("Dati per attestato di certificazione"), fraZona);
    auto* fc2 = new QFormLayout(cert);
    fc2->setRowWrapPolicy(QFormLayout::WrapLongRows);
    fz->addRow(cert);
    // Under 2008 these are free texts and memos; under 2010 type and origin are choice lists
    // (ER_Edil, ER_Orig). ShowZona writes into whichever control exists for each name.
    if (r2008)
        CampoTesto(fc2, QStringLiteral("NL_CR_Codice"), QStringLiteral("Codice di identificazione dell'attestato di certificazione"), true);
    if (r2008) CampoTesto(fc2, QStringLiteral("NL_CR_TipoEd"), QStringLiteral("Tipologia edilizia"), true);
    else CampoVoci(fc2, QStringLiteral("NL_CR_TipoEd"), QStringLiteral("ER_Edil"), QStringLiteral("Tipologia edilizia"));
    if (r2008) CampoNota(fc2, QStringLiteral("NL_CR_Altro"), QStringLiteral("Altri dispositivi"));
    if (r2008)
        CampoNota(fc2, QStringLiteral("NL_CR_Origine"),
             QStringLiteral("Origine dei dati relativi alla prestazione energetica utilizzati per la certificazione dell'edificio"));
    else
        CampoVoci(fc2, QStringLiteral("NL_CR_Origine"), QStringLiteral("ER_Orig"),
             QStringLiteral("Origine dei dati relativi alla prestazione energetica utilizzati per la certificazione dell'edificio"));

    // Under 2008 the certifier list belongs to the building's data, and ShowItem fills it once
    // rather than ShowZona for each zone.
    if (r2008) {
        auto* fraCert = new QGroupBox(QStringLiteral("Soggetto certificatore"), corpo);
        auto* r = new QHBoxLayout(fraCert);
        lvwForm = new ctrl::Lista(fraCert);
        lvwForm->setObjectName(QStringLiteral("lvwForm0"));
        lvwForm->ImpostaRigaIntera(true);
        ctrl::ImpostaColonne(*lvwForm, QStringLiteral("ProfessMini"), m_s.App.Config, fontMetrics().averageCharWidth());
        auto* funzioni = new QPushButton(QStringLiteral("Funzioni"), fraCert);
        funzioni->setObjectName(QStringLiteral("cmdForm1"));
        r->addWidget(lvwForm, 1);
        r->addWidget(funzioni);
        fe->addRow(fraCert);
        CollegaListaRelazione(*this, *lvwForm);
        connect(funzioni, &QPushButton::clicked, this, [this, funzioni] {
            const QString lettera = PopupFunz(funzioni, QStringLiteral("NME"), lvwForm->ElementoSelezionato() >= 0);
            if (!lettera.isEmpty()) LvwFunz(*lvwForm, lettera);
        });
    }
    col->addStretch(1);
    // The tabs are connected before the first ShowItem, so creating the tabs there already leads
    // to a zone being shown.
    CollegaSchede();
    ShowItem();
}

// m_caricando covers the building's fields and the creation of the tabs, so setting them neither
// marks the page changed nor recomputes thousandths. It is cleared before MostraScheda, and
// ShowZona sets it again itself. Without a job, a default record is shown.
void frmChPagR08Att::ShowItem() {
    m_caricando = true;
    db::Database* lavoro = m_s.Lavoro();
    const EdificioAttestatoEmRom e = lavoro ? LeggiEdificioAttestatoEmRom(*lavoro) : EdificioAttestatoEmRom();
    txt.value(QStringLiteral("DataQual"))->SetValue(ValoreData(e.dataQualificazione));
    txt.value(QStringLiteral("DataCert"))->SetValue(ValoreData(e.dataCertificato));
    txt.value(QStringLiteral("Costruttore"))->SetText(e.costruttore);
    if (m_norma == 2) {
        txt.value(QStringLiteral("DataCertExp"))->SetValue(ValoreData(e.scadenzaCertificato));
        txt.value(QStringLiteral("Organismo"))->SetText(e.organismo);
    }
    CreaSchedeLavoro(e.schedaScelta);
    m_caricando = false;
    MostraScheda();
    // The 2008 certifier list does not depend on the zone, so it is filled here. The 2010
    // recommendations are filled in ShowZona.
    if (m_norma == 2) riempiLista();
    // The loading flag is reset last, so that the loading itself does not count as a change.
    m_updated = false;
}

// Whether the page shows the building or the zones tab changes only visibility here. The copy
// button needs a zone, and the thousandths need both a zone and a centralised plant.
void frmChPagR08Att::MostraControlliScheda(bool zone) {
    const bool centralizzato = m_s.Dati.ImpiantoCentralizzato;
    cmdCopia->setVisible(zone);
    lblMill->setVisible(zone && centralizzato);
    txt.value(QStringLiteral("DatiMill"))->setVisible(zone && centralizzato);
    picTip->setVisible(zone && centralizzato);
    lblMillUsati->setVisible(zone && centralizzato);
}

// The building (id 0) and a zone without a stored row get no computation: the label and the hint
// are cleared.
void frmChPagR08Att::mostraMillesimiUsati() {
    campi::ubvText* campo = txt.value(QStringLiteral("DatiMill"));
    const risultati::LavoroCalcolato* calcolato = m_zonaLetta && m_idZona > 0 ? Calcolato() : nullptr;
    if (!calcolato) {
        lblMillUsati->clear();
        campo->Editor()->setPlaceholderText(QString());
        return;
    }
    // What the documents will use with the field as it is now, typed or left empty.
    const std::optional<double> digitati = NumeroCampo("DatiMill");
    // The label shows the share the documents will use with what is typed now; digitati is nullopt
    // when the field is empty.
    const MillesimiRiscaldamento m = calcolato->Millesimi(m_idZona, digitati);
    lblMillUsati->setText(m.Didascalia());
    // The hint shows what an empty field would use. It is computed a second time only when a value
    // is typed; otherwise the first result already is that case.
    const MillesimiRiscaldamento vuoto = digitati ? calcolato->Millesimi(m_idZona, std::nullopt) : m;
    campo->Editor()->setPlaceholderText(vuoto.valore ? FormattaNumero(*vuoto.valore, QStringLiteral("0.00")) : NonDisponibile());
}

// The loading flag stays set until the whole zone is shown, so the field changes below neither
// mark the page changed nor start a recalculation. m_idZona is set first because
// mostraMillesimiUsati and riempiLista read it.
void frmChPagR08Att::ShowZona(long idZona) {
    m_caricando = true;
    m_idZona = idZona;
    if (SchedaZone()) MostraZonaScelta(cboZona, txtDescrizione, m_s.Lavoro(), idZona);
    db::Database* lavoro = m_s.Lavoro();
    const std::optional<ZonaAttestatoEmRom> z = lavoro ? LeggiZonaAttestatoEmRom(*lavoro, idZona) : std::nullopt;
    m_zonaLetta = z.has_value();
    // Everything is shown again from nothing: a zone without its row shows nothing of another.
    const ZonaAttestatoEmRom v = z.value_or(ZonaAttestatoEmRom());
    // Every name is tried against the text, memo and choice controls. A name has a control of one
    // kind, or none under the other rule (NL_RT_Bacs under 2010), and a missing entry in each map
    // gives nullptr, so it is skipped.
    const QHash<QString, QString> testi = {{QStringLiteral("NL_RT_Catasto"), v.catasto},     {QStringLiteral("NL_RT_Descr"), v.descrizione},
                                           {QStringLiteral("NL_RT_Bacs"), v.bacs},           {QStringLiteral("NL_RT_MiglPrest"), v.miglioramenti},
                                           {QStringLiteral("NL_QL_FontiRinn"), v.fontiRinnovabili},
                                           {QStringLiteral("NL_QL_Telerisc"), v.teleriscaldamento},
                                           {QStringLiteral("NL_CR_TipoEd"), v.tipologia},    {QStringLiteral("NL_CR_Codice"), v.codice},
                                           {QStringLiteral("NL_CR_Altro"), v.altro},         {QStringLiteral("NL_CR_Origine"), v.origine}};
    for (auto it = testi.begin(); it != testi.end(); ++it) {
        if (campi::ubvText* t = txt.value(it.key())) t->SetText(it.value());
        if (QPlainTextEdit* m = memo.value(it.key())) m->setPlainText(it.value());
        if (QComboBox* c = cbo.value(it.key())) c->setEditText(it.value());
    }
    // A missing share becomes a Null value and shows as an empty field.
    txt.value(QStringLiteral("DatiMill"))->SetValue(v.millesimi ? QVariant(*v.millesimi) : QVariant());
    mostraMillesimiUsati();
    MostraZonaLetta(fraZona);
    // Without a known index the class is not available, never a class of its own.
    const risultati::LavoroCalcolato* calcolato = m_zonaLetta ? Calcolato() : nullptr;
    // The class comes from the computed job only for a zone that has its row. Otherwise, including
    // for a stored row the computation cannot use, the text is NonDisponibile().
    const QString classe = calcolato ? ClasseAttestatoEmRom(*calcolato, idZona).Testo() : NonDisponibile();
    lblClasse->setText(QStringLiteral("Classe energetica ") + classe);
    if (m_norma != 2) riempiLista();
    m_caricando = false;
    // The shown zone now matches the stored one, so it starts unchanged.
    m_zonaCambiata = false;
}

// Builds the zone's record from the controls. This is the same record that SaveZona writes and
// CopiaInZone copies. An empty thousandths field gives nullopt.
ZonaAttestatoEmRom frmChPagR08Att::zonaDaCampi() const {
    ZonaAttestatoEmRom z;
    using Z = ZonaAttestatoEmRom;
    z.millesimi = NumeroCampo("DatiMill");
    LeggiTesti(z, {{&Z::catasto, "NL_RT_Catasto"}, {&Z::descrizione, "NL_RT_Descr"}, {&Z::bacs, "NL_RT_Bacs"},
                   {&Z::miglioramenti, "NL_RT_MiglPrest"}, {&Z::fontiRinnovabili, "NL_QL_FontiRinn"},
                   {&Z::teleriscaldamento, "NL_QL_Telerisc"}, {&Z::tipologia, "NL_CR_TipoEd"}, {&Z::codice, "NL_CR_Codice"},
                   {&Z::altro, "NL_CR_Altro"}, {&Z::origine, "NL_CR_Origine"}});
    return z;
}

// The zone's writer is given the rule, since the two rules store different fields.
bool frmChPagR08Att::SaveZona(long idZona) {
    return ScriviZona([&](db::Database& lavoro) { return ScriviZonaAttestatoEmRom(lavoro, idZona, zonaDaCampi(), m_norma); });
}

bool frmChPagR08Att::SaveItem() {
    EdificioAttestatoEmRom e;
    e.dataQualificazione = DataCampo("DataQual");
    e.dataCertificato = DataCampo("DataCert");
    e.costruttore = txt.value(QStringLiteral("Costruttore"))->Text();
    if (m_norma == 2) {
        e.scadenzaCertificato = DataCampo("DataCertExp");
        e.organismo = txt.value(QStringLiteral("Organismo"))->Text();
    }
    // The open tab is stored (2 for zones, 1 for building), so that ShowItem reopens it through
    // CreaSchedeLavoro.
    e.schedaScelta = SchedaZone() ? 2 : 1;
    // The building's writer returns an empty text on success. Any other text becomes the message,
    // headed by the generic write error, and the save is not kept.
    const bool salvata = SalvaConZona([&](db::Database& lavoro) {
        const QString errore = ScriviEdificioAttestatoEmRom(lavoro, e, m_norma);
        return errore.isEmpty() ? QString() : QStringLiteral("Errore scrittura dati.\r\n") + errore;
    });
    // The documents read the building's data from the general data: those now stored.
    if (salvata)
        if (clsBvDoc* doc = m_s.App.CurrClsDoc()) {
            doc->LoadDB(clsBvDoc::SqlDatiGenerali());
            doc->Update = true;
        }
    return salvata;
}

QStringList frmChPagR08Att::CheckMill() {
    return MostraAvvisiMillesimi([](const risultati::LavoroCalcolato& c) { return AvvisiMillesimi(c); });
}

// Nothing is copied without a job or when the shown zone has no stored row; the empty return means
// no error text. The source is the fields as shown, not the stored row.
QString frmChPagR08Att::CopiaInZone(const QList<long>& zone) {
    db::Database* lavoro = m_s.Lavoro();
    if (!lavoro || !m_zonaLetta) return QString();
    const QStringList errori = CopiaZonaAttestatoEmRom(*lavoro, m_idZona, zonaDaCampi(), zone, m_norma);
    // After writing, the page is read again from what was stored.
    RiletturaDopoScrittura();
    // The document is marked for update when fewer errors than target zones came back. The errors
    // are returned one per line, and an empty text means none.
    if (errori.size() < zone.size())
        if (clsBvDoc* doc = m_s.App.CurrClsDoc()) doc->Update = true;
    return errori.join(QStringLiteral("\r\n"));
}

void frmChPagR08Att::StampaAttestato(bool certificazione) {
    // A page that cannot be saved is not printed: the document would show what is stored,
    // not what the page shows.
    if (Updated() && !SaveItem()) return;
    const auto scrivi = [&](int prima, int ultima) {
        if (certificazione) RtfAttCert_EmRom(m_s, prima, ultima, {}, this);
        else RtfAttQual_EmRom(m_s, prima, ultima, {}, this);
    };
    // The building tab prints without a zone range (0, 0).
    if (!SchedaZone()) {
        scrivi(0, 0);
        return;
    }
    // On a centralised plant the thousandths warnings are shown before choosing the range; the
    // range prompt is reached whatever they say.
    if (m_s.Dati.ImpiantoCentralizzato) CheckMill();
    if (!ScegliIntervallo) return;
    const std::optional<std::pair<int, int>> intervallo = ScegliIntervallo();
    // A cancelled choice (nullopt) prints nothing.
    if (intervallo) scrivi(intervallo->first, intervallo->second);
}

void frmChPagR08Att::riempiLista() {
    // The list exists under both rules; this guard only matters if it was never created.
    if (!lvwForm) return;
    ctrl::clsCtrl riempimento;
    try {
        // Under 2008 the list holds the certifiers. Under 2010 it holds the recommendations of the
        // zone in m_idZona, so it must run after ShowZona has set that id.
        if (m_norma == 2)
            riempimento.RiempiLista(*lvwForm, SqlListaProfessionisti(QString::fromLatin1(kCertificatoreEmRom)), m_s.Lavoro(),
                                    QString(), QStringLiteral("x"), 1, QStringLiteral("\\"));
        else
            riempimento.RiempiLista(*lvwForm,
                                    SqlRaccomandazioniZonaEmRom(m_idZona),
                                    m_s.Lavoro(), QString(), QStringLiteral("x"), 1);
    } catch (const ErroreRun&) {
        // A failed query leaves an empty list, never the previous zone's rows.
        lvwForm->Svuota();
    }
}

void frmChPagR08Att::LvwFunz(ctrl::Lista& lista, const QString& lettera) {
    // Commands on the 2010 list act on the RT_Raccom table for the shown zone, so a new
    // recommendation belongs to the zone on display.
    if (m_norma == 2) LvwFunzRT(m_s, lista, lettera, QString::fromLatin1(kCertificatoreEmRom));
    else LvwFunzRT(m_s, lista, lettera, QStringLiteral("RT_Raccom"), m_idZona);
}

} // namespace bv
