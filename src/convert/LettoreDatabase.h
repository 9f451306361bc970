#pragma once
// One way of reading the databases of old jobs and of jobs written by the Windows programs,
// whatever their file format: the tables, their columns with the classic field types, and
// their rows. Two formats are read: Jet files (through mdbtools' library, when the program
// was built with it) and SQLite files (this program's own, and the fixtures of the tests).
// The format is told by the file's first bytes, not by its name.
//
// Nothing is ever written to the file read. A file that cannot be read as a whole (damaged,
// encrypted, of a version the reader does not know, not a database at all) is refused when it
// is opened, with a message that names the file; a table whose rows turn out unreadable
// later is refused with the same kind of message.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace bv::convert {

// One column as the file declares it.
struct ColonnaLetta {
    QString nome;
    int tipo = 0;           // the classic field type (db::TipoDao; 0 for a type without one)
    int dimensione = 0;     // the length of a text column, else 0
    bool autoIncremento = false;
};

struct TabellaLetta {
    QString nome; // as the file spells it
    QList<ColonnaLetta> colonne;
    // The column of that name (any letter case), or -1.
    int Indice(const QString& colonna) const;
};

// The values of one row, in column order: Null is an invalid QVariant; Boolean a bool;
// Byte, Integer, Long a qint64; Currency, Single, Double, Decimal a double; a date the text
// "YYYY-MM-DD HH:MM:SS"; Text and Memo a QString; binary data a QByteArray.
using RigaLetta = QVariantList;

class LettoreDatabase {
public:
    virtual ~LettoreDatabase() = default;
    const QString& Percorso() const { return m_percorso; }
    // "Jet 3", "Jet 4", "SQLite", ...
    virtual QString Formato() const = 0;
    // The user tables, in the file's order (no system table, no stored query).
    virtual QStringList Tabelle() const = 0;
    // The table of that name (any letter case), or nothing.
    virtual std::optional<TabellaLetta> Tabella(const QString& nome) const = 0;
    // Hands every row of the table to riga, in the file's order, until riga answers false.
    // "" when done, else the message (it names the file and the table).
    virtual QString LeggiRighe(const QString& tabella, const std::function<bool(const RigaLetta&)>& riga) = 0;

    // All the rows of a table at once (for the small tables of an old job); empty on failure,
    // with the message in errore.
    QList<RigaLetta> TutteLeRighe(const QString& tabella, QString* errore = nullptr);

protected:
    explicit LettoreDatabase(QString percorso) : m_percorso(std::move(percorso)) {}

private:
    QString m_percorso;
};

// The base of the readers that know all their tables once the file is open.
class LettoreTabelleNote : public LettoreDatabase {
public:
    QStringList Tabelle() const override;
    std::optional<TabellaLetta> Tabella(const QString& nome) const override;

protected:
    using LettoreDatabase::LettoreDatabase;
    // The place in m_tabelle of the table of that name (any letter case), or -1.
    qsizetype Posizione(const QString& nome) const;
    QList<TabellaLetta> m_tabelle; // in the file's order
};

struct AperturaLettore {
    std::unique_ptr<LettoreDatabase> lettore; // nothing when refused
    QString errore;                           // why, naming the file
};

// The formats a file can be in, by its first bytes.
enum class FormatoFile { Sconosciuto, Jet, SQLite };
FormatoFile RiconosciFormato(const QString& percorso);

// Told, about every 50 ms, while a file is read in a child process (the file and the time since
// the reading began, in milliseconds), so that a window can show that it is reading and let the
// user stop it: false stops the reading and the file is refused (LetturaInterrotta).
using AttesaLettura = std::function<bool(const QString& percorso, qint64 millisecondi)>;

// The end of the message of a file whose reading the user stopped.
inline constexpr char LetturaInterrotta[] = "la lettura è stata interrotta.";
// The end of the message of a file whose reading passed the limits of time or memory.
inline constexpr char LetturaOltreILimiti[] =
    "il file non è leggibile: la lettura ha passato i limiti di tempo o di memoria (file danneggiato).";

// Opens the file for reading, by its format. The whole catalogue is read here, so that a file
// whose catalogue is damaged is refused at once.
AperturaLettore ApriLettoreDatabase(const QString& percorso, const AttesaLettura& attesa = {});

// The readers of each format (ApriLettoreDatabase chooses among them).
AperturaLettore ApriLettoreSqlite(const QString& percorso);
// A Jet file is read by a child process with limits of time and memory (a damaged file can
// make mdbtools' library run without end while its memory grows): the child hands the tables
// and their rows back through a temporary file, removed with the reader. A file whose reading
// passes the limits is refused with a message naming it: the catalogue within 1 s of the
// child's processor time, 320 MiB of memory beyond what the program holds.
AperturaLettore ApriLettoreJet(const QString& percorso, const AttesaLettura& attesa = {});
// The reading of a Jet file in this process, without limits (the child's reading; in the fuzz
// build ApriLettoreJet reads through it too, after the child, unless the child's reading passed
// the limits: so the fuzzer sees the reading's coverage, a fault of the library shows in its
// own process, and a file the program refuses at the limits is refused as quickly).
AperturaLettore ApriLettoreJetNelProcesso(const QString& percorso);
// True when this program was built with the reader of Jet files.
bool LetturaJetDisponibile();

// A value of a number column (Boolean, Byte, Integer, Long, Currency, Single, Double)
// that the file holds as text (a SQLite file can; a Jet file cannot): a text that reads as a
// number (decimal point or comma, blanks around) becomes that number; any other cannot be
// read and becomes Null, and one line naming the file, the table, the row (from 1 in the
// file's order), the field and the text found (its first 80 characters) goes to perdite.
void NumeriDaTesto(const TabellaLetta& tabella, RigaLetta& riga, qsizetype numeroRiga, const QString& file, QStringList& perdite);

// The message of a file refused: "Impossibile leggere il file \"<path>\": <reason>".
QString MessaggioFileIlleggibile(const QString& percorso, const QString& motivo);

} // namespace bv::convert
