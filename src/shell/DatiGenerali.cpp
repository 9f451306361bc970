#include "shell/DatiGenerali.h"

#include "platform/db/Campo.h"
#include "platform/db/Db.h"
#include "platform/db/Transazione.h"
#include "shell/clsBvDoc.h"

namespace bv {

namespace {

// The first row of a one-row table, field by field (empty when the table has none).
QString LeggiRiga(db::Database& lavoro, const QString& tabella, const QStringList& campi, QVariantList& valori) {
    db::EsitoLettura esito;
    const QList<QVariantList> righe = db::LeggiRighe(
        QStringLiteral("SELECT ") + campi.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + tabella, lavoro, 1, &esito);
    valori.clear();
    for (int i = 0; i < campi.size(); ++i) valori << (righe.size() > i && !righe.at(i).isEmpty() ? righe.at(i).at(0) : QVariant());
    return esito.stato == db::LetturaFallita ? esito.errore : QString();
}

bool Uno(const QVariant& v) { return db::NumeroNoto(v) == 1.0; }

} // namespace

QString LeggiDatiGenerali(db::Database& lavoro, DatiGenerali& d) {
    d = {};
    QVariantList c;
    QString errore = LeggiRiga(lavoro, QStringLiteral("Calcoli"),
                               {QStringLiteral("EDIFICIO_DESCR"), QStringLiteral("INDIRIZZO"), QStringLiteral("COMMITTENTE"),
                                QStringLiteral("IND_COMMITT"), QStringLiteral("Studio"), QStringLiteral("IndStudio"),
                                QStringLiteral("COEFF_CORR_INV"), QStringLiteral("COEFF_CORR_EST"), QStringLiteral("VAR_TEMP_X_SIT_AMB"),
                                QStringLiteral("TEMP_OUT_ADOTTATA"), QStringLiteral("Norma"), QStringLiteral("NormaL"),
                                QStringLiteral("EnergiaAmm"), QStringLiteral("TrasmitAmm"), QStringLiteral("Ombre11300"),
                                QStringLiteral("AnnullaExtraFl"), QStringLiteral("Edificio"), QStringLiteral("Invernale"),
                                QStringLiteral("Energia"), QStringLiteral("Estivo"), QStringLiteral("Energia_Est"),
                                QStringLiteral("Certif"), QStringLiteral("Diagnosi"), QStringLiteral("EdPubblico"),
                                QStringLiteral("Ric_H"), QStringLiteral("Ric_V"), QStringLiteral("Ric_Ns"), QStringLiteral("Ric_Tipo"),
                                QStringLiteral("COEF_RAD_SOL")},
                               c);
    if (!errore.isEmpty()) return errore;
    d.Edificio = db::TestoCampo(c[0]);
    d.Indirizzo = db::TestoCampo(c[1]);
    d.Committente = db::TestoCampo(c[2]);
    d.IndirizzoCommittente = db::TestoCampo(c[3]);
    d.Studio = db::TestoCampo(c[4]);
    d.IndStudio = db::TestoCampo(c[5]);
    d.CoeffSicurezzaInv = db::NumeroNoto(c[6]);
    d.CoeffSicurezzaEst = db::NumeroNoto(c[7]);
    d.VariazioneTemp = db::NumeroNoto(c[8]);
    const std::optional<double> adottata = db::NumeroNoto(c[9]);
    d.Norma = db::InteroNoto(c[10]);
    d.NormaLocale = db::InteroNoto(c[11]);
    d.LimiteIndicePrestazione = db::InteroNoto(c[12]);
    d.LimiteTrasmittanza = db::InteroNoto(c[13]);
    d.Ombre11300 = Uno(c[14]);
    d.AnnullaExtraFlusso = Uno(c[15]);
    d.SoloEdificio = db::SiNoCampo(c[16]);
    d.PotenzaInvernale = db::SiNoCampo(c[17]);
    d.EnergiaInvernale = db::SiNoCampo(c[18]);
    d.PotenzaEstiva = db::SiNoCampo(c[19]);
    d.EnergiaEstiva = db::SiNoCampo(c[20]);
    d.Certificazione = db::SiNoCampo(c[21]);
    d.Diagnosi = db::SiNoCampo(c[22]);
    d.EdificioPubblico = db::SiNoCampo(c[23]);
    d.RicambioAltezza = db::NumeroNoto(c[24]);
    d.RicambioVolume = db::NumeroNoto(c[25]);
    d.RicambioAffollamento = db::NumeroNoto(c[26]);
    d.RicambioCategoria = db::TestoCampo(c[27]);
    d.CoefRadSolare = db::NumeroNoto(c[28]);

    errore = LeggiRiga(lavoro, QStringLiteral("Dati_Edificio"),
                       {QStringLiteral("CATEG_DPR412"), QStringLiteral("Temp_Int"), QStringLiteral("Durata_Funz_Imp_Condiz")}, c);
    if (!errore.isEmpty()) return errore;
    d.CategoriaDpr412 = db::TestoCampo(c[0]);
    d.TempInterna = db::NumeroNoto(c[1]);
    d.OreCondizionamento = db::InteroNoto(c[2]);

    errore = LeggiRiga(lavoro, QStringLiteral("Dati_Comune"),
                       {QStringLiteral("Comune"), QStringLiteral("Zona_Climatica"), QStringLiteral("Provincia"),
                        QStringLiteral("Gradi_Giorno"), QStringLiteral("Temp_Out_Prog")},
                       c);
    if (!errore.isEmpty()) return errore;
    d.Comune = db::TestoCampo(c[0]);
    d.ZonaClimatica = db::TestoCampo(c[1]);
    d.Provincia = db::TestoCampo(c[2]);
    d.GradiGiorno = db::InteroNoto(c[3]);
    d.TempProgetto = db::NumeroNoto(c[4]);
    d.TempEsternaAdottata = clsBvDoc::TempAdottataNota(adottata, d.TempProgetto);

    errore = LeggiRiga(lavoro, QStringLiteral("Locali_Default"), {QStringLiteral("CapTareica")}, c);
    if (!errore.isEmpty()) return errore;
    d.CapacitaTermica = db::InteroNoto(c[0]);
    return {};
}

namespace {

// The statements of a part, in order.
QList<db::Istruzione> IstruzioniParte(const db::Database& lavoro, const DatiGenerali& d, ParteDatiGenerali parte) {
    db::CostruttoreSql b;
    switch (parte) {
    case ParteDatiGenerali::Scheda: {
        b.CampoSql(QStringLiteral("EDIFICIO_DESCR"), d.Edificio, db::vbString, true);
        b.CampoSql(QStringLiteral("INDIRIZZO"), d.Indirizzo, db::vbString);
        b.CampoSql(QStringLiteral("COMMITTENTE"), d.Committente, db::vbString);
        b.CampoSql(QStringLiteral("IND_COMMITT"), d.IndirizzoCommittente, db::vbString);
        b.CampoSql(QStringLiteral("Studio"), d.Studio, db::vbString);
        b.CampoSql(QStringLiteral("IndStudio"), d.IndStudio, db::vbString);
        b.CampoSql(QStringLiteral("Coeff_Corr_Inv"), db::ValoreCampo(d.CoeffSicurezzaInv), db::vbSingle);
        b.CampoSql(QStringLiteral("Coeff_Corr_Est"), db::ValoreCampo(d.CoeffSicurezzaEst), db::vbSingle);
        b.CampoSql(QStringLiteral("Var_Temp_x_Sit_Amb"), db::ValoreCampo(d.VariazioneTemp), db::vbSingle);
        b.CampoSql(QStringLiteral("Temp_Out_Adottata"), db::ValoreCampo(d.TempEsternaAdottata), db::vbSingle);
        b.CampoSql(QStringLiteral("Norma"), d.Norma.value_or(0), db::vbInteger);
        b.CampoSql(QStringLiteral("NormaL"), d.NormaLocale.value_or(0), db::vbInteger);
        b.CampoSql(QStringLiteral("EnergiaAmm"), db::ValoreCampo(d.LimiteIndicePrestazione), db::vbInteger);
        b.CampoSql(QStringLiteral("TrasmitAmm"), db::ValoreCampo(d.LimiteTrasmittanza), db::vbInteger);
        const std::pair<const char*, bool> spunte[] = {
            {"Ombre11300", d.Ombre11300},      {"AnnullaExtraFl", d.AnnullaExtraFlusso}, {"Edificio", d.SoloEdificio},
            {"Invernale", d.PotenzaInvernale}, {"Estivo", d.PotenzaEstiva},           {"Energia", d.EnergiaInvernale},
            {"Energia_Est", d.EnergiaEstiva},  {"Certif", d.Certificazione},          {"Diagnosi", d.Diagnosi},
            {"EdPubblico", d.EdificioPubblico}};
        for (const auto& [campo, acceso] : spunte) b.CampoSql(QString::fromLatin1(campo), acceso ? 1 : 0, db::vbInteger);
        db::CostruttoreSql t;
        t.CampoSql(QStringLiteral("Temp_Int"), db::ValoreCampo(d.TempInterna), db::vbSingle, true);
        return {b.SqlAggiornamento(lavoro, QStringLiteral("Calcoli")), t.SqlAggiornamento(lavoro, QStringLiteral("Dati_Edificio"))};
    }
    case ParteDatiGenerali::Ricambio:
        b.CampoSql(QStringLiteral("Ric_H"), db::ValoreCampo(d.RicambioAltezza), db::vbSingle, true);
        b.CampoSql(QStringLiteral("Ric_V"), db::ValoreCampo(d.RicambioVolume), db::vbSingle);
        b.CampoSql(QStringLiteral("Ric_Ns"), db::ValoreCampo(d.RicambioAffollamento), db::vbSingle);
        b.CampoSql(QStringLiteral("Ric_Tipo"), d.RicambioCategoria, db::vbString);
        return {b.SqlAggiornamento(lavoro, QStringLiteral("Calcoli"))};
    case ParteDatiGenerali::Categorie:
        b.CampoSql(QStringLiteral("Categ_Dpr412"), d.CategoriaDpr412, db::vbString, true);
        return {b.SqlAggiornamento(lavoro, QStringLiteral("Dati_Edificio"))};
    }
    return {};
}

} // namespace

QString SalvaDatiGenerali(db::Database& lavoro, const DatiGenerali& d, ParteDatiGenerali parte) {
    const QString messaggio = parte == ParteDatiGenerali::Categorie ? QStringLiteral("Errore scrittura dati edificio.")
                                                                    : QStringLiteral("Errore scrittura dati lavoro.");
    db::Transazione tr(lavoro);
    if (!tr.Attiva()) return messaggio + QStringLiteral("\r\n") + tr.Errore();
    for (const db::Istruzione& ist : IstruzioniParte(lavoro, d, parte)) {
        // One row each: the tables hold one.
        const QString errore = db::EseguiComando(lavoro, ist, 1);
        if (!errore.isEmpty()) return messaggio + QStringLiteral("\r\n") + errore + QStringLiteral("\r\n") + db::TestoIstruzione(ist);
    }
    const QString errore = tr.Conferma();
    return errore.isEmpty() ? QString() : messaggio + QStringLiteral("\r\n") + errore;
}

QString SalvaNormaLocale(db::Database& lavoro, int regola) {
    return db::EseguiComando(lavoro, db::Istruzione(QStringLiteral("UPDATE Calcoli SET NormaL=?"), {regola}), 1);
}

bool AssicuraCapacitaTermica(db::Database& lavoro) {
    const std::optional<double> capacita = db::NumeroNoto(db::LeggiValore(lavoro, QStringLiteral("SELECT CapTareica FROM Locali_Default")));
    if (capacita && *capacita != 0) return false;
    return db::EseguiComando(lavoro, QStringLiteral("UPDATE Locali_Default SET CapTareica=165"), 1).isEmpty();
}

namespace {
// Lowest and highest set bit among bits 0 to 15, numbered from 1 (17 and 0 when none).
int BitMinimo(long maschera) {
    for (int i = 0; i <= 15; ++i)
        if (maschera & (1L << i)) return i + 1;
    return 17;
}
int BitMassimo(long maschera) {
    for (int i = 0; i <= 15; ++i)
        if (maschera & (1L << (15 - i))) return 16 - i;
    return 0;
}
} // namespace

RegolaLocale FissaRegolaLocale(db::Database& lavoro, db::Database* clima) {
    DatiGenerali dati;
    LeggiDatiGenerali(lavoro, dati);
    RegolaLocale r;
    r.maschera = clima ? RegoleLocaliProvincia(*clima, dati.Provincia) : 0;
    bool scrivi = false;
    if (r.maschera == 0) {
        scrivi = true;
    } else if (!dati.NormaLocale) {
        r.regola = BitMinimo(r.maschera);
        scrivi = true;
    } else {
        const int salvata = *dati.NormaLocale;
        if (salvata <= 0 || salvata > 16 || !(r.maschera & (1L << (salvata - 1)))) {
            r.regola = BitMassimo(r.maschera);
            scrivi = true;
        } else {
            r.regola = salvata;
        }
    }
    if (scrivi) r.scritta = SalvaNormaLocale(lavoro, r.regola).isEmpty();
    return r;
}

long RegoleLocaliProvincia(db::Database& clima, const QString& provincia) {
    const std::optional<int> maschera = db::InteroNoto(db::LeggiValore(
        clima, db::Istruzione(QStringLiteral("SELECT NormaLocale FROM TerritorioIstat WHERE SiglaPr=?"), {provincia})));
    return maschera.value_or(0);
}

} // namespace bv
