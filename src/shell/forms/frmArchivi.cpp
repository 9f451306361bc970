/*
 * Builds the library browser and drives it. SetArchivio loads a library's definition, fills the
 * optional index list and then the item list, and sets which bar buttons start enabled. Choosing
 * an index row hands that row's values to CaricaElementi, which fills the items of that family.
 * Selection changes re-run AbilitaPulsanti, which enables New, Change and Delete from the
 * library's mode and the number of selected items. Bar commands go through Funzioni: New and
 * Change open the modal item editor, Delete removes the selected rows, and a set RefreshGrid
 * reloads both lists while keeping the selected rows.
 */
#include "shell/forms/frmArchivi.h"

#include "platform/ui/forms/TastoGuida.h"
#include "platform/controls/Elenchi.h"
#include "platform/controls/Lista.h"
#include "platform/controls/clsCtrl.h"
#include "platform/controls/ubvBar.h"
#include "platform/ui/Ui.h"
#include "shell/GestioneErrore.h"
#include "shell/clsBvMain.h"
#include "platform/controls/ListaPadreElenco.h"
#include "shell/forms/frmIArchivi.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

namespace bv {

namespace {
// Bar positions, in the order the buttons are created in Costruisci.
enum Pulsante { Esci = 0, Librerie = 1, Nuovo = 2, Modifica = 3, Elimina = 4 };
// Width per character that ImpostaColonne uses to size the columns from the layouts.
constexpr int kLarghezzaCarattere = 8;
} // namespace

frmArchivi::frmArchivi(clsBvMain& app, QWidget* parent) : QDialog(parent), m_app(app) {
    setObjectName(QStringLiteral("frmArchivi"));
    setWindowTitle(QStringLiteral("Archivi Edificio"));
    m_ctrl = std::make_unique<ctrl::clsCtrl>();
    Costruisci();
    // Created after Costruisci because it needs lvwForm to exist.
    m_listaPadre = std::make_unique<ListaPadreElenco>(lvwForm);
    // The window takes the job window's state and place.
    if (parent) {
        QWidget* finestra = parent->window();
        // A minimised job window leaves the dialog at its own size.
        if (finestra->isMaximized()) setWindowState(Qt::WindowMaximized);
        else if (!finestra->isMinimized()) setGeometry(finestra->geometry());
    }
}

frmArchivi::~frmArchivi() = default;

void frmArchivi::Costruisci() {
    auto* principale = new QVBoxLayout(this);
    principale->setSpacing(4);
    lblTitolo = new QLabel(this);
    lblTitolo->setObjectName(QStringLiteral("lblTitolo"));
    QFont f = lblTitolo->font();
    f.setBold(true);
    lblTitolo->setFont(f);
    principale->addWidget(lblTitolo);
    lblVuota = new QLabel(this);
    lblVuota->setObjectName(QStringLiteral("lblVuota"));
    lblVuota->setWordWrap(true);
    lblVuota->setVisible(false);
    principale->addWidget(lblVuota);
    auto* corpo = new QHBoxLayout;
    principale->addLayout(corpo, 1);
    ubvBar = new ctrl::ubvBar(Qt::Vertical, this);
    ubvBar->setObjectName(QStringLiteral("ubvBar"));
    ubvBar->setToolTip(QStringLiteral("Funzioni"));
    struct Voce { const char* caption; const char* chiave; const char* icona; };
    const Voce voci[] = {{"Esci", "Exit", "Exit"},          {"Archivi Edificio", "Lib", "Lib"}, {"Nuovo", "New", "New"},
                         {"Modifica", "Upd", "Upd"},        {"Elimina", "Del", "Del"}};
    ubvBar->ImpostaNumeroPulsanti(5);
    for (int i = 0; i < 5; ++i)
        ubvBar->ImpostaPulsante(i, QString::fromLatin1(voci[i].caption), QString(), QString::fromLatin1(voci[i].icona),
                                QString::fromLatin1(voci[i].icona) + QLatin1Char('D'), i, QString::fromLatin1(voci[i].chiave));
    corpo->addWidget(ubvBar);
    auto* elenchi = new QSplitter(Qt::Vertical, this);
    lvwIndice = new ctrl::Lista(elenchi);
    lvwIndice->setObjectName(QStringLiteral("lvwIndice"));
    lvwForm = new ctrl::Lista(elenchi);
    lvwForm->setObjectName(QStringLiteral("lvwForm"));
    // Several items can be selected for Delete, while Change needs exactly one.
    lvwForm->ImpostaSelezioneMultipla(true);
    lvwForm->ImpostaRigaIntera(m_app.ListFullRow == QLatin1String("Y"));
    lvwIndice->ImpostaRigaIntera(true);
    elenchi->setStretchFactor(0, 1);
    elenchi->setStretchFactor(1, 2);
    corpo->addWidget(elenchi, 1);
    resize(760, 520);

    connect(ubvBar, &ctrl::ubvBar::Cliccato, this, &frmArchivi::Funzioni);
    connect(lvwIndice, &ctrl::Lista::ItemClick, this, &frmArchivi::SceltaIndice);
    connect(lvwForm, &ctrl::Lista::ItemClick, this, [this](int) { AbilitaPulsanti(); });
    connect(lvwForm, &ctrl::Lista::DblClick, this, [this] {
        // A double click edits only when Change is enabled, which means a modifiable library with
        // one item selected.
        if (ubvBar->PulsanteAbilitato(Modifica)) Funzioni(QStringLiteral("Upd"));
    });
    connect(lvwForm, &ctrl::Lista::ColumnClick, this, [this](int colonna) { ctrl::OrdinaLista(*lvwForm, colonna); });
}

void frmArchivi::SetArchivio(const QString& archivio) {
    m_libreria = DefinizioneLibreria(archivio);
    // An unmanaged library is reported and its title left unchanged, but the lists are still
    // rebuilt from its definition.
    if (!m_libreria.gestita) ui::Messaggio(QStringLiteral("Archivio non gestito"), QLatin1Char('x'));
    if (m_libreria.gestita) lblTitolo->setText(m_libreria.titolo);
    const QString motivo = MotivoLibreriaVuota(m_libreria);
    lblVuota->setText(motivo);
    // The reason is shown only when there is one and the library is actually empty.
    lblVuota->setVisible(!motivo.isEmpty() && LibreriaVuota(m_libreria));

    lvwIndice->Svuota();
    // The index list is hidden and left unfilled for libraries without an index layout.
    lvwIndice->setVisible(!m_libreria.layoutIndice.isEmpty());
    if (!m_libreria.layoutIndice.isEmpty()) {
        ctrl::ImpostaColonne(*lvwIndice, m_libreria.layoutIndice, m_app.Config, kLarghezzaCarattere);
        EseguiPasso(QStringLiteral("frmArchivi.Archivio"), [&] {
            m_ctrl->RiempiLista(*lvwIndice, SqlIndiceLibreria(m_libreria, m_app.Config), DatabaseIndiceLibreria(m_libreria),
                                QString(), QStringLiteral("k"), 1);
        });
    }
    lvwForm->Svuota();
    ctrl::ImpostaColonne(*lvwForm, m_libreria.layoutElementi, m_app.Config, kLarghezzaCarattere);
    // An empty index row loads the items with no family chosen.
    CaricaElementi({});

    const bool modificabile = m_libreria.modo == ModoLibreria::Modificabile;
    ubvBar->ImpostaPulsanteAbilitato(Nuovo, modificabile);
    // With the item list just reloaded nothing is selected, so Change and Delete start off.
    ubvBar->ImpostaPulsanteAbilitato(Modifica, false);
    ubvBar->ImpostaPulsanteAbilitato(Elimina, false);
}

void frmArchivi::CaricaElementi(const QVariantList& rigaIndice) {
    lvwForm->Svuota();
    const db::Istruzione sql = SqlElementiLibreria(m_libreria, m_app.Config, rigaIndice);
    // When the definition gives no SQL for this family, the list stays empty.
    if (!sql.Sql().isEmpty())
        EseguiPasso(QStringLiteral("frmArchivi.Archivio"), [&] {
            m_ctrl->RiempiLista(*lvwForm, sql, DatabaseLibreria(m_libreria), QString(), QStringLiteral("k"),
                                m_libreria.chiaviElementi);
        });
    AbilitaPulsanti();
}

void frmArchivi::SceltaIndice(int riga) {
    if (riga < 0 || riga >= lvwIndice->ContaElementi()) return;
    QVariantList valori;
    // Every column value of the index row is passed, in order, as the family to load.
    for (int c = 0; c < lvwIndice->ContaColonne(); ++c) valori << lvwIndice->Valore(riga, c);
    CaricaElementi(valori);
}

void frmArchivi::AbilitaPulsanti() {
    const int selezionati = ctrl::ContaSelezionati(*lvwForm);
    const ModoLibreria modo = m_libreria.modo;
    ubvBar->ImpostaPulsanteAbilitato(Nuovo, modo == ModoLibreria::Modificabile);
    ubvBar->ImpostaPulsanteAbilitato(Modifica, modo == ModoLibreria::Modificabile && selezionati == 1);
    // Delete is allowed in any mode except read-only with at least one row selected; Change needs
    // a modifiable library and exactly one row.
    ubvBar->ImpostaPulsanteAbilitato(Elimina, modo != ModoLibreria::SolaLettura && selezionati >= 1);
}

void frmArchivi::Funzioni(const QString& chiave) {
    // Reset before each command; a save or deletion during the command sets it.
    RefreshGrid = false;
    if (chiave == QLatin1String("Exit")) {
        close();
        return;
    }
    if (chiave == QLatin1String("New") || chiave == QLatin1String("Upd")) {
        if (m_libreria.modo != ModoLibreria::Modificabile) return;
        ApriEditore(chiave == QLatin1String("New") ? OpNuovo : OpModifica);
    } else if (chiave == QLatin1String("Del")) {
        if (m_libreria.modo == ModoLibreria::SolaLettura) return;
        EliminaSelezionati();
    } else if (chiave == QLatin1String("Lib")) {
        m_scelta = ScegliLibreria ? ScegliLibreria() : QString();
        // "POP" or an empty answer means nothing was chosen, so the dialog stays open.
        if (!m_scelta.isEmpty() && m_scelta != QLatin1String("POP")) {
            // The job window opens the browser again on the library chosen.
            close();
            return;
        }
    }
    if (RefreshGrid) Ricarica();
}

void frmArchivi::Ricarica() {
    // The index selection is kept only while the list is shown; -1 means there is nothing to
    // restore.
    const int indice = lvwIndice->isVisibleTo(this) ? lvwIndice->ElementoSelezionato() : -1;
    const int elemento = lvwForm->ElementoSelezionato();
    // SetArchivio rebuilds both lists, so the selected rows are read first and restored afterwards
    // only if they are still within the new row counts.
    SetArchivio(m_libreria.archivio);
    if (indice >= 0 && indice < lvwIndice->ContaElementi()) {
        lvwIndice->SelezionaElemento(indice);
        SceltaIndice(indice);
    }
    lvwForm->DeselezionaTutto();
    if (elemento >= 0 && elemento < lvwForm->ContaElementi()) lvwForm->SelezionaElemento(elemento);
    AbilitaPulsanti();
}

void frmArchivi::ApriEditore(long operazione) {
    frmIArchivi editore(m_app, this);
    editore.Lista = m_listaPadre.get();
    FormModal(&editore, this, operazione, 1, false);
}

void frmArchivi::EliminaSelezionati() {
    int selezionati = 0;
    QStringList testi;
    // Takes the first key column of each selected row and puts the number of selected rows in
    // selezionati.
    const QVariantList prime = ctrl::ChiaviSelezionate(*lvwForm, selezionati, 0);
    for (const QVariant& v : prime) testi << v.toString();
    // Nothing is deleted when there is no selection or when ListDel answers an empty statement.
    if (prime.isEmpty() || m_app.ListDel(testi, selezionati).Sql().isEmpty()) return;
    QList<QVariantList> chiavi;
    for (const QVariant& v : prime) chiavi.append({v});
    if (m_libreria.chiaviElementi > 1) {
        int n = 0;
        const QVariantList seconde = ctrl::ChiaviSelezionate(*lvwForm, n, 1);
        // For two-key libraries each row's second key column is appended, pairing the keys by
        // position.
        for (int i = 0; i < chiavi.size() && i < seconde.size(); ++i) chiavi[i].append(seconde[i]);
    }
    // Set before the deletion, so the lists reload even when it reports an error.
    RefreshGrid = true;
    const EsitoEliminazioneLibreria esito = EliminaElementiLibreria(m_libreria, chiavi);
    if (!esito.errore.isEmpty())
        ui::Messaggio(QStringLiteral("Attenzione!") + QStringLiteral("\r\n") + esito.errore, QLatin1Char('x'));
    else if (esito.consegnati > 0)
        ui::Messaggio(QStringLiteral("Attenzione! Non vengono eliminati gli elementi Brenvalto"), QLatin1Char('i'));
}

void frmArchivi::keyPressEvent(QKeyEvent* evento) {
    // When TastoGuida handles the key as help, the key stops here; other keys go to the dialog's
    // default handling.
    if (ui::TastoGuida(evento, [this] { ui::ApriGuida(m_app.PathHelp + m_app.FileHelp, QStringLiteral("ARCHIVI.htm#PAR51")); }))
        return;
    QDialog::keyPressEvent(evento);
}

} // namespace bv
