/*
 * Computes the monthly hygrothermal behaviour of a layered structure. It produces temperature and
 * vapour-pressure profiles, condensation and drying by Glaser's method over periods within each
 * month, three sets of thermal transmittance (hygrothermal, power, energy), and the periodic
 * transmittance. VtiLoadClima and VtiRestart set the climate, wind and conductivity increases for
 * the job. Then, for each structure: VtiSetStrutt clears the previous results and sets the monthly
 * boundary conditions; VtiSetUmidita sets the inside vapour pressure; VtiAddStrato is called once
 * per layer; VtiCalcolo runs distInt, riduzioneVentilata, tempMese, pressione, calcolaGcMa and
 * trasmPeriodica in that order. The readers then walk m_strati, m_posizioni and m_periodi, which
 * those steps fill.
 */
#include "envelope/modVTI.h"

#include "envelope/UmiditaInterna.h"
#include "envelope/VtiFisica.h"
#include "platform/core/ErroreRun.h"
#include "platform/num/Arrotonda.h"
#include "platform/ui/Ui.h"
#include "shell/GestioneErrore.h"
#include "site/Psicrometria.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace bv {

namespace {

#if defined(__x86_64__) || defined(__i386__)
// Compiled for AVX through the target attribute, so the intrinsic is available in a baseline
// build; it may only run on a processor that has AVX, which vettoriPuliti checks first.
__attribute__((target("avx"))) void azzeraMetaAlteAvx() { _mm256_zeroupper(); }
#endif

// The engine is compiled to the processor's baseline (SSE) instructions. Code run before it
// (Qt's string hash, for one) may leave the upper halves of the AVX registers in use; until
// they are cleared every SSE instruction pays for merging them, which makes the engine
// several times slower. The entry points clear them first (a no-op without AVX).
inline void vettoriPuliti() {
#if defined(__x86_64__) || defined(__i386__)
    // The processor check runs once per process, because the static is initialised only on the
    // first call.
    static const bool avx = __builtin_cpu_supports("avx");
    if (avx) azzeraMetaAlteAvx();
#endif
}

// NaN marks a result that could not be computed; NaN compares false with everything, so later code
// tests for it with std::isfinite.
constexpr double nonCalcolato = std::numeric_limits<double>::quiet_NaN();

// Vapour permeability of still air times the seconds of a day: kg/(m day Pa).
constexpr double permeabilitaAriaGiorno = 1.728e-5;

// A division by zero is a run-time error of the procedure and goes to the reporter; Retry
// shows it again, Ignore lets the caller go on with its fallback.
void segnalaDivisione(const QString& procedura) {
    // Repeats the report for as long as the reporter returns false, and returns as soon as it
    // returns true.
    while (!GestioneErrore(ErroreRun(err::DivisionePerZero, QStringLiteral("Divisione per zero")), procedura)) {
    }
}

// Cases 4 to 6 are the special cases counted as weakly ventilated; case 7 is handled separately as
// the strongly ventilated one.
bool ventilatoDebole(int caso) { return caso >= 4 && caso <= 6; }

// To the nearest whole number, half to even; a value that is already whole is returned as is.
double interoPari(double valore) { return std::trunc(valore) == valore ? valore : ArrotondaPari(valore); }

} // namespace

// --- Set-up ---------------------------------------------------------------------------------

void modVTI::VtiLoadClima(const VtiClima& clima) {
    // Only the monthly series actually supplied overwrite the working arrays; an absent series
    // leaves the previous months in place.
    vettoriPuliti();
    if (clima.Pvap) m_mensili.Pvap = *clima.Pvap;
    if (clima.Tmed) m_mensili.Tmed = *clima.Tmed;
    // The stored climate also keeps the previous series where the new one has none, so a partial
    // update does not wipe them.
    const std::optional<VtiMesi> tmed = clima.Tmed ? clima.Tmed : m_clima.Tmed;
    const std::optional<VtiMesi> pvap = clima.Pvap ? clima.Pvap : m_clima.Pvap;
    m_clima = clima;
    m_clima.Tmed = tmed;
    m_clima.Pvap = pvap;
    double inverno = 0;
    double anno = 0;
    // The engine's year starts in October (see VtiNomeMese), so the first seven months are the
    // winter mean's months and all twelve make the annual mean.
    for (std::size_t i = 0; i < 12; ++i) {
        if (i < 7) inverno += m_mensili.Tmed[i];
        anno += m_mensili.Tmed[i];
    }
    m_mensili.TeMediaInverno = inverno / 7.0;
    m_mensili.TeMediaAnno = anno / 12.0;

    // Judged on the climate just passed, not on the merged one: a call without Tmed or Pvap leaves
    // the flag false even though older series are kept.
    m_climaImpostato = ClimaVtiImpostato(clima);
}

bool ClimaVtiImpostato(const VtiClima& clima) {
    // A monthly mean vapour pressure of 0 Pa is no climate: it is what an empty row reads as.
    bool impostato = clima.Tmed.has_value() && clima.Pvap.has_value() && !clima.MesiMancanti;
    // Stops at the first bad month. NaN and infinities fail isfinite, and a pressure of zero or
    // below fails the last test.
    for (std::size_t i = 0; impostato && i < 12; ++i)
        impostato = std::isfinite((*clima.Tmed)[i]) && std::isfinite((*clima.Pvap)[i]) && (*clima.Pvap)[i] > 0;
    return impostato;
}

// These values survive azzeraRisultati, so they hold for every structure until the next call.
void modVTI::VtiRestart(double ventoMedio, int maggIsolanti, int maggNonIsolanti) {
    m_mensili.Vento_Med = ventoMedio;
    m_mensili.Magg_Isolanti = maggIsolanti;
    m_mensili.Magg_NonIsolanti = maggNonIsolanti;
    m_ventoNoto = true;
}

// A value of -1 left by VtiResSup means "take it from the wind". After the first call the field is
// no longer -1, so later calls do nothing.
void modVTI::rseDalVento() {
    VtiDatiStruttura& s = m_struttura;
    if (s.RseCcr != -1) return;
    // Without climate the winter mean is unknown. The NaN it leaves makes riduzioneVentilata mark
    // the energy shares unknown and makes trasmPeriodica skip its calculation.
    if (m_senzaClima) {
        s.RseCcr = nonCalcolato;
        return;
    }
    s.RseCcr = VtiRseEnergia(m_mensili.TeMediaInverno, m_mensili.Vento_Med);
    s.RseCcrDalVento = true;
}

// Clears everything computed for the previous structure: layers, positions and periods (whose
// buffers are kept for reuse).
void modVTI::azzeraRisultati() {
    m_calcolata = false;
    m_strati.clear();
    m_posizioni.clear();
    riponiPeriodi();
    m_tseMese.fill(0);
    m_periodicaMancante = false;

    // The whole structure record is reset, so the layer counters and ventilation markers start
    // from zero for the next VtiAddStrato sequence.
    m_struttura = VtiDatiStruttura{};
    m_struttura.Yie = nonCalcolato;
    m_struttura.FattoreAttenuazione = nonCalcolato;
    m_struttura.Sfasamento = nonCalcolato;

    // The climate, the wind and the increases belong to the job and stay.
    const double vento = m_mensili.Vento_Med;
    const int maggIsolanti = m_mensili.Magg_Isolanti;
    const int maggNonIsolanti = m_mensili.Magg_NonIsolanti;
    const double teMediaAnno = m_mensili.TeMediaAnno;
    const double teMediaInverno = m_mensili.TeMediaInverno;
    const VtiMesi tmed = m_mensili.Tmed;
    const VtiMesi pvap = m_mensili.Pvap;
    m_mensili = VtiDatiMensili{};
    m_mensili.Vento_Med = vento;
    m_mensili.Magg_Isolanti = maggIsolanti;
    m_mensili.Magg_NonIsolanti = maggNonIsolanti;
    m_mensili.TeMediaAnno = teMediaAnno;
    m_mensili.TeMediaInverno = teMediaInverno;
    m_mensili.Tmed = tmed;
    m_mensili.Pvap = pvap;
}

// The month is an engine index from 0 (October) to 11 and is not range-checked here.
bool modVTI::inStagione(int mese) const { return m_stagione[static_cast<std::size_t>(mese)]; }

