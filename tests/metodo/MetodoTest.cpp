// The rules of the energy method, each against the contract's hand-worked numbers.
#include "metodo/Conversioni.h"
#include "metodo/Costanti.h"
#include "metodo/LimitiGeneratore.h"
#include "metodo/Stagione.h"

#include "platform/db/Db.h"
#include "site/clima/modUni10349.h"

#include <QDate>

#include <cmath>
#include <gtest/gtest.h>
#include <numeric>
#include <string>

using namespace bv;
using namespace bv::metodo;

TEST(Metodo, DaysOfTheMonthsOfACommonYear) {
    EXPECT_EQ(std::accumulate(GiorniMese.begin(), GiorniMese.end(), 0), 365);
    EXPECT_EQ(GiorniMese[1], 28);
    // January of case A: t = 31 x 86400 s = 2.6784 Ms.
    EXPECT_DOUBLE_EQ(GiorniMese[0] * SecondiGiorno, 2.6784e6);
}

TEST(Metodo, HeatingSeasonOfEachClimaticZone) {
    // DPR 412/93 art. 9 c. 2, both ends included: E 15/10-15/4 gives October 17 days (15 to 31),
    // April 15, November to March whole.
    struct Caso { char zona; std::array<int, 12> giorni; };
    const Caso casi[] = {
        {'A', {31, 28, 15, 0, 0, 0, 0, 0, 0, 0, 0, 31}}, {'B', {31, 28, 31, 0, 0, 0, 0, 0, 0, 0, 0, 31}},
        {'C', {31, 28, 31, 0, 0, 0, 0, 0, 0, 0, 16, 31}}, {'D', {31, 28, 31, 15, 0, 0, 0, 0, 0, 0, 30, 31}},
        {'e', {31, 28, 31, 15, 0, 0, 0, 0, 0, 17, 30, 31}}, {'F', {}}, {'G', {}},
    };
    for (const Caso& c : casi) EXPECT_EQ(GiorniRiscaldamento(QChar::fromLatin1(c.zona)), c.giorni) << c.zona;
}

TEST(Metodo, HeatingSeasonIsTheShippedArchivesPeriod) {
    // The engine's season and the periods of the shipped climate archive (Dpr412ZoneClima) are
    // one rule: the days of each month inside the archive's period are the engine's.
    db::Database clima;
    ASSERT_EQ(db::ApriDatabase(clima, QStringLiteral(BV_STAGE_DIR "/Archivi/BvClima.dat"), true), db::DatabaseAperto);
    for (const char* zona : {"A", "B", "C", "D", "E"}) {
        QDate inizio, fine;
        ASSERT_GT(Dpr412Stagione(clima, QString::fromLatin1(zona), inizio, fine), 0) << zona;
        std::array<int, 12> giorni{};
        for (QDate d = inizio; d <= fine; d = d.addDays(1)) ++giorni[static_cast<size_t>(d.month() - 1)];
        EXPECT_EQ(GiorniRiscaldamento(QChar::fromLatin1(zona[0])), giorni) << zona;
    }
    QDate inizio, fine;
    EXPECT_EQ(Dpr412Stagione(clima, QStringLiteral("F"), inizio, fine), 0);
    EXPECT_EQ(GiorniRiscaldamento(QLatin1Char('F')), (std::array<int, 12>{}));
}

TEST(Metodo, ElectricityToPrimaryEnergy) {
    // Case E, variant: 60 W of pumps for January, 44.64 kWh, ETA_SEN 46 %:
    // 44.64 x 3.6 x 100 / 46 = 349.357 MJ of primary energy.
    EXPECT_NEAR(PrimariaDaElettrica(44.64 * MJperKWh, 46), 349.357, 5e-4);
    EXPECT_NEAR(FattorePrimarioElettrico(46), 2.173913, 1e-6);
    EXPECT_DOUBLE_EQ(RendimentoSistemaElettrico(46), 0.46);
    // A heat pump of COP 3 with ETA_SEN 46: ETA_PRO = 300 x 46 / 100 = 138 %.
    EXPECT_DOUBLE_EQ(RendimentoPrimarioElettrico(300, 46), 138.0);
    EXPECT_DOUBLE_EQ(RendimentoPrimarioPompaCalore(3, 46), 138.0);
    // The engine's general form 100 x COP / f_p with f_p = 100 / 46: 100 x 3 / 2.173913 = 138 %;
    // a methane boiler of efficiency 0.92 (f_p 1): 92 %.
    EXPECT_NEAR(RendimentoPrimario(3, FattorePrimarioElettrico(46)), 138.0, 1e-12);
    EXPECT_DOUBLE_EQ(RendimentoPrimario(0.92, 1.0), 92.0);
    // The two writings of a heat pump's primary efficiency agree but for rounding: COP 3.2
    // and ETA_SEN 41, 3.2 x 41 = 131.2 %.
    for (const double cop : {2.5, 3.2, 4.15})
        for (const double eta : {36.0, 40.0, 41.0, 46.0})
            EXPECT_NEAR(RendimentoPrimario(cop, FattorePrimarioElettrico(eta)), RendimentoPrimarioPompaCalore(cop, eta),
                        1e-12 * cop * eta);
    EXPECT_NEAR(RendimentoPrimarioPompaCalore(3.2, 41), 131.2, 1e-12);
    // The national report's heat pump of COP 3: 36 x 3 = 108 %.
    EXPECT_DOUBLE_EQ(RendimentoPrimarioPompaCalore(3, EtaSenRelazioneNazionale), 108.0);
}

