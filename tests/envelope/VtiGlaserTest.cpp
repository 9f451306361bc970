// Interstitial condensation month by month, checked against a reference calculation written
// here on its own: the vapour-pressure line is the lower convex hull (Andrew's monotone chain)
// of the saturation points between forced contact points, the rates are the differences of
// the flows on each side of a plane, and a month is split at the day a plane dries.

#include "envelope/modVTI.h"

#include "envelope/support/VtiFixture.h"
#include "platform/ui/UiScriptata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace bv;
using namespace vtitest;

namespace {

struct StratoRif {
    double mm;
    double lambda;   // ordinary material
    double mu;
    double rAria = 0; // > 0: an unventilated air layer of that resistance
};

struct PeriodoRif {
    int mese;
    double inizio;
    double fine;
    double condensa; // kg/m² in the whole structure at the end
    std::vector<double> perNodo;
};

struct Nodo {
    double sd;
    double r; // thermal resistance from the internal surface (without Rsi)
    int strato; // 0-based layer on the inner side
};

std::vector<PeriodoRif> glaserRiferimento(const std::vector<StratoRif>& strati, double rsi, double rse,
                                          const VtiMesi& ti, const VtiMesi& te, const VtiMesi& piGrezza,
                                          const VtiMesi& peGrezza) {
    std::vector<Nodo> nodi{{0, 0, 0}};
    for (std::size_t k = 0; k < strati.size(); ++k) {
        const StratoRif& s = strati[k];
        double fatto = 0;
        while (fatto < s.mm - 1e-9) {
            const double f = std::min(10.0, s.mm - fatto);
            fatto += f;
            Nodo n = nodi.back();
            n.strato = static_cast<int>(k);
            if (s.rAria > 0) {
                n.sd += 0.01;
                n.r += s.rAria * f / s.mm;
            } else {
                n.sd += f / 1000 * s.mu;
                n.r += f / 1000 / s.lambda;
            }
            nodi.push_back(n);
        }
    }
    const std::size_t n = nodi.size();
    if (n == 0) return {};
    const double rtot = rsi + nodi.back().r + rse;
    std::vector<double> condensa(n, 0.0);
    std::vector<PeriodoRif> periodi;
    for (int m = 0; m < 12; ++m) {
        const auto im = static_cast<std::size_t>(m);
        std::vector<double> ps(n);
        for (std::size_t j = 0; j < n; ++j) ps[j] = psat(ti[im] + (te[im] - ti[im]) * (rsi + nodi[j].r) / rtot);
        const double pInt = std::min({piGrezza[im], ps.front(), psat(ti[im])});
        const double pe = std::min({peGrezza[im], psat(te[im]), ps.back()});
        double inizio = 0;
        for (;;) {
            // Contact points: the two ends and every node that still holds condensate.
            std::vector<std::size_t> vincoli{0};
            for (std::size_t j = 1; j + 1 < n; ++j)
                if (condensa[j] > 0) vincoli.push_back(j);
            vincoli.push_back(n - 1);
            auto valore = [&](std::size_t j) { return j == 0 ? pInt : j == n - 1 ? pe : ps[j]; };
            std::vector<std::size_t> vertici{0};
            for (std::size_t t = 0; t + 1 < vincoli.size(); ++t) {
                std::vector<std::size_t> guscio;
                for (std::size_t j = vincoli[t]; j <= vincoli[t + 1]; ++j) {
                    while (guscio.size() >= 2) {
                        const std::size_t o = guscio[guscio.size() - 2], a = guscio.back();
                        const double cross = (nodi[a].sd - nodi[o].sd) * (valore(j) - valore(o)) -
                                             (valore(a) - valore(o)) * (nodi[j].sd - nodi[o].sd);
                        if (cross > 0) break;
                        guscio.pop_back();
                    }
                    guscio.push_back(j);
                }
                vertici.insert(vertici.end(), guscio.begin() + 1, guscio.end());
            }
            auto pendenza = [&](std::size_t a, std::size_t b) { return (valore(b) - valore(a)) / (nodi[b].sd - nodi[a].sd); };
            std::vector<double> tasso(n, 0.0);
            for (std::size_t t = 1; t + 1 < vertici.size(); ++t) {
                const std::size_t j = vertici[t];
                double g = 1.728e-5 * (pendenza(j, vertici[t + 1]) - pendenza(vertici[t - 1], j));
                if (g < 0 && condensa[j] <= 0) g = 0;
                tasso[j] = g;
            }
            double giorni = 30;
            int piano = -1;
            for (std::size_t j = 0; j < n; ++j)
                if (tasso[j] < 0 && condensa[j] / -tasso[j] < giorni) {
                    giorni = condensa[j] / -tasso[j];
                    piano = static_cast<int>(j);
                }
            const double fine = inizio + giorni >= 30 ? 30 : inizio + giorni;
            if (fine == 30) piano = -1;
            double somma = 0;
            for (std::size_t j = 0; j < n; ++j) {
                condensa[j] += (fine - inizio) * tasso[j];
                if (condensa[j] < 1e-12 || static_cast<int>(j) == piano) condensa[j] = 0;
                somma += condensa[j];
            }
            periodi.push_back({m, inizio, fine, somma, condensa});
            if (piano < 0 || periodi.size() >= 100) break;
            inizio = fine;
        }
    }
    return periodi;
}

class VtiGlaserTest : public ::testing::Test {
protected:
    void SetUp() override {
        v.VtiLoadClima(climaTipo());
        v.VtiRestart(4, 100, 100);
    }

