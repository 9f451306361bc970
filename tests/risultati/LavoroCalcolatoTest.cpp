// The computed job read from a small job made on the empty-job master: two zones (gross
// volumes 300 and 900 m3), the building's plant row 0 (a 20 kW boiler burning gas oil), the
// zones' own rows (10 and 30 kW) and the separate hot-water generator -1, with the twelve
// monthly rows the recalculation writes.
#include "risultati/LavoroCalcolato.h"

#include "common/LavoroVuoto.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

#include <sqlite3.h>

using namespace bv;
using namespace bv::risultati;
using Codice = metodo::CodiceImpianto;

namespace {

class Lavoro : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::ApriLavoroVuoto(cartella.path(), job));
        for (const char* sql : {
                 "INSERT INTO Zone (ID_ZONA, NR_ZONA, DESCRIZIONE, CATEG_DPR412, VOLUME_LORDO, SUPERF_PIANTA_NETTA) "
                 "VALUES (1, 1, 'Alloggio', 'E.1 (1)', 300, 100)",
                 "INSERT INTO Zone (ID_ZONA, NR_ZONA, DESCRIZIONE, CATEG_DPR412, VOLUME_LORDO, SUPERF_PIANTA_NETTA) "
                 "VALUES (2, 2, 'Negozio', 'E.5', 900, 250)",
                 "UPDATE Rendimenti SET PN=20, GEN_SCELTO=1, GEN_CON_ACS=0, QHSTOT_CCR=12000, QSTOT_CCR=15000 WHERE ID_ZONA=0",
                 "INSERT INTO Rendimenti (ID_ZONA, PN, GEN_SCELTO, GEN_CON_ACS, QHSTOT_CCR) VALUES (1, 10, 1, 1, 3000)",
                 "INSERT INTO Rendimenti (ID_ZONA, PN, GEN_SCELTO, GEN_CON_ACS, QHSTOT_CCR) VALUES (2, 30, 3, 0, 9000)",
                 "INSERT INTO Rendimenti (ID_ZONA, RendConv) VALUES (-1, 85)",
                 "UPDATE Caldaia SET TIPO_COMBU=1 WHERE ID_ZONA=0",
                 "INSERT INTO Caldaia (ID_ZONA, TIPO_COMBU) VALUES (-1, 4)",
                 "INSERT INTO Pompa_Calore (ID_ZONA, ELETTR_CHIMICA, COPE) VALUES (2, 1, 3)",
                 "UPDATE Calcoli SET RENDIMENTI_PER=0, ACS_CENTR=1",
                 // Every month computed: QH 100 x month, hot water 50, the summer need in July
                 // and August (eGiorno 31).
                 "UPDATE Ris_Zone_CCR SET GIORNO=10, QH=100*MESE, Qhsan=50, eGiorno=CASE WHEN MESE IN (7, 8) THEN 31 ELSE 0 END, "
                 "eQh=CASE WHEN MESE IN (7, 8) THEN 200 ELSE 0 END",
             })
            Esegui(sql);
        for (int zona : {1, 2, -1})
            for (int mese = 1; mese <= 12; ++mese)
                Esegui(QStringLiteral("INSERT INTO Ris_Zone_CCR (ID_ZONA, MESE, GIORNO, QH, Qhsan, eGiorno, eQh) VALUES "
                                      "(%1, %2, 10, %3, 50, %4, %5)")
                           .arg(zona)
                           .arg(mese)
                           .arg(zona < 0 ? QStringLiteral("NULL") : QString::number(10 * mese))
                           .arg(mese == 7 || mese == 8 ? 31 : 0)
                           .arg(zona < 0 ? QStringLiteral("NULL") : QString::number(mese == 7 || mese == 8 ? 20 : 0))
                           .toUtf8()
                           .constData());
    }
    void Esegui(const char* sql) {
        ASSERT_EQ(db::EseguiComando(job, db::Istruzione(QString::fromUtf8(sql)), 0), QString()) << sql;
    }
    void Esegui(const QString& sql) { Esegui(sql.toUtf8().constData()); }
    QTemporaryDir cartella;
    db::Database job;
};

