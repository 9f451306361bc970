/*
 * A modal dialog for editing the pipes whose distribution losses are computed, for the heating or
 * hot-water service (the tabs) and for the building or one zone. The constructor opens one
 * db::Transazione; every write made while the window is open belongs to it until Conferma commits
 * it or Annulla undoes it. Field edits go to CalcoloSingolarita, which copies the widgets into
 * m_tubo (leggiCampi), passes it to qdist::Ricalcola and shows the returned losses
 * (mostraPerdite). The flag m_carica is raised while code fills widgets, so their change handlers
 * do nothing until the filling ends. frmQDistDuplica is the small dialog that chooses what a copy
 * takes and where it goes.
 */
#include "site/forms/frmQDist.h"

#include "platform/ui/forms/TastoGuida.h"
#include "platform/campi/ubvText.h"
#include "platform/db/Db.h"
#include "platform/num/Formato.h"
#include "platform/ui/forms/Immagini.h"
#include "platform/ui/Ui.h"
#include "shell/ElenchiConfigurazione.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace bv {

namespace {
} // namespace

namespace ez = SceltaEdificioZona;
namespace sd = SorgenteDuplica;
namespace si = StratiIsolanti;

namespace c = CampiQDist;
namespace col = ColonneQDist;

namespace {

// Month abbreviations, index 0 being January; they label the twelve loss fields
// CampiQDist::PerditaGennaio + m.
const char* const kMesi[12] = {"Gen", "Feb", "Mar", "Apr", "Mag", "Giu", "Lug", "Ago", "Set", "Ott", "Nov", "Dic"};

// Builds the pick-list query for a list name, as used for the "TempH2O" and "B_trx" lists below.
QString SqlCombo(const char* tipo) { return SqlListaCombo(QLatin1String(tipo)); }

// The picture of a type, small or large (the image folder's "QDist" pictures).
QString ImmagineTipologia(int tipologia, bool grande = false) {
    // Single and paired pipes of the same kind share one picture. The default branch covers
    // qdist::Dpr412 and any other value. The large name appends "_big" for NonIsolata and "big"
    // for the rest; for example, Isolata large gives "QDist/QDist_A3big.jpg". The path is
    // relative, and callers prefix m_app.PathImage.
    QString nome;
    switch (tipologia) {
    case qdist::NonIsolata: nome = QStringLiteral("QDist_non_isol"); break;
    case qdist::Isolata: nome = QStringLiteral("QDist_A3"); break;
    case qdist::IncassataSingola:
    case qdist::InterrataSingola: nome = QStringLiteral("QDist_A4"); break;
    case qdist::IncassataCoppia:
    case qdist::InterrataCoppia: nome = QStringLiteral("QDist_A5"); break;
    default: nome = QStringLiteral("QDist_412_93"); break;
    }
    if (grande) nome += tipologia == qdist::NonIsolata ? QStringLiteral("_big") : QStringLiteral("big");
    return QStringLiteral("QDist/") + nome + QStringLiteral(".jpg");
}

// The title of the large picture of a type.
QString TitoloImmagine(int tipologia) {
    // The array is indexed directly by the type's value; the range check below keeps a value under
    // 0 or above qdist::Dpr412 from reading past it.
    static const char* const titoli[] = {
        "UNI/TS 11300-2 Appendice A: Tubazioni non isolate correnti in aria",
        "UNI/TS 11300-2 Appendice A: Tubazioni isolate correnti in aria",
        "UNI/TS 11300-2 Appendice A: Tubazioni singole incassate nella muratura",
        "UNI/TS 11300-2 Appendice A: Tubazioni in coppia incassate nella muratura",
        "UNI/TS 11300-2 Appendice A: Tubazioni singole interrate",
        "UNI/TS 11300-2 Appendice A: Tubazioni in coppia interrate",
        "UNI/TS 11300-2 Appendice A: Tubazioni isolate secondo all. B DPR 412/93"};
    if (tipologia < 0 || tipologia > qdist::Dpr412) return {};
    return QString::fromUtf8(titoli[tipologia]);
}

// Builds one typed ubvText field. A locked field is used for values the window computes, not ones
// the user types.
campi::ubvText* Campo(QWidget* genitore, int tipo, const QString& nome, bool bloccato = false) {
    auto* t = new campi::ubvText(genitore);
    t->setControltype(tipo);
    t->setNomeCampo(nome);
    if (bloccato) t->setLocked(true);
    return t;
}

// Tolerates a null widget.
void Abilita(QWidget* w, bool si) {
    if (w) w->setEnabled(si);
}

} // namespace

