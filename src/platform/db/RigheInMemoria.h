#pragma once
// A run that reads the same rows again and again (an export over every zone, whose zones each
// read the job's general data, climate and archive rows) reads each row set once: while a
// RigheInMemoria guard lives on a database, a query run again with the same text and the same
// values is answered from the rows read the first time, every column as it was read then.
//
//   LetturaUnica lettura(db);      // one consistent view of the file
//   RigheInMemoria righe(db);      // each row set read once while both live
//
// It answers LeggiValore, LeggiNumero, LeggiRighe, SommaCompleta and ApriRecordset (a
// forward-only recordset keeps its rules: no moving back, RecordCount the rows passed); Lettore
// always reads the file. A query that fails is not kept. Any statement that may write (a change
// of rows, a definition, a script, a transaction command) empties it: rows are never answered
// from before a change made through this connection. Meant for runs that only read, under a
// LetturaUnica, so that no other connection changes the file meanwhile. Guards on one
// database do not nest: an inner guard leaves the outer one in charge.
//
// What a caller builds from such rows once for every zone (the job's structures by code) can
// be kept beside them under a name (Conserva, Conservato): it is given again while the guard
// lives and forgotten whenever the rows are. Without a guard nothing is kept.

#include <QByteArray>

#include <memory>

namespace bv::db {

class Database;

namespace interno {
std::shared_ptr<const void> Conservato(const Database& db, const QByteArray& nome);
void Conserva(const Database& db, const QByteArray& nome, std::shared_ptr<const void> valore);
} // namespace interno

// What was kept under the name while the guard on the database lives; null when nothing was
// (or no guard lives). The name stands for one type and one meaning.
template <class T>
std::shared_ptr<const T> Conservato(const Database& db, const QByteArray& nome) {
    return std::static_pointer_cast<const T>(interno::Conservato(db, nome));
}
// Keeps the value under the name while the guard on the database lives; nothing without one.
template <class T>
void Conserva(const Database& db, const QByteArray& nome, std::shared_ptr<const T> valore) {
    interno::Conserva(db, nome, std::move(valore));
}

class RigheInMemoria {
public:
    explicit RigheInMemoria(Database& db);
    ~RigheInMemoria();
    RigheInMemoria(const RigheInMemoria&) = delete;
    RigheInMemoria& operator=(const RigheInMemoria&) = delete;

    // Row sets read from the file, and answers given from memory, while this guard lived.
    int Letture() const;
    int Riletture() const;

private:
    Database& m_db;
    bool m_attiva = false;
};

} // namespace bv::db
