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

// The efficiency (%) of an electric heat pump referred to primary energy: COP · ETA_SEN.
inline double RendimentoPrimarioPompaCalore(double cop, double etaSenPercento) { return etaSenPercento * cop; }

// ---- Units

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
