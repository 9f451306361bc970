/*
 * Gives the data tests access to the staged install folder. Apri wraps a SQLite handle in Db,
 * which closes it itself. The ZIP helpers use libzip, and the two temporary-copy helpers (the job
 * master unzipped, a writable copy of a staged file) return a struct whose QTemporaryDir keeps the
 * file alive. Opening and copying failures add a gtest failure and return null. The query helpers
 * instead report SQLite errors as text, for the caller to compare.
 */
#include "data/support/Database.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <QFile>

#include <fstream>

namespace bvtest {

std::string PercorsoStage(const std::string& relativo)
{
    return std::string(BV_STAGE_DIR) + "/" + relativo;
}

Db Apri(const std::string& percorso, bool sola_lettura)
{
    sqlite3* db = nullptr;
    const int flag = sola_lettura ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    // sqlite3_open_v2 can hand back a handle even when it fails, so the message is read from it
    // before it is closed; ADD_FAILURE lets the test go on, so callers must check for null.
    if (sqlite3_open_v2(percorso.c_str(), &db, flag, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << percorso << ": " << sqlite3_errmsg(db);
        sqlite3_close(db);
        return nullptr;
    }
    return Db(db);
}

std::vector<std::string> VociZip(const std::string& zip)
{
    std::vector<std::string> voci;
    int err = 0;
    zip_t* za = zip_open(zip.c_str(), ZIP_RDONLY, &err);
    if (!za) return voci;
    const zip_int64_t n = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* nome = zip_get_name(za, static_cast<zip_uint64_t>(i), 0);
        // A nameless entry becomes "", so each index of the vector stays the entry's index in the
        // archive.
        voci.emplace_back(nome ? nome : "");
    }
    zip_close(za);
    return voci;
}

bool EstraiVoce(const std::string& zip, const std::string& voce, const std::string& destinazione)
{
    int err = 0;
    zip_t* za = zip_open(zip.c_str(), ZIP_RDONLY, &err);
    if (!za) return false;
    zip_file_t* zf = zip_fopen(za, voce.c_str(), 0);
    bool ok = zf != nullptr;
    if (ok) {
        std::ofstream out(destinazione, std::ios::binary | std::ios::trunc);
        char buf[16384];
        zip_int64_t letti = 0;
        while ((letti = zip_fread(zf, buf, sizeof buf)) > 0) out.write(buf, letti);
        // zip_fread gives -1 on a read error, so only a read that ended at 0 with a healthy stream
        // counts; a failed extraction can leave a partial file behind.
        ok = letti == 0 && static_cast<bool>(out);
        zip_fclose(zf);
    }
    zip_close(za);
    return ok;
}

std::unique_ptr<MasterLavoro> ApriMasterLavoro()
{
    auto m = std::make_unique<MasterLavoro>();
    // The file sits in the struct's own temporary folder; db is declared after cartella, so it is
    // closed before the folder is deleted.
    m->percorso = m->cartella.path().toStdString() + "/Bv410.mdb";
    if (!EstraiVoce(PercorsoStage("Master/Bv410.MST"), "Bv410.mdb", m->percorso)) {
        ADD_FAILURE() << "Bv410.mdb non estratto da Master/Bv410.MST";
        return nullptr;
    }
    m->db = Apri(m->percorso);
    return m->db ? std::move(m) : nullptr;
}

std::unique_ptr<Copia> CopiaScrivibile(const std::string& percorso)
{
    auto c = std::make_unique<Copia>();
    const QString dest = c->cartella.path() + "/copia.db";
    // The destination is a fresh temporary folder, so no earlier copy can block QFile::copy.
    if (!QFile::copy(QString::fromStdString(percorso), dest)) {
        ADD_FAILURE() << "copia non riuscita: " << percorso;
        return nullptr;
    }
    // A copy takes the source's permissions, which may forbid writing, so the owner gets read and
    // write before opening.
    QFile(dest).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    c->db = Apri(dest.toStdString(), false);
    if (!c->db) return nullptr;
    // SQLite enforces foreign keys only per connection when asked; the copy enforces them so
    // writes in tests meet the references.
    Esegui(c->db.get(), "PRAGMA foreign_keys=ON");
    return c;
}

InfoColonna Colonna(sqlite3* db, const std::string& tabella, const std::string& campo)
{
    InfoColonna info;
    sqlite3_stmt* st = nullptr;
    // Column names match without case, as SQLite matches them; if nothing matches, trovato stays
    // false.
    if (sqlite3_prepare_v2(db, "SELECT type, dflt_value FROM pragma_table_info(?1) WHERE name = ?2 COLLATE NOCASE",
                           -1, &st, nullptr) != SQLITE_OK)
        return info;
    sqlite3_bind_text(st, 1, tabella.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, campo.c_str(), -1, SQLITE_TRANSIENT);
    if (sqlite3_step(st) == SQLITE_ROW) {
        info.trovato = true;
        const unsigned char* t = sqlite3_column_text(st, 0);
        const unsigned char* d = sqlite3_column_text(st, 1);
        info.dichiarato = t ? reinterpret_cast<const char*>(t) : "";
        info.predefinito = d ? reinterpret_cast<const char*>(d) : "";
    }
    sqlite3_finalize(st);
    return info;
}

std::string Valore(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return std::string("ERRORE: ") + sqlite3_errmsg(db);
    std::string r;
    // Only the first column of the first row is read; a query with no row gives "" just as Null
    // does.
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        r = t ? reinterpret_cast<const char*>(t) : "";
    } else if (rc != SQLITE_DONE) {
        r = std::string("ERRORE: ") + sqlite3_errmsg(db);
    }
    sqlite3_finalize(st);
    return r;
}

std::string Esegui(sqlite3* db, const std::string& sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) == SQLITE_OK) return {};
    // The text comes from SQLite's allocator, so it is copied and then freed with sqlite3_free.
    std::string r = err ? err : "errore";
    sqlite3_free(err);
    return r;
}

std::vector<std::string> Oggetti(sqlite3* db, const std::string& tipo)
{
    std::vector<std::string> nomi;
    sqlite3_stmt* st = nullptr;
    // SQLite's internal objects are left out, and the names are sorted so lists compare directly.
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = ?1 AND name NOT LIKE 'sqlite%' ORDER BY name",
                           -1, &st, nullptr) != SQLITE_OK)
        return nomi;
    sqlite3_bind_text(st, 1, tipo.c_str(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(st) == SQLITE_ROW) nomi.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return nomi;
}

} // namespace bvtest
