// BvDataGen: build-time tool that turns the SQL text sources under data/ into the
// databases and masters installed beside the programs.
//
//   BvDataGen db <out> <file.sql>...        fresh SQLite database from the SQL files, in order
//   BvDataGen zip <out> <entry> <file>      ZIP holding <file> under the name <entry>
//   BvDataGen catalogo <db> <out.tsv>       column catalogue: table, field, DAO type, size, attributes
//   BvDataGen comuni <sources> <out.sql> <report>
//                                           Comuni rows of the climate archive from the
//                                           municipality sources, and the build report
//
// The output depends only on the inputs: the database is written by the same statements
// and compacted, and ZIP entries carry a fixed time stamp.

#include <sqlite3.h>
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "Catalogo.h"
#include "Comuni.h"

namespace {

namespace fs = std::filesystem;

bool LeggiFile(const std::string& percorso, std::string& testo)
{
    std::ifstream in(percorso, std::ios::binary);
    if (!in) return false;
    std::ostringstream buf;
    buf << in.rdbuf();
    testo = buf.str();
    return true;
}

bool Esegui(sqlite3* db, const std::string& sql, const std::string& origine)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::cerr << origine << ": " << (err ? err : "errore SQL") << '\n';
        sqlite3_free(err);
        return false;
    }
    return true;
}

// True when no row breaks a foreign key; the offending table is reported otherwise.
bool ChiaviEsterneValide(sqlite3* db)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA foreign_key_check", -1, &st, nullptr) != SQLITE_OK) {
        std::cerr << "foreign_key_check: " << sqlite3_errmsg(db) << '\n';
        return false;
    }
    bool ok = true;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        std::cerr << "riga senza riferimento nella tabella " << (t ? reinterpret_cast<const char*>(t) : "?") << '\n';
        ok = false;
    }
    sqlite3_finalize(st);
    return ok;
}

int CreaDatabase(const std::string& uscita, const std::vector<std::string>& sorgenti)
{
    const std::string temp = uscita + ".tmp";
    std::error_code ec;
    fs::remove(temp, ec);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        std::cerr << temp << ": " << sqlite3_errmsg(db) << '\n';
        sqlite3_close(db);
        return 1;
    }
    bool ok = Esegui(db, "PRAGMA foreign_keys=ON; PRAGMA journal_mode=DELETE;", "pragma");
    for (const auto& s : sorgenti) {
        std::string sql;
        if (!LeggiFile(s, sql)) {
            std::cerr << s << ": file non leggibile\n";
            ok = false;
            break;
        }
        if (!(ok = Esegui(db, "BEGIN;\n" + sql + "\nCOMMIT;", s))) break;
    }
    if (ok) ok = ChiaviEsterneValide(db) && Esegui(db, "VACUUM;", "vacuum");
    sqlite3_close(db);
    if (!ok) {
        fs::remove(temp, ec);
        return 1;
    }
    fs::rename(temp, uscita, ec);
    if (ec) {
        std::cerr << uscita << ": " << ec.message() << '\n';
        return 1;
    }
    return 0;
}

// 1 January 2010, 00:00: the time stamp of every entry, so that equal sources give equal bytes.
constexpr time_t kDataFissa = 1262304000;

int CreaZip(const std::string& uscita, const std::string& voce, const std::string& file)
{
    std::string dati;
    if (!LeggiFile(file, dati)) {
        std::cerr << file << ": file non leggibile\n";
        return 1;
    }
    const std::string temp = uscita + ".tmp";
    std::error_code ec;
    fs::remove(temp, ec);
    int zerr = 0;
    zip_t* za = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &zerr);
    if (!za) {
        std::cerr << temp << ": impossibile creare l'archivio (" << zerr << ")\n";
        return 1;
    }
    zip_source_t* src = zip_source_buffer(za, dati.data(), dati.size(), 0);
    const zip_int64_t idx = src ? zip_file_add(za, voce.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
    bool ok = idx >= 0;
    if (!ok && src) zip_source_free(src);
    if (ok) {
        const auto i = static_cast<zip_uint64_t>(idx);
        ok = zip_set_file_compression(za, i, ZIP_CM_DEFLATE, 9) == 0 &&
             zip_file_set_mtime(za, i, kDataFissa, 0) == 0 &&
             zip_file_set_external_attributes(za, i, 0, ZIP_OPSYS_DOS, 0) == 0;
    }
    if (!ok) {
        std::cerr << uscita << ": " << zip_strerror(za) << '\n';
        zip_discard(za);
        return 1;
    }
    if (zip_close(za) != 0) {
        std::cerr << uscita << ": " << zip_strerror(za) << '\n';
        zip_discard(za);
        return 1;
    }
    fs::rename(temp, uscita, ec);
    if (ec) {
        std::cerr << uscita << ": " << ec.message() << '\n';
        return 1;
    }
    return 0;
}

int ScriviCatalogo(const std::string& database, const std::string& uscita)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::cerr << database << ": " << sqlite3_errmsg(db) << '\n';
        sqlite3_close(db);
        return 1;
    }
    std::vector<bv::dati::Colonna> colonne;
    std::string errore;
    const bool ok = bv::dati::LeggiCatalogo(db, colonne, errore);
    sqlite3_close(db);
    if (!ok) {
        std::cerr << database << ": " << errore << '\n';
        return 1;
    }
    std::ofstream out(uscita, std::ios::binary | std::ios::trunc);
    out << "# tabella\tcampo\ttipo\tdimensione\tattributi\n";
    for (const auto& c : colonne)
        out << c.tabella << '\t' << c.campo << '\t' << c.tipoDao << '\t' << c.dimensione << '\t' << c.attributi << '\n';
    return out ? 0 : 1;
}

int CreaComuni(const std::string& cartella, const std::string& sql, const std::string& rapporto)
{
    bv::comuni::Fonti fonti;
    bv::comuni::Risultato r;
    std::string errore;
    if (!bv::comuni::LeggiFonti(cartella, fonti, errore) || !bv::comuni::Costruisci(fonti, r, errore)) {
        std::cerr << errore << '\n';
        return 1;
    }
    std::ofstream o1(sql, std::ios::binary | std::ios::trunc);
    o1 << bv::comuni::Sql(r);
    std::ofstream o2(rapporto, std::ios::binary | std::ios::trunc);
    o2 << bv::comuni::Rapporto(r);
    return o1 && o2 ? 0 : 1;
}

void Uso()
{
    std::cerr << "Uso: BvDataGen db <uscita> <file.sql>...\n"
                 "     BvDataGen zip <uscita> <voce> <file>\n"
                 "     BvDataGen catalogo <database> <uscita.tsv>\n"
                 "     BvDataGen comuni <cartella fonti> <uscita.sql> <rapporto>\n";
}

} // namespace

int main(int argc, char** argv)
{
    // ZIP time stamps are local times: fix the zone so every machine writes the same bytes.
    setenv("TZ", "UTC", 1);
    tzset();
    const std::vector<std::string> a(argv + 1, argv + argc);
    if (a.size() >= 3 && a[0] == "db") return CreaDatabase(a[1], {a.begin() + 2, a.end()});
    if (a.size() == 4 && a[0] == "zip") return CreaZip(a[1], a[2], a[3]);
    if (a.size() == 3 && a[0] == "catalogo") return ScriviCatalogo(a[1], a[2]);
    if (a.size() == 4 && a[0] == "comuni") return CreaComuni(a[1], a[2], a[3]);
    Uso();
    return 2;
}
