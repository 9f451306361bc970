// The Emilia-Romagna checks of the verification job (tests/common/LavoroVerifiche.h) under
// the 2008 rule (DAL 156/08) and the 2010 rule (DGR 1362/10), for the residential zone 1 and
// the office zone 2, each value worked out by hand below; the hot-water limits; the thermal
// wave through a stand-in of the hygrothermal engine; the building-level hot-water check; the
// applicability of the interventions.
#include "verify/CodiciVerifica.h"
#include "verify/DettaglioVerifica.h"
#include "verify/RegoleEmilia.h"

#include "common/LavoroSenzaDati.h"
#include "common/LavoroVerifiche.h"
#include "common/LavoroVuoto.h"
#include "platform/db/Dati.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace bv;

namespace {

constexpr double N = NAN;
constexpr Esito P = Esito::Positiva, F = Esito::Negativa, X = Esito::NonVerificabile;

// log10 of the nominal powers.
const double kLog24 = std::log10(24.0);  // 1.380211
const double kLog12 = std::log10(12.0);  // 1.079181

// EP limits of DLgs 311/06 Allegato C from 2010, zone E, 2404 degree days, S/V 0.6 in both
// zones (600/1000 and 300/500): t = (2404 - 2100) / 900 = 0.337778, s = (0.6 - 0.2) / 0.7.
//   per m2: 34 + t x 12.8 = 38.323556 and 88 + t x 28 = 97.457778 -> 72.114540
//   per m3: 9.6 + t x 3.1 = 10.647111 and 22.5 + t x 8.5 = 25.371111 -> 19.060825
constexpr double kEPLimRes = 72.114540;
constexpr double kEPLimUff = 19.060825;

// The use values of the test's configuration archive (test inputs, not the shipped list):
// code 20 (offices) 0.5 for limit A and 0.8 for limit B.
constexpr double kUsoA = 0.5, kUsoB = 0.8;

class Emilia : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::ApriLavoroVuoto(cartella.path(), job));
        ASSERT_EQ(test::ScriviLavoroVerifiche(job), QString());
        Esegui("UPDATE Rendimenti SET ETAU_30_AMM=93, ETAU_100_AMM=91 WHERE ID_ZONA>0");
        Esegui("UPDATE Rendimenti SET Persone=20 WHERE ID_ZONA=2");
        // Zone 1: 300 of its 1000 MJ a month renewable; summer need 3024 MJ in July and August.
        Esegui("UPDATE Ris_Zone_CCR SET QpAcs=300 WHERE ID_ZONA=1");
        Esegui("UPDATE Ris_Zone_CCR SET eQh=CASE WHEN MESE IN (7, 8) THEN 3024 ELSE 0 END, "
               "eGIORNO=CASE WHEN MESE IN (7, 8) THEN 31 ELSE 0 END WHERE ID_ZONA=1");
        ASSERT_EQ(db::CreaDatabase(cfg, cartella.path() + QStringLiteral("/cfg.db")), db::DatabaseAperto);
        ASSERT_EQ(db::EseguiScript(cfg, QStringLiteral(
                                            "CREATE TABLE ComboItem (Tipo TEXT COLLATE NOCASE, Codice TEXT COLLATE NOCASE, "
                                            "Descrizione TEXT, Valore TEXT);"
                                            "INSERT INTO ComboItem VALUES ('NL_USO', '20', 'Uffici', '0.5');"
                                            "INSERT INTO ComboItem VALUES ('NL_Uso_S', '20', 'Uffici', '0.8');")),
                  QString());
    }
    void Esegui(const char* sql, const QVariantList& v = {}) {
        ASSERT_EQ(test::VarianteLavoro(job, QString::fromUtf8(sql), v), QString());
    }
    void Norma(int n) { Esegui("UPDATE Calcoli SET NormaL=?", {n}); }
    StatoEmilia Carica(long zona) { return EmRom_CaricaVerificheLavoro(zona, job, &cfg, onda, dati, nullptr, risultati::LeggiLavoroCalcolato(job)); }

    QTemporaryDir cartella;
    db::Database job, cfg;
    DatiVerifica dati;
    // The engine's stand-in: M1 (structure 1) shifts the wave by 10 h and damps it to 0.3.
    CalcoloOnda onda = [](long) { return std::optional<OndaTermica>(OndaTermica{-10, 0.3}); };
};

struct RigaAttesa {
    double calcolato;  // NAN: none
    double limite;     // NAN: none
    Esito esito;
};

void Controlla(const std::array<RigaEmRom, RigheEmilia>& righe, const std::array<RigaAttesa, RigheEmilia>& attese) {
    for (int i = 0; i < RigheEmilia; ++i) {
        const RigaEmRom& r = righe[static_cast<size_t>(i)];
        const RigaAttesa& a = attese[static_cast<size_t>(i)];
        EXPECT_EQ(r.esito, a.esito) << "row " << i + 1 << " " << r.titolo.toStdString();
        if (std::isnan(a.calcolato)) EXPECT_FALSE(r.calcolato.has_value()) << "row " << i + 1;
        else if (!r.calcolato) ADD_FAILURE() << "no computed value, row " << i + 1;
        else EXPECT_NEAR(*r.calcolato, a.calcolato, 1e-4) << "row " << i + 1;
        if (std::isnan(a.limite)) EXPECT_FALSE(r.limite.has_value()) << "row " << i + 1;
        else if (!r.limite) ADD_FAILURE() << "no limit, row " << i + 1;
        else EXPECT_NEAR(*r.limite, a.limite, 1e-4) << "row " << i + 1;
    }
}

// Zone 1, E.1 (1), 1000 m3 gross, 280 m2, one dwelling, Pn 24 kW, own plant with hot water
// ("Ra+Aa": 12 x (1000 - 300 renewable) MJ over ETA_PRO 90 % = 9333.33 MJ).
//   Heating EPi = 50400 / 3.6 / 280 = 50.0 kWh/m2 against 72.11 (rows 3 and 4); heating and hot
//   water (rows 1 and 2) (50400 + 9333.33) / 3.6 / 280 = 59.259259 against the same limits.
//   EPacs = 9333.33 / 3.6 / 280 = 9.259259; 2008 limit above 200 m2 per dwelling 7.5
//   (12 in a historic centre); 2010 from 200 m2 on 8.65 (13.8).
//   Glazed 1.5 + 1.5 x 3.6 / 2.82 = 3.414894 m2 over 280 m2 = 0.012196 against 0.18.
//   Renewable 300 of 1000 MJ: 30 % against 50 %.
//   Summer 2010: 6048 MJ / 3.6 / 280 = 6.0 kWh/m2 against 30.
constexpr double kEPacsRes = 9333.333333 / 3.6 / 280;
constexpr double kEPRes = (50400 + 9333.333333) / 3.6 / 280;
const double kSupTraspRes = (1.5 + 1.5 * 3.6 / 2.82) / 280;

TEST_F(Emilia, TwentyTwoChecksResidentialUnder2008) {
    Norma(2);
    const StatoEmilia s = Carica(1);
    ASSERT_TRUE(s.trovato);
    EXPECT_EQ(dati.CodiceImpianto, metodo::CodiceImpianto::RaPiuAa);
    EXPECT_NEAR(dati.QwAcs.value(), 9333.333333, 1e-4);
    EXPECT_EQ(dati.NL_Uso, -1);  // residential: no use
    // Envelope (DPR 59/09 components): door M4 among the windows 1.8 / 2.2, M1 0.313 / 0.34,
    // P1 0.33 / 0.33, S1 0.28 / 0.30, partition M3 0.75 / 0.8: pass. Mass without plasters:
    // M1 225 kg/m2 not above 230: row 19 fails; the thermal wave of M1 (10 h, 0.3) passes.
    Controlla(EmRom_Righe(dati, s, false),
              {{{kEPRes, kEPLimRes, P},
                {kEPRes, kEPLimRes, P},
                {50, kEPLimRes, P},
                {50, kEPLimRes, P},
                {kEPacsRes, 7.5, F},
                {88, 10 + 65 + 3 * kLog24, P},  // 10 + ETAGS_LIMITE
                {107, 85 + 3 * kLog24, P},
                {107, 93, P},
                {97, 91, P},
                {97, 93 + 2 * kLog24, P},
                {97, 90 + 2 * kLog24, P},
                {N, 90 + kLog24, X},  // no heat pump
                {N, 90 + 2 * kLog24, X},
                {N, N, P},
                {N, N, P},
                {N, N, P},
                {kSupTraspRes, 0.18, P},
                {N, N, P},
                {N, N, F},
                {N, N, P},
                {30, 50, F},
                {N, N, P}}});
    // Historic centre: limit B for hot water, 20 % renewable.
    const auto storico = EmRom_Righe(dati, s, true);
    EXPECT_NEAR(*storico[4].limite, 12.0, 1e-6);
    EXPECT_EQ(storico[20].esito, P);
    // National intervention 1: "i01".
    EXPECT_EQ(dati.NL_Appl, 1);
}

