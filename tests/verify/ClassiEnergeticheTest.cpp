#include "verify/ClassiEnergetiche.h"

#include <gtest/gtest.h>

using namespace bv;

TEST(ClassiEnergetiche, ScalesPerM2AndPerM3IncludeTheLimit) {
    struct Caso { double valore; bool perM2; const char* classe; };
    const Caso casi[] = {
        {25, true, "A+"}, {25.01, true, "A"}, {40, true, "A"}, {130, true, "D"}, {210, true, "F"},
        {210.01, true, "G"}, {0, false, "A"}, {8, false, "A"}, {8.01, false, "B"}, {80, false, "F"},
        {81, false, "G"},
    };
    for (const auto& c : casi) EXPECT_EQ(ClasseEnergetica(c.valore, c.perM2), c.classe) << c.valore;
}

TEST(ClassiEnergetiche, ScalesEndingInNC) {
    struct Caso { bool prima; double valore; const char* classe; };
    const Caso casi[] = {
        {true, 8.99, "A+"}, {true, 9, "A"},    {true, 95, "G"},      {true, 137, "G"}, {true, 137.5, "NC"},
        {false, 26.9, "A+"}, {false, 27, "A"}, {false, 299.9, "F"}, {false, 300, "G"}, {false, 435, "G"},
        {false, 435.1, "NC"},
    };
    for (const auto& c : casi) EXPECT_EQ(ClasseEnergeticaNC(c.prima, c.valore), c.classe) << c.valore;
}

TEST(ClassiEnergetiche, ScaleOfReferenceAndFactor) {
    // Reference 100, factor 1: limits 25+9=34, 50+9=59, 75+12=87, 100+18=118, 125+21=146,
    // 175+24=199, 250+30=280.
    const TabellaClassi t = ScalaClassi(100, 1);
    const float limiti[] = {34, 59, 87, 118, 146, 199, 280, 280};
    for (int i = 1; i <= 8; ++i) EXPECT_FLOAT_EQ(t[static_cast<size_t>(i)][2], limiti[i - 1]) << i;
    EXPECT_FLOAT_EQ(t[1][0], 25);
    EXPECT_FLOAT_EQ(t[6][1], 24);

    // Column 1 is searched from the second row: 9, 12, 18, ...
    EXPECT_EQ(IndiceClasse(t, 1, 8), 2);
    EXPECT_EQ(IndiceClasse(t, 1, 9), 3); // equal is not above
    EXPECT_EQ(IndiceClasse(t, 1, 100), 8);

    struct Caso { float valore; float fattore; float riferimento; const char* classe; };
    const Caso casi[] = {
        // Reference 50, factor 0: limits 12.5, 25, 37.5, 50, 62.5, 87.5, 125.
        {12, 0, 50, "A+"}, {12.5f, 0, 50, "A"}, {49.9f, 0, 50, "C"}, {50, 0, 50, "D"},
        {124.9f, 0, 50, "F"}, {125, 0, 50, "G"}, {500, 0, 50, "G"},
        {33.9f, 1, 100, "A+"}, {34, 1, 100, "A"}, {87, 1, 100, "C"}, {279, 1, 100, "F"}, {280, 1, 100, "G"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(ClasseDaScala(c.valore, c.fattore, c.riferimento), c.classe) << c.valore << " " << c.riferimento;
}

TEST(ClassiEnergetiche, SummerClassAndQuality) {
    struct Caso { double valore; const char* classe; };
    const Caso casi[] = {{9.99, "I"}, {10, "II"}, {19.99, "II"}, {20, "III"}, {30, "IV"}, {39.9, "IV"}, {40, "V"}};
    for (const auto& c : casi) EXPECT_EQ(ClasseEstiva(c.valore), c.classe) << c.valore;

    struct Qualita { double s; double f; int atteso; };
    const Qualita q[] = {
        {13, 0.35, 3},   // shift 1, attenuation 3
        {7, 0.1, 4},     // shift 4, attenuation 1
        {-13, -0.1, 1},  // absolute values
        {12, 0.61, 5},   // 12 h is not above 12: shift 2; attenuation 5
        {6, 0.15, 5},    // 6 h is not above 6: 5; 0.15 is not above 0.15: 1
        {10.5, 0.2, 2},
    };
    for (const auto& c : q) EXPECT_EQ(QualitaEstiva(c.s, c.f), c.atteso) << c.s << " " << c.f;
}
