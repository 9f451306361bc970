// The structure editor: building the window, the events of its fields, boxes, options and
// tabs. Loading, checking, saving and the calculation are in frmI21StrDati.cpp, the archive
// functions in frmI21StrArchivio.cpp.
//
// The numbered controls are named by the constants beside the class (frmI21Str.h):
// CampiStruttura for the fields txtForm, CaselleStruttura for the check boxes chkForm, and so
// on.

#include "envelope/forms/frmI21Str.h"

#include "envelope/UmiditaInterna.h"
#include "platform/archivi/ArchivioComponenti.h"
#include "platform/campi/ubvText.h"
#include "platform/controls/ubvBar.h"
#include "platform/strati/ubvStrati.h"
#include "platform/ui/forms/Immagini.h"
#include "platform/ui/Ui.h"
#include "envelope/ListeStruttura.h"
#include "envelope/VtiClimaLavoro.h"
#include "envelope/forms/frmS21TSpr5.h"
#include "envelope/modVTI.h"
#include "metodo/FattoreB.h"
#include "shell/Programma.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"
#include "shell/modBvMain.h"
#include "platform/controls/Schede.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace bv {

namespace {

using campi::ubvText;

// The b-factor temperature needs the job's inside and adopted outside temperatures.
QString MessaggioTemperatureMancanti(bool interna, bool esterna) {
    QString m = QStringLiteral("Attenzione!\rLa temperatura non può essere calcolata:");
    if (esterna)
        m += QStringLiteral("\rmanca la temperatura esterna adottata del lavoro (scegliere il comune nei dati climatici)");
    if (interna) m += QStringLiteral("\rmanca la temperatura interna del lavoro (inserirla nei dati generali)");
    return m;
}

struct DefCampo {
    int indice;
    int tipo;            // ubvText control type
    const char* formato;
};

// Type and pattern of every numbered field.
const DefCampo DefinizioniCampi[] = {
    {CampiStruttura::TipoStr, ubvText::Testo, ""},
    {CampiStruttura::TipoTrasm, ubvText::Testo, ""},
    {CampiStruttura::DescrTrasm, ubvText::Testo, ""},
    {CampiStruttura::StratiCodice, ubvText::Testo, ""},
    {CampiStruttura::StratiDescr, ubvText::Testo, ""},
    {CampiStruttura::StratiTrasm, ubvText::Testo, ""},
    {CampiStruttura::StratiDescrTrasm, ubvText::Testo, ""},
    {CampiStruttura::RisultatiCodice, ubvText::Testo, ""},
    {CampiStruttura::RisultatiDescr, ubvText::Testo, ""},
    {CampiStruttura::RisultatiTrasm, ubvText::Testo, ""},
    {CampiStruttura::RisultatiDescrTrasm, ubvText::Testo, ""},
    {CampiStruttura::TempEsterna, ubvText::Decimale, "0.0#"},
    {CampiStruttura::Inclinazione, ubvText::Decimale, "0"},
    {CampiStruttura::TempAttiguo, ubvText::Decimale, "0.0#"},
    {CampiStruttura::SuperficieDefault, ubvText::Decimale, "0.00"},
    {CampiStruttura::Upot_O, ubvText::Decimale, "0.000"},
    {CampiStruttura::TempOutEnEst, ubvText::Decimale, "0.0#"},
    {CampiStruttura::Uccr_O, ubvText::Decimale, "0.000"},
    {CampiStruttura::Spessore, ubvText::Decimale, "0"},
    {CampiStruttura::MassaAreica, ubvText::Decimale, "0"},
    {CampiStruttura::TempEstVTI, ubvText::Decimale, "0.0"},
    {CampiStruttura::UmiditaRelVTI, ubvText::Decimale, "0"},
    {CampiStruttura::UmiditaCost, ubvText::Decimale, "0"},
    {CampiStruttura::ClasseConcVap, ubvText::Decimale, "0.000"},
    {CampiStruttura::PortataVap, ubvText::Decimale, "0.000"},
    {CampiStruttura::VolumeVap, ubvText::Decimale, "0.00"},
    {CampiStruttura::RicambioCost, ubvText::Decimale, "0.0"},
    {CampiStruttura::RicambioVar, ubvText::Decimale, "0.00"},
    {CampiStruttura::ResSupInterna, ubvText::Decimale, "0.00"},
    {CampiStruttura::ResSupEsterna, ubvText::Decimale, "0.00"},
    {CampiStruttura::TempInterna, ubvText::Decimale, "0"},
    {CampiStruttura::UmiditaRelAmm, ubvText::Decimale, "0"},
    {CampiStruttura::Upotenza, ubvText::Decimale, "0.000"},
    {CampiStruttura::TrasmPeriodica, ubvText::Decimale, "0.000"},
    {CampiStruttura::Uccr, ubvText::Decimale, "0.000"},
    {CampiStruttura::SpessoreTotale, ubvText::Decimale, "0"},
    {CampiStruttura::Permeanza, ubvText::Decimale, "0.000"},
    {CampiStruttura::ResSupInt_P, ubvText::Decimale, "0.000"},
    {CampiStruttura::FattoreAttenuazione, ubvText::Decimale, "0.000"},
    {CampiStruttura::ResSupInt_C, ubvText::Decimale, "0.000"},
    {CampiStruttura::ResSupEst_P, ubvText::Decimale, "0.000"},
    {CampiStruttura::Sfasamento, ubvText::Decimale, "0.000"},
    {CampiStruttura::ResSupEst_C, ubvText::Decimale, "0.000"},
    {CampiStruttura::MassaNoInt, ubvText::Decimale, "0"},
    {CampiStruttura::MassaMinima, ubvText::Decimale, "0"},
    {CampiStruttura::MeseCritico, ubvText::Testo, ""},
    {CampiStruttura::FattoreRichiesto, ubvText::Decimale, "0.000"},
    {CampiStruttura::FattoreComponente, ubvText::Decimale, "0.000"},
    {CampiStruttura::CondensaMassima, ubvText::Decimale, "0"},
    {CampiStruttura::QammUtente, ubvText::Decimale, "0"},
    {CampiStruttura::QammRifer, ubvText::Testo, ""},
    {CampiStruttura::Evaporazione, ubvText::Testo, ""},
    {CampiStruttura::YieMassima, ubvText::Decimale, "0.000"},
    {CampiStruttura::EsitoVerifica, ubvText::Testo, ""},
    {CampiStruttura::Perimetro, ubvText::Decimale, "0.00"},
    {CampiStruttura::Spess_Perim, ubvText::Decimale, "0.000"},
    {CampiStruttura::Condut_Terreno, ubvText::Decimale, "0.00"},
    {CampiStruttura::Area, ubvText::Decimale, "0.00"},
    {CampiStruttura::Profondita, ubvText::Decimale, "0.000"},
    {CampiStruttura::CodiceM, ubvText::Intero, "0"},
    {CampiStruttura::Altezza, ubvText::Decimale, "0.000"},
    {CampiStruttura::Trasmittanza, ubvText::Decimale, "0.000"},
    {CampiStruttura::Area_Aperture, ubvText::Decimale, "0.000"},
    {CampiStruttura::Protezione_Vento, ubvText::Decimale, "0.00"},
    {CampiStruttura::Largh_Iso, ubvText::Decimale, "0.000"},
    {CampiStruttura::Spessore_Iso, ubvText::Decimale, "0.000"},
    {CampiStruttura::Condut_Iso, ubvText::Decimale, "0.000"},
    {CampiStruttura::Uvti, ubvText::Decimale, "0.000"},
    {CampiStruttura::Uvti_O, ubvText::Decimale, "0.000"},
    {CampiStruttura::Codice, ubvText::Intero, "0"},
    {CampiStruttura::MassaSuperficiale, ubvText::Decimale, "0"},
    {CampiStruttura::Limite2006, ubvText::Decimale, "0.000"},
    {CampiStruttura::Limite2008, ubvText::Decimale, "0.000"},
    {CampiStruttura::Limite2010, ubvText::Decimale, "0.000"},
    {CampiStruttura::YIE, ubvText::Decimale, "0.000"},
};

// Result fields: read-only. The results run from Upotenza to EsitoVerifica (but for the
// product's admissible condensate and its reference), then Uvti and the areal mass and limits
// shown; the kind, the boundary description and the headers of the other tabs are shown only.
bool CampoRisultato(int i) {
    using namespace CampiStruttura;
    return (i >= Upotenza && i <= EsitoVerifica && i != QammUtente && i != QammRifer) || i == Uvti ||
           (i >= MassaSuperficiale && i <= Limite2010) || i == TipoStr || i == DescrTrasm ||
           (i >= StratiCodice && i <= RisultatiDescrTrasm);
}

// A round picture of a verdict: green or red, a tick or a cross.
QPixmap ImmagineVerdetto(bool ok) {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setBrush(ok ? QColor(0, 170, 0) : QColor(210, 0, 0));
    g.setPen(Qt::NoPen);
    g.drawEllipse(1, 1, 14, 14);
    g.setPen(QPen(Qt::white, 2));
    if (ok) {
        g.drawLine(4, 8, 7, 11);
        g.drawLine(7, 11, 12, 5);
    } else {
        g.drawLine(5, 5, 11, 11);
        g.drawLine(11, 5, 5, 11);
    }
    return p;
}

QLabel* Suggerimento(QWidget* genitore) {
    auto* l = new QLabel(QStringLiteral("(?)"), genitore);
    l->setCursor(Qt::WhatsThisCursor);
    return l;
}

void Riga(QGridLayout* g, const QString& didascalia, QWidget* campo, const QString& unita = {}, QWidget* extra = nullptr) {
    const int r = g->rowCount();
    auto* etichetta = new QLabel(didascalia, g->parentWidget());
    g->addWidget(etichetta, r, 0);
    g->addWidget(campo, r, 1);
    if (!unita.isEmpty()) {
        auto* u = new QLabel(unita, g->parentWidget());
        g->addWidget(u, r, 2);
        campo->setProperty("unita", QVariant::fromValue<QObject*>(u));
    }
    if (extra) g->addWidget(extra, r, 3);
    etichetta->setBuddy(campo);
    campo->setProperty("etichetta", QVariant::fromValue<QObject*>(etichetta));
}

// The label placed beside a field by Riga.
QLabel* EtichettaDi(QWidget* campo) { return qobject_cast<QLabel*>(campo->property("etichetta").value<QObject*>()); }

// A field with its label and its unit.
void MostraConEtichetta(QWidget* campo, bool visibile) {
    campo->setVisible(visibile);
    if (QLabel* e = EtichettaDi(campo)) e->setVisible(visibile);
    if (auto* u = qobject_cast<QLabel*>(campo->property("unita").value<QObject*>())) u->setVisible(visibile);
}

} // namespace

frmI21Str::frmI21Str(clsBvMain& app, modVTI& motore, const QString& tipo, QWidget* parent)
    : EditoreLavoro(app, parent), m_motore(motore) {
    StrType = tipo.trimmed().toUpper().left(1);
    setObjectName(QStringLiteral("frmI21Str"));
    setWindowTitle(QStringLiteral("Struttura"));
    costruisci();
}