// The document's Update flag is saved before anything is written, so Annulla can put it back after
// undoing the writes.
frmQDist::frmQDist(clsBvMain& app, QWidget* parent) : QDialog(parent), m_app(app) {
    setWindowTitle(QStringLiteral("Calcolo perdite di distribuzione secondo UNI/TS 11300-2 - Appendice A"));
    setModal(true);
    m_doc = app.CurrClsDoc();
    if (m_doc) m_aggiornatoPrima = m_doc->Update;
    // Opened before the first read or write of the job database, so the loads, inserts, deletes
    // and recalculations below all run inside it.
    m_transazione = std::make_unique<db::Transazione>(lavoro());

    auto* principale = new QVBoxLayout(this);
    tabServizio = new QTabBar(this);
    tabServizio->addTab(QStringLiteral("Riscaldamento"));
    tabServizio->addTab(QStringLiteral("ACS"));
    principale->addWidget(tabServizio);

    auto* riga = new QHBoxLayout;
    optEdificioZona[ez::Edificio] = new QRadioButton(QStringLiteral("Edificio"), this);
    optEdificioZona[ez::Zona] = new QRadioButton(QStringLiteral("Zona"), this);
    cboZona = new QComboBox(this);
    riga->addWidget(optEdificioZona[ez::Edificio]);
    riga->addWidget(optEdificioZona[ez::Zona]);
    riga->addWidget(cboZona);
    // The function bar: the commands of the configuration node "Qdist".
    if (m_app.Config.Aperto()) {
        // One button per command of the configuration node. The key is captured by value, so each
        // click passes its own key to Comando. When the configuration is not open no button is
        // made, and cmdCopia and cmdElimina stay null; this is why caricaTubo checks them.
        for (const ComandoNodo& comando : ComandiNodo(m_app.Config, QStringLiteral("Qdist"), true)) {
            const QString chiave = comando.Cmd;
            auto* b = new QPushButton(comando.Caption, this);
            b->setObjectName(chiave);
            const QString icona = comando.Icon;
            // Icons come from the 16-pixel subfolder of the image path.
            if (!icona.isEmpty()) b->setIcon(ui::CaricaImmagine(m_app.PathImage + QStringLiteral("16/") + icona, QSize(16, 16)));
            riga->addWidget(b);
            connect(b, &QPushButton::clicked, this, [this, chiave] { Comando(chiave); });
            if (chiave.compare(QLatin1String("NewTubo"), Qt::CaseInsensitive) == 0) cmdNuovo = b;
            if (chiave.compare(QLatin1String("CopyTubo"), Qt::CaseInsensitive) == 0) cmdCopia = b;
            if (chiave.compare(QLatin1String("DelTubo"), Qt::CaseInsensitive) == 0) cmdElimina = b;
        }
    }
    riga->addStretch();
    principale->addLayout(riga);

    auto* corpo = new QHBoxLayout;
    lswTubi = new QTreeWidget(this);
    lswTubi->setHeaderLabels({QStringLiteral("N."), QStringLiteral("Descrizione"), QStringLiteral("ID"),
                              QStringLiteral("Tipologia"), QStringLiteral("U [W/mK]")});
    // The pipe's database id is kept as text in this hidden column; caricaTubo, EliminaTubo and
    // mostraPerdite read it back with toInt.
    lswTubi->setColumnHidden(col::IdTubo, true);
    lswTubi->setRootIsDecorated(false);
    lswTubi->setMinimumWidth(240);
    corpo->addWidget(lswTubi, 1);

    auto* destra = new QVBoxLayout;
    fraDatiTubo = new QGroupBox(QStringLiteral("Dati tubazione"), this);
    auto* g = new QGridLayout(fraDatiTubo);
    txtNumero = new QLineEdit(fraDatiTubo);
    txtNumero->setReadOnly(true);
    txtDescrizione = new QLineEdit(fraDatiTubo);
    txtDescrizione->setMaxLength(50);
    cboTipologia = new QComboBox(fraDatiTubo);
    // Items are added in type order, so the combo's current index is used as the type value
    // throughout (Tipologia, abilitaTipologia, the pictures).
    for (int i = 0; i <= qdist::Dpr412; ++i) cboTipologia->addItem(qdist::NomeTipologia(i));
    cboUbicazione = new QComboBox(fraDatiTubo);
    chkMontanteVert = new QCheckBox(QStringLiteral("Montante verticale"), fraDatiTubo);
    imgTubo = new QLabel(fraDatiTubo);
    imgTubo->setFixedSize(160, 100);
    // Lets eventFilter catch a click on the small picture and open the large one.
    imgTubo->installEventFilter(this);
    // Each row gives field index, label, ubvText type and locked. The ambient temperature is a
    // text field because it can show "(val. mensile)" or a not-available mark instead of a number.
    const struct {
        int indice;
        const char* etichetta;
        int tipo;
        bool bloccato;
    } campiTubo[] = {{c::Diametro, "Diametro esterno d [mm]", campi::ubvText::Decimale, false},
                     {c::Lunghezza, "Lunghezza L [m]", campi::ubvText::Decimale, false},
                     {c::TempAcqua, "Temperatura acqua [°C]", campi::ubvText::Decimale, false},
                     {c::FattoreRid, "Fattore di perdita", campi::ubvText::Decimale, false},
                     {c::TempAmbiente, "Temperatura ambiente [°C]", campi::ubvText::Testo, true},
                     {c::Trasmittanza, "Trasmittanza lineica [W/mK]", campi::ubvText::Decimale, true}};
    int r = 0;
    g->addWidget(new QLabel(QStringLiteral("Numero"), fraDatiTubo), r, 0);
    g->addWidget(txtNumero, r++, 1);
    g->addWidget(new QLabel(QStringLiteral("Descrizione"), fraDatiTubo), r, 0);
    g->addWidget(txtDescrizione, r++, 1);
    g->addWidget(cboTipologia, r++, 0, 1, 2);
    g->addWidget(cboUbicazione, r++, 0, 1, 2);
    g->addWidget(chkMontanteVert, r++, 0, 1, 2);
    for (const auto& d : campiTubo) {
        txtForm[d.indice] = Campo(fraDatiTubo, d.tipo, QString::fromUtf8(d.etichetta), d.bloccato);
        g->addWidget(new QLabel(QString::fromUtf8(d.etichetta), fraDatiTubo), r, 0);
        g->addWidget(txtForm[d.indice], r++, 1);
    }
    txtForm[c::Trasmittanza]->setFormato(QStringLiteral("0.000"));
    // The picture spans rows 0 to 4 in a third column beside the labels and fields.
    g->addWidget(imgTubo, 0, 2, 5, 1);
    fraMuro = new QGroupBox(QStringLiteral("Tubazione incassata o interrata"), fraDatiTubo);
    auto* gm = new QGridLayout(fraMuro);
    txtForm[c::LambdaG] = Campo(fraMuro, campi::ubvText::Decimale, QStringLiteral("Conduttività materiale [W/mK]"));
    txtForm[c::Profondita] = Campo(fraMuro, campi::ubvText::Decimale, QStringLiteral("Profondità z [mm]"));
    fraInterasse = new QGroupBox(fraMuro);
    auto* gi = new QHBoxLayout(fraInterasse);
    txtForm[c::Interasse] = Campo(fraInterasse, campi::ubvText::Decimale, QStringLiteral("Interasse E [mm]"));
    gi->addWidget(new QLabel(QStringLiteral("Interasse E [mm]"), fraInterasse));
    gi->addWidget(txtForm[c::Interasse]);
    gm->addWidget(new QLabel(QStringLiteral("Conduttività materiale [W/mK]"), fraMuro), 0, 0);
    gm->addWidget(txtForm[c::LambdaG], 0, 1);
    gm->addWidget(new QLabel(QStringLiteral("Profondità z [mm]"), fraMuro), 1, 0);
    gm->addWidget(txtForm[c::Profondita], 1, 1);
    gm->addWidget(fraInterasse, 2, 0, 1, 2);
    g->addWidget(fraMuro, r++, 0, 1, 3);
    fraBtrx = new QGroupBox(QStringLiteral("b tr,x"), fraDatiTubo);
    auto* gb = new QHBoxLayout(fraBtrx);
    txtForm[c::Btrx] = Campo(fraBtrx, campi::ubvText::Decimale, QStringLiteral("b tr,x"));
    gb->addWidget(txtForm[c::Btrx]);
    g->addWidget(fraBtrx, r++, 0, 1, 3);
    destra->addWidget(fraDatiTubo);

    fraStrati = new QGroupBox(QStringLiteral("Strati isolanti"), this);
    auto* gs = new QGridLayout(fraStrati);
    gs->addWidget(new QLabel(QStringLiteral("Spessore [mm]"), fraStrati), 0, 1);
    gs->addWidget(new QLabel(QStringLiteral("Conduttività [W/mK]"), fraStrati), 0, 2);
    // The first layer gets a plain label, not a check box, so it is always in use. Only layers 2
    // and 3 can be switched, and no check box is created at index 0.
    for (int k = 0; k < 3; ++k) {
        if (k > 0) {
            chkIsolanti[k] = new QCheckBox(QStringLiteral("Strato %1").arg(k + 1), fraStrati);
            gs->addWidget(chkIsolanti[k], k + 1, 0);
        } else {
            gs->addWidget(new QLabel(QStringLiteral("Strato 1"), fraStrati), 1, 0);
        }
        txtSpessIsol[k] = Campo(fraStrati, campi::ubvText::Decimale, QStringLiteral("Spessore [mm]"));
        txtCondIsol[k] = Campo(fraStrati, campi::ubvText::Decimale, QStringLiteral("Conduttività [W/mK]"));
        gs->addWidget(txtSpessIsol[k], k + 1, 1);
        gs->addWidget(txtCondIsol[k], k + 1, 2);
    }
    // The insulation layers and the fittings make a column of their own beside the pipe's
    // data, so that the window fits a screen.
    auto* destra2 = new QVBoxLayout;
    destra2->addWidget(fraStrati);

    fraSingol = new QGroupBox(QStringLiteral("Singolarità"), this);
    auto* gg = new QGridLayout(fraSingol);
    chkStaffaggi = new QCheckBox(QStringLiteral("Lungh. equiv. staffaggi non isolati"), fraSingol);
    txtForm[c::LunghEq] = Campo(fraSingol, campi::ubvText::Decimale, QStringLiteral("Lungh. equiv. staffaggi non isolati"));
    gg->addWidget(chkStaffaggi, 0, 0);
    gg->addWidget(txtForm[c::LunghEq], 0, 1);
    fraCentraleTermica = new QGroupBox(QStringLiteral("Centrale termica"), fraSingol);
    auto* gc = new QGridLayout(fraCentraleTermica);
    const struct {
        int indice;
        const char* etichetta;
        int tipo;
        bool bloccato;
    } campiCT[] = {{c::NumPompe, "Circolatori", campi::ubvText::Intero, false},
                   {c::NumValvole, "Valvole miscelatrici", campi::ubvText::Intero, false},
                   {c::NumFlange, "Flange e giunti", campi::ubvText::Intero, false},
                   {c::LunghSingolarita, "Lunghezza equivalente", campi::ubvText::Decimale, true},
                   {c::TrasmSingolarita, "Trasmittanza equivalente", campi::ubvText::Decimale, true}};
    r = 0;
    for (const auto& d : campiCT) {
        txtForm[d.indice] = Campo(fraCentraleTermica, d.tipo, QString::fromUtf8(d.etichetta), d.bloccato);
        gc->addWidget(new QLabel(QString::fromUtf8(d.etichetta), fraCentraleTermica), r, 0);
        gc->addWidget(txtForm[d.indice], r++, 1);
    }
    txtForm[c::LunghSingolarita]->setFormato(QStringLiteral("0.00"));
    txtForm[c::TrasmSingolarita]->setFormato(QStringLiteral("0.000"));
    gg->addWidget(fraCentraleTermica, 1, 0, 1, 2);
    destra2->addWidget(fraSingol);
    destra2->addStretch(1);
    destra->addStretch(1);
    corpo->addLayout(destra, 2);
    corpo->addLayout(destra2, 2);
    principale->addLayout(corpo);

    auto* perdite = new QGroupBox(QStringLiteral("Perdite non recuperate [MJ]"), this);
    auto* gp = new QGridLayout(perdite);
    // Twelve read-only monthly fields in row 1 under their month names, with the yearly total in
    // column 12, shown as whole MJ.
    for (int m = 0; m < 12; ++m) {
        txtForm[c::PerditaGennaio + m] = Campo(perdite, campi::ubvText::Decimale, QString::fromLatin1(kMesi[m]), true);
        txtForm[c::PerditaGennaio + m]->setFormato(QStringLiteral("0"));
        gp->addWidget(new QLabel(QString::fromLatin1(kMesi[m]), perdite), 0, m);
        gp->addWidget(txtForm[c::PerditaGennaio + m], 1, m);
    }
    txtForm[c::PerditaAnno] = Campo(perdite, campi::ubvText::Decimale, QStringLiteral("Q d,lrh"), true);
    txtForm[c::PerditaAnno]->setFormato(QStringLiteral("0"));
    gp->addWidget(new QLabel(QStringLiteral("Q d,lrh"), perdite), 0, 12);
    gp->addWidget(txtForm[c::PerditaAnno], 1, 12);
    principale->addWidget(perdite);
    lblAvvisi = new QLabel(this);
    lblAvvisi->setWordWrap(true);
    principale->addWidget(lblAvvisi);

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdAnnulla = new QPushButton(QStringLiteral("&Annulla"), this);
    pulsanti->addWidget(cmdOK);
    pulsanti->addWidget(cmdAnnulla);
    principale->addLayout(pulsanti);
    connect(cmdOK, &QPushButton::clicked, this, &frmQDist::Conferma);
    connect(cmdAnnulla, &QPushButton::clicked, this, &frmQDist::Annulla);

    chkMontanteVert->setToolTip(QStringLiteral(
        "Inserendo il segno di spunta, lo spessore minimo dell'isolante, riportato nella tabella 1 dell'Allegato B "
        "del DPR 412/93, verrà moltiplicato per 0,5"));
    txtForm[c::FattoreRid]->setToolTip(
        QStringLiteral("Fattore di perdita, utilizzato per calcolare le perdite non recuperate"));
    chkStaffaggi->setToolTip(QStringLiteral(
        "Nel caso siano presenti staffaggi in linea non isolati, inserire il segno di spunta nella casella di "
        "controllo; il programma propone una lunghezza aggiuntiva pari al 10% di quella della tubazione "
        "precedentemente inserita. \nIl valore proposto viene aggiornato solo quando si inserisce il segno di "
        "spunta."));

    // Pick lists of the water temperatures and of the b factors.
    db::Database* config = m_app.Config.Aperto() ? &m_app.Config : nullptr;
    // The configuration database is passed only when open; otherwise the lists get null.
    txtForm[c::TempAcqua]->ImpostaLista(QStringLiteral("DecodeVD"), config, SqlCombo("TempH2O"), this, 0, config);
    txtForm[c::Btrx]->ImpostaLista(QStringLiteral("DecodeVD"), config, SqlCombo("B_trx"), this, 0, config);

    // Systems: the tabs the general data ask for.
    const qdist::ImpostazioniDistribuzione impostazioni = qdist::LeggiImpostazioniDistribuzione(lavoro());
    const bool risc = impostazioni.RiscaldamentoSemplificato;
    const bool acs = impostazioni.AcsSemplificata;
    tabServizio->setCurrentIndex(risc ? qdist::Riscaldamento : qdist::Acs);
    tabServizio->setTabEnabled(qdist::Riscaldamento, risc);
    tabServizio->setTabEnabled(qdist::Acs, acs || !risc);
    // Order matters: impostaEdificioZona reads how many zones cboZona holds, and caricaListaTubi
    // reads GetSelZonaID, which depends on the radio buttons and the zone combo set just before.
    caricaZone();
    impostaEdificioZona();
    caricaListaTubi();

    // The fields the user types into recompute at once.
    for (int i : {c::Diametro, c::Lunghezza, c::TempAcqua, c::FattoreRid, c::LambdaG, c::Profondita, c::Interasse,
                  c::LunghEq, c::NumPompe, c::NumValvole, c::NumFlange})
        connect(txtForm[i], &campi::ubvText::Cambiato, this, &frmQDist::CalcoloSingolarita);
    // The fields are read first, so that m_tubo.Btrx is current when mostraTempAmbiente uses it
    // for the ambient temperature.
    connect(txtForm[c::Btrx], &campi::ubvText::Cambiato, this, [this] {
        if (m_carica) return;
        leggiCampi();
        mostraTempAmbiente();
        CalcoloSingolarita();
    });
    for (int k = 0; k < 3; ++k) {
        connect(txtSpessIsol[k], &campi::ubvText::Cambiato, this, &frmQDist::CalcoloSingolarita);
        connect(txtCondIsol[k], &campi::ubvText::Cambiato, this, &frmQDist::CalcoloSingolarita);
    }
    for (QCheckBox* chk : {chkMontanteVert, chkIsolanti[si::Strato2], chkIsolanti[si::Strato3]})
        connect(chk, &QCheckBox::toggled, this, [this, chk](bool si) {
            if (m_carica) return;
            if (chk == chkIsolanti[si::Strato2] && !si) chkIsolanti[si::Strato3]->setChecked(false);
            abilitaTipologia();
            CalcoloSingolarita();
        });
    // Checking proposes 10% of the pipe length, for example 25 m gives 2.5 m; unchecking writes 0.
    // Because mostraTubo sets this box under m_carica, loading a pipe never proposes a new value.
    connect(chkStaffaggi, &QCheckBox::toggled, this, [this](bool si) {
        if (m_carica) return;
        txtForm[c::LunghEq]->SetValue(si ? 0.1 * txtForm[c::Lunghezza]->Numero() : 0.0);
        txtForm[c::LunghEq]->setEnabled(si);
    });
    // textEdited fires only for user typing, not setText, so the list row's description follows
    // the typing but loading a pipe does not trigger this.
    connect(txtDescrizione, &QLineEdit::textEdited, this, [this](const QString& testo) {
        if (QTreeWidgetItem* e = lswTubi->currentItem()) e->setText(col::Descrizione, testo);
        CalcoloSingolarita();
    });
    // Embedded types get a material conductivity of 0.7 and buried types 2.0; other types keep the
    // value as it was. The guard is held while these values and the location list change, so their
    // change handlers do not recompute midway. One recalculation is made at the end, after the
    // location is read back.
    connect(cboTipologia, &QComboBox::currentIndexChanged, this, [this](int tipologia) {
        if (m_carica) return;
        m_carica = true;
        if (tipologia == qdist::IncassataSingola || tipologia == qdist::IncassataCoppia)
            txtForm[c::LambdaG]->SetValue(0.7);
        else if (tipologia == qdist::InterrataSingola || tipologia == qdist::InterrataCoppia)
            txtForm[c::LambdaG]->SetValue(2.0);
        caricaUbicazioni();
        m_carica = false;
        abilitaTipologia();
        mostraImmagine();
        leggiCampi();
        mostraTempAmbiente();
        CalcoloSingolarita();
    });
    // Fields are read before the ambient temperature and enabling are worked out, because both
    // depend on the location now in m_tubo.
    connect(cboUbicazione, &QComboBox::currentIndexChanged, this, [this] {
        if (m_carica) return;
        leggiCampi();
        mostraTempAmbiente();
        abilitaTipologia();
        CalcoloSingolarita();
    });
    // caricaListaTubi raises m_carica while it fills the list and then calls caricaTubo itself, so
    // one load is made per refill.
    connect(lswTubi, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_carica) caricaTubo();
    });
    // The building/zone choice follows rules that differ by service, so it is set again before the
    // new system's pipes are loaded.
    connect(tabServizio, &QTabBar::currentChanged, this, [this] {
        if (m_carica) return;
        impostaEdificioZona();
        cambioSistema();
    });
    connect(cboZona, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_carica) cambioSistema();
    });
    // The initial recalculation shows the losses of the system opened with.
    m_carica = false;
    CalcoloSingolarita();
}

