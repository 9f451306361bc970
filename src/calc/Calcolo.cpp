#include "calc/Calcolo.h"

#include "platform/db/Transazione.h"

namespace bv::calc {

CalcoloLavoro CalcolaLavoro(db::Database& lavoro, db::Database& libreria) {
    CalcoloLavoro out;
    const bilancio::DatiBilancio dati = bilancio::LeggiDatiBilancio(lavoro);
    if (!dati.erroreLettura.isEmpty()) {
        out.erroreLettura = dati.erroreLettura;
        return out;
    }
    out.bilancio = bilancio::CalcolaBilancio(dati);
    const bilancio::RisultatiBilancio& bilancio = out.bilancio;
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
    out.impianti = impianto::CalcolaImpianti(lavoro, libreria, zone);
    out.rifiuti = bilancio.rifiuti;
    for (const QString& r : out.impianti.rifiuti)
        if (!out.rifiuti.contains(r)) out.rifiuti << r;
    return out;
}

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
    const CalcoloLavoro calcolo = CalcolaLavoro(lavoro, libreria);
    if (!calcolo.erroreLettura.isEmpty()) {
        esito.erroreDatabase = calcolo.erroreLettura;
        return esito;
    }
    esito.rifiuti = calcolo.rifiuti;
    if (!esito.rifiuti.isEmpty()) return esito;

    QString errore = bilancio::ScriviBilancio(lavoro, calcolo.bilancio);
    if (errore.isEmpty()) errore = impianto::ScriviImpianti(lavoro, calcolo.impianti);
    if (errore.isEmpty()) errore = t.Conferma();
    else t.Annulla();
    esito.erroreDatabase = errore;
    return esito;
}

} // namespace bv::calc
