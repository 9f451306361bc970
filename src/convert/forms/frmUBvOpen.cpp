#include "convert/forms/frmUBvOpen.h"

#include "platform/ui/CursoreAttesa.h"
#include "platform/ui/Ui.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace bv {

namespace {

const QString ChiaveRadice = QStringLiteral(".");

QString Figlio(const QString& chiave, const QString& nome) {
    return chiave.endsWith(QLatin1Char('/')) ? chiave + nome : chiave + QLatin1Char('/') + nome;
}

QString Chiave(const QTreeWidgetItem* nodo) { return nodo ? nodo->data(0, RuoliVecchiLavori::Chiave).toString() : QString(); }

} // namespace

frmUBvOpen::frmUBvOpen(ImpostazioniVecchiLavori impostazioni, QWidget* padre)
    : QDialog(padre), Lettore(LeggiDatiProgetto), m_impostazioni(std::move(impostazioni)) {
    m_inCaricamento = true;
    setObjectName(QStringLiteral("frmUBvOpen"));
    setWindowTitle(QStringLiteral("Apri e converti un lavoro della versione precedente"));
    setModal(true);
    resize(900, 560);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* barra = new QMenuBar(this);
    QMenu* file = barra->addMenu(QStringLiteral("&File"));
    mnuFile[VociFileVecchiLavori::Converti] = file->addAction(QStringLiteral("&Converti lavoro"));
    mnuFile[VociFileVecchiLavori::Aggiorna] = file->addAction(QStringLiteral("&Aggiorna elenco"));
    mnuFile[VociFileVecchiLavori::Separatore] = file->addSeparator();
    mnuFile[VociFileVecchiLavori::Esci] = file->addAction(QStringLiteral("Es&ci"));
    layout->setMenuBar(barra);
    connect(mnuFile[VociFileVecchiLavori::Converti], &QAction::triggered, this, [this] { Funzioni(QStringLiteral("Copy")); });
    connect(mnuFile[VociFileVecchiLavori::Aggiorna], &QAction::triggered, this, [this] { Funzioni(QStringLiteral("Refresh")); });
    connect(mnuFile[VociFileVecchiLavori::Esci], &QAction::triggered, this, [this] { Funzioni(QStringLiteral("Exit")); });

    tlbForm = new QToolBar(this);
    tlbForm->setObjectName(QStringLiteral("tlbForm"));
    tlbForm->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnEsci = tlbForm->addAction(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("Esci"));
    btnEsci->setObjectName(QStringLiteral("Exit"));
    btnConverti = tlbForm->addAction(style()->standardIcon(QStyle::SP_DialogApplyButton), QStringLiteral("     Converti  lavoro     "));
    btnConverti->setObjectName(QStringLiteral("Copy"));
    btnConverti->setToolTip(QStringLiteral("Crea copia convertita del lavoro selezionato"));
    btnAggiorna = tlbForm->addAction(style()->standardIcon(QStyle::SP_BrowserReload), QStringLiteral("Aggiorna"));
    btnAggiorna->setObjectName(QStringLiteral("Refresh"));
    btnAggiorna->setToolTip(QStringLiteral("Aggiorna elenco lavori della cartella selezionata"));
    for (QAction* a : {btnEsci, btnConverti, btnAggiorna})
        connect(a, &QAction::triggered, this, [this, a] { Funzioni(a->objectName()); });
    layout->addWidget(tlbForm);

    fraSep = new QFrame(this);
    fraSep->setFrameShape(QFrame::HLine);
    fraSep->setFrameShadow(QFrame::Sunken);
    layout->addWidget(fraSep);

    fraResizeTree = new QSplitter(Qt::Horizontal, this);
    fraResizeTree->setChildrenCollapsible(false);
    auto* sinistra = new QWidget(fraResizeTree);
    auto* colonna = new QVBoxLayout(sinistra);
    colonna->setContentsMargins(0, 4, 0, 0);
    lblTitle = new QLabel(QStringLiteral("Cartelle"), sinistra);
    treForm = new QTreeWidget(sinistra);
    treForm->setObjectName(QStringLiteral("treForm"));
    treForm->setHeaderHidden(true);
    treForm->setColumnCount(1);
    colonna->addWidget(lblTitle);
    colonna->addWidget(treForm);
    fraResizeTree->addWidget(sinistra);

    lvwForm = new QTreeWidget(fraResizeTree);
    lvwForm->setObjectName(QStringLiteral("lvwForm"));
    lvwForm->setRootIsDecorated(false);
    lvwForm->setAllColumnsShowFocus(true);
    lvwForm->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwForm->setHeaderLabels(TitoliColonneVecchiLavori());
    const int carattere = fontMetrics().averageCharWidth();
    for (int c = 0; c < lvwForm->columnCount(); ++c) {
        lvwForm->setColumnWidth(c, (c == ColonneVecchiLavori::Nome ? 20 : 45) * carattere);
        lvwForm->headerItem()->setTextAlignment(c, Qt::AlignLeft | Qt::AlignVCenter);
    }
    lvwForm->setSortingEnabled(true);
    lvwForm->sortByColumn(ColonneVecchiLavori::Nome, Qt::AscendingOrder);
    lvwForm->installEventFilter(this);
    fraResizeTree->addWidget(lvwForm);
    fraResizeTree->setStretchFactor(1, 1);
    fraResizeTree->setSizes({260, 640});
    layout->addWidget(fraResizeTree, 1);

    staMain = new QStatusBar(this);
    staMain->setSizeGripEnabled(false);
    layout->addWidget(staMain);

    connect(lvwForm, &QTreeWidget::itemDoubleClicked, this, [this] { Funzioni(QStringLiteral("Copy")); });
    connect(treForm, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* nodo) {
        if (!m_espansioneInterna && Chiave(nodo) != ChiaveRadice) TreeViewLoadDir(nodo);
    });
    // Collapsing a folder selects it.
    connect(treForm, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* nodo) { SelezionaNodo(nodo); });
    connect(treForm, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* nodo) {
        if (m_inCaricamento || !nodo) return;
        // The root lists nothing.
        const QString chiave = Chiave(nodo);
        m_curPath = chiave == ChiaveRadice ? QString() : chiave;
        DbIndexLoad(false);
        staMain->showMessage(m_curPath);
    });

    ToolBarEnable();

    // The computer and its drives.
    auto* radice = new QTreeWidgetItem(treForm);
    radice->setText(0, QStringLiteral("Computer"));
    radice->setIcon(0, style()->standardIcon(QStyle::SP_ComputerIcon));
    radice->setData(0, RuoliVecchiLavori::Chiave, ChiaveRadice);
    for (const UnitaComputer& u : UnitaDelComputer()) {
        QTreeWidgetItem* unita = NuovoNodo(radice, u.radice, u.testo);
        unita->setIcon(0, style()->standardIcon(QStyle::SP_DriveHDIcon));
    }
    radice->sortChildren(0, Qt::AscendingOrder);
    radice->setExpanded(true);

    m_curPath = CartellaInizialeVecchiLavori(m_impostazioni);
    m_inCaricamento = false;
}

