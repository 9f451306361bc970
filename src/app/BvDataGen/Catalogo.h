#pragma once
// Column catalogue of a database built from the data sources: for each column its DAO
// type code and size, read back from the declared types of the SQLite tables.

#include <string>
#include <vector>

struct sqlite3;

namespace bv::dati {

// DAO type codes of the declared types the data sources use.
enum TipoDao : int {
    dbBoolean = 1,  // BOOLEAN (stored -1/0)
    dbByte = 2,     // TINYINT
    dbInteger = 3,  // SMALLINT
    dbLong = 4,     // INTEGER
    dbSingle = 6,   // FLOAT
    dbDouble = 7,   // DOUBLE
    dbDate = 8,     // DATETIME
    dbText = 10,    // TEXT(n)
    dbLongBinary = 11, // BLOB
    dbMemo = 12,    // LONGTEXT
};

constexpr int kAttrAutoIncrement = 16;

struct Colonna {
    std::string tabella;
    std::string campo;
    int tipoDao = 0;
    int dimensione = 0;  // characters for Text, 0 otherwise
    int attributi = 0;   // kAttrAutoIncrement for the autonumber key
};

// Type code and size of a declared type ("TEXT(50)" -> 10, 50); false for a type outside
// the convention.
bool TipoDaDichiarato(const std::string& dichiarato, int& tipoDao, int& dimensione);

// Every column of every table, tables and columns in their stored order. False with a
// message when a declared type is outside the convention or the database cannot be read.
bool LeggiCatalogo(sqlite3* db, std::vector<Colonna>& colonne, std::string& errore);

} // namespace bv::dati
