#include "platform/num/Arrotonda.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>

namespace bv {

namespace {

constexpr int CifreSignificative = 15;

// The same rounding without the decimal form, where it cannot differ: a value whose scaled
// modulo (units of the last place kept) lies in [1, 1e6) and is at least a millionth away from
// a half. Its 15-digit decimal form is then within 1e-9 of it in those units and the float
// product within 1e-10, so both round to the same whole number n; n / 10^decimali is the
// correctly rounded double of n units, as reading back "ne-decimali" gives. Otherwise none.
std::optional<double> arrotondaRapido(double modulo, int decimali) {
    static constexpr double potenze[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
    if (decimali < 0 || decimali > 8) return std::nullopt;
    const double p = potenze[decimali];
    const double y = modulo * p;
    if (!(y >= 1 && y < 1e6)) return std::nullopt;
    const double intera = std::floor(y);
    const double frazione = y - intera;
    if (std::fabs(frazione - 0.5) < 1e-6) return std::nullopt;
    return (frazione > 0.5 ? intera + 1 : intera) / p;
}

// Rounds |valore| to the given decimals on its decimal form with 15 significant digits.
// pari: ties go to the even neighbour; otherwise away from zero.
double arrotonda(double valore, int decimali, bool pari) {
    if (!std::isfinite(valore) || valore == 0.0) return valore == 0.0 ? 0.0 : valore;
    // A whole number has no digit to round at a decimal place (and |valore| >= 1e15 none
    // within its 15 significant digits): it comes back as it is.
    if (decimali >= 0 && valore == std::trunc(valore)) return valore;
    const bool negativo = valore < 0;
    if (const auto n = arrotondaRapido(std::fabs(valore), decimali)) return *n == 0 ? 0.0 : (negativo ? -*n : *n);
    // d.dddddddddddddde+XX : 15 significant digits and the decimal exponent.
    // (to_chars writes the same correctly rounded digits as printf's "%.14e", many times faster)
    char testo[64];
    const auto scritto = std::to_chars(testo, testo + sizeof testo - 1, std::fabs(valore), std::chars_format::scientific,
                                       CifreSignificative - 1);
    *scritto.ptr = '\0';
    char cifre[64];
    int n = 0;
    const char* p = testo;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') cifre[n++] = *p;
    const int esponente = (*p == 'e') ? std::atoi(p + 1) : 0;

    // Number of digits that stay: those down to the decimal place asked for.
    const long long tenute = static_cast<long long>(esponente) + 1 + decimali;
    if (tenute >= CifreSignificative) return valore; // nothing beyond the place asked for
    if (tenute < 0) return 0.0;                      // below half of the last place

    const int k = static_cast<int>(tenute);
    const int prossima = cifre[k] - '0';
    bool restoNonNullo = false;
    for (int i = k + 1; i < n; ++i)
        if (cifre[i] != '0') restoNonNullo = true;
    // The digits kept, with room in front for a carry: mantenute[inizio..inizio+m).
    char mantenute[80];
    int inizio = 1, m = k;
    std::memcpy(mantenute + 1, cifre, static_cast<std::size_t>(k));
    bool suPerEccesso = false;
    if (prossima > 5 || (prossima == 5 && restoNonNullo)) {
        suPerEccesso = true;
    } else if (prossima == 5) {
        if (!pari) suPerEccesso = true;
        else suPerEccesso = m > 0 && ((mantenute[inizio + m - 1] - '0') % 2 == 1);
    }
    if (suPerEccesso) {
        int i = inizio + m - 1;
        while (i >= inizio && mantenute[i] == '9') {
            mantenute[i] = '0';
            --i;
        }
        if (i >= inizio) {
            ++mantenute[i];
        } else {
            mantenute[0] = '1';
            inizio = 0;
            ++m;
        }
    }
    bool nullo = true;
    for (int i = inizio; i < inizio + m; ++i)
        if (mantenute[i] != '0') nullo = false;
    if (nullo) return 0.0;
    // mantenute is an integer counted in units of 10^-decimali.
    char* fine = mantenute + inizio + m;
    *fine++ = 'e';
    fine = std::to_chars(fine, mantenute + sizeof mantenute, -decimali).ptr;
    double modulo = 0;
    std::from_chars(mantenute + inizio, fine, modulo);
    return negativo ? -modulo : modulo;
}

} // namespace

double ArrotondaPari(double valore, int decimali) { return arrotonda(valore, decimali, true); }

double ArrotondaVia(double valore, int decimali) { return arrotonda(valore, decimali, false); }

double Tronca(double valore) { return std::trunc(valore); }

long long ArrotondaSu(double valore) {
    // The whole part is the classic Int: the largest whole number not above the value.
    const double intera = std::floor(valore);
    if (valore > intera) return static_cast<long long>(intera) + 1;
    return static_cast<long long>(ArrotondaPari(valore));
}

QString Str(double valore) {
    QString testo = QString::number(valore, 'g', 15);
    testo.replace(QLatin1Char('e'), QLatin1Char('E'));
    if (testo.startsWith(QLatin1String("0."))) testo.remove(0, 1);
    else if (testo.startsWith(QLatin1String("-0."))) testo.remove(1, 1);
    return valore >= 0 ? QLatin1Char(' ') + testo : testo;
}

double SingoloADecimale(float valore) {
    // The documents convert the same few limits again and again: each value is converted once.
    thread_local std::unordered_map<quint32, double> convertiti;
    quint32 bit = 0;
    std::memcpy(&bit, &valore, sizeof bit);
    if (const auto it = convertiti.find(bit); it != convertiti.end()) return it->second;
    if (convertiti.size() >= 4096) convertiti.clear();
    const double decimale = QString::number(static_cast<double>(valore), 'g', 7).toDouble();
    convertiti.emplace(bit, decimale);
    return decimale;
}

} // namespace bv
