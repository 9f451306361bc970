/*
 * Writes a calculation's results into the job: the monthly rows of Ris_Zone_CCR, the plant's
 * annual results in Rendimenti, and the zones' and building's totals. ScriviRisultati writes the
 * monthly rows, then the annual values, and stops at the first error. A refusal in either set of
 * results stops it before anything is written. Monthly rows are written by groups of columns.
 * RigaScritta::Gruppi picks the groups a row's results cover. RigheMensili prepares one UPDATE per
 * combination of groups met, and inserts a month when the update finds no row. RigaScritta::Valore
 * gives each column's value.
 */
#include "calc/ScritturaRisultati.h"

#include "platform/db/ComandoPronto.h"
#include "platform/db/Dati.h"
#include "risultati/ColonneRisultati.h"

#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace bv::calc {

namespace {

using risultati::Annuo;
using risultati::ColonnaAnnua;
using risultati::ColonnaMensile;
using risultati::Mensile;

// The fields a monthly row receives, by the groups of the columns' table: the heat balance's (a
// zone's with its gain-loss ratio and utilisation factor, the building's without), the
// plant's (hot water and its generator's efficiency; the separate generator's also its energy
// and the building's days and temperatures), or both.
constexpr unsigned Bilancio = risultati::GruppoBilancio;
// The groups are bits. A row's set is their OR, and a column belongs to it when its own groups
// share a bit with it.
constexpr unsigned Utilizzazione = risultati::GruppoUtilizzazione;
constexpr unsigned Acs = risultati::GruppoAcs;
constexpr unsigned Separato = risultati::GruppoSeparato;

// The columns a set of fields writes, in the order of the table.
template <class Fai>
void PerColonna(unsigned campi, Fai fai) {
    // Iteration follows kColonneMensili, so TestoIstruzione, Segnaposto and the binding in Scrivi
    // all meet the columns in the same order. That keeps the placeholders lined up.
    for (const ColonnaMensile& c : risultati::kColonneMensili)
        if (c.gruppi & campi) fai(c);
}

QString TestoIstruzione(unsigned campi) {
    QStringList set;
    PerColonna(campi, [&](const ColonnaMensile& c) {
        const QString nome = QString::fromLatin1(c.nome);
        // A fixed column gets its value written into the statement and takes no placeholder.
        set << (c.fisso ? QStringLiteral("%1=%2").arg(nome).arg(*c.fisso) : nome + QStringLiteral("=?"));
    });
    return QStringLiteral("UPDATE Ris_Zone_CCR SET ") + set.join(QStringLiteral(", ")) +
           QStringLiteral(" WHERE ID_ZONA=? AND MESE=?");
}

int Segnaposto(unsigned campi) {
    // Two placeholders are for ID_ZONA and MESE at the end, plus one for each column that is not
    // fixed. Three such columns give 5.
    int n = 2;
    PerColonna(campi, [&](const ColonnaMensile& c) { n += c.fisso ? 0 : 1; });
    return n;
}

// The monthly rows, one statement for each set of fields, taken on first use.
class RigheMensili {
public:
    // The insert of a missing month is prepared once, with its two placeholders.
    explicit RigheMensili(db::Database& lavoro)
        : m_lavoro(lavoro), m_nuova(lavoro, QStringLiteral("INSERT INTO Ris_Zone_CCR (ID_ZONA, MESE) VALUES (?, ?)"), 2) {}