int Statements(db::Database& job, const std::function<void()>& lavoro) {
    int n = 0;
    sqlite3_trace_v2(
        job.Connessione(), SQLITE_TRACE_STMT,
        [](unsigned, void* c, void*, void* x) {
            const char* t = static_cast<const char*>(x);
            if (t && t[0] != '-' && sqlite3_strnicmp(t, "SAVEPOINT", 9) != 0 && sqlite3_strnicmp(t, "RELEASE", 7) != 0)
                ++*static_cast<int*>(c);
            return 0;
        },
        &n);
    lavoro();
    sqlite3_trace_v2(job.Connessione(), 0, nullptr, nullptr);
    return n;
}

} // namespace

// A month never computed (a Null need, or no row at all) is missing, never 0; the year over it
// is not known, and the row is partly computed.
TEST_F(Lavoro, AMissingMonthStaysMissing) {
    Esegui("UPDATE Ris_Zone_CCR SET QH=NULL WHERE ID_ZONA=1 AND MESE=3");
    Esegui("DELETE FROM Ris_Zone_CCR WHERE ID_ZONA=2 AND MESE=5");
    const LavoroCalcolato m = LeggiLavoroCalcolato(job);
    EXPECT_EQ(m.errore, QString());
    const Mesi zona1 = m.Riga(1)->Colonna(Mensile::QH);
    EXPECT_FALSE(zona1[2].has_value());
    ASSERT_TRUE(zona1[3].has_value());
    EXPECT_DOUBLE_EQ(*zona1[3], 40);
    EXPECT_FALSE(m.Riga(2)->Colonna(Mensile::QH)[4].has_value());
    EXPECT_FALSE(m.AnnoRiga(1, Servizio::Riscaldamento, Mensile::QH).has_value());
    EXPECT_FALSE(m.FabbisognoRiscaldamento(1).has_value());
    EXPECT_EQ(m.Stato(1, Servizio::Riscaldamento), StatoCalcolo::Parziale);
    // Its hot water is whole: 12 x 50.
    EXPECT_EQ(m.Stato(1, Servizio::AcquaCalda), StatoCalcolo::Calcolato);
    EXPECT_DOUBLE_EQ(m.AnnoRiga(1, Servizio::AcquaCalda, Mensile::Qhsan).value_or(-1), 600);
    // Zone 2 keeps eleven rows, each computed: the sum of 10 x (1 + ... + 12) less May's 50.
    EXPECT_DOUBLE_EQ(m.FabbisognoRiscaldamento(2).value_or(-1), 780 - 50);
    // The building's heating over its zones is not known while zone 1 lacks March.
    EXPECT_FALSE(m.AnnoZone(Servizio::Riscaldamento, [](const MeseCalcolato& x) { return x[Mensile::QH]; }).has_value());
}

// Not computed, partly computed and computed, by service, for a row, the building and a zone
// without monthly rows.
TEST_F(Lavoro, ComputedNotComputedAndPartlyComputed) {
    {
        const LavoroCalcolato m = LeggiLavoroCalcolato(job);
        EXPECT_TRUE(m.RisultatiCalcolati(1));
        EXPECT_TRUE(m.ZonaCalcolata(0, Servizio::Riscaldamento));
        // The separate generator computes no heating: its QH is Null in every month.
        EXPECT_EQ(m.Stato(-1, Servizio::Riscaldamento), StatoCalcolo::NonCalcolato);
        EXPECT_EQ(m.Stato(-1, Servizio::AcquaCalda), StatoCalcolo::Calcolato);
        // A row the job does not hold.
        EXPECT_EQ(m.Stato(7, Servizio::Riscaldamento), StatoCalcolo::NonCalcolato);
        // The summer need: July and August, 2 x 20.
        EXPECT_DOUBLE_EQ(m.FabbisognoEstivo(1).value_or(-1), 40);
        EXPECT_DOUBLE_EQ(m.AnnoZone(Servizio::Riscaldamento, [](const MeseCalcolato& x) { return x[Mensile::QH]; }).value_or(-1),
                         2 * 780);
    }
    Esegui("UPDATE Ris_Zone_CCR SET QH=NULL WHERE ID_ZONA=2");
    Esegui("INSERT INTO Zone (ID_ZONA, NR_ZONA, VOLUME_LORDO) VALUES (3, 3, 100)");
    const LavoroCalcolato m = LeggiLavoroCalcolato(job);
    EXPECT_EQ(m.Stato(2, Servizio::Riscaldamento), StatoCalcolo::NonCalcolato);
    EXPECT_FALSE(m.RisultatiCalcolati(2));
    EXPECT_EQ(m.ZoneSenzaMesi(), std::vector<long>{3});
    // The building's year over its zones: not known while a zone has no month.
    EXPECT_FALSE(m.ZonaCalcolata(0, Servizio::AcquaCalda));
    EXPECT_TRUE(m.ZonaCalcolata(1, Servizio::AcquaCalda));
}

