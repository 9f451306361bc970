// The Piemonte checks of the verification job (tests/common/LavoroVerifiche.h), zone 1, under
// rule 3 (DCR 98-1247) and rule 5 (DGR 46-11968), each value worked out by hand below; the
// limits, the shutter correction, the applicability of the interventions, and the element
// lists that judge the envelope rows.
#include "verify/CodiciVerifica.h"
#include "verify/DettaglioVerifica.h"
#include "verify/RegolePiemonte.h"

#include "common/LavoroVerifiche.h"
#include "common/LavoroVuoto.h"
#include "platform/db/Dati.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

using namespace bv;

namespace {

// Zone 1: E.1 (1), 1000 m3 gross, 280 m2 floor, zone E 2404 degree days, Pn 24 kW.
//   Heating need: 8400 MJ in each of six months = 50400 MJ; EP = 50400 / 3.6 / 280 = 50.0
//   kWh/m2 (per m2 under both rules: E.1 (1) is not rated per m3).
//   Need limit: 1000 m3, degree days held to 3000: 65 kWh/m2.
//   Summer: eQh 1008 MJ in June to August = 3024 MJ; 3024 / 3.6 / 280 = 3.0 against 30.
//   Hot water: 1000 MJ a month, 600 of them renewable: 60 % against 60 % (reached: passes).
//   Seasonal efficiency 88 % against 77 + 3 log10(24) = 81.140634 %.
//   Plant "Ra+Aa" (hot water from the heating generator): row H struck, no EtaGAcs.
constexpr double kEtaGLim24 = 81.140634;

class Piemonte : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::ApriLavoroVuoto(cartella.path(), job));
        ASSERT_EQ(test::ScriviLavoroVerifiche(job), QString());
        Esegui("UPDATE Ris_Zone_CCR SET QH=CASE WHEN MESE IN (1, 2, 3, 10, 11, 12) THEN 8400 ELSE 0 END WHERE ID_ZONA=1");
        Esegui("UPDATE Ris_Zone_CCR SET QH=CASE WHEN MESE IN (1, 2, 3, 10, 11, 12) THEN 1500 ELSE 0 END WHERE ID_ZONA=2");
        Esegui("UPDATE Ris_Zone_CCR SET eQh=CASE WHEN MESE IN (6, 7, 8) THEN 1008 ELSE 0 END, "
               "eGIORNO=CASE WHEN MESE IN (6, 7, 8) THEN 30 ELSE 0 END WHERE ID_ZONA=1");
        Esegui("UPDATE Ris_Zone_CCR SET QpAcs=600 WHERE ID_ZONA=1");
    }
    void Esegui(const char* sql, const QVariantList& v = {}) {
        ASSERT_EQ(test::VarianteLavoro(job, QString::fromUtf8(sql), v), QString());
    }
    // Every month's irradiation on the horizontal held to the value, MJ/m2 a day.
    void Irraggiamento(double massimo) {
        Esegui("UPDATE Dati_Climatici SET GEN=MIN(GEN, ?1), FEB=MIN(FEB, ?1), MAR=MIN(MAR, ?1), APR=MIN(APR, ?1), "
               "MAG=MIN(MAG, ?1), GIU=MIN(GIU, ?1), LUG=MIN(LUG, ?1), AGO=MIN(AGO, ?1), \"SET\"=MIN(\"SET\", ?1), "
               "OTT=MIN(OTT, ?1), NOV=MIN(NOV, ?1), DIC=MIN(DIC, ?1) WHERE VARIABILE='H_000'",
               {massimo});
    }
    StatoPiemonte Carica(int norma, long zona = 1) { return Piem_CaricaVerificheLavoro(zona, norma, job, dati, nullptr, risultati::LeggiLavoroCalcolato(job)); }
    ElencoVerifica Elenco(const char* tipo, int norma) {
        return ElementiVerifica(QString::fromLatin1(tipo), norma, dati, job);
    }
    static const ElementoVerifica* Riga(const ElencoVerifica& e, const char* codice) {
        for (const ElementoVerifica& r : e.righe)
            if (r.codice == QLatin1String(codice)) return &r;
        return nullptr;
    }

    QTemporaryDir cartella;
    db::Database job;
    DatiVerifica dati;
};

constexpr double N = NAN;
constexpr Esito P = Esito::Positiva, F = Esito::Negativa, X = Esito::NonVerificabile;

struct RigaAttesa {
    double calcolato;  // NAN: none (flag rows: both NAN)
    double limite;
    Esito esito;
};

void Controlla(const std::vector<RigaPiem>& righe, const std::vector<RigaAttesa>& attese) {
    ASSERT_EQ(righe.size(), attese.size());
    for (size_t i = 0; i < righe.size(); ++i) {
        const RigaPiem& r = righe[i];
        const RigaAttesa& a = attese[i];
        EXPECT_EQ(r.esito, a.esito) << "row " << i + 1 << " " << r.titolo.toStdString();
        if (std::isnan(a.calcolato)) EXPECT_FALSE(r.calcolato.has_value()) << "row " << i + 1;
        else if (!r.calcolato) ADD_FAILURE() << "no computed value, row " << i + 1;
        else EXPECT_NEAR(*r.calcolato, a.calcolato, 1e-4) << "row " << i + 1;
        if (std::isnan(a.limite)) EXPECT_FALSE(r.limite.has_value()) << "row " << i + 1;
        else if (!r.limite) ADD_FAILURE() << "no limit, row " << i + 1;
        else EXPECT_NEAR(*r.limite, a.limite, 1e-4) << "row " << i + 1;
    }
}

