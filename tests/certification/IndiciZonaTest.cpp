// Indices of a zone's certificate, its classes, and the heating thousandths of the zones.
// Every expected number is worked out by hand in the comments.
#include "certification/IndiciZona.h"
#include "certification/LavoroCertificazione.h"
#include "platform/db/Db.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>

using namespace bv;
using namespace bv::certificazione;

namespace {

using Opt = std::optional<double>;

void AttesoIndice(const Opt& valore, const Opt& atteso, const char* nome) {
    SCOPED_TRACE(nome);
    ASSERT_EQ(valore.has_value(), atteso.has_value());
    if (atteso) { EXPECT_NEAR(*valore, *atteso, 1e-9); }
}

struct CasoIndiciZona {
    const char* nome;
    DatiZona zona;
    Opt EPi, EPacs, EPiInvol, RinnI, RinnA, EPeInvol, CO2, EPgl, Riferimento;
    double Rapporto;
};

DatiZona ZonaBase() {
    // Per m2 ("E.1 (1)"), floor area 100 m2, volume 300 m3, central plant, 500 thousandths.
    DatiZona z;
    z.IdZona = 1;
    z.Categ_DPR412 = QStringLiteral("E.1 (1) - Abitazioni civili");
    z.Superf_Pianta_Netta = 100;
    z.Volume_Lordo = 300;
    z.DatiMill = 500;
    z.RiscCentr = 0;
    z.RisQsTot = 72000;
    z.AcsQwTot = 7200;
    z.RisQhTot = 36000;
    z.RafQcTot = 3600;
    z.FontiRinnI = 3600;
    z.FontiRinnA = 1800;
    z.RisCoeffCO2 = 0.2;
    z.AcsCoeffCO2 = 0.25;
    z.PrestEnRagg = 80;
    z.EpiLim = 110;
    return z;
}

} // namespace