    // Wall in the zone without season limits: Ti = max(Tmed, 20), Te = Tmed, Pe = Pvap,
    // Pi = Psat(Ti) x (RH + 5) / 100.
    std::vector<PeriodoRif> calcolaEConfronta(const std::vector<Strato>& strati, const std::vector<StratoRif>& rif,
                                              double umidita) {
        v.VtiSetStrutt("F", -5, "M", "T", 20, -5, 80, 0, 0, 0, 0.25, 0.04);
        v.VtiSetUmidita(1, 0, umidita, 0, 0, 0, 0);
        aggiungi(v, strati);
        VtiTreU u{};
        double s = 0, m = 0, p = 0;
        qamm = -1;
        EXPECT_TRUE(v.VtiCalcolo(u, s, m, p, qamm));

        const VtiClima c = climaTipo();
        VtiMesi ti{}, pInt{};
        for (std::size_t i = 0; i < 12; ++i) {
            ti[i] = std::max((*c.Tmed)[i], 20.0);
            pInt[i] = psat(ti[i]) * (umidita + 5) / 100;
        }
        const std::vector<PeriodoRif> attesi = glaserRiferimento(rif, 0.25, 0.04, ti, *c.Tmed, pInt, *c.Pvap);
        const std::vector<clsVtiMese>& periodi = v.Periodi();
        EXPECT_EQ(periodi.size(), attesi.size());
        for (std::size_t k = 0; k < std::min(periodi.size(), attesi.size()); ++k) {
            const PeriodoRif& a = attesi[k];
            EXPECT_EQ(periodi[k].Mese, a.mese) << k;
            EXPECT_NEAR(periodi[k].Day_Begin, a.inizio, 1e-3) << k;
            EXPECT_NEAR(periodi[k].Day_End, a.fine, 1e-3) << k;
            EXPECT_NEAR(periodi[k].MaPer, a.condensa, 1e-5 + 1e-5 * a.condensa) << k;
            EXPECT_NEAR(v.VtiCondPer(static_cast<int>(k) + 1), a.condensa * 1000, 1e-2 + 1e-5 * a.condensa * 1000) << k;
        }
        return attesi;
    }

    ui::UiScriptata ui;
    modVTI v;
    double qamm = 0;
};

const std::vector<Strato> muroIsolatoInterno{{"I501", 15, 0.7, 10, 1400}, {"L501", 100, 0.04, 1, 30}, {"C501", 150, 1.9, 80, 2400}};
const std::vector<StratoRif> muroIsolatoInternoRif{{15, 0.7, 10}, {100, 0.04, 1}, {150, 1.9, 80}};

} // namespace