TEST_F(Piemonte, SixChecksUnderTheRuleOf2007) {
    const StatoPiemonte s = Carica(3);
    ASSERT_TRUE(s.trovato);
    EXPECT_EQ(dati.ID_ZONA, 1);
    EXPECT_EQ(dati.UM_EP, QStringLiteral("kWh/(m²anno)"));
    // Windows: F1 (U 1.9) against 2.2 and, with the special use, 4.3. Opaque: the entrance
    // door M4 (U 1.8, toward outside) fails the wall limit 0.35; the second limits give walls
    // and floors none and roofs 0.30 (S1 0.28 passes). Mass: at 299.8 W/m2 the limit is
    // 230 kg/m2 and M1 has 225 without plasters.
    Controlla(Piem_Righe(dati, s), {{50.0, 65.0, P}, {N, N, P}, {N, N, F}, {N, N, P}, {60.0, 60.0, P}, {N, N, F}});
    EXPECT_NEAR(dati.IrradMax.value(), 299.768519, 1e-3);
    // The views: row 4 the second limits, row 6 the mass list.
    const auto righe = Piem_Righe(dati, s);
    EXPECT_EQ(righe[3].normaVista, -3);
    EXPECT_EQ(righe[5].normaVista, 3);
    EXPECT_EQ(righe[0].formato, QStringLiteral("0.00"));
    EXPECT_EQ(righe[4].formato, QStringLiteral("0.0"));
}

TEST_F(Piemonte, SeventeenChecksUnderTheRuleOf2009) {
    for (int norma : {5, 7}) {
        SCOPED_TRACE(norma);
        const StatoPiemonte s = Carica(norma);
        ASSERT_TRUE(s.trovato);
        EXPECT_EQ(dati.CodiceImpianto, metodo::CodiceImpianto::RaPiuAa);
        const auto righe = Piem_Righe(dati, s);
        ASSERT_EQ(righe.size(), 17u);
        const auto riga = [&](int i) { return righe[static_cast<size_t>(i - 1)]; };
        // Values.
        EXPECT_NEAR(*riga(1).calcolato, 50.0, 1e-9);
        EXPECT_NEAR(*riga(1).limite, 65.0, 1e-9);
        EXPECT_EQ(riga(1).esito, P);
        EXPECT_NEAR(*riga(2).calcolato, 3.0, 1e-9);
        EXPECT_NEAR(*riga(2).limite, 30.0, 1e-9);
        EXPECT_EQ(riga(2).esito, P);
        EXPECT_NEAR(*riga(15).calcolato, 60.0, 1e-9);
        EXPECT_EQ(riga(15).esito, P);
        EXPECT_NEAR(*riga(16).calcolato, 88.0, 1e-9);
        EXPECT_NEAR(*riga(16).limite, kEtaGLim24, 1e-6);
        EXPECT_EQ(riga(16).esito, P);
        EXPECT_EQ(riga(17).esito, X);  // hot water from the heating generator: no own efficiency
        EXPECT_EQ(riga(6).formato, QStringLiteral("0.000"));
        EXPECT_NEAR(*riga(6).limite, 0.33, 1e-6);
        // Windows: F1 1.9 against 2.0 (set 2), glass 1.1 against 1.7.
        EXPECT_EQ(riga(3).esito, P);
        EXPECT_EQ(riga(5).esito, P);
        // Opaque: the door M4 fails every wall limit; the roof S1 (0.28) passes 0.30; the
        // partition M3 (0.75) passes 0.8.
        EXPECT_EQ(riga(7).esito, F);
        EXPECT_EQ(riga(8).esito, P);
        EXPECT_EQ(riga(11).esito, P);
        EXPECT_EQ(riga(14).esito, P);  // every structure used has its hygrothermal check passed (15)
        // Walls toward T, G, U in the opaque table: M1 29.685106 m2 at 0.313475 W/m2K (its mean
        // with the module's wall and box parts and the bridge band, as the component table
        // gives it) and the door M4 2 m2 at 1.8: (9.305527 + 3.6) / 31.685106 = 0.407306 > 0.33.
        EXPECT_NEAR(*riga(6).calcolato, (0.31347477 * 29.68510638 + 1.8 * 2) / 31.68510638, 1e-5);
        EXPECT_NEAR(*riga(6).calcolato, 0.407306, 1e-5);
        EXPECT_EQ(riga(6).esito, F);
    }
}

