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
};

} // namespace bv::db
