#include "calc/impianto/LimitiGeneratore.h"

#include "limiti/LimitiNazionali.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace bv::calc::impianto {

double LimiteRendimentoGlobale(double pnKw) {
    if (!(pnKw > 0)) return 0.0;
    return 65.0 + 3.0 * std::log10(std::min(pnKw, 1000.0));
}

RendimentiAmmissibili RendimentiAmmissibiliGeneratore(int generatore, double pnKw) {
    RendimentiAmmissibili r;
    if (generatore != 1 && generatore != 4 && generatore != 5) return r;
    const float p = static_cast<float>(std::clamp(pnKw, 4.0, 400.0));
    const QString tipo = generatore == 5 ? QStringLiteral("C") : QString();
    r.utile100 = LimiteRendimentoGen(p, tipo, true, false);
    r.utile30 = LimiteRendimentoGen(p, tipo, false, false);
    r.combustione100 = r.utile100;
    return r;
}

} // namespace bv::calc::impianto