TEST_F(Piemonte, ShutterCorrectionOfTheTestWindow) {
    // F1: U 1.9 with its shutters (R 0.15 m2K/W) closed 12 hours a day. Without them:
    // a = 12 x 0.15 = 1.8; b = 24 x (1 - 0.15 x 1.9) = 17.16;
    // x = (sqrt(17.16^2 + 96 x 1.8 x 1.9) - 17.16) / 3.6 = (sqrt(622.7856) - 17.16) / 3.6 = 2.165465.
    // Check: open 12 h at 2.165465, closed 12 h at 1 / (1 / 2.165465 + 0.15) = 1.634535: mean 1.9.
    EXPECT_NEAR(RadiceSchermatura(1.9f, 12, 0.15f), 2.165465, 1e-5);
    EXPECT_NEAR(RadiceSchermatura(2.0f, 24, 0.2f), 2.0 / 0.6, 1e-5);
    EXPECT_FLOAT_EQ(RadiceSchermatura(2.0f, 0, 0.2f), 2.0f);
    EXPECT_FLOAT_EQ(RadiceSchermatura(2.0f, 12, 0.0f), 2.0f);
    // Zone 1 has F1 as its only glazing toward outside: the mean is F1's corrected U.
    Carica(5);
    EXPECT_NEAR(dati.UmTrasparenti.value(), 2.165465, 1e-4);
}

TEST_F(Piemonte, MassLimitAtTheLowIrradiationVariant) {
    // 12.0 MJ/m2 a day at most: 12e6 / 86400 = 138.9 W/m2, below 145: limit 170 kg/m2. M1 (225
    // without plasters) and S1 (320) pass.
    Irraggiamento(12.0);
    StatoPiemonte s = Carica(3);
    EXPECT_NEAR(dati.IrradMax.value(), 138.888889, 1e-3);
    EXPECT_TRUE(dati.VerMassa);
    auto righe = Piem_Righe(dati, s);
    EXPECT_EQ(righe[5].esito, P);
    EXPECT_EQ(righe[5].normaVista, -3);
    // A wall of 200 kg/m2: the row and its list, opened as the window opens it (-3), agree on
    // the limit 170.
    Esegui("UPDATE StrOpache SET MassaNoInt=200 WHERE TipoStr='M' AND NumStr=1");
    s = Carica(3);
    EXPECT_TRUE(dati.VerMassa);
    for (int vista : {3, -3}) {
        const ElencoVerifica e = Elenco("MassaNoInt", vista);
        const ElementoVerifica* m1 = Riga(e, "M1");
        ASSERT_NE(m1, nullptr);
        EXPECT_NEAR(*m1->limite, 170.0, 1e-9);
        EXPECT_NEAR(*m1->calcolato, 200.0, 1e-9);
        EXPECT_EQ(m1->esito, P);
        EXPECT_EQ(e.esito, P);
    }
    // The boundary: 145 W/m2 and above take 230.
    EXPECT_DOUBLE_EQ(Piem_LimiteMassa(144.99), 170.0);
    EXPECT_DOUBLE_EQ(Piem_LimiteMassa(145.0), 230.0);
    EXPECT_DOUBLE_EQ(Piem_LimiteMassa(299.8), 230.0);
}

TEST_F(Piemonte, PeriodicTransmittanceOfTheRoof) {
    Carica(5);
    // Toward outside with the hygrothermal check: M1 (YIE 0.10) against 0.12, the existing wall
    // M5 (0.20) fails 0.12, the roof S1 (0.15) against the roof threshold 0.20 passes.
    const ElencoVerifica e = Elenco("Tperiodica", 5);
    const ElementoVerifica* s1 = Riga(e, "S1");
    ASSERT_NE(s1, nullptr);
    EXPECT_NEAR(*s1->limite, 0.20, 1e-9);
    EXPECT_NEAR(*s1->calcolato, 0.15, 1e-9);
    EXPECT_EQ(s1->esito, P);
    ASSERT_NE(Riga(e, "M1"), nullptr);
    EXPECT_NEAR(*Riga(e, "M1")->limite, 0.12, 1e-9);
    EXPECT_EQ(Riga(e, "M1")->esito, P);
    EXPECT_EQ(Riga(e, "M4"), nullptr);  // the door has no hygrothermal check
    // Roofs alone: S1 passes.
    const ElencoVerifica c = Elenco("TperiodCop", 5);
    ASSERT_EQ(c.righe.size(), 1u);
    EXPECT_EQ(c.righe[0].codice, QStringLiteral("S1"));
    EXPECT_TRUE(dati.VerTperiodCop);
    // A roof at 0.20 fails both.
    Esegui("UPDATE StrOpache SET YIE=0.20 WHERE TipoStr='S'");
    Carica(5);
    EXPECT_FALSE(dati.VerTperiodCop);
    EXPECT_EQ(Riga(Elenco("Tperiodica", 5), "S1")->esito, F);
    EXPECT_DOUBLE_EQ(Piem_LimiteYie(QStringLiteral("M1")), 0.12);
    EXPECT_DOUBLE_EQ(Piem_LimiteYie(QStringLiteral("P1")), 0.20);
}

