#include "metodo/LimitiNazionali.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace bv;

TEST(LimitiNazionali, OpaqueLimitsByKindBoundaryZoneAndStage) {
    struct Caso { const char* zona; const char* tipo; const char* trasm; int norma; int stadio; float atteso; };
    const Caso casi[] = {
        {"E", "M", "T", 2, 2, 0.34f}, {"E", "M", "T", 1, 2, 0.0f},  {"E", "M", "T", 3, 2, 0.34f},
        {"A", "M", "G", 2, 0, 0.85f}, {"F", "M", "U", 2, 1, 0.35f}, {"C", "P", "G", 2, 2, 0.42f},
        {"D", "P", "T", 3, 0, 0.46f}, {"B", "S", "T", 2, 1, 0.42f}, {"F", "S", "U", 2, 2, 0.29f},
        {"E", "S", "G", 2, 2, 0.0f},  // roofs toward the ground have no limit
        {"B", "M", "N", 2, 0, 0.0f},  {"C", "M", "N", 2, 0, 0.8f},  {"F", "S", "E", 3, 2, 0.8f},
        {"E", "M", "T", 2, 3, 0.0f},  {"G", "M", "T", 2, 0, 0.0f},  {"E", "X", "T", 2, 0, 0.0f},
    };
    for (const auto& c : casi)
        EXPECT_FLOAT_EQ(DL192LimiteUOpache(c.zona, "E.1 (1)", c.tipo, c.trasm, c.norma, c.stadio), c.atteso)
            << c.tipo << c.trasm << " " << c.zona << " " << c.norma << "/" << c.stadio;
}

TEST(LimitiNazionali, WindowAndGlassLimitsOnlyTowardOutsideOrUnheated) {
    EXPECT_FLOAT_EQ(DL192LimiteUFinestre("E", "T", 0), 2.8f);
    EXPECT_FLOAT_EQ(DL192LimiteUFinestre("A", "U", 2), 4.6f);
    EXPECT_FLOAT_EQ(DL192LimiteUFinestre("E", "G", 0), 0.0f);
    EXPECT_FLOAT_EQ(DL192LimiteUFinestre("E", "N", 0), 0.0f);
    EXPECT_FLOAT_EQ(DL192LimiteUFinestre("E", "T", 3), 0.0f);
    EXPECT_FLOAT_EQ(DL192LimiteUVetri("F", "T", 2), 1.3f);
    EXPECT_FLOAT_EQ(DL192LimiteUVetri("C", "U", 1), 2.3f);
}

TEST(LimitiNazionali, SurfaceMassRequirement) {
    EXPECT_TRUE(VerMassaRichiesta(1, "F", 0.0f, "N"));
    EXPECT_FALSE(VerMassaRichiesta(2, "F", 400.0f, "T"));
    EXPECT_FALSE(VerMassaRichiesta(2, "E", 289.9f, "T"));
    EXPECT_TRUE(VerMassaRichiesta(2, "E", 290.0f, "N"));
    EXPECT_TRUE(VerMassaRichiesta(3, "E", 290.0f, "T"));
    EXPECT_FALSE(VerMassaRichiesta(3, "E", 290.0f, "N"));
}

// Without a climatic zone a limit that exists in every zone is not known (nothing), while an
// element that has no limit in any zone keeps 0.
TEST(LimitiNazionali, LimitsWithoutAZoneAreNotKnown) {
    struct Caso { const char* zona; const char* tipo; const char* trasm; int norma; std::optional<float> atteso; };
    const Caso casi[] = {
        {"", "M", "T", 3, std::nullopt}, {"Z", "P", "G", 2, std::nullopt}, {" ", "S", "T", 3, std::nullopt},
        {"", "M", "N", 3, std::nullopt},  // a partition has a limit from zone C
        {"", "S", "G", 3, 0.0f},          // a roof toward the ground has none anywhere
        {"", "M", "T", 1, 0.0f},          // no national rule stage: none
        {"E", "M", "T", 3, 0.34f}, {"B", "M", "N", 3, 0.0f}, {"C", "M", "N", 3, 0.8f},
    };
    for (const Caso& c : casi) {
        const std::optional<float> l = LimiteUOpacheNoto(QString::fromLatin1(c.zona), QString::fromLatin1(c.tipo),
                                                         QString::fromLatin1(c.trasm), c.norma, 2);
        EXPECT_EQ(l.has_value(), c.atteso.has_value()) << c.zona << c.tipo << c.trasm;
        if (l && c.atteso) {
            EXPECT_FLOAT_EQ(*l, *c.atteso) << c.zona << c.tipo << c.trasm;
        }
    }
    EXPECT_FALSE(LimiteUFinestreNoto(QString(), QStringLiteral("T"), 2).has_value());
    EXPECT_EQ(LimiteUFinestreNoto(QString(), QStringLiteral("N"), 2), std::optional<float>(0.0f));
    EXPECT_EQ(LimiteUFinestreNoto(QStringLiteral("E"), QStringLiteral("T"), 2), std::optional<float>(2.2f));
    EXPECT_FALSE(LimiteUVetriNoto(QString(), QStringLiteral("U"), 2).has_value());
}

