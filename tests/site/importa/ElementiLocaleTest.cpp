// The element rows of one drawn room and the small calculations of a room, on rooms built in
// code; every expected value is worked out by hand beside its case.
#include "site/importa/CalcoliLocale.h"
#include "site/importa/ElementiLocale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace bv;

namespace {

// An expected row: orientation, kind, number, SUPERF_ESPR, SUPERF_CALC, AREA_EQUIV, shading.
struct Atteso {
    const char* orientamento;
    const char* tipo;
    long long numero;
    double espr;
    double calc;
    double equiv;
    int ombra;
};

void Confronta(const std::vector<RigaElemento>& righe, const std::vector<Atteso>& attese) {
    ASSERT_EQ(righe.size(), attese.size());
    for (size_t i = 0; i < attese.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "PROGR " << i + 1);
        const RigaElemento& r = righe[i];
        EXPECT_EQ(r.progr, static_cast<int>(i + 1));
        EXPECT_EQ(r.orientamento, QString::fromUtf8(attese[i].orientamento));
        EXPECT_EQ(r.tipo, QString::fromUtf8(attese[i].tipo));
        EXPECT_EQ(r.numero, attese[i].numero);
        EXPECT_NEAR(r.superfEspr, attese[i].espr, 1e-9);
        EXPECT_NEAR(r.superfCalc, attese[i].calc, 1e-9);
        EXPECT_NEAR(r.areaEquiv, attese[i].equiv, 1e-9);
        EXPECT_EQ(r.ombra, attese[i].ombra);
    }
}

const QSet<QString> kPonti{QStringLiteral("Z1"), QStringLiteral("Z2")};

MuroDisegnato Muro(const QString& id, const QString& codice, const QString& confine, const QString& esposizione, double potenza,
                   double energia, int ombra = 0) {
    MuroDisegnato m;
    m.id = id;
    m.codice = codice;
    m.confine = confine;
    m.esposizione = esposizione;
    m.lunghezzaPotenza = potenza;
    m.lunghezzaEnergia = energia;
    m.ombra = ombra;
    return m;
}

// A room 2.70 m high, 3.00 m for the power and 3.20 m for the energy calculation, 20 m2.
LocaleElementi Stanza() {
    LocaleElementi l;
    l.altezzaNetta = 2.7;
    l.altezzaPotenza = 3.0;
    l.altezzaEnergia = 3.2;
    l.areaEnergia = 20;
    l.soffitto = QStringLiteral("S1");
    l.pavimento = QStringLiteral("P1");
    l.ptsv = QStringLiteral("Z1");
    l.ptpv = QStringLiteral("Z2");
    return l;
}

} // namespace

// The order of a room with two walls, the first carrying one window: the window, the first
// wall's junction, foot and head bridges, the first wall; the second wall's bridges and wall;
// ceiling bridge, ceiling, floor bridge, floor.
TEST(ElementiLocale, RowOrderOfARoomWithTwoWalls) {
    LocaleElementi l = Stanza();
    MuroDisegnato a = Muro("1", "M1", "T", "N", 4, 4.25, 3);
    a.moduli.push_back({"1", "W2", 3, 120, 150});
    a.diedri.push_back({"1", "Z1", "A", 2});
    a.ptpo = "Z1";
    a.ptso = "Z2";
    MuroDisegnato b = Muro("2", "M1", "T", "E", 3, 3.15);
    b.ptpo = "Z2";
    l.muri = {a, b};
    QStringList mancanti;
    const ElementiCalcolati e = ElementiLocale(l, kPonti, mancanti);
    // Wall 1: window 1.20 x 1.50 = 1.80; junction as long as the room (2.70); foot and head
    // bridges as long as the energy length 4.25; wall 3.20 x 4.25 = 13.60.
    // Wall 2: foot bridge 3.15, wall 3.20 x 3.15 = 10.08.
    // Perimeter 4.25 + 3.15 = 7.40; ceiling and floor 20 m2.
    Confronta(e.righe, {
                           {"N", "W", 2, 1.8, -1.8, -1.8, 3},
                           {"N", "Z", 1, 2.7, -2.7, -2.7, 3},
                           {"N", "Z", 1, 4.25, -4.25, -4.25, 3},
                           {"N", "Z", 2, 4.25, -4.25, -4.25, 3},
                           {"N", "M", 1, 13.6, 13.6, 13.6, 3},
                           {"E", "Z", 2, 3.15, -3.15, -3.15, 0},
                           {"E", "M", 1, 10.08, 10.08, 10.08, 0},
                           {"OR", "Z", 1, 7.4, -7.4, -7.4, 0},
                           {"OR", "S", 1, 20, 20, 20, 0},
                           {"OR", "Z", 2, 7.4, -7.4, -7.4, 0},
                           {"OR", "P", 1, 20, 20, 20, 0},
                       });
    EXPECT_TRUE(mancanti.isEmpty());
    // Power areas 3.00 x 4 + 3.00 x 3 = 21; energy areas 13.60 + 10.08.
    EXPECT_NEAR(e.muri.areaPotenza, 21, 1e-9);
    EXPECT_NEAR(e.muri.areaEnergia, 23.68, 1e-9);
    EXPECT_NEAR(e.muri.areaEnergiaDisperdente, 23.68, 1e-9);
    EXPECT_NEAR(e.muri.lunghezzaPotenzaDisperdente, 7, 1e-9);
    EXPECT_NEAR(e.muri.lunghezzaEnergiaDisperdente, 7.4, 1e-9);
}

