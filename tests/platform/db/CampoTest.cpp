/*
 * Checks the conversions between stored values and optional numbers: anything that is not a finite
 * number reads as missing, whole numbers round half to even within the int range, and a missing
 * optional is written back as Null.
 */
#include "platform/db/Campo.h"

#include <gtest/gtest.h>

using namespace bv::db;

TEST(Campo, StoredValuesThatAreNoNumberAreMissing) {
    EXPECT_FALSE(NumeroNoto(QVariant()));
    EXPECT_FALSE(NumeroNoto(QStringLiteral("abc")));
    EXPECT_FALSE(NumeroNoto(QStringLiteral("")));
    EXPECT_FALSE(NumeroNoto(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(NumeroNoto(std::nan("")));
    EXPECT_EQ(NumeroNoto(QStringLiteral(" 2.5 ")), 2.5);
    EXPECT_EQ(NumeroNoto(0), 0.0);
    EXPECT_EQ(NumeroNoto(-3.25), -3.25);
}

TEST(Campo, WholeNumberFieldsRoundHalfToEvenAndRefuseTheOutOfRange) {
    // Halves go to the even neighbour (2.5 to 2, 3.5 to 4, -2.5 to -2), and ±3e9 lie beyond int,
    // so they give no value.
    const struct { double stored; std::optional<int> read; } casi[] = {
        {91.7, 92}, {2.5, 2}, {3.5, 4}, {-2.5, -2}, {7, 7}, {3e9, std::nullopt}, {-3e9, std::nullopt},
    };
    for (const auto& c : casi) EXPECT_EQ(InteroNoto(c.stored), c.read) << c.stored;
    EXPECT_FALSE(InteroNoto(QVariant()));
}

TEST(Campo, MissingValuesAreStoredAsNull) {
    EXPECT_TRUE(ValoreCampo(std::optional<double>()).isNull());
    EXPECT_EQ(ValoreCampo(std::optional<double>(0.0)).toDouble(), 0.0);
    EXPECT_FALSE(ValoreCampo(std::optional<double>(0.0)).isNull());
    EXPECT_EQ(ValoreCampo(std::optional<int>(-5)).toInt(), -5);
    EXPECT_FALSE(SiNoCampo(QVariant()));
    EXPECT_TRUE(SiNoCampo(-1));
    EXPECT_EQ(TestoCampo(QVariant()), QString());
}
