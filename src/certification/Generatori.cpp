/*
 * Reads the space-heating and hot-water generators of a zone, or of the whole building, from the
 * building job's plant tables and the computed job. It names their fuels through the certification
 * fuel table and writes them into a certificate row's SQL statement. LeggiGeneratori picks the
 * plant row (the zone's own, or row 0), branches on Rendimenti.GEN_SCELTO to read the matching
 * generator table, then derives the hot-water generator from the heating one according to the
 * zone's plant code. An optional RigheImpiantoEdificio caches the building-level rows (ids 0 and
 * -1) and the fuels across the calls of one import. AggiungiGeneratori then turns the result into
 * fields, adding CO2 factors, presence flags and kinds only for a new row.
 */
#include "certification/Generatori.h"

#include "certification/CollegamentoBv410.h"
#include "certification/Combustibili470.h"
#include "metodo/CodiceImpianto.h"
#include "platform/db/CostruttoreSql.h"
#include "platform/db/Database.h"
#include "platform/db/Istruzione.h"

#include <iterator>

namespace bv::certificazione {

using Codice = metodo::CodiceImpianto;

namespace {

// Converts a power in watts to kW, e.g. 24000 gives 24.0; a value Numero does not read as a number
// stays missing rather than becoming 0.
std::optional<double> GenKw(const QVariant& watt) {
    const std::optional<double> w = Numero(watt);
    if (!w) return std::nullopt;
    return *w / 1000.0;
}

// The fuel code as text: "3" for 3 or 3.0, "" for Null.
QString CodiceTesto(const QVariant& valore) {
    // A Null or invalid code gives an empty key; GenImpostaCombustibile never turns an empty key
    // into an unknown code, so such a generator gets no name.
    if (valore.isNull() || !valore.isValid()) return {};
    // A whole number loses its decimals, so 3 and 3.0 both give the lookup key "3"; 3.5 fails the
    // round-trip through long long and falls through to its trimmed text.
    if (const std::optional<double> n = Numero(valore); n && *n == static_cast<double>(static_cast<long long>(*n)))
        return QString::number(static_cast<long long>(*n));
    return valore.toString().trimmed();
}

// Fills the fuel fields of g, through the cache when righe is given. Clearing senzaCombustibile
// makes AggiungiGeneratori write AcsCombustibile for a hot-water generator copied from one that
// had it set.
void GenImpostaCombustibile(Generatore& g, db::Database& certificazione, const QString& codice, RigheImpiantoEdificio* righe) {
    const Combustibile c =
        righe ? righe->DatiCombustibile(certificazione, codice) : bv::certificazione::DatiCombustibile(certificazione, codice);
    g.senzaCombustibile = false;
    g.combustibileNoto = c.noto;
    g.combustibile = c.nome;
    g.fattoreCO2 = c.fattoreCO2;
    // A code outside the table names no fuel: no made-up name nor factor is taken for it. A 0
    // is the column's default of a fuel never chosen: no code at all.
    const QString chiave = codice.trimmed();
    // A known code leaves this empty; an empty key or "0" also leaves it empty. Any other code the
    // table lacks is kept here, and its name becomes "n.d.".
    g.codiceSconosciuto = c.noto || chiave == QLatin1String("0") ? QString() : chiave;
    if (!g.codiceSconosciuto.isEmpty()) g.combustibile = QStringLiteral("n.d.");
}

// The nominal power of a plant, kW: the one the building job holds in the plant's efficiency
// row (Rendimenti.PN, which the building program's documents print and its checks use) when
// above 0, else the rating read from the generator's own row.
std::optional<double> GenPotenza(const RigaDati& rendimenti, const std::optional<double>& generatore) {
    // PN above 0 wins: PN 24 with a generator rating of 26 gives 24. A PN of 0, below 0 or Null
    // falls back to the generator's rating, which may itself be missing.
    const std::optional<double> pn = Numero(rendimenti[QStringLiteral("PN")]);
    return pn && *pn > 0 ? pn : generatore;
}

// Only the row's ID_ZONA is bound as a parameter; the table name is joined into the SQL text, and
// every caller in this file passes a fixed name. The error text is read into errore and then
// dropped: only the optional result is used.
std::optional<RigaDati> GenLeggiRiga(db::Database& edificio, const QString& tabella, long idZona) {
    QString errore;
    return LeggiRigaDati(edificio, db::Istruzione(QStringLiteral("SELECT * FROM ") + tabella + QStringLiteral(" WHERE ID_ZONA=?"),
                                                  {static_cast<qlonglong>(idZona)}),
                         errore);
}

// A plant row: the computed job's fields LeggiGeneratori reads, as stored.
std::optional<RigaDati> GenRigaRendimenti(const risultati::LavoroCalcolato& calcolato, long id) {
    // The computed job has no efficiency row for this id: the result is the same as a missing
    // table row.
    const risultati::RigaRendimenti* r = calcolato.Rendimenti(id);
    if (!r) return std::nullopt;
    static const QString letti[] = {QStringLiteral("GEN_SCELTO"), QStringLiteral("ETAU_100_CAL"), QStringLiteral("PN"),
                                    QStringLiteral("TipoComb")};
    RigaDati d;
    d.Riserva(std::size(letti));
    // Only the four fields LeggiGeneratori reads are copied, under their stored names, so callers
    // index the result as they would a database row.
    for (const QString& c : letti) d.Imposta(c, r->Valore(c));
    return d;
}

} // namespace

std::optional<RigaDati> RigheImpiantoEdificio::Rendimenti(const risultati::LavoroCalcolato& calcolato, long idZona) {
    // A zone's own row (id above 0) is rebuilt on every call; only the building-level ids 0 and -1
    // are kept in the cache.
    if (idZona > 0) return GenRigaRendimenti(calcolato, idZona);
    if (const auto it = m_rendimenti.constFind(idZona); it != m_rendimenti.constEnd()) return *it;
    // A missing row is cached too, as nullopt, so a lookup that found nothing is not repeated.
    return *m_rendimenti.insert(idZona, GenRigaRendimenti(calcolato, idZona));
}

std::optional<RigaDati> RigheImpiantoEdificio::Riga(db::Database& edificio, const QString& tabella, long idZona) {
    if (idZona > 0) return GenLeggiRiga(edificio, tabella, idZona);
    // The key joins table and id, e.g. "Caldaia.-1", so the same id in different tables stays
    // apart.
    const QString chiave = tabella + QLatin1Char('.') + QString::number(idZona);
    if (const auto it = m_righe.constFind(chiave); it != m_righe.constEnd()) return *it;
    return *m_righe.insert(chiave, GenLeggiRiga(edificio, tabella, idZona));
}

Combustibile RigheImpiantoEdificio::DatiCombustibile(db::Database& certificazione, const QString& codice) {
    // Unlike the rows, fuels are cached for every code, whatever its value.
    if (const auto it = m_combustibili.constFind(codice); it != m_combustibili.constEnd()) return *it;
    return *m_combustibili.insert(codice, bv::certificazione::DatiCombustibile(certificazione, codice));
}

GeneratoriCertificato LeggiGeneratori(long idZona, bool impiantoPerZona, db::Database& edificio, db::Database& certificazione,
                                      const risultati::LavoroCalcolato& calcolato, RigheImpiantoEdificio* righe) {
    // Routes every plant-table read through the cache when one is given. The Rendimenti fields
    // come from the computed job, not from the building database e.
    const auto GenRiga = [righe, &calcolato](db::Database& e, const QString& tabella, long id) -> std::optional<RigaDati> {
        if (tabella == QLatin1String("Rendimenti")) return righe ? righe->Rendimenti(calcolato, id) : GenRigaRendimenti(calcolato, id);
        return righe ? righe->Riga(e, tabella, id) : GenLeggiRiga(e, tabella, id);
    };
    GeneratoriCertificato esito;
    Generatore& r = esito.riscaldamento;
    // Without a plant per zone, the heating plant is the building's row 0, even when idZona names
    // a zone.
    const long impianto = impiantoPerZona ? idZona : 0;
    const std::optional<RigaDati> rend = GenRiga(edificio, QStringLiteral("Rendimenti"), impianto);
    if (rend) {
        const std::optional<double> scelto = Numero((*rend)[QStringLiteral("GEN_SCELTO")]);
        // A Null or non-numeric GEN_SCELTO gives 0, which matches no branch and leaves the
        // generator undescribed. A fractional value is truncated, e.g. 5.7 becomes 5.
        const int gen = scelto ? static_cast<int>(*scelto) : 0;
        r.descritto = gen >= 1 && gen <= 5;
        if (gen == 1 || gen == 5) {
            r.tipo = gen == 5 ? QStringLiteral("Caldaia a condensazione") : QStringLiteral("Caldaia tradizionale");
            if (const std::optional<RigaDati> cal = GenRiga(edificio, QStringLiteral("Caldaia"), impianto)) {
                // A TipoCalc of 1 leaves the boiler's rating unread, so the power can come only
                // from PN below.
                if (Numero((*cal)[QStringLiteral("TipoCalc")]).value_or(0) != 1) r.potenzaKw = GenKw((*cal)[QStringLiteral("PNF_CA")]);
                GenImpostaCombustibile(r, certificazione, CodiceTesto((*cal)[QStringLiteral("TIPO_COMBU")]), righe);
            }
            // Only the two boiler kinds carry a full-load efficiency; the other kinds leave it
            // missing.
            r.rendimento = Numero((*rend)[QStringLiteral("ETAU_100_CAL")]);
        } else if (gen == 2) {
            r.tipo = QStringLiteral("Generatore aria calda");
            if (const std::optional<RigaDati> ac = GenRiga(edificio, QStringLiteral("Aria_Calda"), impianto)) {
                r.potenzaKw = GenKw((*ac)[QStringLiteral("PNF_CA")]);
                GenImpostaCombustibile(r, certificazione, CodiceTesto((*ac)[QStringLiteral("TIPO_COMBU")]), righe);
            }
        } else if (gen == 3) {
            r.tipo = QStringLiteral("Pompa di calore");
            if (const std::optional<RigaDati> pc = GenRiga(edificio, QStringLiteral("Pompa_Calore"), impianto)) {
                r.potenzaKw = GenKw((*pc)[QStringLiteral("PN_PO")]);
                // Any nonzero ELETTR_CHIMICA takes the electricity code and ignores the row's
                // TIPO_COMBU.
                const bool elettrica = Numero((*pc)[QStringLiteral("ELETTR_CHIMICA")]).value_or(0) != 0;
                GenImpostaCombustibile(r, certificazione,
                                       elettrica ? CodiceEnergiaElettrica() : CodiceTesto((*pc)[QStringLiteral("TIPO_COMBU")]), righe);
            }
        } else if (gen == 4) {
            r.tipo = QStringLiteral("Tabellato");
            // The tabulated kind's power is PN itself; it has no generator table of its own, so
            // its fuel is read from the Caldaia row.
            r.potenzaKw = Numero((*rend)[QStringLiteral("PN")]);
            if (const std::optional<RigaDati> cal = GenRiga(edificio, QStringLiteral("Caldaia"), impianto))
                GenImpostaCombustibile(r, certificazione, CodiceTesto((*cal)[QStringLiteral("TIPO_COMBU")]), righe);
        }
        if (r.descritto) {
            r.potenzaKw = GenPotenza(*rend, r.potenzaKw);
            // Without a rating of the generator, the job's PN of 0 or below stays, for the import
            // to refuse and name (never leaving the previous import's power in its place).
            if (!r.potenzaKw) r.potenzaKw = Numero((*rend)[QStringLiteral("PN")]);
        }
    }

    // The plant code is decided for idZona itself, even when the heating row read above was row 0.
    const Codice codice = calcolato.Codice(idZona);
    esito.codiceImpianto = codice;
    Generatore& a = esito.acqua;
    // Hot water starts as a copy of heating. The efficiency is dropped because it describes the
    // heating boiler; the branches below override what differs.
    a = r;
    a.rendimento.reset();
    if (codice == Codice::RcPiuAc || codice == Codice::RaPiuAa) {
        // Hot water from the heating generator.
    } else if (codice == Codice::RcMenoAc) {
        // The job's central hot-water switch describes it.
        a.descritto = true;
        // The CO2 factor copied from heating is dropped. GenImpostaCombustibile sets it again only
        // when a central Caldaia row exists.
        a.fattoreCO2.reset();
        QString errore;
        const std::optional<RigaDati> calcoli = LeggiRigaDati(edificio, QStringLiteral("SELECT ACS_CENTR FROM Calcoli"), errore);
        // ACS_CENTR 5 marks a condensing boiler, as GEN_SCELTO 5 does for heating. A missing
        // Calcoli row or a Null value gives a traditional boiler.
        const bool condensazione = calcoli && Numero((*calcoli)[QStringLiteral("ACS_CENTR")]).value_or(0) == 5;
        a.tipo = condensazione ? QStringLiteral("Caldaia a condensazione") : QStringLiteral("Caldaia tradizionale");
        // Id -1 is the central hot-water plant's row, in Caldaia here and in Rendimenti below.
        if (const std::optional<RigaDati> cal = GenRiga(edificio, QStringLiteral("Caldaia"), -1)) {
            a.potenzaKw = GenKw((*cal)[QStringLiteral("PNF_CA")]);
            GenImpostaCombustibile(a, certificazione, CodiceTesto((*cal)[QStringLiteral("TIPO_COMBU")]), righe);
        }
        if (const std::optional<RigaDati> rendAcs = GenRiga(edificio, QStringLiteral("Rendimenti"), -1))
            a.potenzaKw = GenPotenza(*rendAcs, a.potenzaKw);
    } else {
        // Any other plant code: the hot-water generator keeps nothing of the heating CO2 factor.
        a.fattoreCO2.reset();
        if (idZona <= 0) {
            // The building (id 0 or below) has no own heater's fuel to name. senzaCombustibile
            // makes AggiungiGeneratori leave AcsCombustibile out of the statement altogether.
            a.senzaCombustibile = true;
            a.combustibileNoto = false;
            a.combustibile.clear();
            a.codiceSconosciuto.clear();
        } else if (const std::optional<RigaDati> propria = GenRiga(edificio, QStringLiteral("Rendimenti"), idZona)) {
            // A zone's own fuel is the TipoComb of its own efficiency row, read even when heating
            // used row 0. When that row is missing, the fuel fields copied from heating stay.
            GenImpostaCombustibile(a, certificazione, CodiceTesto((*propria)[QStringLiteral("TipoComb")]), righe);
        }
        // A heater of its own is what the job says only when its plant is described at all.
        a.tipo = a.descritto ? QStringLiteral("Caldaietta autonoma") : QString();
        // No power for an own heater, so AcsPotNom is left out of the statement.
        a.potenzaKw.reset();
    }
    return esito;
}

// Heating efficiency, heating fuel and plant code are set on every call. A power that is missing
// or 0 or below is not a field of the statement at all, rather than Null.
void AggiungiGeneratori(db::CostruttoreSql& campi, const GeneratoriCertificato& g, bool rigaNuova) {
    const Generatore& r = g.riscaldamento;
    const Generatore& a = g.acqua;
    auto nome = [](const Generatore& x) {
        // A name is written for a known fuel or an unknown code (as "n.d."); a fuel with no code
        // is written as Null.
        return x.combustibileNoto || !x.codiceSconosciuto.isEmpty() ? QVariant(x.combustibile) : QVariant();
    };
    auto reale = [](const std::optional<double>& v) { return v ? QVariant(*v) : QVariant(); };
    campi.CampoSql(QStringLiteral("RisRend"), reale(r.rendimento), db::vbSingle);
    campi.CampoSql(QStringLiteral("RisCombustibile"), nome(r), db::vbString);
    if (r.potenzaKw && *r.potenzaKw > 0) campi.CampoSql(QStringLiteral("RisPotNom"), *r.potenzaKw, db::vbSingle);
    if (rigaNuova) {
        // A factor of 0 is written; only a negative or missing factor is left out.
        if (r.fattoreCO2 && *r.fattoreCO2 >= 0) campi.CampoSql(QStringLiteral("RisCoeffCO2"), *r.fattoreCO2, db::vbSingle);
        campi.CampoSql(QStringLiteral("RisPresente"), r.descritto ? QVariant(1) : QVariant(), db::vbLong);
        campi.CampoSql(QStringLiteral("RisTipo"), r.tipo.isEmpty() ? QVariant() : QVariant(r.tipo), db::vbString);
    }
    campi.CampoSql(QStringLiteral("TipoImpAcs"), g.codiceImpianto ? QVariant(metodo::TestoCodiceImpianto(*g.codiceImpianto)) : QVariant(), db::vbString);
    if (a.potenzaKw && *a.potenzaKw > 0) campi.CampoSql(QStringLiteral("AcsPotNom"), *a.potenzaKw, db::vbSingle);
    // An own heater of the building writes no hot-water fuel field at all, neither a name nor
    // Null.
    if (!a.senzaCombustibile) campi.CampoSql(QStringLiteral("AcsCombustibile"), nome(a), db::vbString);
    if (rigaNuova) {
        if (a.fattoreCO2 && *a.fattoreCO2 >= 0) campi.CampoSql(QStringLiteral("AcsCoeffCO2"), *a.fattoreCO2, db::vbSingle);
        campi.CampoSql(QStringLiteral("AcsPresente"), a.descritto ? QVariant(1) : QVariant(), db::vbLong);
        campi.CampoSql(QStringLiteral("AcsTipo"), a.tipo.isEmpty() ? QVariant() : QVariant(a.tipo), db::vbString);
    }
}

} // namespace bv::certificazione
