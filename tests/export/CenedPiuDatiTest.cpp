// The export state of the CENED+ file: the municipality-name rule, the temperatures of the
// surrounding spaces (hand values), and the position of an unheated space among them.
#include "export/CenedPiuDati.h"

#include <gtest/gtest.h>

using namespace bv::esporta;

TEST(CenedPiuComune, Capitalisation) {
    struct Caso {
        const char* nome;
        const char* atteso;
    };
    const Caso casi[] = {
        {"MILANO", "Milano"},
        {"CASSANO D'ADDA", "Cassano d'adda"},          // elided, nothing after the apostrophe capitalised
        {"CANTU'", "Cantù"},                           // final vowel and apostrophe: the accented vowel
        {"CANTÙ", "Cantù"},
        {"SAN GIORGIO SU LEGNANO", "San Giorgio su Legnano"},
        {"CASTELLO DI BRIANZA", "Castello di Brianza"},
        {"PIEVE DEL CAIRO", "Pieve del Cairo"},
        {"GAMBOLO' E VIGEVANO", "Gambolò e Vigevano"},
        {"SOPRA IL MONTE", "sopra il Monte"},          // "sopra" not last stays lower case
        {"MONTE SOPRA", "Monte Sopra"},                // last: capitalised
        {"TORRE DE' BUSI", "Torre de' Busi"},          // "de'" elided and not accented
        {"CA' D'ANDREA", "Ca' d'andrea"},              // "ca'" keeps its apostrophe
        {"SANT'ANGELO LODIGIANO", "Sant'angelo Lodigiano"},
        {"DELL'ISOLA", "dell'isola"},
        {"", ""},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(NomeComuneCenedPiu(QString::fromUtf8(c.nome)), QString::fromUtf8(c.atteso)) << c.nome;
}

TEST(CenedPiuCircostanti, UnheatedTemperature) {
    // ti - (ti - tm)(ti - tu)/(ti - te), returned in single precision.
    // 20 - (20 - 1.7)(20 - 5)/(20 + 5) = 20 - 18.3 x 0.6 = 9.02
    EXPECT_EQ(*TempNonRiscaldato(20, 5, -5, 1.7), static_cast<double>(9.02f));
    // 20 - (20 - 25.1)(20 - 10)/25 = 20 + 2.04 = 22.04
    EXPECT_EQ(*TempNonRiscaldato(20, 10, -5, 25.1), static_cast<double>(22.04f));
    // An unheated space at the inside temperature stays at it.
    EXPECT_EQ(*TempNonRiscaldato(20, 20, -5, 3), 20.0);
    EXPECT_FALSE(TempNonRiscaldato(20, 5, 20, 3)); // ti = te: no value
    EXPECT_FALSE(TempNonRiscaldato(std::nullopt, 5, -5, 3));
    EXPECT_FALSE(TempNonRiscaldato(20, 5, std::nullopt, 3));
    EXPECT_FALSE(TempNonRiscaldato(20, 5, -5, std::nullopt));
}

TEST(CenedPiuCircostanti, PositionOfAnUnheatedSpace) {
    const std::vector<double> t{5, 7.3, 10};
    EXPECT_EQ(ZonaNonRiscaldata(t, 5), 2);
    EXPECT_EQ(ZonaNonRiscaldata(t, 7.3), 3);
    EXPECT_EQ(ZonaNonRiscaldata(t, static_cast<double>(7.3f)), 3); // compared as single precision
    EXPECT_EQ(ZonaNonRiscaldata(t, 10), 4);
    EXPECT_EQ(ZonaNonRiscaldata(t, 6), 0);
    EXPECT_EQ(ZonaNonRiscaldata({}, 6), 0);
}
