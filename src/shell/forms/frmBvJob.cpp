/*
 * The job's main window. The constructor builds the command toolbar, the menus and the status bar,
 * reads the layout preferences, and hands the tree, list, grid, bars and menus to a
 * NavigazioneLavoro that handles the job's navigation. The pane with the left bar, tree, title and
 * tabs is built once, later, and stays hidden while no job is open. Sizes and places are kept in
 * m_app's settings in twips, at 15 per pixel. Through subscriptions to m_app.Cambiamenti the
 * general-data tab follows its job; the destructor withdraws them. MainActivate sizes and shows
 * the window, then opens a job.
 */
#include "shell/forms/frmBvJob.h"

#include "platform/ui/AdattaSchermo.h"

#include "shell/forms/FunzioniLavoro.h"

#include "platform/controls/Albero.h"
#include "platform/controls/Griglia.h"
#include "platform/controls/Lista.h"
#include "platform/controls/Elenchi.h"
#include "platform/controls/ListaImmagini.h"
#include "platform/controls/ubvBar.h"
#include "platform/files/File.h"
#include "platform/strati/ubvStrati.h"
#include "platform/ui/DopoDisegno.h"
#include "platform/ui/forms/Rotella.h"
#include "platform/ui/Ui.h"
#include "shell/Programma.h"
#include "shell/TabellaStringhe.h"
#include "platform/controls/ItemEditor.h"
#include "shell/forms/NavigazioneLavoro.h"
#include "shell/forms/TabDatiGenerali.h"
#include "shell/ModuliEsterni.h"
#include "shell/modBvMain.h"

#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QRadioButton>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QStyle>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace bv {

namespace {
// The settings hold sizes in twips. At a fixed 15 per pixel, 1500 twips are 100 pixels.
constexpr int kTwipPerPixel = 15;
// Integer division truncates, so 29 twips give 1 pixel and 14 give 0.
int Pixel(long twip) { return static_cast<int>(twip / kTwipPerPixel); }
long Twip(int pixel) { return static_cast<long>(pixel) * kTwipPerPixel; }
} // namespace

// m_icone16 is loaded before Costruisci because the toolbar actions take their icons from it.
// Costruisci runs before any Azione lookup below, since the lookups find actions by the names it
// gives them.
frmBvJob::frmBvJob(clsBvMain& app, QWidget* parent) : QMainWindow(parent), m_app(app) {
    setObjectName(QStringLiteral("frmBvJob"));
    setWindowTitle(QStringLiteral("Lavoro"));
    // Called at the end of closeEvent with true, once the close is accepted.
    Termina = [](bool normale) { FineProgramma(normale); };
    m_icone16 = std::make_unique<ctrl::ListaImmagini>(QSize(16, 16));
    m_icone16->CaricaCartella(m_app.PathImage + QStringLiteral("16"));
    Costruisci();

    // Form_Load: the layout from the settings, the document, the recovery of interrupted
    // jobs and the place of the window.
    m_app.ImpostaLavoro(this, &m_doc);
    // Reports 1 when minimized, 2 when maximized and 0 otherwise, with the frame position and the
    // window size converted to twips.
    m_app.StatoFinestra = [this] {
        StatoFinestraPrincipale s;
        s.stato = isMinimized() ? 1 : (isMaximized() ? 2 : 0);
        s.altezza = Twip(height());
        s.sinistra = Twip(pos().x());
        s.alto = Twip(pos().y());
        s.larghezza = Twip(width());
        return s;
    };
    m_app.RipristinaFinestra = [this] { showNormal(); };
    // Enables the job commands only while m_app.Docs holds a document, which it does not yet here.
    GestioneToolbar();
    // Applies the toolbar style code stored in the settings and ticks the matching menu entries.
    StileToolbarMenu(true);
    setWindowTitle(m_app.ProgramName);
    // ubvBarMenu does not exist yet here, so this only ticks the menu entry and stores the type.
    // The pane reads the type when it is built.
    LeftBarClick(static_cast<int>(ValNum(m_app.LeftBarType)));
    // A TreeType of "1" means the tree is shown. The Strumenti entry and the toolbar's Folder
    // button both mirror it.
    const bool albero = m_app.TreeType == QLatin1String("1");
    if (QAction* menu = Azione(QStringLiteral("mnuTree"))) menu->setChecked(albero);
    if (QAction* cartella = Azione(QStringLiteral("Folder"))) cartella->setChecked(albero);
    MenuRecenti(m_app.Recenti);
    // The left-bar positions of the plans program and of the certification program follow
    // their presence; the regional rules wait for a job's general data.
    m_disponibilita.insert(4, EsistePiante());
    m_disponibilita.insert(8, false);
    m_disponibilita.insert(10, EsisteCertificazione());

    // Gives the navigation the window's controls and job actions. It also gets two callbacks: one
    // to show a popup menu at a point, and one to pick a row's icon through the registry.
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
    c.eseguiMenu = [this](QMenu* menu, const QPoint& punto) { return MostraMenu(menu, punto); };
    c.iconaRiga = [this](const db::Recordset& riga, const QString& colonna) {
        return IconaVerifica(m_app.Registro, riga, colonna);
    };
    m_nav = std::make_unique<NavigazioneLavoro>(m_app, m_doc, c);
    // The document starts with "-Root" as its root key and with the general-data query. The
    // navigation is attached right after.
    m_doc.Start(this, &m_app, QStringLiteral("-Root"), clsBvDoc::SqlDatiGenerali());
    m_doc.ImpostaNavigazione(m_nav.get());
    // This window's job opened (or its general data read again): the general-data tab shows
    // them before the subsystems that follow the job take them.
    m_iscrizioni.push_back(m_app.Cambiamenti.IscriviInTesta(Cambiamento::LavoroAperto, [this](const CambiamentoLavoro& cambio) {
        if (&cambio.documento == &m_doc) DatiGenerali()->CaricaDatiGenerali();
    }));
    // A new climate of this window's job: the general-data tab shows the new site before the
    // subsystems recompute from it.
    m_iscrizioni.push_back(m_app.Cambiamenti.IscriviInTesta(Cambiamento::ClimaCambiato, [this](const CambiamentoLavoro& cambio) {
        if (&cambio.documento == &m_doc)
            DatiGenerali()->AggiornaSito(cambio.comune, cambio.zonaClimatica, static_cast<int>(cambio.gradiGiorno), cambio.tempProgetto,
                                         cambio.temperatura);
    }));
    // The job pane, hidden until a job is open, and its left bar's buttons are made right after
    // the window's first paint, or at the first use of the pane if that comes first.
    ui::DopoPrimoDisegno(this, [this] { RiempiBarraSinistra(); });
}

// The subscriptions are withdrawn first, so no callback reaches a window being destroyed. The
// window unregisters itself from m_app only if it is the registered main window. The navigation is
// detached from the document before its connection is closed.
frmBvJob::~frmBvJob() {
    for (int iscrizione : m_iscrizioni) m_app.Cambiamenti.Ritira(iscrizione);
    if (m_scorrimentoDati.Fatto()) m_scorrimentoDati->viewport()->removeEventFilter(this);
    if (m_app.Main == this) {
        m_app.ImpostaLavoro(nullptr, nullptr);
        m_app.StatoFinestra = {};
        m_app.RipristinaFinestra = {};
    }
    m_app.Docs.clear();
    m_doc.ImpostaNavigazione(nullptr);
    m_doc.ChiudiConnessione();
}

// The action is owned by the window. Its object name is what Azione later finds it by.
QAction* frmBvJob::NuovaAzione(const QString& nome, const QString& testo) {
    auto* a = new QAction(testo, this);
    a->setObjectName(nome);
    return a;
}

// Returns nullptr when no child action has that name. findChild searches recursively, so with two
// actions of one name only one is returned.
QAction* frmBvJob::Azione(const QString& nome) const { return findChild<QAction*>(nome); }

// CollegaEventi connects mnuFunzioni, which CostruisciMenu creates, so it must come last.
void frmBvJob::Costruisci() {
    CostruisciBarraComandi();
    // The central widget, which takes the job pane when it is made.
    m_centrale = new QWidget(this);
    (new QVBoxLayout(m_centrale))->setContentsMargins(0, 0, 0, 0);
    setCentralWidget(m_centrale);
    CostruisciBarraStato();
    CostruisciMenu();
    CollegaEventi();
}