TEST(IndiciZonaTest, IndicesFromTheTotalsOfTheRow) {
    std::vector<CasoIndiciZona> casi;
    {
        // 72000 MJ x 0.5 / 3.6 / 100 m2 = 100; 7200 / 360 = 20; 36000 / 360 = 100;
        // 3600 x 0.5 / 360 = 5; 1800 / 360 = 5; 3600 / 360 = 10; CO2 100 x 0.2 + 20 x 0.25 = 25.
        casi.push_back({"per m2, central plant at 500", ZonaBase(), 100, 20, 100, 5, 5, 10, 25, 120, 100, 1});
    }
    {
        // Per m3 ("E.2"): reference 600 m3, ratio 180 / 600 = 0.3; a plant per zone takes the whole
        // plant whatever the stored thousandths: 21600 / 3.6 / 600 = 10; 2160 / 2160 = 1;
        // CO2 10 x 0.2 + 1 x 0.2 = 2.2.
        DatiZona z = ZonaBase();
        z.Categ_DPR412 = QStringLiteral("E.2");
        z.Volume_Lordo = 600;
        z.Superf_Pianta_Netta = 180;
        z.RiscCentr = 1;
        z.DatiMill = 250;
        z.RisQsTot = 21600;
        z.AcsQwTot = 2160;
        z.RisQhTot = 4320;
        z.RafQcTot = 1080;
        z.FontiRinnI = 216;
        z.FontiRinnA = 108;
        z.RisCoeffCO2 = 0.2;
        z.AcsCoeffCO2 = 0.2;
        casi.push_back({"per m3, plants per zone", z, 10, 1, 2, 0.1, 0.05, 0.5, 2.2, 11, 600, 0.3});
    }
    {
        // Per m3 without volume: ratio 1, no reference, every index missing.
        DatiZona z = ZonaBase();
        z.Categ_DPR412 = QStringLiteral("E.2");
        z.Volume_Lordo = 0;
        casi.push_back({"per m3, volume 0", z, {}, {}, {}, {}, {}, {}, {}, {}, {}, 1});
    }
    {
        // The building takes the whole plant: 36000 / 3.6 / 100 = 100.
        DatiZona z = ZonaBase();
        z.IdZona = 0;
        z.DatiMill = 300;
        z.RisQsTot = 36000;
        casi.push_back({"building", z, 100, 20, 100, 10, 5, 10, 25, 120, 100, 1});
    }
    {
        // Central plant without thousandths: the shared indices (and CO2, EPgl) are missing,
        // the zone's own are there.
        DatiZona z = ZonaBase();
        z.DatiMill.reset();
        casi.push_back({"missing thousandths", z, {}, 20, 100, {}, 5, 10, {}, {}, 100, 1});
    }
    {
        DatiZona z = ZonaBase();
        z.DatiMill = 1200;
        casi.push_back({"thousandths over 1000", z, {}, 20, 100, {}, 5, 10, {}, {}, 100, 1});
    }
    {
        // Whether the job has one plant for all zones is unknown: the share is unknown.
        DatiZona z = ZonaBase();
        z.RiscCentr.reset();
        casi.push_back({"plant kind unknown", z, {}, 20, 100, {}, 5, 10, {}, {}, 100, 1});
    }
    {
        // A missing total is a missing index, not 0; a missing CO2 factor a missing CO2.
        DatiZona z = ZonaBase();
        z.AcsQwTot.reset();
        z.RisCoeffCO2.reset();
        casi.push_back({"missing hot-water total", z, 100, {}, 100, 5, 5, 10, {}, {}, 100, 1});
    }
    for (const CasoIndiciZona& c : casi) {
        SCOPED_TRACE(c.nome);
        const IndiciZona r = CalcolaIndiciZona(c.zona);
        AttesoIndice(r.EPi, c.EPi, "EPi");
        AttesoIndice(r.EPacs, c.EPacs, "EPacs");
        AttesoIndice(r.EPiInvol, c.EPiInvol, "EPiInvol");
        AttesoIndice(r.RinnI, c.RinnI, "RinnI");
        AttesoIndice(r.RinnA, c.RinnA, "RinnA");
        AttesoIndice(r.EPeInvol, c.EPeInvol, "EPeInvol");
        AttesoIndice(r.CO2, c.CO2, "CO2");
        AttesoIndice(r.EPgl, c.EPgl, "EPgl");
        AttesoIndice(r.Riferimento, c.Riferimento, "Riferimento");
        EXPECT_NEAR(r.Rapporto, c.Rapporto, 1e-12);
        AttesoIndice(r.PrestEnRagg, c.zona.PrestEnRagg, "PrestEnRagg");
        AttesoIndice(r.EpiLim, c.zona.EpiLim, "EpiLim");
    }
}

TEST(IndiciZonaTest, ClassesOnTheScaleOfTheLimit) {
    // Limit 100, ratio 1: global limits 100 x (0.25, 0.5, 0.75, 1, 1.25, 1.75, 2.5) + (9, 9, 12,
    // 18, 21, 24, 30) = 34, 59, 87, 118, 146, 199, 280. A value equal to a limit is in the next class.
    struct Caso {
        Opt EPgl, EpiLim, EPeInvol;
        double Rapporto;
        std::optional<QString> classe, qualita;
    };
    const Caso casi[] = {
        {20, 100, 5, 1, QStringLiteral("A+"), QStringLiteral("I")},
        {117.9, 100, 10, 1, QStringLiteral("C"), QStringLiteral("II")},
        {118, 100, 10, 1, QStringLiteral("D"), QStringLiteral("II")},      // at the limit of "C"
        {280, 100, 45, 1, QStringLiteral("G"), QStringLiteral("V")},
        // Per m3, ratio 0.5, limit 20: class 4 limit 20 + 18 x 0.5 = 29; 29 -> "D";
        // summer 6 / 0.5 = 12 -> "II".
        {29, 20, 6, 0.5, QStringLiteral("D"), QStringLiteral("II")},
        {{}, 100, 5, 1, {}, QStringLiteral("I")},                           // no global index
        {50, {}, {}, 1, {}, {}},                                            // no limit, no summer index
        {50, 0, 5, 1, {}, QStringLiteral("I")},                             // a limit of 0 is no limit
    };
    for (const Caso& c : casi) {
        IndiciZona i;
        i.EPgl = c.EPgl;
        i.EpiLim = c.EpiLim;
        i.EPeInvol = c.EPeInvol;
        i.Rapporto = c.Rapporto;
        const ClassiZona r = CalcolaClassiZona(i);
        SCOPED_TRACE(c.EPgl ? *c.EPgl : -1);
        EXPECT_EQ(r.classe, c.classe);
        EXPECT_EQ(r.qualita, c.qualita);
        EXPECT_EQ(r.motivo.isEmpty(), c.classe.has_value() && c.qualita.has_value()) << r.motivo.toStdString();
    }
}

