#pragma once
// Writes made of several statements that must not be left half done: all of them run in one
// transaction, and the first one that fails undoes the others.

#include "platform/db/Istruzione.h"

#include <QList>
#include <QString>

#include <functional>

namespace bv::db {
class Database;
}

namespace bv {

struct PassoScrittura {
    db::Istruzione Sql;
    QString Messaggio; // what the user is told when the statement fails
    int Righe = 1;     // rows the statement must change (0 any)
};

// Runs the steps through esegui (which answers true on failure, after telling the user) inside
// one transaction of the database; true when every step ran and the work was kept. A
// transaction that cannot start or be kept is reported through errore (when given).
bool EseguiInTransazione(db::Database& database, const QList<PassoScrittura>& passi,
                         const std::function<bool(const PassoScrittura&)>& esegui, QString* errore = nullptr);

// Runs the steps on the database in one transaction. "" when every step ran and the work was
// kept; else nothing is kept and the answer is the message to show: the failed step's message,
// the error and the statement, on lines ended by CR LF; or, when the transaction cannot start
// or be kept, messaggioTransazione, CR LF and the error.
QString ScriviInTransazione(db::Database& database, const QList<PassoScrittura>& passi, const QString& messaggioTransazione);

} // namespace bv