// The flag is set before the build so that a second call does nothing. It also lets
// ApplicaDimensioni, at the end, lay the panes out instead of returning early. The pages are added
// to tabJob, so CostruisciRiquadri must precede them. DisponiRiquadri and the event links need
// every control to exist.
void frmBvJob::CostruisciRiquadroLavoro() {
    if (m_riquadroFatto) return;
    m_riquadroFatto = true;
    CostruisciRiquadri();
    CostruisciPaginaElenco();
    CostruisciPaginaDati();
    DisponiRiquadri();
    CollegaEventiRiquadro();
    // The list's full-row and grid-line options are on only when the settings hold "Y".
    lvwJob->ImpostaRigaIntera(m_app.ListFullRow == QLatin1String("Y"));
    lvwJob->ImpostaLineeGriglia(m_app.ListGridLines == QLatin1String("Y"));
    // The left bar's buttons are made by RiempiBarraSinistra.
    ubvBarMenu->ImpostaTipoIcone(static_cast<int>(ValNum(m_app.LeftBarType)));
    ApplicaDimensioni();
}

// The toolbar tlbComandi: the job commands, then the list's view styles.
void frmBvJob::CostruisciBarraComandi() {
    // The object name lets StileToolbarMenu and ImpostaToolbar find this toolbar again by name.
    auto* tlbComandi = addToolBar(QStringLiteral("tlbComandi"));
    tlbComandi->setObjectName(QStringLiteral("tlbComandi"));
    tlbComandi->setMovable(false);
    struct Pulsante { const char* chiave; const char* testo; const char* suggerimento; };
    // Each key is at once the action's object name, its icon name in m_icone16 and the argument
    // passed to tlbComandi_ButtonClick.
    const Pulsante pulsanti[] = {
        {"Exit", "Esci", "Uscita dal programma"}, {"New", "Nuovo", "Nuovo lavoro"},  {"Open", "Apri", "Apri lavoro"},
        {"Save", "Salva", "Salva lavoro"},        {"Print", "Stampa", "Stampa lavoro "}, {"Folder", "Struttura", "Mostra struttura"},
        {"UpDir", "Su", "Livello superiore"},     {"BvFile", "Archivi", "Archivi"},  {"Help", "     Help     ", "Help"},
    };
    for (const Pulsante& p : pulsanti) {
        QAction* a = NuovaAzione(QString::fromLatin1(p.chiave), QString::fromUtf8(p.testo));
        a->setToolTip(QString::fromUtf8(p.suggerimento));
        a->setIcon(m_icone16->Icona(QString::fromLatin1(p.chiave)));
        tlbComandi->addAction(a);
    }
    // Folder is checkable so its pressed state can show whether the tree is on.
    Azione(QStringLiteral("Folder"))->setCheckable(true);
    // Each action is connected through a lookup by its key. This relies on no other child action
    // having the same name.
    for (const Pulsante& p : pulsanti) {
        const QString chiave = QString::fromLatin1(p.chiave);
        connect(Azione(chiave), &QAction::triggered, this, [this, chiave] { tlbComandi_ButtonClick(chiave); });
    }
    // The list's view styles.
    tlbComandi->addSeparator();
    // The four view-style actions follow the job commands after a separator and go through the
    // same click handler with their own keys.
    for (int v = 0; v < 4; ++v) {
        static const char* chiavi[] = {"ListLarge", "ListSmall", "ListItem", "ListReport"};
        static const char* testi[] = {"Icone grandi", "Icone piccole", "Elenco", "Dettagli"};
        const QString chiave = QString::fromLatin1(chiavi[v]);
        QAction* a = NuovaAzione(chiave, QString::fromLatin1(testi[v]));
        a->setToolTip(QString::fromLatin1(testi[v]));
        a->setIcon(m_icone16->Icona(chiave));
        tlbComandi->addAction(a);
        connect(a, &QAction::triggered, this, [this, chiave] { tlbComandi_ButtonClick(chiave); });
    }
}

// The panes: the left bar, the tree and, beside it, the title over the tabs, hidden in the
// central widget.
void frmBvJob::CostruisciRiquadri() {
    // fraJob stays hidden until MostraRiquadroLavoro shows it for an open job.
    fraJob = new QWidget;
    fraJob->setObjectName(QStringLiteral("fraJob"));
    fraJob->setVisible(false);
    m_centrale->layout()->addWidget(fraJob);
    auto* lj = new QVBoxLayout(fraJob);
    lj->setContentsMargins(0, 0, 0, 0);
    // m_divisore holds the left bar and m_divisoreAlbero. m_divisoreAlbero holds the tree and the
    // column with the title over the tabs. Non-collapsible children cannot be dragged down to zero
    // width.
    m_divisore = new QSplitter(Qt::Horizontal, fraJob);
    m_divisore->setObjectName(QStringLiteral("fraResizeBar"));
    m_divisore->setChildrenCollapsible(false);
    lj->addWidget(m_divisore);
    ubvBarMenu = new ctrl::ubvBar(Qt::Vertical, m_divisore);
    ubvBarMenu->setObjectName(QStringLiteral("ubvBarMenu"));
    ubvBarMenu->ImpostaImmagini(m_icone16.get());
    m_divisoreAlbero = new QSplitter(Qt::Horizontal, m_divisore);
    m_divisoreAlbero->setObjectName(QStringLiteral("fraResizeTree"));
    m_divisoreAlbero->setChildrenCollapsible(false);
    treJob = new ctrl::Albero(m_divisoreAlbero);
    treJob->setObjectName(QStringLiteral("treJob"));
    treJob->ImpostaImmagini(m_icone16.get());
    auto* destra = new QWidget(m_divisoreAlbero);
    auto* ld = new QVBoxLayout(destra);
    ld->setContentsMargins(0, 0, 0, 0);
    lblTitle = new QLabel(destra);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    ld->addWidget(lblTitle);
    tabJob = new QTabWidget(destra);
    tabJob->setObjectName(QStringLiteral("tabJob"));
    ld->addWidget(tabJob);
}

// Tab page "Elenco": the list or grid of the node over the function bar and the preview pane.
void frmBvJob::CostruisciPaginaElenco() {
    // The vertical splitter has the stacked list or grid on top. At the bottom, a horizontal
    // splitter holds the function bar and the preview pane.
    auto* pagina0 = new QSplitter(Qt::Vertical);
    pagina0->setObjectName(QStringLiteral("fraResizeFunct"));
    pagina0->setChildrenCollapsible(false);
    m_divisoreFunzioni = pagina0;
    // Page 0 of the stack is the list and page 1 is the grid. The navigation receives the stack as
    // pilaElenco and chooses which one is shown.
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
    // The group stays hidden until OnPreview shows a structure in it.
    fraStrati = new QGroupBox(QStringLiteral("Sezione struttura"), fraPreview);
    fraStrati->setObjectName(QStringLiteral("fraStrati"));
    new QVBoxLayout(fraStrati);
    (new QVBoxLayout(fraPreview))->addWidget(fraStrati);
    fraStrati->setVisible(false);
    // The function area keeps its height; the list takes what the page gains or loses.
    pagina0->setStretchFactor(0, 1);
    pagina0->setStretchFactor(1, 0);
    tabJob->addTab(pagina0, QStringLiteral("Elenco"));
}

// Tab page "Dati generali": the scroll area of the general-data tab; the tab itself is made
// the first time it is needed (DatiGenerali), once a job is shown.
void frmBvJob::CostruisciPaginaDati() {
    // Because the widget is resizable, its content follows the viewport's width. The viewport's
    // filter catches resizes so DisponiDatiGenerali can rearrange the tab's columns.
    auto* scorrimento = new QScrollArea;
    scorrimento->setWidgetResizable(true);
    m_scorrimentoDati = scorrimento;
    scorrimento->viewport()->installEventFilter(this);
    tabJob->addTab(scorrimento, QStringLiteral("Dati generali"));
}

// Builds the tab on the first call and returns the same one afterwards. The scroll area takes it
// as its widget. m_tab is set before DisponiDatiGenerali runs, because that method returns early
// while m_tab is null. m_scorrimentoDati must already exist.
TabDatiGenerali* frmBvJob::DatiGenerali() {
    if (m_tab) return m_tab;
    m_tab = new TabDatiGenerali(m_app, m_doc);
    ui::RotellaSoloConFuoco(m_tab);
    m_scorrimentoDati->setWidget(m_tab);
    CollegaDatiGenerali();
    m_tab->mnuOmbre = m_mnuOmbre;
    m_tab->mnuExtraflusso = m_mnuExtraflusso;
    DisponiDatiGenerali();
    return m_tab;
}

