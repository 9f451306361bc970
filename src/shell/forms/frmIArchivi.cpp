/*
 * Edits one row of the browser's selected window-data table: a description and a numeric value,
 * read from the browser list's selected row and saved back through the library layer. ShowItem
 * fills the two fields according to OpType and decides whether the row may be changed; if it may
 * not, showEvent (or ShowItem itself when already visible) warns and closes the editor. Edits by
 * the user set the updated state through the textEdited connection, and SaveItem writes only when
 * that state is set. m_caricamento and m_nonModificabile are shared by these methods to keep
 * loading and read-only rows from counting as edits.
 */
#include "shell/forms/frmIArchivi.h"

#include "platform/controls/Elenchi.h"
#include "platform/controls/Lista.h"
#include "platform/num/Formato.h"
#include "platform/ui/Ui.h"
#include "shell/LibrerieEdificio.h"
#include "shell/clsBvMain.h"
#include "shell/forms/frmArchivi.h"
#include "shell/modBvMain.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace bv {

namespace ce = CampiElementoArchivio;

frmIArchivi::frmIArchivi(clsBvMain& app, frmArchivi* browser) : EditoreLavoro(app, browser), m_browser(browser) {
    setObjectName(QStringLiteral("frmIArchivi"));
    setWindowTitle(QStringLiteral("Elemento"));
    ArgomentoGuida = QStringLiteral("ARCHIVI.htm#PAR51");
    auto* l = new QVBoxLayout(this);
    l->addWidget(tlbItem());
    auto* generale = new QGroupBox(QStringLiteral("Generale"), this);
    auto* f = new QFormLayout(generale);
    txtField[ce::Descrizione] = new QLineEdit(generale);
    txtField[ce::Valore] = new QLineEdit(generale);
    txtField[ce::Descrizione]->setObjectName(QStringLiteral("txtField0"));
    txtField[ce::Valore]->setObjectName(QStringLiteral("txtField1"));
    txtField[ce::Descrizione]->setMinimumWidth(320);
    f->addRow(QStringLiteral("Descrizione"), txtField[ce::Descrizione]);
    f->addRow(QStringLiteral("Valore"), txtField[ce::Valore]);
    l->addWidget(generale);
    txtDescr = txtField[ce::Descrizione];
    // textEdited fires only on user typing, not on setText, so ShowItem's filling does not mark
    // the item updated; the m_caricamento check guards any other path that could reach the
    // connection during loading.
    for (QLineEdit* campo : txtField)
        connect(campo, &QLineEdit::textEdited, this, [this] {
            if (!m_caricamento && !m_nonModificabile) SetUpdated(true);
        });
}

// Opens the item editor for the browser's table item, with an empty key and the parent list.
void frmIArchivi::OpenItem() { OpenTableItem(this, QString(), Lista); }

void frmIArchivi::ShowItem() {
    m_caricamento = true;
    m_nonModificabile = false;
    ctrl::Lista* lista = m_browser ? m_browser->lvwForm : nullptr;
    // Without a browser list, riga is -1; the valore lambda then returns a null QVariant for every
    // column.
    const int riga = lista ? lista->ElementoSelezionato() : -1;
    // The bar tag is one-based: row 0 gives "1", and no list gives "0".
    TagBarra = QString::number(riga + 1);
    auto valore = [&](const QString& colonna) { return lista ? ctrl::ValoreColonna(colonna, *lista, riga) : QVariant(); };
    // A new item starts blank and counts as updated at once, so SaveItem writes it even if nothing
    // is typed.
    if (OpType == OpNuovo) {
        txtField[ce::Descrizione]->setReadOnly(false);
        txtField[ce::Descrizione]->clear();
        txtField[ce::Valore]->clear();
        SetUpdated(true);
    } else {
        // The description is the row's key: it is editable only when a new row is made from this
        // one (OpNuovoDa or OpCopia).
        txtField[ce::Descrizione]->setReadOnly(!(OpType == OpNuovoDa || OpType == OpCopia));
        txtField[ce::Descrizione]->setText(valore(QStringLiteral("Descrizione")).toString());
        const QVariant v = valore(QStringLiteral("Val"));
        // A null value shows an empty field; any other value is shown with two decimals, e.g. 3
        // shows as "3.00" in the "0.00" pattern.
        txtField[ce::Valore]->setText(v.isNull() ? QString() : FormattaNumero(v.toDouble(), QStringLiteral("0.00")));
        if (OpType == OpModifica || OpType == OpVisualizza) SetUpdated(false);
        // A row delivered with the program is not edited.
        const QVariant upd = valore(QStringLiteral("Upd"));
        // This check runs for every operation except OpNuovo. Upd of 0, a null Upd or no selected
        // row all make the row unchangeable.
        if (riga < 0 || upd.isNull() || upd.toDouble() == 0) {
            m_nonModificabile = true;
            SetUpdated(false);
            // If the editor is already shown, showEvent will not run again, so the close is queued
            // here; otherwise showEvent handles it.
            if (isVisible()) QTimer::singleShot(0, this, [this] { close(); });
        }
    }
    m_caricamento = false;
}

void frmIArchivi::showEvent(QShowEvent* evento) {
    ItemEditor::showEvent(evento);
    // The close is queued with a zero timer so the show finishes before the window closes, after
    // the message is acknowledged.
    if (m_nonModificabile) {
        ui::Messaggio(QStringLiteral("Elemento non modificabile"), QLatin1Char('!'));
        QTimer::singleShot(0, this, [this] { close(); });
    }
}

bool frmIArchivi::SaveItem() {
    // Nothing to write, or an unchangeable row, counts as a successful save.
    if (!Updated() || m_nonModificabile) return true;
    const QString tabella = m_browser ? m_browser->Archivio() : QString();
    const QString errore =
        SalvaElementoLibreria(tabella, OpType, txtField[ce::Descrizione]->text(), ValNum(txtField[ce::Valore]->text()));
    // A non-empty error string from the library layer means the save failed; false is returned and
    // the updated state stays set.
    if (!errore.isEmpty()) {
        ui::Messaggio(errore, QLatin1Char('x'));
        return false;
    }
    // The browser's RefreshGrid flag is set only after a successful write.
    if (m_browser) m_browser->RefreshGrid = true;
    SetUpdated(false);
    return true;
}

} // namespace bv
