#include "certification/forms/frmBvJob.h"
#include "certification/forms/frmIZona.h"

#include "certification/Configurazione.h"
#include "certification/LavoroCertificazione.h"
#include "certification/forms/IconeCertificazione.h"
#include "certification/PaginaLavoro.h"
#include "certification/CertificatoZona.h"
#include "certification/forms/fraLavoroCert.h"
#include "certification/forms/frmSTecnico.h"
#include "platform/controls/Albero.h"
#include "platform/ui/AdattaSchermo.h"
#include "platform/controls/ChiaviNodo.h"
#include "platform/controls/Elenchi.h"
#include "platform/controls/ItemEditor.h"
#include "platform/controls/Lista.h"
#include "platform/controls/ListaImmagini.h"
#include "platform/controls/clsCtrl.h"
#include "platform/controls/ubvBar.h"
#include "platform/core/ErroreRun.h"
#include "platform/ini/Ini.h"
#include "platform/num/Numeri.h"
#include "platform/ui/Ui.h"
#include "shell/ElenchiConfigurazione.h"
#include "shell/PrimoPiano.h"

#include <QAction>
#include <map>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

namespace bv::certificazione {

namespace {

constexpr long kTwipPerPixel = 15;
int PixelCert(long twip) { return static_cast<int>(twip / kTwipPerPixel); }
long TwipCert(int pixel) { return static_cast<long>(pixel) * kTwipPerPixel; }

// The keys of the toolbar, in their order, with the caption of each. The buttons this program
// has nothing for ("New", "Save", "Folder", "UpDir", "BvFile") are kept but not shown.
struct PulsanteCert {
    const char* chiave;
    const char* testo;
    const char* suggerimento;
    bool visibile;
};
constexpr PulsanteCert kPulsantiCert[] = {
    {"Exit", "Esci", "Uscita dal programma", true},
    {"New", "Nuovo", "", false},
    {"Open", "Modifica", "Modifica unità immobiliare selezionata", true},
    {"Save", "Salva", "Salva lavoro", false},
    {"Print", "Stampa", "Stampa attestati", true},
    {"Folder", "Struttura", "", false},
    {"UpDir", "Liv.sup.", "", false},
    {"Help", "     Help     ", "Help", true},
    {"BvFile", "Archivi", "", false},
};

// The tabs of the job page's strip, by key.
const QString kTabEdificio = QStringLiteral("ED");
const QString kTabZone = QStringLiteral("ZN");

} // namespace

frmBvJob::frmBvJob(Configurazione& cfg, LavoroCertificazione& lavoro, db::Database& config, QWidget* padre)
    : QMainWindow(padre), m_cfg(cfg), m_lavoro(lavoro), m_config(config) {
    setObjectName(QStringLiteral("frmBvJob"));
    setWindowTitle(QStringLiteral("Lavoro"));
    PrimoPianoEdificio = [] { ChiediPrimoPiano(QStringLiteral("Bv410")); };
    ApriIndirizzo = [](const QString& indirizzo) { return ui::ApriDocumento(indirizzo); };
    CreaFinestra = [this](const QString& nome, ContestoEditori& contesto, QWidget* genitore) {
        return CreaFinestraCertificazione(nome, contesto, m_lavoro, m_config, genitore);
    };

    m_icone16 = std::make_unique<ctrl::ListaImmagini>(QSize(16, 16));
    m_icone32 = std::make_unique<ctrl::ListaImmagini>(QSize(32, 32));
    DisegnaIconeCertificazione(*m_icone16);
    DisegnaIconeCertificazione(*m_icone32);

    CostruisciBarraComandi();
    CostruisciRiquadri();
    CostruisciMenu();
    CostruisciBarraStato();
    CollegaEventi();
    LangLoad();

    // Labels to the right, large icons; the stored style is not applied.
    mnuToolbarP_Click(VociBarraCert::EtichetteADestra);
    mnuToolbarP_Click(VociBarraCert::IconeGrandi);

    lvwJob->ImpostaRigaIntera(m_cfg.ListFullRow == QLatin1String("Y"));
    lvwJob->ImpostaLineeGriglia(m_cfg.ListGridLines == QLatin1String("Y"));

    m_ctrl = std::make_unique<ctrl::clsCtrl>();
    m_ctrl->OnTreeViewConn = [this](const QVariant& indice) -> db::Database* {
        // Only the certification database: a list on another connection has no database here.
        return indice.isValid() && !indice.isNull() ? nullptr : m_lavoro.ConnBvJob();
    };
    try {
        m_ctrl->InizializzaAlbero(*treJob, QString(), QStringLiteral("Certif"), m_config, QString(), QStringLiteral("\\"), 0);
    } catch (const ErroreRun& e) {
        ui::Messaggio(e.descrizione(), QLatin1Char('x'));
    }
    AggiornaLavoro();
    if (m_lavoro.Aperto()) JobFormActivate();
}

frmBvJob::~frmBvJob() = default;

// ---- Construction ---------------------------------------------------------------------------

void frmBvJob::CostruisciBarraComandi() {
    tlbComandi = addToolBar(QStringLiteral("Comandi"));
    tlbComandi->setObjectName(QStringLiteral("tlbComandi"));
    tlbComandi->setMovable(false);
    tlbComandi->setContextMenuPolicy(Qt::CustomContextMenu);
    for (const PulsanteCert& p : kPulsantiCert) {
        const QString chiave = QString::fromLatin1(p.chiave);
        QAction* a = tlbComandi->addAction(QString::fromUtf8(p.testo));
        a->setObjectName(chiave);
        a->setToolTip(QString::fromUtf8(p.suggerimento));
        a->setVisible(p.visibile);
        connect(a, &QAction::triggered, this, [this, chiave] { tlbComandi_ButtonClick(chiave); });
    }
}

void frmBvJob::CostruisciRiquadri() {
    m_divisore = new QSplitter(Qt::Horizontal, this);
    m_divisore->setObjectName(QStringLiteral("fraResizeBar"));
    m_divisore->setChildrenCollapsible(false);

    // The left command bar and the navigation tree are kept, not shown.
    ubvBarMenu = new ctrl::ubvBar(Qt::Vertical, m_divisore);
    ubvBarMenu->setObjectName(QStringLiteral("ubvBarMenu"));
    ubvBarMenu->ImpostaImmagini(m_icone32.get());
    ubvBarMenu->hide();
    treJob = new ctrl::Albero(m_divisore);
    treJob->setObjectName(QStringLiteral("treJob"));
    treJob->ImpostaImmagini(m_icone16.get());
    treJob->hide();

    auto* destra = new QWidget(m_divisore);
    auto* colonna = new QVBoxLayout(destra);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->setSpacing(2);

    // The title strip: the node's title and the tabs of the job page.
    auto* fraTitle = new QWidget(destra);
    fraTitle->setObjectName(QStringLiteral("fraTitle"));
    auto* riga = new QHBoxLayout(fraTitle);
    riga->setContentsMargins(4, 2, 4, 2);
    lblTitle = new QLabel(fraTitle);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont grassetto = lblTitle->font();
    grassetto.setBold(true);
    grassetto.setPointSizeF(grassetto.pointSizeF() * 1.2);
    lblTitle->setFont(grassetto);
    // A long title gives way to the rest of the strip.
    lblTitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    riga->addWidget(lblTitle, 1);
    // The documents to produce, boxes of the job page shown in the strip, one under the other.
    fraLavoro = new fraLavoroCert(m_lavoro, m_config);
    // The professionals of the page are edited in "Dati personali"; its archive button offers
    // the page's pop-up with the archive commands.
    fraLavoro->EditaProfessionista = [this](const QString& ruolo, int operazione, ctrl::Lista* lista) {
        frmSTecnico editore(*this, m_lavoro, m_config, m_cfg.PathArchUt, this);
        editore.ImpostaTable(ruolo, lista);
        editore.MenuArchivio = [this] { return fraLavoro->ToolPopup(QStringLiteral("DS"), true); };
        m_lavoro.RefreshGrid = false;
        FormModal(&editore, this, operazione, 1, false);
        const bool scritto = m_lavoro.RefreshGrid;
        m_lavoro.RefreshGrid = false;
        return scritto;
    };
    auto* documenti = new QVBoxLayout;
    documenti->setSpacing(0);
    for (QCheckBox* c : fraLavoro->chkTipoDoc) documenti->addWidget(c);
    riga->addLayout(documenti);
    riga->addWidget(new QLabel(QStringLiteral("Compilazioni dati per"), fraTitle));
    tabDati = new QTabBar(fraTitle);
    tabDati->setObjectName(QStringLiteral("tabDati"));
    tabDati->setExpanding(false);
    riga->addWidget(tabDati);
    colonna->addWidget(fraTitle);

    tabJob = new QTabWidget(destra);
    tabJob->setObjectName(QStringLiteral("tabJob"));
    tabJob->tabBar()->hide();
    auto* fraTabJob0 = new QWidget(tabJob);
    fraTabJob0->setObjectName(QStringLiteral("fraTabJob0"));
    auto* pagina = new QVBoxLayout(fraTabJob0);
    pagina->setContentsMargins(4, 4, 4, 4);
    m_divisoreLista = new QSplitter(Qt::Vertical, fraTabJob0);
    m_divisoreLista->setChildrenCollapsible(false);
    lvwJob = new ctrl::Lista(m_divisoreLista);
    lvwJob->setObjectName(QStringLiteral("lvwJob"));
    lvwJob->ImpostaImmagini(m_icone16.get(), m_icone32.get());
    lvwJob->setMinimumHeight(PixelCert(760));
    m_listaPadre = ListaPadreElenco(lvwJob);

    // The function bar and the picture panel under the list (not shown in this program).
    auto* fraFunzioni = new QWidget(m_divisoreLista);
    auto* rigaFunzioni = new QHBoxLayout(fraFunzioni);
    rigaFunzioni->setContentsMargins(0, 0, 0, 0);
    ubvBarFunzioni = new ctrl::ubvBar(Qt::Horizontal, fraFunzioni);
    ubvBarFunzioni->setObjectName(QStringLiteral("ubvBarFunzioni"));
    ubvBarFunzioni->ImpostaImmagini(m_icone16.get());
    ubvBarFunzioni->hide();
    picItem = new QWidget(fraFunzioni);
    picItem->setObjectName(QStringLiteral("picItem"));
    rigaFunzioni->addWidget(ubvBarFunzioni, 1);
    rigaFunzioni->addWidget(picItem, 3);
    fraFunzioni->hide();

    // The job page.
    auto* fraAnagr = new QWidget(m_divisoreLista);
    fraAnagr->setObjectName(QStringLiteral("fraAnagr"));
    auto* anagr = new QVBoxLayout(fraAnagr);
    m_lavoroTesto = new QLabel(fraAnagr);
    m_lavoroTesto->setObjectName(QStringLiteral("lblLavoro"));
    m_lavoroTesto->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_lavoroTesto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    anagr->addWidget(m_lavoroTesto);
    // The page scrolls when the window is smaller than it.
    auto* scorri = new QScrollArea(fraAnagr);
    scorri->setObjectName(QStringLiteral("scrLavoro"));
    scorri->setWidgetResizable(true);
    scorri->setFrameShape(QFrame::NoFrame);
    scorri->setWidget(fraLavoro);
    anagr->addWidget(scorri, 1);
    m_divisoreLista->setStretchFactor(0, 3);
    m_divisoreLista->setStretchFactor(2, 2);
    pagina->addWidget(m_divisoreLista);
    tabJob->addTab(fraTabJob0, QString());
    auto* fraTabJob1 = new QWidget(tabJob);
    fraTabJob1->setObjectName(QStringLiteral("fraTabJob1"));
    tabJob->addTab(fraTabJob1, QString());
    tabJob->hide();
    colonna->addWidget(tabJob, 1);

    m_divisore->addWidget(destra);
    m_divisore->setStretchFactor(2, 1);
    setCentralWidget(m_divisore);
}

void frmBvJob::CostruisciMenu() {
    auto azione = [this](QMenu* menu, const QString& nome, const QString& testo) {
        QAction* a = menu->addAction(testo);
        a->setObjectName(nome);
        return a;
    };
    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    connect(azione(mnuFile, QStringLiteral("mnuUpd"), QStringLiteral("&Modifica unità immobiliare")), &QAction::triggered,
            this, &frmBvJob::FunzioneDefault);
    connect(azione(mnuFile, QStringLiteral("mnuStampa"), QStringLiteral("Sta&mpa ...")), &QAction::triggered, this,
            [this] { tlbComandi_ButtonClick(QStringLiteral("Print")); });
    // Archives, options and studio data are the building program's: kept, not shown.
    for (const auto& [nome, testo] : {std::pair{"mnuArchivi", "&Archivi"}, {"mnuOpzioni", "&Opzioni"}, {"mnuStudio", "&Dati Studio"}})
        azione(mnuFile, QString::fromLatin1(nome), QString::fromLatin1(testo))->setVisible(false);
    mnuFile->addSeparator();
    connect(azione(mnuFile, QStringLiteral("mnuEsci"), QStringLiteral("&Esci")), &QAction::triggered, this, &QWidget::close);

    mnuFunzioni = menuBar()->addMenu(QStringLiteral("Fun&zioni"));
    mnuFunzioni->setObjectName(QStringLiteral("mnuFunzioni"));
    mnuFunzioni->menuAction()->setVisible(false);
    mnuFunzioni->setEnabled(false);
    connect(mnuFunzioni, &QMenu::triggered, this, [this](QAction* voce) { EseguiFunzione(voce->data().toString()); });

    mnuFinestra = menuBar()->addMenu(QStringLiteral("Fi&nestra"));
    mnuFinestra->setObjectName(QStringLiteral("mnuFinestra"));
    mnuFinestra->menuAction()->setVisible(false);
    const std::pair<const char*, int> viste[] = {{"Icone grandi", ctrl::Lista::IconeGrandi},
                                                {"Icone piccole", ctrl::Lista::IconePiccole},
                                                {"Elenco", ctrl::Lista::Elenco},
                                                {"Dettaglio", ctrl::Lista::Dettagli}};
    for (const auto& [testo, vista] : viste) {
        QAction* a = azione(mnuFinestra, QStringLiteral("mnuIcon%1").arg(vista), QString::fromLatin1(testo));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, v = vista] {
            lvwJob->ImpostaVista(v);
            SpuntaVista();
        });
        m_vociVista << a;
    }

    mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    connect(azione(mnuHelp, QStringLiteral("mnuManuale"), QStringLiteral("&Manuale istruzioni")), &QAction::triggered, this,
            &frmBvJob::mnuManuale_Click);
    connect(azione(mnuHelp, QStringLiteral("mnuWeb"), QStringLiteral("Collegamento &Web")), &QAction::triggered, this,
            &frmBvJob::mnuWeb_Click);
    mnuHelp->addSeparator();
    connect(azione(mnuHelp, QStringLiteral("mnuInfo"), QStringLiteral("&Informazioni su ") + m_cfg.ProgramName),
            &QAction::triggered, this, &frmBvJob::mnuInfo_Click);

    // F1 anywhere in the window: help on the window.
    auto* guida = new QAction(this);
    guida->setObjectName(QStringLiteral("mnuGuidaF1"));
    guida->setShortcut(QKeySequence(Qt::Key_F1));
    guida->setShortcutContext(Qt::WindowShortcut);
    connect(guida, &QAction::triggered, this, [this] { ApriHelp(); });
    addAction(guida);
    // First in the help menu, its key beside it.
    guida->setText(QStringLiteral("&Guida"));
    const QList<QAction*> vociAiuto = mnuHelp->actions();
    mnuHelp->insertAction(vociAiuto.value(0), guida);
    mnuHelp->insertSeparator(vociAiuto.value(0));

    // The toolbar's own menu.
    mnuToolbarP = new QMenu(this);
    mnuToolbarP->setObjectName(QStringLiteral("mnuToolbarP"));
    const char* voci[] = {"Mostra etichette", "Etichette a destra", "Nessuna etichetta", nullptr, "Icone grandi", "Icone piccole"};
    for (int i = 0; i < 6; ++i) {
        if (!voci[i]) {
            m_vociToolbar << mnuToolbarP->addSeparator();
            continue;
        }
        QAction* a = mnuToolbarP->addAction(QString::fromLatin1(voci[i]));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, i] { mnuToolbarP_Click(i); });
        m_vociToolbar << a;
    }
}