// Does nothing for a null page. When PrimoCampo finds no field, the loop walks the focus chain
// from the page. It takes the first visible, enabled descendant that accepts Tab focus, and stops
// on coming back to the page or reaching null.
void frmBvJob::FuocoSullaPagina(QWidget* pagina) {
    if (!pagina) return;
    QWidget* campo = PrimoCampo(pagina);
    // A page without fields (the list's): its first stop of Tab.
    for (QWidget* w = pagina->nextInFocusChain(); !campo && w && w != pagina; w = w->nextInFocusChain())
        if (pagina->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) campo = w;
    if (campo) campo->setFocus(Qt::TabFocusReason);
}

// Only the current tab page is enabled; the splitters' stretch and the sizes they save.
void frmBvJob::DisponiRiquadri() {
    // Example: the focus is in a list field and Ctrl+Tab is pressed. The flag is set, so the
    // general-data page gets its first field focused. A mouse click leaves the focus on the tab
    // bar, which gives false here; the tab-bar handler below covers that case.
    connect(tabJob, &QTabWidget::currentChanged, this, [this](int corrente) {
        // A page reached from the other one by the keyboard (Ctrl+Tab) takes the focus on its
        // first field: the page left goes out of use with the focus in it, which would else
        // move on to the tree. The page shown is in use first, so the focus has somewhere to go.
        QWidget* pagina = tabJob->widget(corrente);
        const QWidget* fuoco = QApplication::focusWidget();
        const bool daUnaPagina = m_paginaDaTastiera || (fuoco && tabJob->isAncestorOf(fuoco) && !tabJob->tabBar()->isAncestorOf(fuoco) &&
                                                        fuoco != tabJob->tabBar() && !(pagina && pagina->isAncestorOf(fuoco)));
        if (pagina) pagina->setEnabled(true);
        for (int i = 0; i < tabJob->count(); ++i)
            if (i != corrente) tabJob->widget(i)->setEnabled(false);
        if (daUnaPagina) FuocoSullaPagina(pagina);
    });
    // A click on a page's tab gives that page the keyboard, as Ctrl+Tab does: after the click,
    // once the page is shown (and, the first time, made).
    connect(tabJob->tabBar(), &QTabBar::tabBarClicked, this, [this](int indice) {
        // An index below zero means the click missed every tab. The deferred check acts only if
        // the click actually made that page the current one.
        if (indice < 0) return;
        QTimer::singleShot(0, this, [this, indice] {
            if (tabJob->currentIndex() == indice) FuocoSullaPagina(tabJob->widget(indice));
        });
    });
    // Ctrl+Tab and Ctrl+PgDown turn to the next page, Ctrl+Shift+Tab and Ctrl+PgUp to the one
    // before, from anywhere in the window (the tree and the list too); the page reached takes
    // the focus on its first field.
    const auto giraPagina = [this](int passo) {
        // Nothing happens while the pane is hidden or has fewer than two pages. Adding the count
        // keeps the modulo positive: with 2 pages, going back from 0 gives (0 - 1 + 2) % 2 = 1.
        if (!fraJob->isVisible() || tabJob->count() < 2) return;
        // setCurrentIndex emits currentChanged before it returns, so the handler above sees the
        // flag set.
        m_paginaDaTastiera = true;
        tabJob->setCurrentIndex((tabJob->currentIndex() + passo + tabJob->count()) % tabJob->count());
        m_paginaDaTastiera = false;
    };
    // Shift with Tab can arrive as Backtab, so both forms of the backward key are bound.
    const std::pair<QKeySequence, int> tasti[] = {{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                                                  {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
                                                  {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
                                                  {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), -1},
                                                  {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}};
    for (const auto& [tasto, passo] : tasti) {
        auto* scorciatoia = new QShortcut(tasto, this);
        // With window context the keys work wherever the focus is in this window.
        scorciatoia->setContext(Qt::WindowShortcut);
        connect(scorciatoia, &QShortcut::activated, this, [giraPagina, passo] { giraPagina(passo); });
    }
    // The left bar and the tree keep their widths when the window is resized; the parts to their
    // right take the change.
    m_divisore->setStretchFactor(0, 0);
    m_divisore->setStretchFactor(1, 1);
    m_divisoreAlbero->setStretchFactor(0, 0);
    m_divisoreAlbero->setStretchFactor(1, 1);
    // The tree keeps the width it was given; the left bar and the function area are sized by
    // the user, and the sizes go into the settings at once.
    m_divisoreAlbero->handle(1)->setEnabled(false);
    m_divisoreAlbero->handle(1)->setCursor(Qt::ArrowCursor);
    // Index 0 is the left bar. Its width goes into the settings as a string of twips, for example
    // 100 pixels as "1500".
    connect(m_divisore, &QSplitter::splitterMoved, this, [this](int, int) {
        const QList<int> dimensioni = m_divisore->sizes();
        if (!dimensioni.isEmpty()) m_app.LeftBarWidth = QString::number(Twip(dimensioni.first()));
    });
    // Index 1 is the function area, stored in twips.
    connect(m_divisoreFunzioni, &QSplitter::splitterMoved, this, [this](int, int) {
        const QList<int> dimensioni = m_divisoreFunzioni->sizes();
        if (dimensioni.size() > 1) m_app.FunctHeight = Twip(dimensioni.at(1));
    });
}

// The status bar with the panel of the maker's site.
void frmBvJob::CostruisciBarraStato() {
    auto* staMain = new QStatusBar(this);
    staMain->setObjectName(QStringLiteral("staMain"));
    setStatusBar(staMain);
    // The panel "Web": the maker's site, opened by a click.
    auto* web = new QLabel(staMain);
    web->setObjectName(QStringLiteral("Web"));
    // With no site set, the link text is "Web". Escaping keeps any markup in the site text from
    // being read as HTML. The link target is ignored, because the click calls mnuWeb_Click.
    const QString sito = SitoWeb();
    web->setText(QStringLiteral("<a href=\"web\">") + (sito.isEmpty() ? QStringLiteral("Web") : sito.toHtmlEscaped()) +
                 QStringLiteral("</a>"));
    web->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    connect(web, &QLabel::linkActivated, this, [this](const QString&) { mnuWeb_Click(); });
    staMain->addPermanentWidget(web);
}

namespace {

// Why the left bar's button at that position is out of use, in the user's words ("" when it
// is in use): which calculation must be ticked in the general data, or which program is not
// installed. The availability itself is the general-data tab's (DisponibilitaBarra).
QString MotivoBarra(const TabDatiGenerali& t, int posizione, bool piante, bool certificazione) {
    namespace tc = TipiCalcolo;
    // Reads the calculation boxes straight from the tab's controls, so the reason matches what is
    // ticked at the moment of the call.
    const bool potenzaInverno = t.chkTipoCalcolo[tc::PotenzaInvernale]->isChecked();
    const bool potenzaEstate = t.chkTipoCalcolo[tc::PotenzaEstiva]->isChecked();
    const bool energiaInverno = t.chkTipoCalcolo[tc::EnergiaInvernale]->isChecked();
    const bool potenza = potenzaInverno || potenzaEstate;
    const QString spuntare = QStringLiteral("Comando non disponibile: nei Dati generali spuntare ");
    const QString potenzaMancante = spuntare + QStringLiteral("\"Potenza\" (Inverno o Estate) tra i calcoli da eseguire.");
    // Positions 1, 3 and 5 need Power. Position 4 also needs the plans program, position 10 the
    // certification program, and position 6 also needs "Locali ed Edificio". Position 2 needs
    // summer Power or winter Energy; positions 7 and 9 need winter Energy. Any other position
    // gives an empty reason.
    switch (posizione) {
    case 1:
    case 3:
    case 5:
        if (!potenza) return potenzaMancante;
        break;
    case 4:
        if (!potenza) return potenzaMancante;
        if (!piante)
            return QStringLiteral("Comando non disponibile: il programma delle piante (Bv420) non è installato.");
        break;
    case 10:
        if (!potenza) return potenzaMancante;
        if (!certificazione)
            return QStringLiteral("Comando non disponibile: il programma della certificazione (Bv470) non è installato.");
        break;
    case 6:
        if (!potenza) return potenzaMancante;
        if (!t.optTipoCalcolo[TipoInserimento::LocaliEdEdificio]->isChecked())
            return QStringLiteral("Comando non disponibile: nei Dati generali scegliere \"Locali ed Edificio\".");
        break;
    case 2:
        if (!potenzaEstate && !energiaInverno)
            return spuntare + QStringLiteral("\"Potenza\" dell'Estate o \"Energia\" dell'Inverno tra i calcoli da eseguire.");
        break;
    case 7:
    case 9:
        if (!energiaInverno) return spuntare + QStringLiteral("\"Energia\" dell'Inverno tra i calcoli da eseguire.");
        break;
    case 8:
        // Even with winter Energy ticked, position 8 returns the regional-rule reason, so a
        // disabled position 8 always gets a non-empty reason.
        if (!energiaInverno) return spuntare + QStringLiteral("\"Energia\" dell'Inverno tra i calcoli da eseguire.");
        return QStringLiteral("Comando non disponibile: nei Dati generali scegliere la normativa regionale.");
    default: break;
    }
    return {};
}

// Puts the left bar's button at that position in or out of use; out of use, its tool tip says
// why, and so does the status bar while it is pointed at.
void DisponibilitaPulsante(ctrl::ubvBar& barra, const QString& motivo, int posizione, bool abilitato) {
    // Out-of-range positions are ignored, including every position while the bar has no buttons
    // yet. That is why the availability is also stored in m_disponibilita.
    if (posizione < 0 || posizione >= barra.NumeroPulsanti()) return;
    barra.ImpostaPulsanteAbilitato(posizione, abilitato);
    if (QToolButton* b = barra.Pulsante(posizione)) {
        const QString suggerimento = barra.SuggerimentoPulsante(posizione);
        // The button's own hint and the reason are joined on two lines. With an empty reason, the
        // plain hint comes back.
        b->setToolTip(motivo.isEmpty() ? suggerimento
                                       : (suggerimento.isEmpty() ? motivo : suggerimento + QStringLiteral("\n") + motivo));
        // An empty reason clears the status-bar text of a button that is back in use.
        b->setStatusTip(motivo);
    }
}

} // namespace

// What the general-data tab asks of the window: the left-bar availability and the sibling programs.
void frmBvJob::CollegaDatiGenerali() {
    // The availability is stored before it is applied, so a later rebuild of the bar can restore
    // it. A reason is computed only for a button that goes out of use.
    m_tab->AbilitaBarra = [this](int posizione, bool abilitato) {
        m_disponibilita.insert(posizione, abilitato);
        DisponibilitaPulsante(*ubvBarMenu,
                              abilitato ? QString() : MotivoBarra(*m_tab, posizione, EsistePiante(), EsisteCertificazione()),
                              posizione, abilitato);
    };
    m_tab->EsistePiante = [this] { return EsistePiante(); };
    m_tab->EsisteCertificazione = [this] { return EsisteCertificazione(); };
}

// Checks for the plans program's file under the install path on each call, so the answer follows
// installs made while the program runs.
bool frmBvJob::EsistePiante() const { return files::EsisteFile(m_app.PathInstall + QStringLiteral("Bv420")); }

bool frmBvJob::EsisteCertificazione() const { return files::EsisteFile(m_app.PathInstall + QStringLiteral("Bv470")); }

// The events of the function menu.
void frmBvJob::CollegaEventi() { connect(mnuFunzioni, &QMenu::triggered, this, &frmBvJob::mnuFunzioni_Click); }

// The events of the title, the preview, the tree, the list, the grid and the two bars.
void frmBvJob::CollegaEventiRiquadro() {
    // A right click on the title or on the preview pane shows the node's function menu.
    for (QWidget* w : {static_cast<QWidget*>(lblTitle), static_cast<QWidget*>(fraPreview)}) {
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(w, &QWidget::customContextMenuRequested, this, [this](const QPoint&) {
            // The navigation is tested on each event because these connections are usable only
            // once m_nav exists.
            if (m_nav) m_nav->MenuFunct(2, 0);
        });
    }

    // Navigation events handed to the document's navigation.
    connect(treJob, &ctrl::Albero::NodeClick, this, [this](const QString& chiave) {
        if (m_nav) m_nav->NodeClick(chiave);
    });
    // A click in the list passes true and a row change in the grid passes false, so the navigation
    // can tell which control the selection came from.
    connect(lvwJob, &ctrl::Lista::ItemClick, this, [this](int) {
        if (m_nav) m_nav->ItemClick(true);
    });
    connect(lvwJob, &ctrl::Lista::DblClick, this, [this] {
        if (m_nav) m_nav->DblClick();
    });
    connect(lvwJob, &ctrl::Lista::KeyDown, this, [this](int tasto, int shift) {
        if (m_nav) m_nav->KeyDown(tasto, shift);
    });
    // Ins, shown in the function menu, acts while the tree has the keyboard too (the tree's
    // other keys move and open its nodes).
    connect(treJob, &ctrl::Albero::KeyDown, this, [this](int tasto, int shift) {
        if (m_nav && tasto == 45) m_nav->KeyDown(tasto, shift);
    });
    connect(lvwJob, &ctrl::Lista::MouseDown, this, [this](int pulsante, int) {
        if (m_nav && pulsante == 2) m_nav->MenuFunct(2, 1);
    });
    // A bar is out of use while a command of the other bar runs.
    connect(ubvBarFunzioni, &ctrl::ubvBar::Cliccato, this, [this](const QString& chiave) {
        if (!m_nav) return;
        ubvBarMenu->setEnabled(false);
        m_nav->BarClick(chiave, false);
        ubvBarMenu->setEnabled(true);
    });
    connect(ubvBarMenu, &ctrl::ubvBar::Cliccato, this, [this](const QString& chiave) {
        if (!m_nav) return;
        ubvBarFunzioni->setEnabled(false);
        m_nav->BarClick(chiave, true);
        ubvBarFunzioni->setEnabled(true);
    });
    // Sorting by the clicked column is done here, without the navigation.
    connect(lvwJob, &ctrl::Lista::ColumnClick, this, [this](int colonna) { ctrl::OrdinaLista(*lvwJob, colonna); });
    connect(grdJob, &ctrl::Griglia::CellaCambiata, this, &frmBvJob::grdJob_CellaCambiata);
    connect(grdJob, &ctrl::Griglia::Evento, this, &frmBvJob::grdJob_Evento);
    connect(grdJob, &ctrl::Griglia::DblClick, this, [this] {
        if (m_nav) m_nav->DblClick();
    });
    connect(grdJob, &ctrl::Griglia::KeyDown, this, [this](int tasto, int shift) {
        if (m_nav) m_nav->KeyDown(tasto, shift);
    });
    connect(grdJob, &ctrl::Griglia::RigaCambiata, this, [this](int) {
        if (m_nav) m_nav->ItemClick(false);
    });
    connect(grdJob, &ctrl::Griglia::MouseUp, this, [this](int pulsante, int) {
        if (m_nav) m_nav->MenuFunct(pulsante, 2);
    });
}

// The shortcut loop below finds its entries again by the names given here, so renaming one means
// changing both places.
void frmBvJob::CostruisciMenu() {
    // File.
    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    connect(VoceMenu(mnuFile, QStringLiteral("mnuNuovo"), QStringLiteral("&Nuovo")), &QAction::triggered, this,
            &frmBvJob::mnuNuovo_Click);
    connect(VoceMenu(mnuFile, QStringLiteral("mnuApri"), QStringLiteral("&Apri...")), &QAction::triggered, this,
            &frmBvJob::mnuApri_Click);
    connect(VoceMenu(mnuFile, QStringLiteral("mnuVecchiLavori"), QStringLiteral("A&pri vecchi lavori (vers. 5,4 e 3) ...")),
            &QAction::triggered, this, &frmBvJob::mnuVecchiLavori_Click);
    connect(VoceMenu(mnuFile, QStringLiteral("mnuChiudi"), QStringLiteral("&Chiudi")), &QAction::triggered, this,
            &frmBvJob::mnuChiudi_Click);
    mnuFile->addSeparator();
    connect(VoceMenu(mnuFile, QStringLiteral("mnuSalva"), QStringLiteral("&Salva")), &QAction::triggered, this,
            [this] { mnuSalva_Click(); });
    connect(VoceMenu(mnuFile, QStringLiteral("mnuSalvaNome"), QStringLiteral("Sa&lva con nome...")), &QAction::triggered, this,
            [this] { mnuSalvaNome_Click(); });
    // The keys a desktop user tries first, shown beside their entries.
    for (const auto& [nome, tasto] : {std::pair{"mnuNuovo", Qt::Key_N}, std::pair{"mnuApri", Qt::Key_O}, std::pair{"mnuSalva", Qt::Key_S}}) {
        QAction* voce = Azione(QString::fromLatin1(nome));
        voce->setShortcut(QKeySequence(Qt::CTRL | tasto));
        voce->setShortcutContext(Qt::WindowShortcut);
    }
    // Hidden at first; the navigation receives this action as mnuEsporta.
    QAction* esporta = VoceMenu(mnuFile, QStringLiteral("mnuEsporta"), QStringLiteral("&Esporta..."));
    esporta->setVisible(false);
    connect(esporta, &QAction::triggered, this, &frmBvJob::mnuEsporta_Click);
    mnuFile->addSeparator();
    mnuStampa = mnuFile->addMenu(QStringLiteral("Sta&mpa"));
    mnuStampa->setObjectName(QStringLiteral("mnuStampaMenu"));
    mnuStampa->menuAction()->setObjectName(QStringLiteral("mnuStampa"));
    // The entries are named mnuStp0 to mnuStp3, and each passes its index to mnuStp_Click. Only
    // the solar-panel entry is hidden.
    const char* stampe[] = {"Strutture &Opache ...", "Risultati dei &calcoli ...", "&Relazione Tecnica ...", "&Pannelli solari ..."};
    for (int i = 0; i < 4; ++i) {
        QAction* a = VoceMenu(mnuStampa, QStringLiteral("mnuStp%1").arg(i), QString::fromUtf8(stampe[i]));
        a->setVisible(i != VociStampa::PannelliSolari);
        connect(a, &QAction::triggered, this, [this, i] { mnuStp_Click(i); });
    }
    // A separate, hidden single entry that prints the opaque structures.
    QAction* stampaVti = VoceMenu(mnuFile, QStringLiteral("mnuStampaVti"), QStringLiteral("Sta&mpa"));
    stampaVti->setVisible(false);
    connect(stampaVti, &QAction::triggered, this, [this] { mnuStp_Click(VociStampa::StruttureOpache); });
    mnuFile->addSeparator();
    connect(VoceMenu(mnuFile, QStringLiteral("mnuMail"), QStringLiteral("In&via a destinatario posta")), &QAction::triggered, this,
            [this] { mnuMail_Click(); });
    // Named mnuRiga1; MenuRecenti shows it only when at least one recent entry is visible.
    m_separatoreRecenti = mnuFile->addSeparator();
    m_separatoreRecenti->setObjectName(QStringLiteral("mnuRiga1"));
    // The nine slots are made empty once. MenuRecenti fills their text and visibility, and each
    // slot passes its index to mnuRecenti_Click.
    for (int i = 0; i < 9; ++i) {
        m_recenti[static_cast<size_t>(i)] = NuovaAzione(QStringLiteral("mnuRecenti%1").arg(i), QString());
        connect(m_recenti[static_cast<size_t>(i)], &QAction::triggered, this, [this, i] { mnuRecenti_Click(i); });
        mnuFile->addAction(m_recenti[static_cast<size_t>(i)]);
    }
    mnuFile->addSeparator();
    connect(VoceMenu(mnuFile, QStringLiteral("mnuEsci"), QStringLiteral("&Esci")), &QAction::triggered, this,
            &frmBvJob::mnuEsci_Click);

    mnuFunzioni = menuBar()->addMenu(QStringLiteral("Fun&zioni"));
    mnuFunzioni->setObjectName(QStringLiteral("mnuFunzioni"));
    // Disabled at the start; the navigation receives this menu and triggers on it reach
    // mnuFunzioni_Click.
    mnuFunzioni->setEnabled(false);

    // Strumenti.
    mnuStrumenti = menuBar()->addMenu(QStringLiteral("&Strumenti"));
    mnuStrumenti->setObjectName(QStringLiteral("mnuStrumenti"));
    connect(VoceMenu(mnuStrumenti, QStringLiteral("mnuOpzioni"), QStringLiteral("&Opzioni")), &QAction::triggered, this,
            &frmBvJob::mnuOpzioni_Click);
    connect(VoceMenu(mnuStrumenti, QStringLiteral("mnuStudio"), QStringLiteral("Dati &Studio")), &QAction::triggered, this,
            &frmBvJob::mnuStudio_Click);
    connect(VoceMenu(mnuStrumenti, QStringLiteral("mnuDefDir"), QStringLiteral("Imposta &cartella predefinita")),
            &QAction::triggered, this, &frmBvJob::mnuDefDir_Click);
    connect(VoceMenu(mnuStrumenti, QStringLiteral("mnuCompatta"), QStringLiteral("&Recupera e compatta lavoro")),
            &QAction::triggered, this, &frmBvJob::mnuCompatta_Click);
    connect(VoceMenu(mnuStrumenti, QStringLiteral("mnuEsposizione"), QStringLiteral("Coefficienti di &esposizione solare")),
            &QAction::triggered, this, &frmBvJob::mnuEsposizione_Click);
    mnuStrumenti->addSeparator();
    // Hidden and checkable. Its tick is kept equal to the Folder button's by the constructor and
    // TreeToggle.
    QAction* albero = VoceMenu(mnuStrumenti, QStringLiteral("mnuTree"), QStringLiteral("Mostra S&truttura"));
    albero->setCheckable(true);
    albero->setVisible(false);
    connect(albero, &QAction::triggered, this, &frmBvJob::TreeToggle);
    QAction* su = VoceMenu(mnuStrumenti, QStringLiteral("mnuUpDir"), QStringLiteral("&Livello superiore"));
    su->setVisible(false);
    connect(su, &QAction::triggered, this, [this] {
        if (m_nav) m_nav->UpDir();
    });
    // The submenu's entries are brought up to date in mnuOpzioniLavoro_Apertura each time it is
    // about to open.
    mnuOpzioniLavoro = mnuStrumenti->addMenu(QStringLiteral("Opzioni &Lavoro"));
    mnuOpzioniLavoro->setObjectName(QStringLiteral("mnuOpzioniLavoroMenu"));
    mnuOpzioniLavoro->menuAction()->setObjectName(QStringLiteral("mnuOpzioniLavoro"));
    connect(mnuOpzioniLavoro, &QMenu::aboutToShow, this, &frmBvJob::mnuOpzioniLavoro_Apertura);
    connect(VoceMenu(mnuOpzioniLavoro, QStringLiteral("mnuDistribuzione"),
                     QStringLiteral("Perdite &distribuzione analitiche secondo UNI/TS 11300-2")),
            &QAction::triggered, this, &frmBvJob::mnuDistribuzione_Click);
    QAction* ombre =
        VoceMenu(mnuOpzioniLavoro, QStringLiteral("mnuOmbre"), QStringLiteral("Calcolo &Ombreggiamenti secondo UNI/TS 11300-1"));
    ombre->setCheckable(true);
    connect(ombre, &QAction::triggered, this, &frmBvJob::mnuOmbre_Click);
    QAction* extraflusso = VoceMenu(mnuOpzioniLavoro, QStringLiteral("mnuExtraflusso"),
                                    QStringLiteral("Annulla contributo &extraflusso per strutture verticali"));
    extraflusso->setCheckable(true);
    connect(extraflusso, &QAction::triggered, this, &frmBvJob::mnuExtraflusso_Click);
    connect(VoceMenu(mnuOpzioniLavoro, QStringLiteral("mnuMaggCond"), QString::fromUtf8("&Maggiorazione conduttività")),
            &QAction::triggered, this, &frmBvJob::mnuMaggCond_Click);
    connect(VoceMenu(mnuOpzioniLavoro, QStringLiteral("mnuRicambi"), QStringLiteral("Ricambio d'&aria UNI 10339")),
            &QAction::triggered, this, &frmBvJob::mnuRicambi_Click);
    connect(VoceMenu(mnuOpzioniLavoro, QStringLiteral("mnuPonderazione"), QStringLiteral("&Ponderazione")), &QAction::triggered,
            this, &frmBvJob::mnuPonderazione_Click);
    // Kept so that DatiGenerali can hand these two checkable entries to the tab when it builds it.
    m_mnuOmbre = ombre;
    m_mnuExtraflusso = extraflusso;
    mnuStrumenti->addSeparator();

    QMenu* stile = mnuStrumenti->addMenu(QStringLiteral("Barra dei comandi"));
    const char* stili[] = {"Mostra &etichette", "Etichette a &destra", "&Nessuna etichetta", "-", "&Icone grandi", "Icone &piccole"};
    for (int i = 0; i < 6; ++i) {
        // The separator is stored as well, so m_mnuToolbarP's positions line up with the
        // VociStileBarra indices used by ToolbarClick and StileToolbarMenu.
        if (i == VociStileBarra::Separatore) {
            m_mnuToolbarP.append(stile->addSeparator());
            continue;
        }
        QAction* a = stile->addAction(QString::fromUtf8(stili[i]));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, i] { ToolbarClick(i); });
        m_mnuToolbarP.append(a);
    }
    QMenu* barra = mnuStrumenti->addMenu(QStringLiteral("Barra laterale"));
    // The two entries are indexed by IconeBarraLaterale, which LeftBarClick uses to tick one of
    // them.
    for (int i = 0; i < 2; ++i) {
        QAction* a =
            barra->addAction(i == IconeBarraLaterale::Grandi ? QStringLiteral("&Icone grandi") : QStringLiteral("Icone &piccole"));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, i] { LeftBarClick(i); });
        m_mnuLeftBar.append(a);
    }

    CostruisciMenuComandi();
}

