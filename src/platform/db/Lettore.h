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

#include <sqlite3.h>

#include <memory>
#include <string_view>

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
    inline bool Nullo(int colonna) const;
    // True with the number when the field is Null (0) or stored as a number in a column that
    // is not a text column; false otherwise (read it with Valore()).
    inline bool Numero(int colonna, double& valore) const;
    // The field as LeggiRighe gives it.
    QVariant Valore(int colonna) const;
    // What a field holds, read once: Null (valore 0), a number (valore as Numero gives it), or
    // anything else, a text or bytes (read it with Valore() or Testo()).
    enum class Genere { Nullo, Numero, Altro };
    inline Genere Leggi(int colonna, double& valore) const;
    // The field as Valore(colonna).toString() gives it, without a value object for a text.
    QString Testo(int colonna) const;
    // True with the field's bytes (UTF-8, valid until the next Avanza) when it is stored as a
    // text that Testo() gives as it is; false otherwise (read it with Testo()). For loops that
    // look at a short code in every row without making a string of it.
    inline bool TestoUtf8(int colonna, std::string_view& testo) const;

private:
    Database& m_db;
    std::unique_ptr<interno::IstruzionePronta> m_p;
    sqlite3_stmt* m_st = nullptr; // m_p's statement
    const QList<TipoDao>* m_tipi = nullptr;
    QString m_errore;
    int m_colonne = 0;
    bool m_riga = false;
};

// Inline: a recalculation reads tens of fields of every row through it.
Lettore::Genere Lettore::Leggi(int c, double& valore) const {
    // The field's value looked up once: its storage class and its number read from it (the
    // connection is used by one thread at a time, see Database).
    sqlite3_value* v = sqlite3_column_value(m_st, c);
    const int memoria = sqlite3_value_type(v);
    switch (memoria) {
    case SQLITE_NULL: valore = 0.0; return Genere::Nullo;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: break;
    default: return Genere::Altro;
    }
    // The same conversions as interno::LeggiColonna followed by QVariant::toDouble.
    switch (m_tipi->value(c, dbText)) {
    case dbText:
    case dbMemo: return Genere::Altro; // a number in a text column is read as its text
    case dbBoolean: valore = sqlite3_value_double(v) != 0.0 ? 1.0 : 0.0; return Genere::Numero;
    case dbCurrency:
    case dbSingle:
    case dbDouble: valore = sqlite3_value_double(v); return Genere::Numero;
    default:
        valore = memoria == SQLITE_INTEGER ? static_cast<double>(sqlite3_value_int64(v)) : sqlite3_value_double(v);
        return Genere::Numero;
    }
}

inline bool Lettore::Numero(int c, double& valore) const { return Leggi(c, valore) != Genere::Altro; }

bool Lettore::TestoUtf8(int c, std::string_view& testo) const {
    sqlite3_value* v = sqlite3_column_value(m_st, c);
    if (sqlite3_value_type(v) != SQLITE_TEXT || m_tipi->value(c, dbText) == dbDate) return false;
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    testo = std::string_view(p, static_cast<size_t>(sqlite3_value_bytes(v)));
    return true;
}

inline bool Lettore::Nullo(int c) const { return sqlite3_column_type(m_st, c) == SQLITE_NULL; }

} // namespace bv::db
