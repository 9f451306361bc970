// The job window's commands: the left bar, the toolbar, the menus File, Funzioni,
// Strumenti, Archivi and Help, the library browser's loop, compaction, the old-job
// conversion, context help, the grid's hooks and the deletion of grid rows.
#include "shell/forms/frmBvJob.h"

#include "platform/archivi/ArchivioComponenti.h"
#include "platform/controls/Albero.h"
#include "platform/controls/Elenchi.h"
#include "platform/controls/EsportaGriglia.h"
#include "platform/controls/Griglia.h"
#include "platform/controls/Lista.h"
#include "platform/controls/ubvBar.h"
#include "platform/db/Db.h"
#include "platform/files/File.h"
#include "platform/ini/Ini.h"
#include "platform/process/Processo.h"
#include "platform/ui/Ui.h"
#include "shell/CompattaLavoro.h"
#include "shell/ModuliEsterni.h"
#include "shell/Programma.h"
#include "shell/TabellaStringhe.h"
#include "shell/forms/FunzioniLavoro.h"
#include "platform/controls/ItemEditor.h"
#include "shell/forms/NavigazioneLavoro.h"
#include "shell/forms/TabDatiGenerali.h"
#include "shell/forms/frmArchivi.h"
#include "shell/forms/frmUBvOptions.h"
#include "shell/modBvMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolBar>

#include <utility>