void frmBvJob::CostruisciBarraStato() {
    m_pannelloMain = new QLabel(m_cfg.DescrizioneJob, this);
    m_pannelloMain->setObjectName(QStringLiteral("Main"));
    statusBar()->addWidget(m_pannelloMain, 1);
    m_pannelloWeb = new QLabel(QStringLiteral("Web"), this);
    m_pannelloWeb->setObjectName(QStringLiteral("Web"));
    m_pannelloWeb->setCursor(Qt::PointingHandCursor);
    m_pannelloWeb->installEventFilter(this);
    statusBar()->addPermanentWidget(m_pannelloWeb);
}

void frmBvJob::CollegaEventi() {
    connect(tlbComandi, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& punto) { mnuToolbarP->popup(tlbComandi->mapToGlobal(punto)); });
    connect(treJob, &ctrl::Albero::NodeClick, this, [this](const QString& chiave) { treJob_NodeClick(chiave); });
    connect(lvwJob, &ctrl::Lista::ItemClick, this, [this](int) {
        AggiornaFunzioni(treJob->ChiaveSelezionata(), Selezionati());
        picItem->update();
    });
    connect(lvwJob, &ctrl::Lista::MouseDown, this, [this](int pulsante, int) {
        AggiornaFunzioni(treJob->ChiaveSelezionata(), Selezionati());
        if (pulsante == 2 && mnuFunzioni->isEnabled()) mnuFunzioni->popup(QCursor::pos());
    });
    connect(lvwJob, &ctrl::Lista::DblClick, this, &frmBvJob::FunzioneDefault);
    connect(lvwJob, &ctrl::Lista::KeyDown, this, &frmBvJob::TastiLista);
    connect(lvwJob, &ctrl::Lista::ColumnClick, this, [this](int colonna) { ctrl::OrdinaLista(*lvwJob, colonna); });
    connect(tabDati, &QTabBar::currentChanged, this, [this](int) {
        if (!m_tabAttive) tabDati_Click();
    });
    // The widths of the left bar and of the tree, as the user leaves them (in twips).
    connect(m_divisore, &QSplitter::splitterMoved, this, [this](int, int) {
        const QList<int> larghezze = m_divisore->sizes();
        if (larghezze.size() < 2) return;
        if (ubvBarMenu->isVisible()) m_cfg.LeftBarWidth = QString::number(TwipCert(larghezze.at(0)));
        if (treJob->isVisible()) m_cfg.TreeWidth = QString::number(TwipCert(larghezze.at(1)));
    });
}

