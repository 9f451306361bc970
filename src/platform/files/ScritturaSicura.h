#pragma once
// Files the user keeps (job files, reports, settings) are never written in place: the new
// content goes to a temporary file in the same folder, is flushed to disk, and only then
// replaces the old file by a rename. A failure at any point leaves the old file as it was
// and removes the temporary file.
//
// Results are error numbers in the classic run-time numbering (platform/core/ErroreRun.h):
// 0 success, err::FileNonTrovato (source missing), err::PercorsoNonTrovato (target folder
// missing), err::PermessoNegato, err::DiscoPieno, err::ErroreAccessoPercorso (the target is a
// folder), err::ErroreIO (anything else).

#include <QByteArray>
#include <QString>

namespace bv::files {

// Copies the file origine over destinazione as described above. When destinazione already
// exists its permissions are kept; when it is a link, the file it points to is replaced.
int SostituisciFileSicuro(const QString& origine, const QString& destinazione);

// Writes dati as the whole content of destinazione, as described above.
int ScriviFileSicuro(const QString& destinazione, const QByteArray& dati);

// Writes the whole buffer to an open descriptor, going on after interruptions and short
// writes. False on a write error (errno tells which).
bool ScriviTutto(int fd, const char* dati, qint64 quanti);

// The classic error number for a system error code (errno).
int NumeroErrore(int codiceSistema);

// A temporary file reserved beside a target. Write its content through percorso() (or the
// descriptor), then call conferma() to flush it and rename it over the target. When the
// object goes away unconfirmed, the temporary file is removed.
class FileTemporaneoAccanto {
public:
    explicit FileTemporaneoAccanto(const QString& destinazione);
    ~FileTemporaneoAccanto();
    FileTemporaneoAccanto(const FileTemporaneoAccanto&) = delete;
    FileTemporaneoAccanto& operator=(const FileTemporaneoAccanto&) = delete;

    // 0 when the temporary file was created; else the error number.
    int errore() const { return m_errore; }
    QString percorso() const { return m_temporaneo; }
    // The open descriptor of the temporary file (write-only), -1 after chiudi().
    int descrittore() const { return m_fd; }
    // Closes the descriptor (when another writer will reopen the file by its path).
    void chiudi();
    // Flushes the temporary file, renames it over the target and flushes the folder.
    int conferma();

private:
    QString m_destinazione;
    QString m_temporaneo;
    int m_fd = -1;
    int m_errore = 0;
    bool m_confermato = false;
};

} // namespace bv::files
