// The Lombardia checks of the verification job (tests/common/LavoroVerifiche.h), zone 1, under
// rule 1 (DGR 8/5773) and rule 4 (DGR 8/8745), each value worked out by hand below; the
// applicability of the interventions; the envelope verdicts shared by the checks and their
// lists.
#include "verify/CodiciVerifica.h"
#include "verify/RegoleLombardia.h"

#include "common/LavoroVerifiche.h"
#include "common/LavoroVuoto.h"
#include "platform/db/Dati.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

using namespace bv;

namespace {

// Zone 1: E.1 (1), 1000 m3, 280 m2, 600 m2 dispersing, zone E 2404 degree days, Pn 24 kW.
//   EP limit (DLgs 311/06 Allegato C from 2010, per m2, S/V 0.6): 72.114540 (see the national
//   test: 38.323556 + 0.571429 x 59.134222).
//   log10(24) = 1.380211: ETAGS_LIMITE 65 + 3 x 1.380211 = 69.140634; with 10 more 79.140634;
//   replacement 30 %: 85 + 3 x 1.380211 = 89.140634; 100 %: 90 + 2 x 1.380211 = 92.760422;
//   primary energy: 90 + 3 x 1.380211 = 94.140634.
//   Hot water: 1000 MJ a month, 300 of them renewable (QpAcs 300, ACS_CON_QP_RIN -1):
//   30 % against 50 % (20 % in a historic centre under rule 1).
constexpr double kEPLim = 72.114540;
constexpr double kLog24 = 1.3802112417;
const double kEtaGLim = 65 + 3 * kLog24 + 10;

class Lombardia : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::ApriLavoroVuoto(cartella.path(), job));
        ASSERT_EQ(test::ScriviLavoroVerifiche(job), QString());
        // Results typed in the results editor and the admissible values the calculation
        // program writes.
        Esegui("UPDATE Rendimenti SET NL_EPh=60, NL_EtaGs=85, ETAU_30_AMM=93, ETAU_100_AMM=91, ETAC_100_AMM=85.8, "
               "ETA_SEN=40 WHERE ID_ZONA=1");
        Esegui("UPDATE Ris_Zone_CCR SET QpAcs=300 WHERE ID_ZONA=1");
    }
    void Esegui(const char* sql, const QVariantList& v = {}) {
        ASSERT_EQ(test::VarianteLavoro(job, QString::fromUtf8(sql), v), QString());
    }
    void Norma(int n) { Esegui("UPDATE Calcoli SET NormaL=?", {n}); }
    StatoLombardia Carica(long zona = 1) { return Lomb_CaricaVerificheLavoro(zona, job, dati, nullptr, risultati::LeggiLavoroCalcolato(job)); }

    QTemporaryDir cartella;
    db::Database job;
    DatiVerifica dati;
};

struct RigaAttesa {
    double calcolato;  // NAN: none
    double limite;     // NAN: none (flag rows: both NAN)
    Esito esito;
};

