#pragma once
// Field types of the databases and the catalogue of their columns.
//
// Every column declares its classic field type in its SQL type name, which also gives
// SQLite the right affinity:
//
//   declared type                      field type        stored as
//   TEXT(n)                            dbText (10), n    text (a bare TEXT is dbText of 255)
//   LONGTEXT                           dbMemo (12)       text
//   BOOLEAN                            dbBoolean (1)     -1 True, 0 False
//   TINYINT                            dbByte (2)        integer
//   SMALLINT                           dbInteger (3)     integer
//   INTEGER                            dbLong (4)        integer
//   DECIMAL_REAL                       dbCurrency (5)    real
//   FLOAT                              dbSingle (6)      real (REAL affinity: 150/100 stays 1.5)
//   DOUBLE                             dbDouble (7)      real
//   DATETIME                           dbDate (8)        text 'YYYY-MM-DD HH:MM:SS'
//   BLOB                               dbBinary (11)     blob
//   INTEGER PRIMARY KEY AUTOINCREMENT  dbLong, autonumber
//
// A text column refuses the empty text only when its table declares the check
// CHECK (column <> '') (the column name may be quoted); otherwise the empty text is allowed.
// The catalogue is read from the file itself (PRAGMA table_xinfo), so it always matches it.

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

namespace bv::db {

// The classic field type codes (Field.Type).
enum TipoDao : int {
    dbSconosciuto = 0, // an expression column or a declared type outside the convention
    dbBoolean = 1,
    dbByte = 2,
    dbInteger = 3,
    dbLong = 4,
    dbCurrency = 5,
    dbSingle = 6,
    dbDouble = 7,
    dbDate = 8,
    dbText = 10,
    dbBinary = 11,
    dbMemo = 12,
};

// A declared SQL type read as a field type. dimensione is the classic Field.Size: the
// length of a text column, the byte size of a number or date, 0 for memo and binary.
struct TipoDichiarato {
    TipoDao tipo = dbSconosciuto;
    int dimensione = 0;
};

TipoDichiarato InterpretaTipo(const QString& dichiarato);

// The declared SQL type of a field type ("TEXT(50)", "DOUBLE", ...); "" for a code that
// has none. dimensione counts only for dbText (1 to 255; 0 gives 255).
QString DichiaraTipo(int tipoDao, int dimensione = 0);

// One column of a table or view.
struct CampoInfo {
    QString nome;           // as the schema spells it (in a recordset: the column's name there)
    QString tabella;        // the table or view it comes from ("" for an expression)
    QString origine;        // its name in that table ("" for an expression)
    QString tipoDichiarato; // the SQL type name as declared
    TipoDao tipo = dbSconosciuto;
    int dimensione = 0;
    int posizione = 0;           // 0-based column order
    bool autonumerazione = false; // INTEGER PRIMARY KEY AUTOINCREMENT
    bool chiavePrimaria = false;
    bool richiesto = false;       // NOT NULL
    bool lunghezzaZero = true;    // the empty text is allowed
    QString predefinitoSql;       // the default as written in the schema ("" = none)
    QVariant predefinito;         // the same as a value (invalid = none or NULL)
};

struct TabellaInfo {
    QString nome;
    bool vista = false;
    QList<CampoInfo> campi;

    // The column of that name, compared without regard to case.
    std::optional<CampoInfo> campo(const QString& nome) const;
};

} // namespace bv::db
