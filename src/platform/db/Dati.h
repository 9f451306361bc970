#pragma once
// Reading single values and rows, running statements, and a few schema operations.
//
// A Null value is an invalid QVariant(). Every statement text holds exactly one statement;
// values reach SQL only as bound parameters (see Istruzione.h and CostruttoreSql.h).

#include "platform/db/Catalogo.h"
#include "platform/db/Istruzione.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace bv::db {

class Database;
class Recordset;

// How a read went.
enum StatoLettura : int {
    LetturaRiuscita = 0, // a row was read
    NessunaRiga = 1,     // the query gave no row
    LetturaFallita = 2,  // the query failed (the reason in EsitoLettura::errore)
};

struct EsitoLettura {
    StatoLettura stato = LetturaRiuscita;
    QString errore;
    bool riuscita() const { return stato == LetturaRiuscita; }
};

// The column (0-based; the first by default) of the first row, as stored (Null stays
// Null). Without a row, or when the query fails, Null; esito tells which.
QVariant LeggiValore(Database& db, const Istruzione& sql, EsitoLettura* esito = nullptr, int colonna = 0);

// The same as a number: 0 for Null, for no row and for a failed query (see esito); a text
// that is not a number also gives 0.
double LeggiNumero(Database& db, const Istruzione& sql, EsitoLettura* esito = nullptr, int colonna = 0);

// The database's data version: a number that changes when another connection (another
// program working on the same file) commits a change, and not with this connection's own
// (SQLite's "PRAGMA data_version"). Nothing when the database is not open or the version
// cannot be read. A window that shows what another program writes compares it to know
// whether to read again.
std::optional<long long> VersioneDati(Database& db);

// The rows as a [field][row] array: LeggiRighe(...)[f][r]. Empty without rows (or when the
// query fails; see esito). maxRighe 0 reads every row, else at most that many.
QList<QVariantList> LeggiRighe(const Istruzione& sql, Database& db, int maxRighe = 0, EsitoLettura* esito = nullptr);

// The sum of espressione over the rows of daDove ("FROM ... WHERE ...", with its values):
// missing when there is no row, when a row lacks the value (SQL's SUM would skip it) or when
// the query fails (see esito).
std::optional<double> SommaCompleta(Database& db, const QString& espressione, const Istruzione& daDove,
                                    EsitoLettura* esito = nullptr);

// SommaCompleta as a column of a grouped query: the SQL text of the group's sum of
// espressione, Null when a row of the group lacks the value (SQL's SUM would skip it).
QString SommaCompletaSql(const QString& espressione);

// The value; a Null given as 0 when numerico is true, else as the empty text.
QVariant NonNullo(const QVariant& valore, bool numerico);

// Runs one action or definition statement that must affect righeAttese rows (0 = any
// number). Returns "" on success, else the error text. When the count of affected rows
// differs from righeAttese, the change is undone and the text says so: a statement meant
// for one row never changes more (or fewer). Definition statements affect 0 rows.
// righe, when given, receives the count of affected rows (also on a count mismatch).
QString EseguiComando(Database& db, const Istruzione& sql, int righeAttese, int* righe = nullptr);

// EseguiComando for work that a transaction of the caller undoes as a whole on any failure
// (a long rebuild of many rows): the count is checked and a mismatch is an error as above, but
// no savepoint of its own is taken, so what the statement did stays until the caller's
// transaction is undone. Outside a transaction it is EseguiComando.
QString EseguiComandoCoperto(Database& db, const Istruzione& sql, int righeAttese, int* righe = nullptr);

// True when the statement prepares (its tables, fields and syntax are right); the reason
// otherwise in errore. Nothing runs.
bool VerificaSql(Database& db, const Istruzione& sql, QString* errore = nullptr);

// True when the database has a table or view of that name (any letter case).
bool EsisteElemento(const Database& db, const QString& tabella);
// True when the table or view has a field of that name (any letter case).
bool EsisteElemento(const Database& db, const QString& tabella, const QString& campo);
// True when the recordset has a field of that name (any letter case).
bool EsisteElemento(const Recordset& rs, const QString& campo);

// Adds a column of the classic field type (dbBoolean, dbByte, dbInteger, dbLong, dbCurrency,
// dbSingle, dbDouble, dbDate, dbText with its size, dbBinary, dbMemo) to a table, with the
// default value when one is given (an invalid QVariant = none). lunghezzaZero false makes the
// column refuse the empty text; richiesto true makes it NOT NULL (it then needs a default).
// A column of that name already there with the same type is left as it is (success); with
// another type it is an error, since a column cannot change its type in place.
// Returns "" on success, else the error text. An autonumber column cannot be added to an
// existing table: tables with one are created with their key.
QString CreaCampo(Database& db, const QString& tabella, const QString& campo, int tipoDao, int dimensione = 0,
                  const QVariant& predefinito = QVariant(), bool lunghezzaZero = true, bool richiesto = false);

} // namespace bv::db