TEST_F(Emilia, TwentyTwoChecksResidentialUnder2010) {
    Norma(6);
    const StatoEmilia s = Carica(1);
    // 2010: the global-efficiency limit 75 + 3 log10 Pn (not a public building, not warm
    // air); the heat-pump limits 90 + 3 log10 Pn; the mass by DPR 59/09 (M1 YIE 0.10 < 0.12,
    // roof S1 YIE 0.15 < 0.20): row 19 passes; row 20 the summer index.
    Controlla(EmRom_Righe(dati, s, false),
              {{{kEPRes, kEPLimRes, P},
                {kEPRes, kEPLimRes, P},
                {50, kEPLimRes, P},
                {50, kEPLimRes, P},
                {kEPacsRes, 8.65, F},
                {88, 75 + 3 * kLog24, P},
                {107, 85 + 3 * kLog24, P},
                {107, 93, P},
                {97, 91, P},
                {97, 93 + 2 * kLog24, P},
                {97, 90 + 2 * kLog24, P},
                {N, 90 + 3 * kLog24, X},
                {N, 90 + 3 * kLog24, X},
                {N, N, P},
                {N, N, P},
                {N, N, P},
                {kSupTraspRes, 0.18, P},
                {N, N, P},
                {N, N, P},
                {6.0, 30, P},
                {30, 50, F},
                {N, N, P}}});
    EXPECT_NEAR(*EmRom_Righe(dati, s, true)[4].limite, 13.8, 1e-5);
    EXPECT_EQ(dati.UM_EP, QStringLiteral("kWh/(m²anno)"));
}

// Zone 2, E.2 offices, 500 m3 gross, 390 net, 120 m2, Pn 12 kW, 20 persons, 500 MJ of hot
// water a month over 90 %: 6666.67 MJ.
//   Heating EPi = 9000 / 3.6 / 500 = 5.0 kWh/m3 against 19.06; heating and hot water
//   (9000 + 6666.67) / 3.6 / 500 = 8.703704.
//   2008: EPacs = 6666.67 / 3.6 / 390 = 4.748338 kWh/m3; limit A = 0.5 x 20 / 390 = 0.025641.
//   2010: EPacs = 6666.67 / 3.6 / 500 = 3.703704; limit (E.2) 3.63 x 120 x 365 / 1000 / 500
//         = 0.317988, the same for A and B.
//   Glazed: F1 1.5 m2, and F2's 1.5 m2 in the elevation scaled by its window of 100 x 150 cm
//   (no default surface stored): 1.2 x 1.5 / 1.5 = 1.2 m2; (1.5 + 1.2) / 120 = 0.0225 against 0.18.
//   No renewable hot water: 0 %. No summer day in the results: the summer need is not
//   known (a new job's summer columns hold 0), so the summer index is not judged.
constexpr double kEPUff = (9000 + 6666.666667) / 3.6 / 500;
constexpr double kSupTraspUff = (1.5 + 1.2) / 120;

TEST_F(Emilia, TwentyTwoChecksOfficeUnderBothRules) {
    Norma(2);
    StatoEmilia s = Carica(2);
    EXPECT_EQ(dati.NL_Uso, 20);
    EXPECT_EQ(dati.UM_EP, QStringLiteral("kWh/(m³anno)"));
    Controlla(EmRom_Righe(dati, s, false),
              {{{kEPUff, kEPLimUff, P},
                {kEPUff, kEPLimUff, P},
                {5, kEPLimUff, P},
                {5, kEPLimUff, P},
                {6666.666667 / 3.6 / 390, 10.0 / 390, F},
                {88, 75 + 3 * kLog12, P},
                {107, 85 + 3 * kLog12, P},
                {107, 93, P},
                {97, 91, P},
                {97, 93 + 2 * kLog12, P},
                {97, 90 + 2 * kLog12, P},
                {N, 90 + kLog12, X},
                {N, 90 + 2 * kLog12, X},
                {N, N, P},
                {N, N, P},
                {N, N, P},
                {kSupTraspUff, 0.18, P},
                {N, N, P},
                {N, N, F},
                {N, N, P},
                {0, 50, F},
                {N, N, P}}});
    EXPECT_NEAR(*EmRom_Righe(dati, s, true)[4].limite, 16.0 / 390, 1e-6);
    // National intervention 11 (new building, c.11 and c.7 form): "i02" in 2008.
    EXPECT_EQ(dati.NL_Appl, 2);

    Norma(6);
    s = Carica(2);
    Controlla(EmRom_Righe(dati, s, false),
              {{{kEPUff, kEPLimUff, P},
                {kEPUff, kEPLimUff, P},
                {5, kEPLimUff, P},
                {5, kEPLimUff, P},
                {6666.666667 / 3.6 / 500, 0.317988, F},
                {88, 75 + 3 * kLog12, P},
                {107, 85 + 3 * kLog12, P},
                {107, 93, P},
                {97, 91, P},
                {97, 93 + 2 * kLog12, P},
                {97, 90 + 2 * kLog12, P},
                {N, 90 + 3 * kLog12, X},
                {N, 90 + 3 * kLog12, X},
                {N, N, P},
                {N, N, P},
                {N, N, P},
                {kSupTraspUff, 0.18, P},
                {N, N, P},
                {N, N, P},
                {N, N, X},
                {0, 50, F},
                {N, N, P}}});  // partitions: M3 0.75 / 0.8, glazed F2 2.6 within 2.8
    EXPECT_EQ(dati.NL_Appl, 4);
}

TEST_F(Emilia, PublicBuildingUnder2010) {
    Norma(6);
    ASSERT_EQ(test::VarianteEdificioPubblico(job), QString());
    const StatoEmilia s = Carica(1);
    // 75 + 4 log10 24 = 80.520845; EP and hot-water limits 0.9 times theirs.
    EXPECT_NEAR(dati.EtaGLim.value(), 75 + 4 * kLog24, 1e-9);
    EXPECT_NEAR(dati.EPLim.value(), 0.9 * kEPLimRes, 1e-4);
    EXPECT_NEAR(dati.EPacsLimA.value(), 0.9 * 8.65, 1e-5);
    // The opaque limits in the table, 0.9 times: M1 wall 0.34 -> 0.306 (its U 0.313 now fails).
    const int m1 = dati.TabOpache.Cerca(QStringLiteral("Codice"), QStringLiteral("M1"));
    ASSERT_GE(m1, 0);
    EXPECT_NEAR(dati.TabOpache.Valore(QStringLiteral("TrAmm"), m1).toDouble(), 0.306, 1e-9);
    EXPECT_EQ(EmRom_Righe(dati, s, false)[15].esito, F);
}

// ---- Hot-water limits ---------------------------------------------------------------------

TEST(EmiliaAcs, ResidentialLimits) {
    struct Caso { int norma; double su; double a, b; };
    const Caso casi[] = {
        {2, 49.9, 9.8, 15.7}, {2, 50, 10, 16}, {2, 125, 8.65, 13.85}, {2, 200, 7.3, 11.7}, {2, 200.1, 7.5, 12},
        // 2010: 11.95 + 75 x (8.65 - 11.95) / 150 = 10.3; 19.1 + 75 x (13.8 - 19.1) / 150 = 16.45.
        {6, 50, 11.95, 19.1}, {6, 125, 10.3, 16.45}, {6, 200, 8.65, 13.8}, {6, 30, 11.95, 19.1}, {6, 400, 8.65, 13.8},
    };
    for (const Caso& c : casi) {
        EXPECT_NEAR(EmRom_LimiteAcsResidenziale(c.norma, c.su, 0), c.a, 1e-9) << c.norma << " " << c.su;
        EXPECT_NEAR(EmRom_LimiteAcsResidenziale(c.norma, c.su, 1), c.b, 1e-9) << c.norma << " " << c.su;
    }
}

