#pragma once
// A run of files written into one folder (ScriviFileSicuro, Scrittura::InSerie) on a thread of
// its own, in the order given, while the caller prepares the next ones: flushing each file to
// disk before its rename is most of its writing, and the caller's work goes on meanwhile.
//
//   ScrittoreInSerie scrittore;
//   for (...) { if (scrittore.Fermato()) break; scrittore.Scrivi(file, dati); }
//   const std::vector<int> numeri = scrittore.Attendi();   // one per file, in order
//
// The caller removes the orphans before the first file and flushes the folder after Attendi,
// as for any run written InSerie. A failure every further file would share (FermaLaSerie: a
// read-only folder, a full disk, a refused folder) stops the run: the files given after the
// refused one are not attempted.

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace bv::files {

class ScrittoreInSerie {
public:
    // Error number of a file not attempted because the run stopped before it.
    static constexpr int NonTentato = -1;

    // inAttesa: how many files given may wait for the thread (their bytes are held meanwhile).
    explicit ScrittoreInSerie(std::size_t inAttesa = 8);
    // Waits for the files given (Attendi).
    ~ScrittoreInSerie();
    ScrittoreInSerie(const ScrittoreInSerie&) = delete;
    ScrittoreInSerie& operator=(const ScrittoreInSerie&) = delete;

    // Gives the next file; waits while inAttesa files wait already.
    void Scrivi(const QString& destinazione, QByteArray dati);
    // Whether a file was refused for a reason every further file would share (FermaLaSerie).
    bool Fermato() const;
    // Waits for every file given: their error numbers in the order given (0 written, an error
    // number of ScriviFileSicuro, NonTentato after a stop). The writer may be given no more files.
    std::vector<int> Attendi();

private:
    struct File {
        QString destinazione;
        QByteArray dati;
    };
    void Lavora();

    const std::size_t m_inAttesa;
    mutable std::mutex m_mutex;
    std::condition_variable m_cambio;
    std::deque<File> m_coda;
    std::vector<int> m_numeri;
    bool m_fine = false;
    bool m_fermato = false;
    std::thread m_thread;
};

} // namespace bv::files