frmQDist::~frmQDist() = default;

db::Database& frmQDist::lavoro() const { return *m_app.CurrJobConn(); }

// The tab index is the service value, since tabs were added heating first and then hot water to
// match qdist::Riscaldamento and qdist::Acs.
int frmQDist::Servizio() const { return tabServizio->currentIndex(); }

// Returns 0 for the building, and also when no zone is listed; otherwise the zone's id is looked
// up from the shown zone number.
int frmQDist::GetSelZonaID() const {
    if (optEdificioZona[ez::Edificio]->isChecked() || cboZona->currentIndex() < 0) return 0;
    return qdist::IDZonaDaNumero(lavoro(), cboZona->currentText().toInt());
}

// The previous guard state is restored rather than cleared, so a call made from inside another
// guarded section does not reopen the handlers early. The same pattern recurs below.
void frmQDist::caricaZone() {
    const bool prima = m_carica;
    m_carica = true;
    cboZona->clear();
    for (int n : qdist::NumeriZone(lavoro())) cboZona->addItem(QString::number(n));
    if (cboZona->count() > 0) cboZona->setCurrentIndex(0);
    m_carica = prima;
}

// For hot water, the zone choice is used whenever any zone exists; for heating, the per-zone
// efficiency setting decides. Only the matching radio button is enabled, so the user cannot switch
// between building and zone here.
void frmQDist::impostaEdificioZona() {
    bool zona;
    if (Servizio() == qdist::Acs)
        zona = cboZona->count() > 0;
    else
        zona = qdist::LeggiImpostazioniDistribuzione(lavoro()).RendimentiPerZona;
    optEdificioZona[zona ? ez::Zona : ez::Edificio]->setChecked(true);
    optEdificioZona[ez::Edificio]->setEnabled(!zona);
    optEdificioZona[ez::Zona]->setEnabled(zona);
    cboZona->setEnabled(zona);
}