// A wall toward an unheated room: blank orientation and no shading for the wall and what lies
// on it, while modules and insets keep their own shading; an inset's width holds its area in
// cm2. A wall toward a heated room ("N") counts in no dispersing total and not in the perimeter.
TEST(ElementiLocale, WallTowardAnUnheatedRoom) {
    LocaleElementi l = Stanza();
    l.ptsv.clear();
    l.ptpv.clear();
    MuroDisegnato u = Muro("1", "M2", "U", "N", 4, 4, 5);
    u.moduli.push_back({"1", "W2", 7, 100, 100});
    u.inserti.push_back({"2", "M4", 9, 12345, 0});
    u.ptso = "Z1";
    l.muri = {u, Muro("2", "M3", "N", "S", 2, 2)};
    QStringList mancanti;
    const ElementiCalcolati e = ElementiLocale(l, kPonti, mancanti);
    // Inset 12345 cm2 = 1.2345 -> 1.23; walls 3.20 x 4 = 12.80 and 3.20 x 2 = 6.40.
    Confronta(e.righe, {
                           {" ", "W", 2, 1, -1, -1, 7},
                           {" ", "M", 4, 1.23, -1.23, -1.23, 9},
                           {" ", "Z", 1, 4, -4, -4, 0},
                           {" ", "M", 2, 12.8, 12.8, 12.8, 0},
                           {" ", "M", 3, 6.4, 6.4, 6.4, 0},
                           {"OR", "S", 1, 20, 20, 20, 0},
                           {"OR", "P", 1, 20, 20, 20, 0},
                       });
    EXPECT_NEAR(e.muri.areaEnergia, 19.2, 1e-9);
    EXPECT_NEAR(e.muri.areaEnergiaDisperdente, 12.8, 1e-9);
    EXPECT_NEAR(e.muri.lunghezzaEnergiaDisperdente, 4, 1e-9);
}

// Foot and head bridges: none without PTPO even when the room has PTPV; a code the job does not
// know, on three walls, gives three bridges of the room's code and one mention; a junction of
// kind "P" touching one room is twice the height, of a sloped room's wall its own height.
TEST(ElementiLocale, BridgesAndTheirFallBack) {
    LocaleElementi l = Stanza();
    l.soffitto.clear();
    l.pavimento.clear();
    MuroDisegnato a = Muro("1", "M1", "T", "N", 1, 1);
    MuroDisegnato b = Muro("2", "M1", "T", "N", 1, 1.005);
    b.ptpo = "Z7 ";
    b.diedri.push_back({"1", "Z1", "p", 1});
    MuroDisegnato c = Muro("3", "M1", "T", "N", 1, 2);
    c.ptpo = "z7";
    MuroDisegnato d = Muro("4", "M1", "T", "N", 1, 3);
    d.ptpo = "Z7";
    l.muri = {a, b, c, d};
    QStringList mancanti;
    const ElementiCalcolati e = ElementiLocale(l, kPonti, mancanti);
    // Wall 2: junction 2 x 2.70; foot bridge 1.005 -> 1.00 (half to even); wall 3.20 x 1.005 = 3.216 -> 3.22.
    Confronta(e.righe, {
                           {"N", "M", 1, 3.2, 3.2, 3.2, 0},
                           {"N", "Z", 1, 5.4, -5.4, -5.4, 0},
                           {"N", "Z", 2, 1, -1, -1, 0},
                           {"N", "M", 1, 3.22, 3.22, 3.22, 0},
                           {"N", "Z", 2, 2, -2, -2, 0},
                           {"N", "M", 1, 6.4, 6.4, 6.4, 0},
                           {"N", "Z", 2, 3, -3, -3, 0},
                           {"N", "M", 1, 9.6, 9.6, 9.6, 0},
                       });
    EXPECT_EQ(mancanti, QStringList({"Z7"}));

    l.inclinato = true;
    l.aumento = 1.2;
    l.muri = {b};
    l.muri[0].altezza = 1.5;
    l.muri[0].ptpo.clear();
    mancanti.clear();
    // A sloped room's wall of its own height: junction 2 x 1.50, wall 1.50 x 1.005 = 1.5075 -> 1.51.
    Confronta(ElementiLocale(l, kPonti, mancanti).righe, {
                                                             {"N", "Z", 1, 3, -3, -3, 0},
                                                             {"N", "M", 1, 1.51, 1.51, 1.51, 0},
                                                         });
}

