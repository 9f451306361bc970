// Site climate from the reference localities of a synthetic climate archive.

#include "site/clima/modUni10349.h"

#include "site/clima/CalcoliClima.h"

#include "common/QtPrint.h"
#include "platform/ui/UiScriptata.h"
#include "site/clima/support/ArchivioSintetico.h"

#include <cmath>

using namespace bv;
using bvtest::ArchivioSintetico;

namespace {

double Psat(double t) {
    return t >= 0 ? 610.5 * std::exp(17.269 * t / (237.3 + t)) : 610.5 * std::exp(21.875 * t / (265.5 + t));
}

} // namespace

class Uni10349 : public ArchivioSintetico {};

TEST_F(Uni10349, ReferenceLocalityByName) {
    EXPECT_EQ(LocRifInvIndex(clima, "BETA"), 2);
    EXPECT_EQ(LocRifInvIndex(clima, " beta "), 2); // blanks and letter case do not matter
    EXPECT_EQ(LocRifInvIndex(clima, ""), 0);
    EXPECT_EQ(LocRifInvIndex(clima, "OMEGA"), 0);
    EXPECT_EQ(LocRifInvIndex(clima, "ALFA' OR '1'='1"), 0); // a name is a value, never SQL

    ValoriMensili v{};
    v.fill(-99);
    DatiClimaRif(clima, 1, "Pvap", v);
    EXPECT_EQ(v[0], 500);
    EXPECT_EQ(v[11], 600);
    DatiClimaRif(clima, 3, "Tmed", v); // no row: the values stay
    EXPECT_EQ(v[0], 500);
}

// A month the archive or the job lacks (Null) is missing, never 0: the reference row is not
// taken, and what is computed from it is not computed.
TEST_F(Uni10349, NullMonthsAreMissingNeverZero) {
    script(clima, "UPDATE DatiClima SET Mese07=NULL WHERE LOC=1 AND VARIABILE='Tmed'");
    ValoriMensili v{};
    v.fill(-99);
    EXPECT_FALSE(DatiClimaRif(clima, 1, "Tmed", v));
    EXPECT_EQ(v[6], -99); // left as it was
    EXPECT_TRUE(DatiClimaRif(clima, 1, "Pvap", v));
    EXPECT_FALSE(TempMediaMensile(clima, config, "ALFA", 100));
    // GAMMA has no "Tmed" row at all: no temperatures, not the bare altitude correction.
    EXPECT_FALSE(TempMediaMensile(clima, config, "GAMMA", 50));
    const ValoriMensili sito = {0.5, 1.5, 7.5, 12.0, 16.3, 20.1, 22.6, 22.0, 18.4, 12.7, 7.0, 2.5};
    EXPECT_FALSE(PressVaporeMensile(clima, "ALFA", sito));

    // The job's row of a month never entered.
    script(lavoro, "UPDATE Dati_Climatici SET GEN=0.5, FEB=3, MAR=7.5, APR=12, MAG=16.3, GIU=20.1, LUG=NULL, "
                   "AGO=22, \"SET\"=18.4, OTT=12.7, NOV=7, DIC=2.5 WHERE VARIABILE='Tmed'");
    const MesiRilevati t = MesiClimaLavoro(lavoro, "Tmed");
    EXPECT_EQ(t[0], 0.5);
    EXPECT_FALSE(t[6]);
    EXPECT_FALSE(MesiCompleti(t));
    EXPECT_FALSE(PressVaporeMensile(clima, lavoro, "BETA"));
    EXPECT_TRUE(MesiVuoti(MesiClimaLavoro(lavoro, "Nessuna")));

    // An irradiation row lacking a month at either locality is left out.
    script(clima, "UPDATE DatiClima SET Mese03=NULL WHERE LOC=2 AND VARIABILE='H_000'");
    const auto irr = IrradMediaMensile(clima, "ALFA", "BETA", 44, 30);
    ASSERT_TRUE(irr);
    for (const RigaMensile& r : *irr) EXPECT_NE(r.Variabile, "H_000");
}

