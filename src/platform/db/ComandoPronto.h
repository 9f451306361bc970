#pragma once
// A data statement run again and again with new values (a recalculation writing one row after
// another): taken once from the connection's kept statements, each run binds its values, steps
// and resets it, without looking the statement up again. It is given back when the object
// goes, which must be before the database closes.

#include "platform/db/Istruzione.h"

#include <QString>
#include <QVariantList>

#include <memory>

namespace bv::db {

class Database;
namespace interno {
class IstruzionePronta;
}

class ComandoPronto {
public:
    ComandoPronto(Database& db, const QString& sql);
    ~ComandoPronto();
    ComandoPronto(const ComandoPronto&) = delete;
    ComandoPronto& operator=(const ComandoPronto&) = delete;

    // Runs the statement with these values, one for each placeholder: "" or the error text, which
    // also becomes the database's last error. righe, when given, receives the rows changed.
    QString Esegui(const QVariantList& valori, int* righe = nullptr);

private:
    Database& m_db;
    QString m_sql;
    std::unique_ptr<interno::IstruzionePronta> m_p;
};

} // namespace bv::db
