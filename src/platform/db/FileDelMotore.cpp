#include "platform/db/FileDelMotore.h"

#include "platform/core/ErroreRun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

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

// A database copied through the engine into a temporary file of its own, read from there and
// removed with the object.
class CopiaDatabase final : public zip::FileDaComprimere {
public:
    explicit CopiaDatabase(std::unique_ptr<QTemporaryFile> file) : m_file(std::move(file)) {}
    qint64 Dimensione() const override { return m_file->size(); }
    qint64 Leggi(unsigned char* dati, qint64 n) override {
        const qint64 letti = m_file->read(reinterpret_cast<char*>(dati), n);
        if (letti < 0) errno = EIO;
        return letti;
    }

private:
    std::unique_ptr<QTemporaryFile> m_file;
};

// A database in write-ahead-log mode keeps part of what is committed in its log, which is never
// packed: the engine copies the database as committed (file and log together, sqlite3_backup)
// into a temporary file, the copy is turned back to a rollback journal (the job file holds no
// log and needs none), and the copy is packed. A writer that holds the database beyond
// attesaMs gives zip::FileOccupato; a copy that cannot be made (a full or failing temporary
// disk), the disk's error.
std::unique_ptr<zip::FileDaComprimere> CopiaDaRegistro(sqlite3* sorgente, int attesaMs, int& errore) {
    auto copia = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/bv-salvataggio-XXXXXX.db"));
    if (!copia->open()) {
        errore = bv::err::ErroreIO;
        return nullptr;
    }
    copia->close();
    Collegamento destinazione;
    int rc = sqlite3_open_v2(QFile::encodeName(copia->fileName()).constData(), &destinazione.c,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* b = sqlite3_backup_init(destinazione.c, "main", sorgente, "main");
        if (!b) rc = sqlite3_errcode(destinazione.c);
        for (int atteso = 0; b;) {
            rc = sqlite3_backup_step(b, -1);
            if (!occupato(rc) || atteso >= attesaMs) break;
            sqlite3_sleep(20);
            atteso += 20;
        }
        if (b) {
            const int fine = sqlite3_backup_finish(b);
            if (rc == SQLITE_DONE) rc = fine;
        }
    }
    // The copy holds the source's header, which names the log: read once (the engine then takes
    // the copy as in that mode), it is turned back to a rollback journal.
    if (rc == SQLITE_OK || rc == SQLITE_DONE)
        rc = sqlite3_exec(destinazione.c, "SELECT count(*) FROM sqlite_schema; PRAGMA journal_mode=DELETE", nullptr, nullptr,
                          nullptr);
    if (rc != SQLITE_OK) {
        errore = occupato(rc) ? zip::FileOccupato : (rc & 0xff) == SQLITE_FULL ? bv::err::DiscoPieno : bv::err::ErroreIO;
        return nullptr;
    }
    sqlite3_close_v2(destinazione.c);
    destinazione.c = nullptr;
    if (!copia->open()) {
        errore = bv::err::ErroreIO;
        return nullptr;
    }
    return std::make_unique<CopiaDatabase>(std::move(copia));
}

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
    unsigned char intestazione[20] = {};
    if (file->pMethods->xRead(file, intestazione, static_cast<int>(sizeof intestazione), 0) != SQLITE_OK ||
        std::memcmp(intestazione, "SQLite format 3", 16) != 0)
        return nullptr;
    sqlite3_extended_result_codes(collegamento.c, 1);
    sqlite3_busy_timeout(collegamento.c, m_attesaMs);
    // The file format's read and write versions: 2 in write-ahead-log mode.
    if (intestazione[18] == 2 || intestazione[19] == 2) return CopiaDaRegistro(collegamento.c, m_attesaMs, errore);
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