bool modVTI::VtiSetStrutt(const QString& zonaClimatica, double tempOutAdottata, const QString& tipoStr,
                          const QString& tipoTrasm, double tempInterna, double tempEsterna, double umiditaRelAmm,
                          int tipoTeURest, double tempEstVTI, double umiditaRelVTI, double resSupInterna,
                          double resSupEsterna) {
    vettoriPuliti();
    // Must come before the structure's VtiAddStrato calls, because it clears m_strati.
    azzeraRisultati();
    VtiDatiStruttura& s = m_struttura;
    VtiDatiMensili& c = m_mensili;
    s.TipoStr = tipoStr;
    s.TipoTrasm = tipoTrasm;
    // -1 lets the first layer's case (0 or more) become the maximum.
    s.CasoMax = -1;

    s.RsiVti = resSupInterna;
    s.RseVti = resSupEsterna;
    s.RseVtiOrig = resSupEsterna;
    // Tabulated by structure and transmission type; an external energy resistance of -1 is filled
    // later from the wind by rseDalVento.
    const VtiResistenzeSuperficiali rs = VtiResSup(tipoStr, tipoTrasm);
    s.RsiPot = rs.RsiPot;
    s.RsiCcr = rs.RsiCcr;
    s.RsePot = rs.RsePot;
    s.RseCcr = rs.RseCcr;

    // Heating season of the zone: a zone without a row or without limits is in season all
    // year; a season may run across the October start of the engine's year.
    m_stagione.fill(true);
    // Only the first row whose name matches, ignoring case, is used. The break also applies when
    // that row's limits are out of range, leaving the whole year in season.
    for (const VtiStagioneZona& z : m_clima.Stagioni) {
        if (z.Zona.compare(zonaClimatica, Qt::CaseInsensitive) != 0) continue;
        if (z.MeseInizio >= 1 && z.MeseInizio <= 12 && z.MeseFine >= 1 && z.MeseFine <= 12) {
            const int inizio = VtiIndiceMese(z.MeseInizio);
            const int fine = VtiIndiceMese(z.MeseFine);
            // With inizio greater than fine the season wraps: for example inizio 10 and fine 2
            // mark indices 10, 11, 0, 1 and 2.
            for (int i = 0; i < 12; ++i)
                m_stagione[static_cast<std::size_t>(i)] = inizio <= fine ? (i >= inizio && i <= fine) : (i >= inizio || i <= fine);
        }
        break;
    }

    // The design inside temperature and the admissible humidity are kept as whole numbers, rounded
    // half to even.
    c.TiProgetto = static_cast<int>(interoPari(tempInterna));
    c.TuProgetto = tempEsterna;
    c.UmiditaRelAmm = static_cast<long>(interoPari(umiditaRelAmm));
    // Sentinels chosen so that the first month's values replace them; FRsiComp is later lowered by
    // a minimum, FRsiMax raised by a maximum.
    c.PMaxGrafico = 0;
    c.TMaxGrafico = -100000;
    c.TMinGrafico = 100000;
    c.FRsiMax = 0;
    c.FRsiComp = 10000;

    // An out-of-range type is computed as type 0, but the function then returns false.
    const bool tipoValido = tipoTeURest >= 0 && tipoTeURest <= 2;
    const int tipo = tipoValido ? tipoTeURest : 0;
    const bool locale = tipoTrasm == QLatin1String("U") || tipoTrasm == QLatin1String("N");
    bool proporzionale = tipo == 0 && locale;
    // The proportional outside temperature divides by this difference, so an equal pair is
    // reported and the plain monthly mean is used instead.
    if (proporzionale && c.TiProgetto - tempOutAdottata == 0) {
        segnalaDivisione(QStringLiteral("VtiSetStrutt"));
        proporzionale = false;
    }

    for (std::size_t i = 0; i < 12; ++i) {
        // Months outside the heating season use 18 °C as the inside set point.
        const double tset = inStagione(static_cast<int>(i)) ? c.TiProgetto : 18.0;
        // The inside is never colder than the month's mean outside temperature.
        c.TiMese[i] = std::max(c.Tmed[i], tset);
        if (tipo == 1) {
            c.TeMese[i] = tempEstVTI;
            c.PsatTeMese[i] = PressSaturazione(c.TeMese[i]);
            c.PeMese[i] = c.PsatTeMese[i];
        } else if (tipo == 2) {
            c.TeMese[i] = tempEstVTI;
            c.PsatTeMese[i] = PressSaturazione(c.TeMese[i]);
            // A relative humidity above 100 is capped at saturation.
            c.PeMese[i] = std::min(umiditaRelVTI * c.PsatTeMese[i] / 100.0, c.PsatTeMese[i]);
        } else {
            if (proporzionale) {
                // Example: TiMese 20, Tmed 5, TiProgetto 20, TuProgetto 10, tempOutAdottata 0 give
                // 20 − 15·10/20 = 12.5 °C, which is kept because it is above 5.
                const double tu = c.TiMese[i] - (c.TiMese[i] - c.Tmed[i]) * (c.TiProgetto - c.TuProgetto) /
                                                    (c.TiProgetto - tempOutAdottata);
                c.TeMese[i] = std::max(tu, c.Tmed[i]);
            } else {
                c.TeMese[i] = c.Tmed[i];
            }
            c.PeMese[i] = c.Pvap[i];
        }
        // Both saturation pressures are recomputed here for every type, after the branch has fixed
        // the month's temperatures.
        c.PsatTiMese[i] = PressSaturazione(c.TiMese[i]);
        c.PsatTeMese[i] = PressSaturazione(c.TeMese[i]);
        // For a structure on the ground the outer vapour pressure is always taken at saturation.
        if (tipoTrasm == QLatin1String("G")) c.PeMese[i] = c.PsatTeMese[i];
        c.TMinGrafico = std::min({c.TMinGrafico, c.TeMese[i], c.TiMese[i]});
        c.TMaxGrafico = std::max({c.TMaxGrafico, c.TeMese[i], c.TiMese[i]});
        c.PMaxGrafico = std::max({c.PMaxGrafico, c.PsatTeMese[i], c.PsatTiMese[i]});
        c.GcMese[i] = 0;
        c.MaMese[i] = 0;
        c.NumPeriodiMese[i] = 0;
    }
    return tipoValido;
}

// Relies on TeMese, TiMese, PsatTiMese and TipoTrasm from VtiSetStrutt, so it must run after it
// and before VtiCalcolo.
bool modVTI::VtiSetUmidita(int criterio, double classeConcVap, double umiditaCost, double portataVap,
                           double volumeVap, double ricambioCost, double ricambioVar, const QString& struttura) {
    vettoriPuliti();
    VtiDatiMensili& c = m_mensili;
    c.AumentoUmid = criterio;
    switch (criterio) {
    case 0: {
        // Moisture excess of the class up to 0 °C, falling to 0 at 20 °C. The temperature on
        // the outer side (the monthly mean for a structure on the ground) decides the band;
        // within it the excess follows the monthly mean outside temperature, which sets the
        // ventilation of the rooms. The excess stays between 0 and its class value.
        const double dp0 = 270.0 * classeConcVap / 0.002 * 1.1;
        // A negative class value gives dpMax 0, and the clamp below then forces the excess to 0 in
        // every month.
        const double dpMax = std::max(dp0, 0.0);
        const bool suolo = m_struttura.TipoTrasm == QLatin1String("G");
        for (std::size_t i = 0; i < 12; ++i) {
            const double theta = suolo ? c.Tmed[i] : c.TeMese[i];
            double dp = dp0;
            if (theta > 20) dp = 0;
            else if (theta >= 0) dp = dp0 * (1.0 - c.Tmed[i] / 20.0);
            c.PiMese[i] = c.Pvap[i] + std::clamp(dp, 0.0, dpMax);
        }
        return true;
    }
    case 1:
        // Constant relative humidity, raised by MaggiorazioneUmiditaCostante percentage points,
        // applied to the inside saturation pressure.
        for (std::size_t i = 0; i < 12; ++i) c.PiMese[i] = c.PsatTiMese[i] * (umiditaCost + MaggiorazioneUmiditaCostante) / 100.0;
        return true;
    case 2:
    case 3: {
        // The negated comparisons also reject zero, negative and NaN values.
        if (!(volumeVap > 0) || !(ricambioCost > 0)) {
            const QString testo =
                QStringLiteral("Inserire i dati di Volume di vapore e Ricambio d'aria per la produzione del vapore");
            ui::Messaggio(struttura.isEmpty() ? testo : testo + QStringLiteral(" (struttura ") + struttura + QLatin1Char(')'),
                          QLatin1Char('x'));
            // Falls back to the outside vapour pressure with no excess, and returns false after
            // the message.
            for (std::size_t i = 0; i < 12; ++i) c.PiMese[i] = c.Pvap[i];
            return false;
        }
        for (std::size_t i = 0; i < 12; ++i) {
            double n = ricambioCost;
            // With criterio 3 the air-change rate grows with the outside temperature but never
            // drops below the constant rate.
            if (criterio == 3) n = std::max(ricambioCost + ricambioVar * c.TeMese[i], ricambioCost);
            const double eccesso = std::max(portataVap / (volumeVap * n), 0.0);
            // Example: an excess of 0.002 with TiMese 20 °C adds 0.002·462·293.15 ≈ 271 Pa.
            c.PiMese[i] = c.Pvap[i] + eccesso * 462.0 * (273.15 + c.TiMese[i]);
        }
        return true;
    }
    default:
        // An unknown criterion leaves PiMese as it was and still reports success.
        return true;
    }
}

