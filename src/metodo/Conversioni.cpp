#include "metodo/Conversioni.h"

#include <cmath>

namespace bv::metodo {

std::optional<double> KWhDaMJ(std::optional<double> mj) {
    if (!mj || !std::isfinite(*mj)) return std::nullopt;
    return *mj / MJperKWh;
}

std::optional<double> PotereCalorifico(int codice, const QVariant& dato1) {
    if (codice == CodiceElettricita) return MJperKWh;
    if (!dato1.isValid() || dato1.isNull()) return std::nullopt;
    bool ok = false;
    const double v = dato1.typeId() == QMetaType::QString ? dato1.toString().trimmed().toDouble(&ok) : dato1.toDouble(&ok);
    if (!ok || !std::isfinite(v) || v <= 0) return std::nullopt;
    return v;
}

std::optional<double> IndiceEnergia(std::optional<double> mj, std::optional<double> riferimento) {
    const std::optional<double> kwh = KWhDaMJ(mj);
    if (!kwh || !riferimento || !(*riferimento > 0)) return std::nullopt;
    const double i = *kwh / *riferimento;
    return std::isfinite(i) ? std::optional<double>(i) : std::nullopt;
}

std::optional<double> IndiceQuota(std::optional<double> mj, std::optional<double> riferimento,
                                  std::optional<double> quota) {
    if (!mj || !quota) return std::nullopt;
    return IndiceEnergia(*quota * *mj, riferimento);
}

} // namespace bv::metodo
