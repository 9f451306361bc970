/*
 * Implements the archive chooser and the text-box helpers built on it. ArchMng sets up a
 * frmSRTArch for one table and runs ArchClean on it. It fills the list through ImpostaArch and
 * opens the dialog modally only when rows exist, then reads Tag to learn whether a row was chosen,
 * with ListViewWhere copying that row's values. ArchTesto turns a popup letter into one of two
 * actions: take the chosen row's first value into the box with InserisciInCasella, or store the
 * box's text with ArchSave. CollegaArchivioTesto and BottoneArchivio route the box's context menu
 * and a button to that same popup.
 */
#include "report/forms/frmSRTArch.h"

#include "platform/controls/Elenchi.h"
#include "platform/controls/Lista.h"
#include "platform/controls/SceltaArchivio.h"
#include "platform/controls/clsCtrl.h"
#include "platform/core/ErroreRun.h"
#include "platform/db/Dati.h"
#include "platform/db/Database.h"
#include "platform/ui/Ui.h"
#include "report/forms/frmRT_311.h"
#include "report/relazione/ArchivioTesti.h"
#include "report/relazione/PagineRelazione.h"
#include "report/relazione/RigaRelazione.h"
#include "shell/clsBvMain.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QFormLayout>
#include <QHeaderView>
#include <QScreen>
#include <QListView>
#include <QTableView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace bv {

frmSRTArch::frmSRTArch(clsBvMain& app, QWidget* parent) : QDialog(parent), m_app(app) {
    setWindowTitle(QStringLiteral("Archivio"));
    setObjectName(QStringLiteral("frmSRTArch"));
    // The first callback closes the dialog with a choice and the second deletes the selected row.
    // The widgets it created are kept in public members so ArchMng and Elimina can reach them.
    const ctrl::ControlliSceltaArchivio c = ctrl::CreaSceltaArchivio(*this, [this] { scelto(); }, [this] { Elimina(); }, false);
    lvwForm = c.lista;
    cmdDel = c.elimina;
    cmdOK = c.ok;
    cmdAnnulla = c.annulla;
    resize(520, 320);
}

// m_arch is set before anything else so that Elimina reloads this same table. The list is emptied
// before the name check, so a table without an SQL name leaves an empty list, which ArchMng then
// reports as an empty archive.
void frmSRTArch::ImpostaArch(const QString& tabella) {
    m_arch = tabella;
    lvwForm->Svuota();
    const QString nome = m_app.conLib.NomeTabellaSql(tabella);
    if (nome.isEmpty()) return;
    try {
        ctrl::clsCtrl riempimento;
        riempimento.RiempiLista(*lvwForm, SqlRigheTabella(m_app.conLib, tabella), &m_app.conLib, QString(),
                                QStringLiteral("x"), std::max(lvwForm->ContaColonne() - 1, 0), QStringLiteral("\\"));
    } catch (const ErroreRun& e) {
        // A read error is reported and not rethrown, so the sorting and selection below still run
        // on the list as it stands.
        ui::Messaggio(QStringLiteral("Errore lettura archivio.\r\n") + e.descrizione(), QLatin1Char('!'));
    }
    // These guards keep an empty list from being sorted or having a selection set.
    if (lvwForm->ContaColonne() > 0) lvwForm->Ordina(0, Qt::AscendingOrder);
    if (lvwForm->ContaElementi() > 0) lvwForm->SelezionaElemento(0);
}

// Visible columns only ever grow, each to its content hint, and the dialog only ever widens.
// Example: sections 150 and 250 with hints 180 and 200 need 430. With a dialog 520 wide and a
// viewport 496 wide, the frame adds 24, giving 454. That is less than 520, so no resize happens.
void frmSRTArch::AllargaAlleColonne() {
    QTableView* vista = lvwForm->VistaDettagli();
    if (!vista) return;
    const QHeaderView* intestazione = vista->horizontalHeader();
    int serve = 0;
    for (int c = 0; c < intestazione->count(); ++c) {
        if (intestazione->isSectionHidden(c)) continue;
        // The cast reaches the public base declaration of sizeHintForColumn, which QTableView
        // overrides as protected. The call still dispatches to the table's own hint.
        const int colonna = std::max(intestazione->sectionSize(c), static_cast<const QAbstractItemView*>(vista)->sizeHintForColumn(c));
        if (colonna != intestazione->sectionSize(c)) vista->setColumnWidth(c, colonna);
        serve += colonna;
    }
    const int attorno = width() - vista->viewport()->width();
    int larghezza = serve + attorno;
    // The width is capped 40 pixels short of the screen's available width.
    if (const QScreen* schermo = screen()) larghezza = std::min(larghezza, schermo->availableGeometry().width() - 40);
    if (larghezza > width()) resize(larghezza, height());
}

void frmSRTArch::scelto() {
    Tag = QStringLiteral("v");
    accept();
}

// This covers Escape and the title-bar close as well as the cancel button, so every close without
// a choice leaves Tag as "x".
void frmSRTArch::reject() {
    Tag = QStringLiteral("x");
    QDialog::reject();
}

void frmSRTArch::Elimina() {
    if (lvwForm->ElementoSelezionato() < 0) return;
    if (ui::Domanda(QStringLiteral("Verrà eliminata una riga! Proseguire ?"), ui::Pulsanti::SiNo, QLatin1Char('!')) != ui::Si)
        return;
    QVariantList valori;
    // The row filter binds the selected row's first six columns (chiavi 5). Whether the delete
    // succeeds or fails, the list is reloaded from the table, which sorts it again and selects row
    // 0.
    const QString errore = EliminaRigaFiltro(m_app.conLib, m_arch, ListViewWhere(*lvwForm, valori, 0, nullptr, 5), {}, false);
    if (!errore.isEmpty())
        ui::Messaggio(QStringLiteral("Errore in cancellazione riga archivio\r\n") + errore, QLatin1Char('!'));
    ImpostaArch(m_arch);
}

