#include "calc/Calcolo.h"

#include "calc/bilancio/Bilancio.h"
#include "calc/impianto/Impianti.h"

#include "platform/db/Transazione.h"

namespace bv::calc {

EsitoCalcolo CalcolaEScrivi(db::Database& lavoro, db::Database& libreria, bool transazioneDelChiamante,
                            const AvanzamentoCalcolo& avanzamento) {
    EsitoCalcolo esito;
    // Before each step: false when the caller stopped the run (the guard then undoes it all).
    const auto avanti = [&](int passo, const char* cosa) {
        if (!avanzamento || avanzamento(passo, QString::fromUtf8(cosa))) return true;
        esito.interrotto = true;
        return false;
    };
    // One guard over the reading and the writing, a savepoint inside the caller's transaction
    // when there is one: the results are those of the inputs read, and a failure undoes
    // everything this run wrote.
    (void)transazioneDelChiamante;
    db::Transazione t(lavoro);
    if (!t.Attiva()) {
        esito.erroreDatabase = t.Errore();
        return esito;
    }
    if (!avanti(1, "Lettura dei dati del lavoro")) return esito;
    const bilancio::DatiBilancio dati = bilancio::LeggiDatiBilancio(lavoro);
    if (!dati.erroreLettura.isEmpty()) {
        esito.erroreDatabase = dati.erroreLettura;
        return esito;
    }
    if (!avanti(2, "Bilancio energetico delle zone")) return esito;
    const bilancio::RisultatiBilancio bilancio = bilancio::CalcolaBilancio(dati);

    // The plant works on the zones' needs; its checks run also when the balance was refused,
    // so that every missing input is named at once.
    impianto::ZoneBilancio zone;
    if (bilancio.rifiuti.isEmpty()) {
        for (const bilancio::RisultatoZona& r : bilancio.zone) {
            impianto::ZonaBilancio z;
            z.idZona = r.idZona;
            z.nrZona = r.nrZona;
            z.volumeLordo = r.volumeLordo;
            z.qh = r.qh;
            z.giorni = r.giorni;
            z.temperatura = r.temperatura;
            zone.push_back(z);
        }
    } else {
        for (const bilancio::Zona& d : dati.zone) {
            impianto::ZonaBilancio z;
            z.idZona = d.id;
            z.nrZona = d.nr;
            z.volumeLordo = d.volumeLordo.value_or(0);
            zone.push_back(z);
        }
    }
    if (!avanti(3, "Acqua calda sanitaria, impianti ed energia primaria")) return esito;
    const impianto::RisultatiImpianti impianti = impianto::CalcolaImpianti(lavoro, libreria, zone);
    esito.rifiuti = bilancio.rifiuti;
    esito.oggettiRifiuti = bilancio.oggettiRifiuti;
    for (const QString& r : impianti.rifiuti)
        if (!esito.oggettiRifiuti.contains(r)) {
            esito.rifiuti << r;
            esito.oggettiRifiuti.insert(r, impianti.oggettiRifiuti.value(r));
        }
    if (!esito.rifiuti.isEmpty()) return esito;

    if (!avanti(4, "Scrittura del bilancio energetico")) return esito;
    QString errore = bilancio::ScriviBilancio(lavoro, bilancio);
    if (errore.isEmpty() && !avanti(5, "Scrittura dei risultati degli impianti")) return esito;
    if (errore.isEmpty()) errore = impianto::ScriviImpianti(lavoro, impianti);
    if (errore.isEmpty() && !avanti(6, "Conferma dei risultati")) return esito;
    if (errore.isEmpty()) errore = t.Conferma();
    else t.Annulla();
    esito.erroreDatabase = errore;
    return esito;
}

} // namespace bv::calc
