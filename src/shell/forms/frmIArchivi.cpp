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

frmIArchivi::frmIArchivi(clsBvMain& app, frmArchivi* browser) : ItemEditor(app, browser), m_browser(browser) {
    setObjectName(QStringLiteral("frmIArchivi"));
    setWindowTitle(QStringLiteral("Elemento"));
    ArgomentoGuida = QStringLiteral("ARCHIVI.htm#PAR51");
    auto* l = new QVBoxLayout(this);
    l->addWidget(tlbItem());
    auto* generale = new QGroupBox(QStringLiteral("Generale"), this);
    auto* f = new QFormLayout(generale);
    txtField[0] = new QLineEdit(generale);
    txtField[1] = new QLineEdit(generale);
    txtField[0]->setObjectName(QStringLiteral("txtField0"));
    txtField[1]->setObjectName(QStringLiteral("txtField1"));
    txtField[0]->setMinimumWidth(320);
    f->addRow(QStringLiteral("Descrizione"), txtField[0]);
    f->addRow(QStringLiteral("Valore"), txtField[1]);
    l->addWidget(generale);
    txtDescr = txtField[0];
    for (QLineEdit* campo : txtField)
        connect(campo, &QLineEdit::textEdited, this, [this] {
            if (!m_caricamento && !m_nonModificabile) SetUpdated(true);
        });
}

void frmIArchivi::OpenItem() { m_app.OpenTableItem(this, QString(), Lista); }

void frmIArchivi::ShowItem() {
    m_caricamento = true;
    m_nonModificabile = false;
    ctrl::Lista* lista = m_browser ? m_browser->lvwForm : nullptr;
    const int riga = lista ? lista->ElementoSelezionato() : -1;
    TagBarra = QString::number(riga + 1);
    auto valore = [&](const QString& colonna) { return lista ? ctrl::ValoreColonna(colonna, *lista, riga) : QVariant(); };
    if (OpType == OpNuovo) {
        txtField[0]->setReadOnly(false);
        txtField[0]->clear();
        txtField[1]->clear();
        SetUpdated(true);
    } else {
        txtField[0]->setReadOnly(!(OpType == OpNuovoDa || OpType == OpCopia));
        txtField[0]->setText(valore(QStringLiteral("Descrizione")).toString());
        const QVariant v = valore(QStringLiteral("Val"));
        txtField[1]->setText(v.isNull() ? QString() : FormattaNumero(v.toDouble(), QStringLiteral("0.00")));
        if (OpType == OpModifica || OpType == OpVisualizza) SetUpdated(false);
        // A row delivered with the program is not edited.
        const QVariant upd = valore(QStringLiteral("Upd"));
        if (riga < 0 || upd.isNull() || upd.toDouble() == 0) {
            m_nonModificabile = true;
            SetUpdated(false);
            if (isVisible()) QTimer::singleShot(0, this, [this] { close(); });
        }
    }
    m_caricamento = false;
}

void frmIArchivi::showEvent(QShowEvent* evento) {
    ItemEditor::showEvent(evento);
    if (m_nonModificabile) {
        ui::Messaggio(QStringLiteral("Elemento non modificabile"), QLatin1Char('!'));
        QTimer::singleShot(0, this, [this] { close(); });
    }
}

bool frmIArchivi::SaveItem() {
    if (!Updated() || m_nonModificabile) return true;
    const QString tabella = m_browser ? m_browser->Archivio() : QString();
    const QString errore =
        SalvaElementoLibreria(tabella, OpType, txtField[0]->text(), ValNum(txtField[1]->text()));
    if (!errore.isEmpty()) {
        ui::Messaggio(errore, QLatin1Char('x'));
        return false;
    }
    if (m_browser) m_browser->RefreshGrid = true;
    SetUpdated(false);
    return true;
}

} // namespace bv