frmUBvOpen::~frmUBvOpen() = default;

QTreeWidgetItem* frmUBvOpen::NuovoNodo(QTreeWidgetItem* padre, const QString& chiave, const QString& testo) {
    auto* nodo = new QTreeWidgetItem(padre);
    nodo->setText(0, testo);
    nodo->setData(0, RuoliVecchiLavori::Chiave, chiave);
    nodo->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    return nodo;
}

QTreeWidgetItem* frmUBvOpen::Nodo(const QString& chiave) const {
    QList<QTreeWidgetItem*> daVedere{treForm->invisibleRootItem()};
    while (!daVedere.isEmpty()) {
        QTreeWidgetItem* n = daVedere.takeFirst();
        if (n != treForm->invisibleRootItem() && Chiave(n) == chiave) return n;
        for (int i = 0; i < n->childCount(); ++i) daVedere << n->child(i);
    }
    return nullptr;
}

void frmUBvOpen::StartTree() {
    const ui::CursoreAttesa clessidra;
    QTreeWidgetItem* radice = treForm->topLevelItem(0);
    // A placeholder under every drive gives it an expand button.
    for (int i = 0; radice && i < radice->childCount(); ++i) {
        QTreeWidgetItem* unita = radice->child(i);
        if (unita && unita->childCount() == 0) {
            auto* segnaposto = new QTreeWidgetItem(unita);
            segnaposto->setText(0, QStringLiteral(" "));
        }
    }
}

