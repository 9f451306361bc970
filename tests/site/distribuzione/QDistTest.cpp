// Distribution losses of the pipes: transmittance by type, the guards, the ambient
// temperature by location and the monthly losses written for the calculation program.
// Every expected number is worked out by hand in the comment beside it.
#include "common/LavoroVuoto.h"
#include "platform/db/Db.h"
#include "platform/zip/Zip.h"
#include "site/distribuzione/modQDist.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace bv;
using namespace bv::qdist;

namespace {

constexpr double pi = std::numbers::pi;

// 22 mm pipe, water at 60 °C, one insulation layer of 20 mm at 0.04 W/mK.
Tubo Isolato(int tipologia = Isolata, int ubicazione = Interno) {
    Tubo t;
    t.NR_TUBO = 1;
    t.Descrizione = QStringLiteral("Mandata");
    t.Tipologia = tipologia;
    t.Ubicazione = ubicazione;
    t.d = 22;
    t.TempW = 60;
    t.Lungh = 10;
    t.Spess[0] = 20;
    t.Lambda[0] = 0.04;
    t.LambdaG = 0.7;
    t.z = 100;
    return t;
}

// R of the 22 mm pipe with 20 mm at 0.04: ln(0.062 / 0.022) / (2 x 0.04) = 12.95380.
const double kR = std::log(0.062 / 0.022) / 0.08;

} // namespace

struct CasoU {
    const char* nome;
    Tubo tubo;
    double ta;
    double atteso;
};

class Trasmittanza : public ::testing::TestWithParam<CasoU> {};

TEST_P(Trasmittanza, MatchesHandCalculation) {
    const CasoU& c = GetParam();
    EXPECT_NEAR(TrasmLineicaTubo(c.tubo, c.ta), c.atteso, 5e-5) << c.nome;
}

namespace {
Tubo Con(Tubo t, void (*f)(Tubo&)) {
    f(t);
    return t;
}
} // namespace

INSTANTIATE_TEST_SUITE_P(
    Tipologie, Trasmittanza,
    ::testing::Values(
        // 3.24 x pi x 0.022 x 40^0.3 = 0.223933 x 3.02425 = 0.67723
        CasoU{"uninsulated inside", Isolato(NonIsolata, Interno), 20, 0.67723},
        // 16.5 x pi x 0.022 = 1.14040, whatever the temperatures
        CasoU{"uninsulated outside", Isolato(NonIsolata, Esterno), 55, 1.14040},
        // water colder than the air: 0
        CasoU{"uninsulated, water colder", Con(Isolato(NonIsolata), [](Tubo& x) { x.TempW = 15; }), 20, 0},
        // pi / (12.95380 + 1 / (4 x 0.062)) = pi / 16.98341 = 0.18498
        CasoU{"insulated, h 4", Isolato(Isolata, Interno), 20, 0.18498},
        // pi / (12.95380 + 1 / (10 x 0.062)) = pi / 14.56405 = 0.21571
        CasoU{"insulated outside, h 10", Isolato(Isolata, Esterno), 0, 0.21571},
        // pi / (12.95380 + ln(0.4 / 0.062) / 1.4) = pi / 14.28281 = 0.21996
        CasoU{"embedded single", Isolato(IncassataSingola), 20, 0.21996},
        // + ln(sqrt(1 + 4 x 0.01 / 0.0225)) / 1.4 = 0.36488 -> pi / 14.64769 = 0.21448
        CasoU{"embedded pair", Con(Isolato(IncassataCoppia), [](Tubo& x) { x.E = 150; }), 20, 0.21448},
        // two layers: 22 -> 62 at 0.04, 62 -> 82 at 0.035:
        // pi / (12.95380 + ln(0.082 / 0.062) / 0.07 + 1 / (4 x 0.082)) = pi / 19.99400 = 0.15713
        CasoU{"insulated, two layers",
              Con(Isolato(), [](Tubo& x) { x.Strato2 = true; x.Spess[1] = 10; x.Lambda[1] = 0.035; }), 20, 0.15713},
        // layer 3 without layer 2 is ignored
        CasoU{"layer 3 alone ignored",
              Con(Isolato(), [](Tubo& x) { x.Strato3 = true; x.Spess[2] = 30; x.Lambda[2] = 0.01; }), 20, 0.18498},
        // DPR 412/93: 0.225 + 0.00532 x 20 = 0.3314; riser 0.19 + 0.0034 x 20 = 0.258;
        // elsewhere 0.143 + 0.0018 x 20 = 0.179
        CasoU{"DPR 412 inside", Con(Isolato(Dpr412, Interno), [](Tubo& x) { x.d = 20; }), 20, 0.3314},
        CasoU{"DPR 412 riser", Con(Isolato(Dpr412, Interno), [](Tubo& x) { x.d = 20; x.MontanteVert = true; }), 20, 0.258},
        CasoU{"DPR 412 unheated", Con(Isolato(Dpr412, NonRiscaldato), [](Tubo& x) { x.d = 20; }), 20, 0.179}));