// The buttons are loaded from the menu configuration only when the navigation exists and the
// configuration is open. Stored availability is then applied again. The reason stays empty for a
// position in use, or while the general-data tab has not been built.
void frmBvJob::SetLeftBar() {
    ubvBarMenu->ImpostaTipoIcone(static_cast<int>(ValNum(m_app.LeftBarType)));
    if (m_nav && m_app.Config.Aperto()) m_nav->LoadPopUpGen(nullptr, ubvBarMenu, m_app.MenuBar, 1);
    // Built anew, the buttons take again the availability the general data gave them.
    for (auto i = m_disponibilita.cbegin(); i != m_disponibilita.cend(); ++i)
        DisponibilitaPulsante(*ubvBarMenu,
                              i.value() || !m_tab ? QString() : MotivoBarra(*m_tab, i.key(), EsistePiante(), EsisteCertificazione()),
                              i.key(), i.value());
    ApplicaDimensioni();
}

// Runs SetLeftBar at most once; later rebuilds call SetLeftBar directly.
void frmBvJob::RiempiBarraSinistra() {
    if (m_barraSinistraPronta) return;
    m_barraSinistraPronta = true;
    SetLeftBar();
}

// Example: width 900, LeftBarWidth "1500" and TreeWidth "3000". The bar gets 100 pixels, leaving
// 800. The tree gets 200, leaving 600 for the tabs. With a page of 500 pixels and a FunctHeight of
// 2250, the function area gets 150 and the list 350.
void frmBvJob::ApplicaDimensioni() {
    // A pane not made yet is laid out when it is.
    if (!m_riquadroFatto) return;
    // Sizes in twips; a pane is never narrower than 60 twips (4 pixels).
    const int minimo = Pixel(60);
    const int totale = std::max(width(), Pixel(m_app.MainWidth));
    // The upper bound is kept at least equal to the lower one, since std::clamp needs low ≤ high.
    // A window narrower than 8 pixels still gets a 4-pixel bar.
    const int barra = std::clamp(Pixel(static_cast<long>(ValNum(m_app.LeftBarWidth))), minimo, std::max(totale - minimo, minimo));
    m_divisore->setSizes({barra, std::max(totale - barra, minimo)});
    const bool albero = m_app.TreeType == QLatin1String("1");
    treJob->setVisible(albero);
    const int resto = std::max(totale - barra, minimo);
    const int larghezzaAlbero = std::clamp(Pixel(static_cast<long>(ValNum(m_app.TreeWidth))), minimo, resto);
    // The user cannot widen the tree (its handle is fixed): a pane beside it that needs more
    // room (a structure's section) widens the window, and never squeezes the tree's names.
    treJob->setMinimumWidth(albero ? larghezzaAlbero : 0);
    m_divisoreAlbero->setSizes({albero ? larghezzaAlbero : 0, std::max(resto - (albero ? larghezzaAlbero : 0), minimo)});
    // Before the page has a real height, half the stored window height serves as the page height.
    const int pagina = std::max(m_divisoreFunzioni->height(), Pixel(m_app.MainHeight) / 2);
    const int funzioni = std::clamp(Pixel(m_app.FunctHeight), minimo, std::max(pagina - minimo, minimo));
    m_divisoreFunzioni->setSizes({std::max(pagina - funzioni, minimo), funzioni});
}