// Layers are added from the inside outward: position 1 is the internal surface, and the
// ventilation markers refer to layers added earlier.
void modVTI::VtiAddStrato(const QString& codMateriale, double spessore, double conduttivita, double permeanza50,
                          double massaVol, int maggiorazione, long codFamiglia, double capacitaTerm, int numeroStrato) {
    vettoriPuliti();
    VtiDatiStruttura& s = m_struttura;
    // Made in place: a layer is large (its monthly values).
    clsVtiStrato& l = m_strati.emplace_back();
    l.NumeroStrato = numeroStrato;
    l.CasoPartic = VtiCasoParticolare(codMateriale);
    const int caso = l.CasoPartic;
    // A zero conductivity is taken as 1, so the divisions below stay finite.
    if (conduttivita == 0) conduttivita = 1;
    // The negated test also turns a NaN thickness into none.
    if (!(spessore > 0)) spessore = 0; // a negative thickness counts as none
    // The thickness is given in mm and stored in µm as an integer. Example: 12.5 mm becomes 12500;
    // d below is then 0.0125 m.
    l.Spessore6 = static_cast<std::int64_t>(interoPari(spessore * 1000.0));
    // A zero factor is taken as 1. The same factor multiplies the thickness to give the equivalent
    // air thickness, and divides the permeability.
    const double mu = permeanza50 == 0 ? 1.0 : permeanza50;
    l.Permeabilita = 2e-10 / mu;
    l.Conduttivita = conduttivita;
    l.Maggiorazione = maggiorazione;
    l.MassaVol = massaVol;
    l.CapacitaTerm = capacitaTerm;
    // Uses the thickness as given, not the rounded µm value.
    l.Qamm = 20.0 * massaVol * spessore / 1000.0;

    const double d = static_cast<double>(l.Spessore6) / 1e6; // m
    // A layer without thickness contributes nothing and gets neutral conductivities.
    if (l.Spessore6 == 0) {
        l.SpessoreEq = 0;
        l.ResTerm = 0;
        l.Conduttivita = 1;
        l.ConduttivitaCP = 1;
    } else if (caso == 0) {
        // Example: 0.2 m with conductivity 0.5 gives 0.4 m²K/W; with a factor of 10 the equivalent
        // thickness is 2 m.
        l.ResTerm = d / l.Conduttivita;
        l.SpessoreEq = d * mu;
    } else if (caso == 7) {
        l.ResTerm = 0;
        l.SpessoreEq = 0;
    } else if (caso >= 1 && caso <= 3) {
        // The resistance comes from VtiIntercapedini, and the conductivity is derived back from
        // it, so later products by thickness reproduce that resistance.
        l.ResTerm = VtiIntercapedini(caso, l.Spessore6);
        l.Conduttivita = d / l.ResTerm;
        l.ConduttivitaCP = l.Conduttivita;
        l.SpessoreEq = 0.01;
    } else if (ventilatoDebole(caso)) {
        const double r = VtiIntercapedini(caso, l.Spessore6);
        l.Conduttivita = d / r;
        // Half of the resistance counts in the steady sets; doubling the periodic conductivity
        // makes d/ConduttivitaCP equal that half as well.
        l.ConduttivitaCP = 2.0 * l.Conduttivita;
        l.ResTerm = r / 2.0;
        l.SpessoreEq = 0;
    }
    // The markers are updated only at the end of this function, so this test sees earlier layers
    // only: every layer beyond a ventilated one adds no vapour resistance.
    if (s.StratoVentDebole != 0 || s.StratoVentForte != 0) l.SpessoreEq = 0;

    // The energy set removes the material's increase and applies the job's share of it; one
    // factor for every layer, air layers included.
    const double k = VtiMaggCond(l.Conduttivita, l.Maggiorazione, m_mensili.Magg_Isolanti, m_mensili.Magg_NonIsolanti);
    l.ConduttivitaCCR = l.Conduttivita * k;
    l.ConduttivitaCCRCP = l.ConduttivitaCP * k;

    // Beyond a strongly ventilated layer no layer adds resistance in any set.
    if (s.StratoVentForte != 0) {
        l.ResTerm = 0;
        l.ResTermFEN = 0;
        l.ResTermPOT = 0;
        l.ResTermCCR = 0;
    } else {
        l.ResTermFEN = l.ResTerm;
        l.ResTermPOT = l.ResTerm;
        l.ResTermCCR = l.ResTerm / k;
    }
    // riduzioneVentilata rescales from these saved values, so repeated scaling never compounds.
    l.ResTermOriginal = l.ResTerm;
    l.ResTermFENOriginal = l.ResTermFEN;
    l.ResTermPOTOriginal = l.ResTermPOT;
    l.ResTermCCROriginal = l.ResTermCCR;

    // Periodic matrix. Layers outside a strongly ventilated air layer are not part of the
    // chain, so their missing data do not matter.
    if (l.Spessore6 == 0) {
        l.Zeta = VtiMatriceIdentita();
    } else if (caso != 0) {
        l.Zeta = VtiMatriceResistenza(l.ConduttivitaCP != 0 ? d / l.ConduttivitaCP : 0.0);
    } else if (l.MassaVol * l.CapacitaTerm == 0) {
        l.Zeta = VtiMatriceIdentita();
        if (s.StratoVentForte == 0) m_periodicaMancante = true;
    } else {
        l.Zeta = VtiMatriceOmogeneo(d, l.Conduttivita, l.MassaVol, l.CapacitaTerm);
    }

    // The 1-based number of the layer just added, used for the markers below.
    const int numero = static_cast<int>(m_strati.size());
    const double massa = massaVol * spessore / 1000.0;
    s.MassaAreica += massa;
    if (codFamiglia != 5) s.MassaNoInt += massa;
    s.SpessoreTot6 += l.Spessore6;
    s.SdTot += l.SpessoreEq;
    // Total permeance from the total equivalent thickness; 0 when nothing has vapour resistance.
    s.Permeanza = s.SdTot != 0 ? 2e-10 / s.SdTot * 1e12 : 0.0;
    // StratiInt records the first layer with case 4 to 7; distInt ends the vapour chain at that
    // layer's last position.
    if (s.StratiInt == 0 && caso >= 4 && caso <= 7) s.StratiInt = numero;
    if (s.StratoVentForte == 0 && caso == 7) s.StratoVentForte = numero;
    if (ventilatoDebole(caso) && s.StratoVentDebole == 0) s.StratoVentDebole = numero;
    if (s.CasoMax < caso) s.CasoMax = caso;
}

// --- Calculation ----------------------------------------------------------------------------

void modVTI::azzeraUscite(VtiTreU& u, double& spessore, double& massa, double& permeanza) {
    // Outputs are zeroed and the result marked not computed first, so an early return leaves zeros
    // behind.
    vettoriPuliti();
    m_calcolata = false;
    u = {};
    spessore = 0;
    massa = 0;
    permeanza = 0;
}

void modVTI::leggiUscite(VtiTreU& u, double& spessore, double& massa, double& permeanza) const {
    const VtiDatiStruttura& s = m_struttura;
    // Total thickness in metres from the µm counter.
    spessore = static_cast<double>(s.SpessoreTot6) / 1e6;
    massa = s.MassaAreica;
    permeanza = s.Permeanza;
    // Each U is the inverse of its total resistance; a zero total leaves that U at 0. A NaN
    // RtotCcr is not zero, so it yields a NaN energy U.
    if (s.RtotVti != 0) u.igrometrica = 1.0 / s.RtotVti;
    if (s.RtotPot != 0) u.potenza = 1.0 / s.RtotPot;
    if (s.RtotCcr != 0) u.energia = 1.0 / s.RtotCcr;
}

