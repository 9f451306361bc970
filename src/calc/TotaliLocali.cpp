/*
 * Adds up the stored rooms of one zone into a count, a net floor area, a net volume and a
 * dispersing area, and writes the first two plus the mean height into the zone's row.
 * TotaliLocaliZona runs counting and summing queries against Locali_Gen and Prospetti_Locali.
 * ScriviTotaliZona calls it and hands the UPDATE built by CostruttoreSql to ScritturaZoneLocali,
 * which keeps the message of a failed statement.
 */
#include "calc/TotaliLocali.h"

#include "calc/ColonneZona.h"
#include "calc/ScritturaZoneLocali.h"

#include "platform/db/Campo.h"
#include "platform/db/Db.h"

namespace bv::calc {

namespace {

// The mean net height: net volume over net floor area, known when both are and the area is
// above 0.
std::optional<double> AltezzaMedia(const std::optional<double>& volume, const std::optional<double>& superficie) {
    // For example, a volume of 75 and an area of 30 give 2.5. An area of 0 or below gives no value
    // instead of dividing by it.
    if (!volume || !superficie || *superficie <= 0) return std::nullopt;
    return *volume / *superficie;
}

} // namespace

TotaliLocali TotaliLocaliZona(db::Database& lavoro, qlonglong idZona) {
    using db::Istruzione;
    TotaliLocali t;
    const Istruzione dove(QStringLiteral("FROM Locali_Gen WHERE ID_ZONA=?"), {idZona});
    t.locali = ContaLocaliZona(lavoro, idZona);
    // A zone without rooms gets explicit zeros without running the sum queries.
    if (t.locali == 0) {
        t.superficieNetta = 0;
        t.volumeNetto = 0;
        t.superficieDisperdente = 0;
        return t;
    }
    t.superficieNetta = db::SommaCompleta(lavoro, QStringLiteral("SUPERF_PIANTA_CALC"), dove);
    t.volumeNetto = db::SommaCompleta(lavoro, QStringLiteral("SUPERF_PIANTA_CALC*ALTEZZA"), dove);
    // COALESCE picks each element row's boundary code from the first source that is present:
    // StrOpache.TipoTrasm for M, P and S, Finestre.Tp for F, and the module's window for W.
    // Thermal bridges (Z) are not in the type list, and rows of negative area are left out. A code
    // of " n " still matches 'N' after UPPER and TRIM.
    const Istruzione elementi(
        QStringLiteral("FROM Prospetti_Locali pl INNER JOIN Locali_Gen g ON g.ID_LOCALE=pl.ID_LOCALE"
                       " LEFT JOIN StrOpache s ON pl.TIPO_ELEMENTO IN ('M','P','S') AND s.TipoStr=pl.TIPO_ELEMENTO AND s.NumStr=pl.ID_ELEMENTO"
                       " LEFT JOIN Finestre f ON pl.TIPO_ELEMENTO='F' AND f.Fin=pl.ID_ELEMENTO"
                       " LEFT JOIN Moduli m ON pl.TIPO_ELEMENTO='W' AND m.Win=pl.ID_ELEMENTO"
                       " LEFT JOIN Finestre fm ON fm.Fin=m.Fin"
                       " WHERE g.ID_ZONA=? AND pl.TIPO_ELEMENTO IN ('M','P','S','F','W') AND NOT (pl.SUPERF_CALC<0)"
                       " AND UPPER(TRIM(COALESCE(s.TipoTrasm, f.Tp, fm.Tp, ''))) <> 'N'"),
        {idZona});
    // Counting first gives a zone whose rooms have no qualifying element a dispersing area of 0,
    // rather than the result of a sum over no rows.
    const bool righe = db::LeggiNumero(lavoro, Istruzione(QStringLiteral("SELECT COUNT(*) ") + elementi.Sql(), elementi.Valori())) > 0;
    t.superficieDisperdente = righe ? db::SommaCompleta(lavoro, QStringLiteral("pl.SUPERF_CALC"), elementi) : std::optional<double>(0.0);
    return t;
}

int ContaLocaliZona(db::Database& lavoro, qlonglong idZona) {
    return static_cast<int>(
        db::LeggiNumero(lavoro, db::Istruzione(QStringLiteral("SELECT COUNT(*) FROM Locali_Gen WHERE ID_ZONA=?"), {idZona})));
}

bool ScriviTotaliZona(db::Database& lavoro, ScritturaZoneLocali& s, qlonglong idZona, const QString& messaggio) {
    namespace c = colonna_zona;
    const TotaliLocali t = TotaliLocaliZona(lavoro, idZona);
    db::CostruttoreSql b;
    b.CampoSql(QLatin1String(c::SuperficieNetta), db::ValoreCampo(t.superficieNetta), db::vbSingle, true);
    b.CampoSql(QLatin1String(c::VolumeNetto), db::ValoreCampo(t.volumeNetto), db::vbSingle);
    b.CampoSql(QLatin1String(c::AltezzaMedia), db::ValoreCampo(AltezzaMedia(t.volumeNetto, t.superficieNetta)), db::vbSingle);
    return s.Esegui(b.SqlAggiornamento(lavoro, QStringLiteral("Zone"))
                        .Aggiungi(QStringLiteral(" WHERE %1=?").arg(QLatin1String(c::Id)), {idZona}),
                    messaggio, 1);
}

} // namespace bv::calc