// Showing fills the left bar first, if that has not been done yet. Hiding resets both scroll bars
// of the general-data page.
void frmBvJob::MostraRiquadroLavoro(bool visibile) {
    if (!visibile && !fraJob.Fatto()) return; // made hidden
    if (visibile) RiempiBarraSinistra();
    fraJob->setVisible(visibile);
    // The job closed: the next one's general data are shown from their top.
    if (!visibile && m_scorrimentoDati.Fatto())
        for (QScrollBar* barra : {m_scorrimentoDati->verticalScrollBar(), m_scorrimentoDati->horizontalScrollBar()}) barra->setValue(0);
}
void frmBvJob::ImpostaTitoloFinestra(const QString& titolo) { setWindowTitle(titolo); }

// Qt's override cursors stack, so each call with true needs exactly one call with false to bring
// the cursor back.
void frmBvJob::CursoreAttesa(bool attesa) {
    if (attesa) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
}

void frmBvJob::MenuRecenti(const std::array<QString, 9>& recenti) {
    bool qualcuno = false;
    for (size_t i = 0; i < 9; ++i) {
        // Entries shorter than two characters, empty ones included, are hidden. A shown entry
        // reads "&3 " plus the path for slot 2, giving keys 1 to 9.
        const bool visibile = recenti[i].size() >= 2;
        m_recenti[i]->setVisible(visibile);
        m_recenti[i]->setText(visibile ? QStringLiteral("&%1 ").arg(i + 1) + recenti[i] : QString());
        qualcuno = qualcuno || visibile;
    }
    m_separatoreRecenti->setVisible(qualcuno);
}

