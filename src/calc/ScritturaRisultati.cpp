#include "calc/ScritturaRisultati.h"

#include "platform/db/ComandoPronto.h"
#include "platform/db/Dati.h"

#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace bv::calc {

namespace {

// The fields a monthly row receives: the heat balance's (a zone's with its gain-loss ratio and
// utilisation factor, the building's without), the plant's (hot water and its generator's
// efficiency; the separate generator's also its energy and the building's days and
// temperatures), or both.
enum Campi : unsigned {
    Bilancio = 1,
    Utilizzazione = 2,
    Acs = 4,
    Separato = 8,
};

QString TestoIstruzione(unsigned campi) {
    QStringList set;
    if (campi & Bilancio) {
        set << QStringLiteral("GIORNO=?, TEMPERATURA=?, QH=?, QL=?, eGiorno=?, eTemperatura=?, eQh=?, eQt=?, eQv=?, eQi=?, "
                              "eQse=?, eQl=?, eQg=?");
        if (campi & Utilizzazione) set << QStringLiteral("eGLR=?, eETA_UTI=?");
    }
    if (campi & Acs) set << QStringLiteral("QhIdeal=?, Qhsan=?, QpAcs=0, QpRinn=0, Occupazione=100, ETA_PRO=?");
    if (campi & Separato)
        set << QStringLiteral("QhIdeal=?, Qhsan=?, QpAcs=0, Occupazione=100, ETA_PRO=?, Elems=?, Combms=?, GIORNO=?, "
                              "TEMPERATURA=?");
    return QStringLiteral("UPDATE Ris_Zone_CCR SET ") + set.join(QStringLiteral(", ")) +
           QStringLiteral(" WHERE ID_ZONA=? AND MESE=?");
}

int Segnaposto(unsigned campi) {
    int n = 2;
    if (campi & Bilancio) n += campi & Utilizzazione ? 15 : 13;
    if (campi & Acs) n += 3;
    if (campi & Separato) n += 7;
    return n;
}

// The monthly rows, one statement for each set of fields, taken on first use.
class RigheMensili {
public:
    explicit RigheMensili(db::Database& lavoro)
        : m_lavoro(lavoro), m_nuova(lavoro, QStringLiteral("INSERT INTO Ris_Zone_CCR (ID_ZONA, MESE) VALUES (?, ?)"), 2) {}

