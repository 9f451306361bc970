#include "report/relazione/RisultatiZona.h"

#include "metodo/CategorieEdificio.h"
#include "metodo/CodiceImpianto.h"
#include "metodo/InterventiNazionali.h"
#include "metodo/LimitiNazionali.h"
#include "platform/db/Dati.h"
#include "report/relazione/DatiRelTec.h"
#include "report/relazione/FunzioniValore.h"
#include "report/relazione/SessioneRelazione.h"
#include "risultati/EnergiaZona.h"
#include "site/clima/modUni10349.h"
#include "verify/ApplicabilitaNazionale.h"
#include "verify/CodiciVerifica.h"
#include "verify/ComponentiZona.h"
#include "verify/IndiciPrestazione.h"
#include "verify/VerificheInvolucro.h"
#include "verify/VerificheNazionali.h"

namespace bv {

namespace {

QVariant Id(long id) { return QVariant::fromValue<qlonglong>(id); }

// A number of the row, nothing when it is Null or not a number.
std::optional<double> Numero(const QVariant& v) {
    if (v.isNull()) return std::nullopt;
    bool ok = false;
    const double x = v.toDouble(&ok);
    return ok ? std::optional<double>(x) : std::nullopt;
}
std::optional<double> Numero(const RecordDati& r, const char* campo) { return Numero(r.Valore(QString::fromLatin1(campo))); }
// A field of a plant row; nothing without the row.
std::optional<double> Numero(const risultati::RigaRendimenti* r, const char* campo) {
    return r ? Numero(r->Valore(QString::fromLatin1(campo))) : std::nullopt;
}

double NumeroOZero(const risultati::RigaRendimenti* r, const char* campo) { return Numero(r, campo).value_or(0.0); }

} // namespace

QString CodiciRiga(int riga, bool dpr59) {
    switch (riga) {
    case RigaOpache: return dpr59 ? QStringLiteral("7HI") : QStringLiteral("7H");
    case RigaFinestre: return QStringLiteral("6G");
    case RigaMassa: return QStringLiteral("A");
    case RigaEP: return QStringLiteral("0");
    case RigaRendUtile: return QStringLiteral("DEF");
    case RigaRendGlobale: return QStringLiteral("1B");
    default: return {};
    }
}


bool IgrometricaRichiesta(int intervento, const QString& categoria) {
    const int fine = intervento % 10;
    return fine == 7 || (fine < 5 && !categoria.trimmed().startsWith(QLatin1String("E.8")));
}

RisultatiZona CalcolaRisultatiZona(const DatiRelTec& d, db::Database& lavoro, long idZona,
                                   LetturaArchivioComponenti* archivio, const risultati::LavoroCalcolato& calcolato) {
    RisultatiZona z;
    z.esiti.fill(Esito::NonVerificabile);
    const risultati::RigaRendimenti* propria = calcolato.Rendimenti(idZona);
    if (!propria) {
        z.motivi.fill(QStringLiteral("Risultati della zona mancanti: calcolo della zona non eseguito."));
        return z;
    }
    // The zone's own row gives its intervention and checks; the plant that heats it (the
    // building's for a zone of one plant for the building) its generator, power and efficiencies.
    const long rigaImpianto = calcolato.RigaImpianto(idZona);
    const risultati::RigaRendimenti* r = calcolato.Rendimenti(rigaImpianto);
    z.trovata = true;

    z.etaRegolazione = Numero(r, "ETAC_MED_CCR");
    z.etaDistribuzione = Numero(r, "ETA_D");
    z.etaEmissione = Numero(r, "ETA_E");
    z.etaProduzione = Numero(r, "ETAPS_CCR");
    z.etaGlobale = Numero(r, "ETAGS_CCR");
    z.indiceNormalizzato = Numero(r, "FEN_CALCOLATO_CCR");

    // One intervention index for every step: DL192Appl less one, 0 when not positive.
    const int appl = static_cast<int>(NumeroOZero(propria, "DL192Appl"));
    z.intervento = appl > 0 ? appl - 1 : 0;
    const std::optional<double> pn = Numero(r, "PN");

    // Global-efficiency limit: 74 above 1000 kW, else the calculation's own, 10 more for the
    // interventions other than the first four (as the list of the national checks takes it).
    // No intervention chosen (DL192Appl 0) is the first one here too: the checks it requires
    // are a new building's, so its limit is one, never 10 more on this page alone.
    z.etaGlobaleLimite = LimiteRendimentoGlobaleNaz(pn, Numero(r, "ETAGS_LIMITE"), z.intervento);

    // Category, generator kind and the heating index against its limit.
    int generatore = 0;
    // The heating index as every document gives it.
    const std::optional<double> epRiscaldamento = CaricaEnergiaZona(calcolato, idZona).EPi;
    if (idZona > 0) {
        const std::vector<RecordDati> zone =
            LeggiRecord(lavoro, db::Istruzione(QStringLiteral("SELECT * FROM Zone WHERE ID_ZONA=?"), {Id(idZona)}));
        if (!zone.empty()) {
            const RecordDati& zona = zone.front();
            z.categoria = db::NonNullo(zona.Valore(QStringLiteral("CATEG_DPR412")), false).toString();
            generatore = static_cast<int>(NumeroOZero(r, "GEN_SCELTO"));
            z.perVolume = CategoriaVolume(z.categoria);
            z.epProgetto = epRiscaldamento;
            z.epLimite = LimiteEPZonaNaz(Numero(zona, "SUP_EST_LORDA_PR"), Numero(zona, "VOLUME_LORDO"),
                                         static_cast<double>(d.GRADI_GIORNO), d.EnergiaAmm, z.perVolume, d.EdPubblico != 0);
        }
    } else {
        z.categoria = d.CATEG_DPR412;
        generatore = d.GEN_SCELTO;
        z.perVolume = CategoriaVolume(z.categoria);
        z.epProgetto = epRiscaldamento;
        z.epLimite = LimiteEPZonaNaz(static_cast<double>(d.SUPERF_EST_LORDA), static_cast<double>(d.VOLUME_LORDO),
                                     static_cast<double>(d.GRADI_GIORNO), d.EnergiaAmm, z.perVolume, d.EdPubblico != 0);
    }

    const auto pompa = calcolato.pompeCalore.find(rigaImpianto);
    const bool pompaElettrica =
        generatore == 3 && pompa != calcolato.pompeCalore.end() && pompa->second.elettrChimica.value_or(0) != 0;

    // Useful efficiency of the generator, for the interventions that ask for it.
    int codice = 0;
    const char* campo = nullptr;
    if (const auto v = metodo::VerificaUtileNazionale(z.intervento)) {
        codice = v->codiceLimite;
        campo = v->caricoPercento == 30 ? "ETAU_30_CAL" : "ETAU_100_CAL";
        z.percentualeUtile = QString::number(v->caricoPercento);
    }
    if (campo) {
        z.etaUtile = Numero(r, campo);
        if (const std::optional<float> minimo = metodo::LimiteRendimentoNoto(pn.value_or(0.0), d.ZONA_CLIMATICA, codice))
            z.etaUtileMinimo = LimiteDecimale(*minimo);
    }

    // The envelope components; their verdicts below, decided as the list of the checks does.
    const ComponentiInvolucro comp =
        DL192Componenti(idZona, d.ZONA_CLIMATICA, z.categoria, d.Norma, d.TrasmitAmm, lavoro, 0, archivio);
    ApplicabilitaVerifiche applicabilita;

    // The checks the intervention requires.
    if (d.Norma == 2 || d.Norma == 3) {
        DatiApplicabilita da;
        da.tipoGeneratore = generatore;
        da.sceltaSalvata = static_cast<std::int32_t>(NumeroOZero(propria, "DL192Abil"));
        da.intervento = z.intervento;
        da.categoria = z.categoria;
        da.pompaElettrica = pompaElettrica;
        da.zonaClimatica = d.ZONA_CLIMATICA;
        da.irraggiamento = IrradMaxOrizzMeseNota(lavoro);
        applicabilita = ApplicabilitaNazionale(d.Norma, da);
        z.mask = applicabilita.mask;
        z.regoleNazionali = true;
    }
    const VerdettiInvolucroNaz inv =
        VerdettiInvolucroNazionali(d.Norma, applicabilita, d.EdPubblico != 0, z.categoria, comp, lavoro);
    for (int riga = 0; riga < 7; ++riga)
        if (riga != RigaIgrometrica)
            z.abilitate[riga] = z.regoleNazionali && VerificaInMask(z.mask, CodiciRiga(riga, d.Norma == 3));
    z.abilitate[RigaIgrometrica] = IgrometricaRichiesta(z.intervento, z.categoria);

    z.esiti[RigaOpache] = inv.opache.esito;
    z.esiti[RigaFinestre] = inv.trasparenti.esito;
    z.esiti[RigaIgrometrica] = inv.igrometrica.esito;
    z.esiti[RigaMassa] = inv.massa.esito;
    z.motivi[RigaOpache] = inv.opache.motivo;
    z.motivi[RigaFinestre] = inv.trasparenti.motivo;
    z.motivi[RigaIgrometrica] = inv.igrometrica.motivo;
    z.motivi[RigaMassa] = inv.massa.motivo;
    // The index and the efficiencies judged as the list of the national checks judges them,
    // each verdict that cannot be given with what it lacks.
    z.esiti[RigaEP] = EsitoIndiceEPNaz(z.epProgetto, z.epLimite);
    z.esiti[RigaRendUtile] = EsitoRendimentoNaz(z.etaUtile, z.etaUtileMinimo);
    z.esiti[RigaRendGlobale] = EsitoRendimentoNaz(z.etaGlobale, z.etaGlobaleLimite);
    z.motivi[RigaEP] = MotivoIndiceEPNaz(z.epProgetto, z.epLimite);
    z.motivi[RigaRendUtile] = MotivoRendimentoUtileNaz(z.etaUtile, z.etaUtileMinimo);
    z.motivi[RigaRendGlobale] = MotivoRendimentoGlobaleNaz(z.etaGlobale, z.etaGlobaleLimite);
    return z;
}

} // namespace bv
