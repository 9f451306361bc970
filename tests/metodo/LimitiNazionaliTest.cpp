#include "metodo/LimitiGeneratore.h"
#include "metodo/LimitiNazionali.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace bv;
using namespace bv::metodo;

namespace {

// A limit of the act, or nothing where none applies (never 0 in its place).
void AttesoLimite(std::optional<float> limite, std::optional<float> atteso, const std::string& caso) {
    ASSERT_EQ(limite.has_value(), atteso.has_value()) << caso;
    if (atteso) {
        EXPECT_FLOAT_EQ(*limite, *atteso) << caso;
    }
}

} // namespace

// DLgs 311/06 Allegato C tables 2.1, 3.1 and 3.2 (walls, roofs, floors) read by zone and stage;
// the partitions toward other units 0.8 from zone C (DPR 59/09 art. 4).
TEST(LimitiNazionali, OpaqueLimitsByKindBoundaryZoneAndStage) {
    const std::optional<float> nessuno;
    struct Caso { const char* zona; const char* tipo; const char* trasm; int norma; int stadio; std::optional<float> atteso; };
    const Caso casi[] = {
        {"E", "M", "T", 2, 2, 0.34f}, {"E", "M", "T", 1, 2, nessuno}, {"E", "M", "T", 3, 2, 0.34f},
        {"A", "M", "G", 2, 0, 0.85f}, {"F", "M", "U", 2, 1, 0.35f},   {"C", "P", "G", 2, 2, 0.42f},
        {"D", "P", "T", 3, 0, 0.46f}, {"B", "S", "T", 2, 1, 0.42f},   {"F", "S", "U", 2, 2, 0.29f},
        {"E", "S", "G", 2, 2, nessuno},  // roofs toward the ground have no limit
        {"B", "M", "N", 2, 0, nessuno}, {"C", "M", "N", 2, 0, 0.8f},  {"F", "S", "E", 3, 2, 0.8f},
        {"E", "M", "T", 2, 3, nessuno}, {"G", "M", "T", 2, 0, nessuno}, {"E", "X", "T", 2, 0, nessuno},
    };
    for (const auto& c : casi)
        AttesoLimite(DL192LimiteUOpache(c.zona, "E.1 (1)", c.tipo, c.trasm, c.norma, c.stadio), c.atteso,
                     std::string(c.tipo) + c.trasm + " " + c.zona + " " + std::to_string(c.norma) + "/" +
                         std::to_string(c.stadio));
}

// Tables 4.a (windows) and 4.b (glass): toward the outside or an unheated space only.
TEST(LimitiNazionali, WindowAndGlassLimitsOnlyTowardOutsideOrUnheated) {
    AttesoLimite(DL192LimiteUFinestre("E", "T", 0), 2.8f, "finestra E T 0");
    AttesoLimite(DL192LimiteUFinestre("A", "U", 2), 4.6f, "finestra A U 2");
    AttesoLimite(DL192LimiteUFinestre("E", "G", 0), std::nullopt, "finestra E G");
    AttesoLimite(DL192LimiteUFinestre("E", "N", 0), std::nullopt, "finestra E N");
    AttesoLimite(DL192LimiteUFinestre("E", "T", 3), std::nullopt, "finestra stadio 3");
    AttesoLimite(DL192LimiteUVetri("F", "T", 2), 1.3f, "vetro F T 2");
    AttesoLimite(DL192LimiteUVetri("C", "U", 1), 2.3f, "vetro C U 1");
    AttesoLimite(DL192LimiteUVetri("C", "E", 1), std::nullopt, "vetro C E");
}

TEST(LimitiNazionali, SurfaceMassRequirement) {
    EXPECT_TRUE(VerMassaRichiesta(1, "F", 0.0f, "N"));
    EXPECT_FALSE(VerMassaRichiesta(2, "F", 400.0f, "T"));
    EXPECT_FALSE(VerMassaRichiesta(2, "E", 289.9f, "T"));
    EXPECT_TRUE(VerMassaRichiesta(2, "E", 290.0f, "N"));
    EXPECT_TRUE(VerMassaRichiesta(3, "E", 290.0f, "T"));
    EXPECT_FALSE(VerMassaRichiesta(3, "E", 290.0f, "N"));
}