// The zones of DPR 412/93 as shipped: a value equal to a bound belongs to that zone; the
// heating days are counted inclusively.
TEST_F(Uni10349, ZoneAndSeasonFromDegreeDaysAtAndAroundEachBound) {
    struct Caso {
        int gg;
        const char* zona;
        int giorni;
        QDate inizio;
        QDate fine;
    };
    const QDate A0(2001, 12, 1), A1(2002, 3, 15), B1(2002, 3, 31), C0(2001, 11, 15), D0(2001, 11, 1), D1(2002, 4, 15),
        E0(2001, 10, 15);
    const Caso casi[] = {
        {0, "A", 105, A0, A1},    {600, "A", 105, A0, A1},   {601, "B", 121, A0, B1},   {900, "B", 121, A0, B1},
        {901, "C", 137, C0, B1},  {1400, "C", 137, C0, B1},  {1401, "D", 166, D0, D1},  {2100, "D", 166, D0, D1},
        {2101, "E", 183, E0, D1}, {3000, "E", 183, E0, D1},  {3001, "F", 0, {}, {}},    {9999, "F", 0, {}, {}},
    };
    for (const Caso& c : casi) {
        QString zona = "?";
        QDate inizio(1990, 1, 1), fine(1990, 1, 2);
        EXPECT_EQ(Dpr412ZoneClima(clima, c.gg, zona, inizio, fine), c.giorni) << c.gg;
        EXPECT_EQ(zona, c.zona) << c.gg;
        EXPECT_EQ(inizio, c.inizio) << c.gg;
        EXPECT_EQ(fine, c.fine) << c.gg;
    }
    for (const Caso& c : casi) {
        if (c.giorni == 0) continue;
        QDate inizio, fine;
        EXPECT_EQ(Dpr412Stagione(clima, QString(c.zona).toLower(), inizio, fine), c.giorni) << c.zona;
        EXPECT_EQ(inizio, c.inizio);
    }
    // An unknown zone: 0 days, dates unchanged.
    QDate inizio(1990, 1, 1), fine(1990, 1, 2);
    EXPECT_EQ(Dpr412Stagione(clima, "Q", inizio, fine), 0);
    EXPECT_EQ(inizio, QDate(1990, 1, 1));
    EXPECT_EQ(Dpr412Stagione(clima, "", inizio, fine), 0);
}

TEST_F(Uni10349, DegreeDaysAboveEveryBoundGiveNoZone) {
    script(clima, "DELETE FROM Dpr412ZoneClima WHERE Zona='F'");
    QString zona = "X";
    QDate inizio(1990, 1, 1), fine(1990, 1, 2);
    EXPECT_EQ(Dpr412ZoneClima(clima, 3001, zona, inizio, fine), 0);
    EXPECT_EQ(zona, "");
    EXPECT_EQ(inizio, QDate(1990, 1, 1));
    EXPECT_EQ(fine, QDate(1990, 1, 2));
}

// Design temperature: T_ref - round((h - h_ref) / G) to whole degrees, half to even.
// ALFA: 100 m, -5 C, gradient 100 m/K; BETA: 300 m, -2 C, 150 m/K.
TEST_F(Uni10349, DesignTemperatureCorrectedForAltitude) {
    struct Caso {
        const char* nome;
        int h;
        double atteso;
    };
    const Caso casi[] = {
        {"ALFA", 100, -5},  // at the reference altitude
        {"ALFA", 150, -5},  // 0.5 K rounds to 0
        {"ALFA", 250, -7},  // 1.5 rounds to 2
        {"ALFA", 350, -7},  // 2.5 rounds to 2 (half to even)
        {"ALFA", 0, -4},    // 100 m below: 1 K warmer
        {"BETA", 400, -3},  // 100 / 150 = 0.67 rounds to 1
        {"alfa", 100, -5},
    };
    for (const Caso& c : casi) {
        double t = 99;
        Uni7357TempProgettoInv(clima, config, c.nome, c.h, t);
        EXPECT_EQ(t, c.atteso) << c.nome << " " << c.h;
    }
    // Nothing to compute: the value stays. DELTA's zone has no gradient, EPSILON's is 0.
    for (const char* nome : {"", "OMEGA", "DELTA", "EPSILON"}) {
        double t = 99;
        Uni7357TempProgettoInv(clima, config, nome, 500, t);
        EXPECT_EQ(t, 99) << nome;
    }
}

