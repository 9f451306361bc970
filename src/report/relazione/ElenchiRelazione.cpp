/*
 * Holds the SQL texts of the report's lookups and lists, plus two reads done here directly.
 * Queries with ? expect their values bound by the caller, while SqlVociConfigurazione puts its
 * type into the text itself. VociConfigurazione and ZoneRelazione open a recordset and collect its
 * rows, returning an empty list when the query yields no row.
 */
#include "report/relazione/ElenchiRelazione.h"

#include "platform/db/Campo.h"
#include "platform/db/Database.h"
#include "platform/db/Istruzione.h"
#include "platform/db/Recordset.h"

namespace bv {

QString SqlVociConfigurazione(const QString& tipo) {
    QString t = tipo;
    // The type goes into a quoted SQL literal, so each quote is doubled: O'x becomes 'O''x'.
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral("SELECT * FROM ComboItem WHERE Tipo='%1' ORDER BY Codice").arg(t);
}

QString SqlTipiIsolamento() {
    return QStringLiteral("SELECT Descrizione, Valore FROM ComboItem WHERE Tipo='R_IsT' ORDER BY Codice");
}

// Both values are bound by the caller; the row comes from no table.
QString SqlValoreUnico() { return QStringLiteral("SELECT ? AS Codice, ? AS Descrizione"); }

QString SqlComuni() { return QStringLiteral("SELECT * FROM Comuni"); }

QString SqlComuniPerInizio() {
    return QStringLiteral("SELECT Comune,* FROM Comuni WHERE Comune LIKE ? ESCAPE '\\' ORDER BY Comune");
}

QString SqlComuneDaNome() { return QStringLiteral("SELECT Comune,* FROM Comuni WHERE Comune=?"); }

QString TestoPerSimile(const QString& testo) {
    QString t = testo;
    // Backslashes are doubled first so the escapes added for % and _ are not doubled again:
    // "50%_a" gives "50\%\_a%", which matches only names starting with that text.
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('%'), QStringLiteral("\\%"))
        .replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return t + QLatin1Char('%');
}

QStringList VociConfigurazione(db::Database& config, const QString& tipo, int massimo) {
    QStringList voci;
    db::Recordset rs;
    if (db::ApriRecordset(rs, db::Istruzione(SqlVociConfigurazione(tipo)), config) != db::RecordsetConRiga) return voci;
    for (; !rs.Eof(); rs.MoveNext()) {
        // A massimo of 0 or less takes every row.
        if (massimo > 0 && voci.size() >= massimo) break;
        voci.append(db::TestoCampo(rs.Valore(QStringLiteral("Descrizione"))));
    }
    return voci;
}

std::vector<ZonaRelazione> ZoneRelazione(db::Database& lavoro) {
    std::vector<ZonaRelazione> zone;
    db::Recordset rs;
    if (db::ApriRecordset(rs, db::Istruzione(QStringLiteral("SELECT ID_ZONA, NR_ZONA, DESCRIZIONE FROM Zone ORDER BY NR_ZONA")),
                          lavoro) != db::RecordsetConRiga)
        return zone;
    for (; !rs.Eof(); rs.MoveNext())
        zone.push_back({static_cast<long>(rs.Valore(0).toLongLong()), db::TestoCampo(rs.Valore(1)), db::TestoCampo(rs.Valore(2))});
    return zone;
}

QString SqlGeneratoriZone() {
    // The inner join drops zones without a Rendimenti row, and ID_ZONA above 0 leaves out the
    // building row. GEN_SCELTO 2 is the only kind given air as its fluid, and an unlisted kind
    // gets an empty caption.
    return QStringLiteral("SELECT Zone.ID_ZONA, NR_ZONA, DESCRIZIONE, PN, CASE GEN_SCELTO WHEN 1 THEN 'Caldaia' "
                          "WHEN 2 THEN 'Generatore aria calda' WHEN 3 THEN 'Pompa di calore' WHEN 4 THEN 'Tabellato' "
                          "WHEN 5 THEN 'Cald.condensazione' ELSE '' END AS GEN, CASE WHEN GEN_CON_ACS<>0 THEN "
                          "'Riscald.+ACS' ELSE 'Riscaldamento' END AS USO, CASE WHEN GEN_SCELTO=2 THEN 'Aria' ELSE "
                          "'Acqua' END AS FLUIDO FROM Rendimenti INNER JOIN Zone ON Rendimenti.ID_ZONA=Zone.ID_ZONA "
                          "WHERE Zone.ID_ZONA>0 ORDER BY NR_ZONA");
}

} // namespace bv
