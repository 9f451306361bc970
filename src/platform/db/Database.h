#pragma once
// A database of the program: one SQLite file (the job database Bv410.mdb, the archives).
//
// Every connection has foreign keys on, waits up to 5 s for a lock, and knows the few
// classic functions that stored query texts use (see FunzioniJet.h). A connection is used by
// one thread at a time (the engine takes no lock of its own at every call). The catalogue of its
// tables and columns is read from the file when first asked and read again whenever the
// schema changes, so it always matches the file.
//
// Transactions: see Transazione.h (nested guards become savepoints).

#include "platform/db/Catalogo.h"
#include "platform/db/Istruzione.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace bv::db {

// Result codes of ApriDatabase.
enum EsitoApertura : int {
    DatabaseAperto = 0,
    DatabaseNonAperto = 2,
};

class Database {
public:
    Database();
    ~Database();
    Database(Database&& altro) noexcept;
    Database& operator=(Database&& altro) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool Aperto() const { return m_db != nullptr; }
    const QString& Percorso() const { return m_percorso; }
    bool SoloLettura() const { return m_soloLettura; }

    // The error text of the last failed operation on this object ("" when none).
    const QString& Errore() const { return m_errore; }
    void ImpostaErrore(const QString& errore) { m_errore = errore; }

    void Chiudi();

    // ---- Catalogue ---------------------------------------------------------------------
    // Names of the tables and views, as the schema spells them.
    QStringList Tabelle() const;
    // The table or view of that name (any letter case), or nothing.
    std::optional<TabellaInfo> Tabella(const QString& nome) const;
    std::optional<CampoInfo> Campo(const QString& tabella, const QString& campo) const;
    // Names taken from data, checked against the catalogue: the name as the schema spells
    // it, quoted for SQL ("Zone", "TEMP_INT"), or "" when the file has no such table or
    // column. Square brackets around a name are accepted.
    QString NomeTabellaSql(const QString& tabella) const;
    QString NomeCampoSql(const QString& tabella, const QString& campo) const;

    // The connection, for the routines of this library.
    sqlite3* Connessione() const { return m_db; }

    // ---- Statements kept for reuse (for the routines of this library) -------------------
    // A statement run again and again (in a loop over rows, a recordset opened for every zone)
    // is prepared once and kept on the connection, keyed by its text; it is reset after each
    // use (every use binds all its values anew) and finalized when the database closes (one still in use then, by a
    // recordset left open, is finalized by its user when done: orfana). tipi holds the field
    // types of its result columns and campi what the catalogue knows of them, as read at
    // schema versions `versione` and `versioneCampi`.
    struct Tenuta {
        sqlite3_stmt* st = nullptr;
        bool inUso = false;
        bool orfana = false;
        int versione = -1;           // schema version of tipi
        int versionePreparata = -1;  // schema version when prepared
        int versioneCampi = -1;      // schema version of campi
        bool cambiaSchema = false;   // may change the schema or end the transaction (DDL, COMMIT, ...)
        QList<TipoDao> tipi;
        QList<CampoInfo> campi;
    };
    // The kept statement of that text, or nothing when there is none.
    std::shared_ptr<Tenuta> TrovaTenuta(const QString& sql) const;
    // Keeps a statement just prepared (and checked) under its text; nothing when the store is
    // full of statements in use (the caller then finalizes it itself).
    std::shared_ptr<Tenuta> Conserva(const QString& sql, sqlite3_stmt* st) const;
    // PRAGMA schema_version, through a kept statement; -1 when closed. Inside a transaction
    // the version read once holds until this connection runs a statement that may change the
    // schema or end the transaction (see SchemaForseCambiato): while this connection holds its
    // read lock no other connection can change the schema it sees. Outside a transaction the
    // file is asked every time.
    int VersioneSchema() const;
    // The version last read, and whether it still holds; shared with the statements that may
    // change the schema, which set valida false once run (also after the database closed).
    struct VersioneNota {
        int versione = -1;
        bool valida = false;
    };
    std::shared_ptr<VersioneNota> NotaVersione() const;
    // The schema may have changed, or the transaction ended: the version is read again at the
    // next VersioneSchema().
    void SchemaForseCambiato() const;
    // While one lives, the schema version VersioneSchema() reads first holds for the
    // connection also outside a transaction (until a statement of this connection may change
    // the schema): what the catalogue knows of every column of a statement is then read with
    // one question to the file, not one per column.
    class VersioneFerma {
    public:
        explicit VersioneFerma(const Database& db);
        ~VersioneFerma();
        VersioneFerma(const VersioneFerma&) = delete;
        VersioneFerma& operator=(const VersioneFerma&) = delete;

