/*
 * Reads and saves the job's unheated rooms in the Locali_Non_Risc table, keyed by SQLite's rowid.
 * LeggiLocaliNonRiscaldati turns the column lists of one query into records.
 * SalvaLocaliNonRiscaldati first checks every record. Then, inside one transaction, it deletes the
 * removed rows, updates or inserts the rest, and writes the new rowids back into the caller's
 * records.
 */
#include "calc/LocaliNonRiscaldati.h"

#include "platform/db/Campo.h"
#include "platform/db/Db.h"


namespace bv::calc {

std::vector<DatiLocaleNonRiscaldato> LeggiLocaliNonRiscaldati(db::Database& lavoro, QString* errore) {
    db::EsitoLettura esito;
    const QList<QVariantList> r =
        db::LeggiRighe(db::Istruzione(QStringLiteral("SELECT rowid, Descrizione, Tu FROM Locali_Non_Risc ORDER BY rowid")), lavoro, 0, &esito);
    // errore is cleared on success, so a caller can test it for emptiness after each call.
    if (errore) *errore = esito.riuscita() ? QString() : esito.errore;
    std::vector<DatiLocaleNonRiscaldato> locali;
    // LeggiRighe returns one list per selected column, with r[0] holding the rowids. Its length is
    // the row count, and an empty result from a failed read gives no rooms.
    for (qsizetype i = 0; !r.isEmpty() && i < r[0].size(); ++i)
        locali.push_back({r[0][i].toLongLong(), db::TestoCampo(r[1][i]), db::NumeroNoto(r[2][i])});
    return locali;
}

QString SalvaLocaliNonRiscaldati(db::Database& lavoro, std::vector<DatiLocaleNonRiscaldato>& locali, const QList<qlonglong>& eliminate) {
    // Every room is checked before the transaction opens, so a room without description or
    // temperature returns its message with nothing written.
    for (const DatiLocaleNonRiscaldato& l : locali) {
        if (l.descrizione.trimmed().isEmpty()) return QStringLiteral("Manca la descrizione di un locale non riscaldato.");
        if (!l.temperatura)
            return QStringLiteral("Locale non riscaldato \"") + l.descrizione.trimmed() + QStringLiteral("\": manca la temperatura.");
    }
    db::Transazione t(lavoro);
    if (!t.Attiva()) return QStringLiteral("Impossibile salvare i locali non riscaldati.\r\n") + t.Errore();
    const QString msg = QStringLiteral("Errore scrittura locali non riscaldati.\r\n");
    // Deletions go first. Any failure from here on returns before Conferma, so nothing of this
    // save is confirmed.
    for (const qlonglong riga : eliminate)
        if (const QString e = db::EseguiComando(lavoro, db::Istruzione(QStringLiteral("DELETE FROM Locali_Non_Risc WHERE rowid=?"), {riga}), 1);
            !e.isEmpty())
            return msg + e;
    for (DatiLocaleNonRiscaldato& l : locali) {
        const QVariantList valori{l.descrizione.trimmed(), db::ValoreCampo(l.temperatura)};
        const QString e =
            l.riga > 0 ? db::EseguiComando(lavoro, db::Istruzione(QStringLiteral("UPDATE Locali_Non_Risc SET Descrizione=?, Tu=? WHERE rowid=?"),
                                                                  valori + QVariantList{l.riga}),
                                           1)
                       : db::EseguiComando(lavoro, db::Istruzione(QStringLiteral("INSERT INTO Locali_Non_Risc (Descrizione, Tu) VALUES (?, ?)"), valori), 1);
        if (!e.isEmpty()) return msg + e;
        // A new room gets the rowid SQLite assigned to its insert, so a second save with the same
        // records updates the row instead of inserting it again.
        if (l.riga <= 0) l.riga = static_cast<qlonglong>(db::LeggiNumero(lavoro, QStringLiteral("SELECT last_insert_rowid()")));
    }
    if (const QString e = t.Conferma(); !e.isEmpty()) return QStringLiteral("Impossibile salvare i locali non riscaldati.\r\n") + e;
    return {};
}

} // namespace bv::calc
