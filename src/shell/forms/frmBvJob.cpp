#include "shell/forms/frmBvJob.h"

#include "platform/controls/Albero.h"
#include "platform/controls/Griglia.h"
#include "platform/controls/Lista.h"
#include "platform/controls/ListaImmagini.h"
#include "platform/controls/ubvBar.h"
#include "platform/files/File.h"
#include "platform/ui/Ui.h"
#include "shell/Programma.h"
#include "shell/ServiziLavoro.h"
#include "shell/TabellaStringhe.h"
#include "shell/forms/ItemEditor.h"
#include "shell/forms/NavigazioneLavoro.h"
#include "shell/forms/TabDatiGenerali.h"
#include "shell/modBvMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace bv {

namespace {
constexpr int kTwipPerPixel = 15;
int Pixel(long twip) { return static_cast<int>(twip / kTwipPerPixel); }
long Twip(int pixel) { return static_cast<long>(pixel) * kTwipPerPixel; }
} // namespace

frmBvJob::frmBvJob(clsBvMain& app, QWidget* parent) : QMainWindow(parent), m_app(app) {
    setObjectName(QStringLiteral("frmBvJob"));
    setWindowTitle(QStringLiteral("Lavoro"));
    Termina = [](bool normale) { FineProgramma(normale); };
    m_icone16 = std::make_unique<ctrl::ListaImmagini>(QSize(16, 16));
    m_icone16->CaricaCartella(m_app.PathImage + QStringLiteral("16"));
    Costruisci();

    // Form_Load: the layout from the settings, the document, the recovery of interrupted
    // jobs and the place of the window.
    m_app.Main = this;
    m_app.StatoFinestra = [this] {
        StatoFinestraPrincipale s;
        s.stato = isMinimized() ? 1 : (isMaximized() ? 2 : 0);
        const QRect g = geometry();
        s.altezza = Twip(g.height());
        s.sinistra = Twip(g.x());
        s.alto = Twip(g.y());
        s.larghezza = Twip(g.width());
        return s;
    };
    m_app.RipristinaFinestra = [this] { showNormal(); };
    GestioneToolbar();
    StileToolbarMenu(true);
    setWindowTitle(m_app.ProgramName);
    LeftBarClick(static_cast<int>(ValNum(m_app.LeftBarType)));
    if (QAction* albero = Azione(QStringLiteral("mnuTree"))) albero->setChecked(m_app.TreeType == QLatin1String("1"));
    MenuRecenti(m_app.Recenti);

    ControlliNavigazione c;
    c.treJob = treJob;
    c.lvwJob = lvwJob;
    c.grdJob = grdJob;
    c.pilaElenco = m_pila;
    c.lblTitle = lblTitle;
    c.tabJob = tabJob;
    c.ubvBarFunzioni = ubvBarFunzioni;
    c.mnuFunzioni = mnuFunzioni;
    c.mnuUpDir = Azione(QStringLiteral("mnuUpDir"));
    c.tlbUpDir = Azione(QStringLiteral("UpDir"));
    c.mnuEsporta = Azione(QStringLiteral("mnuEsporta"));
    c.fraPreview = fraPreview;
    c.ilsTree16 = m_icone16.get();
    m_nav = std::make_unique<NavigazioneLavoro>(m_app, m_doc, c);
    m_doc.Start(this, &m_app, QStringLiteral("-Root"), clsBvDoc::SqlDatiGenerali());
    m_doc.ImpostaNavigazione(m_nav.get());
    treJob->setVisible(m_app.TreeType == QLatin1String("1"));
    lvwJob->ImpostaRigaIntera(m_app.ListFullRow == QLatin1String("Y"));
    lvwJob->ImpostaLineeGriglia(m_app.ListGridLines == QLatin1String("Y"));
    SetLeftBar();
}

frmBvJob::~frmBvJob() {
    if (m_app.Main == this) {
        m_app.Main = nullptr;
        m_app.StatoFinestra = {};
        m_app.RipristinaFinestra = {};
    }
    m_app.Docs.clear();
    m_doc.ImpostaNavigazione(nullptr);
    m_doc.ChiudiConnessione();
}

QAction* frmBvJob::NuovaAzione(const QString& nome, const QString& testo) {
    auto* a = new QAction(testo, this);
    a->setObjectName(nome);
    return a;
}

QAction* frmBvJob::Azione(const QString& nome) const { return findChild<QAction*>(nome); }

