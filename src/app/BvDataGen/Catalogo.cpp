#include "Catalogo.h"

#include <sqlite3.h>

#include <cctype>
#include <cstdlib>

namespace bv::dati {

namespace {

std::string Maiuscolo(const std::string& s)
{
    std::string r;
    for (char c : s)
        if (!std::isspace(static_cast<unsigned char>(c))) r += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

std::string Testo(sqlite3_stmt* st, int col)
{
    const unsigned char* t = sqlite3_column_text(st, col);
    return t ? reinterpret_cast<const char*>(t) : std::string();
}

} // namespace

bool TipoDaDichiarato(const std::string& dichiarato, int& tipoDao, int& dimensione)
{
    const std::string t = Maiuscolo(dichiarato);
    dimensione = 0;
    if (t.rfind("TEXT(", 0) == 0 && t.size() > 6 && t.back() == ')') {
        const std::string n = t.substr(5, t.size() - 6);
        char* fine = nullptr;
        const long v = std::strtol(n.c_str(), &fine, 10);
        if (n.empty() || *fine != '\0' || v < 1 || v > 255) return false;
        tipoDao = dbText;
        dimensione = static_cast<int>(v);
        return true;
    }
    struct Voce { const char* nome; int tipo; };
    static const Voce voci[] = {
        {"LONGTEXT", dbMemo}, {"BOOLEAN", dbBoolean}, {"TINYINT", dbByte}, {"SMALLINT", dbInteger},
        {"INTEGER", dbLong},  {"FLOAT", dbSingle},    {"DOUBLE", dbDouble}, {"DATETIME", dbDate},
        {"BLOB", dbLongBinary},
    };
    for (const auto& v : voci)
        if (t == v.nome) {
            tipoDao = v.tipo;
            return true;
        }
    return false;
}

bool LeggiCatalogo(sqlite3* db, std::vector<Colonna>& colonne, std::string& errore)
{
    colonne.clear();
    sqlite3_stmt* tab = nullptr;
    if (sqlite3_prepare_v2(db,
            "SELECT name, sql FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid",
            -1, &tab, nullptr) != SQLITE_OK) {
        errore = sqlite3_errmsg(db);
        return false;
    }
    sqlite3_stmt* col = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name, type, pk FROM pragma_table_info(?1) ORDER BY cid", -1, &col, nullptr) != SQLITE_OK) {
        errore = sqlite3_errmsg(db);
        sqlite3_finalize(tab);
        return false;
    }
    bool ok = true;
    while (ok && sqlite3_step(tab) == SQLITE_ROW) {
        const std::string tabella = Testo(tab, 0);
        const bool autoinc = Maiuscolo(Testo(tab, 1)).find("AUTOINCREMENT") != std::string::npos;
        sqlite3_reset(col);
        sqlite3_bind_text(col, 1, tabella.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(col) == SQLITE_ROW) {
            Colonna c;
            c.tabella = tabella;
            c.campo = Testo(col, 0);
            if (!TipoDaDichiarato(Testo(col, 1), c.tipoDao, c.dimensione)) {
                errore = tabella + "." + c.campo + ": tipo non previsto \"" + Testo(col, 1) + "\"";
                ok = false;
                break;
            }
            if (autoinc && sqlite3_column_int(col, 2) == 1 && c.tipoDao == dbLong) c.attributi = kAttrAutoIncrement;
            colonne.push_back(std::move(c));
        }
    }
    sqlite3_finalize(col);
    sqlite3_finalize(tab);
    return ok;
}

} // namespace bv::dati
