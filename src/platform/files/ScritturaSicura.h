#pragma once
// Files the user keeps (job files, reports, settings) are never written in place: the new
// content goes to a temporary file in the same folder, is flushed to disk, and only then
// replaces the old file by a rename. A failure at any point leaves the old file as it was
// and removes the temporary file.
//
// Results are error numbers in the classic run-time numbering (platform/core/ErroreRun.h):
// 0 success, err::FileNonTrovato (source missing), err::PercorsoNonTrovato (target folder
// missing), err::PermessoNegato, err::SupportoSolaLettura (a medium mounted read-only),
// err::CartellaSolaLettura (a folder the user may not write in), err::DiscoPieno,
// err::ErroreAccessoPercorso (the target is a folder), err::ErroreIO (anything else).

#include <QByteArray>
#include <QString>

namespace bv::files {

// Copies the file origine over destinazione as described above. When destinazione already
// exists its permissions are kept; when it is a link, the file it points to is replaced.
int SostituisciFileSicuro(const QString& origine, const QString& destinazione);

// How a file is written. Singola: its writer first removes what killed writers of the same
// target left behind (EliminaTemporaneiOrfani, a look through the whole folder) and flushes
// the folder after the rename. InSerie: one of many files written into one folder, whose
// caller removed the orphans of their names once before the first (EliminaParzialiOrfani with
// the names' common start) and flushes the folder once after the last (SincronizzaCartella).
// Either way each file is whole on disk before it replaces the old one.
enum class Scrittura { Singola, InSerie };

// Writes dati as the whole content of destinazione, as described above.
int ScriviFileSicuro(const QString& destinazione, const QByteArray& dati, Scrittura modo = Scrittura::Singola);

// Flushes the folder's entries to disk (after files written InSerie): 0 or an error number.
int SincronizzaCartella(const QString& cartella);

// Writes the whole buffer to an open descriptor, going on after interruptions and short
// writes. False on a write error (errno tells which).
bool ScriviTutto(int fd, const char* dati, qint64 quanti);

// The classic error number for a system error code (errno).
int NumeroErrore(int codiceSistema);

// The error number for a file that could not be created in cartella: as NumeroErrore, except
// that a refusal (EACCES, EPERM) by a folder the user may not write in is
// err::CartellaSolaLettura, or err::SupportoSolaLettura when its medium is read-only.
int NumeroErroreCreazione(const QString& cartella, int codiceSistema);

// True for the two numbers of a folder or medium that is read-only: waiting does not mend
// them, only another folder does.
bool SolaLettura(int numero);

// True for the numbers every further file of the same folder would get as well: a read-only
// folder or medium, a full disk (or quota), a folder that refuses the user, a folder gone. A run
// of many files stops at the first of them, and says it once.
bool FermaLaSerie(int numero);

// "La cartella <cartella> è di sola lettura", or "… è su un supporto di sola lettura" for
// err::SupportoSolaLettura: the start of what the user is told when a file cannot be written there.
QString TestoCartellaSolaLettura(const QString& cartella, int numero);

// A temporary file reserved beside a target. Write its content through the descriptor, then
// call conferma() to flush it and rename it over the target. Where the file system allows it
// the file has no name until conferma() (an unnamed file of the target's folder, linked under
// a hidden name just before the rename), so that a process killed while writing leaves
// nothing in the user's folder; elsewhere it is a hidden file ".<target>.~<hex>.part" from the
// start. A named temporary file is locked while its writer lives: the next writer of the same
// target removes those whose writer has died (EliminaTemporaneiOrfani). When the object goes
// away unconfirmed, the temporary file is removed.
class FileTemporaneoAccanto {
public:
    explicit FileTemporaneoAccanto(const QString& destinazione, Scrittura modo = Scrittura::Singola);
    ~FileTemporaneoAccanto();
    FileTemporaneoAccanto(const FileTemporaneoAccanto&) = delete;
    FileTemporaneoAccanto& operator=(const FileTemporaneoAccanto&) = delete;

    // 0 when the temporary file was created; else the error number.
    int errore() const { return m_errore; }
    // The temporary file's path; "" while it has no name.
    QString percorso() const { return m_temporaneo; }
    // The target, links resolved.
    QString destinazione() const { return m_destinazione; }
    // The open descriptor of the temporary file (read and write), -1 after conferma().
    int descrittore() const { return m_fd; }
    // Flushes the temporary file, renames it over the target and flushes the folder (InSerie:
    // the caller flushes it).
    int conferma();

private:
    int collegaConNome(int fdCartella, QByteArray& nome);
    QString m_destinazione;
    QString m_cartella;
    QString m_temporaneo;
    int m_fd = -1;
    int m_errore = 0;
    bool m_anonimo = false;
    bool m_confermato = false;
    Scrittura m_modo = Scrittura::Singola;
};

// Removes, from the folder, the temporary files that writers of the target named nome left
// behind when they were killed (".<nome>.~<hex>.part", 1 to 8 lower-case hex digits): a file
// still locked by a living writer stays. Also removes the pieces a killed archiver leaves
// beside them (that name, "." and 6 letters or digits). No other file is touched. Returns how
// many files were removed.
int EliminaTemporaneiOrfani(const QString& cartella, const QString& nome);

// The same for the temporary files of every target whose name begins with prefisso (the
// start-up cleaning of the private folder uses it with the job files' extension).
int EliminaParzialiOrfani(const QString& cartella, const QString& prefisso);

// The same for the temporary files of every job file of the folder: targets "<name>.<estensione>"
// (the extension in any letter case). The start-up cleaning of the folders of the user's jobs.
int EliminaTemporaneiLavori(const QString& cartella, const QString& estensione);

} // namespace bv::files