// A matching id selects that pipe; otherwise the first pipe stays selected. For example, ids 4, 7,
// 9 with seleziona 7 give 4, then 7, and 9 does not replace it. The value -2 instead selects the
// last row.
void frmQDist::caricaListaTubi(int seleziona) {
    const bool prima = m_carica;
    m_carica = true;
    lswTubi->clear();
    QTreeWidgetItem* scelta = nullptr;
    for (const qdist::Tubo& t : qdist::CaricaTubi(lavoro(), Servizio(), GetSelZonaID())) {
        auto* e = new QTreeWidgetItem(lswTubi);
        e->setText(col::Numero, QString::number(t.NR_TUBO));
        e->setText(col::Descrizione, t.Descrizione);
        e->setText(col::IdTubo, QString::number(t.ID_TUBO));
        e->setText(col::Tipologia, qdist::NomeTipologia(t.Tipologia));
        if (t.ID_TUBO == seleziona || !scelta) scelta = e;
    }
    if (seleziona == -2 && lswTubi->topLevelItemCount() > 0)
        scelta = lswTubi->topLevelItem(lswTubi->topLevelItemCount() - 1);
    lswTubi->setCurrentItem(scelta);
    m_carica = prima;
    // Called after the guard is restored, because the currentItemChanged handler was silenced
    // while the list was filled.
    caricaTubo();
}