TEST(EmiliaAcs, NonResidentialLimits) {
    const std::pair<double, double> coeff[] = {{4, 0.07}, {5, 0.18}, {28, 0.51}, {90, 1.63}, {91, 1.82}};
    for (const auto& [n, k] : coeff) EXPECT_DOUBLE_EQ(EmRom_CoefficienteGiornaliero(n), k) << n;
    DatiLimiteAcs d;
    d.categoria = QStringLiteral("E.4 (1)");
    d.volume = 2000;
    d.persone = 50;
    d.fabbisogno = 30;       // 0.73
    d.occupazione = 200;     // days a year
    // 2010: 0.73 x 50 x 200 / 2000 = 3.65, A and B alike.
    EXPECT_NEAR(*EmRom_LimiteAcs(6, d, 0), 3.65, 1e-12);
    EXPECT_NEAR(*EmRom_LimiteAcs(6, d, 1), 3.65, 1e-12);
    // 2008: the use value times the persons; codes 11 and 12 also times the occupancy.
    d.valoreUso = 12;
    d.codiceUso = 40;
    EXPECT_NEAR(*EmRom_LimiteAcs(2, d, 0), 12.0 * 50 / 2000, 1e-12);
    d.codiceUso = 11;
    EXPECT_NEAR(*EmRom_LimiteAcs(2, d, 0), 12.0 * 50 * 200 / 2000, 1e-12);
    // No use value, no volume: no limit (not 0, which every index would fail).
    d.valoreUso.reset();
    EXPECT_FALSE(EmRom_LimiteAcs(2, d, 0).has_value());
    d.valoreUso = 12;
    d.volume = 0;
    EXPECT_FALSE(EmRom_LimiteAcs(2, d, 0).has_value());
}

// ---- The building-level hot-water check ----------------------------------------------

TEST_F(Emilia, CentralisedHotWaterSharesTheBuildingsLimit) {
    // Centralised hot water, 2008. Allowed energy of each zone in its own unit:
    //   zone 1: 280 m2 x 7.5 = 2100 kWh (B: 280 x 12 = 3360)
    //   zone 2: 390 m3 x 0.5 x 20 / 390 = 10 kWh (B: 0.8 x 20 = 16)
    // total 2110 (3376) kWh; per m2 of the building's 400 m2: 5.275 (8.44); per m3 of its
    // 1150 m3 net: 1.834783 (2.935652).
    const LimitiAcsEdificio l = EmRom_LimitiEP(2, metodo::CodiceImpianto::RcMenoAc, job, &cfg, risultati::LeggiLavoroCalcolato(job));
    ASSERT_TRUE(l.applicabile && l.centralizzata);
    EXPECT_NEAR(*l.energiaA, 2110, 1e-9);
    EXPECT_NEAR(*l.energiaB, 3376, 1e-9);
    // Zone 1 (per m2) and zone 2 (per m3) get the same energy density in their own unit,
    // whatever zone was loaded before; the building (category "E.1 (1) - E.2": its code
    // E.1 (1), per m2) the per-m2 one.
    for (long ordine : {2L, 1L, 0L, 2L}) {
        Norma(2);
        EmRom_CaricaVerifiche(ordine, QStringLiteral("E"), 2404, metodo::CodiceImpianto::RcMenoAc, 1, 2, job, &cfg, onda, dati, nullptr, risultati::LeggiLavoroCalcolato(job));
        const double atteso = ordine == 2 ? 2110.0 / 1150 : 2110.0 / 400;
        EXPECT_NEAR(dati.EPacsLimA.value(), atteso, 1e-5) << ordine;
        EXPECT_NEAR(dati.EPacsLimB.value(), ordine == 2 ? 3376.0 / 1150 : 3376.0 / 400, 1e-5) << ordine;
    }
    // A building of no floor area: the shared limit per m2 is not known, and the zone has no
    // limit (never its own 7.5 in the shared one's place).
    Esegui("UPDATE Dati_Edificio SET SUPERF_PIANTA_NETTA=0");
    EmRom_CaricaVerifiche(1, QStringLiteral("E"), 2404, metodo::CodiceImpianto::RcMenoAc, 1, 2, job, &cfg, onda, dati, nullptr, risultati::LeggiLavoroCalcolato(job));
    EXPECT_FALSE(dati.EPacsLimA.has_value());
    // Zone 2 without a volume has no limit, so the shared one is not known: zone 1 gets no
    // limit either (no verdict), never its own.
    Esegui("UPDATE Dati_Edificio SET SUPERF_PIANTA_NETTA=400");
    Esegui("UPDATE Zone SET VOLUME_NETTO=0, VOLUME_LORDO=0 WHERE ID_ZONA=2");
    ASSERT_FALSE(EmRom_LimitiEP(2, metodo::CodiceImpianto::RcMenoAc, job, &cfg, risultati::LeggiLavoroCalcolato(job)).energiaA.has_value());
    const StatoEmilia st =
        EmRom_CaricaVerifiche(1, QStringLiteral("E"), 2404, metodo::CodiceImpianto::RcMenoAc, 1, 2, job, &cfg, onda, dati, nullptr, risultati::LeggiLavoroCalcolato(job));
    ASSERT_TRUE(st.trovato);
    EXPECT_FALSE(dati.EPacsLimA.has_value());
    EXPECT_FALSE(dati.EPacsLimB.has_value());
}

// The building-level check with hot water per dwelling: its verdict over the dwellings (limit A
// and, in a historic centre, B = twice A here), each dwelling's index "inferiore" to its limit.
TEST(EmiliaAcsEdificio, TheVerdictOverTheDwellings) {
    const auto abitazione = [](long id, std::optional<double> ep, std::optional<double> limite, const char* categoria = "E.1 (1)") {
        AcsZona z;
        z.idZona = id;
        z.categoria = QString::fromLatin1(categoria);
        z.epacs = ep;
        z.limiteA = limite;
        z.limiteB = limite ? std::optional<double>(*limite * 2) : std::nullopt;
        return z;
    };
    const struct {
        const char* caso;
        std::vector<AcsZona> zone;
        Esito a, b;
    } casi[] = {
        // 23.93 against 10.85 and 30 against 10 fail; against 21.7 and 20 too.
        {"both fail", {abitazione(1, 23.93, 10.85), abitazione(2, 30, 10)}, F, F},
        // 5 < 10 passes, 12 > 10 fails the building; against 20 both pass.
        {"one fails", {abitazione(1, 5, 10), abitazione(2, 12, 10)}, F, P},
        {"all pass", {abitazione(1, 5, 10), abitazione(2, 8, 10)}, P, P},
        // "Inferiore": an index equal to its limit fails.
        {"equal fails", {abitazione(1, 10, 10)}, F, P},
        // An index not known and a pass: no verdict; a failure decides all the same.
        {"one not known", {abitazione(1, 5, 10), abitazione(2, std::nullopt, 10)}, X, X},
        {"one not known, one fails", {abitazione(1, std::nullopt, 10), abitazione(2, 12, 10)}, F, X},
        // A workshop (E.8) is not judged; none judged is no verdict, as the list says.
        {"only E.8", {abitazione(1, 12, 10, "E.8")}, X, X},
    };
    for (const auto& c : casi) {
        LimitiAcsEdificio l;
        l.applicabile = true;
        l.zone = c.zone;
        EXPECT_EQ(l.Verdetto(0), c.a) << c.caso;
        EXPECT_EQ(l.Verdetto(1), c.b) << c.caso;
    }
}