TEST(TrasmittanzaGuardie, DegenerateDataGiveZero) {
    const QList<double> D{0.022, 0.062};
    EXPECT_EQ(TrasmTuboIsolato({0.022}, {}, 4), 0);           // no layer
    EXPECT_EQ(TrasmTuboIsolato({0, 0.04}, {0.04}, 4), 0);     // diameter 0
    EXPECT_EQ(TrasmTuboIsolato(D, {0}, 4), 0);                // conductivity 0
    EXPECT_EQ(TrasmTuboIsolato(D, {0.04}, 0), 0);             // h 0
    EXPECT_EQ(TrasmTuboIncassato(D, {0.04}, 0, 0.1, 0), 0);   // λG 0
    EXPECT_EQ(TrasmTuboIncassato(D, {0.04}, 0.7, 0, 0), 0);   // z 0
    EXPECT_EQ(TrasmTuboIncassato(D, {0.04}, 0.7, -0.1, 0), 0);
    EXPECT_EQ(TrasmTuboDpr412(20, 0.7), 0);
    EXPECT_NEAR(TrasmTuboIsolato(D, {0.04}, 4), pi / (kR + 1 / 0.248), 1e-12);
}

TEST(TrasmittanzaGuardie, MissingDataAreNamed) {
    EXPECT_EQ(ControllaTubo(Isolato()), QString());
    EXPECT_EQ(ControllaTubo(Con(Isolato(), [](Tubo& x) { x.d = 0; })),
              QStringLiteral("Tubazione 1 (Mandata): diametro nullo o mancante."));
    EXPECT_EQ(ControllaTubo(Con(Isolato(), [](Tubo& x) { x.Lambda[0] = 0; })),
              QStringLiteral("Tubazione 1 (Mandata): conduttività dello strato isolante 1 nulla o mancante."));
    EXPECT_EQ(ControllaTubo(Con(Isolato(), [](Tubo& x) { x.Strato2 = true; })),
              QStringLiteral("Tubazione 1 (Mandata): conduttività dello strato isolante 2 nulla o mancante."));
    EXPECT_EQ(ControllaTubo(Con(Isolato(IncassataSingola), [](Tubo& x) { x.LambdaG = 0; })),
              QStringLiteral("Tubazione 1 (Mandata): conduttività del materiale circostante nulla o mancante."));
    EXPECT_EQ(ControllaTubo(Con(Isolato(InterrataCoppia), [](Tubo& x) { x.z = 0; })),
              QStringLiteral("Tubazione 1 (Mandata): profondità nulla o mancante."));
    // an uninsulated pipe needs no layer
    EXPECT_EQ(ControllaTubo(Con(Isolato(NonIsolata), [](Tubo& x) { x.Lambda[0] = 0; })), QString());
}

TEST(Singolarita, CountOnlyInThePlantRoom) {
    Tubo t = Isolato(NonIsolata, CentraleTermica);
    t.NumPompe = 1;
    t.NumValvole = 2;
    t.NumFlange = 3;
    // 0.3 + 1.2 + 0.3 = 1.8 m; Uf = 3.24 x pi x 0.022 x 45^0.3 = 0.70159
    EXPECT_NEAR(LunghezzaSingolarita(t), 1.8, 1e-12);
    EXPECT_NEAR(TrasmSingolarita(t), 0.70159, 5e-5);
    t.Ubicazione = Interno;
    EXPECT_EQ(LunghezzaSingolarita(t), 0);
    EXPECT_EQ(TrasmSingolarita(t), 0);
}

// ---- On a job made from the shipped master ------------------------------------------------

