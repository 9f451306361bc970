// The internal gains by use category: the dwellings by their floor area, the other categories a
// fixed value each.
#include "metodo/Apporti.h"

#include <gtest/gtest.h>

#include <optional>

using namespace bv::metodo;

namespace {

struct CasoApporti {
    const char* categoria;
    float superficie;
    float atteso;
};

// Dwellings: (5.294 Su - 0.01557 Su^2) / Su, 450 / Su above 170 m2, one decimal.
//   100 m2: 5.294 - 1.557 = 3.737 -> 3.7;  50 m2: 5.294 - 0.7785 = 4.5155 -> 4.5
//   170 m2: 5.294 - 2.6469 = 2.6471 -> 2.6; 300 m2: 450 / 300 = 1.5
TEST(Apporti, ByCategoryAndFloorArea) {
    const CasoApporti casi[] = {
        {"E.1 (1)", 100, 3.7f}, {"E.1 (1)", 50, 4.5f},  {"E.1 (1)", 170, 2.6f}, {"E.1 (1)", 300, 1.5f},
        {"E.1 (1)", 0, 0},      {"E.1 (1)", -20, 0},    {"E.1 (2)", 100, 3.7f}, {"E.1 (1)*", 50, 4.5f},
        {"E.1 (3)", 100, 6},    {"E.2", 100, 6},        {" E.2 ", 1, 6},        {"E.8", 0, 6},
        {"E.3", 100, 8},        {"E.4 (1)", 100, 8},    {"E.4 (2)", 100, 8},    {"E.5", 100, 8},
        {"E.4 (3)", 100, 10},   {"E.6 (1)", 100, 10},   {"E.6 (2)", 100, 5},    {"E.6 (3)", 100, 4},
        {"E.7", 100, 4},        {"e.2", 100, 0},        {"", 100, 0},           {"E.9", 100, 0},
    };
    for (const auto& c : casi)
        EXPECT_FLOAT_EQ(Apporti_Cat(QString::fromUtf8(c.categoria), c.superficie), c.atteso)
            << c.categoria << " " << c.superficie;
}

// A category's gains are fixed when it does not go by the floor area: a new zone of it gets
// them at once; the dwellings and a category not listed have none.
TEST(Apporti, FixedGainsOnlyForTheCategoriesNotByArea) {
    const struct {
        const char* categoria;
        std::optional<float> atteso;
    } casi[] = {{"E.2", 6.0f},           {" E.7 ", 4.0f},          {"E.6 (1)", 10.0f}, {"E.1 (1)", std::nullopt},
                {"E.1 (2)", std::nullopt}, {"E.1 (1)*", std::nullopt}, {"E.9", std::nullopt}, {"", std::nullopt}};
    for (const auto& c : casi) EXPECT_EQ(ApportiFissi(QString::fromUtf8(c.categoria)), c.atteso) << c.categoria;
}

} // namespace
