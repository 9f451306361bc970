/*
 * Hosts a report row's fields in a dialog with OK and Annulla and writes them to the job as one
 * row. A subclass puts its controls into Corpo and lists its fields in AggiungiCampi; ShowItem
 * fills the controls while m_caricando is set, and Modificato marks only later user edits as
 * changes. SaveItem writes nothing when no change is marked; otherwise it updates the source
 * list's selected row by its key, or inserts a new row, then flags the current document to update
 * and refresh its grid.
 */
#include "report/forms/EditoreRigaRT.h"

#include "platform/controls/Elenchi.h"
#include "platform/controls/Lista.h"
#include "platform/db/Dati.h"
#include "platform/ui/Ui.h"
#include "report/forms/frmRT_311.h"
#include "report/relazione/RigaRelazione.h"
#include "shell/clsBvDoc.h"
#include "shell/clsBvMain.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace bv {

EditoreRigaRT::EditoreRigaRT(clsBvMain& app, const QString& tabella, const QString& chiave, const QString& nome,
                             ctrl::Lista* sorgente, QWidget* parent)
    : EditoreLavoro(app, parent), Tabella(tabella), m_chiave(chiave), m_nome(nome), m_sorgente(sorgente) {
    tlbItem()->hide();
    setWindowTitle(QStringLiteral("Elemento"));
    auto* colonna = new QVBoxLayout(this);
    m_corpo = new QVBoxLayout();
    colonna->addLayout(m_corpo, 1);
    auto* pulsanti = new QHBoxLayout();
    pulsanti->addStretch(1);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setDefault(true);
    cmdAnnulla = new QPushButton(QStringLiteral("&Annulla"), this);
    pulsanti->addWidget(cmdOK);
    pulsanti->addWidget(cmdAnnulla);
    colonna->addLayout(pulsanti);
    connect(cmdOK, &QPushButton::clicked, this, &EditoreRigaRT::Conferma);
    connect(cmdAnnulla, &QPushButton::clicked, this, &EditoreRigaRT::Annulla);
}

void EditoreRigaRT::OpenItem() {
    if (OpType == OpNuovo) setWindowTitle(QStringLiteral("Inserimento nuovo ") + m_nome);
    else if (OpType == OpModifica) setWindowTitle(QStringLiteral("Modifica ") + m_nome);
    // The flag stops Modificato from marking as changes the values ShowItem loads, and
    // SetUpdated(false) then opens the editor unchanged.
    m_caricando = true;
    ShowItem();
    m_caricando = false;
    SetUpdated(false);
}

void EditoreRigaRT::Modificato() {
    if (!m_caricando) SetUpdated(true);
}

void EditoreRigaRT::Conferma() { close(); }

void EditoreRigaRT::Guida() {
    if (!GuidaFinestraRelazione(this)) EditoreLavoro::Guida();
}

void EditoreRigaRT::keyPressEvent(QKeyEvent* evento) {
    // The constructor hides tlbItem, so by default Esc acts as Annulla.
    if (evento->key() == Qt::Key_Escape && evento->modifiers() == Qt::NoModifier && tlbItem()->isHidden()) {
        evento->accept();
        Annulla();
        return;
    }
    EditoreLavoro::keyPressEvent(evento);
}

void EditoreRigaRT::Annulla() {
    // Clearing the flag first makes SaveItem return at once with nothing written.
    SetUpdated(false);
    close();
}

QString EditoreRigaRT::ChiaveSorgente() const {
    if (!m_sorgente) return {};
    // The key is the first key value of the selected row; the result is empty when there is no
    // list, no selection or no key.
    const int riga = m_sorgente->ElementoSelezionato();
    if (riga < 0) return {};
    const QVariantList chiavi = m_sorgente->ChiaviRecord(riga);
    return chiavi.isEmpty() ? QString() : db::TestoValore(chiavi.front());
}

QVariant EditoreRigaRT::ValoreSorgente(const QString& colonna) const {
    if (!m_sorgente || m_sorgente->ElementoSelezionato() < 0) return {};
    return ctrl::ValoreColonna(colonna, *m_sorgente);
}

bool EditoreRigaRT::SaveItem() {
    if (!Updated()) return true;
    // CheckItem answers true for a fault, which refuses the save.
    if (CheckItem()) return false;
    db::Database* lavoro = m_app.CurrJobConn();
    if (!lavoro) return false;
    RigaRelazione riga(Tabella, m_chiave, QVariant());
    AggiungiCampi(riga);
    QString errore;
    if (OpType == OpModifica) {
        const QString chiave = ChiaveSorgente();
        if (chiave.isEmpty()) return false;
        // The key text is converted with toLongLong, so a key that is not a number becomes 0.
        riga.ImpostaChiave(QVariant::fromValue<qlonglong>(chiave.toLongLong()));
        errore = SalvaRiga(*lavoro, riga);
    } else {
        errore = InserisciRiga(*lavoro, riga);
    }
    if (!errore.isEmpty()) {
        ui::Messaggio(QStringLiteral("Errore scrittura dati in ") + Tabella + QStringLiteral("\r\n") + errore, QLatin1Char('x'));
        return false;
    }
    if (clsBvDoc* doc = m_app.CurrClsDoc()) {
        doc->Update = true;
        doc->RefreshGrid = true;
    }
    SetUpdated(false);
    return true;
}

} // namespace bv
