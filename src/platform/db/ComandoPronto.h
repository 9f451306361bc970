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
    // segnaposto: how many placeholders (?) the text holds.
    ComandoPronto(Database& db, const QString& sql, int segnaposto);
    ~ComandoPronto();
    ComandoPronto(const ComandoPronto&) = delete;
    ComandoPronto& operator=(const ComandoPronto&) = delete;

    // Runs the statement with these values, one for each placeholder: "" or the error text, which
    // also becomes the database's last error. righe, when given, receives the rows changed.
    QString Esegui(const QVariantList& valori, int* righe = nullptr);

    // The values of the next run one by one (placeholder from 1), each bound as it is given
    // (a number as a number, a text as a text, Null); then Esegui() runs with them. Every
    // placeholder is given a value before each run.
    void LegaNullo(int indice);
    void LegaReale(int indice, double valore);
    void LegaIntero(int indice, qint64 valore);
    void LegaTesto(int indice, const QString& valore);
    QString Esegui(int* righe = nullptr);

private:
    bool pronto();

    Database& m_db;
    QString m_sql;
    int m_segnaposto;
    QString m_errore; // why the statement could not be prepared
    std::unique_ptr<interno::IstruzionePronta> m_p;
};

} // namespace bv::db