void frmBvJob::LangLoad() {
    m_pannelloWeb->setToolTip(QStringLiteral("Cliccare per collegarsi al sito Web"));
    // The captions and tool tips of the toolbar are those of kPulsantiCert.
}

// ---- Job ----------------------------------------------------------------------------------

void frmBvJob::AggiornaLavoro() {
    if (m_lavoro.Aperto() || !m_lavoro.NomeLavoro().isEmpty()) setWindowTitle(m_lavoro.Titolo());
    const QString nome = m_lavoro.NomeOrig().isEmpty() ? QStringLiteral("(lavoro non ancora salvato nel programma BV410)") : m_lavoro.NomeOrig();
    QString testo = QStringLiteral("Lavoro: ") + nome;
    if (!m_lavoro.PathOrig().isEmpty()) testo += QStringLiteral("\nCartella: ") + m_lavoro.PathOrig();
    m_lavoroTesto->setText(testo);
}

QString frmBvJob::TestoLavoro() const { return m_lavoroTesto->text(); }

void frmBvJob::JobFormActivate() {
    m_lavoro.PrimoSalvataggio = true;
    m_lavoro.UserLevel = 0;
    treJob_NodeClick(QStringLiteral("Certif"));
    tabJob->show();
    // The tabs of the job page: "Edificio" alone for a job without zones, "Zone" alone when
    // each zone has its own plant, else both with the list the building's row chose last.
    m_tabAttive = true;
    while (tabDati->count() > 0) tabDati->removeTab(0);
    db::Database* db = m_lavoro.ConnBvJob();
    const LavoroZona datiLavoro = db ? LeggiLavoroZona(*db) : LavoroZona{};
    const SchedeLavoro schede =
        SchedeDelLavoro(datiLavoro.NZone, datiLavoro.RiscCentrL, db ? SceltaEdificio(*db) : std::nullopt);
    if (schede.edificio) tabDati->setTabData(tabDati->addTab(QStringLiteral("Edificio")), kTabEdificio);
    if (schede.zone) tabDati->setTabData(tabDati->addTab(QStringLiteral("Zone")), kTabZone);
    // Made without tabs, the bar was laid out with no height: it takes its tabs' now.
    tabDati->setMinimumHeight(tabDati->sizeHint().height());
    int scelta = -1;
    if (schede.sceltaEdificio)
        for (int i = 0; i < tabDati->count(); ++i)
            if (tabDati->tabData(i).toString() == (*schede.sceltaEdificio ? kTabEdificio : kTabZone)) scelta = i;
    tabDati->setCurrentIndex(scelta);
    fraLavoro->CaricaDatiLavoro();
    m_tabAttive = false;
    tabDati_Click();
}

