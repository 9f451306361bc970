#pragma once
// Changing a table's definition where SQLite cannot do it in place (a new numbering key, a
// constraint dropped): the table is made again with the new definition, its rows copied,
// and its indexes and triggers made again, all in one transaction.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace bv::db {

class Database;

// The definition of a table as written in its CREATE TABLE, without its comments: the items
// between the outer parentheses (column definitions, then table constraints), each trimmed,
// and what follows
// the closing parenthesis ("WITHOUT ROWID", "STRICT" or "").
struct DefinizioneTabella {
    QString nome;          // as the schema spells it
    QStringList voci;
    QString opzioni;
};
std::optional<DefinizioneTabella> LeggiDefinizione(Database& db, const QString& tabella);

// The SQL text with its comments ("-- ..." to the end of the line, "/* ... */") each turned
// into a blank; quoted text is left as it is.
QString SenzaCommenti(const QString& sql);

// The items of a parenthesised list split at its top-level commas (commas inside brackets,
// quotes or nested parentheses stay).
QStringList DividiVoci(const QString& elenco);

// True when the item is a table constraint rather than a column definition.
bool VoceVincolo(const QString& voce);

// The column an item defines, unquoted ("" for a table constraint).
QString NomeColonnaVoce(const QString& voce);

// Makes the table again with the items given. Every column of the old table that the new
// one has keeps its values; riempimento fills further columns of the new table with an
// expression over the old row ("rowid"). Returns "" or the error text; on error nothing has
// changed.
QString RicostruisciTabella(Database& db, const QString& tabella, const QStringList& voci,
                            const QList<QPair<QString, QString>>& riempimento = {});

} // namespace bv::db