// With no row or no loaded pipe, the frames and the copy/delete buttons are disabled, and m_tubo
// gets id -1. Id -1 is the mark by which leggiCampi, abilitaTipologia, mostraPerdite and
// CalcoloSingolarita treat no pipe as shown. The widgets keep whatever they showed before.
void frmQDist::caricaTubo() {
    QTreeWidgetItem* e = lswTubi->currentItem();
    std::optional<qdist::Tubo> t;
    if (e) t = qdist::CaricaTubo(lavoro(), e->text(col::IdTubo).toInt());
    for (QGroupBox* f : {fraDatiTubo, fraStrati, fraSingol}) f->setEnabled(t.has_value());
    for (QPushButton* b : {cmdCopia, cmdElimina})
        if (b) b->setEnabled(t.has_value());
    if (!t) {
        m_tubo = qdist::Tubo{};
        m_tubo.ID_TUBO = -1;
        return;
    }
    m_tubo = *t;
    mostraTubo();
    abilitaTipologia();
    mostraImmagine();
    mostraTempAmbiente();
}

// The type is set before caricaUbicazioni, because the length of the location list depends on it.
// The stored location is then clamped to that list; for example, location 4 with a 4-item list
// shows item 3.
void frmQDist::mostraTubo() {
    const bool prima = m_carica;
    m_carica = true;
    const qdist::Tubo& t = m_tubo;
    txtNumero->setText(QString::number(t.NR_TUBO));
    txtDescrizione->setText(t.Descrizione);
    cboTipologia->setCurrentIndex(t.Tipologia);
    caricaUbicazioni();
    cboUbicazione->setCurrentIndex(std::min(t.Ubicazione, cboUbicazione->count() - 1));
    chkMontanteVert->setChecked(t.MontanteVert);
    const std::pair<int, double> valori[] = {
        {c::Diametro, t.d},      {c::Lunghezza, t.Lungh},   {c::TempAcqua, t.TempW},     {c::FattoreRid, t.FattRid},
        {c::LambdaG, t.LambdaG}, {c::Profondita, t.z},      {c::Interasse, t.E},         {c::LunghEq, t.LunghEq},
        {c::NumPompe, t.NumPompe}, {c::NumValvole, t.NumValvole}, {c::NumFlange, t.NumFlange}, {c::Btrx, t.Btrx}};
    for (auto [i, v] : valori) txtForm[i]->SetValue(v);
    for (int k = 0; k < 3; ++k) {
        txtSpessIsol[k]->SetValue(t.Spess[k]);
        txtCondIsol[k]->SetValue(t.Lambda[k]);
    }
    chkIsolanti[si::Strato2]->setChecked(t.Strato2);
    chkIsolanti[si::Strato3]->setChecked(t.Strato3);
    // The fittings box is derived from the stored length: any nonzero length shows it checked.
    chkStaffaggi->setChecked(t.LunghEq != 0);
    m_carica = prima;
}

// Nothing is read when no pipe is shown, so stale widget values never reach a pipe record.
void frmQDist::leggiCampi() {
    if (m_tubo.ID_TUBO < 0) return;
    qdist::Tubo& t = m_tubo;
    t.Descrizione = txtDescrizione->text();
    t.Tipologia = cboTipologia->currentIndex();
    // An empty location combo reports -1, and it is stored as 0.
    t.Ubicazione = std::max(0, cboUbicazione->currentIndex());
    t.MontanteVert = chkMontanteVert->isChecked();
    t.d = txtForm[c::Diametro]->Numero();
    t.Lungh = txtForm[c::Lunghezza]->Numero();
    t.TempW = txtForm[c::TempAcqua]->Numero();
    t.FattRid = txtForm[c::FattoreRid]->Numero();
    t.LambdaG = txtForm[c::LambdaG]->Numero();
    t.z = txtForm[c::Profondita]->Numero();
    t.E = txtForm[c::Interasse]->Numero();
    t.LunghEq = txtForm[c::LunghEq]->Numero();
    // The counts are truncated toward zero, for example 2.7 becomes 2.
    t.NumPompe = static_cast<int>(txtForm[c::NumPompe]->Numero());
    t.NumValvole = static_cast<int>(txtForm[c::NumValvole]->Numero());
    t.NumFlange = static_cast<int>(txtForm[c::NumFlange]->Numero());
    t.Btrx = txtForm[c::Btrx]->Numero();
    t.Strato2 = chkIsolanti[si::Strato2]->isChecked();
    t.Strato3 = chkIsolanti[si::Strato3]->isChecked();
    for (int k = 0; k < 3; ++k) {
        t.Spess[k] = txtSpessIsol[k]->Numero();
        t.Lambda[k] = txtCondIsol[k]->Numero();
    }
}