frmI21Str::~frmI21Str() {
    // Leaving the fields while the window is destroyed raises no event of the form.
    for (campi::ubvText* t : std::as_const(txtForm)) t->disconnect(this);
    for (QCheckBox* c : chkForm) c->disconnect(this);
    if (ctlStrati) ctlStrati->disconnect(this);
}

ubvText* frmI21Str::campo(int indice, QWidget* genitore, int tipo, const QString& formato) {
    auto* t = new ubvText(genitore);
    t->setObjectName(QStringLiteral("txtForm_%1").arg(indice));
    t->setControltype(tipo);
    if (!formato.isEmpty()) t->setFormato(formato);
    if (CampoRisultato(indice)) t->setLocked(true);
    txtForm.insert(indice, t);
    connect(t, &ubvText::Cambiato, this, [this, indice] { campoCambiato(indice); });
    connect(t, &ubvText::Uscita, this, [this, indice] { uscitaCampo(indice); });
    return t;
}

void frmI21Str::costruisci() {
    auto* principale = new QVBoxLayout(this);
    principale->setContentsMargins(4, 4, 4, 4);
    principale->addWidget(tlbItem());

    // Every numbered field exists from the start; the pages place them.
    auto* deposito = new QWidget(this);
    deposito->hide();
    for (const DefCampo& d : DefinizioniCampi) campo(d.indice, deposito, d.tipo, QString::fromLatin1(d.formato));
    txtForm[CampiStruttura::TipoTrasm]->setMaiuscolo(true);
    txtForm[CampiStruttura::TipoTrasm]->setMaxlength(1);
    txtForm[CampiStruttura::QammRifer]->setMaxlength(50);
    txtForm[CampiStruttura::Inclinazione]->ImpostaLimiti(0, 30000);
    txtForm[CampiStruttura::UmiditaCost]->ImpostaLimiti(0, 100);

    // Header: kind, number, description, boundary code.
    auto* testa = new QGroupBox(this);
    fraHeader = testa;
    auto* gt = new QGridLayout(testa);
    CreaCampiTestata(testa, 50);
    // Two digits are typed; a number of three (from an older job) is shown whole so that
    // it is refused by the check rather than cut.
    txtCodice->setMaxLength(3);
    cmdArchivio = new QToolButton(testa);
    cmdArchivio->setText(QStringLiteral("..."));
    cmdArchivio->setToolTip(QStringLiteral("Archivi"));
    txtForm[CampiStruttura::TipoStr]->setParent(testa);
    txtForm[CampiStruttura::TipoStr]->setMaximumWidth(40);
    txtForm[CampiStruttura::TipoTrasm]->setParent(testa);
    txtForm[CampiStruttura::TipoTrasm]->setMaximumWidth(60);
    txtForm[CampiStruttura::DescrTrasm]->setParent(testa);
    gt->addWidget(new QLabel(QStringLiteral("Struttura"), testa), 0, 0);
    gt->addWidget(txtForm[CampiStruttura::TipoStr], 0, 1);
    gt->addWidget(txtCodice, 0, 2);
    gt->addWidget(new QLabel(QStringLiteral("Descrizione"), testa), 0, 3);
    auto* descr = new QHBoxLayout;
    descr->setSpacing(0);
    descr->addWidget(txtDescr, 1);
    descr->addWidget(cmdArchivio);
    gt->addLayout(descr, 0, 4);
    gt->addWidget(new QLabel(QStringLiteral("Tipo di trasmissione"), testa), 1, 0);
    gt->addWidget(txtForm[CampiStruttura::TipoTrasm], 1, 1, 1, 2);
    gt->addWidget(txtForm[CampiStruttura::DescrTrasm], 1, 3, 1, 2);
    connect(txtCodice, &QLineEdit::textChanged, this, [this] {
        aggiornaIntestazione();
        if (m_inizializzato) SetUpdated(true);
    });
    connect(txtDescr, &QLineEdit::textChanged, this, [this] {
        aggiornaIntestazione();
        if (m_inizializzato) SetUpdated(true);
    });
    connect(cmdArchivio, &QToolButton::clicked, this, &frmI21Str::menuArchivio);

    tabMain = new QTabWidget(this);
    tabMain->setObjectName(QStringLiteral("tabMain"));
    const char* titoli[] = {"Dati generali", "Stratigrafia", "Risultati"};
    for (const char* t : titoli) {
        auto* pagina = new QWidget(tabMain);
        fraPagine << pagina;
        tabMain->addTab(pagina, QString::fromLatin1(t));
    }
    auto* paginaDati = new QWidget(fraPagine[SchedeStruttura::DatiGenerali]);
    auto* vd = new QVBoxLayout(fraPagine[SchedeStruttura::DatiGenerali]);
    vd->setContentsMargins(0, 0, 0, 0);
    vd->addWidget(testa);
    vd->addWidget(paginaDati, 1);
    costruisciDatiGenerali(paginaDati);
    costruisciStratigrafia(fraPagine[SchedeStruttura::Stratigrafia]);
    costruisciRisultati(fraPagine[SchedeStruttura::Risultati]);
    principale->addWidget(tabMain, 1);
    connect(tabMain, &QTabWidget::currentChanged, this, &frmI21Str::cambioScheda);

    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
    resize(900, 640);

    // Load, in the order of the window's start: first tab, lists, kind-dependent fields.
    tabMain->setCurrentIndex(SchedeStruttura::DatiGenerali);
    impostaListe();
    if (StrType == QLatin1String("P")) {
        MostraConEtichetta(txtForm[CampiStruttura::Inclinazione], false);
        txtForm[CampiStruttura::Inclinazione]->SetValue(0);
    } else if (StrType == QLatin1String("S")) {
        if (QLabel* e = EtichettaDi(txtForm[CampiStruttura::Inclinazione]))
            e->setText(QStringLiteral("Inclinazione rispetto all'orizzontale"));
    }
    if (StrType != QLatin1String("M")) {
        chkForm[CaselleStruttura::PortaOpaca]->hide();
        imgTip[Suggerimenti::PortaOpaca]->hide();
    }
    ctlStrati->setTipoStruttura(ctrl::ubvStrati::TipoDaCodice(StrType));
    fraEstiva->setVisible(DatoLavoro(m_app.CurrClsDoc(), QStringLiteral("Estivo"), 0).toInt() != 0);
    // The engine starts from the job's climate, wind and conductivity increases.
    if (clsBvDoc* doc = m_app.CurrClsDoc(); doc && doc->Conn()) VtiLoadClimaLavoro(*doc, m_app.conClima, m_motore);
    const DatiLavoroVti l = datiLavoro();
    m_motore.VtiRestart(l.Vento_Med, l.Magg_Isolanti, l.Magg_NonIsolanti);
    for (int i = 0; i < 9; ++i) imgTip[static_cast<std::size_t>(i)]->setToolTip(TestoSuggerimento(i));
    ArgomentoGuida = ArgomentoHelp(QStringLiteral("3"), QString()) + QStringLiteral("1");
    m_inizializzato = true;
}

void frmI21Str::costruisciDatiGenerali(QWidget* pagina) {
    auto* riga = new QHBoxLayout(pagina);
    riga->setContentsMargins(0, 0, 0, 0);
    auto* sinistra = new QVBoxLayout;
    riga->addLayout(sinistra, 1);

    costruisciCaselle(pagina);
    costruisciGenerali(pagina, sinistra);
    costruisciEstiva(pagina, sinistra);
    costruisciAttiguo(pagina, sinistra);
    costruisciTrasmNota(pagina, sinistra);
    sinistra->addStretch(1);

    // Sub-tabs: hygrothermal data and ground data.
    tabDati = new QTabWidget(pagina);
    tabDati->setObjectName(QStringLiteral("tabDati"));
    riga->addWidget(tabDati, 1);
    auto* vti = new QWidget(tabDati);
    auto* ground = new QWidget(tabDati);
    fraSchede << vti << ground;
    tabDati->addTab(vti, QStringLiteral("Dati termoigrometrici"));
    tabDati->addTab(ground, QStringLiteral("Dati per strutture controterra"));
    connect(tabDati, &QTabWidget::currentChanged, this, [this] { AbilitaTab(tabDati, fraSchede); });

    costruisciDatiVti(vti);
    costruisciGround(ground);

    for (int i = 0; i < 3; ++i)
        connect(cboForm[static_cast<std::size_t>(i)], &QComboBox::currentIndexChanged, this, [this, i] {
            if (m_inizializzato) SetUpdated(true);
            if (i == ScelteStruttura::Posizione_Iso) {
                fraIsolante->setEnabled(cboForm[ScelteStruttura::Posizione_Iso]->currentIndex() > 0);
                cliccaGround(tabOpz->currentIndex());
            }
        });
}

// The ten check boxes and the nine tip pictures, placed by the frames that follow.
void frmI21Str::costruisciCaselle(QWidget* pagina) {
    for (int i = 0; i < 10; ++i) {
        chkForm[static_cast<std::size_t>(i)] = new QCheckBox(pagina);
        chkForm[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("chkForm_%1").arg(i));
    }
    for (int i = 0; i < 9; ++i) {
        imgTip[static_cast<std::size_t>(i)] = Suggerimento(pagina);
        imgTip[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("imgTip_%1").arg(i));
    }
    chkForm[CaselleStruttura::TrasmNota]->setText(QStringLiteral("Trasmittanza nota"));
    chkForm[CaselleStruttura::VerificaVti]->setText(QStringLiteral("Verifica Termoigrometrica"));
    chkForm[CaselleStruttura::VerificaMassa]->setText(
        QStringLiteral("Verifica Massa superficiale e trasmittanza periodica"));
    chkForm[CaselleStruttura::Sottrarre]->setText(QStringLiteral("Superficie da sottrarre"));
    chkForm[CaselleStruttura::InOmbra]->setText(QStringLiteral("Struttura in ombra "));
    chkForm[CaselleStruttura::RicambioCostante]->setText(QStringLiteral("Ricambio d'aria costante"));
    chkForm[CaselleStruttura::QammProdotto]->setText(QStringLiteral("Default"));
    chkForm[CaselleStruttura::ChkEsiste]->setText(QStringLiteral("Struttura esistente"));
    chkForm[CaselleStruttura::TempAttiguoCost]->setText(QStringLiteral("Temperatura costante"));
    chkForm[CaselleStruttura::TempAttiguoCost]->hide(); // driven by the option pair "variabile" / "costante"
    chkForm[CaselleStruttura::PortaOpaca]->setText(QStringLiteral("Porta opaca"));
    for (int i = 0; i < 10; ++i)
        connect(chkForm[static_cast<std::size_t>(i)], &QCheckBox::toggled, this, [this, i] { cliccaCheck(i); });
}

