#include "site/importa/VolumiEdificio.h"

#include "platform/db/Db.h"
#include "platform/num/Arrotonda.h"
#include "site/edificio/Apporti.h"

#include <QList>

namespace bv {

namespace {

double Numero(const QVariant& v) { return db::NonNullo(v, true).toDouble(); }

double Due(double valore) { return ArrotondaPari(valore, 2); }

// The building's values every volume takes.
struct DatiGenerali {
    double ricambiP = 0;
    double ricambiC = 0;
    double ricambiE = 0;
    double tempEstate = 0;
};

DatiGenerali LeggiDatiGenerali(db::Database& lavoro) {
    DatiGenerali d;
    const auto righe = db::LeggiRighe(
        QStringLiteral("SELECT RICAMBI_INV_P, RICAMBI_INV_C, RICAMBI_EST_E, Temp_Int_Est FROM Locali_Default"), lavoro, 1);
    if (righe.size() == 4 && !righe.at(0).isEmpty()) {
        d.ricambiP = Numero(righe.at(0).at(0));
        d.ricambiC = Numero(righe.at(1).at(0));
        d.ricambiE = Numero(righe.at(2).at(0));
        d.tempEstate = Numero(righe.at(3).at(0));
    }
    return d;
}

} // namespace

bool CalcVolumiEdificio(db::Database& lavoro, const std::function<bool(const PassoScrittura&)>& esegui) {
    const DatiGenerali generali = LeggiDatiGenerali(lavoro);
    const QString erroreEdificio = QStringLiteral("Errore scrittura Edificio.");

    db::Transazione t(lavoro);
    if (!t.Attiva()) return false;
    if (esegui({db::Istruzione(QStringLiteral("DELETE FROM Volumi")), QStringLiteral("Errore cancellazione Volumi."), 0}))
        return false;

    // One volume per internal temperature of the zones.
    db::EsitoLettura esito;
    const auto gruppi = db::LeggiRighe(
        QStringLiteral("SELECT TEMP_INT, COUNT(ID_ZONA), SUM(VOLUME_LORDO), SUM(VOLUME_NETTO), SUM(SUPERF_PIANTA_NETTA)"
                       " FROM Zone GROUP BY TEMP_INT ORDER BY TEMP_INT"),
        lavoro, 0, &esito);
    if (esito.stato == db::LetturaFallita) return false;
    const qsizetype nGruppi = gruppi.isEmpty() ? 0 : gruppi.at(0).size();
    for (qsizetype i = 0; i < nGruppi; ++i) {
        const int zone = static_cast<int>(Numero(gruppi.at(1).at(i)));
        const double pianta = Numero(gruppi.at(4).at(i));
        float apporti = 0;
        float secondo = 0;
        ApportiZona(QStringLiteral("E.1 (1)"), zone > 0 ? static_cast<float>(pianta / zone) : 0.0f, apporti, secondo);
        db::CostruttoreSql b;
        b.CampoSql(QStringLiteral("NR_EDIFICIO"), 1, db::vbInteger, true);
        b.CampoSql(QStringLiteral("NR_VOLUME"), static_cast<int>(i + 1), db::vbInteger);
        b.CampoSql(QStringLiteral("DESCRIZIONE"), QStringLiteral("VOLUME GLOBALE"), db::vbString);
        b.CampoSql(QStringLiteral("TEMP_INT"), static_cast<float>(Numero(gruppi.at(0).at(i))), db::vbSingle);
        b.CampoSql(QStringLiteral("NR_APPARTAMENTI"), zone, db::vbLong);
        b.CampoSql(QStringLiteral("Volume_Lordo"), Due(Numero(gruppi.at(2).at(i))), db::vbSingle);
        b.CampoSql(QStringLiteral("VOLUME_NETTO"), Due(Numero(gruppi.at(3).at(i))), db::vbSingle);
        b.CampoSql(QStringLiteral("SUP_PIANTA_LORDA"), Due(pianta), db::vbSingle);
        b.CampoSql(QStringLiteral("APPORTI"), apporti, db::vbSingle);
        b.CampoSql(QStringLiteral("Ricambi_P"), generali.ricambiP, db::vbSingle);
        b.CampoSql(QStringLiteral("RICAMBI_C"), generali.ricambiC, db::vbSingle);
        b.CampoSql(QStringLiteral("RICAMBI_E"), generali.ricambiE, db::vbSingle);
        b.CampoSql(QStringLiteral("Temp_Int_Est"), generali.tempEstate, db::vbSingle);
        if (esegui({b.SqlInserimento(lavoro, QStringLiteral("Volumi")), QStringLiteral("Errore scrittura Volume."), 1}))
            return false;
    }

    // The zones' totals (Null sums of a job without zones read 0).
    const auto somme = db::LeggiRighe(
        QStringLiteral("SELECT COUNT(*), SUM(VOLUME_LORDO), SUM(VOLUME_NETTO), SUM(SUPERF_PIANTA_LORDA), SUM(SUPERF_PIANTA_NETTA)"
                       " FROM Zone"),
        lavoro, 1, &esito);
    if (esito.stato == db::LetturaFallita || somme.size() != 5 || somme.at(0).isEmpty()) return false;
    const int zone = static_cast<int>(Numero(somme.at(0).at(0)));
    const double volumeNetto = Numero(somme.at(2).at(0));
    const double piantaNetta = Numero(somme.at(4).at(0));
    const double vl = Due(Numero(somme.at(1).at(0)));
    const double vn = Due(volumeNetto);
    const double sl = Due(Numero(somme.at(3).at(0)));
    const double sn = Due(piantaNetta);
    const float a = static_cast<float>(vn > 0 ? vl * sn / vn : sn);
    db::CostruttoreSql b;
    b.CampoSql(QStringLiteral("VOLUME_LORDO"), vl, db::vbSingle, true);
    b.CampoSql(QStringLiteral("VOLUME_NETTO"), vn, db::vbSingle);
    b.CampoSql(QStringLiteral("SUPERF_PIANTA_LORDA"), sl, db::vbSingle);
    b.CampoSql(QStringLiteral("SUPERF_PIANTA_NETTA"), sn, db::vbSingle);
    if (piantaNetta > 0) b.CampoSql(QStringLiteral("AltzMedia"), Due(volumeNetto / piantaNetta), db::vbSingle);
    else if (zone == 0) b.CampoSql(QStringLiteral("AltzMedia"), 0, db::vbSingle);
    if (esegui({b.SqlAggiornamento(lavoro, QStringLiteral("Dati_Edificio")).Aggiungi(QStringLiteral(" WHERE NR_EDIFICIO=1")),
                erroreEdificio, 1}))
        return false;

    // The elevations: the floors' area, and the positive elements (a bridge's length times its width).
    const double pf = db::LeggiNumero(
        lavoro, db::Istruzione(QStringLiteral("SELECT SUM(ABS(SUPERF_CALC)) FROM Prospetti WHERE TIPO_ELEMENTO=?"),
                               {QStringLiteral("P")}));
    const double s = db::LeggiNumero(
        lavoro, db::Istruzione(QStringLiteral("SELECT SUM(Prospetti.SUPERF_CALC * IFNULL(Ponti_T.Largh, 1))"
                                              " FROM Prospetti LEFT JOIN Ponti_T ON Prospetti.TIPO_ELEMENTO = ?"
                                              " AND Prospetti.ID_ELEMENTO = Ponti_T.P_T"
                                              " WHERE Prospetti.SUPERF_CALC > 0"),
                               {QStringLiteral("Z")}));
    b.CampoSql(QStringLiteral("SUPERF_EST_LORDA"), Due(s), db::vbSingle, true);
    b.CampoSql(QStringLiteral("SUPERF_DISP_NETTA"), Due(s), db::vbSingle);
    b.CampoSql(QStringLiteral("Superf_DivOr"), Due(a) + Due(s) - Due(pf), db::vbSingle);
    if (esegui({b.SqlAggiornamento(lavoro, QStringLiteral("Dati_Edificio")).Aggiungi(QStringLiteral(" WHERE NR_EDIFICIO=1")),
                erroreEdificio, 1}))
        return false;
    return t.Conferma().isEmpty();
}

} // namespace bv