TEST_F(VtiGlaserTest, AccumulationDryingAndSplitMonths) {
    const std::vector<PeriodoRif> attesi = calcolaEConfronta(muroIsolatoInterno, muroIsolatoInternoRif, 45);
    const VtiDatiMensili m = v.VtiGetMensili();

    // The largest accumulation and its month.
    double massimo = 0;
    int mese = 3;
    for (const PeriodoRif& p : attesi)
        if (p.condensa > massimo) {
            massimo = p.condensa;
            mese = p.mese;
        }
    ASSERT_GT(massimo, 0);
    EXPECT_NEAR(m.MaMax, massimo, 1e-6 * massimo);
    EXPECT_EQ(m.MeseMaMax, mese);
    // Condensate forms at the face of the insulation (layer 2): Qamm = 20 x 30 x 100 / 1000 g/m².
    EXPECT_NEAR(qamm, 0.060, 1e-12);
    EXPECT_GT(v.Strati()[1].Condensa, 0);

    // Monthly values: the last period of each month.
    for (int i = 0; i < 12; ++i) {
        double ultimo = 0;
        int numero = 0;
        for (const PeriodoRif& p : attesi)
            if (p.mese == i) {
                ultimo = p.condensa;
                ++numero;
            }
        EXPECT_NEAR(m.MaMese[static_cast<std::size_t>(i)], ultimo, 1e-6 + 1e-6 * ultimo) << i;
        EXPECT_EQ(m.NumPeriodiMese[static_cast<std::size_t>(i)], numero) << i;
    }
    double a, b, c, d, e;
    QString s1, s2;
    EXPECT_EQ(v.VtiDatiCond(a, b, s1, c, s2, d, e), m.MaMese[11] <= 0);

    // At least one month is split where a plane dries; its rows are labelled and measured.
    const auto split = std::find_if(attesi.begin(), attesi.end(), [](const PeriodoRif& p) { return p.fine < 30; });
    ASSERT_NE(split, attesi.end());
    const int k = static_cast<int>(split - attesi.begin()) + 1;
    QString etichetta;
    double primo = 0, ultimo = 0, inizio = 0, fine = 0;
    EXPECT_EQ(v.VtiDatiPeriodo(k, etichetta, primo, ultimo, inizio, fine), split->mese);
    EXPECT_EQ(etichetta, modVTI::VtiNomeMese(split->mese) + " 1");
    EXPECT_NEAR(ultimo, split->fine, 1e-3);
    EXPECT_EQ(v.VtiDatiPeriodo(k + 1, etichetta, primo, ultimo, inizio, fine), split->mese);
    EXPECT_EQ(etichetta, modVTI::VtiNomeMese(split->mese) + " 2");
    EXPECT_NEAR(primo, split->fine, 1e-3);

    VtiRiga riga;
    ASSERT_TRUE(v.VtiCondInt(riga, true));
    for (int i = 1; i < k; ++i) ASSERT_TRUE(v.VtiCondInt(riga, false));
    EXPECT_NEAR(riga.value("Giorni").toDouble(), split->fine - split->inizio, 1e-3);
    EXPECT_EQ(riga.value("Stato").toString(), "Essicazione");
    EXPECT_LT(riga.value("Gc").toDouble(), 0);

    // The plane that dried holds exactly nothing at the end of that period.
    const clsVtiMese& periodo = v.Periodi()[static_cast<std::size_t>(k - 1)];
    const auto asciutto = std::count_if(periodo.PosD.begin(), periodo.PosD.end(), [](const clsVtiPosCond& s) { return s.Condensa == 0; });
    EXPECT_EQ(asciutto, static_cast<long>(periodo.PosD.size()));

    // Position rows: the first period shows no change; later ones the change in g/m².
    int punti = 0;
    for (bool r = true; v.VtiDistCond(1, riga, r); r = false) {
        ++punti;
        EXPECT_EQ(riga.value("Gc").toDouble(), 0.0);
    }
    EXPECT_EQ(punti, static_cast<int>(v.Posizioni().size()));
    const int conCondensa = v.VtiPeriodoMese(m.MeseMaMax);
    ASSERT_GT(conCondensa, 1);
    double somma = 0;
    for (bool r = true; v.VtiDistCond(conCondensa, riga, r); r = false) somma += riga.value("Gc").toDouble();
    EXPECT_NEAR(somma, v.VtiCondPer(conCondensa) - v.VtiCondPer(conCondensa - 1), 1e-6);
}

