#include "site/Psicrometria.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>

using namespace bv;

namespace {
// Magnus forms written out by hand for the checks below.
double acqua(double t) { return 610.5 * std::exp(17.269 * t / (237.3 + t)); }
double ghiaccio(double t) { return 610.5 * std::exp(21.875 * t / (265.5 + t)); }
} // namespace

TEST(Psicrometria, SaturationPressureOverWaterAndIce) {
    // Both forms give 610.5 Pa at 0 °C.
    EXPECT_DOUBLE_EQ(PressSaturazione(0), 610.5);
    EXPECT_DOUBLE_EQ(ghiaccio(0), 610.5);
    // 20 °C: 610.5 e^(345.38 / 257.3) = 2336.95 Pa; -10 °C over ice: 610.5 e^(-218.75 / 255.5) = 259.33 Pa.
    EXPECT_NEAR(PressSaturazione(20), 2336.95, 0.01);
    EXPECT_NEAR(PressSaturazione(-10), 259.33, 0.01);
    EXPECT_DOUBLE_EQ(PressSaturazione(20), acqua(20));
    EXPECT_DOUBLE_EQ(PressSaturazione(-10), ghiaccio(-10));
    // Just below zero the ice form applies.
    EXPECT_DOUBLE_EQ(PressSaturazione(-0.5), ghiaccio(-0.5));
}

TEST(Psicrometria, SaturationTemperatureIsTheInverse) {
    EXPECT_DOUBLE_EQ(TempSaturazione(610.5), 0.0);
    EXPECT_DOUBLE_EQ(TempSaturazione(0), 0.0);
    EXPECT_DOUBLE_EQ(TempSaturazione(-50), 0.0);
    for (double t : {-25.0, -10.0, -0.3, 0.4, 12.0, 20.0, 35.0}) EXPECT_NEAR(TempSaturazione(PressSaturazione(t)), t, 1e-9) << t;
    // 1000 Pa over water: b = ln(1000 / 610.5); T = 237.3 b / (17.269 - b).
    const double b = std::log(1000.0 / 610.5);
    EXPECT_DOUBLE_EQ(TempSaturazione(1000), 237.3 * b / (17.269 - b));
}

TEST(Psicrometria, HumidityRatios) {
    // 0.622 x 1000 / 100325 = 0.0062000
    EXPECT_NEAR(TitoloDaPressVap(1000), 0.0062000, 5e-7);
    EXPECT_DOUBLE_EQ(TitoloDaPressVap(1000), 0.622 * 1000 / 100325.0);
    // Same enthalpy: x2 = (0.24 (30 - 20) + (595 + 13.8) x 0.01) / (595 + 9.2)
    EXPECT_DOUBLE_EQ(TitoloIsoentalpico(30, 0.01, 20), (2.4 + 608.8 * 0.01) / 604.2);
    EXPECT_DOUBLE_EQ(TitoloIsoentalpico(25, 0.008, 25), 0.008);
}

TEST(Psicrometria, PsychrometerRelativeHumidity) {
    EXPECT_NEAR(UmiditaRelPsicrometro(22, 22), 100.0, 1e-12);
    // 26 / 18: 100 (Psat(18) - 62.5 x 8) / Psat(26)
    EXPECT_DOUBLE_EQ(UmiditaRelPsicrometro(26, 18), 100.0 * (acqua(18) - 500.0) / acqua(26));
    // Not limited: a wet bulb far below the dry bulb gives a negative value.
    EXPECT_LT(UmiditaRelPsicrometro(30, 5), 0.0);
}

TEST(Psicrometria, WetBulbByBisection) {
    // Reference: the same bisection written out here.
    auto riferimento = [](double t, double phi, int& passi) {
        double hi = t;
        double lo = (t - (t + 17.5) * (100 - phi) * 0.00336) / 2;
        double m = hi;
        for (passi = 1; passi <= 20; ++passi) {
            m = (lo + hi) / 2;
            const double r = 100.0 * (acqua(m) - 62.5 * (t - m)) / acqua(t);
            if (r < phi) lo = m;
            else hi = m;
            if (std::fabs(phi - r) <= 0.05 || hi - lo <= 0.01) break;
        }
        return m;
    };
    int passi = 0;
    const double atteso = riferimento(26, 50, passi);
    EXPECT_EQ(passi, 10);
    EXPECT_NEAR(atteso, 18.60, 0.005);
    EXPECT_DOUBLE_EQ(TempBulboUmido(26, 50), atteso);
    // Saturated air: the wet bulb is the dry bulb within 0.01 K.
    EXPECT_NEAR(TempBulboUmido(24, 100), 24.0, 0.01);
}

TEST(Psicrometria, SiteHumidityByPartition) {
    const QStringList ripartizioni{"NORD-OCCIDENTALE", "NORD-ORIENTALE", "CENTRALE", "MERIDIONALE", "INSULARE", "ALTRO"};
    for (const QString& r : ripartizioni) {
        EXPECT_NEAR(UmiditaRelEstiva(31, 48, 31, r), 48.0, 1e-9) << r.toStdString();
        EXPECT_DOUBLE_EQ(UmiditaRelEstiva(31, 120, 31, r), 100.0) << r.toStdString();
    }
    // Reference 32 °C / 50 %, site 30 °C.
    const double c = 0.622 * acqua(30) / (101325 - acqua(30));
    const double d = 0.622 * acqua(32) / (101325 - acqua(32));
    const double f = d * 50 / c;
    const double e = (0.24 * 2 + (595 + 0.46 * 32) * d * 50) / (595 + 0.46 * 30) / c;
    EXPECT_DOUBLE_EQ(UmiditaRelEstiva(32, 50, 30, "NORD-ORIENTALE"), f);
    EXPECT_DOUBLE_EQ(UmiditaRelEstiva(32, 50, 30, "MERIDIONALE"), e);
    EXPECT_DOUBLE_EQ(UmiditaRelEstiva(32, 50, 30, "CENTRALE"), (f + e) / 2);
    EXPECT_NEAR(f, 56.33, 0.01);
}

TEST(Psicrometria, SummerDesignConditionsByAltitude) {
    const LocRiferEstDati rif{100, 31.0, 50.0};
    struct Caso {
        int altitudineSito;
        double tAttesa;
    };
    // 399 m above the reference: 1 K cooler (399 / 200 truncates to 1); 199 m above: the
    // reference; 200 m below: 1 K warmer.
    for (const Caso& caso : {Caso{499, 30.0}, Caso{299, 31.0}, Caso{-100, 32.0}, Caso{100, 31.0}}) {
        double t = -99, ps = -99, phi = -99, x = -99;
        Uni10339TempBulboSecco(rif, "NORD-OCCIDENTALE", caso.altitudineSito, t, ps, phi, x);
        EXPECT_DOUBLE_EQ(t, caso.tAttesa) << caso.altitudineSito;
        EXPECT_DOUBLE_EQ(ps, acqua(caso.tAttesa));
        EXPECT_DOUBLE_EQ(phi, UmiditaRelEstiva(31, 50, caso.tAttesa, "NORD-OCCIDENTALE"));
        EXPECT_DOUBLE_EQ(x, phi * 0.622 * ps / (101325 - ps) * 10);
    }
}