TEST(IndiciZonaTest, RoundingToTwoDecimalsTakesHalvesToTheEvenNeighbour) {
    const std::pair<double, double> casi[] = {
        {0.125, 0.12}, {0.135, 0.14}, {333.335, 333.34}, {333.345, 333.34}, {2.675, 2.68},
        {333.3333333, 333.33}, {999.875, 999.88}, {1000, 1000}, {0.004, 0},
    };
    for (const auto& [v, atteso] : casi) EXPECT_DOUBLE_EQ(ArrotondaPari2(v), atteso) << v;
}

class MillesimiZonaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(ApriDatabaseCertificazione(db_, dir_.path(), QStringLiteral(BV_STAGE_DIR "/Master/")).aperto);
    }
    // Zones (id, need, thousandths); the building row is always there with its own values.
    void Zone(const QList<std::tuple<int, QVariant, QVariant>>& zone) {
        ASSERT_EQ(db::EseguiScript(db_, "INSERT INTO Certificato (IdZona, NrZona, RisQhTot, DatiMill) VALUES (0, 0, 5000, 1000);"), QString());
        for (const auto& [id, fabbisogno, mill] : zone)
            ASSERT_EQ(db::EseguiComando(db_, db::Istruzione("INSERT INTO Certificato (IdZona, NrZona, RisQhTot, DatiMill) VALUES (?,?,?,?)",
                                                            {id, id, fabbisogno, mill}), 1),
                      QString());
    }
    QList<QVariant> Millesimi() {
        const auto r = db::LeggiRighe("SELECT DatiMill FROM Certificato ORDER BY IdZona", db_);
        return r.isEmpty() ? QList<QVariant>() : r[0];
    }
    QTemporaryDir dir_;
    db::Database db_;
};

