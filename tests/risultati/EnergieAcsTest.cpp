#include "risultati/EnergieAcs.h"

#include <gtest/gtest.h>

using namespace bv;

TEST(EnergieAcs, CentralGeneratorWithAndWithoutRenewableDeduction) {
    // zone need, zone renewable, building need, building renewable, efficiency %
    const std::vector<MeseAcsCentrale> mesi{
        {100, 0, 400, 100, 80},  // share 100/400 of 100 deducted: 75 / 0.8 = 93.75
        {50, 0, 0, 0, 50},       // no building need: nothing to share, 50 / 0.5 = 100
        {200, 0, 800, 1000, 100}, // more renewable than need: 0
        {100, 0, 400, 0, 0},     // no efficiency: left out
    };
    // Without deduction: 100/0.8 + 50/0.5 + 200/1 = 425.
    EXPECT_NEAR(EnergiaPrimariaAcsCentrale(mesi, false, false), 425.0, 1e-9);
    EXPECT_NEAR(EnergiaPrimariaAcsCentrale(mesi, true, false), 193.75, 1e-9);
    // The last month's need has no efficiency to convert it: 100 MJ left out, with the
    // deduction too (the building deducts no renewable part in it).
    double senzaRendimento = -1;
    EnergiaPrimariaAcsCentrale(mesi, false, false, &senzaRendimento);
    EXPECT_EQ(senzaRendimento, 100.0);
    EnergiaPrimariaAcsCentrale(mesi, true, false, &senzaRendimento);
    EXPECT_EQ(senzaRendimento, 100.0);

    // The building deducts its own renewable part: (400 - 100) / 0.8 = 375; 100 - 150 < 0.
    const std::vector<MeseAcsCentrale> edificio{{400, 100, 400, 100, 80}, {100, 150, 100, 150, 50}, {0, 0, 0, 0, 100}};
    EXPECT_NEAR(EnergiaPrimariaAcsCentrale(edificio, true, true), 375.0, 1e-9);
    EXPECT_NEAR(EnergiaPrimariaAcsCentrale(edificio, false, true), 400 / 0.8 + 100 / 0.5, 1e-9);
}

TEST(EnergieAcs, OwnGenerator) {
    // need, renewable, efficiency %
    const std::vector<MeseAcsZona> mesi{{100, 20, 80}, {50, 60, 50}, {30, 0, 0}};
    EXPECT_NEAR(EnergiaPrimariaAcsZona(mesi, false), 100 / 0.8 + 50 / 0.5, 1e-9); // 225
    EXPECT_NEAR(EnergiaPrimariaAcsZona(mesi, true), 80 / 0.8, 1e-9);             // 50 - 60 < 0
    EXPECT_NEAR(EnergiaPrimariaAcsZona(mesi, false, true, 40), 225 / 0.4, 1e-9);  // electric, ETA_SEN 40
    EXPECT_EQ(EnergiaPrimariaAcsZona(mesi, false, true, 0), 0.0);
    EXPECT_EQ(EnergiaPrimariaAcsZona({}, false), 0.0);
    // Left out: the third month's 30 MJ; an electric generator without ETA_SEN converts none,
    // 100 + 50 + 30; a renewable part covering a month's need leaves nothing of it to convert.
    double senzaRendimento = -1;
    EnergiaPrimariaAcsZona(mesi, false, false, 100, &senzaRendimento);
    EXPECT_EQ(senzaRendimento, 30.0);
    EnergiaPrimariaAcsZona(mesi, false, true, 0, &senzaRendimento);
    EXPECT_EQ(senzaRendimento, 180.0);
    EnergiaPrimariaAcsZona({{30, 30, 0}}, true, false, 100, &senzaRendimento);
    EXPECT_EQ(senzaRendimento, 0.0);
}
