#include "verify/RigheRegionali.h"

#include "verify/ValoriVerifica.h"
#include "platform/db/Db.h"

namespace bv {

namespace {
using valori::Id;

} // namespace

TabellaRecord RigaRisultatiZona(db::Database& lavoro, long idZona, const QString& campiImpianto,
                                const QStringList& campiZona, DatiVerifica& d) {
    const QString prefisso = idZona != 0 ? QStringLiteral("Z.") : QStringLiteral("E.");
    QString colonne = QStringLiteral("SELECT ") + campiImpianto;
    for (const QString& c : campiZona) colonne += prefisso + c + QStringLiteral(", ");
    const TabellaRecord riga =
        idZona != 0 ? LoadRec(db::Istruzione(colonne + QStringLiteral("Z.SUP_EST_LORDA_PR AS SupDisp FROM Rendimenti R "
                                                                      "INNER JOIN Zone Z ON R.ID_ZONA = Z.ID_ZONA "
                                                                      "WHERE R.ID_ZONA=?"),
                                             {Id(idZona)}),
                              lavoro)
                    : LoadRec(colonne + QStringLiteral("E.SUPERF_EST_LORDA AS SupDisp FROM Rendimenti R, Dati_Edificio E "
                                                       "WHERE R.ID_ZONA=0 LIMIT 1"),
                              lavoro);
    if (riga.Righe() == 0)
        d.Incompleto(idZona == 0 ? QStringLiteral("Risultati di calcolo dell'edificio mancanti.")
                                 : QStringLiteral("Risultati di calcolo della zona %1 mancanti.").arg(idZona));
    return riga;
}

void LeggiAcquaCalda(db::Database& lavoro, long idZona, bool conZone, int rendimentiPer, const QString& codiceImpianto,
                     DatiVerifica& d) {
    db::Istruzione filtro;
    if (!conZone) filtro = db::Istruzione(QStringLiteral("=0"));
    else if (rendimentiPer == 1 && codiceImpianto.endsWith(QLatin1String("Aa")))
        filtro = db::Istruzione(QStringLiteral("=?"), {Id(idZona)});
    else filtro = db::Istruzione(QStringLiteral(">0"));
    db::Istruzione acs(QStringLiteral("SELECT SUM(Qhsan) FROM Ris_Zone_CCR WHERE ID_ZONA"));
    acs.Aggiungi(filtro.Sql(), filtro.Valori());
    d.QhSan = db::LeggiNumero(lavoro, acs);
    db::Istruzione rinn(QStringLiteral(
        "SELECT SUM(CASE WHEN C.Qhsan - C.QpAcs * ABS(IFNULL(R.ACS_CON_QP_RIN, 0)) > 0 "
        "THEN C.QpAcs * ABS(IFNULL(R.ACS_CON_QP_RIN, 0)) ELSE C.Qhsan END) "
        "FROM Ris_Zone_CCR C INNER JOIN Rendimenti R ON C.ID_ZONA = R.ID_ZONA WHERE C.ID_ZONA"));
    rinn.Aggiungi(filtro.Sql(), filtro.Valori());
    d.QhSanRinn = db::LeggiNumero(lavoro, rinn);
}

} // namespace bv