bool frmBvJob::SchedaZoneScelta() const {
    return tabDati && tabDati->currentIndex() >= 0 && tabDati->tabData(tabDati->currentIndex()).toString() == kTabZone;
}

void frmBvJob::tabDati_Click() {
    db::Database* db = m_lavoro.ConnBvJob();
    if (!db || tabDati->currentIndex() < 0) return;
    const bool edificio = tabDati->tabData(tabDati->currentIndex()).toString() == kTabEdificio;
    ctrl::ImpostaColonne(*lvwJob, QStringLiteral("Certif"), m_config, fontMetrics().horizontalAdvance(QLatin1Char('a')));
    if (edificio)
        if (const int c = lvwJob->IndiceColonna(QStringLiteral("NrZona")); c >= 0)
            lvwJob->ImpostaTitoloColonna(c, QStringLiteral("     -"));
    try {
        m_ctrl->RiempiLista(*lvwJob, ElencoCertificati(edificio), db, QStringLiteral("Edificio"), QStringLiteral("e"), 0,
                            QStringLiteral("\\"));
    } catch (const ErroreRun& e) {
        ui::Messaggio(e.descrizione(), QLatin1Char('x'));
    }
    // The choice is kept in the building's row for the next opening (a failure only loses it).
    if (tabDati->count() > 1) ScriviSceltaEdificio(*db, edificio);
    AggiornaFunzioni(treJob->ChiaveSelezionata(), Selezionati());
}

