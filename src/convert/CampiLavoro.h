#pragma once
// The layout changes the release steps make on a job database: fields added when missing,
// fields and tables removed when present, and the changes SQLite cannot make in place (a
// field's type, a table's key) made by a verified rebuild of the table.
//
// Every routine answers "" when done, else the error text; none opens a transaction of its
// own beyond what a rebuild needs, so a step runs them inside its own transaction and a
// failure undoes the whole step.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace bv::db {
class Database;
class Istruzione;
} // namespace bv::db

namespace bv::convert {

// Adds the field (classic type code, text size, default; none when invalid) unless the table
// has a field of that name already, whatever its type. Text and memo fields take the empty
// text.
QString AggiungiCampo(db::Database& lavoro, const QString& tabella, const QString& campo, int tipo, int dimensione,
                      const QVariant& predefinito);
// The same for several fields of one type, in the order given.
QString AggiungiCampi(db::Database& lavoro, const QString& tabella, const QStringList& campi, int tipo, int dimensione,
                      const QVariant& predefinito);

// Removes the field when the table has it (a missing field or table is no error).
QString TogliCampo(db::Database& lavoro, const QString& tabella, const QString& campo);
// Removes the table or view when there is one.
QString TogliTabella(db::Database& lavoro, const QString& tabella);

// Runs one statement on any number of rows.
QString Esegui(db::Database& lavoro, const db::Istruzione& sql);

// Makes the table again with the items given (column definitions, then table constraints)
// and the indexes given (whole CREATE INDEX statements; the table's old indexes are not kept).
// copie gives, for each new column that takes old values, the expression over the old row
// (named o: o."ID") that fills it. In one savepoint: the new table is filled, its row count and every copied
// value are compared with the old ones (exactly, type and letter case included), and only
// then does it take the old table's place. A difference is an error and nothing changes.
QString RicostruisciVerificata(db::Database& lavoro, const QString& tabella, const QStringList& voci,
                               const QList<QPair<QString, QString>>& copie, const QStringList& indici);

// The field takes another type (and default), keeping its place, its values and the table's
// indexes, by a verified rebuild. Into a whole-number type the values are converted as
// EspressioneIntera says. A missing field is an error.
QString CambiaTipoCampo(db::Database& lavoro, const QString& tabella, const QString& campo, int tipo, int dimensione,
                        const QVariant& predefinito);

// The fields lose their default (a row added without them holds Null), keeping their type,
// place and values and the table's indexes, by a verified rebuild; one rebuild for all of
// them. A missing field is an error.
QString TogliPredefiniti(db::Database& lavoro, const QString& tabella, const QStringList& campi);

// A field that stays Null until it is computed or typed, where it took a default of 0 before:
// the rows whose value maiDato (an SQL condition on the row) tells as never given take Null,
// and the field loses its default (TogliPredefiniti). A missing field is an error.
QString NulloFinoAlDato(db::Database& lavoro, const QString& tabella, const QString& campo, const QString& maiDato);

// The SQL expression of the value of espressione as a field of that whole-number type (Byte,
// Integer, Long) keeps it, as the old database engine converted a value into such a field: a
// number with a fraction becomes the nearest whole number, a half going to the even one
// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2, 91.7 -> 92); a number outside the type's range (Byte 0 to
// 255, Integer -32768 to 32767, Long -2147483648 to 2147483647) becomes Null; Null and text
// stay as they are. Any other type gives espressione unchanged.
QString EspressioneIntera(const QString& espressione, int tipo);

// The declaration of a field as this program writes it: type, default, and for text the
// case-insensitive comparison ("FLOAT DEFAULT 0", "TEXT(50) DEFAULT '' COLLATE NOCASE").
QString DichiarazioneCampo(int tipo, int dimensione, const QVariant& predefinito);

} // namespace bv::convert
