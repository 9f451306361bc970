#pragma once
// The conversions of the energy method: electricity to primary energy through the efficiency of
// the national electric system (ETA_SEN), MJ to kWh, a fuel's heating value as the fuel library
// holds it, and the indices (an energy over its reference, a zone's share of a plant).

#include "metodo/Costanti.h"

#include <QVariant>

#include <optional>

namespace bv::metodo {

// ---- Electricity and primary energy (DM 26/06/2009, Linee guida nazionali, all. 1: electricity
// counts as primary energy over the efficiency of the national electric system; ETA_SEN, %,
// is typed by the user, never assumed)

// The efficiency of the national electric system as a fraction: ETA_SEN / 100.
inline double RendimentoSistemaElettrico(double etaSenPercento) { return etaSenPercento / 100.0; }
// The primary-energy factor of electricity, f_p = 100 / ETA_SEN.
inline double FattorePrimarioElettrico(double etaSenPercento) { return 100.0 / etaSenPercento; }
// Primary energy of an electric energy: energia · 100 / ETA_SEN (same unit as energia).
inline double PrimariaDaElettrica(double energia, double etaSenPercento) { return energia * 100.0 / etaSenPercento; }
// An efficiency (%) of an electric generator referred to primary energy: rendimento · ETA_SEN / 100.
inline double RendimentoPrimarioElettrico(double rendimentoPercento, double etaSenPercento) {
    return rendimentoPercento * etaSenPercento / 100.0;
}

// The efficiency (%) of a generator referred to primary energy: 100 · η / f_p, η its efficiency
// as a fraction (a heat pump's COP), f_p the primary-energy factor of what it uses (1 for a
// fuel, FattorePrimarioElettrico for electricity). The engine's ETA_PRO of every generator.
inline double RendimentoPrimario(double eta, double fattorePrimario) { return 100.0 * eta / fattorePrimario; }

// The same quantity for an electric heat pump as the checks write it: COP · ETA_SEN (%), equal
// to RendimentoPrimario(COP, FattorePrimarioElettrico(ETA_SEN)) but for the last bit of its
// rounding. The checks (the regional EtaUPrim and the national report) keep this product and
// the engine the general form, each as it has always printed and stored it.
inline double RendimentoPrimarioPompaCalore(double cop, double etaSenPercento) { return etaSenPercento * cop; }
// The national report's heat pump is judged with an efficiency of the national electric system
// of 36 % whatever the job holds (this program's rule for that report).
inline constexpr double EtaSenRelazioneNazionale = 36.0;

// ---- Units

// The mean irradiance, W/m2, of a daily irradiation in MJ/m2: 10^6 J over the seconds of a day.
inline double IrradianzaDaMJGiorno(double mjGiorno) { return mjGiorno * 1.0e6 / SecondiGiorno; }

// kWh of an energy in MJ; missing for a missing or not finite energy.
std::optional<double> KWhDaMJ(std::optional<double> mj);

// ---- Fuels

// The code of electricity among the fuels (TIPO_COMBU 8; this program's fuel list).
inline constexpr int CodiceElettricita = 8;
// The heating value of a fuel as the fuel library (Lib_Combo_Rendimenti, ID_ComboList
// 'TIPO_COMBU', Dato1) holds it, MJ per kg or per Nm3: electricity 3.6 MJ per kWh whatever the
// library says; else the stored number (or number text) when it is finite and above 0, otherwise
// none.
std::optional<double> PotereCalorifico(int codice, const QVariant& dato1);

// ---- Indices (DM 26/06/2009: kWh per m2 of floor area, or per m3 of gross volume)

// An energy (MJ) over its reference, in kWh: missing when the energy is missing or not finite,
// or the reference is missing or not above 0.
std::optional<double> IndiceEnergia(std::optional<double> mj, std::optional<double> riferimento);
// The index of a zone's share of a plant's energy: quota · energy over the reference; missing
// when any input is.
std::optional<double> IndiceQuota(std::optional<double> mj, std::optional<double> riferimento,
                                  std::optional<double> quota);

} // namespace bv::metodo