// The code and the plant row of zone 1 under each of the five codes: one plant for the building
// takes row 0 (its 20 kW), a plant per zone the zone's own row (10 kW).
TEST_F(Lavoro, ThePlantRowOfAZoneUnderEachCode) {
    struct Caso {
        const char* calcoli;
        int genConAcs0, genConAcs1;
        Codice codice;
        long riga;
        double pn;
    };
    const Caso casi[] = {
        {"RENDIMENTI_PER=0, ACS_CENTR=1", 1, 0, Codice::RcPiuAc, 0, 20},
        {"RENDIMENTI_PER=0, ACS_CENTR=1", 0, 1, Codice::RcMenoAc, 0, 20},
        {"RENDIMENTI_PER=0, ACS_CENTR=0", 0, 1, Codice::RcMenoAa, 0, 20},
        {"RENDIMENTI_PER=1, ACS_CENTR=1", 0, 1, Codice::RaPiuAa, 1, 10},
        {"RENDIMENTI_PER=1, ACS_CENTR=0", 1, 0, Codice::RaMenoAa, 1, 10},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.calcoli);
        Esegui(QStringLiteral("UPDATE Calcoli SET %1").arg(QString::fromLatin1(c.calcoli)));
        Esegui(QStringLiteral("UPDATE Rendimenti SET GEN_CON_ACS=%1 WHERE ID_ZONA=0").arg(c.genConAcs0));
        Esegui(QStringLiteral("UPDATE Rendimenti SET GEN_CON_ACS=%1 WHERE ID_ZONA=1").arg(c.genConAcs1));
        const LavoroCalcolato m = LeggiLavoroCalcolato(job);
        EXPECT_EQ(m.Codice(1), c.codice);
        EXPECT_EQ(m.RigaImpianto(1), c.riga);
        ASSERT_NE(m.ImpiantoZona(1), nullptr);
        EXPECT_EQ(m.ImpiantoZona(1)->PN, c.pn);
        // The building is always its own row.
        EXPECT_EQ(m.RigaImpianto(0), 0);
    }
}

// Every stored field of a plant row reads by its name in any letter case, and its typed member
// holds the same value; a row read with the others that then takes a field of its own, or a new
// value, changes no other row.
TEST_F(Lavoro, EachPlantRowKeepsItsOwnFields) {
    LavoroCalcolato m = LeggiLavoroCalcolato(job);
    const RigaRendimenti* zona1 = m.Rendimenti(1);
    const RigaRendimenti* zona2 = m.Rendimenti(2);
    ASSERT_TRUE(zona1 && zona2);
    EXPECT_EQ(zona1->Valore(QStringLiteral("qhstot_ccr")).toDouble(), 3000);
    EXPECT_EQ(zona2->Valore(QStringLiteral("QHSTOT_CCR")).toDouble(), 9000);
    EXPECT_EQ(zona2->QHSTOT_CCR, 9000);
    EXPECT_EQ(zona2->GEN_SCELTO, 3);
    EXPECT_TRUE(zona1->Campi().contains(QStringLiteral("ID_ZONA"), Qt::CaseInsensitive));
    EXPECT_FALSE(zona1->Valore(QStringLiteral("NON_ESISTE")).isValid());

    RigaRendimenti copia = *zona1;
    copia.Imposta(QStringLiteral("Aggiunto"), 7);
    copia.Imposta(QStringLiteral("pn"), 11);
    EXPECT_EQ(copia.Valore(QStringLiteral("AGGIUNTO")).toInt(), 7);
    EXPECT_EQ(copia.PN, 11);
    EXPECT_EQ(copia.Campi().size(), zona1->Campi().size() + 1);
    EXPECT_FALSE(zona1->Valore(QStringLiteral("Aggiunto")).isValid());
    EXPECT_FALSE(zona2->Valore(QStringLiteral("Aggiunto")).isValid());
    EXPECT_EQ(zona1->PN, 10);
    EXPECT_EQ(zona1->Valore(QStringLiteral("PN")).toDouble(), 10);
}