void frmBvJob::GestioneToolbar() {
    // Names missing from the window are skipped. GestioneMenu then updates the rest of the menus.
    const bool aperto = !m_app.Docs.isEmpty();
    for (const char* nome : {"Save", "Print", "UpDir", "mnuChiudi", "mnuSalva", "mnuSalvaNome", "mnuStampa", "mnuMail",
                             "mnuStudio", "mnuUpDir"})
        if (QAction* a = Azione(QString::fromLatin1(nome))) a->setEnabled(aperto);
    GestioneMenu();
}

// In the code, the tens digit picks the icon size and the units digit the labels. For example,
// ticking small icons and no labels gives 10 + 2 = 12. From the settings, each ToolbarClick
// rewrites ToolbarType, so the code is read again after the two calls. Tens values above 1 are
// capped at small icons.
int frmBvJob::StileToolbarMenu(bool daImpostazioni) {
    int codice = 0;
    if (daImpostazioni) {
        codice = static_cast<int>(ValNum(m_app.ToolbarType));
        ToolbarClick(codice % 10);
        ToolbarClick(std::min(codice / 10, 1) + VociStileBarra::IconeGrandi);
        codice = static_cast<int>(ValNum(m_app.ToolbarType));
    } else {
        codice = (m_mnuToolbarP[VociStileBarra::IconePiccole]->isChecked() ? 10 : 0) +
                 (m_mnuToolbarP[VociStileBarra::EtichetteADestra]->isChecked() ? 1 : 0) +
                 (m_mnuToolbarP[VociStileBarra::NessunaEtichetta]->isChecked() ? 2 : 0);
    }
    if (auto* barra = findChild<QToolBar*>(QStringLiteral("tlbComandi"))) StileToolbar(codice, *barra);
    return codice;
}

// A tens digit of 0 gives 32-pixel icons and any other gives 16. A units digit of 1 puts labels
// beside the icons, 2 shows no labels, and any other value puts them under.
void StileToolbar(int codice, QToolBar& barra) {
    const int unita = codice % 10;
    barra.setIconSize(codice / 10 == 0 ? QSize(32, 32) : QSize(16, 16));
    barra.setToolButtonStyle(unita == 1 ? Qt::ToolButtonTextBesideIcon
                                        : (unita == 2 ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon));
}

// Styles the tlbComandi toolbar of another window with the stored code. A window without one is
// left as it is.
int ImpostaToolbar(QWidget& finestra, const clsBvMain& app) {
    const int codice = static_cast<int>(ValNum(app.ToolbarType));
    if (auto* barra = finestra.findChild<QToolBar*>(QStringLiteral("tlbComandi"))) StileToolbar(codice, *barra);
    return codice;
}

// Does nothing when there is no main window or it is minimized. The state is cleared first, so
// that resize and move set the normal geometry. Only the maximized or full-screen state is copied
// back afterwards.
void PosizionaForm(QWidget& finestra, const clsBvMain& app) {
    const QWidget* principale = app.Main ? app.Main->Finestra() : nullptr;
    if (!principale) return;
    const Qt::WindowStates stato = principale->windowState();
    if (stato & Qt::WindowMinimized) return;
    finestra.setWindowState(Qt::WindowNoState);
    // move() places the frame: the window's title bar comes where the job window's is, also
    // while the window system has not told the frame's size.
    finestra.resize(principale->size());
    finestra.move(principale->frameGeometry().topLeft());
    finestra.setWindowState(stato & (Qt::WindowMaximized | Qt::WindowFullScreen));
}

