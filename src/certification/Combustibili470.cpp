/*
 * Looks up one fuel's name and CO2 factor by trimmed code, and brings the fuel table of the
 * certification database into line with the master's. The sync first reads the master's rows in a
 * block of their own. Then, in one transaction, it creates the table if it is absent, indexes its
 * rows by upper-cased code, and inserts, rewrites or skips each shipped row. It deletes the codes
 * left over and commits; any failure returns its error text before the commit.
 */
#include "certification/Combustibili470.h"

#include "certification/CollegamentoBv410.h"
#include "metodo/Conversioni.h"
#include "platform/db/Dati.h"
#include "platform/db/Database.h"
#include "platform/db/Transazione.h"
#include "platform/files/File.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace bv::certificazione {

Combustibile DatiCombustibile(db::Database& certificazione, const QString& codice) {
    Combustibile c;
    const QString chiave = codice.trimmed();
    // A blank code is unknown without any query.
    if (chiave.isEmpty()) return c;
    const QList<QVariantList> righe =
        db::LeggiRighe(db::Istruzione(QStringLiteral("SELECT Nome,FattoreCO2 FROM Combustibili WHERE Codice=?"), {chiave}),
                       certificazione, 1);
    if (righe.isEmpty() || righe[0].isEmpty()) return c;
    c.noto = true;
    c.nome = righe[0][0].toString();
    // The factor is the query's second field; Null, unreadable, infinite or negative values leave
    // it missing, while the fuel still counts as known.
    const QVariant fattore = righe[1][0];
    bool ok = false;
    const double v = fattore.isNull() ? 0 : fattore.toDouble(&ok);
    if (ok && std::isfinite(v) && v >= 0) c.fattoreCO2 = v;
    return c;
}

QString AggiornaCombustibili(db::Database& certificazione, const QString& cartellaMaster) {
    static const QStringList campi{QStringLiteral("Nome"), QStringLiteral("FattoreCO2"), QStringLiteral("Fonte")};
    QString errore;
    std::vector<RigaDati> spediti;
    {
        // The master is opened read-only and lives only in this block, ahead of the certification
        // transaction.
        db::Database master;
        if (db::ApriDatabase(master, files::AggiungiBarra(cartellaMaster) + QStringLiteral("Bv470.mst"), true) == db::DatabaseAperto &&
            master.Tabella(QStringLiteral("Combustibili"))) {
            spediti = LeggiRigheDati(master, QStringLiteral("SELECT Codice,Nome,FattoreCO2,Fonte FROM Combustibili"), errore);
            // A failed read empties the list, so a partial list can never drive the deletions
            // below.
            if (!errore.isEmpty()) spediti.clear();
        }
    }
    const bool tabella = certificazione.Tabella(QStringLiteral("Combustibili")).has_value();
    // With the table present and nothing shipped there is nothing to do; a missing table is still
    // created, empty, below.
    if (tabella && spediti.empty()) return {};

    db::Transazione t(certificazione);
    if (!t.Attiva()) return t.Errore();
    if (!tabella) {
        errore = db::EseguiComando(certificazione,
                                   QStringLiteral("CREATE TABLE Combustibili (Codice TEXT(10) PRIMARY KEY COLLATE NOCASE, "
                                                  "Nome TEXT(50) COLLATE NOCASE, FattoreCO2 DOUBLE, Fonte LONGTEXT COLLATE NOCASE)"),
                                   0);
        if (!errore.isEmpty()) return errore;
    }
    QHash<QString, RigaDati> presenti;
    // Codes are keyed in upper case to match the table's case-insensitive key: "3a" and "3A" are
    // one row.
    for (const RigaDati& r : LeggiRigheDati(certificazione, QStringLiteral("SELECT Codice,Nome,FattoreCO2,Fonte FROM Combustibili"), errore))
        presenti.insert(r[QStringLiteral("Codice")].toString().toUpper(), r);
    if (!errore.isEmpty()) return errore;
    for (const RigaDati& s : spediti) {
        const QString codice = s[QStringLiteral("Codice")].toString();
        const auto it = presenti.constFind(codice.toUpper());
        QVariantList valori;
        // The values go in the order Nome, FattoreCO2, Fonte; the code appended after them fills
        // the last placeholder of either statement, and for UPDATE once more the WHERE.
        for (const QString& c : campi) valori << s[c];
        if (it == presenti.constEnd()) {
            errore = db::EseguiComando(certificazione,
                                       db::Istruzione(QStringLiteral("INSERT INTO Combustibili (Nome,FattoreCO2,Fonte,Codice) VALUES (?,?,?,?)"),
                                                      valori << codice),
                                       1);
        } else {
            // The stored code must also match in case: a row stored as "3a" against a shipped "3A"
            // is found by the case-insensitive WHERE and rewritten with the shipped spelling.
            const bool uguale = std::all_of(campi.begin(), campi.end(), [&](const QString& c) { return StessoValore((*it)[c], s[c]); }) &&
                                (*it)[QStringLiteral("Codice")].toString() == codice;
            // Removed whether changed or not, so presenti ends holding only the codes the master
            // no longer ships.
            presenti.remove(codice.toUpper());
            if (uguale) continue;
            errore = db::EseguiComando(certificazione,
                                       db::Istruzione(QStringLiteral("UPDATE Combustibili SET Nome=?,FattoreCO2=?,Fonte=?,Codice=? WHERE Codice=?"),
                                                      valori << codice << codice),
                                       1);
        }
        if (!errore.isEmpty()) return errore;
    }
    // Codes the shipped table no longer holds.
    if (!spediti.empty())
        for (const RigaDati& r : std::as_const(presenti)) {
            errore = db::EseguiComando(certificazione,
                                       db::Istruzione(QStringLiteral("DELETE FROM Combustibili WHERE Codice=?"), {r[QStringLiteral("Codice")]}), 1);
            if (!errore.isEmpty()) return errore;
        }
    return t.Conferma();
}

std::optional<double> PciComb(long codice) {
    if (codice == metodo::CodiceElettricita) return metodo::MJperKWh;
    return std::nullopt;
}

} // namespace bv::certificazione