    // The twelve months of one ID_ZONA; a month the job lacks is added.
    // The separate generator's fields (s) with its row.
    QString Scrivi(long id, const bilancio::RisultatoZona* b, bool utilizzazione, const impianto::RigaMensileAcs* a,
                   const impianto::MesiSeparato& s) {
        unsigned campi = 0;
        if (b) campi |= Bilancio | (utilizzazione ? Utilizzazione : 0u);
        if (a) campi |= a->generatoreSeparato ? Separato : Acs;
        if (!campi) return {};
        std::unique_ptr<db::ComandoPronto>& c = m_comandi[campi];
        if (!c) c = std::make_unique<db::ComandoPronto>(m_lavoro, TestoIstruzione(campi), Segnaposto(campi));
        for (int m = 1; m <= 12; ++m) {
            const auto i = static_cast<size_t>(m - 1);
            int n = 1;
            if (b) {
                c->LegaReale(n++, b->giorni[i]);
                c->LegaReale(n++, b->temperatura[i]);
                c->LegaReale(n++, b->qh[i]);
                c->LegaReale(n++, b->ql[i]);
                c->LegaReale(n++, b->eGiorni[i]);
                c->LegaReale(n++, b->temperatura[i]);
                c->LegaIntero(n++, b->eQh[i]);
                c->LegaReale(n++, b->eQt[i]);
                c->LegaReale(n++, b->eQv[i]);
                c->LegaReale(n++, b->eQi[i]);
                c->LegaReale(n++, b->eQse[i]);
                c->LegaIntero(n++, b->eQl[i]);
                c->LegaIntero(n++, b->eQg[i]);
                if (utilizzazione) {
                    c->LegaReale(n++, b->eGlr[i]);
                    c->LegaReale(n++, b->eEtaUti[i]);
                }
            }
            if (a) {
                c->LegaReale(n++, a->qhIdeal[i]);
                c->LegaReale(n++, a->qhsan[i]);
                c->LegaReale(n++, a->etaPro[i]);
                if (a->generatoreSeparato) {
                    c->LegaReale(n++, s.elems[i]);
                    c->LegaReale(n++, s.combms[i]);
                    c->LegaReale(n++, s.giorni[i]);
                    c->LegaReale(n++, s.temperatura[i]);
                }
            }
            c->LegaIntero(n++, id);
            c->LegaIntero(n++, m);
            int righe = 0;
            if (const QString e = c->Esegui(&righe); !e.isEmpty()) return e;
            if (righe < 1) {
                // The month is not there: added, then written with the values still bound.
                m_nuova.LegaIntero(1, id);
                m_nuova.LegaIntero(2, m);
                if (const QString e = m_nuova.Esegui(); !e.isEmpty()) return e;
                if (const QString e = c->Esegui(&righe); !e.isEmpty()) return e;
            }
            if (righe < 1) return QStringLiteral("Risultati mensili della zona %1 non scritti.").arg(id);
        }
        return {};
    }

private:
    db::Database& m_lavoro;
    db::ComandoPronto m_nuova;
    std::map<unsigned, std::unique_ptr<db::ComandoPronto>> m_comandi;
};

QString ScriviRendimenti(db::Database& lavoro, const impianto::RisultatiImpianti& risultati) {
    db::ComandoPronto anno(lavoro,
                           QStringLiteral("UPDATE Rendimenti SET QSTOT_CCR=?, QPSTOT_CCR=?, QHSTOT_CCR=?, ETAGS_CCR=?, "
                                          "ETAGS_LIMITE=?, ETAPS_CCR=?, ETAC_MED_CCR=?, FEN_CALCOLATO_CCR=?, MJm3annoR_CCR=?, "
                                          "MJm3annoA_CCR=?, MJm3annoT_CCR=?, CombAnno_CCR=?, EleAnno_CCR=?, ETAU_100_AMM=?, "
                                          "ETAU_30_AMM=?, ETAC_100_AMM=? WHERE ID_ZONA=?"),
                           17);
    for (const impianto::RisultatoRendimenti& r : risultati.rendimenti) {
        int n = 1;
        for (double v : {r.qsTot, r.qpsTot, r.qhsTot, r.etaGs, r.etaGsLimite, r.etaPs, r.etaCMed, r.fen, r.mjm3R, r.mjm3A,
                         r.mjm3T, r.combAnno, r.eleAnno, r.etaU100Amm, r.etaU30Amm, r.etaC100Amm})
            anno.LegaReale(n++, v);
        anno.LegaIntero(n, r.idZona);
        int righe = 0;
        if (const QString e = anno.Esegui(&righe); !e.isEmpty()) return e;
        if (righe != 1) return QStringLiteral("Risultati dell'impianto della zona %1 non scritti.").arg(r.idZona);
    }
    return {};
}

QString ScriviTotali(db::Database& lavoro, const bilancio::RisultatiBilancio& risultati) {
    db::ComandoPronto zone(lavoro, QStringLiteral("UPDATE Zone SET COSTANTE_DI_TEMPO=?, Qg=? WHERE ID_ZONA=?"), 3);
    for (const bilancio::RisultatoZona& r : risultati.zone) {
        zone.LegaReale(1, r.costanteTempo);
        zone.LegaReale(2, r.potenzaTrasmissione + r.potenzaVentilazione);
        zone.LegaIntero(3, r.idZona);
        int righe = 0;
        if (const QString e = zone.Esegui(&righe); !e.isEmpty()) return e;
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

} // namespace

namespace {
QString Rifiuto(const bilancio::RisultatiBilancio* bilancio, const impianto::RisultatiImpianti* impianti) {
    if (bilancio && !bilancio->rifiuti.isEmpty()) return QStringLiteral("Bilancio energetico non calcolato.");
    if (impianti && !impianti->rifiuti.isEmpty()) return QStringLiteral("Risultati degli impianti non calcolati.");
    return {};
}
} // namespace

QString ScriviRisultatiMensili(db::Database& lavoro, const bilancio::RisultatiBilancio* bilancio,
                               const impianto::RisultatiImpianti* impianti) {
    if (const QString e = Rifiuto(bilancio, impianti); !e.isEmpty()) return e;
    // The rows in the order the job receives them when it lacks them: the building, the zones,
    // then any other row of the plant (the separate generator).
    std::unordered_map<long, const impianto::RigaMensileAcs*> acs;
    std::vector<long> ordine;
    std::unordered_set<long> inOrdine;
    const auto aggiungi = [&](long id) {
        if (inOrdine.insert(id).second) ordine.push_back(id);
    };
    if (bilancio) {
        aggiungi(0);
        for (const bilancio::RisultatoZona& r : bilancio->zone) aggiungi(r.idZona);
    }
    if (impianti)
        for (const impianto::RigaMensileAcs& r : impianti->mesi) {
            acs.emplace(r.idZona, &r);
            aggiungi(r.idZona);
        }
    std::unordered_map<long, const bilancio::RisultatoZona*> zone;
    if (bilancio)
        for (const bilancio::RisultatoZona& r : bilancio->zone) zone.emplace(r.idZona, &r);

    static const impianto::MesiSeparato nessuno;
    const impianto::MesiSeparato& separato = impianti ? impianti->separato : nessuno;
    RigheMensili righe(lavoro);
    for (long id : ordine) {
        const bilancio::RisultatoZona* b = nullptr;
        if (bilancio) {
            if (id == 0) b = &bilancio->edificio;
            else if (const auto it = zone.find(id); it != zone.end()) b = it->second;
        }
        const auto a = acs.find(id);
        if (const QString e = righe.Scrivi(id, b, id != 0, a == acs.end() ? nullptr : a->second, separato); !e.isEmpty())
            return e;
    }
    return {};
}

QString ScriviRisultatiAnnui(db::Database& lavoro, const bilancio::RisultatiBilancio* bilancio,
                             const impianto::RisultatiImpianti* impianti) {
    if (const QString e = Rifiuto(bilancio, impianti); !e.isEmpty()) return e;
    if (impianti)
        if (const QString e = ScriviRendimenti(lavoro, *impianti); !e.isEmpty()) return e;
    if (bilancio) return ScriviTotali(lavoro, *bilancio);
    return {};
}

QString ScriviRisultati(db::Database& lavoro, const bilancio::RisultatiBilancio* bilancio,
                        const impianto::RisultatiImpianti* impianti) {
    if (const QString e = ScriviRisultatiMensili(lavoro, bilancio, impianti); !e.isEmpty()) return e;
    return ScriviRisultatiAnnui(lavoro, bilancio, impianti);
}

} // namespace bv::calc