void frmBvJob::Costruisci() {
    // Toolbar.
    auto* tlbComandi = addToolBar(QStringLiteral("tlbComandi"));
    tlbComandi->setObjectName(QStringLiteral("tlbComandi"));
    tlbComandi->setMovable(false);
    struct Pulsante { const char* chiave; const char* testo; const char* suggerimento; };
    const Pulsante pulsanti[] = {
        {"Exit", "Esci", "Uscita dal programma"}, {"New", "Nuovo", "Nuovo lavoro"},  {"Open", "Apri", "Apri lavoro"},
        {"Save", "Salva", "Salva lavoro"},        {"Print", "Stampa", "Stampa lavoro "}, {"Folder", "Struttura", "Mostra struttura"},
        {"UpDir", "Su", "Livello superiore"},     {"BvFile", "Archivi", "Archivi"},  {"Help", "     Help     ", "Help"},
    };
    for (const Pulsante& p : pulsanti) {
        QAction* a = NuovaAzione(QString::fromLatin1(p.chiave), QString::fromUtf8(p.testo));
        a->setToolTip(QString::fromUtf8(p.suggerimento));
        tlbComandi->addAction(a);
    }
    Azione(QStringLiteral("Folder"))->setCheckable(true);
    connect(Azione(QStringLiteral("Exit")), &QAction::triggered, this, &frmBvJob::mnuEsci_Click);
    connect(Azione(QStringLiteral("New")), &QAction::triggered, this, &frmBvJob::mnuNuovo_Click);
    connect(Azione(QStringLiteral("Open")), &QAction::triggered, this, &frmBvJob::mnuApri_Click);
    connect(Azione(QStringLiteral("Save")), &QAction::triggered, this, &frmBvJob::mnuSalva_Click);
    connect(Azione(QStringLiteral("Folder")), &QAction::triggered, this, &frmBvJob::TreeToggle);
    connect(Azione(QStringLiteral("UpDir")), &QAction::triggered, this, [this] {
        if (m_nav) m_nav->UpDir();
    });
    for (int v = 0; v < 4; ++v) {
        static const char* chiavi[] = {"ListLarge", "ListSmall", "ListItem", "ListReport"};
        QAction* a = NuovaAzione(QString::fromLatin1(chiavi[v]), QString());
        connect(a, &QAction::triggered, this, [this, v] { lvwJob->ImpostaVista(v); });
    }

    // Panes.
    auto* centrale = new QWidget(this);
    auto* lc = new QVBoxLayout(centrale);
    lc->setContentsMargins(0, 0, 0, 0);
    fraJob = new QWidget(centrale);
    fraJob->setObjectName(QStringLiteral("fraJob"));
    lc->addWidget(fraJob);
    auto* lj = new QVBoxLayout(fraJob);
    lj->setContentsMargins(0, 0, 0, 0);
    m_divisore = new QSplitter(Qt::Horizontal, fraJob);
    lj->addWidget(m_divisore);
    ubvBarMenu = new ctrl::ubvBar(Qt::Vertical, m_divisore);
    ubvBarMenu->setObjectName(QStringLiteral("ubvBarMenu"));
    treJob = new ctrl::Albero(m_divisore);
    treJob->setObjectName(QStringLiteral("treJob"));
    treJob->ImpostaImmagini(m_icone16.get());
    auto* destra = new QWidget(m_divisore);
    auto* ld = new QVBoxLayout(destra);
    ld->setContentsMargins(0, 0, 0, 0);
    lblTitle = new QLabel(destra);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    ld->addWidget(lblTitle);
    tabJob = new QTabWidget(destra);
    tabJob->setObjectName(QStringLiteral("tabJob"));
    ld->addWidget(tabJob);

    auto* pagina0 = new QSplitter(Qt::Vertical);
    m_pila = new QStackedWidget(pagina0);
    lvwJob = new ctrl::Lista(m_pila);
    lvwJob->setObjectName(QStringLiteral("lvwJob"));
    lvwJob->ImpostaImmagini(m_icone16.get());
    lvwJob->ImpostaSelezioneMultipla(true);
    grdJob = new ctrl::Griglia(m_pila);
    grdJob->setObjectName(QStringLiteral("grdJob"));
    m_pila->addWidget(lvwJob);
    m_pila->addWidget(grdJob);
    auto* basso = new QSplitter(Qt::Horizontal, pagina0);
    ubvBarFunzioni = new ctrl::ubvBar(Qt::Vertical, basso);
    ubvBarFunzioni->setObjectName(QStringLiteral("ubvBarFunzioni"));
    ubvBarFunzioni->ImpostaImmagini(m_icone16.get());
    fraPreview = new QWidget(basso);
    fraPreview->setObjectName(QStringLiteral("fraPreview"));
    pagina0->setStretchFactor(0, 3);
    pagina0->setStretchFactor(1, 1);
    tabJob->addTab(pagina0, QStringLiteral("Elenco"));
    m_tab = new TabDatiGenerali(m_app, m_doc);
    auto* scorrimento = new QScrollArea;
    scorrimento->setWidget(m_tab);
    scorrimento->setWidgetResizable(true);
    tabJob->addTab(scorrimento, QStringLiteral("Dati generali"));
    connect(tabJob, &QTabWidget::currentChanged, this, [this](int) {
        for (int i = 0; i < tabJob->count(); ++i) tabJob->widget(i)->setEnabled(i == tabJob->currentIndex());
    });
    m_divisore->setStretchFactor(2, 1);
    setCentralWidget(centrale);
    fraJob->setVisible(false);

    auto* staMain = new QStatusBar(this);
    staMain->setObjectName(QStringLiteral("staMain"));
    setStatusBar(staMain);

    m_tab->AbilitaBarra = [this](int posizione, bool abilitato) {
        if (posizione < ubvBarMenu->NumeroPulsanti()) ubvBarMenu->ImpostaPulsanteAbilitato(posizione, abilitato);
    };
    m_tab->EsistePiante = [this] { return files::EsisteFile(m_app.PathInstall + QStringLiteral("Bv420")); };
    m_tab->EsisteCertificazione = [this] { return files::EsisteFile(m_app.PathInstall + QStringLiteral("Bv470")); };

    CostruisciMenu();

    // Navigation events handed to the document's navigation.
    connect(treJob, &ctrl::Albero::NodeClick, this, [this](const QString& chiave) {
        if (m_nav) m_nav->NodeClick(chiave);
    });
    connect(lvwJob, &ctrl::Lista::ItemClick, this, [this](int) {
        if (m_nav) m_nav->ItemClick(true);
    });
    connect(lvwJob, &ctrl::Lista::DblClick, this, [this] {
        if (m_nav) m_nav->DblClick();
    });
    connect(lvwJob, &ctrl::Lista::KeyDown, this, [this](int tasto, int) {
        if (m_nav) m_nav->KeyDown(tasto, QApplication::keyboardModifiers());
    });
    connect(lvwJob, &ctrl::Lista::MouseDown, this, [this](int pulsante, int) {
        if (m_nav && pulsante == 2) m_nav->MenuFunct(2, 1);
    });
    connect(ubvBarFunzioni, &ctrl::ubvBar::Cliccato, this, [this](const QString& chiave) {
        if (m_nav && m_doc.VerificaSalvataggio()) m_nav->JobFunct(chiave);
    });
    connect(ubvBarMenu, &ctrl::ubvBar::Cliccato, this, [this](const QString& chiave) {
        if (m_nav) m_nav->BarClick(chiave, true);
    });
    connect(mnuFunzioni, &QMenu::triggered, this, [this](QAction* a) {
        QString tag = a->data().toString();
        if (tag.startsWith(QLatin1Char('+'))) tag.remove(0, 1);
        if (m_nav && !tag.isEmpty() && m_doc.VerificaSalvataggio()) m_nav->JobFunct(tag);
    });
}