// Whether the mass check applies, when zone or irradiance may be missing.
TEST(LimitiNazionali, MassRequirementWithoutZoneOrIrradiance) {
    const QString t = QStringLiteral("T"), n = QStringLiteral("N");
    EXPECT_FALSE(VerMassaRichiestaNota(2, QStringLiteral("E"), std::nullopt, t).has_value());
    EXPECT_FALSE(VerMassaRichiestaNota(2, QStringLiteral("E"), 0.0, t).has_value());
    EXPECT_FALSE(VerMassaRichiestaNota(3, QString(), 300.0, t).has_value());
    EXPECT_EQ(VerMassaRichiestaNota(3, QStringLiteral("F"), std::nullopt, t), std::optional<bool>(false));
    EXPECT_EQ(VerMassaRichiestaNota(3, QStringLiteral("E"), std::nullopt, n), std::optional<bool>(false));
    EXPECT_EQ(VerMassaRichiestaNota(1, QString(), std::nullopt, t), std::optional<bool>(true));
    EXPECT_EQ(VerMassaRichiestaNota(2, QStringLiteral("E"), 290.0, t), std::optional<bool>(true));
    EXPECT_EQ(VerMassaRichiestaNota(2, QStringLiteral("E"), 289.9, t), std::optional<bool>(false));
    // The requirement itself: 230 kg/m2 exceeded or YIE under 0.12 (walls), 0.20 (others).
    EXPECT_EQ(MassaConformeNota(true, std::nullopt, std::nullopt), std::nullopt);
    EXPECT_EQ(MassaConformeNota(true, 231.0, std::nullopt), std::optional<bool>(true));
    EXPECT_EQ(MassaConformeNota(true, 230.0, std::nullopt), std::nullopt);
    EXPECT_EQ(MassaConformeNota(true, 230.0, 0.12), std::optional<bool>(false));
    EXPECT_EQ(MassaConformeNota(false, 500.0, std::nullopt), std::nullopt);
    EXPECT_EQ(MassaConformeNota(false, std::nullopt, 0.19), std::optional<bool>(true));
    // A YIE of 0 (the stored default of a structure never computed) is none, not a pass.
    EXPECT_EQ(MassaConformeNota(true, 150.0, 0.0), std::nullopt);
    EXPECT_EQ(MassaConformeNota(false, std::nullopt, 0.0), std::nullopt);
}

TEST(LimitiNazionali, SummerAndEfficiencyLimits) {
    EXPECT_FLOAT_EQ(LimiteEstivo("B", true), 14.0f);
    EXPECT_FLOAT_EQ(LimiteEstivo("B", false), 40.0f);
    EXPECT_FLOAT_EQ(LimiteEstivo("E", false), 30.0f);
    // log10(400) = 2.60206, log10(450) = 2.65321, log10(100) = 2
    EXPECT_NEAR(LimiteRendimentoCod(450, 11), 90 + 2 * 2.60206, 1e-4);
    EXPECT_NEAR(LimiteRendimentoCod(450, 13), 90 + 2 * 2.65321, 1e-4);
    EXPECT_NEAR(LimiteRendimentoCod(450, 12), 90 + 2.65321, 1e-4);
    EXPECT_FLOAT_EQ(LimiteRendimentoCod(100, 99), 0.0f);
    EXPECT_FLOAT_EQ(LimiteRendimento(0, "E", 13), 85.0f);
    EXPECT_FLOAT_EQ(LimiteRendimento(100, "C", 14), 94.0f);
    EXPECT_FLOAT_EQ(LimiteRendimento(100, "E", 14), 97.0f);
    EXPECT_FLOAT_EQ(LimiteRendimento(100, "Z", 14), 0.0f);
    EXPECT_NEAR(LimiteRendimento(1000, "E", 15), 90 + 2 * 2.60206, 1e-4);
    EXPECT_FLOAT_EQ(LimiteRendimentoGen(100, "C", false, false), 99.0f);
    EXPECT_FLOAT_EQ(LimiteRendimentoGen(100, "TN", true, false), 90.5f);
    EXPECT_FLOAT_EQ(LimiteRendimentoGen(100, "", true, false), 88.0f);
    EXPECT_FLOAT_EQ(LimiteRendimentoGen(100, "", false, true), 91.0f);
}
