// The item-editor protocol, shell side.
#include "shell/clsBvMain.h"

#include "platform/num/Arrotonda.h"
#include "platform/ui/Ui.h"
#include "shell/clsBvDoc.h"
#include "shell/forms/ItemEditor.h"
#include "shell/modBvMain.h"

#include <QAction>
#include <QLineEdit>

namespace bv {

// The last two parameters are unused. The editor is reparented as a dialog only when its parent
// differs. OpType is set before OpenItem so the item opens in that mode, and exec blocks until the
// editor closes.
void clsBvMain::FormModal(ItemEditor* frmTmp, QWidget* frmParent, long vintOperationType, int, bool) {
    if (!frmTmp) return;
    frmTmp->OpType = vintOperationType;
    if (frmParent && frmTmp->parentWidget() != frmParent) frmTmp->setParent(frmParent, frmTmp->windowFlags() | Qt::Dialog);
    frmTmp->setWindowModality(Qt::ApplicationModal);
    frmTmp->OpenItem();
    frmTmp->exec();
}

void clsBvMain::OpenTableItem(ItemEditor* frm, const QString& vstrSql, ListaPadre* lista) {
    if (!frm) return;
    // The editor stays disabled while ShowItem and the mode setup run, and is enabled again before
    // any focus is set.
    frm->setEnabled(false);
    frm->ShowItem();
    switch (frm->OpType) {
    case OpNuovo:
    case OpNuovoDa:
    case OpCopia:
        if (frm->txtCodice) {
            frm->txtCodice->setReadOnly(false);
            // A new item's code is one more than the number the query returns, rounded by
            // ArrotondaVia and shown with no decimals: a query answering 41 gives "42". With no
            // query or no job connection the field is left as it is.
            if (!vstrSql.isEmpty() && CurrJobConn())
                frm->txtCodice->setText(QString::number(ArrotondaVia(1 + db::LeggiNumero(*CurrJobConn(), vstrSql)), 'f', 0));
        }
        frm->SetUpdated(true);
        break;
    case OpModifica:
        if (frm->txtCodice) frm->txtCodice->setReadOnly(true);
        frm->SetUpdated(false);
        break;
    // Any other operation type locks both the code and the header frame.
    default:
        if (frm->txtCodice) frm->txtCodice->setReadOnly(true);
        if (frm->fraHeader) frm->fraHeader->setEnabled(false);
        frm->SetUpdated(false);
        break;
    }
    frm->setEnabled(true);
    if (frm->isVisible()) {
        const bool nuovo = frm->OpType == OpNuovo || frm->OpType == OpNuovoDa || frm->OpType == OpCopia;
        // A new item focuses the code and a change focuses the description; other operation types
        // focus nothing.
        QLineEdit* campo = nuovo ? frm->txtCodice : (frm->OpType == OpModifica ? frm->txtDescr : nullptr);
        if (campo) campo->setFocus();
    }
    ItemToolEnab(frm, lista);
}

// True when the editor may close: there is no editor, nothing changed, or the save succeeded.
bool clsBvMain::CloseItemGen(ItemEditor* frm) { return !frm || !frm->Updated() || frm->SaveItem(); }

QString clsBvMain::ItemAction(const QString& scelta, ItemEditor* frm, ListaPadre* lista) {
    if (!frm) return scelta;
    static const QStringList navigazione{QStringLiteral("First"), QStringLiteral("Prev"), QStringLiteral("Next"),
                                         QStringLiteral("Last")};
    // With unsaved changes, moving or starting a new or copied item is refused while
    // CampiNonValidi reports bad fields. An empty answer means the command was handled here.
    if (frm->Updated() && (navigazione.contains(scelta) || scelta == QLatin1String("New") || scelta == QLatin1String("Copy")) && frm->CampiNonValidi()) return {};
    // The order of navigazione is NavigaItem's direction: First 0, Prev 1, Next 2, Last 3.
    if (const qsizetype direzione = navigazione.indexOf(scelta); direzione >= 0) {
        NavigaItem(static_cast<int>(direzione), frm, lista);
        return {};
    }
    if (scelta == QLatin1String("Exit")) {
        frm->close();
        return {};
    }
    // Cancel closes only when there are changes, and it clears the changed flag before closing.
    if (scelta == QLatin1String("Cancel")) {
        if (frm->Updated()) {
            frm->SetUpdated(false);
            frm->close();
        }
        return {};
    }
    if (scelta == QLatin1String("New") || scelta == QLatin1String("Copy")) {
        // The current item is saved first; a failed save keeps the editor on it.
        if (!frm->SaveItem()) return {};
        frm->OpType = scelta == QLatin1String("New") ? OpNuovo : OpCopia;
        QString chiave;
        // The selected key is read before NodeAction and selected again after it, so the list
        // comes back on the same row.
        if (lista && lista->ContaRighe() > 0) chiave = lista->ChiaveSelezionata();
        if (clsBvDoc* doc = CurrClsDoc()) doc->NodeAction();
        if (lista && !chiave.isEmpty()) lista->SelezionaChiave(chiave);
        frm->OpenItem();
        return {};
    }
    if (scelta == QLatin1String("Help")) {
        ui::ApriGuida(PathHelp + FileHelp, frm->ArgomentoGuida);
        return {};
    }
    // Commands not handled here are returned to the caller.
    return scelta;
}

void clsBvMain::ItemKeyUp(int& KeyCode, Qt::KeyboardModifiers& Shift, ItemEditor* frm, ListaPadre* lista) {
    // Only Shift, Ctrl and Alt are compared, and each must be the exact combination, so
    // Ctrl+Alt+F4 matches nothing.
    const Qt::KeyboardModifiers stato = Shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    QString comando;
    if (stato == Qt::ShiftModifier) {
        return;
    } else if (stato == Qt::ControlModifier) {
        if (KeyCode == Qt::Key_F4) comando = QStringLiteral("Exit");
    } else if (stato == Qt::AltModifier) {
        switch (KeyCode) {
        case Qt::Key_End: comando = QStringLiteral("Last"); break;
        case Qt::Key_Home: comando = QStringLiteral("First"); break;
        case Qt::Key_Up: comando = QStringLiteral("Prev"); break;
        case Qt::Key_Down: comando = QStringLiteral("Next"); break;
        case Qt::Key_C: comando = QStringLiteral("Copy"); break;
        case Qt::Key_N: comando = QStringLiteral("New"); break;
        default: break;
        }
    } else {
        if (KeyCode == Qt::Key_Escape) comando = QStringLiteral("Cancel");
        else if (KeyCode == Qt::Key_F1) comando = QStringLiteral("Help");
    }
    if (comando.isEmpty()) return;
    ItemAction(comando, frm, lista);
    // The key and modifiers are zeroed only when a command ran.
    KeyCode = 0;
    Shift = Qt::NoModifier;
}

void clsBvMain::ItemToolEnab(ItemEditor* frm, ListaPadre* lista) {
    if (!frm || !frm->tlbItem()) return;
    const bool nuovo = frm->OpType == OpNuovo || frm->OpType == OpNuovoDa || frm->OpType == OpCopia;
    // TagBarra holds the editor's 1-based row in the list: at row 1 of 5 Prev is off, and at row 5
    // of 5 Next is off.
    const int posizione = static_cast<int>(ValNum(frm->TagBarra));
    const int righe = lista ? lista->ContaRighe() : 0;
    if (QAction* a = frm->Pulsante(QStringLiteral("Prev"))) a->setEnabled(!nuovo && posizione > 1);
    if (QAction* a = frm->Pulsante(QStringLiteral("Next"))) a->setEnabled(!nuovo && righe > posizione);
    if (QAction* a = frm->Pulsante(QStringLiteral("Cancel"))) a->setEnabled(frm->Updated());
}

void clsBvMain::NavigaItem(int direzione, ItemEditor* frm, ListaPadre* lista) {
    if (!lista || lista->ContaRighe() <= 0) return;
    const int vecchia = static_cast<int>(ValNum(frm->TagBarra));
    const int n = lista->ContaRighe();
    // Example with 5 rows at row 3: First gives 1, Prev 2, Next 4, Last 5. At row 5, Next stays 5
    // and nothing reloads.
    int nuova = vecchia;
    switch (direzione) {
    case 0: nuova = 1; break;
    case 1: nuova = std::max(vecchia - 1, 1); break;
    case 2: nuova = std::min(vecchia + 1, n); break;
    default: nuova = n; break;
    }
    if (nuova != vecchia) {
        // TagBarra is set before CloseItem and restored if the close is refused, so the editor
        // stays on the old row.
        frm->TagBarra = QString::number(nuova);
        if (frm->CloseItem()) {
            lista->SelezionaRiga(nuova);
            frm->OpenItem();
        } else {
            frm->TagBarra = QString::number(vecchia);
        }
    }
    // Focus goes to the code when it can be typed into, otherwise to the description; a view-only
    // editor takes no focus.
    if (frm->isVisible() && frm->isEnabled() && frm->OpType != OpVisualizza) {
        if (frm->txtCodice && !frm->txtCodice->isReadOnly()) frm->txtCodice->setFocus();
        else if (frm->txtDescr) frm->txtDescr->setFocus();
    }
}

} // namespace bv