TEST_F(MillesimiZonaTest, SharesByHeatNeedWithTheRemainderToTheLastZone) {
    struct Caso {
        const char* nome;
        QList<std::tuple<int, QVariant, QVariant>> zone;
        long chiesta;
        QList<double> attesi;  // building first
        Opt valore;
    };
    const Caso casi[] = {
        // 100 x 1000 / 300 = 333.333 -> 333.33, twice; the last 1000 - 666.66 = 333.34.
        {"three equal needs", {{1, 100, 0}, {2, 100, 0}, {3, 100, 0}}, 3, {1000, 333.33, 333.33, 333.34}, 333.34},
        // 1 x 1000 / 8000 = 0.125 -> 0.12 (2 is even); 7999 x 1000 / 8000 = 999.875 -> 999.88;
        // 0.12 + 999.88 = 1000, so the last keeps its share.
        {"halves to even", {{1, 1, 0}, {2, 7999, 0}}, 1, {1000, 0.12, 999.88}, 0.12},
        // Needs 1, 1, 1, 1, 1, 1 (1000 / 6 = 166.666... -> 166.67 five times = 833.35;
        // the last 1000 - 833.35 = 166.65).
        {"remainder below the share", {{1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {4, 1, 0}, {5, 1, 0}, {6, 1, 0}}, 6,
         {1000, 166.67, 166.67, 166.67, 166.67, 166.67, 166.65}, 166.65},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_EQ(db::EseguiScript(db_, "DELETE FROM Certificato;"), QString());
        Zone(c.zone);
        const EsitoMillesimi e = SetMill(db_, c.chiesta);
        EXPECT_EQ(e.errore, QString());
        EXPECT_TRUE(e.scritto);
        ASSERT_TRUE(e.valore.has_value());
        EXPECT_NEAR(*e.valore, *c.valore, 1e-9);
        const QList<QVariant> m = Millesimi();
        ASSERT_EQ(m.size(), c.attesi.size());
        for (int i = 0; i < m.size(); ++i) EXPECT_NEAR(m[i].toDouble(), c.attesi[i], 1e-4) << i;
        EXPECT_EQ(DomandaMillesimi(db_), QString());
    }
}

TEST_F(MillesimiZonaTest, NothingIsWrittenWithoutAUsableTotalOrOnAFailedUpdate) {
    struct Caso {
        const char* nome;
        QList<std::tuple<int, QVariant, QVariant>> zone;
        const char* trigger;   // makes an update fail
        const char* errore;    // part of the message ("" none)
    };
    const Caso casi[] = {
        {"no heat need", {{1, 0, 400}, {2, QVariant(0.0), 600}}, "", ""},
        {"a need missing", {{1, 100, 400}, {2, QVariant(), 600}}, "", "fabbisogno termico della zona n. 2"},
        // The second of three updates fails: the first is undone too, and no zone gets a
        // remainder computed from a partial sum.
        {"failed update", {{1, 100, 400}, {2, 100, 300}, {3, 100, 300}},
         "CREATE TRIGGER BloccaMill BEFORE UPDATE OF DatiMill ON Certificato WHEN NEW.IdZona=2 BEGIN SELECT RAISE(ABORT, 'bloccato'); END;",
         "Errore agg.millesimi."},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_EQ(db::EseguiScript(db_, "DROP TRIGGER IF EXISTS BloccaMill; DELETE FROM Certificato;"), QString());
        Zone(c.zone);
        if (*c.trigger) { ASSERT_EQ(db::EseguiScript(db_, QString::fromLatin1(c.trigger)), QString()); }
        const QList<QVariant> prima = Millesimi();
        const EsitoMillesimi e = SetMill(db_, 1);
        EXPECT_FALSE(e.scritto);
        EXPECT_FALSE(e.valore.has_value());
        if (*c.errore) EXPECT_TRUE(e.errore.contains(QString::fromUtf8(c.errore))) << e.errore.toStdString();
        else EXPECT_EQ(e.errore, QString());
        EXPECT_EQ(Millesimi(), prima);
    }
}

TEST_F(MillesimiZonaTest, ClosingQuestionWhenTheSumIsNot1000) {
    struct Caso {
        const char* nome;
        QList<std::tuple<int, QVariant, QVariant>> zone;
        const char* domanda;  // part of the question; "" none
    };
    const Caso casi[] = {
        // 3 x 333.32 = 999.96, which rounds to 1000.0.
        {"999.96", {{1, 1, 333.32}, {2, 1, 333.32}, {3, 1, 333.32}}, ""},
        // 3 x 333.3 = 999.9.
        {"999.9", {{1, 1, 333.3}, {2, 1, 333.3}, {3, 1, 333.3}}, "delle zone (999,9) è diversa da 1000."},
        {"1000.1", {{1, 1, 500}, {2, 1, 500.1}}, "(1000,1)"},
        {"missing", {{1, 1, 1000}, {2, 1, QVariant()}}, "zona n. 2: la somma dei millesimi non è verificabile"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_EQ(db::EseguiScript(db_, "DELETE FROM Certificato;"), QString());
        Zone(c.zone);
        const QString d = DomandaMillesimi(db_);
        if (*c.domanda) {
            EXPECT_TRUE(d.startsWith(QStringLiteral("Attenzione !\n"))) << d.toStdString();
            EXPECT_TRUE(d.contains(QString::fromUtf8(c.domanda))) << d.toStdString();
            EXPECT_TRUE(d.endsWith(QStringLiteral("\nVuoi uscire comunque ?")));
        } else EXPECT_EQ(d, QString());
    }
}
