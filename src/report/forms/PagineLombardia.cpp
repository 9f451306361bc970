/*
 * Builds the Lombardy pages of the report and registers them with the page factory. Page 10 shows,
 * read-only, the rule-1 checks of a zone: envelope, seasonal efficiencies, primary energy,
 * normalised index and renewable hot-water cover. The second page 10 is a data page of five
 * numbers and two memos, each tied to a named field. Page 11 edits the energy-certificate data and
 * lists the job's zones for XML export. ShowItem loads the certificate and zones with m_caricando
 * raised so no edit is counted, and SaveItem writes them back and reloads the document's general
 * data; the CENED+ export saves first and then builds its request from the fields and the zone
 * ticks.
 */
#include "report/forms/PagineLombardia.h"

#include "platform/num/Figure.h"
#include "platform/num/Formato.h"
#include "export/Cened2008Esporta.h"
#include "export/CenedPiuEsporta.h"
#include "platform/campi/ubvText.h"
#include "platform/controls/Elenchi.h"
#include "platform/controls/Lista.h"
#include "platform/ui/Ui.h"
#include "report/forms/SceltaZonaPagina.h"
#include "report/forms/SemaforoVerifica.h"
#include "report/relazione/RigaRelazione.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace bv {

namespace {

// A "(?)" label whose tooltip holds the hint text; it has no other behaviour, so the text appears
// only on hover.
QLabel* SuggerimentoLomb(QWidget* padre, const QString& testo) {
    auto* l = new QLabel(QStringLiteral("(?)"), padre);
    l->setToolTip(testo);
    return l;
}

// CR LF pair used to leave a blank line between the paragraphs of the CENED 2008 notice.
const QString kAcapoPagLomb = QStringLiteral("\r\n");

} // namespace

// Each page is registered under a key equal to its class name.
void RegistraPagineLombardia(QHash<QString, FabbricaPagina>& pagine) {
    RegistraPagina<frmChPagR03>(pagine, QStringLiteral("frmChPagR03"));
    RegistraPagina<frmChPagR03_09>(pagine, QStringLiteral("frmChPagR03_09"));
    RegistraPagina<frmChPagR03Att>(pagine, QStringLiteral("frmChPagR03Att"));
}

// ---- Page 10, rule 1 -------------------------------------------------------------------------

