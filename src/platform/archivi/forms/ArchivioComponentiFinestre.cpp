// The windows of the component archives: the archive window and the record chooser.
#include "platform/archivi/ArchivioComponenti.h"

#include "platform/archivi/forms/frmArchivio.h"
#include "platform/ui/Ui.h"

namespace bv::archivi {

// produttore true means the maker's copy, hence !produttore as the user flag. The copy is opened
// before the window, so a failure is shown and kept in m_errore.
void ArchivioComponenti::MostraArchivio(QWidget* proprietario, int archivio, bool produttore) {
    m_errore.clear();
    if (!m_archivi.Archivio(archivio, !produttore)) {
        m_errore = m_archivi.UltimoErrore();
        ui::Messaggio(m_errore, QLatin1Char('x'));
        return;
    }
    frmArchivio finestra(*this, archivio, !produttore, frmArchivio::Gestione, {}, {}, proprietario);
    finestra.exec();
}

bool ArchivioComponenti::ScegliDaArchivio(QWidget* proprietario, int archivio, bool utente, SceltaArchivio& scelta,
                                          const QString& filtroGruppi, const QString& filtroCodici) {
    m_errore.clear();
    // scelta is emptied first, so it is empty on every early return.
    scelta.svuota();
    if (!m_archivi.Archivio(archivio, utente)) {
        m_errore = m_archivi.UltimoErrore();
        ui::Messaggio(m_errore, QLatin1Char('x'));
        return true;
    }
    frmArchivio finestra(*this, archivio, utente, frmArchivio::Scelta, filtroGruppi, filtroCodici, proprietario);
    // True means no record was taken: the copy did not open, the window was cancelled, or no code
    // was chosen. Otherwise the result is the negation of LeggiScelta's result.
    if (finestra.exec() != QDialog::Accepted || finestra.CodiceScelto() < 1) return true;
    return !LeggiScelta(archivio, utente, finestra.CodiceScelto(), scelta);
}

} // namespace bv::archivi
