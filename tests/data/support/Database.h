#pragma once
// Helpers of the data tests: open the staged databases and read their layout.

#include <sqlite3.h>

#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace bvtest {

struct ChiudiDb {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
using Db = std::unique_ptr<sqlite3, ChiudiDb>;

// Path of a file of the staged install folder ("Master/Bv410.MST").
std::string PercorsoStage(const std::string& relativo);

// Opens a SQLite file; null with a test failure when it cannot.
Db Apri(const std::string& percorso, bool sola_lettura = true);

// Names of the entries of a ZIP file; empty when it cannot be read.
std::vector<std::string> VociZip(const std::string& zip);

// Extracts one entry of a ZIP file into a folder; false when it is missing.
bool EstraiVoce(const std::string& zip, const std::string& voce, const std::string& destinazione);

// The empty-job master unzipped into a temporary folder and opened.
struct MasterLavoro {
    QTemporaryDir cartella;
    std::string percorso;
    Db db;
};
std::unique_ptr<MasterLavoro> ApriMasterLavoro();

// A copy of a staged database in a temporary folder, opened read-write.
struct Copia {
    QTemporaryDir cartella;
    Db db;
};
std::unique_ptr<Copia> CopiaScrivibile(const std::string& percorso);

// Column as the table declares it; empty declared type when the column is missing.
struct InfoColonna {
    std::string dichiarato;
    std::string predefinito;  // default as written, empty when none
    bool trovato = false;
};
InfoColonna Colonna(sqlite3* db, const std::string& tabella, const std::string& campo);

// Single value of a query as text ("" for Null); "ERRORE: ..." when it fails.
std::string Valore(sqlite3* db, const std::string& sql);

// Error text of a statement, empty when it runs.
std::string Esegui(sqlite3* db, const std::string& sql);

// Names of the objects of one kind ("table", "view").
std::vector<std::string> Oggetti(sqlite3* db, const std::string& tipo);

} // namespace bvtest