bool modVTI::VtiCalcolo(VtiTreU& u, double& spessore, double& massa, double& permeanza,
                        double& qamm) {
    azzeraUscite(u, spessore, massa, permeanza);
    VtiDatiStruttura& s = m_struttura;
    // The first (inner) layer must be a plain material; otherwise only the wind resistance is
    // settled, and qamm is left untouched.
    if (m_strati.empty() || m_strati.front().CasoPartic != 0) {
        rseDalVento();
        return false;
    }
    // Without a ventilated layer every layer belongs to the vapour chain.
    if (s.StratiInt == 0) s.StratiInt = static_cast<int>(m_strati.size());
    // The order matters: positions and the external resistances come first, then the totals,
    // temperatures and saturations. pressione needs the clamped pressures from tempMese,
    // calcolaGcMa reads the periods of pressione, and trasmPeriodica needs RtotCcr.
    distInt();
    riduzioneVentilata();
    tempMese();
    pressione();
    qamm = calcolaGcMa();
    trasmPeriodica();

    leggiUscite(u, spessore, massa, permeanza);
    m_calcolata = true;
    return true;
}

bool modVTI::VtiCalcoloSenzaClima(VtiTreU& u, double& spessore, double& massa, double& permeanza) {
    azzeraUscite(u, spessore, massa, permeanza);
    VtiDatiStruttura& s = m_struttura;
    // Set only for this call, so rseDalVento stores NaN for the wind-based resistance instead of
    // using the climate.
    m_senzaClima = true;
    const bool calcolabile = !m_strati.empty() && m_strati.front().CasoPartic == 0;
    if (calcolabile) {
        if (s.StratiInt == 0) s.StratiInt = static_cast<int>(m_strati.size());
        distInt();
        riduzioneVentilata();
        trasmPeriodica();
    } else {
        rseDalVento();
    }
    // Unlike VtiCalcolo, this path never marks the result as computed.
    m_senzaClima = false;
    if (!calcolabile) return false;
    leggiUscite(u, spessore, massa, permeanza);
    return true;
}

// Places calculation positions every 10 mm through each layer, plus the internal surface as
// position 1; the cumulative distances feed the temperature interpolation and Glaser's method.
void modVTI::distInt() {
    VtiDatiStruttura& s = m_struttura;
    m_posizioni.clear();
    s.PosizFine = 0;
    m_posizioni.emplace_back(); // position 1: the internal surface

    const int n = static_cast<int>(m_strati.size());
    for (int k = 1; k <= n; ++k) {
        const clsVtiStrato& l = m_strati[static_cast<std::size_t>(k - 1)];
        const std::int64_t w = l.Spessore6;
        if (w <= 0) {
            // A layer without thickness has no resistance and no vapour resistance: it gets
            // no position of its own (its faces coincide with the previous position).
            if (k == s.StratiInt && s.PosizFine == 0) s.PosizFine = static_cast<std::int64_t>(m_posizioni.size());
            continue;
        }
        // Recovers the thickness factor from the permeability set in VtiAddStrato.
        const double mu = 2e-10 / l.Permeabilita;
        std::int64_t b = 0;
        for (;;) {
            double f = 0.01;
            double distInStrato = 0;
            // Example: a 25 mm layer (25000 µm) gives positions at 0.01, 0.02 and 0.025 m; the
            // last step is 5 mm. A 20 mm layer ends at exactly 0.02 m with a full 10 mm step.
            const bool ultima = b + 10000 >= w;
            if (ultima) {
                distInStrato = static_cast<double>(w) / 1e6;
                const std::int64_t resto = w % 10000;
                f = resto == 0 ? 0.01 : static_cast<double>(resto) / 1e6;
            } else {
                b += 10000;
                distInStrato = static_cast<double>(b) / 1e6;
            }
            const double distIntPrec = m_posizioni.back().DistInt;
            const double distIntEqPrec = m_posizioni.back().DistIntEq;
            // Made in place: a position is large (its monthly pressures).
            clsVtiPosiz& p = m_posizioni.emplace_back();
            p.DistInStrato = distInStrato;
            p.StratoLeft = k;
            // DistInt accumulates real metres. DistIntEq accumulates equivalent air thickness:
            // step times factor for plain layers, 0.01 per step for cases 1 to 3, nothing for the
            // others.
            p.DistInt = distIntPrec + f;
            p.DistIntEq = distIntEqPrec;
            if (l.CasoPartic == 0) p.DistIntEq += f * mu;
            else if (l.CasoPartic >= 1 && l.CasoPartic <= 3) p.DistIntEq += 0.01;
            // PosizFine is the 1-based number of the last position of layer StratiInt, the end of
            // the vapour chain.
            if (ultima && k == s.StratiInt && s.PosizFine == 0) s.PosizFine = static_cast<std::int64_t>(m_posizioni.size());
            if (ultima) break;
        }
    }
    // If the chain's end was not met, it is the last position.
    if (s.PosizFine == 0) s.PosizFine = static_cast<std::int64_t>(m_posizioni.size());

    // External surface resistances: under a strongly ventilated air layer every set takes the
    // internal value; the energy set computes its own from the wind where it was left open.
    if (s.StratoVentForte != 0) {
        // Because RseCcr becomes RsiCcr here, a value of -1 is replaced before rseDalVento, so no
        // wind value is computed in this case.
        s.RseVti = s.RsiVti;
        s.RsePot = s.RsiPot;
        s.RseCcr = s.RsiCcr;
    }
    rseDalVento();
    // The settled values are saved, so riduzioneVentilata can scale the power and energy sets from
    // them.
    s.RseCcrOrig = s.RseCcr;
    s.RsePotOrig = s.RsePot;
}

void modVTI::riduzioneVentilata() {
    VtiDatiStruttura& s = m_struttura;
    if (s.StratoVentDebole != 0) {
        // StratoVentDebole is 1-based, so as a 0-based index it names the first layer outside the
        // weakly ventilated one.
        const auto primo = static_cast<std::size_t>(s.StratoVentDebole); // first layer outside it (0-based)
        double somma = 0;
        double sommaCcr = 0;
        for (std::size_t i = primo; i < m_strati.size(); ++i) {
            somma += m_strati[i].ResTermOriginal;
            sommaCcr += m_strati[i].ResTermCCROriginal;
        }
        // The hygrothermal set scales the external resistance it actually uses (the one settled
        // after the ventilation test), as the other two sets do.
        const double rseVti = s.RseVti;
        // When the outside resistance plus the outer layers exceed 0.15, all of them are scaled so
        // that together they make exactly 0.15. Example: 0.04 + 0.26 = 0.30 gives g 0.5, so Rse
        // becomes 0.02 and the layers are halved.
        if (rseVti + somma > 0.15) {
            const double g = 0.15 / (rseVti + somma);
            for (std::size_t i = primo; i < m_strati.size(); ++i) m_strati[i].ResTerm = g * m_strati[i].ResTermOriginal;
            s.RseVti = rseVti * g;
        }
        if (s.RsePot + somma > 0.15) {
            const double h = 0.15 / (s.RsePot + somma);
            for (std::size_t i = primo; i < m_strati.size(); ++i)
                m_strati[i].ResTermPOT = h * m_strati[i].ResTermPOTOriginal;
            s.RsePot = s.RsePotOrig * h;
        }
        if (!std::isfinite(s.RseCcr)) {
            // The energy set's outside resistance is not known: nor is the share of the layers.
            for (std::size_t i = primo; i < m_strati.size(); ++i) m_strati[i].ResTermCCR = nonCalcolato;
        } else if (s.RseCcr + sommaCcr > 0.15) {
            const double l = 0.15 / (s.RseCcr + sommaCcr);
            for (std::size_t i = primo; i < m_strati.size(); ++i)
                m_strati[i].ResTermCCR = l * m_strati[i].ResTermCCROriginal;
            s.RseCcr = s.RseCcrOrig * l;
        }
    }
    // The totals are summed with or without ventilation; a NaN share or RseCcr makes RtotCcr NaN.
    s.RtotVti = s.RsiVti + s.RseVti;
    s.RtotPot = s.RsiPot + s.RsePot;
    s.RtotCcr = s.RsiCcr + s.RseCcr;
    for (const clsVtiStrato& l : m_strati) {
        s.RtotVti += l.ResTerm;
        s.RtotPot += l.ResTermPOT;
        s.RtotCcr += l.ResTermCCR;
    }
}