// The frame of the general data: the outside temperature with the b-factor button, the
// inclination, the default area and the boxes of the structure.
void frmI21Str::costruisciGenerali(QWidget* pagina, QVBoxLayout* colonna) {
    using namespace CampiStruttura;
    auto* generali = new QGroupBox(QStringLiteral("Dati generali"), pagina);
    auto* gg = new QGridLayout(generali);
    cmdBtrx = new QPushButton(QStringLiteral("b"), generali);
    cmdBtrx->setObjectName(QStringLiteral("cmdBtrx"));
    cmdBtrx->setToolTip(QStringLiteral("Coefficiente di correzione b secondo UNI/TS 11300-1 - prospetto 5"));
    connect(cmdBtrx, &QPushButton::clicked, this, &frmI21Str::fattoreB);
    for (int i : {TempEsterna, Inclinazione, SuperficieDefault}) txtForm[i]->setParent(generali);
    Riga(gg, QStringLiteral("Temp. esterna per calcolo potenza invernale"), txtForm[TempEsterna], QStringLiteral("°C"), cmdBtrx);
    Riga(gg, QStringLiteral("Inclinazione rispetto alla verticale"), txtForm[Inclinazione], QStringLiteral("°"));
    Riga(gg, QStringLiteral("Superficie di default"), txtForm[SuperficieDefault], QStringLiteral("m²"));
    auto* caselle = new QGridLayout;
    caselle->addWidget(chkForm[CaselleStruttura::TrasmNota], 0, 0);
    caselle->addWidget(imgTip[Suggerimenti::TrasmNota], 0, 1);
    caselle->addWidget(chkForm[CaselleStruttura::Sottrarre], 1, 0);
    caselle->addWidget(chkForm[CaselleStruttura::ChkEsiste], 2, 0);
    caselle->addWidget(imgTip[Suggerimenti::StrutturaEsistente], 2, 1);
    caselle->addWidget(chkForm[CaselleStruttura::PortaOpaca], 3, 0);
    caselle->addWidget(imgTip[Suggerimenti::PortaOpaca], 3, 1);
    gg->addLayout(caselle, gg->rowCount(), 0, 1, 4);
    colonna->addWidget(generali);
}

// The frame of the summer power data, and the shade box below it.
void frmI21Str::costruisciEstiva(QWidget* pagina, QVBoxLayout* colonna) {
    fraEstiva = new QGroupBox(QStringLiteral("Dati per calcolo potenza estiva"), pagina);
    auto* ge = new QGridLayout(fraEstiva);
    const char* colori[] = {"Chiaro", "Medio", "Scuro", " "};
    cboForm[ScelteStruttura::Colore] = new QComboBox(fraEstiva);
    for (const char* c : colori) cboForm[ScelteStruttura::Colore]->addItem(QString::fromLatin1(c));
    cboForm[ScelteStruttura::ContributoInvEst] = new QComboBox(fraEstiva);
    cboForm[ScelteStruttura::ContributoInvEst]->addItems({QStringLiteral(" "), QStringLiteral("E"), QStringLiteral("I")});
    Riga(ge, QStringLiteral("Colore struttura"), cboForm[ScelteStruttura::Colore]);
    Riga(ge, QStringLiteral("Annulla contributo Invernale/Estivo"), cboForm[ScelteStruttura::ContributoInvEst]);
    colonna->addWidget(fraEstiva);
    // The shade box stands on its own above the adjacent-room frame: it is offered for walls
    // and ceilings toward the outside whether or not the summer frame is shown.
    chkForm[CaselleStruttura::InOmbra]->setParent(pagina);
    colonna->addWidget(chkForm[CaselleStruttura::InOmbra]);
}

// The frame of the adjacent room: variable or constant temperature, and the summer outside
// temperature.
void frmI21Str::costruisciAttiguo(QWidget* pagina, QVBoxLayout* colonna) {
    using namespace CampiStruttura;
    fraAttiguo = new QGroupBox(QStringLiteral("Locale attiguo"), pagina);
    auto* ga = new QGridLayout(fraAttiguo);
    optAttiguo[OpzioniAttiguo::Variabile] = new QRadioButton(QStringLiteral("variabile"), fraAttiguo);
    optAttiguo[OpzioniAttiguo::Costante] = new QRadioButton(QStringLiteral("costante"), fraAttiguo);
    auto* coppia = new QHBoxLayout;
    coppia->addWidget(optAttiguo[OpzioniAttiguo::Variabile]);
    coppia->addWidget(optAttiguo[OpzioniAttiguo::Costante]);
    ga->addLayout(coppia, 0, 0, 1, 3);
    for (int i : {TempAttiguo, TempOutEnEst}) txtForm[i]->setParent(fraAttiguo);
    Riga(ga, QStringLiteral("dT tra locale attiguo ed esterno"), txtForm[TempAttiguo], QStringLiteral("°C"));
    lblTempAttiguo = EtichettaDi(txtForm[TempAttiguo]);
    Riga(ga, QStringLiteral("Temp. esterna per calcolo energia estiva"), txtForm[TempOutEnEst], QStringLiteral("°C"));
    lblTOutEstiva[EtichetteTOutEstiva::Didascalia] = EtichettaDi(txtForm[TempOutEnEst]);
    lblTOutEstiva[EtichetteTOutEstiva::Unita] = qobject_cast<QLabel*>(ga->itemAtPosition(ga->rowCount() - 1, 2)->widget());
    for (int i = 0; i < 2; ++i)
        connect(optAttiguo[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool acceso) {
            if (acceso) chkForm[CaselleStruttura::TempAttiguoCost]->setChecked(i == OpzioniAttiguo::Costante);
        });
    colonna->addWidget(fraAttiguo);
}

// The frame of a known transmittance: the typed U values, thickness, mass and YIE.
void frmI21Str::costruisciTrasmNota(QWidget* pagina, QVBoxLayout* colonna) {
    using namespace CampiStruttura;
    fraTrasmNota = new QGroupBox(QStringLiteral("Caratteristiche della struttura"), pagina);
    auto* gn = new QGridLayout(fraTrasmNota);
    for (int i : {Upot_O, Uccr_O, Spessore, MassaAreica, YIE}) txtForm[i]->setParent(fraTrasmNota);
    Riga(gn, QStringLiteral("Trasmittanza U - Potenza"), txtForm[Upot_O], QStringLiteral("W/m²K"));
    Riga(gn, QStringLiteral("Trasmittanza U - Energia"), txtForm[Uccr_O], QStringLiteral("W/m²K"));
    Riga(gn, QStringLiteral("Spessore totale"), txtForm[Spessore], QStringLiteral("mm"));
    Riga(gn, QStringLiteral("Massa superficiale MS"), txtForm[MassaAreica], QStringLiteral("kg/m²"));
    Riga(gn, QStringLiteral("Trasmittanza periodica YIE"), txtForm[YIE], QStringLiteral("W/m²K"));
    colonna->addWidget(fraTrasmNota);
}

// The sub-tab of the hygrothermal data: the checks asked for, the surface resistances and
// temperatures, the outside conditions and the inside humidity.
void frmI21Str::costruisciDatiVti(QWidget* vti) {
    using namespace CampiStruttura;
    auto* vv = new QVBoxLayout(vti);
    auto* verifiche = new QGridLayout;
    verifiche->addWidget(chkForm[CaselleStruttura::VerificaVti], 0, 0);
    verifiche->addWidget(chkForm[CaselleStruttura::VerificaMassa], 1, 0);
    verifiche->addWidget(imgTip[Suggerimenti::VerificaMassa], 1, 1);
    vv->addLayout(verifiche);
    fraDatiVti = new QGroupBox(QStringLiteral("Dati per la verifica termoigrometrica"), vti);
    auto* gv = new QGridLayout(fraDatiVti);
    for (int i : {ResSupInterna, ResSupEsterna, TempInterna, UmiditaRelAmm}) txtForm[i]->setParent(fraDatiVti);
    Riga(gv, QStringLiteral("Resistenza superficiale interna"), txtForm[ResSupInterna], QStringLiteral("m²K/W"));
    Riga(gv, QStringLiteral("Resistenza superficiale esterna"), txtForm[ResSupEsterna], QStringLiteral("m²K/W"));
    Riga(gv, QStringLiteral("Temperatura interna periodo riscaldam."), txtForm[TempInterna], QStringLiteral("°C"));
    Riga(gv, QStringLiteral("Umidità relativa superficiale ammissibile"), txtForm[UmiditaRelAmm], QStringLiteral("%"));

    auto* esterne = new QGroupBox(QStringLiteral("Condizioni esterne"), fraDatiVti);
    auto* ce = new QGridLayout(esterne);
    optTeUR[OpzioniTeUR::MedieMensili] = new QRadioButton(QStringLiteral("T e UR variabili, medie mensili"), esterne);
    optTeUR[OpzioniTeUR::MediaAnnua] = new QRadioButton(QStringLiteral("T media ann.,UR fissa"), esterne);
    optTeUR[OpzioniTeUR::Fisse] = new QRadioButton(QStringLiteral("T e UR fisse impostate"), esterne);
    for (int i = 0; i < 3; ++i) {
        optTeUR[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("optTeUR_%1").arg(i));
        ce->addWidget(optTeUR[static_cast<std::size_t>(i)], i, 0);
        connect(optTeUR[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool acceso) {
            if (acceso) sceltaTeUR(i);
        });
    }
    fraTeUR = new QGroupBox(esterne);
    auto* gte = new QGridLayout(fraTeUR);
    for (int i : {TempEstVTI, UmiditaRelVTI}) txtForm[i]->setParent(fraTeUR);
    Riga(gte, QStringLiteral("T fissa pari a"), txtForm[TempEstVTI], QStringLiteral("°C"));
    Riga(gte, QStringLiteral("UR fissa pari a"), txtForm[UmiditaRelVTI], QStringLiteral("%"));
    ce->addWidget(fraTeUR, 0, 1, 3, 1);
    gv->addWidget(esterne, gv->rowCount(), 0, 1, 4);

    auto* interne = new QGroupBox(QStringLiteral("Umidità interna"), fraDatiVti);
    auto* ci = new QGridLayout(interne);
    optUmid[OpzioniUmidita::ClasseVapore] = new QRadioButton(QStringLiteral("Classe concentrazione del vapore"), interne);
    optUmid[OpzioniUmidita::UmiditaCostante] = new QRadioButton(QStringLiteral("Umidità relativa interna costante"), interne);
    optUmid[OpzioniUmidita::ProduzioneVapore] = new QRadioButton(QStringLiteral("Produzione di vapore nota"), interne);
    for (int i = 0; i < 3; ++i) {
        optUmid[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("optUmid_%1").arg(i));
        connect(optUmid[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool acceso) {
            if (acceso) sceltaUmid(i);
        });
    }
    for (int i : {UmiditaCost, ClasseConcVap, PortataVap, VolumeVap, RicambioCost, RicambioVar})
        txtForm[i]->setParent(interne);
    ci->addWidget(optUmid[OpzioniUmidita::ClasseVapore], 0, 0);
    ci->addWidget(txtForm[ClasseConcVap], 0, 1);
    ci->addWidget(new QLabel(QStringLiteral("kg/m³"), interne), 0, 2);
    ci->addWidget(optUmid[OpzioniUmidita::UmiditaCostante], 1, 0);
    ci->addWidget(txtForm[UmiditaCost], 1, 1);
    // The points the condensation check adds are shown with the value entered.
    auto* maggiorazione = new QLabel(QStringLiteral("% + %1%").arg(MaggiorazioneUmiditaCostante), interne);
    maggiorazione->setObjectName(QStringLiteral("lblMaggiorazioneUmidita"));
    ci->addWidget(maggiorazione, 1, 2);
    ci->addWidget(optUmid[OpzioniUmidita::ProduzioneVapore], 2, 0);
    auto* gvap = new QGridLayout;
    Riga(gvap, QStringLiteral("G"), txtForm[PortataVap], QStringLiteral("kg/h"));
    Riga(gvap, QStringLiteral("V"), txtForm[VolumeVap], QStringLiteral("m³"));
    auto* ricambio = new QHBoxLayout;
    ricambio->addWidget(new QLabel(QStringLiteral("n = ("), interne));
    ricambio->addWidget(txtForm[RicambioCost]);
    lblPiu = new QLabel(QStringLiteral("+"), interne);
    ricambio->addWidget(lblPiu);
    ricambio->addWidget(txtForm[RicambioVar]);
    ricambio->addWidget(new QLabel(QStringLiteral("Te) 1/h"), interne));
    gvap->addLayout(ricambio, gvap->rowCount(), 0, 1, 3);
    gvap->addWidget(chkForm[CaselleStruttura::RicambioCostante], gvap->rowCount(), 0, 1, 3);
    ci->addLayout(gvap, 3, 0, 1, 3);
    gv->addWidget(interne, gv->rowCount(), 0, 1, 4);
    vv->addWidget(fraDatiVti);
    vv->addStretch(1);
}

