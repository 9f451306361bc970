// The national interventions a plant row names: the text of a stored code and the codes the
// plant window offers.
#include "metodo/InterventiNazionali.h"

#include <gtest/gtest.h>

using namespace bv::metodo;

TEST(InterventiNazionali, TextOfAStoredCodeByItsLastDigit) {
    const struct {
        int codice;
        const char* testo;
    } casi[] = {
        {0, ""},  // none chosen
        {1, "Edificio di nuova costruzione"},
        {2, "Ristrutturazione integrale edificio (sup.utile > 1000 m\u00b2)"},
        {3, "Demolizione e ricostruzione edificio (sup.utile > 1000 m\u00b2)"},
        {4, "Ampliamento edificio (volume ampliato > 20% del totale)"},
        {5, "Ristrutturazione o manutenzione straordinaria dell'edificio"},
        {6, "Nuova installazione e ristrutturazione integrale di impianti termici"},
        {7, "Sostituzione generatore"},
        {8, "Altre situazioni"},
        // The tens are variants of the same intervention (the checks tell them apart).
        {17, "Sostituzione generatore"},
        {27, "Sostituzione generatore"},
        {11, "Edificio di nuova costruzione"},
        {10, "Edificio di nuova costruzione"},
    };
    for (const auto& c : casi) EXPECT_EQ(InterventoNazionale(c.codice), QString::fromUtf8(c.testo)) << c.codice;
    // The new building is the code whose text says so, and only that one.
    for (const auto& c : casi)
        EXPECT_EQ(InterventoNuovaCostruzione(c.codice), QString::fromUtf8(c.testo) == "Edificio di nuova costruzione") << c.codice;
}

TEST(InterventiNazionali, ThePlantWindowOffersOneToEight) {
    EXPECT_EQ(CodiciInterventoNazionale(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    for (const int c : CodiciInterventoNazionale()) EXPECT_FALSE(InterventoNazionale(c).isEmpty()) << c;
}

// The generator's useful efficiency an intervention is checked on, by the intervention index:
// 10 to 13 at full load against limit code 14 (90 + 2 log10 Pn in zones A to C, 93 + 2 log10 Pn
// in D to F), 16 at full load against code 15 (90 + 2 log10 Pn), 26 at 30 % load against code 13
// (85 + 3 log10 Pn); none for the others.
TEST(InterventiNazionali, UsefulEfficiencyCheckOfAnIntervention) {
    for (int i : {10, 11, 12, 13}) EXPECT_EQ(VerificaUtileNazionale(i), (VerificaUtileIntervento{14, 100})) << i;
    EXPECT_EQ(VerificaUtileNazionale(16), (VerificaUtileIntervento{15, 100}));
    EXPECT_EQ(VerificaUtileNazionale(26), (VerificaUtileIntervento{13, 30}));
    for (int i : {0, 1, 4, 6, 9, 14, 15, 17, 20, 25, 27}) EXPECT_FALSE(VerificaUtileNazionale(i)) << i;
}
