#pragma once
// The component archives: what each archive number is, where its two copies live, and the
// layout of its tables.
//
// Every archive exists in two copies, the maker's (delivered with the program, opened
// read-only) and the user's (read-write). Both are SQLite files named after the archive's
// code: the maker's "<code>.dat" in the maker's archive folder, the user's "<code>_Ut.dat"
// in the user's archive folder (the two folders may be one and the same). The user's copy
// is made from the maker's layout the first time it is needed.
//
// Tables and fields are addressed by number. The tables of a file are listed in its table
// Tabelle (number, name, group field); a field's number is its column position, so field n
// of a record is the n-th column of its table. The last column of every table, Upd, is not a
// numbered field: 0 marks a row delivered with the program, which cannot be changed, 1 a row
// the user added. The table Campi gives the captions of the fields the window shows.
//
// Groups: table 0 holds the groups (families of materials, pages of structures); a record
// of table 1 belongs to the group named by its group field or, where the table has none, to
// its code divided by 100. A group g holds the codes 100 g + 1 to 100 g + 99.

#include "platform/db/Database.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <map>
#include <memory>

namespace bv::archivi {

inline constexpr int ArchivioMateriali = 22;
inline constexpr int ArchivioStrutture = 23;

// The archives of the Archivi menu.
struct VoceArchivio {
    int numero;
    QString codice;      // file name and menu tag: "MATER"
    QString descrizione; // "Materiali edili"
};
const QList<VoceArchivio>& ElencoArchivi();
// The archive of that number, or nullptr.
const VoceArchivio* TrovaVoce(int numero);
// The archives whose lists "Stampa archivi" prints, in their order.
QList<int> ArchiviDaStampare();

// Where the two copies live (each path with or without its final separator).
struct CartelleArchivi {
    QString produttore;
    QString utente;
};

// The file of one copy of an archive ("" for an unknown number).
QString FileArchivio(const CartelleArchivi& cartelle, int numero, bool utente);

// Group field of a table: the group is the code divided by 100.
inline constexpr int GruppoDaCodice = -1;
// No group (table 0 itself, layer tables).
inline constexpr int SenzaGruppo = -2;

// Codes of the records of a group.
inline constexpr long CodiciPerGruppo = 100;
long PrimoCodice(long gruppo);
long UltimoCodice(long gruppo);

// One numbered field of a table.
struct CampoTracciato {
    int numero = 0;
    QString nome;       // column name
    int tipo = 0;       // classic field type (db::TipoDao)
    int dimensione = 0;
    QString didascalia; // caption shown by the window; "" for a field not shown
};

// The layout of one table of one copy of an archive: what LeggoRec and ScegliDaArchivio
// hand back with the values of a record.
struct Tracciato {
    int archivio = -1;
    int tabella = -1;
    bool utente = false;
    QString nomeTabella;
    int campoGruppo = SenzaGruppo;
    QList<CampoTracciato> campi; // field n at index n
    bool vuoto() const { return campi.isEmpty(); }
    // Index of the field of that column name (any case), -1 when none.
    int numeroCampo(const QString& nome) const;
};

// One copy of an archive, open: its database and the layouts of its tables.
class FileArchivioAperto {
public:
    // Opens the maker's copy read-only, or the user's copy read-write (making it first from
    // the maker's layout when it does not exist). Returns "" or the error text.
    QString Apri(const CartelleArchivi& cartelle, int numero, bool utente);

    int Numero() const { return m_numero; }
    bool Utente() const { return m_utente; }
    db::Database& Db() { return m_db; }
    // Layout of a table, or nullptr for a table the archive does not have.
    const Tracciato* Tabella(int tabella) const;
    QList<int> NumeriTabelle() const;
    // Column of a table that carries Upd ("" when it has none).
    QString ColonnaUpd(int tabella) const;

private:
    QString caricaTracciati();

    int m_numero = -1;
    bool m_utente = false;
    db::Database m_db;
    std::map<int, Tracciato> m_tabelle;
    std::map<int, QString> m_colonneUpd;
};

// Makes the user's copy of an archive from the maker's file: the same tables and indexes,
// the tables' description (Tabelle, Campi) and, for the material archive, the maker's
// families (kept as delivered rows), so that the user's materials are filed like the
// maker's. The file is written under a temporary name and renamed only when complete.
// Returns "" or the error text.
QString CreaCopiaUtente(const QString& fileProduttore, const QString& fileUtente, int numero);

// Quoted SQL name.
QString NomeSql(const QString& nome);

} // namespace bv::archivi