TEST_F(Emilia, HotWaterPerDwellingChecksEveryZone) {
    // "Rc-Aa": zone 1 9.26 kWh/m2 against 7.5 fails.
    LimitiAcsEdificio l = EmRom_LimitiEP(2, metodo::CodiceImpianto::RcMenoAa, job, &cfg, risultati::LeggiLavoroCalcolato(job));
    EXPECT_EQ(l.Verdetto(0), F);
    // Row 5 in its building-level form, in the building's view and in each zone's (zone 1 a
    // dwelling per m2, zone 2 offices per m3): no index, limit or unit of its own, whichever
    // dwelling decides; the verdict over the dwellings, as the check's list gives it with each
    // dwelling's own figures: zone 1 9.26 against 7.5 kWh/m2 fails, zone 2 4.748 against
    // 0.5 x 20 / 390 = 0.025641 kWh/m3 fails.
    Norma(2);
    for (const long id : {0L, 1L, 2L}) {
        SCOPED_TRACE(id);
        const StatoEmilia st =
            EmRom_CaricaVerifiche(id, QStringLiteral("E"), 2404, metodo::CodiceImpianto::RcMenoAa, id == 0 ? 0 : 1, 2, job, &cfg,
                                  onda, dati, nullptr, risultati::LeggiLavoroCalcolato(job));
        ASSERT_TRUE(st.trovato);
        ASSERT_TRUE(EmRom_AcsEdificio(dati, st));
        for (const bool storico : {false, true}) {
            const RigaEmRom r = EmRom_Righe(dati, st, storico)[4];
            EXPECT_FALSE(r.valore);
            EXPECT_FALSE(r.calcolato.has_value());
            EXPECT_FALSE(r.limite.has_value());
            EXPECT_TRUE(r.unita.isEmpty());
            // Limits B in a historic centre: the list of the check with them (its rule negated).
            EXPECT_EQ(r.esito, ElementiEmilia(QStringLiteral("PrEnAcs"), storico ? -2 : 2, dati, job, &cfg, risultati::LeggiLavoroCalcolato(job)).esito);
            if (!storico) {
                EXPECT_EQ(r.esito, F);
            }
        }
        EXPECT_FALSE(dati.VerAcsA);
        const ElencoVerifica e = ElementiEmilia(QStringLiteral("PrEnAcs"), 2, dati, job, &cfg, risultati::LeggiLavoroCalcolato(job));
        EXPECT_EQ(e.esito, F);
        ASSERT_EQ(e.righe.size(), 2u);
        EXPECT_NEAR(*e.righe[0].limite, 7.5, 1e-9);
        EXPECT_EQ(e.righe[0].unita, QStringLiteral("kWh/(m²anno)"));
        EXPECT_NEAR(*e.righe[1].limite, 10.0 / 390, 1e-9);
        EXPECT_EQ(e.righe[1].unita, QStringLiteral("kWh/(m³anno)"));
    }
    // Zone 1 made an E.8 workshop is skipped; zone 2 with an office use value of 200:
    // 200 x 20 / 390 = 10.256 against 4.748 passes, limit B too.
    ASSERT_EQ(test::VarianteCategoria(job, 1, QStringLiteral("E.8")), QString());
    ASSERT_EQ(db::EseguiScript(cfg, QStringLiteral("UPDATE ComboItem SET Valore='200'")), QString());
    l = EmRom_LimitiEP(2, metodo::CodiceImpianto::RcMenoAa, job, &cfg, risultati::LeggiLavoroCalcolato(job));
    EXPECT_EQ(l.Verdetto(0), P);
    EXPECT_EQ(l.Verdetto(1), P);
    // The list of the building-level check shows zone 2 only, with the same verdict.
    Norma(2);
    EmRom_CaricaVerifiche(2, QStringLiteral("E"), 2404, metodo::CodiceImpianto::RcMenoAa, 1, 2, job, &cfg, onda, dati, nullptr, risultati::LeggiLavoroCalcolato(job));
    const ElencoVerifica e = ElementiEmilia(QStringLiteral("PrEnAcs"), 2, dati, job, &cfg, risultati::LeggiLavoroCalcolato(job));
    ASSERT_EQ(e.righe.size(), 1u);
    EXPECT_NEAR(*e.righe[0].limite, 4000.0 / 390, 1e-9);
    EXPECT_EQ(e.esito, P);
    // Plants without it, or a job without zones: nothing to check.
    EXPECT_FALSE(EmRom_LimitiEP(2, metodo::CodiceImpianto::RaPiuAa, job, &cfg, risultati::LeggiLavoroCalcolato(job)).applicabile);
}

// ---- Thermal wave ----------------------------------------------------------------------

TEST_F(Emilia, ThermalWaveThroughTheEngine) {
    TabellaRecord opache(QStringList{QStringLiteral("Codice")});
    opache.AggiungiRiga({QStringLiteral("M1")});
    opache.AggiungiRiga({QStringLiteral("S1")});
    std::vector<long> chieste;
    OndaTermica risultato{-10, 0.3};
    const CalcoloOnda finto = [&](long codice) {
        chieste.push_back(codice);
        return std::optional<OndaTermica>(risultato);
    };
    const long codiceM1 = static_cast<long>(
        db::LeggiNumero(job, QStringLiteral("SELECT Codice FROM StrOpache WHERE TipoStr='M' AND NumStr=1")));
    // M1 (225 kg/m2, mass-checked) qualifies, S1 (320) does not.
    struct Caso { double sfasamento, attenuazione; Esito esito; };
    const Caso casi[] = {{-10, 0.3, P}, {-8, 0.3, F}, {8.01, 0.4, P}, {-12, 0.41, F}};
    for (const Caso& c : casi) {
        chieste.clear();
        risultato = {c.sfasamento, c.attenuazione};
        EXPECT_EQ(EmRom_VerOndaT(opache, job, finto), c.esito) << c.sfasamento << " " << c.attenuazione;
        EXPECT_EQ(chieste, std::vector<long>{codiceM1});
    }
    // No result from the engine: no verdict.
    EXPECT_EQ(EmRom_VerOndaT(opache, job, [](long) { return std::optional<OndaTermica>(); }), X);
    // 230 kg/m2 takes part, 230.1 does not (nothing left to check: passed).
    risultato = {-5, 0.5};
    Esegui("UPDATE StrOpache SET MassaNoInt=230 WHERE TipoStr='M' AND NumStr=1");
    EXPECT_EQ(EmRom_VerOndaT(opache, job, finto), F);
    Esegui("UPDATE StrOpache SET MassaNoInt=230.1 WHERE TipoStr='M' AND NumStr=1");
    EXPECT_EQ(EmRom_VerOndaT(opache, job, finto), P);
}

TEST_F(Emilia, ThermalWaveReplacesTheFailedMassRow) {
    // 2008, "i01", E.1 (1), mass required (zone E, 299.8 W/m2): M1 fails the mass check, the
    // thermal wave passes: row 19 hidden, row 20 shown and required.
    Norma(2);
    Esegui("UPDATE Rendimenti SET NL_Appl=1 WHERE ID_ZONA=1");
    Carica(1);
    ASSERT_FALSE(dati.VerMassa);
    ASSERT_EQ(dati.VerOndaT, 1);
    const ApplicabilitaEmRom a = EmRom_Applic(QStringLiteral("i01"), dati);
    EXPECT_FALSE(VerificaInMask(MaskVerifiche(a.mostrate), QStringLiteral("J")));
    EXPECT_TRUE(VerificaInMask(a.mask, QStringLiteral("K")));
    EXPECT_EQ(dati.NL_Abil, a.mask);
    // A failed wave leaves row 19 shown and required, row 20 hidden.
    onda = [](long) { return std::optional<OndaTermica>(OndaTermica{-6, 0.3}); };
    Carica(1);
    const ApplicabilitaEmRom b = EmRom_Applic(QStringLiteral("i01"), dati);
    EXPECT_TRUE(VerificaInMask(b.mask, QStringLiteral("J")));
    EXPECT_FALSE(VerificaInMask(MaskVerifiche(b.mostrate), QStringLiteral("K")));
}

// ---- Applicability -----------------------------------------------------------------------

QString Righe(std::int32_t mask) {
    QStringList r;
    for (int i = 1; i <= RigheEmilia; ++i)
        if (VerificaInMask(mask, CarVerifica(i))) r << QString::number(i);
    return r.join(QLatin1Char(','));
}

