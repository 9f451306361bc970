#pragma once
// The constants of the energy method, each with where it comes from: a public act (article), a
// standard (clause), or "this program" (a choice of ours, stated so). A constant the method
// uses is written here once; the engine, the checks, the documents and the exports read it
// from here.

#include <array>

namespace bv::metodo {

// ---- Calendar and units

// Days of the months of a common year (February 28): the monthly method of EN ISO 13790:2008
// §7.2 as UNI/TS 11300-1:2008 applies it counts whole calendar months.
inline constexpr std::array<int, 12> GiorniMese{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Seconds in a day (t_m = days · 86400 s).
inline constexpr double SecondiGiorno = 86400.0;
// Seconds in an hour (time constants in h, ventilation in m3/h).
inline constexpr double SecondiOra = 3600.0;
// MJ in one kWh (3.6 MJ = 1 kWh, SI definition).
inline constexpr double MJperKWh = 3.6;
// m3/h of a flow in l/s: 3600 s an hour over 1000 l a m3.
inline constexpr double M3OraPerLitroSecondo = 3.6;
// MJ a day of one kW run for a day: 86400 s · 1 kW / 1000 = 86.4 MJ (the load factor of §G).
inline constexpr double MJGiornoPerKW = 86.4;

// ---- Heat balance (EN ISO 13790:2008 as UNI/TS 11300-1:2008 applies it)

// ρ_a·c_a of air, J/(m3 K): EN ISO 13790:2008 §9.3 (public document: the lecture "Bilancio
// energetico su un edificio", it.scribd.com/document/369286799).
inline constexpr double CapacitaAria = 1200.0;
// Sky radiation, EN ISO 13790:2008 §11.4.6: h_r = 5 ε with ε = 0.9, W/(m2 K).
inline constexpr double ScambioCielo = 5.0 * 0.9;
// Mean difference between the outside air and the apparent sky temperature, K (§11.4.6).
inline constexpr double SaltoCielo = 11.0;
// Outside surface resistance of a window, m2 K/W (EN ISO 6946, the horizontal-flow value).
inline constexpr double ResistenzaFinestra = 0.04;
// F_w, the correction of the normal solar factor for the angle of incidence: g_gl = 0.9 g_n
// (UNI/TS 11300-1:2008 §14.3).
inline constexpr double FattoreIncidenza = 0.9;
// Frame fraction of a window without the frame's areas: UNI/TS 11300-1:2008 §14.3 (0.2).
inline constexpr double TelaioPredefinito = 0.2;
// τ_0 of the monthly method, h: EN ISO 13790:2008 §12.2.1.1 (a_0 = 1, τ_0 = 15 h).
inline constexpr double Tau0 = 15.0;

// Solar absorptance of an opaque element by the colour the structure editor stores ("Chiaro",
// "Medio", "Scuro"; UNI/TS 11300-1:2008 §14.2, chk); any other colour the mid one.
inline constexpr double AssorbimentoChiaro = 0.3;
inline constexpr double AssorbimentoMedio = 0.6;
inline constexpr double AssorbimentoScuro = 0.9;
// Form factor to the sky F_r (EN ISO 13790:2008 §11.4.6): a roof 1, a vertical element 0.5, a
// floor 0.
inline constexpr double FattoreCieloCopertura = 1.0;
inline constexpr double FattoreCieloVerticale = 0.5;
inline constexpr double FattoreCieloPavimento = 0.0;

// ---- Irradiation on the walls from the horizontal (isotropic sky: Liu & Jordan 1962, Klein
// 1977, Erbs, Klein & Duffie 1982, as in Duffie & Beckman, "Solar Engineering of Thermal
// Processes")

// Klein's mean day of each month (Duffie & Beckman, table 1.6.1).
inline constexpr std::array<int, 12> GiornoMedioMese{17, 47, 75, 105, 135, 162, 198, 228, 258, 288, 318, 344};
// The solar constant G_sc, W/m2 (Duffie & Beckman §1.2).
inline constexpr double CostanteSolare = 1367.0;
// Ground reflectance ρ_g in front of a wall (this program).
inline constexpr double RiflessioneSuolo = 0.2;
// Steps of the midpoint rule that integrates R_b over the day (this program).
inline constexpr int PassiIntegrazioneSole = 2000;

// ---- Domestic hot water (UNI/TS 11300-2:2008 as the Lombardia procedure DDG 5796/2009
// reproduces it)

// ρ·c of water, kJ per litre and kelvin.
inline constexpr double AcsRhoC = 4.186;
// Water heated from 15 to 40 °C, K.
inline constexpr double AcsSaltoTermico = 40.0 - 15.0;
// Emission efficiency of the hot-water taps.
inline constexpr double AcsEtaErogazione = 0.95;
// Room around a storage tank, °C (this program).
inline constexpr double AcsTempLocaleAccumulo = 20.0;
// Distribution loss of the hot-water network, share of the need (the table of the Lombardia
// export, DDG 5796/2009): a plant below 35 kW (Aut35kW) 0.15; otherwise by whether the network
// predates law 373/76 (Ante373) and whether it recirculates (Ricircolo).
inline constexpr double AcsDistribuzioneSotto35kW = 0.15;
inline constexpr double AcsDistribuzioneRicircolo = 0.15;
inline constexpr double AcsDistribuzioneSenzaRicircolo = 0.08;
inline constexpr double AcsDistribuzioneAnte373Ricircolo = 0.27;
inline constexpr double AcsDistribuzioneAnte373SenzaRicircolo = 0.12;

// ---- Heating generator (this program, on the useful efficiencies typed from the declaration of
// DPR 15 novembre 1996, n. 660)

// Load factors of the two declared useful efficiencies: at 30 % and at full load; linear
// between them, the nearest one outside.
inline constexpr double CaricoParziale = 0.3;
inline constexpr double CaricoPieno = 1.0;

} // namespace bv::metodo
