/*
 * Computes a SHA-256 fingerprint of a database file by opening it read-only and starting a
 * transaction, so every read sees one committed state. It first hashes each schema entry's type,
 * name and SQL text, and then, for each table, hashes the table's name, its row count and the
 * sorted 64-bit hashes of its rows. ValoreFirma encodes each row as its values' types and bytes,
 * and ColonneFirma leaves out a lone INTEGER PRIMARY KEY column, so row numbers do not count. Any
 * failure to open, lock or read gives an empty result.
 */
#include "platform/db/FirmaContenuto.h"

#include "platform/db/Sqlite.h"

#include <QCryptographicHash>
#include <QFile>

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace bv::db {

namespace {

// Closes the connection on every return path, including each early empty return below.
struct CollegamentoFirma {
    sqlite3* c = nullptr;
    ~CollegamentoFirma() {
        if (c) sqlite3_close_v2(c);
    }
};

// Prepares one statement and finalizes it when it leaves scope; st stays null when preparation
// fails, which every caller tests.
struct LetturaFirma {
    sqlite3_stmt* st = nullptr;
    LetturaFirma(sqlite3* c, const QByteArray& sql) { sqlite3_prepare_v2(c, sql.constData(), -1, &st, nullptr); }
    ~LetturaFirma() { sqlite3_finalize(st); }
};

// A Null column gives a null QString rather than a conversion of a null pointer.
QString TestoFirma(sqlite3_stmt* st, int colonna) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, colonna));
    return t ? QString::fromUtf8(t) : QString();
}

// A value as its type and bytes.
void ValoreFirma(std::string& riga, sqlite3_stmt* st, int colonna) {
    const int tipo = sqlite3_column_type(st, colonna);
    // The type code, as one digit character, comes first, so integer 1 and text "1" encode
    // differently; a Null writes only its digit.
    riga += static_cast<char>('0' + tipo);
    switch (tipo) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 v = sqlite3_column_int64(st, colonna);
        riga.append(reinterpret_cast<const char*>(&v), sizeof v);
        break;
    }
    case SQLITE_FLOAT: {
        const double v = sqlite3_column_double(st, colonna);
        riga.append(reinterpret_cast<const char*>(&v), sizeof v);
        break;
    }
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        const void* dati = tipo == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(st, colonna)) : sqlite3_column_blob(st, colonna);
        const int n = sqlite3_column_bytes(st, colonna);
        // A 4-byte length comes before the bytes, so neighbouring values cannot run together:
        // "ab","c" and "a","bc" encode differently.
        const auto lunghezza = static_cast<std::uint32_t>(n);
        riga.append(reinterpret_cast<const char*>(&lunghezza), sizeof lunghezza);
        if (dati && n > 0) riga.append(static_cast<const char*>(dati), static_cast<size_t>(n));
        break;
    }
    default: break;
    }
}

// The columns of a table but the one that stands for the row's own number (a single INTEGER
// PRIMARY KEY), as a select list; empty when the table cannot be read.
QString ColonneFirma(sqlite3* c, const QString& tabella, bool& letta) {
    LetturaFirma info(c, (QStringLiteral("PRAGMA table_info(") + interno::QuotaNome(tabella) + QLatin1Char(')')).toUtf8());
    letta = info.st != nullptr;
    if (!letta) return {};
    struct Colonna {
        QString nome, tipo;
        int chiave;
    };
    std::vector<Colonna> colonne;
    int chiavi = 0;
    while (sqlite3_step(info.st) == SQLITE_ROW) {
        colonne.push_back({TestoFirma(info.st, 1), TestoFirma(info.st, 2), sqlite3_column_int(info.st, 5)});
        if (colonne.back().chiave > 0) ++chiavi;
    }
    QStringList elenco;
    for (const Colonna& col : colonne) {
        // Only a key of exactly one column declared INTEGER is dropped; a two-column key, or a
        // single key declared INT or TEXT, keeps all its columns.
        const bool numeroRiga = chiavi == 1 && col.chiave == 1 && col.tipo.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
        if (!numeroRiga) elenco << interno::QuotaNome(col.nome);
    }
    return elenco.join(QLatin1Char(','));
}

} // namespace

