/*
 * Builds the two-page options dialog, fills it from the application object, and writes the
 * confirmed values back to it and to the settings file. The constructor runs Costruisci to create
 * and lay out every control, then Carica to copy the application's folders, Y/N flags and language
 * into them. Cartella maps each folder index to the application field it holds, and both Carica
 * and Memorizza go through it. Folder edits set m_cartelleModificate, except while Carica runs
 * under m_caricamento. OK asks for confirmation when folders changed, then calls Memorizza and
 * closes; Annulla closes without writing anything.
 */
#include "shell/forms/frmUBvOptions.h"

#include "platform/files/File.h"
#include "platform/ui/Ui.h"
#include "shell/RegistraEstensione.h"
#include "shell/TabellaStringhe.h"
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
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace bv {

namespace co = CampiOpzioni;

namespace {

// The text of the string table when it has that number, else the window's own.
void Testo(const TabellaStringhe& tabella, int numero, const std::function<void(const QString&)>& imposta) {
    // A string-table entry without a translation leaves the control's built-in Italian text
    // untouched.
    if (auto t = tabella.traduzione(numero)) imposta(*t);
}

// Produces the "Y"/"N" form that Carica compares the application's options with.
QString SiNo(const QCheckBox* casella) { return casella->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"); }

// One tooltip per picOpt icon, in SuggerimentiOpzioni order; Costruisci reads exactly
// picOpt.size() entries from here.
const char* const kSuggerimenti[] = {
    "Selezionando la casella è possibile aprire automaticamente i documenti"
    " esportati in formato RTF con l'applicazione associata (es. Microsoft® Word)",
    "La registrazione dell'estensione del programma serve per poter aprire"
    " i lavori creati dal programma direttamente da Gestione Risorse",
    "Selezionando la casella viene sempre aggiornato l'elenco dei lavori"
    " nella finestra di dialogo Apri lavoro o Salva lavoro",
    "Selezionando la casella viene attivata la finestra di dialogo Apri lavoro"
    " all'avvio dell'applicazione",
    "Selezionando la casella le finestre di dialogo Apri e Salva lavoro"
    " avranno lo stile standard di Windows",
};

} // namespace

frmUBvOptions::frmUBvOptions(clsBvMain& app, QWidget* parent) : QDialog(parent), m_app(app) {
    setObjectName(QStringLiteral("frmUBvOptions"));
    setWindowTitle(QStringLiteral("Opzioni"));
    // Adds the fixed-size hint and removes the title-bar context-help button.
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);
    // Costruisci must run first: Carica writes into the controls it creates.
    Costruisci();
    Carica();
    // layout() is the vertical layout made in Costruisci, so this call needs Costruisci to have
    // run; it makes the dialog take exactly its layout's size.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void frmUBvOptions::Costruisci() {
    auto* principale = new QVBoxLayout(this);
    tabOpzioni = new QTabWidget(this);
    tabOpzioni->setObjectName(QStringLiteral("tabOpzioni"));
    principale->addWidget(tabOpzioni);
    for (size_t i = 0; i < fraPagina.size(); ++i) {
        fraPagina[i] = new QWidget(tabOpzioni);
        fraPagina[i]->setObjectName(QStringLiteral("fraPagina%1").arg(i));
    }
    // Nine labels: the seven folder labels by CampiOpzioni index, then the two page headings at
    // TitoloGenerale and TitoloPercorsi.
    for (size_t i = 0; i < lblForm.size(); ++i) {
        lblForm[i] = new QLabel(this);
        lblForm[i]->setObjectName(QStringLiteral("lblForm%1").arg(i));
    }
    for (size_t i = 0; i < picOpt.size(); ++i) {
        picOpt[i] = new QLabel(this);
        picOpt[i]->setObjectName(QStringLiteral("picOpt%1").arg(i));
        picOpt[i]->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16, 16));
        picOpt[i]->setToolTip(QString::fromUtf8(kSuggerimenti[i]));
    }

    // Page 0: general options.
    QWidget* generale = fraPagina[PagineOpzioni::Generale];
    auto* g0 = new QGridLayout(generale);
    lblForm[co::TitoloGenerale]->setText(QStringLiteral("Generale"));
    g0->addWidget(lblForm[co::TitoloGenerale], 0, 0, 1, 2);
    chkAutoOpen = new QCheckBox(QStringLiteral("Apertura automatica dei documenti esportati"), generale);
    chkAutoRefresh = new QCheckBox(QStringLiteral("Aggiorna automaticamente elenco lavori"), generale);
    chkAutoDlg = new QCheckBox(QStringLiteral("Mostra finestra apertura all'avvio"), generale);
    chkStdOpen = new QCheckBox(QStringLiteral("Finestra di apertura classica"), generale);
    cmdRegistra = new QPushButton(QStringLiteral("&Registra estensione del programma"), generale);
    cboLanguage = new QComboBox(generale);
    cboLanguage->addItems({QStringLiteral("IT Italiano"), QStringLiteral("EN Enghlish"), QString::fromUtf8("FR Français"),
                           QStringLiteral("DE Deutsch"), QStringLiteral("ES Espanol")});
    cboLanguage->setEditable(true);
    auto* fraGriglie = new QGroupBox(generale);
    auto* lg = new QVBoxLayout(fraGriglie);
    chkFullRow = new QCheckBox(QStringLiteral("Griglie con selezione intera riga"), fraGriglie);
    chkGridLines = new QCheckBox(QStringLiteral("Griglie con separatori di righe e colonne"), fraGriglie);
    lg->addWidget(chkFullRow);
    lg->addWidget(chkGridLines);
    namespace so = SuggerimentiOpzioni;
    const std::pair<QWidget*, int> righe[] = {{chkAutoOpen, so::AperturaDocumenti}, {cmdRegistra, so::RegistraEstensione},
                                              {chkAutoRefresh, so::AggiornaElenco}, {chkAutoDlg, so::AperturaAllAvvio},
                                              {chkStdOpen, so::AperturaClassica}};
    // Row 0 holds the heading, so the options start at row 1. With five entries, chkStdOpen ends
    // on row 5, the language box on row 6, the grid group on row 7, and the stretch row is 8.
    int r = 1;
    for (const auto& [controllo, icona] : righe) {
        g0->addWidget(picOpt[static_cast<size_t>(icona)], r, 0);
        g0->addWidget(controllo, r, 1);
        ++r;
    }
    g0->addWidget(cboLanguage, r++, 1);
    g0->addWidget(fraGriglie, r++, 1);
    // The options stay together under their heading, the icons beside them; the page's spare
    // room (the folders page is larger) stays below.
    g0->setColumnStretch(0, 0);
    g0->setColumnStretch(1, 1);
    g0->setRowStretch(r, 1);
    g0->setHorizontalSpacing(8);
    g0->setAlignment(cmdRegistra, Qt::AlignLeft);
    // Leaves 16 pixels of room beyond the button's natural width.
    cmdRegistra->setMinimumWidth(cmdRegistra->sizeHint().width() + 16);
    const std::pair<const char*, QCheckBox*> nomi[] = {{"chkAutoOpen", chkAutoOpen}, {"chkAutoRefresh", chkAutoRefresh},
                                                       {"chkAutoDlg", chkAutoDlg},   {"chkStdOpen", chkStdOpen},
                                                       {"chkFullRow", chkFullRow},   {"chkGridLines", chkGridLines}};
    for (const auto& [nome, casella] : nomi) casella->setObjectName(QString::fromLatin1(nome));
    // These controls are hidden but still loaded by Carica and saved by Memorizza, so their stored
    // values pass through unchanged unless set elsewhere.
    chkAutoRefresh->setVisible(false);
    chkStdOpen->setVisible(false);
    cboLanguage->setVisible(false);
    fraGriglie->setVisible(false);
    // The icons of the two hidden options are hidden with them; the other three stay beside their
    // controls.
    picOpt[so::AggiornaElenco]->setVisible(false);
    picOpt[so::AperturaClassica]->setVisible(false);

    // The two page headings.
    for (QLabel* intestazione : {lblForm[co::TitoloGenerale], lblForm[co::TitoloPercorsi]}) {
        QFont carattere = intestazione->font();
        carattere.setBold(true);
        intestazione->setFont(carattere);
    }

    // Page 1: folders.
    QWidget* percorsi = fraPagina[PagineOpzioni::Percorsi];
    auto* g1 = new QGridLayout(percorsi);
    lblForm[co::TitoloPercorsi]->setText(QStringLiteral("Percorsi"));
    g1->addWidget(lblForm[co::TitoloPercorsi], 0, 0, 1, 2);
    // Seven labels, in CampiOpzioni folder order, one per txtForm entry.
    const char* etichette[] = {"Installazione", "Archivio Brenvalto", "Archivio utente", "File della guida",
                               "Default dei lavori", "File master", "Immagini"};
    for (size_t i = 0; i < txtForm.size(); ++i) {
        lblForm[i]->setText(QString::fromUtf8(etichette[i]));
        txtForm[i] = new QLineEdit(percorsi);
        txtForm[i]->setObjectName(QStringLiteral("txtForm%1").arg(i));
        // Only the jobs folder can be typed in; the others change only through their folder
        // buttons.
        txtForm[i]->setReadOnly(i != co::Lavori);
        txtForm[i]->setMinimumWidth(360);
        cmdForm[i] = new QToolButton(percorsi);
        cmdForm[i]->setText(QStringLiteral("..."));
        // Each folder takes two rows: label over field and button. Folder 0 uses rows 1 and 2,
        // folder 6 uses rows 13 and 14.
        const int riga = 1 + 2 * static_cast<int>(i);
        g1->addWidget(lblForm[i], riga, 0, 1, 2);
        g1->addWidget(txtForm[i], riga + 1, 0);
        g1->addWidget(cmdForm[i], riga + 1, 1);
        // The index is copied into the lambda so each button reports its own folder.
        const int indice = static_cast<int>(i);
        connect(cmdForm[i], &QToolButton::clicked, this, [this, indice] { cmdCartella_Click(indice); });
        // textChanged also fires on setText, so a folder chosen with a button counts as a change;
        // Carica's filling does not, because it sets m_caricamento.
        connect(txtForm[i], &QLineEdit::textChanged, this, [this] {
            if (!m_caricamento) m_cartelleModificate = true;
        });
    }
    tabOpzioni->addTab(generale, QStringLiteral("Generale"));
    tabOpzioni->addTab(percorsi, QStringLiteral("Percorsi"));
    connect(tabOpzioni, &QTabWidget::currentChanged, this, [this] {
        AbilitaTab(tabOpzioni, {fraPagina[PagineOpzioni::Generale], fraPagina[PagineOpzioni::Percorsi]});
    });

    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdAnnulla = new QPushButton(QStringLiteral("&Annulla"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    cmdOK->setDefault(true);
    pulsanti->addWidget(cmdOK);
    pulsanti->addWidget(cmdAnnulla);
    principale->addLayout(pulsanti);
    connect(cmdOK, &QPushButton::clicked, this, &frmUBvOptions::cmdOK_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &frmUBvOptions::cmdAnnulla_Click);
    connect(cmdRegistra, &QPushButton::clicked, this, &frmUBvOptions::cmdRegistra_Click);

    // Texts of the string table.
    Testo(m_app.Stringhe, 11, [this](const QString& t) { setWindowTitle(t); });
    Testo(m_app.Stringhe, 12, [this](const QString& t) { cmdAnnulla->setText(QLatin1Char('&') + t); });
    Testo(m_app.Stringhe, 13, [this](const QString& t) { cmdOK->setText(QLatin1Char('&') + t); });
    Testo(m_app.Stringhe, 14, [this](const QString& t) { tabOpzioni->setTabText(PagineOpzioni::Generale, t); });
    Testo(m_app.Stringhe, 15, [this](const QString& t) { tabOpzioni->setTabText(PagineOpzioni::Percorsi, t); });
    Testo(m_app.Stringhe, 16, [this](const QString& t) { lblForm[co::TitoloPercorsi]->setText(t); });
    // Texts 17 to 22: the labels of the folders from the installation to the master files.
    for (int i = co::Installazione; i <= co::Master; ++i)
        Testo(m_app.Stringhe, 17 + i, [this, i](const QString& t) { lblForm[static_cast<size_t>(i)]->setText(t); });
    Testo(m_app.Stringhe, 23, [this](const QString& t) { chkAutoOpen->setText(t); });
    Testo(m_app.Stringhe, 24, [this](const QString& t) { cmdRegistra->setText(QLatin1Char('&') + t); });
    Testo(m_app.Stringhe, 25, [this](const QString& t) { lblForm[co::TitoloGenerale]->setText(t); });
}

QString* frmUBvOptions::Cartella(int indice) const {
    // The order matches CampiOpzioni, so index 4 (Lavori) gives PathLavori.
    QString* cartelle[] = {&m_app.PathInstall, &m_app.PathArchBV, &m_app.PathArchUS, &m_app.PathHelp,
                           &m_app.PathLavori,  &m_app.PathMaster, &m_app.PathImage};
    // Indices outside 0 to NumeroCartelle-1 give nullptr; callers here stay within that range.
    return indice >= 0 && indice < co::NumeroCartelle ? cartelle[indice] : nullptr;
}

void frmUBvOptions::Carica() {
    m_caricamento = true;
    for (int i = 0; i < co::NumeroCartelle; ++i) txtForm[static_cast<size_t>(i)]->setText(*Cartella(i));
    chkAutoOpen->setChecked(m_app.AutoOpenWord == QLatin1String("Y"));
    chkAutoRefresh->setChecked(m_app.AutoRefresh == QLatin1String("Y"));
    chkAutoDlg->setChecked(m_app.AutoOpenDlg == QLatin1String("Y"));
    chkStdOpen->setChecked(m_app.StdOpenDlg == QLatin1String("Y"));
    chkFullRow->setChecked(m_app.ListFullRow == QLatin1String("Y"));
    chkGridLines->setChecked(m_app.ListGridLines == QLatin1String("Y"));
    cboLanguage->setCurrentIndex(-1);
    for (int i = 0; i < cboLanguage->count(); ++i)
        if (cboLanguage->itemText(i).startsWith(m_app.Lingua.left(2), Qt::CaseInsensitive) && m_app.Lingua.size() >= 2)
            cboLanguage->setCurrentIndex(i);
    // The combo is editable, so a language with no matching item is still shown as typed.
    if (cboLanguage->currentIndex() < 0) cboLanguage->setEditText(m_app.Lingua);
    // Reset after the fields are filled, so a fresh dialog starts with no folder change.
    m_cartelleModificate = false;
    tabOpzioni->setCurrentIndex(PagineOpzioni::Generale);
    AbilitaTab(tabOpzioni, {fraPagina[PagineOpzioni::Generale], fraPagina[PagineOpzioni::Percorsi]});
    m_caricamento = false;
}

void frmUBvOptions::cmdCartella_Click(int indice) {
    if (indice < 0 || indice >= co::NumeroCartelle) return;
    QLineEdit* campo = txtForm[static_cast<size_t>(indice)];
    // The prompt puts the folder's current label text on a second line and starts the chooser at
    // the field's folder.
    const QString scelta = ui::ScegliCartella(
        QStringLiteral("Selezionare il percorso per ") + QStringLiteral("\r\n") + lblForm[static_cast<size_t>(indice)]->text(),
        campo->text(), this);
    // A cancelled choice keeps the folder shown.
    if (scelta.trimmed().isEmpty()) return;
    // Stored in native form with a trailing separator, the same form Memorizza writes.
    campo->setText(files::AggiungiBarra(files::PercorsoNativo(scelta.trimmed())));
}

void frmUBvOptions::Memorizza() {
    for (int i = 0; i < co::NumeroCartelle; ++i) {
        const QString testo = txtForm[static_cast<size_t>(i)]->text().trimmed();
        // An emptied field keeps its folder: every stored folder ends with its separator.
        if (!testo.isEmpty()) *Cartella(i) = files::AggiungiBarra(files::PercorsoNativo(testo));
    }
    m_app.AutoOpenWord = SiNo(chkAutoOpen);
    m_app.AutoRefresh = SiNo(chkAutoRefresh);
    m_app.AutoOpenDlg = SiNo(chkAutoDlg);
    m_app.StdOpenDlg = SiNo(chkStdOpen);
    m_app.ListFullRow = SiNo(chkFullRow);
    m_app.ListGridLines = SiNo(chkGridLines);
    // Only the first two characters are kept: "FR Français" gives "FR"; a blank entry keeps the
    // current language.
    const QString lingua = cboLanguage->currentText().left(2).trimmed();
    if (!lingua.isEmpty()) m_app.Lingua = lingua;
    // The settings file is written at once, so confirmed changes persist even if the program ends
    // abnormally.
    m_app.ScriviFileINI(false);
}

void frmUBvOptions::cmdOK_Click() {
    bool memorizza = true;
    // The question is asked only when a folder field changed; answering No skips Memorizza for
    // every option, but the dialog still closes as accepted.
    if (m_cartelleModificate)
        memorizza = ui::Domanda(QStringLiteral("Le cartelle del programma sono state modificate.") + QStringLiteral("\r\n") +
                                    QStringLiteral("Le nuove cartelle saranno usate da ora in poi; gli archivi già aperti "
                                                   "restano in uso fino al termine del programma.") +
                                    QStringLiteral("\r\n\r\n") + QStringLiteral("Memorizzare le modifiche ?"),
                                ui::Pulsanti::SiNo, QLatin1Char('i')) == ui::Si;
    if (memorizza) Memorizza();
    accept();
}

void frmUBvOptions::cmdAnnulla_Click() { reject(); }

void frmUBvOptions::cmdRegistra_Click() {
    QString programma = m_app.FileIni();
    // For example, "prog.ini" becomes "prog"; the command registered is then the installation
    // folder with its separator plus that name.
    programma.chop(4); // the executable's name: the settings file's without ".ini"
    QString errore;
    // On failure, errore carries the reason shown in the message.
    if (RegistraEstensione(QLatin1Char('.') + m_app.Estensione, files::AggiungiBarra(m_app.PathInstall) + programma,
                           m_app.ProgramName, nullptr, &errore))
        ui::Messaggio(QStringLiteral("Estensione .") + m_app.Estensione + QStringLiteral(" registrata per ") + m_app.ProgramName,
                      QLatin1Char('i'));
    else
        ui::Messaggio(QStringLiteral("Registrazione dell'estensione non riuscita:") + QStringLiteral("\r\n") + errore,
                      QLatin1Char('x'));
}

void frmUBvOptions::keyPressEvent(QKeyEvent* evento) {
    // F1 is consumed here and never reaches QDialog; other keys, such as Esc and Enter, keep the
    // dialog's usual handling.
    if (evento->key() == Qt::Key_F1) {
        evento->accept();
        return;
    }
    QDialog::keyPressEvent(evento);
}

// Every key release is consumed without reaching the base class.
void frmUBvOptions::keyReleaseEvent(QKeyEvent* evento) {
    // No help on F1 here: the keys only do what the controls do with them.
    evento->accept();
}

} // namespace bv