// ---- Navigation ---------------------------------------------------------------------------

int frmBvJob::Selezionati() const { return ctrl::ContaSelezionati(*lvwJob); }

QString frmBvJob::treJob_NodeClick(const QString& chiave) {
    // Moving to a node writes nothing back: the building job gets this program's fields when
    // something was saved here, at exit.
    QWidget* attivo = QApplication::focusWidget();
    treJob->setEnabled(false);
    treJob->SelezionaNodo(chiave);
    if (chiave != NodoCorrente) {
        try {
            m_ctrl->CaricaFigliNodo(chiave, m_config, QStringLiteral("\\"), m_lavoro.UserLevel, QStringLiteral(">"));
        } catch (const ErroreRun& e) {
            ui::Messaggio(e.descrizione(), QLatin1Char('x'));
        }
    }
    const QString risultato = NodeAction(chiave);
    AggiornaFunzioni(risultato, Selezionati());
    treJob->setEnabled(true);
    if (attivo) attivo->setFocus();
    NodoCorrente = chiave;
    return chiave;
}

QString frmBvJob::NodeAction(const QString& chiaveData) {
    const QString chiave = chiaveData.isEmpty() ? treJob->ChiaveSelezionata() : chiaveData;
    const ChiaveAzione a = SeparaChiaveAzione(chiave);
    const ctrl::NodoNavigazione nodo = ctrl::LeggiNodoNavigazione(m_config, a.nodo);
    if (!nodo.trovato) return a.chiave;
    const QString tipo = nodo.tipo;
    if (tipo.compare(QLatin1String("Tab"), Qt::CaseInsensitive) == 0) {
        lblTitle->setText(QLatin1Char(' ') + nodo.caption);
        tabJob->setCurrentIndex(static_cast<int>(TestoInNumero(nodo.oggetto.toString())));
        return a.chiave;
    }
    if (tipo.compare(QLatin1String("Form"), Qt::CaseInsensitive) == 0) {
        MostraFinestra(nodo.oggetto.toString());
        return a.chiave;
    }
    const bool menu = tipo.isEmpty();
    const bool elenco = tipo.compare(QLatin1String("Grid"), Qt::CaseInsensitive) == 0 ||
                        tipo.compare(QLatin1String("Tree"), Qt::CaseInsensitive) == 0;
    if (!menu && !elenco) return a.chiave;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString testoNodo = treJob->Testo(treJob->ChiaveSelezionata());
    lblTitle->setText(QLatin1Char(' ') + (testoNodo.isEmpty() ? nodo.caption : testoNodo));
    tabJob->setCurrentIndex(0);
    const QString layout = nodo.oggetto.isNull() || nodo.oggetto.toString().isEmpty() ? QStringLiteral("Lista")
                                                                                        : nodo.oggetto.toString();
    ctrl::ImpostaColonne(*lvwJob, layout, m_config, fontMetrics().horizontalAdvance(QLatin1Char('a')));
    const QString vista = nodo.vista.toUpper();
    if (vista == QLatin1String("I")) lvwJob->ImpostaVista(ctrl::Lista::IconeGrandi);
    else if (vista == QLatin1String("S")) lvwJob->ImpostaVista(ctrl::Lista::IconePiccole);
    else if (vista == QLatin1String("L")) lvwJob->ImpostaVista(ctrl::Lista::Elenco);
    else if (vista == QLatin1String("D")) lvwJob->ImpostaVista(ctrl::Lista::Dettagli);
    SpuntaVista();

    if (menu) {
        // A menu node lists its children.
        lvwJob->Svuota();
        for (const ctrl::FiglioNodo& f : ctrl::FigliNodo(m_config, a.nodo)) {
            const int riga = lvwJob->AggiungiElemento(f.nodo, f.caption, f.icona);
            lvwJob->ImpostaCella(riga, 0, f.caption, f.caption, f.icona);
        }
    } else {
        const ctrl::DatiListaNodo dati =
            ctrl::LeggiDatiListaNodo(m_config, a.nodo, a.record, treJob->ChiaveGenitoreSelezionato(), QStringLiteral("\\"));
        // A list on another connection has no database in this program: it stays empty.
        db::Database* conn = dati.connessione.isNull() ? m_lavoro.ConnBvJob() : nullptr;
        lvwJob->Svuota();
        if (conn) {
            try {
                m_ctrl->RiempiLista(*lvwJob, ctrl::ConOrdine(dati.sql, dati.ordine), conn, dati.icona, dati.prefisso,
                                    dati.numeroChiavi, QStringLiteral("\\"));
            } catch (const ErroreRun& e) {
                ui::Messaggio(e.descrizione(), QLatin1Char('x'));
            }
        }
    }
    QApplication::restoreOverrideCursor();
    return a.chiave;
}

