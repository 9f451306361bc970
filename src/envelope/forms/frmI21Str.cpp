// The structure editor: building the window, the events of its fields, boxes, options and
// tabs. Loading, checking, saving and the calculation are in frmI21StrDati.cpp, the archive
// functions in frmI21StrArchivio.cpp.
//
// Fields (txtForm):
//   0 kind, 1 boundary code, 2 its description; 3-6 and 7-10 the read-only headers of the
//   other two tabs (code, description, boundary code, boundary description);
//   11 TempEsterna, 12 Inclinazione, 13 TempAttiguo, 14 SuperficieDefault, 15 Upot_O,
//   16 TempOutEnEst, 17 Uccr_O, 18 Spessore, 19 MassaAreica, 20 TempEstVTI, 21 UmiditaRelVTI,
//   22 UmiditaCost, 23 ClasseConcVap, 24 PortataVap, 25 VolumeVap, 26 RicambioCost,
//   27 RicambioVar, 28 ResSupInterna, 29 ResSupEsterna, 30 TempInterna, 31 UmiditaRelAmm,
//   32-53 and 67, 70-73 results, 54 Perimetro, 55 Spess_Perim, 56 Condut_Terreno, 57 Area,
//   58 Profondita, 59 CodiceM, 60 Altezza, 61 Trasmittanza, 62 Area_Aperture,
//   63 Protezione_Vento, 64 Largh_Iso, 65 Spessore_Iso, 66 Condut_Iso, 68 Uvti_O (hidden),
//   69 Codice (hidden), 74 YIE.

#include "envelope/forms/frmI21Str.h"

#include "platform/archivi/ArchivioComponenti.h"
#include "platform/campi/ubvText.h"
#include "platform/controls/ubvBar.h"
#include "platform/strati/ubvStrati.h"
#include "platform/ui/Immagini.h"
#include "platform/ui/Ui.h"
#include "envelope/VtiClimaLavoro.h"
#include "envelope/forms/frmS21TSpr5.h"
#include "envelope/modVTI.h"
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

struct DefCampo {
    int indice;
    int tipo;            // ubvText control type
    const char* formato;
};

// Type and pattern of every numbered field.
const DefCampo DefinizioniCampi[] = {
    {0, ubvText::Testo, ""},       {1, ubvText::Testo, ""},        {2, ubvText::Testo, ""},
    {3, ubvText::Testo, ""},       {4, ubvText::Testo, ""},        {5, ubvText::Testo, ""},
    {6, ubvText::Testo, ""},       {7, ubvText::Testo, ""},        {8, ubvText::Testo, ""},
    {9, ubvText::Testo, ""},       {10, ubvText::Testo, ""},       {11, ubvText::Decimale, "0.0#"},
    {12, ubvText::Decimale, "0"},  {13, ubvText::Decimale, "0.0#"}, {14, ubvText::Decimale, "0.00"},
    {15, ubvText::Decimale, "0.000"}, {16, ubvText::Decimale, "0.0#"}, {17, ubvText::Decimale, "0.000"},
    {18, ubvText::Decimale, "0"},  {19, ubvText::Decimale, "0"},   {20, ubvText::Decimale, "0.0"},
    {21, ubvText::Decimale, "0"},  {22, ubvText::Decimale, "0"},   {23, ubvText::Decimale, "0.000"},
    {24, ubvText::Decimale, "0.000"}, {25, ubvText::Decimale, "0.00"}, {26, ubvText::Decimale, "0.0"},
    {27, ubvText::Decimale, "0.00"}, {28, ubvText::Decimale, "0.00"}, {29, ubvText::Decimale, "0.00"},
    {30, ubvText::Decimale, "0"},  {31, ubvText::Decimale, "0"},   {32, ubvText::Decimale, "0.000"},
    {33, ubvText::Decimale, "0.000"}, {34, ubvText::Decimale, "0.000"}, {35, ubvText::Decimale, "0"},
    {36, ubvText::Decimale, "0.000"}, {37, ubvText::Decimale, "0.000"}, {38, ubvText::Decimale, "0.000"},
    {39, ubvText::Decimale, "0.000"}, {40, ubvText::Decimale, "0.000"}, {41, ubvText::Decimale, "0.000"},
    {42, ubvText::Decimale, "0.000"}, {43, ubvText::Decimale, "0"}, {44, ubvText::Decimale, "0"},
    {45, ubvText::Testo, ""},      {46, ubvText::Decimale, "0.000"}, {47, ubvText::Decimale, "0.000"},
    {48, ubvText::Decimale, "0"},  {49, ubvText::Decimale, "0"},   {50, ubvText::Testo, ""},
    {51, ubvText::Testo, ""},      {52, ubvText::Decimale, "0.000"}, {53, ubvText::Testo, ""},
    {54, ubvText::Decimale, "0.00"}, {55, ubvText::Decimale, "0.000"}, {56, ubvText::Decimale, "0.00"},
    {57, ubvText::Decimale, "0.00"}, {58, ubvText::Decimale, "0.000"}, {59, ubvText::Intero, "0"},
    {60, ubvText::Decimale, "0.000"}, {61, ubvText::Decimale, "0.000"}, {62, ubvText::Decimale, "0.000"},
    {63, ubvText::Decimale, "0.00"}, {64, ubvText::Decimale, "0.000"}, {65, ubvText::Decimale, "0.000"},
    {66, ubvText::Decimale, "0.000"}, {67, ubvText::Decimale, "0.000"}, {68, ubvText::Decimale, "0.000"},
    {69, ubvText::Intero, "0"},    {70, ubvText::Decimale, "0"},   {71, ubvText::Decimale, "0.000"},
    {72, ubvText::Decimale, "0.000"}, {73, ubvText::Decimale, "0.000"}, {74, ubvText::Decimale, "0.000"},
};

