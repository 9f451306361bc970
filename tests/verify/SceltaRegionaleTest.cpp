// What the regional verification windows store for a plant row (SceltaRegionale) on the
// verification job (tests/common/LavoroVerifiche.h) in a job made from the staged master: the
// record's load and save by parts in one transaction, Null and non-numeric values read as
// missing; and the job's and archives' values those windows read besides.
#include "verify/SceltaRegionale.h"

#include "common/LavoroVuotoTest.h"
#include "platform/db/Dati.h"

#include <gtest/gtest.h>

using namespace bv;

namespace {

class Scelta : public test::LavoroVerificheTest {
protected:
    void Esegui(const QString& sql, const QVariantList& v = {}) {
        ASSERT_EQ(db::EseguiComando(job, db::Istruzione(sql, v), 0), QString()) << sql.toStdString();
    }
    QVariant Valore(const QString& sql) { return db::LeggiValore(job, sql); }
};

TEST_F(Scelta, RoundTripOfAZoneAndOfTheBuilding) {
    // Zone 2 under intervention 6 with the checks 1, 3 and 8 (bits 0, 2, 7: 1 + 4 + 128).
    const SceltaRegionale zona{.IdZona = 2, .NL_Appl = 6, .NL_Abil = 133, .NL_Uso = 30, .Storico = true};
    ASSERT_EQ(SalvaSceltaRegionale(job, zona, SceltaVerifiche | SceltaUso | SceltaStorico), QString());
    EXPECT_EQ(CaricaSceltaRegionale(job, 2), zona);
    EXPECT_EQ(Valore(QStringLiteral("SELECT NL_Uso FROM Zone WHERE ID_ZONA=2")).toInt(), 30);
    // The building's use is the building row's; the zones keep theirs.
    const SceltaRegionale edificio{.IdZona = 0, .NL_Appl = 13, .NL_Abil = 0, .NL_Uso = 1, .Storico = false};
    ASSERT_EQ(SalvaSceltaRegionale(job, edificio, SceltaVerifiche | SceltaUso | SceltaStorico), QString());
    EXPECT_EQ(CaricaSceltaRegionale(job, 0), edificio);
    EXPECT_EQ(Valore(QStringLiteral("SELECT NL_Uso FROM Dati_Edificio")).toInt(), 1);
    EXPECT_EQ(Valore(QStringLiteral("SELECT NL_Uso FROM Zone WHERE ID_ZONA=2")).toInt(), 30);
}

TEST_F(Scelta, OnlyThePartsAWindowEdits) {
    Esegui(QStringLiteral("UPDATE Zone SET NL_Uso=20 WHERE ID_ZONA=1"));
    Esegui(QStringLiteral("UPDATE Dati_Edificio SET Storico=1"));
    // The Lombardia window: intervention and historic centre, never the use.
    SceltaRegionale s{.IdZona = 1, .NL_Appl = 4, .NL_Abil = 7, .NL_Uso = 99, .Storico = false};
    ASSERT_EQ(SalvaSceltaRegionale(job, s, SceltaVerifiche | SceltaStorico), QString());
    EXPECT_EQ(CaricaSceltaRegionale(job, 1), (SceltaRegionale{.IdZona = 1, .NL_Appl = 4, .NL_Abil = 7, .NL_Uso = 20}));
    // The Piemonte window: intervention and use, never the historic centre.
    Esegui(QStringLiteral("UPDATE Dati_Edificio SET Storico=1"));
    s.Storico = false;
    ASSERT_EQ(SalvaSceltaRegionale(job, s, SceltaVerifiche | SceltaUso), QString());
    EXPECT_EQ(CaricaSceltaRegionale(job, 1), (SceltaRegionale{.IdZona = 1, .NL_Appl = 4, .NL_Abil = 7, .NL_Uso = 99, .Storico = true}));
}

TEST_F(Scelta, NullFieldsReadMissingAndSaveBackNull) {
    Esegui(QStringLiteral("UPDATE Rendimenti SET NL_Appl=NULL, NL_Abil=NULL WHERE ID_ZONA=1"));
    Esegui(QStringLiteral("UPDATE Zone SET NL_Uso=NULL WHERE ID_ZONA=1"));
    Esegui(QStringLiteral("UPDATE Dati_Edificio SET Storico=NULL"));
    const SceltaRegionale s = CaricaSceltaRegionale(job, 1);
    EXPECT_EQ(s, (SceltaRegionale{.IdZona = 1}));
    ASSERT_EQ(SalvaSceltaRegionale(job, s, SceltaVerifiche | SceltaUso), QString());
    for (const char* sql : {"SELECT typeof(NL_Appl) FROM Rendimenti WHERE ID_ZONA=1", "SELECT typeof(NL_Abil) FROM Rendimenti WHERE ID_ZONA=1",
                            "SELECT typeof(NL_Uso) FROM Zone WHERE ID_ZONA=1"})
        EXPECT_EQ(Valore(QString::fromLatin1(sql)).toString(), QStringLiteral("null")) << sql;
}

TEST_F(Scelta, StoredValuesAsRead) {
    struct Caso {
        QVariant memorizzato;
        std::optional<int> letto;
    };
    const Caso casi[] = {
        {QVariant(), std::nullopt}, {QStringLiteral("x"), std::nullopt}, {QStringLiteral(""), std::nullopt},
        {QStringLiteral("12"), 12}, {7, 7},                              {0, 0},
    };
    for (const Caso& c : casi) {
        Esegui(QStringLiteral("UPDATE Rendimenti SET NL_Appl=? WHERE ID_ZONA=2"), {c.memorizzato});
        Esegui(QStringLiteral("UPDATE Zone SET NL_Uso=? WHERE ID_ZONA=2"), {c.memorizzato});
        const SceltaRegionale s = CaricaSceltaRegionale(job, 2);
        EXPECT_EQ(s.NL_Appl, c.letto) << c.memorizzato.toString().toStdString();
        EXPECT_EQ(s.NL_Uso, c.letto) << c.memorizzato.toString().toStdString();
    }
}

TEST_F(Scelta, AFailedWriteUndoesTheWholeRecord) {
    // A plant row 7 without its zone row: the use cannot be written, and the intervention
    // written before it is undone with it.
    Esegui(QStringLiteral("INSERT INTO Rendimenti (ID_ZONA, NL_Appl, NL_Abil) VALUES (7, 2, 3)"));
    const SceltaRegionale s{.IdZona = 7, .NL_Appl = 9, .NL_Abil = 1, .NL_Uso = 1, .Storico = true};
    const QString e = SalvaSceltaRegionale(job, s, SceltaVerifiche | SceltaUso | SceltaStorico);
    EXPECT_TRUE(e.startsWith(QStringLiteral("Errore scrittura Zona. ID Zona: 7\r\n"))) << e.toStdString();
    EXPECT_TRUE(e.contains(QStringLiteral("UPDATE Zone SET NL_Uso"))) << e.toStdString();
    EXPECT_EQ(Valore(QStringLiteral("SELECT NL_Appl FROM Rendimenti WHERE ID_ZONA=7")).toInt(), 2);
    EXPECT_EQ(Valore(QStringLiteral("SELECT Storico FROM Dati_Edificio")).toInt(), 0);
    // No plant row at all: the first write fails, in its own words.
    EXPECT_TRUE(SalvaSceltaRegionale(job, {.IdZona = 99, .NL_Appl = 1}, SceltaVerifiche)
                    .startsWith(QStringLiteral("Errore scrittura Verifiche Norme locali. ID Zona: 99\r\n")));
}

TEST_F(Scelta, TheZoneListAndTheHotWater) {
    // Plants per zone: the zones by their number; one plant: the building alone, as zone 0.
    const TabellaRecord zone = ZoneVerificheRegionali(job, false);
    ASSERT_EQ(zone.Righe(), 2);
    EXPECT_EQ(zone.Valore(QStringLiteral("ID_ZONA"), 0).toInt(), 1);
    EXPECT_EQ(zone.Valore(QStringLiteral("DESCRIZIONE"), 1).toString(), QStringLiteral("Uffici"));
    EXPECT_EQ(zone.Valore(QStringLiteral("CATEG_DPR412"), 1).toString(), QStringLiteral("E.2"));
    Esegui(QStringLiteral("UPDATE Dati_Edificio SET Descrizione=NULL"));
    const TabellaRecord edificio = ZoneVerificheRegionali(job, true);
    ASSERT_EQ(edificio.Righe(), 1);
    EXPECT_EQ(edificio.Valore(QStringLiteral("ID_ZONA"), 0).toInt(), 0);
    EXPECT_EQ(edificio.Valore(QStringLiteral("DESCRIZIONE"), 0).toString(), QStringLiteral("Edificio"));
    EXPECT_TRUE(ZoneNelLavoro(job));

    // The zones' hot water: 1000 and 500 MJ a month.
    EXPECT_TRUE(AcquaCaldaNelLavoro(job, false));
    Esegui(QStringLiteral("UPDATE Ris_Zone_CCR SET Qhsan=NULL"));
    EXPECT_FALSE(AcquaCaldaNelLavoro(job, false));
    EXPECT_FALSE(AcquaCaldaNelLavoro(job, true));
}

TEST_F(Scelta, TheArchivesAsShipped) {
    db::Database config, libreria;
    ASSERT_EQ(db::ApriDatabase(config, QStringLiteral(BV_STAGE_DIR "/Archivi/BvCfg410.dat"), true), db::DatabaseAperto);
    ASSERT_EQ(db::ApriDatabase(libreria, QStringLiteral(BV_STAGE_DIR "/Archivi/LibEdi.dat"), true), db::DatabaseAperto);
    // The seven uses of DPR 412/93 art. 3, E.1 to E.7, coded ten times the category's digit.
    const QList<UsoRegionale> usi = UsiEmilia(config);
    ASSERT_EQ(usi.size(), 7);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(usi[i].codice, 10 * (i + 1));
    EXPECT_EQ(usi[1].descrizione, QStringLiteral("Edifici adibiti a uffici e assimilabili (E.2)"));
    EXPECT_EQ(DescrizioneCategoriaDpr412(libreria, QStringLiteral("E.2")), QStringLiteral("Edifici adibiti a uffici e assimilabili"));
    EXPECT_EQ(DescrizioneCategoriaDpr412(libreria, QStringLiteral("X.9")), QString());
}

} // namespace