QByteArray FirmaContenuto(const QString& percorso, int attesaMs) {
    CollegamentoFirma db;
    // Without a create flag, a path that does not exist fails here and gives an empty result.
    if (sqlite3_open_v2(QFile::encodeName(percorso).constData(), &db.c, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK)
        return {};
    sqlite3_busy_timeout(db.c, attesaMs);
    // Every table read at the same moment.
    if (sqlite3_exec(db.c, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) return {};
    QCryptographicHash firma(QCryptographicHash::Sha256);
    std::vector<QString> tabelle;
    {
        // Entries without SQL text and names starting with "sqlite_" (such as the counters' table)
        // are skipped; ESCAPE makes the underscore literal instead of a one-character wildcard.
        // Ordering by type and name gives a hashing order that does not depend on the file's
        // layout.
        LetturaFirma schema(db.c, "SELECT type, name, sql FROM sqlite_schema WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite\\_%' "
                                "ESCAPE '\\' ORDER BY type, name");
        if (!schema.st) return {};
        int passo = SQLITE_ROW;
        while ((passo = sqlite3_step(schema.st)) == SQLITE_ROW) {
            const QString tipo = TestoFirma(schema.st, 0), nome = TestoFirma(schema.st, 1);
            // The NUL separators keep the field boundaries, so a name's end cannot shift into the
            // next field.
            firma.addData((tipo + QLatin1Char('\0') + nome + QLatin1Char('\0') + TestoFirma(schema.st, 2) + QLatin1Char('\0')).toUtf8());
            if (tipo == QLatin1String("table")) tabelle.push_back(nome);
        }
        // No database, or one locked beyond the wait.
        if (passo != SQLITE_DONE) return {};
    }
    // The values of std::hash depend on the standard library, so fingerprints from differently
    // built programs need not match.
    const std::hash<std::string_view> hashRiga;
    for (const QString& tabella : tabelle) {
        bool letta = false;
        const QString colonne = ColonneFirma(db.c, tabella, letta);
        if (!letta) return {};
        std::vector<std::uint64_t> righe;
        // A table whose only column is its row number reads no rows and adds a count of 0.
        if (!colonne.isEmpty()) {
            LetturaFirma dati(db.c, (QStringLiteral("SELECT ") + colonne + QStringLiteral(" FROM ") + interno::QuotaNome(tabella)).toUtf8());
            if (!dati.st) return {};
            const int n = sqlite3_column_count(dati.st);
            std::string riga;
            int passo = SQLITE_ROW;
            while ((passo = sqlite3_step(dati.st)) == SQLITE_ROW) {
                riga.clear();
                for (int i = 0; i < n; ++i) ValoreFirma(riga, dati.st, i);
                righe.push_back(hashRiga(riga));
            }
            if (passo != SQLITE_DONE) return {};
        }
        // Sorting makes the order of the rows irrelevant; duplicates stay, so two equal rows count
        // twice.
        std::sort(righe.begin(), righe.end());
        firma.addData(tabella.toUtf8());
        // The count and the hashes are added as raw bytes in the machine's byte order.
        const auto quante = static_cast<std::uint64_t>(righe.size());
        firma.addData(QByteArrayView(reinterpret_cast<const char*>(&quante), sizeof quante));
        firma.addData(QByteArrayView(reinterpret_cast<const char*>(righe.data()), static_cast<qsizetype>(righe.size() * sizeof(std::uint64_t))));
    }
    // The result of COMMIT is ignored: the transaction only read.
    sqlite3_exec(db.c, "COMMIT", nullptr, nullptr, nullptr);
    return firma.result();
}

} // namespace bv::db