// The label entries and the size entries each act as a group, where ticking one unticks the
// others. An index outside both groups only rewrites the setting. The code is stored on two
// digits, so 2 becomes "02".
void frmBvJob::ToolbarClick(int indice) {
    namespace vs = VociStileBarra;
    if (indice >= vs::MostraEtichette && indice <= vs::NessunaEtichetta)
        for (int i = vs::MostraEtichette; i <= vs::NessunaEtichetta; ++i) m_mnuToolbarP[i]->setChecked(i == indice);
    if (indice == vs::IconeGrandi || indice == vs::IconePiccole)
        for (int i = vs::IconeGrandi; i <= vs::IconePiccole; ++i) m_mnuToolbarP[i]->setChecked(i == indice);
    m_app.ToolbarType = QStringLiteral("%1").arg(StileToolbarMenu(false), 2, 10, QLatin1Char('0'));
}

// An index outside the two icon types leaves the ticks unchanged but is still stored as the type.
void frmBvJob::LeftBarClick(int indice) {
    if (indice == IconeBarraLaterale::Grandi || indice == IconeBarraLaterale::Piccole)
        for (int i = IconeBarraLaterale::Grandi; i <= IconeBarraLaterale::Piccole; ++i) m_mnuLeftBar[i]->setChecked(i == indice);
    m_app.LeftBarType = QString::number(indice);
    // A pane not made yet takes the type from the settings when it is.
    if (ubvBarMenu.Fatto()) ubvBarMenu->ImpostaTipoIcone(indice);
}

void frmBvJob::TreeToggle() {
    QAction* menu = Azione(QStringLiteral("mnuTree"));
    // The new state comes from the setting, not from the action's tick, so the menu entry and the
    // Folder button cannot drift apart.
    const bool mostra = !(m_app.TreeType == QLatin1String("1"));
    if (menu) menu->setChecked(mostra);
    if (QAction* cartella = Azione(QStringLiteral("Folder"))) cartella->setChecked(mostra);
    m_app.TreeType = mostra ? QStringLiteral("1") : QStringLiteral("0");
    // The panes are laid out again at once: the tree comes back with its width.
    ApplicaDimensioni();
}

// Squared distances are computed in qint64 so they cannot overflow for far-off points. With no
// screens at all, the rectangle comes back unchanged.
QRect frmBvJob::SuSchermo(const QRect& cornice) {
    // The screen that holds the stored top-left corner, else the nearest; the place is
    // reduced and moved to lie within its available area (a size stored on a larger screen
    // does not reach beyond this one).
    const QList<QScreen*> schermi = QGuiApplication::screens();
    for (const QScreen* schermo : schermi)
        if (schermo->availableGeometry().contains(cornice.topLeft())) return ui::AdattaRettangolo(cornice, schermo->availableGeometry());
    const QScreen* vicino = QGuiApplication::primaryScreen();
    qint64 distanza = -1;
    for (QScreen* schermo : schermi) {
        const QPoint d = schermo->availableGeometry().center() - cornice.topLeft();
        const qint64 q = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
        if (distanza < 0 || q < distanza) {
            distanza = q;
            vicino = schermo;
        }
    }
    if (!vicino) return cornice;
    return ui::AdattaRettangolo(cornice, vicino->availableGeometry());
}

void frmBvJob::FormSize() {
    // A stored state of 3 takes the first-start path. States 1 and 3 are reset to 0, so a window
    // saved minimized opens normal.
    const bool maiSalvata = m_app.WindowState == 3;
    if (m_app.WindowState == 3 || m_app.WindowState == 1) m_app.WindowState = 0;
    // Maximized and minimized are cleared before the geometry is set, so the stored place applies
    // to the normal window.
    setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
    const QScreen* schermo = QGuiApplication::screenAt(QCursor::pos());
    if (!schermo) schermo = QGuiApplication::primaryScreen();
    if (maiSalvata && schermo) {
        // No place stored yet (the first start): the window takes the screen's working area,
        // its title bar and border inside it; the place it is left with is stored at exit.
        setGeometry(ui::InternoSuTuttaLArea(schermo->availableGeometry(), style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this)));
    } else {
        // The stored place is that of the window's frame, title bar included.
        const QRect posto =
            SuSchermo(QRect(Pixel(m_app.MainLeft), Pixel(m_app.MainTop), Pixel(m_app.MainWidth), Pixel(m_app.MainHeight)));
        resize(posto.size());
        move(posto.topLeft());
    }
    // MainResize records the place while the window is still normal, because it ignores a
    // maximized window. Maximizing afterwards keeps the stored normal place for the next restore.
    MainResize();
    if (m_app.WindowState == 2) setWindowState(Qt::WindowMaximized);
    ApplicaDimensioni();
}