// Monthly temperatures: the correction rounded to tenths first, then each month to tenths.
TEST_F(Uni10349, MonthlyTemperaturesCorrectedForAltitude) {
    // ALFA Tmed: 1.0 3.0 7.5 12.0 16.3 20.1 22.6 22.0 18.4 12.7 7.0 2.5
    const auto uguali = TempMediaMensile(clima, config, "ALFA", 100);
    ASSERT_TRUE(uguali);
    EXPECT_EQ((*uguali)[0], 1.0);
    EXPECT_EQ((*uguali)[4], 16.3);
    const auto piu50 = TempMediaMensile(clima, config, "ALFA", 150); // 0.5 K colder
    ASSERT_TRUE(piu50);
    EXPECT_NEAR((*piu50)[0], 0.5, 1e-9);
    EXPECT_NEAR((*piu50)[4], 15.8, 1e-9);
    EXPECT_NEAR((*piu50)[11], 2.0, 1e-9);
    const auto piu5 = TempMediaMensile(clima, config, "ALFA", 105); // 0.05 rounds to 0.0
    ASSERT_TRUE(piu5);
    EXPECT_EQ((*piu5)[0], 1.0);
    const auto piu15 = TempMediaMensile(clima, config, "ALFA", 115); // 0.15 rounds to 0.2
    ASSERT_TRUE(piu15);
    EXPECT_NEAR((*piu15)[0], 0.8, 1e-9);
    EXPECT_NEAR((*piu15)[2], 7.3, 1e-9);

    EXPECT_FALSE(TempMediaMensile(clima, config, "", 100));
    EXPECT_FALSE(TempMediaMensile(clima, config, "OMEGA", 100));
    EXPECT_FALSE(TempMediaMensile(clima, config, "DELTA", 100));
    EXPECT_FALSE(TempMediaMensile(clima, config, "EPSILON", 100));
}

// Vapour pressure: the reference's relative humidity kept: Psat(T_site) x Pvap_ref / Psat(T_ref).
TEST_F(Uni10349, VapourPressureKeepsTheReferenceHumidity) {
    ValoriMensili sito = {0.5, 1.5, 7.5, 12.0, 16.3, 20.1, 22.6, 22.0, 18.4, 12.7, 7.0, 2.5};
    const auto p = PressVaporeMensile(clima, "ALFA", sito);
    ASSERT_TRUE(p);
    // January 0.5 C against 1.0 C at 500 Pa: 633.07 x 500 / 656.38 = 482.24.
    EXPECT_NEAR((*p)[0], 482.2, 1e-9);
    EXPECT_NEAR((*p)[0], std::round(Psat(0.5) * 500 / Psat(1.0) * 10) / 10, 1e-9);
    // February 1.5 C against 3.0 C at 550 Pa: 494.13.
    EXPECT_NEAR((*p)[1], 494.1, 1e-9);
    EXPECT_NEAR((*p)[2], 700, 1e-9); // same temperature: the reference pressure
    // Below 0 C the pressure over ice: January -0.5 C gives 446.24.
    sito[0] = -0.5;
    EXPECT_NEAR((*PressVaporeMensile(clima, "ALFA", sito))[0], 446.2, 1e-9);
    EXPECT_FALSE(PressVaporeMensile(clima, "OMEGA", sito));

    // From the job's "Tmed" row; a job without the row gives nothing.
    script(lavoro, "UPDATE Dati_Climatici SET GEN=0.5, FEB=3, MAR=7.5, APR=12, MAG=16.3, GIU=20.1, LUG=22.6, "
                   "AGO=22, \"SET\"=18.4, OTT=12.7, NOV=7, DIC=2.5 WHERE VARIABILE='Tmed'");
    const auto daLavoro = PressVaporeMensile(clima, lavoro, "ALFA");
    ASSERT_TRUE(daLavoro);
    EXPECT_NEAR((*daLavoro)[0], 482.2, 1e-9);
    EXPECT_NEAR((*daLavoro)[8], 1550, 1e-9);
    script(lavoro, "DELETE FROM Dati_Climatici WHERE VARIABILE='Tmed'");
    EXPECT_FALSE(PressVaporeMensile(clima, lavoro, "ALFA"));
}

