/*
 * Reads a grid's column layout from the GridCols rows of a configuration database, in Pos order,
 * into Colonna values, and derives each column's key from its field expression. SqlCampiGriglia
 * builds a SELECT field list from the same layout, and TestoCella turns a cell value into display
 * text according to its column. LeggiLayout throws ErroreRun when the query fails, so
 * SqlCampiGriglia throws too.
 */
#include "platform/db/LayoutColonne.h"

#include "platform/core/ErroreRun.h"
#include "platform/db/Db.h"

#include <QRegularExpression>

namespace bv::ctrl {

namespace {
// Only one matching pair of delimiters is removed: "[Nome]" gives Nome, while "[Nome" stays as it
// is.
QString SenzaDelimitatori(QString nome)
{
    nome = nome.trimmed();
    if (nome.size() >= 2
        && ((nome.startsWith(QLatin1Char('[')) && nome.endsWith(QLatin1Char(']')))
            || (nome.startsWith(QLatin1Char('"')) && nome.endsWith(QLatin1Char('"')))
            || (nome.startsWith(QLatin1Char('`')) && nome.endsWith(QLatin1Char('`')))))
        nome = nome.mid(1, nome.size() - 2);
    return nome;
}
} // namespace

QString ChiaveCampo(const QString& campo)
{
    // An alias wins: "Sum(x) AS Totale" gives Totale. The pattern needs blanks around AS and takes
    // the last run of non-blanks at the end.
    static const QRegularExpression as(QStringLiteral("\\s+AS\\s+(\\S+)\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = as.match(campo);
    if (m.hasMatch())
        return SenzaDelimitatori(m.captured(1));
    QString nome = campo.trimmed();
    // A qualified name keeps its last part: "T.Nome" gives Nome, and "[T].[Nome]" takes the
    // bracket after the dot and gives Nome.
    const qsizetype punto = nome.lastIndexOf(QLatin1Char('.'));
    if (punto >= 0 && !nome.endsWith(QLatin1Char(']')) )
        nome = nome.mid(punto + 1);
    else if (punto >= 0) {
        const qsizetype aperta = nome.lastIndexOf(QLatin1Char('['));
        if (aperta > punto)
            nome = nome.mid(aperta);
    }
    return SenzaDelimitatori(nome);
}

QList<Colonna> LeggiLayout(const QString& layout, db::Database& config, int larghezzaCarattere)
{
    // A non-positive character width falls back to 8.
    if (larghezzaCarattere <= 0)
        larghezzaCarattere = 8;
    QList<Colonna> colonne;
    db::Recordset rs;
    db::ApriRecordset(rs,
                      db::Istruzione(QStringLiteral("SELECT Campo, Formato, Larghezza, Visibile, Caption, Tipo "
                                                    "FROM GridCols WHERE Grid = ? ORDER BY Pos"),
                                     {layout}),
                      config);
    // A failed query throws, while a layout with no rows gives an empty list.
    if (rs.Stato() == db::StatoFallito)
        throw ErroreRun(err::ErroreDatabase, rs.Errore());
    while (rs.Aperto() && !rs.Eof()) {
        Colonna c;
        c.campo = db::NonNullo(rs.Valore(0), false).toString();
        c.chiave = ChiaveCampo(c.campo);
        c.formato = db::NonNullo(rs.Valore(1), false).toString();
        c.visibile = db::NonNullo(rs.Valore(3), true).toInt() != 0;
        // A hidden column gets width 0 whatever Larghezza holds; otherwise the width is characters
        // times larghezzaCarattere, so 10 at 8 gives 80.
        c.larghezza = c.visibile ? db::NonNullo(rs.Valore(2), true).toInt() * larghezzaCarattere : 0;
        c.titolo = rs.Valore(4).isNull() ? c.chiave : rs.Valore(4).toString();
        const QString tipo = db::NonNullo(rs.Valore(5), false).toString().trimmed().toUpper();
        // Only "N" (trimmed, in any case) makes a numeric column; every other type is text.
        c.tipo = tipo == QLatin1String("N") ? QStringLiteral("N") : QStringLiteral("T");
        colonne << c;
        rs.MoveNext();
    }
    return colonne;
}

QString SqlCampiGriglia(const QString& layout, db::Database& config)
{
    QStringList campi;
    // The width is irrelevant here, since only the field texts are used; with no fields the result
    // is "SELECT * FROM ", and the caller appends the table.
    for (const Colonna& c : LeggiLayout(layout, config, 8))
        if (!c.campo.trimmed().isEmpty())
            campi << c.campo.trimmed();
    if (campi.isEmpty())
        return QStringLiteral("SELECT * FROM ");
    return QStringLiteral("SELECT ") + campi.join(QStringLiteral(", ")) + QStringLiteral(" FROM ");
}

} // namespace bv::ctrl

#include "platform/num/Formato.h"

#include <QDateTime>

namespace bv::ctrl {

QString TestoCella(const Colonna& colonna, const QVariant& valore)
{
    if (!valore.isValid() || valore.isNull())
        return {};
    const int tipo = valore.typeId();
    const bool intero = tipo == QMetaType::Int || tipo == QMetaType::LongLong || tipo == QMetaType::UInt
        || tipo == QMetaType::ULongLong || tipo == QMetaType::Short || tipo == QMetaType::Bool;
    const bool reale = tipo == QMetaType::Double || tipo == QMetaType::Float;
    // Dates are handled before the column type: a value at midnight shows only dd/MM/yyyy.
    if (tipo == QMetaType::QDateTime || tipo == QMetaType::QDate) {
        const QDateTime dt = valore.toDateTime();
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    // In a column that Numerica reports as numeric, integers and reals use the column's format,
    // and other values show their plain text.
    if (colonna.Numerica()) {
        if (intero || reale)
            return FormattaNumero(valore.toDouble(), colonna.formato);
        return valore.toString();
    }
    // Bool counts as an integer here, so true shows as 1.
    if (intero)
        return QString::number(valore.toLongLong());
    if (reale)
        return FormattaNumero(valore.toDouble(), QString());
    return valore.toString();
}

} // namespace bv::ctrl