    private:
        const Database& m_db;
    };

    // ---- Columns written by the statement builder (for CostruttoreSql) ------------------
    // The columns of a table for a list of field names, as the catalogue gave them at schema
    // version `versione`, with the statement texts made from them; kept by the table and
    // field names as the builder received them.
    struct Scrittura {
        int versione = -1;
        QString tabella;        // as the schema spells it
        QString tabellaSql;     // quoted for SQL
        QList<CampoInfo> campi; // in the order of the names
        QStringList campiSql;   // quoted for SQL
        QString inserimento;    // INSERT INTO ... VALUES (?, ...), made when first asked
        QString aggiornamento;  // UPDATE ... SET f=?, ..., made when first asked
    };
    // The kept columns of that key at the current schema version, or nullptr.
    Scrittura* TrovaScrittura(const QString& chiave) const;
    // Keeps them (versione: the schema version read before the catalogue was asked) and gives
    // the kept copy.
    Scrittura* ConservaScrittura(const QString& chiave, Scrittura scrittura) const;
    // Depth of the open transaction guards (0 = none).
    int LivelloTransazione() const { return m_livello; }

    // ---- The catalogue across a reopening ---------------------------------------------
    // What the catalogue has read of the file (its tables' names, the columns of the tables
    // asked for so far) and at which schema version; nothing when it has read nothing.
    struct Catalogo;
    std::shared_ptr<const Catalogo> CatalogoLetto() const;
    // A connection that opened the same file again takes over what an earlier one read of it
    // (a catalogue of another file is ignored): it is used while the file's schema version is
    // the one it was read at, and read anew as soon as the version differs.
    void AdottaCatalogo(const std::shared_ptr<const Catalogo>& catalogo);

private:
    friend class Transazione;
    friend int ApriDatabase(Database&, const QString&, bool, const QString&, const QString&);
    friend int CreaDatabase(Database&, const QString&);
    int apri(const QString& percorso, bool soloLettura, bool crea);
    void caricaCatalogo() const;
    const TabellaInfo* tabellaCatalogo(const QString& nome) const;

    sqlite3* m_db = nullptr;
    QString m_percorso;
    bool m_soloLettura = false;
    QString m_errore;
    int m_livello = 0;
    mutable int m_versioneFerma = 0; // VersioneFerma objects alive

    mutable std::unique_ptr<Catalogo> m_catalogo;
    struct Memoria;
    mutable std::unique_ptr<Memoria> m_memoria;
    void liberaMemoria();
};

// Opens an existing database file. user and password are accepted for the callers' sake
// and ignored: no password protects a SQLite file. Returns DatabaseAperto (0) or
// DatabaseNonAperto (2, the reason in db.Errore()); a missing file or a file that is not a
// database is not opened. Any database the object held before is closed first.
int ApriDatabase(Database& db, const QString& percorso, bool soloLettura = false,
                 const QString& utente = {}, const QString& password = {});

// Creates (or opens) a database file for writing; same codes as ApriDatabase.
int CreaDatabase(Database& db, const QString& percorso);

// Closes the database (an object already closed is allowed).
void ChiudiOggetto(Database& db);

// Runs a script of several statements (a schema, a test fixture) as one transaction:
// all or nothing (the script holds no BEGIN or COMMIT of its own). Returns "" on success, else the error text. Only for scripts the program
// owns: statement texts of callers go through EseguiComando, which takes one statement.
QString EseguiScript(Database& db, const QString& script);

} // namespace bv::db