TEST_F(Piemonte, NoNominalPowerLeavesTheEfficiencyWithoutLimit) {
    // Zone 1 loaded first (limit 81.14); zone 2 without power must not keep it.
    ASSERT_EQ(test::VariantePotenza(job, 2, 0), QString());
    Carica(5, 1);
    EXPECT_NEAR(dati.EtaGLim.value(), kEtaGLim24, 1e-6);
    const StatoPiemonte s = Carica(5, 2);
    EXPECT_EQ(dati.ID_ZONA, 2);
    EXPECT_FALSE(dati.EtaGLim.has_value());
    EXPECT_TRUE(dati.Incompleto());
    const auto righe = Piem_Righe(dati, s);
    EXPECT_FALSE(righe[15].limite.has_value());
    EXPECT_EQ(righe[15].esito, X);
    // A negative power is no power either.
    ASSERT_EQ(test::VariantePotenza(job, 2, -3), QString());
    EXPECT_EQ(Piem_Righe(dati, Carica(5, 2))[15].esito, X);
    // Zone 2 with its 12 kW: 77 + 3 log10(12) = 80.237544.
    ASSERT_EQ(test::VariantePotenza(job, 2, 12), QString());
    Carica(5, 2);
    EXPECT_NEAR(dati.EtaGLim.value(), 80.237544, 1e-6);
}

TEST_F(Piemonte, ZoneWithoutResultsIsIncomplete) {
    Carica(3, 1);
    ASSERT_EQ(test::VarianteSenzaRendimenti(job, 2), QString());
    const StatoPiemonte s = Carica(3, 2);
    EXPECT_FALSE(s.trovato);
    EXPECT_EQ(dati.ID_ZONA, -1);
    EXPECT_FALSE(dati.EPRisc.has_value());
    for (const RigaPiem& r : Piem_Righe(dati, s)) EXPECT_EQ(r.esito, X) << r.riga;
}

// ---- Limits --------------------------------------------------------------------------------

TEST(PiemonteLimiti, NeedLimitTable) {
    // Held to 500 m3 and 3000 degree days.
    EXPECT_DOUBLE_EQ(Piem_LimiteFabbisogno(300, 2500, false), 70.0);
    EXPECT_DOUBLE_EQ(Piem_LimiteFabbisogno(300, 2500, true), 23.0);
    // 3000 m3: 55 at 3000 degree days, 107.5 at 5000; halfway at 4000: 81.25.
    EXPECT_DOUBLE_EQ(Piem_LimiteFabbisogno(3000, 4000, false), 81.25);
    EXPECT_DOUBLE_EQ(Piem_LimiteFabbisogno(20000, 6000, true), 25.0);
}

TEST(PiemonteLimiti, USets) {
    struct Caso {
        const char* codice;
        const char* tipo;
        int insieme;  // -1 / -2: 2007 opaque without / with the flag; 0-4 2009 opaque; 10+ windows
        double atteso;
    };
    const Caso casi[] = {
        {"M1", "T", -1, 0.35}, {"M1", "T", -2, 0},    {"P1", "G", -1, 0.33}, {"S1", "U", -2, 0.30}, {"S1", "N", -1, 0},
        {"M1", "", -1, 0.35},  {"M1", "A", 0, 0.33},  {"S1", "T", 0, 0.30},  {"M1", "G", 1, 0.429}, {"P1", "T", 1, 0.39},
        {"S1", "T", 2, 0.3},   {"S1", "G", 2, 0},     {"M1", "G", 3, 0.429}, {"M1", "U", 3, 0},     {"P1", "N", 4, 0.8},
        {"M1", "T", 4, 0},     {"F1", "T", 10, 2.2},  {"F1", "T", 11, 4.3},  {"F1", "N", 12, 2.8},  {"F1", "T", 12, 2.0},
        {"F1", "T", 13, 2.8},  {"F1", "T", 14, 1.7},  {"F1", "U", 14, 0},    {"F1", "U", 15, 2.8},  {"F1", "T", 15, 2.0},
        {"F1", "G", 15, 0},    {"F1", "T", 16, 2.8},  {"F1", "G", 16, 0},
    };
    for (const Caso& c : casi) {
        const QString codice = QString::fromLatin1(c.codice), tipo = QString::fromLatin1(c.tipo);
        const double v = c.insieme < 0   ? Piem_LimiteUOpache(codice, tipo, c.insieme == -2)
                         : c.insieme < 10 ? Piem_LimiteU(codice, tipo, c.insieme)
                                          : Piem_LimiteUFinestre(codice, tipo, c.insieme - 10);
        EXPECT_DOUBLE_EQ(v, c.atteso) << c.codice << " " << c.tipo << " " << c.insieme;
    }
}

// ---- Envelope verdicts: equal passes, per rule -----------------------------------------------