// Computes each month's temperature at every layer face and position and the saturation pressures
// there. It also computes the surface temperature factors and clamps the monthly vapour pressures.
// It returns false when a division was reported; VtiCalcolo does not test the result.
bool modVTI::tempMese() {
    VtiDatiMensili& c = m_mensili;
    const VtiDatiStruttura& s = m_struttura;
    bool completo = true;
    bool flussoValido = true;
    // With no total resistance the flux is taken as zero, so every face sits at the inside
    // temperature.
    if (s.RtotVti == 0) {
        segnalaDivisione(QStringLiteral("VtiTempMese"));
        flussoValido = false;
        completo = false;
    }
    bool umiditaValida = true;
    if (c.UmiditaRelAmm == 0) {
        segnalaDivisione(QStringLiteral("VtiTempMese"));
        umiditaValida = false;
        completo = false;
    }

    const std::size_t n = m_strati.size();
    // The saturation pressures also by month, for Glaser's method (see pressione).
    const std::size_t dim = m_posizioni.size() + 1;
    m_glaser.SatMesi.resize(12 * dim);
    for (std::size_t i = 0; i < 12; ++i) {
        double* satMese = m_glaser.SatMesi.data() + i * dim;
        // Temperatura of a layer is the temperature at its inner face: the inside temperature plus
        // each resistance met so far times the flux. Example: Ti 20, Te 0, Rtot 2, Rsi 0.13 give q
        // −10 and an internal surface at 18.7 °C.
        const double q = flussoValido ? (c.TeMese[i] - c.TiMese[i]) / s.RtotVti : 0.0;
        double theta = c.TiMese[i];
        double r = s.RsiVti;
        for (clsVtiStrato& l : m_strati) {
            theta += r * q;
            l.Temperatura[i] = theta;
            r = l.ResTerm;
        }
        // The outer surface: the last layer's resistance added to its inner face.
        m_tseMese[i] = theta + r * q;

        double thetaPos = 0;
        for (std::size_t j = 0; j < m_posizioni.size(); ++j) {
            clsVtiPosiz& p = m_posizioni[j];
            if (j == 0) {
                thetaPos = m_strati.front().Temperatura[i];
            } else {
                const auto sinistro = static_cast<std::size_t>(p.StratoLeft - 1);
                const clsVtiStrato& l = m_strati[sinistro];
                const double esterno = sinistro + 1 < n ? m_strati[sinistro + 1].Temperatura[i] : m_tseMese[i];
                // A position is interpolated linearly between its layer's inner face and the next
                // face by its distance into the layer. distInt never assigns a position to a layer
                // without thickness, and the guard would keep the previous value anyway.
                if (l.Spessore6 >= 1)
                    thetaPos = l.Temperatura[i] + (esterno - l.Temperatura[i]) * p.DistInStrato * 1e6 /
                                                      static_cast<double>(l.Spessore6);
            }
            p.PressioneSat[i] = PressSaturazione(thetaPos);
            satMese[j + 1] = p.PressioneSat[i];
        }

        // The surface factors cover only the first seven months and skip a month where inside and
        // outside are equal.
        if (i < 7) {
            c.FRsiMin[i] = 0;
            if (c.TeMese[i] != c.TiMese[i]) {
                const double thetaSi = m_strati.front().Temperatura[i];
                c.FRsi[i] = (thetaSi - c.TeMese[i]) / (c.TiMese[i] - c.TeMese[i]);
                c.FRsiComp = std::min(c.FRsiComp, c.FRsi[i]);
                if (umiditaValida) {
                    // Example: an inside pressure of 1400 Pa with an admissible humidity of 80
                    // requires a saturation pressure of 1750 Pa at the surface.
                    const double psatMin = c.PiMese[i] / static_cast<double>(c.UmiditaRelAmm) * 100.0;
                    c.TsiMin[i] = TempSaturazione(psatMin);
                    c.FRsiMin[i] = (c.TsiMin[i] - c.TeMese[i]) / (c.TiMese[i] - c.TeMese[i]);
                    // The month needing the highest factor becomes the critical month; on equal
                    // values the earlier month is kept.
                    if (c.FRsiMin[i] > c.FRsiMax) {
                        c.FRsiMax = c.FRsiMin[i];
                        c.MeseCritico = static_cast<int>(i);
                    }
                }
            }
        }
        // The inside pressure may not exceed saturation at the internal surface or in the room,
        // and the outside pressure may not exceed outside saturation or that at the last position.
        // pressione and the reports use these clamped values.
        c.PiMese[i] = std::min({c.PiMese[i], m_posizioni.front().PressioneSat[i], c.PsatTiMese[i]});
        c.PeMese[i] = std::min({c.PeMese[i], c.PsatTeMese[i], m_posizioni.back().PressioneSat[i]});
    }
    return completo;
}

// Glaser's method runs on the plain arrays of m_glaser, indexed by position (1-based, element
// 0 unused): the month's saturation pressures, the vapour pressures, the condensate and the
// period's rates. Each period's state is copied into its record when the period ends, and each
// position's vapour pressure into the position when the month ends.

void modVTI::press12(int mese, int inizio, int fine) {
    // Between positions inizio and fine, draws the vapour pressure as straight segments toward the
    // target, which is the outside pressure at the chain's end and saturation elsewhere. Each
    // segment takes the lowest slope to any position, so no position ends above its saturation.
    const auto fineVapore = static_cast<int>(m_struttura.PosizFine);
    const double pe = m_mensili.PeMese[static_cast<std::size_t>(mese)];
    const double* eq = m_glaser.Eq.data();
    // The month's row of saturation pressures written by tempMese.
    const double* sat = m_glaser.SatMesi.data() + static_cast<std::size_t>(mese) * m_glaser.Eq.size(); // the month's row
    double* p = m_glaser.P.data();
    double* der = m_glaser.Der.data();
    // The slope of the vapour pressure from j to k toward the given target.
    auto pendenza = [eq, p](int j, int k, double obiettivo) {
        double divisore = eq[k] - eq[j];
        // A zero equivalent distance is widened to avoid a division by zero.
        if (divisore == 0) divisore = 1e-6;
        return (obiettivo - p[j]) / divisore;
    };
    auto obiettivo = [&](int k) { return k == fineVapore ? pe : sat[k]; };
    int j = inizio;
    while (j < fine) {
        double a = pendenza(j, fine, obiettivo(fine));
        int migliore = fine;
        for (int i = j + 1; i <= fine; ++i) {
            const double b = pendenza(j, i, sat[i]);
            // Only a strictly lower slope replaces the candidate; an equal slope does not split
            // the stretch.
            if (a > b) {
                migliore = i;
                a = b;
            }
        }
        const double pendenzaTratto = pendenza(j, migliore, obiettivo(migliore));
        const double pj = p[j];
        const double eqj = eq[j];
        for (int i = j + 1; i <= migliore; ++i) {
            p[i] = pj + pendenzaTratto * (eq[i] - eqj);
            der[i] = 0;
        }
        // A touching point before the chain's end is marked −1 as a condensation plane for
        // derivata.
        if (migliore < fineVapore) der[migliore] = -1;
        j = migliore;
    }
}

// Planes that already hold condensate are kept at saturation, so the chain is solved piece by
// piece between them, from the internal surface to the chain's end.
void modVTI::iterCondensa(int mese) {
    const auto fineVapore = static_cast<int>(m_struttura.PosizFine);
    const double* cond = m_glaser.Cond.data();
    int inizio = 1;
    for (;;) {
        int fine = fineVapore;
        for (int i = inizio + 1; i <= fineVapore; ++i) {
            if (cond[i] > 0) {
                fine = i;
                break;
            }
        }
        press12(mese, inizio, fine);
        if (fine >= fineVapore) break;
        inizio = fine;
    }
}

// For each plane marked −1, the condensation rate is the permeability times (outgoing gradient −
// incoming gradient). It is positive when vapour accumulates and negative when it evaporates, per
// day. The internal surface and the chain's end are never rated.
void modVTI::derivata(int mese) {
    const auto fineVapore = static_cast<int>(m_struttura.PosizFine);
    const double pe = m_mensili.PeMese[static_cast<std::size_t>(mese)];
    const double* eq = m_glaser.Eq.data();
    const double* p = m_glaser.P.data();
    const double* cond = m_glaser.Cond.data();
    double* der = m_glaser.Der.data();
    for (int i = 2; i <= fineVapore - 1; ++i) {
        if (der[i] != -1) continue;
        double fuori = eq[i + 1] - eq[i];
        if (fuori == 0) fuori = 1e-6;
        const double uscente = ((i + 1 == fineVapore ? pe : p[i + 1]) - p[i]) / fuori;
        double dentro = eq[i] - eq[i - 1];
        if (dentro == 0) dentro = 1e-6;
        const double entrante = (p[i] - p[i - 1]) / dentro;
        double tasso = permeabilitaAriaGiorno * (uscente - entrante);
        // A plane without condensate cannot evaporate.
        if (tasso < 0 && cond[i] <= 0) tasso = 0;
        der[i] = tasso;
    }
}