frmChPagR03::frmChPagR03(SessioneRelazione& sessione, QWidget* padre)
    : PaginaVerificheSolaLettura(sessione, padre) {
    using namespace CampiPaginaR03;
    // The page frame with title and subtitle; the groups below are added to it, and the returned
    // column gets the final stretch.
    QVBoxLayout* col =
        CornicePagina(this, QStringLiteral("Pagina 10 - Regione Lombardia"), QStringLiteral("VERIFICHE SECONDO D.G.R. 31.10.2007, N. 8/5773"));
    // The category field is still created, so MostraValori can write into txtForm(Categoria), but
    // it is hidden.
    QFormLayout* testa = GruppoImpianto(col, QStringLiteral("Edificio / Zona"), TipoIntervento);
    campo(testa, Categoria, QStringLiteral("Categoria DPR 412"))->hide();
    // Hiding the field alone would leave its caption showing in the form row, so the label is
    // hidden too.
    testa->labelForField(txtForm(Categoria))->hide();


    QFormLayout* a = Gruppo(QStringLiteral("a) Involucro edilizio"));
    // The four envelope checks are labels in lblForm; Abilita enables them through
    // AbilitaInvolucro.
    RigheInvolucro(a, lblForm,
                   {QStringLiteral("Verifica trasmittanza strutture opache"), QStringLiteral("Verifica trasmittanza componenti finestrati"),
                    QStringLiteral("Verifica igrometrica"), QStringLiteral("Verifica massa superficiale")});

    // The useful-efficiency captions start with a "?" in place of the percentage of Pn;
    // MostraValori replaces them when the result carries its own caption.
    GruppoRendimenti(Gruppo(QStringLiteral("b) Valori dei rendimenti medi stagionali di progetto")), R10RendGlobale, R10RendUtile,
                     {RendGlobale, RendGlobaleLimite, RendUtile, RendUtileMinimo}, lblUtile, lblUtileMinimo,
                     QStringLiteral("Rendimento termico utile, ?% Pn"), QStringLiteral("Rendimento termico utile minimo, ?% Pn"));

    QFormLayout* c = Gruppo(QStringLiteral("c) Fabbisogno di energia primaria per la climatizzazione invernale"));
    // Primary-energy rows in the R10EP frame; MostraValori fills project value and limit side by
    // side, and Abilita pairs the frame with LimiteEP.
    RigheEP(c, R10EP);

    QFormLayout* d = Gruppo(QStringLiteral("d) Indice di prestazione normalizzato per la climatizzazione invernale"));
    campo(d, IndiceNormalizzato, QStringLiteral("Valore di progetto (kJ/m³GG)"));

    QFormLayout* e = Gruppo(QStringLiteral("e) Indice di copertura da fonte rinnovabile per ACS"));
    campo(e, AcsRinnovabile, QStringLiteral("Valore di progetto (MJ)"));
    // The minimum, the hint and the check indicator all go into the sub-frame keyed R10Acs, which
    // Abilita pairs with AcsMinimo.
    QFormLayout* f7 = sottoCornice(R10Acs, e);
    campo(f7, AcsMinimo, QStringLiteral("Valore minimo di copertura (MJ)"));
    // The percentages are only text in the hint; the minimum shown in AcsMinimo comes from the
    // loaded result.
    picTip = SuggerimentoLomb(fraVer[R10Acs],
                              QStringLiteral("Ai sensi del DGR n. 8/5773, è prescritta una copertura") +
                                  QStringLiteral(" minima della produzione di acqua calda sanitaria,") +
                                  QStringLiteral(" pari al 50% rispetto al valore di progetto.") + QStringLiteral("\n") +
                                  QStringLiteral(" Nel caso di edifici storici la copertura minima è pari al 20%."));
    picTip->setObjectName(QStringLiteral("picTip0"));
    f7->addRow(QString(), picTip);
    semaforo(R10Acs, f7, nullptr);
    col->addStretch(1);
    // Called last, after every widget exists, because MostraValori writes into the labels and
    // fields made above.
    ShowItem();
}

// Loads the rule-1 checks of zone idZona by passing the session's report data, the job database
// and the computed results to CaricaVerificheLombZona.
VerificheLombZona frmChPagR03::CaricaVerifiche(db::Database& lavoro, const risultati::LavoroCalcolato& calcolato, long idZona) {
    return CaricaVerificheLombZona(m_sessione.Dati, lavoro, calcolato, idZona);
}

// The captions and the EP unit are set whether or not the zone was found; the figures are written
// only when m_ris.trovata is true. An empty caption from the result falls back to the "?" text
// used at construction.
void frmChPagR03::MostraValori() {
    using namespace CampiPaginaR03;
    lblUtile->setText(m_ris.didascaliaUtile.isEmpty() ? QStringLiteral("Rendimento termico utile, ?% Pn") : m_ris.didascaliaUtile);
    lblUtileMinimo->setText(m_ris.didascaliaUtileMinimo.isEmpty() ? QStringLiteral("Rendimento termico utile minimo, ?% Pn")
                                                                   : m_ris.didascaliaUtileMinimo);
    if (m_ris.trovata) {
        MostraImpianto(TipoIntervento);
        txtForm(Categoria)->setText(m_ris.categoria);
        MostraRendimenti(RendGlobale, RendGlobaleLimite, RendUtile, RendUtileMinimo);
        MostraAffiancati(EPProgetto, LimiteEP, Figura::Indice, m_ris.ep, m_ris.epLim);
        // FormattaFigura picks the format from the Figura kind: Indice for the normalised index,
        // Energia for the two hot-water amounts.
        txtForm(IndiceNormalizzato)->setText(FormattaFigura(Figura::Indice, m_ris.indiceNormalizzato));
        txtForm(AcsRinnovabile)->setText(FormattaFigura(Figura::Energia, m_ris.acsRinnovabile));
        txtForm(AcsMinimo)->setText(FormattaFigura(Figura::Energia, m_ris.acsMinimo));
    }
    lblUnitaEP->setText(m_ris.unitaEP);
}