TEST_F(Piemonte, WallAtTheLimitAndRoofAndWindowCases) {
    // A wall toward the ground with U 0.35 (a single opaque row) passes 2007 (0.35) and fails 2009 (0.33).
    dati.TabOpache = TabellaRecord({QStringLiteral("Codice"), QStringLiteral("Tipo"), QStringLiteral("Descr"),
                                    QStringLiteral("Sup"), QStringLiteral("Trasm"), QStringLiteral("TrAmm"),
                                    QStringLiteral("TrStr")});
    dati.TabOpache.AggiungiRiga({QStringLiteral("M9"), QStringLiteral("G"), QString(), 10.0, 0.35, 0.0, 0.35});
    EXPECT_EQ(Elenco("Opache", 3).esito, P);
    EXPECT_EQ(Elenco("Opache", 5).esito, F);
    // A roof toward outside with U 0.32: fails 0.30 (row 7) and 0.3 (row 8), passes 0.39 (row 9).
    dati.TabOpache = TabellaRecord(dati.TabOpache.Campi());
    dati.TabOpache.AggiungiRiga({QStringLiteral("S9"), QStringLiteral("T"), QString(), 10.0, 0.32, 0.0, 0.32});
    EXPECT_EQ(Elenco("Opache", 5).esito, F);
    EXPECT_EQ(Elenco("Copert", 5).esito, F);
    EXPECT_EQ(Elenco("Opache+30", 5).esito, P);
    // A window toward outside with U 2.1: fails 2.0, passes 2.8 (glazing on the street).
    dati.TabTrasparenti = TabellaRecord({QStringLiteral("Codice"), QStringLiteral("Tipo"), QStringLiteral("Descr"),
                                         QStringLiteral("Sup"), QStringLiteral("TrasmI"), QStringLiteral("TrAmmI"),
                                         QStringLiteral("TrasmV"), QStringLiteral("TrAmmV")});
    dati.TabTrasparenti.AggiungiRiga({QStringLiteral("F9"), QStringLiteral("T"), QString(), 2.0, 2.1, 0.0, 1.2, 0.0});
    EXPECT_EQ(Elenco("Infissi", 5).esito, F);
    EXPECT_EQ(Elenco("Infissi", -5).esito, P);
}

// ---- Applicability ---------------------------------------------------------------------------

TEST(PiemonteApplicabilita, StrikesOf2007) {
    DatiVerifica d;
    d.CATEG_DPR412 = QStringLiteral("E.1 (1)");
    EXPECT_EQ(StrVerifiche(Piem_Applic(QStringLiteral("i04"), d).mask), QStringLiteral("2356"));
    EXPECT_EQ(StrVerifiche(Piem_Applic(QStringLiteral("i06"), d).mask), QStringLiteral("24"));
    EXPECT_EQ(Piem_Applic(QStringLiteral("i05"), d).mask, 0);
    // Other situations: the stored choice within the rows shown.
    d.NL_Abil = MaskVerifiche(QStringLiteral("145"));
    EXPECT_EQ(StrVerifiche(Piem_Applic(QStringLiteral("i09"), d).mask), QStringLiteral("15"));
    // E.4 (2) used as a place of worship: shown, none required.
    d.CATEG_DPR412 = QStringLiteral("E.4 (2)");
    d.NL_Uso = 1;
    ApplicabilitaPiem a = Piem_Applic(QStringLiteral("i01"), d);
    EXPECT_EQ(MaskVerifiche(a.mostrate), MaskVerifiche(QStringLiteral("12356")));
    EXPECT_EQ(a.mask, 0);
    // E.8: nothing shown for any intervention.
    d.CATEG_DPR412 = QStringLiteral("E.8");
    d.NL_Uso = 0;
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(MaskVerifiche(Piem_Applic(Piem_ChiaveIntervento(i), d).mostrate), 0) << i;
}

TEST(PiemonteApplicabilita, StrikesOf2009) {
    struct Caso {
        const char* intervento;
        const char* categoria;
        const char* zona;
        const char* impianto;
        int uso;
        const char* mostrate;
    };
    const Caso casi[] = {
        {"i01", "E.1 (1)", "E", "Ra-Aa", 0, "1237BCEFGH"},
        {"i01", "E.1 (1)", "F", "Ra-Aa", 0, "1237BEFGH"},   // zone F: no C
        {"i06", "E.1 (1)", "E", "Ra-Aa", 0, "458ABDE"},
        {"i06", "E.1 (1)", "F", "Ra-Aa", 0, "458ABE"},      // zone F: no D
        {"i01", "E.6 (1)", "E", "Ra-Aa", 0, "1237BEFGH"},   // E.6 in zone E: no C ...
        {"i06", "E.6 (1)", "E", "Ra-Aa", 0, "458ABE"},      // ... and no D
        {"i01", "E.1 (1)", "E", "Ra+Aa", 0, "1237BCEFG"},   // hot water from the heating plant: no H
        {"i07", "E.1 (1)", "E", "Ra+Aa", 0, "FG"},
        {"i01", "E.8", "E", "Ra-Aa", 0, "1237BFGH"},        // E.8: no C, no E
        {"i06", "E.4 (2)", "E", "Ra-Aa", 1, "4BE"},         // place of worship: no 5, 8, A, D
        {"i06", "E.4 (2)", "E", "Ra-Aa", 2, "458ABDE"},     // street glazing alone strikes nothing
    };
    for (const Caso& c : casi) {
        DatiVerifica d;
        d.CATEG_DPR412 = QString::fromLatin1(c.categoria);
        d.ZONA_CLIMATICA = QString::fromLatin1(c.zona);
        d.CodiceImpianto = metodo::CodiceImpiantoDaTesto(QString::fromLatin1(c.impianto));
        d.NL_Uso = c.uso;
        EXPECT_EQ(StrVerifiche(MaskVerifiche(Piem_Applic09(QString::fromLatin1(c.intervento), d).mostrate)),
                  QString::fromLatin1(c.mostrate))
            << c.intervento << " " << c.categoria << " " << c.zona << " " << c.impianto << " " << c.uso;
    }
    // Worship on "i06" (shown " - 45 -8-AB DE - "): 5, 8, A, D struck.
    DatiVerifica d;
    d.CATEG_DPR412 = QStringLiteral("E.4 (2)");
    d.ZONA_CLIMATICA = QStringLiteral("E");
    d.NL_Uso = 1;
    EXPECT_EQ(StrVerifiche(Piem_Applic09(QStringLiteral("i06"), d).mask), QStringLiteral("4BE"));
}