void frmBvJob::CostruisciMenu() {
    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    struct Voce { const char* nome; const char* testo; void (frmBvJob::*azione)(); };
    const Voce voci[] = {
        {"mnuNuovo", "&Nuovo", &frmBvJob::mnuNuovo_Click},
        {"mnuApri", "&Apri...", &frmBvJob::mnuApri_Click},
        {"mnuChiudi", "&Chiudi", &frmBvJob::mnuChiudi_Click},
    };
    for (const Voce& v : voci) {
        QAction* a = NuovaAzione(QString::fromLatin1(v.nome), QString::fromUtf8(v.testo));
        connect(a, &QAction::triggered, this, v.azione);
        mnuFile->addAction(a);
    }
    QAction* salva = NuovaAzione(QStringLiteral("mnuSalva"), QStringLiteral("&Salva"));
    connect(salva, &QAction::triggered, this, [this] { mnuSalva_Click(); });
    mnuFile->addAction(salva);
    QAction* salvaNome = NuovaAzione(QStringLiteral("mnuSalvaNome"), QStringLiteral("Sa&lva con nome..."));
    connect(salvaNome, &QAction::triggered, this, [this] { mnuSalvaNome_Click(); });
    mnuFile->addAction(salvaNome);
    QAction* esporta = NuovaAzione(QStringLiteral("mnuEsporta"), QStringLiteral("&Esporta..."));
    esporta->setVisible(false);
    mnuFile->addAction(esporta);
    mnuFile->addAction(NuovaAzione(QStringLiteral("mnuStampa"), QStringLiteral("Sta&mpa")));
    mnuFile->addAction(NuovaAzione(QStringLiteral("mnuMail"), QStringLiteral("In&via a destinatario posta")));
    mnuFile->addAction(NuovaAzione(QStringLiteral("mnuStudio"), QStringLiteral("Dati &Studio")));
    m_separatoreRecenti = mnuFile->addSeparator();
    m_separatoreRecenti->setObjectName(QStringLiteral("mnuRiga1"));
    for (int i = 0; i < 9; ++i) {
        m_recenti[static_cast<size_t>(i)] = NuovaAzione(QStringLiteral("mnuRecenti%1").arg(i), QString());
        connect(m_recenti[static_cast<size_t>(i)], &QAction::triggered, this, [this, i] { mnuRecenti_Click(i); });
        mnuFile->addAction(m_recenti[static_cast<size_t>(i)]);
    }
    mnuFile->addSeparator();
    QAction* esci = NuovaAzione(QStringLiteral("mnuEsci"), QStringLiteral("&Esci"));
    connect(esci, &QAction::triggered, this, &frmBvJob::mnuEsci_Click);
    mnuFile->addAction(esci);

    mnuFunzioni = menuBar()->addMenu(QStringLiteral("Fun&zioni"));
    mnuFunzioni->setObjectName(QStringLiteral("mnuFunzioni"));
    mnuFunzioni->setEnabled(false);

    QMenu* strumenti = menuBar()->addMenu(QStringLiteral("&Strumenti"));
    QAction* albero = NuovaAzione(QStringLiteral("mnuTree"), QStringLiteral("Mostra S&truttura"));
    albero->setCheckable(true);
    connect(albero, &QAction::triggered, this, &frmBvJob::TreeToggle);
    strumenti->addAction(albero);
    QAction* su = NuovaAzione(QStringLiteral("mnuUpDir"), QStringLiteral("Livello &superiore"));
    connect(su, &QAction::triggered, this, [this] {
        if (m_nav) m_nav->UpDir();
    });
    strumenti->addAction(su);
    QAction* ombre = NuovaAzione(QStringLiteral("mnuOmbre"), QStringLiteral("Calcolo &Ombreggiamenti secondo UNI/TS 11300-1"));
    ombre->setCheckable(true);
    QAction* extraflusso =
        NuovaAzione(QStringLiteral("mnuExtraflusso"), QStringLiteral("Annulla contributo &extraflusso per strutture verticali"));
    extraflusso->setCheckable(true);
    for (QAction* a : {ombre, extraflusso}) {
        connect(a, &QAction::triggered, this, [this] { m_doc.JobDataUpd = true; });
        strumenti->addAction(a);
    }
    m_tab->mnuOmbre = ombre;
    m_tab->mnuExtraflusso = extraflusso;

    QMenu* stile = strumenti->addMenu(QStringLiteral("Barra dei comandi"));
    const char* stili[] = {"Mostra &etichette", "Etichette a &destra", "&Nessuna etichetta", "-", "&Icone grandi", "Icone &piccole"};
    for (int i = 0; i < 6; ++i) {
        if (i == 3) {
            m_mnuToolbarP.append(stile->addSeparator());
            continue;
        }
        QAction* a = stile->addAction(QString::fromUtf8(stili[i]));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, i] { ToolbarClick(i); });
        m_mnuToolbarP.append(a);
    }
    QMenu* barra = strumenti->addMenu(QStringLiteral("Barra laterale"));
    for (int i = 0; i < 2; ++i) {
        QAction* a = barra->addAction(i == 0 ? QStringLiteral("&Icone grandi") : QStringLiteral("Icone &piccole"));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, i] { LeftBarClick(i); });
        m_mnuLeftBar.append(a);
    }
}