// Result fields: read-only.
bool CampoRisultato(int i) {
    return (i >= 32 && i <= 53 && i != 49 && i != 50) || i == 67 || (i >= 70 && i <= 73) || i == 0 || i == 2 ||
           (i >= 3 && i <= 10);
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
    txtForm[1]->setMaiuscolo(true);
    txtForm[1]->setMaxlength(1);
    txtForm[50]->setMaxlength(50);
    txtForm[12]->ImpostaLimiti(0, 30000);
    txtForm[22]->ImpostaLimiti(0, 100);

    // Header: kind, number, description, boundary code.
    auto* testa = new QGroupBox(this);
    fraHeader = testa;
    auto* gt = new QGridLayout(testa);
    txtCodice = new QLineEdit(testa);
    txtCodice->setObjectName(QStringLiteral("txtCodice"));
    // Two digits are typed; a number of three (from an older job) is shown whole so that
    // it is refused by the check rather than cut.
    txtCodice->setMaxLength(3);
    txtCodice->setMaximumWidth(50);
    txtDescr = new QLineEdit(testa);
    txtDescr->setObjectName(QStringLiteral("txtDescr"));
    txtDescr->setMaxLength(50);
    cmdArchivio = new QToolButton(testa);
    cmdArchivio->setText(QStringLiteral("..."));
    cmdArchivio->setToolTip(QStringLiteral("Archivi"));
    txtForm[0]->setParent(testa);
    txtForm[0]->setMaximumWidth(40);
    txtForm[1]->setParent(testa);
    txtForm[1]->setMaximumWidth(60);
    txtForm[2]->setParent(testa);
    gt->addWidget(new QLabel(QStringLiteral("Struttura"), testa), 0, 0);
    gt->addWidget(txtForm[0], 0, 1);
    gt->addWidget(txtCodice, 0, 2);
    gt->addWidget(new QLabel(QStringLiteral("Descrizione"), testa), 0, 3);
    auto* descr = new QHBoxLayout;
    descr->setSpacing(0);
    descr->addWidget(txtDescr, 1);
    descr->addWidget(cmdArchivio);
    gt->addLayout(descr, 0, 4);
    gt->addWidget(new QLabel(QStringLiteral("Tipo di trasmissione"), testa), 1, 0);
    gt->addWidget(txtForm[1], 1, 1, 1, 2);
    gt->addWidget(txtForm[2], 1, 3, 1, 2);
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
    auto* paginaDati = new QWidget(fraPagine[0]);
    auto* vd = new QVBoxLayout(fraPagine[0]);
    vd->setContentsMargins(0, 0, 0, 0);
    vd->addWidget(testa);
    vd->addWidget(paginaDati, 1);
    costruisciDatiGenerali(paginaDati);
    costruisciStratigrafia(fraPagine[1]);
    costruisciRisultati(fraPagine[2]);
    principale->addWidget(tabMain, 1);
    connect(tabMain, &QTabWidget::currentChanged, this, &frmI21Str::cambioScheda);

    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
    resize(900, 640);

    // Load, in the order of the window's start: first tab, lists, kind-dependent fields.
    tabMain->setCurrentIndex(0);
    impostaListe();
    if (StrType == QLatin1String("P")) {
        MostraConEtichetta(txtForm[12], false);
        txtForm[12]->SetValue(0);
    } else if (StrType == QLatin1String("S")) {
        if (QLabel* e = EtichettaDi(txtForm[12])) e->setText(QStringLiteral("Inclinazione rispetto all'orizzontale"));
    }
    if (StrType != QLatin1String("M")) {
        chkForm[9]->hide();
        imgTip[7]->hide();
    }
    ctlStrati->setVertical(StrType == QLatin1String("M"));
    fraEstiva->setVisible(datoLavoro(QStringLiteral("Estivo"), 0).toInt() != 0);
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

    for (int i = 0; i < 10; ++i) {
        chkForm[static_cast<std::size_t>(i)] = new QCheckBox(pagina);
        chkForm[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("chkForm_%1").arg(i));
    }
    for (int i = 0; i < 9; ++i) {
        imgTip[static_cast<std::size_t>(i)] = Suggerimento(pagina);
        imgTip[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("imgTip_%1").arg(i));
    }
    chkForm[0]->setText(QStringLiteral("Trasmittanza nota"));
    chkForm[1]->setText(QStringLiteral("Verifica Termoigrometrica"));
    chkForm[2]->setText(QStringLiteral("Verifica Massa superficiale e trasmittanza periodica"));
    chkForm[3]->setText(QStringLiteral("Superficie da sottrarre"));
    chkForm[4]->setText(QStringLiteral("Struttura in ombra "));
    chkForm[5]->setText(QStringLiteral("Ricambio d'aria costante"));
    chkForm[6]->setText(QStringLiteral("Default"));
    chkForm[7]->setText(QStringLiteral("Struttura esistente"));
    chkForm[8]->setText(QStringLiteral("Temperatura costante"));
    chkForm[8]->hide(); // driven by the option pair "variabile" / "costante"
    chkForm[9]->setText(QStringLiteral("Porta opaca"));
    for (int i = 0; i < 10; ++i)
        connect(chkForm[static_cast<std::size_t>(i)], &QCheckBox::toggled, this, [this, i] { cliccaCheck(i); });

    // General data.
    auto* generali = new QGroupBox(QStringLiteral("Dati generali"), pagina);
    auto* gg = new QGridLayout(generali);
    cmdBtrx = new QPushButton(QStringLiteral("b"), generali);
    cmdBtrx->setObjectName(QStringLiteral("cmdBtrx"));
    cmdBtrx->setToolTip(QStringLiteral("Coefficiente di correzione b secondo UNI/TS 11300-1 - prospetto 5"));
    connect(cmdBtrx, &QPushButton::clicked, this, &frmI21Str::fattoreB);
    for (int i : {11, 12, 14}) txtForm[i]->setParent(generali);
    Riga(gg, QStringLiteral("Temp. esterna per calcolo potenza invernale"), txtForm[11], QStringLiteral("°C"), cmdBtrx);
    Riga(gg, QStringLiteral("Inclinazione rispetto alla verticale"), txtForm[12], QStringLiteral("°"));
    Riga(gg, QStringLiteral("Superficie di default"), txtForm[14], QStringLiteral("m²"));
    auto* caselle = new QGridLayout;
    caselle->addWidget(chkForm[0], 0, 0);
    caselle->addWidget(imgTip[2], 0, 1);
    caselle->addWidget(chkForm[3], 1, 0);
    caselle->addWidget(chkForm[7], 2, 0);
    caselle->addWidget(imgTip[1], 2, 1);
    caselle->addWidget(chkForm[9], 3, 0);
    caselle->addWidget(imgTip[7], 3, 1);
    gg->addLayout(caselle, gg->rowCount(), 0, 1, 4);
    sinistra->addWidget(generali);

    // Summer power data.
    fraEstiva = new QGroupBox(QStringLiteral("Dati per calcolo potenza estiva"), pagina);
    auto* ge = new QGridLayout(fraEstiva);
    const char* colori[] = {"Chiaro", "Medio", "Scuro", " "};
    cboForm[0] = new QComboBox(fraEstiva);
    for (const char* c : colori) cboForm[0]->addItem(QString::fromLatin1(c));
    cboForm[1] = new QComboBox(fraEstiva);
    cboForm[1]->addItems({QStringLiteral(" "), QStringLiteral("E"), QStringLiteral("I")});
    Riga(ge, QStringLiteral("Colore struttura"), cboForm[0]);
    Riga(ge, QStringLiteral("Annulla contributo Invernale/Estivo"), cboForm[1]);
    sinistra->addWidget(fraEstiva);
    // The shade box stands on its own above the adjacent-room frame: it is offered for walls
    // and ceilings toward the outside whether or not the summer frame is shown.
    chkForm[4]->setParent(pagina);
    sinistra->addWidget(chkForm[4]);

    // Adjacent room.
    fraAttiguo = new QGroupBox(QStringLiteral("Locale attiguo"), pagina);
    auto* ga = new QGridLayout(fraAttiguo);
    optAttiguo[0] = new QRadioButton(QStringLiteral("variabile"), fraAttiguo);
    optAttiguo[1] = new QRadioButton(QStringLiteral("costante"), fraAttiguo);
    auto* coppia = new QHBoxLayout;
    coppia->addWidget(optAttiguo[0]);
    coppia->addWidget(optAttiguo[1]);
    ga->addLayout(coppia, 0, 0, 1, 3);
    for (int i : {13, 16}) txtForm[i]->setParent(fraAttiguo);
    Riga(ga, QStringLiteral("dT tra locale attiguo ed esterno"), txtForm[13], QStringLiteral("°C"));
    lblTempAttiguo = EtichettaDi(txtForm[13]);
    Riga(ga, QStringLiteral("Temp. esterna per calcolo energia estiva"), txtForm[16], QStringLiteral("°C"));
    lblTOutEstiva[0] = EtichettaDi(txtForm[16]);
    lblTOutEstiva[1] = qobject_cast<QLabel*>(ga->itemAtPosition(ga->rowCount() - 1, 2)->widget());
    for (int i = 0; i < 2; ++i)
        connect(optAttiguo[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool acceso) {
            if (acceso) chkForm[8]->setChecked(i == 1);
        });
    sinistra->addWidget(fraAttiguo);

    // Known transmittance.
    fraTrasmNota = new QGroupBox(QStringLiteral("Caratteristiche della struttura"), pagina);
    auto* gn = new QGridLayout(fraTrasmNota);
    for (int i : {15, 17, 18, 19, 74}) txtForm[i]->setParent(fraTrasmNota);
    Riga(gn, QStringLiteral("Trasmittanza U - Potenza"), txtForm[15], QStringLiteral("W/m²K"));
    Riga(gn, QStringLiteral("Trasmittanza U - Energia"), txtForm[17], QStringLiteral("W/m²K"));
    Riga(gn, QStringLiteral("Spessore totale"), txtForm[18], QStringLiteral("mm"));
    Riga(gn, QStringLiteral("Massa superficiale MS"), txtForm[19], QStringLiteral("kg/m²"));
    Riga(gn, QStringLiteral("Trasmittanza periodica YIE"), txtForm[74], QStringLiteral("W/m²K"));
    sinistra->addWidget(fraTrasmNota);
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

    auto* vv = new QVBoxLayout(vti);
    auto* verifiche = new QGridLayout;
    verifiche->addWidget(chkForm[1], 0, 0);
    verifiche->addWidget(chkForm[2], 1, 0);
    verifiche->addWidget(imgTip[8], 1, 1);
    vv->addLayout(verifiche);
    fraDatiVti = new QGroupBox(QStringLiteral("Dati per la verifica termoigrometrica"), vti);
    auto* gv = new QGridLayout(fraDatiVti);
    for (int i : {28, 29, 30, 31}) txtForm[i]->setParent(fraDatiVti);
    Riga(gv, QStringLiteral("Resistenza superficiale interna"), txtForm[28], QStringLiteral("m²K/W"));
    Riga(gv, QStringLiteral("Resistenza superficiale esterna"), txtForm[29], QStringLiteral("m²K/W"));
    Riga(gv, QStringLiteral("Temperatura interna periodo riscaldam."), txtForm[30], QStringLiteral("°C"));
    Riga(gv, QStringLiteral("Umidità relativa superficiale ammissibile"), txtForm[31], QStringLiteral("%"));

    auto* esterne = new QGroupBox(QStringLiteral("Condizioni esterne"), fraDatiVti);
    auto* ce = new QGridLayout(esterne);
    optTeUR[0] = new QRadioButton(QStringLiteral("T e UR variabili, medie mensili"), esterne);
    optTeUR[1] = new QRadioButton(QStringLiteral("T media ann.,UR fissa"), esterne);
    optTeUR[2] = new QRadioButton(QStringLiteral("T e UR fisse impostate"), esterne);
    for (int i = 0; i < 3; ++i) {
        optTeUR[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("optTeUR_%1").arg(i));
        ce->addWidget(optTeUR[static_cast<std::size_t>(i)], i, 0);
        connect(optTeUR[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool acceso) {
            if (acceso) sceltaTeUR(i);
        });
    }
    fraTeUR = new QGroupBox(esterne);
    auto* gte = new QGridLayout(fraTeUR);
    for (int i : {20, 21}) txtForm[i]->setParent(fraTeUR);
    Riga(gte, QStringLiteral("T fissa pari a"), txtForm[20], QStringLiteral("°C"));
    Riga(gte, QStringLiteral("UR fissa pari a"), txtForm[21], QStringLiteral("%"));
    ce->addWidget(fraTeUR, 0, 1, 3, 1);
    gv->addWidget(esterne, gv->rowCount(), 0, 1, 4);

    auto* interne = new QGroupBox(QStringLiteral("Umidità interna"), fraDatiVti);
    auto* ci = new QGridLayout(interne);
    optUmid[0] = new QRadioButton(QStringLiteral("Classe concentrazione del vapore"), interne);
    optUmid[1] = new QRadioButton(QStringLiteral("Umidità relativa interna costante"), interne);
    optUmid[2] = new QRadioButton(QStringLiteral("Produzione di vapore nota"), interne);
    for (int i = 0; i < 3; ++i) {
        optUmid[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("optUmid_%1").arg(i));
        connect(optUmid[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool acceso) {
            if (acceso) sceltaUmid(i);
        });
    }
    for (int i : {22, 23, 24, 25, 26, 27}) txtForm[i]->setParent(interne);
    ci->addWidget(optUmid[0], 0, 0);
    ci->addWidget(txtForm[23], 0, 1);
    ci->addWidget(new QLabel(QStringLiteral("kg/m³"), interne), 0, 2);
    ci->addWidget(optUmid[1], 1, 0);
    ci->addWidget(txtForm[22], 1, 1);
    ci->addWidget(new QLabel(QStringLiteral("%"), interne), 1, 2);
    ci->addWidget(optUmid[2], 2, 0);
    auto* gvap = new QGridLayout;
    Riga(gvap, QStringLiteral("G"), txtForm[24], QStringLiteral("kg/h"));
    Riga(gvap, QStringLiteral("V"), txtForm[25], QStringLiteral("m³"));
    auto* ricambio = new QHBoxLayout;
    ricambio->addWidget(new QLabel(QStringLiteral("n = ("), interne));
    ricambio->addWidget(txtForm[26]);
    lblPiu = new QLabel(QStringLiteral("+"), interne);
    ricambio->addWidget(lblPiu);
    ricambio->addWidget(txtForm[27]);
    ricambio->addWidget(new QLabel(QStringLiteral("Te) 1/h"), interne));
    gvap->addLayout(ricambio, gvap->rowCount(), 0, 1, 3);
    gvap->addWidget(chkForm[5], gvap->rowCount(), 0, 1, 3);
    ci->addLayout(gvap, 3, 0, 1, 3);
    gv->addWidget(interne, gv->rowCount(), 0, 1, 4);
    vv->addWidget(fraDatiVti);
    vv->addStretch(1);

    // Ground data: the three cases.
    auto* vg = new QVBoxLayout(ground);
    tabOpz = new QTabBar(ground);
    tabOpz->setObjectName(QStringLiteral("tabOpz"));
    tabOpz->addTab(QStringLiteral("Su terreno"));
    tabOpz->addTab(QStringLiteral("Su spazio aerato"));
    tabOpz->addTab(QStringLiteral("Piano interrato"));
    tabOpz->setTabToolTip(0, QStringLiteral("Pavimento appoggiato su terreno"));
    tabOpz->setTabToolTip(1, QStringLiteral("Pavimento su spazio aerato"));
    tabOpz->setTabToolTip(2, QStringLiteral("Pavimento di piano interrato riscaldato"));
    // The three cases are always shown whole: no eliding, no scroll arrows.
    tabOpz->setElideMode(Qt::ElideNone);
    tabOpz->setUsesScrollButtons(false);
    tabOpz->setExpanding(false);
    vg->addWidget(tabOpz);
    auto* comuni = new QGridLayout;
    for (int i : {54, 55, 56, 57}) txtForm[i]->setParent(ground);
    Riga(comuni, QStringLiteral("Perimetro esposto P"), txtForm[54], QStringLiteral("m"));
    Riga(comuni, QStringLiteral("Spessore pareti perimetrali w"), txtForm[55], QStringLiteral("m"));
    Riga(comuni, QStringLiteral("Conduttività del terreno"), txtForm[56], QStringLiteral("W/mK"));
    Riga(comuni, QStringLiteral("Area del pavimento A"), txtForm[57], QStringLiteral("m²"));
    vg->addLayout(comuni);
    auto* casi = new QStackedWidget(ground);
    for (int c = 0; c < 3; ++c) {
        fraGround[static_cast<std::size_t>(c)] = new QWidget(casi);
        casi->addWidget(fraGround[static_cast<std::size_t>(c)]);
    }
    auto* g1 = new QGridLayout(fraGround[0]);
    cboForm[2] = new QComboBox(fraGround[0]);
    cboForm[2]->addItems({QStringLiteral("Assente"), QStringLiteral("Orizzontale"), QStringLiteral("Verticale")});
    Riga(g1, QStringLiteral("Posizione isolante"), cboForm[2]);
    fraIsolante = new QGroupBox(QStringLiteral("Isolamento perimetrale"), fraGround[0]);
    auto* gi = new QGridLayout(fraIsolante);
    for (int i : {64, 65, 66}) txtForm[i]->setParent(fraIsolante);
    Riga(gi, QStringLiteral("Larghezza L"), txtForm[64], QStringLiteral("m"));
    Riga(gi, QStringLiteral("Spessore S"), txtForm[65], QStringLiteral("m"));
    Riga(gi, QStringLiteral("Conduttività"), txtForm[66], QStringLiteral("W/mK"));
    g1->addWidget(fraIsolante, g1->rowCount(), 0, 1, 4);
    auto* g2 = new QGridLayout(fraGround[1]);
    for (int i : {60, 61, 62, 63}) txtForm[i]->setParent(fraGround[1]);
    Riga(g2, QStringLiteral("Altezza Z"), txtForm[60], QStringLiteral("m"));
    Riga(g2, QStringLiteral("Trasmittanza K pareti spazio aerato"), txtForm[61], QStringLiteral("W/m²K"));
    Riga(g2, QStringLiteral("Area aperture di ventilazione"), txtForm[62], QStringLiteral("m²/m"));
    Riga(g2, QStringLiteral("Fattore di protezione dal vento"), txtForm[63]);
    auto* g3 = new QGridLayout(fraGround[2]);
    for (int i : {58, 59}) txtForm[i]->setParent(fraGround[2]);
    Riga(g3, QStringLiteral("Profondità Z"), txtForm[58], QStringLiteral("m"));
    Riga(g3, QStringLiteral("Codice parete controterra"), txtForm[59]);
    vg->addWidget(casi);
    imgGround = new QLabel(ground);
    imgGround->setObjectName(QStringLiteral("imgGround"));
    vg->addWidget(imgGround);
    vg->addStretch(1);
    connect(tabOpz, &QTabBar::tabBarClicked, this, [this](int caso) {
        if (caso >= 0) cliccaGround(caso);
    });
    connect(tabOpz, &QTabBar::currentChanged, casi, &QStackedWidget::setCurrentIndex);

    for (int i = 0; i < 3; ++i)
        connect(cboForm[static_cast<std::size_t>(i)], &QComboBox::currentIndexChanged, this, [this, i] {
            if (m_inizializzato) SetUpdated(true);
            if (i == 2) {
                fraIsolante->setEnabled(cboForm[2]->currentIndex() > 0);
                cliccaGround(tabOpz->currentIndex());
            }
        });
}