TEST(PiemonteApplicabilita, NationalIntervention) {
    DatiVerifica d;
    d.CATEG_DPR412 = QStringLiteral("E.1 (1)");
    d.ZONA_CLIMATICA = QStringLiteral("E");
    std::int32_t i = 0;
    Piem_ApplicNaz(i, 5, 0, d);
    EXPECT_EQ(Piem_ChiaveIntervento(i), QStringLiteral("i04"));
    i = 0;
    Piem_ApplicNaz09(i, 5, 0, d);
    EXPECT_EQ(Piem_ChiaveIntervento(i), QStringLiteral("i06"));
    i = 0;
    Piem_ApplicNaz(i, QVariant(), 0, d);  // Null counts as 1
    EXPECT_EQ(i, 1);
    // Other situations: national checks 0 and 7 (bits 1 and 128) become 2007 codes 1, 3, 4 and
    // 2009 codes 1, 7, B; the 2007 "i09" shows 1, 2, 3, 5, 6 so 4 is dropped.
    i = 0;
    EXPECT_EQ(StrVerifiche(Piem_ApplicNaz(i, 8, 1 + 128, d)), QStringLiteral("13"));
    EXPECT_EQ(i, 9);
    i = 0;
    EXPECT_EQ(StrVerifiche(Piem_ApplicNaz09(i, 8, 1 + 128, d)), QStringLiteral("17B"));
}

TEST_F(Piemonte, StoredNationalInterventionOnLoad) {
    ASSERT_EQ(test::VarianteIntervento(job, 1, 5), QString());
    Carica(3);
    EXPECT_EQ(dati.NL_Appl, 4);
    Carica(7);
    EXPECT_EQ(dati.NL_Appl, 6);
}

TEST_F(Piemonte, SummerNeedNeverComputedIsNoPass) {
    // Zone 1's monthly rows as a new job holds them: needs and summer columns Null.
    Esegui("UPDATE Ris_Zone_CCR SET QH=NULL, Qhsan=NULL, eQh=NULL, eGIORNO=NULL WHERE ID_ZONA=1");
    const StatoPiemonte s = Carica(5);
    const std::vector<RigaPiem> righe = Piem_Righe(dati, s);
    EXPECT_FALSE(righe[1].calcolato.has_value());
    EXPECT_EQ(righe[1].esito, X);
    EXPECT_EQ(righe[0].esito, X);   // heating need
    EXPECT_EQ(righe[14].esito, X);  // renewable hot water
}

// The heating months are computed (the need passes), the summer months are not: no day of a
// summer season, or a summer day whose need is Null. Neither is a summer need of 0.
struct EstivoMancante {
    const char* variante;
    const char* caso;
};
class PiemonteSenzaEstivo : public Piemonte, public ::testing::WithParamInterface<EstivoMancante> {};

TEST_P(PiemonteSenzaEstivo, SummerNeedIsNotJudged) {
    SCOPED_TRACE(GetParam().caso);
    Esegui(GetParam().variante);
    const StatoPiemonte s = Carica(5);
    EXPECT_FALSE(dati.EPe.has_value());
    const std::vector<RigaPiem> righe = Piem_Righe(dati, s);
    EXPECT_EQ(righe[0].esito, P);  // heating need: 50.0 against 65
    EXPECT_FALSE(righe[1].calcolato.has_value());
    EXPECT_EQ(righe[1].esito, X);
}

INSTANTIATE_TEST_SUITE_P(
    Casi, PiemonteSenzaEstivo,
    ::testing::Values(EstivoMancante{"UPDATE Ris_Zone_CCR SET eQh=NULL, eGIORNO=0 WHERE ID_ZONA=1", "summer need Null, no day"},
                      EstivoMancante{"UPDATE Ris_Zone_CCR SET eQh=NULL, eGIORNO=NULL WHERE ID_ZONA=1", "summer columns Null"},
                      EstivoMancante{"UPDATE Ris_Zone_CCR SET eQh=NULL WHERE ID_ZONA=1 AND MESE=7", "July's need Null"}));

TEST(PiemonteMaster, SummerNeedOfTheShippedMasterIsNotJudged) {
    QTemporaryDir cartella;
    db::Database job;
    ASSERT_TRUE(test::ApriLavoroVuoto(cartella.path(), job));
    for (const long zona : {0L, 1L}) {
        DatiVerifica dati;
        const StatoPiemonte s = Piem_CaricaVerificheLavoro(zona, 5, job, dati, nullptr, risultati::LeggiLavoroCalcolato(job));
        EXPECT_FALSE(dati.EPe.has_value()) << zona;
        const std::vector<RigaPiem> righe = Piem_Righe(dati, s);
        ASSERT_GE(righe.size(), 2u);
        EXPECT_FALSE(righe[1].calcolato.has_value()) << zona;
        EXPECT_EQ(righe[1].esito, X) << zona;
    }
}

