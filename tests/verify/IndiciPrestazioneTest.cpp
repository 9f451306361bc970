#include "metodo/LimitiNazionali.h"
#include "verify/IndiciPrestazione.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using namespace bv;

TEST(LimiteEP, CheckUsesTheUnroundedValueAndFailsOnEquality) {
    const std::optional<float> limite = metodo::DL192LimiteEP(0.5f, 1400, 2, false); // 41.3143
    ASSERT_TRUE(limite);
    EXPECT_EQ(EPEntroLimite(41.31, *limite), true);
    EXPECT_EQ(EPEntroLimite(41.3149, *limite), false); // shown as 41.31, yet above the limit
    EXPECT_EQ(EPEntroLimite(*limite, *limite), false);  // "inferiore": equal does not pass
    EXPECT_EQ(EPEntroLimite(10, std::nullopt), std::nullopt); // no limit: not verifiable
}