TEST(ElementiLocale, CheckOfABridgeCode) {
    struct Caso {
        const char* codice;
        const char* ripiego;
        const char* risultato;
        QStringList mancantiDopo;
    } casi[] = {
        {"  ", "Z2", "", {}},                 // empty: no fall-back, no mention
        {" z1 ", "Z2", "z1", {}},             // known, whatever the case
        {"Z5", " Z2 ", "Z2", {"Z5"}},         // unknown: the trimmed fall-back, mentioned
        {"Z6", "Z99", "Z99", {"Z6"}},         // the fall-back itself is not checked
        {"Z8", "", "", {"Z8"}},               // no fall-back: nothing
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.codice);
        QString codice = QString::fromUtf8(c.codice);
        QStringList mancanti;
        VerificaPonte(kPonti, codice, QString::fromUtf8(c.ripiego), mancanti);
        EXPECT_EQ(codice, QString::fromUtf8(c.risultato));
        EXPECT_EQ(mancanti, c.mancantiDopo);
    }
    // A code already mentioned is replaced without a new mention.
    QStringList mancanti{"Z5"};
    QString codice = "Z5";
    VerificaPonte(kPonti, codice, "Z1", mancanti);
    EXPECT_EQ(codice, "Z1");
    EXPECT_EQ(mancanti, QStringList({"Z5"}));
}

// Ceilings and floors: a room without walls gets no perimeter bridge; a sloped ceiling counts
// Aumento times; a divided slab splits area and perimeter by its own percentage (the scaled
// values half away from zero); at 100 % no second slab is written.
TEST(ElementiLocale, CeilingsAndFloors) {
    LocaleElementi l = Stanza();
    l.inclinato = true;
    l.aumento = 1.2;
    QStringList mancanti;
    Confronta(ElementiLocale(l, kPonti, mancanti).righe, {
                                                             {"OR", "S", 1, 24, 24, 24, 0},
                                                             {"OR", "P", 1, 20, 20, 20, 0},
                                                         });

    // Perimeter 10.125 -> 10.12 (half to even); ceiling S1 40 % and S2 60 %, floor P1 25 % and P2 75 %.
    l = Stanza();
    l.areaEnergia = 20.125;
    l.muri = {Muro("1", "M1", "T", "N", 10, 10.125)};
    l.muri[0].altezza = 9; // not sloped: the room's heights apply
    l.diviso = true;
    l.soffitto1 = "S2";
    l.pavimento1 = "P2";
    l.percS = 40;
    l.percP = 25;
    l.ombraSoffitto = 4;
    l.ombraSoffitto1 = 6;
    // Wall 3.20 x 10.125 = 32.40. Ceiling bridges 10.12 x 0.4 = 4.048 -> 4.05 and 10.12 x 0.6 =
    // 6.072 -> 6.07 (its AREA_EQUIV unrounded); ceilings 20.125 x 0.4 = 8.05 and 20.125 x 0.6 =
    // 12.075 -> 12.08 (away from zero). Floor bridges 10.12 x 0.25 = 2.53, 10.12 x 0.75 = 7.59
    // (AREA_EQUIV rounded); floors 20.125 x 0.25 = 5.03125 -> 5.03, x 0.75 = 15.09375 -> 15.09.
    Confronta(ElementiLocale(l, kPonti, mancanti).righe, {
                                                             {"N", "M", 1, 32.4, 32.4, 32.4, 0},
                                                             {"OR", "Z", 1, 4.05, -4.05, -4.05, 4},
                                                             {"OR", "S", 1, 8.05, 8.05, 8.05, 4},
                                                             {"OR", "Z", 1, 6.07, -6.07, -6.072, 6},
                                                             {"OR", "S", 2, 12.08, 12.08, 12.08, 6},
                                                             {"OR", "Z", 2, 2.53, -2.53, -2.53, 0},
                                                             {"OR", "P", 1, 5.03, 5.03, 5.03, 0},
                                                             {"OR", "Z", 2, 7.59, -7.59, -7.59, 0},
                                                             {"OR", "P", 2, 15.09, 15.09, 15.09, 0},
                                                         });

    // At 100 % only the first slab, scaled (20.125 -> 20.13); a percentage of 0 does not split:
    // both floors whole, unscaled.
    l.percS = 100;
    l.percP = 0;
    l.muri.clear();
    Confronta(ElementiLocale(l, kPonti, mancanti).righe, {
                                                             {"OR", "S", 1, 20.13, 20.13, 20.13, 4},
                                                             {"OR", "P", 1, 20.125, 20.125, 20.125, 0},
                                                             {"OR", "P", 2, 20.125, 20.125, 20.125, 0},
                                                         });
    EXPECT_TRUE(mancanti.isEmpty());
}

