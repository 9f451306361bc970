#pragma once
// Reading helpers shared by the climate calculations: rows read under the central error
// reporter, and the conversion of stored values as the calculations take them.

#include <QList>
#include <QString>
#include <QVariant>

namespace bv::db {
class Database;
class Istruzione;
} // namespace bv::db

namespace bv::clima {

using Righe = QList<QVariantList>; // [field][row], as LeggiRighe gives them

// The rows of the query (at most maxRighe; 0 = all). A failed query goes to the error
// reporter under the procedure's name: Retry reads again, Ignore goes on as if the query
// had given no row.
Righe Leggi(db::Database& db, const db::Istruzione& sql, const QString& procedura, int maxRighe = 1);

// True when the read gave no row.
bool Vuoto(const Righe& righe);

// A stored value as a number (Null 0; a text read as typed numbers are).
double Numero(const QVariant& valore);
// The same as a whole number, half to even (as the classic CInt).
long Intero(const QVariant& valore);
// A stored value as text ("" for Null).
QString Testo(const QVariant& valore);

} // namespace bv::clima
