#pragma once
// The folder index of old jobs and the job list of the old-job browser.
//
// A job of the older product generation is a folder holding the project-data database
// "Dati.ddb". A folder whose subfolders are such jobs keeps an index "E00.db": despite its
// extension a settings-format text file, so that the folder can be listed without opening
// every job's database:
//
//   [Item]
//   Count=2
//   [1]
//   File=ROSSI            the job's folder name, as the listing gives it
//   Edificio=...          the fields of the job's Dati_Progetto row, Null written as ""
//   Indirizzo=...  Committente=...  Ind_Committ=...  Studio=...  Recapito=...
//
// An entry whose File is missing or empty is a free slot, reused before the file grows.
// Folder names compare without regard to case. The index exists only while the folder holds
// at least one job that could be read.
//
// What the program writes: the index file and nothing else. The job folders are only read.
// The index is left alone (neither written nor deleted) when the name "E00.db" is taken by
// something that is not a plain file (a folder, a link); the list is then built from the jobs
// themselves. A folder that cannot be written (a read-only medium) still gets its list.
// A damaged index (unreadable, too large, without "Count" or with one that is not a whole
// number from 0 to 99999) is rebuilt from the jobs; a UTF-16 index is read as such, a non-UTF-8 one as
// Windows-1252; lines without "=" are ignored and kept.

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace bv {

// The keys of an index entry, which are the columns of the job list, in order: the folder
// name first ("File"), then the fields of Dati_Progetto.
const QStringList& ChiaviIndiceVecchiLavori();
// The captions of the columns of the job list, in the same order.
const QStringList& TitoliColonneVecchiLavori();

// The file names the old jobs use; found in a folder without regard to letter case.
inline constexpr auto NomeDatiProgetto = "Dati.ddb";
inline constexpr auto NomeIndiceVecchiLavori = "E00.db";

// The project data of one old job: the six values after "File", in column order (a Null field
// is "").
struct DatiProgettoVecchio {
    enum class Esito {
        Letto,       // the row was read
        NonAperto,   // the database could not be opened (typically in use by another user)
        NonLeggibile // Dati_Progetto could not be read or has no row
    };
    Esito esito = Esito::NonAperto;
    QStringList valori;
};

// Reads Dati_Progetto of a job's database (read-only); the path is that of "Dati.ddb".
using LettoreDatiProgetto = std::function<DatiProgettoVecchio(const QString& percorsoDatiProgetto)>;
// Reads the first row of Dati_Progetto through the reader of old databases (a Jet file of the
// older programs, or a SQLite one).
DatiProgettoVecchio LeggiDatiProgetto(const QString& percorsoDatiProgetto);

// One row of the job list: the folder name as stored in the index and the six values, each
// as a list cell shows it (line breaks and tabs become blanks).
struct RigaVecchioLavoro {
    QString file;
    QStringList valori;
};

// A message the browser shows to the user, in order.
struct AvvisoVecchiLavori {
    QString testo;
    QChar icona;
};

struct ElencoVecchiLavori {
    QList<RigaVecchioLavoro> righe;
    QList<AvvisoVecchiLavori> avvisi;
};

// The path of the entry of the folder with that name, the name matched without regard to
// letter case (an exact match preferred); "" when there is none.
QString TrovaNelFolder(const QString& cartella, const QString& nome);

// True when the folder is an old job: its name does not begin with "." and it holds
// "Dati.ddb".
bool EVecchioLavoro(const QString& cartella);

// True when the folder has a subfolder that is an old job (stops at the first one); false
// without a message for a folder that is missing or cannot be read.
bool BvExist(const QString& cartella);

// The index of one folder and the job list it fills.
class IndiceVecchiLavori {
public:
    explicit IndiceVecchiLavori(QString cartella, LettoreDatiProgetto lettore = LeggiDatiProgetto);

    const QString& Cartella() const { return m_cartella; }
    // The index file: the existing one (any letter case) or "E00.db" in the folder.
    QString PercorsoIndice() const;

    // Fills the list of the folder (DbIndexLoad). aggiorna: rebuild the index from the jobs
    // (the Refresh command); aggiungi: a job to add or refresh after an existing index was
    // shown.
    ElencoVecchiLavori Carica(bool aggiorna, const QString& aggiungi = {});

    // Rebuilds the index and the list from the jobs (DbIndexRefresh); the rows of jobs that
    // could be read, in listing order.
    ElencoVecchiLavori Ricostruisci();

    // ---- The index file, entry by entry (each call reads and writes the file) ----------------
    // The number of the entry whose File is the name (without regard to case; the highest
    // such entry), 0 when none; an empty name finds a free slot (DbIndexGet).
    int Cerca(const QString& nome) const;
    // Writes the job's entry: its own, else a free slot, else a new one at Count + 1; returns
    // its number, 0 when the index cannot be written (DbIndexAddRec).
    int ScriviVoce(const QString& nome, const QStringList& valori);
    // Frees the job's entry (File emptied, the other keys kept); its number, 0 when the index
    // has none (DbIndexRemove).
    int Rimuovi(const QString& nome);
    // The row of an entry, or nothing for a free slot (DbIndexAddLvw).
    bool LeggiVoce(int numero, RigaVecchioLavoro& riga) const;

private:
    QString m_cartella;
    LettoreDatiProgetto m_lettore;
};

// The text of a value as a cell of the list shows it: line breaks and tabs become blanks.
QString TestoInRiga(const QString& valore);

// The message of a rebuild that could not open some jobs.
QString MessaggioLavoriNonCaricati(const QStringList& nomi);

} // namespace bv
