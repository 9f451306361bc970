#include "export/CenedPiuDocumento.h"

#include "export/CenedPiuXml.h"

namespace bv::esporta {

QString CodicePosizioneCenedPiu(const StatoCenedPiu& stato) {
    if (stato.zone.empty()) return {};
    const ZonaCenedPiu& z = stato.zone.front();
    return QStringLiteral("1_1_1_%1_").arg(z.idSub) + z.idZona;
}

void ScriviDatiCenedPiu(ScrittoreCenedPiu& x, const StatoCenedPiu& s, const QString& codicePosizione,
                        const PassoUnitaCenedPiu& passo) {
    const QString vuoto;
    x.Apri(QStringLiteral("dati"));

    x.Apri(QStringLiteral("software"));
    x.Voce(QStringLiteral("nome"), QStringLiteral("Cened +"));
    x.Voce(QStringLiteral("versione"), QStringLiteral("1.0.5"));
    x.Voce(QStringLiteral("cod_posizione"), codicePosizione);
    x.Chiudi();

    const QString& certificatore = s.certificato.codiceCertificatore;
    x.Voce(QStringLiteral("cod_certificatore"), certificatore.trimmed() == QStringLiteral("0") ? vuoto : certificatore);
    x.Voce(QStringLiteral("rif_procedura"), vuoto);
    x.Voce(QStringLiteral("protocollo"), vuoto);
    x.Voce(QStringLiteral("provincia"), s.provincia);
    x.Voce(QStringLiteral("comune"), s.comune);
    x.Intero(QStringLiteral("codice_istat"), s.codiceIstat);
    for (const char* nome : {"indirizzo", "ncivico", "sezione_amministrativa", "sezione_urbana", "foglio", "particella"})
        x.Voce(QLatin1StringView(nome), vuoto);

    x.Apri(QStringLiteral("proprietario"));
    x.Voce(QStringLiteral("nome"), vuoto);
    x.Voce(QStringLiteral("cognome"), vuoto);
    x.Voce(QStringLiteral("ragione_sociale"), vuoto);
    x.Chiudi();

    x.Apri(QStringLiteral("responsabile"));
    x.Voce(QStringLiteral("nome"), s.certificato.nome);
    x.Voce(QStringLiteral("cognome"), s.certificato.cognome);
    x.Voce(QStringLiteral("ragione_sociale"), s.certificato.ragioneSociale);
    x.Chiudi();

    x.Intero(QStringLiteral("tipo_ace"), s.certificato.tipoAce);
    x.Voce(QStringLiteral("progettista_architettonico"), s.progettistaArchitettonico);
    x.Voce(QStringLiteral("progettista_impianto_climatizzazione"), s.progettistaImpianto);
    x.Voce(QStringLiteral("direttore_lavori"), s.direttoreLavori);
    x.Voce(QStringLiteral("costruttore"), s.certificato.costruttore);
    x.Voce(QStringLiteral("anno_di_costruzione"), QStringLiteral("2006-"));
    x.Intero(QStringLiteral("numero_piani"), s.numeroPiani);
    x.Voce(QStringLiteral("interventi_dopo_1976"), vuoto);
    x.Voce(QStringLiteral("calcolo_ponte_termico"), QStringLiteral("PUNTUALE"));
    x.Voce(QStringLiteral("calcolo_ft"), QStringLiteral("PUNTUALE"));
    x.Voce(QStringLiteral("calcolo_capacita"), QStringLiteral("PUNTUALE"));
    for (const char* nome : {"note_involucro", "note_impianti", "note_fonti_rinnovabili", "note_specifiche"})
        x.Voce(QLatin1StringView(nome), vuoto);

    x.Apri(QStringLiteral("zone_ambiente_circostante"));
    for (const ZonaCircostante& z : s.zoneCircostanti) {
        x.Apri(QStringLiteral("zona"));
        x.Intero(QStringLiteral("numero"), z.numero);
        for (int m = 0; m < 12; ++m)
            x.Numero(QStringLiteral("t_ambiente_circostante_") + MesiCenedPiu()[m], z.temperature[m], 1);
        x.Voce(QStringLiteral("descrizione_zona"), z.descrizione);
        x.Chiudi();
    }
    x.Chiudi();

    x.Apri(QStringLiteral("ace"));
    x.Apri(QStringLiteral("subalterni"));
    for (size_t k = 0; k < s.zone.size(); ++k) {
        if (passo) passo(static_cast<int>(k), s.zone[k]);
        ScriviSubalternoCenedPiu(x, s, s.zone[k]);
    }
    x.Chiudi();

    // One plant room for heating and hot water when there is one generator for both.
    x.Intero(QStringLiteral("centrali_combinate"), s.generatoriSeparati == 0 ? 1 : 0);
    x.Apri(QStringLiteral("centrali_termiche"));
    ScriviCentraliCenedPiu(x, s);
    x.Chiudi();
    x.Apri(QStringLiteral("sistemi_impiantistici"));
    ScriviSistemiCenedPiu(x, s);
    x.Chiudi();
    x.Apri(QStringLiteral("ramificazioni"));
    ScriviRamificazioniCenedPiu(x, s);
    x.Chiudi();
    ScriviAssociazioniCenedPiu(x, s);

    x.Voce(QStringLiteral("superficie_utile_servita_collettori"), QStringLiteral("0"));
    x.Voce(QStringLiteral("collettori_solari"), vuoto);
    x.Voce(QStringLiteral("superficie_utile_servita_pannelli"), QStringLiteral("0"));
    x.Voce(QStringLiteral("esportazione_rete_nazionale"), QStringLiteral("0"));
    x.Voce(QStringLiteral("pannelli_solari"), vuoto);

    x.Apri(QStringLiteral("risultati"));
    for (const char* nome : {"eph", "epw", "epl", "egh", "egw", "egl", "eghw", "eth", "etw", "etc", "solare_riscaldamento",
                             "solare_acs", "solare_fotovoltaico", "classe", "key", "co2", "superficieutile",
                             "superficieinvolucro", "volumelordo", "rapportosv"})
        x.Voce(QLatin1StringView(nome), vuoto);
    x.Chiudi();

    x.Voce(QStringLiteral("interventi_migliorativi"), vuoto);
    x.Chiudi(); // ace
    x.Chiudi(); // dati
}

} // namespace bv::esporta