// The sub-tab of the ground data: the three cases of a floor toward the ground.
void frmI21Str::costruisciGround(QWidget* ground) {
    using namespace CampiStruttura;
    auto* vg = new QVBoxLayout(ground);
    tabOpz = new QTabBar(ground);
    tabOpz->setObjectName(QStringLiteral("tabOpz"));
    tabOpz->addTab(QStringLiteral("Su terreno"));
    tabOpz->addTab(QStringLiteral("Su spazio aerato"));
    tabOpz->addTab(QStringLiteral("Piano interrato"));
    tabOpz->setTabToolTip(CasiGround::SuTerreno, QStringLiteral("Pavimento appoggiato su terreno"));
    tabOpz->setTabToolTip(CasiGround::SuSpazioAerato, QStringLiteral("Pavimento su spazio aerato"));
    tabOpz->setTabToolTip(CasiGround::PianoInterrato, QStringLiteral("Pavimento di piano interrato riscaldato"));
    // The three cases are always shown whole: no eliding, no scroll arrows.
    tabOpz->setElideMode(Qt::ElideNone);
    tabOpz->setUsesScrollButtons(false);
    tabOpz->setExpanding(false);
    vg->addWidget(tabOpz);
    auto* comuni = new QGridLayout;
    for (int i : {Perimetro, Spess_Perim, Condut_Terreno, Area}) txtForm[i]->setParent(ground);
    Riga(comuni, QStringLiteral("Perimetro esposto P"), txtForm[Perimetro], QStringLiteral("m"));
    Riga(comuni, QStringLiteral("Spessore pareti perimetrali w"), txtForm[Spess_Perim], QStringLiteral("m"));
    Riga(comuni, QStringLiteral("Conduttività del terreno"), txtForm[Condut_Terreno], QStringLiteral("W/mK"));
    Riga(comuni, QStringLiteral("Area del pavimento A"), txtForm[Area], QStringLiteral("m²"));
    vg->addLayout(comuni);
    auto* casi = new QStackedWidget(ground);
    for (int c = 0; c < 3; ++c) {
        fraGround[static_cast<std::size_t>(c)] = new QWidget(casi);
        casi->addWidget(fraGround[static_cast<std::size_t>(c)]);
    }
    auto* g1 = new QGridLayout(fraGround[CasiGround::SuTerreno]);
    cboForm[ScelteStruttura::Posizione_Iso] = new QComboBox(fraGround[CasiGround::SuTerreno]);
    cboForm[ScelteStruttura::Posizione_Iso]->addItems(
        {QStringLiteral("Assente"), QStringLiteral("Orizzontale"), QStringLiteral("Verticale")});
    Riga(g1, QStringLiteral("Posizione isolante"), cboForm[ScelteStruttura::Posizione_Iso]);
    fraIsolante = new QGroupBox(QStringLiteral("Isolamento perimetrale"), fraGround[CasiGround::SuTerreno]);
    auto* gi = new QGridLayout(fraIsolante);
    for (int i : {Largh_Iso, Spessore_Iso, Condut_Iso}) txtForm[i]->setParent(fraIsolante);
    Riga(gi, QStringLiteral("Larghezza L"), txtForm[Largh_Iso], QStringLiteral("m"));
    Riga(gi, QStringLiteral("Spessore S"), txtForm[Spessore_Iso], QStringLiteral("m"));
    Riga(gi, QStringLiteral("Conduttività"), txtForm[Condut_Iso], QStringLiteral("W/mK"));
    g1->addWidget(fraIsolante, g1->rowCount(), 0, 1, 4);
    auto* g2 = new QGridLayout(fraGround[CasiGround::SuSpazioAerato]);
    for (int i : {Altezza, Trasmittanza, Area_Aperture, Protezione_Vento})
        txtForm[i]->setParent(fraGround[CasiGround::SuSpazioAerato]);
    Riga(g2, QStringLiteral("Altezza Z"), txtForm[Altezza], QStringLiteral("m"));
    Riga(g2, QStringLiteral("Trasmittanza K pareti spazio aerato"), txtForm[Trasmittanza], QStringLiteral("W/m²K"));
    Riga(g2, QStringLiteral("Area aperture di ventilazione"), txtForm[Area_Aperture], QStringLiteral("m²/m"));
    Riga(g2, QStringLiteral("Fattore di protezione dal vento"), txtForm[Protezione_Vento]);
    auto* g3 = new QGridLayout(fraGround[CasiGround::PianoInterrato]);
    for (int i : {Profondita, CodiceM}) txtForm[i]->setParent(fraGround[CasiGround::PianoInterrato]);
    Riga(g3, QStringLiteral("Profondità Z"), txtForm[Profondita], QStringLiteral("m"));
    Riga(g3, QStringLiteral("Codice parete controterra"), txtForm[CodiceM]);
    vg->addWidget(casi);
    imgGround = new QLabel(ground);
    imgGround->setObjectName(QStringLiteral("imgGround"));
    vg->addWidget(imgGround);
    vg->addStretch(1);
    connect(tabOpz, &QTabBar::tabBarClicked, this, [this](int caso) {
        if (caso >= 0) cliccaGround(caso);
    });
    connect(tabOpz, &QTabBar::currentChanged, casi, &QStackedWidget::setCurrentIndex);
}

void frmI21Str::costruisciStratigrafia(QWidget* pagina) {
    using namespace CampiStruttura;
    auto* v = new QVBoxLayout(pagina);
    auto* testa = new QHBoxLayout;
    for (int i : {StratiCodice, StratiDescr, StratiTrasm,
                  StratiDescrTrasm}) {
        txtForm[i]->setParent(pagina);
        testa->addWidget(txtForm[i], i == StratiDescr || i == StratiDescrTrasm ? 3 : 1);
    }
    v->addLayout(testa);
    auto* corpo = new QHBoxLayout;
    barStrati = new ctrl::ubvBar(Qt::Vertical, pagina);
    barStrati->setObjectName(QStringLiteral("barStrati"));
    barStrati->ImpostaPulsante(0, QStringLiteral("Aggiungi in coda"), QString(), QStringLiteral("AddStr"),
                               QStringLiteral("AddStr"), QVariant(), QStringLiteral("AddStr"));
    barStrati->ImpostaPulsante(1, QStringLiteral("Inserisci"), QString(), QStringLiteral("InsStr"),
                               QStringLiteral("InsStr"), QVariant(), QStringLiteral("InsStr"));
    barStrati->ImpostaPulsante(2, QStringLiteral("Sostituisci"), QString(), QStringLiteral("UpdStr"),
                               QStringLiteral("UpdStr"), QVariant(), QStringLiteral("UpdStr"));
    barStrati->ImpostaPulsante(3, QStringLiteral("Elimina"), QString(), QStringLiteral("DelStr"),
                               QStringLiteral("DelStr"), QVariant(), QStringLiteral("DelStr"));
    connect(barStrati, &ctrl::ubvBar::Cliccato, this, &frmI21Str::pulsanteStrati);
    corpo->addWidget(barStrati);
    ctlStrati = new ctrl::ubvStrati(pagina);
    ctlStrati->setObjectName(QStringLiteral("ctlStrati"));
    ctlStrati->TitoloMessaggi = ui::TitoloApp();
    ctlStrati->ImpostaArchivi(&m_app.GestoreArchivi());
    ctlStrati->ImpostaDatabase(lavoro());
    corpo->addWidget(ctlStrati, 1);
    v->addLayout(corpo, 1);
    connect(ctlStrati, &ctrl::ubvStrati::StratiModificati, this, &frmI21Str::stratiModificati);
    connect(ctlStrati, &ctrl::ubvStrati::ErroreStrati, this, [](const QString& messaggio, int numero, int& risposta) {
        risposta = ui::Domanda(QString::number(numero) + QStringLiteral("-") + messaggio,
                               ui::Pulsanti::InterrompiRiprovaIgnora, QLatin1Char('x'));
        if (risposta == ui::Interrompi) FineProgramma(false);
    });
}