void frmBvJob::SetLeftBar() {
    ubvBarMenu->ImpostaTipoIcone(static_cast<int>(ValNum(m_app.LeftBarType)));
    if (m_nav && m_app.Config.Aperto()) m_nav->LoadPopUpGen(nullptr, ubvBarMenu, m_app.MenuBar, 1);
    const int barra = Pixel(static_cast<long>(ValNum(m_app.LeftBarWidth)));
    const int albero = m_app.TreeType == QLatin1String("1") ? Pixel(static_cast<long>(ValNum(m_app.TreeWidth))) : 0;
    const int totale = std::max(width(), Pixel(m_app.MainWidth));
    m_divisore->setSizes({barra, albero, std::max(totale - barra - albero, 200)});
}

void frmBvJob::MostraRiquadroLavoro(bool visibile) { fraJob->setVisible(visibile); }
void frmBvJob::ImpostaTitoloFinestra(const QString& titolo) { setWindowTitle(titolo); }

void frmBvJob::CursoreAttesa(bool attesa) {
    if (attesa) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
}

void frmBvJob::MenuRecenti(const std::array<QString, 9>& recenti) {
    bool qualcuno = false;
    for (size_t i = 0; i < 9; ++i) {
        const bool visibile = recenti[i].size() >= 2;
        m_recenti[i]->setVisible(visibile);
        m_recenti[i]->setText(visibile ? QStringLiteral("&%1 ").arg(i + 1) + recenti[i] : QString());
        qualcuno = qualcuno || visibile;
    }
    m_separatoreRecenti->setVisible(qualcuno);
}