// Irradiation interpolated on latitude between ALFA (45.0) and BETA (44.0).
TEST_F(Uni10349, IrradiationInterpolatedOnLatitudeAndKeptNearTheReferences) {
    const auto t = IrradMediaMensile(clima, "ALFA", "BETA", 44, 30); // 44.5: half way
    ASSERT_TRUE(t);
    // ALFA has H_045, which BETA lacks: rows pair by name, so H_045 is left out and H_090
    // pairs with H_090 (by position it would pair with BETA's H_090 one row late).
    ASSERT_EQ(t->size(), 3u);
    EXPECT_EQ((*t)[0].Variabile, "H_000");
    EXPECT_EQ((*t)[1].Variabile, "H_090");
    EXPECT_EQ((*t)[2].Variabile, "H_180");
    EXPECT_NEAR((*t)[0].Valori[0], 5.5, 1e-9);  // (5 + 6) / 2
    EXPECT_NEAR((*t)[0].Valori[6], 24.0, 1e-9); // (23 + 25) / 2
    // (10.2 + 10.3) / 2 = 10.25 rounds half to even to 10.2.
    EXPECT_NEAR((*t)[1].Valori[0], 10.2, 1e-9);
    EXPECT_NEAR((*t)[2].Valori[0], 15.0, 1e-9);

    const auto a44 = IrradMediaMensile(clima, "ALFA", "BETA", 44, 0); // at BETA's latitude
    ASSERT_TRUE(a44);
    EXPECT_NEAR((*a44)[0].Valori[0], 6.0, 1e-9);
    EXPECT_NEAR((*a44)[2].Valori[0], 20.0, 1e-9);

    // Far south (40.0): 5 + 5 x (6 - 5) = 10 is above 1.1 x 6 = 6.6, so it becomes 6.
    const auto sud = IrradMediaMensile(clima, "ALFA", "BETA", 40, 0);
    ASSERT_TRUE(sud);
    EXPECT_NEAR((*sud)[0].Valori[0], 6.0, 1e-9);
    EXPECT_NEAR((*sud)[2].Valori[0], 20.0, 1e-9); // 10 + 5 x 10 = 60 -> 20
    // Far north (50.0): 5 - 5 = 0 is below 0.9 x 5 = 4.5, so it becomes 5 itself.
    const auto nord = IrradMediaMensile(clima, "ALFA", "BETA", 50, 0);
    ASSERT_TRUE(nord);
    EXPECT_NEAR((*nord)[0].Valori[0], 5.0, 1e-9);
    EXPECT_NEAR((*nord)[2].Valori[0], 10.0, 1e-9); // 10 - 50 -> 10
    // Just beyond BETA (43.9): 6.1 lies within 1.1 x 6 and stays.
    const auto oltre = IrradMediaMensile(clima, "ALFA", "BETA", 43, 54);
    ASSERT_TRUE(oltre);
    EXPECT_NEAR((*oltre)[0].Valori[0], 6.1, 1e-9);
}

TEST_F(Uni10349, IrradiationWithEqualReferenceLatitudesDoesNotDivideByZero) {
    // ALFA and GAMMA both lie at 45.0: the first reference's values, within both references.
    const auto t = IrradMediaMensile(clima, "ALFA", "GAMMA", 43, 0);
    ASSERT_TRUE(t);
    ASSERT_EQ(t->size(), 1u);
    for (double h : (*t)[0].Valori) EXPECT_TRUE(std::isfinite(h));
    EXPECT_NEAR((*t)[0].Valori[0], 5.0, 1e-9);
    // The same locality twice.
    const auto stessa = IrradMediaMensile(clima, "BETA", "BETA", 40, 0);
    ASSERT_TRUE(stessa);
    EXPECT_NEAR((*stessa)[0].Valori[5], 24.0, 1e-9);
}