void frmI21Str::costruisciRisultati(QWidget* pagina) {
    using namespace CampiStruttura;
    auto* v = new QVBoxLayout(pagina);
    auto* testa = new QHBoxLayout;
    for (int i : {RisultatiCodice, RisultatiDescr, RisultatiTrasm,
                  RisultatiDescrTrasm}) {
        txtForm[i]->setParent(pagina);
        testa->addWidget(txtForm[i], i == RisultatiDescr || i == RisultatiDescrTrasm ? 3 : 1);
    }
    v->addLayout(testa);
    auto* colonne = new QHBoxLayout;
    auto* sx = new QVBoxLayout;
    auto* dx = new QVBoxLayout;
    colonne->addLayout(sx, 1);
    colonne->addLayout(dx, 1);
    v->addLayout(colonne, 1);

    auto* trasm = new QGroupBox(QStringLiteral("Caratteristiche termiche"), pagina);
    auto* gt = new QGridLayout(trasm);
    for (int i : {Upotenza, Uccr, SpessoreTotale, Permeanza, MassaSuperficiale}) txtForm[i]->setParent(trasm);
    imgTip[Suggerimenti::MuroControterra]->setParent(trasm);
    Riga(gt, QStringLiteral("Trasmittanza U - Potenza"), txtForm[Upotenza], QStringLiteral("W/m²K"),
         imgTip[Suggerimenti::MuroControterra]);
    lblU[EtichetteU::Potenza] = EtichettaDi(txtForm[Upotenza]);
    Riga(gt, QStringLiteral("Trasmittanza U - Energia"), txtForm[Uccr], QStringLiteral("W/m²K"));
    lblU[EtichetteU::Energia] = EtichettaDi(txtForm[Uccr]);
    Riga(gt, QStringLiteral("Spessore totale"), txtForm[SpessoreTotale], QStringLiteral("mm"));
    Riga(gt, QStringLiteral("Permeanza"), txtForm[Permeanza], QStringLiteral("10⁻¹² kg/sm²Pa"));
    Riga(gt, QStringLiteral("Massa superficiale "), txtForm[MassaSuperficiale], QStringLiteral("kg/m²"));
    sx->addWidget(trasm);

    fraResSup = new QGroupBox(QStringLiteral("Resistenze superficiali [m²K/W]"), pagina);
    auto* gr = new QGridLayout(fraResSup);
    for (int i : {ResSupInt_P, ResSupInt_C, ResSupEst_P, ResSupEst_C}) txtForm[i]->setParent(fraResSup);
    gr->addWidget(new QLabel(QStringLiteral("Potenza"), fraResSup), 0, 1);
    gr->addWidget(new QLabel(QStringLiteral("Energia"), fraResSup), 0, 2);
    gr->addWidget(new QLabel(QStringLiteral("Interna (Rsi)"), fraResSup), 1, 0);
    gr->addWidget(txtForm[ResSupInt_P], 1, 1);
    gr->addWidget(txtForm[ResSupInt_C], 1, 2);
    gr->addWidget(new QLabel(QStringLiteral("Esterna (Rse)"), fraResSup), 2, 0);
    gr->addWidget(txtForm[ResSupEst_P], 2, 1);
    gr->addWidget(txtForm[ResSupEst_C], 2, 2);
    sx->addWidget(fraResSup);

    auto* massa = new QGroupBox(QStringLiteral("Massa superficiale"), pagina);
    auto* gm = new QGridLayout(massa);
    txtForm[MassaNoInt]->setParent(massa);
    imgTip[Suggerimenti::MassaSuperficiale]->setParent(massa);
    Riga(gm, QStringLiteral("Massa superficiale MS del componente"), txtForm[MassaNoInt], QStringLiteral("kg/m²"),
         imgTip[Suggerimenti::MassaSuperficiale]);
    fraMassaMin = new QGroupBox(massa);
    auto* gmm = new QGridLayout(fraMassaMin);
    txtForm[MassaMinima]->setParent(fraMassaMin);
    Riga(gmm, QStringLiteral("Valore minimo ammissibile"), txtForm[MassaMinima], QStringLiteral("kg/m²"));
    gm->addWidget(fraMassaMin, gm->rowCount(), 0, 1, 4);
    sx->addWidget(massa);

    fraDinamici = new QGroupBox(QStringLiteral("Parametri dinamici (UNI EN ISO 13786)"), pagina);
    auto* gd = new QGridLayout(fraDinamici);
    for (int i : {TrasmPeriodica, FattoreAttenuazione, Sfasamento}) txtForm[i]->setParent(fraDinamici);
    imgTip[Suggerimenti::ParametriDinamici]->setParent(fraDinamici);
    imgTip[Suggerimenti::Ventilata]->setParent(fraDinamici);
    auto* tipDinamici = new QHBoxLayout;
    tipDinamici->addWidget(imgTip[Suggerimenti::ParametriDinamici]);
    tipDinamici->addWidget(imgTip[Suggerimenti::Ventilata]);
    auto* contenitore = new QWidget(fraDinamici);
    contenitore->setLayout(tipDinamici);
    Riga(gd, QStringLiteral("Trasmittanza periodica YIE"), txtForm[TrasmPeriodica], QStringLiteral("W/m²K"), contenitore);
    fraYieMax = new QGroupBox(fraDinamici);
    auto* gy = new QGridLayout(fraYieMax);
    txtForm[YieMassima]->setParent(fraYieMax);
    Riga(gy, QStringLiteral("Valore massimo ammissibile"), txtForm[YieMassima], QStringLiteral("W/m²K"));
    gd->addWidget(fraYieMax, gd->rowCount(), 0, 1, 4);
    Riga(gd, QStringLiteral("Fattore di attenuazione"), txtForm[FattoreAttenuazione], QStringLiteral("-"));
    Riga(gd, QStringLiteral("Sfasamento dell'onda termica"), txtForm[Sfasamento], QStringLiteral("h"));
    sx->addWidget(fraDinamici);

    fraLimiti = new QGroupBox(QStringLiteral("DLgs n. 311/06"), pagina);
    auto* gl = new QGridLayout(fraLimiti);
    gl->addWidget(new QLabel(QStringLiteral("Limiti trasmittanza media [W/m²K]"), fraLimiti), 0, 0, 1, 3);
    imgTip[Suggerimenti::LimitiTrasmittanza]->setParent(fraLimiti);
    gl->addWidget(imgTip[Suggerimenti::LimitiTrasmittanza], 0, 3);
    const char* stadi[] = {"dal 2006", "dal 2008", "dal 2010"};
    for (int k = 0; k < 3; ++k) {
        txtForm[Limite2006 + k]->setParent(fraLimiti);
        gl->addWidget(new QLabel(QString::fromLatin1(stadi[k]), fraLimiti), 1, k);
        gl->addWidget(txtForm[Limite2006 + k], 2, k);
    }
    sx->addWidget(fraLimiti);
    sx->addStretch(1);

    fraCondSup = new QGroupBox(QStringLiteral("Condensazione superficiale"), pagina);
    auto* gs = new QGridLayout(fraCondSup);
    for (int i = 0; i < 3; ++i) {
        imgVerifica[static_cast<std::size_t>(i)] = new QLabel(pagina);
        imgVerifica[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("imgVerifica_%1").arg(i));
        imgVerifica[static_cast<std::size_t>(i)]->setFixedSize(18, 18);
    }
    for (int i : {MeseCritico, FattoreRichiesto, FattoreComponente}) txtForm[i]->setParent(fraCondSup);
    imgVerifica[IconeVerifica::Superficiale]->setParent(fraCondSup);
    Riga(gs, QStringLiteral("Mese Critico"), txtForm[MeseCritico], QString(), imgVerifica[IconeVerifica::Superficiale]);
    Riga(gs, QStringLiteral("Fattore di temperatura mese critico"), txtForm[FattoreRichiesto]);
    Riga(gs, QStringLiteral("Fattore di temperatura componente"), txtForm[FattoreComponente]);
    dx->addWidget(fraCondSup);

    auto* interstiziale = new QGroupBox(QStringLiteral("Condensazione interstiziale"), pagina);
    auto* vi = new QVBoxLayout(interstiziale);
    lblNoCondensa = new QLabel(
        QStringLiteral("Non si verifica formazione di condensa interstiziale nella struttura durante tutto l'arco dell'anno."),
        interstiziale);
    lblNoCondensa->setWordWrap(true);
    vi->addWidget(lblNoCondensa);
    fraCondInt = new QGroupBox(interstiziale);
    auto* gc = new QGridLayout(fraCondInt);
    for (int i : {CondensaMassima, QammUtente, QammRifer, Evaporazione}) txtForm[i]->setParent(fraCondInt);
    imgVerifica[IconeVerifica::Condensa]->setParent(fraCondInt);
    imgVerifica[IconeVerifica::Evaporazione]->setParent(fraCondInt);
    Riga(gc, QStringLiteral("Q.tà massima di condensa durante l'anno"), txtForm[CondensaMassima], QStringLiteral("g/m²"));
    chkForm[CaselleStruttura::QammProdotto]->setParent(fraCondInt);
    Riga(gc, QStringLiteral("Q.tà di condensa ammissibile di"), txtForm[QammUtente], QStringLiteral("g/m²"),
         imgVerifica[IconeVerifica::Condensa]);
    gc->addWidget(chkForm[CaselleStruttura::QammProdotto], gc->rowCount(), 1);
    Riga(gc, QStringLiteral("Riferimento"), txtForm[QammRifer]);
    lblRiferimento = EtichettaDi(txtForm[QammRifer]);
    Riga(gc, QStringLiteral("L'evaporazione alla fine della stagione è"), txtForm[Evaporazione], QString(),
         imgVerifica[IconeVerifica::Evaporazione]);
    vi->addWidget(fraCondInt);
    dx->addWidget(interstiziale);

    auto* verdetto = new QHBoxLayout;
    txtForm[EsitoVerifica]->setParent(pagina);
    verdetto->addWidget(new QLabel(QStringLiteral("Esito verifica termoigrometrica"), pagina));
    verdetto->addWidget(txtForm[EsitoVerifica]);
    dx->addLayout(verdetto);
    cmdGrafico = new QPushButton(QStringLiteral("Grafici"), pagina);
    cmdGrafico->setObjectName(QStringLiteral("cmdGrafico"));
    if (!GraficiDisponibili()) {
        cmdGrafico->setEnabled(false);
        cmdGrafico->setToolTip(QStringLiteral("Grafici non ancora disponibili"));
    }
    dx->addWidget(cmdGrafico);
    // What is missing and where to enter it.
    lblClima = new QLabel(QStringLiteral("Dati climatici del lavoro non impostati: trasmittanze, spessore e massa "
                                         "calcolati dagli strati; non calcolati (n.d.) la verifica termoigrometrica e, "
                                         "verso l'esterno o il terreno, la trasmittanza per il calcolo energetico e la "
                                         "trasmittanza periodica. Inserire le temperature medie e le pressioni di vapore dei dodici mesi nella "
                                         "griglia \"Dati mensili\" dei Dati climatici (pulsante \"...\" del Comune nei "
                                         "\"Dati generali\"), con i valori che la norma UNI 10349 riporta per la "
                                         "località di riferimento."),
                          pagina);
    lblClima->setObjectName(QStringLiteral("lblClima"));
    lblClima->setProperty("testoClima", lblClima->text());
    lblClima->setWordWrap(true);
    lblClima->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    lblClima->hide();
    v->insertWidget(1, lblClima);
    connect(cmdGrafico, &QPushButton::clicked, this, &frmI21Str::graficoStruttura);
    dx->addStretch(1);
}

// ---- Lists ---------------------------------------------------------------------------------