DatiVerifica Neutro(int norma) {
    // Condensing boiler, no heat pump, hot water, zone E at 299.8 W/m2 (mass required),
    // mass passed.
    DatiVerifica d;
    d.NormaL = static_cast<std::uint8_t>(norma);
    d.CATEG_DPR412 = QStringLiteral("E.1 (1)");
    d.QhSan = 1000;
    d.GEN_SCELTO = 5;
    d.ZONA_CLIMATICA = QStringLiteral("E");
    d.IrradMax = 299.8f;
    d.VerMassa = true;
    return d;
}

TEST(EmiliaApplic, MatricesGiveTheRowsOfEachIntervention) {
    // Rows shown and required (the tables' own columns), here without rows 12 and 13 (no heat
    // pump).
    struct Caso { int norma; const char* chiave; const char* mostrate; const char* richieste; };
    const Caso casi[] = {
        {2, "i01", "3,5,6,8,9,14,15,18,19,21,22", "3,5,6,8,9,18,19,21,22"},
        {2, "i02", "3,5,6,8,10,14,15,16,17,18,19,21", "10,14,15,16,17,18,19,21"},
        {2, "i04", "4,5,6,8,10,14,15,16,17,18,19,21", "10,14,15,16,17,18,19,21"},
        {2, "i07", "4,5,6,8,9,14,15,18,19,22", "4,5,6,8,9,18,19,22"},
        {2, "i10", "4,5,6,8,9,14,15,16,18", "14,15,16,18"},
        {2, "i12", "4,5,6,8,9,21", "6,8,9,21"},
        {2, "i14", "4,5,6,8,11", "11"},
        {2, "i15", "4,5,6,7", "7"},
        {6, "i01", "3,5,8,9,14,15,18,19,20,21,22", "3,5,8,9,18,19,20,21,22"},
        {6, "i02", "3,5,7,8,14,15,16,18,19,20,21,22", "3,5,14,15,16,18,19,20,21,22"},
        {6, "i04", "4,5,6,8,10,14,15,16,17,18,19,20,21,22", "10,14,15,16,17,18,19,20,21,22"},
        {6, "i17", "4,5,14,15,16,18,19,20,21,22", "4,5,14,15,16,18,19,20,21,22"},
        {6, "i07", "4,5,8,9,14,15,18", "4,5,18"},
        {6, "i11", "4,5,6,8,9,14,15,16,18,19,22", "14,15,16,18,19,22"},
        {6, "i13", "4,5,6,8,9", "6,8,9"},
    };
    for (const Caso& c : casi) {
        const DatiVerifica d = Neutro(c.norma);
        const ApplicabilitaEmRom a = EmRom_ApplicNorma(QString::fromLatin1(c.chiave), d);
        EXPECT_EQ(Righe(MaskVerifiche(a.mostrate)), QString::fromLatin1(c.mostrate)) << c.norma << c.chiave;
        EXPECT_EQ(Righe(a.mask), QString::fromLatin1(c.richieste)) << c.norma << c.chiave;
    }
}

TEST(EmiliaApplic, ZoneAdjustments) {
    // E.8 in 2010: rows 5, 14, 15, 18, 19, 22 never shown.
    DatiVerifica d = Neutro(6);
    d.CATEG_DPR412 = QStringLiteral("E.8");
    EXPECT_EQ(Righe(MaskVerifiche(EmRom_Applic10(QStringLiteral("i01"), d).mostrate)), QStringLiteral("3,8,9,20,21"));
    // E.8 in 2008: rows 14, 15, 18, 19, 20, 22 never shown, row 5 never required.
    d = Neutro(2);
    d.CATEG_DPR412 = QStringLiteral("E.8");
    const ApplicabilitaEmRom a = EmRom_Applic(QStringLiteral("i01"), d);
    EXPECT_EQ(Righe(MaskVerifiche(a.mostrate)), QStringLiteral("3,5,6,8,9,21"));
    EXPECT_EQ(Righe(a.mask), QStringLiteral("3,6,8,9,21"));
    // No hot water: rows 5 and 21 struck; warm air: 7 to 11; zone F: no mass row.
    d = Neutro(2);
    d.QhSan = 0;
    d.GEN_SCELTO = 2;
    d.ZONA_CLIMATICA = QStringLiteral("F");
    EXPECT_EQ(Righe(MaskVerifiche(EmRom_Applic(QStringLiteral("i01"), d).mostrate)), QStringLiteral("3,6,14,15,18,22"));
    // Heat pump: row 13 appears, the boiler rows 7 to 11 go.
    d = Neutro(2);
    d.GEN_SCELTO = 3;
    d.PompaCalore = 1;
    EXPECT_EQ(Righe(MaskVerifiche(EmRom_Applic(QStringLiteral("i14"), d).mostrate)), QStringLiteral("4,5,6,13"));
    // 2010, E.5 to E.8: no mass row.
    d = Neutro(6);
    d.CATEG_DPR412 = QStringLiteral("E.6 (2)");
    EXPECT_FALSE(VerificaInMask(MaskVerifiche(EmRom_Applic10(QStringLiteral("i01"), d).mostrate), QStringLiteral("J")));
    // A key the rule does not have: nothing.
    EXPECT_EQ(EmRom_Applic(QStringLiteral("i17"), Neutro(2)).mask, 0);
    EXPECT_TRUE(EmRom_Applic(QString(), Neutro(2)).mostrate.isEmpty());
    // "i16" keeps of the stored choice only the rows it shows (row 1 and 22 are not).
    d = Neutro(2);
    d.NL_Abil = MaskVerifiche(QStringLiteral("14AEM"));
    EXPECT_EQ(Righe(EmRom_Applic(QStringLiteral("i16"), d).mask), QStringLiteral("4,10,14"));
}

TEST(EmiliaApplic, NationalInterventionMapping) {
    struct Caso { int norma; QVariant appl; int indice; };
    const Caso casi[] = {{2, QVariant(), 1}, {2, 1, 1}, {2, 3, 3}, {2, 4, 5}, {2, 5, 10}, {2, 6, 12}, {2, 7, 13},
                         {2, 11, 2}, {6, 11, 4}, {6, 13, 4}, {2, 14, 6}, {2, 17, 14}, {2, 27, 15}, {2, 9, 0}};
    for (const Caso& c : casi) {
        DatiVerifica d = Neutro(c.norma);
        std::int32_t indice = 0;
        const std::int32_t mask = EmRom_ApplicNaz(indice, c.appl, 0, d);
        EXPECT_EQ(indice, c.indice) << c.appl.toInt();
        if (c.indice == 0) EXPECT_EQ(mask, 0);
        else EXPECT_EQ(mask, EmRom_ApplicNorma(EmRom_ChiaveIntervento(indice), d).mask);
    }
    // A chosen intervention stays.
    DatiVerifica d = Neutro(2);
    std::int32_t indice = 7;
    EmRom_ApplicNaz(indice, 1, 0, d);
    EXPECT_EQ(indice, 7);
    // 8: other situations, the rows from the national codes 0 (2, 4, 5), 4 (10), 6 (14, 15);
    // "i16" keeps 4, 5, 10, 14, 15.
    indice = 0;
    const std::int32_t mask = EmRom_ApplicNaz(indice, 8, MaskVerifiche(QStringLiteral("046")), d);
    EXPECT_EQ(indice, 16);
    EXPECT_EQ(Righe(d.NL_Abil), QStringLiteral("2,4,5,10,14,15"));
    EXPECT_EQ(Righe(mask), QStringLiteral("4,5,10,14,15"));
}