// Finds the plane that dries first, at condensate divided by evaporation rate days. If that falls
// at or after day 30 of the month, the period runs to day 30 and 0 is returned. Example: from day
// 10, 0.02 at −0.002 per day dries in 10 days, so the period ends on day 20.
int modVTI::fineCond(clsVtiMese& periodo) const {
    const auto fineVapore = static_cast<int>(m_struttura.PosizFine);
    const double* cond = m_glaser.Cond.data();
    const double* der = m_glaser.Der.data();
    double giorni = 30;
    int piano = 0;
    for (int i = 1; i <= fineVapore; ++i) {
        if (der[i] < 0) {
            const double asciuga = cond[i] / -der[i];
            if (asciuga < giorni) {
                giorni = asciuga;
                piano = i;
            }
        }
    }
    if (giorni + periodo.Day_Begin >= 30) {
        periodo.Day_End = 30;
        return 0;
    }
    periodo.Day_End = static_cast<float>(periodo.Day_Begin + giorni);
    return piano;
}

// Moves each period's position buffer to a reserve before clearing; pressione takes buffers from
// it.
void modVTI::riponiPeriodi() {
    // The records' storage is kept for the next structure's periods.
    for (clsVtiMese& p : m_periodi)
        if (p.PosD.capacity() > 0) m_riservaPosD.push_back(std::move(p.PosD));
    m_periodi.clear();
}

// Runs Glaser's method month by month from October. The condensate in cond carries over from month
// to month, and a month is split into periods wherever a plane dries.
void modVTI::pressione() {
    const VtiDatiMensili& c = m_mensili;
    const auto fineVapore = static_cast<int>(m_struttura.PosizFine);
    const int numero = static_cast<int>(m_posizioni.size());
    riponiPeriodi();
    m_periodi.reserve(16);
    const auto dim = static_cast<std::size_t>(numero) + 1;
    m_glaser.Eq.resize(dim);
    m_glaser.P.resize(dim);
    // press12 rates every position from 2 to fineVapore in every period; the others keep 0.
    m_glaser.Der.assign(dim, 0.0);
    m_glaser.Cond.assign(dim, 0.0);
    double* eq = m_glaser.Eq.data();
    double* p = m_glaser.P.data();
    double* der = m_glaser.Der.data();
    double* cond = m_glaser.Cond.data();
    for (int j = 1; j <= numero; ++j) eq[j] = pos(j).DistIntEq;
    for (int mese = 0; mese < 12; ++mese) {
        const auto m = static_cast<std::size_t>(mese);
        p[1] = c.PiMese[m];
        float inizio = 0;
        for (;;) {
            clsVtiMese periodo;
            periodo.Mese = mese;
            periodo.Day_Begin = inizio;
            periodo.Day_End = 30;
            iterCondensa(mese);
            derivata(mese);
            const int piano = fineCond(periodo);
            // Positions beyond the vapour chain take the outside pressure.
            for (int j = fineVapore + 1; j <= numero; ++j) p[j] = c.PeMese[m];

            if (!m_riservaPosD.empty()) {
                periodo.PosD = std::move(m_riservaPosD.back());
                m_riservaPosD.pop_back();
            }
            periodo.PosD.resize(static_cast<std::size_t>(numero));
            const double durata = static_cast<double>(periodo.Day_End) - static_cast<double>(periodo.Day_Begin);
            double somma = 0;
            for (int j = 1; j <= numero; ++j) {
                double& condensa = cond[j];
                // Each position gains its rate times the period's length in days.
                condensa += durata * der[j];
                // Rounding residues of a plane that has just dried are no condensate.
                if (condensa < 1e-12) condensa = 0;
                // The plane that dried is set to exactly 0, so iterCondensa no longer splits the
                // chain there in the next period.
                if (j == piano) condensa = 0;
                periodo.PosD[static_cast<std::size_t>(j - 1)] = {condensa, der[j], p[j]};
                somma += condensa;
            }
            periodo.MaPer = static_cast<float>(somma);
            const float fine = periodo.Day_End;
            m_periodi.push_back(std::move(periodo));
            // A new period starts on the drying day only while at most 99 periods exist, counted
            // over the whole year.
            if (piano >= 1 && m_periodi.size() <= 99) {
                inizio = fine;
                continue;
            }
            break;
        }
        // Each position keeps the pressure of the month's last period.
        for (int j = 1; j <= numero; ++j) pos(j).Pressione[m] = p[j];
    }
}

// Derives the condensate changes by period and by month, the peak, each layer's face pressures and
// condensate at the peak, and returns the smallest admissible amount among the wet layers divided
// by 1000.
double modVTI::calcolaGcMa() {
    VtiDatiMensili& c = m_mensili;
    c.MaMax = 0;
    c.MeseMaMax = 3;
    c.MaMese.fill(0);
    c.NumPeriodiMese.fill(0);
    int periodoMax = -1;
    for (std::size_t k = 0; k < m_periodi.size(); ++k) {
        clsVtiMese& p = m_periodi[k]; // MaPer summed by pressione
        // The change is the total minus the previous period's total; the first period starts from
        // no condensate.
        p.GcPer = k == 0 ? p.MaPer : p.MaPer - m_periodi[k - 1].MaPer;
        if (p.MaPer > c.MaMax) {
            c.MaMax = p.MaPer;
            c.MeseMaMax = p.Mese;
            periodoMax = static_cast<int>(k);
        }
        // Later periods of a month overwrite earlier ones, so MaMese holds the total at the end of
        // each month.
        c.MaMese[static_cast<std::size_t>(p.Mese)] = p.MaPer;
        ++c.NumPeriodiMese[static_cast<std::size_t>(p.Mese)];
    }
    if (c.MaMax == 0) c.MeseMaMax = 3;
    c.GcMese[0] = c.MaMese[0];
    for (std::size_t i = 1; i < 12; ++i) c.GcMese[i] = c.MaMese[i] - c.MaMese[i - 1];
    // With no condensate the peak period is the first one of month index 3, found as a 1-based
    // number; 0 from VtiPeriodoMese gives −1 and skips the sums.
    if (periodoMax < 0) periodoMax = VtiPeriodoMese(c.MeseMaMax) - 1;

    std::vector<bool> conPosizione(m_strati.size(), false);
    for (clsVtiStrato& l : m_strati) l.Condensa = 0;
    for (std::size_t j = 0; j < m_posizioni.size(); ++j) {
        const clsVtiPosiz& p = m_posizioni[j];
        const auto sinistro = static_cast<std::size_t>(p.StratoLeft - 1);
        clsVtiStrato& l = m_strati[sinistro];
        conPosizione[sinistro] = true;
        // The layer's outer face: its last position.
        if (j + 1 == m_posizioni.size() || m_posizioni[j + 1].StratoLeft != p.StratoLeft) {
            l.PresStra = p.Pressione;
            l.PresSatStra = p.PressioneSat;
        }
        if (periodoMax >= 0) l.Condensa += m_periodi[static_cast<std::size_t>(periodoMax)].PosD[j].Condensa;
    }
    // A layer without thickness has its outer face where the previous layer ends.
    for (std::size_t k = 1; k < m_strati.size(); ++k) {
        if (conPosizione[k]) continue;
        m_strati[k].PresStra = m_strati[k - 1].PresStra;
        m_strati[k].PresSatStra = m_strati[k - 1].PresSatStra;
    }

    // 100 when no layer holds condensate, so 0.1 is returned.
    double ammissibile = 100;
    for (const clsVtiStrato& l : m_strati)
        if (l.Condensa > 0) ammissibile = std::min(ammissibile, l.Qamm);
    return ammissibile / 1000.0;
}

// Multiplies the periodic matrices from the outer surface resistance through the layers inward to
// the inner surface resistance, and derives the periodic transmittance, attenuation and time shift
// from the product.
void modVTI::trasmPeriodica() {
    VtiDatiStruttura& s = m_struttura;
    s.Yie = nonCalcolato;
    s.FattoreAttenuazione = nonCalcolato;
    s.Sfasamento = nonCalcolato;
    s.TrasmPeriodicaCalcolata = false;
    if (m_periodicaMancante || !std::isfinite(s.RseCcr)) return;

    // Under strong ventilation only the layers inside it (StratoVentForte − 1 of them) form the
    // chain; with n 0 the loop does not run.
    const std::size_t n = s.StratoVentForte != 0 ? static_cast<std::size_t>(s.StratoVentForte - 1) : m_strati.size();
    VtiMatrice z = VtiMatriceResistenza(s.RseCcr);
    for (std::size_t k = n; k >= 1; --k) z = VtiProdMatrici(z, m_strati[k - 1].Zeta);
    z = VtiProdMatrici(z, VtiMatriceResistenza(s.RsiCcr));
    if (z[1] == 0 && z[5] == 0) return;
    const VtiRisultatoPeriodico r = VtiTrasmPeriodicaDaMatrice(z);
    s.Yie = r.Yie;
    // The attenuation factor is the periodic transmittance times the total energy resistance, that
    // is divided by the steady U.
    s.FattoreAttenuazione = r.Yie * s.RtotCcr;
    s.Sfasamento = r.Sfasamento;
    s.TrasmPeriodicaCalcolata = true;
}