namespace {

// The list of a field, if it has one.
std::optional<ListaStruttura> ListaDelCampo(int indice) {
    using namespace CampiStruttura;
    switch (indice) {
    case TipoTrasm: return ListaStruttura::Trasmissione;
    case TempEsterna: return ListaStruttura::TempEsterna;
    case TempOutEnEst: return ListaStruttura::TempOutEnEst;
    case UmiditaCost: return ListaStruttura::UmiditaCost;
    case ClasseConcVap: return ListaStruttura::ClasseConcVap;
    case RicambioCost: return ListaStruttura::RicambioCost;
    case ResSupInterna: return ListaStruttura::ResSupInterna;
    case ResSupEsterna: return ListaStruttura::ResSupEsterna;
    case TempInterna: return ListaStruttura::TempInterna;
    case UmiditaRelAmm: return ListaStruttura::UmiditaRelAmm;
    case Condut_Terreno: return ListaStruttura::CondutTerreno;
    case CodiceM: return ListaStruttura::MuroInterrato;
    case Trasmittanza: return ListaStruttura::MuroAerato;
    case Protezione_Vento: return ListaStruttura::ProtezioneVento;
    case Condut_Iso: return ListaStruttura::CondutIsolante;
    default: return std::nullopt;
    }
}

} // namespace

QString frmI21Str::SqlLista(int indice) const {
    const std::optional<ListaStruttura> lista = ListaDelCampo(indice);
    return lista ? SqlListaStruttura(*lista) : QString();
}

QVariantList frmI21Str::ParametriLista(int indice) const {
    const std::optional<ListaStruttura> lista = ListaDelCampo(indice);
    if (!lista) return {};
    // The job's temperatures as it holds them when the list opens.
    return ParametriListaStruttura(*lista, StrType, NumeroLavoro(m_app.CurrClsDoc(), QStringLiteral("Temp_Out_Adottata")),
                                   NumeroLavoro(m_app.CurrClsDoc(), QStringLiteral("Temp_Int")),
                                   static_cast<long>(txtForm[CampiStruttura::Codice]->Numero()));
}

void frmI21Str::impostaListe() {
    db::Database* config = m_app.Config.Aperto() ? &m_app.Config : nullptr;
    db::Database* job = lavoro();
    struct VoceLista {
        int indice;
        const char* layout;
    };
    using namespace CampiStruttura;
    const VoceLista liste[] = {{TipoTrasm, "DecodeCD"},         {TempEsterna, "DecodeVDMini"},
                               {TempOutEnEst, "DecodeVDMini"},  {UmiditaCost, "DecodeVD"},
                               {ClasseConcVap, "DecodeVD"},     {RicambioCost, "ProdVapV"},
                               {ResSupInterna, "DecodeVDMini"}, {ResSupEsterna, "DecodeVDMini"},
                               {TempInterna, "DecodeVD"},       {UmiditaRelAmm, "DecodeVD"},
                               {Condut_Terreno, "DecodeVDMini"}, {CodiceM, "MuriInt"},
                               {Trasmittanza, "MuriAer"},       {Protezione_Vento, "DecodeVDMini"},
                               {Condut_Iso, "DecodeVDMini"}};
    for (const VoceLista& l : liste) {
        db::Database* d = ListaSuLavoro(*ListaDelCampo(l.indice)) ? job : config;
        if (!d) continue;
        txtForm[l.indice]->ImpostaLista(QString::fromLatin1(l.layout), d, SqlLista(l.indice), this, 0, config);
        txtForm[l.indice]->setParametriLista(ParametriLista(l.indice));
    }
    txtForm[TipoTrasm]->CollegaCampo(QStringLiteral("Descrizione"), txtForm[DescrTrasm], DescrTrasm);
    txtForm[RicambioCost]->CollegaCampo(QStringLiteral("Valore"), txtForm[RicambioVar], RicambioVar);
    // Lists whose parameters follow the form are refreshed before they open.
    for (int i : {TempEsterna, TempInterna, CodiceM})
        connect(txtForm[i], &ubvText::PrimaDellaLista, this, [this, i] { txtForm[i]->setParametriLista(ParametriLista(i)); });
}

// ---- Events ---------------------------------------------------------------------------------

void frmI21Str::keyPressEvent(QKeyEvent* evento) {
    // Enter stays in the field: the window has no default button.
    if (evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter) {
        evento->accept();
        return;
    }
    EditoreLavoro::keyPressEvent(evento);
}

void frmI21Str::aggiornaIntestazione() {
    const QString codice = txtForm[CampiStruttura::TipoStr]->Text() + txtCodice->text().trimmed();
    for (int i : {CampiStruttura::StratiCodice, CampiStruttura::RisultatiCodice}) txtForm[i]->SetText(codice);
    for (int i : {CampiStruttura::StratiDescr, CampiStruttura::RisultatiDescr}) txtForm[i]->SetText(txtDescr->text());
}

void frmI21Str::copia(int da, int a) {
    txtForm[a]->SetText(txtForm[da]->Text());
    if (m_esatti.contains(da)) m_esatti[a] = m_esatti[da];
}

double frmI21Str::valoreEsatto(int indice) const {
    return m_esatti.contains(indice) ? m_esatti[indice] : txtForm[indice]->Numero();
}

void frmI21Str::campoCambiato(int indice) {
    m_esatti.remove(indice);
    if (!m_inizializzato) return;
    using namespace CampiStruttura;
    // Only an edit changes the structure: not a row being loaded, nor the results and copies
    // the calculation writes.
    if (!m_caricamento && !m_calcolando && !(indice >= StratiCodice && indice <= RisultatiDescrTrasm)) SetUpdated(true);
    switch (indice) {
    case TipoTrasm:
        cambiaTrasmissione();
        break;
    case Upot_O:
        copia(Upot_O, Upotenza);
        break;
    case Uccr_O:
        // With a known transmittance the hygrothermal U equals the energy U.
        for (int i : {Uccr, Uvti, Uvti_O}) copia(Uccr_O, i);
        break;
    case Spessore:
        copia(Spessore, SpessoreTotale);
        break;
    case YIE:
        copia(YIE, TrasmPeriodica);
        break;
    case MassaAreica:
        copia(MassaAreica, MassaSuperficiale);
        copia(MassaAreica, MassaNoInt);
        applicaCheck(CaselleStruttura::VerificaMassa);
        break;
    case MassaNoInt:
        applicaCheck(CaselleStruttura::VerificaMassa);
        break;
    case QammUtente:
        // The admissible condensate typed: the structure is judged again by the calculation's
        // own verdict, on its exact largest condensate (a row being loaded is judged by its
        // own calculation, which follows; the calculation's own default goes in unjudged).
        if (!m_caricamento && !m_calcolando) ElaboraVti(ctlStrati->strcode());
        break;
    default:
        break;
    }
}

void frmI21Str::mostraVerdettoVti(const VerdettoVti& verdetto) {
    ubvText* campo = txtForm[CampiStruttura::EsitoVerifica];
    if (verdetto.Stato == StatoVti::NonRichiesta) {
        campo->SetText(QString());
        campo->setBackcolor(0x80000005);
        campo->setToolTip(QString());
        return;
    }
    const AspettoVerifica a = AspettoVerdettoVti(verdetto);
    campo->SetText(a.Testo);
    // A reason longer than the field: its beginning shows, the whole in the tooltip.
    campo->Editor()->setCursorPosition(0);
    campo->setBackcolor(a.Sfondo);
    campo->setToolTip(IconaChkVTI(verdetto).Suggerimento);
}

void frmI21Str::impostaIcona(int indice, const IconaEsito& icona) {
    m_tagIcone[static_cast<std::size_t>(indice)] = icona.Tag;
    QLabel* l = imgVerifica[static_cast<std::size_t>(indice)];
    l->setProperty("chiave", icona.Chiave);
    l->setProperty("tag", icona.Tag);
    if (icona.Tag.isEmpty()) l->clear();
    else l->setPixmap(ImmagineVerdetto(icona.Tag == QLatin1String("v")));
}

void frmI21Str::uscitaCampo(int indice) {
    using namespace CampiStruttura;
    if (indice == TipoTrasm) {
        const QString codice = txtForm[TipoTrasm]->Text().trimmed();
        QVariantList parametri = ParametriLista(TipoTrasm);
        parametri << codice;
        const int righe =
            txtForm[TipoTrasm]->AggiornaLista(SqlVoceListaStruttura(ListaStruttura::Trasmissione), parametri);
        // The list offers every code of the kind again.
        txtForm[TipoTrasm]->setListaSql(SqlLista(TipoTrasm));
        txtForm[TipoTrasm]->setParametriLista(ParametriLista(TipoTrasm));
        if (righe != 1) txtForm[DescrTrasm]->SetText(QString());
        for (int i : {StratiDescrTrasm, RisultatiDescrTrasm}) txtForm[i]->SetText(txtForm[DescrTrasm]->Text());
    } else if (indice == CodiceM) {
        QVariantList parametri = ParametriLista(CodiceM);
        parametri << static_cast<qlonglong>(txtForm[CodiceM]->Numero());
        if (!txtForm[CodiceM]->Text().trimmed().isEmpty())
            txtForm[CodiceM]->AggiornaLista(SqlVoceListaStruttura(ListaStruttura::MuroInterrato), parametri);
        txtForm[CodiceM]->setListaSql(SqlLista(CodiceM));
        txtForm[CodiceM]->setParametriLista(ParametriLista(CodiceM));
    }
}

