#include "platform/db/FileDelMotore.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

namespace bv::db {

namespace {

bool finisceCon(const std::string& s, const char* fine) {
    const std::size_t n = std::strlen(fine);
    return s.size() >= n && s.compare(s.size() - n, n, fine) == 0;
}

bool esadecimale(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// The engine names a super-journal as its database + "-mj" + six hex digits + "9" + two hex
// digits.
bool superGiornale(const std::string& s) {
    if (s.size() < 12) return false;
    const std::size_t i = s.size() - 12;
    if (s.compare(i, 3, "-mj") != 0 || s[i + 9] != '9') return false;
    for (std::size_t k = i + 3; k < s.size(); ++k)
        if (k != i + 9 && !esadecimale(s[k])) return false;
    return true;
}

bool occupato(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// A connection of its own, closed with the object.
struct Collegamento {
    sqlite3* c = nullptr;
    ~Collegamento() {
        if (c) sqlite3_close_v2(c);
    }
};

// A database read through the engine's handle while a read transaction of its own connection
// holds the file's read lock; the transaction ends, and the lock goes, with the object.
class DatabaseInLettura final : public zip::FileDaComprimere {
public:
    DatabaseInLettura(Collegamento&& collegamento, sqlite3_file* file, qint64 dimensione)
        : m_file(file), m_dimensione(dimensione) {
        std::swap(m_collegamento.c, collegamento.c);
    }
    ~DatabaseInLettura() override { sqlite3_exec(m_collegamento.c, "COMMIT", nullptr, nullptr, nullptr); }
    DatabaseInLettura(const DatabaseInLettura&) = delete;
    DatabaseInLettura& operator=(const DatabaseInLettura&) = delete;

    qint64 Dimensione() const override { return m_dimensione; }
    qint64 Leggi(unsigned char* dati, qint64 n) override {
        const qint64 quanti = std::min<qint64>({n, m_dimensione - m_posizione, INT_MAX});
        if (quanti <= 0) return 0;
        if (m_file->pMethods->xRead(m_file, dati, static_cast<int>(quanti), m_posizione) != SQLITE_OK) {
            errno = EIO;
            return -1;
        }
        m_posizione += quanti;
        return quanti;
    }

private:
    Collegamento m_collegamento;
    sqlite3_file* m_file;
    qint64 m_dimensione;
    qint64 m_posizione = 0;
};

} // namespace

bool FileDelMotore(const std::string& nome) {
    return finisceCon(nome, "-journal") || finisceCon(nome, "-wal") || finisceCon(nome, "-shm") || superGiornale(nome);
}

bool RimuoviGiornaleInerte(const QString& database) {
    const QString giornale = database + QStringLiteral("-journal");
    if (!QFile::exists(giornale)) return false;
    // A connection of its own, which does not wait: a writer that holds the database now owns
    // its journal.
    Collegamento collegamento;
    if (sqlite3_open_v2(database.toUtf8().constData(), &collegamento.c, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        return false;
    // Taking the write lock reads the database first: a hot journal would be rolled back here.
    if (sqlite3_exec(collegamento.c, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return false;
    // With the write lock held no other connection writes or rolls back: what is still there
    // is nobody's.
    const bool rimosso = QFile::remove(giornale);
    sqlite3_exec(collegamento.c, "ROLLBACK", nullptr, nullptr, nullptr);
    return rimosso;
}

int RimuoviGiornaliInerti(const QString& cartella) {
    int rimossi = 0;
    const QDir d(cartella);
    for (const QString& nome : d.entryList({QStringLiteral("*-journal")}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QString database = d.filePath(nome.chopped(8));
        if (QFile::exists(database) && RimuoviGiornaleInerte(database)) ++rimossi;
    }
    return rimossi;
}

bool CustodeDatabase::Escludi(const std::string& nome) const { return FileDelMotore(nome); }

std::unique_ptr<zip::FileDaComprimere> CustodeDatabase::Apri(const QString& percorso, int& errore) {
    errore = 0;
    // Every file is looked at through the engine: a descriptor of this process closed on a
    // database would let go of the locks other connections of the process hold on it.
    Collegamento collegamento;
    // Read and write: opening the read transaction rolls back a hot journal a killed writer left.
    if (sqlite3_open_v2(percorso.toUtf8().constData(), &collegamento.c, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK)
        return nullptr;
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(collegamento.c, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        return nullptr;
    // Not a database (an empty file is none either): read as it is.
    char intestazione[16] = {};
    if (file->pMethods->xRead(file, intestazione, static_cast<int>(sizeof intestazione), 0) != SQLITE_OK ||
        std::memcmp(intestazione, "SQLite format 3", sizeof intestazione) != 0)
        return nullptr;
    sqlite3_extended_result_codes(collegamento.c, 1);
    sqlite3_busy_timeout(collegamento.c, m_attesaMs);
    int rc = sqlite3_exec(collegamento.c, "BEGIN", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(collegamento.c, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // A writer committing beyond the wait; anything else the engine cannot read is packed
        // as the file is.
        if (occupato(rc)) errore = zip::FileOccupato;
        return nullptr;
    }
    sqlite3_int64 dimensione = 0;
    if (file->pMethods->xFileSize(file, &dimensione) != SQLITE_OK) return nullptr;
    return std::make_unique<DatabaseInLettura>(std::move(collegamento), file, static_cast<qint64>(dimensione));
}

} // namespace bv::db
