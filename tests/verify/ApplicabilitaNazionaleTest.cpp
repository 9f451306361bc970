#include "verify/ApplicabilitaNazionale.h"
#include "verify/CodiciVerifica.h"

#include <gtest/gtest.h>

using namespace bv;

namespace {
DatiApplicabilita Dati(int intervento, int generatore = 1, const char* zona = "E", double irr = 300,
                       const char* categoria = "E.1 (1)") {
    DatiApplicabilita d;
    d.intervento = intervento;
    d.tipoGeneratore = generatore;
    d.zonaClimatica = QString::fromLatin1(zona);
    d.irraggiamento = irr;
    d.categoria = QString::fromLatin1(categoria);
    return d;
}
} // namespace

// The checks required for each intervention, boiler (kind 1), zone E, 300 W/m2, E.1 (1):
// the codes both shown and required, worked out from the tables by hand.
TEST(ApplicabilitaNazionale, RequiredChecksPerIntervention) {
    struct Caso { int intervento; const char* dlgs311; const char* dpr59; };
    const Caso casi[] = {
        {0, "013467A", "0349AI"},  // new building: EP, efficiencies, U, mass ("2", "5" not this plant)
        {3, "013467A", "0349AI"},
        {4, "AGH", "AGH"},         // envelope works
        {5, "34B", "34B"},         // plant works (no mass check)
        {6, "34B", "34B"},
        {10, "38AEGH", "389AEGH"}, // generator replacement
        {13, "38AEGH", "389AEGH"},
        {16, "3F", "3F"},
        {20, "", "0349AGH"},       // only under DPR 59/09
        {26, "4D", "4D"},
        {8, "", ""},               // no table row
    };
    for (const Caso& c : casi) {
        EXPECT_EQ(StrVerifiche(DL192Applic1(Dati(c.intervento)).mask), QString::fromLatin1(c.dlgs311)) << c.intervento;
        EXPECT_EQ(StrVerifiche(DL192Applic2(Dati(c.intervento)).mask), QString::fromLatin1(c.dpr59)) << c.intervento;
        EXPECT_EQ(ApplicabilitaNazionale(2, Dati(c.intervento)).mask, DL192Applic1(Dati(c.intervento)).mask);
    }
}

TEST(ApplicabilitaNazionale, GeneratorCategoryAndClimate) {
    // Kind 1: "5" struck in the shown codes, "A" appended to both.
    ApplicabilitaVerifiche a = DL192Applic1(Dati(0));
    EXPECT_EQ(a.mostrate, QStringLiteral("09134^67  A"));
    EXPECT_EQ(a.richieste, QStringLiteral("0-134567   A"));
    // Warm air: "3" and "4" struck, "5" kept.
    EXPECT_EQ(StrVerifiche(DL192Applic1(Dati(0, 2)).mask), QStringLiteral("01567A"));
    // Zone F: no mass check.
    EXPECT_EQ(StrVerifiche(DL192Applic1(Dati(0, 1, "F")).mask), QStringLiteral("013467"));
    // Below 290 W/m2, or E.6: none either.
    EXPECT_EQ(StrVerifiche(DL192Applic1(Dati(0, 1, "E", 289.9)).mask), QStringLiteral("013467"));
    EXPECT_EQ(StrVerifiche(DL192Applic1(Dati(0, 1, "E", 300, "E.6 (1)")).mask), QStringLiteral("013467"));
    // DPR 59/09, E.8 envelope works: "G" struck in the required codes, "A" in the shown ones.
    a = DL192Applic2(Dati(4, 1, "E", 300, "E.8"));
    EXPECT_EQ(a.richieste, QStringLiteral("------^HA  "));
    EXPECT_EQ(a.mostrate, QStringLiteral("09B34^GH^  "));
    EXPECT_EQ(StrVerifiche(a.mask), QStringLiteral("H"));
    // Electric heat pump: "2" kept for the generator replacement.
    DatiApplicabilita hp = Dati(10, 3);
    hp.pompaElettrica = true;
    EXPECT_EQ(StrVerifiche(DL192Applic2(hp).mask), QStringLiteral("289AGH"));
    // The user's choice for intervention 7.
    DatiApplicabilita scelta = Dati(7);
    scelta.sceltaSalvata = MaskVerifiche(QStringLiteral("BG"));
    EXPECT_EQ(DL192Applic1(scelta).richieste, QStringLiteral("BGA"));  // "A" appended after
    EXPECT_EQ(StrVerifiche(DL192Applic1(scelta).mask), QStringLiteral("ABG"));
}

TEST(ApplicabilitaNazionale, EarlierTable) {
    // Intervention 1 (new building) with a boiler: "0134567" allowed but "5"; mass "9" added.
    EXPECT_EQ(StrVerifiche(DL311Applic(1, 0, 1, QStringLiteral("E"), 300, QStringLiteral("E.1 (1)"))),
              QStringLiteral("013467") + QStringLiteral("9"));
    // Intervention 8: the user's groups 1 ("1B") and 6 ("6G") within "0B345GH".
    EXPECT_EQ(StrVerifiche(DL311Applic(1, (1 << 1) | (1 << 6), 8, QStringLiteral("F"), 300, QStringLiteral("E.1 (1)"))),
              QStringLiteral("BG"));
    EXPECT_EQ(DL311Applic(1, 0, 6, QStringLiteral("E"), 300, QStringLiteral("E.1 (1)")),
              MaskVerifiche(QStringLiteral("B34")));
}

// Whether the mass check ("A") applies is not known without the climatic zone or the monthly
// irradiation: the check is kept (not dropped) and marked undecided with what is missing.
TEST(ApplicabilitaNazionale, MassCheckKeptWhenTheClimateIsNotKnown) {
    for (int norma : {2, 3}) {
        DatiApplicabilita d = Dati(0);
        d.irraggiamento.reset();
        ApplicabilitaVerifiche a = ApplicabilitaNazionale(norma, d);
        EXPECT_TRUE(a.mostrate.contains(QLatin1Char('A'))) << norma;
        EXPECT_TRUE(VerificaInMask(a.mask, QStringLiteral("A"))) << norma;
        EXPECT_EQ(a.massaIndecisa, QStringLiteral("irradiazione solare mensile")) << norma;
        d = Dati(0, 1, "", 300);
        a = ApplicabilitaNazionale(norma, d);
        EXPECT_TRUE(VerificaInMask(a.mask, QStringLiteral("A"))) << norma;
        EXPECT_EQ(a.massaIndecisa, QStringLiteral("zona climatica del comune")) << norma;
        // Known and decided: no mark.
        EXPECT_TRUE(ApplicabilitaNazionale(norma, Dati(0)).massaIndecisa.isEmpty()) << norma;
        // Zone F never asks for it, irradiation or not.
        d = Dati(0, 1, "F", 0);
        a = ApplicabilitaNazionale(norma, d);
        EXPECT_FALSE(VerificaInMask(a.mask, QStringLiteral("A"))) << norma;
        EXPECT_TRUE(a.massaIndecisa.isEmpty()) << norma;
    }
}
