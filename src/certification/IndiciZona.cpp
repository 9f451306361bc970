/*
 * Computes a zone's energy indices and classes from its certificate row, and shares the heating
 * thousandths among the zones. CalcolaIndiciZona passes each input through MotivoValore and picks
 * the reference quantity by category: gross volume or net floor area. It divides the totals by
 * that reference and, for each missing index, keeps the first refused input as the reason.
 * CalcolaClassiZona and IndiceAnomalo read those indices against the scale built from EpiLim and
 * Rapporto. SetMill writes every zone's share in one transaction, and DomandaMillesimi checks at
 * closing that the stored shares add up to 1000.
 */
#include "certification/IndiciZona.h"

#include "certification/CollegamentoBv410.h"
#include "certification/MisurePlausibili.h"
#include "metodo/CategorieEdificio.h"
#include "metodo/Conversioni.h"
#include "platform/db/Db.h"
#include "platform/num/Formato.h"
#include "risultati/EnergiaZona.h"
#include "verify/ClassiEnergetiche.h"


#include <algorithm>
#include <cmath>

namespace bv::certificazione {

namespace {

using Opt = std::optional<double>;

// Missing when either term is missing, so a global index never counts an absent part as 0.
Opt SommaIndiciZona(const Opt& a, const Opt& b) {
    if (!a || !b) return std::nullopt;
    return *a + *b;
}

// Indexed by what IndiceClasse returns; slot 0 is unused, so only 1 to 8 map to a label.
const char* const kEtichetteClassiZona[9] = {"", "A+", "A", "B", "C", "D", "E", "F", "G"};

} // namespace

IndiciZona CalcolaIndiciZona(const DatiZona& zona) {
    IndiciZona r;
    r.PerVolume = CategoriaVolume(zona.Categ_DPR412);

    // Each input that is no value of its field is no input, and its reason is kept.
    auto valore = [](const char* campo, const Opt& v, QString& motivo) -> Opt {
        // An absent value is no input, but it leaves the reason empty: only refused values name a
        // reason.
        if (!v) return std::nullopt;
        const QString m = MotivoValore(QString::fromLatin1(campo), *v);
        if (m.isEmpty()) return v;
        motivo = QString::fromLatin1(campo) + QStringLiteral(": ") + m;
        return std::nullopt;
    };
    QString mVolume, mSuperficie, mMillesimi, mQs, mQw, mQh, mQc, mRinnI, mRinnA, mCO2R, mCO2A, mPrest, mLimite;
    const Opt volume = valore("Volume_Lordo", zona.Volume_Lordo, mVolume);
    const Opt superficie = valore("Superf_Pianta_Netta", zona.Superf_Pianta_Netta, mSuperficie);

    // The building and the zones of plants per zone take the whole plant.
    if (zona.IdZona <= 0 || (zona.RiscCentr && *zona.RiscCentr != 0)) r.Millesimi = 1000.0;
    else if (zona.RiscCentr) r.Millesimi = valore("DatiMill", zona.DatiMill, mMillesimi);

    // Rapporto changes only for a per-volume zone with a positive volume and a floor area: 300 m2
    // over 1000 m3 gives 0.3. Otherwise it stays 1.
    if (r.PerVolume && volume && *volume > 0 && superficie) r.Rapporto = *superficie / *volume;
    const Opt riferimento = r.PerVolume ? volume : superficie;
    // The reason travels with the chosen reference, so a refused volume explains the per-m3
    // indices.
    const QString& mRiferimento = r.PerVolume ? mVolume : mSuperficie;
    // A zero or negative reference leaves Riferimento missing, so every index divided by it is
    // missing too.
    if (riferimento && *riferimento > 0) r.Riferimento = riferimento;

    Opt quota;
    // The thousandths as a fraction, 250 giving 0.25. It is missing when a zone's RiscCentr is
    // unknown, which leaves EPi and RinnI missing.
    if (r.Millesimi) quota.emplace(*r.Millesimi / 1000.0);
    // The first reason among an index's inputs.
    auto primo = [](std::initializer_list<const QString*> motivi) {
        for (const QString* m : motivi)
            if (!m->isEmpty()) return *m;
        return QString();
    };
    // Only EPi and RinnI are given the share quota; the other indices are divided by the reference
    // alone.
    r.EPi = metodo::IndiceQuota(valore("RisQsTot", zona.RisQsTot, mQs), r.Riferimento, quota);
    r.EPacs = metodo::IndiceEnergia(valore("AcsQwTot", zona.AcsQwTot, mQw), r.Riferimento);
    r.EPiInvol = metodo::IndiceEnergia(valore("RisQhTot", zona.RisQhTot, mQh), r.Riferimento);
    r.RinnI = metodo::IndiceQuota(valore("FontiRinnI", zona.FontiRinnI, mRinnI), r.Riferimento, quota);
    r.RinnA = metodo::IndiceEnergia(valore("FontiRinnA", zona.FontiRinnA, mRinnA), r.Riferimento);
    r.EPeInvol = metodo::IndiceEnergia(valore("RafQcTot", zona.RafQcTot, mQc), r.Riferimento);
    const Opt co2Risc = valore("RisCoeffCO2", zona.RisCoeffCO2, mCO2R), co2Acs = valore("AcsCoeffCO2", zona.AcsCoeffCO2, mCO2A);
    IndiciZona::Motivi& m = r.motivi;
    // The reason order is the total's own first, then the reference, then the thousandths.
    if (!r.EPi) m.EPi = primo({&mQs, &mRiferimento, &mMillesimi});
    if (!r.EPacs) m.EPacs = primo({&mQw, &mRiferimento});
    if (!r.EPiInvol) m.EPiInvol = primo({&mQh, &mRiferimento});
    if (!r.RinnI) m.RinnI = primo({&mRinnI, &mRiferimento, &mMillesimi});
    if (!r.RinnA) m.RinnA = primo({&mRinnA, &mRiferimento});
    if (!r.EPeInvol) m.EPeInvol = primo({&mQc, &mRiferimento});

    // CO2 needs both indices and both factors: EPi 80 with factor 0.2 plus EPacs 20 with factor
    // 0.25 gives 21.
    if (r.EPi && r.EPacs && co2Risc && co2Acs) r.CO2 = *r.EPi * *co2Risc + *r.EPacs * *co2Acs;
    r.EPgl = SommaIndiciZona(r.EPi, r.EPacs);
    // The global reasons are built from the parts' reasons, so they still name the field that was
    // refused.
    if (!r.EPgl) m.EPgl = primo({&m.EPi, &m.EPacs});
    if (!r.CO2) m.CO2 = primo({&m.EPgl, &mCO2R, &mCO2A});
    r.PrestEnRagg = valore("PrestEnRagg", zona.PrestEnRagg, mPrest);
    // These two reasons are stored even when the value is present; they are empty then.
    m.PrestEnRagg = mPrest;
    r.EpiLim = valore("EpiLim", zona.EpiLim, mLimite);
    m.EpiLim = mLimite;
    return r;
}

ClassiZona CalcolaClassiZona(const IndiciZona& indici) {
    ClassiZona c;
    QStringList mancanti;
    // A missing index whose input was refused says why.
    auto voce = [](const char* indice, const QString& motivo) {
        // Closes the parenthesis the label opens, e.g. "indice globale (EPgl; RisQsTot: ...)".
        return QString::fromUtf8(indice) + (motivo.isEmpty() ? QString() : QStringLiteral("; ") + motivo) + QLatin1Char(')');
    };
    if (!indici.EPgl) mancanti << voce("indice globale (EPgl", indici.motivi.EPgl);
    // A zero or negative limit counts as missing, since the scale is built from it.
    if (!indici.EpiLim || *indici.EpiLim <= 0) mancanti << voce("indice limite (EPi,lim", indici.motivi.EpiLim);
    if (mancanti.isEmpty()) {
        const TabellaClassi scala = ScalaClassi(static_cast<float>(*indici.EpiLim), static_cast<float>(indici.Rapporto));
        const int i = IndiceClasse(scala, 2, static_cast<float>(*indici.EPgl));
        // An index outside 1 to 8 leaves the class missing with no entry in motivo.
        if (i >= 1 && i <= 8) c.classe = QString::fromLatin1(kEtichetteClassiZona[i]);
    }
    // The summer quality uses EPe,invol over Rapporto: 6 with a ratio of 0.3 gives 20.
    if (indici.EPeInvol && indici.Rapporto > 0) c.qualita = ClasseEstiva(*indici.EPeInvol / indici.Rapporto);
    else mancanti << voce("indice involucro estivo (EPe,invol", indici.motivi.EPeInvol);
    if (!mancanti.isEmpty()) c.motivo = QStringLiteral("Dati mancanti: ") + mancanti.join(QStringLiteral(", ")) + QLatin1Char('.');
    return c;
}

bool IndiceAnomalo(const IndiciZona& indici, IndiceScala quale) {
    // Without a positive limit and ratio no scale is built, so nothing is anomalous.
    if (!indici.EpiLim || *indici.EpiLim <= 0 || indici.Rapporto <= 0) return false;
    std::optional<double> valore;
    size_t colonna = 0;
    switch (quale) {
    case IndiceScala::EPi: valore = indici.EPi; colonna = 0; break;
    case IndiceScala::EPacs:
        // Hot water is divided by Rapporto before it is compared with its column.
        if (indici.EPacs) valore = *indici.EPacs / indici.Rapporto;
        colonna = 1;
        break;
    case IndiceScala::EPgl: valore = indici.EPgl; colonna = 2; break;
    }
    if (!valore) return false;
    const TabellaClassi scala = ScalaClassi(static_cast<float>(*indici.EpiLim), static_cast<float>(indici.Rapporto));
    // The threshold is ten times the scale's last row, in the chosen column.
    return *valore > 10.0 * static_cast<double>(scala.back()[colonna]);
}

QString AvvisoAnomalo(const IndiciZona& indici, IndiceScala quale) {
    return IndiceAnomalo(indici, quale) ? QStringLiteral(" (valore anomalo)") : QString();
}

// 0.125 gives x 12.5, base 12 and remainder 0.5; 12 is even, so the result is 0.12. 333.335 gives
// x just under 33333.5; the remainder is within tolerance of 0.5 and 33333 is odd, so the result
// is 33334, which is 333.34.
double ArrotondaPari2(double valore) {
    const double x = valore * 100.0;
    const double base = std::floor(x);
    const double resto = x - base;
    // The decimal value is meant: a half missed only by the binary error is still a half.
    const double tolleranza = 1e-9 * std::max(1.0, std::fabs(x));
    double intero;
    if (std::fabs(resto - 0.5) <= tolleranza) intero = std::fmod(base, 2.0) == 0.0 ? base : base + 1.0;
    else intero = std::round(x);
    return intero / 100.0;
}

EsitoMillesimi SetMill(db::Database& db, long idZona) {
    EsitoMillesimi esito;
    db::EsitoLettura lettura;
    const QList<QVariantList> righe =
        db::LeggiRighe(QStringLiteral("SELECT IdZona, NrZona, RisQhTot FROM Certificato WHERE IdZona>0 ORDER BY IdZona"), db, 0, &lettura);
    if (lettura.stato == db::LetturaFallita) {
        esito.errore = QStringLiteral("Errore agg.millesimi.\n") + lettura.errore;
        return esito;
    }
    if (righe.isEmpty()) return esito;
    // The read rows come as columns, righe[column][row], so n is the row count of column 0.
    const int n = static_cast<int>(righe[0].size());
    QList<long> id;
    QList<double> fabbisogno;
    QStringList senzaDato;
    double totale = 0;
    for (int r = 0; r < n; ++r) {
        id << righe[0][r].toLongLong();
        const QVariant q = righe[2][r];
        bool ok = false;
        const double v = q.isNull() ? 0 : q.toDouble(&ok);
        // Null, non-numeric, infinite or negative needs are collected by NrZona, so one message
        // names them all and nothing is written.
        if (q.isNull() || !ok || !std::isfinite(v) || v < 0) {
            senzaDato << righe[1][r].toString();
            fabbisogno << 0;
            continue;
        }
        fabbisogno << v;
        totale += v;
    }
    if (!senzaDato.isEmpty()) {
        esito.errore = QStringLiteral("Millesimi non calcolati: manca il fabbisogno termico della zona n. ")
                       + senzaDato.join(QStringLiteral(", ")) + QLatin1Char('.');
        return esito;
    }
    // A zero total returns with no error and scritto still false.
    if (!(totale > 0)) return esito;

    // All shares first, the remainder to the last zone of the whole set.
    QList<double> quote;
    double somma = 0;
    for (int r = 0; r < n; ++r) {
        // Needs 1, 1, 1 give 333.33 each, summing to 999.99; the last then becomes 333.34.
        quote << ArrotondaPari2(fabbisogno[r] * 1000.0 / totale);
        somma += quote.last();
    }
    // The remainder may be negative when rounding overshoots; the last zone absorbs it either way.
    quote.last() = ArrotondaPari2(quote.last() + (1000.0 - somma));

    db::Transazione t(db);
    if (!t.Attiva()) {
        esito.errore = QStringLiteral("Errore agg.millesimi.\n") + t.Errore();
        return esito;
    }
    // The computed thousandths are the program's, not the certifier's: recorded as what the
    // program left in the rows, so that the write-back does not carry them back as typed.
    const bool collegato = db.Tabella(QStringLiteral("Condivisi")).has_value();
    // Keyed per row and field by ChiaveCertificato, the form ScriviCondivisi takes.
    QHash<QString, QVariant> calcolati;
    for (int r = 0; r < n; ++r) {
        const QString err = db::EseguiComando(
            db, db::Istruzione(QStringLiteral("UPDATE Certificato SET DatiMill=? WHERE IdZona=?"), {quote[r], QVariant::fromValue<qlonglong>(id[r])}), 1);
        if (!err.isEmpty()) {
            esito.errore = QStringLiteral("Errore agg.millesimi.\n") + err;
            return esito;  // the guard undoes what was written
        }
        calcolati.insert(ChiaveCertificato(id[r], QStringLiteral("DatiMill")), quote[r]);
    }
    if (collegato)
        if (const QString err = ScriviCondivisi(db, calcolati); !err.isEmpty()) {
            esito.errore = QStringLiteral("Errore agg.millesimi.\n") + err;
            return esito;
        }
    // Only this confirmation keeps the updates and the Condivisi record.
    const QString err = t.Conferma();
    if (!err.isEmpty()) {
        esito.errore = QStringLiteral("Errore agg.millesimi.\n") + err;
        return esito;
    }
    esito.scritto = true;
    // An idZona not among the rows leaves valore missing, even though scritto is true.
    const int pos = static_cast<int>(id.indexOf(idZona));
    if (pos >= 0) esito.valore = quote[pos];
    return esito;
}

QString DomandaMillesimi(db::Database& db, QString* errore) {
    db::EsitoLettura lettura;
    const QList<QVariantList> righe =
        db::LeggiRighe(QStringLiteral("SELECT NrZona, DatiMill FROM Certificato WHERE IdZona>0 ORDER BY NrZona, IdZona"), db, 0, &lettura);
    if (lettura.stato == db::LetturaFallita) {
        // A failed read also returns "", so the caller tells it from success only through errore.
        if (errore) *errore = lettura.errore;
        return {};
    }
    if (righe.isEmpty()) return {};
    QStringList mancanti;
    double somma = 0;
    for (int r = 0; r < righe[0].size(); ++r) {
        const QVariant v = righe[1][r];
        bool ok = false;
        const double m = v.isNull() ? 0 : v.toDouble(&ok);
        if (v.isNull() || !ok || !std::isfinite(m)) mancanti << righe[0][r].toString();
        else somma += m;
    }
    if (!mancanti.isEmpty())
        return QStringLiteral("Attenzione !\nMancano i millesimi di riscaldamento della zona n. ") + mancanti.join(QStringLiteral(", "))
               + QStringLiteral(": la somma dei millesimi non è verificabile.\nVuoi uscire comunque ?");
    // Rounding to one decimal lets 999.96 pass as 1000.0, while 999.94 becomes 999.9 and asks.
    const double arrotondata = std::round(somma * 10.0) / 10.0;
    if (std::fabs(arrotondata - 1000.0) < 1e-6) return {};
    return QStringLiteral("Attenzione !\nLa somma dei millesimi di riscaldamento delle zone (") + FormattaNd(somma, 1, false)
           + QStringLiteral(") è diversa da 1000.\nVuoi uscire comunque ?");
}

} // namespace bv::certificazione
