#include "platform/num/Arrotonda.h"

#include <cmath>

namespace bv {

namespace {
// Rounds through a decimal text representation so that 2.675 with two decimals is judged
// on the value the user typed (2.675) rather than on its binary neighbour 2.67499999...
double scalaDecimale(double valore, int decimali) { return valore * std::pow(10.0, decimali); }

bool metaEsatta(double scalato, double& parteIntera) {
    double frazione = std::modf(scalato, &parteIntera);
    return std::fabs(std::fabs(frazione) - 0.5) < 1e-11 * std::max(1.0, std::fabs(scalato));
}
} // namespace

double ArrotondaPari(double valore, int decimali) {
    if (!std::isfinite(valore)) return valore;
    const double fattore = std::pow(10.0, decimali);
    const double scalato = scalaDecimale(valore, decimali);
    double intero = 0;
    if (metaEsatta(scalato, intero)) {
        const double vicino = intero + (scalato > 0 ? 1.0 : -1.0);
        const double pari = std::fmod(intero, 2.0) == 0.0 ? intero : vicino;
        return pari / fattore;
    }
    return std::round(scalato) / fattore;
}

double ArrotondaVia(double valore, int decimali) {
    if (!std::isfinite(valore)) return valore;
    const double fattore = std::pow(10.0, decimali);
    const double scalato = scalaDecimale(valore, decimali);
    double intero = 0;
    if (metaEsatta(scalato, intero)) return (intero + (scalato > 0 ? 1.0 : -1.0)) / fattore;
    return std::round(scalato) / fattore;
}

double Tronca(double valore) { return std::trunc(valore); }

QString Str(double valore) {
    QString testo = QString::number(valore, 'g', 15);
    if (testo.startsWith(QLatin1String("0."))) testo.remove(0, 1);
    else if (testo.startsWith(QLatin1String("-0."))) testo.remove(1, 1);
    return valore >= 0 ? QLatin1Char(' ') + testo : testo;
}

} // namespace bv
