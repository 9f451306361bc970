/*
 * Writes files one after another on a background thread. Scrivi queues a destination with its
 * data, waiting while inAttesa files are already queued; the thread writes each with
 * ScriviFileSicuro and records its result number in queue order. After a result for which
 * FermaLaSerie is true, the files still queued are recorded as NonTentato instead of written.
 * Attendi closes the intake, lets the queue drain and returns the numbers.
 */
#include "platform/files/ScrittoreInSerie.h"

#include "platform/core/ErroreRun.h"
#include "platform/files/ScritturaSicura.h"

#include <algorithm>
#include <utility>

namespace bv::files {

ScrittoreInSerie::ScrittoreInSerie(std::size_t inAttesa)
    : m_inAttesa(std::max<std::size_t>(1, inAttesa)), m_thread([this] { Lavora(); }) {}

ScrittoreInSerie::~ScrittoreInSerie() { Attendi(); }

void ScrittoreInSerie::Scrivi(const QString& destinazione, QByteArray dati) {
    std::unique_lock blocco(m_mutex);
    // Once Attendi has run, a file is dropped and no number is recorded for it.
    if (m_fine) return;
    m_cambio.wait(blocco, [this] { return m_coda.size() < m_inAttesa; });
    m_coda.push_back({destinazione, std::move(dati)});
    m_cambio.notify_all();
}

bool ScrittoreInSerie::Fermato() const {
    const std::lock_guard blocco(m_mutex);
    return m_fermato;
}

std::vector<int> ScrittoreInSerie::Attendi() {
    {
        const std::lock_guard blocco(m_mutex);
        m_fine = true;
    }
    m_cambio.notify_all();
    if (m_thread.joinable()) m_thread.join();
    const std::lock_guard blocco(m_mutex);
    return m_numeri;
}

void ScrittoreInSerie::Lavora() {
    std::unique_lock blocco(m_mutex);
    for (;;) {
        m_cambio.wait(blocco, [this] { return m_fine || !m_coda.empty(); });
        // Reached empty only with m_fine set, so every file queued before Attendi is handled
        // first.
        if (m_coda.empty()) return;
        const File file = std::move(m_coda.front());
        m_coda.pop_front();
        m_cambio.notify_all();
        if (m_fermato) {
            m_numeri.push_back(NonTentato);
            continue;
        }
        // The mutex is released during the write so that Scrivi can queue the next files
        // meanwhile.
        blocco.unlock();
        int numero = err::ErroreIO;
        try {
            numero = ScriviFileSicuro(file.destinazione, file.dati, Scrittura::InSerie);
        } catch (...) {
            // Out of memory while naming the file: not written, and the run goes on.
        }
        blocco.lock();
        m_numeri.push_back(numero);
        if (FermaLaSerie(numero)) m_fermato = true;
    }
}

} // namespace bv::files