TEST_F(Piemonte, MassLimitNeedsTheIrradiation) {
    // One month of the horizontal irradiation not entered: the 2007 mass limit (170 or 230
    // by the sunniest month) is not known, nor any verdict on it.
    Esegui("UPDATE Dati_Climatici SET GIU=NULL WHERE VARIABILE='H_000'");
    const StatoPiemonte s = Carica(3);
    const ElencoVerifica e = Elenco("MassaNoInt", 3);
    const ElementoVerifica* m1 = Riga(e, "M1");
    ASSERT_NE(m1, nullptr);
    EXPECT_FALSE(m1->limite.has_value());
    EXPECT_EQ(m1->esito, X);
    EXPECT_EQ(e.esito, X);
    EXPECT_EQ(Piem_Righe(dati, s)[5].esito, X);
}

TEST_F(Piemonte, NoClimaticZoneLeavesTheNationalComponentsUnknown) {
    // 2007 judges the windows the national rule limits: without the climatic zone which those
    // are is not known, so nothing passes for want of a component to judge.
    Esegui("UPDATE Dati_Comune SET Zona_Climatica=NULL");
    const StatoPiemonte s = Carica(3);
    for (const char* tipo : {"Infissi"}) {
        const ElencoVerifica e = Elenco(tipo, 3);
        EXPECT_EQ(e.esito, X) << tipo;
        for (const ElementoVerifica& r : e.righe) EXPECT_EQ(r.esito, X) << r.codice.toStdString();
    }
    EXPECT_EQ(Piem_Righe(dati, s)[1].esito, X);
}

// The mean U of the walls and of the glazing over components whose area or U is not known:
// unknown, never a mean that weighs the unknown component as 0 m2.
//   Walls toward outside M1 10 m2 at 0.30 and M2 20 m2 at 0.45: (3 + 9) / 30 = 0.40; the
//   partition M3 (toward "N") is not counted. Without M2's area the old mean was 3 / 10 = 0.30.
//   Glazing F1 2 m2 at 2.0 without shutters and F2 1.5 m2 at 1.6: (4 + 2.4) / 3.5 = 1.828571.
TEST(PiemonteMedie, UnknownAreaOrULeavesTheMeanUnknown) {
    const auto opache = [](const QVariant& supM2, const QVariant& uM2) {
        TabellaRecord t({QStringLiteral("Codice"), QStringLiteral("Tipo"), QStringLiteral("Sup"), QStringLiteral("Trasm")});
        t.AggiungiRiga({QStringLiteral("M1"), QStringLiteral("T"), 10.0, 0.30});
        t.AggiungiRiga({QStringLiteral("M2"), QStringLiteral("T"), supM2, uM2});
        t.AggiungiRiga({QStringLiteral("M3"), QStringLiteral("N"), QVariant(), QVariant()});
        return t;
    };
    const auto trasparenti = [](const QVariant& supF2, const QVariant& uF2) {
        TabellaRecord t({QStringLiteral("Codice"), QStringLiteral("Tipo"), QStringLiteral("Sup"), QStringLiteral("TrasmI"),
                         QStringLiteral("H_sch"), QStringLiteral("R_sch")});
        t.AggiungiRiga({QStringLiteral("F1"), QStringLiteral("T"), 2.0, 2.0, 0, 0.0});
        t.AggiungiRiga({QStringLiteral("F2"), QStringLiteral("T"), supF2, uF2, 0, 0.0});
        return t;
    };
    {
        TabellaRecord f = trasparenti(1.5, 1.6);
        const MedieSchermature m = Piem_VerSchermature(opache(20.0, 0.45), &f);
        ASSERT_TRUE(m.pareti && m.trasparenti);
        EXPECT_NEAR(*m.pareti, 0.40, 1e-9);
        EXPECT_NEAR(*m.trasparenti, 6.4 / 3.5, 1e-6);
    }
    struct Caso {
        QVariant supM2, uM2, supF2, uF2;
        bool pareti, trasparenti;  // known
    };
    const Caso casi[] = {
        {QVariant(), 0.45, 1.5, 1.6, false, true},                          // wall area not known
        {20.0, QVariant(), 1.5, 1.6, false, true},                          // wall U not known
        {QStringLiteral("abc"), 0.45, QVariant(), 1.6, false, false},       // no number; window area
        {20.0, 0.45, 1.5, QVariant(), true, false},                         // window U
    };
    for (const Caso& c : casi) {
        TabellaRecord f = trasparenti(c.supF2, c.uF2);
        const MedieSchermature m = Piem_VerSchermature(opache(c.supM2, c.uM2), &f);
        EXPECT_EQ(m.pareti.has_value(), c.pareti);
        EXPECT_EQ(m.trasparenti.has_value(), c.trasparenti);
        if (c.pareti) {
            EXPECT_NEAR(*m.pareti, 0.40, 1e-9);
        }
    }
}

// The check over the mean (row 6 of 2009, the walls' mean U within 0.33) has no verdict while
// the load could not know the mean.
TEST_F(Piemonte, WallMeanNotKnownIsNotJudged) {
    StatoPiemonte s = Carica(5);
    ASSERT_EQ(Piem_Righe(dati, s)[5].esito, F);  // 0.407306 against 0.33, as above
    dati.UmPareti2.reset();
    const RigaPiem r = Piem_Righe(dati, s)[5];
    EXPECT_FALSE(r.calcolato.has_value());
    EXPECT_EQ(r.esito, X);
}

