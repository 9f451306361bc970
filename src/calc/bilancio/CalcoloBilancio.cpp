// The heat balance: the months of each zone (heating and cooling needs, with their terms, the
// gain-loss ratio and the utilisation factor), its design load and the building's sums, once
// the inputs are checked and the zones prepared.
#include "calc/bilancio/BilancioInterno.h"

#include "calc/bilancio/Irraggiamento.h"

#include "metodo/Stagione.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace bv::calc::bilancio::interno {

namespace {

// A month's heating need below 1 kJ is none (this program): the residue of the subtraction of
// the utilised gains from losses they cover, which would otherwise make a plant with no need
// show efficiencies.
constexpr double kFabbisognoMinimo = 1.0e-3;    // MJ

double UtilizzazioneRiscaldamento(double gamma, double a) {
    if (gamma <= 0) return 1.0;
    if (std::abs(gamma - 1.0) < 1e-9) return a / (a + 1.0);
    const double eta = (1.0 - std::pow(gamma, a)) / (1.0 - std::pow(gamma, a + 1.0));
    return std::isfinite(eta) ? eta : 1.0 / gamma;  // the limit for a ratio too large for the powers
}

double UtilizzazioneRaffrescamento(double gamma, double a) {
    if (gamma <= 0) return 0.0;
    if (std::abs(gamma - 1.0) < 1e-9) return a / (a + 1.0);
    const double eta = (1.0 - std::pow(gamma, -a)) / (1.0 - std::pow(gamma, -(a + 1.0)));
    return std::isfinite(eta) ? eta : gamma;  // the limit for a ratio too small for the powers
}

// Every value of a zone's or the building's results is a finite number: v * 0 is 0 for each
// finite v and NaN for any other, so their sum is 0 exactly when all are finite.
bool Finiti(const RisultatoZona& r) {
    double zero = 0;
    for (const Mesi* mesi : {&r.giorni, &r.temperatura, &r.qh, &r.ql, &r.qTr, &r.qVe, &r.qInt, &r.qSol, &r.glr, &r.etaUti,
                             &r.eGiorni, &r.eQt, &r.eQv, &r.eQi, &r.eQse, &r.eGlr, &r.eEtaUti})
        for (double v : *mesi) zero += v * 0.0;
    for (double v : {r.volumeLordo, r.capacita, r.coefficiente, r.costanteTempo, r.potenzaTrasmissione, r.potenzaVentilazione})
        zero += v * 0.0;
    return zero == 0;
}

// The terms of one month and season.
struct Termini {
    double qTr = 0, qVe = 0, qInt = 0, qSol = 0;
    double Qht() const { return qTr + qVe; }
    double Qgn() const { return qInt + qSol; }
};

Termini CalcolaTermini(const Coefficienti& c, double thetaI, double thetaE, double apporti, double giorni,
                       const std::array<Mesi, NumeroOrientamenti>& h, size_t m) {
    Termini t;
    const double secondi = giorni * SecondiGiorno;
    t.qTr = (c.hEsterno * (thetaI - thetaE) + c.hAdiacente * thetaI - c.hAdiacenteT + c.cielo) * secondi / 1e6;
    t.qVe = c.hVentilazione * (thetaI - thetaE) * secondi / 1e6;
    t.qInt = apporti * secondi / 1e6;
    for (size_t o = 0; o < NumeroOrientamenti; ++o)
        if (c.sole[o] != 0) t.qSol += c.sole[o] * h[o][m] * giorni;
    return t;
}

// The heating need of a month's terms, with the gain-loss ratio and the utilisation factor
// (both 0 when the month loses no heat).
struct Riscaldamento {
    double qh = 0, gamma = 0, eta = 0;
};
Riscaldamento FabbisognoRiscaldamento(const Termini& t, double a) {
    Riscaldamento r;
    const double qht = t.Qht();
    if (!(qht > 0)) return r;
    r.gamma = t.Qgn() / qht;
    r.eta = UtilizzazioneRiscaldamento(r.gamma, a);
    r.qh = std::max(0.0, qht - r.eta * t.Qgn());
    if (r.qh < kFabbisognoMinimo) r.qh = 0.0;
    return r;
}

// ---- A and §6. The months' climate -------------------------------------------------------------

struct Clima {
    std::array<Mesi, NumeroOrientamenti> h{};  // daily irradiation of every orientation and month, MJ/m2
    Mesi thetaE{};                             // mean outside temperature, degrees C
    Mesi giorniStagione{};                     // heating days of the season (zone F: none fixed)
    bool zonaF = false;
};

Clima ClimaMensile(const DatiBilancio& d, const Luogo& luogo) {
    Clima c;
    for (size_t o = 0; o < NumeroOrientamenti; ++o)
        for (size_t m = 0; m < 12; ++m) c.h[o][m] = d.irraggiamento[o][m].value_or(0);
    if (luogo.derivare) {
        const double latitudine = *d.latitudineGradi + d.latitudineMinuti.value_or(0) / 60.0;
        const auto pareti = IrraggiamentoPareti(latitudine, c.h[OrOrizzontale]);
        for (size_t o = 0; o < OrOrizzontale; ++o) c.h[o] = pareti[o];
    }
    for (size_t m = 0; m < 12; ++m) c.thetaE[m] = *d.temperatura[m];
    const std::array<int, 12> stagione = metodo::GiorniRiscaldamento(luogo.zonaClimatica);
    std::copy(stagione.begin(), stagione.end(), c.giorniStagione.begin());
    c.zonaF = luogo.zonaF;
    return c;
}

// ---- D. Heating need -----------------------------------------------------------------------------

// Month m of zone z: the days of the season; in zone F, with no season, the whole month when
// the balance ratio says it heats: it loses heat and its gains fall short of (a + 1)/a times the
// losses (the formula leaves a small need in every month that loses heat, which would count
// summer months as heated). a: the zone's numerical parameter.
void MeseRiscaldamento(const ZonaPreparata& z, const Clima& c, double a, size_t m, RisultatoZona& r) {
    double giorni = c.giorniStagione[m];
    if (c.zonaF) {
        const Termini t = CalcolaTermini(z.inverno, z.thetaI, c.thetaE[m], z.apporti, GiorniMese[m], c.h, m);
        const double qht = t.Qht();
        giorni = qht > 0 && t.Qgn() / qht < (a + 1.0) / a ? GiorniMese[m] : 0;
    }
    if (giorni > 0) {
        const Termini t = CalcolaTermini(z.inverno, z.thetaI, c.thetaE[m], z.apporti, giorni, c.h, m);
        const Riscaldamento risc = FabbisognoRiscaldamento(t, a);
        r.qh[m] = risc.qh;
        r.ql[m] = t.Qht();
        r.qTr[m] = t.qTr;
        r.qVe[m] = t.qVe;
        r.qInt[m] = t.qInt;
        r.qSol[m] = t.qSol;
        r.glr[m] = risc.gamma;
        r.etaUti[m] = risc.eta;
    }
    r.giorni[m] = giorni;
}

// ---- E. Cooling need -----------------------------------------------------------------------------

// Month m of zone z, every month, whole: false when a whole MJ figure leaves the integers.
bool MeseRaffrescamento(const ZonaPreparata& z, const Clima& c, double a, size_t m, RisultatoZona& r) {
    const Termini t = CalcolaTermini(z.estate, z.thetaIEstate, c.thetaE[m], z.apporti, GiorniMese[m], c.h, m);
    const double qht = t.Qht(), qgn = t.Qgn();
    double gamma = 0, eta = 1, qc = 0;
    bool raffrescamento = true;
    if (qht > 0) {
        gamma = qgn / qht;
        eta = UtilizzazioneRaffrescamento(gamma, a);
        raffrescamento = gamma > a / (a + 1.0);
    }
    qc = std::max(0.0, qgn - eta * qht);
    r.eGiorni[m] = raffrescamento ? GiorniMese[m] : 0;
    r.eQt[m] = t.qTr;
    r.eQv[m] = t.qVe;
    r.eQi[m] = t.qInt;
    r.eQse[m] = t.qSol;
    const std::optional<qint64> eQh = InteroArrotondato(raffrescamento ? qc : 0.0), eQl = InteroArrotondato(qht),
                                eQg = InteroArrotondato(qgn);
    r.eQh[m] = eQh.value_or(0);
    r.eQl[m] = eQl.value_or(0);
    r.eQg[m] = eQg.value_or(0);
    r.eGlr[m] = qht > 0 ? gamma : 0;
    r.eEtaUti[m] = qht > 0 ? eta : 0;
    return eQh && eQl && eQg;
}

// ---- I. Design load ------------------------------------------------------------------------------

void CaricoProgetto(const ZonaPreparata& z, double tEsternaProgetto, RisultatoZona& r) {
    const double salto = z.thetaI - tEsternaProgetto;
    r.potenzaTrasmissione = z.progettoEsterno * salto + z.progettoAdiacente * z.thetaI - z.progettoAdiacenteT;
    r.potenzaVentilazione = CapacitaAria / SecondiOra * z.ricambiProgetto * salto;
}

// One zone's balance: its time constant (D), its twelve months of heating (D) and cooling (E),
// its design load (I). A result that is not a number is refused.
RisultatoZona BilancioZona(const ZonaPreparata& z, const Clima& c, double tEsternaProgetto, Rifiuti& rifiuti) {
    RisultatoZona r;
    r.idZona = z.m_z.id;
    r.nomeZona = z.m_z.nome;
    r.volumeLordo = *z.m_z.volumeLordo;
    r.temperatura = c.thetaE;
    r.capacita = z.capacita;
    r.coefficiente = z.inverno.hEsterno + z.inverno.hAdiacente + z.inverno.hVentilazione;
    r.costanteTempo = r.capacita / (SecondiOra * r.coefficiente);
    const double a = 1.0 + r.costanteTempo / Tau0;
    bool interiEsatti = true;
    for (size_t m = 0; m < 12; ++m) {
        MeseRiscaldamento(z, c, a, m, r);
        interiEsatti = MeseRaffrescamento(z, c, a, m, r) && interiEsatti;
    }
    CaricoProgetto(z, tEsternaProgetto, r);
    if (!interiEsatti || !Finiti(r))
        rifiuti.Aggiungi(QStringLiteral("Zona %1: i dati inseriti portano a risultati non rappresentabili.").arg(z.Nome()));
    return r;
}

// ---- The building (row 0): the zones' sums ---------------------------------------------------

// What the building sums as the zones are added, in their order, beside its own row.
struct SommeEdificio {
    double capacita = 0, coefficiente = 0;
    Mesi eQh{}, eQl{}, eQg{};  // the zones' whole MJ summed as doubles (exact below 2^53), checked at the end
};

void AggiungiAllEdificio(const RisultatoZona& r, const Clima& c, RisultatoZona& edificio, SommeEdificio& s) {
    for (size_t m = 0; m < 12; ++m) {
        edificio.qh[m] += r.qh[m];
        edificio.ql[m] += r.ql[m];
        edificio.qTr[m] += r.qTr[m];
        edificio.qVe[m] += r.qVe[m];
        edificio.qInt[m] += r.qInt[m];
        edificio.qSol[m] += r.qSol[m];
        s.eQh[m] += static_cast<double>(r.eQh[m]);
        s.eQl[m] += static_cast<double>(r.eQl[m]);
        s.eQg[m] += static_cast<double>(r.eQg[m]);
        edificio.eQt[m] += r.eQt[m];
        edificio.eQv[m] += r.eQv[m];
        edificio.eQi[m] += r.eQi[m];
        edificio.eQse[m] += r.eQse[m];
        if (r.giorni[m] > 0) edificio.giorni[m] = c.zonaF ? GiorniMese[m] : r.giorni[m];
        if (r.eGiorni[m] > 0) edificio.eGiorni[m] = GiorniMese[m];
    }
    edificio.volumeLordo += r.volumeLordo;
    edificio.potenzaTrasmissione += r.potenzaTrasmissione;
    edificio.potenzaVentilazione += r.potenzaVentilazione;
    s.capacita += r.capacita;
    s.coefficiente += r.coefficiente;
}

// The building's whole MJ, heating days and time constant once every zone is added.
void ChiudiEdificio(const SommeEdificio& s, const Clima& c, RisultatiBilancio& out, Rifiuti& rifiuti) {
    RisultatoZona& edificio = out.edificio;
    for (size_t m = 0; m < 12; ++m) {
        const std::optional<qint64> eQh = InteroArrotondato(s.eQh[m]), eQl = InteroArrotondato(s.eQl[m]),
                                    eQg = InteroArrotondato(s.eQg[m]);
        if (!eQh || !eQl || !eQg)
            rifiuti.Aggiungi(QStringLiteral("Edificio: i dati inseriti portano a risultati non rappresentabili."));
        edificio.eQh[m] = eQh.value_or(0);
        edificio.eQl[m] = eQl.value_or(0);
        edificio.eQg[m] = eQg.value_or(0);
    }
    if (!c.zonaF) edificio.giorni = c.giorniStagione;
    edificio.capacita = s.capacita;
    edificio.coefficiente = s.coefficiente;
    out.costanteTempoEdificio = s.coefficiente > 0 ? s.capacita / (SecondiOra * s.coefficiente) : 0;
    edificio.costanteTempo = out.costanteTempoEdificio;
    if (!Finiti(edificio) || !std::isfinite(out.costanteTempoEdificio))
        rifiuti.Aggiungi(QStringLiteral("Edificio: i dati inseriti portano a risultati non rappresentabili."));
}

// The balance of the inputs d: every check first (each refusal named), then, with none, the
// months of every zone and the building's sums.
RisultatiBilancio Calcola(const DatiBilancio& d) {
    RisultatiBilancio out;
    Rifiuti rifiuti;
    const Luogo luogo = ControllaLuogo(d, rifiuti);
    std::vector<ZonaPreparata> zone;
    const bool tuttePronte = PreparaZone(d, luogo, rifiuti, zone);
    out.rifiuti = rifiuti.lista;
    out.oggettiRifiuti = std::move(rifiuti.oggetti);
    if (!out.rifiuti.isEmpty() || !tuttePronte) return out;

    const Clima clima = ClimaMensile(d, luogo);
    SommeEdificio somme;
    out.edificio.idZona = 0;
    out.edificio.temperatura = clima.thetaE;
    out.zone.reserve(zone.size());
    for (const ZonaPreparata& z : zone) {
        RisultatoZona r = BilancioZona(z, clima, *d.tempEsternaProgetto, rifiuti);
        AggiungiAllEdificio(r, clima, out.edificio, somme);
        out.zone.push_back(std::move(r));
    }
    ChiudiEdificio(somme, clima, out, rifiuti);
    // Nothing is written of a result that is not a number.
    out.rifiuti = rifiuti.lista;
    if (!out.rifiuti.isEmpty()) {
        out.zone.clear();
        out.edificio = RisultatoZona{};
    }
    return out;
}

} // namespace

} // namespace bv::calc::bilancio::interno

namespace bv::calc::bilancio {

RisultatiBilancio CalcolaBilancio(const DatiBilancio& dati) { return interno::Calcola(dati); }

} // namespace bv::calc::bilancio