TEST_F(Uni10349, IrradiationAbsentWithoutBothReferences) {
    EXPECT_FALSE(IrradMediaMensile(clima, "", "BETA", 44, 0));
    EXPECT_FALSE(IrradMediaMensile(clima, "ALFA", "", 44, 0));
    EXPECT_FALSE(IrradMediaMensile(clima, "ALFA", "OMEGA", 44, 0));
    EXPECT_FALSE(IrradMediaMensile(clima, "ALFA", "DELTA", 44, 0)); // DELTA has no irradiation rows
}

// Wind: ALFA lies in wind zone 2 at 2.0 m/s from NE. Table III for region A, class V1:
// up to 500 m zone 1, up to 1000 m zone 2, above zone 3; table IV from zone 2: 0.8, 1.0, 1.3.
TEST_F(Uni10349, WindFromTablesIIIAndIV) {
    struct Caso {
        int h;
        const char* regione;
        const char* classe;
        const char* loc;
        const char* direzione;
        double medio;
    };
    const Caso casi[] = {
        {100, "A", "V1", "ALFA", "NE", 1.6},  {499, "A", "V1", "ALFA", "NE", 1.6},
        {500, "A", "V1", "ALFA", "NE", 2.0},  // a bound is not above the altitude: next band
        {1500, "A", "V1", "ALFA", "NE", 2.6},
        {100, "B", "V1", "ALFA", "NE", 9.0},  // no row of table III: direction only
        {100, "A", "V9", "ALFA", "NE", 9.0},
        {100, "A", "V1", "GAMMA", "N", 9.0},  // zone 1 from zone 3: no row of table IV
        {100, "", "V1", "ALFA", "-", 9.0},    // nothing without region
        {100, "A", "", "ALFA", "-", 9.0},     // nothing without class
        {100, "A", "V1", "OMEGA", "-", 9.0},  // nothing without reference
    };
    for (const Caso& c : casi) {
        QString direzione = "-";
        double medio = 9.0, massimo = 9.0;
        VelocitaDirVento(clima, c.h, c.regione, c.classe, LocRifInvIndex(clima, c.loc), direzione, medio, massimo);
        EXPECT_EQ(direzione, c.direzione) << c.h << c.regione << c.classe << c.loc;
        EXPECT_NEAR(medio, c.medio, 1e-9) << c.h << c.regione << c.classe << c.loc;
        EXPECT_NEAR(massimo, c.medio == 9.0 ? 9.0 : 2 * c.medio, 1e-9) << c.h;
    }
}

// Summer design conditions: ESTA lies at 200 m with 32 C and 50 %; MI is NORD-OCCIDENTALE.
TEST_F(Uni10349, SummerConditionsReadFromTheArchive) {
    struct Caso {
        int h;
        double secco;
    };
    for (const Caso& c : {Caso{200, 32}, Caso{599, 31}, Caso{399, 32}, Caso{0, 33}}) {
        double t = 0, ps = 0, ur = 0, ua = 0;
        Uni10339TempBulboSecco(clima, "ESTA", c.h, "MI", t, ps, ur, ua);
        EXPECT_EQ(t, c.secco) << c.h;
        EXPECT_NEAR(ps, Psat(c.secco), 1e-6);
    }
    double t = 0, ps = 0, ur = 0, ua = 0;
    Uni10339TempBulboSecco(clima, "esta", 200, "mi", t, ps, ur, ua);
    EXPECT_NEAR(ur, 50.0, 1e-9);
    EXPECT_NEAR(ua, 15.3027, 1e-4); // 50 x 0.622 p / (101325 - p) x 10 at p = Psat(32)

    for (const auto& [loc, prov] : {std::pair{"OMEGA", "MI"}, std::pair{"ESTA", "ZZ"}, std::pair{"", "MI"},
                                    std::pair{"ESTA", ""}}) {
        double a = -1, b = -1, c = -1, d = -1;
        Uni10339TempBulboSecco(clima, loc, 200, prov, a, b, c, d);
        EXPECT_EQ(a, -1) << loc << prov;
        EXPECT_EQ(d, -1) << loc << prov;
    }
}