// --- Readers --------------------------------------------------------------------------------

std::optional<clsVtiStrato> modVTI::VtiDatiStrato(int numeroStrato, VtiDatiStruttura& struttura, int& elemento) const {
    const int n = static_cast<int>(m_strati.size());
    const bool numerati = std::any_of(m_strati.begin(), m_strati.end(), [](const clsVtiStrato& l) { return l.NumeroStrato > 0; });
    int e = 0;
    if (numerati) {
        for (int k = 0; k < n && e == 0; ++k)
            if (m_strati[static_cast<std::size_t>(k)].NumeroStrato == numeroStrato) e = k + 1;
    } else {
        e = m_struttura.TipoStr == QLatin1String("S") ? n - numeroStrato + 1 : numeroStrato;
    }
    struttura = m_struttura;
    if (e < 1 || e > n) {
        elemento = 0;
        return std::nullopt;
    }
    elemento = e;
    return m_strati[static_cast<std::size_t>(e - 1)];
}

QString modVTI::VtiNomeMese(int mese) {
    // Texts of static data: a copy allocates nothing (this runs for every structure).
    static const QString nomi[12] = {QStringLiteral("OTTOBRE"), QStringLiteral("NOVEMBRE"), QStringLiteral("DICEMBRE"),
                                     QStringLiteral("GENNAIO"), QStringLiteral("FEBBRAIO"), QStringLiteral("MARZO"),
                                     QStringLiteral("APRILE"),  QStringLiteral("MAGGIO"),   QStringLiteral("GIUGNO"),
                                     QStringLiteral("LUGLIO"),  QStringLiteral("AGOSTO"),   QStringLiteral("SETTEMBRE")};
    // Index 0 is October; an index out of range gives an empty text.
    if (mese < 0 || mese > 11) return QString();
    return nomi[mese];
}

bool modVTI::VtiDatiCond(double& fRsiMax, double& fRsiComp, QString& meseCritico, double& maMax, QString& meseMaMax,
                         double& margineMinimo, double& margineSuperficie) const {
    // The margins are saturation minus vapour pressure: the surface one over the first seven
    // months at the internal surface, the overall one over every position and month. A negative
    // value means pressure above saturation. Both are 0 without positions.
    const bool completa = VtiDatiCond(fRsiMax, fRsiComp, meseCritico, maMax, meseMaMax);
    margineMinimo = 0;
    margineSuperficie = 0;
    if (!m_posizioni.empty()) {
        double superficie = std::numeric_limits<double>::max();
        const clsVtiPosiz& primo = m_posizioni.front();
        for (std::size_t m = 0; m < 7; ++m) superficie = std::min(superficie, primo.PressioneSat[m] - primo.Pressione[m]);
        double minimo = superficie;
        for (const clsVtiPosiz& p : m_posizioni)
            for (std::size_t m = 0; m < 12; ++m) minimo = std::min(minimo, p.PressioneSat[m] - p.Pressione[m]);
        margineSuperficie = superficie;
        margineMinimo = minimo;
    }
    return completa;
}

bool modVTI::VtiDatiCond(double& fRsiMax, double& fRsiComp, QString& meseCritico, double& maMax, QString& meseMaMax) const {
    const VtiDatiMensili& c = m_mensili;
    fRsiMax = c.FRsiMax;
    fRsiComp = c.FRsiComp;
    meseCritico = VtiNomeMese(c.MeseCritico);
    maMax = c.MaMax;
    meseMaMax = VtiNomeMese(c.MeseMaMax);
    // True when nothing is left at the end of September, the engine's last month.
    return c.MaMese[11] <= 0;
}

// Returns one row per call for months 0 to 6; restart sets the counter to −1, so the next row is
// month 0. The counter stops at 7, so further calls keep returning false.
bool modVTI::VtiCondSup(VtiRiga& riga, bool restart) {
    riga.clear();
    if (restart) m_contatoreSup = -1;
    if (m_contatoreSup < 7) ++m_contatoreSup;
    if (m_contatoreSup > 6) return false;
    const auto m = static_cast<std::size_t>(m_contatoreSup);
    const VtiDatiMensili& c = m_mensili;
    riga.add(QStringLiteral("Mese"), VtiNomeMese(m_contatoreSup));
    riga.add(QStringLiteral("Tint"), c.TiMese[m]);
    riga.add(QStringLiteral("Test"), c.TeMese[m]);
    riga.add(QStringLiteral("Pint"), c.PiMese[m]);
    riga.add(QStringLiteral("Pest"), c.PeMese[m]);
    riga.add(QStringLiteral("Pamm"),
             c.UmiditaRelAmm != 0 ? QVariant(100.0 * c.PiMese[m] / static_cast<double>(c.UmiditaRelAmm)) : QVariant());
    riga.add(QStringLiteral("Tamm"), c.TsiMin[m]);
    riga.add(QStringLiteral("fRsi"), c.FRsiMin[m]);
    riga.add(QStringLiteral("AumUm"), c.AumentoUmid);
    return true;
}

// The 1-based number of the month's first period, or 0 when the month has none.
int modVTI::VtiPeriodoMese(int mese) const {
    for (std::size_t k = 0; k < m_periodi.size(); ++k)
        if (m_periodi[k].Mese == mese) return static_cast<int>(k) + 1;
    return 0;
}

double modVTI::VtiCondPer(int periodo) const {
    // Period 0 gives 0, which VtiDatiPeriodo uses as the amount before the first period.
    if (periodo < 1 || periodo > VtiNumPeriodi()) return 0;
    double somma = 0;
    for (const clsVtiPosCond& stato : m_periodi[static_cast<std::size_t>(periodo - 1)].PosD) somma += stato.Condensa;
    return somma * 1000.0;
}

int modVTI::VtiDatiPeriodo(int periodo, QString& etichetta, double& primoGiorno, double& ultimoGiorno,
                           double& condensaInizio, double& condensaFine) const {
    etichetta.clear();
    primoGiorno = 0;
    ultimoGiorno = 0;
    condensaInizio = 0;
    condensaFine = 0;
    if (periodo < 1 || periodo > VtiNumPeriodi()) return -1;
    const clsVtiMese& p = m_periodi[static_cast<std::size_t>(periodo - 1)];
    etichetta = VtiNomeMese(p.Mese);
    // A month split into periods gets its number within the month as a suffix. Example: if the
    // month's first period is 4, period 5 is labelled with 2.
    if (p.Day_End < 30 || p.Day_Begin > 0) {
        etichetta += QLatin1Char(' ') + QString::number(periodo - VtiPeriodoMese(p.Mese) + 1);
        primoGiorno = p.Day_Begin;
        ultimoGiorno = p.Day_End;
    }
    condensaInizio = VtiCondPer(periodo - 1);
    condensaFine = VtiCondPer(periodo);
    return p.Mese;
}

bool modVTI::VtiCondInt(VtiRiga& riga, bool restart) {
    riga.clear();
    // Walks periods 1 to N, one per call; the counter stops at N + 1, so further calls return
    // false.
    if (restart) m_contatoreInt = 0;
    if (m_contatoreInt <= VtiNumPeriodi()) ++m_contatoreInt;
    if (m_contatoreInt > VtiNumPeriodi()) return false;
    QString etichetta;
    double primo = 0;
    double ultimo = 0;
    double inizio = 0;
    double fine = 0;
    const auto m = static_cast<std::size_t>(VtiDatiPeriodo(m_contatoreInt, etichetta, primo, ultimo, inizio, fine));
    const VtiDatiMensili& c = m_mensili;
    const double differenza = fine - inizio;
    QString stato;
    if (differenza < 0) stato = QStringLiteral("Essicazione");
    else if (differenza > 0) stato = QStringLiteral("Condensa");
    else stato = fine == 0 ? QStringLiteral("Asciutto") : QStringLiteral("Condensa");
    riga.add(QStringLiteral("Mese"), etichetta);
    riga.add(QStringLiteral("Tint"), c.TiMese[m]);
    riga.add(QStringLiteral("Test"), c.TeMese[m]);
    riga.add(QStringLiteral("Uint"), 100.0 * c.PiMese[m] / c.PsatTiMese[m]);
    riga.add(QStringLiteral("Uest"), 100.0 * c.PeMese[m] / c.PsatTeMese[m]);
    riga.add(QStringLiteral("Gc"), differenza);
    riga.add(QStringLiteral("Ma"), fine);
    riga.add(QStringLiteral("Giorni"), ultimo - primo > 0 ? QVariant(ultimo - primo) : QVariant());
    riga.add(QStringLiteral("Stato"), stato);
    return true;
}