namespace bv {

namespace {

// The component archives of the Archivi menu, by menu index: caption, code, archive number
// (-1 for the printed list of the archives), shown.
struct VoceArchivio {
    // Menu position. CostruisciMenuComandi fills each gap between consecutive indices with a
    // separator: after 22, entry 24 gets one separator and entry 26 another.
    int indice;
    const char* testo;
    const char* codice;
    // Passed to the archive manager's MostraArchivio. A negative value makes ApriVoceArchivi print
    // the archives of kArchiviStampati instead of opening one.
    int archivio;
    // Entries with false are still created and connected in both submenus, only hidden.
    bool visibile;
};
// One table fills both the maker's submenu and the user's, so an index names the same archive in
// each. ApriVoceArchivi searches it linearly by indice.
constexpr VoceArchivio kArchivi[] = {
    {0, "&Apparecchi ventilati", "VENT", 14, false},
    {1, "&Bruciatori", "BRUC", 2, true},
    {2, "Ca&mini", "CAMS", 18, false},
    {3, "Co&llettori", "COLL", 1, false},
    {4, "&Componenti di centrale", "COMP", 4, false},
    {5, "Componenti per Ruror &46", "CL46", 19, false},
    {6, "C&omponenti vari", "VARI", 16, false},
    {7, "&Generatori", "GEN", 3, true},
    {8, "&Isolanti per tubazioni", "ISOL", 5, true},
    {9, "&Materiali edili", "MATER", 22, true},
    {10, "Pa&nnelli a pavimento", "PANN", 21, true},
    {11, "&Pompe", "POMPE", 6, false},
    {12, "&Radiatori", "RADT", 7, false},
    {13, "Re&frigeratori e Pompe di calore", "REFR", 8, true},
    {14, "&Riduttori di pressione", "RIDPR", 20, false},
    {15, "&Scambiatori", "SCAMB", 9, false},
    {16, "&Strutture edili", "STRUT", 23, true},
    {17, "&Tubazioni", "TUBZ", 17, true},
    {18, "&Unità di trattamento aria", "UTA", 10, false},
    {19, "&Valvole generiche", "VALV", 15, false},
    {20, "Valvole di i&ntercettazione", "VINT", 12, false},
    {21, "Valvole di sicure&zza", "VSIC", 13, false},
    {22, "Vasi di &espansione chiusi", "VASI", 11, false},
    {24, "&Ditte", "DITTE", 0, true},
    {26, "Stampa arc&hivi...", "STAMPA", -1, true},
};
// The archives of the printed list, in this order.
const QList<int> kArchiviStampati{0, 2, 3, 5, 8, 17, 22, 23, 21};

// The building libraries of the "&Librerie" menu, by menu index.
struct VoceLibreria {
    // Menu index, and the number mnuLib_Click, FunctLib and the browser's library choice all pass
    // around. Entries from 20 up go into the window data submenu, and index 6 gets a separator
    // before it.
    int indice;
    const char* testo;
    // Table name handed to frmArchivi::SetArchivio when the library is opened.
    const char* tabella;
    bool visibile;
};
// Kept in menu order. The indices are not contiguous, so lookups go by indice, never by array
// position.
constexpr VoceLibreria kLibrerie[] = {
    {2, "Comp. &finestrati", "Lib_Finestre", true},
    {3, "&Ponti termici (UNI 7357)", "PontiT_7357", true},
    {4, "&Ponti termici (UNI EN ISO 14683)", "PontiT_14683", true},
    {6, "Comuni &Utente", "ComuniU", true},
    {7, "Comuni &Brenvalto", "Comuni", true},
    {8, "Località riferimento &invernale", "LocRiferInv", true},
    {9, "Località riferimento e&stivo", "LocRiferEst", true},
    {20, "&Fattori trasmissione solare", "Lib_Fin_F_trasm", true},
    {21, "Fattori trasmissione &tendaggi ", "Lib_Fin_F_tend", true},
    {22, "&Resistenze schermature solari", "Lib_Fin_R_schermi", true},
    {23, "Resistenze &intercapedini vetri", "Lib_Fin_R_interc", true},
    {24, "Conducibilità &distanziali vetri", "Lib_Fin_K_dist", true},
    {25, "Conducibilità &ponti termici finestre", "Lib_Fin_K_PT", true},
    {26, "Conducibilità &materiali trasparenti", "Lib_Fin_K_vetri", true},
    {27, "Conducibilità te&lai finestre", "Lib_Fin_U_telai", true},
    {28, "Permea&bilità serramenti", "Lib_Fin_Perm", false},
};

// Linear lookup by menu index. An index not in kLibrerie, such as 5 or 30, gives an empty string,
// and FunctLib takes that as the end of its loop.
QString TabellaLibreria(int indice) {
    for (const VoceLibreria& v : kLibrerie)
        if (v.indice == indice) return QString::fromLatin1(v.tabella);
    return {};
}

// The entries of the left-bar popups: caption and node key.
struct VocePopup {
    // Caption of the popup entry; nodo is the key written into the popup's tag when the entry is
    // triggered.
    const char* testo;
    const char* nodo;
};

// The text of the string table when it has that number, else the caption given.
void Caption(const TabellaStringhe& tabella, QAction* azione, int numero, const QString& coda = {}) {
    // A null action, or a number the table does not translate, leaves the current text as it is.
    // The suffix is appended only to a translated text.
    if (!azione) return;
    if (auto t = tabella.traduzione(numero)) azione->setText(*t + coda);
}

// Help topic of the job window itself.
const QString kCodiceGuida = QStringLiteral("1");

} // namespace

// The "tag" dynamic property is a mailbox. An entry's handler writes the choice made in a
// popped-up menu, and the code that popped it reads it back once the menu closes. A null menu
// reads as an empty string.
QString frmBvJob::Tag(const QMenu* menu) { return menu ? menu->property("tag").toString() : QString(); }
// A null menu is ignored, so callers need not check the popups exist.
void frmBvJob::ImpostaTag(QMenu* menu, const QString& tag) {
    if (menu) menu->setProperty("tag", tag);
}

// The action is parented to the window rather than the menu, and its object name is the key that
// the later Azione lookups in this file use.
QAction* frmBvJob::VoceMenu(QMenu* menu, const QString& nome, const QString& testo) {
    auto* a = new QAction(testo, this);
    a->setObjectName(nome);
    menu->addAction(a);
    return a;
}

// When the EseguiMenu hook is set it replaces the blocking QMenu::exec. Every caller here ignores
// the returned action and reads the menu's tag instead, so only the handlers fired during the call
// matter.
QAction* frmBvJob::MostraMenu(QMenu* menu, const QPoint& punto) {
    if (EseguiMenu) return EseguiMenu(menu, punto);
    return menu->exec(punto);
}

// Builds the Archivi, Finestra and Help menus, the three left-bar popups and the F1 action. It
// then installs the default hooks for opening a link, sending mail and editing the studio data,
// and ends by applying the translated captions through LangLoad.
void frmBvJob::CostruisciMenuComandi() {
    // Archivi: the component archives of the maker and of the user, the building libraries.
    mnuArchivi = menuBar()->addMenu(QStringLiteral("A&rchivi"));
    mnuArchivi->setObjectName(QStringLiteral("mnuArchivi"));
    mnuArcBv = mnuArchivi->addMenu(QStringLiteral("Archivi &Brenvalto"));
    mnuArcBv->setObjectName(QStringLiteral("mnuArcBv"));
    mnuArcUs = mnuArchivi->addMenu(QStringLiteral("Archivi &Utente"));
    mnuArcUs->setObjectName(QStringLiteral("mnuArcUs"));
    // Both submenus get the same entries. Only the object name prefix (mnuArcBv5 against
    // mnuArcUs5) and the slot the lambda calls differ.
    for (QMenu* menu : {mnuArcBv, mnuArcUs}) {
        const bool utente = menu == mnuArcUs;
        int prossimo = 0;
        for (const VoceArchivio& v : kArchivi) {
            // Separators fill the missing indices. prossimo ends one past the last entry added, so
            // index 0 gets none and only real gaps produce separators.
            for (; prossimo < v.indice; ++prossimo) menu->addSeparator();
            QAction* a = VoceMenu(menu, (utente ? QStringLiteral("mnuArcUs%1") : QStringLiteral("mnuArcBv%1")).arg(v.indice),
                                  QString::fromUtf8(v.testo));
            a->setData(QString::fromLatin1(v.codice));
            a->setVisible(v.visibile);
            const int indice = v.indice;
            // utente and indice are captured by value, so each action keeps its own entry after
            // the loop variable changes.
            connect(a, &QAction::triggered, this, [this, utente, indice] {
                if (utente) mnuArcUs_Click(indice);
                else mnuArcBv_Click(indice);
            });
            prossimo = v.indice + 1;
        }
    }
    mnuArchivi->addSeparator();
    mnu410 = mnuArchivi->addMenu(QStringLiteral("&Librerie"));
    mnu410->setObjectName(QStringLiteral("mnu410"));
    mnuFin = mnu410->addMenu(QStringLiteral("&Dati per Finestre"));
    mnuFin->setObjectName(QStringLiteral("mnuFin"));
    mnu410->addSeparator();
    for (const VoceLibreria& v : kLibrerie) {
        // Indices 20 and above go into the window data submenu. The rest go straight into
        // Librerie, after mnuFin and its separator.
        QMenu* menu = v.indice >= 20 ? mnuFin : mnu410;
        // A single extra separator in the main Librerie menu, placed before entry 6.
        if (v.indice == 6) mnu410->addSeparator();
        QAction* a = VoceMenu(menu, (v.indice >= 20 ? QStringLiteral("mnuFin%1") : QStringLiteral("mnuLib%1")).arg(v.indice),
                              QString::fromUtf8(v.testo));
        // The data is the integer index, unlike the archive entries whose data is their code
        // string.
        a->setData(v.indice);
        a->setVisible(v.visibile);
        const int indice = v.indice;
        // mnuLib_Click decides whether the click opens the library or only records it as a choice.
        connect(a, &QAction::triggered, this, [this, indice] { mnuLib_Click(indice); });
    }

    // Fi&nestra: present, not shown.
    QMenu* finestra = menuBar()->addMenu(QStringLiteral("Fi&nestra"));
    // The menu exists so LangLoad can caption its actions. Its four arrange entries get no slot,
    // and the whole menu is hidden below.
    finestra->setObjectName(QStringLiteral("mnuFinestra"));
    finestra->menuAction()->setObjectName(QStringLiteral("mnuFinestraMenu"));
    const char* disposizioni[] = {"A&ffianca orizzontalmente", "&Affianca verticalmente", "So&vrapponi", "&Disponi icone"};
    for (int i = 0; i < 4; ++i) VoceMenu(finestra, QStringLiteral("mnuDisponi%1").arg(i), QString::fromUtf8(disposizioni[i]));
    finestra->menuAction()->setVisible(false);

    // Help.
    mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    // Menu index of each manual; mnuHelpInLinea_Click maps the same index to the manual's file.
    struct Manuale { int indice; const char* testo; };
    const Manuale manuali[] = {{1, "&Manuale istruzioni BV 410 / 460"},
                               {2, "&Manuale istruzioni Input &Grafico"},
                               {3, "Manuale istruzioni BV 43&0"},
                               {5, "Manuale istruzioni BV 47&0"},
                               {7, "Manuale istruzioni BV 48&0"}};
    for (const Manuale& m : manuali) {
        // A separator goes before manuals 5 and 7, splitting the manuals into three groups.
        if (m.indice == 5 || m.indice == 7) mnuHelp->addSeparator();
        QAction* a = VoceMenu(mnuHelp, QStringLiteral("mnuHelpInLinea%1").arg(m.indice), QString::fromUtf8(m.testo));
        const int indice = m.indice;
        connect(a, &QAction::triggered, this, [this, indice] { mnuHelpInLinea_Click(indice); });
    }
    // Entry 3 is always hidden. Entry 5 shows only if the Bv470 module's executable exists when
    // the menu is built, and is not checked again later.
    Azione(QStringLiteral("mnuHelpInLinea3"))->setVisible(false);
    Azione(QStringLiteral("mnuHelpInLinea5"))
        ->setVisible(files::EsisteFile(EseguibileModulo(QStringLiteral("Bv470"))));
    mnuHelp->addSeparator();
    connect(VoceMenu(mnuHelp, QStringLiteral("mnuWeb"), QStringLiteral("Collegamento &Web")), &QAction::triggered, this,
            &frmBvJob::mnuWeb_Click);
    connect(VoceMenu(mnuHelp, QStringLiteral("mnuAggiornamenti"), QStringLiteral("Controlla &aggiornamenti")), &QAction::triggered,
            this, &frmBvJob::mnuAggiornamenti_Click);
    connect(VoceMenu(mnuHelp, QStringLiteral("mnuCertificazione"), QStringLiteral("&Certificazione Software")),
            &QAction::triggered, this, &frmBvJob::mnuCertificazione_Click);
    mnuHelp->addSeparator();
    connect(VoceMenu(mnuHelp, QStringLiteral("mnuInfo"), QStringLiteral("&Informazioni su ") + m_app.ProgramName),
            &QAction::triggered, this, &frmBvJob::mnuInfo_Click);

    // The popups of the left bar: each entry writes its node key into the menu's tag.
    const std::pair<QMenu**, std::vector<VocePopup>> popup[] = {
        {&mnuPopComp,
         {{"&Muri", "3.2.2-Pareti"},
          {"&Pavimenti", "3.2.4-Pavimenti"},
          {"&Soffitti", "3.2.6-Soffitti"},
          {"Ponti &termici", "3.4-PontiTer"},
          {"&Finestre", "3.6-Serramenti"}}},
        {&mnuPopEdificio, {{"&Prospetti", "4.2.2-Prospetti"}, {"&Altri dati edificio", "4.2.4-Volumi"}}},
        {&mnuPopLocali, {{"&Locali", "4.6.2-LocaliRisc"}, {"&Zone", "4.6.4-Zone"}}},
    };
    // Same order as the popup table, so the n-th popup gets the n-th name.
    const char* nomiPopup[] = {"mnuPopComp", "mnuPopEdificio", "mnuPopLocali"};
    int n = 0;
    for (const auto& [menu, voci] : popup) {
        *menu = new QMenu(this);
        (*menu)->setObjectName(QString::fromLatin1(nomiPopup[n++]));
        // m and each action are captured by value. The action belongs to the menu, and the menu is
        // a child of the window, so both outlive the connection.
        QMenu* m = *menu;
        for (const VocePopup& v : voci) {
            QAction* a = m->addAction(QString::fromUtf8(v.testo));
            a->setData(QString::fromLatin1(v.nodo));
            // Triggering only stores the node key. PopChoose reads it after MostraMenu returns and
            // acts on it there.
            connect(a, &QAction::triggered, this, [m, a] { ImpostaTag(m, a->data().toString()); });
        }
    }

    // F1 without Shift: the help of the node shown; first in the help menu, its key beside it.
    auto* guida = new QAction(QStringLiteral("&Guida"), this);
    guida->setObjectName(QStringLiteral("mnuGuidaF1"));
    guida->setShortcut(QKeySequence(Qt::Key_F1));
    // The shortcut fires while any widget of this window has focus, not only when the menu bar
    // does.
    guida->setShortcutContext(Qt::WindowShortcut);
    // Added to the window as well as the menu, so F1 works with the Help menu closed.
    addAction(guida);
    // The list is taken before inserting. value(0) is therefore the first manual, and the
    // separator lands between Guida and the manuals. On an empty menu value(0) is null and both
    // are appended.
    const QList<QAction*> vociAiuto = mnuHelp->actions();
    mnuHelp->insertAction(vociAiuto.value(0), guida);
    mnuHelp->insertSeparator(vociAiuto.value(0));
    connect(guida, &QAction::triggered, this, &frmBvJob::HelpContestuale);

    // Default link opener. Tests or embedders can replace the hook before mnuWeb_Click or
    // mnuAggiornamenti_Click run.
    ApriIndirizzo = [](const QUrl& indirizzo) { return QDesktopServices::openUrl(indirizzo); };
    // Default mail sender. It looks for xdg-email on the PATH. Without it, the user is told where
    // the saved job is and false is returned. Otherwise the result is whether AvviaProgramma
    // returned non-zero, with subject and attachment passed as arguments.
    InviaPosta = [](const QString& percorso, const QString& oggetto) {
        const QString posta = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
        if (posta.isEmpty()) {
            ui::Messaggio(QStringLiteral("Nessun programma di posta disponibile.") + QStringLiteral("\r\n") +
                              QStringLiteral("Il lavoro salvato è: ") + percorso,
                          QLatin1Char('!'));
            return false;
        }
        return proc::AvviaProgramma(posta, {QStringLiteral("--subject"), oggetto, QStringLiteral("--attach"), percorso}) != 0;
    };
    // Default studio editor. On OK it writes the edited name and address back into the arguments
    // and saves the settings. On cancel it returns false and leaves the arguments untouched.
    DialogoStudio = [this](QString& nome, QString& indirizzo) {
        QDialog d(this);
        d.setWindowTitle(QStringLiteral("Dati Studio"));
        auto* f = new QFormLayout(&d);
        // The studio's own data, kept in the settings for every job; where a job may hold a
        // studio of its own, the name and address shown are the job's.
        const bool libero = m_app.StudioLibero;
        // When each job has its own studio, the job's name and address fill the fields; otherwise
        // the fields show the settings' values and the job's are ignored.
        auto* txtNome = new QLineEdit(libero ? nome : m_app.StudioNome, &d);
        auto* txtIndirizzo = new QLineEdit(libero ? indirizzo : m_app.StudioIndirizzo, &d);
        // The number always comes from the settings, whichever mode is chosen.
        auto* txtNumero = new QLineEdit(m_app.StudioNumero, &d);
        auto* chkLibero = new QCheckBox(QStringLiteral("Studio diverso per ogni lavoro"), &d);
        chkLibero->setChecked(libero);
        // The job keeps the name and address in fields of 255 characters.
        for (QLineEdit* campo : {txtNome, txtIndirizzo, txtNumero}) campo->setMaxLength(255);
        txtNome->setMinimumWidth(320);
        f->addRow(QStringLiteral("Studio"), txtNome);
        f->addRow(QStringLiteral("Indirizzo"), txtIndirizzo);
        f->addRow(QStringLiteral("Numero"), txtNumero);
        // An empty label keeps the checkbox aligned with the fields.
        f->addRow(QString(), chkLibero);
        auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
        // Only Cancel is relabelled; OK keeps its default text.
        pulsanti->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Annulla"));
        f->addRow(pulsanti);
        connect(pulsanti, &QDialogButtonBox::accepted, &d, &QDialog::accept);
        connect(pulsanti, &QDialogButtonBox::rejected, &d, &QDialog::reject);
        // Focus is given before exec, so the dialog opens with the name field active.
        txtNome->setFocus();
        if (d.exec() != QDialog::Accepted) return false;
        nome = txtNome->text();
        indirizzo = txtIndirizzo->text();
        // Kept at once, for the next jobs and the next start.
        m_app.StudioLibero = chkLibero->isChecked();
        // With a shared studio, the new name and address also become the settings' values. With a
        // studio per job, the settings keep their old values and only the caller receives the new
        // text.
        if (!m_app.StudioLibero) {
            m_app.StudioNome = nome;
            m_app.StudioIndirizzo = indirizzo;
        }
        m_app.StudioNumero = txtNumero->text();
        // Written at once, so the change survives even if the job is later not saved.
        m_app.ScriviFileINI(false);
        return true;
    };
    LangLoad();
}

// Reapplies captions and tool tips from the string table. Every lookup tolerates a missing action
// or menu, so a second run only overwrites texts.
void frmBvJob::LangLoad() {
    // The toolbar buttons: description and tool tip.
    const std::pair<const char*, int> pulsanti[] = {{"Exit", 102}, {"New", 104}, {"Open", 106},
                                                    {"Save", 108}, {"Print", 110}, {"Help", 112}};
    // Each button takes its caption from numero and its tool tip from numero + 1: Exit uses 102
    // and 103, Help 112 and 113.
    for (const auto& [chiave, numero] : pulsanti) {
        QAction* a = Azione(QString::fromLatin1(chiave));
        Caption(m_app.Stringhe, a, numero);
        // The tool tip changes only when the translation exists and the action was found.
        if (auto t = m_app.Stringhe.traduzione(numero + 1); t && a) a->setToolTip(*t);
    }
    if (mnuFile) Caption(m_app.Stringhe, mnuFile->menuAction(), 114);
    Caption(m_app.Stringhe, Azione(QStringLiteral("mnuNuovo")), 115);
    Caption(m_app.Stringhe, Azione(QStringLiteral("mnuApri")), 116);
    Caption(m_app.Stringhe, Azione(QStringLiteral("mnuChiudi")), 117);
    Caption(m_app.Stringhe, Azione(QStringLiteral("mnuSalva")), 119);
    Caption(m_app.Stringhe, Azione(QStringLiteral("mnuSalvaNome")), 120);
    if (mnuStampa) Caption(m_app.Stringhe, mnuStampa->menuAction(), 121);
    Caption(m_app.Stringhe, Azione(QStringLiteral("mnuEsci")), 128);
    if (mnuStrumenti) Caption(m_app.Stringhe, mnuStrumenti->menuAction(), 129);
    Caption(m_app.Stringhe, Azione(QStringLiteral("mnuOpzioni")), 130);
    // The Finestra menu's action, named in CostruisciMenuComandi, is captioned even though the
    // menu is hidden.
    Caption(m_app.Stringhe, Azione(QStringLiteral("mnuFinestraMenu")), 131);
    // The four arrange entries take strings 132 to 135 in order.
    for (int i = 0; i < 4; ++i) Caption(m_app.Stringhe, Azione(QStringLiteral("mnuDisponi%1").arg(i)), 132 + i);
    if (mnuHelp) Caption(m_app.Stringhe, mnuHelp->menuAction(), 136);
    Caption(m_app.Stringhe, Azione(QStringLiteral("mnuWeb")), 138);
    // The default caption is set first, so a missing string 140 still shows the current program
    // name. With the string, the translation is followed by a space and the name.
    if (QAction* info = Azione(QStringLiteral("mnuInfo"))) {
        info->setText(QStringLiteral("&Informazioni su ") + m_app.ProgramName);
        Caption(m_app.Stringhe, info, 140, QStringLiteral(" ") + m_app.ProgramName);
    }
}

// An empty m_app.Docs means no job is open. Compaction and the job options menu need one, so both
// are disabled then.
void frmBvJob::GestioneMenu() {
    const bool aperto = !m_app.Docs.isEmpty();
    if (QAction* a = Azione(QStringLiteral("mnuCompatta"))) a->setEnabled(aperto);
    if (mnuOpzioniLavoro) mnuOpzioniLavoro->menuAction()->setEnabled(aperto);
}

// ---- Checks before a command ---------------------------------------------------------------

bool frmBvJob::VerificaDatiGenerali(bool comune) {
    // Every command that reads the job calls this first. No connection, or a failed save of the
    // general data tab, stops the command, with the save's message shown. Update is raised only if
    // the data had changed. With comune, the municipality check must pass too.
    if (!m_doc.Conn()) return false;
    const bool cambiati = m_doc.JobDataUpd;
    QString messaggio;
    if (!DatiGenerali()->SaveItem(messaggio)) {
        ui::Messaggio(messaggio, QLatin1Char('x'));
        return false;
    }
    if (cambiati) {
        m_doc.Update = true;
        m_doc.JobDataUpd = false;
    }
    return !comune || DatiGenerali()->CheckComune();
}

// Every calculation goes to the Bv310 module with the job's temporary folder and the same two
// flags. Only the letter differs between callers.
void frmBvJob::AvviaCalcolo(const QString& lettera) {
    AvviaModulo(m_doc.NomeTemp, QStringLiteral("Bv310"), lettera, true, false);
}

// The program's registry opens the named window over this one; nome is the window's code and
// descrizione its title.
void frmBvJob::MostraFinestra(const QString& nome, const QString& descrizione) {
    m_app.Registro.MostraFinestra(nome, descrizione, this);
}

// ---- Left bar and toolbar ------------------------------------------------------------------

QString frmBvJob::PopChoose(QMenu* mnuPop, const QString& vstrButtonKey) {
    // The tag is cleared first, so a popup closed without a choice returns an empty string.
    ImpostaTag(mnuPop, QString());
    QPoint punto = QCursor::pos();
    // The menu opens just right of the bar button with this key. If the bar has no such button, a
    // negative index, it opens at the mouse.
    const int pulsante = ubvBarMenu->IndicePulsante(vstrButtonKey);
    if (pulsante >= 0) {
        const QRect r = ubvBarMenu->GeometriaPulsante(pulsante);
        punto = ubvBarMenu->mapToGlobal(QPoint(r.right() + 1, r.top()));
    }
    MostraMenu(mnuPop, punto);
    return Tag(mnuPop);
}

// Every key first saves the general data and checks the municipality; a failed check ignores the
// click entirely.
void frmBvJob::BarraSinistra_Click(const QString& chiave) {
    if (!VerificaDatiGenerali(true)) return;
    // Without a navigator, node keys are ignored, while module and print keys still run.
    auto nodo = [this](const QString& k) {
        if (m_nav) m_nav->NodeClick(k);
    };
    if (chiave == QLatin1String("3-Componenti")) {
        const QString scelta = PopChoose(mnuPopComp, chiave);
        // An empty choice means the popup closed without a pick. The two other popups fall through
        // their comparisons in that case.
        if (scelta.isEmpty()) return;
        // Windows run a calculation module instead of opening their node.
        if (scelta == QLatin1String("3.6-Serramenti")) AvviaCalcolo(QStringLiteral("F"));
        else nodo(scelta);
    } else if (chiave == QLatin1String("3.9-LocaliNR")) {
        AvviaCalcolo(QStringLiteral("N"));
    } else if (chiave == QLatin1String("4-420")) {
        nodo(QStringLiteral("3.9-Grafico"));
    } else if (chiave == QLatin1String("4.2-Edificio")) {
        const QString scelta = PopChoose(mnuPopEdificio, chiave);
        if (scelta == QLatin1String("4.2.2-Prospetti")) AvviaCalcolo(QStringLiteral("E"));
        else if (scelta == QLatin1String("4.2.4-Volumi")) AvviaCalcolo(QStringLiteral("V"));
    } else if (chiave == QLatin1String("4.6-Locali")) {
        const QString scelta = PopChoose(mnuPopLocali, chiave);
        if (scelta == QLatin1String("4.6.2-LocaliRisc")) AvviaCalcolo(QStringLiteral("L"));
        else if (scelta == QLatin1String("4.6.4-Zone")) AvviaCalcolo(QStringLiteral("Z"));
    } else if (chiave == QLatin1String("5-Rendimenti")) {
        AvviaCalcolo(QStringLiteral("R"));
    } else if (chiave == QLatin1String("7-410RT")) {
        // Same path as the File print menu, including a second general data check.
        mnuStp_Click(VociStampa::RelazioneTecnica);
    } else if (chiave == QLatin1String("8-470")) {
        // The Bv470 module gets no letter and different flags from the calculation calls.
        AvviaModulo(m_doc.NomeTemp, QStringLiteral("Bv470"), QString(), false, false);
    } else {
        // "-Root", the envelope nodes, "6-480" and any other key: the node of that key.
        nodo(chiave);
    }
}

void frmBvJob::tlbComandi_ButtonClick(const QString& chiave) {
    // Screen point under the toolbar button of that action, so the menu drops down from it.
    // Without the toolbar or the button's widget, the mouse position is used.
    auto sottoPulsante = [this](const QString& k) {
        auto* barra = findChild<QToolBar*>(QStringLiteral("tlbComandi"));
        QWidget* w = barra ? barra->widgetForAction(Azione(k)) : nullptr;
        return w ? w->mapToGlobal(QPoint(0, w->height())) : QCursor::pos();
    };
    // The position in this list is the view number passed to ImpostaVista: ListLarge is 0 and
    // ListReport 3.
    static const QStringList viste{QStringLiteral("ListLarge"), QStringLiteral("ListSmall"), QStringLiteral("ListItem"),
                                   QStringLiteral("ListReport")};
    if (chiave == QLatin1String("Exit")) mnuEsci_Click();
    else if (chiave == QLatin1String("New")) mnuNuovo_Click();
    else if (chiave == QLatin1String("Open")) mnuApri_Click();
    else if (chiave == QLatin1String("Save")) mnuSalva_Click();
    else if (chiave == QLatin1String("Print")) MostraMenu(mnuStampa, sottoPulsante(chiave));
    else if (chiave == QLatin1String("Folder")) TreeToggle();
    else if (chiave == QLatin1String("UpDir")) {
        if (m_nav) m_nav->UpDir();
    } else if (chiave == QLatin1String("BvFile")) {
        // POP puts the Archivi menu in choice mode. A library entry then only records its index
        // here, and FunctLib opens it below. A component archive entry ignores the tag and opens
        // at once, leaving POP, which is not a number and so opens nothing more.
        ImpostaTag(mnuArchivi, QStringLiteral("POP"));
        MostraMenu(mnuArchivi, sottoPulsante(chiave));
        const QString scelta = Tag(mnuArchivi);
        // Cleared at once, so later clicks on the menu bar open libraries directly again.
        ImpostaTag(mnuArchivi, QString());
        bool numero = false;
        const int indice = scelta.toInt(&numero);
        if (numero) FunctLib(indice);
    } else if (chiave == QLatin1String("Help")) {
        HelpContestuale();
    } else if (viste.contains(chiave)) {
        // indexOf gives a qsizetype; the cast fits because the list has four entries.
        lvwJob->ImpostaVista(static_cast<int>(viste.indexOf(chiave)));
    }
}

// ---- File --------------------------------------------------------------------------------

void frmBvJob::mnuStp_Click(int indice) {
    // Every print entry needs the saved general data and a valid municipality first.
    if (!VerificaDatiGenerali(true)) return;
    // Indices other than these three do nothing.
    switch (indice) {
    case VociStampa::StruttureOpache: MostraFinestra(QStringLiteral("frmUStpOpac"), QStringLiteral("Stampa Strutture Opache")); break;
    case VociStampa::RisultatiCalcoli: AvviaCalcolo(QStringLiteral("S")); break;
    case VociStampa::RelazioneTecnica: MostraFinestra(QStringLiteral("frmRT_311"), QStringLiteral("Relazione Tecnica")); break;
    default: break;
    }
}

// Closes the open job, lets the old-job browser pick one, converts it and asks at once for a name
// to save it under.
void frmBvJob::mnuVecchiLavori_Click() {
    // Nothing happens while secondary modules are running.
    if (ModuliSecondariAttivi()) return;
    // Without the old-job browser the open job is not closed for nothing.
    if (!m_app.Registro.ApriVecchiLavori) {
        ui::Messaggio(QStringLiteral("Videata Apertura vecchi lavori, non ancora abilitata!"), QLatin1Char('!'));
        return;
    }
    // Only one job is held, so an open one is closed first. If it is still open afterwards, the
    // browser is not shown.
    if (!m_app.Docs.isEmpty()) ChiudiLavoro();
    if (m_app.Docs.isEmpty()) {
        // Cleared so the browser starts from an empty conversion string.
        mstrConv.clear();
        QString cartella;
        // ApriVecchiLavori is a callable hook. It fills mstrConv and the folder, and returns false
        // when nothing was chosen.
        if (m_app.Registro.ApriVecchiLavori(this, mstrConv, cartella)) {
            // CheckConv opens the converted job; an empty Docs after it means the conversion
            // produced no job.
            m_app.CheckConv(mstrConv, cartella);
            if (!m_app.Docs.isEmpty()) {
                // Marks the general data as changed, so the next check saves it and raises Update.
                m_doc.JobDataUpd = true;
                // Every structure, the ground walls and the windows' glazing, at the job's own
                // outside temperature.
                CambiamentoLavoro convertito{Cambiamento::LavoroConvertito, m_doc};
                // The tab shows a temperature the job does not hold empty: none is passed.
                const QString adottata = DatiGenerali()->txtForm[CampiDatiGenerali::TempEsternaAdottata]->text();
                // A blank field leaves temperatura at its default, so no temperature is forced on
                // the structures. ValNum parses the text only when it is not blank.
                if (!adottata.trimmed().isEmpty()) convertito.temperatura = ValNum(adottata);
                m_doc.Comunica(convertito);
                // Save-as is offered at once; a converted job that is still new afterwards is
                // closed by the next line.
                mnuSalvaNome_Click();
                // A converted job that was not given a name is closed again.
                if (!m_app.Docs.isEmpty() && m_doc.Nuovo) ChiudiLavoro();
            }
        } else {
            // A cancelled browser leaves no conversion string behind.
            mstrConv.clear();
        }
    }
    // Runs on every path past the first two checks, so the menus follow whether a job ended up
    // open.
    GestioneMenu();
}

// Returns true only when the job was saved, its file exists and the mail hook reports success.
bool frmBvJob::mnuMail_Click() {
    if (m_app.Docs.isEmpty() || ModuliSecondariAttivi()) return false;
    bool inviato = false;
    // The question is asked only for unsaved changes or a never-saved job. The save below runs
    // either way.
    if (m_doc.ModificheDaSalvare() || m_doc.Nuovo) {
        if (ui::Domanda(QStringLiteral("Occorre prima salvare il lavoro! Vuoi procedere?"), ui::Pulsanti::OkAnnulla) != ui::Ok) {
            GestioneMenu();
            return false;
        }
    }
    // The outcome is shown whether it succeeded or not.
    const EsitoLavoro esito = m_doc.Salva();
    MostraEsito(esito);
    const bool salvato = esito.riuscito;
    if (salvato) MostraNomeLavoro();
    // The subject is the job description, " - " and the job's caption.
    if (salvato && files::EsisteFile(m_doc.NomeLavoro) && InviaPosta)
        inviato = InviaPosta(m_doc.NomeLavoro, m_app.DescrizioneJob + QStringLiteral(" - ") + m_doc.Caption());
    // Refreshed on every path after the question, including a failed save or send.
    GestioneMenu();
    return inviato;
}

void frmBvJob::mnuEsporta_Click() {
    if (m_app.Docs.isEmpty() || !grdJob) return;
    // The selected node's full tree path becomes the default file name.
    QString nodo = treJob->PercorsoCompleto(treJob->ChiaveSelezionata());
    // Characters not allowed in file names become underscores: a node path A\B:C gives A_B_C.
    for (const QChar c : QStringLiteral("\\/:*?<>|\"")) nodo.replace(c, QLatin1Char('_'));
    ui::OpzioniDialogo o;
    o.titolo = QStringLiteral("Esporta elenco");
    o.estensione = QStringLiteral("xls");
    // The dialog starts in the open job's folder; the barra is added so the node name can be
    // appended directly.
    o.cartella = files::AggiungiBarra(m_app.CartellaLavoroAperto());
    o.nomeFile = o.cartella + nodo;
    o.filtro = QStringLiteral("Microsoft Excel (*.xls)|*.xls|XML (Extensible Markup Language) (*.xml)|*.xml|"
                              "Testo (delimitato da tabulazione) (*.txt)|*.txt");
    // Filters are numbered from 1. The dialog reports the filter picked back in indiceFiltro,
    // which is read below.
    o.indiceFiltro = 1;
    o.proprietario = this;
    QString percorso = ui::DialogoSalva(o);
    if (percorso.isEmpty()) return;
    // Filter 1 gives the spreadsheet format, 3 tab-delimited text, and 2 or any other value XML.
    int formato = ctrl::FormatoXml;
    QString coda = QStringLiteral("xml");
    if (o.indiceFiltro == 1) {
        formato = ctrl::FormatoExcel;
        coda = QStringLiteral("xls");
    } else if (o.indiceFiltro == 3) {
        formato = ctrl::FormatoTesto;
        coda = QStringLiteral("txt");
    }
    // The extension of the chosen format is added to the path, with AggiungiEstensione deciding
    // what happens if one is already there.
    percorso = AggiungiEstensione(percorso, coda);
    // A non-zero result is shown as an error number along with the path, and the question about
    // opening the file is skipped.
    const int errore = ctrl::EsportaGriglia(*grdJob, percorso, formato);
    if (errore != 0) {
        ui::Messaggio(QStringLiteral("Errore ") + QString::number(errore) + QStringLiteral(" nell'esportazione in") +
                          QStringLiteral("\r\n") + percorso,
                      QLatin1Char('x'));
        return;
    }
    if (ui::Domanda(QStringLiteral("Dati esportati nel file : ") + QStringLiteral("\r\n") + percorso + QStringLiteral("\r\n\r\n") +
                        QStringLiteral("Vuoi aprire adesso il file esportato ?"),
                    ui::Pulsanti::OkAnnulla) == ui::Ok)
        ui::ApriDocumento(percorso);
}

// ---- Funzioni ----------------------------------------------------------------------------

void frmBvJob::mnuFunzioni_Click(QAction* voce) {
    // Called with the action triggered in the Funzioni menu; a null action does nothing.
    if (!voce) return;
    // A non-empty tag means the menu was popped up for a choice. The reply is the entry's position
    // among all the menu's actions, separators included: the third action gives 2.
    if (!Tag(mnuFunzioni).isEmpty()) {
        // The node's function menu was popped up: the caller runs the entry chosen.
        ImpostaTag(mnuFunzioni, QString::number(mnuFunzioni->actions().indexOf(voce)));
        return;
    }
    // The action's data holds the navigator's function code.
    QString tag = voce->data().toString();
    // A leading '+' is dropped, so "+X" and "X" run the same function.
    if (tag.startsWith(QLatin1Char('+'))) tag.remove(0, 1);
    // The function runs only with a navigator, a code, and the save check passed.
    if (m_nav && !tag.isEmpty() && m_doc.VerificaSalvataggio()) m_nav->JobFunct(tag);
}

// ---- Strumenti ---------------------------------------------------------------------------

void frmBvJob::mnuOpzioni_Click() {
    // The options dialog is opened in edit mode and runs modally.
    frmUBvOptions opzioni(m_app, this);
    opzioni.OpType = OpModifica;
    opzioni.exec();
    // Focus comes back to the job window after the modal dialog closes.
    activateWindow();
}

// Needs an open job and the studio dialog hook; either missing makes the entry do nothing.
void frmBvJob::mnuStudio_Click() {
    if (m_app.Docs.isEmpty() || !DialogoStudio) return;
    // The job's current name and address seed the dialog.
    QString nome = m_doc.UsrNome();
    QString indirizzo = m_doc.UsrInd();
    // A cancelled dialog changes neither the job nor the settings.
    if (!DialogoStudio(nome, indirizzo)) return;
    // Marks the general data as changed before the new name and address are set.
    m_doc.JobDataUpd = true;
    m_doc.SetUsrNome(nome);
    m_doc.SetUsrInd(indirizzo);
    // Only after the save check passes are the general data shown again and Update raised.
    if (m_doc.VerificaSalvataggio()) {
        // The general data shown again, as after every opening, and told to whoever follows
        // the job.
        m_doc.MostraDatiGenerali();
        m_doc.Update = true;
    }
}

// Setting the default folder is left wholly to the application object.
void frmBvJob::mnuDefDir_Click() { m_app.SetDefDir(this); }

void frmBvJob::mnuCompatta_Click() {
    // Pending general data is saved first, so it reaches the database file before that file is
    // closed.
    if (m_app.Docs.isEmpty() || !VerificaDatiGenerali(false)) return;
    // The job's database sits in its temporary folder under a fixed name.
    const QString database = files::AggiungiBarra(m_doc.NomeTemp) + QStringLiteral("Bv410.mdb");
    CursoreAttesa(true);
    // The connection is closed, so the file is not held open while it is compacted.
    m_doc.ChiudiConnessione();
    const QString errore = CompattaDatabaseLavoro(database);
    // FormActivate runs after compaction whatever its outcome. Success also requires a live
    // connection afterwards.
    m_doc.FormActivate();
    // Marks the general data as changed again after reactivation.
    m_doc.JobDataUpd = true;
    CursoreAttesa(false);
    // An empty error string with a connection is success. Otherwise the error text, if any,
    // follows the failure message.
    if (errore.isEmpty() && m_doc.Conn())
        ui::Messaggio(QStringLiteral("Recupero e compatta terminato correttamente"), QLatin1Char('i'));
    else
        ui::Messaggio(QStringLiteral("Recupero o compatta terminato in modo anomalo") +
                          (errore.isEmpty() ? QString() : QStringLiteral("\r\n") + errore),
                      QLatin1Char('x'));
}

// Opens the solar exposure coefficients window through the registry.
void frmBvJob::mnuEsposizione_Click() {
    MostraFinestra(QStringLiteral("frmS00Esposiz"), QStringLiteral("Coefficienti di esposizione solare"));
}

// Runs when the job options menu opens and enables its entries from the job's stored data.
void frmBvJob::mnuOpzioniLavoro_Apertura() {
    if (m_app.Docs.isEmpty()) return;
    // Saves pending general data so the values read below are current. A failed save does not stop
    // the menu.
    VerificaDatiGenerali(false);
    bool analitiche = false;
    // A value of 1 in either field enables Distribuzione. Any exception while reading counts as
    // neither being 1.
    try {
        analitiche = m_doc.JobData(QStringLiteral("DistrRiscSempl")).toInt() == 1 ||
                     m_doc.JobData(QStringLiteral("DistrAcsSempl")).toInt() == 1;
    } catch (const std::exception&) {
        analitiche = false;
    }
    if (QAction* a = Azione(QStringLiteral("mnuDistribuzione"))) a->setEnabled(analitiche);
    // Enabled only while the winter energy calculation box is ticked on the general data tab.
    if (QAction* a = Azione(QStringLiteral("mnuMaggCond")))
        a->setEnabled(DatiGenerali()->chkTipoCalcolo[TipiCalcolo::EnergiaInvernale]->isChecked());
}

// Opens the analytic distribution losses window through the registry.
void frmBvJob::mnuDistribuzione_Click() {
    MostraFinestra(QStringLiteral("frmQDist"), QStringLiteral("Perdite di distribuzione analitiche"));
}

void frmBvJob::mnuOmbre_Click() {
    // Marks the general data as changed before the listeners are told.
    m_doc.JobDataUpd = true;
    CambiamentoLavoro ombre{Cambiamento::MetodoOmbreCambiato, m_doc};
    // The check mark already shows the new state when the action fires, and that state is what the
    // listeners receive.
    ombre.metodo11300 = Azione(QStringLiteral("mnuOmbre"))->isChecked();
    // Listeners get a callback that sets the check mark back to a given method, captured with this
    // and looking the action up again.
    ombre.ripristinaMetodo = [this](bool metodo11300) {
        if (QAction* voce = Azione(QStringLiteral("mnuOmbre"))) voce->setChecked(metodo11300);
    };
    m_doc.Comunica(ombre);
}

// The option itself is stored elsewhere; here the data is only marked changed and the user warned
// to recalculate.
void frmBvJob::mnuExtraflusso_Click() {
    m_doc.JobDataUpd = true;
    ui::Messaggio(QStringLiteral("Per considerare la variazione fatta occorre ripetere il calcolo dell'energia"), QLatin1Char('!'));
}

// Needs saved general data and a valid municipality first.
void frmBvJob::mnuMaggCond_Click() {
    if (!VerificaDatiGenerali(true)) return;
    // A false result from ApriEditoreLavoro is reported as the window not being enabled.
    if (!ApriEditoreLavoro(m_app, QStringLiteral("frmS00MaggCond"), QString(), this, OpModifica))
        ui::Messaggio(QString::fromUtf8("Videata Maggiorazione conduttività, non ancora abilitata!"), QLatin1Char('!'));
}

// Opens the air change window through the registry.
void frmBvJob::mnuRicambi_Click() {
    MostraFinestra(QStringLiteral("frmS00Ric10339"), QStringLiteral("Ricambio d'aria UNI 10339"));
}

// Runs the Bv310 module with letter P, like the other calculation entries.
void frmBvJob::mnuPonderazione_Click() { AvviaCalcolo(QStringLiteral("P")); }

// ---- Archivi -----------------------------------------------------------------------------

void frmBvJob::mnuArcBv_Click(int indice) { ApriVoceArchivi(indice, true); }

// The user's copy of the archive of the maker's entry with the same index.
void frmBvJob::mnuArcUs_Click(int indice) { ApriVoceArchivi(indice, false); }

// The maker's archives when produttore is true, the user's copy otherwise. An index missing from
// kArchivi does nothing.
void frmBvJob::ApriVoceArchivi(int indice, bool produttore) {
    for (const VoceArchivio& v : kArchivi) {
        if (v.indice != indice) continue;
        // Entry 26 has archivio -1 and prints the archives of kArchiviStampati in that order.
        if (v.archivio < 0) m_app.GestoreArchivi().StampaArchivi(this, kArchiviStampati, produttore);
        else m_app.GestoreArchivi().MostraArchivio(this, v.archivio, produttore);
        return;
    }
}

// Handles a click on any library entry, in the menu bar or in a popped-up Librerie menu.
void frmBvJob::mnuLib_Click(int indice) {
    // A non-empty tag, POP from the toolbar or from FunctLib's browser, means the menu was popped
    // up to choose.
    if (!Tag(mnuArchivi).isEmpty()) {
        // Popped up to choose a library: the choice is recorded, the caller opens it.
        if (indice < 30) ImpostaTag(mnuArchivi, QString::number(indice));
        // In choice mode nothing is opened here.
        return;
    }
    // A direct click opens the library browser.
    FunctLib(indice);
}

// Runs the library browser, moving from one library to another until the user stops choosing.
void frmBvJob::FunctLib(int Index) {
    int indice = Index;
    // Each pass opens a fresh modal browser on one library. Picking another library inside it
    // starts a new pass. An empty or non-numeric choice ends the loop, and so does an index with
    // no table.
    for (;;) {
        const QString tabella = TabellaLibreria(indice);
        if (tabella.isEmpty()) return;
        frmArchivi browser(m_app, this);
        // Pops up the Librerie menu in choice mode. mnuLib_Click stores the picked index in the
        // tag, which is read, cleared again and returned as text. Nothing picked gives POP, which
        // is not a number.
        browser.ScegliLibreria = [this] {
            ImpostaTag(mnuArchivi, QStringLiteral("POP"));
            MostraMenu(mnu410, QCursor::pos());
            const QString scelta = Tag(mnuArchivi);
            ImpostaTag(mnuArchivi, QString());
            return scelta;
        };
        // The browser opens on the table of the current pass.
        browser.SetArchivio(tabella);
        // A tag left set would make library clicks during the browser only record a choice instead
        // of opening.
        ImpostaTag(mnuArchivi, QString());
        // Runs modally; each pass ends here before the choice is read.
        browser.exec();
        // The browser reports the library picked inside it; a non-numeric value ends the loop.
        const QString scelta = browser.LibreriaScelta();
        bool numero = false;
        const int nuovo = scelta.toInt(&numero);
        if (!numero) return;
        indice = nuovo;
    }
}

// ---- Help --------------------------------------------------------------------------------

QString frmBvJob::SitoWeb() const {
    // Reads SitoWeb from the Options section of the settings file, trimmed. An empty value means
    // no site is set.
    const QString sito = ini::LeggiIni(m_app.FileIni(), QStringLiteral("Options"), QStringLiteral("SitoWeb"), QString()).trimmed();
    if (sito.isEmpty()) return {};
    // fromUserInput adds a scheme to a bare host name.
    const QUrl url = QUrl::fromUserInput(sito);
    // Only an http or https address with a host is accepted; anything else counts as no site.
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http")) || url.host().isEmpty())
        return {};
    // The trailing slash is stripped so callers can append paths.
    return url.toString(QUrl::StripTrailingSlash);
}

// Builds the update query from the site and the version numbers.
QString frmBvJob::IndirizzoAggiornamenti(const QString& sito, int maggiore, int minore, int revisione) {
    QString base = sito;
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    // Each version part has two digits with leading zeros: 3, 1, 7 give version=030107. A part
    // above 99 keeps all its digits.
    auto due = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
    return base + QStringLiteral("/liveupdate/update.php") + QStringLiteral("?id=01&version=") + due(maggiore) + due(minore) +
           due(revisione);
}

// Opens the site in the link hook, or explains where to set it.
void frmBvJob::mnuWeb_Click() {
    const QString sito = SitoWeb();
    if (sito.isEmpty()) {
        ui::Messaggio(QStringLiteral("Indirizzo del sito non impostato: inserirlo come SitoWeb nella sezione Options di ") +
                          ini::PercorsoIni(m_app.FileIni()),
                      QLatin1Char('!'));
        return;
    }
    // With no link hook set, the click does nothing.
    if (ApriIndirizzo) ApriIndirizzo(QUrl(sito));
}

// Opens the update page for this version through the same hook.
void frmBvJob::mnuAggiornamenti_Click() {
    const QString sito = SitoWeb();
    if (sito.isEmpty()) {
        ui::Messaggio(QStringLiteral("Indirizzo del sito non impostato: inserirlo come SitoWeb nella sezione Options di ") +
                          ini::PercorsoIni(m_app.FileIni()),
                      QLatin1Char('!'));
        return;
    }
    // The current version constants fill the query.
    if (ApriIndirizzo) ApriIndirizzo(QUrl(IndirizzoAggiornamenti(sito, VersioneMaggiore, VersioneMinore, VersioneRevisione)));
}

// Opens the PDF manual of the menu entry, looked up by its index.
void frmBvJob::mnuHelpInLinea_Click(int indice) {
    // Menu index to manual number: entry 2 opens Bv420.pdf. Indices not listed do nothing.
    static const QHash<int, int> prodotti{{1, 410}, {2, 420}, {3, 430}, {5, 470}, {7, 480}};
    if (!prodotti.contains(indice)) return;
    // PathHelp is joined without a separator, so it must end with one.
    const QString manuale = m_app.PathHelp + QStringLiteral("Bv") + QString::number(prodotti.value(indice)) + QStringLiteral(".pdf");
    // A missing file and a failed open give the same message, showing the path.
    if (!files::EsisteFile(manuale) || !ui::ApriDocumento(manuale))
        ui::Messaggio(QStringLiteral("Manuale non disponibile:") + QStringLiteral("\r\n") + manuale, QLatin1Char('!'));
}

// The certificate PDF is looked up in the images folder, not the help folder.
void frmBvJob::mnuCertificazione_Click() {
    const QString documento = m_app.PathImage + QStringLiteral("CertCTI.pdf");
    if (!files::EsisteFile(documento) || !ui::ApriDocumento(documento))
        ui::Messaggio(QStringLiteral("Documento non disponibile:") + QStringLiteral("\r\n") + documento, QLatin1Char('!'));
}

// Program name and job description on one line, then the version line, then the studio's name,
// address and number from the settings, each on its own line, with blank ones skipped.
QString frmBvJob::TestoInformazioni(const clsBvMain& app) {
    QString testo = app.ProgramName + QLatin1Char(' ') + app.DescrizioneJob + QStringLiteral("\r\n") +
                    QStringLiteral("Versione %1.%2.%3").arg(VersioneMaggiore).arg(VersioneMinore).arg(VersioneRevisione);
    for (const QString& riga : {app.StudioNome, app.StudioIndirizzo, app.StudioNumero})
        if (!riga.trimmed().isEmpty()) testo += QStringLiteral("\r\n") + riga;
    return testo;
}

// Shows the program information, then gives focus back to the job window.
void frmBvJob::mnuInfo_Click() {
    ui::Messaggio(TestoInformazioni(m_app), QLatin1Char('i'));
    activateWindow();
}

// Opens the help topic that fits what the user is looking at.
void frmBvJob::HelpContestuale() {
    const QString guida = m_app.PathHelp + m_app.FileHelp;
    // Any other visible dialog or main window means F1 came from there. A fixed topic opens
    // instead of the node's.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && (qobject_cast<QDialog*>(w) || qobject_cast<QMainWindow*>(w))) {
            ui::ApriGuida(guida, QStringLiteral("4_15.htm"));
            return;
        }
    QString nodo, qualificatore;
    // The selected key is split into node and qualifier; only the node picks the topic.
    clsBvDoc::ParentExtract(treJob->ChiaveSelezionata(), nodo, qualificatore);
    QString lettera;
    // Each of these nodes maps to a letter turned into a topic by ArgomentoHelp; walls, floors and
    // ceilings share one.
    if (nodo == QLatin1String("-Root")) lettera = QStringLiteral("2");
    else if (nodo == QLatin1String("3.2.2-Pareti") || nodo == QLatin1String("3.2.4-Pavimenti") ||
             nodo == QLatin1String("3.2.6-Soffitti"))
        lettera = QStringLiteral("3");
    else if (nodo == QLatin1String("3.4-PontiTer")) lettera = QStringLiteral("4");
    else if (nodo == QLatin1String("3.8-Ombreggiamenti")) lettera = QStringLiteral("6");
    if (!lettera.isEmpty()) {
        ui::ApriGuida(guida, ArgomentoHelp(lettera));
        return;
    }
    // The graphic input node uses its own help file and anchor.
    if (nodo == QLatin1String("3.9-Grafico")) {
        ui::ApriGuida(m_app.PathHelp + QStringLiteral("Bv420.chm"), QStringLiteral("USO_DEL_PROGRAMMA.htm#PAR411"));
        return;
    }
    // Every other node gets the job window's own topic.
    ui::ApriGuida(guida, ArgomentoHelp(kCodiceGuida));
}