TEST_F(Uni10349, SunniestMonthIrradiance) {
    script(lavoro, "UPDATE Dati_Climatici SET GEN=5, FEB=8, MAR=12, APR=16, MAG=20, GIU=25.9, LUG=25.1, AGO=20, "
                   "\"SET\"=15, OTT=10, NOV=6, DIC=4 WHERE VARIABILE='H_000'");
    // A row named like the horizontal one apart from the "_" must not be taken for it.
    script(lavoro, "INSERT INTO Dati_Climatici (VARIABILE, GEN) VALUES ('HX000', 99)");
    EXPECT_NEAR(VarMaxAnno("H_000", lavoro), 25.9, 1e-6);
    EXPECT_NEAR(IrradMaxOrizzMese(lavoro), 299.7685, 1e-3); // 25.9e6 / 86400
    EXPECT_EQ(VarMaxAnno("Nessuna", lavoro), 0);
    script(lavoro, "DELETE FROM Dati_Climatici WHERE VARIABILE='H_000'");
    EXPECT_EQ(IrradMaxOrizzMese(lavoro), 0);
}

// The archive as shipped: the zones and the municipalities are there, the reference localities are not.
TEST(ArchivioClimaInstallato, ZonesWorkAndMunicipalitiesAreShipped) {
    db::Database clima;
    ASSERT_EQ(db::ApriDatabase(clima, BV_STAGE_DIR "/Archivi/BvClima.dat", true), 0);
    QString zona;
    QDate inizio, fine;
    EXPECT_EQ(Dpr412ZoneClima(clima, 2101, zona, inizio, fine), 183);
    EXPECT_EQ(zona, "E");
    EXPECT_EQ(Dpr412Stagione(clima, "A", inizio, fine), 105);
    EXPECT_FALSE(ArchivioComuniVuoto(clima));
    EXPECT_TRUE(MessaggioArchivioComuniVuoto().contains("archivio Utente"));
    EXPECT_EQ(LocRifInvIndex(clima, "QUALSIASI"), 0);
}

// A query that fails goes to the error reporter under the operation's name: Retry reads
// again, Ignore ends with the neutral result.
TEST_F(Uni10349, FailedReadsGoToTheReporterWithTheOperationsName) {
    ui::UiScriptata ui;
    script(clima, "ALTER TABLE Dpr412ZoneClima RENAME TO Altro; ALTER TABLE Uni10349ProspIII RENAME TO Altro3");
    ui.rispondiErrore(ui::Riprova);
    ui.rispondiErrore(ui::Ignora);
    QString zona = "?";
    QDate inizio, fine;
    EXPECT_EQ(Dpr412ZoneClima(clima, 2000, zona, inizio, fine), 0);
    EXPECT_EQ(zona, "");
    auto errori = ui.eventi(ui::EventoUi::Errore);
    ASSERT_EQ(errori.size(), 2);
    EXPECT_EQ(errori[0].dettaglio, "Dpr412ZoneClima");
    EXPECT_EQ(errori[1].dettaglio, "Dpr412ZoneClima");

    ui.pulisci();
    ui.rispondiErrore(ui::Ignora);
    QString direzione;
    double medio = 9, massimo = 9;
    VelocitaDirVento(clima, 100, "A", "V1", 1, direzione, medio, massimo);
    EXPECT_EQ(direzione, "NE");
    EXPECT_EQ(medio, 9);
    errori = ui.eventi(ui::EventoUi::Errore);
    ASSERT_EQ(errori.size(), 1);
    EXPECT_EQ(errori[0].dettaglio, "VelocitaDirVento");
    EXPECT_TRUE(ui.risposteEsaurite());
}