// Envelope labels first; then each check frame is enabled together with the limit field it is
// paired with, and the useful-efficiency row is shown only where MostraRigheRichieste finds it
// required.
void frmChPagR03::Abilita() {
    using namespace CampiPaginaR03;
    AbilitaInvolucro(lblForm);
    AbilitaRigheConLimite({{R10EP, LimiteEP}, {R10RendGlobale, RendGlobaleLimite}, {R10Acs, AcsMinimo}});
    MostraRigheRichieste({R10RendUtile});
}

// ---- Page 10, rule 4 -------------------------------------------------------------------------

frmChPagR03_09::frmChPagR03_09(SessioneRelazione& sessione, QWidget* padre)
    : PaginaDati(sessione, QStringLiteral("Pagina 10 - Regione Lombardia"),
                 QStringLiteral("Dati aggiuntivi per Rel.Tecnica secondo DGR 22 dicembre 2008, n. 8/8745 "), padre) {
    // One untitled group holds all five numbers.
    QFormLayout* f = Gruppo(QString());
    // One decimal for every number of the group.
    const QString formato = QStringLiteral("0.0");
    // The first argument names the field each value is read from and written to; the text is only
    // its caption.
    Numero(f, QStringLiteral("NL_UrelINest"),
           QStringLiteral("Valore di progetto dell'umidità relativa interna per la climatizzazione estiva (%)"), formato);
    Numero(f, QStringLiteral("NL_QelRegClim"), QStringLiteral("Potenza elettrica assorbita per regolatori climatici (kW)"), formato);
    Numero(f, QStringLiteral("NL_QelDispReg"),
           QStringLiteral("Potenza elettrica assorbita per dispositivi per la regolazione automatica della temperatura ambiente (kW)"),
           formato);
    Numero(f, QStringLiteral("NL_QelDispCnt"), QStringLiteral("Potenza elettrica assorbita per dispositivi per la contabilizzazione (kW)"),
           formato);
    Numero(f, QStringLiteral("NL_QelTermErg"),
           QStringLiteral("Potenza elettrica nominale per terminali di erogazione dell'energia termica (kW)"), formato);
    QFormLayout* m = Gruppo(QString());
    // Free-text memos, tied to named fields in the same way as the numbers.
    Memo(m, QStringLiteral("NL_TipoCalcPT"), QStringLiteral("Calcolo dei ponti termici"));
    Memo(m, QStringLiteral("NL_EffSchermi"), QStringLiteral("Efficacia dei sistemi schermanti"));
    Colonna()->addStretch(1);
    // Filled last, once every row exists.
    ShowItem();
}

// ---- Page 11 ------------------------------------------------------------------------------------