// ---- List icons and the grid ---------------------------------------------------------------

IconaCellaElenco frmBvJob::IconaVerifica(const RegistroProgramma& registro, const db::Recordset& riga,
                                         const QString& chiaveColonna) {
    // The verdict is the envelope's to decide: the window only shows it.
    if (!registro.IconaElenco) return {};
    // With the hook set, its icon is returned unchanged for this row and column key.
    return registro.IconaElenco(riga, chiaveColonna);
}

// A column outside the grid is ignored. A refused value is reported and the cell gets the previous
// value back.
void frmBvJob::grdJob_CellaCambiata(int riga, int colonna, const QVariant& valorePrecedente) {
    if (colonna < 0 || colonna >= grdJob->ContaColonne()) return;
    // The changed cell is made current before the check and the message.
    grdJob->setCurrentCell(riga, colonna);
    QString messaggio;
    if (RifiutaCellaGriglia(grdJob->InfoColonna(colonna).chiave, messaggio)) {
        ui::Messaggio(messaggio, QLatin1Char('x'));
        grdJob->CellaRC(riga, colonna).ImpostaValore(valorePrecedente);
    }
}

// Only events 28 and 30 have checks, and every other event is allowed. A refusal shows the message
// and sets cancel.
void frmBvJob::grdJob_Evento(int evento, bool& cancel) {
    QString messaggio;
    bool consentito = true;
    if (evento == 28) consentito = ConsentiGriglia1(messaggio);
    else if (evento == 30) consentito = ConsentiGriglia2(messaggio);
    if (consentito) return;
    ui::Messaggio(messaggio, QLatin1Char('x'));
    cancel = true;
}

