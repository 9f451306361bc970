/*
 * Builds the Piemonte pages of the report window and registers them by name, along with the
 * technical report the print menu uses under rules 3, 5 and 7. PaginaVerifichePiem is page 10:
 * read-only verdict lights whose layout depends on `nove`, the 2009 rule (lights only) or the 2007
 * rule (lights plus design and limit values). frmChPagR01Att is page 11. ShowItem reads the
 * building row and builds the tabs, ShowZona reads one zone's row, and SaveItem and SaveZona write
 * them back. UpdateTORINO saves the page, moves the job to the reference municipality and computes
 * the class there, then reads everything again. m_caricando mutes the field reactions while values
 * are loaded, and m_updated marks edits not yet saved.
 */
#include "report/forms/PaginePiemonte.h"
#include "report/forms/frmSRTStpAtt.h"

#include "metodo/CategorieEdificio.h"
#include "platform/campi/ubvText.h"
#include "platform/controls/Elenchi.h"
#include "platform/controls/Lista.h"
#include "platform/controls/clsCtrl.h"
#include "platform/db/Campo.h"
#include "platform/db/Transazione.h"
#include "platform/num/Formato.h"
#include "platform/ui/Ui.h"
#include "platform/ui/CursoreAttesa.h"
#include "report/forms/SceltaZonaPagina.h"
#include "report/forms/frmSRTZone.h"
#include "report/forms/SemaforoVerifica.h"
#include "report/relazione/AttestatoEmilia.h"
#include "report/relazione/DatiPagineGenerali.h"
#include "report/relazione/FunzioniValore.h"
#include "report/relazione/MillesimiPiemonte.h"
#include "report/relazione/RelazionePiemonte.h"
#include "report/relazione/RigaRelazione.h"
#include "risultati/EnergiaZona.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"
#include "site/clima/FotografiaClima.h"
#include "site/forms/ImportaClimaComune.h"
#include "site/forms/frmS10DatiClima.h"
#include "verify/ClassiZona.h"
#include "report/relazione/ElenchiRelazione.h"
#include "report/relazione/VerificheLombardiaZona.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTabBar>
#include <QScrollArea>
#include <QVBoxLayout>

