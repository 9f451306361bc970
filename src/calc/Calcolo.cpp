#include "calc/Calcolo.h"

#include "calc/bilancio/Bilancio.h"
#include "calc/impianto/Impianti.h"

#include "platform/db/Transazione.h"

namespace bv::calc {

EsitoCalcolo CalcolaEScrivi(db::Database& lavoro, db::Database& libreria, bool transazioneDelChiamante) {
    EsitoCalcolo esito;
    // One guard over the reading and the writing, a savepoint inside the caller's transaction
    // when there is one: the results are those of the inputs read, and a failure undoes
    // everything this run wrote.
    (void)transazioneDelChiamante;
    db::Transazione t(lavoro);
    if (!t.Attiva()) {
        esito.erroreDatabase = t.Errore();
        return esito;
    }
    const bilancio::DatiBilancio dati = bilancio::LeggiDatiBilancio(lavoro);
    if (!dati.erroreLettura.isEmpty()) {
        esito.erroreDatabase = dati.erroreLettura;
        return esito;
    }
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
    const impianto::RisultatiImpianti impianti = impianto::CalcolaImpianti(lavoro, libreria, zone);
    esito.rifiuti = bilancio.rifiuti;
    for (const QString& r : impianti.rifiuti)
        if (!esito.rifiuti.contains(r)) esito.rifiuti << r;
    if (!esito.rifiuti.isEmpty()) return esito;

    QString errore = bilancio::ScriviBilancio(lavoro, bilancio);
    if (errore.isEmpty()) errore = impianto::ScriviImpianti(lavoro, impianti);
    if (errore.isEmpty()) errore = t.Conferma();
    else t.Annulla();
    esito.erroreDatabase = errore;
    return esito;
}

} // namespace bv::calc
