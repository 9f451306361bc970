/*
 * Reads the read-only views of the building's façades, its volumes and its totals, and rebuilds
 * façades and volumes through the import routines. Each reader checks the number of columns
 * returned and gives an empty result when it differs, so a failed read shows as no data. Values
 * read with NumeroNoto stay missing when the field is empty.
 */
#include "calc/ProspettiVolumi.h"

#include "platform/db/Campo.h"
#include "platform/db/Dati.h"
#include "platform/db/Database.h"
#include "platform/db/Istruzione.h"
#include "platform/db/Db.h"
#include "site/importa/ProspettiEdificio.h"
#include "site/importa/VolumiEdificio.h"

namespace bv::calc {

std::vector<ElementoProspetto> LeggiElementiProspetti(db::Database& lavoro) {
    std::vector<ElementoProspetto> out;
    // The inner join drops elements whose façade has no Descr_Prospetti row. Sorting by the
    // façade's PROGR, then the element's, keeps each façade's elements together.
    const QList<QVariantList> r = db::LeggiRighe(
        db::Istruzione(QStringLiteral(
            "SELECT D.DESCRIZIONE, D.TEMP_INT, P.PROGR, P.TIPO_ELEMENTO || P.ID_ELEMENTO, P.ORIENTAMENTO, P.SUPERF_CALC, P.ID_OMBR "
            "FROM Prospetti P JOIN Descr_Prospetti D ON P.ID_PROSPETTO = D.ID_PROSPETTO ORDER BY D.PROGR, P.PROGR")),
        lavoro);
    if (r.size() == 7)
        for (qsizetype i = 0; i < r[0].size(); ++i)
            out.push_back({db::TestoCampo(r[0][i]).trimmed(), db::NumeroNoto(r[1][i]), db::NumeroNoto(r[2][i]),
                           db::TestoCampo(r[3][i]).trimmed(), db::TestoCampo(r[4][i]).trimmed(), db::NumeroNoto(r[5][i]),
                           db::NumeroNoto(r[6][i])});
    return out;
}

std::vector<VolumeEdificio> LeggiVolumiEdificio(db::Database& lavoro) {
    std::vector<VolumeEdificio> out;
    const QList<QVariantList> r = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT NR_VOLUME, DESCRIZIONE, TEMP_INT, NR_APPARTAMENTI, Volume_Lordo, VOLUME_NETTO, "
                                      "SUP_PIANTA_LORDA, APPORTI, RICAMBI_C FROM Volumi ORDER BY NR_VOLUME")),
        lavoro);
    if (r.size() == 9)
        for (qsizetype i = 0; i < r[0].size(); ++i)
            out.push_back({db::NumeroNoto(r[0][i]), db::TestoCampo(r[1][i]).trimmed(), db::NumeroNoto(r[2][i]),
                           db::NumeroNoto(r[3][i]), db::NumeroNoto(r[4][i]), db::NumeroNoto(r[5][i]), db::NumeroNoto(r[6][i]),
                           db::NumeroNoto(r[7][i]), db::NumeroNoto(r[8][i])});
    return out;
}

TotaliVolumiEdificio LeggiTotaliVolumiEdificio(db::Database& lavoro) {
    TotaliVolumiEdificio t;
    const QList<QVariantList> r = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT VOLUME_LORDO, VOLUME_NETTO, SUPERF_PIANTA_LORDA, SUPERF_PIANTA_NETTA, AltzMedia, "
                                      "SUPERF_EST_LORDA, SUPERF_DISP_NETTA, Superf_DivOr FROM Dati_Edificio")),
        lavoro, 1);
    // When Dati_Edificio has no row, every total stays missing.
    if (r.size() != 8 || r[0].isEmpty()) return t;
    // The pointers follow the SELECT's column order, so column i fills campi[i]. A field added to
    // one list must be added to the other at the same place.
    std::optional<double>* campi[] = {&t.volumeLordo,        &t.volumeNetto,         &t.superficiePiantaLorda, &t.superficiePiantaNetta,
                                      &t.altezzaMedia,       &t.superficieEstLorda,  &t.superficieDispNetta,   &t.superficieInvolucro};
    // Only the first row, index 0 of each column, is read.
    for (qsizetype i = 0; i < 8; ++i) *campi[i] = db::NumeroNoto(r[i][0]);
    return t;
}

QString RicostruisciProspettiVolumi(db::Database& lavoro) {
    // errore stays empty when a rebuild fails without any step failing, so the generic messages
    // below cover that case.
    QString errore;
    // The step runner returns true when a step failed, after recording its message, prefixed by
    // the step's own Messaggio when it has one. On success it returns false and leaves errore
    // untouched.
    const auto esegui = [&](const PassoScrittura& p) {
        const QString e = db::EseguiComandoCoperto(lavoro, p.Sql, p.Righe);
        if (e.isEmpty()) return false;
        errore = p.Messaggio.isEmpty() ? e : p.Messaggio + QStringLiteral("\r\n") + e;
        return true;
    };
    // The volumes take the floors of the elevations: these first.
    if (!CalcProspettiEdificio(lavoro, esegui))
        return errore.isEmpty() ? QStringLiteral("Errore scrittura dei prospetti dell'edificio.") : errore;
    // The building's surfaces stay the zones' (ZoneLocali's totals), not the elevations'.
    if (!CalcVolumiEdificio(lavoro, esegui, false))
        return errore.isEmpty() ? QStringLiteral("Errore scrittura dei volumi dell'edificio.") : errore;
    return {};
}

} // namespace bv::calc