QList<ComandoNodo> frmBvJob::LeggiComandiNodo(const QString& chiaveNodo) const {
    QList<ComandoNodo> comandi;
    for (const ctrl::ComandoFunzione& c :
         ctrl::ComandiFunzioneNodo(m_config, ctrl::PrimaParte(chiaveNodo, QStringLiteral("\\")))) {
        ComandoNodo n;
        n.cmd = c.cmd;
        n.caption = c.caption;
        n.regola = c.regola;
        n.icona = c.icona;
        n.predefinito = c.predefinito;
        n.livello = c.livello.isNull() ? QString() : c.livello.toString();
        comandi << n;
    }
    return comandi;
}

void frmBvJob::AggiornaFunzioni(const QString& chiaveNodo, int selezionati) {
    m_comandi = LeggiComandiNodo(chiaveNodo);
    AbilitaComandi(m_comandi, selezionati, m_lavoro.UserLevel);
    mnuFunzioni->clear();
    ubvBarFunzioni->ImpostaNumeroPulsanti(static_cast<int>(m_comandi.size()));
    // The keys of the list (TastiLista) shown beside the commands they run.
    std::map<QString, int> tasti;
    for (const auto& [tasto, codice] : {std::pair{TastoComando::Invio, int(Qt::Key_Return)}, std::pair{TastoComando::Inserisci, int(Qt::Key_Insert)},
                                        std::pair{TastoComando::Elimina, int(Qt::Key_Delete)}})
        if (const std::optional<ComandoNodo> c = ComandoDelTasto(m_comandi, tasto)) tasti.try_emplace(c->Tag(), codice);
    for (int i = 0; i < m_comandi.size(); ++i) {
        const ComandoNodo& c = m_comandi.at(i);
        const auto tasto = tasti.find(c.Tag());
        QAction* voce = mnuFunzioni->addAction(tasto == tasti.end() ? c.caption : ctrl::VoceConTasto(c.caption, tasto->second));
        voce->setObjectName(c.cmd);
        voce->setData(c.Tag());
        voce->setEnabled(c.abilitato);
        ubvBarFunzioni->ImpostaPulsante(i, c.caption, QString(), c.icona, c.icona + QStringLiteral("-D"), QVariant(), c.cmd);
        ubvBarFunzioni->ImpostaPulsanteAbilitato(i, c.abilitato);
    }
    mnuFunzioni->setEnabled(!m_comandi.isEmpty());
    if (QAction* upd = Azione(QStringLiteral("mnuUpd"))) upd->setEnabled(!ComandoPredefinito(m_comandi).isEmpty());
    if (QAction* apri = PulsanteBarra(QStringLiteral("Open"))) apri->setEnabled(!ComandoPredefinito(m_comandi).isEmpty());
    // The function bar stays hidden in this program.
    ubvBarFunzioni->hide();
}

void frmBvJob::EseguiFunzione(const QString& comandoDato) {
    m_lavoro.RefreshGrid = false;
    QString comando = comandoDato;
    if (comando.startsWith(QLatin1Char('+'))) comando.remove(0, 1);
    if (comando.compare(QLatin1String("ZoneUpd"), Qt::CaseInsensitive) == 0) MostraFinestra(QStringLiteral("frmIZona"));
    AggiornaDopoComando();
}

void frmBvJob::AggiornaDopoComando() {
    if (!m_lavoro.RefreshGrid) return;
    // An editor wrote into the certification database: the job counts as modified, and the
    // lists show the rows again.
    m_lavoro.LavoroModificato = true;
    const ctrl::NodoNavigazione nodo =
        ctrl::LeggiNodoNavigazione(m_config, SeparaChiaveAzione(treJob->ChiaveSelezionata()).nodo);
    if (nodo.trovato && nodo.tipo.compare(QLatin1String("Tree"), Qt::CaseInsensitive) == 0) {
        try {
            m_ctrl->TreeViewNodeLoad(*treJob, m_config);
        } catch (const ErroreRun& e) {
            ui::Messaggio(e.descrizione(), QLatin1Char('x'));
        }
    }
    const QString chiave = NodeAction();
    tabDati_Click();
    AggiornaFunzioni(chiave, Selezionati());
    m_lavoro.RefreshGrid = false;
}

void frmBvJob::NewGrid(const QString& griglia, db::Database& database) { bv::NewGrid(griglia, database, m_config); }