void frmBvJob::GestioneToolbar() {
    const bool aperto = !m_app.Docs.isEmpty();
    for (const char* nome : {"Save", "Print", "UpDir", "mnuChiudi", "mnuSalva", "mnuSalvaNome", "mnuStampa", "mnuMail",
                             "mnuStudio", "mnuUpDir"})
        if (QAction* a = Azione(QString::fromLatin1(nome))) a->setEnabled(aperto);
}

int frmBvJob::StileToolbarMenu(bool daImpostazioni) {
    int codice = 0;
    if (daImpostazioni) {
        codice = static_cast<int>(ValNum(m_app.ToolbarType));
        ToolbarClick(codice % 10);
        ToolbarClick(std::min(codice / 10, 1) + 4);
        codice = static_cast<int>(ValNum(m_app.ToolbarType));
    } else {
        codice = (m_mnuToolbarP[5]->isChecked() ? 10 : 0) + (m_mnuToolbarP[1]->isChecked() ? 1 : 0) +
                 (m_mnuToolbarP[2]->isChecked() ? 2 : 0);
    }
    auto* barra = findChild<QToolBar*>(QStringLiteral("tlbComandi"));
    if (!barra) return codice;
    const int unita = codice % 10;
    barra->setIconSize(codice / 10 == 0 ? QSize(32, 32) : QSize(16, 16));
    barra->setToolButtonStyle(unita == 1 ? Qt::ToolButtonTextBesideIcon
                                         : (unita == 2 ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon));
    return codice;
}

void frmBvJob::ToolbarClick(int indice) {
    if (indice >= 0 && indice <= 2)
        for (int i = 0; i <= 2; ++i) m_mnuToolbarP[i]->setChecked(i == indice);
    if (indice == 4 || indice == 5)
        for (int i = 4; i <= 5; ++i) m_mnuToolbarP[i]->setChecked(i == indice);
    m_app.ToolbarType = QStringLiteral("%1").arg(StileToolbarMenu(false), 2, 10, QLatin1Char('0'));
}

void frmBvJob::LeftBarClick(int indice) {
    if (indice == 0 || indice == 1)
        for (int i = 0; i < 2; ++i) m_mnuLeftBar[i]->setChecked(i == indice);
    m_app.LeftBarType = QString::number(indice);
    if (ubvBarMenu) ubvBarMenu->ImpostaTipoIcone(indice);
}

void frmBvJob::TreeToggle() {
    QAction* menu = Azione(QStringLiteral("mnuTree"));
    const bool mostra = !(m_app.TreeType == QLatin1String("1"));
    if (menu) menu->setChecked(mostra);
    if (QAction* cartella = Azione(QStringLiteral("Folder"))) cartella->setChecked(mostra);
    m_app.TreeType = mostra ? QStringLiteral("1") : QStringLiteral("0");
}

