/*
 * Computes the monthly hot-water needs and the yearly efficiencies and consumptions of a
 * building's plants from its plant rows and balance zones. CalcolaImpiantiDa wraps the input in an
 * Impianto and runs Controlla, which collects every refusal; if there is any, only the refusals
 * are returned. Otherwise CalcolaAcs gives each zone's hot-water need, CalcolaPianta runs the
 * monthly generation steps of each heating plant, and the results are gathered into zone rows, a
 * building row (id 0) and a separate-generator row (id -1). ControllaFiniti then drops every
 * result if any of them is not finite.
 */
#include "calc/impianto/Impianti.h"

#include "calc/DatoAmmesso.h"
#include "metodo/CodiceImpianto.h"
#include "metodo/Conversioni.h"
#include "metodo/Costanti.h"
#include "metodo/LimitiGeneratore.h"

#include <algorithm>
#include <concepts>
#include <cmath>
#include <initializer_list>
#include <unordered_map>

namespace bv::calc::impianto {

namespace {

using metodo::AcsEtaErogazione;
using metodo::AcsRhoC;
using metodo::AcsSaltoTermico;
using metodo::AcsTempLocaleAccumulo;
using metodo::GiorniMese;
using metodo::MJperKWh;

using metodo::CodiceImpianto;

// The refusals in the order found, each once, with the plant input each is about.
class ElencoRifiuti {
public:
    // A text already listed is ignored, so a refusal raised by several zones appears once, with
    // the first field it named. Without campo the entry keeps a default-constructed
    // OggettoRifiuto.
    void operator()(const QString& m, long idZona = 0, const char* campo = nullptr) {
        if (oggetti.contains(m)) return;
        l << m;
        OggettoRifiuto o;
        if (campo) {
            o.tipo = OggettoRifiuto::Tipo::Impianto;
            o.id = idZona;
            o.campo = QString::fromLatin1(campo);
        }
        oggetti.insert(m, o);
    }
    // l keeps the order in which refusals were found; oggetti is keyed by the same texts.
    QStringList l;
    OggettiRifiuti oggetti;
};

// What every step needs to know of the job.
class Impianto {
public:
    // Keeps references to both inputs, so they must outlive this object. perId points into z,
    // which must not change while perId is in use.
    Impianto(const DatiImpianti& d, const ZoneBilancio& z) : dati(d), zone(z) {
        perId.reserve(z.size());
        for (const ZonaBilancio& zb : z) perId.emplace(zb.idZona, &zb);
    }

    const DatiImpianti& dati;
    const ZoneBilancio& zone;
    std::unordered_map<long, const ZonaBilancio*> perId;  // the zones by ID_ZONA

    const ZonaBilancio* Zona(long id) const {
        const auto it = perId.find(id);
        return it == perId.end() ? nullptr : it->second;
    }

    const RigaImpianto* Riga(long id) const {
        const auto it = dati.righe.find(id);
        // A row stored with presente false counts as absent, the same as an id with no row.
        return it == dati.righe.end() || !it->second.presente ? nullptr : &it->second;
    }
    const RigaImpianto& RigaOVuota(long id) const {
        // A shared default-constructed row, so callers can read any id without checking for null.
        static const RigaImpianto vuota;
        const RigaImpianto* r = Riga(id);
        return r ? *r : vuota;
    }
    CodiceImpianto CodiceDi(long idZona) const {
        // With one building plant, every zone is decided from row 0's generatoreConAcs, so all
        // zones get the same code. With a plant per zone, each zone reads its own row.
        const long riga = dati.impiantoPerZona ? idZona : 0;
        return metodo::DecidiCodiceImpianto({dati.impiantoPerZona, RigaOVuota(riga).generatoreConAcs, dati.acsCentralizzata});
    }
    // A separate central generator exists only for a building plant whose code is RcMenoAc; its
    // data are in row -1.
    bool SeparatoCentrale() const { return !dati.impiantoPerZona && CodiceDi(0) == CodiceImpianto::RcMenoAc; }
    // The row whose ETA_SEN converts the electricity of row id.
    long RigaEtaSen(long id) const { return dati.impiantoPerZona && id > 0 ? id : 0; }
    // Example: with a building plant, EtaSen(5) and EtaSen(-1) both read row 0. With a plant per
    // zone, zone 5 reads row 5, but -1 still reads row 0.
    std::optional<double> EtaSen(long id) const { return RigaOVuota(RigaEtaSen(id)).etaSen; }