void frmBvJob::FunzioneDefault() {
    // The commands follow the rows selected now (a selection moved by the keyboard included).
    AggiornaFunzioni(treJob->ChiaveSelezionata(), Selezionati());
    if (!mnuFunzioni->isEnabled()) return;
    const QString comando = ComandoPredefinito(m_comandi);
    if (!comando.isEmpty()) EseguiFunzione(QLatin1Char('+') + comando);
}

void frmBvJob::TastiLista(int codiceTasto, int shift) {
    if (shift != 0) return;
    if (codiceTasto == 8) {
        // Backspace: up to the parent node; the root has none, and nothing happens.
        const QString padre = treJob->ChiaveGenitoreSelezionato();
        if (!padre.isEmpty()) treJob_NodeClick(padre);
        return;
    }
    std::optional<TastoComando> tasto;
    if (codiceTasto == 45) tasto = TastoComando::Inserisci;
    else if (codiceTasto == 46) tasto = TastoComando::Elimina;
    else if (codiceTasto == 13) tasto = TastoComando::Invio;
    if (!tasto) return;
    AggiornaFunzioni(treJob->ChiaveSelezionata(), Selezionati());
    if (!mnuFunzioni->isEnabled()) {
        if (*tasto == TastoComando::Invio) FunzioneDefault();
        return;
    }
    const std::optional<ComandoNodo> comando = ComandoDelTasto(m_comandi, *tasto);
    if (!comando) return;
    if (comando->abilitato) EseguiFunzione(comando->Tag());
    else ui::Messaggio(QStringLiteral("Funzione non abilitata"), QLatin1Char('!'));
}

void frmBvJob::MostraFinestra(const QString& nome) {
    std::unique_ptr<ItemEditor> finestra(CreaFinestra ? CreaFinestra(nome, *this, this) : nullptr);
    if (!finestra) {
        ui::Messaggio(QStringLiteral("Videata ") + nome + QStringLiteral(", non ancora abilitata!"), QLatin1Char('!'));
        return;
    }
    finestra->Lista = &m_listaPadre;
    // An editor that writes sets RefreshGrid; the command that opened it then reloads the lists.
    m_lavoro.RefreshGrid = false;
    FormModal(finestra.get(), this, OpModifica, 1, nome == QLatin1String("Stampa"));
}

// ---- ContestoEditori ------------------------------------------------------------------------

db::Database* frmBvJob::DatabaseEditori() const { return m_lavoro.ConnBvJob(); }

void frmBvJob::AggiornaNodo() {
    NodeAction();
    tabDati_Click();
}

QString frmBvJob::FileGuidaEditori() const { return m_cfg.PathHelp + m_cfg.FileHelp; }

// ---- Toolbar, menus, status bar -------------------------------------------------------------

QAction* frmBvJob::Azione(const QString& nome) const { return findChild<QAction*>(nome); }

QAction* frmBvJob::PulsanteBarra(const QString& chiave) const {
    for (QAction* a : tlbComandi->actions())
        if (a->objectName() == chiave) return a;
    return nullptr;
}

void frmBvJob::tlbComandi_ButtonClick(const QString& chiave) {
    if (chiave == QLatin1String("Exit")) close();
    else if (chiave == QLatin1String("Open")) FunzioneDefault();
    else if (chiave == QLatin1String("Print")) MostraFinestra(QStringLiteral("Stampa"));
    else if (chiave == QLatin1String("Help")) ApriHelp();
    else if (chiave == QLatin1String("ListLarge")) lvwJob->ImpostaVista(ctrl::Lista::IconeGrandi);
    else if (chiave == QLatin1String("ListSmall")) lvwJob->ImpostaVista(ctrl::Lista::IconePiccole);
    else if (chiave == QLatin1String("ListItem")) lvwJob->ImpostaVista(ctrl::Lista::Elenco);
    else if (chiave == QLatin1String("ListReport")) lvwJob->ImpostaVista(ctrl::Lista::Dettagli);
    // "New", "Save", "Folder", "UpDir", "BvFile": nothing in this program.
}

void frmBvJob::mnuToolbarP_Click(int indice) {
    auto spunta = [this](int da, int a, int scelta) {
        for (int i = da; i <= a; ++i) m_vociToolbar.at(i)->setChecked(i == scelta);
    };
    if (indice >= 0 && indice <= 2) spunta(0, 2, indice);
    else if (indice == 4 || indice == 5) spunta(4, 5, indice);
    else return;
    const bool destra = m_vociToolbar.at(VociBarraCert::EtichetteADestra)->isChecked();
    const bool senzaEtichette = m_vociToolbar.at(VociBarraCert::NessunaEtichetta)->isChecked();
    tlbComandi->setToolButtonStyle(senzaEtichette ? Qt::ToolButtonIconOnly
                                   : destra       ? Qt::ToolButtonTextBesideIcon
                                                  : Qt::ToolButtonTextUnderIcon);
    ImmaginiComandi(m_vociToolbar.at(VociBarraCert::IconeGrandi)->isChecked());
    const int tipo = (senzaEtichette ? 2 : 0) + (destra ? 1 : 0) +
                     10 * (m_vociToolbar.at(VociBarraCert::IconePiccole)->isChecked() ? 1 : 0);
    m_cfg.ToolbarType = QString::number(tipo);
}

