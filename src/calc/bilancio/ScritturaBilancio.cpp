#include "calc/bilancio/Bilancio.h"

#include "platform/db/ComandoPronto.h"
#include "platform/db/Dati.h"

namespace bv::calc::bilancio {

QString ScriviBilancio(db::Database& lavoro, const RisultatiBilancio& risultati) {
    if (!risultati.rifiuti.isEmpty()) return QStringLiteral("Bilancio energetico non calcolato.");
    db::ComandoPronto aggiungi(lavoro,
                               QStringLiteral("INSERT INTO Ris_Zone_CCR (ID_ZONA, MESE) SELECT ?, ? WHERE NOT EXISTS "
                                              "(SELECT 1 FROM Ris_Zone_CCR WHERE ID_ZONA=? AND MESE=?)"),
                               4);
    db::ComandoPronto zona(lavoro,
                           QStringLiteral("UPDATE Ris_Zone_CCR SET GIORNO=?, TEMPERATURA=?, QH=?, QL=?, eGiorno=?, eTemperatura=?, "
                                          "eQh=?, eQt=?, eQv=?, eQi=?, eQse=?, eQl=?, eQg=?, eGLR=?, eETA_UTI=? "
                                          "WHERE ID_ZONA=? AND MESE=?"),
                           17);
    db::ComandoPronto edificio(lavoro,
                               QStringLiteral("UPDATE Ris_Zone_CCR SET GIORNO=?, TEMPERATURA=?, QH=?, QL=?, eGiorno=?, "
                                              "eTemperatura=?, eQh=?, eQt=?, eQv=?, eQi=?, eQse=?, eQl=?, eQg=? "
                                              "WHERE ID_ZONA=? AND MESE=?"),
                               15);
    const auto scriviRiga = [&](const RisultatoZona& r, bool conUtilizzazione) -> QString {
        for (int m = 1; m <= 12; ++m) {
            const auto i = static_cast<size_t>(m - 1);
            const qint64 id = r.idZona;
            QString errore = aggiungi.Esegui({id, m, id, m});
            if (!errore.isEmpty()) return errore;
            {
                db::ComandoPronto& c = conUtilizzazione ? zona : edificio;
                int n = 1;
                c.LegaReale(n++, r.giorni[i]);
                c.LegaReale(n++, r.temperatura[i]);
                c.LegaReale(n++, r.qh[i]);
                c.LegaReale(n++, r.ql[i]);
                c.LegaReale(n++, r.eGiorni[i]);
                c.LegaReale(n++, r.temperatura[i]);
                c.LegaIntero(n++, r.eQh[i]);
                c.LegaReale(n++, r.eQt[i]);
                c.LegaReale(n++, r.eQv[i]);
                c.LegaReale(n++, r.eQi[i]);
                c.LegaReale(n++, r.eQse[i]);
                c.LegaIntero(n++, r.eQl[i]);
                c.LegaIntero(n++, r.eQg[i]);
                if (conUtilizzazione) {
                    c.LegaReale(n++, r.eGlr[i]);
                    c.LegaReale(n++, r.eEtaUti[i]);
                }
                c.LegaIntero(n++, id);
                c.LegaIntero(n++, m);
                int righe = 0;
                errore = c.Esegui(&righe);
                if (!errore.isEmpty()) return errore;
                if (righe < 1) return QStringLiteral("Risultati mensili della zona %1 non scritti.").arg(id);
            }
        }
        return {};
    };
    for (const RisultatoZona& r : risultati.zone)
        if (const QString e = scriviRiga(r, true); !e.isEmpty()) return e;
    if (const QString e = scriviRiga(risultati.edificio, false); !e.isEmpty()) return e;

    db::ComandoPronto zone(lavoro, QStringLiteral("UPDATE Zone SET COSTANTE_DI_TEMPO=?, Qg=? WHERE ID_ZONA=?"), 3);
    for (const RisultatoZona& r : risultati.zone) {
        int righe = 0;
        const QString e = zone.Esegui({r.costanteTempo, r.potenzaTrasmissione + r.potenzaVentilazione, qint64{r.idZona}}, &righe);
        if (!e.isEmpty()) return e;
        if (righe != 1) return QStringLiteral("Risultati della zona %1 non scritti.").arg(r.idZona);
    }
    // The building's totals; the weighting factors only where the user gave none.
    if (const QString e = db::EseguiComandoCoperto(
            lavoro,
            db::Istruzione(QStringLiteral("UPDATE Dati_Edificio SET Qd_Edificio=?, Qv_Edificio=?, COSTANTE_DI_TEMPO=?, "
                                          "FATT_RIPROP_QD=IFNULL(FATT_RIPROP_QD, 1)"),
                           {risultati.edificio.potenzaTrasmissione, risultati.edificio.potenzaVentilazione,
                            risultati.costanteTempoEdificio}),
            0);
        !e.isEmpty())
        return e;
    return db::EseguiComandoCoperto(lavoro, db::Istruzione(QStringLiteral("UPDATE StrOpache SET Ponder=1 WHERE Ponder IS NULL")), 0);
}

} // namespace bv::calc::bilancio
