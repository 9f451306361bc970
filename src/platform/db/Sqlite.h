#pragma once
// Routines of this library over the SQLite C interface (not for use outside it).

#include "platform/db/Catalogo.h"
#include "platform/db/Database.h"
#include "platform/db/Istruzione.h"

#include <QList>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace bv::db {
class Database;
}

namespace bv::db::interno {

// The engine's text of the last error of the connection.
QString ErroreSqlite(sqlite3* db);

// A table or column name as a quoted identifier ("name", inner quotes doubled).
QString QuotaNome(const QString& nome);
// A name without the square brackets around it ("[Nome]" -> "Nome"), trimmed.
QString SenzaParentesiQuadre(const QString& nome);

// Prepares the statement and binds its values. Refuses a text holding more than one
// statement, an empty text, a statement that carries a build error and a count of values
// that differs from the count of markers. Returns nullptr with the reason in errore.
sqlite3_stmt* Prepara(const Database& db, const Istruzione& istruzione, QString& errore);

// A statement taken for a run, and its kept form when it has one.
struct Presa {
    sqlite3_stmt* st = nullptr;
    std::shared_ptr<Database::Tenuta> tenuta;
    int versione = -1; // schema version when taken (kept statements only)
    // For a statement that may change the schema or end the transaction: the connection's
    // schema version, marked as no longer holding when the statement is given back.
    std::shared_ptr<Database::VersioneNota> nota;
};
// True unless the statement is a query or a change of rows (SELECT, INSERT, UPDATE, DELETE,
// REPLACE, VALUES, WITH): a definition, a transaction or savepoint command, a PRAGMA, ...
bool PuoCambiareSchema(const QString& sql);
// A statement ready to run, as IstruzionePronta takes it; st null with the reason in errore.
Presa Prendi(const Database& db, const Istruzione& istruzione, QString& errore);
// Gives the statement back: a kept one is reset (its values are all bound anew at its next
// use) or finalized when the database has closed meanwhile, any other finalized. The presa is left empty.
void Rendi(Presa& presa);

// A statement ready to run: a kept statement of the connection when its text was prepared
// before and is not in use (see Database::Tenuta), else prepared now (and kept for the next
// time). Its values are bound; on release it is reset, or finalized when it could not be
// kept. Null with the reason in errore as Prepara.
class IstruzionePronta {
public:
    IstruzionePronta(const Database& db, const Istruzione& istruzione, QString& errore);
    ~IstruzionePronta();
    IstruzionePronta(const IstruzionePronta&) = delete;
    IstruzionePronta& operator=(const IstruzionePronta&) = delete;

    sqlite3_stmt* st() const { return m_presa.st; }
    explicit operator bool() const { return m_presa.st != nullptr; }
    // The field type of each result column (the catalogue's, read once per kept statement and
    // schema version).
    const QList<TipoDao>& Tipi();

private:
    const Database& m_db;
    Presa m_presa;
    QList<TipoDao> m_tipi;
    bool m_tipiLetti = false;
};

// Runs a statement without values or rows through a kept statement ("RELEASE ..."); "" or
// the error text.
QString EseguiTenuta(const Database& db, const QString& sql);

// Binds one value (1-based index) in the house form: Null, -1/0, numbers, ISO dates, text.
void LegaValore(sqlite3_stmt* st, int indice, const QVariant& valore);
// Binds a text (1-based index) as UTF-8, as LegaValore binds one.
void LegaTesto(sqlite3_stmt* st, int indice, const QString& testo);

// The column of the current row as a value of the column's field type: booleans as bool,
// numbers as int/qlonglong/double, dates as QDateTime, texts as QString, Null as QVariant().
QVariant LeggiColonna(sqlite3_stmt* st, int colonna, TipoDao tipo);

// What the catalogue knows of a result column (its type by the declared type when the
// column is not a table column).
CampoInfo InfoColonna(const Database& db, sqlite3_stmt* st, int colonna);
// The type of a statement's column from its declaration alone (InfoColonna's tipo).
TipoDao TipoColonna(sqlite3_stmt* st, int colonna);

// Runs a statement without values or rows (PRAGMA, SAVEPOINT, ...); "" or the error text.
// The schema version is read again afterwards (see Database::SchemaForseCambiato).
QString EseguiSemplice(const Database& db, const QString& sql);
// The same on a connection not yet given to a Database (while opening it).
QString EseguiSulCollegamento(sqlite3* db, const QString& sql);

// ---- Row sets kept in memory while a RigheInMemoria guard lives ------------------------
struct RigheLette {
    QList<CampoInfo> campi;      // as InfoColonna gives them
    QList<QVariantList> righe;   // each row's columns as LeggiColonna read them
};
struct MemoriaRighe;
// The memory of the database's guard, or nullptr without one.
MemoriaRighe* MemoriaDi(const Database& db);
// Empties it (a statement that may write was taken).
void SvuotaMemoria(const Database& db);
// The rows of the query: from memory when read before, else read now (every row) and kept.
// nullptr when the query fails (the reason in errore, nothing kept) and when the statement may
// write or its values cannot be written out as a key (fuori true: the caller runs it as
// always). The pointer holds until the next read.
const RigheLette* RigheDi(MemoriaRighe& memoria, const Database& db, const Istruzione& istruzione, QString& errore,
                          bool& fuori);

} // namespace bv::db::interno