namespace bv {

namespace {

// The columns of a list from the configuration archive; a list without its layout stays
// without columns rather than stopping the page.
void ColonnePiem11(ctrl::Lista& lista, const QString& layout, SessioneRelazione& s) {
    try {
        // Column widths in the archive layout are measured against the list's own average
        // character width.
        ctrl::ImpostaColonne(lista, layout, s.App.Config, lista.fontMetrics().averageCharWidth());
    } catch (const ErroreRun&) {
    }
}

// The move of the job to the reference municipality through the climate window's own switch,
// on an instance of the window that is never shown (the command undoes the move itself).
class CambioComuneFinestra final : public CambioComune {
public:
    // The window is held by reference, so it must outlive this object while a move can be asked
    // for; UpdateTORINO keeps it in a unique_ptr for the whole calculation.
    explicit CambioComuneFinestra(frmS10DatiClima& finestra) : m_finestra(finestra) {}
    // The database argument is ignored: the window acts on the job it opened, and the text
    // UpdateTORINO returns is handed back as the outcome of the move.
    QString PassaARiferimento(db::Database&) override { return m_finestra.UpdateTORINO(); }

private:
    frmS10DatiClima& m_finestra;
};

// For a job already at the reference municipality, which is never moved: a move asked all the
// same is refused, never done on a window that is not there.
class CambioComuneNonNecessario final : public CambioComune {
public:
    // Returns only the refusal text, and touches neither the database nor any window.
    QString PassaARiferimento(db::Database&) override { return QStringLiteral("Il lavoro è già al comune di TORINO."); }
};

// Prefixes the reason with the heading shared by every "class not computed" message. For example,
// "x" becomes "Calcolo Classe Energetica non eseguito:\r\nx".
QString NonEseguitoPiem(const QString& motivo) {
    return QStringLiteral("Calcolo Classe Energetica non eseguito:\r\n") + motivo;
}

} // namespace

// Each page class is registered under a name equal to its class name, which is the key the window
// looks pages up by.
void RegistraPaginePiemonte(QHash<QString, FabbricaPagina>& pagine) {
    RegistraPagina<frmChPagR01>(pagine, QStringLiteral("frmChPagR01"));
    RegistraPagina<frmChPagR01_10>(pagine, QStringLiteral("frmChPagR01_10"));
    RegistraPagina<frmChPagR01Att>(pagine, QStringLiteral("frmChPagR01Att"));
    // The technical report of the print menu under the three Piemonte rules.
    for (const int norma : {3, 5, 7}) RelazioniRegionali().insert(norma, RtfRelaz_Piem);
}

// The 2009 layout (nove) has three groups of lights only. The 2007 layout also shows the primary
// energy and renewable ACS values, with each limit and its light inside a sub-frame of its own.
PaginaVerifichePiem::PaginaVerifichePiem(SessioneRelazione& sessione, bool nove, QWidget* padre)
    : PaginaVerificheSolaLettura(sessione, padre), m_nove(nove) {
    using namespace CampiPaginaR01;
    // Filled by CornicePagina through the out pointer; it is named just below so it can be found
    // by name.
    QLabel* titolo = nullptr;
    QVBoxLayout* col = CornicePagina(this, QStringLiteral("Pagina 10 - Regione Piemonte"),
                                     nove ? QStringLiteral("VERIFICHE SECONDO D.G.R. 04.08.2009, N. 46-11968")
                                          : QStringLiteral("VERIFICHE SECONDO D.C.R. 11.01.2007, N. 98-1247"),
                                     &titolo);
    titolo->setObjectName(QStringLiteral("lblTitolo"));

    // The zone group with the intervention type comes first under both rules; MostraValori fills
    // it through MostraImpianto.
    GruppoImpianto(col, QStringLiteral("Zona"), TipoIntervento);
    QFormLayout* involucro = Gruppo(QStringLiteral("1) Involucro edilizio"));
    if (nove) {
        // The slot constants are shared between the two rules, so the same index can carry a
        // different caption in each layout.
        semaforo(P10Finestre, involucro, QStringLiteral("Verifica trasmittanza componenti finestrati"));
        semaforo(P10Vetri, involucro, QStringLiteral("Verifica trasmittanza solo vetri"));
        semaforo(P10Opache, involucro, QStringLiteral("Verifica trasmittanza strutture opache"));
        semaforo(P10Periodica, involucro, QStringLiteral("Verifica trasmittanza periodica"));
        semaforo(P10Termoigrometrica, involucro, QStringLiteral("Verifica termoigrometrica"));
        QFormLayout* fabbisogno = Gruppo(QStringLiteral("2) Fabbisogno energetico dell'involucro edilizio"));
        semaforo(P10Fabbisogno, fabbisogno, QStringLiteral("Verifica fabbisogno energetico per riscaldamento"));
        semaforo(P10Estivo, fabbisogno, QStringLiteral("Verifica fabbisogno energetico per raffrescamento estivo"));
        QFormLayout* impianto = Gruppo(QStringLiteral("3) Sistema impiantistico"));
        semaforo(P10RendGlobale, impianto, QStringLiteral("Verifica rendimento globale medio stagionale"));
        semaforo(P10RendAcs, impianto, QStringLiteral("Verifica rendimento globale per impianto ACS"));
        semaforo(P10Acs, impianto, QStringLiteral("Verifica indice di copertura da fonte rinnovabile per ACS"));
    } else {
        semaforo(P10Opache, involucro, QStringLiteral("Verifica trasmittanza strutture opache"));
        semaforo(P10Finestre, involucro, QStringLiteral("Verifica trasmittanza componenti finestrati"));
        // Under the 2007 rule the P10Periodica slot holds the surface-mass verdict, not the
        // periodic transmittance one.
        semaforo(P10Periodica, involucro, QStringLiteral("Verifica massa superficiale"));
        QFormLayout* fabbisogno = Gruppo(QStringLiteral("2) Fabbisogno energetico dell'involucro edilizio"));
        campo(fabbisogno, MetodoCalcolo, QStringLiteral("Metodo di calcolo"));
        campo(fabbisogno, EPProgetto, QStringLiteral("Valore di progetto"), QStringLiteral("kWh/m²anno"));
        // The frame is keyed by P10Fabbisogno; Abilita treats a framed slot as a whole and clears
        // LimiteEP inside it when that check is not required.
        QFormLayout* f4 = sottoCornice(P10Fabbisogno, fabbisogno);
        campo(f4, LimiteEP, QStringLiteral("Valore limite"), QStringLiteral("kWh/m²anno"));
        semaforo(P10Fabbisogno, f4, QStringLiteral("Verifica"));
        QFormLayout* acs = Gruppo(QStringLiteral("3) Indice di copertura da fonte rinnovabile per ACS"));
        campo(acs, AcsRinnovabile, QStringLiteral("Valore di progetto"), QStringLiteral("MJ"));
        // The ACS frame is keyed by P10RendGlobale, not P10Acs. Abilita clears AcsMinimo for any
        // framed slot other than P10Fabbisogno, so the key must stay this way.
        QFormLayout* f7 = sottoCornice(P10RendGlobale, acs);
        campo(f7, AcsMinimo, QStringLiteral("Valore minimo di copertura"), QStringLiteral("MJ"));
        // The tooltip texts of the two "(?)" marks in the ACS frame, one per mark in picTip order.
        const QString suggerimenti[2] = {
            QStringLiteral("Ai sensi della DCR n. 98-1247, è prescritta una copertura") +
                QStringLiteral(" minima della produzione di acqua calda sanitaria,") +
                QStringLiteral(" pari al 60% rispetto al valore di progetto."),
            QStringLiteral("Ai sensi della DGR n. 45-11967, la verifica viene richiesta anche per gli interventi") +
                QStringLiteral(" di ristrutturazione dell'impianto termico o di nuova installazione di impianto termico") +
                QStringLiteral(" in edifici esistenti e per le destinazioni d’uso E3 ed E5.")};
        auto* suggerimento = new QHBoxLayout();
        for (int i = 0; i < 2; ++i) {
            // The marks are children of the ACS frame, so they are enabled and disabled together
            // with it.
            picTip[i] = new QLabel(QStringLiteral("(?)"), fraVer[P10RendGlobale]);
            picTip[i]->setObjectName(QStringLiteral("picTip%1").arg(i));
            picTip[i]->setToolTip(suggerimenti[i]);
            suggerimento->addWidget(picTip[i]);
        }
        suggerimento->addStretch(1);
        // An empty caption keeps the marks aligned under the value column.
        f7->addRow(QString(), suggerimento);
        semaforo(P10RendGlobale, f7, QStringLiteral("Verifica"));
    }
    col->addStretch(1);
    // The page is filled from the stored data as soon as it is built.
    ShowItem();
}

// The caption label is kept in lblForm[i] so that Abilita can enable it together with its light
// when the slot has no frame.
void PaginaVerifichePiem::semaforo(int i, QFormLayout* f, const QString& etichetta) {
    lblForm[i] = new QLabel(etichetta, f->parentWidget());
    lblForm[i]->setObjectName(QStringLiteral("lblForm%1").arg(i));
    PaginaVerificheSolaLettura::semaforo(i, f, lblForm[i]);
}

// The page only forwards to the shared loader, with the session data and the zone asked for.
VerifichePiemZona PaginaVerifichePiem::CaricaVerifiche(db::Database& lavoro, const risultati::LavoroCalcolato& calcolato, long idZona) {
    return CaricaVerifichePiemZona(m_sessione.Dati, lavoro, calcolato, idZona);
}

// Nothing is written when the zone was not found, so the fields keep what they last showed. Only
// the 2007 layout has value fields: EP values get two decimals and the MJ values none.
void PaginaVerifichePiem::MostraValori() {
    using namespace CampiPaginaR01;
    if (!m_ris.trovata) return;
    MostraImpianto(TipoIntervento);
    if (!m_nove) {
        txtForm(EPProgetto)->setText(FormattaNd(m_ris.ep, 2));
        txtForm(LimiteEP)->setText(FormattaNd(m_ris.epLim, 2));
        txtForm(AcsRinnovabile)->setText(FormattaNd(m_ris.acsRinnovabile, 0));
        txtForm(AcsMinimo)->setText(FormattaNd(m_ris.acsMinimo, 0));
    }
}

// Walks every slot up to BoxPiemPagina10Max and skips those with no light, which are the slots the
// current rule's layout never built.
void PaginaVerifichePiem::Abilita() {
    using namespace CampiPaginaR01;
    for (int i = 0; i < BoxPiemPagina10Max; ++i) {
        if (!m_sem[i]) continue;
        if (fraVer[i]) {
            // The frame with everything inside it; a disabled frame shows no limit.
            fraVer[i]->setEnabled(Richiesta(i));
            // For example, when P10Fabbisogno is not required, its frame goes grey and LimiteEP is
            // emptied. Any other framed slot empties AcsMinimo.
            if (!Richiesta(i)) txtForm(i == P10Fabbisogno ? LimiteEP : AcsMinimo)->clear();
        } else {
            // A slot without a frame greys out its caption and its light one by one.
            lblForm[i]->setEnabled(Richiesta(i));
            m_sem[i]->setEnabled(Richiesta(i));
        }
    }
}

// ---- Page 11 ---------------------------------------------------------------------------------

frmChPagR01Att::frmChPagR01Att(SessioneRelazione& sessione, QWidget* padre)
    : PaginaAttestatoZone(sessione, padre), m_motore(std::make_unique<CalcoloRisultatiMotore>(sessione.App.conLib)) {
    // m_calcolo is the engine UpdateTORINO checks and uses. Here it points at the page's own
    // engine, owned by m_motore for the page's lifetime.
    m_calcolo = m_motore.get();
    QVBoxLayout* col = CornicePagina(this, QStringLiteral("Pagina 11 - Reg. Piemonte - Attestato di certificazione energetica"));
    QWidget* corpo = col->parentWidget();

    // Creates the "(?)" mark with its help text, keeps it in picTip[i] so its visibility can be
    // switched later, and returns it for the layout.
    const auto suggerimento = [&](int i, const QString& aiuto) {
        picTip[i] = new QLabel(QStringLiteral("(?)"), corpo);
        picTip[i]->setObjectName(QStringLiteral("picTip%1").arg(i));
        picTip[i]->setToolTip(aiuto);
        return picTip[i];
    };

    auto* fraEdif = new QGroupBox(QStringLiteral("Dati comuni a tutto l'edificio"), corpo);
    auto* fe = new QFormLayout(fraEdif);
    col->addWidget(fraEdif);
    CampoTesto(fe, QStringLiteral("Costruttore"), QStringLiteral("Costruttore"), false);
    CampoTesto(fe, QStringLiteral("NumCertificatore"), QStringLiteral("Numero di accreditamento "), false);
    CampoTesto(fe, QStringLiteral("LuogoCert"), QStringLiteral("Luogo emissione certificato"), false, campi::ubvText::Testo,
          LunghezzaLuogoPiem);
    CampoTesto(fe, QStringLiteral("DataCert"), QStringLiteral("Data emissione"), false, campi::ubvText::Data);
    CampoTesto(fe, QStringLiteral("DataCertExp"), QStringLiteral("Data scadenza"), false, campi::ubvText::Data);
    {
        auto* r = new QHBoxLayout();
        // The certifier list is index 2; riempiListe and LvwFunz tell it apart from the two
        // recommendation lists by that slot.
        lvwForm[2] = new ctrl::Lista(fraEdif);
        lvwForm[2]->setObjectName(QStringLiteral("lvwForm2"));
        lvwForm[2]->ImpostaRigaIntera(true);
        ColonnePiem11(*lvwForm[2], QStringLiteral("ProfessMini"), m_s);
        auto* funzioni = new QPushButton(QStringLiteral("Funzioni"), fraEdif);
        funzioni->setObjectName(QStringLiteral("cmdForm4"));
        r->addWidget(lvwForm[2], 1);
        r->addWidget(funzioni);
        fe->addRow(QStringLiteral("Certificatore"), r);
        CollegaListaRelazione(*this, *lvwForm[2], QStringLiteral("M"));
        // Unlike the recommendation lists, this Funzioni button opens no popup and always runs the
        // "M" function on the certifier list.
        connect(funzioni, &QPushButton::clicked, this, [this] { LvwFunz(*lvwForm[2], QStringLiteral("M")); });
    }

    // The zone header holds the commands that act on one zone or on the printouts, above the zone
    // fields.
    const TestataZone testata = CreaTestataZone(corpo, col);
    QGroupBox* fraHeader = testata.cornice;
    QVBoxLayout* vh = testata.colonna;
    cmdForm[0] = Comando(testata, QStringLiteral("Copia i dati sottostanti in altre zone"), QStringLiteral("cmdForm0"),
                         [this] { CopiaDati(); });
    cmdAttestato = Comando(testata, QStringLiteral("Attestato di Certificazione"), QStringLiteral("cmdForm3"),
                           [this] { StampaAttestato(); });
    cmdOnLine = Comando(testata, QStringLiteral("Dati per compilazione ON LINE"), QStringLiteral("cmdForm8"),
                        [this] { StampaOnLine(); });

    fraZona = new QWidget(fraHeader);
    auto* fz = new QFormLayout(fraZona);
    vh->addWidget(fraZona);
    {
        auto* mill = new QHBoxLayout();
        // The thousandths box accepts values from 0 to 1000.
        auto* tMill = CampoZona(fraZona, QStringLiteral("DatiMill"), campi::ubvText::Decimale);
        tMill->ImpostaLimiti(0, 1000);
        // Changes made while a zone is loading do not recompute EP; ShowZona calls mostraEP once
        // itself after loading.
        connect(tMill, &campi::ubvText::Cambiato, this, [this] {
            if (!m_caricando) mostraEP();
        });
        cmdForm[1] = new QPushButton(fraZona);
        cmdForm[1]->setObjectName(QStringLiteral("cmdForm1"));
        // The button is checked while the thousandths are unlocked, as BloccaMillesimi and
        // ShowItem keep it.
        cmdForm[1]->setCheckable(true);
        cmdForm[1]->setToolTip(
            QStringLiteral("Sbloccare per inserire manualmente il dato dei millesimi (agisce su tutte le zone)"));
        connect(cmdForm[1], &QPushButton::clicked, this, [this] {
            // Toggling the lock counts as an edit, because SaveItem stores it in the job as
            // AbilMill.
            m_updated = true;
            BloccaMillesimi(!MillesimiBloccati());
        });
        mill->addWidget(tMill);
        mill->addWidget(cmdForm[1]);
        mill->addWidget(suggerimento(0, QStringLiteral("Il valore dell'unità di ripartizione deve essere espressa in millesimi di riscaldamento.")));
        lblMill = new QLabel(QStringLiteral("Unità di ripartizione del consumo totale dell'edificio"), fraZona);
        lblMill->setObjectName(QStringLiteral("lblForm5"));
        fz->addRow(lblMill, mill);
    }
    CampoTesto(fz, QStringLiteral("NL_CR_Codice"), QStringLiteral("Numero certificato"), true);
    CampoTesto(fz, QStringLiteral("DatiAnnoC"), QStringLiteral("Anno costruzione / ristrutturazione"), true, campi::ubvText::Testo,
          LunghezzaBrevePiem);
    {
        auto* piani = new QHBoxLayout();
        // Only the second field is preceded by a "di" label, so the row reads "Piano : n° [floor]
        // di [total floors]"; `massimo` only marks which field comes second.
        for (const auto& [campo, massimo] : {std::pair{"DatiPiano", 0}, std::pair{"NL_RT_TotPiani", 1}}) {
            auto* t = CampoZona(fraZona, QString::fromLatin1(campo), campi::ubvText::Testo, LunghezzaBrevePiem);
            if (massimo == 1) piani->addWidget(new QLabel(QStringLiteral("di"), fraZona));
            piani->addWidget(t);
        }
        fz->addRow(QStringLiteral("Piano : n°"), piani);
    }
    {
        auto* r = new QHBoxLayout();
        r->addWidget(CampoZona(fraZona, QStringLiteral("NL_RT_Catasto"), campi::ubvText::Testo), 1);
        r->addWidget(suggerimento(3, QStringLiteral("Inserire sezione catastale, foglio di mappa, numero particella, numero subalterno.")));
        fz->addRow(QStringLiteral("Dati catastali "), r);
    }
    CampoVoci(fz, QStringLiteral("NL_CR_TipoEd"), QStringLiteral("TpEdi"), QStringLiteral("Tipologia edificio"));
    CampoVoci(fz, QStringLiteral("NL_RT_Motivo"), QStringLiteral("RT_Motv"), QStringLiteral("Motivazione di rilascio"));
    CampoVoci(fz, QStringLiteral("NL_RT_Obblighi"), QStringLiteral("RT_Obbl"), QStringLiteral("Rispetto obblighi normativi"));
    {
        auto* r = new QHBoxLayout();
        r->addWidget(CampoZona(fraZona, QStringLiteral("NL_RT_DataAbil"), campi::ubvText::Data), 1);
        r->addWidget(suggerimento(2, QStringLiteral("Campo facoltativo. Inserire la normativa vigente all'atto di richiesta del titolo "
                                                    "abilitativo a costruire/ristrutturare.")));
        fz->addRow(QStringLiteral("Data titolo abilitativo"), r);
    }
    {
        auto* ep = new QHBoxLayout();
        txtEP = new QLineEdit(fraZona);
        txtEP->setObjectName(QStringLiteral("txtForm2"));
        // EP is never typed here; mostraEP fills it from the calculated results.
        txtEP->setReadOnly(true);
        lblUM[0] = new QLabel(fraZona);
        lblUM[0]->setObjectName(QStringLiteral("lblUM0"));
        lblClasse = EtichettaClasse(fraZona);
        cmdForm[2] = new QPushButton(QStringLiteral("Calcolo Classe Energetica"), fraZona);
        cmdForm[2]->setObjectName(QStringLiteral("cmdForm2"));
        // The energy class button runs the whole save, move and calculation of UpdateTORINO.
        connect(cmdForm[2], &QPushButton::clicked, this, [this] { UpdateTORINO(); });
        ep->addWidget(txtEP);
        ep->addWidget(lblUM[0]);
        ep->addWidget(lblClasse);
        ep->addWidget(cmdForm[2]);
        fz->addRow(QStringLiteral("Fabbis. energia primaria - EP"), ep);
    }
    {
        auto* pr = new QHBoxLayout();
        auto* t = CampoZona(fraZona, QStringLiteral("NL_PrestRagg"), campi::ubvText::Decimale);
        lblUM[1] = new QLabel(fraZona);
        lblUM[1]->setObjectName(QStringLiteral("lblUM1"));
        pr->addWidget(t);
        pr->addWidget(lblUM[1]);
        fz->addRow(QStringLiteral("Prestazione energetica raggiungibile"), pr);
    }
    fraPompaC = new QGroupBox(QStringLiteral("Limite normativo per prestazione energetica della pompa di calore"), fraZona);
    fraPompaC->setObjectName(QStringLiteral("fraPompaC"));
    {
        auto* r = new QHBoxLayout(fraPompaC);
        cboPompa = new QComboBox(fraPompaC);
        cboPompa->setObjectName(QStringLiteral("cboPompa"));
        cboPompa->addItems(VociConfigurazione(m_s.App.Config, QStringLiteral("PM_Pcal")));
        // A new pump limit marks the zone as changed, so that it is written when the zone is
        // saved.
        connect(cboPompa, &QComboBox::currentIndexChanged, this, [this] { CambiatoZona(); });
        r->addWidget(cboPompa, 1);
        r->addWidget(suggerimento(
            1, QStringLiteral("Per l'individuazione del limite normativo della Pompa di calore occorre fare riferimento") +
                   QStringLiteral(" all'allegato 4 della D.C.R. n.98-1247 'Stralcio di piano per il riscaldamento ambientale") +
                   QStringLiteral(" e il condizionamento'. Per ulteriori informazioni si consiglia di consultare l'Help in linea.")));
    }
    fz->addRow(fraPompaC);
    // List 0 holds the building recommendations and list 1 the plant ones; LvwFunz maps them to
    // RACC_ED and RACC_IM.
    const char* const titoli[2] = {"Raccomandazioni - Sistema Edificio", "Raccomandazioni - Sistema Impianto"};
    for (int i = 0; i < 2; ++i) {
        auto* g = new QGroupBox(QString::fromUtf8(titoli[i]), fraZona);
        auto* r = new QHBoxLayout(g);
        lvwForm[i] = new ctrl::Lista(g);
        lvwForm[i]->setObjectName(QStringLiteral("lvwForm%1").arg(i));
        lvwForm[i]->ImpostaRigaIntera(true);
        ColonnePiem11(*lvwForm[i], QStringLiteral("RT_Raccom"), m_s);
        auto* funzioni = new QPushButton(QStringLiteral("Funzioni"), g);
        // The buttons are named cmdForm5 and cmdForm6 after their lists.
        funzioni->setObjectName(QStringLiteral("cmdForm%1").arg(5 + i));
        r->addWidget(lvwForm[i], 1);
        r->addWidget(funzioni);
        fz->addRow(g);
        CollegaListaRelazione(*this, *lvwForm[i]);
        connect(funzioni, &QPushButton::clicked, this, [this, i, funzioni] {
            // The popup offers the functions "NME", knowing whether a row is selected. An empty
            // answer means nothing was picked and nothing runs.
            const QString lettera = PopupFunz(funzioni, QStringLiteral("NME"), lvwForm[i]->ElementoSelezionato() >= 0);
            if (!lettera.isEmpty()) LvwFunz(*lvwForm[i], lettera);
        });
    }
    col->addStretch(1);
    // The tabs are connected before ShowItem, which builds them and shows the tab the job stored.
    CollegaSchede();
    ShowItem();
}

frmChPagR01Att::~frmChPagR01Att() = default;

// The lock lives only in the box's own locked flag; the page keeps no separate copy of it.
bool frmChPagR01Att::MillesimiBloccati() const { return txt.value(QStringLiteral("DatiMill"))->locked(); }

void frmChPagR01Att::BloccaMillesimi(bool blocca) {
    txt.value(QStringLiteral("DatiMill"))->setLocked(blocca);
    cmdForm[1]->setChecked(!blocca);
    // The button text names what the next click does: "Sblocca" while locked, "Blocca" while
    // unlocked.
    cmdForm[1]->setText(blocca ? QStringLiteral("Sblocca") : QStringLiteral("Blocca"));
    // Locking again replaces any typed value with the stored one through SetMill; unlocking leaves
    // the box as it is.
    if (blocca) SetMill();
}

// Does nothing without an open job or while the box is unlocked, so typed thousandths are never
// overwritten.
void frmChPagR01Att::SetMill() {
    db::Database* lavoro = m_s.Lavoro();
    if (!lavoro || !MillesimiBloccati()) return;
    // The thousandths are written for the zone shown. Results are read again only when something
    // was written, and the document is marked as changed only in that case.
    const EsitoMillesimi e = bv::SetMill(*lavoro, m_idZona);
    if (e.scritti) RiletturaDopoScrittura();
    if (!e.errore.isEmpty()) ui::Messaggio(e.errore, QLatin1Char('x'));
    if (e.scritti)
        if (clsBvDoc* doc = m_s.App.CurrClsDoc()) doc->Update = true;
    // The box shows what is stored (empty once cleared: a failure leaves the typed value shown)
    // and, empty, the share of the calculation the documents take.
    const bool prima = m_caricando;
    // The previous loading state is restored, not cleared, because SetMill can run while a load is
    // still under way.
    m_caricando = true;
    if (const std::optional<ZonaAttestatoPiem> z = LeggiZonaAttestatoPiem(*lavoro, m_idZona))
        txt.value(QStringLiteral("DatiMill"))->SetValue(z->millesimi ? QVariant(*z->millesimi) : QVariant());
    m_caricando = prima;
    // The placeholder and EP are refreshed after the box, since both depend on the zone's stored
    // thousandths.
    mostraMillesimiCalcolati();
    mostraEP();
}

void frmChPagR01Att::mostraMillesimiCalcolati() {
    db::Database* lavoro = m_s.Lavoro();
    campi::ubvText* campo = txt.value(QStringLiteral("DatiMill"));
    // With no zone read, no job or no valid zone id, the placeholder is removed instead of showing
    // another zone's value.
    if (!m_zonaLetta || !lavoro || m_idZona <= 0) {
        campo->Editor()->setPlaceholderText(QString());
        return;
    }
    const risultati::LavoroCalcolato* calcolato = Calcolato();
    const std::optional<double> v = calcolato ? calcolato->Millesimi(m_idZona, std::nullopt).valore : std::nullopt;
    // For example, a computed 123.456 shows as the hint "123.46". A missing calculation or value
    // shows NonDisponibile().
    campo->Editor()->setPlaceholderText(v ? FormattaNumero(*v, QStringLiteral("0.00")) : NonDisponibile());
}

// The order matters: building fields, then the tabs (which show the stored tab), then the
// certifier row and the lock. Loading ends before MostraScheda shows the tab, and m_updated is
// cleared last so that reading the job counts as no edit.
void frmChPagR01Att::ShowItem() {
    m_caricando = true;
    db::Database* lavoro = m_s.Lavoro();
    const EdificioAttestatoPiem e = lavoro ? LeggiEdificioAttestatoPiem(*lavoro) : EdificioAttestatoPiem();
    txt.value(QStringLiteral("Costruttore"))->SetText(e.costruttore);
    txt.value(QStringLiteral("NumCertificatore"))->SetText(e.numeroCertificatore);
    txt.value(QStringLiteral("LuogoCert"))->SetText(e.luogoCertificato);
    txt.value(QStringLiteral("DataCert"))->SetValue(ValoreData(e.dataCertificato));
    txt.value(QStringLiteral("DataCertExp"))->SetValue(ValoreData(e.scadenzaCertificato));
    CreaSchedeLavoro(e.schedaScelta);
    if (lavoro) {
        // The empty certifier row is added again at every opening of a job that has none: only
        // viewing the page leaves an unchanged job unchanged.
        const auto aggiungi = [&] {
            bool aggiunta = false;
            if (const QString errore = AssicuraCertificatorePiem(*lavoro, &aggiunta); !errore.isEmpty())
                ui::Messaggio(QStringLiteral("Errore scrittura dati.\r\n") + errore, QLatin1Char('x'));
            return aggiunta;
        };
        // With a document open, the write goes through its ScriviDerivati, which receives whether
        // a row was added; without one the row is added directly.
        if (clsBvDoc* doc = m_s.App.CurrClsDoc()) doc->ScriviDerivati(aggiungi);
        else aggiungi();
    }
    // The lock of the thousandths: locked unless the job keeps them typed.
    const bool bloccati = m_s.JobData(QStringLiteral("AbilMill")).toInt() == 0;
    txt.value(QStringLiteral("DatiMill"))->setLocked(bloccati);
    cmdForm[1]->setChecked(!bloccati);
    cmdForm[1]->setText(bloccati ? QStringLiteral("Sblocca") : QStringLiteral("Blocca"));
    m_caricando = false;
    MostraScheda();
    // Locked thousandths are recomputed at opening only on the zones tab with a centralized plant,
    // the only case where the box is shown.
    if (bloccati && SchedaZone() && m_s.Dati.ImpiantoCentralizzato) SetMill();
    riempiListe();
    m_updated = false;
}

void frmChPagR01Att::MostraControlliScheda(bool zone) {
    // The copy command belongs to the zones tab. The thousandths controls also need a centralized
    // plant.
    const bool mill = zone && m_s.Dati.ImpiantoCentralizzato;
    cmdForm[0]->setVisible(zone);
    cmdForm[1]->setVisible(mill);
    lblMill->setVisible(mill);
    txt.value(QStringLiteral("DatiMill"))->setVisible(mill);
    picTip[0]->setVisible(mill);
}

void frmChPagR01Att::ShowZona(long idZona) {
    // Loading is flagged so that field signals do not recompute EP halfway through filling the
    // fields.
    m_caricando = true;
    m_idZona = idZona;
    db::Database* lavoro = m_s.Lavoro();
    if (SchedaZone()) MostraZonaScelta(cboZona, txtDescrizione, lavoro, idZona);
    const std::optional<ZonaAttestatoPiem> z = lavoro ? LeggiZonaAttestatoPiem(*lavoro, idZona) : std::nullopt;
    m_zonaLetta = z.has_value();
    // Everything is shown again from nothing: a zone without its row shows nothing of another.
    const ZonaAttestatoPiem v = z.value_or(ZonaAttestatoPiem());
    // Each key is looked up in both the text fields and the combos, and is filled wherever it is
    // found; the combo keys get their value as edit text.
    const QHash<QString, QString> testi = {
        {QStringLiteral("NL_CR_Codice"), v.codice},       {QStringLiteral("DatiAnnoC"), v.annoCostruzione},
        {QStringLiteral("DatiPiano"), v.piano},           {QStringLiteral("NL_RT_TotPiani"), v.totalePiani},
        {QStringLiteral("NL_RT_Catasto"), v.catasto},     {QStringLiteral("NL_CR_TipoEd"), v.tipologia},
        {QStringLiteral("NL_RT_Motivo"), v.motivo},       {QStringLiteral("NL_RT_Obblighi"), v.obblighi}};
    for (auto it = testi.begin(); it != testi.end(); ++it) {
        if (campi::ubvText* t = txt.value(it.key())) t->SetText(it.value());
        if (QComboBox* c = cbo.value(it.key())) c->setEditText(it.value());
    }
    txt.value(QStringLiteral("DatiMill"))->SetValue(v.millesimi ? QVariant(*v.millesimi) : QVariant());
    mostraMillesimiCalcolati();
    txt.value(QStringLiteral("NL_RT_DataAbil"))->SetValue(v.dataAbilitativo.isValid() ? QVariant(v.dataAbilitativo) : QVariant());
    txt.value(QStringLiteral("NL_PrestRagg"))
        ->SetValue(v.prestazioneRaggiungibile ? QVariant(*v.prestazioneRaggiungibile) : QVariant());
    // The pump frame is shown only for a zone that was read and whose generatore equals 3.
    const bool pompa = m_zonaLetta && v.generatore == 3;
    fraPompaC->setVisible(pompa);
    if (pompa && lavoro) {
        const int riga = TipoPompaCalore(idZona, v.limitePompa ? QVariant(*v.limitePompa) : QVariant(), *lavoro);
        // An index past the end of the list leaves no selection. For example, row 5 with four
        // entries gives -1.
        cboPompa->setCurrentIndex(riga < cboPompa->count() ? riga : -1);
    } else {
        // Without the pump frame, the combo still shows the stored limit when it fits the list, so
        // saving keeps it.
        cboPompa->setCurrentIndex(v.limitePompa && *v.limitePompa < cboPompa->count() ? *v.limitePompa : -1);
    }
    MostraZonaLetta(fraZona);
    const risultati::LavoroCalcolato* calcolato = Calcolato();
    // Without calculated results, both unit labels fall back to "kWh/m²".
    const QString unita = calcolato ? CaricaEnergiaZona(*calcolato, idZona).UnitaEP() : QStringLiteral("kWh/m²");
    lblUM[0]->setText(unita);
    lblUM[1]->setText(unita);
    m_caricando = false;
    mostraEP();
    riempiListe();
    // The zone is marked unchanged only after all the loading signals have passed.
    m_zonaCambiata = false;
}

void frmChPagR01Att::mostraEP() {
    // The figures at the reference municipality with the thousandths as typed; without a known
    // index there is no class, never one of missing values.
    std::optional<double> ep;
    QString classe = NonDisponibile();
    if (const risultati::LavoroCalcolato* calcolato = m_zonaLetta ? Calcolato() : nullptr) {
        // The box's thousandths, when they are a number, go into the calculation, so a typed value
        // changes EP and the class before it is saved.
        const EnergiaZona e = CaricaEnergiaZona(*calcolato, m_idZona, FonteEnergia::ComuneRiferimento,
                                                db::NumeroNoto(txt.value(QStringLiteral("DatiMill"))->Value()));
        ep = e.EP;
        classe = ClassePiemonteZona(e).Testo();
    }
    txtEP->setText(ep ? FormattaNumero(*ep, QStringLiteral("0.00")) : NonDisponibile());
    // The class label shows NonDisponibile() when no zone was read or no results exist.
    lblClasse->setText(classe);
}

ZonaAttestatoPiem frmChPagR01Att::zonaDaCampi() const {
    ZonaAttestatoPiem z;
    using Z = ZonaAttestatoPiem;
    z.millesimi = NumeroCampo("DatiMill");
    LeggiTesti(z, {{&Z::codice, "NL_CR_Codice"}, {&Z::annoCostruzione, "DatiAnnoC"}, {&Z::piano, "DatiPiano"},
                   {&Z::totalePiani, "NL_RT_TotPiani"}, {&Z::catasto, "NL_RT_Catasto"}, {&Z::tipologia, "NL_CR_TipoEd"},
                   {&Z::motivo, "NL_RT_Motivo"}, {&Z::obblighi, "NL_RT_Obblighi"}});
    z.dataAbilitativo = DataCampo("NL_RT_DataAbil");
    z.prestazioneRaggiungibile = NumeroCampo("NL_PrestRagg");
    // With no selection the limit stays unset and is not stored as -1.
    if (cboPompa->currentIndex() >= 0) z.limitePompa = cboPompa->currentIndex();
    return z;
}

bool frmChPagR01Att::SaveZona(long idZona) {
    // The zone record is built from the fields at write time, so it holds whatever is on screen.
    return ScriviZona([&](db::Database& lavoro) { return ScriviZonaAttestatoPiem(lavoro, idZona, zonaDaCampi()); });
}

QString frmChPagR01Att::CopiaInZone(const QList<long>& zone) {
    db::Database* lavoro = m_s.Lavoro();
    // With no job or no zone read, nothing is copied and no error is reported.
    if (!lavoro || !m_zonaLetta) return QString();
    // The current zone is saved first, so its stored recommendations, which are copied below,
    // match the page.
    if (!SaveZona(m_idZona)) return QStringLiteral("Errore copia dati ");
    ZonaAttestatoPiem valori = zonaDaCampi();
    QStringList errori;
    for (long id : zone) {
        // The source zone may be in the list; it is skipped.
        if (id == m_idZona) continue;
        // The fields and the recommendations of one zone go together or not at all.
        db::Transazione t(*lavoro);
        QString e = t.Attiva() ? QString() : t.Errore();
        if (e.isEmpty()) {
            // The thousandths are each zone's own.
            ZonaAttestatoPiem z = valori;
            if (const std::optional<ZonaAttestatoPiem> dest = LeggiZonaAttestatoPiem(*lavoro, id)) z.millesimi = dest->millesimi;
            else e = QStringLiteral("Zona senza dati di calcolo.");
            if (e.isEmpty()) e = ScriviZonaAttestatoPiem(*lavoro, id, z);
            if (e.isEmpty()) e = CopiaRaccomandazioniPiem(*lavoro, id, m_idZona);
            if (e.isEmpty()) e = t.Conferma();
            else t.Annulla();
        }
        // Each failing zone adds its own block to the message, naming its id; the zones that
        // succeeded stay written.
        if (!e.isEmpty()) errori << QStringLiteral("Errore copia dati (zona con ID %1)\r\n").arg(id) + e;
    }
    RiletturaDopoScrittura();
    // The document is marked as changed when the list holds more entries than errors, that is,
    // when at least one zone may have been written.
    if (errori.size() < zone.size())
        if (clsBvDoc* doc = m_s.App.CurrClsDoc()) doc->Update = true;
    // Locked thousandths are recomputed, since the copy can change what the zones share.
    if (MillesimiBloccati() && SchedaZone() && m_s.Dati.ImpiantoCentralizzato) SetMill();
    return errori.join(QStringLiteral("\r\n"));
}

bool frmChPagR01Att::SaveItem() {
    EdificioAttestatoPiem e;
    e.costruttore = txt.value(QStringLiteral("Costruttore"))->Text();
    e.numeroCertificatore = txt.value(QStringLiteral("NumCertificatore"))->Text();
    e.luogoCertificato = txt.value(QStringLiteral("LuogoCert"))->Text();
    e.dataCertificato = DataCampo("DataCert");
    e.scadenzaCertificato = DataCampo("DataCertExp");
    // The open tab is stored as 2 for zones and 1 for the building; ShowItem passes it back to
    // CreaSchedeLavoro.
    e.schedaScelta = SchedaZone() ? 2 : 1;
    const bool salvata = SalvaConZona([&](db::Database& lavoro) {
        if (const QString errore = ScriviEdificioAttestatoPiem(lavoro, e); !errore.isEmpty())
            return QStringLiteral("Errore scrittura dati.\r\n") + errore;
        RigaRelazione calcoli(QStringLiteral("Calcoli"), QString(), QVariant());
        // Stored as the inverse of the lock, 0 when locked and 1 when unlocked, matching how
        // ShowItem reads AbilMill.
        calcoli.ImpostaIntero(QStringLiteral("AbilMill"), MillesimiBloccati() ? 0 : 1);
        if (const QString errore = SalvaRiga(lavoro, calcoli); !errore.isEmpty())
            return QStringLiteral("Errore scrittura calcoli.\r\n") + errore;
        return QString();
    });
    // The general data (the lock of the thousandths among them) as now stored.
    if (salvata)
        if (clsBvDoc* doc = m_s.App.CurrClsDoc()) {
            // The document reloads its general data only after a successful save, so it holds the
            // lock just stored.
            doc->LoadDB(clsBvDoc::SqlDatiGenerali());
            doc->Update = true;
        }
    return salvata;
}

QStringList frmChPagR01Att::CheckMill() {
    // Shows the warnings ControllaMillesimi finds in the calculated results and returns them.
    return MostraAvvisiMillesimi([](const risultati::LavoroCalcolato& c) { return ControllaMillesimi(c); });
}

bool frmChPagR01Att::ClimaRiferimentoPronto(db::Database& lavoro) {
    ArchiviClima archivi;
    // Only open archives are passed; a closed one counts as missing.
    archivi.Clima = m_s.App.conClima.Aperto() ? &m_s.App.conClima : nullptr;
    archivi.Config = m_s.App.Config.Aperto() ? &m_s.App.Config : nullptr;
    archivi.Utente = m_s.App.conUsFile.Aperto() ? &m_s.App.conUsFile : nullptr;
    ClimaComune c = ClimaPerComune(lavoro, archivi, ComuneRiferimentoPiem, QStringLiteral("TO"));
    if (c.Esito == ClimaComune::Pronto) return true;
    // Without a user archive there is nowhere to keep an imported climate, so nothing is offered
    // and the page only reports the failure.
    if (c.Esito == ClimaComune::ComuneNonTrovato || !archivi.Utente) {
        ui::Messaggio(NonEseguitoPiem(c.Messaggio.isEmpty() ? QStringLiteral("Errore lettura dati climatici.") : c.Messaggio),
                      QLatin1Char('!'));
        return false;
    }
    // Given once from a weather file of TORINO, kept in the user archive for later jobs.
    const QString domanda =
        QStringLiteral("La classe energetica del Piemonte si calcola con il clima di TORINO, comune di riferimento.\r\n") +
        c.Messaggio +
        QStringLiteral("\r\n\r\nImportarli ora da un file climatico di TORINO (EPW o PVGIS)? Saranno conservati nell'archivio "
                       "Utente per questo e per i lavori successivi.");
    if (ui::Domanda(domanda, ui::Pulsanti::OkAnnulla, QLatin1Char('?')) == ui::Ok) {
        const EsitoImportaClima importato = ImportaClimaComune(archivi, ComuneRiferimentoPiem, QStringLiteral("TO"), window());
        // A step that failed has told why.
        if (importato == EsitoImportaClima::Fallito) return false;
        // Only a kept import is looked up again; any other outcome, or a cancelled question, ends
        // in the message below.
        if (importato == EsitoImportaClima::Conservato) {
            c = ClimaPerComune(lavoro, archivi, ComuneRiferimentoPiem, QStringLiteral("TO"));
            if (c.Esito == ClimaComune::Pronto) return true;
        }
    }
    // The explanation is added to the lookup's own message; the job has not been touched at this
    // point.
    ui::Messaggio(NonEseguitoPiem(c.Messaggio + QStringLiteral("\r\nSenza i dati climatici di TORINO la classe energetica non si "
                                                               "calcola e resta \"n.d.\" dove non è già stata calcolata. "
                                                               "Il lavoro non è stato modificato.")),
                  QLatin1Char('!'));
    return false;
}

void frmChPagR01Att::UpdateTORINO() {
    db::Database* lavoro = m_s.Lavoro();
    // Nothing happens without a job or an engine.
    if (!lavoro || !m_calcolo) return;
    const bool giaRiferimento = GiaComuneRiferimentoPiem(*lavoro);
    // Without the calculation program nothing is saved or computed, unless the job is already
    // at the reference municipality, whose stored results are only copied: the user is told why.
    if (QString motivo; !giaRiferimento && !m_calcolo->Disponibile(motivo)) {
        ui::Messaggio(NonEseguitoPiem(motivo), QLatin1Char('!'));
        return;
    }
    // The button stays disabled while the command runs, and Riabilita turns it back on at every
    // return below.
    cmdForm[2]->setEnabled(false);
    struct Riabilita {
        QPushButton* b;
        ~Riabilita() { b->setEnabled(true); }
    } riabilita{cmdForm[2]};
    // The page is written first, as the calculation reads the stored data.
    if (m_updated && !SaveItem()) return;
    // Taken before the calculation, so that unsaved changes made earlier still count when the flag
    // is set again below.
    const bool aggiornato = m_s.App.CurrClsDoc() && m_s.App.CurrClsDoc()->Update;
    // The move goes through the climate window, TORINO's climate from the archives (asked for
    // once when they lack it).
    std::unique_ptr<frmS10DatiClima> clima;
    std::unique_ptr<CambioComune> cambioFinestra;
    CambioComuneNonNecessario nessunCambio;
    // A move given through m_cambio is used for every job. Otherwise a job already at the
    // reference gets the refusing move, since it should never be moved.
    CambioComune* cambio = m_cambio ? m_cambio : &nessunCambio;
    // The climate is checked before the window is opened; a missing climate stops the command with
    // nothing computed.
    if (!giaRiferimento && !m_cambio) {
        if (!ClimaRiferimentoPronto(*lavoro)) return;
        clima = std::make_unique<frmS10DatiClima>(m_s.App, this);
        // The window works without ever appearing on screen.
        clima->setAttribute(Qt::WA_DontShowOnScreen);
        // The window is opened on the current job before the move can use it.
        clima->OpenItem();
        cambioFinestra = std::make_unique<CambioComuneFinestra>(*clima);
        cambio = cambioFinestra.get();
    }
    // Progress is shown only when the top window can show steps; the callback tolerates a null
    // pointer.
    auto* finestra = dynamic_cast<PassiPagina*>(window());
    EsitoClassePiem esito;
    {
        ui::CursoreAttesa attesa;
        esito = CalcolaClasseRiferimentoPiem(*lavoro, m_s.Dati.ImpiantoCentralizzato, *m_calcolo, *cambio,
                                             [finestra](int numero, int passi, const QString& testo) {
                                                 if (finestra) finestra->MostraPasso(numero, passi, testo);
                                             });
        // The step display is closed while the wait cursor is still up.
        if (finestra) finestra->FinePassi();
    }
    // The results at the reference are read again with the page's figures.
    RiletturaDopoScrittura();
    // The hidden window is released once the calculation has finished.
    clima.reset();
    if (clsBvDoc* doc = m_s.App.CurrClsDoc()) {
        // The move is undone in the job, computed or not: what the program holds of the job in
        // memory (the general data, the site shown, the climate of the structures) is read
        // again from the job as it is.
        if (!giaRiferimento) doc->MostraDatiGenerali();
        // Only the reference results are new; a command that wrote nothing leaves the job as
        // unchanged as it found it.
        doc->Update = esito.calcolato || aggiornato;
    }
    // Only a failed calculation is reported, with the text the calculation returned.
    if (!esito.calcolato) ui::Messaggio(esito.messaggio, QLatin1Char('!'));
    // The session data is loaded again and the current zone shown again, so that EP and the class
    // reflect the new results.
    m_s.Carica();
    ShowZona(m_idZona);
}

// Yields the range of zones to print, or nullopt when printing must not go ahead. The building tab
// gives {0, 0}.
std::optional<std::pair<int, int>> frmChPagR01Att::IntervalloDocumento() {
    db::Database* lavoro = m_s.Lavoro();
    if (!lavoro) return std::nullopt;
    // Pending edits are saved first; if saving fails, the print is cancelled with a message.
    if (m_updated && !SaveItem()) {
        ui::Messaggio(QStringLiteral("I dati della pagina non sono stati salvati: stampa annullata."), QLatin1Char('x'));
        return std::nullopt;
    }
    std::pair<int, int> zone{0, 0};
    if (SchedaZone()) {
        // The thousandths warnings are shown before the range is asked, but they do not stop the
        // print.
        if (m_s.Dati.ImpiantoCentralizzato) CheckMill();
        const std::optional<std::pair<int, int>> intervallo =
            SceltaIntervalloStampa ? SceltaIntervalloStampa()
                                   : ChiediIntervalloZone(*lavoro, m_s.App.Config.Aperto() ? &m_s.App.Config : nullptr, window());
        if (!intervallo) return std::nullopt;
        zone = *intervallo;
    }
    // The session is reloaded so the document is built from the stored data.
    m_s.Carica();
    return zone;
}

void frmChPagR01Att::StampaAttestato() {
    if (const auto zone = IntervalloDocumento()) RtfAttCert_Piem(m_s, zone->first, zone->second, {}, this);
}

void frmChPagR01Att::StampaOnLine() {
    if (const auto zone = IntervalloDocumento()) RtfOnLine_Piem(m_s, zone->first, zone->second, {}, this);
}

// Each list is filled on its own; a query that throws ErroreRun empties only that list.
void frmChPagR01Att::riempiListe() {
    ctrl::clsCtrl riempimento;
    for (int i = 0; i < 3; ++i) {
        if (!lvwForm[i]) continue;
        try {
            if (i == 2) {
                // The certifier list comes from the job's CR_Certif row, and the recommendation
                // lists from the queries for their index and the zone shown.
                riempimento.RiempiLista(*lvwForm[2], SqlListaProfessionisti(QStringLiteral("CR_Certif")), m_s.Lavoro(), QString(),
                                        QStringLiteral("x"), 1, QStringLiteral("\\"));
                // The certifier's list offers only "Modifica": its row stands selected, so that
                // "Funzioni" and Enter reach it without a click.
                lvwForm[2]->SelezionaElemento(0);
            } else
                riempimento.RiempiLista(*lvwForm[i], SqlRaccomandazioniPiem(i, m_idZona), m_s.Lavoro(), QString(),
                                        QStringLiteral("x"), 1);
        } catch (const ErroreRun&) {
            lvwForm[i]->Svuota();
        }
    }
}

void frmChPagR01Att::LvwFunz(ctrl::Lista& lista, const QString& lettera) {
    if (&lista == lvwForm[2]) {
        // The certifier list works on CR_Certif with no zone; the recommendations pass the zone
        // shown.
        LvwFunzRT(m_s, lista, lettera, QStringLiteral("CR_Certif"));
        if (lista.ElementoSelezionato() < 0) lista.SelezionaElemento(0);  // read again after a change
    } else LvwFunzRT(m_s, lista, lettera, &lista == lvwForm[0] ? QStringLiteral("RACC_ED") : QStringLiteral("RACC_IM"), m_idZona);
}

} // namespace bv
