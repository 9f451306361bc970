#include "verify/VerificheNazionali.h"

#include "metodo/CategorieEdificio.h"
#include "metodo/CodiceImpianto.h"
#include "metodo/InterventiNazionali.h"
#include "metodo/LimitiGeneratore.h"
#include "metodo/LimitiNazionali.h"
#include "platform/db/Dati.h"
#include "platform/db/Transazione.h"
#include "risultati/EnergiaZona.h"
#include "site/clima/modUni10349.h"
#include "verify/CodiciVerifica.h"
#include "verify/IndiciPrestazione.h"
#include "verify/RigheRegionali.h"
#include "verify/ValoriVerifica.h"
#include "verify/VerificheInvolucro.h"

#include <cmath>

namespace bv {

namespace {
using valori::Numero;
using valori::Positivo;

using valori::Id;

// One row of a query, fields by name; empty when there is no row.
TabellaRecord Riga(const db::Istruzione& sql, db::Database& lavoro) { return LoadRec(sql, lavoro); }

std::optional<double> Campo(const TabellaRecord& t, const char* campo) {
    return t.Righe() > 0 ? Numero(t.Valore(QString::fromLatin1(campo), 0)) : std::nullopt;
}

} // namespace

VerificheZona VerificheNazionali(long idZona, db::Database& lavoro, LetturaArchivioComponenti* archivio,
                                 const risultati::LavoroCalcolato& calcolato) {
    const db::LetturaUnica lettura(lavoro);
    VerificheZona out;
    out.idZona = idZona;
    const auto avviso = [&](const QString& testo) {
        out.completo = false;
        if (!out.avvisi.contains(testo)) out.avvisi.append(testo);
    };

    const TabellaRecord calcoli = Riga(QStringLiteral("SELECT Norma, EdPubblico, EnergiaAmm, TrasmitAmm FROM Calcoli"), lavoro);
    const TabellaRecord comune = Riga(QStringLiteral("SELECT Zona_Climatica, Gradi_Giorno FROM Dati_Comune"), lavoro);
    out.norma = static_cast<int>(Campo(calcoli, "Norma").value_or(0));
    const bool pubblico = EdificioPubblicoNaz(out.norma, Campo(calcoli, "EdPubblico").value_or(0) != 0);
    const int stadioEP = static_cast<int>(Campo(calcoli, "EnergiaAmm").value_or(0));
    const int stadioU = static_cast<int>(Campo(calcoli, "TrasmitAmm").value_or(0));
    const QString zonaClimatica = comune.Righe() > 0 ? comune.Valore(QStringLiteral("Zona_Climatica"), 0).toString() : QString();
    const std::optional<double> gradiGiorno = Positivo(Campo(comune, "Gradi_Giorno"));
    const std::optional<double> irraggiamento = IrradMaxOrizzMeseNota(lavoro);

    const TabellaRecord zona =
        idZona == 0 ? Riga(QStringLiteral("SELECT CATEG_DPR412, VOLUME_LORDO, SUPERF_PIANTA_NETTA, "
                                          "SUPERF_EST_LORDA AS SUP_DISP FROM Dati_Edificio"),
                           lavoro)
                    : Riga(db::Istruzione(QStringLiteral("SELECT CATEG_DPR412, VOLUME_LORDO, SUPERF_PIANTA_NETTA, "
                                                         "SUP_EST_LORDA_PR AS SUP_DISP FROM Zone WHERE ID_ZONA=?"),
                                          {Id(idZona)}),
                           lavoro);
    if (zona.Righe() == 0) avviso(QStringLiteral("Zona %1 non trovata.").arg(idZona));
    out.categoria = zona.Righe() > 0 ? CodiceCategoria(zona.Valore(QStringLiteral("CATEG_DPR412"), 0).toString()) : QString();
    const bool perVolume = CategoriaVolume(out.categoria);
    const std::optional<double> volume = Positivo(Campo(zona, "VOLUME_LORDO"));
    const std::optional<double> riferimento = perVolume ? volume : Positivo(Campo(zona, "SUPERF_PIANTA_NETTA"));
    const std::optional<double> superficieDisp = Positivo(Campo(zona, "SUP_DISP"));

    // The zone's intervention, and the generator, power and efficiencies of the plant that heats
    // it (the building's for a zone of one plant for the building).
    const TabellaRecord scelte =
        CampiRendimenti(calcolato, idZona, {QStringLiteral("DL192Appl"), QStringLiteral("DL192Abil")});
    const long rigaImpianto = calcolato.RigaImpianto(idZona);
    const TabellaRecord impianto = CampiImpiantoZona(calcolato, idZona,
                                                     {QStringLiteral("ETAGS_CCR"), QStringLiteral("ETAGS_LIMITE"), QStringLiteral("PN"),
                                                      QStringLiteral("GEN_SCELTO"), QStringLiteral("ETAU_100_CAL"),
                                                      QStringLiteral("ETAU_30_CAL")});
    if (scelte.Righe() == 0 || impianto.Righe() == 0)
        avviso(QStringLiteral("Risultati dell'impianto della zona %1 mancanti.").arg(idZona));
    const int appl = static_cast<int>(Campo(scelte, "DL192Appl").value_or(0));
    out.intervento = appl > 0 ? appl - 1 : 0;
    const int generatore = static_cast<int>(Campo(impianto, "GEN_SCELTO").value_or(0));
    const std::optional<double> pn = Campo(impianto, "PN");
    const bool potenzaNota = pn && *pn > 0;

    DatiApplicabilita da;
    da.tipoGeneratore = generatore;
    da.sceltaSalvata = static_cast<std::int32_t>(Campo(scelte, "DL192Abil").value_or(0));
    da.intervento = out.intervento;
    da.categoria = out.categoria;
    const auto pompa = calcolato.pompeCalore.find(rigaImpianto);
    da.pompaElettrica = generatore == 3 && pompa != calcolato.pompeCalore.end() && pompa->second.elettrChimica.value_or(0) != 0;
    da.zonaClimatica = zonaClimatica;
    da.irraggiamento = irraggiamento;
    out.applicabilita = ApplicabilitaNazionale(out.norma, da);
    const std::int32_t mask = out.applicabilita.mask;

    out.componenti = DL192Componenti(idZona, zonaClimatica, out.categoria, out.norma, stadioU, lavoro, 0, archivio);
    for (const QString& a : out.componenti.avvisi) avviso(a);

    // EP index: heating primary energy over the reference, not above the limit.
    RigaVerificaNaz ep{VerificaNaz::IndiceEP, QStringLiteral("0")};
    ep.calcolato = CaricaEnergiaZona(calcolato, idZona).EPi;
    ep.ammissibile = LimiteEPZonaNaz(superficieDisp, volume, gradiGiorno, stadioEP, perVolume, pubblico);
    ep.esito = EsitoIndiceEPNaz(ep.calcolato, ep.ammissibile);

    // Global seasonal efficiency: not below 74 above 1000 kW, else the plant's limit; 10 more
    // for interventions other than a new building or a whole renovation.
    RigaVerificaNaz globale{VerificaNaz::RendimentoGlobale, QStringLiteral("1B")};
    globale.calcolato = Campo(impianto, "ETAGS_CCR");
    globale.ammissibile = LimiteRendimentoGlobaleNaz(pn, Campo(impianto, "ETAGS_LIMITE"), out.intervento);
    globale.esito = EsitoRendimentoNaz(globale.calcolato, globale.ammissibile);

    // Useful efficiency of the generator, by the intervention.
    RigaVerificaNaz utile{VerificaNaz::RendimentoUtile, QStringLiteral("DEF")};
    int codiceLimite = 0;
    const char* campoUtile = "ETAU_100_CAL";
    if (const auto v = metodo::VerificaUtileNazionale(out.intervento)) {
        codiceLimite = v->codiceLimite;
        if (v->caricoPercento == 30) campoUtile = "ETAU_30_CAL";
    }
    if (codiceLimite != 0) {
        utile.calcolato = Campo(impianto, campoUtile);
        if (const std::optional<float> l = metodo::LimiteRendimentoNoto(pn.value_or(0), zonaClimatica, codiceLimite))
            utile.ammissibile = LimiteDecimale(*l);
    }
    utile.esito = EsitoRendimentoNaz(utile.calcolato, utile.ammissibile);

    // Envelope: the verdicts the intervention asks for.
    const VerdettiInvolucroNaz inv =
        VerdettiInvolucroNazionali(out.norma, out.applicabilita, pubblico, out.categoria, out.componenti, lavoro);
    const auto daInvolucro = [](VerificaNaz v, const QString& codici, const EsitoInvolucro& e) {
        RigaVerificaNaz r{v, codici};
        r.ammissibile = e.ammissibile;
        r.calcolato = e.calcolato;
        r.componente = e.codice;
        r.esito = e.esito;
        r.motivo = e.motivo;
        return r;
    };
    RigaVerificaNaz opache =
        daInvolucro(VerificaNaz::Opache, out.norma == 2 ? QStringLiteral("7H") : QStringLiteral("7HI"), inv.opache);
    RigaVerificaNaz trasparenti = daInvolucro(VerificaNaz::Trasparenti, QStringLiteral("6G"), inv.trasparenti);
    RigaVerificaNaz igro = daInvolucro(VerificaNaz::Igrometrica, QString(), inv.igrometrica);
    const int finale = out.intervento % 10;
    igro.richiesta = finale == 7 || (finale < 5 && !out.categoria.startsWith(QLatin1String("E.8")));
    RigaVerificaNaz massa = daInvolucro(VerificaNaz::Massa, QStringLiteral("A"), inv.massa);
    ep.motivo = MotivoIndiceEPNaz(ep.calcolato, ep.ammissibile);
    globale.motivo = MotivoRendimentoGlobaleNaz(globale.calcolato, globale.ammissibile);
    utile.motivo = MotivoRendimentoUtileNaz(utile.calcolato, utile.ammissibile);

    for (RigaVerificaNaz* r : {&ep, &globale, &utile, &opache, &trasparenti, &massa})
        r->richiesta = VerificaInMask(mask, r->codici);
    out.righe = {ep, globale, utile, opache, trasparenti, igro, massa};

    if (!potenzaNota && (globale.richiesta || utile.richiesta))
        avviso(QStringLiteral("Potenza nominale del generatore non indicata: limiti di rendimento non calcolabili."));
    if (!riferimento && ep.richiesta)
        avviso(perVolume ? QStringLiteral("Volume lordo nullo: indice di prestazione non calcolabile.")
                         : QStringLiteral("Superficie utile nulla: indice di prestazione non calcolabile."));
    for (const QString& a : inv.avvisi)
        if (igro.richiesta || massa.richiesta) avviso(a);
    if (massa.richiesta && !out.applicabilita.massaIndecisa.isEmpty()) avviso(inv.massa.motivo);
    for (const RigaVerificaNaz& r : out.righe)
        if (r.richiesta && r.esito == Esito::NonVerificabile) out.completo = false;
    return out;
}

std::optional<double> LimiteEPNazionale(std::optional<double> superficieDisp, std::optional<double> volume,
                                        std::optional<double> gradiGiorno, int stadio, bool perVolume) {
    return LimiteDecimale(metodo::LimiteEP(metodo::DatiLimiteEPZona(superficieDisp, volume, gradiGiorno, stadio, perVolume)));
}

std::optional<double> LimiteEPZonaNaz(std::optional<double> superficieDisp, std::optional<double> volume,
                                      std::optional<double> gradiGiorno, int stadio, bool perVolume, bool pubblico) {
    const std::optional<double> limite = LimiteEPNazionale(superficieDisp, volume, gradiGiorno, stadio, perVolume);
    if (!limite || !pubblico) return limite;
    return *limite * 0.9;
}

bool EdificioPubblicoNaz(int norma, bool edPubblico) { return norma != 2 && edPubblico; }

std::optional<double> LimiteRendimentoGlobaleNaz(std::optional<double> potenza, std::optional<double> limiteCalcolo,
                                                 int intervento) {
    if (!potenza || !(*potenza > 0)) return std::nullopt;
    const std::optional<double> base = metodo::LimiteRendimentoGlobaleRiga(potenza, limiteCalcolo);
    if (!base || !(*base > 0)) return std::nullopt;
    return *base + (intervento >= 0 && intervento <= 3 ? 0.0 : 10.0);
}

Esito EsitoIndiceEPNaz(std::optional<double> indice, std::optional<double> limite) {
    // The law asks the index to be "inferiore" to its limit: equal does not pass.
    return Giudica(Senso::MassimoStretto, indice, limite);
}

Esito EsitoRendimentoNaz(std::optional<double> rendimento, std::optional<double> limite) {
    // An efficiency not above 0 is none (no plant delivers heat with it), never a failure.
    return Giudica(Senso::Minimo, rendimento && *rendimento > 0 ? rendimento : std::nullopt, limite);
}

QString MotivoIndiceEPNaz(std::optional<double> indice, std::optional<double> limite) {
    if (EsitoIndiceEPNaz(indice, limite) != Esito::NonVerificabile) return {};
    return !indice ? QStringLiteral("Fabbisogno o superficie di riferimento della zona mancanti.")
                   : QStringLiteral("Limite EP non calcolabile (zona climatica, gradi giorno, S/V).");
}

QString MotivoRendimentoGlobaleNaz(std::optional<double> rendimento, std::optional<double> limite) {
    if (EsitoRendimentoNaz(rendimento, limite) != Esito::NonVerificabile) return {};
    if (!rendimento) return QStringLiteral("Rendimento globale della zona non calcolato.");
    if (!(*rendimento > 0)) return QStringLiteral("Rendimento globale della zona non positivo: non è un rendimento.");
    return QStringLiteral("Limite di rendimento non calcolabile (potenza nominale).");
}

QString MotivoRendimentoUtileNaz(std::optional<double> rendimento, std::optional<double> limite) {
    if (EsitoRendimentoNaz(rendimento, limite) != Esito::NonVerificabile) return {};
    if (!rendimento || !(*rendimento > 0)) return QStringLiteral("Rendimento utile del generatore non indicato.");
    return QStringLiteral("Limite di rendimento utile non calcolabile (potenza nominale, zona climatica).");
}

SceltaEsitiU SceltaVerdettiU(std::int32_t mask) {
    SceltaEsitiU s;
    if (VerificaInMask(mask, QStringLiteral("7"))) s.opache = 3;
    if (VerificaInMask(mask, QStringLiteral("I"))) s.opache = 4;
    if (VerificaInMask(mask, QStringLiteral("6"))) s.finestre = 2;
    return s;
}

VerdettiInvolucroNaz VerdettiInvolucroNazionali(int norma, const ApplicabilitaVerifiche& applicabilita, bool pubblico,
                                                const QString& categoria, const ComponentiInvolucro& componenti,
                                                db::Database& lavoro) {
    VerdettiInvolucroNaz out;
    const std::int32_t mask = applicabilita.mask;
    const std::array<EsitoInvolucro, 5> u = DL192VerFinestre(pubblico, categoria, componenti.opache, componenti.trasparenti);
    const SceltaEsitiU scelta = SceltaVerdettiU(mask);
    out.opache = u[static_cast<size_t>(scelta.opache)];
    out.trasparenti = u[static_cast<size_t>(scelta.finestre)];

    const FlagStrutture flag = DL192VerVTI(componenti.massa, lavoro);
    out.avvisi = flag.avvisi;
    const QString motivoFlag = flag.avvisi.isEmpty() ? QString() : flag.avvisi.join(QLatin1Char(' '));
    out.igrometrica.esito = GiudicaFlag(flag.igrometrica);
    if (out.igrometrica.esito == Esito::NonVerificabile) out.igrometrica.motivo = motivoFlag;
    if (norma == 3) {
        out.massa = DL192VerMassa(componenti.massa);
    } else {
        out.massa.esito = GiudicaFlag(flag.massa);
        if (out.massa.esito == Esito::NonVerificabile) out.massa.motivo = motivoFlag;
    }
    if (!applicabilita.massaIndecisa.isEmpty()) {
        out.massa = EsitoInvolucro{};
        out.massa.motivo = QStringLiteral("Non si può stabilire se la verifica di massa è richiesta: %1 mancante.")
                               .arg(applicabilita.massaIndecisa);
    }
    return out;
}

} // namespace bv
