// The plausible range of each physical input: its ends, the zero that stands for "not given",
// values that are no number, and the message naming the field and the range.

#include "platform/num/Plausibili.h"

#include <gtest/gtest.h>

#include <limits>

using namespace bv;

TEST(Plausibili, RangesAndTheirEnds) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    struct Caso {
        Grandezza g;
        double v;
        bool atteso;
    };
    const Caso casi[] = {
        {Grandezza::Spessore, 0, true},          {Grandezza::Spessore, 10000, true},
        {Grandezza::Spessore, 10000.5, false},   {Grandezza::Spessore, -1, false},
        {Grandezza::Spessore, inf, false},       {Grandezza::Spessore, nan, false},
        {Grandezza::Conduttivita, 0, true},      // the engine's "not given" (taken as 1)
        {Grandezza::Conduttivita, 0.0005, false}, {Grandezza::Conduttivita, 0.004, true},
        {Grandezza::Conduttivita, 380, true},    {Grandezza::Conduttivita, 1e308, false},
        {Grandezza::MassaVolumica, 22590, true}, {Grandezza::MassaVolumica, 1e9, false},
        {Grandezza::FattoreResistenzaVapore, 0, true}, {Grandezza::FattoreResistenzaVapore, 0.5, false},
        {Grandezza::FattoreResistenzaVapore, 100000, true}, {Grandezza::FattoreResistenzaVapore, 1e9, false},
        {Grandezza::CapacitaTermica, 4.19, true}, {Grandezza::CapacitaTermica, 840, false},
        {Grandezza::Temperatura, -89.2, true},   {Grandezza::Temperatura, 0, true},
        {Grandezza::Temperatura, -1e308, false}, {Grandezza::Temperatura, 1e308, false},
        {Grandezza::Temperatura, -inf, false},
        {Grandezza::UmiditaRelativa, 100, true}, {Grandezza::UmiditaRelativa, 100.1, false},
        {Grandezza::UmiditaRelativa, -1, false},
        {Grandezza::ResistenzaSuperficiale, 0.25, true}, {Grandezza::ResistenzaSuperficiale, 0, true},
        {Grandezza::ResistenzaSuperficiale, 1.5, false},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(Plausibile(c.g, c.v), c.atteso) << static_cast<int>(c.g) << " " << c.v;
}

TEST(Plausibili, MessagesNameTheFieldAndTheRange) {
    EXPECT_EQ(MessaggioFuoriIntervallo("Spessore", Grandezza::Spessore),
              "Spessore: valore fuori dall'intervallo ammesso (da 0 a 10000 mm)");
    EXPECT_EQ(TestoIntervallo(Grandezza::Conduttivita), "da 0,001 a 500 W/(m K), oppure 0");
    EXPECT_EQ(TestoIntervallo(Grandezza::Temperatura), "da -90 a 90 °C");
    EXPECT_EQ(TestoIntervallo(Grandezza::UmiditaRelativa), "da 0 a 100 %");
    EXPECT_EQ(TestoTroppiStrati(), "più di 100 strati");
}