// Tag is cleared so that only scelto or reject can set it. The unique_ptr deletes the dialog on
// every return path.
bool ArchMng(clsBvMain& app, const QString& caption, const QString& tabella, QVariantList& valori, QWidget* proprietario) {
    auto f = std::make_unique<frmSRTArch>(app, proprietario);
    f->Tag.clear();
    f->setWindowTitle(caption);
    ctrl::ImpostaColonne(*f->lvwForm, LayoutArchivio(tabella), app.Config, f->fontMetrics().averageCharWidth());
    ArchClean(app.conLib, tabella);
    f->ImpostaArch(tabella);
    if (f->lvwForm->ContaElementi() == 0) {
        ui::Messaggio(QStringLiteral("L'archivio è attualmente vuoto"), QLatin1Char('!'));
        return false;
    }
    f->AllargaAlleColonne();
    f->exec();
    if (f->Tag != QLatin1String("v")) return false;
    // Only the values of the chosen row's columns are wanted here; the returned statement is
    // discarded.
    ListViewWhere(*f->lvwForm, valori, 0, nullptr, 5);
    return true;
}

// Any other widget type gives an empty string, so ArchTesto treats that box as blank.
QString TestoCasella(const QWidget* casella) {
    if (const auto* l = qobject_cast<const QLineEdit*>(casella)) return l->text();
    if (const auto* p = qobject_cast<const QPlainTextEdit*>(casella)) return p->toPlainText();
    if (const auto* t = qobject_cast<const QTextEdit*>(casella)) return t->toPlainText();
    return {};
}

void InserisciInCasella(QWidget* casella, const QString& testo) {
    if (auto* l = qobject_cast<QLineEdit*>(casella)) {
        // Example: with a selection starting at 2 and inserted text "XY", the cursor is put at 4,
        // just after the insertion.
        const int inizio = l->hasSelectedText() ? l->selectionStart() : l->cursorPosition();
        const int lunghezza = l->hasSelectedText() ? static_cast<int>(l->selectedText().size()) : 0;
        l->setText(InsTestoCursore(l->text(), inizio, lunghezza, testo));
        l->setCursorPosition(inizio + static_cast<int>(testo.size()));
        return;
    }
    QTextCursor cursore;
    QString attuale;
    if (auto* p = qobject_cast<QPlainTextEdit*>(casella)) {
        cursore = p->textCursor();
        attuale = p->toPlainText();
    } else if (auto* t = qobject_cast<QTextEdit*>(casella)) {
        cursore = t->textCursor();
        attuale = t->toPlainText();
    } else {
        return;
    }
    const int inizio = cursore.selectionStart();
    const QString nuovo = InsTestoCursore(attuale, inizio, cursore.selectionEnd() - inizio, testo);
    // setPlainText replaces the whole content, so the cursor is not kept and any rich formatting
    // of a QTextEdit does not survive.
    if (auto* p = qobject_cast<QPlainTextEdit*>(casella)) p->setPlainText(nuovo);
    else if (auto* t = qobject_cast<QTextEdit*>(casella)) t->setPlainText(nuovo);
}

void ArchTesto(clsBvMain& app, QWidget* casella, const QString& tabella) {
    if (!casella) return;
    // "S" is enabled only when the trimmed text is not blank. An empty letter from a dismissed
    // popup ends up only refocusing the box.
    ArchTesto(app, casella, tabella, PopupFunz(casella, QStringLiteral("DS"), !TestoCasella(casella).trimmed().isEmpty()));
}

void ArchTesto(clsBvMain& app, QWidget* casella, const QString& tabella, const QString& lettera) {
    if (!casella) return;
    if (lettera == QLatin1String("D")) {
        QVariantList valori;
        // The chooser is owned by the box's window. Only the first column's value is inserted,
        // with a null made into a value by NonNullo.
        if (ArchMng(app, QStringLiteral("Archivio"), tabella, valori, casella->window()))
            InserisciInCasella(casella, valori.isEmpty() ? QString() : db::NonNullo(valori.first(), false).toString());
    } else if (lettera == QLatin1String("S")) {
        // The box's whole text is stored in the archive's "Descrizione" field.
        ArchSave(app.conLib, tabella, {TestoCasella(casella)}, {QStringLiteral("Descrizione")}, 0);
    }
    casella->setFocus();
}

void CollegaArchivioTesto(clsBvMain& app, QWidget* casella, const QString& tabella) {
    if (!casella) return;
    // app is captured by reference and must outlive the box. Using the box as the connection
    // context ends the connection when the box is destroyed.
    casella->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(casella, &QWidget::customContextMenuRequested, casella,
                     [&app, casella, tabella](const QPoint&) { ArchTesto(app, casella, tabella); });
}

QPushButton* BottoneArchivio(clsBvMain& app, QFormLayout* layout, QWidget* casella, const QString& tabella) {
    auto* bottone = new QPushButton(QStringLiteral("Archivio"), layout->parentWidget());
    // The button's name is derived from the box's objectName, so boxes are told apart by their
    // names.
    bottone->setObjectName(QStringLiteral("cmdArchivio_") + casella->objectName());
    layout->addRow(QString(), bottone);
    QObject::connect(bottone, &QPushButton::clicked, casella, [&app, casella, tabella] { ArchTesto(app, casella, tabella); });
    CollegaArchivioTesto(app, casella, tabella);
    return bottone;
}

} // namespace bv