// Deletes the selected grid rows. vstrTestaSql is completed with " IN " and the selected keys, so
// it must end where an IN list is valid.
void frmBvJob::EliminaRigheGriglia(const QString& vstrTestaSql) {
    const int selezionate = ctrl::ContaSelezionatiGriglia(*grdJob);
    // No selection, or a negative count, does nothing and asks nothing.
    if (selezionate <= 0) return;
    if (ui::Domanda(QStringLiteral("Verranno eliminate ") + QString::number(selezionate) + QStringLiteral(" righe! Proseguire ?"),
                    ui::Pulsanti::SiNo, QLatin1Char('!')) != ui::Si)
        return;
    int conteggio = 0;
    // The keys are read from column 0 of the selected rows.
    const QVariantList chiavi = ctrl::ChiaviSelezionateGriglia(*grdJob, conteggio, 0, QStringLiteral("\\"));
    db::Istruzione sql(vstrTestaSql + QStringLiteral(" IN "));
    sql.AggiungiElenco(chiavi);
    // The selection count goes to CurrJobExec with the statement and the message title.
    m_app.CurrJobExec(sql, QStringLiteral("Attenzione!"), selezionate);
    // The grid is refreshed and the job marked changed.
    m_doc.RefreshGrid = true;
    m_doc.Update = true;
}

} // namespace bv