TEST_F(VtiGlaserTest, AirLayerAndTwoPlanes) {
    // A vapour-open inner part, an unventilated air layer, a tight membrane and a second
    // insulation layer before the outer concrete.
    const std::vector<Strato> strati{{"I501", 15, 0.7, 10, 1400}, {"L501", 60, 0.04, 1, 30}, {"A3", 30, 0, 0, 0},
                                     {"P501", 2, 0.2, 2000, 900}, {"L502", 50, 0.035, 1, 40}, {"C501", 150, 1.9, 80, 2400}};
    const std::vector<StratoRif> rif{{15, 0.7, 10}, {60, 0.04, 1}, {30, 0, 0, 0.18}, {2, 0.2, 2000}, {50, 0.035, 1}, {150, 1.9, 80}};
    calcolaEConfronta(strati, rif, 55);
    EXPECT_GT(v.VtiGetMensili().MaMax, 0);
}

TEST_F(VtiGlaserTest, AdmissibleAmountOfALayerWithoutDensity) {
    std::vector<Strato> strati = muroIsolatoInterno;
    strati[1].rho = 0;
    calcolaEConfronta(strati, muroIsolatoInternoRif, 45);
    EXPECT_EQ(qamm, 0.0);
}

TEST_F(VtiGlaserTest, VentilatedLayerEndsTheVapourCalculation) {
    v.VtiSetStrutt("F", -5, "M", "T", 20, -5, 80, 0, 0, 0, 0.25, 0.04);
    v.VtiSetUmidita(1, 0, 60, 0, 0, 0, 0);
    aggiungi(v, {{"I501", 15, 0.7, 10, 1400}, {"L501", 100, 0.04, 1, 30}, {"A6", 30, 0, 0, 0}, {"C501", 30, 1.9, 80, 2400}});
    VtiTreU u{};
    double s = 0, m = 0, p = 0, q = 0;
    ASSERT_TRUE(v.VtiCalcolo(u, s, m, p, q));
    // Positions: 1 + 2 (plaster) + 10 (insulation) + 3 (air layer) + 3 (concrete).
    ASSERT_EQ(v.Posizioni().size(), 19u);
    EXPECT_EQ(v.VtiGetStruttura().PosizFine, 16);
    const VtiDatiMensili mesi = v.VtiGetMensili();
    for (std::size_t j = 16; j < 19; ++j)
        for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(v.Posizioni()[j].Pressione[i], mesi.PeMese[i]);
    for (const clsVtiMese& per : v.Periodi())
        for (std::size_t j = 15; j < 19; ++j) EXPECT_EQ(per.PosD[j].Condensa, 0.0);
}

TEST_F(VtiGlaserTest, LayerWithoutThicknessIsInert) {
    // A membrane typed with thickness 0 changes nothing: the same results as without it.
    calcolaEConfronta(muroIsolatoInterno, muroIsolatoInternoRif, 45);
    const double maMax = v.VtiGetMensili().MaMax;
    const std::size_t posizioni = v.Posizioni().size();
    std::vector<Strato> conMembrana = muroIsolatoInterno;
    conMembrana.insert(conMembrana.begin() + 2, Strato{"P501", 0, 0.2, 100000, 900});
    calcolaEConfronta(conMembrana, muroIsolatoInternoRif, 45);
    EXPECT_DOUBLE_EQ(v.VtiGetMensili().MaMax, maMax);
    EXPECT_EQ(v.Posizioni().size(), posizioni);
    // Its outer face shows the values of the face it lies on.
    EXPECT_EQ(v.Strati()[2].PresStra, v.Strati()[1].PresStra);
}
