#include "verify/VerificheNazionali.h"

#include "limiti/LimitiNazionali.h"
#include "platform/db/Dati.h"
#include "platform/db/Transazione.h"
#include "site/clima/modUni10349.h"
#include "verify/CategorieEdificio.h"
#include "verify/CodiciVerifica.h"
#include "verify/IndiciPrestazione.h"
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

VerificheZona VerificheNazionali(long idZona, db::Database& lavoro) {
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
    const bool pubblico = Campo(calcoli, "EdPubblico").value_or(0) != 0;
    const int stadioEP = static_cast<int>(Campo(calcoli, "EnergiaAmm").value_or(0));
    const int stadioU = static_cast<int>(Campo(calcoli, "TrasmitAmm").value_or(0));
    const QString zonaClimatica = comune.Righe() > 0 ? comune.Valore(QStringLiteral("Zona_Climatica"), 0).toString() : QString();
    const std::optional<double> gradiGiorno = Positivo(Campo(comune, "Gradi_Giorno"));
    const double irraggiamento = IrradMaxOrizzMese(lavoro);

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

    const TabellaRecord impianto = Riga(
        db::Istruzione(QStringLiteral("SELECT QSTOT_CCR, ETAGS_CCR, ETAGS_LIMITE, PN, GEN_SCELTO, DL192Appl, DL192Abil, "
                                      "ETAU_100_CAL, ETAU_30_CAL FROM Rendimenti WHERE ID_ZONA=?"),
                       {Id(idZona)}),
        lavoro);
    if (impianto.Righe() == 0) avviso(QStringLiteral("Risultati dell'impianto della zona %1 mancanti.").arg(idZona));
    const int appl = static_cast<int>(Campo(impianto, "DL192Appl").value_or(0));
    out.intervento = appl > 0 ? appl - 1 : 0;
    const int generatore = static_cast<int>(Campo(impianto, "GEN_SCELTO").value_or(0));
    const std::optional<double> pn = Campo(impianto, "PN");
    const bool potenzaNota = pn && *pn > 0;

    DatiApplicabilita da;
    da.tipoGeneratore = generatore;
    da.sceltaSalvata = static_cast<std::int32_t>(Campo(impianto, "DL192Abil").value_or(0));
    da.intervento = out.intervento;
    da.categoria = out.categoria;
    da.pompaElettrica = generatore == 3 &&
                        db::LeggiNumero(lavoro, db::Istruzione(QStringLiteral("SELECT ELETTR_CHIMICA FROM Pompa_Calore "
                                                                              "WHERE ID_ZONA=?"),
                                                               {Id(idZona)})) != 0;
    da.zonaClimatica = zonaClimatica;
    da.irraggiamento = irraggiamento;
    out.applicabilita = ApplicabilitaNazionale(out.norma, da);
    const std::int32_t mask = out.applicabilita.mask;

    out.componenti = DL192Componenti(idZona, zonaClimatica, out.categoria, out.norma, stadioU, lavoro, 0);
    for (const QString& a : out.componenti.avvisi) avviso(a);

    // EP index: heating primary energy over the reference, below the limit.
    RigaVerificaNaz ep{VerificaNaz::IndiceEP, QStringLiteral("0")};
    const std::optional<double> qs = Campo(impianto, "QSTOT_CCR");
    if (qs && riferimento) ep.calcolato = *qs / 3.6 / *riferimento;
    if (volume && superficieDisp && gradiGiorno) {
        const float limite = DL192LimiteEP(static_cast<float>(*superficieDisp / *volume), static_cast<int>(*gradiGiorno),
                                           stadioEP, perVolume);
        if (limite > 0) ep.ammissibile = LimiteDecimale(limite);
    }
    ep.esito = Giudica(Senso::MassimoStretto, ep.calcolato, ep.ammissibile);

    // Global seasonal efficiency: not below 74 above 1000 kW, else the plant's limit; 10 more
    // for interventions other than a new building or a whole renovation.
    RigaVerificaNaz globale{VerificaNaz::RendimentoGlobale, QStringLiteral("1B")};
    globale.calcolato = Campo(impianto, "ETAGS_CCR");
    if (potenzaNota) {
        const std::optional<double> base = *pn > 1000 ? std::optional<double>(74.0) : Campo(impianto, "ETAGS_LIMITE");
        if (base && *base > 0) globale.ammissibile = *base + (out.intervento >= 0 && out.intervento <= 3 ? 0.0 : 10.0);
    }
    globale.esito = Giudica(Senso::Minimo, globale.calcolato, globale.ammissibile);

    // Useful efficiency of the generator, by the intervention.
    RigaVerificaNaz utile{VerificaNaz::RendimentoUtile, QStringLiteral("DEF")};
    int codiceLimite = 0;
    const char* campoUtile = "ETAU_100_CAL";
    if (out.intervento >= 10 && out.intervento <= 13) codiceLimite = 14;
    else if (out.intervento == 16) codiceLimite = 15;
    else if (out.intervento == 26) {
        codiceLimite = 13;
        campoUtile = "ETAU_30_CAL";
    }
    if (codiceLimite != 0) {
        utile.calcolato = Campo(impianto, campoUtile);
        if (const std::optional<float> l = LimiteRendimentoNoto(pn.value_or(0), zonaClimatica, codiceLimite))
            utile.ammissibile = LimiteDecimale(*l);
    }
    utile.esito = Giudica(Senso::Minimo, utile.calcolato, utile.ammissibile);

    // Envelope U: the verdict the intervention asks for.
    const std::array<EsitoInvolucro, 5> inv =
        DL192VerFinestre(pubblico, out.categoria, out.componenti.opache, out.componenti.trasparenti);
    size_t iOpache = 1, iTrasparenti = 0;
    if (VerificaInMask(mask, QStringLiteral("7"))) iOpache = 3;
    if (VerificaInMask(mask, QStringLiteral("I"))) iOpache = 4;
    if (VerificaInMask(mask, QStringLiteral("6"))) iTrasparenti = 2;
    const auto daInvolucro = [](VerificaNaz v, const QString& codici, const EsitoInvolucro& e) {
        RigaVerificaNaz r{v, codici};
        r.ammissibile = e.ammissibile;
        r.calcolato = e.calcolato;
        r.componente = e.codice;
        r.esito = e.esito;
        return r;
    };
    RigaVerificaNaz opache =
        daInvolucro(VerificaNaz::Opache, out.norma == 2 ? QStringLiteral("7H") : QStringLiteral("7HI"), inv[iOpache]);
    RigaVerificaNaz trasparenti = daInvolucro(VerificaNaz::Trasparenti, QStringLiteral("6G"), inv[iTrasparenti]);

    // Hygrothermal and mass checks of the structures used.
    const FlagStrutture flag = DL192VerVTI(out.componenti.massa, lavoro);
    RigaVerificaNaz igro{VerificaNaz::Igrometrica, QString()};
    igro.esito = GiudicaFlag(flag.igrometrica);
    const int finale = out.intervento % 10;
    igro.richiesta = finale == 7 || (finale < 5 && !out.categoria.startsWith(QLatin1String("E.8")));
    RigaVerificaNaz massa{VerificaNaz::Massa, QStringLiteral("A")};
    if (out.norma == 3) {
        const EsitoInvolucro m = DL192VerMassa(out.componenti.massa);
        massa.esito = m.esito;
        massa.componente = m.codice;
        massa.ammissibile = m.ammissibile;
        massa.calcolato = m.calcolato;
    } else {
        massa.esito = GiudicaFlag(flag.massa);
    }

    for (RigaVerificaNaz* r : {&ep, &globale, &utile, &opache, &trasparenti, &massa})
        r->richiesta = VerificaInMask(mask, r->codici);
    out.righe = {ep, globale, utile, opache, trasparenti, igro, massa};

    if (!potenzaNota && (globale.richiesta || utile.richiesta))
        avviso(QStringLiteral("Potenza nominale del generatore non indicata: limiti di rendimento non calcolabili."));
    if (!riferimento && ep.richiesta)
        avviso(perVolume ? QStringLiteral("Volume lordo nullo: indice di prestazione non calcolabile.")
                         : QStringLiteral("Superficie utile nulla: indice di prestazione non calcolabile."));
    for (const QString& a : flag.avvisi)
        if (igro.richiesta || massa.richiesta) avviso(a);
    for (const RigaVerificaNaz& r : out.righe)
        if (r.richiesta && r.esito == Esito::NonVerificabile) out.completo = false;
    return out;
}

} // namespace bv
