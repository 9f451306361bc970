#include "verify/RigheRegionali.h"

#include "envelope/VtiClimaLavoro.h"
#include "envelope/VtiStrutture.h"
#include "metodo/Conversioni.h"
#include "metodo/LimitiNazionali.h"
#include "verify/CodiceImpianto.h"
#include "verify/ValoriVerifica.h"
#include "platform/db/Db.h"

#include <algorithm>

namespace bv {

namespace {
using valori::Id;
using valori::Numero;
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

TabellaRecord CampiImpiantoZona(db::Database& lavoro, long idZona, const QString& campi) {
    return LoadRec(db::Istruzione(QStringLiteral("SELECT ") + campi + QStringLiteral(" FROM Rendimenti WHERE ID_ZONA=?"),
                                  {Id(RigaImpiantoZona(idZona, lavoro))}),
                   lavoro);
}

void LeggiAcquaCalda(db::Database& lavoro, long idZona, bool conZone, int rendimentiPer,
                            metodo::CodiceImpianto codiceImpianto, DatiVerifica& d) {
    // The year's sum, only when every month of every zone read holds the value: SUM skips a
    // Null month, and a year with a month never computed is no year.
    const auto leggi = [&](const QString& valore, const QString& da, const db::Istruzione& filtro,
                           std::optional<double>& dest) {
        db::Istruzione daDove(QStringLiteral("FROM %1 WHERE C.ID_ZONA").arg(da));
        daDove.Aggiungi(filtro.Sql(), filtro.Valori());
        dest = db::SommaCompleta(lavoro, valore, daDove);
    };
    const bool propria = rendimentiPer == 1 && !metodo::AcsCentrale(codiceImpianto);
    db::Istruzione filtro;
    if (!conZone) filtro = db::Istruzione(QStringLiteral("=0"));
    else if (propria) filtro = db::Istruzione(QStringLiteral("=?"), {Id(idZona)});
    else filtro = db::Istruzione(QStringLiteral(">0"));
    // Over every zone: a zone without monthly rows has no year, nor has the building.
    if (conZone && !propria && ZonaSenzaMesi(lavoro)) {
        d.QhSan.reset();
        d.QhSanRinn.reset();
        return;
    }
    leggi(QStringLiteral("C.Qhsan"), QStringLiteral("Ris_Zone_CCR C"), filtro, d.QhSan);
    // The renewable part of a month: the primary energy the plant draws from renewables
    // (QpAcs by the plant's factor), at most the month's need. A plant with no renewable
    // factor has none whatever QpAcs holds; otherwise a month lacking either value is unknown.
    leggi(QStringLiteral("CASE WHEN C.Qhsan IS NULL THEN NULL "
                         "WHEN ABS(IFNULL(R.ACS_CON_QP_RIN, 0)) = 0 THEN MIN(C.Qhsan, 0) "
                         "WHEN C.QpAcs IS NULL THEN NULL "
                         "WHEN C.Qhsan - C.QpAcs * ABS(R.ACS_CON_QP_RIN) > 0 THEN C.QpAcs * ABS(R.ACS_CON_QP_RIN) "
                         "ELSE C.Qhsan END"),
          QStringLiteral("Ris_Zone_CCR C INNER JOIN Rendimenti R ON C.ID_ZONA = R.ID_ZONA"), filtro, d.QhSanRinn);
}

std::optional<double> QuotaRinnovabileAcs(const DatiVerifica& d) {
    if (!d.QhSan || !d.QhSanRinn || !(*d.QhSan > 0)) return std::nullopt;
    return 100.0 * *d.QhSanRinn / *d.QhSan;
}

bool AcsAssente(const DatiVerifica& d) { return d.QhSan && !(*d.QhSan > 0); }

bool ComponentiNoti(const TabellaRecord& componenti) {
    const int colonna = componenti.Colonna(QStringLiteral("Verificabile"));
    if (colonna < 0) return true;
    for (int r = 0; r < componenti.Righe(); ++r)
        if (!componenti.Valore(colonna, r).toBool()) return false;
    return true;
}

bool ZonaClimaticaNota(const QString& zona) {
    const QString z = zona.trimmed().toUpper();
    return z.size() == 1 && z.at(0) >= QLatin1Char('A') && z.at(0) <= QLatin1Char('F');
}

std::vector<long> ZoneSenzaMesi(db::Database& lavoro) {
    const QList<QVariantList> r =
        db::LeggiRighe(db::Istruzione(QStringLiteral("SELECT ID_ZONA FROM Zone WHERE ID_ZONA>0 AND ID_ZONA NOT IN "
                                                     "(SELECT ID_ZONA FROM Ris_Zone_CCR WHERE ID_ZONA>0) ORDER BY ID_ZONA")),
                       lavoro);
    std::vector<long> zone;
    if (r.size() == 1)
        for (const QVariant& v : r[0]) zone.push_back(static_cast<long>(v.toLongLong()));
    return zone;
}

bool ZonaSenzaMesi(db::Database& lavoro) { return !ZoneSenzaMesi(lavoro).empty(); }

namespace {

// The need whose months a figure of the service reads.
QString NecessitaDelServizio(Servizio servizio) {
    switch (servizio) {
    case Servizio::Riscaldamento: return QStringLiteral("QH");
    case Servizio::AcquaCalda: return QStringLiteral("Qhsan");
    case Servizio::Raffrescamento: return QStringLiteral("eQh");
    }
    return QStringLiteral("QH");
}

QString ValoreDelServizio(const QString& valore, Servizio servizio) {
    return QStringLiteral("CASE WHEN C.%1 IS NULL THEN NULL ELSE (%2) END").arg(NecessitaDelServizio(servizio), valore);
}

} // namespace

std::optional<double> AnnoRiga(db::Database& lavoro, long idRiga, const QString& valore, Servizio servizio,
                               db::EsitoLettura* esito) {
    return db::SommaCompleta(lavoro, ValoreDelServizio(valore, servizio),
                             db::Istruzione(QStringLiteral("FROM Ris_Zone_CCR C WHERE C.ID_ZONA=?"), {Id(idRiga)}), esito);
}

std::optional<double> AnnoZone(db::Database& lavoro, const QString& valore, Servizio servizio, db::EsitoLettura* esito) {
    if (ZonaSenzaMesi(lavoro)) return std::nullopt;
    return db::SommaCompleta(lavoro, ValoreDelServizio(valore, servizio),
                             db::Istruzione(QStringLiteral("FROM Ris_Zone_CCR C WHERE C.ID_ZONA>0")), esito);
}

bool AnnoCalcolato(db::Database& lavoro, long idRiga, Servizio servizio) {
    return AnnoRiga(lavoro, idRiga, QStringLiteral("0"), servizio).has_value();
}

bool ZonaCalcolata(db::Database& lavoro, long idZona, Servizio servizio) {
    if (idZona != 0 || db::LeggiNumero(lavoro, QStringLiteral("SELECT COUNT(*) FROM Zone")) == 0)
        return AnnoCalcolato(lavoro, idZona, servizio);
    return AnnoZone(lavoro, QStringLiteral("0"), servizio).has_value();
}

std::optional<double> FabbisognoEstivo(db::Database& lavoro, long idZona) {
    // The need of the summer days (eGiorno above 0) over the row's summer months: every month
    // the calculation writes its summer days and need, 0 outside the season.
    return AnnoRiga(lavoro, idZona,
                    QStringLiteral("CASE WHEN C.eGiorno IS NULL THEN NULL WHEN C.eGiorno>0 THEN C.eQh ELSE 0 END"),
                    Servizio::Raffrescamento);
}

bool LimiteEstivoNoto(const DatiVerifica& d) {
    const QString zona = d.ZONA_CLIMATICA.trimmed().toUpper();
    return !d.CATEG_DPR412.trimmed().isEmpty() && zona.size() == 1 && QStringLiteral("ABCDEF").contains(zona);
}

bool ClimaMensileNoto(db::Database& lavoro) {
    // The rule of the structures' calculation, which every reading of their verdicts follows.
    return ClimaVtiLavoroImpostato(lavoro);
}

bool MassaRichiestaRegionale(const DatiVerifica& d) {
    if (!ZonaClimaticaNota(d.ZONA_CLIMATICA) || !d.IrradMax) return true;
    return VerMassaRichiesta(2, d.ZONA_CLIMATICA, *d.IrradMax, QString());
}

Esito EsitoChkVTI(const VerdettoVti& verdetto, bool climaNoto) {
    if (!climaNoto || verdetto.Stato == StatoVti::NonVerificabile) return Esito::NonVerificabile;
    return verdetto.Stato == StatoVti::Positiva ? Esito::Positiva : Esito::Negativa;
}

std::optional<double> IrradMaxNota(db::Database& lavoro) {
    const QList<QVariantList> r = db::LeggiRighe(
        db::Istruzione(QStringLiteral("SELECT GEN, FEB, MAR, APR, MAG, GIU, LUG, AGO, \"SET\", OTT, NOV, DIC "
                                      "FROM Dati_Climatici WHERE VARIABILE=?"),
                       {QStringLiteral("H_000")}),
        lavoro);
    if (r.size() < 12 || r[0].isEmpty()) return std::nullopt;
    double massimo = 0;
    for (const QVariantList& mese : r) {
        const std::optional<double> h = Numero(mese[0]);
        if (!h) return std::nullopt;
        massimo = std::max(massimo, *h);
    }
    return metodo::IrradianzaDaMJGiorno(massimo);
}

} // namespace bv
