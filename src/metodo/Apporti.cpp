#include "metodo/Apporti.h"

#include "platform/num/Arrotonda.h"

namespace bv::metodo {

float Apporti_Cat(const QString& vstrCateg, float vsngSupP) {
    const QString c = vstrCateg.trimmed();
    if (c == QLatin1String("E.1 (1)") || c == QLatin1String("E.1 (2)") || c == QLatin1String("E.1 (1)*")) {
        const double su = vsngSupP;
        if (su <= 0) return 0.0f;
        const float valore = su <= 170 ? static_cast<float>((5.294 * su - 0.01557 * su * su) / su)
                                       : static_cast<float>(450.0 / su);
        // Held as a single and shown with one decimal: the shortest form of the single is
        // what is rounded.
        return static_cast<float>(ArrotondaVia(QString::number(valore).toDouble(), 1));
    }
    return ApportiFissi(c).value_or(0.0f);
}

std::optional<float> ApportiFissi(const QString& categoria) {
    struct Fisso {
        const char* categoria;
        float apporti;
    };
    static const Fisso fissi[] = {
        {"E.6 (3)", 4}, {"E.7", 4},     {"E.6 (2)", 5},  {"E.1 (3)", 6},  {"E.2", 6},      {"E.8", 6},
        {"E.3", 8},     {"E.4 (1)", 8}, {"E.4 (2)", 8},  {"E.5", 8},      {"E.4 (3)", 10}, {"E.6 (1)", 10},
    };
    const QString c = categoria.trimmed();
    for (const auto& f : fissi)
        if (c == QLatin1String(f.categoria)) return f.apporti;
    return std::nullopt;
}

} // namespace bv::metodo