TEST(Metodo, MJToKWhAndIndices) {
    // Case E: 8928.342 MJ a year over 100 m2 = 2480.095 kWh / 100 = 24.80095 kWh/m2.
    EXPECT_NEAR(*KWhDaMJ(8928.342), 2480.095, 1e-3);
    EXPECT_NEAR(*IndiceEnergia(8928.342, 100.0), 24.80095, 1e-5);
    // A zone of 300 thousandths of a plant's 8928.342 MJ: 0.3 x 24.80095 = 7.440285.
    EXPECT_NEAR(*IndiceQuota(8928.342, 100.0, 0.3), 7.440285, 1e-6);
    // Missing stays missing; a reference not above 0 gives no index.
    EXPECT_FALSE(KWhDaMJ(std::nullopt));
    EXPECT_FALSE(KWhDaMJ(NAN));
    EXPECT_FALSE(IndiceEnergia(100.0, 0.0));
    EXPECT_FALSE(IndiceEnergia(100.0, std::nullopt));
    EXPECT_FALSE(IndiceQuota(100.0, 10.0, std::nullopt));
    EXPECT_FALSE(IndiceQuota(std::nullopt, 10.0, 1.0));
}

TEST(Metodo, HeatingValueAsTheFuelLibraryHoldsIt) {
    // Gas oil 42.3 MJ/kg (D.Lgs. 115/2008, Allegato I); electricity 3.6 MJ/kWh whatever is stored.
    EXPECT_EQ(PotereCalorifico(1, QVariant(42.3)), 42.3);
    EXPECT_EQ(PotereCalorifico(1, QVariant(QStringLiteral(" 42.3 "))), 42.3);
    EXPECT_EQ(PotereCalorifico(CodiceElettricita, QVariant()), 3.6);
    for (const QVariant& v : {QVariant(), QVariant(0.0), QVariant(-1.0), QVariant(QStringLiteral("x")), QVariant(INFINITY)})
        EXPECT_FALSE(PotereCalorifico(1, v)) << qPrintable(v.toString());
}

TEST(Metodo, GlobalEfficiencyLimitWithItsPowerCap) {
    // DPR 412/93 art. 5 c. 1: 65 + 3 log10 20 = 68.9031; at 1000 kW and above, 74.
    EXPECT_NEAR(LimiteRendimentoGlobale(20), 68.90309, 1e-5);
    EXPECT_DOUBLE_EQ(LimiteRendimentoGlobale(1000), LimiteRendimentoGlobaleMassimo);
    EXPECT_DOUBLE_EQ(LimiteRendimentoGlobale(5000), LimiteRendimentoGlobaleMassimo);
    EXPECT_EQ(LimiteRendimentoGlobale(0), 0.0);
    // DLgs 311/06 Allegato C point 5: 75 + 3 log10 Pn; 20 kW: 75 + 3.90309 = 78.90309, the DPR
    // 412/93 limit raised by 10; above 1000 kW 74 + 10 = 84.
    EXPECT_NEAR(LimiteRendimentoGlobale(20) + RialzoRendimentoGlobaleDLgs311, 78.90309, 1e-5);
    EXPECT_DOUBLE_EQ(LimiteRendimentoGlobaleMassimo + RialzoRendimentoGlobaleDLgs311, 84.0);
    // The regional figures at 20 kW: 75 + 4 x 1.30103 = 80.2041, 65 + 3.9031, 75 + 3.9031; the cap
    // at 1000 kW: 75 + 4 x 3 = 87.
    EXPECT_NEAR(LimiteRendimentoGlobaleRegionale(20, true, false), 80.20412, 1e-5);
    EXPECT_NEAR(LimiteRendimentoGlobaleRegionale(20, false, true), 68.90309, 1e-5);
    EXPECT_NEAR(LimiteRendimentoGlobaleRegionale(20, false, false), 78.90309, 1e-5);
    EXPECT_DOUBLE_EQ(LimiteRendimentoGlobaleRegionale(2000, true, false), 87.0);
    // Piemonte 2009: 77 + 3 log10 Pn; 20 kW: 77 + 3 x 1.30103 = 80.90309; from 1000 kW 77 + 9 = 86.
    EXPECT_NEAR(LimiteRendimentoGlobalePiemonte(20), 80.90309, 1e-5);
    EXPECT_DOUBLE_EQ(LimiteRendimentoGlobalePiemonte(1000), 86.0);
    EXPECT_DOUBLE_EQ(LimiteRendimentoGlobalePiemonte(1500), 86.0);
}