// Types up to IncassataCoppia offer 4 locations and the others 5. The list is rebuilt only when
// that count changes, so the choice survives a switch between types with the same count. A
// previous choice past the end is clamped, for example item 4 becomes 3 on a 4-item list. Buried
// types are forced to qdist::Interrato and the combo is locked.
void frmQDist::caricaUbicazioni() {
    const bool prima = m_carica;
    m_carica = true;
    const int tipologia = cboTipologia->currentIndex();
    const int scelta = std::max(0, cboUbicazione->currentIndex());
    const int quante = tipologia <= qdist::IncassataCoppia ? 4 : 5;
    if (cboUbicazione->count() != quante) {
        cboUbicazione->clear();
        for (int i = 0; i < quante; ++i) cboUbicazione->addItem(qdist::NomeUbicazione(i));
    }
    const bool interrata = tipologia == qdist::InterrataSingola || tipologia == qdist::InterrataCoppia;
    cboUbicazione->setCurrentIndex(interrata ? qdist::Interrato : std::min(scelta, quante - 1));
    cboUbicazione->setEnabled(!interrata);
    m_carica = prima;
}

// Enables the widgets for the current type and location: wall data only for embedded or buried
// pipes, and the spacing only for pairs. Layers need an insulated type and a shown pipe, and layer
// 3 also needs layer 2. The heating-room fittings apply only in qdist::CentraleTermica, and b tr,x
// only in qdist::NonRiscaldato.
void frmQDist::abilitaTipologia() {
    const int tipo = cboTipologia->currentIndex();
    const bool muro = tipo >= qdist::IncassataSingola && tipo <= qdist::InterrataCoppia;
    Abilita(chkMontanteVert, tipo == qdist::Dpr412);
    Abilita(fraMuro, muro);
    Abilita(fraInterasse, tipo == qdist::IncassataCoppia || tipo == qdist::InterrataCoppia);
    const bool strati = tipo >= qdist::Isolata && tipo <= qdist::InterrataCoppia;
    Abilita(fraStrati, strati && m_tubo.ID_TUBO >= 0);
    if (strati) {
        const bool s2 = chkIsolanti[si::Strato2]->isChecked();
        txtSpessIsol[si::Strato2]->setEnabled(s2);
        txtCondIsol[si::Strato2]->setEnabled(s2);
        chkIsolanti[si::Strato3]->setEnabled(s2);
        const bool s3 = s2 && chkIsolanti[si::Strato3]->isChecked();
        txtSpessIsol[si::Strato3]->setEnabled(s3);
        txtCondIsol[si::Strato3]->setEnabled(s3);
    }
    const int ubicazione = cboUbicazione->currentIndex();
    Abilita(fraCentraleTermica, ubicazione == qdist::CentraleTermica);
    Abilita(fraBtrx, ubicazione == qdist::NonRiscaldato);
    txtForm[c::LunghEq]->setEnabled(chkStaffaggi->isChecked());
}

// The tooltip names the type, and the picture is scaled to the label's fixed size.
void frmQDist::mostraImmagine() {
    const QString file = m_app.PathImage + ImmagineTipologia(cboTipologia->currentIndex());
    imgTubo->setPixmap(ui::CaricaImmagine(file, imgTubo->size()));
    imgTubo->setToolTip(qdist::NomeTipologia(cboTipologia->currentIndex()));
}

// Reads the location from m_tubo, not the combo, so callers run leggiCampi first after a location
// change. Outside locations show a monthly-value note. Otherwise qdist::TempAmbienteTubo decides
// the value, and the not-available mark is shown when it gives none.
void frmQDist::mostraTempAmbiente() {
    const bool prima = m_carica;
    m_carica = true;
    if (m_tubo.Ubicazione == qdist::Esterno)
        txtForm[c::TempAmbiente]->SetText(QStringLiteral("(val. mensile)"));
    else if (const auto ta = qdist::TempAmbienteTubo(lavoro(), GetSelZonaID(), m_tubo.Ubicazione, Servizio(), 0, m_tubo.Btrx))
        txtForm[c::TempAmbiente]->SetText(FormattaNumero(*ta, QStringLiteral("0.0")));
    else
        txtForm[c::TempAmbiente]->SetText(NonDisponibile());
    m_carica = prima;
}

void frmQDist::mostraPerdite(const qdist::Perdite& p) {
    const bool prima = m_carica;
    m_carica = true;
    // A month not computed shows "n.d.", never 0.
    const auto mostra = [this](int campo, const std::optional<double>& v) {
        if (v) txtForm[campo]->SetValue(*v);
        else txtForm[campo]->SetText(NonDisponibile());
    };
    for (int m = 0; m < 12; ++m) mostra(c::PerditaGennaio + m, p.mesi[static_cast<size_t>(m)]);
    mostra(c::PerditaAnno, p.anno);
    // Every row's U is cleared, then refilled from p.trasmittanze by matching the hidden id. Pipes
    // absent from that list keep an empty cell.
    for (int i = 0; i < lswTubi->topLevelItemCount(); ++i) {
        QTreeWidgetItem* e = lswTubi->topLevelItem(i);
        e->setText(col::Trasmittanza, QString());
        for (const auto& [id, u] : p.trasmittanze)
            if (e->text(col::IdTubo).toInt() == id)
                e->setText(col::Trasmittanza, FormattaNd(u, QStringLiteral("0.000")));
    }
    // The shown pipe: its U at the month-0 ambient (θa 0 outside), its fittings.
    if (m_tubo.ID_TUBO >= 0 && qdist::ControllaTubo(m_tubo).isEmpty()) {
        // Outside, U does not depend on θa; elsewhere it needs θa.
        const std::optional<double> ta =
            m_tubo.Ubicazione == qdist::Esterno
                ? std::optional<double>(0.0)
                : qdist::TempAmbienteTubo(lavoro(), GetSelZonaID(), m_tubo.Ubicazione, Servizio(), 0, m_tubo.Btrx);
        if (ta) txtForm[c::Trasmittanza]->SetValue(qdist::TrasmLineicaTubo(m_tubo, *ta));
        else txtForm[c::Trasmittanza]->SetText(NonDisponibile());
    } else {
        // A pipe that fails ControllaTubo, or no pipe, leaves the U field empty rather than
        // showing a stale value.
        txtForm[c::Trasmittanza]->SetValue(QVariant());
    }
    txtForm[c::LunghSingolarita]->SetValue(qdist::LunghezzaSingolarita(m_tubo));
    txtForm[c::TrasmSingolarita]->SetValue(qdist::TrasmSingolarita(m_tubo));
    lblAvvisi->setText(p.avvisi.join(QLatin1Char('\n')));
    m_carica = prima;
}

