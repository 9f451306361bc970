#include "platform/num/Arrotonda.h"

#include <gtest/gtest.h>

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
