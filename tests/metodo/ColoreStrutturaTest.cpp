// The colour of a structure as the structure editor stores it: its list position + 1, + 100 in
// the shade, decoded once for the engine, the editor and the exports.
#include "metodo/ColoreStruttura.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace bv::metodo;

// Solar absorptance by tone, UNI/TS 11300-1:2008 §14.2: light 0.3, medium 0.6, dark 0.9; the
// blank choice (4), none (0) and any other code the medium one. The CENED 2008 file takes the
// same values for its "Assorbimento".
TEST(ColoreStruttura, AbsorptanceOfTheTone) {
    const struct {
        int codice;
        double assorbimento;
        TonoColore tono;
    } casi[] = {
        {1, 0.3, TonoColore::Chiaro},   {101, 0.3, TonoColore::Chiaro}, {2, 0.6, TonoColore::Medio},
        {0, 0.6, TonoColore::Medio},    {3, 0.9, TonoColore::Scuro},    {103, 0.9, TonoColore::Scuro},
        {203, 0.9, TonoColore::Scuro},  {4, 0.6, TonoColore::Medio},    {104, 0.6, TonoColore::Medio},
        {200, 0.6, TonoColore::Medio},  {-1, 0.6, TonoColore::Medio},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(ColoreStruttura(c.codice).Assorbimento(), c.assorbimento) << c.codice;
        EXPECT_EQ(ColoreStruttura(c.codice).Tono(), c.tono) << c.codice;
    }
}

TEST(ColoreStruttura, TheEditorsChoiceAndBack) {
    // Position 0 "Chiaro" ... 3 the blank choice, -1 none; the shade box adds 100.
    EXPECT_EQ(ColoreStruttura::DaScelta(0, false).Codice(), 1);
    EXPECT_EQ(ColoreStruttura::DaScelta(2, false).Codice(), 3);
    EXPECT_EQ(ColoreStruttura::DaScelta(1, true).Codice(), 102);
    EXPECT_EQ(ColoreStruttura::DaScelta(-1, false).Codice(), 0);
    EXPECT_EQ(ColoreStruttura::DaScelta(-1, true).Codice(), 100);
    for (int posizione = -1; posizione <= 3; ++posizione)
        for (const bool ombra : {false, true}) {
            const ColoreStruttura c = ColoreStruttura::DaScelta(posizione, ombra);
            EXPECT_EQ(c.PosizioneScelta(), posizione);
            EXPECT_EQ(c.InOmbra(), ombra);
            EXPECT_TRUE(ColoreStruttura::Ammesso(c.Codice()));
        }
    EXPECT_FALSE(ColoreStruttura(99).InOmbra());
    EXPECT_TRUE(ColoreStruttura(100).InOmbra());
}

TEST(ColoreStruttura, OnlyTheEditorsCodesAreColours) {
    for (const double c : {0.0, 1.0, 4.0, 100.0, 102.0, 104.0}) EXPECT_TRUE(ColoreStruttura::Ammesso(c)) << c;
    for (const double c : {-1.0, 5.0, 99.0, 105.0, 2.5, 200.0, std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(ColoreStruttura::Ammesso(c)) << c;
}