// A minimized, maximized or full-screen window is skipped, so the settings keep the last normal
// place and size. Every move and resize of a normal window updates them.
void frmBvJob::MainResize() {
    if (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    m_app.MainHeight = Twip(height());
    m_app.MainLeft = Twip(pos().x());
    m_app.MainTop = Twip(pos().y());
    m_app.MainWidth = Twip(width());
}

void frmBvJob::resizeEvent(QResizeEvent* evento) {
    QMainWindow::resizeEvent(evento);
    MainResize();
}
void frmBvJob::moveEvent(QMoveEvent* evento) {
    QMainWindow::moveEvent(evento);
    MainResize();
}
// Only passes the event on to the base class.
void frmBvJob::changeEvent(QEvent* evento) { QMainWindow::changeEvent(evento); }

bool frmBvJob::eventFilter(QObject* oggetto, QEvent* evento) {
    // A resize of the general-data viewport may switch the tab's columns between side by side and
    // stacked. The event is never consumed here; the base result is returned.
    if (m_scorrimentoDati.Fatto() && oggetto == m_scorrimentoDati->viewport() && evento->type() == QEvent::Resize) DisponiDatiGenerali();
    return QMainWindow::eventFilter(oggetto, evento);
}

void frmBvJob::DisponiDatiGenerali() {
    auto* colonne = m_tab ? qobject_cast<QBoxLayout*>(m_tab->layout()) : nullptr;
    if (!colonne || !m_scorrimentoDati.Fatto()) return;
    const QMargins margini = colonne->contentsMargins();
    // Example: margins of 9 and 9, spacing 6, and two columns wanting 400 and 350 sum to 774. A
    // viewport 760 wide stacks the columns; one of 774 or more places them side by side.
    int affiancate = margini.left() + margini.right() + colonne->spacing() * std::max(colonne->count() - 1, 0);
    for (int i = 0; i < colonne->count(); ++i) affiancate += colonne->itemAt(i)->sizeHint().width();
    const auto direzione =
        m_scorrimentoDati->viewport()->width() >= affiancate ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // The direction is set only when it changes, sparing a relayout on every resize.
    if (colonne->direction() != direzione) colonne->setDirection(direzione);
}

// The window is sized and shown before a job is opened. With dopoPrimoDisegno, the opening waits
// for the first paint.
void frmBvJob::MainActivate(const QString& vstrCommand, bool dopoPrimoDisegno) {
    m_app.CheckTemp();
    FormSize();
    show();
    auto apri = [this, vstrCommand] {
        // With no command, the first recent job opens if OpenLast is "Y". If no document is then
        // open and AutoOpenDlg is "Y", the open dialog follows. If still none is open, a new job
        // is made.
        if (vstrCommand.trimmed().isEmpty()) {
            if (m_app.OpenLast == QLatin1String("Y") && m_recenti[0]->isVisible()) mnuRecenti_Click(0);
            if (m_app.Docs.isEmpty() && m_app.AutoOpenDlg == QLatin1String("Y")) MostraEsito(m_doc.ApriLavoro(QString(), *this));
            if (m_app.Docs.isEmpty()) MostraEsito(m_doc.NuovoLavoro(*this));
        } else {
            QString percorso = vstrCommand;
            // Quotes become spaces and are then trimmed. For example, "\"lavoro 1\"" opens "lavoro
            // 1", keeping inner spaces.
            percorso.replace(QLatin1Char('"'), QLatin1Char(' '));
            MostraEsito(m_doc.ApriLavoro(percorso.trimmed(), *this));
        }
        ui::MostraSplash(false);
        activateWindow();
        emit AvvioConcluso();
    };
    if (dopoPrimoDisegno) ui::DopoPrimoDisegno(this, apri);
    else apri();
}

// ---- Events of the document ----

void frmBvJob::ExternalConn(int indice, db::Database*& connessione) {
    // Index 1 is the climate connection and 2 the library one. Any other index leaves the pointer
    // as it was.
    if (indice == 1) connessione = &m_app.conClima;
    else if (indice == 2) connessione = &m_app.conLib;
}

void frmBvJob::OnFunction(const QString& funzione) {
    EseguiFunzione(m_app, funzione, this);
}

void frmBvJob::OnPreview(QString& chiaveNodo) {
    QString nodo, qualificatore;
    // A structure section is shown only for the walls, floors and ceilings nodes, and only while
    // the job has a connection. It shows the structure whose type and code are in the list's
    // TipoStr and Codice columns.
    clsBvDoc::ParentExtract(chiaveNodo, nodo, qualificatore);
    const bool struttura = nodo == QLatin1String("3.2.2-Pareti") || nodo == QLatin1String("3.2.4-Pavimenti") ||
                           nodo == QLatin1String("3.2.6-Soffitti");
    if (struttura && m_doc.JobConn()) {
        ctrl::ubvStrati* sezione = SezioneStrati();
        sezione->ImpostaDatabase(m_doc.JobConn());
        sezione->setTipoStruttura(ctrl::ubvStrati::TipoDaCodice(ctrl::ValoreColonna(QStringLiteral("TipoStr"), *lvwJob).toString()));
        sezione->setStrcode(static_cast<long>(ValNum(ctrl::ValoreColonna(QStringLiteral("Codice"), *lvwJob).toString())));
        fraStrati->setVisible(true);
        return;
    }
    fraStrati->setVisible(false);
    // On every other node, the section, if made, loses its database and code, so it stops pointing
    // into the job.
    if (m_sezioneStrati) {
        m_sezioneStrati->ImpostaDatabase(nullptr);
        m_sezioneStrati->setStrcode(0);
    }
}

// Made on first use as a read-only section. On an error, the user answers abort, retry or ignore,
// and the answer goes back through risposta. Abort ends the program with false.
ctrl::ubvStrati* frmBvJob::SezioneStrati() {
    if (m_sezioneStrati) return m_sezioneStrati;
    m_sezioneStrati = new ctrl::ubvStrati(fraStrati);
    m_sezioneStrati->setObjectName(QStringLiteral("ubvStrati"));
    m_sezioneStrati->setSolaLettura(true);
    connect(m_sezioneStrati, &ctrl::ubvStrati::ErroreStrati, this, [](const QString& messaggio, int numero, int& risposta) {
        risposta = ui::Domanda(QStringLiteral("Errore:") + QString::number(numero) + QStringLiteral("\r\r") + messaggio,
                               ui::Pulsanti::InterrompiRiprovaIgnora, QLatin1Char('x'));
        if (risposta == ui::Interrompi) FineProgramma(false);
    });
    fraStrati->layout()->addWidget(m_sezioneStrati);
    return m_sezioneStrati;
}

// Builds the tab if needed. The save is cancelled when SaveItem fails, and SaveItem fills errMess.
void frmBvJob::OnSave(bool& cancel, QString& errMess) { cancel = !DatiGenerali()->SaveItem(errMess); }

// A click from the function bar goes to the navigation as a job function. A click from the left
// bar goes to BarraSinistra_Click.
void frmBvJob::OnBarClick(const QString& chiave, bool principale) {
    if (!principale) {
        if (m_nav) m_nav->JobFunct(chiave);
        return;
    }
    BarraSinistra_Click(chiave);
}

void frmBvJob::GetForm(QString& chiaveForm, ItemEditor*& form) {
    // Acts only for "NormeLoc" and only when the registry has a regional-form factory. The job's
    // NormaL value picks the form. Otherwise form is left as given.
    if (chiaveForm != QLatin1String("NormeLoc") || !m_app.Registro.FinestraRegionale) return;
    form = m_app.Registro.FinestraRegionale(m_doc.JobData(QStringLiteral("NormaL")).toInt());
}

// ---- Menu handlers ----

namespace {
// Both command bars out of use for the length of a scope.
class BarreFerme {
public:
    // Disables both widgets for the object's lifetime and re-enables both on leaving its scope,
    // whatever their earlier state. Copying is deleted so the widgets are re-enabled only once.
    BarreFerme(QWidget* a, QWidget* b) : m_a(a), m_b(b) {
        m_a->setEnabled(false);
        m_b->setEnabled(false);
    }
    ~BarreFerme() {
        m_a->setEnabled(true);
        m_b->setEnabled(true);
    }
    BarreFerme(const BarreFerme&) = delete;
    BarreFerme& operator=(const BarreFerme&) = delete;
private:
    QWidget* m_a;
    QWidget* m_b;
};
} // namespace

// The inner scope ends the BarreFerme before GestioneMenu, so the menus are updated with both bars
// back in use.
void frmBvJob::mnuNuovo_Click() {
    {
        BarreFerme ferme(ubvBarMenu, ubvBarFunzioni);
        MostraEsito(m_doc.NuovoLavoro(*this));
    }
    GestioneMenu();
}

void frmBvJob::mnuApri_Click() {
    {
        BarreFerme ferme(ubvBarMenu, ubvBarFunzioni);
        MostraEsito(m_doc.ApriLavoro(QString(), *this));
    }
    GestioneMenu();
}

void frmBvJob::mnuChiudi_Click() {
    // Nothing is closed while secondary modules are active.
    if (ModuliSecondariAttivi()) return;
    if (!m_app.Docs.isEmpty()) ChiudiLavoro();
    GestioneMenu();
}

bool frmBvJob::ChiudiLavoro() {
    const EsitoLavoro esito = m_doc.Finish();
    MostraEsito(esito);
    // The pane stays visible when closing the job failed, and is hidden only once the job is
    // closed.
    MostraRiquadroLavoro(!esito.riuscito);
    return esito.riuscito;
}

bool frmBvJob::mnuSalva_Click() {
    // Returns false, without saving, when no document is open or secondary modules are active. The
    // job's name is shown again only after a successful save.
    if (m_app.Docs.isEmpty() || ModuliSecondariAttivi()) return false;
    EsitoLavoro esito;
    {
        BarreFerme ferme(ubvBarMenu, ubvBarFunzioni);
        esito = m_doc.Salva();
    }
    MostraEsito(esito);
    const bool salvato = esito.riuscito;
    if (salvato) MostraNomeLavoro();
    GestioneMenu();
    return salvato;
}

void frmBvJob::MostraNomeLavoro() {
    // A job saved under a new name: the tree's root shows it, and so does the caption over the
    // list while the root is the node shown.
    QTreeWidgetItem* radice = treJob->Nodo(m_doc.RootNode);
    if (!radice) return;
    radice->setText(0, m_doc.Caption());
    if (treJob->currentItem() == radice && lblTitle) lblTitle->setText(QLatin1Char(' ') + m_doc.Caption());
}

bool frmBvJob::mnuSalvaNome_Click() {
    if (m_app.Docs.isEmpty() || ModuliSecondariAttivi()) return false;
    EsitoLavoro esito;
    {
        BarreFerme ferme(ubvBarMenu, ubvBarFunzioni);
        esito = m_doc.SaveDoc(true, true);
    }
    MostraEsito(esito);
    const bool salvato = esito.riuscito;
    if (salvato) MostraNomeLavoro();
    GestioneMenu();
    return salvato;
}

void frmBvJob::mnuRecenti_Click(int indice) {
    // CaricaRecenti returns the job's path. With an empty path nothing is opened, but the menus
    // are still updated.
    const QString lavoro = m_app.CaricaRecenti(indice);
    if (!lavoro.isEmpty()) MostraEsito(m_doc.ApriLavoro(lavoro, *this));
    GestioneMenu();
}

// close() goes through closeEvent, which can refuse.
void frmBvJob::mnuEsci_Click() { close(); }

void frmBvJob::closeEvent(QCloseEvent* evento) {
    // The close is refused while secondary modules are active, or when an open job cannot be
    // closed. Otherwise the window accepts and then ends the program through Termina.
    if (ModuliSecondariAttivi() || (!m_app.Docs.isEmpty() && !ChiudiLavoro())) {
        evento->ignore();
        GestioneMenu();
        return;
    }
    GestioneMenu();
    evento->accept();
    if (Termina) Termina(true);
}

} // namespace bv