class LavoroQDist : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(test::ApriLavoroVuoto(dir.path(), job));
        // Heating season October to April: 31 days in January at 5 °C, none in July.
        // Monthly means 2, 4, 8, 12, 16, 20, 24, 22, 18, 13, 7, 3 (year 149 / 12 = 12.41667).
        Esegui("UPDATE Dati_Climatici SET GEN=2, FEB=4, MAR=8, APR=12, MAG=16, GIU=20, LUG=24, AGO=22, [SET]=18, "
               "OTT=13, NOV=7, DIC=3 WHERE VARIABILE='Tmed'");
        Esegui("UPDATE Ris_Zone_CCR SET GIORNO=0, TEMPERATURA=0");
        Esegui("UPDATE Ris_Zone_CCR SET GIORNO=31, TEMPERATURA=5 WHERE MESE=1");
        Esegui("UPDATE Ris_Zone_CCR SET GIORNO=28, TEMPERATURA=7 WHERE MESE=2");
        Esegui("UPDATE Ris_Zone_CCR SET GIORNO=10, TEMPERATURA=14 WHERE MESE=10");
        Esegui("UPDATE Calcoli SET TEMP_OUT_ADOTTATA=-5");
        Esegui("UPDATE Dati_Comune SET Temp_Out_Prog=-5");
    }
    void Esegui(const char* sql) { ASSERT_EQ(db::EseguiComando(job, QString::fromUtf8(sql), 0), QString()) << sql; }
    double Mese(const char* campo, int mese) {
        return db::LeggiNumero(job, db::Istruzione(QStringLiteral("SELECT %1 FROM Ris_Zone_CCR WHERE ID_ZONA=0 AND MESE=?")
                                                       .arg(QLatin1String(campo)),
                                                   {mese}));
    }
    int Aggiungi(Tubo t, int servizio) {
        t.Servizio = servizio;
        t.ID_ZONA = 0;
        EXPECT_EQ(InserisciTubo(job, t), QString());
        return t.ID_TUBO;
    }
    QTemporaryDir dir;
    db::Database job;
};

TEST_F(LavoroQDist, AmbientTemperatureByLocation) {
    EXPECT_EQ(TempAmbienteTubo(job, 0, Interno, Riscaldamento, 1, 0.4), 20);
    EXPECT_EQ(TempAmbienteTubo(job, 0, CentraleTermica, Acs, 7, 0.4), 15);
    EXPECT_NEAR(TempAmbienteTubo(job, 0, Esterno, Riscaldamento, 1, 0.4).value(), 5, 1e-9); // Ris_Zone_CCR
    EXPECT_NEAR(TempAmbienteTubo(job, 0, Esterno, Acs, 9, 0.4).value(), 18, 1e-9);          // Tmed of September
    EXPECT_FALSE(TempAmbienteTubo(job, 0, Esterno, Acs, 0, 0.4)); // no month: none (the window says "(val. mensile)")
    // 20 - 0.4 x (20 - (-5)) = 10
    EXPECT_NEAR(TempAmbienteTubo(job, 0, NonRiscaldato, Riscaldamento, 3, 0.4).value(), 10, 1e-6);
    // season: (31 x 5 + 28 x 7 + 10 x 14) / 69 = 491 / 69 = 7.11594
    EXPECT_NEAR(TempAmbienteTubo(job, 0, Interrato, Riscaldamento, 5, 0.4).value(), 491.0 / 69, 1e-5);
    // year: 149 / 12 = 12.41667
    EXPECT_NEAR(TempAmbienteTubo(job, 0, Interrato, Acs, 5, 0.4).value(), 149.0 / 12, 1e-5);
}

TEST_F(LavoroQDist, HeatingMonthUsesTheZoneDays) {
    Aggiungi(Isolato(), Riscaldamento);
    Perdite p;
    ASSERT_EQ(Ricalcola(job, Riscaldamento, 0, nullptr, &p), QString());
    // January: 0.2 x 31 x 86400e-6 x (60 - 20) x 0.18498 x 10 = 39.636 MJ
    EXPECT_NEAR(Mese("DistrQRiscAnalit", 1), 39.636, 2e-3);
    // February: 28 days -> 39.636 x 28 / 31 = 35.800
    EXPECT_NEAR(Mese("DistrQRiscAnalit", 2), 35.800, 2e-3);
    EXPECT_EQ(Mese("DistrQRiscAnalit", 7), 0);
    EXPECT_EQ(Mese("DistrQAcsAnalit", 1), 0);
    // year: 39.636 x 69 / 31 = 88.222
    EXPECT_NEAR(p.anno.value(), 88.222, 5e-3);
    ASSERT_EQ(p.trasmittanze.size(), 1);
    EXPECT_NEAR(p.trasmittanze[0].second.value(), 0.18498, 5e-5);
}