    // The twelve months of one ID_ZONA; a month the job lacks is added.
    // The separate generator's fields (s) with its row.
    QString Scrivi(const RigaScritta& riga) {
        const long id = riga.idZona;
        const unsigned campi = riga.Gruppi();
        // A row with no results of either kind writes nothing and adds none of its months.
        if (!campi) return {};
        // One statement is kept per combination of groups in m_comandi and reused by every later
        // row with the same groups.
        std::unique_ptr<db::ComandoPronto>& c = m_comandi[campi];
        if (!c) c = std::make_unique<db::ComandoPronto>(m_lavoro, TestoIstruzione(campi), Segnaposto(campi));
        for (int m = 1; m <= 12; ++m) {
            const auto i = static_cast<size_t>(m - 1);
            int n = 1;
            PerColonna(campi, [&](const ColonnaMensile& k) {
                if (k.fisso) return;
                // A missing value is written as 0. An integer column takes the value truncated
                // toward zero, so 3.9 is written as 3.
                const double v = riga.Valore(k.colonna, i).value_or(0);
                if (k.tipo == risultati::TipoColonna::Intero) c->LegaIntero(n++, static_cast<qint64>(v));
                else c->LegaReale(n++, v);
            });
            // Parameters are numbered from 1. The id and the month follow the values, because the
            // WHERE clause ends the statement.
            c->LegaIntero(n++, id);
            c->LegaIntero(n++, m);
            int righe = 0;
            if (const QString e = c->Esegui(&righe); !e.isEmpty()) return e;
            // No row updated means the month's row is missing.
            if (righe < 1) {
                // The month is not there: added, then written with the values still bound.
                m_nuova.LegaIntero(1, id);
                m_nuova.LegaIntero(2, m);
                if (const QString e = m_nuova.Esegui(); !e.isEmpty()) return e;
                if (const QString e = c->Esegui(&righe); !e.isEmpty()) return e;
            }
            // If there is still no row after the insert, an error naming the zone is returned.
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
    QStringList set;
    for (const ColonnaAnnua& c : risultati::kColonneAnnue) set << QString::fromLatin1(c.nome) + QStringLiteral("=?");
    // The placeholders are the annual columns plus the ID_ZONA of the WHERE.
    db::ComandoPronto anno(lavoro, QStringLiteral("UPDATE Rendimenti SET %1 WHERE ID_ZONA=?").arg(set.join(QStringLiteral(", "))),
                           static_cast<int>(risultati::ColonneAnnue) + 1);
    for (const impianto::RisultatoRendimenti& r : risultati.rendimenti) {
        int n = 1;
        for (const ColonnaAnnua& c : risultati::kColonneAnnue) anno.LegaReale(n++, ValoreScritto(c.colonna, r));
        anno.LegaIntero(n, r.idZona);
        int righe = 0;
        if (const QString e = anno.Esegui(&righe); !e.isEmpty()) return e;
        // Rendimenti rows are not added here. A zone without exactly one row stops the write with
        // a message.
        if (righe != 1) return QStringLiteral("Risultati dell'impianto della zona %1 non scritti.").arg(r.idZona);
    }
    return {};
}

QString ScriviTotali(db::Database& lavoro, const bilancio::RisultatiBilancio& risultati) {
    db::ComandoPronto zone(lavoro, QStringLiteral("UPDATE Zone SET COSTANTE_DI_TEMPO=?, Qg=? WHERE ID_ZONA=?"), 3);
    for (const bilancio::RisultatoZona& r : risultati.zone) {
        zone.LegaReale(1, r.costanteTempo);
        // Qg is the sum of the transmission and ventilation powers, so 1200 and 300 give 1500.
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

unsigned RigaScritta::Gruppi() const {
    unsigned campi = 0;
    // The building (ID_ZONA 0) takes the balance columns without the utilisation ones, while a
    // zone takes both. A hot-water row adds the separate generator's group when its generator is
    // separate, else the plain hot-water group. For example, zone 5 with a balance and a
    // non-separate hot-water row gives Bilancio | Utilizzazione | Acs.
    if (bilancio) campi |= Bilancio | (idZona != 0 ? Utilizzazione : 0u);
    if (acs) campi |= acs->generatoreSeparato ? Separato : Acs;
    return campi;
}

std::optional<double> RigaScritta::Valore(Mensile c, std::size_t i) const {
    const risultati::ColonnaMensile& k = risultati::ColonnaDi(c);
    // A column outside the row's groups, or a month index past 11, gives nothing. A fixed column
    // gives its table value whatever the results.
    if (!(k.gruppi & Gruppi()) || i >= 12) return std::nullopt;
    if (k.fisso) return *k.fisso;
    const bilancio::RisultatoZona* b = bilancio;
    const impianto::RigaMensileAcs* a = acs;
    const bool sep = a && a->generatoreSeparato;
    static const impianto::MesiSeparato nessuno;
    // Without separate-generator months, the static empty MesiSeparato is read instead.
    const impianto::MesiSeparato& s = separato ? *separato : nessuno;
    // Each column is written only by the groups whose pointer is set (Gruppi), so the
    // pointer a case reads is there.
    switch (c) {
    // Days and temperatures come from the separate generator's months on its own row, and from the
    // balance on any other row.
    case Mensile::GIORNO: return sep ? s.giorni[i] : b->giorni[i];
    case Mensile::TEMPERATURA: return sep ? s.temperatura[i] : b->temperatura[i];
    case Mensile::QH: return b->qh[i];
    case Mensile::QL: return b->ql[i];
    case Mensile::eGiorno: return b->eGiorni[i];
    case Mensile::eTemperatura: return b->temperatura[i];
    case Mensile::eQh: return static_cast<double>(b->eQh[i]);
    case Mensile::eQt: return b->eQt[i];
    case Mensile::eQv: return b->eQv[i];
    case Mensile::eQi: return b->eQi[i];
    case Mensile::eQse: return b->eQse[i];
    case Mensile::eQl: return static_cast<double>(b->eQl[i]);
    case Mensile::eQg: return static_cast<double>(b->eQg[i]);
    case Mensile::eGLR: return b->eGlr[i];
    case Mensile::eETA_UTI: return b->eEtaUti[i];
    case Mensile::QhIdeal: return a->qhIdeal[i];
    case Mensile::Qhsan: return a->qhsan[i];
    case Mensile::ETA_PRO: return a->etaPro[i];
    case Mensile::Elems: return s.elems[i];
    case Mensile::Combms: return s.combms[i];
    case Mensile::QpAcs:
    case Mensile::QpRinn:
    case Mensile::Occupazione: break;  // fixed by the table, above
    }
    return std::nullopt;
}

double ValoreScritto(Annuo c, const impianto::RisultatoRendimenti& r) {
    switch (c) {
    case Annuo::QSTOT_CCR: return r.qsTot;
    case Annuo::QPSTOT_CCR: return r.qpsTot;
    case Annuo::QHSTOT_CCR: return r.qhsTot;
    case Annuo::ETAGS_CCR: return r.etaGs;
    case Annuo::ETAGS_LIMITE: return r.etaGsLimite;
    case Annuo::ETAPS_CCR: return r.etaPs;
    case Annuo::ETAC_MED_CCR: return r.etaCMed;
    case Annuo::FEN_CALCOLATO_CCR: return r.fen;
    case Annuo::MJm3annoR_CCR: return r.mjm3R;
    case Annuo::MJm3annoA_CCR: return r.mjm3A;
    case Annuo::MJm3annoT_CCR: return r.mjm3T;
    case Annuo::CombAnno_CCR: return r.combAnno;
    case Annuo::EleAnno_CCR: return r.eleAnno;
    case Annuo::ETAU_100_AMM: return r.etaU100Amm;
    case Annuo::ETAU_30_AMM: return r.etaU30Amm;
    case Annuo::ETAC_100_AMM: return r.etaC100Amm;
    }
    // This is reached only for a value outside the enumeration, which is written as 0.
    return 0;
}

namespace {
QString Rifiuto(const bilancio::RisultatiBilancio* bilancio, const impianto::RisultatiImpianti* impianti) {
    // The balance's refusal is reported before the plant's. Either one stops every write, monthly
    // and annual.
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
        // Each ID_ZONA enters the order once, at its first appearance.
        if (inOrdine.insert(id).second) ordine.push_back(id);
    };
    if (bilancio) {
        aggiungi(0);
        for (const bilancio::RisultatoZona& r : bilancio->zone) aggiungi(r.idZona);
    }
    if (impianti)
        for (const impianto::RigaMensileAcs& r : impianti->mesi) {
            // emplace keeps the first hot-water row of an ID_ZONA, so a later row with the same id
            // is not written.
            acs.emplace(r.idZona, &r);
            aggiungi(r.idZona);
        }
    std::unordered_map<long, const bilancio::RisultatoZona*> zone;
    if (bilancio)
        for (const bilancio::RisultatoZona& r : bilancio->zone) zone.emplace(r.idZona, &r);

    // Every row gets the separate generator's months, but Valore reads them only on a row whose
    // hot water is separate.
    const impianto::MesiSeparato* separato = impianti ? &impianti->separato : nullptr;
    RigheMensili righe(lavoro);
    for (long id : ordine) {
        const bilancio::RisultatoZona* b = nullptr;
        if (bilancio) {
            // The building's balance is bilancio->edificio, not one of the zones.
            if (id == 0) b = &bilancio->edificio;
            else if (const auto it = zone.find(id); it != zone.end()) b = it->second;
        }
        const auto a = acs.find(id);
        if (const QString e = righe.Scrivi(RigaScritta{id, b, a == acs.end() ? nullptr : a->second, separato}); !e.isEmpty())
            return e;
    }
    return {};
}

QString ScriviRisultatiAnnui(db::Database& lavoro, const bilancio::RisultatiBilancio* bilancio,
                             const impianto::RisultatiImpianti* impianti) {
    if (const QString e = Rifiuto(bilancio, impianti); !e.isEmpty()) return e;
    // The plant's annual results are written before the building's totals, and the first error
    // stops the rest.
    if (impianti)
        if (const QString e = ScriviRendimenti(lavoro, *impianti); !e.isEmpty()) return e;
    if (bilancio) return ScriviTotali(lavoro, *bilancio);
    return {};
}

QString ScriviRisultati(db::Database& lavoro, const bilancio::RisultatiBilancio* bilancio,
                        const impianto::RisultatiImpianti* impianti) {
    // The annual values are written only after every monthly row has succeeded.
    if (const QString e = ScriviRisultatiMensili(lavoro, bilancio, impianti); !e.isEmpty()) return e;
    return ScriviRisultatiAnnui(lavoro, bilancio, impianti);
}

} // namespace bv::calc