void frmUBvOpen::showEvent(QShowEvent* evento) {
    QDialog::showEvent(evento);
    if (!m_caricato) {
        m_caricato = true;
        TreeLoad();
    }
}

void frmUBvOpen::TreeLoad() {
    const ui::CursoreAttesa clessidra;
    SetDefaultNode();
}

void frmUBvOpen::SetDefaultNode() {
    QString percorso = m_curPath;
    if (percorso.size() > 1 && percorso.endsWith(QLatin1Char('/'))) percorso.chop(1);
    // The drive whose root the path begins with (the longest one).
    QTreeWidgetItem* radice = treForm->topLevelItem(0);
    QTreeWidgetItem* nodo = nullptr;
    for (int i = 0; radice && i < radice->childCount(); ++i) {
        const QString r = Chiave(radice->child(i));
        if ((percorso + QLatin1Char('/')).startsWith(r) && (!nodo || r.size() > Chiave(nodo).size())) nodo = radice->child(i);
    }
    if (!nodo) {
        SelezionaNodo(radice);
        return;
    }
    // Down the path, folder by folder; a folder the tree does not show (missing, hidden, a job
    // folder itself) ends the walk at the folder above it.
    const QStringList parti = percorso.mid(Chiave(nodo).size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Every folder on the way is opened, the last one too.
    const auto apri = [this](QTreeWidgetItem* n) {
        TreeViewLoadDir(n);
        m_espansioneInterna = true;
        n->setExpanded(true);
        m_espansioneInterna = false;
    };
    bool completo = true;
    for (const QString& parte : parti) {
        apri(nodo);
        const QString cercata = Figlio(Chiave(nodo), parte);
        QTreeWidgetItem* figlio = nullptr;
        for (int i = 0; i < nodo->childCount() && !figlio; ++i)
            if (Chiave(nodo->child(i)) == cercata) figlio = nodo->child(i);
        if (!figlio) {
            completo = false;
            break;
        }
        nodo = figlio;
    }
    if (completo) apri(nodo);
    SelezionaNodo(nodo);
}

void frmUBvOpen::SelezionaNodo(QTreeWidgetItem* nodo) {
    if (!nodo) return;
    if (treForm->currentItem() == nodo) {
        // Selected already: the list is filled again all the same.
        const QString chiave = Chiave(nodo);
        m_curPath = chiave == ChiaveRadice ? QString() : chiave;
        DbIndexLoad(false);
        staMain->showMessage(m_curPath);
    } else {
        treForm->setCurrentItem(nodo);
    }
    treForm->scrollToItem(nodo);
}

void frmUBvOpen::TreeViewLoadDir(QTreeWidgetItem* nodo) {
    const ui::CursoreAttesa clessidra;
    const QString chiave = Chiave(nodo);
    const bool eraCorrente = treForm->currentItem() && treForm->currentItem() != nodo &&
                             [&] {
                                 for (QTreeWidgetItem* p = treForm->currentItem()->parent(); p; p = p->parent())
                                     if (p == nodo) return true;
                                 return false;
                             }();
    m_inCaricamento = true;
    qDeleteAll(nodo->takeChildren());
    m_inCaricamento = false;
    if (eraCorrente) SelezionaNodo(nodo);
    AddNodeFolder(nodo, chiave, false);
    // Each new folder shows an expand button exactly when it has a subfolder.
    for (int i = 0; i < nodo->childCount(); ++i) AddNodeFolder(nodo->child(i), Chiave(nodo->child(i)), true);
    nodo->sortChildren(0, Qt::AscendingOrder);
    if (treForm->isVisible() && nodo->childCount() > 0)
        treForm->scrollToItem(nodo->child(nodo->childCount() - 1));
}

void frmUBvOpen::AddNodeFolder(QTreeWidgetItem* nodo, const QString& cartella, bool soloPrima) {
    for (const QString& nome : CartelleAlbero(cartella, soloPrima)) NuovoNodo(nodo, Figlio(cartella, nome), nome);
}

void frmUBvOpen::DbIndexLoad(bool aggiorna, const QString& aggiungi) {
    ElencoVecchiLavori elenco;
    {
        const ui::CursoreAttesa clessidra;
        lvwForm->clear();
        if (!m_curPath.isEmpty()) {
            IndiceVecchiLavori indice(m_curPath, Lettore);
            elenco = indice.Carica(aggiorna, aggiungi);
        }
        lvwForm->setSortingEnabled(false);
        for (const RigaVecchioLavoro& r : elenco.righe) {
            auto* riga = new QTreeWidgetItem(lvwForm);
            riga->setText(ColonneVecchiLavori::Nome, r.file);
            riga->setData(ColonneVecchiLavori::Nome, RuoliVecchiLavori::Chiave, QStringLiteral("E") + r.file.toUpper());
            for (int c = 0; c < r.valori.size(); ++c) riga->setText(c + 1, r.valori[c]);
        }
        lvwForm->setSortingEnabled(true);
        if (lvwForm->topLevelItemCount() > 0) lvwForm->setCurrentItem(lvwForm->topLevelItem(0));
        ToolBarEnable();
    }
    for (const AvvisoVecchiLavori& a : elenco.avvisi) ui::Messaggio(a.testo, a.icona);
}

void frmUBvOpen::ToolBarEnable() {
    const bool righe = lvwForm->topLevelItemCount() > 0;
    mnuFile[VociFileVecchiLavori::Converti]->setEnabled(righe);
    btnConverti->setEnabled(righe);
}

void frmUBvOpen::Funzioni(const QString& chiave) {
    if (chiave == QLatin1String("Exit")) {
        reject();
    } else if (chiave == QLatin1String("Copy")) {
        QTreeWidgetItem* riga = lvwForm->currentItem();
        if (lvwForm->topLevelItemCount() == 0 || !riga) return;
        if (!Convertitore) {
            ui::Messaggio(MessaggioConversioneNonDisponibile(), QLatin1Char('i'));
            return;
        }
        RichiestaConversione richiesta{m_curPath, riga->text(ColonneVecchiLavori::Nome), {}, {}};
        richiesta.stato = [this](const QString& testo) {
            staMain->showMessage(testo);
            staMain->repaint();
        };
        // A reading that lasts more than a moment (a large old database, or a damaged one the
        // reader is about to refuse) shows which file is read and can be stopped.
        richiesta.attesa = [this](const QString& file, qint64 millisecondi) {
            if (!dlgLettura && millisecondi >= 300) {
                dlgLettura = new QProgressDialog(this);
                dlgLettura->setWindowTitle(windowTitle());
                dlgLettura->setCancelButtonText(QStringLiteral("Interrompi"));
                dlgLettura->setRange(0, 0);
                dlgLettura->setMinimumDuration(0);
                dlgLettura->setAutoClose(false);
                dlgLettura->setAutoReset(false);
                dlgLettura->setWindowModality(Qt::WindowModal);
                dlgLettura->show();
            }
            if (!dlgLettura) return true;
            dlgLettura->setLabelText(QStringLiteral("Lettura del file \"%1\" in corso...").arg(QDir::toNativeSeparators(file)));
            QApplication::processEvents();
            return !dlgLettura->wasCanceled();
        };
        const EsitoConversione esito = Convertitore(richiesta);
        delete dlgLettura;
        dlgLettura = nullptr;
        staMain->showMessage(m_curPath);
        if (esito.convertito) {
            Esito = esito;
            accept();
        }
    } else if (chiave == QLatin1String("Refresh")) {
        DbIndexLoad(true);
    }
}

bool frmUBvOpen::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == lvwForm && evento->type() == QEvent::KeyRelease) {
        const auto* tasto = static_cast<QKeyEvent*>(evento);
        if (tasto->key() == Qt::Key_F5 && !tasto->isAutoRepeat() &&
            (tasto->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0) {
            Funzioni(QStringLiteral("Refresh"));
            return true;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

bool ApriVecchiLavori(QWidget* padre, const ImpostazioniVecchiLavori& impostazioni,
                      const ConvertitoreVecchiLavori& convertitore, QString& origine, QString& cartella) {
    frmUBvOpen browser(impostazioni, padre);
    browser.Convertitore = convertitore;
    browser.StartTree();
    browser.exec();
    if (!browser.Esito.convertito) return false;
    origine = browser.Esito.origine;
    cartella = browser.Esito.cartellaLavoro;
    return true;
}

} // namespace bv