    QString NumeroZona(long id) const {
        const ZonaBilancio* z = Zona(id);
        // Falls back to the numeric id when the zone is unknown or has no name.
        return z && !z->nomeZona.isEmpty() ? z->nomeZona : QString::number(id);
    }
    QString NomeImpianto(long id) const {
        if (id == 0) return QStringLiteral("Impianto dell'edificio");
        if (id < 0) return QStringLiteral("Impianto del generatore separato");
        return QStringLiteral("Impianto della zona ") + NumeroZona(id);
    }
};

// Null, zero, negative and NaN values fail this test.
bool Positivo(const std::optional<double>& v) { return v && *v > 0; }
// A typed number that must be above 0 is missing when Null or not above 0; one that is not
// finite is impossible instead (its bounds refuse it).
bool Mancante(const std::optional<double>& v) { return !v || (std::isfinite(*v) && !(*v > 0)); }

// Bounds of the typed plant numbers: what no plant can have. A value outside them is refused
// naming it, so that every result stays finite.
constexpr double kPercentualeMinima = 1.0, kPercentualeMassima = 1000.0;  // efficiencies, %
constexpr double kCopMinimo = 0.1, kCopMassimo = 100.0;
constexpr double kPotenzaMassima = 1.0e7;      // kW
constexpr double kPompeMassime = 1.0e8;        // W
constexpr double kLitriMassimi = 1.0e7;        // litres of hot water a day
constexpr double kPciMinimo = 0.01, kPciMassimo = 1.0e4;  // MJ per kg or Nm3
constexpr double kEnergiaMassima = 1.0e12;     // MJ of an analytic monthly loss

// The name of the item a refusal is about, a text or a callable giving it: made only for a
// refusal (the checks run on every plant row and zone).
inline const QString& NomeDi(const QString& nome) { return nome; }
// Chosen for callables, so the name text is built only when a refusal is actually issued.
template <std::invocable Nome>
QString NomeDi(const Nome& nome) {
    return nome();
}
// The name of plant row id, made when asked.
auto NomePianta(const Impianto& imp, long id) {
    // Captures imp by reference, so the callable must not outlive the Impianto.
    return [&imp, id] { return imp.NomeImpianto(id); };
}

// A typed value present and outside its bounds is refused, naming the plant row's field it is.
template <typename Oggetto>
void Limita(ElencoRifiuti& rifiuti, const Oggetto& oggetto, const char* grandezza, const std::optional<double>& v,
            double minimo, double massimo, long id, const char* campo) {
    // A Null value is left to the missing-value checks. The name is built only when the value is
    // refused.
    if (v && !Entro(*v, minimo, massimo)) rifiuti(TestoImpossibile(NomeDi(oggetto), grandezza, *v), id, campo);
}
// A fuel's heating value from the library within its bounds; campo: the row's fuel column.
void LimitaCombustibile(const Impianto& imp, long id, const Combustibile& c, const char* campo, ElencoRifiuti& rifiuti) {
    // Skipped when there is no fuel, when the fuel is electric (converted through MJperKWh
    // instead) or when the heating value is Null, which ControllaCombustibile reports as missing.
    if (c.codice && !c.Elettrico() && c.pci && !Entro(*c.pci, kPciMinimo, kPciMassimo))
        rifiuti(TestoImpossibile(imp.NomeImpianto(id),
                                 (QByteArrayLiteral("potere calorifico del combustibile ") + c.descrizione.toUtf8()).constData(), *c.pci),
                id, campo);
}
// An efficiency: not above 0 is missing (told by the caller), else within 1 and 1000 %.
template <typename Oggetto>
void LimitaRendimento(ElencoRifiuti& rifiuti, const Oggetto& oggetto, const char* grandezza, const std::optional<double>& v,
                      long id, const char* campo) {
    // A Mancante value was already reported as missing by the caller, so it is skipped here to
    // avoid a second refusal for the same field. NaN and infinities are not Mancante, so they
    // reach the bounds check.
    if (!Mancante(v)) Limita(rifiuti, oggetto, grandezza, v, kPercentualeMinima, kPercentualeMassima, id, campo);
}

// The typed numbers of a heating plant row within their bounds.
void LimitiRiscaldamento(const Impianto& imp, long id, ElencoRifiuti& rifiuti) {
    // Also runs for a plant id without a row: RigaOVuota then gives Null values, and every bound
    // check passes them.
    const RigaImpianto& r = imp.RigaOVuota(id);
    const auto nome = NomePianta(imp, id);
    LimitaRendimento(rifiuti, nome, "rendimento di emissione", r.etaE, id, "ETA_E");
    LimitaRendimento(rifiuti, nome, "rendimento di regolazione", r.etaC, id, "ETA_C");
    LimitaRendimento(rifiuti, nome, "rendimento di distribuzione", r.etaD, id, "ETA_D");
    LimitaRendimento(rifiuti, nome, "rendimento utile al 30%", r.etaU30, id, "ETAU_30_CAL");
    LimitaRendimento(rifiuti, nome, "rendimento utile al 100%", r.etaU100, id, "ETAU_100_CAL");
    // The COP is a ratio, not a percentage, so it has its own bounds.
    if (!Mancante(r.cop)) Limita(rifiuti, nome, "COP della pompa di calore", r.cop, kCopMinimo, kCopMassimo, id, "COPE");
    // Power and pump bounds are symmetric, so a negative PN passes here; it is refused by Mancante
    // in Controlla instead.
    Limita(rifiuti, nome, "potenza nominale", r.pn, -kPotenzaMassima, kPotenzaMassima, id, "PN");
    Limita(rifiuti, nome, "potenza delle pompe", r.pompeW, -kPompeMassime, kPompeMassime, id, "EmissPompaW");
    // One check per month. Months with the same out-of-range value give identical texts, which
    // collapse into a single refusal.
    for (size_t m = 0; m < 12; ++m)
        Limita(rifiuti, nome, "perdita di distribuzione del riscaldamento", r.distrQRisc[m], -kEnergiaMassima, kEnergiaMassima, id,
               "DistrQRiscAnalit");
    LimitaCombustibile(imp, id, r.combGeneratore, "TIPO_COMBU", rifiuti);
    // ETA_SEN is named after, and pointed at, the row it is read from. For a building plant that
    // is row 0, whatever id is.
    LimitaRendimento(rifiuti, NomePianta(imp, imp.RigaEtaSen(id)), "rendimento del sistema elettrico nazionale", imp.EtaSen(id),
                     imp.RigaEtaSen(id), "ETA_SEN");
}

// The typed numbers of a hot-water network row (its storage and analytic losses) within their bounds.
void LimitiReteAcs(const Impianto& imp, long id, ElencoRifiuti& rifiuti) {
    const RigaImpianto& r = imp.RigaOVuota(id);
    const auto nome = NomePianta(imp, id);
    // The storage fields are bounded only when the row has storage; otherwise PerditaAccumulo does
    // not read them.
    if (r.accumulo) {
        Limita(rifiuti, nome, "superficie dell'accumulo", r.accSup, 0.0, 1.0e6, id, "AccSup");
        Limita(rifiuti, nome, "conduttività dell'isolante dell'accumulo", r.accLambda, 0.0, 1.0e3, id, "AccLambda");
        // A thickness lower bound above 0 keeps the division in PerditaAccumulo finite.
        Limita(rifiuti, nome, "spessore dell'isolante dell'accumulo", r.accSpess, 0.01, 1.0e4, id, "AccSpess");
        Limita(rifiuti, nome, "temperatura dell'accumulo", r.accTemp, -100.0, 200.0, id, "AccTemp");
    }
    for (size_t m = 0; m < 12; ++m)
        Limita(rifiuti, nome, "perdita di distribuzione dell'acqua calda sanitaria", r.distrQAcs[m], -kEnergiaMassima,
               kEnergiaMassima, id, "DistrQAcsAnalit");
}

// The heating plants: row 0 for a building plant, each zone's row for a plant per zone.
std::vector<long> PianteRiscaldamento(const Impianto& imp) {
    // Row 0 is the only plant even if no row 0 exists; its missing values are then refused by
    // Controlla.
    if (!imp.dati.impiantoPerZona) return {0};
    std::vector<long> p;
    for (const ZonaBilancio& z : imp.zone) p.push_back(z.idZona);
    return p;
}

// The zones a heating plant serves: every zone for the building's, its own zone for a zone's.
std::vector<const ZonaBilancio*> ZoneServite(const Impianto& imp, long pianta) {
    std::vector<const ZonaBilancio*> z;
    // An unknown zone id gives an empty list, which leaves that plant's monthly needs at 0.
    if (pianta != 0) {
        if (const ZonaBilancio* zb = imp.Zona(pianta)) z.push_back(zb);
        return z;
    }
    z.reserve(imp.zone.size());
    for (const ZonaBilancio& zb : imp.zone) z.push_back(&zb);
    return z;
}

// The row of the hot-water network of a zone: the building's for the central generators.
long RigaReteAcs(const Impianto& imp, long idZona) {
    // Zones whose code AcsCentrale accepts share network row 0. CalcolaAcs then divides that row's
    // storage and analytic losses among them.
    return metodo::AcsCentrale(imp.CodiceDi(idZona)) ? 0 : idZona;
}

void ControllaElettricita(const Impianto& imp, long id, ElencoRifiuti& rifiuti) {
    // The refusal names the row ETA_SEN is read from, so all zones sharing row 0 end up with one
    // refusal after deduplication.
    const long riga = imp.RigaEtaSen(id);
    if (Mancante(imp.EtaSen(id)))
        rifiuti(imp.NomeImpianto(riga) + QStringLiteral(": rendimento del sistema elettrico nazionale mancante."), riga, "ETA_SEN");
}

// campo: the fuel's column, the generator's (TIPO_COMBU) or the row's own water heater's (TipoComb).
void ControllaCombustibile(const Impianto& imp, long id, const Combustibile& c, const char* campo, ElencoRifiuti& rifiuti) {
    // An electric fuel needs ETA_SEN instead of a heating value, because CalcolaPianta converts it
    // with MJperKWh and a primary factor taken from ETA_SEN.
    if (!c.codice) {
        rifiuti(imp.NomeImpianto(id) + QStringLiteral(": combustibile non indicato."), id, campo);
    } else if (c.Elettrico()) {
        ControllaElettricita(imp, id, rifiuti);
    } else if (!Positivo(c.pci)) {
        rifiuti(imp.NomeImpianto(id) + QStringLiteral(": potere calorifico del combustibile ") + c.descrizione +
                    QStringLiteral(" mancante nell'archivio."),
                id, campo);
    }
}

// Every input the plant steps need, each missing one named with its field.
ElencoRifiuti Controlla(const Impianto& imp) {
    // The checks run in a fixed order, which sets the order of the refusals: zone hot-water needs,
    // heating plants, the separate generator, own water heaters, then hot-water networks.
    ElencoRifiuti rifiuti;
    for (const ZonaBilancio& z : imp.zone) {
        const RigaImpianto* r = imp.Riga(z.idZona);
        // A daily need of 0 is accepted as no hot water. Null or a finite negative need is
        // missing. A non-finite need goes on to the bounds check.
        if (!r || !r->fabbGG || (std::isfinite(*r->fabbGG) && *r->fabbGG < 0))
            rifiuti(QStringLiteral("Zona ") + imp.NumeroZona(z.idZona) +
                    QStringLiteral(": fabbisogno giornaliero di acqua calda sanitaria mancante."),
                    z.idZona, "FabbGG");
        else
            Limita(rifiuti, [&] { return QStringLiteral("Zona ") + imp.NumeroZona(z.idZona); },
                   "fabbisogno giornaliero di acqua calda sanitaria", r->fabbGG, 0.0, kLitriMassimi, z.idZona, "FabbGG");
    }
    for (long p : PianteRiscaldamento(imp)) {
        const RigaImpianto& r = imp.RigaOVuota(p);
        const auto nome = NomePianta(imp, p);
        // Only types 1 to 5 are valid. As RendimentoGenerazione reads them, 3 uses the COP, 2 uses
        // only the full-load efficiency, and 1, 4 and 5 use both the 30% and the 100%
        // efficiencies.
        const int g = r.generatore.value_or(0);
        if (g < 1 || g > 5) rifiuti(nome() + QStringLiteral(": tipo di generatore non indicato."), p, "GEN_SCELTO");
        if (Mancante(r.etaE)) rifiuti(nome() + QStringLiteral(": rendimento di emissione mancante."), p, "ETA_E");
        if (Mancante(r.etaC)) rifiuti(nome() + QStringLiteral(": rendimento di regolazione mancante."), p, "ETA_C");
        // With analytic heating distribution, ETA_D is not used: CalcolaPianta adds
        // DistrQRiscAnalit instead.
        if (!imp.dati.distrRiscAnalitica && Mancante(r.etaD))
            rifiuti(nome() + QStringLiteral(": rendimento di distribuzione mancante."), p, "ETA_D");
        // PN must be above 0 because it divides the load factor fc.
        if (Mancante(r.pn)) rifiuti(nome() + QStringLiteral(": potenza nominale mancante."), p, "PN");
        if ((g == 1 || g == 4 || g == 5) && (Mancante(r.etaU30) || Mancante(r.etaU100)))
            rifiuti(nome() + QStringLiteral(": rendimenti utili dichiarati mancanti."), p, Mancante(r.etaU100) ? "ETAU_100_CAL" : "ETAU_30_CAL");
        if (g == 2 && Mancante(r.etaU100)) rifiuti(nome() + QStringLiteral(": rendimenti utili dichiarati mancanti."), p, "ETAU_100_CAL");
        if (g == 3 && Mancante(r.cop)) rifiuti(nome() + QStringLiteral(": COP della pompa di calore mancante."), p, "COPE");
        // The fuel is checked only for a valid generator type.
        if (g >= 1 && g <= 5) ControllaCombustibile(imp, p, r.combGeneratore, "TIPO_COMBU", rifiuti);
        bool pompe = false;
        // Pumps draw electricity only if some served zone has heating days; only then is ETA_SEN
        // needed to convert it.
        for (const ZonaBilancio* z : ZoneServite(imp, p))
            pompe = pompe || std::any_of(z->giorni.begin(), z->giorni.end(), [](double d) { return d > 0; });
        if (r.pompeW > 0 && pompe) ControllaElettricita(imp, p, rifiuti);
        LimitiRiscaldamento(imp, p, rifiuti);
    }
    // Row -1 holds the separate generator. An absent row is still checked for fuel, using a
    // default Combustibile.
    if (imp.SeparatoCentrale()) {
        const RigaImpianto* s = imp.Riga(-1);
        if (!s || Mancante(s->rendConv))
            rifiuti(QStringLiteral("Generatore separato di acqua calda sanitaria: rendimento mancante."), -1, "RendConv");
        ControllaCombustibile(imp, -1, s ? s->combGeneratore : Combustibile{}, "TIPO_COMBU", rifiuti);
        if (s) {
            LimitaRendimento(rifiuti, NomePianta(imp, -1), "rendimento", s->rendConv, -1, "RendConv");
            LimitaCombustibile(imp, -1, s->combGeneratore, "TIPO_COMBU", rifiuti);
        }
    }
    for (const ZonaBilancio& z : imp.zone) {
        // Only zones with their own water heater need RendConv and TipoComb, and only when their
        // daily need is positive.
        if (!metodo::ScaldacquaProprio(imp.CodiceDi(z.idZona))) continue;
        const RigaImpianto& r = imp.RigaOVuota(z.idZona);
        if (!Positivo(r.fabbGG)) continue;
        if (Mancante(r.rendConv))
            rifiuti(QStringLiteral("Zona ") + imp.NumeroZona(z.idZona) + QStringLiteral(": rendimento dello scaldacqua mancante."),
                    z.idZona, "RendConv");
        // The heater's own fuel TipoComb is checked here, not the generator's; an electric heater
        // also needs ETA_SEN.
        if (!r.combAcs.codice) rifiuti(imp.NomeImpianto(z.idZona) + QStringLiteral(": combustibile non indicato."), z.idZona, "TipoComb");
        else if (r.combAcs.Elettrico()) ControllaElettricita(imp, z.idZona, rifiuti);
        LimitaRendimento(rifiuti, NomePianta(imp, z.idZona), "rendimento dello scaldacqua", r.rendConv, z.idZona, "RendConv");
        LimitaCombustibile(imp, z.idZona, r.combAcs, "TipoComb", rifiuti);
        LimitaRendimento(rifiuti, NomePianta(imp, imp.RigaEtaSen(z.idZona)), "rendimento del sistema elettrico nazionale",
                         imp.EtaSen(z.idZona), imp.RigaEtaSen(z.idZona), "ETA_SEN");
    }
    // Each zone checks its network row. A shared row 0 is checked once per zone, and the repeated
    // refusals collapse in ElencoRifiuti.
    for (const ZonaBilancio& z : imp.zone) {
        const long rete = RigaReteAcs(imp, z.idZona);
        const RigaImpianto& r = imp.RigaOVuota(rete);
        if (r.accumulo) {
            // The first missing field in this order is the one pointed at. The temperature may be
            // 0 or negative, so only Null counts as missing.
            const char* manca = Mancante(r.accSup)      ? "AccSup"
                                : Mancante(r.accSpess)  ? "AccSpess"
                                : Mancante(r.accLambda) ? "AccLambda"
                                : !r.accTemp             ? "AccTemp"
                                                         : nullptr;
            if (manca)
                rifiuti(imp.NomeImpianto(rete) + QStringLiteral(": dati dell'accumulo di acqua calda sanitaria mancanti."), rete, manca);
        }
        LimitiReteAcs(imp, rete, rifiuti);
    }
    return rifiuti;
}

// Step F: the hot water of every zone.
struct AcsZone {
    // Keyed by zone id. qhIdeal is the bare need; qhsan adds the delivery, distribution and
    // storage losses.
    std::unordered_map<long, Mesi> qhIdeal, qhsan;
};

double CoefficienteDistribuzioneAcs(const RigaImpianto& r) {
    // A plant under 35 kW takes one coefficient, whatever its recirculation or age.
    if (r.aut35kW) return metodo::AcsDistribuzioneSotto35kW;
    if (!r.ante373) return r.ricircolo ? metodo::AcsDistribuzioneRicircolo : metodo::AcsDistribuzioneSenzaRicircolo;
    return r.ricircolo ? metodo::AcsDistribuzioneAnte373Ricircolo : metodo::AcsDistribuzioneAnte373SenzaRicircolo;
}

// The storage loss of a month, MJ.
double PerditaAccumulo(const RigaImpianto& r, int mese) {
    if (!r.accumulo) return 0.0;
    // Area times conductivity, divided by the thickness after the thickness is divided by 100. The
    // result is then multiplied by the temperature difference, the days of the month and
    // SecondiGiorno, and divided by 1e6.
    const double conduttanza = r.accSup.value_or(0) * r.accLambda.value_or(0) / (r.accSpess.value_or(0) / 100.0);
    return conduttanza * (r.accTemp.value_or(0) - AcsTempLocaleAccumulo) * GiorniMese[static_cast<size_t>(mese)] * metodo::SecondiGiorno / 1e6;
}

AcsZone CalcolaAcs(const Impianto& imp) {
    AcsZone a;
    for (const ZonaBilancio& z : imp.zone) {
        Mesi q{};
        const double litri = imp.RigaOVuota(z.idZona).fabbGG.value_or(0);
        // Litres a day times AcsRhoC, AcsSaltoTermico and the days of the month, divided by 1000.
        for (size_t m = 0; m < 12; ++m) q[m] = AcsRhoC * litri * AcsSaltoTermico * GiorniMese[m] / 1000.0;
        a.qhIdeal[z.idZona] = q;
    }
    // The need of each network's zones, month by month, over which its losses are shared.
    std::unordered_map<long, Mesi> rete;
    for (const ZonaBilancio& z : imp.zone) {
        // First pass: the total ideal need of each network, so the next pass can split that
        // network's shared losses by share.
        Mesi& s = rete[RigaReteAcs(imp, z.idZona)];
        for (size_t m = 0; m < 12; ++m) s[m] += a.qhIdeal[z.idZona][m];
    }
    for (const ZonaBilancio& z : imp.zone) {
        const long idRete = RigaReteAcs(imp, z.idZona);
        const RigaImpianto& r = imp.RigaOVuota(idRete);
        const Mesi& ideale = a.qhIdeal[z.idZona];
        const Mesi& totale = rete[idRete];
        Mesi q{};
        for (size_t m = 0; m < 12; ++m) {
            // Example: a network whose two zones need 300 and 100 MJ in a month gives shares of
            // 0.75 and 0.25, so a 40 MJ storage loss becomes 30 and 10 MJ. A network with no need
            // gives a share of 0 and no loss.
            const double quota = totale[m] > 0 ? ideale[m] / totale[m] : 0.0;
            // Analytic losses are shared by quota, like storage. The coefficient method scales
            // each zone's own ideal need, using the network row's flags.
            const double distribuzione = imp.dati.distrAcsAnalitica ? r.distrQAcs[m] * quota
                                                                    : CoefficienteDistribuzioneAcs(r) * ideale[m];
            // The ideal need is raised by the delivery efficiency before the losses are added.
            q[m] = ideale[m] / AcsEtaErogazione + distribuzione + PerditaAccumulo(r, static_cast<int>(m)) * quota;
        }
        a.qhsan[z.idZona] = q;
    }
    return a;
}

// Steps G and H for one heating plant.
struct Pianta {
    Mesi etaPro{};
    // Yearly sums: qsTot is heating energy with fp applied plus the pumps' primary energy; qpsTot
    // is generator output; qhsTot is zone need; eGnH and epW are generator input for heating and
    // for hot water; comb is fuel; ele is pump kWh.
    double qsTot = 0, qpsTot = 0, qhsTot = 0, eGnH = 0, epW = 0, comb = 0, ele = 0, volume = 0;
    double etaGsLimite = 0, etaC = 0, etaU100Amm = 0, etaU30Amm = 0, etaC100Amm = 0;
};

double RendimentoGenerazione(const RigaImpianto& r, double fc) {
    const int g = r.generatore.value_or(0);
    // A heat pump returns its COP as typed, not divided by 100.
    if (g == 3) return r.cop.value_or(0);
    const double u100 = r.etaU100.value_or(0) / 100.0;
    if (g == 2) return u100;
    const double u30 = r.etaU30.value_or(0) / 100.0;
    if (fc <= metodo::CaricoParziale) return u30;
    if (fc >= metodo::CaricoPieno) return u100;
    // Linear between the two typed efficiencies. Example: 0.90 at part load and 0.94 at full load
    // give 0.92 for an fc halfway between CaricoParziale and CaricoPieno.
    return u30 + (fc - metodo::CaricoParziale) / (metodo::CaricoPieno - metodo::CaricoParziale) * (u100 - u30);
}

Pianta CalcolaPianta(const Impianto& imp, long p, const AcsZone& acs) {
    // Valid only after Controlla found nothing. An absent row would have been refused for its
    // generator type, so Riga(p) is not null here.
    const RigaImpianto& r = *imp.Riga(p);
    const std::vector<const ZonaBilancio*> zone = ZoneServite(imp, p);
    const double etaSen = imp.EtaSen(p).value_or(0);
    const bool elettrico = r.combGeneratore.Elettrico();
    const double fp = elettrico ? metodo::FattorePrimarioElettrico(etaSen) : 1.0;
    const double pci = elettrico ? MJperKWh : r.combGeneratore.pci.value_or(0);
    const double pn = r.pn.value_or(0);
    Pianta out;
    for (size_t m = 0; m < 12; ++m) {
        double qh = 0, qw = 0, giorni = 0;
        for (const ZonaBilancio* z : zone) {
            qh += z->qh[m];
            // Pump days are the longest heating season among the served zones, not their sum.
            giorni = std::max(giorni, z->giorni[m]);
            // Hot water adds to the load only when this generator also makes it. acs.qhsan holds
            // every zone, so at() finds the zone.
            if (r.generatoreConAcs) qw += acs.qhsan.at(z->idZona)[m];
        }
        // Both efficiencies are in percent. Example: 1000 MJ at 95% and 97% gives 1000 / 0.95 /
        // 0.97, about 1085 MJ.
        const double qrg = qh / (r.etaE.value_or(0) / 100.0) / (r.etaC.value_or(0) / 100.0);
        const double qout = imp.dati.distrRiscAnalitica ? qrg + r.distrQRisc[m] : qrg / (r.etaD.value_or(0) / 100.0);
        // Load factor: the month's output over what PN can give in that month.
        const double fc = (qout + qw) / (pn * metodo::MJGiornoPerKW * GiorniMese[m]);
        const double eta = RendimentoGenerazione(r, fc);
        // Electric generators are multiplied by the primary factor from ETA_SEN; fuels use 1.
        const double eH = qout / eta * fp;
        const double eW = qw / eta * fp;
        const double aux = r.pompeW * 24.0 * giorni / 1000.0;
        // Pump kWh are converted to MJ, then to primary energy through ETA_SEN, only when
        // positive.
        out.qsTot += eH + (aux > 0 ? metodo::PrimariaDaElettrica(aux * MJperKWh, etaSen) : 0.0);
        out.qpsTot += qout;
        out.qhsTot += qh;
        out.eGnH += eH;
        out.epW += eW;
        // Dividing by fp gives back the generator's energy input, and dividing by pci gives fuel
        // units; an electric generator uses MJperKWh, so it gets kWh.
        out.comb += (eH + eW) / fp / pci;
        out.ele += aux;
        out.etaPro[m] = metodo::RendimentoPrimario(eta, fp);
    }
    for (const ZonaBilancio* z : zone) out.volume += z->volumeLordo;
    out.etaGsLimite = metodo::LimiteRendimentoGlobale(pn);
    out.etaC = r.etaC.value_or(0);
    const metodo::RendimentiAmmissibili amm = metodo::RendimentiAmmissibiliGeneratore(r.generatore.value_or(0), pn);
    out.etaU100Amm = amm.utile100;
    out.etaU30Amm = amm.utile30;
    out.etaC100Amm = amm.combustione100;
    return out;
}

// A zero or negative denominator gives 0, so an empty volume or need gives 0 instead of a
// division.
double Rapporto(double a, double b) { return b > 0 ? a / b : 0.0; }

// A Rendimenti row from extensive sums over a volume. A year without heating need has no
// efficiencies: 0.
RisultatoRendimenti Risultato(long id, const Pianta& p, double qsTot, double qpsTot, double qhsTot, double epW,
                              double comb, double ele, double eGnH, double volume, std::optional<double> gg) {
    RisultatoRendimenti r;
    r.idZona = id;
    r.qsTot = qsTot;
    r.qpsTot = qpsTot;
    r.qhsTot = qhsTot;
    // Example: a qhsTot of 800 over a qsTot of 1000 gives etaGs = 80.
    r.etaGs = qhsTot > 0 ? 100.0 * Rapporto(qhsTot, qsTot) : 0.0;
    r.etaPs = qhsTot > 0 ? 100.0 * Rapporto(qpsTot, eGnH) : 0.0;
    r.etaGsLimite = p.etaGsLimite;
    r.etaCMed = p.etaC;
    // A Null gradiGiorno makes the denominator 0, so fen is 0 through Rapporto.
    r.fen = 1000.0 * Rapporto(qsTot, volume * gg.value_or(0));
    r.mjm3R = Rapporto(qsTot, volume);
    r.mjm3A = Rapporto(epW, volume);
    r.mjm3T = r.mjm3R + r.mjm3A;
    r.combAnno = comb;
    r.eleAnno = ele;
    r.etaU100Amm = p.etaU100Amm;
    r.etaU30Amm = p.etaU30Amm;
    r.etaC100Amm = p.etaC100Amm;
    return r;
}

RisultatoRendimenti RisultatoPianta(long id, const Pianta& p, std::optional<double> gg) {
    return Risultato(id, p, p.qsTot, p.qpsTot, p.qhsTot, p.epW, p.comb, p.ele, p.eGnH, p.volume, gg);
}

double Somma(const Mesi& m) {
    double s = 0;
    for (double v : m) s += v;
    return s;
}

// The efficiency of a zone's own hot-water heater, percent, referred to primary energy.
double EtaProScaldacqua(const Impianto& imp, long id) {
    const RigaImpianto& r = imp.RigaOVuota(id);
    // No hot-water need gives 0. An electric heater is referred to primary energy through ETA_SEN;
    // a fuel heater keeps RendConv.
    if (!Positivo(r.fabbGG)) return 0.0;
    const double rend = r.rendConv.value_or(0);
    return r.combAcs.Elettrico() ? metodo::RendimentoPrimarioElettrico(rend, imp.EtaSen(id).value_or(0)) : rend;
}

bool Finiti(std::initializer_list<double> valori) {
    return std::all_of(valori.begin(), valori.end(), [](double v) { return std::isfinite(v); });
}
bool Finiti(const Mesi& m) { return std::all_of(m.begin(), m.end(), [](double v) { return std::isfinite(v); }); }

// Nothing is written of a result that is not a number: the row is named and every result dropped.
void ControllaFiniti(const Impianto& imp, RisultatiImpianti& out) {
    // Runs only after results were built, when out.rifiuti is still empty, so these refusals
    // become the whole list.
    ElencoRifiuti rifiuti;
    const auto nonRappresentabili = [&](long id) {
        // No field is given, so no input is pointed at.
        rifiuti(imp.NomeImpianto(id) + QStringLiteral(": i dati inseriti portano a risultati non rappresentabili."));
    };
    const MesiSeparato& s = out.separato;
    // The separate generator's monthly series are checked only through the row flagged
    // generatoreSeparato.
    for (const RigaMensileAcs& r : out.mesi)
        if (!Finiti(r.qhIdeal) || !Finiti(r.qhsan) || !Finiti(r.etaPro) ||
            (r.generatoreSeparato && (!Finiti(s.elems) || !Finiti(s.combms) || !Finiti(s.giorni) || !Finiti(s.temperatura))))
            nonRappresentabili(r.idZona);
    for (const RisultatoRendimenti& r : out.rendimenti)
        if (!Finiti({r.qsTot, r.qpsTot, r.qhsTot, r.etaGs, r.etaGsLimite, r.etaPs, r.etaCMed, r.fen, r.mjm3R, r.mjm3A, r.mjm3T,
                     r.combAnno, r.eleAnno, r.etaU100Amm, r.etaU30Amm, r.etaC100Amm}))
            nonRappresentabili(r.idZona);
    // Any non-finite value clears both tables, so a caller never receives a partial set of
    // results.
    if (rifiuti.l.isEmpty()) return;
    out.rifiuti = rifiuti.l;
    out.mesi.clear();
    out.rendimenti.clear();
}

} // namespace

RisultatiImpianti CalcolaImpiantiDa(const DatiImpianti& dati, const ZoneBilancio& zone) {
    RisultatiImpianti out;
    // With no zones, the result is empty and carries no refusals.
    if (zone.empty()) return out;
    const Impianto imp(dati, zone);
    ElencoRifiuti rifiuti = Controlla(imp);
    out.rifiuti = std::move(rifiuti.l);
    out.oggettiRifiuti = std::move(rifiuti.oggetti);
    // Any refusal stops the calculation: the later steps rely on every checked value being present
    // and within its bounds.
    if (!out.rifiuti.isEmpty()) return out;

    const AcsZone acs = CalcolaAcs(imp);
    std::unordered_map<long, Pianta> piante;
    // With a building plant only key 0 exists; with a plant per zone there is one key per zone id.
    for (long p : PianteRiscaldamento(imp)) piante[p] = CalcolaPianta(imp, p, acs);

    // The separate central hot-water generator.
    Mesi etaProSeparato{};
    const bool separato = imp.SeparatoCentrale();
    if (separato) {
        const RigaImpianto& s = imp.RigaOVuota(-1);
        const double rend = s.rendConv.value_or(0);
        // The same efficiency for all 12 months: RendConv, referred to primary energy through
        // ETA_SEN when the generator is electric.
        etaProSeparato.fill(s.combGeneratore.Elettrico() ? metodo::RendimentoPrimarioElettrico(rend, imp.EtaSen(-1).value_or(0)) : rend);
    }

    // Monthly rows: the zones, the building (0) and the separate generator (-1).
    RigaMensileAcs edificio;
    edificio.idZona = 0;
    Mesi giorniEdificio{};  // the zones' longest heating days, the separate generator's
    out.mesi.reserve(zone.size() + 2);
    for (const ZonaBilancio& z : zone) {
        RigaMensileAcs r;
        r.idZona = z.idZona;
        r.qhIdeal = acs.qhIdeal.at(z.idZona);
        r.qhsan = acs.qhsan.at(z.idZona);
        // Each zone takes etaPro from the plant that heats its water: the building plant, the
        // separate generator, its own plant, or its own heater.
        switch (imp.CodiceDi(z.idZona)) {
        case CodiceImpianto::RcPiuAc: r.etaPro = piante.at(0).etaPro; break;
        case CodiceImpianto::RcMenoAc: r.etaPro = etaProSeparato; break;
        case CodiceImpianto::RaPiuAa: r.etaPro = piante.at(z.idZona).etaPro; break;
        case CodiceImpianto::RcMenoAa:
        case CodiceImpianto::RaMenoAa: r.etaPro.fill(EtaProScaldacqua(imp, z.idZona)); break;
        }
        for (size_t m = 0; m < 12; ++m) {
            edificio.qhIdeal[m] += r.qhIdeal[m];
            edificio.qhsan[m] += r.qhsan[m];
            giorniEdificio[m] = std::max(giorniEdificio[m], z.giorni[m]);
        }
        out.mesi.push_back(r);
    }
    // The building's own generator; with a plant per zone, the first zone's.
    edificio.etaPro = piante.at(dati.impiantoPerZona ? zone.front().idZona : 0).etaPro;
    if (separato) {
        RigaMensileAcs g = edificio;
        g.idZona = -1;
        g.generatoreSeparato = true;
        g.etaPro = etaProSeparato;
        MesiSeparato& sep = out.separato;
        sep.giorni = giorniEdificio;
        // The separate generator's temperature is the first zone's.
        sep.temperatura = zone.front().temperatura;
        const RigaImpianto& s = imp.RigaOVuota(-1);
        const double eta = s.rendConv.value_or(0) / 100.0;
        for (size_t m = 0; m < 12; ++m) {
            // The building's delivered need over RendConv as a fraction, then over MJperKWh or the
            // heating value. Example: 500 MJ at 90% with a pci of 35 gives about 15.9.
            if (s.combGeneratore.Elettrico()) sep.elems[m] = edificio.qhsan[m] / eta / MJperKWh;
            else sep.combms[m] = edificio.qhsan[m] / eta / s.combGeneratore.pci.value_or(0);
        }
        out.mesi.push_back(g);
    }
    // Row order: the zones, then -1 if present, then the building last.
    out.mesi.push_back(edificio);

    // Yearly rows.
    const std::optional<double> gg = dati.gradiGiorno;
    out.rendimenti.reserve(zone.size() + 1);
    if (!dati.impiantoPerZona) {
        const Pianta& p = piante.at(0);
        const RisultatoRendimenti dellaPianta = RisultatoPianta(0, p, gg);
        out.rendimenti.push_back(dellaPianta);
        double volumeTotale = 0;
        for (const ZonaBilancio& z : zone) volumeTotale += z.volumeLordo;
        for (const ZonaBilancio& z : zone) {
            const double qhZona = Somma(z.qh);
            // Each zone takes the building plant's sums in proportion to its share of the plant's
            // need, or by volume when the plant has no need. Example: zones needing 600 and 400 MJ
            // take 60% and 40%.
            const double s = p.qhsTot > 0 ? qhZona / p.qhsTot : Rapporto(z.volumeLordo, volumeTotale);
            RisultatoRendimenti r = Risultato(z.idZona, p, s * p.qsTot, s * p.qpsTot, qhZona, s * p.epW, s * p.comb, s * p.ele,
                                              s * p.eGnH, z.volumeLordo, gg);
            // A zone's share of the plant's sums gives the plant's efficiencies; a zone without
            // need of its own has no share of them and carries the plant's.
            if (!(qhZona > 0)) {
                r.etaGs = dellaPianta.etaGs;
                r.etaPs = dellaPianta.etaPs;
            }
            out.rendimenti.push_back(r);
        }
    } else {
        // Copies the first zone's plant to keep its limits and admissible efficiencies, then
        // zeroes the sums before adding every zone's.
        Pianta somma = piante.at(zone.front().idZona);
        somma.qsTot = somma.qpsTot = somma.qhsTot = somma.eGnH = somma.epW = somma.comb = somma.ele = somma.volume = 0;
        for (const ZonaBilancio& z : zone) {
            const Pianta& p = piante.at(z.idZona);
            out.rendimenti.push_back(RisultatoPianta(z.idZona, p, gg));
            somma.qsTot += p.qsTot;
            somma.qpsTot += p.qpsTot;
            somma.qhsTot += p.qhsTot;
            somma.eGnH += p.eGnH;
            somma.epW += p.epW;
            somma.comb += p.comb;
            somma.ele += p.ele;
            somma.volume += p.volume;
        }
        // The building row goes first, and only when row 0 is present.
        if (imp.Riga(0)) out.rendimenti.insert(out.rendimenti.begin(), RisultatoPianta(0, somma, gg));
    }
    // Runs on every path that produced results.
    ControllaFiniti(imp, out);
    return out;
}

} // namespace bv::calc::impianto
