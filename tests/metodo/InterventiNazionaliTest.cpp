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
}

TEST(InterventiNazionali, ThePlantWindowOffersOneToEight) {
    EXPECT_EQ(CodiciInterventoNazionale(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    for (const int c : CodiciInterventoNazionale()) EXPECT_FALSE(InterventoNazionale(c).isEmpty()) << c;
}
