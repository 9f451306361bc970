#pragma once
// A transaction guard: what runs between its creation and Conferma() is saved as a whole,
// and undone as a whole when the guard ends without Conferma() (an error, an early return,
// an exception). Guards nest: a guard made while another is open is a savepoint inside it,
// so an inner failure undoes only the inner work and the outer guard decides for the rest.
//
//   Transazione t(db);
//   if (!t.Attiva()) return t.Errore();
//   ... EseguiComando(db, ...) ...
//   return t.Conferma();
//
// Guards end in the reverse order of their creation (as scopes do).
//
// The outermost guard on a file the connection may write opens the transaction with the write
// lock taken at once (BEGIN IMMEDIATE): beside another connection that is writing it waits up
// to the connection's busy timeout, then fails with the engine's "database is locked".

#include <QString>

namespace bv::db {

class Database;

class Transazione {
public:
    explicit Transazione(Database& db);
    ~Transazione();
    Transazione(const Transazione&) = delete;
    Transazione& operator=(const Transazione&) = delete;

    // False when the transaction could not start (the reason in Errore()).
    bool Attiva() const { return m_attiva; }
    const QString& Errore() const { return m_errore; }

    // Keeps the work: "" on success, else the error text (the work is then undone).
    QString Conferma();
    // Undoes the work now.
    void Annulla();

private:
    Database& m_db;
    QString m_nome;
    QString m_errore;
    bool m_attiva = false;
    bool m_esterna = false; // opened the transaction (BEGIN IMMEDIATE), not a savepoint inside one
};

// A reading guard: a run of many queries (the checks of a zone, a report) reads the file under
// one shared lock instead of taking and dropping it, and looking for a journal, at every query.
// Outside any transaction it opens one; at its end it keeps whatever ran inside, as each
// statement would have been kept on its own (a write inside is not undone). Inside a
// transaction it does nothing. Transaction guards may be made inside it.
class LetturaUnica {
public:
    explicit LetturaUnica(Database& db);
    ~LetturaUnica();
    LetturaUnica(const LetturaUnica&) = delete;
    LetturaUnica& operator=(const LetturaUnica&) = delete;

private:
    Database& m_db;
    bool m_attiva = false;
};

} // namespace bv::db