void Controlla(const std::array<RigaLomb, RigheLombardia>& righe, const std::array<RigaAttesa, RigheLombardia>& attese) {
    for (int i = 0; i < RigheLombardia; ++i) {
        const RigaLomb& r = righe[static_cast<size_t>(i)];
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

constexpr double N = NAN;
constexpr Esito P = Esito::Positiva, F = Esito::Negativa, X = Esito::NonVerificabile;

TEST_F(Lombardia, SixteenChecksUnderRule1) {
    Norma(1);
    const StatoLombardia s = Carica();
    ASSERT_TRUE(s.trovato);
    EXPECT_EQ(dati.ID_ZONA, 1);
    EXPECT_EQ(dati.UM_EP, QStringLiteral("kWh/(m²anno)"));
    // Envelope under DLgs 311/06: the entrance door M4 (U 1.8) is an opaque wall with the wall
    // limit 0.34, also raised by 30 % (0.442): rows 9 and 10 fail. The surface mass without
    // plasters of M1 is 225 kg/m2, not above 230: row C fails (S1 has 320). Partitions: M3
    // 0.75 against 0.8. Windows: F1 1.9 against 2.2, none toward "N".
    Controlla(Lomb_Righe(dati, s, false),
              {{{60, kEPLim, P},
                {85, kEtaGLim, P},
                {107, 93, P},
                {107, 85 + 3 * kLog24, P},
                {97, 91, P},
                {97, 90 + 2 * kLog24, P},
                {N, 90 + 3 * kLog24, X},  // no heat pump: no primary-energy efficiency
                {N, N, P},
                {N, N, F},
                {N, N, F},
                {N, N, P},
                {N, N, F},
                {30, 50, F},
                {98, 85.8, P},
                {N, N, P},
                {N, N, P}}});
    // A historic-centre building needs 20 %: row 13 passes.
    EXPECT_EQ(Lomb_Righe(dati, s, true)[12].esito, P);
    EXPECT_DOUBLE_EQ(*Lomb_Righe(dati, s, true)[12].limite, 20.0);
    // The stored choice: none, national intervention 1 (new building): "A1" with the mask of
    // "1235BCDE".
    EXPECT_EQ(dati.NL_Appl, 1);
    EXPECT_EQ(dati.NL_Abil, MaskVerifiche(QStringLiteral("1235BCDE")));
    EXPECT_TRUE(dati.caricamentoCompleto) << dati.avvisi.join(QLatin1Char('\n')).toStdString();
}

TEST_F(Lombardia, SixteenChecksUnderRule4) {
    Norma(4);
    const StatoLombardia s = Carica();
    // Envelope under DPR 59/09: the door goes to the glazed components (1.8 against the window
    // limit 2.2); opaque M1 9.305532 / 29.685106 = 0.313474 against 0.34, P1 0.33 against
    // 0.33 (a U equal to its limit meets it), S1 0.28 against 0.30. Mass: M1 225 kg/m2 but
    // YIE 0.10 < 0.12, roof S1 YIE 0.15 < 0.20: row C passes. Row 13 keeps 50 % also with
    // the historic-centre flag.
    const std::array<RigaAttesa, RigheLombardia> attese{{{60, kEPLim, P},
                                                         {85, kEtaGLim, P},
                                                         {107, 93, P},
                                                         {107, 85 + 3 * kLog24, P},
                                                         {97, 91, P},
                                                         {97, 90 + 2 * kLog24, P},
                                                         {N, 90 + 3 * kLog24, X},
                                                         {N, N, P},
                                                         {N, N, P},
                                                         {N, N, P},
                                                         {N, N, P},
                                                         {N, N, P},
                                                         {30, 50, F},
                                                         {98, 85.8, P},
                                                         {N, N, P},
                                                         {N, N, P}}};
    Controlla(Lomb_Righe(dati, s, false), attese);
    Controlla(Lomb_Righe(dati, s, true), attese);
    EXPECT_GE(dati.TabTrasparenti.Cerca(QStringLiteral("Codice"), QStringLiteral("M4")), 0);
}

TEST_F(Lombardia, ResultsNeverEnteredAreNotVerifiable) {
    // The results editor never used: the columns hold their default 0 (or Null).
    Norma(1);
    Esegui("UPDATE Rendimenti SET NL_EPh=0, NL_EtaGs=NULL WHERE ID_ZONA=1");
    const StatoLombardia s = Carica();
    const auto righe = Lomb_Righe(dati, s, false);
    EXPECT_EQ(righe[0].esito, X);
    EXPECT_FALSE(righe[0].calcolato.has_value());
    EXPECT_EQ(righe[1].esito, X);
    EXPECT_FALSE(dati.caricamentoCompleto);
    // A zone without a plant row: nothing is shown as passed.
    Esegui("DELETE FROM Rendimenti WHERE ID_ZONA=2");
    const StatoLombardia vuoto = Carica(2);
    EXPECT_FALSE(vuoto.trovato);
    EXPECT_EQ(dati.ID_ZONA, -1);
    for (const RigaLomb& r : Lomb_Righe(dati, vuoto, false)) EXPECT_EQ(r.esito, X) << r.riga;
}

TEST_F(Lombardia, WarmAirAndHeatPump) {
    // Warm air (kind 2): rule 4 adds no 10 points to the global efficiency; rule 1 does.
    Esegui("UPDATE Rendimenti SET GEN_SCELTO=2 WHERE ID_ZONA=1");
    Norma(4);
    Carica();
    EXPECT_NEAR(dati.EtaGLim.value(), 65 + 3 * kLog24, 1e-9);
    Norma(1);
    Carica();
    EXPECT_NEAR(dati.EtaGLim.value(), kEtaGLim, 1e-9);
    // Above 1000 kW the base is 74: 84 under rule 1.
    test::VariantePotenza(job, 1, 1500);
    Carica();
    EXPECT_NEAR(dati.EtaGLim.value(), 84, 1e-9);
    // 700 kW: replacement limit with Pn capped at 400, primary energy without a cap.
    test::VariantePotenza(job, 1, 700);
    Carica();
    EXPECT_NEAR(dati.EtaU30LimGen.value(), 85 + 3 * std::log10(400.0), 1e-4);
    EXPECT_NEAR(dati.EtaUPrimLim.value(), 90 + 3 * std::log10(700.0), 1e-9);

    // Heat pump (kind 3) with an electric drive: COP 3.5 x ETA_SEN 40 = 140 % against
    // 90 + 3 log10(24) = 94.14: row 7 passes.
    test::VariantePotenza(job, 1, 24);
    Esegui("UPDATE Rendimenti SET GEN_SCELTO=3 WHERE ID_ZONA=1");
    Esegui("UPDATE Pompa_Calore SET ELETTR_CHIMICA=-1, COPE=3.5 WHERE ID_ZONA=1");
    const StatoLombardia s = Carica();
    EXPECT_EQ(dati.PompaCalore, 1);
    const auto righe = Lomb_Righe(dati, s, false);
    EXPECT_NEAR(*righe[6].calcolato, 140, 1e-9);
    EXPECT_EQ(righe[6].esito, P);
}

// ---- Applicability -----------------------------------------------------------------------

struct CasoApplic {
    int norma;
    const char* codice;
    int generatore;
    int pompa;
    const char* categoria;
    const char* zona;
    float irraggiamento;
    double acs;
    const char* mostrate;  // codes shown, ascending
    const char* richieste; // mask codes (shown and required)
};

TEST(LombardiaApplicabilita, ShownAndRequiredChecks) {
    const CasoApplic casi[] = {
        // Condensing boiler, E.1 (1), zone E, 300 W/m2, hot water.
        {1, "A1", 5, 0, "E.1 (1)", "E", 300, 100, "123589BCD", "1235BCD"},
        // Warm air: no boiler rows, "E" shown and required.
        {1, "A1", 2, 0, "E.1 (1)", "E", 300, 100, "1289BCDE", "12BCDE"},
        // Zone F: no mass row.
        {1, "A1", 5, 0, "E.1 (1)", "F", 300, 100, "123589BD", "1235BD"},
        // Below 290 W/m2: no mass row either.
        {4, "A1", 5, 0, "E.1 (1)", "E", 280, 100, "123589BD", "135BD"},
        // Heat pump, "E2" under rule 1: only 7 required.
        {1, "E2", 3, 1, "E.1 (1)", "E", 300, 100, "12789BC", "7"},
        // E.6: no "C"; E.8: neither "B" nor "C".
        {1, "C1", 5, 0, "E.6 (1)", "E", 300, 100, "12358AB", "8AB"},
        {1, "C1", 5, 0, "E.8", "E", 300, 100, "12358A", "8A"},
        // No hot-water need: no "D".
        {4, "D0", 5, 0, "E.2", "E", 300, 0, "123589BC", "235"},
        // "A4" only under rule 4.
        {4, "A4", 5, 0, "E.1 (1)", "E", 300, 100, "123589BC", "1BC"},
        {1, "A4", 5, 0, "E.1 (1)", "E", 300, 100, "", ""},
        // Rule 4 "B2": the partition rows.
        {4, "B2", 5, 0, "E.1 (1)", "E", 300, 100, "1235BCFG", "1BCFG"},
    };
    for (const CasoApplic& c : casi) {
        DatiVerifica d;
        d.NormaL = static_cast<std::uint8_t>(c.norma);
        d.GEN_SCELTO = static_cast<std::int16_t>(c.generatore);
        d.PompaCalore = static_cast<std::int16_t>(c.pompa);
        d.CATEG_DPR412 = QString::fromLatin1(c.categoria);
        d.ZONA_CLIMATICA = QString::fromLatin1(c.zona);
        d.IrradMax = c.irraggiamento;
        d.QhSan = c.acs;
        const ApplicabilitaLomb a = Lomb_Applic(QString::fromLatin1(c.codice), d);
        EXPECT_EQ(StrVerifiche(MaskVerifiche(a.mostrate)), QString::fromLatin1(c.mostrate)) << c.norma << " " << c.codice;
        EXPECT_EQ(a.mask, MaskVerifiche(QString::fromLatin1(c.richieste))) << c.norma << " " << c.codice;
    }
    // "Other situations": the user's stored choice limited to the rows shown.
    DatiVerifica d;
    d.NormaL = 1;
    d.GEN_SCELTO = 5;
    d.CATEG_DPR412 = QStringLiteral("E.1 (1)");
    d.ZONA_CLIMATICA = QStringLiteral("E");
    d.IrradMax = 300;
    d.QhSan = 100;
    d.NL_Abil = MaskVerifiche(QStringLiteral("19AE"));
    EXPECT_EQ(Lomb_Applic(QStringLiteral("F0"), d).mask, MaskVerifiche(QStringLiteral("19")));
}

TEST(LombardiaApplicabilita, FromTheNationalIntervention) {
    struct Caso {
        QVariant appl;
        int abil;
        int indice;
        const char* codici;
    };
    const Caso casi[] = {
        {QVariant(), 0, 1, "1235BCDE"}, {5, 0, 6, "8ABC"},  {9, 0, 0, ""},   {27, 0, 10, "235"},
        {13, 0, 2, "1235BCDE"},         {6, 0, 9, "235D"},
        // National "0", "4" and "7" chosen: Lombardia "1", "5" and "9".
        {8, (1 << 0) | (1 << 4) | (1 << 7), 13, "159"},
    };
    for (const Caso& c : casi) {
        std::int32_t indice = 0;
        EXPECT_EQ(Lomb_ApplicNaz(indice, c.appl, c.abil), MaskVerifiche(QString::fromLatin1(c.codici)))
            << c.appl.toInt();
        EXPECT_EQ(indice, c.indice) << c.appl.toInt();
    }
    EXPECT_EQ(Lomb_CodiceIntervento(14), QStringLiteral("A4"));
    EXPECT_EQ(Lomb_IndiceIntervento(QStringLiteral("E2")), 11);
    EXPECT_EQ(Lomb_Intervento(0), Lomb_Intervento(1));
    EXPECT_EQ(Lomb_Intervento(15), QString());
    EXPECT_EQ(Lomb_TitoloVerifica(13), QStringLiteral("Produzione ACS con fonte rinnovabile"));
}

// ---- Envelope verdicts, one routine for the check and its list ----------------------------

TabellaRecord Opache(std::initializer_list<std::tuple<const char*, const char*, double, double>> righe) {
    TabellaRecord t({QStringLiteral("Codice"), QStringLiteral("Tipo"), QStringLiteral("Descr"), QStringLiteral("Sup"),
                     QStringLiteral("Trasm"), QStringLiteral("TrAmm"), QStringLiteral("TrStr")});
    for (const auto& [codice, tipo, u, limite] : righe)
        t.AggiungiRiga({QString::fromLatin1(codice), QString::fromLatin1(tipo), QString(), 10.0, u, limite, u});
    return t;
}

TEST_F(Lombardia, OpaqueComponentsAndTheThirtyPercent) {
    struct Caso {
        int norma;
        const char* tipo;
        const char* elenco;
        Esito esito;
        double limite;
    };
    // A ground wall of U 0.40 against 0.34: fails, but passes within 0.442; toward an
    // unheated room ("U") the 30 % applies under rule 4 only.
    const Caso casi[] = {
        {1, "G", "Opache", F, 0.34},    {1, "G", "Opache+30", P, 0.442}, {4, "U", "Opache+30", P, 0.442},
        {1, "U", "Opache+30", F, 0.34}, {1, "N", "OpacheDiv", F, 0.34},  {1, "E", "OpacheDiv", F, 0.34},
        {1, "G", "OpacheDiv", P, 0},
    };
    for (const Caso& c : casi) {
        DatiVerifica d;
        d.ZONA_CLIMATICA = QStringLiteral("E");
        d.TabOpache = Opache({{"M7", c.tipo, 0.40, 0.34}, {"P1", "G", 0.30, 0.33}});
        const ElencoVerifica e = ElementiVerifica(QString::fromLatin1(c.elenco), c.norma, d, job);
        EXPECT_EQ(e.esito, c.esito) << c.norma << c.tipo << c.elenco;
        const auto it = std::find_if(e.righe.begin(), e.righe.end(), [](const auto& r) { return r.codice == "M7"; });
        if (c.limite == 0) EXPECT_EQ(it, e.righe.end());
        else if (it == e.righe.end()) ADD_FAILURE() << c.elenco;
        else EXPECT_NEAR(*it->limite, c.limite, 1e-12) << c.elenco;
    }
    // A U value equal to its limit meets it ("non superiore").
    DatiVerifica d;
    d.ZONA_CLIMATICA = QStringLiteral("E");
    d.TabOpache = Opache({{"P1", "G", 0.33, 0.33}});
    EXPECT_EQ(ElementiVerifica(QStringLiteral("Opache"), 1, d, job).esito, P);
}

TEST_F(Lombardia, SurfaceMassAndPeriodicTransmittance) {
    // Rule 4 on the wall M1 and the roof S1 of the mass table: a wall meets the requirement
    // with a mass (without plasters) above 230 kg/m2 or |YIE| below 0.12; a roof with |YIE|
    // below 0.20.
    struct Caso {
        const char* codice;
        double massa;
        double yie;
        Esito esito;
        bool periodica;
    };
    const Caso casi[] = {
        {"M1", 230, 0.15, F, false}, {"M1", 231, 0.15, P, false}, {"M1", 200, 0.10, P, true},
        {"M1", 200, -0.10, P, true}, {"S1", 400, 0.15, P, true},   {"S1", 400, 0.25, F, true},
    };
    for (const Caso& c : casi) {
        const QString codice = QString::fromLatin1(c.codice);
        Esegui("UPDATE StrOpache SET MassaNoInt=?, MassaAreica=?, YIE=?, ChkMassa=3 WHERE TipoStr || NumStr = ?",
               {c.massa, c.massa + 25, c.yie, codice});
        DatiVerifica d;
        d.TabMassa = TabellaRecord({QStringLiteral("Codice"), QStringLiteral("Tipo"), QStringLiteral("Descr"),
                                    QStringLiteral("Massa"), QStringLiteral("YIE")});
        d.TabMassa.AggiungiRiga({codice, QStringLiteral("T"), QString(), c.massa, c.yie});
        const ElencoVerifica e = ElementiVerifica(QStringLiteral("MassaSup"), 4, d, job);
        ASSERT_EQ(e.righe.size(), 1u) << c.codice;
        EXPECT_EQ(e.righe[0].esito, c.esito) << c.codice << " " << c.massa << " " << c.yie;
        EXPECT_EQ(e.righe[0].periodica, c.periodica) << c.codice << " " << c.massa;
        EXPECT_EQ(e.esito, c.esito);
    }
    // Rule 1: the mass alone, without plasters: 225 fails although 250 with plasters would
    // pass; the list shows the mass the verdict used. M1 as the job has it.
    Esegui("UPDATE StrOpache SET MassaNoInt=225, MassaAreica=250, YIE=0.10 WHERE TipoStr='M' AND NumStr=1");
    Norma(1);
    Carica();
    const ElencoVerifica e = ElementiVerifica(QStringLiteral("MassaSup"), 1, dati, job);
    ASSERT_EQ(e.righe.size(), 2u);  // M1 and S1, the structures with a mass check
    EXPECT_EQ(e.righe[0].codice, QStringLiteral("M1"));
    EXPECT_DOUBLE_EQ(*e.righe[0].calcolato, 225);
    EXPECT_EQ(e.righe[0].esito, F);
    EXPECT_EQ(e.esito, F);
    EXPECT_FALSE(dati.VerMassa);
}

TEST_F(Lombardia, HygrothermalCheckOfTheStructuresUsed) {
    Norma(4);
    Esegui("UPDATE StrOpache SET ChkVTI=7 WHERE TipoStr='S' AND NumStr=1");
    const StatoLombardia s = Carica();
    EXPECT_EQ(s.vti, F);
    const ElencoVerifica e = ElementiVerifica(QStringLiteral("VTI"), 4, dati, job);
    // M6 failed too, but zone 1 does not use it: not listed.
    for (const ElementoVerifica& r : e.righe) EXPECT_NE(r.codice, QStringLiteral("M6"));
    const auto s1 = std::find_if(e.righe.begin(), e.righe.end(), [](const auto& r) { return r.codice == "S1"; });
    ASSERT_NE(s1, e.righe.end());
    EXPECT_EQ(s1->esito, F);
}

TEST_F(Lombardia, LimitsNotKnownGiveNoVerdict) {
    // Without the climatic zone every national limit is 0: no component is "not subject", so
    // the list is never a pass for having nothing to judge. A Null limit (an element the job
    // does not hold) is not known either, with or without the zone.
    struct Caso {
        const char* zona;
        const char* elenco;
        int righe;   // components listed
        Esito esito;
    };
    const Caso casi[] = {
        {"", "Opache", 2, X}, {"", "Opache+30", 2, X}, {"", "OpacheDiv", 0, X},
        {"E", "Opache", 1, X},  // M7 (limit 0) not subject; P1 (Null) not known
        {"E", "OpacheDiv", 0, P},
    };
    for (const Caso& c : casi) {
        DatiVerifica d;
        d.ZONA_CLIMATICA = QString::fromLatin1(c.zona);
        d.TabOpache = Opache({{"M7", "T", 0.20, 0.0}, {"P1", "G", 0.30, 0.0}});
        d.TabOpache.Imposta(QStringLiteral("TrAmm"), 1, QVariant());
        const ElencoVerifica e = ElementiVerifica(QString::fromLatin1(c.elenco), 1, d, job);
        EXPECT_EQ(e.esito, c.esito) << c.zona << " " << c.elenco;
        ASSERT_EQ(static_cast<int>(e.righe.size()), c.righe) << c.zona << " " << c.elenco;
        for (const ElementoVerifica& r : e.righe) {
            EXPECT_EQ(r.esito, X) << r.codice.toStdString();
            EXPECT_FALSE(r.limite.has_value()) << r.codice.toStdString();
        }
    }
    DatiVerifica d;
    d.TabOpache = Opache({{"M7", "T", 0.20, 0.0}});
    EXPECT_TRUE(ElementiVerifica(QStringLiteral("Opache"), 1, d, job)
                    .avvisi.contains(QStringLiteral("Zona climatica mancante: limite di trasmittanza di M7 non determinabile.")));

    // The whole load with no climatic zone: no envelope row passes or fails.
    Esegui("UPDATE Dati_Comune SET Zona_Climatica=NULL");
    for (int norma : {1, 4}) {
        Norma(norma);
        const StatoLombardia s = Carica();
        for (int riga : {8, 9, 10, 15, 16}) EXPECT_EQ(Lomb_Righe(dati, s, false)[riga - 1].esito, X) << norma << " " << riga;
    }
}

TEST_F(Lombardia, HygrothermalListShowsNoUnknownAsZero) {
    Norma(4);
    // S1 never computed: its U unknown, its check asked and not computed.
    Esegui("UPDATE StrOpache SET Uccr=NULL, ChkVTI=33 WHERE TipoStr='S' AND NumStr=1");
    Carica();
    ElencoVerifica e = ElementiVerifica(QStringLiteral("VTI"), 4, dati, job);
    auto s1 = std::find_if(e.righe.begin(), e.righe.end(), [](const auto& r) { return r.codice == "S1"; });
    ASSERT_NE(s1, e.righe.end());
    EXPECT_FALSE(s1->calcolato.has_value());
    EXPECT_EQ(s1->esito, X);
    EXPECT_EQ(e.esito, X);
    // Without the job's monthly climate no stored code is a verdict, a pass (15) neither.
    Esegui("UPDATE StrOpache SET Uccr=0.28, ChkVTI=15 WHERE TipoStr='S' AND NumStr=1");
    Esegui("UPDATE Dati_Climatici SET MAR=NULL WHERE VARIABILE='Tmed'");
    Carica();
    e = ElementiVerifica(QStringLiteral("VTI"), 4, dati, job);
    ASSERT_FALSE(e.righe.empty());
    for (const ElementoVerifica& r : e.righe) EXPECT_EQ(r.esito, X) << r.codice.toStdString();
    EXPECT_EQ(e.esito, X);
    s1 = std::find_if(e.righe.begin(), e.righe.end(), [](const auto& r) { return r.codice == "S1"; });
    ASSERT_NE(s1, e.righe.end());
    EXPECT_DOUBLE_EQ(s1->calcolato.value_or(-1), 0.28);
}

TEST_F(Lombardia, MassAndPeriodicTransmittanceNeverComputed) {
    // The columns' defaults (YIE 0) and Null masses are values never computed: a wall of no
    // known mass is not passed by a periodic transmittance of 0.
    Esegui("UPDATE StrOpache SET MassaNoInt=NULL, MassaAreica=NULL, YIE=0, ChkMassa=1 WHERE TipoStr='M' AND NumStr=1");
    for (int norma : {1, 4}) {
        Norma(norma);
        Carica();
        const ElencoVerifica e = ElementiVerifica(QStringLiteral("MassaSup"), norma, dati, job);
        const auto m1 = std::find_if(e.righe.begin(), e.righe.end(), [](const auto& r) { return r.codice == "M1"; });
        ASSERT_NE(m1, e.righe.end()) << norma;
        EXPECT_EQ(m1->esito, X) << norma;
        EXPECT_FALSE(m1->calcolato.has_value()) << norma;
        EXPECT_EQ(e.esito, X) << norma;
    }
}

} // namespace