// Zone data never entered and hot water never computed: the load names them missing (the
// detail shows them "n.d."), and the renewable share over them is not judged.
TEST_F(Piemonte, ZoneDataAndHotWaterNotKnownAreNamed) {
    StatoPiemonte s = Carica(3);
    const auto membri = [&] {
        return std::vector<std::pair<const char*, bool>>{
            {"VOLUME_LORDO", dati.VOLUME_LORDO.has_value()}, {"SUPERF_PIANTA_NETTA", dati.SUPERF_PIANTA_NETTA.has_value()},
            {"SupDisperdente", dati.SupDisperdente.has_value()}, {"PN", dati.PN.has_value()},
            {"QhSan", dati.QhSan.has_value()}, {"QhSanRinn", dati.QhSanRinn.has_value()}};
    };
    for (const auto& [m, noto] : membri()) EXPECT_TRUE(noto) << m;
    Esegui("UPDATE Zone SET VOLUME_LORDO=NULL, SUPERF_PIANTA_NETTA=0, SUP_EST_LORDA_PR=NULL WHERE ID_ZONA=1");
    Esegui("UPDATE Rendimenti SET PN=NULL WHERE ID_ZONA=1");
    Esegui("UPDATE Ris_Zone_CCR SET Qhsan=NULL, QpAcs=NULL");
    s = Carica(3);
    for (const auto& [m, noto] : membri()) EXPECT_FALSE(noto) << m;
    EXPECT_EQ(Piem_Righe(dati, s)[4].esito, X);
}

// The heating need is the year's: with January never computed (its QH Null) the sum of the
// other five months (42000 MJ, EP 41.7 kWh/m2 against 65) would pass; no need, no verdict.
TEST_F(Piemonte, HeatingNeedWithAMonthNeverComputedIsMissing) {
    StatoPiemonte s = Carica(3);
    ASSERT_TRUE(dati.QSTOT_CCR.has_value());
    EXPECT_DOUBLE_EQ(dati.QSTOT_CCR.value(), 50400.0);
    Esegui("UPDATE Ris_Zone_CCR SET QH=NULL WHERE ID_ZONA=1 AND MESE=1");
    s = Carica(3);
    EXPECT_FALSE(dati.QSTOT_CCR.has_value());
    EXPECT_FALSE(dati.EPRisc.has_value());
    EXPECT_EQ(Piem_Righe(dati, s)[0].esito, X);
}

// Under the rules of 2009, hot water of its own generator ("Ra-Aa"): its efficiency is the year's useful need over its
// primary energy; with March's useful need never computed there is no efficiency, not that of
// the other eleven months.
TEST_F(Piemonte, HotWaterEfficiencyNeedsEveryMonth) {
    Esegui("UPDATE Rendimenti SET GEN_CON_ACS=0 WHERE ID_ZONA=1");
    StatoPiemonte s = Carica(5);
    ASSERT_TRUE(dati.EtaGAcs.has_value());
    Esegui("UPDATE Ris_Zone_CCR SET QhIdeal=NULL WHERE ID_ZONA=1 AND MESE=3");
    s = Carica(5);
    EXPECT_FALSE(dati.EtaGAcs.has_value());
}

} // namespace

// The summer limit (30 kWh/m2 for a dwelling) depends on the category and on the climatic
// zone: without either the rules of 2009 have no limit and no verdict (row 2 of 3.0 kWh/m2),
// nor does the detail view show one.
TEST(PiemonteEstivo, SummerLimitNeedsCategoryAndClimaticZone) {
    QTemporaryDir cartella;
    db::Database job;
    ASSERT_TRUE(test::ApriLavoroVuoto(cartella.path(), job));
    ASSERT_EQ(test::ScriviLavoroVerifiche(job), QString());
    ASSERT_EQ(test::VarianteLavoro(job, QStringLiteral("UPDATE Ris_Zone_CCR SET eQh=CASE WHEN MESE IN (6, 7, 8) THEN 1008 ELSE 0 END, "
                                                                "eGIORNO=CASE WHEN MESE IN (6, 7, 8) THEN 30 ELSE 0 END WHERE ID_ZONA=1")),
              QString());
    const char* varianti[] = {nullptr, "UPDATE Dati_Comune SET Zona_Climatica=NULL", "UPDATE Zone SET CATEG_DPR412=NULL"};
    for (const char* variante : varianti) {
        if (variante) {
            ASSERT_EQ(test::VarianteLavoro(job, QString::fromLatin1(variante)), QString());
        }
        for (int norma : {5, 7}) {
            SCOPED_TRACE(std::string(variante ? variante : "complete") + " rule " + std::to_string(norma));
            DatiVerifica dati;
            const StatoPiemonte s = Piem_CaricaVerificheLavoro(1, norma, job, dati, nullptr, risultati::LeggiLavoroCalcolato(job));
            ASSERT_TRUE(s.trovato);
            const RigaPiem riga = Piem_Righe(dati, s)[1];
            const risultati::LavoroCalcolato calcolato = risultati::LeggiLavoroCalcolato(job);
            const DettaglioVerifica v = Dettaglio(QStringLiteral("PrestRaffr"), norma, dati, false, &calcolato);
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
}