// Walks the positions of one period, one per call, with its own counter. The change compares with
// the previous period; period 1 compares with itself, so its change is 0.
bool modVTI::VtiDistCond(int periodo, VtiRiga& riga, bool restart) {
    riga.clear();
    if (restart) m_contatoreDist = 0;
    const int numero = static_cast<int>(m_posizioni.size());
    if (m_contatoreDist <= numero) ++m_contatoreDist;
    if (periodo < 1 || periodo > VtiNumPeriodi() || m_contatoreDist > numero) return false;
    const int j = m_contatoreDist;
    const auto ij = static_cast<std::size_t>(j - 1);
    const clsVtiMese& p = m_periodi[static_cast<std::size_t>(periodo - 1)];
    const double fine = p.PosD[ij].Condensa;
    const double inizio = periodo == 1 ? fine : m_periodi[static_cast<std::size_t>(periodo - 2)].PosD[ij].Condensa;
    riga.add(QStringLiteral("Punto"), j);
    riga.add(QStringLiteral("Dist"), pos(j).DistInt);
    riga.add(QStringLiteral("Gc"), (fine - inizio) * 1000.0);
    riga.add(QStringLiteral("Ma"), fine * 1000.0);
    riga.add(QStringLiteral("Pvap"), p.PosD[ij].Pressione);
    riga.add(QStringLiteral("Psat"), pos(j).PressioneSat[static_cast<std::size_t>(p.Mese)]);
    return true;
}

std::vector<double> modVTI::VtiGrafTemp(int mese) const {
    const std::size_t n = m_strati.size();
    // n + 5 points: room air twice, each layer's inner face, the outer surface and outside air
    // twice. All zero for a month out of range.
    std::vector<double> t(n + 5, 0.0);
    if (mese < 0 || mese > 11) return t;
    const auto m = static_cast<std::size_t>(mese);
    t[0] = m_mensili.TiMese[m];
    t[1] = m_mensili.TiMese[m];
    for (std::size_t k = 0; k < n; ++k) t[2 + k] = m_strati[k].Temperatura[m];
    t[n + 2] = m_tseMese[m];
    t[n + 3] = m_mensili.TeMese[m];
    t[n + 4] = m_mensili.TeMese[m];
    return t;
}

// Returns the period's profile in mm, with a 20 mm band of room air before and outside air after
// the positions.
VtiProfiloPressione modVTI::VtiGrafPress(int periodo) const {
    VtiProfiloPressione g;
    if (periodo < 1 || periodo > VtiNumPeriodi()) return g;
    const clsVtiMese& p = m_periodi[static_cast<std::size_t>(periodo - 1)];
    const auto m = static_cast<std::size_t>(p.Mese);
    const VtiDatiMensili& c = m_mensili;
    const std::size_t np = m_posizioni.size();
    g.Distanze.assign(np + 4, 0.0);
    g.Pressioni.assign(np + 4, 0.0);
    g.Saturazione.assign(np + 4, 0.0);
    g.Condensa.assign(np + 4, 0.0);
    g.Distanze[0] = -20;
    g.Distanze[1] = 0;
    g.Pressioni[0] = g.Pressioni[1] = c.PiMese[m];
    g.Saturazione[0] = g.Saturazione[1] = c.PsatTiMese[m];
    const int forte = m_struttura.StratoVentForte;
    for (std::size_t i = 0; i < np; ++i) {
        const clsVtiPosiz& pos = m_posizioni[i];
        const std::size_t e = i + 2;
        g.Distanze[e] = pos.DistInt * 1000.0;
        g.Pressioni[e] = p.PosD[i].Pressione;
        // From the strongly ventilated layer on, saturation is the outside value; the point before
        // also takes it, so the step is drawn at that layer's boundary.
        if (forte != 0 && pos.StratoLeft >= forte) {
            g.Saturazione[e - 1] = c.PsatTeMese[m];
            g.Saturazione[e] = c.PsatTeMese[m];
        } else {
            g.Saturazione[e] = pos.PressioneSat[m];
        }
        g.Condensa[e] = p.PosD[i].Condensa * 1000.0;
    }
    const double ultima = g.Distanze[np + 1];
    g.Distanze[np + 2] = ultima;
    g.Distanze[np + 3] = ultima + 20;
    g.Pressioni[np + 2] = g.Pressioni[np + 3] = c.PeMese[m];
    g.Saturazione[np + 2] = g.Saturazione[np + 3] = c.PsatTeMese[m];
    return g;
}

VtiScale modVTI::VtiScaleGrafici() const {
    const VtiDatiMensili& c = m_mensili;
    VtiScale s;
    s.MaMax = c.MaMax * 1000.0;
    double evaporazione = 0;
    // The strongest evaporation is the most negative monthly change, reported as a positive value
    // ×1000.
    for (double gc : c.GcMese) evaporazione = std::min(evaporazione, gc);
    s.EvapMax = -evaporazione * 1000.0;

    // Layer boundaries in mm, with a 20 mm band at each side.
    s.Confini = {-20.0f, 0.0f, 0.0f};
    float totale = 0;
    for (const clsVtiStrato& l : m_strati) {
        totale += static_cast<float>(static_cast<double>(l.Spessore6) / 1000.0);
        s.Confini.push_back(totale);
    }
    s.Confini.push_back(totale);
    s.Confini.push_back(totale + 20.0f);

    const double basso = c.TMinGrafico;
    const double alto = c.TMaxGrafico;
    if (basso > -5 && alto <= 30) {
        s.TMin = -5;
        s.TMax = 30;
    } else if (basso > -25 && alto <= 35) {
        s.TMin = -25;
        s.TMax = 35;
    } else {
        // Integer division truncates toward zero. Example: −31.4 rounds to −31, giving 5·(−6) − 5
        // = −35; 38 gives 5·7 + 5 = 40.
        const auto l = static_cast<long long>(ArrotondaPari(basso));
        const auto h = static_cast<long long>(ArrotondaPari(alto));
        s.TMin = static_cast<double>(5 * (l / 5) - 5);
        s.TMax = static_cast<double>(5 * (h / 5) + 5);
    }
    const double p = c.PMaxGrafico;
    if (p <= 3500) s.PMax = 3500;
    else if (p <= 6000) s.PMax = 6000;
    else s.PMax = static_cast<double>(100 * (static_cast<long long>(ArrotondaPari(p)) / 100) + 100);
    return s;
}

// Rows are temperature, vapour pressure and saturation; column −1 is room air, 0 the internal
// surface, k the boundary between layers k and k+1, n the outer surface and n+1 outside air.
VtiTabellaMensile modVTI::VtiTabMensile() const {
    const int n = static_cast<int>(m_strati.size());
    VtiTabellaMensile t(n);
    if (m_posizioni.empty()) return t;
    const VtiDatiMensili& c = m_mensili;
    for (int mese = 0; mese < 12; ++mese) {
        const auto m = static_cast<std::size_t>(mese);
        t.imposta(0, mese, -1, c.TiMese[m]);
        t.imposta(1, mese, -1, c.PiMese[m]);
        t.imposta(2, mese, -1, c.PsatTiMese[m]);
        t.imposta(0, mese, 0, m_strati.front().Temperatura[m]);
        t.imposta(1, mese, 0, m_posizioni.front().Pressione[m]);
        t.imposta(2, mese, 0, m_posizioni.front().PressioneSat[m]);
        for (int k = 1; k <= n; ++k) {
            const clsVtiStrato& l = m_strati[static_cast<std::size_t>(k - 1)];
            // A layer's temperature is at its inner face, so it goes one column before its
            // pressures, which are at its outer face.
            t.imposta(0, mese, k - 1, l.Temperatura[m]);
            t.imposta(1, mese, k, l.PresStra[m]);
            t.imposta(2, mese, k, l.PresSatStra[m]);
        }
        t.imposta(0, mese, n, m_tseMese[m]);
        t.imposta(0, mese, n + 1, c.TeMese[m]);
        t.imposta(1, mese, n + 1, c.PeMese[m]);
        t.imposta(2, mese, n + 1, c.PsatTeMese[m]);
    }
    return t;
}

} // namespace bv
