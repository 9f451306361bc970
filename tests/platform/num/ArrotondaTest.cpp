#include "platform/num/Arrotonda.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>

using namespace bv;

namespace {

struct CasoArrotonda {
    double valore;
    int decimali;
    double pari; // half to even
    double via;  // half away from zero
};

// Expected values worked out by hand on the decimal value as written.
const CasoArrotonda casiArrotonda[] = {
    {2.5, 0, 2, 3},
    {3.5, 0, 4, 4},
    {0.5, 0, 0, 1},
    {1.5, 0, 2, 2},
    {-2.5, 0, -2, -3},
    {-3.5, 0, -4, -4},
    {-0.5, 0, 0, -1},
    {0.125, 2, 0.12, 0.13},      // an exact binary tie
    {-0.125, 2, -0.12, -0.13},
    {2.675, 2, 2.68, 2.68},      // 2.675 is stored as 2.67499999..., judged as written
    {1.005, 2, 1.0, 1.01},       // stored as 1.00499999...
    {-2.675, 2, -2.68, -2.68},
    {2.345, 2, 2.34, 2.35},
    {2.3449, 2, 2.34, 2.34},
    {9.995, 2, 10.0, 10.0},      // carry into the whole part
    {1234.5678, 1, 1234.6, 1234.6},
    {1000000.499999, 0, 1000000, 1000000}, // close to, but not, a tie
    {2500000.5, 0, 2500000, 2500001},
    {1250, -2, 1200, 1300},      // to hundreds
    {0.004, 2, 0, 0},
    {7.0, 3, 7.0, 7.0},
    {1e300, 2, 1e300, 1e300},    // nothing to round
    {1e306, 3, 1e306, 1e306},    // scaling by 1000 would overflow
};

} // namespace

TEST(Arrotonda, TabellaDeiCasi) {
    for (const auto& c : casiArrotonda) {
        SCOPED_TRACE(testing::Message() << c.valore << " a " << c.decimali << " decimali");
        EXPECT_DOUBLE_EQ(ArrotondaPari(c.valore, c.decimali), c.pari);
        EXPECT_DOUBLE_EQ(ArrotondaVia(c.valore, c.decimali), c.via);
    }
}

namespace {

// The rule as the header states it, done the long way on text: the value written with 15
// significant digits, its digits cut at the decimal place, the cut rounded half to even or away
// from zero on the digits that follow, the result read back.
double Riferimento(double valore, int decimali, bool pari) {
    char testo[64];
    std::snprintf(testo, sizeof testo, "%.14e", std::fabs(valore));
    std::string cifre;
    const char* p = testo;
    for (; *p != 'e'; ++p)
        if (*p != '.') cifre += *p;
    const int esponente = std::atoi(p + 1);
    const int tenute = esponente + 1 + decimali;
    if (tenute >= 15) return valore;
    if (tenute < 0) return 0.0;
    std::string intero = "0" + cifre.substr(0, static_cast<size_t>(tenute));
    const std::string resto = cifre.substr(static_cast<size_t>(tenute));
    const bool meta = resto[0] == '5' && resto.find_first_not_of('0', 1) == std::string::npos;
    const bool su = resto[0] > '5' || (resto[0] == '5' && !meta) || (meta && (!pari || (intero.back() - '0') % 2 == 1));
    if (su) {
        size_t i = intero.size() - 1;
        while (intero[i] == '9') intero[i--] = '0';
        ++intero[i];
    }
    const double modulo = std::strtod((intero + "e" + std::to_string(-decimali)).c_str(), nullptr);
    if (modulo == 0) return 0.0;
    return valore < 0 ? -modulo : modulo;
}

} // namespace

// Values of every size, and values a hair away from a half at the place kept (where the
// binary value and its decimal form fall on different sides), give what the rule gives.
TEST(Arrotonda, OgniValoreComeLaRegolaSulTesto) {
    std::mt19937_64 generatore(20261213);
    std::uniform_real_distribution<double> esponente(-6, 9), segno(-1, 1);
    std::uniform_int_distribution<long long> unita(0, 99999999);
    for (int i = 0; i < 400000; ++i) {
        const int decimali = static_cast<int>(i % 5) - 1; // -1 .. 3
        double v = std::pow(10.0, esponente(generatore));
        if (i % 2) {
            // n + 1/2 units of the place kept, moved by a few units of the last place
            const double p = std::pow(10.0, decimali);
            v = (static_cast<double>(unita(generatore) % 1000000) + 0.5) / p;
            v = std::nextafter(v, i % 4 == 1 ? 0.0 : 1e300);
            if (i % 8 == 3) v = std::nextafter(v, 1e300);
        }
        if (segno(generatore) < 0) v = -v;
        ASSERT_EQ(ArrotondaPari(v, decimali), Riferimento(v, decimali, true)) << v << " " << decimali;
        ASSERT_EQ(ArrotondaVia(v, decimali), Riferimento(v, decimali, false)) << v << " " << decimali;
    }
}

TEST(Arrotonda, ZeroSenzaSegnoEValoriNonFiniti) {
    EXPECT_FALSE(std::signbit(ArrotondaVia(-0.001, 2)));
    EXPECT_FALSE(std::signbit(ArrotondaPari(-0.5, 0)));
    EXPECT_TRUE(std::isnan(ArrotondaVia(std::nan(""), 2)));
    EXPECT_EQ(ArrotondaPari(HUGE_VAL, 2), HUGE_VAL);
}

TEST(Arrotonda, StrComeIlClassico) {
    EXPECT_EQ(Str(5), QStringLiteral(" 5"));
    EXPECT_EQ(Str(-5), QStringLiteral("-5"));
    EXPECT_EQ(Str(0.5), QStringLiteral(" .5"));
    EXPECT_EQ(Str(-0.25), QStringLiteral("-.25"));
    EXPECT_EQ(Str(70), QStringLiteral(" 70"));
    EXPECT_EQ(Str(1e20), QStringLiteral(" 1E+20"));
    EXPECT_EQ(Tronca(-2.7), -2.0);
}

// Rounding up to a whole number: the whole part (the largest whole number not above the
// value) + 1 whenever the value lies above it.
TEST(Arrotonda, ArrotondaSuAlPrimoInteroNonInferiore) {
    const std::pair<double, long long> casi[] = {
        {3.0, 3}, {3.01, 4}, {0.0, 0}, {0.2, 1}, {2.5, 3}, {-2.5, -2}, {-3.0, -3}, {12.999, 13},
    };
    for (const auto& [valore, atteso] : casi) {
        SCOPED_TRACE(valore);
        EXPECT_EQ(ArrotondaSu(valore), atteso);
    }
}
