#include "calc/impianto/Impianti.h"

#include "calc/RigheMensili.h"

#include "platform/db/ComandoPronto.h"

namespace bv::calc::impianto {

QString ScriviImpianti(db::Database& lavoro, const RisultatiImpianti& risultati) {
    if (!risultati.rifiuti.isEmpty()) return QStringLiteral("Risultati degli impianti non calcolati.");
    // The twelve monthly rows of every ID_ZONA written, those missing added.
    std::vector<long> righeZone;
    for (const RigaMensileAcs& r : risultati.mesi) righeZone.push_back(r.idZona);
    if (const QString e = AggiungiRigheMensili(lavoro, righeZone); !e.isEmpty()) return e;
    db::ComandoPronto mese(lavoro,
                           QStringLiteral("UPDATE Ris_Zone_CCR SET QhIdeal=?, Qhsan=?, QpAcs=0, QpRinn=0, Occupazione=100, "
                                          "ETA_PRO=? WHERE ID_ZONA=? AND MESE=?"),
                           5);
    db::ComandoPronto separato(lavoro,
                               QStringLiteral("UPDATE Ris_Zone_CCR SET QhIdeal=?, Qhsan=?, QpAcs=0, Occupazione=100, ETA_PRO=?, "
                                              "Elems=?, Combms=?, GIORNO=?, TEMPERATURA=? WHERE ID_ZONA=? AND MESE=?"),
                               9);
    for (const RigaMensileAcs& r : risultati.mesi) {
        for (int m = 1; m <= 12; ++m) {
            const auto i = static_cast<size_t>(m - 1);
            const qint64 id = r.idZona;
            int righe = 0;
            const QString errore = r.generatoreSeparato
                         ? separato.Esegui({r.qhIdeal[i], r.qhsan[i], r.etaPro[i], r.elems[i], r.combms[i], r.giorni[i],
                                            r.temperatura[i], id, m},
                                           &righe)
                         : mese.Esegui({r.qhIdeal[i], r.qhsan[i], r.etaPro[i], id, m}, &righe);
            if (!errore.isEmpty()) return errore;
            if (righe != 1) return QStringLiteral("Risultati mensili della zona %1 non scritti.").arg(id);
        }
    }
    db::ComandoPronto anno(lavoro,
                           QStringLiteral("UPDATE Rendimenti SET QSTOT_CCR=?, QPSTOT_CCR=?, QHSTOT_CCR=?, ETAGS_CCR=?, "
                                          "ETAGS_LIMITE=?, ETAPS_CCR=?, ETAC_MED_CCR=?, FEN_CALCOLATO_CCR=?, MJm3annoR_CCR=?, "
                                          "MJm3annoA_CCR=?, MJm3annoT_CCR=?, CombAnno_CCR=?, EleAnno_CCR=?, ETAU_100_AMM=?, "
                                          "ETAU_30_AMM=?, ETAC_100_AMM=? WHERE ID_ZONA=?"),
                           17);
    for (const RisultatoRendimenti& r : risultati.rendimenti) {
        int righe = 0;
        const QString errore =
            anno.Esegui({r.qsTot, r.qpsTot, r.qhsTot, r.etaGs, r.etaGsLimite, r.etaPs, r.etaCMed, r.fen, r.mjm3R, r.mjm3A,
                         r.mjm3T, r.combAnno, r.eleAnno, r.etaU100Amm, r.etaU30Amm, r.etaC100Amm, qint64{r.idZona}},
                        &righe);
        if (!errore.isEmpty()) return errore;
        if (righe != 1) return QStringLiteral("Risultati dell'impianto della zona %1 non scritti.").arg(r.idZona);
    }
    return {};
}

} // namespace bv::calc::impianto