TEST_F(LavoroQDist, HotWaterMonthUsesThirtyDays) {
    Aggiungi(Isolato(), Acs);
    ASSERT_EQ(Ricalcola(job, Acs, 0), QString());
    // every month: 0.2 x 30.44 x 0.0864 x 40 x 0.18498 x 10 = 38.920 MJ, July too
    for (int m : {1, 7, 12}) EXPECT_NEAR(Mese("DistrQAcsAnalit", m), 38.920, 2e-3) << m;
    EXPECT_EQ(Mese("DistrQRiscAnalit", 7), 0);
}

TEST_F(LavoroQDist, FittingsLeaveWithThePlantRoom) {
    Tubo t = Isolato(NonIsolata, CentraleTermica);
    t.NumPompe = 1;
    t.NumValvole = 1; // Leq 0.9 m
    t.ID_TUBO = Aggiungi(t, Acs);
    t.Servizio = Acs;
    ASSERT_EQ(Ricalcola(job, Acs, 0), QString());
    // θa 15: U = Uf = 0.70159; 0.2 x 30.44 x 0.0864 x 45 x 0.70159 x (10 + 0.9) = 181.013 MJ
    EXPECT_NEAR(Mese("DistrQAcsAnalit", 4), 181.013, 1e-2);
    t.Ubicazione = Interno; // the numbers stay stored, but count no more
    ASSERT_EQ(Ricalcola(job, Acs, 0, &t), QString());
    // θa 20: U = 3.24 x pi x 0.022 x 40^0.3 = 0.67723; 0.2 x 30.44 x 0.0864 x 40 x 0.67723 x 10 = 142.490
    EXPECT_NEAR(Mese("DistrQAcsAnalit", 4), 142.490, 1e-2);
    EXPECT_EQ(db::LeggiNumero(job, "SELECT NumPompe FROM TubiDist"), 1);
}

TEST_F(LavoroQDist, InvalidPipeIsNamedAndLeftOut) {
    Aggiungi(Isolato(), Acs);
    Tubo rotto = Isolato();
    rotto.NR_TUBO = 2;
    rotto.Descrizione = QStringLiteral("Ritorno");
    rotto.d = 0;
    Aggiungi(rotto, Acs);
    Perdite p;
    ASSERT_EQ(Ricalcola(job, Acs, 0, nullptr, &p), QString());
    EXPECT_EQ(p.avvisi, QStringList{QStringLiteral("Tubazione 2 (Ritorno): diametro nullo o mancante.")});
    EXPECT_EQ(p.trasmittanze.size(), 1);
    EXPECT_NEAR(Mese("DistrQAcsAnalit", 3), 38.920, 2e-3); // the valid pipe alone
    EXPECT_TRUE(std::isfinite(Mese("DistrQAcsAnalit", 3)));
}

TEST_F(LavoroQDist, PipeAndLossesAreOneTransaction) {
    Tubo t = Isolato();
    t.ID_TUBO = Aggiungi(t, Acs);
    t.Servizio = Acs;
    ASSERT_EQ(Ricalcola(job, Acs, 0), QString());
    Esegui("DELETE FROM Ris_Zone_CCR WHERE MESE=12"); // a month's row is missing
    t.Lungh = 20;
    EXPECT_NE(Ricalcola(job, Acs, 0, &t), QString());
    // neither the pipe nor any month changed
    EXPECT_EQ(db::LeggiNumero(job, "SELECT Lungh FROM TubiDist"), 10);
    EXPECT_NEAR(Mese("DistrQAcsAnalit", 1), 38.920, 2e-3);
}