// Marks the document as changed after any successful write.
void frmQDist::scritto() {
    if (m_doc) m_doc->Update = true;
}

// An empty error text means success: it returns false and shows nothing. Otherwise it shows the
// message with the error and returns true, so callers can return at once.
bool frmQDist::errore(const QString& testo, const QString& err) {
    if (err.isEmpty()) return false;
    ui::Messaggio(testo + QStringLiteral("\r\n") + err, QLatin1Char('x'));
    return true;
}

// m_chiuso is set once Conferma or Annulla starts to end the transaction, so a change signal
// arriving after that does nothing. With no pipe shown, null is passed and only the system's
// losses are recomputed. On error the display is left as it was.
void frmQDist::CalcoloSingolarita() {
    if (m_carica || m_chiuso) return;
    leggiCampi();
    qdist::Perdite p;
    const bool mostrato = m_tubo.ID_TUBO >= 0;
    if (errore(QStringLiteral("Errore memorizzazione dati tubazione."),
               qdist::Ricalcola(lavoro(), Servizio(), GetSelZonaID(), mostrato ? &m_tubo : nullptr, &p)))
        return;
    scritto();
    if (QTreeWidgetItem* e = lswTubi->currentItem(); e && mostrato)
        e->setText(col::Tipologia, qdist::NomeTipologia(m_tubo.Tipologia));
    mostraPerdite(p);
}

// Runs after the service or zone changes: reloads that system's pipes, then its ambient
// temperature and losses.
void frmQDist::cambioSistema() {
    caricaListaTubi();
    mostraTempAmbiente();
    CalcoloSingolarita();
}

// Keys compare case-insensitively, as they do when the buttons are created.
void frmQDist::Comando(const QString& chiave) {
    if (chiave.compare(QLatin1String("NewTubo"), Qt::CaseInsensitive) == 0)
        NuovoTubo();
    else if (chiave.compare(QLatin1String("CopyTubo"), Qt::CaseInsensitive) == 0)
        CopiaTubo();
    else if (chiave.compare(QLatin1String("DelTubo"), Qt::CaseInsensitive) == 0)
        EliminaTubo();
}

// On success the list is reloaded with the new id, so the new pipe is the one shown.
void frmQDist::NuovoTubo() {
    int id = -1;
    if (errore(QStringLiteral("Errore inserimento tubazione."), qdist::NuovoTubo(lavoro(), Servizio(), GetSelZonaID(), &id)))
        return;
    scritto();
    caricaListaTubi(id);
    CalcoloSingolarita();
}

// Nothing happens without a selected row or without a "Sì" answer.
void frmQDist::EliminaTubo() {
    QTreeWidgetItem* e = lswTubi->currentItem();
    if (!e) return;
    if (ui::Domanda(QStringLiteral("Si è sicuri di voler cancellare la tubazione ") + e->text(col::Descrizione) +
                        QStringLiteral("?"),
                    ui::Pulsanti::SiNo, QLatin1Char('?')) != ui::Si)
        return;
    if (errore(QStringLiteral("Errore eliminazione tubazione."),
               qdist::EliminaTubo(lavoro(), e->text(col::IdTubo).toInt())))
        return;
    scritto();
    // The deleted pipe no longer counts as shown; the reload then selects the first remaining
    // pipe, or none.
    m_tubo.ID_TUBO = -1;
    caricaListaTubi();
    CalcoloSingolarita();
}

// Shows the copy dialog preset to the current service and building/zone. The service can be
// changed only when both tabs are usable, and the zone option only when zones exist. The source is
// every pipe of the current system, or just the shown one; with neither, nothing is copied.
void frmQDist::CopiaTubo() {
    CalcoloSingolarita(); // the shown pipe as it stands
    const QList<int> zone = qdist::NumeriZone(lavoro());
    frmQDistDuplica d(zone, this);
    d.cboDuplicaDestServizio->setCurrentIndex(Servizio());
    d.cboDuplicaDestServizio->setEnabled(tabServizio->isTabEnabled(0) && tabServizio->isTabEnabled(1));
    const bool zona = optEdificioZona[ez::Zona]->isChecked();
    d.optDuplicaDestEdificioZona[zona ? ez::Zona : ez::Edificio]->setChecked(true);
    d.optDuplicaDestEdificioZona[ez::Zona]->setEnabled(!zone.isEmpty());
    if (zona) d.cboDuplicaDestZona->setCurrentText(cboZona->currentText());
    if (d.exec() != QDialog::Accepted) return;

    const int servizio = d.cboDuplicaDestServizio->currentIndex();
    const int nrZona = d.ZonaScelta();
    // Zone number 0 stands for the building, and it maps to zone id 0 as GetSelZonaID does.
    const int idZona = nrZona == 0 ? 0 : qdist::IDZonaDaNumero(lavoro(), nrZona);
    const bool tutte = d.optDuplicaSorgente[sd::TutteLeTubazioni]->isChecked();
    QList<int> sorgenti;
    if (tutte)
        for (const auto& t : qdist::CaricaTubi(lavoro(), Servizio(), GetSelZonaID())) sorgenti.append(t.ID_TUBO);
    else if (m_tubo.ID_TUBO >= 0)
        sorgenti.append(m_tubo.ID_TUBO);
    if (sorgenti.isEmpty()) return;
    int conta = 0;
    if (errore(QStringLiteral("Errore memorizzazione dati tubazione."),
               qdist::CopiaTubi(lavoro(), sorgenti, servizio, idZona, &conta)))
        return;
    scritto();
    // When the copy lands in another system, that system is recomputed and a summary is shown. For
    // example, three pipes copied to zone 2 gives "3 tubazioni correttamente copiate in zona 2
    // impianto di …". An error in that recalculation is shown, and the copy still stands.
    const bool stesso = servizio == Servizio() && idZona == GetSelZonaID();
    if (!stesso) {
        // The losses of the system that received the pipes follow them.
        errore(QStringLiteral("Errore memorizzazione dati tubazione."), qdist::Ricalcola(lavoro(), servizio, idZona));
        QString testo = tutte ? QString::number(conta) + QStringLiteral(" tubazioni correttamente copiate in ")
                              : QStringLiteral("Tubazione correttamente copiata in ");
        if (nrZona != 0) testo += QStringLiteral("zona ") + QString::number(nrZona);
        testo += QStringLiteral(" impianto di ") + qdist::NomeServizio(servizio);
        ui::Messaggio(testo, QLatin1Char('i'));
    }
    // -2 selects the last row of the list now shown, the current system's.
    caricaListaTubi(-2);
    CalcoloSingolarita();
}

