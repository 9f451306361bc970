#pragma once
// Reads the rows of one query column by column, without building a value object for each
// field: for loops that read many rows of numbers (a recalculation over every structure).
//
// The statement is a kept statement of the connection (see Database::Tenuta), so a query run
// again and again is prepared once. A number comes out exactly as the same column read by
// LeggiRighe and converted with QVariant::toDouble would give it (a boolean column gives 1 or
// 0); a value stored as text or bytes is left to Valore(), which gives it as LeggiRighe does.

#include "platform/db/Catalogo.h"
#include "platform/db/Istruzione.h"

#include <QString>
#include <QVariant>

#include <memory>

namespace bv::db {

class Database;
namespace interno {
class IstruzionePronta;
}

class Lettore {
public:
    Lettore(Database& db, const Istruzione& sql);
    ~Lettore();
    Lettore(const Lettore&) = delete;
    Lettore& operator=(const Lettore&) = delete;

    // Moves to the next row: false at the end, and when the query fails (Errore() then says why,
    // and the database keeps the same text as its last error).
    bool Avanza();
    // "" unless the query could not be prepared or run.
    const QString& Errore() const { return m_errore; }
    int Colonne() const { return m_colonne; }

    // Of the current row:
    bool Nullo(int colonna) const;
    // True with the number when the field is Null (0) or stored as a number in a column that
    // is not a text column; false otherwise (read it with Valore()).
    bool Numero(int colonna, double& valore) const;
    // The field as LeggiRighe gives it.
    QVariant Valore(int colonna) const;
    // What a field holds, read once: Null (valore 0), a number (valore as Numero gives it), or
    // anything else, a text or bytes (read it with Valore() or Testo()).
    enum class Genere { Nullo, Numero, Altro };
    Genere Leggi(int colonna, double& valore) const;
    // The field as Valore(colonna).toString() gives it, without a value object for a text.
    QString Testo(int colonna) const;

private:
    Database& m_db;
    std::unique_ptr<interno::IstruzionePronta> m_p;
    const QList<TipoDao>* m_tipi = nullptr;
    QString m_errore;
    int m_colonne = 0;
    bool m_riga = false;
};

} // namespace bv::db