TEST(EmiliaRighe, CaptionsAndKeys) {
    EXPECT_EQ(EmRom_Intervento(0), EmRom_Intervento(1));
    EXPECT_EQ(EmRom_Intervento(17), QString());
    EXPECT_EQ(EmRom_Intervento10(17).left(20), QStringLiteral("Edifici esistenti, p"));
    EXPECT_EQ(EmRom_Intervento(3), EmRom_Intervento10(3));
    EXPECT_EQ(EmRom_TitoloVerifica(19), QStringLiteral("Massa superficiale"));
    EXPECT_EQ(EmRom_TitoloVerifica10(20), QStringLiteral("Prestazione energetica per raffrescamento estivo"));
    EXPECT_EQ(EmRom_TitoloVerifica(23), QString());
    EXPECT_EQ(EmRom_ChiaveIntervento(7), QStringLiteral("i07"));
    EXPECT_EQ(EmRom_IndiceIntervento(QStringLiteral("i16")), 16);
    // Row 20 of the 2008 rule opens a view that exists (the detail view), as the 2010 row.
    EXPECT_EQ(EmRom_ChiaveDettaglio(2, 20), QStringLiteral("PrestRaffr"));
    EXPECT_FALSE(EmRom_RigaElenco(2, 20));
    EXPECT_EQ(EmRom_ChiaveDettaglio(6, 22), QStringLiteral("OpInfDiv"));
    EXPECT_EQ(EmRom_ChiaveDettaglio(2, 5, true), QStringLiteral("PrEnAcs"));
    EXPECT_TRUE(EmRom_RigaElenco(2, 5, true));
    EXPECT_FALSE(EmRom_RigaElenco(2, 5, false));
}

TEST_F(Emilia, RowAndListGiveTheSameVerdict) {
    // Each envelope row of the loaded zone agrees with the list its Info button opens.
    for (int norma : {2, 6}) {
        Norma(norma);
        const StatoEmilia s = Carica(1);
        const auto righe = EmRom_Righe(dati, s, false);
        for (int r : {14, 15, 16, 18, 19, 22}) {
            ASSERT_TRUE(EmRom_RigaElenco(norma, r));
            const ElencoVerifica e = ElementiEmilia(EmRom_ChiaveDettaglio(norma, r), norma, dati, job, &cfg, risultati::LeggiLavoroCalcolato(job));
            EXPECT_EQ(e.esito, righe[static_cast<size_t>(r - 1)].esito) << norma << " row " << r;
        }
    }
}

TEST_F(Emilia, ThermalWaveWithoutComponentsIsNoPass) {
    // A zone of which no component was read: the wave check has nothing to judge.
    const TabellaRecord vuota(QStringList{QStringLiteral("Codice")});
    EXPECT_EQ(EmRom_VerOndaT(vuota, job, onda), X);
    // The structures unreadable: no verdict either.
    TabellaRecord opache(QStringList{QStringLiteral("Codice")});
    opache.AggiungiRiga({QStringLiteral("M1")});
    Esegui("ALTER TABLE StrOpache RENAME TO StrOpacheAltrove");
    EXPECT_EQ(EmRom_VerOndaT(opache, job, onda), X);
}

TEST_F(Emilia, ResultsNeverComputedAreNoEnergyOfZero) {
    // Zone 1's monthly rows as a new job holds them: needs and summer columns Null.
    Esegui("UPDATE Ris_Zone_CCR SET QH=NULL, Qhsan=NULL, eQh=NULL, eGIORNO=NULL WHERE ID_ZONA=1");
    for (int norma : {2, 6}) {
        Norma(norma);
        const StatoEmilia s = Carica(1);
        const auto righe = EmRom_Righe(dati, s, false);
        EXPECT_EQ(righe[4].esito, X) << norma;  // hot-water index
        EXPECT_FALSE(righe[4].calcolato.has_value()) << norma;
        if (norma == 6) {  // the summer index (under 2008 the thermal wave, of the structures alone)
            EXPECT_EQ(righe[19].esito, X);
            EXPECT_FALSE(righe[19].calcolato.has_value());
        }
        EXPECT_FALSE(dati.caricamentoCompleto) << norma;
    }
    // The hot water written, the summer months not: the summer index is not judged (never a
    // pass at 0).
    Esegui("UPDATE Ris_Zone_CCR SET Qhsan=1000 WHERE ID_ZONA=1");
    Norma(6);
    {
        const StatoEmilia s = Carica(1);
        const auto righe = EmRom_Righe(dati, s, false);
        EXPECT_FALSE(righe[19].calcolato.has_value());
        EXPECT_EQ(righe[19].esito, X);
    }
    // The summer months computed, with one summer month: 2000 MJ / 3.6 / 280 m2 = 1.984 kWh/m2
    // against 30, a pass.
    Esegui("UPDATE Ris_Zone_CCR SET eQh=CASE WHEN MESE=7 THEN 2000 ELSE 0 END, eGIORNO=CASE WHEN MESE=7 THEN 31 ELSE 0 END "
           "WHERE ID_ZONA=1");
    const StatoEmilia s = Carica(1);
    const auto righe = EmRom_Righe(dati, s, false);
    EXPECT_NEAR(righe[19].calcolato.value_or(-1), 2000 / 3.6 / 280, 1e-6);
    EXPECT_EQ(righe[19].esito, P);
}

TEST_F(Emilia, EnergyLimitNeedsTheDispersingSurface) {
    // No dispersing surface: S/V is not known, nor the EP limits that hang on it.
    Esegui("UPDATE Zone SET SUP_EST_LORDA_PR=NULL WHERE ID_ZONA=1");
    for (int norma : {2, 6}) {
        Norma(norma);
        const StatoEmilia s = Carica(1);
        const auto righe = EmRom_Righe(dati, s, false);
        for (int i = 0; i < 4; ++i) {
            EXPECT_FALSE(righe[static_cast<size_t>(i)].limite.has_value()) << norma << " row " << i + 1;
            EXPECT_EQ(righe[static_cast<size_t>(i)].esito, X) << norma << " row " << i + 1;
        }
    }
}

// The area-weighted mean U of a kind of component, hand-made tables: walls M1 10 m2 at 0.40
// and M2 30 m2 at 0.20 give (4 + 6) / 40 = 0.25; a partition (N) is not counted; roofs S1
// 5 m2 at 0.30; glazing F1 2 m2 at 2.0 and F2 2 m2 at 1.0 give 1.5; no floor at all.
TEST(EmiliaMedie, AMissingUIsNeverAveragedAsZero) {
    const auto opache = [](const QVariant& uM2, const QVariant& supM2) {
        TabellaRecord t({QStringLiteral("Codice"), QStringLiteral("Tipo"), QStringLiteral("Sup"), QStringLiteral("Trasm")});
        t.AggiungiRiga({QStringLiteral("M1"), QStringLiteral("T"), 10.0, 0.40});
        t.AggiungiRiga({QStringLiteral("M2"), QStringLiteral("U"), supM2, uM2});
        t.AggiungiRiga({QStringLiteral("M3"), QStringLiteral("N"), 50.0, QVariant()});
        t.AggiungiRiga({QStringLiteral("S1"), QStringLiteral("T"), 5.0, 0.30});
        return t;
    };
    TabellaRecord vetri({QStringLiteral("Codice"), QStringLiteral("Tipo"), QStringLiteral("Sup"), QStringLiteral("TrasmI")});
    vetri.AggiungiRiga({QStringLiteral("F1"), QStringLiteral("T"), 2.0, 2.0});
    vetri.AggiungiRiga({QStringLiteral("F2"), QStringLiteral("T"), 2.0, 1.0});

    const auto tutte = EmRom_VerSuperfici(opache(0.20, 30.0), vetri);
    ASSERT_TRUE(tutte[0].has_value());
    EXPECT_NEAR(*tutte[0], 0.25, 1e-6);
    ASSERT_TRUE(tutte[1].has_value());
    EXPECT_NEAR(*tutte[1], 0.30, 1e-6);
    EXPECT_FALSE(tutte[2].has_value());  // no floor: no mean, not 0
    ASSERT_TRUE(tutte[3].has_value());
    EXPECT_NEAR(*tutte[3], 1.5, 1e-6);

    // M2's U not known (averaged as 0 it would give 4 / 40 = 0.10), or its area not known.
    for (const auto& [u, sup] : {std::pair<QVariant, QVariant>{QVariant(), 30.0}, {QStringLiteral("n.d."), 30.0},
                                 {0.20, QVariant()}}) {
        const auto m = EmRom_VerSuperfici(opache(u, sup), vetri);
        EXPECT_FALSE(m[0].has_value()) << u.toString().toStdString() << " " << sup.toString().toStdString();
        EXPECT_TRUE(m[1].has_value());  // the roofs are not touched
    }
    vetri.Imposta(QStringLiteral("TrasmI"), 1, QVariant());
    EXPECT_FALSE(EmRom_VerSuperfici(opache(0.20, 30.0), vetri)[3].has_value());
}