void frmBvJob::FormSize() {
    if (m_app.WindowState == 3 || m_app.WindowState == 1) m_app.WindowState = 0;
    setGeometry(Pixel(m_app.MainLeft), Pixel(m_app.MainTop), Pixel(m_app.MainWidth), Pixel(m_app.MainHeight));
    if (m_app.WindowState == 2) setWindowState(Qt::WindowMaximized);
    SetLeftBar();
}

void frmBvJob::MainResize() {
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    const QRect g = geometry();
    m_app.MainHeight = Twip(g.height());
    m_app.MainLeft = Twip(g.x());
    m_app.MainTop = Twip(g.y());
    m_app.MainWidth = Twip(g.width());
}

void frmBvJob::resizeEvent(QResizeEvent* evento) {
    QMainWindow::resizeEvent(evento);
    MainResize();
}
void frmBvJob::moveEvent(QMoveEvent* evento) {
    QMainWindow::moveEvent(evento);
    MainResize();
}
void frmBvJob::changeEvent(QEvent* evento) { QMainWindow::changeEvent(evento); }

void frmBvJob::MainActivate(const QString& vstrCommand) {
    m_app.CheckTemp();
    FormSize();
    show();
    if (vstrCommand.trimmed().isEmpty()) {
        if (m_app.OpenLast == QLatin1String("Y") && m_recenti[0]->isVisible()) mnuRecenti_Click(0);
        if (m_app.Docs.isEmpty() && m_app.AutoOpenDlg == QLatin1String("Y")) m_app.ApriLavoro(QString());
        if (m_app.Docs.isEmpty()) m_app.NuovoLavoro(this);
    } else {
        QString percorso = vstrCommand;
        percorso.replace(QLatin1Char('"'), QLatin1Char(' '));
        m_app.ApriLavoro(percorso.trimmed());
    }
    ui::MostraSplash(false);
    activateWindow();
}

// ---- Events of the document ----

void frmBvJob::BeforeShow(bool& cancel) { cancel = Servizi().VersioneLavoro ? !Servizi().VersioneLavoro(m_doc) : false; }

void frmBvJob::ExternalConn(int indice, db::Database*& connessione) {
    if (indice == 1) connessione = &conClima();
    else if (indice == 2) connessione = &conLib();
}

void frmBvJob::OnFunction(const QString& funzione) {
    if (Servizi().EseguiFunzione) Servizi().EseguiFunzione(funzione, this);
    else ui::Messaggio(QStringLiteral("Funzione non ancora abilitata!"), QLatin1Char('!'));
}

void frmBvJob::OnSave(bool& cancel, QString& errMess) { cancel = !m_tab->SaveItem(errMess); }

void frmBvJob::OnShow(bool& cancel) { cancel = !m_tab->CaricaDatiGenerali(); }

void frmBvJob::OnBarClick(const QString& chiave, bool principale) {
    if (!principale) {
        if (m_nav) m_nav->JobFunct(chiave);
        return;
    }
    // A left-bar key naming a node shows that node.
    if (treJob->Esiste(chiave)) {
        m_nav->NodeClick(chiave);
        return;
    }
    OnFunction(chiave);
}

void frmBvJob::GetForm(QString& chiaveForm, ItemEditor*& form) {
    if (chiaveForm != QLatin1String("NormeLoc") || !Servizi().FinestraRegionale) return;
    form = Servizi().FinestraRegionale(m_doc.JobData(QStringLiteral("NormaL")).toInt());
}

// ---- Menu handlers ----

void frmBvJob::mnuNuovo_Click() { m_app.NuovoLavoro(this); }
void frmBvJob::mnuApri_Click() { m_app.ApriLavoro(QString()); }

void frmBvJob::mnuChiudi_Click() {
    if (!m_app.Docs.isEmpty()) m_doc.Finish();
}

bool frmBvJob::mnuSalva_Click() { return !m_app.Docs.isEmpty() && m_doc.SaveDoc(true, false); }
bool frmBvJob::mnuSalvaNome_Click() { return !m_app.Docs.isEmpty() && m_doc.SaveDoc(true, true); }

void frmBvJob::mnuRecenti_Click(int indice) {
    const QString lavoro = m_app.CaricaRecenti(indice);
    if (!lavoro.isEmpty()) m_app.ApriLavoro(lavoro);
}

void frmBvJob::mnuEsci_Click() { close(); }

void frmBvJob::closeEvent(QCloseEvent* evento) {
    if (!m_app.Docs.isEmpty() && m_doc.Finish()) {
        evento->ignore();
        return;
    }
    evento->accept();
    if (Termina) Termina(true);
}

} // namespace bv
