#pragma once
// Record tables: the rows of a query (or rows built field by field) kept in memory, with
// their field names, reached by field name (any letter case) and row index.
//
// A table that does not exist (a query that failed or gave no row) is told apart from one
// without data rows: Esiste() is false for the first, and its field lookups answer -1 and
// Null, so loops over it run zero times. A Null value is an invalid QVariant().

#include "platform/db/Dati.h"
#include "platform/db/Istruzione.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace bv {
namespace db { class Database; }

class TabellaRecord {
public:
    // No table.
    TabellaRecord() = default;
    // A table with those fields and no data row.
    explicit TabellaRecord(QStringList campi) : m_esiste(true), m_campi(std::move(campi)) {}

    bool Esiste() const { return m_esiste; }
    const QStringList& Campi() const { return m_campi; }
    int Righe() const { return static_cast<int>(m_righe.size()); }

    // The index of the field (any letter case), -1 when the table does not exist or has no
    // such field.
    int Colonna(const QString& campo) const;
    // The value of the field in the row; Null when the field or the row does not exist.
    QVariant Valore(const QString& campo, int riga) const;
    QVariant Valore(int colonna, int riga) const;
    // Sets a value; false when the field or the row does not exist.
    bool Imposta(const QString& campo, int riga, const QVariant& valore);
    // Appends a data row and returns its index. The new row holds the field names until the
    // caller sets its values (as the rows of the classic tables did). A table that did not
    // exist becomes one without fields.
    int Aggiungi();
    // The first data row whose field equals the value (texts exactly, numbers by value; Null
    // never matches); -1 when the field does not exist or no row matches.
    int Cerca(const QString& campo, const QVariant& valore) const;

    // For the readers of a query.
    void AggiungiRiga(QVariantList riga) { m_righe.push_back(std::move(riga)); }

private:
    bool m_esiste = false;
    QStringList m_campi;
    std::vector<QVariantList> m_righe;
};

// The rows of the query, at most 9999, with their field names; a table that does not exist
// when the query fails or gives no row (esito, when given, tells which).
TabellaRecord LoadRec(const db::Istruzione& sql, db::Database& lavoro, db::EsitoLettura* esito = nullptr);

// The classic names of the operations above.
int GetRecCol(const TabellaRecord& tabella, const QString& campo);
QVariant GetRecFld(const TabellaRecord& tabella, const QString& campo, int riga);
int SeekRec(const TabellaRecord& tabella, const QString& campo, const QVariant& valore);
int AggiungiRec(TabellaRecord& tabella);

// The order of two values as the verifications compare them: Null first, numbers by value,
// texts by their characters (exactly), a number before a text. -1, 0 or 1.
int ConfrontaValori(const QVariant& a, const QVariant& b);
// True when the two values are equal as SeekRec compares them.
bool ValoriUguali(const QVariant& a, const QVariant& b);

// Sorts the values ascending (ConfrontaValori), in place.
void SortSimple(QVariantList& valori);

// The maximum number of data rows LoadRec reads from one query.
inline constexpr int MaxRigheRecord = 9999;

} // namespace bv
