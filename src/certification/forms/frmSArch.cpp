/*
 * Lists the professionals archive of the user library, hands back the chosen row's id and deletes
 * a row after asking. ImpostaArch fills the list with each item's record key holding the row id.
 * RigaScelta reads that key back, and Elimina uses it to read the stored row, delete it and refill
 * the list. Choosing sets Tag to "v" and accepts; cancelling sets it to "x".
 */
#include "certification/forms/frmSArch.h"

#include "certification/ProfessionistiCert.h"
#include "platform/ui/forms/TastoGuida.h"
#include "platform/controls/Elenchi.h"
#include "platform/controls/ItemEditor.h"
#include "platform/controls/Lista.h"
#include "platform/controls/SceltaArchivio.h"
#include "platform/controls/clsCtrl.h"
#include "platform/core/ErroreRun.h"
#include "platform/ui/Ui.h"

#include <QKeyEvent>
#include <QPushButton>

namespace bv::certificazione {

frmSArch::frmSArch(db::Database& libreria, QWidget* padre) : QDialog(padre), m_libreria(libreria) {
    setObjectName(QStringLiteral("frmSArch"));
    setWindowTitle(QStringLiteral("Archivio"));
    const ctrl::ControlliSceltaArchivio c = ctrl::CreaSceltaArchivio(*this, [this] { scelto(); }, [this] { Elimina(); }, true);
    lvwForm = c.lista;
    cmdDel = c.elimina;
    cmdOK = c.ok;
    cmdAnnulla = c.annulla;
    resize(620, 320);
}

void frmSArch::ImpostaArch(const QString& tabella) {
    m_arch = tabella;
    lvwForm->Svuota();
    try {
        // The row id is the item's record key.
        ctrl::clsCtrl riempimento;
        riempimento.RiempiLista(*lvwForm, SqlArchivioProfessionisti(), &m_libreria, QString(), QStringLiteral("x"), 1,
                                QStringLiteral("\\"));
    } catch (const ErroreRun& e) {
        ui::Messaggio(QStringLiteral("Errore lettura archivio.\r\n") + e.descrizione(), QLatin1Char('!'));
    }
    // Sorting needs a column to sort by. Selecting the first row lets OK return a row without a
    // click.
    if (lvwForm->ContaColonne() > 0) lvwForm->Ordina(0, Qt::AscendingOrder);
    if (lvwForm->ContaElementi() > 0) lvwForm->SelezionaElemento(0);
}

std::optional<qlonglong> frmSArch::RigaScelta() const {
    const int sel = lvwForm->ElementoSelezionato();
    // No selection, or a key that is not a whole number, gives nothing.
    if (sel < 0) return std::nullopt;
    bool ok = false;
    const qlonglong riga = lvwForm->ChiaviRecord(sel).value(0).toLongLong(&ok);
    return ok ? std::optional<qlonglong>(riga) : std::nullopt;
}

void frmSArch::Elimina() {
    const std::optional<qlonglong> riga = RigaScelta();
    if (!riga) return;
    // The person as the row shows it: a row changed since the list was filled is not deleted.
    QString errore;
    // A failed read leaves valori empty, so no column is copied and the error is shown after the
    // question.
    QStringList valori = LeggiRigaArchivio(m_libreria, *riga, &errore).value_or(QStringList());
    const int sel = lvwForm->ElementoSelezionato();
    // Only fields Titolo to Numero whose column the list shows take the text of the selected row.
    for (int i = CampiPersona::Titolo; i <= CampiPersona::Numero && i < valori.size(); ++i)
        if (const int c = lvwForm->IndiceColonna(NomiCampiPersona().at(i)); c >= 0) valori[i] = lvwForm->Testo(sel, c);
    if (ui::Domanda(QStringLiteral("Verrà eliminata una riga! Proseguire ?"), ui::Pulsanti::SiNo, QLatin1Char('!')) != ui::Si)
        return;
    if (errore.isEmpty()) errore = EliminaRigaArchivio(m_libreria, *riga, valori);
    if (!errore.isEmpty())
        ui::Messaggio(QStringLiteral("Errore in cancellazione riga archivio\r\n") + errore, QLatin1Char('!'));
    // The list is refilled whether or not the delete succeeded.
    ImpostaArch(m_arch);
}

void frmSArch::scelto() {
    Tag = QStringLiteral("v");
    hide();
    QDialog::accept();
}

void frmSArch::reject() {
    Tag = QStringLiteral("x");
    QDialog::reject();
}

void frmSArch::keyPressEvent(QKeyEvent* evento) {
    // Other keys, Escape included, go to QDialog; Escape ends in reject and so sets Tag to "x".
    if (ui::TastoGuida(evento, [this] { GuidaProprietario(this); })) return;
    QDialog::keyPressEvent(evento);
}

} // namespace bv::certificazione