frmChPagR03Att::frmChPagR03Att(SessioneRelazione& sessione, QWidget* padre) : PaginaRelazione(padre), m_s(sessione) {
    QVBoxLayout* col = CornicePagina(this, QStringLiteral("Pagina 11 - Reg. Lombardia - Attestato di certificazione energetica"));
    // Makes a text field of type Testo, capped at lunghezza characters when that is above 0, named
    // txtForm<i> and stored in txtForm under i, whatever the creation order. Each edit calls
    // cambiato, so it counts as a change only outside loading. Example: testo(4, gen, 18) is the
    // certifier code, at most 18 characters.
    const auto testo = [&](int i, QWidget* p, int lunghezza = 0) {
        auto* t = new campi::ubvText(p);
        t->setControltype(campi::ubvText::Testo);
        if (lunghezza > 0) t->setMaxlength(lunghezza);
        t->setObjectName(QStringLiteral("txtForm%1").arg(i));
        txtForm.insert(i, t);
        connect(t, &campi::ubvText::Cambiato, this, [this] { cambiato(); });
        return t;
    };

    auto* gen = new QGroupBox(QStringLiteral("Dati generali della pratica"), this);
    auto* g = new QGridLayout(gen);
    col->addWidget(gen);
    g->addWidget(new QLabel(QStringLiteral("Codice certificatore"), gen), 0, 0);
    g->addWidget(testo(4, gen, 18), 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Responsabile / Terzo responsabile"), gen), 1, 0);
    // The exclusive group lets exactly one of person and company stay checked once one is set.
    optForm[0] = new QRadioButton(QStringLiteral("Persona fisica"), gen);
    optForm[1] = new QRadioButton(QStringLiteral("Persona giuridica"), gen);
    auto* gruppoPersona = new QButtonGroup(this);
    gruppoPersona->addButton(optForm[0]);
    gruppoPersona->addButton(optForm[1]);
    g->addWidget(optForm[0], 1, 1);
    g->addWidget(optForm[1], 1, 2);
    lblCognome = new QLabel(QStringLiteral("Cognome"), gen);
    lblNome = new QLabel(QStringLiteral("Nome"), gen);
    // "Ragione sociale" takes the place of "Cognome" for a company.
    lblRagioneSociale = new QLabel(QStringLiteral("Ragione sociale"), gen);
    g->addWidget(lblCognome, 2, 0);
    g->addWidget(testo(1, gen), 2, 1, 1, 3);
    // Company name and surname share row 2; mostraPersona shows one of them at a time, so they
    // never appear together.
    g->addWidget(lblRagioneSociale, 2, 0);
    g->addWidget(testo(3, gen), 2, 1, 1, 3);
    g->addWidget(lblNome, 3, 0);
    g->addWidget(testo(2, gen), 3, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Costruttore"), gen), 4, 0);
    g->addWidget(testo(0, gen), 4, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Certificato relativo a"), gen), 5, 0);
    cboTipoAce = new QComboBox(gen);
    cboTipoAce->setObjectName(QStringLiteral("cboTipoAce"));
    // The combo index is what ShowItem restores and Attestato saves as tipoAce.
    cboTipoAce->addItems(TipiAttestatoLombardia());
    g->addWidget(cboTipoAce, 5, 1, 1, 3);
    // Hidden holder of the one-file choice, read by FileUnico and set by ShowItem; it is kept in
    // step with optForm[2] and optForm[3].
    chkForm[0] = new QCheckBox(QStringLiteral("unico"), gen);
    chkForm[0]->setObjectName(QStringLiteral("chkForm0"));
    chkForm[0]->hide();
    // One connection covers both directions: switching either way in the exclusive group toggles
    // optForm[0].
    connect(optForm[0], &QRadioButton::toggled, this, [this] {
        mostraPersona();
        cambiato();
    });
    // activated fires only on a user's choice, so setCurrentIndex in ShowItem does not reach
    // cambiato.
    connect(cboTipoAce, &QComboBox::activated, this, [this] { cambiato(); });

    auto* esp = new QGroupBox(QStringLiteral("Impostazioni esportazione"), this);
    auto* e = new QGridLayout(esp);
    col->addWidget(esp);
    lblImpianto = new QLabel(esp);
    lblImpianto->setObjectName(QStringLiteral("lblForm7"));
    e->addWidget(lblImpianto, 0, 0, 1, 2);
    optForm[2] = new QRadioButton(QStringLiteral("Esporta un unico file XML che comprende le zone selezionate"), esp);
    optForm[3] = new QRadioButton(QStringLiteral("Esporta un file XML per ciascun zona selezionata"), esp);
    auto* gruppoFile = new QButtonGroup(this);
    gruppoFile->addButton(optForm[2]);
    gruppoFile->addButton(optForm[3]);
    picTip[0] = SuggerimentoLomb(
        esp, QStringLiteral("L'esportazione dei dati di un Attestato di Certificazione Energetica comune a tutto l'edificio è possibile") +
                 QStringLiteral(" solo se l'impianto di riscaldamento è centralizzato e le unità abitative hanno la stessa destinazione d'uso") +
                 QStringLiteral(" (DGR n.8/8745, par. 10.2)."));
    e->addWidget(optForm[2], 1, 0);
    e->addWidget(picTip[0], 1, 1);
    e->addWidget(optForm[3], 2, 0);
    lblExpOpz = new QLabel(esp);
    lblExpOpz->setObjectName(QStringLiteral("lblExpOpz"));
    lblExpOpz->setWordWrap(true);
    e->addWidget(lblExpOpz, 3, 0, 1, 2);
    chkForm[1] = new QCheckBox(QStringLiteral("Esportazione dei soli dati dell'involucro "), esp);
    chkForm[1]->setObjectName(QStringLiteral("chkForm1"));
    picTip[1] = SuggerimentoLomb(
        esp, QStringLiteral("Questa opzione consente di generare un file XML contenente soltanto i dati dell’involucro,") +
                 QStringLiteral(" necessari al calcolo dell’energia netta; la successiva caratterizzazione dell’impianto sarà effettuata") +
                 QStringLiteral(" attraverso il software CENED+.") + QStringLiteral("\n") +
                 QStringLiteral(" Si consiglia questo procedimento quando i dati di input previsti dal metodo di calcolo della Regione Lombardia") +
                 QStringLiteral(" sono notevolmente differenti da quelli richiesti dalla norma UNI/TS 11300-2") +
                 QStringLiteral(" (ad esempio in presenza di generatori non tradizionali)."));
    e->addWidget(chkForm[1], 4, 0);
    e->addWidget(picTip[1], 4, 1);
    // The one-file mark and the options mirror each other.
    connect(optForm[2], &QRadioButton::toggled, this, [this](bool si) {
        if (chkForm[0]->isChecked() != si) chkForm[0]->setChecked(si);
        infoEsporta();
        cambiato();
    });
    connect(chkForm[0], &QCheckBox::toggled, this, [this](bool si) {
        // Clearing the mark checks optForm[3]; the exclusive group then unchecks optForm[2], whose
        // handler finds the mark already matching.
        if (optForm[2]->isChecked() != si) (si ? optForm[2] : optForm[3])->setChecked(true);
    });
    connect(chkForm[1], &QCheckBox::toggled, this, [this] { cambiato(); });

    auto* destra = new QVBoxLayout();
    // The right-hand column spans rows 0 to 4 in column 2, beside the options.
    e->addLayout(destra, 0, 2, 5, 1);
    lvwForm = new ctrl::Lista(esp);
    lvwForm->setObjectName(QStringLiteral("lvwForm0"));
    // Rows carry tick boxes and select as whole rows.
    lvwForm->ImpostaCaselle(true);
    lvwForm->ImpostaRigaIntera(true);
    destra->addWidget(lvwForm, 1);
    // Ticks are not part of what Attestato returns for saving, so they refresh only the info text
    // and do not call cambiato.
    connect(lvwForm, &ctrl::Lista::ItemCheck, this, [this] { infoEsporta(); });
    auto* tasti = new QHBoxLayout();
    cmdForm[1] = new QPushButton(QStringLiteral("Deseleziona tutto"), esp);
    cmdForm[2] = new QPushButton(QStringLiteral("Seleziona tutto"), esp);
    tasti->addWidget(cmdForm[1]);
    tasti->addWidget(cmdForm[2]);
    destra->addLayout(tasti);
    connect(cmdForm[1], &QPushButton::clicked, this, [this] { SpuntaTutto(false); });
    connect(cmdForm[2], &QPushButton::clicked, this, [this] { SpuntaTutto(true); });
    auto* xml = new QGroupBox(QStringLiteral("Esporta XML"), esp);
    auto* x = new QHBoxLayout(xml);
    cmdForm[0] = new QPushButton(QStringLiteral("CENED+"), xml);
    cmdForm[3] = new QPushButton(QStringLiteral("CENED ante 26/10/09"), xml);
    x->addWidget(cmdForm[0]);
    x->addWidget(cmdForm[3]);
    destra->addWidget(xml);
    connect(cmdForm[0], &QPushButton::clicked, this, [this] { EsportaCenedPiu(); });
    connect(cmdForm[3], &QPushButton::clicked, this, [this] { EsportaCened2008(); });
    col->addStretch(1);

    // Column setup is read from the "ZoneCbo" entry only when the configuration is open, passing
    // the width of 'a' in the current font.
    if (m_s.App.Config.Aperto())
        ctrl::ImpostaColonne(*lvwForm, QStringLiteral("ZoneCbo"), m_s.App.Config, fontMetrics().horizontalAdvance(QLatin1Char('a')));
    ShowItem();
}

// m_caricando keeps the fills done by ShowItem and SaveItem from counting as user edits.
void frmChPagR03Att::cambiato() {
    if (!m_caricando) m_updated = true;
}

// Surname and name show for a natural person, company name otherwise.
void frmChPagR03Att::mostraPersona() {
    const bool persona = optForm[0]->isChecked();
    lblCognome->setVisible(persona);
    txtForm[1]->setVisible(persona);
    lblNome->setVisible(persona);
    txtForm[2]->setVisible(persona);
    lblRagioneSociale->setVisible(!persona);
    txtForm[3]->setVisible(!persona);
}

bool frmChPagR03Att::FileUnico() const { return chkForm[0]->isChecked(); }

// tutte stays true only if every row is ticked, and is true for an empty list. Example: three
// zones with two ticked gives false. The text comes from InfoEsportaLomb with the file choice and
// the plant type.
void frmChPagR03Att::infoEsporta() {
    bool tutte = true;
    for (int r = 0; r < lvwForm->ContaElementi(); ++r) tutte = tutte && lvwForm->Spuntato(r);
    lblExpOpz->setText(InfoEsportaLomb(FileUnico(), tutte, m_s.Dati.ImpiantoCentralizzato));
}

// Without a job database the defaults of AttestatoLombardia and an empty export are shown; a read
// error is reported but the returned data are still shown.
void frmChPagR03Att::ShowItem() {
    m_caricando = true;
    db::Database* lavoro = m_s.Lavoro();
    AttestatoLombardia a;
    if (lavoro) {
        QString errore;
        a = CaricaAttestatoLombardia(*lavoro, &errore);
        if (!errore.isEmpty()) ui::Messaggio(QStringLiteral("Errore lettura dati.\r\n") + errore, QLatin1Char('x'));
    }
    txtForm[0]->SetText(a.costruttore);
    (a.personaFisica ? optForm[0] : optForm[1])->setChecked(true);
    txtForm[1]->SetText(a.cognome);
    txtForm[2]->SetText(a.nome);
    txtForm[3]->SetText(a.ragioneSociale);
    mostraPersona();
    txtForm[4]->SetText(a.codiceCertificatore);
    cboTipoAce->setCurrentIndex(a.tipoAce);

    // The zones, every one ticked; the building alone for a job without zones.
    m_esportazione = lavoro ? CaricaEsportazioneLomb(*lavoro) : EsportazioneLomb();
    lvwForm->Svuota();
    for (const ZonaAttestatoLomb& z : m_esportazione.zone) {
        // The item key is "z" plus the zone id and a backslash, e.g. "z12\" for id 12.
        const int r = lvwForm->AggiungiElemento(QStringLiteral("z%1\\").arg(z.id), QString());
        for (int c = 0; c < lvwForm->ContaColonne(); ++c) {
            const QString chiave = lvwForm->InfoColonna(c).chiave.toUpper();
            QVariant v;
            // Cells are matched by the upper-cased column key; a column with any other key gets an
            // empty value.
            if (chiave == QLatin1String("ID_ZONA")) v = QVariant::fromValue<qlonglong>(z.id);
            else if (chiave == QLatin1String("NR_ZONA")) v = QVariant::fromValue<qlonglong>(z.numero);
            else if (chiave == QLatin1String("DESCRIZIONE")) v = z.descrizione;
            else if (chiave == QLatin1String("CATEG_DPR412")) v = z.categoria;
            lvwForm->ImpostaCella(r, c, v.toString(), v);
        }
        // The zone id is the record key that EsportaCenedPiu reads back.
        lvwForm->ImpostaChiaviRecord(r, {QVariant::fromValue<qlonglong>(z.id)});
        lvwForm->ImpostaSpunta(r, true);
    }
    // Re-enabled on every load, then disabled when a job with zones lacks complete room data; no
    // warning is given without a job.
    cmdForm[0]->setEnabled(true);
    if (!m_esportazione.senzaZone && !m_esportazione.localiCompilati && lavoro) {
        ui::Messaggio(QStringLiteral("Attenzione! Non sono stati compilati correttamente i dati dei LOCALI necessari per "
                                     "l'esportazione di XML per CENED+"),
                      QLatin1Char('x'));
        cmdForm[0]->setEnabled(false);
    }
    const bool centralizzato = m_s.Dati.ImpiantoCentralizzato;
    lblImpianto->setText(QStringLiteral("IMPIANTO ") + (centralizzato ? QStringLiteral("CENTRALIZZATO") : QStringLiteral("AUTONOMO")));
    // When a single file is not allowed both options are disabled together, so the proposed choice
    // stays as set.
    const ModoEsportazioneLomb modo = ModoEsportazione(m_esportazione, centralizzato, a.attestX);
    chkForm[0]->setChecked(modo.unicoProposto);
    optForm[2]->setEnabled(modo.unicoAmmesso);
    optForm[3]->setEnabled(modo.unicoAmmesso);
    infoEsporta();
    // Lowered only after every fill, so the toggles above never mark the page changed.
    m_caricando = false;
    m_updated = false;
}

// Builds the certificate from the widgets. tipoAce is clamped to 0 when the combo has no current
// item (index -1); attestX is 1 for one file and 2 for one file per zone.
AttestatoLombardia frmChPagR03Att::Attestato() const {
    AttestatoLombardia a;
    a.costruttore = txtForm[0]->Text();
    a.codiceCertificatore = txtForm[4]->Text();
    a.personaFisica = optForm[0]->isChecked();
    // Only the form chosen is kept: the other's fields go.
    if (a.personaFisica) {
        a.cognome = txtForm[1]->Text();
        a.nome = txtForm[2]->Text();
    } else {
        a.ragioneSociale = txtForm[3]->Text();
    }
    a.tipoAce = std::max(cboTipoAce->currentIndex(), 0);
    a.attestX = FileUnico() ? 1 : 2;
    return a;
}

// Returns false without a job or on a write error. After saving, the fields of the form not chosen
// are cleared on screen to match what Attestato stored, with m_caricando raised so clearing is not
// an edit; then the document reloads its general data and is flagged for update.
bool frmChPagR03Att::SaveItem() {
    db::Database* lavoro = m_s.Lavoro();
    if (!lavoro) return false;
    const AttestatoLombardia a = Attestato();
    if (const QString errore = SalvaAttestatoLombardia(*lavoro, a); !errore.isEmpty()) {
        ui::Messaggio(QStringLiteral("Errore scrittura dati.\r\n") + errore, QLatin1Char('x'));
        return false;
    }
    m_caricando = true;
    if (a.personaFisica) txtForm[3]->SetText(QString());
    else {
        txtForm[1]->SetText(QString());
        txtForm[2]->SetText(QString());
    }
    m_caricando = false;
    if (clsBvDoc* doc = m_s.App.CurrClsDoc()) {
        doc->LoadDB(clsBvDoc::SqlDatiGenerali());
        doc->Update = true;
    }
    m_updated = false;
    return true;
}

// Ticks or clears every row, then refreshes the info text, which depends on whether all rows are
// ticked.
void frmChPagR03Att::SpuntaTutto(bool spunta) {
    for (int r = 0; r < lvwForm->ContaElementi(); ++r) lvwForm->ImpostaSpunta(r, spunta);
    infoEsporta();
}

// Needs a document with an open connection. The page is disabled while exporting and re-enabled on
// every exit after that point. The icon is 'x' when no file succeeded (also with no results), '!'
// when some failed or a success had warnings, else 'i'. Example: three results, two successful,
// gives '!'.
void frmChPagR03Att::EsportaCened2008() {
    clsBvDoc* doc = m_s.App.CurrClsDoc();
    if (!doc || !doc->Conn()) return;
    ui::Messaggio(QStringLiteral("Questa funzione esporta un .XML compatibile con il software CENED - Versione 1.08.06.19,") +
                      QStringLiteral(" e deve essere utilizzata nei soli casi di edifici la cui DIA (o permesso di costruire)") +
                      QStringLiteral(" sia compresa tra l'1/09/07 e il 25/10/09 (DDG n. 14009/09).") + kAcapoPagLomb + kAcapoPagLomb +
                      QStringLiteral("Ai fini dell’esportazione non verranno utilizzate le opzioni impostate nella videata,") +
                      QStringLiteral(" ma sarà sempre generato un file .XML per ogni zona se l’impianto di riscaldamento è autonomo") +
                      QStringLiteral(" e un unico file .XML relativo a tutto l’edificio se l’impianto di riscaldamento è centralizzato."),
                  QLatin1Char('i'));
    const QString cartella = ui::ScegliCartella(cened2008::TitoloCartellaCened2008(), m_s.App.CartellaLavoroAperto(), this);
    if (cartella.isEmpty()) return;
    setEnabled(false);
    // One file for the building with one plant, else one for every zone of the job, whether
    // ticked in the list or not; a read-only folder is named once and another one offered.
    const cened2008::FonteCened fonte{*doc->Conn(), m_s.App.conClima.Aperto() ? &m_s.App.conClima : nullptr, doc->Caption()};
    const cened2008::EsportazioneCened esportazione = cened2008::EsportaCenedInCartella(cartella, fonte);
    if (esportazione.rinuncia) {
        setEnabled(true);
        return;
    }
    const std::vector<cened2008::EsitoCened>& esiti = esportazione.esiti;
    int riusciti = 0;
    bool avvisi = false;
    for (const cened2008::EsitoCened& e : esiti) {
        riusciti += e.riuscita ? 1 : 0;
        avvisi = avvisi || (e.riuscita && !e.avvisi.empty());
    }
    const QChar icona = riusciti == 0 ? QLatin1Char('x')
                                      : (riusciti < static_cast<int>(esiti.size()) || avvisi ? QLatin1Char('!') : QLatin1Char('i'));
    ui::Messaggio(cened2008::MessaggioEsportazione(esportazione.cartella, esiti, fonte.caption), icona);
    setEnabled(true);
}

// Needs a job and at least one ticked zone. SaveItem runs before the request is built because it
// clears the fields of the form not chosen, so the surname, name and company read below hold only
// the chosen form's values.
void frmChPagR03Att::EsportaCenedPiu() {
    db::Database* lavoro = m_s.Lavoro();
    if (!lavoro) return;
    if (lvwForm->RigheSpuntate().isEmpty()) {
        ui::Messaggio(QStringLiteral("Selezionare almeno una zona"), QLatin1Char('x'));
        return;
    }
    const QString cartella =
        ui::ScegliCartella(QStringLiteral("Indicare la cartella in cui esportare i file XML per CENED+"), m_s.App.CartellaLavoroAperto(), this);
    if (cartella.isEmpty()) return;
    setEnabled(false);
    // The export takes the certificate data as the page shows them, saved first: a page that
    // cannot be saved is not exported.
    if (!SaveItem()) {
        setEnabled(true);
        return;
    }
    const AttestatoLombardia a = Attestato();
    esporta::RichiestaCenedPiu r;
    // The combo index is zero-based and shifted by one for the export: index 0 is sent as 1.
    r.certificato.tipoAce = a.tipoAce + 1;
    r.certificato.costruttore = txtForm[0]->Text();
    r.certificato.cognome = txtForm[1]->Text();
    r.certificato.nome = txtForm[2]->Text();
    r.certificato.ragioneSociale = txtForm[3]->Text();
    r.certificato.codiceCertificatore = txtForm[4]->Text();
    // For a job with zones every row is sent with its id and tick state, not only the ticked ones;
    // a job without zones sends an empty list.
    if (!m_esportazione.senzaZone)
        for (int i = 0; i < lvwForm->ContaElementi(); ++i)
            r.zone.push_back({static_cast<long>(lvwForm->ChiaviRecord(i).value(0).toLongLong()), lvwForm->Spuntato(i)});
    // The file choice and the envelope-only mark are taken straight from the page, not from the
    // saved data.
    r.fileUnico = FileUnico();
    r.soloInvolucro = chkForm[1]->isChecked();
    r.cartella = cartella;
    clsBvDoc* doc = m_s.App.CurrClsDoc();
    r.nomeLavoro = doc ? doc->Caption() : QString();
    const esporta::EsitoCenedPiu esito =
        esporta::EsportaCenedPiu(*lavoro, m_s.App.conClima.Aperto() ? &m_s.App.conClima : nullptr, r);
    // A failure or a Cancel was told by the export itself; the files may have gone to another
    // folder, chosen when the first was read-only.
    if (esito.riuscito && !esito.file.isEmpty()) ui::Messaggio(esporta::TestoEsportatiCenedPiu(esito.cartella), QLatin1Char('i'));
    setEnabled(true);
}

} // namespace bv