void frmI21Str::costruisciStratigrafia(QWidget* pagina) {
    auto* v = new QVBoxLayout(pagina);
    auto* testa = new QHBoxLayout;
    for (int i : {3, 4, 5, 6}) {
        txtForm[i]->setParent(pagina);
        testa->addWidget(txtForm[i], i == 4 || i == 6 ? 3 : 1);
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
    auto* v = new QVBoxLayout(pagina);
    auto* testa = new QHBoxLayout;
    for (int i : {7, 8, 9, 10}) {
        txtForm[i]->setParent(pagina);
        testa->addWidget(txtForm[i], i == 8 || i == 10 ? 3 : 1);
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
    for (int i : {32, 34, 35, 36, 70}) txtForm[i]->setParent(trasm);
    imgTip[0]->setParent(trasm);
    Riga(gt, QStringLiteral("Trasmittanza U - Potenza"), txtForm[32], QStringLiteral("W/m²K"), imgTip[0]);
    lblU[0] = EtichettaDi(txtForm[32]);
    Riga(gt, QStringLiteral("Trasmittanza U - Energia"), txtForm[34], QStringLiteral("W/m²K"));
    lblU[1] = EtichettaDi(txtForm[34]);
    Riga(gt, QStringLiteral("Spessore totale"), txtForm[35], QStringLiteral("mm"));
    Riga(gt, QStringLiteral("Permeanza"), txtForm[36], QStringLiteral("10⁻¹² kg/sm²Pa"));
    Riga(gt, QStringLiteral("Massa superficiale "), txtForm[70], QStringLiteral("kg/m²"));
    sx->addWidget(trasm);

    fraResSup = new QGroupBox(QStringLiteral("Resistenze superficiali [m²K/W]"), pagina);
    auto* gr = new QGridLayout(fraResSup);
    for (int i : {37, 39, 40, 42}) txtForm[i]->setParent(fraResSup);
    gr->addWidget(new QLabel(QStringLiteral("Potenza"), fraResSup), 0, 1);
    gr->addWidget(new QLabel(QStringLiteral("Energia"), fraResSup), 0, 2);
    gr->addWidget(new QLabel(QStringLiteral("Interna (Rsi)"), fraResSup), 1, 0);
    gr->addWidget(txtForm[37], 1, 1);
    gr->addWidget(txtForm[39], 1, 2);
    gr->addWidget(new QLabel(QStringLiteral("Esterna (Rse)"), fraResSup), 2, 0);
    gr->addWidget(txtForm[40], 2, 1);
    gr->addWidget(txtForm[42], 2, 2);
    sx->addWidget(fraResSup);

    auto* massa = new QGroupBox(QStringLiteral("Massa superficiale"), pagina);
    auto* gm = new QGridLayout(massa);
    txtForm[43]->setParent(massa);
    imgTip[3]->setParent(massa);
    Riga(gm, QStringLiteral("Massa superficiale MS del componente"), txtForm[43], QStringLiteral("kg/m²"), imgTip[3]);
    fraMassaMin = new QGroupBox(massa);
    auto* gmm = new QGridLayout(fraMassaMin);
    txtForm[44]->setParent(fraMassaMin);
    Riga(gmm, QStringLiteral("Valore minimo ammissibile"), txtForm[44], QStringLiteral("kg/m²"));
    gm->addWidget(fraMassaMin, gm->rowCount(), 0, 1, 4);
    sx->addWidget(massa);

    fraDinamici = new QGroupBox(QStringLiteral("Parametri dinamici (UNI EN ISO 13786)"), pagina);
    auto* gd = new QGridLayout(fraDinamici);
    for (int i : {33, 38, 41}) txtForm[i]->setParent(fraDinamici);
    imgTip[4]->setParent(fraDinamici);
    imgTip[6]->setParent(fraDinamici);
    auto* tipDinamici = new QHBoxLayout;
    tipDinamici->addWidget(imgTip[4]);
    tipDinamici->addWidget(imgTip[6]);
    auto* contenitore = new QWidget(fraDinamici);
    contenitore->setLayout(tipDinamici);
    Riga(gd, QStringLiteral("Trasmittanza periodica YIE"), txtForm[33], QStringLiteral("W/m²K"), contenitore);
    fraYieMax = new QGroupBox(fraDinamici);
    auto* gy = new QGridLayout(fraYieMax);
    txtForm[52]->setParent(fraYieMax);
    Riga(gy, QStringLiteral("Valore massimo ammissibile"), txtForm[52], QStringLiteral("W/m²K"));
    gd->addWidget(fraYieMax, gd->rowCount(), 0, 1, 4);
    Riga(gd, QStringLiteral("Fattore di attenuazione"), txtForm[38], QStringLiteral("-"));
    Riga(gd, QStringLiteral("Sfasamento dell'onda termica"), txtForm[41], QStringLiteral("h"));
    sx->addWidget(fraDinamici);

    fraLimiti = new QGroupBox(QStringLiteral("DLgs n. 311/06"), pagina);
    auto* gl = new QGridLayout(fraLimiti);
    gl->addWidget(new QLabel(QStringLiteral("Limiti trasmittanza media [W/m²K]"), fraLimiti), 0, 0, 1, 3);
    imgTip[5]->setParent(fraLimiti);
    gl->addWidget(imgTip[5], 0, 3);
    const char* stadi[] = {"dal 2006", "dal 2008", "dal 2010"};
    for (int k = 0; k < 3; ++k) {
        txtForm[71 + k]->setParent(fraLimiti);
        gl->addWidget(new QLabel(QString::fromLatin1(stadi[k]), fraLimiti), 1, k);
        gl->addWidget(txtForm[71 + k], 2, k);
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
    for (int i : {45, 46, 47}) txtForm[i]->setParent(fraCondSup);
    imgVerifica[0]->setParent(fraCondSup);
    Riga(gs, QStringLiteral("Mese Critico"), txtForm[45], QString(), imgVerifica[0]);
    Riga(gs, QStringLiteral("Fattore di temperatura mese critico"), txtForm[46]);
    Riga(gs, QStringLiteral("Fattore di temperatura componente"), txtForm[47]);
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
    for (int i : {48, 49, 50, 51}) txtForm[i]->setParent(fraCondInt);
    imgVerifica[1]->setParent(fraCondInt);
    imgVerifica[2]->setParent(fraCondInt);
    Riga(gc, QStringLiteral("Q.tà massima di condensa durante l'anno"), txtForm[48], QStringLiteral("g/m²"));
    chkForm[6]->setParent(fraCondInt);
    Riga(gc, QStringLiteral("Q.tà di condensa ammissibile di"), txtForm[49], QStringLiteral("g/m²"), imgVerifica[1]);
    gc->addWidget(chkForm[6], gc->rowCount(), 1);
    Riga(gc, QStringLiteral("Riferimento"), txtForm[50]);
    lblRiferimento = EtichettaDi(txtForm[50]);
    Riga(gc, QStringLiteral("L'evaporazione alla fine della stagione è"), txtForm[51], QString(), imgVerifica[2]);
    vi->addWidget(fraCondInt);
    dx->addWidget(interstiziale);

    auto* verdetto = new QHBoxLayout;
    txtForm[53]->setParent(pagina);
    verdetto->addWidget(new QLabel(QStringLiteral("Esito verifica termoigrometrica"), pagina));
    verdetto->addWidget(txtForm[53]);
    dx->addLayout(verdetto);
    cmdGrafico = new QPushButton(QStringLiteral("Grafici"), pagina);
    cmdGrafico->setObjectName(QStringLiteral("cmdGrafico"));
    if (!GraficiDisponibili()) {
        cmdGrafico->setEnabled(false);
        cmdGrafico->setToolTip(QStringLiteral("Grafici non ancora disponibili"));
    }
    dx->addWidget(cmdGrafico);
    lblClima = new QLabel(QStringLiteral("Dati climatici del lavoro non impostati: risultati non calcolati."), pagina);
    lblClima->setObjectName(QStringLiteral("lblClima"));
    lblClima->setWordWrap(true);
    lblClima->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    lblClima->hide();
    v->insertWidget(1, lblClima);
    connect(cmdGrafico, &QPushButton::clicked, this, &frmI21Str::graficoStruttura);
    dx->addStretch(1);
}

// ---- Lists ---------------------------------------------------------------------------------

QString frmI21Str::SqlLista(int indice) const {
    auto combo = [](const char* tipo) {
        return QStringLiteral("SELECT Codice, Descrizione FROM ComboItem WHERE Tipo='") + QLatin1String(tipo) +
               QStringLiteral("' ORDER BY Codice");
    };
    switch (indice) {
    case 1:
        return QStringLiteral("SELECT Codice, Descrizione FROM ComboItem WHERE Tipo='Trasm' AND INSTR(Valore, ?)>0");
    case 11:
        return QStringLiteral("SELECT TEMP_OUT_ADOTTATA AS Codice, 'Temp. esterna di progetto' AS Descrizione FROM Calcoli "
                              "UNION ALL SELECT Tu AS Codice, Descrizione FROM Locali_Non_Risc");
    case 16:
        return QStringLiteral("SELECT TEMP_OUT_BA AS Codice, 'Temperatura estiva a bulbo secco' AS Descrizione FROM Dati_Comune");
    case 22: return combo("UmInt");
    case 23: return combo("Cvap");
    case 26:
        return QStringLiteral("SELECT Codice, Valore, Descrizione FROM ComboItem WHERE Tipo='RicAr' ORDER BY Codice");
    case 28:
        return QStringLiteral(
            "SELECT Codice, Descrizione FROM ComboItem WHERE Tipo='ResS' AND CAST(Valore AS REAL)>10 ORDER BY Codice");
    case 29: return combo("ResS");
    case 30:
        return QStringLiteral("SELECT Codice, Descrizione FROM (SELECT ? AS Codice, 'temp. interna di progetto' AS Descrizione, 0 AS Ordine "
                              "UNION ALL SELECT 20, 'edifici ad uso abitazione (cat. diverse da E.8)', 1 "
                              "UNION ALL SELECT 18, 'edifici industriali (cat. E.8)', 2) AS L "
                              "WHERE Codice IS NOT NULL ORDER BY Ordine");
    case 31: return combo("UmAmm");
    case 56: return combo("Gr_K");
    case 59:
        return QStringLiteral("SELECT NumStr, Descr FROM StrOpache WHERE TipoStr='M' AND TipoTrasm='G' AND NumStr NOT IN "
                              "(SELECT CodiceM FROM StrOpache WHERE TipoStr='P' AND CodiceM>0 AND Codice<>?)");
    case 61:
        return QStringLiteral("SELECT Upotenza, NumStr, Descr FROM StrOpache WHERE TipoStr='M' ORDER BY NumStr");
    case 63: return combo("Gr_V");
    case 66: return combo("Gr_Is");
    default: return {};
    }
}

QVariantList frmI21Str::ParametriLista(int indice) const {
    switch (indice) {
    case 1: return {StrType};
    case 30: {
        // The job's inside temperature is offered first when it is neither 20 nor 18.
        const double t = datoLavoro(QStringLiteral("Temp_Int"), 0).toDouble();
        return {t != 20.0 && t != 18.0 && t != 0.0 ? QVariant(t) : QVariant()};
    }
    case 59: return {static_cast<qlonglong>(txtForm[69]->Numero())};
    default: return {};
    }
}

void frmI21Str::impostaListe() {
    db::Database* config = m_app.Config.Aperto() ? &m_app.Config : nullptr;
    db::Database* job = lavoro();
    struct VoceLista {
        int indice;
        const char* layout;
        bool lavoro;
    };
    const VoceLista liste[] = {{1, "DecodeCD", false},     {11, "DecodeVDMini", true}, {16, "DecodeVDMini", true},
                           {22, "DecodeVD", false},     {23, "DecodeVD", false},    {26, "ProdVapV", false},
                           {28, "DecodeVDMini", false}, {29, "DecodeVDMini", false}, {30, "DecodeVD", true},
                           {31, "DecodeVD", false},     {56, "DecodeVDMini", false}, {59, "MuriInt", true},
                           {61, "MuriAer", true},       {63, "DecodeVDMini", false}, {66, "DecodeVDMini", false}};
    for (const VoceLista& l : liste) {
        db::Database* d = l.lavoro ? job : config;
        if (!d) continue;
        txtForm[l.indice]->ImpostaLista(QString::fromLatin1(l.layout), d, SqlLista(l.indice), this, 0, config);
        txtForm[l.indice]->setParametriLista(ParametriLista(l.indice));
    }
    txtForm[1]->CollegaCampo(QStringLiteral("Descrizione"), txtForm[2], 2);
    txtForm[26]->CollegaCampo(QStringLiteral("Valore"), txtForm[27], 27);
    // Lists whose parameters follow the form are refreshed before they open.
    for (int i : {30, 59})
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
    const QString codice = txtForm[0]->Text() + txtCodice->text().trimmed();
    for (int i : {3, 7}) txtForm[i]->SetText(codice);
    for (int i : {4, 8}) txtForm[i]->SetText(txtDescr->text());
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
    if (!(indice >= 3 && indice <= 10)) SetUpdated(true);
    switch (indice) {
    case 1:
        cambiaTrasmissione();
        break;
    case 15:
        copia(15, 32);
        break;
    case 17:
        // With a known transmittance the hygrothermal U equals the energy U.
        for (int i : {34, 67, 68}) copia(17, i);
        break;
    case 18:
        copia(18, 35);
        break;
    case 74:
        copia(74, 33);
        break;
    case 19:
        copia(19, 70);
        copia(19, 43);
        applicaCheck(2);
        break;
    case 43:
        applicaCheck(2);
        break;
    case 49:
        aggiornaVerdetto();
        break;
    default:
        break;
    }
}

void frmI21Str::aggiornaVerdetto() {
    // The admissible condensate against the largest accumulated one, and the overall verdict.
    if (txtForm[48]->Text().trimmed().isEmpty() && txtForm[49]->Text().trimmed().isEmpty()) return;
    impostaIcona(1, IconaVerifica(txtForm[48]->Numero() <= txtForm[49]->Numero(), QStringLiteral("Verde"),
                                  QStringLiteral("Rosso")));
    const bool tutti = m_tagIcone[0] == QLatin1String("v") && m_tagIcone[1] == QLatin1String("v") &&
                       m_tagIcone[2] == QLatin1String("v");
    const AspettoVerifica a = ColoreVerifica(tutti, QStringLiteral("POSITIVO"), QStringLiteral("NEGATIVO"));
    txtForm[53]->SetText(a.Testo);
    txtForm[53]->setBackcolor(a.Sfondo);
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
    if (indice == 1) {
        const QString codice = txtForm[1]->Text().trimmed();
        QVariantList parametri = ParametriLista(1);
        parametri << codice;
        const int righe = txtForm[1]->AggiornaLista(SqlLista(1) + QStringLiteral(" AND Codice=?"), parametri);
        // The list offers every code of the kind again.
        txtForm[1]->setListaSql(SqlLista(1));
        txtForm[1]->setParametriLista(ParametriLista(1));
        if (righe != 1) txtForm[2]->SetText(QString());
        for (int i : {6, 10}) txtForm[i]->SetText(txtForm[2]->Text());
    } else if (indice == 59) {
        QVariantList parametri = ParametriLista(59);
        parametri << static_cast<qlonglong>(txtForm[59]->Numero());
        if (!txtForm[59]->Text().trimmed().isEmpty())
            txtForm[59]->AggiornaLista(SqlLista(59) + QStringLiteral(" AND NumStr=?"), parametri);
        txtForm[59]->setListaSql(SqlLista(59));
        txtForm[59]->setParametriLista(ParametriLista(59));
    }
}

void frmI21Str::cambiaTrasmissione() {
    const QString codice = txtForm[1]->Text().trimmed().toUpper();
    const bool muro = StrType == QLatin1String("M");
    const bool pavimento = StrType == QLatin1String("P");
    const bool nota = chkForm[0]->isChecked();
    cmdBtrx->setVisible(codice == QLatin1String("U"));
    const DatiLavoroVti l = datiLavoro();
    const bool massaRichiesta = MassaRichiestaVti(l, l.Norma, codice);
    chkForm[2]->setEnabled(massaRichiesta);
    if (!massaRichiesta) chkForm[2]->setChecked(false);
    TOutEstivaEnabled();
    const int ground = tabDati->indexOf(fraSchede[1]);
    auto colore = [this](bool abilitato, int voce) {
        cboForm[0]->setEnabled(abilitato);
        cboForm[0]->setCurrentIndex(voce);
    };
    auto opzioni = [this](bool prima, bool terza) {
        optTeUR[0]->setEnabled(prima);
        optTeUR[2]->setEnabled(terza);
    };
    if (codice == QLatin1String("T") || codice == QLatin1String("E")) {
        chkForm[4]->setVisible(!pavimento);
        fraAttiguo->hide();
        imgTip[0]->hide();
        tabDati->setTabVisible(ground, false);
        colore(true, 1);
        optTeUR[0]->setChecked(true);
        opzioni(!nota, !nota);
        txtForm[29]->SetValue(0.04);
        lblU[0]->setText(QStringLiteral("Trasmittanza U - Potenza"));
        lblU[1]->setText(QStringLiteral("Trasmittanza U - Energia"));
        chkForm[2]->setChecked(codice == QLatin1String("T") && massaRichiesta);
    } else if (codice == QLatin1String("G")) {
        chkForm[4]->hide();
        fraAttiguo->hide();
        imgTip[0]->setVisible(muro);
        tabDati->setTabVisible(ground, pavimento);
        colore(false, 3);
        optTeUR[1]->setChecked(true);
        opzioni(false, false);
        txtForm[29]->SetValue(0.04);
        lblU[0]->setText(QStringLiteral("Trasm.U - Potenza (controterra)"));
        lblU[1]->setText(QStringLiteral("Trasm.U - Energia (controterra)"));
        chkForm[2]->setChecked(false);
    } else if (codice == QLatin1String("U") || codice == QLatin1String("A") || codice == QLatin1String("N")) {
        chkForm[4]->hide();
        fraAttiguo->show();
        imgTip[0]->hide();
        tabDati->setTabVisible(ground, false);
        colore(false, 3);
        optTeUR[0]->setChecked(true);
        opzioni(!nota, !nota);
        txtForm[29]->SetValue(0.25);
        lblU[0]->setText(QStringLiteral("Trasmittanza U - Potenza"));
        lblU[1]->setText(QStringLiteral("Trasmittanza U - Energia"));
        chkForm[2]->setChecked(false);
    }
    uscitaCampo(1);
    LimitiLegge();
    for (int i : {5, 9}) txtForm[i]->SetText(txtForm[1]->Text());
}

void frmI21Str::TOutEstivaEnabled() {
    const bool visibile = datoLavoro(QStringLiteral("Energia_Est"), 0).toDouble() != 0 &&
                          txtForm[1]->Text().trimmed().toUpper() == QLatin1String("A");
    txtForm[16]->setVisible(visibile);
    for (QLabel* l : lblTOutEstiva)
        if (l) l->setVisible(visibile);
}

void frmI21Str::LimitiLegge() {
    const DatiLavoroVti l = datiLavoro();
    const LimitiLeggeU limiti = bv::LimitiLegge(l.Zona_Climatica, l.Categ_DPR412, StrType, txtForm[1]->Text().trimmed(),
                                                l.Norma, chkForm[9]->isChecked());
    for (int k = 0; k < 3; ++k) txtForm[71 + k]->SetValue(static_cast<double>(limiti.Limiti[static_cast<std::size_t>(k)]));
    fraLimiti->setVisible(limiti.Visibili);
}

void frmI21Str::cliccaCheck(int indice) {
    if (m_inizializzato) SetUpdated(true);
    applicaCheck(indice);
}

void frmI21Str::applicaCheck(int indice) {
    const bool acceso = chkForm[static_cast<std::size_t>(indice)]->isChecked();
    switch (indice) {
    case 0: {
        fraTrasmNota->setVisible(acceso);
        chkForm[1]->setEnabled(!acceso);
        tabMain->setTabEnabled(1, !acceso);
        tabMain->setTabEnabled(2, acceso || ctlStrati->SpessoreTotale() > 0);
        tabDati->setTabEnabled(0, !acceso);
        MostraConEtichetta(txtForm[36], !acceso);
        fraResSup->setVisible(!acceso);
        fraDinamici->setVisible(!acceso);
        if (acceso) chkForm[1]->setChecked(false);
        else applicaUmid();
        fraDatiVti->setEnabled(!acceso);
        // The outside options follow the boundary: fixed ones are open only to a computed structure.
        const QString codice = txtForm[1]->Text().trimmed().toUpper();
        if (codice != QLatin1String("G")) {
            optTeUR[0]->setEnabled(!acceso);
            optTeUR[2]->setEnabled(!acceso);
        }
        break;
    }
    case 1:
        if (acceso) applicaUmid();
        for (QLabel* l : imgVerifica) l->setVisible(acceso);
        lblNoCondensa->setVisible(acceso);
        MostraConEtichetta(txtForm[53], acceso);
        fraCondSup->setEnabled(acceso);
        fraCondInt->parentWidget()->setEnabled(acceso);
        cmdGrafico->setEnabled(acceso && GraficiDisponibili());
        if (!m_caricamento && m_inizializzato) ElaboraVti(ctlStrati->strcode());
        break;
    case 2: {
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
    case 5:
        lblPiu->setVisible(!acceso);
        txtForm[27]->setVisible(!acceso);
        if (db::Database* config = m_app.Config.Aperto() ? &m_app.Config : nullptr) {
            txtForm[26]->ImpostaLista(acceso ? QStringLiteral("ProdVapC") : QStringLiteral("ProdVapV"), config, SqlLista(26),
                                      this, 0, config);
            if (!acceso) txtForm[26]->CollegaCampo(QStringLiteral("Valore"), txtForm[27], 27);
        }
        break;
    case 6:
        chkForm[6]->setText(acceso ? QStringLiteral("Prodotto") : QStringLiteral("Default"));
        txtForm[49]->setLocked(!acceso);
        txtForm[50]->setVisible(acceso);
        if (lblRiferimento) lblRiferimento->setVisible(acceso);
        if (!acceso && m_inizializzato && !m_caricamento) {
            const QVariant predefinito = txtForm[49]->property("tag");
            if (predefinito.isValid()) txtForm[49]->SetValue(predefinito);
            txtForm[50]->SetText(QString());
        }
        break;
    case 8:
        lblTempAttiguo->setText(acceso ? QStringLiteral("Temperatura del locale attiguo")
                                       : QStringLiteral("dT tra locale attiguo ed esterno"));
        optAttiguo[acceso ? 1 : 0]->setChecked(true);
        break;
    case 9:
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

int frmI21Str::criterioUmidita() const {
    if (optUmid[0]->isChecked()) return 0;
    if (optUmid[1]->isChecked()) return 1;
    if (optUmid[2]->isChecked()) return chkForm[5]->isChecked() ? 2 : 3;
    return 1;
}

int frmI21Str::casoGround() const { return tabOpz->currentIndex() + 1; }

void frmI21Str::sceltaTeUR(int opzione) {
    if (m_inizializzato) SetUpdated(true);
    switch (opzione) {
    case 0:
        txtForm[20]->setLocked(true);
        txtForm[21]->setLocked(true);
        txtForm[20]->SetText(QString());
        txtForm[21]->SetText(QString());
        fraTeUR->hide();
        optTeUR[1]->setText(QStringLiteral("T media ann.,UR fissa"));
        optTeUR[2]->setText(QStringLiteral("T e UR fisse impostate"));
        break;
    case 1:
        txtForm[20]->setLocked(true);
        txtForm[21]->setLocked(true);
        txtForm[20]->SetValue(m_motore.VtiGetMensili().TeMediaAnno);
        txtForm[21]->SetValue(100);
        fraTeUR->show();
        optTeUR[1]->setText(QStringLiteral("T fissa, media annuale"));
        optTeUR[2]->setText(QStringLiteral("T e UR fisse impostate"));
        break;
    default:
        txtForm[20]->setLocked(false);
        txtForm[21]->setLocked(false);
        fraTeUR->show();
        optTeUR[1]->setText(QStringLiteral("T media ann.,UR fissa"));
        optTeUR[2]->setText(QStringLiteral("T e UR fissa, pari a"));
        break;
    }
}

void frmI21Str::sceltaUmid(int opzione) {
    if (m_inizializzato) SetUpdated(true);
    (void)opzione;
    applicaUmid();
}

void frmI21Str::applicaUmid() {
    const bool classe = optUmid[0]->isChecked();
    const bool costante = optUmid[1]->isChecked();
    const bool produzione = optUmid[2]->isChecked();
    txtForm[23]->setEnabled(classe);
    txtForm[22]->setEnabled(costante);
    for (int i : {24, 25, 26, 27}) txtForm[i]->setEnabled(produzione);
    chkForm[5]->setEnabled(produzione);
    if (!produzione) chkForm[5]->setChecked(false);
}

void frmI21Str::cliccaGround(int caso) {
    if (m_inizializzato && !m_caricamento) SetUpdated(true);
    if (caso < 0 || caso > 2) return;
    if (tabOpz->currentIndex() != caso) tabOpz->setCurrentIndex(caso);
    if (caso == 0) {
        static const char* immagini[] = {"G_APP_N", "G_APP_O", "G_APP_V"};
        m_immagineGround = QString::fromLatin1(immagini[std::max(0, cboForm[2]->currentIndex())]);
    } else {
        m_immagineGround = caso == 1 ? QStringLiteral("G_AER") : QStringLiteral("G_INT");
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
    if (precedente == 0 && nuova != 0 && m_inizializzato) {
        if (StrType == QLatin1String("P") && txtForm[1]->Text().trimmed().toUpper() == QLatin1String("G") &&
            txtForm[57]->Numero() == 0) {
            const ui::Risposta r = ui::Domanda(
                QStringLiteral("Attenzione! Occorre inserire i dati per il calcolo del pavimento controterra.\rProseguire ?"),
                ui::Pulsanti::SiNo, QLatin1Char('!'));
            if (r == ui::No) {
                tabDati->setCurrentIndex(tabDati->indexOf(fraSchede[1]));
                torna(0);
                txtForm[57]->setFocus();
                return;
            }
        }
        // The data are checked before the layers or the results are shown; they are written
        // with the layers by the next save.
        if (Updated() && CheckItem()) {
            torna(0);
            return;
        }
    }
    if (nuova == 1) ctlStrati->setTipoStruttura(StrType == QLatin1String("M") ? 1 : StrType == QLatin1String("P") ? 2 : 3);
    if (nuova == 2) ElaboraVti(ctlStrati->strcode());
    m_schedaPrecedente = nuova;
    AbilitaTab(tabMain, fraPagine);
    ArgomentoGuida = ArgomentoHelp(QStringLiteral("3"), QString()) + QString::number(nuova + 1);
}

void frmI21Str::stratiModificati() {
    if (m_caricamento) return;
    SetUpdated(true);
    m_stratiModificati = true;
    if (!chkForm[0]->isChecked()) txtForm[18]->SetValue(ctlStrati->SpessoreTotale());
    tabMain->setTabEnabled(2, chkForm[0]->isChecked() || ctlStrati->SpessoreTotale() > 0);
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
    const QString testo = lista.TestoSelezionato();
    if (testo.isEmpty()) return;
    const double b = ValNum(testo);
    const double ti = datoLavoro(QStringLiteral("Temp_Int"), 0).toDouble();
    const double te = datoLavoro(QStringLiteral("Temp_Out_Adottata"), 0).toDouble();
    txtForm[11]->SetValue(ti - b * (ti - te));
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
    case 0:
        return QStringLiteral("Per il calcolo della trasmittanza equivalente con il terreno, la parete deve"
                              " essere associata al rispettivo pavimento interrato. Nella sezione pavimenti,"
                              " dopo aver creato il pavimento di tipo G, selezionare il pulsante [Dati per"
                              " strutture controterra] e scegliere l'opzione 'Piano interrato'.");
    case 1: return QStringLiteral("Abilitando questa opzione non verrà eseguita la verifica di trasmittanza sulla struttura");
    case 2:
        return QStringLiteral("Abilitare l'opzione nel caso in cui non si voglia definire l'esatta stratigrafia"
                              " della struttura, ma siano note le caratteristiche termiche e dinamiche fornite dal produttore.") +
               QLatin1Char('\r') +
               QStringLiteral("In alternativa è possibile inserire i valori di trasmittanza dell'Appendice A della UNI/TS 11300-1,"
                              " riportati al paragrafo 4.3.4.4 dell'help in linea del programma.");
    case 3:
        return QStringLiteral("La verifica viene effettuata con il valore di massa superficiale senza il contributo"
                              " degli intonaci, come prescritto all'Allegato A al DLgs 311/06");
    case 4:
        return QStringLiteral("Trasmittanza periodica, Fattore di attenuazione e Sfasamento dell'onda termica,"
                              " calcolati secondo UNI EN ISO 13786, caratterizzano le trasformazioni"
                              " dell'onda termica nel passaggio attraverso la struttura e possono costituire"
                              " un'alternativa alla verifica di massa superficiale (D.Lgs 311/06, Allegato I, comma 9).");
    case 5:
        return QStringLiteral("I valori limite secondo DPR 59/09 e D.Lgs 311/06 devono essere rispettati dalla trasmittanza"
                              " termica media, che tiene conto della presenza di ponti termici non corretti e di"
                              " aree limitate soggette a riduzione di spessore (sottofinestre e altri componenti).");
    case 6:
        return QStringLiteral("Il calcolo dei parametri termici dinamici non può essere esteso alle intercapedini"
                              " d'aria fortemente ventilate. I risultati riportati si riferiscono pertanto agli"
                              " strati che separano l'ambiente interno dall'intercapedine fortemente ventilata.");
    case 7:
        return QStringLiteral("Selezionare la casella nel caso il componente sia una porta opaca per poterla"
                              " verificare secondo le indicazioni del DPR n. 59/09 - articolo 4, comma 4.");
    case 8: {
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
