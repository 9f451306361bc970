#include "site/edificio/DefaultLocali.h"

#include "platform/db/Campo.h"
#include "platform/db/Db.h"
#include "platform/num/Arrotonda.h"

namespace bv {

const std::vector<CampoDefaultLocali>& CampiDefaultLocali() {
    static const std::vector<CampoDefaultLocali> campi{
        {100, QStringLiteral("TEMP_INT_INV"), db::vbSingle},
        {101, QStringLiteral("RICAMBI_INV_P"), db::vbSingle},
        {103, QStringLiteral("RICAMBI_INV_C"), db::vbSingle},
        {104, QStringLiteral("ALTEZZA"), db::vbSingle},
        {105, QStringLiteral("TEMP_INT_BA"), db::vbSingle},
        {106, QStringLiteral("TEMP_INT_BU"), db::vbSingle},
        {107, QStringLiteral("UMIDITA_INT"), db::vbSingle},
        {109, QStringLiteral("RICAMBI_EST_P"), db::vbSingle},
        {110, QStringLiteral("PERSONE_X_M2"), db::vbSingle},
        {111, QStringLiteral("CALORE_SENS_X_PERS"), db::vbInteger},
        {112, QStringLiteral("CALORE_LAT_X_PERS"), db::vbInteger},
        {113, QStringLiteral("POT_ELETTR_X_M2"), db::vbSingle},
        {114, QStringLiteral("TIPO_ORARIO_X_PERS"), db::vbInteger},
        {115, QStringLiteral("TIPO_ORARIO_X_ELETTR"), db::vbInteger},
        {117, QStringLiteral("TEMP_INT_EST"), db::vbSingle},
        {118, QStringLiteral("RICAMBI_EST_E"), db::vbSingle},
        {119, QStringLiteral("CapTareica"), db::vbLong},
    };
    return campi;
}

bool AssicuraRigaDefaultLocali(db::Database& lavoro) {
    db::EsitoLettura esito;
    db::LeggiValore(lavoro, QStringLiteral("SELECT NR_EDIFICIO FROM Locali_Default"), &esito);
    if (esito.stato == db::LetturaRiuscita) return true;
    if (esito.stato == db::LetturaFallita) return false;
    return db::EseguiComando(lavoro, QStringLiteral("INSERT INTO Locali_Default (NR_EDIFICIO) VALUES (1)"), 1).isEmpty();
}

QList<PassoScrittura> IstruzioniDefaultLocali(const db::Database& lavoro, const QMap<int, QVariant>& valori) {
    QList<PassoScrittura> passi;
    db::CostruttoreSql b;
    bool primo = true;
    for (const auto& c : CampiDefaultLocali()) {
        b.CampoSql(c.Campo, valori.value(c.Indice), c.Tipo, primo);
        primo = false;
    }
    passi.append({b.SqlAggiornamento(lavoro, QStringLiteral("Locali_Default")),
                  QStringLiteral("Errore scrittura dati di default."), 1});
    b.CampoSql(QStringLiteral("Durata_Funz_Imp_Condiz"), valori.value(CampoOreCondizionamento), db::vbInteger, true);
    passi.append({b.SqlAggiornamento(lavoro, QStringLiteral("Dati_Edificio")),
                  QStringLiteral("Errore scrittura dati edificio."), 1});
    b.CampoSql(QStringLiteral("COEF_RAD_SOL"), valori.value(CampoCoefRadSol), db::vbSingle, true);
    passi.append({b.SqlAggiornamento(lavoro, QStringLiteral("Calcoli")), QStringLiteral("Errore scrittura dati calcoli."), 1});
    return passi;
}

std::optional<double> DatiDefaultLocali::Colonna(const QString& campo) const {
    for (const auto& c : CampiDefaultLocali())
        if (c.Campo.compare(campo, Qt::CaseInsensitive) == 0) return Valore(c.Indice);
    return std::nullopt;
}

QString LeggiDatiDefaultLocali(db::Database& lavoro, DatiDefaultLocali& dati) {
    dati.Valori.clear();
    AssicuraRigaDefaultLocali(lavoro);
    QStringList nomi;
    for (const auto& c : CampiDefaultLocali()) nomi << c.Campo;
    db::EsitoLettura esito;
    const QList<QVariantList> righe =
        db::LeggiRighe(QStringLiteral("SELECT ") + nomi.join(QLatin1Char(',')) + QStringLiteral(" FROM Locali_Default"), lavoro, 1, &esito);
    if (esito.stato == db::LetturaFallita) return esito.errore;
    int i = 0;
    for (const auto& c : CampiDefaultLocali()) {
        const QVariant v = righe.size() > i && !righe.at(i).isEmpty() ? righe.at(i).at(0) : QVariant();
        ++i;
        if (c.Tipo == db::vbInteger || c.Tipo == db::vbLong) {
            const std::optional<int> n = db::InteroNoto(v);
            dati.Valori.insert(c.Indice, n ? std::optional<double>(*n) : std::nullopt);
        } else {
            dati.Valori.insert(c.Indice, db::NumeroNoto(v));
        }
    }
    return {};
}

QString SalvaDatiDefaultLocali(db::Database& lavoro, const DatiDefaultLocali& dati, const DatiGenerali& generali) {
    QMap<int, QVariant> valori;
    for (const auto& c : CampiDefaultLocali()) valori.insert(c.Indice, db::ValoreCampo(dati.Valore(c.Indice)));
    valori.insert(CampoCoefRadSol, db::ValoreCampo(generali.CoefRadSolare));
    valori.insert(CampoOreCondizionamento, db::ValoreCampo(generali.OreCondizionamento));
    return ScriviInTransazione(lavoro, IstruzioniDefaultLocali(lavoro, valori), QStringLiteral("Errore scrittura dati di default."));
}

QString SqlListaCapacitaTermica() { return QStringLiteral("SELECT CapTareica, Descrizione FROM Lib_CapT ORDER BY CapTareica"); }

QString SqlListaTipiOrario() { return QStringLiteral("SELECT PROGR, DESCRIZIONE FROM Distr_Car_Int_Estivi ORDER BY PROGR"); }

QString TemperaturaApportiPersone(double tBulboSecco) {
    const QString t = QString::number(static_cast<long long>(ArrotondaPari(tBulboSecco)));
    static const QStringList tenute{QStringLiteral("21"), QStringLiteral("24"), QStringLiteral("26"), QStringLiteral("27"),
                                    QStringLiteral("28")};
    if (tenute.contains(t)) return t;
    if (t == QLatin1String("22")) return QStringLiteral("21");
    if (t == QLatin1String("23")) return QStringLiteral("24");
    return QStringLiteral("26");
}

QString SqlApportiPersone(double tBulboSecco) {
    // The temperature names columns, so it is written into the text; it is one of five
    // fixed values, never outside text.
    const QString t = TemperaturaApportiPersone(tBulboSecco);
    return QStringLiteral("SELECT Qsen_") + t + QStringLiteral(" as Qsen, Qlat_") + t +
           QStringLiteral(" AS Qlat,Calore_tot_medio,Descrizione,App_tipiche FROM Est_Qsen_Qlat ORDER BY Calore_tot_medio");
}

} // namespace bv