void frmI21Str::cambiaTrasmissione() {
    using namespace CampiStruttura;
    const QString codice = txtForm[TipoTrasm]->Text().trimmed().toUpper();
    const bool muro = StrType == QLatin1String("M");
    const bool pavimento = StrType == QLatin1String("P");
    const bool nota = chkForm[CaselleStruttura::TrasmNota]->isChecked();
    cmdBtrx->setVisible(codice == QLatin1String("U"));
    const DatiLavoroVti l = datiLavoro();
    const bool massaRichiesta = MassaRichiestaVti(l, l.Norma, codice);
    chkForm[CaselleStruttura::VerificaMassa]->setEnabled(massaRichiesta);
    if (!massaRichiesta) chkForm[CaselleStruttura::VerificaMassa]->setChecked(false);
    TOutEstivaEnabled();
    const int ground = tabDati->indexOf(fraSchede[SchedeDati::Controterra]);
    auto colore = [this](bool abilitato, int voce) {
        cboForm[ScelteStruttura::Colore]->setEnabled(abilitato);
        cboForm[ScelteStruttura::Colore]->setCurrentIndex(voce);
    };
    auto opzioni = [this](bool prima, bool terza) {
        optTeUR[OpzioniTeUR::MedieMensili]->setEnabled(prima);
        optTeUR[OpzioniTeUR::Fisse]->setEnabled(terza);
    };
    if (codice == QLatin1String("T") || codice == QLatin1String("E")) {
        chkForm[CaselleStruttura::InOmbra]->setVisible(!pavimento);
        fraAttiguo->hide();
        imgTip[Suggerimenti::MuroControterra]->hide();
        tabDati->setTabVisible(ground, false);
        colore(true, 1);
        optTeUR[OpzioniTeUR::MedieMensili]->setChecked(true);
        opzioni(!nota, !nota);
        txtForm[ResSupEsterna]->SetValue(0.04);
        lblU[EtichetteU::Potenza]->setText(QStringLiteral("Trasmittanza U - Potenza"));
        lblU[EtichetteU::Energia]->setText(QStringLiteral("Trasmittanza U - Energia"));
        chkForm[CaselleStruttura::VerificaMassa]->setChecked(codice == QLatin1String("T") && massaRichiesta);
    } else if (codice == QLatin1String("G")) {
        chkForm[CaselleStruttura::InOmbra]->hide();
        fraAttiguo->hide();
        imgTip[Suggerimenti::MuroControterra]->setVisible(muro);
        tabDati->setTabVisible(ground, pavimento);
        colore(false, 3);
        optTeUR[OpzioniTeUR::MediaAnnua]->setChecked(true);
        opzioni(false, false);
        txtForm[ResSupEsterna]->SetValue(0.04);
        lblU[EtichetteU::Potenza]->setText(QStringLiteral("Trasm.U - Potenza (controterra)"));
        lblU[EtichetteU::Energia]->setText(QStringLiteral("Trasm.U - Energia (controterra)"));
        chkForm[CaselleStruttura::VerificaMassa]->setChecked(false);
    } else if (codice == QLatin1String("U") || codice == QLatin1String("A") || codice == QLatin1String("N")) {
        chkForm[CaselleStruttura::InOmbra]->hide();
        fraAttiguo->show();
        imgTip[Suggerimenti::MuroControterra]->hide();
        tabDati->setTabVisible(ground, false);
        colore(false, 3);
        optTeUR[OpzioniTeUR::MedieMensili]->setChecked(true);
        opzioni(!nota, !nota);
        txtForm[ResSupEsterna]->SetValue(0.25);
        lblU[EtichetteU::Potenza]->setText(QStringLiteral("Trasmittanza U - Potenza"));
        lblU[EtichetteU::Energia]->setText(QStringLiteral("Trasmittanza U - Energia"));
        chkForm[CaselleStruttura::VerificaMassa]->setChecked(false);
    }
    uscitaCampo(TipoTrasm);
    LimitiLegge();
    for (int i : {StratiTrasm, RisultatiTrasm}) txtForm[i]->SetText(txtForm[TipoTrasm]->Text());
}

void frmI21Str::TOutEstivaEnabled() {
    const bool visibile = DatoLavoro(m_app.CurrClsDoc(), QStringLiteral("Energia_Est"), 0).toDouble() != 0 &&
                          txtForm[CampiStruttura::TipoTrasm]->Text().trimmed().toUpper() == QLatin1String("A");
    txtForm[CampiStruttura::TempOutEnEst]->setVisible(visibile);
    for (QLabel* l : lblTOutEstiva)
        if (l) l->setVisible(visibile);
}

void frmI21Str::LimitiLegge() {
    const DatiLavoroVti l = datiLavoro();
    const LimitiLeggeU limiti = bv::LimitiLegge(l.Zona_Climatica, l.Categ_DPR412, StrType,
                                                txtForm[CampiStruttura::TipoTrasm]->Text().trimmed(),
                                                l.Norma, chkForm[CaselleStruttura::PortaOpaca]->isChecked());
    for (int k = 0; k < 3; ++k) {
        const std::optional<float> limite = limiti.Limiti[static_cast<std::size_t>(k)];
        txtForm[CampiStruttura::Limite2006 + k]->SetValue(limite ? QVariant(static_cast<double>(*limite)) : QVariant());
    }
    fraLimiti->setVisible(limiti.Visibili);
}

void frmI21Str::cliccaCheck(int indice) {
    if (m_inizializzato) SetUpdated(true);
    // Ticking "Trasmittanza nota" drops the hygrothermal check; a row being shown keeps the check
    // it stores, and its verdict reads as the lists read it.
    if (indice == CaselleStruttura::TrasmNota && !m_caricamento && chkForm[CaselleStruttura::TrasmNota]->isChecked())
        chkForm[CaselleStruttura::VerificaVti]->setChecked(false);
    applicaCheck(indice);
}

void frmI21Str::applicaCheck(int indice) {
    const bool acceso = chkForm[static_cast<std::size_t>(indice)]->isChecked();
    switch (indice) {
    case CaselleStruttura::TrasmNota: {
        fraTrasmNota->setVisible(acceso);
        chkForm[CaselleStruttura::VerificaVti]->setEnabled(!acceso);
        tabMain->setTabEnabled(SchedeStruttura::Stratigrafia, !acceso);
        tabMain->setTabEnabled(SchedeStruttura::Risultati, acceso || ctlStrati->SpessoreTotale() > 0);
        tabDati->setTabEnabled(SchedeDati::Termoigrometrici, !acceso);
        MostraConEtichetta(txtForm[CampiStruttura::Permeanza], !acceso);
        fraResSup->setVisible(!acceso);
        fraDinamici->setVisible(!acceso);
        if (!acceso) applicaUmid();
        fraDatiVti->setEnabled(!acceso);
        // The outside options follow the boundary: fixed ones are open only to a computed structure.
        const QString codice = txtForm[CampiStruttura::TipoTrasm]->Text().trimmed().toUpper();
        if (codice != QLatin1String("G")) {
            optTeUR[OpzioniTeUR::MedieMensili]->setEnabled(!acceso);
            optTeUR[OpzioniTeUR::Fisse]->setEnabled(!acceso);
        }
        break;
    }
    case CaselleStruttura::VerificaVti:
        if (acceso) applicaUmid();
        for (QLabel* l : imgVerifica) l->setVisible(acceso);
        lblNoCondensa->setVisible(acceso);
        MostraConEtichetta(txtForm[CampiStruttura::EsitoVerifica], acceso);
        fraCondSup->setEnabled(acceso);
        fraCondInt->parentWidget()->setEnabled(acceso);
        cmdGrafico->setEnabled(acceso && GraficiDisponibili());
        if (!m_caricamento && m_inizializzato) ElaboraVti(ctlStrati->strcode());
        break;
    case CaselleStruttura::VerificaMassa: {
        const int norma = datiLavoro().Norma;
        if (norma == 3) {
            fraMassaMin->setEnabled(acceso && StrType == QLatin1String("M"));
            fraYieMax->setEnabled(acceso);
        } else if (norma == 2) {
            fraMassaMin->setEnabled(acceso);
            fraYieMax->setEnabled(false);
        }
        break;
    }
    case CaselleStruttura::RicambioCostante: {
        using namespace CampiStruttura;
        lblPiu->setVisible(!acceso);
        txtForm[RicambioVar]->setVisible(!acceso);
        if (db::Database* config = m_app.Config.Aperto() ? &m_app.Config : nullptr) {
            txtForm[RicambioCost]->ImpostaLista(acceso ? QStringLiteral("ProdVapC") : QStringLiteral("ProdVapV"), config,
                                                SqlLista(RicambioCost), this, 0, config);
            if (!acceso) txtForm[RicambioCost]->CollegaCampo(QStringLiteral("Valore"), txtForm[RicambioVar], RicambioVar);
        }
        break;
    }
    case CaselleStruttura::QammProdotto:
        chkForm[CaselleStruttura::QammProdotto]->setText(acceso ? QStringLiteral("Prodotto") : QStringLiteral("Default"));
        txtForm[CampiStruttura::QammUtente]->setLocked(!acceso);
        txtForm[CampiStruttura::QammRifer]->setVisible(acceso);
        if (lblRiferimento) lblRiferimento->setVisible(acceso);
        if (!acceso && m_inizializzato && !m_caricamento) {
            const QVariant predefinito = txtForm[CampiStruttura::QammUtente]->property("tag");
            if (predefinito.isValid()) txtForm[CampiStruttura::QammUtente]->SetValue(predefinito);
            txtForm[CampiStruttura::QammRifer]->SetText(QString());
        }
        break;
    case CaselleStruttura::TempAttiguoCost:
        lblTempAttiguo->setText(acceso ? QStringLiteral("Temperatura del locale attiguo")
                                       : QStringLiteral("dT tra locale attiguo ed esterno"));
        optAttiguo[acceso ? OpzioniAttiguo::Costante : OpzioniAttiguo::Variabile]->setChecked(true);
        break;
    case CaselleStruttura::PortaOpaca:
        LimitiLegge();
        break;
    default:
        break;
    }
}

int frmI21Str::opzioneTeUR() const {
    for (int i = 0; i < 3; ++i)
        if (optTeUR[static_cast<std::size_t>(i)]->isChecked()) return i;
    return 0;
}

std::optional<int> frmI21Str::criterioUmidita() const {
    if (optUmid[OpzioniUmidita::ClasseVapore]->isChecked()) return 0;
    if (optUmid[OpzioniUmidita::UmiditaCostante]->isChecked()) return 1;
    if (optUmid[OpzioniUmidita::ProduzioneVapore]->isChecked())
        return chkForm[CaselleStruttura::RicambioCostante]->isChecked() ? 2 : 3;
    return std::nullopt;
}

int frmI21Str::casoGround() const { return tabOpz->currentIndex() + 1; }

void frmI21Str::sceltaTeUR(int opzione) {
    if (m_inizializzato) SetUpdated(true);
    switch (opzione) {
    case OpzioniTeUR::MedieMensili:
        txtForm[CampiStruttura::TempEstVTI]->setLocked(true);
        txtForm[CampiStruttura::UmiditaRelVTI]->setLocked(true);
        txtForm[CampiStruttura::TempEstVTI]->SetText(QString());
        txtForm[CampiStruttura::UmiditaRelVTI]->SetText(QString());
        fraTeUR->hide();
        optTeUR[OpzioniTeUR::MediaAnnua]->setText(QStringLiteral("T media ann.,UR fissa"));
        optTeUR[OpzioniTeUR::Fisse]->setText(QStringLiteral("T e UR fisse impostate"));
        break;
    case OpzioniTeUR::MediaAnnua:
        txtForm[CampiStruttura::TempEstVTI]->setLocked(true);
        txtForm[CampiStruttura::UmiditaRelVTI]->setLocked(true);
        txtForm[CampiStruttura::TempEstVTI]->SetValue(m_motore.VtiGetMensili().TeMediaAnno);
        txtForm[CampiStruttura::UmiditaRelVTI]->SetValue(100);
        fraTeUR->show();
        optTeUR[OpzioniTeUR::MediaAnnua]->setText(QStringLiteral("T fissa, media annuale"));
        optTeUR[OpzioniTeUR::Fisse]->setText(QStringLiteral("T e UR fisse impostate"));
        break;
    default:
        txtForm[CampiStruttura::TempEstVTI]->setLocked(false);
        txtForm[CampiStruttura::UmiditaRelVTI]->setLocked(false);
        fraTeUR->show();
        optTeUR[OpzioniTeUR::MediaAnnua]->setText(QStringLiteral("T media ann.,UR fissa"));
        optTeUR[OpzioniTeUR::Fisse]->setText(QStringLiteral("T e UR fissa, pari a"));
        break;
    }
}

