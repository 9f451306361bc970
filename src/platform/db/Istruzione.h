#pragma once
// One SQL statement with its bound values.
//
// Values never become part of the SQL text: each "?" marker of the text takes the next
// value, bound when the statement runs. A statement that could not be built (an unknown
// table or field, a value that does not fit its type) carries its error text instead, and
// running it only reports that text.
//
// A Null value is an invalid QVariant(). Booleans are bound as -1 and 0, dates as the text
// 'YYYY-MM-DD HH:MM:SS', numbers as numbers (never through a locale).

#include <QList>
#include <QString>
#include <QVariant>

namespace bv::db {

class Istruzione {
public:
    Istruzione() = default;
    // A plain text converts implicitly, so every reading routine takes a literal statement.
    Istruzione(const QString& sql) : m_sql(sql) {}
    Istruzione(const char* sql) : m_sql(QString::fromUtf8(sql)) {}
    Istruzione(const QString& sql, const QVariantList& valori) : m_sql(sql), m_valori(valori) {}

    const QString& Sql() const { return m_sql; }
    const QVariantList& Valori() const { return m_valori; }

    // Appends text with its own markers and their values, e.g. a WHERE clause:
    //   ist.Aggiungi(" WHERE Codice=? AND Strato=?", {codice, strato});
    Istruzione& Aggiungi(const QString& testo, const QVariantList& valori = {});

    // Appends a parenthesised list of markers with the values bound, for IN lists:
    //   ist.Aggiungi(" WHERE ID IN ").AggiungiElenco(chiavi);
    // An empty list gives (NULL), which matches nothing.
    Istruzione& AggiungiElenco(const QVariantList& valori);

    // Binds the value of the next marker. A marker written as '?' (between quotes) in a text
    // given to SostituisciParametri takes the value as text.
    Istruzione& Lega(const QVariant& valore);

    bool Valida() const { return m_errore.isEmpty(); }
    const QString& Errore() const { return m_errore; }
    void ImpostaErrore(const QString& errore) { m_errore = errore; }

    // Marks the marker of that 0-based index as a text marker (see Lega).
    void SegnaMarcatoreTesto(int indice) { m_marcatoriTesto.append(indice); }

private:
    QString m_sql;
    QVariantList m_valori;
    QString m_errore;
    QList<int> m_marcatoriTesto;
};

// The value as a real number; a single-precision value is taken at its shortest decimal
// form, so 0.1f gives 0.1 (not 0.100000001490116).
double ValoreReale(const QVariant& valore);

// The value as text without any locale: numbers with a point and no grouping (1.5, 150),
// booleans -1/0, dates 'YYYY-MM-DD HH:MM:SS'; Null gives "".
QString TestoValore(const QVariant& valore);

} // namespace bv::db