// Without a climatic zone a limit that exists in some zone cannot be determined, while an
// element that has no limit in any zone has none.
TEST(LimitiNazionali, LimitsWithoutAZoneAreNotKnown) {
    struct Caso { const char* zona; const char* tipo; const char* trasm; int norma; bool determinabile; std::optional<float> atteso; };
    const Caso casi[] = {
        {"", "M", "T", 3, false, std::nullopt}, {"Z", "P", "G", 2, false, std::nullopt},
        {" ", "S", "T", 3, false, std::nullopt},
        {"", "M", "N", 3, false, std::nullopt},  // a partition has a limit from zone C
        {"", "S", "G", 3, true, std::nullopt},   // a roof toward the ground has none anywhere
        {"", "M", "T", 1, true, std::nullopt},   // no national rule stage: none
        {"E", "M", "T", 3, true, 0.34f}, {"B", "M", "N", 3, true, std::nullopt}, {"C", "M", "N", 3, true, 0.8f},
    };
    for (const Caso& c : casi) {
        const LimiteUNoto l = LimiteUOpacheNoto(QString::fromLatin1(c.zona), QString::fromLatin1(c.tipo),
                                                QString::fromLatin1(c.trasm), c.norma, 2);
        const std::string nome = std::string("'") + c.zona + "' " + c.tipo + c.trasm;
        EXPECT_EQ(l.determinabile, c.determinabile) << nome;
        AttesoLimite(l.limite, c.atteso, nome);
    }
    EXPECT_EQ(LimiteUFinestreNoto(QString(), QStringLiteral("T"), 2), (LimiteUNoto{false, std::nullopt}));
    EXPECT_EQ(LimiteUFinestreNoto(QString(), QStringLiteral("N"), 2), (LimiteUNoto{true, std::nullopt}));
    EXPECT_EQ(LimiteUFinestreNoto(QStringLiteral("E"), QStringLiteral("T"), 2), (LimiteUNoto{true, 2.2f}));
    EXPECT_EQ(LimiteUVetriNoto(QString(), QStringLiteral("U"), 2), (LimiteUNoto{false, std::nullopt}));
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
    EXPECT_NEAR(*LimiteRendimentoCod(450, 11), 90 + 2 * 2.60206, 1e-4);
    EXPECT_NEAR(*LimiteRendimentoCod(450, 13), 90 + 2 * 2.65321, 1e-4);
    EXPECT_NEAR(*LimiteRendimentoCod(450, 12), 90 + 2.65321, 1e-4);
    EXPECT_FALSE(LimiteRendimentoCod(100, 99).has_value());
    AttesoLimite(LimiteRendimento(0, "E", 13), 85.0f, "13 senza potenza");
    // DPR 59/09 art. 4: X + 2 log10 Pn, X 90 in zones A to C, 93 in D to F.
    AttesoLimite(LimiteRendimento(100, "C", 14), 94.0f, "14 C");
    AttesoLimite(LimiteRendimento(100, "E", 14), 97.0f, "14 E");
    AttesoLimite(LimiteRendimento(100, "Z", 14), std::nullopt, "14 senza zona");
    AttesoLimite(LimiteRendimento(100, "E", 99), std::nullopt, "codice senza limite");
    EXPECT_NEAR(*LimiteRendimento(1000, "E", 15), 90 + 2 * 2.60206, 1e-4);
    EXPECT_FLOAT_EQ(LimiteRendimentoGen(100, "C", false, false), 99.0f);
    EXPECT_FLOAT_EQ(LimiteRendimentoGen(100, "TN", true, false), 90.5f);
    EXPECT_FLOAT_EQ(LimiteRendimentoGen(100, "", true, false), 88.0f);
    EXPECT_FLOAT_EQ(LimiteRendimentoGen(100, "", false, true), 91.0f);
}

// Moved from the verification tests: the limit needs the nominal power, and the surface-mass
// requirement of DPR 59/09 art. 4 c. 18 (230 kg/m2 exceeded, or YIE under 0.12 for a wall,
// 0.20 for the others).
TEST(LimitiNazionali, EfficiencyLimitNeedsTheNominalPower) {
    EXPECT_FALSE(LimiteRendimentoNoto(0, QStringLiteral("E"), 13).has_value());
    EXPECT_FALSE(LimiteRendimentoNoto(-5, QStringLiteral("E"), 13).has_value());
    EXPECT_FALSE(LimiteRendimentoNoto(100, QStringLiteral("E"), 99).has_value());
    EXPECT_FALSE(LimiteRendimentoNoto(100, QStringLiteral("Z"), 14).has_value());
    EXPECT_NEAR(*LimiteRendimentoNoto(100, QStringLiteral("E"), 14), 97.0, 1e-5);
    EXPECT_TRUE(MassaConforme(true, 230.1, 0.5));
    EXPECT_FALSE(MassaConforme(true, 230, 0.12));
    EXPECT_TRUE(MassaConforme(false, 0, 0.199));
}

// The heat-pump limit 90 + 3 log10 Pn, Pn in kW and not capped: 10 kW gives 90 + 3 = 93; 2000
// kW gives 90 + 3 x 3.30103 = 99.90309 (no cap at 400 or 1000 kW). The Emilia-Romagna code 20
// is the same limit in single precision.
TEST(LimitiNazionali, HeatPumpLimit) {
    EXPECT_DOUBLE_EQ(metodo::LimiteRendimentoPompaCalore(std::log10(10.0)), 93.0);
    EXPECT_NEAR(metodo::LimiteRendimentoPompaCalore(std::log10(2000.0)), 99.90309, 1e-5);
    // A heat pump of 12 kW stored in W (12000): log10(12) = 1.07918, limit 93.23754.
    EXPECT_NEAR(metodo::LimiteRendimentoPompaCalore(std::log10(12000.0 / 1000)), 93.23754, 1e-5);
    EXPECT_NEAR(*LimiteRendimentoCod(2000, 20), 99.90309, 1e-4);
    EXPECT_FLOAT_EQ(*LimiteRendimentoCod(10, 20), 93.0f);
}