// Through the loader: zone 2's only wall toward the outside (M1, 20 m2, U 0.30) without its U
// leaves the walls' mean missing under both rules; the roof's mean (S1, U 0.28) stays.
TEST_F(Emilia, WallMeanWithAnUnknownUIsMissing) {
    for (int norma : {2, 6}) {
        Norma(norma);
        StatoEmilia s = Carica(2);
        ASSERT_TRUE(s.trovato);
        EXPECT_TRUE(dati.UmPareti.has_value()) << norma;
        EXPECT_NEAR(dati.UmPareti.value(), 0.30, 1e-6) << norma;
        EXPECT_NEAR(dati.UmCoperture.value(), 0.28, 1e-6) << norma;
        EXPECT_EQ(dati.UmPareti2.has_value(), norma == 6) << norma;  // the second scope is 2010's
    }
    Esegui("UPDATE StrOpache SET Uccr=NULL WHERE TipoStr='M' AND NumStr=1");
    for (int norma : {2, 6}) {
        Norma(norma);
        const StatoEmilia s = Carica(2);
        ASSERT_TRUE(s.trovato);
        EXPECT_FALSE(dati.UmPareti.has_value()) << norma;
        EXPECT_FALSE(dati.UmPareti2.has_value()) << norma;
        EXPECT_TRUE(dati.UmCoperture.has_value()) << norma;
        EXPECT_NEAR(dati.UmCoperture.value(), 0.28, 1e-6) << norma;
    }
}

} // namespace


// ---- Hot-water limits without their inputs ------------------------------------------------

// A limit is never taken from an input the zone does not hold: a floor area of 0 would give
// the band of the smallest dwellings (9.8 / 11.95 kWh/m2), persons or a daily need of 0 a
// limit of 0 or the smallest coefficient.
TEST(EmiliaAcs, NoLimitFromAMissingInput) {
    const auto base = [] {
        DatiLimiteAcs d;
        d.categoria = QStringLiteral("E.4 (1)");
        d.su = 300;
        d.volume = 2000;
        d.persone = 50;
        d.fabbisogno = 30;
        d.occupazione = 200;
        d.valoreUso = 12;
        d.codiceUso = 11;
        return d;
    };
    // With every input: 0.73 x 50 x 200 / 2000 = 3.65 (2010); 12 x 50 x 200 / 2000 = 60 (2008).
    ASSERT_NEAR(EmRom_LimiteAcs(6, base(), 0).value_or(-1), 3.65, 1e-12);
    ASSERT_NEAR(EmRom_LimiteAcs(2, base(), 0).value_or(-1), 60.0, 1e-12);
    struct Caso {
        const char* categoria;
        int norma;
        void (*togli)(DatiLimiteAcs&);
        const char* cosa;
    };
    const Caso casi[] = {
        {"E.1 (1)", 6, [](DatiLimiteAcs& d) { d.su.reset(); }, "residential floor area missing"},
        {"E.1 (1)", 2, [](DatiLimiteAcs& d) { d.su = 0; }, "residential floor area 0"},
        {"E.2", 6, [](DatiLimiteAcs& d) { d.su.reset(); }, "office floor area"},
        {"E.4 (1)", 6, [](DatiLimiteAcs& d) { d.persone.reset(); }, "persons"},
        {"E.4 (1)", 6, [](DatiLimiteAcs& d) { d.persone = 0; }, "persons 0"},
        {"E.4 (1)", 6, [](DatiLimiteAcs& d) { d.fabbisogno.reset(); }, "daily need"},
        {"E.4 (1)", 6, [](DatiLimiteAcs& d) { d.fabbisogno = 0; }, "daily need 0"},
        {"E.4 (1)", 6, [](DatiLimiteAcs& d) { d.occupazione.reset(); }, "occupancy"},
        {"E.4 (1)", 2, [](DatiLimiteAcs& d) { d.persone.reset(); }, "persons (2008)"},
        {"E.4 (1)", 2, [](DatiLimiteAcs& d) { d.occupazione.reset(); }, "occupancy of use 11 (2008)"},
        {"E.4 (1)", 6, [](DatiLimiteAcs& d) { d.volume.reset(); }, "volume"},
    };
    for (const Caso& c : casi) {
        DatiLimiteAcs d = base();
        d.categoria = QString::fromLatin1(c.categoria);
        c.togli(d);
        for (int v = 0; v < 2; ++v) EXPECT_FALSE(EmRom_LimiteAcs(c.norma, d, v).has_value()) << c.cosa << " " << v;
    }
    // The occupancy matters to uses 11 and 12 only under 2008: 12 x 50 / 2000 = 0.3.
    DatiLimiteAcs d = base();
    d.codiceUso = 40;
    d.occupazione.reset();
    EXPECT_NEAR(EmRom_LimiteAcs(2, d, 0).value_or(-1), 0.3, 1e-12);
}

// The shipped master with a zone of no floor area, no volume, no persons and no monthly
// results: no limit and no index, never the band of the smallest dwellings.
TEST(EmiliaAcs, ZoneOfTheShippedMasterWithoutSizesHasNoLimit) {
    QTemporaryDir cartella;
    db::Database job;
    ASSERT_TRUE(test::ApriLavoroVuoto(cartella.path(), job));
    ASSERT_EQ(test::ZonaSenzaDati(job), QString());
    for (int norma : {2, 6}) {
        const AcsZona z = EmRom_DatiEP(norma, 1, job, nullptr, risultati::LeggiLavoroCalcolato(job));
        EXPECT_FALSE(z.limiteA.has_value()) << norma;
        EXPECT_FALSE(z.limiteB.has_value()) << norma;
        EXPECT_FALSE(z.epacs.has_value()) << norma;
    }
    // An office zone with its volume, persons and daily need but no monthly occupancy (its
    // monthly rows never written): no limit.
    ASSERT_EQ(db::EseguiComando(job, "UPDATE Zone SET CATEG_DPR412='E.4 (1)', VOLUME_LORDO=2000, SUPERF_PIANTA_NETTA=300 "
                                     "WHERE ID_ZONA=1", 1),
              QString());
    ASSERT_EQ(db::EseguiComando(job, "INSERT INTO Rendimenti (ID_ZONA, Persone, FabbGG) VALUES (1, 50, 30)", 1), QString());
    EXPECT_FALSE(EmRom_DatiEP(6, 1, job, nullptr, risultati::LeggiLavoroCalcolato(job)).limiteA.has_value());
    // Twelve months of which one was never written: still none.
    for (int m = 1; m <= 12; ++m)
        ASSERT_EQ(db::EseguiComando(job, db::Istruzione(QStringLiteral("INSERT INTO Ris_Zone_CCR (ID_ZONA, MESE, Occupazione) "
                                                                       "VALUES (1, ?, ?)"),
                                                        {m, m == 12 ? QVariant() : QVariant(60)}),
                                    1),
                  QString());
    EXPECT_FALSE(EmRom_DatiEP(6, 1, job, nullptr, risultati::LeggiLavoroCalcolato(job)).limiteA.has_value());
    // Every month at 60 %: 12 x 60 x 0.3044 = 219.168 days; 0.73 x 50 x 219.168 / 2000 = 3.99982.
    ASSERT_EQ(db::EseguiComando(job, "UPDATE Ris_Zone_CCR SET Occupazione=60 WHERE ID_ZONA=1 AND MESE=12", 1), QString());
    EXPECT_NEAR(EmRom_DatiEP(6, 1, job, nullptr, risultati::LeggiLavoroCalcolato(job)).limiteA.value_or(-1), 0.73 * 50 * 219.168 / 2000, 1e-9);
}