// The empty job as the master ships it: the zone's monthly rows exist but were never
// computed (no days, no temperature) and the monthly climate was never entered. Nothing of it
// reads as 0: θa outside and buried is missing, every month's losses are missing and stored
// Null, and the messages say where the values come from.
TEST(QDistLavoroVuoto, ValuesNeverComputedStayMissing) {
    QTemporaryDir dir;
    db::Database job;
    ASSERT_TRUE(test::ApriLavoroVuoto(dir.path(), job));
    EXPECT_FALSE(TempAmbienteTubo(job, 0, Esterno, Riscaldamento, 1, 0.4));
    EXPECT_FALSE(TempAmbienteTubo(job, 0, Esterno, Acs, 1, 0.4));
    EXPECT_FALSE(TempAmbienteTubo(job, 0, Esterno, Acs, 0, 0.4));
    EXPECT_FALSE(TempAmbienteTubo(job, 0, Interrato, Riscaldamento, 1, 0.4));
    EXPECT_FALSE(TempAmbienteTubo(job, 0, Interrato, Acs, 1, 0.4));
    EXPECT_FALSE(TempMediaAnnua(job));
    EXPECT_FALSE(TempMediaStagione(job, 0));
    // Inside the value needs nothing of the job.
    EXPECT_EQ(TempAmbienteTubo(job, 0, Interno, Riscaldamento, 1, 0.4), 20.0);
    // Without the adopted outside temperature the unheated space has none either.
    EXPECT_FALSE(TempAmbienteTubo(job, 0, NonRiscaldato, Riscaldamento, 1, 0.4));

    Tubo t = Isolato();
    t.Servizio = Riscaldamento;
    ASSERT_EQ(InserisciTubo(job, t), QString());
    Tubo fuori = Isolato(Isolata, Esterno);
    fuori.Servizio = Acs;
    ASSERT_EQ(InserisciTubo(job, fuori), QString());
    for (int servizio : {int(Riscaldamento), int(Acs)}) {
        SCOPED_TRACE(servizio);
        Perdite p;
        ASSERT_EQ(Ricalcola(job, servizio, 0, nullptr, &p), QString());
        for (const auto& m : p.mesi) EXPECT_FALSE(m);
        EXPECT_FALSE(p.anno);
        EXPECT_FALSE(p.avvisi.isEmpty());
    }
    EXPECT_EQ(db::LeggiNumero(job, "SELECT COUNT(*) FROM Ris_Zone_CCR WHERE DistrQRiscAnalit IS NOT NULL OR "
                                   "DistrQAcsAnalit IS NOT NULL"),
              0);
}

// Heating months outside the season lose 0 whatever θa (0 days); a season month without its
// outdoor temperature leaves that month, and the year, missing.
TEST_F(LavoroQDist, SeasonMonthWithoutTemperatureIsMissing) {
    Esegui("UPDATE Ris_Zone_CCR SET TEMPERATURA=NULL WHERE MESE IN (2, 7)");
    Tubo t = Isolato(Isolata, Esterno);
    Aggiungi(t, Riscaldamento);
    Perdite p;
    ASSERT_EQ(Ricalcola(job, Riscaldamento, 0, nullptr, &p), QString());
    EXPECT_TRUE(p.mesi[0]);
    EXPECT_FALSE(p.mesi[1]);
    ASSERT_TRUE(p.mesi[6]);
    EXPECT_EQ(*p.mesi[6], 0.0);
    EXPECT_FALSE(p.anno);
    EXPECT_TRUE(db::LeggiValore(job, "SELECT DistrQRiscAnalit FROM Ris_Zone_CCR WHERE ID_ZONA=0 AND MESE=2").isNull());
    EXPECT_EQ(Mese("DistrQRiscAnalit", 7), 0);
}

TEST_F(LavoroQDist, NewPipesAndCopiesAreNumberedInTheirSystem) {
    int id = 0;
    ASSERT_EQ(NuovoTubo(job, Riscaldamento, 0, &id), QString());
    auto t = CaricaTubo(job, id);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->NR_TUBO, 1);
    EXPECT_EQ(t->Descrizione, QStringLiteral("Nuova tubazione 1"));
    EXPECT_NEAR(t->FattRid, 0.2, 1e-7);
    EXPECT_EQ(t->z, 100);
    EXPECT_NEAR(t->Btrx, 0.4, 1e-7);
    ASSERT_EQ(NuovoTubo(job, Riscaldamento, 0), QString());
    ASSERT_EQ(NuovoTubo(job, Acs, 0), QString()); // another system starts at 1
    EXPECT_EQ(ProssimoNumero(job, Acs, 0), 2);
    int conta = 0;
    const auto riscaldamento = CaricaTubi(job, Riscaldamento, 0);
    ASSERT_EQ(CopiaTubi(job, {riscaldamento[0].ID_TUBO, riscaldamento[1].ID_TUBO}, Acs, 0, &conta), QString());
    EXPECT_EQ(conta, 2);
    const auto acs = CaricaTubi(job, Acs, 0);
    ASSERT_EQ(acs.size(), 3);
    EXPECT_EQ(acs[1].NR_TUBO, 2);
    EXPECT_EQ(acs[1].Descrizione, QStringLiteral("Copia di Nuova tubazione 1"));
    EXPECT_EQ(acs[2].NR_TUBO, 3);
    EXPECT_EQ(acs[2].Descrizione, QStringLiteral("Copia di Nuova tubazione 2"));
    ASSERT_EQ(EliminaTubo(job, acs[0].ID_TUBO), QString());
    EXPECT_EQ(CaricaTubi(job, Acs, 0).size(), 2);
}
