#pragma once
// Job files are ZIP archives of a working folder. Comprimi packs a folder, Decomprimi unpacks
// an archive into a folder; both return 0 when done, otherwise an error number: the classic
// run-time numbers of platform/core/ErroreRun.h for file, path and disk errors, and the
// numbers below for the archive's own faults. DescrizioneErroreZip gives the text for any of
// them.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>

namespace bv::zip {

// The file is not a ZIP archive (also an empty file).
inline constexpr int ArchivioNonValido = 321;
// An entry would land outside the target folder (absolute path, "..", drive letter) or is a
// link or a special file; nothing is unpacked.
inline constexpr int VoceNonSicura = 1001;
// The archive is damaged (checksum, truncated data) or uses encryption or a compression
// method that cannot be read.
inline constexpr int ArchivioDanneggiato = 1002;
// Unpacked, the archive would exceed the limit below (a file of a few MB that inflates to
// gigabytes); nothing is unpacked.
inline constexpr int ArchivioTroppoGrande = 1003;

// The ZIP library of the system (libzip) cannot be loaded; nothing is read or written.
inline constexpr int LibreriaNonDisponibile = 1004;

// The shapes of a job file. A job holds its databases at the top and a folder of drawings per
// floor plan: a handful of entries, one folder deep, short plain names. An archive beyond any of
// these is no job, and is refused before anything is unpacked, whatever else it holds.
// Entries (files and folders).
inline constexpr int LimiteVoci = 10000;
// Distinct folders the entries' names make (a job has one per floor plan).
inline constexpr int LimiteCartelle = 1000;
// Folders one inside another in an entry's name.
inline constexpr int LimiteProfondita = 32;
// Bytes of an entry's whole name, and of one of its parts (a file or folder name), in UTF-8.
inline constexpr int LimitePercorso = 1024;
inline constexpr int LimiteNome = 255;
// More entries than LimiteVoci.
inline constexpr int TroppeVoci = 1006;
// More folders than LimiteCartelle.
inline constexpr int TroppeCartelle = 1010;
// Folders nested deeper than LimiteProfondita.
inline constexpr int PercorsoTroppoProfondo = 1007;
// A name longer than the limits, or holding a character no file name of a job holds
// (< > " | ? *, which the systems the jobs come from refuse in a name).
inline constexpr int NomeNonAmmesso = 1008;
// An entry compressed with a method other than deflate (or stored as it is): even one the
// library could read is no job's.
inline constexpr int MetodoNonSupportato = 1009;
// The file's end holds more than one end record a reader could take (as when the last entry is
// itself a ZIP archive, stored without compression): which one is the job's cannot be told,
// and nothing is read.
inline constexpr int FineAmbigua = 1011;

// The most an archive may hold unpacked, all its entries together: 512 MiB. The database of a
// very large job (thousands of structures and rooms) holds tens of MB; within this limit a file
// that inflates to it is unpacked in a few seconds.
inline constexpr qint64 LimiteEstrazione = qint64(512) << 20;

// A file of the folder could not be read as it was committed: a program holds it for writing
// beyond the time the packing waits (a database another program is writing); nothing is saved.
inline constexpr int FileOccupato = 1005;

// Deflate level of the job files: level 6 gives files a few tenths of a percent larger than
// level 9 in about a quarter of the time.
inline constexpr int LivelloCompressione = 6;

// Packs the whole folder, subfolders and empty folders included, with paths relative to it
// ('/' as separator, names in UTF-8). Links inside the folder are not followed and not
// stored; the archive itself is skipped when it lies inside the folder. The archive is
// written once, to a temporary file beside fileZip that has no name until it is complete
// (files::FileTemporaneoAccanto), flushed once and renamed over fileZip: on any failure an
// existing fileZip is left as it was, and a process killed meanwhile leaves nothing behind.
// The folder may be written with '\' and a final separator. The files are read and deflated
// one at a time as the archive is written, a large one a few pieces at a time: the save holds a
// few MB whatever the size of the job's files.
int Comprimi(const QString& cartella, const QString& fileZip);

// A file of the folder as the packing reads it: from its start to its end, in order.
class FileDaComprimere {
public:
    virtual ~FileDaComprimere() = default;
    // Its size in bytes, as it is read.
    virtual qint64 Dimensione() const = 0;
    // Up to n bytes from where the last read ended: the count (0 at the end), or -1 with errno.
    virtual qint64 Leggi(unsigned char* dati, qint64 n) = 0;
};

// Who keeps the files of a folder being packed: which files are left out, and how a file is
// read. A file is opened when the packing comes to it and let go as soon as it was read, so
// that whatever it holds to read the file (a lock) is held for that file alone.
class Custode {
public:
    virtual ~Custode() = default;
    // True for a file that is not packed (its name relative to the folder, '/' separated).
    virtual bool Escludi(const std::string& nome) const = 0;
    // The file opened for packing. nullptr with errore 0: it is read as a plain file; nullptr
    // with an error number: the packing fails with it.
    virtual std::unique_ptr<FileDaComprimere> Apri(const QString& percorso, int& errore) = 0;
    // The archive is complete and flushed (archivio: its descriptor, to read it back):
    // sostituisci renames it over the target and answers 0 or the error number. A keeper may
    // look at the target first and answer a number of its own without calling it: the target
    // then stays as it was, and Comprimi answers that number.
    virtual int Sostituisci(int archivio, const std::function<int()>& sostituisci) {
        (void)archivio;
        return sostituisci();
    }
};

// Comprimi with a keeper of the folder's files (nullptr: every file packed, read as it is).
int Comprimi(const QString& cartella, const QString& fileZip, Custode* custode);

// Unpacks the archive into the folder, created when missing (its parent must exist).
// Before libzip reads the archive's directory, the count of entries and the size of the
// directory its end record declares are checked against the job's shapes above (an end that
// declares more than one end record is refused as damaged), so a file cannot make the reading
// itself take the machine's memory or time.
// Every entry is checked before anything is written: the shapes above, absolute paths, "..", drive letters,
// links and special files are refused ('\' in names counts as a separator, so "..\x" is
// refused as well). Files are written only below the folder, never through a link found
// there. Each file is written under a temporary name and all are given their names only
// when every entry was read whole and with the right checksum; on failure the files and
// folders it created are removed (and the folder itself, when it created it). A file of
// the archive replaces a file of the same name already in the folder.
// The sizes the archive declares are checked against limite (each entry and their sum)
// before anything is written, and the bytes actually inflated while writing: beyond it the
// result is ArchivioTroppoGrande and nothing stays.
int Decomprimi(const QString& fileZip, const QString& cartella, qint64 limite = LimiteEstrazione);

// The names of the entries as stored (folders end with '/'); 0 or an error number.
int ElencoVoci(const QString& fileZip, QStringList& voci);

// True when the file is a readable ZIP archive.
bool EArchivioZip(const QString& file);

// The Italian description of a result of the functions above ("" for 0).
QString DescrizioneErroreZip(int numero);

} // namespace bv::zip
