/*
 * Reads and writes the weighting data: the opaque structures' weights in StrOpache and the
 * building's loss spreading factor in Dati_Edificio. SalvaPonderazione writes only what it is
 * given, all in one transaction.
 */
#include "calc/Ponderazione.h"

#include "platform/db/Campo.h"
#include "platform/db/Dati.h"
#include "platform/db/Database.h"
#include "platform/db/Istruzione.h"
#include "platform/db/Transazione.h"

namespace bv::calc {

std::vector<PesoStruttura> LeggiPesiStrutture(db::Database& lavoro) {
    std::vector<PesoStruttura> out;
    const QList<QVariantList> r = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT Codice, TipoStr || NumStr, Descr, Uccr, Ponder FROM StrOpache ORDER BY TipoStr, NumStr")),
        lavoro);
    // The result is used only when it has five columns; otherwise, as after a failed read, the
    // list stays empty.
    if (r.size() == 5)
        for (qsizetype i = 0; i < r[0].size(); ++i)
            out.push_back({r[0][i].toLongLong(), r[1][i].toString(), db::TestoCampo(r[2][i]), db::NumeroNoto(r[3][i]),
                           db::NumeroNoto(r[4][i])});
    return out;
}

std::optional<double> LeggiFattoreRipartizione(db::Database& lavoro) {
    return db::NumeroNoto(db::LeggiValore(lavoro, db::Istruzione(QStringLiteral("SELECT FATT_RIPROP_QD FROM Dati_Edificio"))));
}

QString SalvaPonderazione(db::Database& lavoro, const std::vector<std::pair<qlonglong, std::optional<double>>>& pesi,
                          const std::optional<std::optional<double>>& fattore) {
    // With nothing to change, no transaction is opened and "" is returned.
    if (pesi.empty() && !fattore) return {};
    db::Transazione t(lavoro);
    if (!t.Attiva()) return t.Errore();
    for (const auto& [codice, peso] : pesi)
        if (const QString e = db::EseguiComando(
                lavoro, db::Istruzione(QStringLiteral("UPDATE StrOpache SET Ponder=? WHERE Codice=?"), {db::ValoreCampo(peso), codice}), 0);
            !e.isEmpty())
            return e;
    // An empty outer fattore leaves the factor untouched. A present one is written even when it
    // holds no number. The statement has no WHERE, so it sets every row of Dati_Edificio.
    if (fattore)
        if (const QString e = db::EseguiComando(
                lavoro, db::Istruzione(QStringLiteral("UPDATE Dati_Edificio SET FATT_RIPROP_QD=?"), {db::ValoreCampo(*fattore)}), 0);
            !e.isEmpty())
            return e;
    // Returns "" when the commit succeeds, else its message.
    return t.Conferma();
}

} // namespace bv::calc