// The last edits are stored before the transaction is committed. A commit error is shown, but the
// dialog still closes as accepted.
void frmQDist::Conferma() {
    CalcoloSingolarita();
    m_chiuso = true;
    if (m_transazione) {
        const QString err = m_transazione->Conferma();
        m_transazione.reset();
        errore(QStringLiteral("Errore memorizzazione dati tubazione."), err);
    }
    accept();
}

// The writes are undone, so the document's changed flag goes back to what it was when the window
// opened. QDialog::reject is called directly because this class's reject confirms.
void frmQDist::Annulla() {
    m_chiuso = true;
    if (m_transazione) {
        m_transazione->Annulla();
        m_transazione.reset();
        if (m_doc) m_doc->Update = m_aggiornatoPrima;
    }
    QDialog::reject();
}

// Closing the window (its close box, Esc) keeps the work, as the window always kept it on
// closing: only "Annulla" undoes it.
void frmQDist::reject() { Conferma(); }

// A press on the small picture is consumed and opens the large one; every other event goes on as
// usual.
bool frmQDist::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == imgTubo && evento->type() == QEvent::MouseButtonPress) {
        MostraImmagineGrande();
        return true;
    }
    return QDialog::eventFilter(oggetto, evento);
}

// The large picture opens in a modal dialog, scaled to 640 by 400, with the type's appendix title
// as the window title.
void frmQDist::MostraImmagineGrande() {
    const int tipologia = cboTipologia->currentIndex();
    QDialog d(this);
    d.setWindowTitle(TitoloImmagine(tipologia));
    auto* l = new QVBoxLayout(&d);
    auto* figura = new QLabel(&d);
    figura->setPixmap(ui::CaricaImmagine(m_app.PathImage + ImmagineTipologia(tipologia, true), QSize(640, 400)));
    l->addWidget(figura);
    d.exec();
}

// ---- frmQDistDuplica ------------------------------------------------------------------------

frmQDistDuplica::frmQDistDuplica(const QList<int>& zone, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Duplica tubazioni"));
    setModal(true);
    auto* l = new QVBoxLayout(this);
    auto* sorgente = new QGroupBox(this);
    auto* ls = new QVBoxLayout(sorgente);
    optDuplicaSorgente[sd::TubazioneSelezionata] = new QRadioButton(QStringLiteral("Tubazione selezionata"), sorgente);
    optDuplicaSorgente[sd::TutteLeTubazioni] = new QRadioButton(QStringLiteral("Tutte le tubazioni dell'impianto selezionato"), sorgente);
    optDuplicaSorgente[sd::TubazioneSelezionata]->setChecked(true);
    ls->addWidget(optDuplicaSorgente[sd::TubazioneSelezionata]);
    ls->addWidget(optDuplicaSorgente[sd::TutteLeTubazioni]);
    l->addWidget(sorgente);
    auto* dest = new QGroupBox(QStringLiteral("Inserisci in"), this);
    auto* ld = new QHBoxLayout(dest);
    optDuplicaDestEdificioZona[ez::Edificio] = new QRadioButton(QStringLiteral("Edificio"), dest);
    optDuplicaDestEdificioZona[ez::Zona] = new QRadioButton(QStringLiteral("Zona"), dest);
    cboDuplicaDestZona = new QComboBox(dest);
    for (int n : zone) cboDuplicaDestZona->addItem(QString::number(n));
    ld->addWidget(optDuplicaDestEdificioZona[ez::Edificio]);
    ld->addWidget(optDuplicaDestEdificioZona[ez::Zona]);
    ld->addWidget(cboDuplicaDestZona);
    l->addWidget(dest);
    connect(optDuplicaDestEdificioZona[ez::Zona], &QRadioButton::toggled, cboDuplicaDestZona, &QWidget::setEnabled);
    optDuplicaDestEdificioZona[ez::Edificio]->setChecked(true);
    cboDuplicaDestZona->setEnabled(false);
    auto* imp = new QGroupBox(QStringLiteral("Impianto di"), this);
    auto* li = new QHBoxLayout(imp);
    cboDuplicaDestServizio = new QComboBox(imp);
    cboDuplicaDestServizio->addItems({QStringLiteral("Riscaldamento"), QStringLiteral("ACS")});
    li->addWidget(cboDuplicaDestServizio);
    l->addWidget(imp);
    auto* p = new QHBoxLayout;
    cmdDuplica = new QPushButton(QStringLiteral("Duplica"), this);
    cmdAnnulla = new QPushButton(QStringLiteral("Annulla"), this);
    p->addStretch();
    p->addWidget(cmdDuplica);
    p->addWidget(cmdAnnulla);
    l->addLayout(p);
    connect(cmdDuplica, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdAnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

// Returns the zone number, not its id, and 0 for the building or an empty zone list; the caller
// converts it to an id.
int frmQDistDuplica::ZonaScelta() const {
    if (!optDuplicaDestEdificioZona[ez::Zona]->isChecked() || cboDuplicaDestZona->currentIndex() < 0) return 0;
    return cboDuplicaDestZona->currentText().toInt();
}

// When ui::TastoGuida returns true, the plans program's help page for analytic distribution has
// been handled, and the key is not passed on to the dialog.
void frmQDist::keyPressEvent(QKeyEvent* evento) {
    if (ui::TastoGuida(evento, [this] {
            ui::ApriGuida(m_app.PathHelp + m_app.FileHelp, QStringLiteral("4_12.htm#PAR4_12_DISTR_ANALITICO"));
        }))
        return;
    QDialog::keyPressEvent(evento);
}

} // namespace bv