void frmBvJob::ImmaginiComandi(bool grandi) {
    const ctrl::ListaImmagini& immagini = grandi ? *m_icone32 : *m_icone16;
    tlbComandi->setIconSize(immagini.Dimensione());
    for (QAction* a : tlbComandi->actions()) a->setIcon(immagini.Icona(a->objectName()));
}

void frmBvJob::SpuntaVista() {
    const int vista = lvwJob->VistaCorrente();
    const int voce = vista == ctrl::Lista::IconePiccole ? 1 : vista == ctrl::Lista::Elenco ? 2 : vista == ctrl::Lista::Dettagli ? 3 : 0;
    for (int i = 0; i < m_vociVista.size(); ++i) m_vociVista.at(i)->setChecked(i == voce);
}

void frmBvJob::ApriHelp(const QString& codice) {
    ui::ApriGuida(m_cfg.PathHelp + m_cfg.FileHelp, ArgomentoGuidaCertificazione(codice));
}

void frmBvJob::mnuManuale_Click() {
    const QString manuale = m_cfg.PathHelp + QStringLiteral("Bv470.pdf");
    if (!QFileInfo::exists(manuale) || !ApriIndirizzo || !ApriIndirizzo(manuale))
        ui::Messaggio(QStringLiteral("Manuale non disponibile:") + QStringLiteral("\r\n") + manuale, QLatin1Char('!'));
}

void frmBvJob::mnuWeb_Click() {
    // The maker's site, as the building program keeps it (section "Options", key "SitoWeb").
    const QString sito = ini::LeggiIni(m_cfg.FileIni, QStringLiteral("Options"), QStringLiteral("SitoWeb"), QString()).trimmed();
    const QUrl url = QUrl::fromUserInput(sito);
    if (sito.isEmpty() || !url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")) ||
        url.host().isEmpty()) {
        ui::Messaggio(QStringLiteral("Indirizzo del sito non impostato: inserirlo come SitoWeb nella sezione Options di ") +
                          ini::PercorsoIni(m_cfg.FileIni),
                      QLatin1Char('!'));
        return;
    }
    if (ApriIndirizzo) ApriIndirizzo(url.toString(QUrl::StripTrailingSlash));
}

void frmBvJob::mnuInfo_Click() {
    QString testo = m_cfg.ProgramName + QLatin1Char(' ') + m_cfg.DescrizioneJob;
    for (const QString& riga : {m_cfg.StudioNome, m_cfg.StudioIndirizzo, m_cfg.StudioNumero})
        if (!riga.trimmed().isEmpty()) testo += QStringLiteral("\r\n") + riga;
    ui::Messaggio(testo, QLatin1Char('i'));
    activateWindow();
}

bool frmBvJob::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == m_pannelloWeb && evento->type() == QEvent::MouseButtonRelease) {
        mnuWeb_Click();
        return true;
    }
    return QMainWindow::eventFilter(oggetto, evento);
}

// ---- Window --------------------------------------------------------------------------------

void frmBvJob::Mostra() {
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    if (m_cfg.WindowState == FinestraNonSalvata) {
        // No bounds stored yet: the window takes the screen's working area, where its page
        // shows whole; the bounds it is left with are stored at exit.
        const QScreen* schermo = QGuiApplication::screenAt(QCursor::pos());
        if (!schermo) schermo = QGuiApplication::primaryScreen();
        if (schermo)
            setGeometry(ui::InternoSuTuttaLArea(schermo->availableGeometry(), style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this)));
    } else {
        resize(PixelCert(m_cfg.MainWidth), PixelCert(m_cfg.MainHeight));
        move(PixelCert(m_cfg.MainLeft), PixelCert(m_cfg.MainTop));
    }
    if (m_cfg.ApriMassimizzata()) setWindowState(Qt::WindowMaximized);
    show();
    activateWindow();
}

void frmBvJob::MainResize() {
    if (!isVisible() || (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))) return;
    m_cfg.MainHeight = TwipCert(height());
    m_cfg.MainLeft = TwipCert(pos().x());
    m_cfg.MainTop = TwipCert(pos().y());
    m_cfg.MainWidth = TwipCert(width());
}

void frmBvJob::resizeEvent(QResizeEvent* evento) {
    QMainWindow::resizeEvent(evento);
    MainResize();
}

void frmBvJob::moveEvent(QMoveEvent* evento) {
    QMainWindow::moveEvent(evento);
    MainResize();
}

void frmBvJob::closeEvent(QCloseEvent* evento) {
    // What is typed in the job page and not yet written goes first; a failed write keeps the
    // window, with the text.
    if (fraLavoro && !fraLavoro->ScriviModifiche()) {
        evento->ignore();
        return;
    }
    // The write-back next: a message back means the building job is in use by another program,
    // and the window stays, with the job open, for another try (any other failure was said and
    // the window closes: the values stay in the certification database).
    const QString errore = m_lavoro.ScriviRitorno();
    if (!errore.isEmpty()) {
        ui::Messaggio(errore, QLatin1Char('x'));
        evento->ignore();
        return;
    }
    m_lavoro.CloseJob();
    lvwJob->Svuota();
    int stato = FinestraNormale;
    if (windowState() & Qt::WindowMaximized) stato = FinestraMassimizzata;
    else if (windowState() & Qt::WindowMinimized) stato = FinestraMinimizzata;
    SalvaOpzioni(m_cfg, stato);
    if (PrimoPianoEdificio) PrimoPianoEdificio();
    evento->accept();
}

} // namespace bv::certificazione