TEST(CalcoliLocale, SlabSharesOfTheHeights) {
    struct Caso {
        double spessore;
        bool interno;
        double energia, potenza;
    } casi[] = {
        {24, true, 0.12, 0},     // toward a heated room, 24 cm: half to the energy height only
        {40, true, 0.20, 0.05},  // 40 cm: half, and (40 - 30) / 2 to the power height
        {30, true, 0.15, 0},     // 30 cm: nothing to the power height
        {30, false, 0.30, 0.30}, // another boundary: the whole thickness to both
    };
    for (const Caso& c : casi) {
        const QuotaAltezza q = QuotaSolaio(c.spessore, c.interno);
        EXPECT_NEAR(q.energia, c.energia, 1e-12) << c.spessore;
        EXPECT_NEAR(q.potenza, c.potenza, 1e-12) << c.spessore;
    }
}

TEST(CalcoliLocale, DispersingShareOfASlab) {
    struct Caso {
        const char* codice;
        const char* codice1;
        const char* confine;
        const char* confine1;
        bool diviso;
        double percentuale;
        double quota;
    } casi[] = {
        {"S1", "", "T", "", false, 40, 50},      // not divided: the whole area
        {"S1", "S2", "T", "U", true, 40, 50},    // 40 % + 60 %
        {"S1", "S2", "N", "U", true, 40, 30},    // only the second: 60 %
        {"S1", "", "T", "", true, 40, 20},       // no second structure: 40 %
        {"S1", "S2", "T", "n", true, 40, 20},    // the second toward a heated room
        {"S1", "S2", "T", "U", true, 0, 50},     // 0 %: not split, the first whole
        {"", "S2", "", "U", true, 40, 30},       // no first structure
        {" ", "", "T", "", false, 0, 0},         // no structure at all
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.codice << "/" << c.codice1 << " " << c.percentuale);
        EXPECT_NEAR(QuotaSuperficie(50, c.codice, c.codice1, c.confine, c.confine1, c.diviso, c.percentuale), c.quota, 1e-9);
    }
}

TEST(CalcoliLocale, SummerTotalsAndCodes) {
    EXPECT_EQ(TotalePersone(20.5, 0.1), 2);     // 2.05 -> 2
    EXPECT_EQ(TotalePersone(30, 0.05), 2);      // 1.5 -> 2 (half to even)
    EXPECT_EQ(TotalePersone(25, 0.1), 2);       // 2.5 -> 2
    EXPECT_EQ(TotaleElettrici(12.5, 1), 12);
    EXPECT_EQ(TotaleElettrici(13.5, 1), 14);
    EXPECT_EQ(TotaleElettrici(30, 4.25), 128);  // 127.5 -> 128

    EXPECT_EQ(NumeroElemento("M12"), 12);
    EXPECT_EQ(NumeroElemento(" z1000 "), 1000);
    EXPECT_EQ(NumeroElemento("W"), 0);
    EXPECT_EQ(ChiaveCodice(" m12 "), "M12");

    // Drawing ids in ascending numeric order of their hexadecimal value: "A" after "9".
    std::vector<QString> ids{"A", "10", "9", "1f", "2", "B"};
    std::stable_sort(ids.begin(), ids.end(), [](const QString& a, const QString& b) { return ValoreEsadecimale(a) < ValoreEsadecimale(b); });
    EXPECT_EQ(ids, (std::vector<QString>{"2", "9", "A", "B", "10", "1f"}));
    EXPECT_EQ(ValoreEsadecimale("zz"), 0u);
}