// A zone's thousandths of the building plant: typed ones stand (out of 0-1000: missing);
// untyped, its heating need's share (3000 of 12000 MJ: 250), by gross volume when the building
// needs none (300 of 1200 m3: 250); the only zone, the building and a zone of a plant per zone
// take 1000.
TEST_F(Lavoro, TheThousandths) {
    struct Caso {
        const char* sql;
        long zona;
        std::optional<double> valore;
        OrigineMillesimi origine;
    };
    const Caso casi[] = {
        {"UPDATE Rendimenti SET DatiMill=400 WHERE ID_ZONA=1", 1, 400, OrigineMillesimi::Digitati},
        {"UPDATE Rendimenti SET DatiMill=1200 WHERE ID_ZONA=1", 1, std::nullopt, OrigineMillesimi::Digitati},
        {"UPDATE Rendimenti SET DatiMill=NULL", 1, 250, OrigineMillesimi::Calcolati},
        {"UPDATE Rendimenti SET DatiMill=NULL", 2, 750, OrigineMillesimi::Calcolati},
        {"UPDATE Rendimenti SET QHSTOT_CCR=0 WHERE ID_ZONA=0", 1, 250, OrigineMillesimi::Calcolati},
        {"UPDATE Rendimenti SET QHSTOT_CCR=NULL WHERE ID_ZONA=1", 1, std::nullopt, OrigineMillesimi::Calcolati},
        {"UPDATE Rendimenti SET QHSTOT_CCR=3000", 0, 1000, OrigineMillesimi::Intera},
        {"DELETE FROM Zone WHERE ID_ZONA=2", 1, 1000, OrigineMillesimi::Intera},
        {"UPDATE Calcoli SET RENDIMENTI_PER=1", 1, 1000, OrigineMillesimi::Intera},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.sql);
        Esegui(c.sql);
        const LavoroCalcolato letto = LeggiLavoroCalcolato(job);
        const MillesimiRiscaldamento r = letto.Millesimi(c.zona);
        EXPECT_EQ(r.origine, c.origine);
        EXPECT_EQ(r.valore.has_value(), c.valore.has_value());
        if (r.valore && c.valore) {
            EXPECT_DOUBLE_EQ(*r.valore, *c.valore);
        }
        // Decided for every zone at once, the same.
        if (c.zona > 0) {
            const std::map<long, MillesimiRiscaldamento> tutti = letto.TuttiMillesimi();
            ASSERT_EQ(tutti.count(c.zona), 1u);
            const MillesimiRiscaldamento& t = tutti.at(c.zona);
            EXPECT_EQ(t.origine, c.origine);
            EXPECT_EQ(t.valore.has_value(), c.valore.has_value());
            if (t.valore && c.valore) {
                EXPECT_DOUBLE_EQ(*t.valore, *c.valore);
            }
        }
    }
    // A value typed in a window and not saved yet stands in for the stored one.
    const LavoroCalcolato m = LeggiLavoroCalcolato(job);
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=0");
    const LavoroCalcolato n = LeggiLavoroCalcolato(job);
    EXPECT_EQ(n.Millesimi(1, 125.0).valore, 125.0);
    EXPECT_EQ(n.Millesimi(1, 125.0).origine, OrigineMillesimi::Digitati);
    EXPECT_EQ(m.Millesimi(1, 125.0).valore, 1000.0);
}

