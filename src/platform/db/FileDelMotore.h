#pragma once
// The files SQLite keeps beside a database (its rollback journal, its write-ahead log and
// shared-memory index, the super-journal of a transaction over several databases), and the
// reading of a folder's databases for packing: each as it was last committed, whatever
// another program is writing into it meanwhile.

#include "platform/zip/Zip.h"

#include <QString>

#include <memory>
#include <string>

namespace bv::db {

// True for a name the engine gives a file of its own beside a database: it ends with
// "-journal", "-wal" or "-shm", or with the "-mj" name of a super-journal. Such a file is a
// moment of the engine's work: it belongs to no copy of the database.
bool FileDelMotore(const std::string& nome);

// After a database was opened (the opening rolled back a hot journal, if there was one): a
// rollback journal still beside it that no writer owns (one this process could take the
// write lock over, without waiting) is a leftover that the engine ignores (a zeroed header),
// and is removed. True when one was removed. A journal a writer still holds stays.
bool RimuoviGiornaleInerte(const QString& database);

// RimuoviGiornaleInerte for every database of the folder (not its subfolders) that has a
// rollback journal beside it; how many journals were removed.
int RimuoviGiornaliInerti(const QString& cartella);

// The keeper of a job folder being packed (zip::Comprimi): the engine's files are left out,
// and a database (a file that starts as an SQLite database does) is read under its read lock,
// through the engine's own handle, from its opening to its last byte: a writer of another
// program cannot commit meanwhile, so the archive holds the database as last committed. A
// writer that is committing holds the packing up to attesaMs; beyond that the packing fails
// with zip::FileOccupato. A database in write-ahead-log mode (part of what is committed lies in
// its log) is copied whole through the engine into a temporary file, turned back to a rollback
// journal, and the copy is packed. A file that is not a database, or that the engine cannot
// read, is packed as it is.
class CustodeDatabase final : public zip::Custode {
public:
    explicit CustodeDatabase(int attesaMs = 5000) : m_attesaMs(attesaMs) {}
    bool Escludi(const std::string& nome) const override;
    std::unique_ptr<zip::FileDaComprimere> Apri(const QString& percorso, int& errore) override;

private:
    int m_attesaMs;
};

} // namespace bv::db