void frmI21Str::sceltaUmid(int opzione) {
    if (m_inizializzato) SetUpdated(true);
    (void)opzione;
    applicaUmid();
}

void frmI21Str::applicaUmid() {
    using namespace CampiStruttura;
    const bool classe = optUmid[OpzioniUmidita::ClasseVapore]->isChecked();
    const bool costante = optUmid[OpzioniUmidita::UmiditaCostante]->isChecked();
    const bool produzione = optUmid[OpzioniUmidita::ProduzioneVapore]->isChecked();
    txtForm[ClasseConcVap]->setEnabled(classe);
    txtForm[UmiditaCost]->setEnabled(costante);
    for (int i : {PortataVap, VolumeVap, RicambioCost, RicambioVar}) txtForm[i]->setEnabled(produzione);
    chkForm[CaselleStruttura::RicambioCostante]->setEnabled(produzione);
    if (!produzione) chkForm[CaselleStruttura::RicambioCostante]->setChecked(false);
}

void frmI21Str::cliccaGround(int caso) {
    if (m_inizializzato && !m_caricamento) SetUpdated(true);
    if (caso < CasiGround::SuTerreno || caso > CasiGround::PianoInterrato) return;
    if (tabOpz->currentIndex() != caso) tabOpz->setCurrentIndex(caso);
    if (caso == CasiGround::SuTerreno) {
        static const char* immagini[] = {"G_APP_N", "G_APP_O", "G_APP_V"};
        m_immagineGround =
            QString::fromLatin1(immagini[std::max(0, cboForm[ScelteStruttura::Posizione_Iso]->currentIndex())]);
    } else {
        m_immagineGround = caso == CasiGround::SuSpazioAerato ? QStringLiteral("G_AER") : QStringLiteral("G_INT");
    }
    const QPixmap figura = ui::CaricaImmagine(m_app.PathImage + m_immagineGround, QSize(320, 200));
    if (figura.isNull()) imgGround->setText(m_immagineGround);
    else imgGround->setPixmap(figura);
}

void frmI21Str::cambioScheda(int nuova) {
    if (m_cambioScheda) return;
    const int precedente = m_schedaPrecedente;
    auto torna = [this](int scheda) {
        m_cambioScheda = true;
        tabMain->setCurrentIndex(scheda);
        m_cambioScheda = false;
        m_schedaPrecedente = scheda;
    };
    if (precedente == SchedeStruttura::DatiGenerali && nuova != SchedeStruttura::DatiGenerali && m_inizializzato) {
        if (StrType == QLatin1String("P") &&
            txtForm[CampiStruttura::TipoTrasm]->Text().trimmed().toUpper() == QLatin1String("G") &&
            txtForm[CampiStruttura::Area]->Numero() == 0) {
            const ui::Risposta r = ui::Domanda(
                QStringLiteral("Attenzione! Occorre inserire i dati per il calcolo del pavimento controterra.\rProseguire ?"),
                ui::Pulsanti::SiNo, QLatin1Char('!'));
            if (r == ui::No) {
                tabDati->setCurrentIndex(tabDati->indexOf(fraSchede[SchedeDati::Controterra]));
                torna(SchedeStruttura::DatiGenerali);
                txtForm[CampiStruttura::Area]->setFocus();
                return;
            }
        }
        // The data are checked before the layers or the results are shown; they are written
        // with the layers by the next save.
        if (Updated() && CheckItem()) {
            torna(SchedeStruttura::DatiGenerali);
            return;
        }
    }
    // The results shown are those of the values on show: computed again unless nothing changed
    // since the row was loaded (or saved), which computed them.
    if (nuova == SchedeStruttura::Risultati && (Updated() || !m_ultimo)) ElaboraVti(ctlStrati->strcode());
    m_schedaPrecedente = nuova;
    AbilitaTab(tabMain, fraPagine);
    ArgomentoGuida = ArgomentoHelp(QStringLiteral("3"), QString()) + QString::number(nuova + 1);
}

void frmI21Str::stratiModificati() {
    if (m_caricamento) return;
    SetUpdated(true);
    m_stratiModificati = true;
    const bool nota = chkForm[CaselleStruttura::TrasmNota]->isChecked();
    if (!nota) txtForm[CampiStruttura::Spessore]->SetValue(ctlStrati->SpessoreTotale());
    tabMain->setTabEnabled(SchedeStruttura::Risultati, nota || ctlStrati->SpessoreTotale() > 0);
}

void frmI21Str::pulsanteStrati(const QString& chiave) {
    if (chiave == QLatin1String("AddStr")) ctlStrati->AggiungiStrato();
    else if (chiave == QLatin1String("InsStr")) ctlStrati->InserisciStrato();
    else if (chiave == QLatin1String("UpdStr")) ctlStrati->SostituisciStrato();
    else if (chiave == QLatin1String("DelStr")) ctlStrati->EliminaStrato();
}

void frmI21Str::fattoreB() {
    frmS21TSpr5 lista(m_app.Config.Aperto() ? &m_app.Config : nullptr, this);
    lista.exec();
    if (lista.Tag != QLatin1String("v")) return;
    // The factor typed in the dialog, else the row chosen (OK has checked it).
    const std::optional<double> b = lista.Fattore();
    if (!b) return;
    // The temperature from the job's two: without either it cannot be computed, and the field
    // keeps what it holds.
    const std::optional<double> ti = NumeroLavoro(m_app.CurrClsDoc(), QStringLiteral("Temp_Int"));
    const std::optional<double> te = NumeroLavoro(m_app.CurrClsDoc(), QStringLiteral("Temp_Out_Adottata"));
    if (!ti || !te) {
        ui::Messaggio(MessaggioTemperatureMancanti(!ti, !te), QLatin1Char('!'));
        return;
    }
    txtForm[CampiStruttura::TempEsterna]->SetValue(*metodo::TemperaturaDaFattoreB(ti, *b, te));
}

void frmI21Str::menuArchivio() {
    QMenu menu(QStringLiteral("Archivi"), this);
    QAction* bv = menu.addAction(QStringLiteral("da Archivio Brenvalto"));
    QAction* us = menu.addAction(QStringLiteral("da Archivio Utente"));
    QAction* salva = menu.addAction(QStringLiteral("su Archivio"));
    QAction* scelta = menu.exec(cmdArchivio->mapToGlobal(QPoint(0, cmdArchivio->height())));
    if (scelta == bv) StruttArc(QStringLiteral("LoadBv"));
    else if (scelta == us) StruttArc(QStringLiteral("LoadUs"));
    else if (scelta == salva) StruttArc(QStringLiteral("SaveUs"));
}

bool frmI21Str::GraficiDisponibili() const { return static_cast<bool>(m_app.Registro.Editori.value(QStringLiteral("frmV21StrGraph"))); }

void frmI21Str::graficoStruttura() {
    const auto fabbrica = m_app.Registro.Editori.value(QStringLiteral("frmV21StrGraph"));
    if (!fabbrica) return;
    std::unique_ptr<ItemEditor> grafico(fabbrica(StrType, this));
    if (grafico) FormModal(grafico.get(), this, OpModifica, 1, false);
}

QString frmI21Str::TestoSuggerimento(int indice) const {
    switch (indice) {
    case Suggerimenti::MuroControterra:
        return QStringLiteral("Per il calcolo della trasmittanza equivalente con il terreno, la parete deve"
                              " essere associata al rispettivo pavimento interrato. Nella sezione pavimenti,"
                              " dopo aver creato il pavimento di tipo G, selezionare il pulsante [Dati per"
                              " strutture controterra] e scegliere l'opzione 'Piano interrato'.");
    case Suggerimenti::StrutturaEsistente:
        return QStringLiteral("Abilitando questa opzione non verrà eseguita la verifica di trasmittanza sulla struttura");
    case Suggerimenti::TrasmNota:
        return QStringLiteral("Abilitare l'opzione nel caso in cui non si voglia definire l'esatta stratigrafia"
                              " della struttura, ma siano note le caratteristiche termiche e dinamiche fornite dal produttore.") +
               QLatin1Char('\r') +
               QStringLiteral("In alternativa è possibile inserire i valori di trasmittanza dell'Appendice A della UNI/TS 11300-1,"
                              " riportati al paragrafo 4.3.4.4 dell'help in linea del programma.");
    case Suggerimenti::MassaSuperficiale:
        return QStringLiteral("La verifica viene effettuata con il valore di massa superficiale senza il contributo"
                              " degli intonaci, come prescritto all'Allegato A al DLgs 311/06");
    case Suggerimenti::ParametriDinamici:
        return QStringLiteral("Trasmittanza periodica, Fattore di attenuazione e Sfasamento dell'onda termica,"
                              " calcolati secondo UNI EN ISO 13786, caratterizzano le trasformazioni"
                              " dell'onda termica nel passaggio attraverso la struttura e possono costituire"
                              " un'alternativa alla verifica di massa superficiale (D.Lgs 311/06, Allegato I, comma 9).");
    case Suggerimenti::LimitiTrasmittanza:
        return QStringLiteral("I valori limite secondo DPR 59/09 e D.Lgs 311/06 devono essere rispettati dalla trasmittanza"
                              " termica media, che tiene conto della presenza di ponti termici non corretti e di"
                              " aree limitate soggette a riduzione di spessore (sottofinestre e altri componenti).");
    case Suggerimenti::Ventilata:
        return QStringLiteral("Il calcolo dei parametri termici dinamici non può essere esteso alle intercapedini"
                              " d'aria fortemente ventilate. I risultati riportati si riferiscono pertanto agli"
                              " strati che separano l'ambiente interno dall'intercapedine fortemente ventilata.");
    case Suggerimenti::PortaOpaca:
        return QStringLiteral("Selezionare la casella nel caso il componente sia una porta opaca per poterla"
                              " verificare secondo le indicazioni del DPR n. 59/09 - articolo 4, comma 4.");
    case Suggerimenti::VerificaMassa: {
        const int norma = datiLavoro().Norma;
        const QString fine = QLatin1Char('\r') + QStringLiteral("Per ulteriori chiarimenti fare riferimento all'help in linea del programma.");
        if (norma == 3)
            return QStringLiteral("I valori ammissibili di massa superficiale MS e di trasmittanza periodica YIE devono"
                                  " essere verificati secondo le prescrizioni del DPR n. 59/09 - articolo 4, comma 18.") +
                   fine;
        if (norma == 2)
            return QStringLiteral("Il valore ammissibile di massa superficiale MS deve"
                                  " essere verificato secondo le prescrizioni del DLgs n. 311/06 - allegato I, comma 9.") +
                   fine;
        return fine;
    }
    default: return {};
    }
}

// ---- Registration -----------------------------------------------------------------------------

void CollegaEditoriStrutture(clsBvMain& app, modVTI& motore) {
    app.Registro.Editori[QStringLiteral("frmI21Str")] = [&app, &motore](const QString& parametro, QWidget* padre) -> ItemEditor* {
        return new frmI21Str(app, motore, parametro, padre);
    };
}

} // namespace bv
