// The graph series, list rows and summary of a structure are the engine's results of its
// calculation, point by point; the yearly condensate axis and the verdicts by hand.
#include "envelope/GraficiVti.h"

#include "envelope/support/VtiFixture.h"
#include "platform/ui/UiScriptata.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace bv;
using namespace vtitest;

namespace {

class GraficiVtiTest : public ::testing::Test {
protected:
    void SetUp() override {
        v.VtiLoadClima(climaTipo());
        v.VtiRestart(4, 100, 100);
    }
    // The internally insulated wall (plaster 15, insulation 100, concrete 150 mm) with a
    // constant inside humidity of 60 %: condensate forms at the face of the concrete.
    void muroConCondensa(int criterio = 1) {
        muro(v, "T");
        v.VtiSetUmidita(criterio, 0, 60, 0.5, 100, 0.5, 0.02);
        aggiungi(v, {{"I501", 15, 0.7, 10, 1400}, {"L501", 100, 0.04, 1, 30}, {"C501", 150, 1.9, 80, 2400}});
        VtiTreU u{};
        double s = 0, m = 0, p = 0, q = 0;
        ASSERT_TRUE(v.VtiCalcolo(u, s, m, p, q));
    }

    static void punti(const QVector<QPointF>& serie, const std::vector<double>& x, const std::vector<double>& y) {
        ASSERT_EQ(static_cast<std::size_t>(serie.size()), x.size());
        ASSERT_EQ(x.size(), y.size());
        for (std::size_t i = 0; i < x.size(); ++i) {
            EXPECT_EQ(serie[static_cast<qsizetype>(i)].x(), x[i]) << i;
            EXPECT_EQ(serie[static_cast<qsizetype>(i)].y(), y[i]) << i;
        }
    }