// The generators' fuels: the boiler's gas oil, the separate generator's LPG, the electric heat
// pump's electricity; the hot water's by the code (row 0's boiler with "Rc+Ac", the separate
// generator's with "Rc-Ac"); the heating values of the library as shipped (gas oil 42.3 MJ/kg,
// D.Lgs. 115/2008 Allegato I) and electricity's 3.6 MJ/kWh.
TEST_F(Lavoro, FuelsAndTheirHeatingValues) {
    db::Database libreria;
    ASSERT_EQ(db::ApriDatabase(libreria, QStringLiteral(BV_STAGE_DIR "/Archivi/LibEdi.dat"), true), db::DatabaseAperto);
    LavoroCalcolato m = LeggiLavoroCalcolato(job, &libreria);
    EXPECT_EQ(m.CombustibileRiscaldamento(0), 1);
    EXPECT_EQ(m.CombustibileRiscaldamento(2), CombElettrico);
    EXPECT_EQ(m.CombustibileGeneratore(1, -1), 4);
    EXPECT_EQ(m.CombustibileAcs(1), 4);  // "Rc-Ac"
    ASSERT_TRUE(m.PotereCalorifico(1).has_value());
    EXPECT_NEAR(*m.PotereCalorifico(1), 42.3, 1e-5);
    EXPECT_DOUBLE_EQ(m.PotereCalorifico(CombElettrico).value_or(0), 3.6);
    EXPECT_FALSE(m.PotereCalorifico(9).has_value());
    Esegui("UPDATE Rendimenti SET GEN_CON_ACS=1 WHERE ID_ZONA=0");
    m = LeggiLavoroCalcolato(job);
    EXPECT_EQ(m.CombustibileAcs(1), 1);  // "Rc+Ac"
    // Without the library no fuel's heating value is known but electricity's.
    EXPECT_FALSE(m.PotereCalorifico(1).has_value());
}

// The model is read in one pass: the same handful of statements (one a table) for 2 zones as for 40.
TEST_F(Lavoro, ReadInOnePassWhateverTheZones) {
    LeggiLavoroCalcolato(job);  // the catalogue of the tables read once
    const int due = Statements(job, [&] { LeggiLavoroCalcolato(job); });
    for (int zona = 3; zona <= 40; ++zona) {
        Esegui(QStringLiteral("INSERT INTO Zone (ID_ZONA, NR_ZONA, VOLUME_LORDO) VALUES (%1, %1, 100)").arg(zona));
        Esegui(QStringLiteral("INSERT INTO Rendimenti (ID_ZONA) VALUES (%1)").arg(zona));
        for (int mese = 1; mese <= 12; ++mese)
            Esegui(QStringLiteral("INSERT INTO Ris_Zone_CCR (ID_ZONA, MESE, QH) VALUES (%1, %2, 1)").arg(zona).arg(mese));
    }
    int quaranta = 0;
    std::size_t righe = 0;
    quaranta = Statements(job, [&] { righe = LeggiLavoroCalcolato(job).righe.size(); });
    EXPECT_EQ(righe, std::size_t{42});  // 0, -1 and the 40 zones
    EXPECT_EQ(quaranta, due);
    EXPECT_LE(due, 10);
}

// A caller holding the rows in memory fills the model itself: the same decisions.
TEST(LavoroCalcolatoInMemoria, TheSameDecisionsFromRowsInMemory) {
    LavoroCalcolato m;
    m.rendimentiPer = 0;
    m.acsCentr = 0;
    for (long id : {1L, 2L}) {
        ZonaLavoro z;
        z.id = id;
        z.volumeLordo = id == 1 ? 100.0 : 300.0;
        m.zone.push_back(z);
    }
    for (long id : {0L, 1L, 2L}) {
        RigaCalcolata& r = m.righe[id];
        r.id = id;
        r.impianto.emplace().QHSTOT_CCR = 0.0;
        for (int mese = 1; mese <= 12; ++mese) {
            MeseCalcolato x;
            x.mese = mese;
            x[Mensile::QH] = 0.0;
            x[Mensile::Qhsan] = 10.0 * static_cast<double>(id);
            r.mesi.push_back(x);
        }
    }
    EXPECT_EQ(m.Codice(2), Codice::RcMenoAa);
    EXPECT_EQ(m.RigaImpianto(2), 0);
    // No heating need in the building: the share by gross volume, 300 of 400 m3.
    EXPECT_DOUBLE_EQ(m.Millesimi(2).valore.value_or(-1), 750);
    const std::map<long, MillesimiRiscaldamento> tutti = m.TuttiMillesimi();
    ASSERT_EQ(tutti.size(), 2u);
    EXPECT_DOUBLE_EQ(tutti.at(1).valore.value_or(-1), 250);
    EXPECT_DOUBLE_EQ(tutti.at(2).valore.value_or(-1), 750);
    EXPECT_DOUBLE_EQ(m.AnnoRiga(2, Servizio::AcquaCalda, Mensile::Qhsan).value_or(-1), 240);
    EXPECT_TRUE(m.ZonaCalcolata(0, Servizio::AcquaCalda));
}
