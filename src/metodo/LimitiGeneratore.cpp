#include "metodo/LimitiGeneratore.h"

#include "metodo/LimitiNazionali.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace bv::metodo {

double LogPotenzaLimitata(double pnKw) { return std::log10(std::min(pnKw, PotenzaMassimaRendimentoGlobale)); }

double LimiteRendimentoGlobale(double pnKw) {
    if (!(pnKw > 0)) return 0.0;
    return 65.0 + 3.0 * LogPotenzaLimitata(pnKw);
}

std::optional<double> LimiteRendimentoGlobaleRiga(std::optional<double> pnKw, std::optional<double> limiteRiga) {
    if (OltrePotenzaMassimaRendimentoGlobale(pnKw)) return LimiteRendimentoGlobaleMassimo;
    return limiteRiga;
}

double LimiteRendimentoGlobaleRegionale(double pnKw, bool pubblico, bool ariaCalda) {
    const double l = LogPotenzaLimitata(pnKw);
    if (pubblico) return 75.0 + 4.0 * l;
    return (ariaCalda ? 65.0 : 75.0) + 3.0 * l;
}

double LimiteRendimentoGlobalePiemonte(double pnKw) { return 77.0 + 3.0 * LogPotenzaLimitata(pnKw); }

RendimentiAmmissibili RendimentiAmmissibiliGeneratore(int generatore, double pnKw) {
    RendimentiAmmissibili r;
    if (!(pnKw > 0)) return r;
    const double p = std::clamp(pnKw, 4.0, 400.0);
    const double logP = std::log10(p);
    switch (generatore) {
    case 1:
    case 4: r.combustione100 = 84.0 + 2.0 * logP; break;
    case 5: r.combustione100 = 91.0 + logP; break;
    case 2: r.combustione100 = 80.0 + 2.0 * logP; break;
    default: return r;
    }
    if (generatore == 2) return r;
    const float pf = static_cast<float>(p);
    const QString tipo = generatore == 5 ? QStringLiteral("C") : QString();
    r.utile100 = LimiteRendimentoGen(pf, tipo, true, false);
    r.utile30 = LimiteRendimentoGen(pf, tipo, false, false);
    return r;
}

} // namespace bv::metodo