    ui::UiScriptata ui;
    modVTI v;
};

TEST_F(GraficiVtiTest, MonthlyTemperatureProfilesAreTheEnginesOverTheLayerBoundaries) {
    muroConCondensa();
    const VtiScale scala = v.VtiScaleGrafici();
    // Boundaries by hand: 20 mm of inside air, the surface, then 15, 115 and 265 mm, the
    // surface again and 20 mm of outside air.
    const std::vector<double> confini{-20, 0, 0, 15, 115, 265, 265, 285};
    ASSERT_EQ(scala.Confini.size(), confini.size());

    const std::vector<SerieVti> tutti = GraficoVtiMensile(v, scala.Confini, TuttiIMesi);
    ASSERT_EQ(tutti.size(), 12u);
    const VtiDatiMensili m = v.VtiGetMensili();
    for (int mese = 0; mese < 12; ++mese) {
        const SerieVti& s = tutti[static_cast<std::size_t>(mese)];
        punti(s.Punti, confini, v.VtiGrafTemp(mese));
        EXPECT_EQ(s.Colore, QColor(0, 255, 0));
        EXPECT_EQ(s.Spessore, 2);
        EXPECT_TRUE(s.Evidenziata);
        // Inside air at 20 °C through the heating season of zone E (October to April),
        // outside air at the month's mean (climaTipo).
        if (mese <= 6) {
            EXPECT_EQ(s.Punti.front().y(), 20.0);
        }
        EXPECT_EQ(s.Punti.front().y(), m.TiMese[static_cast<std::size_t>(mese)]);
        EXPECT_EQ(s.Punti.back().y(), climaTipo().Tmed->at(static_cast<std::size_t>(mese)));
        EXPECT_EQ(s.Punti.back().y(), m.TeMese[static_cast<std::size_t>(mese)]);
    }
    const std::vector<SerieVti> uno = GraficoVtiMensile(v, scala.Confini, 3);
    ASSERT_EQ(uno.size(), 1u);
    punti(uno[0].Punti, confini, v.VtiGrafTemp(3));
    EXPECT_FALSE(uno[0].Evidenziata);
}

TEST_F(GraficiVtiTest, PressureProfilesAndCondensateAreTheEnginesPerPeriod) {
    muroConCondensa();
    const int periodi = v.VtiNumPeriodi();
    ASSERT_GE(periodi, 12);
    const double yMax = 3500;
    const std::vector<SerieVti> tutti = GraficoVtiProfilo(v, TuttiIMesi, yMax);
    ASSERT_EQ(tutti.size(), static_cast<std::size_t>(3 * periodi));
    const std::vector<SerieVti> condensa = GraficoVtiProfilo2(v, TuttiIMesi);
    ASSERT_EQ(condensa.size(), static_cast<std::size_t>(periodi));
    bool zona = false;
    for (int k = 1; k <= periodi; ++k) {
        const VtiProfiloPressione g = v.VtiGrafPress(k);
        const SerieVti& vapore = tutti[static_cast<std::size_t>(3 * k - 3)];
        const SerieVti& saturazione = tutti[static_cast<std::size_t>(3 * k - 2)];
        const SerieVti& zone = tutti[static_cast<std::size_t>(3 * k - 1)];
        punti(vapore.Punti, g.Distanze, g.Pressioni);
        punti(saturazione.Punti, g.Distanze, g.Saturazione);
        // The zones: yMax over a position with condensate, 0 beside it, no point elsewhere.
        const std::size_t n = g.Condensa.size();
        ASSERT_EQ(static_cast<std::size_t>(zone.Punti.size()), n);
        for (std::size_t i = 0; i < n; ++i) {
            const double y = zone.Punti[static_cast<qsizetype>(i)].y();
            EXPECT_EQ(zone.Punti[static_cast<qsizetype>(i)].x(), g.Distanze[i]) << i;
            const bool accanto = (i > 0 && g.Condensa[i - 1] > 0) || (i + 1 < n && g.Condensa[i + 1] > 0);
            if (g.Condensa[i] > 0) EXPECT_EQ(y, yMax) << k << " " << i;
            else if (accanto) EXPECT_EQ(y, 0.0) << k << " " << i;
            else EXPECT_TRUE(std::isnan(y)) << k << " " << i;
        }
        for (double c : g.Condensa) zona = zona || c > 0;
        EXPECT_EQ(vapore.Colore, QColor(0, 0, 255));
        EXPECT_EQ(saturazione.Colore, QColor(255, 0, 0));
        EXPECT_EQ(zone.Colore, QColor(255, 0, 255));
        EXPECT_TRUE(zone.Riempita);
        EXPECT_EQ(zone.Motivo, 1);
        EXPECT_TRUE(vapore.Evidenziata);
        EXPECT_FALSE(saturazione.Evidenziata);
        punti(condensa[static_cast<std::size_t>(k - 1)].Punti, g.Distanze, g.Condensa);
        EXPECT_EQ(condensa[static_cast<std::size_t>(k - 1)].ColoreRiempimento, QColor(255, 255, 0));
    }
    EXPECT_TRUE(zona); // this wall condenses somewhere
    // Inside air: the month's inside vapour pressure, 65 % of saturation at 20 °C.
    const std::vector<SerieVti> ottobre = GraficoVtiProfilo(v, 1, yMax);
    ASSERT_EQ(ottobre.size(), 3u);
    EXPECT_NEAR(ottobre[0].Punti.front().y(), 0.65 * psat(20), 0.5);
    EXPECT_EQ(ottobre[0].Punti.front().x(), -20.0);
    EXPECT_FALSE(ottobre[0].Evidenziata);
}

TEST_F(GraficiVtiTest, YearlyCondensateIsTheMonthlyRecordInGramsPerSquareMetre) {
    muroConCondensa();
    const VtiDatiMensili m = v.VtiGetMensili();
    const std::vector<SerieVti> serie = GraficoVtiCondensa(v);
    ASSERT_EQ(serie.size(), 2u);
    std::vector<double> x, ma, gc;
    for (std::size_t i = 0; i < 12; ++i) {
        x.push_back(static_cast<double>(i + 1));
        ma.push_back(m.MaMese[i] * 1000.0);
        gc.push_back(m.GcMese[i] * 1000.0);
    }
    punti(serie[0].Punti, x, ma);
    punti(serie[1].Punti, x, gc);
    EXPECT_EQ(serie[0].Colore, QColor(255, 0, 0));
    EXPECT_EQ(serie[1].Colore, QColor(0, 128, 0));
    EXPECT_EQ(serie[1].ColoreRiempimento, QColor(0, 255, 0));
    EXPECT_EQ(serie[1].Motivo, 3);
}

TEST(ScalaCondensaAnnua, HundredsAboveTheLargestValuesRoundedHalfToEven) {
    struct Caso {
        double maMax, evapMax;
        std::array<double, 3> attesa;
    };
    const Caso casi[] = {
        {0, 0, {-100, 0, 100}},
        {99.4, 99.4, {-100, 0, 100}},
        {250.4, 100, {-200, 0, 300}},
        // 149.5 rounds to 150 (even), 50.5 to 50 (even), 99.5 to 100.
        {149.5, 50.5, {-100, 0, 200}},
        {99.5, 0, {-100, 0, 200}},
    };
    for (const Caso& c : casi) {
        VtiScale s;
        s.MaMax = c.maMax;
        s.EvapMax = c.evapMax;
        EXPECT_EQ(ScalaCondensaAnnua(s), c.attesa) << c.maMax << " " << c.evapMax;
    }
}

TEST_F(GraficiVtiTest, ListRowsAreTheEnginesRowsWithTheirIcons) {
    muroConCondensa();
    // Periods: the engine's rows, red where the state is "Condensa".
    std::vector<RigaGrafici> righe = RigheCondInt(v);
    ASSERT_EQ(righe.size(), static_cast<std::size_t>(v.VtiNumPeriodi()));
    VtiRiga riga;
    int rossi = 0;
    for (std::size_t i = 0; i < righe.size(); ++i) {
        ASSERT_TRUE(v.VtiCondInt(riga, i == 0));
        EXPECT_EQ(righe[i].Valori.keys(), riga.keys());
        for (const QString& k : riga.keys()) EXPECT_EQ(righe[i].Valori.value(k), riga.value(k)) << qPrintable(k);
        const bool condensa = riga.value("Stato").toString() == "Condensa";
        EXPECT_EQ(righe[i].Icona, condensa ? "Rosso" : "Verde");
        rossi += condensa ? 1 : 0;
    }
    EXPECT_GT(rossi, 0);

    // Positions of the period of largest accumulation.
    const int periodo = v.VtiPeriodoMese(v.VtiGetMensili().MeseMaMax);
    righe = RigheDistCond(v, periodo);
    ASSERT_EQ(righe.size(), v.Posizioni().size());
    for (std::size_t i = 0; i < righe.size(); ++i) {
        ASSERT_TRUE(v.VtiDistCond(periodo, riga, i == 0));
        for (const QString& k : riga.keys()) EXPECT_EQ(righe[i].Valori.value(k), riga.value(k)) << qPrintable(k);
        EXPECT_TRUE(righe[i].Icona.isEmpty());
    }

    // Surface rows, October to April: "Raria" is Null outside the variable air change.
    righe = RigheCondSup(v, 0.5, 0.02);
    ASSERT_EQ(righe.size(), 7u);
    const double fRsiComp = v.VtiGetMensili().FRsiComp;
    for (std::size_t i = 0; i < righe.size(); ++i) {
        ASSERT_TRUE(v.VtiCondSup(riga, i == 0));
        for (const QString& k : riga.keys()) EXPECT_EQ(righe[i].Valori.value(k), riga.value(k)) << qPrintable(k);
        EXPECT_TRUE(righe[i].Valori.value("Raria").isNull());
        EXPECT_EQ(righe[i].Icona, riga.value("fRsi").toDouble() > fRsiComp ? "Rosso" : "Verde");
    }
}

TEST_F(GraficiVtiTest, AirChangeOfTheVariableCriterionIsAPlusBTimesTheOutsideTemperature) {
    muroConCondensa(3);
    const std::vector<RigaGrafici> righe = RigheCondSup(v, 0.5, 0.02);
    ASSERT_EQ(righe.size(), 7u);
    // October: 0.5 + 0.02 x 14 = 0.78; January: 0.5 + 0.02 x 1.5 = 0.53.
    EXPECT_NEAR(righe[0].Valori.value("Raria").toDouble(), 0.78, 1e-12);
    EXPECT_NEAR(righe[3].Valori.value("Raria").toDouble(), 0.53, 1e-12);
}

TEST_F(GraficiVtiTest, SummaryIsTheEnginesWithTheAdmissibleValues) {
    muroConCondensa();
    const VtiDatiMensili m = v.VtiGetMensili();
    ASSERT_GT(m.MaMax, 0);
    const double ma = m.MaMax * 1000.0;
    RiepilogoGrafici r = Riepilogo(v, 80, ma);
    EXPECT_TRUE(r.Calcolata);
    EXPECT_EQ(*r.MaMax, ma);
    EXPECT_EQ(r.InterstizialeOk, std::optional<bool>(true)); // admissible exactly the largest: passes
    EXPECT_EQ(*r.FRsiComp, m.FRsiComp);
    EXPECT_EQ(*r.FRsiMax, m.FRsiMax);
    EXPECT_EQ(r.SuperficieOk, std::optional<bool>(m.FRsiComp >= m.FRsiMax));
    EXPECT_EQ(r.MeseMaMax, modVTI::VtiNomeMese(m.MeseMaMax));
    EXPECT_EQ(r.EvaporazioneCompleta, std::optional<bool>(m.MaMese[11] <= 0));
    EXPECT_EQ(r.SpiegazioneUmidita, "Assenza rischio crescita muffe");
    r = Riepilogo(v, 80, ma - 0.01);
    EXPECT_EQ(r.InterstizialeOk, std::optional<bool>(false));

    const std::pair<double, const char*> spiegazioni[] = {{100, "Nessuna condensa superficiale"},
                                                          {80, "Assenza rischio crescita muffe"},
                                                          {60, "Assenza rischio fenomeni di corrosione"},
                                                          {70, "Definito dall'utente"}};
    for (const auto& [ur, testo] : spiegazioni) EXPECT_EQ(SpiegazioneUmidita(ur), QString::fromUtf8(testo)) << ur;
}

// An engine that has not computed the structure (never, or its last calculation refused)
// gives a summary without values and without verdicts, never two passes.
TEST_F(GraficiVtiTest, SummaryOfAStructureNotComputedHasNoVerdict) {
    modVTI vuoto;
    RiepilogoGrafici r = Riepilogo(vuoto, 80, 500);
    EXPECT_FALSE(r.Calcolata);
    EXPECT_FALSE(r.SuperficieOk.has_value());
    EXPECT_FALSE(r.InterstizialeOk.has_value());
    EXPECT_FALSE(r.EvaporazioneCompleta.has_value());
    EXPECT_FALSE(r.FRsiMax.has_value());
    EXPECT_FALSE(r.MaMax.has_value());
    EXPECT_EQ(r.QammUtente, 500);  // the admissible values stay
    // A calculation refused (no layer) leaves the engine without results too.
    muro(v, "T");
    VtiTreU u{};
    double s = 0, m = 0, p = 0, q = 0;
    ASSERT_FALSE(v.VtiCalcolo(u, s, m, p, q));
    EXPECT_FALSE(Riepilogo(v, 80, 500).SuperficieOk.has_value());
}

// The monthly surface rows of a structure never computed (its factors all 0, as is the
// structure's), and of one whose calculation was refused (no layer): no month is painted a
// pass, nor a fail.
TEST_F(GraficiVtiTest, SurfaceRowsOfAStructureNotComputedHaveNoIcon) {
    modVTI vuoto;
    muro(v, "T");
    VtiTreU u{};
    double s = 0, m = 0, p = 0, q = 0;
    ASSERT_FALSE(v.VtiCalcolo(u, s, m, p, q));
    for (modVTI* motore : {&vuoto, &v}) {
        const std::vector<RigaGrafici> righe = RigheCondSup(*motore, 0.5, 0.02);
        ASSERT_EQ(righe.size(), 7u);
        for (const RigaGrafici& r : righe) {
            EXPECT_TRUE(r.Icona.isEmpty()) << r.Icona.toStdString();
            // The month and no values: never the engine's zeros.
            EXPECT_FALSE(r.Valori.value("Mese").toString().isEmpty());
            for (const char* c : {"Tint", "Test", "Pint", "Pest", "Tamm", "fRsi"})
                EXPECT_EQ(r.Valori.value(c).toString(), "n.d.") << c;
        }
        // The graphs keep their series, in their places, with no point: no line at 0 °C.
        const std::vector<SerieVti> mesi = GraficoVtiMensile(*motore, {-20, 0, 200, 220}, TuttiIMesi);
        EXPECT_EQ(mesi.size(), 12u);
        std::vector<SerieVti> tutte = mesi;
        for (const auto& g : {GraficoVtiMensile(*motore, {-20, 0, 200, 220}, 0), GraficoVtiCondensa(*motore),
                              GraficoVtiProfilo(*motore, TuttiIMesi, 2000), GraficoVtiProfilo2(*motore, TuttiIMesi)})
            tutte.insert(tutte.end(), g.begin(), g.end());
        for (const SerieVti& serie : tutte) EXPECT_TRUE(serie.Punti.isEmpty());
    }
}

} // namespace
