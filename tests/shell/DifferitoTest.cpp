// A control made later than its window: the first use of any copy makes the group once, every
// copy then sees the control, and asking whether it is made makes nothing.
#include "shell/forms/Differito.h"

#include <gtest/gtest.h>

namespace {

struct Controllo {
    int valore = 0;
};

TEST(Differito, TheFirstUseOfAnyCopyMakesTheGroupOnce) {
    Controllo a, b;
    int costruzioni = 0;
    bv::Differito<Controllo> primo, secondo;
    const auto costruisci = [&] {
        ++costruzioni;
        primo = &a;
        secondo = &b;
    };
    primo = bv::Differito<Controllo>(costruisci);
    secondo = bv::Differito<Controllo>(costruisci);
    const bv::Differito<Controllo> copia = secondo; // handed over before the group is made
    EXPECT_EQ(primo.Fatto(), nullptr);
    EXPECT_EQ(copia.Fatto(), nullptr);
    EXPECT_EQ(costruzioni, 0);

    copia->valore = 7;
    EXPECT_EQ(costruzioni, 1);
    EXPECT_EQ(b.valore, 7);
    EXPECT_EQ(secondo.Fatto(), &b);
    EXPECT_EQ(primo.Fatto(), &a);
    Controllo* puntatore = primo;
    EXPECT_EQ(puntatore, &a);
    (*primo).valore = 3;
    EXPECT_EQ(a.valore, 3);
    EXPECT_EQ(costruzioni, 1);
}

TEST(Differito, AControlGivenAsItIsOrNone) {
    Controllo c;
    const bv::Differito<Controllo> dato(&c);
    EXPECT_EQ(dato.Fatto(), &c);
    EXPECT_EQ(dato.get(), &c);
    const bv::Differito<Controllo> vuoto;
    EXPECT_EQ(vuoto.get(), nullptr);
    EXPECT_FALSE(static_cast<Controllo*>(vuoto));
}

} // namespace
