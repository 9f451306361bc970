// The two reduction methods of the shading: the classes, the clamping, the rounding and the
// interpolation, on small tables made here (their values are the tests', not shipped data),
// with every expected value worked out by hand beside it.
#include "envelope/ombre/FattoriOmbra.h"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

namespace {

using namespace bv;

const char* const kEsposizioni[] = {"N", "NE_NO", "E_O", "SE_SO", "S"};

class PolinomiProva final : public TabellaPolinomiOmbra {
public:
    // The same coefficients for every exposure, or for one.
    PolinomiProva& Riga(int tipo, double classe, CoefficientiOmbra c, const char* esposizione = nullptr) {
        for (const char* e : kEsposizioni)
            if (!esposizione || QByteArray(e) == esposizione) righe[{tipo, QString::fromLatin1(e), qRound(classe * 10)}] = c;
        return *this;
    }
    std::optional<CoefficientiOmbra> Riga(int tipo, const QString& esposizione, double classe) override {
        const auto r = righe.find({tipo, esposizione, qRound(classe * 10)});
        if (r == righe.end()) return std::nullopt;
        return r->second;
    }
    bool Vuota() override { return righe.empty(); }
    std::map<std::tuple<int, QString, int>, CoefficientiOmbra> righe;
};

class FattoriProva final : public TabellaFattoriOmbra {
public:
    // Values in percent for every month (mese 0) or for one (1 to 12).
    FattoriProva& Metti(int tipo, int angolo, int latitudine, double nord, double sud, double estOvest, int mese = 0) {
        for (int m = 1; m <= 12; ++m) {
            if (mese != 0 && m != mese) continue;
            valori[{tipo, m, int(ColonnaOmbra11300::Nord), angolo, latitudine}] = nord;
            valori[{tipo, m, int(ColonnaOmbra11300::Sud), angolo, latitudine}] = sud;
            valori[{tipo, m, int(ColonnaOmbra11300::EstOvest), angolo, latitudine}] = estOvest;
        }
        return *this;
    }
    std::optional<double> Valore(int tipo, int mese, ColonnaOmbra11300 colonna, int angolo, int latitudine) override {
        const auto v = valori.find({tipo, mese, int(colonna), angolo, latitudine});
        if (v == valori.end()) return std::nullopt;
        return v->second;
    }
    bool Vuota() override { return valori.empty(); }
    std::map<std::tuple<int, int, int, int, int>, double> valori;
};

GeometriaOmbra Angoli(double tutti) {
    GeometriaOmbra g;
    g.angoli.fill(tutti);
    return g;
}

// ---- Both methods ------------------------------------------------------------------------------

// No overhang, no fin, no obstruction: every factor is 1, every reduction 0, with no table at
// all and no latitude.
TEST(Ombre, ZeroGeometryNeedsNoTable) {
    PolinomiProva polinomi;
    FattoriProva fattori;
    const auto vecchio = FattOmbra10344(GeometriaOmbra{}, polinomi);
    ASSERT_TRUE(vecchio.riuscito()) << vecchio.errore.toStdString();
    for (double r : *vecchio.valore) EXPECT_EQ(r, 0);
    const auto nuovo = FattOmbra11300(GeometriaOmbra{}, 0, fattori);
    ASSERT_TRUE(nuovo.riuscito()) << nuovo.errore.toStdString();
    for (const auto& mese : *nuovo.valore)
        for (double r : mese) EXPECT_EQ(r, 0);
}

// ---- UNI 10344 --------------------------------------------------------------------------------

// Above 30° the horizon's factor is 0.25 whatever the exposure; 30° itself takes the
// polynomial F = 1 - 0.01 x.
TEST(Ombre10344, HorizonAbove30IsAQuarter) {
    PolinomiProva polinomi;
    polinomi.Riga(OstruzioneOrizzonte, 0, {-0.01, 0, 0, 0});
    struct Caso {
        double angolo;
        double fattore;
        double riduzione;
    };
    for (const Caso& c : {Caso{10, 0.9, 10}, Caso{30, 0.7, 30}, Caso{30.5, 0.25, 75}, Caso{60, 0.25, 75}}) {
        for (int i = 0; i < kOrientamentiOmbra; ++i) {
            const auto f = CoeffOmbra10344(c.angolo, OstruzioneOrizzonte, i, 0, polinomi);
            ASSERT_TRUE(f.riuscito());
            EXPECT_NEAR(*f.valore, c.fattore, 1e-12) << c.angolo << " " << i;
        }
        const auto r = FattOmbra10344(Angoli(c.angolo), polinomi);
        ASSERT_TRUE(r.riuscito());
        for (double v : *r.valore) EXPECT_EQ(v, c.riduzione) << c.angolo;
    }
    // Above 30° no row is needed.
    PolinomiProva vuota;
    EXPECT_EQ(*CoeffOmbra10344(45, OstruzioneOrizzonte, 4, 0, vuota).valore, 0.25);
}

TEST(Ombre10344, RatioClassBoundaries) {
    struct Caso {
        double r;
        double classe;
    };
    // Overhang: above 0.7, from 0.5, above 0.3, from 0.1.
    for (const Caso& c : {Caso{0.71, 0.8}, Caso{0.7, 0.6}, Caso{0.5, 0.6}, Caso{0.49, 0.4}, Caso{0.31, 0.4}, Caso{0.3, 0.2},
                          Caso{0.1, 0.2}, Caso{0.09, 0}})
        EXPECT_EQ(ClasseAggetto10344(1, c.r, 0.25).classe, c.classe) << c.r;
    // Fin: above 0.4, 0.25, 0.15, 0.05.
    for (const Caso& c : {Caso{0.41, 0.5}, Caso{0.4, 0.3}, Caso{0.26, 0.3}, Caso{0.25, 0.2}, Caso{0.16, 0.2}, Caso{0.15, 0.1},
                          Caso{0.06, 0.1}, Caso{0.05, 0}})
        EXPECT_EQ(ClasseAletta10344(1, c.r, 0.25).classe, c.classe) << c.r;
    // The depth ratio; no height or width gives class and ratio 0.
    EXPECT_EQ(ClasseAggetto10344(2, 1, 0.5).x, 0.25);
    EXPECT_EQ(ClasseAletta10344(0, 1, 0.5).x, 0);
    EXPECT_EQ(ClasseAletta10344(0, 1, 0.5).classe, 0);
}

// The class picks the row; the overhang and the fin count by the smaller factor.
TEST(Ombre10344, ClassPicksItsRowAndTheSmallerFactorCounts) {
    PolinomiProva polinomi;
    polinomi.Riga(AggettoOrizzontale, 0.6, {-0.5, 0, 0, 0}).Riga(AggettoOrizzontale, 0.4, {-0.25, 0, 0, 0});
    polinomi.Riga(AlettaVerticale, 0.3, {-0.1, 0, 0, 0});
    GeometriaOmbra g;
    g.H = 1, g.H_a = 0.5, g.H_b = 0.4; // class 0.6, x 0.4: F = 1 - 0.5 × 0.4 = 0.8
    g.B = 1, g.B_c = 0.4, g.B_d = 0.5; // class 0.3, x 0.5: F = 1 - 0.1 × 0.5 = 0.95
    auto r = FattOmbra10344(g, polinomi);
    ASSERT_TRUE(r.riuscito()) << r.errore.toStdString();
    for (double v : *r.valore) EXPECT_EQ(v, 20); // min(0.8, 0.95) = 0.8
    g.H_a = 0.45; // class 0.4: F = 1 - 0.25 × 0.4 = 0.9, the smaller one
    r = FattOmbra10344(g, polinomi);
    ASSERT_TRUE(r.riuscito());
    for (double v : *r.valore) EXPECT_EQ(v, 10);
}

TEST(Ombre10344, PolynomialClamping) {
    struct Caso {
        int tipo;
        double c2;
        double x;
        double fattore;
    };
    const Caso casi[] = {
        // 1 - 3x is negative at 0.8: x is lowered by 0.01 down to 0.33, F = 0.01.
        {AggettoOrizzontale, -3, 0.8, 0.01},
        // 1 - 20x stays negative until x reaches 0.1, where the lowering stops: clamped to 0.
        {AlettaVerticale, -20, 0.5, 0},
        // Above 1: clamped to 1.
        {AggettoOrizzontale, 1, 0.5, 1},
        // The horizon's polynomial outside 0 to 1 gives 1, above (2) and below (-1).
        {OstruzioneOrizzonte, 0.1, 10, 1},
        {OstruzioneOrizzonte, -0.2, 10, 1},
    };
    for (const Caso& c : casi) {
        PolinomiProva polinomi;
        polinomi.Riga(c.tipo, 0, {c.c2, 0, 0, 0});
        const auto f = CoeffOmbra10344(c.x, c.tipo, 0, 0, polinomi);
        ASSERT_TRUE(f.riuscito());
        EXPECT_NEAR(*f.valore, c.fattore, 1e-9) << c.tipo << " " << c.c2;
    }
    // The horizon's fourth power (Rap): 1 - 0.02 × 10 - 0.00001 × 10⁴ = 0.7.
    PolinomiProva quarta;
    quarta.Riga(OstruzioneOrizzonte, 0, {-0.02, 0, 0, -0.00001});
    EXPECT_NEAR(*CoeffOmbra10344(10, OstruzioneOrizzonte, 4, 0, quarta).valore, 0.7, 1e-12);
}

// 100 - F × 100 to the nearest whole number, a tie to the even one: 12.5 gives 12, 13.5 gives 14.
TEST(Ombre10344, TiesGoToEven) {
    struct Caso {
        double c2;
        double riduzione;
    };
    for (const Caso& c : {Caso{-0.0125, 12}, Caso{-0.0135, 14}}) {
        PolinomiProva polinomi;
        polinomi.Riga(OstruzioneOrizzonte, 0, {c.c2, 0, 0, 0});
        GeometriaOmbra g;
        g.angoli[0] = 10; // N: F = 1 + 10 c2 = 0.875 or 0.865
        const auto r = FattOmbra10344(g, polinomi);
        ASSERT_TRUE(r.riuscito());
        EXPECT_EQ((*r.valore)[0], c.riduzione) << c.c2;
        EXPECT_EQ((*r.valore)[4], 0);
    }
}

// ---- UNI/TS 11300-1 ---------------------------------------------------------------------------

TEST(Ombre11300, AngleAndLatitudeClasses) {
    struct Caso {
        int tipo;
        double valore;
        int basso, alto;
    };
    const Caso angoli[] = {
        {OstruzioneOrizzonte, 0, 0, 10},   {OstruzioneOrizzonte, 9.9, 0, 10},   {OstruzioneOrizzonte, 10, 10, 20},
        {OstruzioneOrizzonte, 39.9, 30, 40}, {OstruzioneOrizzonte, 40, 40, 40}, {OstruzioneOrizzonte, 50, 40, 40},
        {AggettoOrizzontale, 29.9, 0, 30}, {AggettoOrizzontale, 30, 30, 45},    {AlettaVerticale, 45, 45, 60},
        {AlettaVerticale, 60, 60, 60},     {AlettaVerticale, 75, 60, 60},
    };
    for (const Caso& c : angoli) {
        const ClassiOmbra k = ClassiAngolo11300(c.tipo, c.valore);
        EXPECT_EQ(k.basso, c.basso) << c.tipo << " " << c.valore;
        EXPECT_EQ(k.alto, c.alto) << c.tipo << " " << c.valore;
    }
    const Caso latitudini[] = {{0, 35, 36, 36}, {0, 36, 36, 38}, {0, 37, 36, 38}, {0, 45.9, 44, 46}, {0, 46, 46, 46}, {0, 47, 46, 46}};
    for (const Caso& c : latitudini) {
        const ClassiOmbra k = ClassiLatitudine11300(c.valore);
        EXPECT_EQ(k.basso, c.basso) << c.valore;
        EXPECT_EQ(k.alto, c.alto) << c.valore;
    }
    // The overhang and fin angles from the middle of the element: arctan(1 / (0 + 2/2)) = 45°.
    EXPECT_NEAR(AngoloAggetto11300(2, 0, 1), 45, 1e-12);
    EXPECT_NEAR(AngoloAletta11300(1, 0.5, 1), 45, 1e-12); // arctan(1 / (0.5 + 0.5))
    EXPECT_EQ(AngoloAggetto11300(0, 0, 1), 0);
}

// Outside the tables' latitudes and angles the edge rows hold: only they are given here.
TEST(Ombre11300, ClampingUsesTheEdgeRows) {
    FattoriProva fattori;
    fattori.Metti(OstruzioneOrizzonte, 40, 36, 0, 60, 0).Metti(OstruzioneOrizzonte, 40, 46, 0, 30, 0);
    fattori.Metti(AggettoOrizzontale, 30, 46, 0, 70, 0);
    const int sud = 4;
    struct Caso {
        int tipo;
        double angolo, latitudine, fattore;
    };
    const Caso casi[] = {
        {OstruzioneOrizzonte, 50, 35, 0.6}, // 50° as 40°, 35° as 36°
        {OstruzioneOrizzonte, 50, 47, 0.3}, // 47° as 46°
        // 5° between factor 1 at 0° and 0.7 at 30°: 1 + 5/30 × (0.7 - 1) = 0.95.
        {AggettoOrizzontale, 5, 46, 0.95},
    };
    for (const Caso& c : casi) {
        const auto f = FattOmbraMese11300(c.tipo, 0, sud, c.angolo, c.latitudine, fattori);
        ASSERT_TRUE(f.riuscito()) << f.errore.toStdString();
        EXPECT_NEAR(*f.valore, c.fattore, 1e-12) << c.angolo << " " << c.latitudine;
    }
}

// Two latitudes and two angles: at 41.5° and 15°,
//   at 10°: 90 + (41.5 - 40) / 2 × (80 - 90) = 82.5;  at 20°: 60 + 0.75 × (40 - 60) = 45;
//   at 15°: 82.5 + 0.5 × (45 - 82.5) = 63.75, the factor 0.6375.
TEST(Ombre11300, BilinearInterpolation) {
    FattoriProva fattori;
    fattori.Metti(OstruzioneOrizzonte, 10, 40, 0, 90, 0).Metti(OstruzioneOrizzonte, 10, 42, 0, 80, 0);
    fattori.Metti(OstruzioneOrizzonte, 20, 40, 0, 60, 0).Metti(OstruzioneOrizzonte, 20, 42, 0, 40, 0);
    const auto f = FattOmbraMese11300(OstruzioneOrizzonte, 6, 4, 15, 41.5, fattori);
    ASSERT_TRUE(f.riuscito()) << f.errore.toStdString();
    EXPECT_NEAR(*f.valore, 0.6375, 1e-12);
    // On a class's lower bound only that bound's values are read: 40°, 10° → 0.9.
    EXPECT_NEAR(*FattOmbraMese11300(OstruzioneOrizzonte, 6, 4, 10, 40, fattori).valore, 0.9, 1e-12);
}

// NE, SE, SO and NO are the means of their neighbours, month by month: January N 80, S 90,
// E/O 60; February N 50, S 70, E/O 30; obstruction 45° (as 40°) all round at 46°.
TEST(Ombre11300, IntermediateOrientationsAreMeansOfNeighbours) {
    FattoriProva fattori;
    fattori.Metti(OstruzioneOrizzonte, 40, 46, 80, 90, 60);
    fattori.Metti(OstruzioneOrizzonte, 40, 46, 50, 70, 30, 2);
    const auto r = FattOmbra11300(Angoli(45), 46, fattori);
    ASSERT_TRUE(r.riuscito()) << r.errore.toStdString();
    //                       N   NE  E   SE  S   SO  O   NO
    const double gennaio[] = {20, 30, 40, 25, 10, 25, 40, 30}; // NE (0.6 + 0.8) / 2 = 0.7, SE (0.6 + 0.9) / 2 = 0.75
    const double febbraio[] = {50, 60, 70, 50, 30, 50, 70, 60}; // NE (0.3 + 0.5) / 2, SE (0.3 + 0.7) / 2
    for (int i = 0; i < kOrientamentiOmbra; ++i) {
        EXPECT_EQ((*r.valore)[0][i], gennaio[i]) << i;
        EXPECT_EQ((*r.valore)[1][i], febbraio[i]) << i;
        EXPECT_EQ((*r.valore)[11][i], gennaio[i]) << i;
    }
}

// (1 - F) × 100 to the nearest whole number, a tie to the even one; the three factors
// multiply: overhang 87.5 % × fin 80 % on the south = 0.7 → 30.
TEST(Ombre11300, TiesGoToEvenAndFactorsMultiply) {
    FattoriProva fattori;
    fattori.Metti(AggettoOrizzontale, 60, 46, 87.5, 87.5, 86.5);
    GeometriaOmbra g;
    g.H = 1, g.H_b = 1; // arctan(1 / 0.5) = 63.4°: the 60° class
    auto r = FattOmbra11300(g, 46, fattori);
    ASSERT_TRUE(r.riuscito()) << r.errore.toStdString();
    EXPECT_EQ((*r.valore)[3][0], 12); // 12.5
    EXPECT_EQ((*r.valore)[3][2], 14); // 13.5
    fattori.Metti(AlettaVerticale, 60, 46, 100, 80, 100);
    g.B = 1, g.B_d = 1;
    r = FattOmbra11300(g, 46, fattori);
    ASSERT_TRUE(r.riuscito()) << r.errore.toStdString();
    EXPECT_EQ((*r.valore)[3][4], 30);
}

// A value the tables lack is named, and nothing is computed; so is a missing latitude.
TEST(Ombre, MissingDataIsReportedNotComputed) {
    FattoriProva fattori;
    fattori.Metti(OstruzioneOrizzonte, 10, 36, 90, 90, 90);
    auto r = FattOmbra11300(Angoli(5), 37, fattori); // 37° needs the 38° values too
    EXPECT_FALSE(r.riuscito());
    // In the user's words: which values are missing, no internal table named.
    EXPECT_TRUE(r.errore.startsWith(QStringLiteral("Manca il fattore di ombreggiamento UNI/TS 11300-1 per: "))) << r.errore.toStdString();
    EXPECT_FALSE(r.errore.contains(QStringLiteral("FOmbra"))) << r.errore.toStdString();
    EXPECT_TRUE(r.errore.contains(QStringLiteral("latitudine 38° N, angolo 10°, mese di gennaio"))) << r.errore.toStdString();
    EXPECT_TRUE(FattOmbra11300(Angoli(5), 36, fattori).riuscito());

    FattoriProva vuota;
    r = FattOmbra11300(Angoli(5), 45, vuota);
    EXPECT_FALSE(r.riuscito());
    EXPECT_TRUE(r.errore.contains(QStringLiteral("I fattori di ombreggiamento della norma UNI/TS 11300-1"))) << r.errore.toStdString();
    EXPECT_TRUE(r.errore.contains(QStringLiteral("si possono inserire a mano"))) << r.errore.toStdString();
    EXPECT_FALSE(r.errore.contains(QStringLiteral("FOmbra"))) << r.errore.toStdString();
    r = FattOmbra11300(Angoli(5), 0, fattori);
    EXPECT_FALSE(r.riuscito());
    EXPECT_TRUE(r.errore.contains(QStringLiteral("latitudine del comune"))) << r.errore.toStdString();

    PolinomiProva polinomi;
    polinomi.Riga(AggettoOrizzontale, 0.2, {-0.5, 0, 0, 0}, "N");
    GeometriaOmbra g;
    g.H = 1, g.H_a = 0.2, g.H_b = 0.5;
    const auto v = FattOmbra10344(g, polinomi); // N has its row, NE not
    EXPECT_FALSE(v.riuscito());
    EXPECT_TRUE(v.errore.contains(QStringLiteral("Mancano i coefficienti di ombreggiamento UNI 10344 per: aggetto orizzontale, "
                                                 "esposizione Nord-Est e Nord-Ovest, classe del rapporto 0.2")))
        << v.errore.toStdString();
    PolinomiProva nessuna;
    const QString manca = FattOmbra10344(g, nessuna).errore;
    EXPECT_TRUE(manca.startsWith(QStringLiteral("I coefficienti di ombreggiamento della norma UNI 10344"))) << manca.toStdString();
    EXPECT_FALSE(manca.contains(QStringLiteral("FOmbra"))) << manca.toStdString();
}

} // namespace
