// The factor b of a space that is not heated and the space's temperature it stands for.
#include "metodo/FattoreB.h"

#include <gtest/gtest.h>

namespace bv::metodo {
namespace {

struct CasoB {
    std::optional<double> interna, locale, esterna, b;
};

TEST(FattoreBTest, FromTheThreeTemperatures) {
    // By hand: (20 - 7.5) / (20 + 5) = 0.5; (20 - 15) / (20 - 0) = 0.25; a space colder than the
    // outside counts as outside, one warmer than the inside takes nothing.
    const CasoB casi[] = {
        {20.0, 7.5, -5.0, 0.5},      {20.0, 15.0, 0.0, 0.25},          {20.0, -10.0, -5.0, 1.0},
        {20.0, 22.0, -5.0, 0.0},     {20.0, 7.5, 20.0, std::nullopt},  {std::nullopt, 7.5, -5.0, std::nullopt},
        {20.0, std::nullopt, -5.0, std::nullopt}, {20.0, 7.5, std::nullopt, std::nullopt},
    };
    for (const CasoB& c : casi) {
        const std::optional<double> b = FattoreRiduzioneB(c.interna, c.locale, c.esterna);
        ASSERT_EQ(b.has_value(), c.b.has_value());
        if (b) {
            EXPECT_DOUBLE_EQ(*b, *c.b);
        }
    }
}

TEST(FattoreBTest, TheTemperatureOfATypedFactor) {
    // θu = θi - b (θi - θe): 20 - 0.5 · 25 = 7.5; 20 - 0.8 · 25 = 0; b 0 is the inside, b 1 the outside.
    EXPECT_DOUBLE_EQ(*TemperaturaDaFattoreB(20.0, 0.5, -5.0), 7.5);
    EXPECT_DOUBLE_EQ(*TemperaturaDaFattoreB(20.0, 0.8, -5.0), 0.0);
    EXPECT_DOUBLE_EQ(*TemperaturaDaFattoreB(20.0, 0.0, -5.0), 20.0);
    EXPECT_DOUBLE_EQ(*TemperaturaDaFattoreB(20.0, 1.0, -5.0), -5.0);
    EXPECT_FALSE(TemperaturaDaFattoreB(std::nullopt, 0.5, -5.0));
    EXPECT_FALSE(TemperaturaDaFattoreB(20.0, 0.5, std::nullopt));
    // The two agree: the temperature of a b gives back that b.
    EXPECT_DOUBLE_EQ(*FattoreRiduzioneB(20.0, TemperaturaDaFattoreB(20.0, 0.3, -5.0), -5.0), 0.3);
}

} // namespace
} // namespace bv::metodo