// The summer limit of the 2010 rule (row 20, 30 kWh/m2 for a dwelling) depends on the category
// and on the climatic zone: without either there is no limit, no verdict, and the detail view
// shows none (zone 1's 6.0 kWh/m2 stays).
TEST_F(Emilia, SummerLimitNeedsCategoryAndClimaticZone) {
    Norma(6);
    const char* varianti[] = {nullptr, "UPDATE Dati_Comune SET Zona_Climatica=NULL", "UPDATE Zone SET CATEG_DPR412=NULL"};
    for (const char* variante : varianti) {
        SCOPED_TRACE(variante ? variante : "complete");
        if (variante) Esegui(variante);
        const StatoEmilia s = Carica(1);
        ASSERT_TRUE(s.trovato);
        const RigaEmRom riga = EmRom_Righe(dati, s, false)[19];
        const risultati::LavoroCalcolato calcolato = risultati::LeggiLavoroCalcolato(job);
        const DettaglioVerifica v = Dettaglio(QStringLiteral("PrestRaffr"), 6, dati, false, &calcolato);
        if (!variante) {
            ASSERT_TRUE(riga.limite.has_value());
            EXPECT_NEAR(*riga.limite, 30.0, 1e-9);
            EXPECT_EQ(v.ammissibile.toDouble(), 30.0);
            continue;
        }
        EXPECT_FALSE(riga.limite.has_value());
        EXPECT_EQ(riga.esito, Esito::NonVerificabile);
        EXPECT_TRUE(v.ammissibile.isNull());
    }
}

// The mean transmittances of zone 2 (walls M1 0.30 alone, window F1 1.90 alone: M3 and F2 face
// a heated space) in the record; a wall without U leaves the wall and envelope means missing.
TEST_F(Emilia, EnvelopeMeansInTheRecord) {
    for (int norma : {2, 6}) {
        Norma(norma);
        StatoEmilia s = Carica(2);
        ASSERT_TRUE(s.trovato);
        EXPECT_TRUE(dati.UmOpache.has_value() && dati.UmFinestre.has_value() &&
                    dati.UmInvolucro.has_value())
            << norma;
        EXPECT_NEAR(dati.UmOpache.value(), 0.30, 1e-6) << norma;
        EXPECT_NEAR(dati.UmFinestre.value(), 1.90, 1e-6) << norma;
    }
    Esegui("UPDATE StrOpache SET Uccr=NULL WHERE TipoStr='M' AND NumStr=1");
    const StatoEmilia s = Carica(2);
    ASSERT_TRUE(s.trovato);
    EXPECT_FALSE(dati.UmOpache.has_value());
    EXPECT_FALSE(dati.UmInvolucro.has_value());
    EXPECT_TRUE(dati.UmFinestre.has_value());
}

// A zone served by the building's plant: the report and the certificate show the building's
// envelope and checks. Zone 2's own walls are M1 alone (0.30); the building's add zone 1's
// walls, none below 0.30 and M5 at 0.90, so their mean is above 0.30 and is the building's.
// The building's intervention replaces the zone's.
TEST_F(Emilia, ZoneOfTheBuildingsPlantTakesTheBuildingsEnvelope) {
    Norma(6);
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=0");
    Esegui("UPDATE Rendimenti SET NL_Appl=CASE WHEN ID_ZONA=0 THEN 1 ELSE 0 END");
    const StatoEmilia edificio = Carica(0);
    ASSERT_TRUE(edificio.trovato);
    const DatiVerifica d0 = dati;
    ASSERT_TRUE(dati.UmOpache.has_value());
    EXPECT_GT(d0.UmOpache, 0.30f + 1e-4f);

    StatoEmilia s = Carica(2);
    ASSERT_TRUE(s.trovato);
    EXPECT_NEAR(dati.UmOpache.value(), 0.30, 1e-6);
    const std::int32_t applZona = dati.NL_Appl;
    EXPECT_NE(applZona, d0.NL_Appl);
    EmRom_VerTrasmRelazione(2, true, QStringLiteral("E"), job, onda, dati, s);
    EXPECT_EQ(dati.ID_ZONA, 2);
    EXPECT_FLOAT_EQ(dati.UmOpache.value(), d0.UmOpache.value());
    EXPECT_FLOAT_EQ(dati.UmFinestre.value(), d0.UmFinestre.value());
    EXPECT_EQ(dati.TabOpache.Righe(), d0.TabOpache.Righe());
    EXPECT_EQ(dati.TabTrasparenti.Righe(), d0.TabTrasparenti.Righe());
    EXPECT_EQ(s.opache, edificio.opache);
    EXPECT_EQ(s.infissi, edificio.infissi);
    EXPECT_EQ(dati.NL_Appl, d0.NL_Appl);
    EXPECT_EQ(dati.NL_Abil, d0.NL_Abil);

    // A zone's own plant, or the building itself: nothing changes.
    s = Carica(2);
    EmRom_VerTrasmRelazione(2, false, QStringLiteral("E"), job, onda, dati, s);
    EXPECT_NEAR(dati.UmOpache.value(), 0.30, 1e-6);
    EXPECT_EQ(dati.NL_Appl, applZona);
}

// The heating limit a zone is judged by: S/V capped at 0.7 (EPLimSV07) when check 1 or 3
// applies, as rows 1 and 3 judge it; else EPLim (rows 2 and 4).
TEST(EmiliaLimiteEP, CheckOneOrThreeTakesTheCappedLimit) {
    DatiVerifica d;
    d.EPLim = 60;
    d.EPLimSV07 = 55;
    for (const char* codici : {"1", "3", "13", "12"}) {
        d.NL_Abil = MaskVerifiche(QString::fromLatin1(codici));
        EXPECT_EQ(EmRom_LimiteEP(d), std::optional<double>(55.0)) << codici;
    }
    for (const char* codici : {"2", "4", "24", ""}) {
        d.NL_Abil = MaskVerifiche(QString::fromLatin1(codici));
        EXPECT_EQ(EmRom_LimiteEP(d), std::optional<double>(60.0)) << codici;
    }
}

// A building without zones counts the flats of its volumes: 4 and 2 make 6 dwellings, the
// mean floor area 400 m2 / 6 = 66.667 m2, and the 2008 residential limits between 50 and 200
// m2 (DAL 156/08: A 10 to 7.3, B 16 to 11.7, linear): A = 10 - 16.667 x 2.7 / 150 = 9.7,
// B = 16 - 16.667 x 4.3 / 150 = 15.522222. A volume whose flats were never entered leaves the
// count unknown (never the other volume's 4): no limit, the check without verdict, and the
// detail's mean dwelling area "n.d.".
TEST_F(Emilia, FlatsOfABuildingWithoutZonesAreAllKnownOrNone) {
    Norma(2);
    Esegui("DELETE FROM Zone");
    Esegui("DELETE FROM Volumi");
    Esegui("INSERT INTO Volumi (NR_EDIFICIO, NR_VOLUME, NR_APPARTAMENTI) VALUES (1, 1, 4), (1, 2, 2)");
    StatoEmilia s = Carica(0);
    ASSERT_TRUE(s.trovato);
    ASSERT_TRUE(dati.NrAppartamenti.has_value());
    EXPECT_EQ(*dati.NrAppartamenti, 6);
    ASSERT_TRUE(dati.EPacsLimA && dati.EPacsLimB);
    EXPECT_NEAR(*dati.EPacsLimA, 9.7, 1e-5);
    EXPECT_NEAR(*dati.EPacsLimB, 15.522222, 1e-5);
    const DettaglioVerifica noto = Dettaglio(QStringLiteral("PrestEnA"), 2, dati, false);
    ASSERT_TRUE(noto.ammissibili[0].has_value());
    EXPECT_NEAR(noto.ammissibili[0]->valore.toDouble(), 400.0 / 6, 1e-9);

    Esegui("UPDATE Volumi SET NR_APPARTAMENTI=NULL WHERE NR_VOLUME=2");
    s = Carica(0);
    ASSERT_TRUE(s.trovato);
    EXPECT_FALSE(dati.NrAppartamenti.has_value());
    EXPECT_FALSE(dati.EPacsLimA.has_value());
    EXPECT_FALSE(dati.EPacsLimB.has_value());
    for (bool storico : {false, true}) {
        const RigaEmRom r = EmRom_Righe(dati, s, storico)[4];
        EXPECT_FALSE(r.limite.has_value()) << storico;
        EXPECT_EQ(r.esito, X) << storico;
    }
    const DettaglioVerifica nd = Dettaglio(QStringLiteral("PrestEnA"), 2, dati, false);
    ASSERT_TRUE(nd.ammissibili[0].has_value());
    EXPECT_TRUE(nd.ammissibili[0]->valore.isNull());
    EXPECT_TRUE(nd.mancanti.contains(QStringLiteral("Superficie utile media")));
}
