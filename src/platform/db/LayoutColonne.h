#pragma once
// Column layouts of the lists and grids, read from the table GridCols of the configuration
// archive, and the head of a layout's query.
//
// GridCols, one row per column, read in Pos order:
//   Grid       layout name
//   Pos        position (10, 20, 30 ...)
//   Layout     layout name again (as the program writes generated layouts)
//   Campo      the field: a column name of the query, optionally with its table
//              ("StrOpache.Codice"), or an expression with its name ("'' AS VTI")
//   Formato    number pattern of FormattaNumero for "N" columns ("0.00"); empty = plain
//   Larghezza  width in characters (times the character width given to the layout)
//   Visibile   1 shown, 0 hidden (the column is still read: key fields may be hidden)
//   Caption    heading text
//   Tipo       "T" text, "N" number
//   Attr1..4   not read by the controls
// The column's key is the field's name in the query (the name after AS, else the name
// after the last "."); its tag is Tipo followed by Formato ("N0.00"), as the list routines
// of the windows read it.

#include <QList>
#include <QString>
#include <QVariant>

namespace bv::db {
class Database;
}

namespace bv::ctrl {

struct Colonna {
    QString chiave;       // field name in the query, the column's key
    QString campo;        // as written in GridCols.Campo (the select-list entry)
    QString titolo;       // heading
    int larghezza = 0;    // pixels (0 for a hidden column)
    bool visibile = true;
    QString tipo = QStringLiteral("T"); // "T" or "N"
    QString formato{};      // FormattaNumero pattern for "N" columns
    QString Tag() const { return tipo + formato; }
    bool Numerica() const { return tipo.compare(QLatin1String("N"), Qt::CaseInsensitive) == 0; }
};

// The key of a select-list entry: the name after AS, else the name after the last ".",
// without brackets or quotes.
QString ChiaveCampo(const QString& campo);

// The columns of the layout (empty when the archive has none for it). larghezzaCarattere
// is the pixel width of one character; 0 or less takes 8.
QList<Colonna> LeggiLayout(const QString& layout, db::Database& config, int larghezzaCarattere);

// The head of the layout's query: "SELECT " and the fields of its columns in order,
// then " FROM "; "SELECT * FROM " when the layout has no columns. The grid's Source (the
// text after FROM) follows it.
QString SqlCampiGriglia(const QString& layout, db::Database& config);

} // namespace bv::ctrl

namespace bv::ctrl {
// The text a cell of the column shows for a value: "" for Null; for an "N" column a number
// formatted with the column's pattern (FormattaNumero; no pattern: up to 15 significant
// digits), a text that is not a number as it is; for a "T" column texts as they are,
// whole numbers plainly, other numbers as in "N" columns, dates as dd/MM/yyyy (with the
// time when it is not midnight).
QString TestoCella(const Colonna& colonna, const QVariant& valore);
} // namespace bv::ctrl
