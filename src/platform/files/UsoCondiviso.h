#pragma once
// A file the user keeps that several programs may open at once: two starts of a program on one
// computer, or programs of several users on a shared folder. Three things keep a save of one of
// them from being lost without a word:
//
// - BloccoFile: the mark that the file is open for writing in a program. It is a lock file beside
//   the file (".<name>.lock"), which holds who took it (user, computer, program, process, time)
//   for the message of the others, and a byte-range lock on that lock file, which is what counts:
//   the system releases it when its process ends in any way (a crash, a kill, a computer that
//   leaves the network, through the file server), so a lock file left behind by a dead program
//   is taken over by the next one. The range locked lies beyond the lock file's content (at 1
//   GiB), so a server that enforces byte-range locks (SMB) still lets the others read who holds
//   it. The lock is an open-file-description lock: two openings in one process exclude each
//   other as two processes do, and no other descriptor of the process lets go of it. Where the
//   file system refuses byte-range locks (some network file systems without their lock
//   service), nothing is marked, no lock file stays, and the file is opened as usual: the save's
//   mark below still keeps a save from writing over another's unasked. A lock file is removed
//   only by the program it names (on two mounts whose locks do not meet, the one that wrote it
//   last). In a shared folder that lets each user remove only their own files (mode 1777), a
//   lock file left by another user's program that ended cannot be removed: the lock is then made
//   on the next name (".<name>.lock.1" and on), and whoever takes one of the names looks at the
//   others, so the programs still meet on one lock.
// - SegnoSalvataggio: the mark of a save's last step, the check that the file is still what the
//   program knows and its replacement. A file beside the job (".<name>.salva") that only one
//   program can create (O_CREAT | O_EXCL, made by the file server), naming its holder: it needs
//   no byte-range lock, so it holds on a folder without locks and across mounts whose locks do
//   not meet. It lives for the check and the rename alone; one left by a program that ended is
//   taken over (its process gone on this computer, or held longer than DurataMassimaMs).
// - ImprontaFile: what the file was when the program opened it (size and modification time,
//   and the SHA-256 of its bytes): a save finds a file changed since by another program, and
//   asks before writing over it. A file whose time changed but whose bytes did not (copied back,
//   touched by a synchronising client) is unchanged.
// - StatoScrittura: whether the user may write the file in its folder (a read-only file, a
//   read-only folder or medium): such a file is opened read-only.

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace bv::files {

// Who holds a file, as its lock file says.
struct TitolareFile {
    QString utente;
    QString computer;
    QString programma;
    qint64 processo = 0;
    QDateTime dal;
    // False when the lock file said nothing readable (an older or foreign writer).
    bool Noto() const { return !utente.isEmpty() || !computer.isEmpty(); }
};

class BloccoFile {
public:
    enum class Esito {
        Preso,          // this object holds the file now
        Occupato,       // another program (or another object of this one) holds it: Titolare()
        NonDisponibile, // no lock can be made there (a folder nobody may write in, a file
                        // system without byte-range locks): nothing is held
    };

    BloccoFile() = default;
    ~BloccoFile() { Lascia(); }
    BloccoFile(const BloccoFile&) = delete;
    BloccoFile& operator=(const BloccoFile&) = delete;
    BloccoFile(BloccoFile&& altro) noexcept;
    BloccoFile& operator=(BloccoFile&& altro) noexcept;

    // Takes the file for this program (its name, as the message of the others will say it).
    Esito Prendi(const QString& file, const QString& programma);
    // Who holds the file after Prendi answered Occupato.
    const TitolareFile& Titolare() const { return m_titolare; }
    bool Preso() const { return m_fd >= 0; }
    // The file taken ("" when none).
    const QString& File() const { return m_file; }
    // Lets the file go and removes the lock file.
    void Lascia();

    // The lock file of a file: ".<name>.lock" in its folder.
    static QString FileDelBlocco(const QString& file);

private:
    int m_fd = -1;
    QString m_file;
    QByteArray m_blocco;
    QByteArray m_chiave; // what the lock file says of this program alone
    TitolareFile m_titolare;
};

class SegnoSalvataggio {
public:
    // A mark held longer than this (or seen unchanged for as long) was left by a program that
    // ended: the rename it guards takes a fraction of a second.
    static constexpr int DurataMassimaMs = 60000;

    SegnoSalvataggio() = default;
    ~SegnoSalvataggio() { Lascia(); }
    SegnoSalvataggio(const SegnoSalvataggio&) = delete;
    SegnoSalvataggio& operator=(const SegnoSalvataggio&) = delete;

    // Takes the mark for this program (its name, as the mark says it), waiting while another
    // program's save holds it. False when no mark can be made beside the file: the folder
    // refuses the new file (Errore(): the error number), or every name is taken by marks that
    // programs ended left and this user may not remove (Errore() 0).
    bool Prendi(const QString& file, const QString& programma);
    // Removes the mark (while it is still this program's).
    void Lascia();
    bool Preso() const { return !m_segno.isEmpty(); }
    int Errore() const { return m_errore; }

    // The mark of a file: ".<name>.salva" in its folder.
    static QString FileDelSegno(const QString& file);

private:
    QByteArray m_segno;
    QByteArray m_chiave;
    int m_errore = 0;
};

// "<user> sul computer <computer> (programma <program>, dalle <hh:mm> del <dd/mm/yyyy>)", or "un
// altro programma" when the lock file said nothing.
QString DescriviTitolare(const TitolareFile& titolare);

struct ImprontaFile {
    bool esiste = false;
    qint64 dimensione = -1;
    qint64 modifica = 0; // nanoseconds since the epoch
    QByteArray sha256;   // hexadecimal

    // The fingerprint of the file as it is now (its bytes read once); one that does not exist
    // when the file cannot be read.
    static ImprontaFile Di(const QString& file);
    // The same of an open file (read from its start, whatever its offset).
    static ImprontaFile Di(int descrittore);
    // As one line of text, and back (an empty or unreadable text gives a fingerprint that does
    // not exist).
    QString Testo() const;
    static ImprontaFile DaTesto(const QString& testo);
    // True when the file now holds what the fingerprint recorded: the same size and time, or
    // else the same bytes. A file recorded as missing is the same while it is missing.
    bool Uguale(const QString& file) const;
    // The modification time as a date and time of the local zone.
    QDateTime Modificato() const;
};

// Whether the user may replace the file (that exists) in its folder.
enum class StatoScrittura {
    Scrivibile,
    FileSolaLettura,     // the file is read-only (no write permission for anyone, or none for the user)
    CartellaSolaLettura, // its folder does not let the user write (a replacement is a new file there)
    SupportoSolaLettura, // the medium is mounted read-only
    FileDiAltroUtente,   // another user's file in a folder that lets each user replace only their own (mode 1777)
};
StatoScrittura ScritturaFile(const QString& file);

} // namespace bv::files