TEST(Metodo, GlobalEfficiencyLimitOfAPlantRow) {
    // Above 1000 kW the formula's value at 1000 kW whatever the row holds: Pn 1500 kW is capped
    // at 1000, 65 + 3 log10 1000 = 65 + 3 x 3 = 74 (84 with the D.Lgs. 311/06 rise of 10).
    const struct {
        std::optional<double> pn, riga, atteso;
        const char* caso;
    } casi[] = {
        {1500, 68.9, 74, "1500 kW: capped"},
        {1500, std::nullopt, 74, "1500 kW without the stored limit"},
        {1000.5, 90, 74, "just above 1000 kW"},
        {1000, 74, 74, "1000 kW: the stored limit"},
        {20, 68.90309, 68.90309, "20 kW: 65 + 3 x 1.30103"},
        {20, std::nullopt, std::nullopt, "20 kW, no stored limit"},
        {std::nullopt, 68.9, 68.9, "power unknown: the stored limit"},
        {std::nullopt, std::nullopt, std::nullopt, "nothing known"},
    };
    for (const auto& c : casi) EXPECT_EQ(LimiteRendimentoGlobaleRiga(c.pn, c.riga), c.atteso) << c.caso;
    EXPECT_DOUBLE_EQ(*LimiteRendimentoGlobaleRiga(1500, 68.9) + RialzoRendimentoGlobaleDLgs311, 84.0);
    EXPECT_FALSE(OltrePotenzaMassimaRendimentoGlobale(1000));
    EXPECT_TRUE(OltrePotenzaMassimaRendimentoGlobale(1000.01));
    EXPECT_FALSE(OltrePotenzaMassimaRendimentoGlobale(std::nullopt));
}

TEST(Metodo, AdmissibleEfficienciesOfEachGeneratorKind) {
    // P within 4 and 400 kW. Useful at 100 % / at 30 % / combustion at 100 %:
    //   boiler (1, 4): 84 + 2 log10 P / 80 + 3 log10 P / 84 + 2 log10 P;
    //   condensing (5): 91 + log10 P / 97 + log10 P / 91 + log10 P;
    //   warm air (2): 0 / 0 / 80 + 2 log10 P; heat pump (3): 0 / 0 / 0.
    // log10 4 = 0.602060, log10 20 = 1.301030, log10 400 = 2.602060.
    struct Caso {
        int tipo;
        double pn, u100, u30, c100;
    };
    const Caso casi[] = {
        {1, 20, 86.60206, 83.90309, 86.60206},  {4, 2, 85.20412, 81.80618, 85.20412},
        {5, 20, 92.30103, 98.30103, 92.30103},  {2, 20, 0, 0, 82.60206},
        {2, 2, 0, 0, 81.20412},                 {2, 1000, 0, 0, 85.20412},
        {3, 20, 0, 0, 0},                       {7, 20, 0, 0, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::to_string(c.tipo) + " " + std::to_string(c.pn));
        const RendimentiAmmissibili a = RendimentiAmmissibiliGeneratore(c.tipo, c.pn);
        EXPECT_NEAR(a.utile100, c.u100, 1e-4);
        EXPECT_NEAR(a.utile30, c.u30, 1e-4);
        EXPECT_NEAR(a.combustione100, c.c100, 1e-5);
    }
    // No power: no limit.
    EXPECT_EQ(RendimentiAmmissibiliGeneratore(1, 0).utile100, 0.0);
}
