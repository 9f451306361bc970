// The link of the certification program with the building job: the import at every opening
// (first and later openings), the generators and fuels of a certificate row, and the
// write-back of the shared fields at closing. The building job is the empty-job master as the
// install ships it, with a few rows written as the building program writes them.
#include "certification/Combustibili470.h"
#include "certification/Generatori.h"
#include "certification/IndiciZona.h"
#include "certification/ImportazioneBv410.h"
#include "certification/LavoroCertificazione.h"
#include "certification/MisurePlausibili.h"
#include "certification/RitornoBv410.h"
#include "common/ArchivioSolaLettura.h"
#include "common/DiscoPiccolo.h"
#include "common/LavoroVerifiche.h"
#include "common/LavoroVuoto.h"
#include "common/QtPrint.h"
#include "platform/db/Db.h"
#include "platform/ui/UiScriptata.h"
#include "risultati/LavoroCalcolato.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <sys/stat.h>

using namespace bv;
using namespace bv::certificazione;

namespace {

// The building job of the import: general data, the building's plant (a traditional boiler of
// 24000 W on methane, hot water from it), three zones of which the third has no plant row,
// monthly results of zone 1, two professionals.
const char* const kLavoroEdificio = R"(
UPDATE Calcoli SET EDIFICIO_DESCR='Casa Rossi', INDIRIZZO='Via Po 1', Studio='Studio Bianchi', IndStudio=NULL, Norma=1,
  EnergiaAmm=1, TrasmitAmm=2, RENDIMENTI_PER=0, TEMP_OUT_ADOTTATA=-8, AbilMill=1, ACS_CENTR=0;
UPDATE Dati_Comune SET Comune='Torino', Zona_Climatica='E', Gradi_Giorno=2100;
UPDATE Dati_Edificio SET CATEG_DPR412='E.1 (1) - Abitazioni civili', Descrizione='Edificio A', VOLUME_LORDO=1000,
  SUPERF_EST_LORDA=200, SUPERF_PIANTA_NETTA=300;
UPDATE Rendimenti SET GEN_SCELTO=1, GEN_CON_ACS=1, ETAU_100_CAL=92, DatiMill=1000, DatiAnnoC='1968', NL_PrestRagg=0,
  NL_CR_TipoEd='Condominio', DatiCert='Certificato 2009' WHERE ID_ZONA=0;
UPDATE Caldaia SET PNF_CA=24000, TIPO_COMBU=3, TipoCalc=0 WHERE ID_ZONA=0;
INSERT INTO Zone (ID_ZONA, NR_ZONA, DESCRIZIONE, CATEG_DPR412, VOLUME_LORDO, SUP_EST_LORDA_PR, SUPERF_PIANTA_NETTA) VALUES
  (1, 1, 'Alloggio 1', 'E.1 (2) - Collegi', 600, 540, 200),
  (2, 2, 'Alloggio 2', 'E.1 (1) - Abitazioni civili', 0, 0, 100),
  (3, 3, 'Negozio', 'E.5', 400, 200, 80);
INSERT INTO Rendimenti (ID_ZONA, DatiMill, DatiAnnoC, NL_PrestRagg, NL_CR_TipoEd, DatiCert, DatiStraord, ImpStraord, Metodologia_Uni,
  DatiRich) VALUES
  (1, 600, '1970', 50, 'Isolato', 'Attestato 2008', 'Tetto rifatto', 'Caldaia nuova', 'UNI/TS 11300',
   'Condominio Via Po numero uno, amministratore Rossi'),
  (2, 400, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO Ris_Zone_CCR (ID_ZONA, MESE, GIORNO, TEMPERATURA, QH, eQh) VALUES (1, 1, 31, 5, 1000, 10), (1, 2, 28, 8, 800, 20);
INSERT INTO RT_Profess (TipoProf, Cognome, Nome) VALUES ('RT_PrgIso', 'Verdi', 'Anna'), ('CR_Certif', 'Neri', 'Luca');
)";

class CollegamentoBv410Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // A working folder whose path has an apostrophe.
        cartella_ = dir_.filePath("E01 D'Amico");
        ASSERT_TRUE(QDir().mkpath(cartella_));
        ASSERT_TRUE(test::ApriLavoroVuoto(cartella_, job_));
    }

    void Edificio(const QString& sql) { ASSERT_EQ(db::EseguiScript(job_, sql), QString()); }
    void Certificazione(const QString& sql) { ASSERT_EQ(db::EseguiScript(cert_, sql), QString()); }

    // The opening: the certification database of the folder (made from the staged master
    // when missing) and the import.
    QString Apri() {
        const EsitoDatabase e = ApriDatabaseCertificazione(cert_, cartella_, QStringLiteral(BV_STAGE_DIR "/Master/"));
        if (!e.aperto) return e.messaggio;
        ImportazioneBv410 importazione(dir_.path(), QStringLiteral(BV_STAGE_DIR "/Master/"));
        const QString esito = importazione.Importa(cert_, cartella_, e.nuovo);
        dati_ = importazione.Dati();
        return esito;
    }
    QString Scrivi() { return RitornoBv410().Scrivi(cert_, cartella_); }

    QVariant C(const QString& sql) { return db::LeggiValore(cert_, sql); }
    QVariant E(const QString& sql) { return db::LeggiValore(job_, sql); }

    QTemporaryDir dir_;
    QString cartella_;
    db::Database job_;
    db::Database cert_;
    DatiLavoro dati_;
};

// One expected value of the certification database: a query and its value (Null: an invalid
// QVariant; numbers compared to 1e-4).
struct Atteso {
    const char* sql;
    QVariant valore;
};

void ControllaValori(db::Database& db, const std::vector<Atteso>& attesi) {
    for (const Atteso& a : attesi) {
        const QVariant v = db::LeggiValore(db, QString::fromUtf8(a.sql));
        SCOPED_TRACE(a.sql);
        if (a.valore.isNull()) {
            EXPECT_TRUE(v.isNull()) << v.toString().toStdString();
        } else if (a.valore.typeId() == QMetaType::Double || a.valore.typeId() == QMetaType::Int) {
            bool ok = false;
            EXPECT_NEAR(v.toDouble(&ok), a.valore.toDouble(), 1e-4);
            EXPECT_TRUE(ok) << v.toString().toStdString();
        } else {
            EXPECT_EQ(v.toString(), a.valore.toString());
        }
    }
}

TEST_F(CollegamentoBv410Test, FirstOpeningMakesTheBuildingRowAndOneRowPerZoneWithAPlantRow) {
    Edificio(kLavoroEdificio);
    ASSERT_EQ(Apri(), QString());
    const QVariant nullo;
    // The building: S/V = 200 / 1000 = 0.2 at 2100 degree days, per m2 (E.1 (1)): the 2010
    // limit of DLgs 311/2006 Allegato C table 1.3 is 34 kWh/m2 exactly. Zone 1: 540 / 600 = 0.9,
    // per m2 (E.1 (2)): 88. Zone 1's degree days: 31 x (20 - 5) + 28 x (20 - 8) = 465 + 336 = 801.
    // Boiler 24000 W = 24 kW; methane's factor in the fuel table 0.201 kg/kWh.
    ControllaValori(cert_, {
        {"SELECT EdifL FROM Lavoro", "Casa Rossi"},
        {"SELECT StudioL FROM Lavoro", "Studio Bianchi"},
        {"SELECT StudIndL FROM Lavoro", nullo},
        {"SELECT ComuneL FROM Lavoro", "Torino"},
        {"SELECT EnergiaAmmL FROM Lavoro", 2},  // the transmittance stage, as the job page reads it
        {"SELECT TrasmitAmmL FROM Lavoro", 1},
        {"SELECT GradiGiornoL FROM Lavoro", 2100},
        {"SELECT TempOutAdottL FROM Lavoro", -8},
        {"SELECT AbilMill FROM Lavoro", 1},
        {"SELECT TipoDoc FROM Lavoro", 2},
        {"SELECT CertDich FROM Lavoro", nullo},  // the archive folder has no declaration text
        {"SELECT COUNT(*) FROM Certificato", 3},
        {"SELECT NrZona FROM Certificato WHERE IdZona=0", 0},
        {"SELECT Descrizione FROM Certificato WHERE IdZona=0", "Edificio A"},
        {"SELECT Categ_DPR412 FROM Certificato WHERE IdZona=0", "E.1 (1)"},
        {"SELECT EpiLim FROM Certificato WHERE IdZona=0", 34.0},
        {"SELECT DatiMill FROM Certificato WHERE IdZona=0", 1000},
        {"SELECT DatiAnnoC FROM Certificato WHERE IdZona=0", "1968"},
        {"SELECT DatiCert FROM Certificato WHERE IdZona=0", "Certificato 2009"},
        {"SELECT GradiGiornoUni FROM Certificato WHERE IdZona=0", nullo},  // no monthly results
        {"SELECT RisTipo FROM Certificato WHERE IdZona=0", "Caldaia tradizionale"},
        {"SELECT RisRend FROM Certificato WHERE IdZona=0", 92},
        {"SELECT RisPotNom FROM Certificato WHERE IdZona=0", 24},
        {"SELECT RisCombustibile FROM Certificato WHERE IdZona=0", "Metano"},
        {"SELECT RisCoeffCO2 FROM Certificato WHERE IdZona=0", 0.201},
        {"SELECT RisPresente FROM Certificato WHERE IdZona=0", 1},
        {"SELECT TipoImpAcs FROM Certificato WHERE IdZona=0", "Rc+Ac"},
        {"SELECT AcsPotNom FROM Certificato WHERE IdZona=0", 24},
        {"SELECT AcsCombustibile FROM Certificato WHERE IdZona=0", "Metano"},
        {"SELECT NrZona FROM Certificato WHERE IdZona=1", 1},
        {"SELECT Categ_DPR412 FROM Certificato WHERE IdZona=1", "E.1 (2) - Collegi"},
        {"SELECT Superf_Est_Lorda FROM Certificato WHERE IdZona=1", 540},
        {"SELECT EpiLim FROM Certificato WHERE IdZona=1", 88.0},
        {"SELECT GradiGiornoUni FROM Certificato WHERE IdZona=1", 801},
        {"SELECT RisQhTot FROM Certificato WHERE IdZona=1", 1800},
        {"SELECT RafQcTot FROM Certificato WHERE IdZona=1", nullo},  // no summer day among the results
        {"SELECT DatiMill FROM Certificato WHERE IdZona=1", 600},
        {"SELECT DatiAnnoC FROM Certificato WHERE IdZona=1", "1970"},
        {"SELECT PrestEnRagg FROM Certificato WHERE IdZona=1", 50},
        {"SELECT DatiCert FROM Certificato WHERE IdZona=1", "Attestato 2008"},
        {"SELECT ImpStraord FROM Certificato WHERE IdZona=1", "Tetto rifatto"},  // crosswise
        {"SELECT DatiStraord FROM Certificato WHERE IdZona=1", "Caldaia nuova"},
        {"SELECT RichDati FROM Certificato WHERE IdZona=1", "Condominio Via Po numero uno, "},  // 30 characters
        {"SELECT Metodologia_Uni FROM Certificato WHERE IdZona=1", "UNI/TS 11300"},
        {"SELECT RisPotNom FROM Certificato WHERE IdZona=1", 24},  // the building's plant
        {"SELECT EpiLim FROM Certificato WHERE IdZona=2", nullo},  // no volume: not computed
        {"SELECT DatiAnnoC FROM Certificato WHERE IdZona=2", nullo},
        {"SELECT COUNT(*) FROM Certificato WHERE IdZona=3", 0},  // no plant row
        {"SELECT Cognome FROM RT_Profess WHERE TipoProf='RT_PrgIso'", "Verdi"},
        {"SELECT Cognome FROM RT_Profess WHERE TipoProf='CR_Certif'", "Neri"},
    });
    EXPECT_EQ(dati_.NZone, 3);
    EXPECT_EQ(dati_.EdifL, "Casa Rossi");
    EXPECT_FALSE(dati_.TempOutAdottL == std::nullopt);
    EXPECT_EQ(dati_.GradiGiornoL, 2100);
}

// A new building job as the building program makes it: the building's twelve monthly rows
// without any result (no summer day, needs Null or the column default 0), no plant described,
// no zones, the plant division switch never set, the building named in the field "Edificio".
// Nothing uncomputed is imported as a value: no summer need, no renewable energy, no service
// or generator; the plant division is the building program's (one plant for the building).
TEST_F(CollegamentoBv410Test, ANewBuildingJobImportsNoValueNobodyComputed) {
    Edificio("UPDATE Calcoli SET EDIFICIO_DESCR='Villa Serena';");
    ASSERT_EQ(Apri(), QString());
    const QVariant nullo;
    ControllaValori(cert_, {
        {"SELECT Descrizione FROM Certificato WHERE IdZona=0", "Villa Serena"},
        {"SELECT RafQcTot FROM Certificato WHERE IdZona=0", nullo},
        {"SELECT RisQhTot FROM Certificato WHERE IdZona=0", nullo},
        {"SELECT FontiRinnI FROM Certificato WHERE IdZona=0", nullo},
        {"SELECT FontiRinnA FROM Certificato WHERE IdZona=0", nullo},
        {"SELECT RisPresente FROM Certificato WHERE IdZona=0", nullo},
        {"SELECT RisTipo FROM Certificato WHERE IdZona=0", nullo},
        {"SELECT AcsPresente FROM Certificato WHERE IdZona=0", nullo},
        {"SELECT AcsTipo FROM Certificato WHERE IdZona=0", nullo},
        {"SELECT RiscCentrL FROM Lavoro", 0},
    });
    EXPECT_EQ(dati_.RiscCentrL, 0);
}

// The summer need is the building program's: eQh over the summer days only (eGIORNO > 0).
// Zone 1: January 31 heating days (eQh 5, no summer day), July 31 summer days with eQh 400,
// August 20 with 250: 400 + 250 = 650 MJ. The renewable parts follow the results: the
// plant's results are there and it has no renewable generator, so 0 is what was computed.
TEST_F(CollegamentoBv410Test, SummerNeedIsTakenOverTheSummerDaysOnly) {
    Edificio(kLavoroEdificio);
    Edificio("DELETE FROM Ris_Zone_CCR WHERE ID_ZONA=1;"
             "INSERT INTO Ris_Zone_CCR (ID_ZONA, MESE, GIORNO, TEMPERATURA, QH, eQh, eGIORNO) VALUES "
             "(1, 1, 31, 5, 1000, 5, 0), (1, 7, 0, 24, 0, 400, 31), (1, 8, 0, 23, 0, 250, 20);"
             "UPDATE Ris_Zone_CCR SET QH=0 WHERE ID_ZONA=0;");
    ASSERT_EQ(Apri(), QString());
    ControllaValori(cert_, {
        {"SELECT RafQcTot FROM Certificato WHERE IdZona=1", 650},
        {"SELECT RafQcTot FROM Certificato WHERE IdZona=0", QVariant()},  // the building's row: summer never computed
        {"SELECT FontiRinnI FROM Certificato WHERE IdZona=0", 0},
        {"SELECT Descrizione FROM Certificato WHERE IdZona=0", "Edificio A"},  // its own description first
    });
    // A summer month's negative need is refused and named, although the year sums above 0
    // (400 - 250); a negative need of a month without summer days is none of the summer's.
    Edificio("UPDATE Ris_Zone_CCR SET eQh=-250 WHERE ID_ZONA=1 AND MESE=8;"
             "UPDATE Ris_Zone_CCR SET eQh=-5 WHERE ID_ZONA=1 AND MESE=1;");
    cert_.Chiudi();
    ui::UiScriptata ui;
    ASSERT_EQ(Apri(), QString());
    const QString mostrati = ui.messaggi().join('|');
    EXPECT_EQ(mostrati.count(QString::fromUtf8("Zona 1, RafQcTot: n.d. (valore negativo, non ammesso: eQh del mese 8 della zona "
                                               "con ID 1 = -250)")),
              1)
        << mostrati.toStdString();
    ControllaValori(cert_, {{"SELECT RafQcTot FROM Certificato WHERE IdZona=1", QVariant()}});
}

// The plant's heating energy and renewable part of every row: with one plant for the building
// (read once for the whole import) every row has the building's, QSTOT_CCR 50000 and its
// QpRinn 30 + 20 = 50; with a plant per zone each row its own plant's: zone 1 11000 and
// 3 + 4 = 7, zone 2 22000 and no renewable part (no monthly results), the building 50000 and 50.
TEST_F(CollegamentoBv410Test, EveryRowHasItsOwnPlantsEnergyWhetherThePlantIsTheBuildingsOrTheZones) {
    Edificio(kLavoroEdificio);
    Edificio("UPDATE Rendimenti SET QSTOT_CCR=50000, GEN_CON_QP_RIN=1 WHERE ID_ZONA=0;"
             "UPDATE Rendimenti SET QSTOT_CCR=11000, GEN_CON_QP_RIN=1, GEN_CON_ACS=1 WHERE ID_ZONA=1;"
             "UPDATE Rendimenti SET QSTOT_CCR=22000, GEN_CON_QP_RIN=1, GEN_CON_ACS=1 WHERE ID_ZONA=2;"
             "UPDATE Ris_Zone_CCR SET QH=0, QpRinn=CASE MESE WHEN 1 THEN 30 WHEN 2 THEN 20 ELSE 0 END WHERE ID_ZONA=0;"
             "UPDATE Ris_Zone_CCR SET QpRinn=CASE MESE WHEN 1 THEN 3 ELSE 4 END WHERE ID_ZONA=1;");
    struct Caso {
        int rendimentiPer;
        std::vector<Atteso> attesi;
    };
    const QVariant nullo;
    const Caso casi[] = {
        {0,
         {{"SELECT RisQsTot FROM Certificato WHERE IdZona=0", 50000},
          {"SELECT RisQsTot FROM Certificato WHERE IdZona=1", 50000},
          {"SELECT RisQsTot FROM Certificato WHERE IdZona=2", 50000},
          {"SELECT FontiRinnI FROM Certificato WHERE IdZona=0", 50},
          {"SELECT FontiRinnI FROM Certificato WHERE IdZona=1", 50},
          {"SELECT FontiRinnI FROM Certificato WHERE IdZona=2", 50}}},
        {1,
         {{"SELECT RisQsTot FROM Certificato WHERE IdZona=0", 50000},
          {"SELECT RisQsTot FROM Certificato WHERE IdZona=1", 11000},
          {"SELECT RisQsTot FROM Certificato WHERE IdZona=2", 22000},
          {"SELECT FontiRinnI FROM Certificato WHERE IdZona=0", 50},
          {"SELECT FontiRinnI FROM Certificato WHERE IdZona=1", 7},
          {"SELECT FontiRinnI FROM Certificato WHERE IdZona=2", nullo}}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.rendimentiPer);
        Edificio(QStringLiteral("UPDATE Calcoli SET RENDIMENTI_PER=%1").arg(c.rendimentiPer));
        ASSERT_EQ(Apri(), QString());
        ControllaValori(cert_, c.attesi);
        cert_.Chiudi();
    }
}

// A yearly sum over the monthly rows is not known while a month lacks its value: the
// building plant's renewable part with February's QpRinn never written (the other months 30,
// so 11 x 30 = 330 would be a sum of the rest) and zone 1's degree days with February's
// temperature missing (January alone would give 31 x (20 - 5) = 465).
TEST_F(CollegamentoBv410Test, AYearlySumWithAMonthWithoutItsValueIsMissing) {
    Edificio(kLavoroEdificio);
    Edificio("UPDATE Rendimenti SET GEN_CON_QP_RIN=1 WHERE ID_ZONA=0;"
             "UPDATE Ris_Zone_CCR SET QpRinn=CASE MESE WHEN 2 THEN NULL ELSE 30 END WHERE ID_ZONA=0;"
             "UPDATE Ris_Zone_CCR SET TEMPERATURA=NULL WHERE ID_ZONA=1 AND MESE=2;");
    ASSERT_EQ(Apri(), QString());
    const QVariant nullo;
    ControllaValori(cert_, {
        {"SELECT FontiRinnI FROM Certificato WHERE IdZona=0", nullo},
        {"SELECT FontiRinnI FROM Certificato WHERE IdZona=1", nullo},
        {"SELECT GradiGiornoUni FROM Certificato WHERE IdZona=1", nullo},
    });
}

// The renewable part of a plant's heating reads the plant row's heating months. A zone plant
// whose February heating was never computed (QH Null) has no yearly renewable part, although
// its hot water is computed in every month and its QpRinn is written, 1000 MJ over six months
// and 0 in the others: six months of seven would be a part of a year. Once February's heating
// is computed (0: no heating that month) the part is 1000. The same for the building's plant
// row: its own February, not its zones' months, decides.
TEST_F(CollegamentoBv410Test, TheHeatingRenewablePartReadsThePlantRowsHeatingMonths) {
    Edificio(kLavoroEdificio);
    Edificio("DELETE FROM Ris_Zone_CCR WHERE ID_ZONA IN (1, 2);"
             "WITH RECURSIVE m(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM m WHERE x<12) "
             "INSERT INTO Ris_Zone_CCR (ID_ZONA, MESE) SELECT z, x FROM m, (SELECT 1 AS z UNION SELECT 2);"
             "UPDATE Ris_Zone_CCR SET GIORNO=30, TEMPERATURA=5, Qhsan=100, QpAcs=0, "
             "QH=CASE WHEN MESE IN (1, 2, 3, 4, 10, 11, 12) THEN 500 ELSE 0 END, "
             "QpRinn=CASE WHEN MESE IN (1, 3, 4, 10, 11, 12) THEN 1000.0/6 ELSE 0 END;"
             "UPDATE Rendimenti SET QSTOT_CCR=50000, GEN_CON_QP_RIN=1, GEN_CON_ACS=1;");
    const QVariant nullo;
    struct Caso {
        int rendimentiPer;
        long rigaSenzaFebbraio;
        std::vector<Atteso> attesi;
    };
    const Caso casi[] = {
        {1, 1, {{"SELECT FontiRinnI FROM Certificato WHERE IdZona=1", nullo}, {"SELECT FontiRinnI FROM Certificato WHERE IdZona=2", 1000}}},
        {0, 0, {{"SELECT FontiRinnI FROM Certificato WHERE IdZona=0", nullo}, {"SELECT FontiRinnI FROM Certificato WHERE IdZona=1", nullo}}},
        {0, -9, {{"SELECT FontiRinnI FROM Certificato WHERE IdZona=0", 1000}, {"SELECT FontiRinnI FROM Certificato WHERE IdZona=1", 1000}}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.rigaSenzaFebbraio);
        Edificio(QStringLiteral("UPDATE Calcoli SET RENDIMENTI_PER=%1;"
                                "UPDATE Ris_Zone_CCR SET QH=CASE WHEN MESE IN (1, 2, 3, 4, 10, 11, 12) THEN 500 ELSE 0 END;"
                                "UPDATE Ris_Zone_CCR SET QH=NULL WHERE MESE=2 AND ID_ZONA=%2;")
                     .arg(c.rendimentiPer)
                     .arg(c.rigaSenzaFebbraio));
        ASSERT_EQ(Apri(), QString());
        ControllaValori(cert_, c.attesi);
        cert_.Chiudi();
    }
}

// The renewable part of the hot water of the building's plant ("Rc+Ac") reads the plant's own
// row 0 over its hot-water months: row 0 needs 200 MJ a month with 50 renewable, 12 x 50 = 600
// for the building, and zone 1 (100 MJ a month) its share 12 x 100 x 50/200 = 300. With row 0's
// February never computed neither is known, although both zones are whole; a plant that does
// not deduct it has none, 0 once row 0 is computed, never while it is not.
TEST_F(CollegamentoBv410Test, TheHotWaterRenewablePartReadsThePlantRowsHotWaterMonths) {
    Edificio(kLavoroEdificio);
    Edificio("DELETE FROM Ris_Zone_CCR WHERE ID_ZONA IN (1, 2);"
             "WITH RECURSIVE m(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM m WHERE x<12) "
             "INSERT INTO Ris_Zone_CCR (ID_ZONA, MESE) SELECT z, x FROM m, (SELECT 1 AS z UNION SELECT 2 UNION SELECT 3);"
             "UPDATE Ris_Zone_CCR SET GIORNO=30, TEMPERATURA=5, QH=500, Qhsan=100, QpAcs=0, QpRinn=0, ETA_PRO=80 WHERE ID_ZONA>0;"
             "UPDATE Ris_Zone_CCR SET GIORNO=30, TEMPERATURA=5, QH=1000, Qhsan=200, QpAcs=50, QpRinn=0, ETA_PRO=80 WHERE ID_ZONA=0;");
    const QVariant nullo;
    struct Caso {
        int deduce;
        bool febbraio;
        std::vector<Atteso> attesi;
    };
    const Caso casi[] = {
        {1, true, {{"SELECT FontiRinnA FROM Certificato WHERE IdZona=0", 600}, {"SELECT FontiRinnA FROM Certificato WHERE IdZona=1", 300}}},
        {1, false, {{"SELECT FontiRinnA FROM Certificato WHERE IdZona=0", nullo}, {"SELECT FontiRinnA FROM Certificato WHERE IdZona=1", nullo}}},
        {0, false, {{"SELECT FontiRinnA FROM Certificato WHERE IdZona=0", nullo}, {"SELECT FontiRinnA FROM Certificato WHERE IdZona=1", 0}}},
        {0, true, {{"SELECT FontiRinnA FROM Certificato WHERE IdZona=0", 0}, {"SELECT FontiRinnA FROM Certificato WHERE IdZona=1", 0}}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.deduce * 10 + (c.febbraio ? 1 : 0));
        Edificio(QStringLiteral("UPDATE Rendimenti SET ACS_CON_QP_RIN=%1 WHERE ID_ZONA=0;"
                                "UPDATE Ris_Zone_CCR SET Qhsan=%2 WHERE ID_ZONA=0 AND MESE=2;")
                     .arg(c.deduce)
                     .arg(c.febbraio ? QStringLiteral("200") : QStringLiteral("NULL")));
        ASSERT_EQ(Apri(), QString());
        ControllaValori(cert_, c.attesi);
        cert_.Chiudi();
    }
    // Each zone its own hot-water generator ("Rc-Aa"): the building sums the zones that deduct
    // theirs, zone 1's 12 x 10 = 120 (zone 2's 5 a month is not deducted); with zone 2's
    // March never computed the building's year is not known, row 0 whole or not.
    Edificio("UPDATE Rendimenti SET GEN_CON_ACS=0, ACS_CON_QP_RIN=0 WHERE ID_ZONA=0;"
             "UPDATE Rendimenti SET ACS_CON_QP_RIN=1 WHERE ID_ZONA=1;"
             "UPDATE Rendimenti SET ACS_CON_QP_RIN=0 WHERE ID_ZONA=2;"
             "UPDATE Ris_Zone_CCR SET QpAcs=10 WHERE ID_ZONA=1;"
             "UPDATE Ris_Zone_CCR SET QpAcs=5 WHERE ID_ZONA=2;");
    ASSERT_EQ(Apri(), QString());
    ControllaValori(cert_, {{"SELECT FontiRinnA FROM Certificato WHERE IdZona=0", 120},
                            {"SELECT FontiRinnA FROM Certificato WHERE IdZona=1", 120},
                            {"SELECT FontiRinnA FROM Certificato WHERE IdZona=2", 0}});
    cert_.Chiudi();
    Edificio("UPDATE Ris_Zone_CCR SET Qhsan=NULL WHERE ID_ZONA=2 AND MESE=3;");
    ASSERT_EQ(Apri(), QString());
    ControllaValori(cert_, {{"SELECT FontiRinnA FROM Certificato WHERE IdZona=0", nullo},
                            {"SELECT FontiRinnA FROM Certificato WHERE IdZona=1", 120},
                            {"SELECT FontiRinnA FROM Certificato WHERE IdZona=2", nullo}});
}

TEST_F(CollegamentoBv410Test, LaterOpeningKeepsTheCertifiersEntriesAndFollowsTheBuildingJob) {
    Edificio(kLavoroEdificio);
    ASSERT_EQ(Apri(), QString());
    // The certifier's work, written back once: zone 1's thousandths; then entries of the
    // certification program only, and a change not yet written back.
    Certificazione("UPDATE Certificato SET DatiMill=550 WHERE IdZona=1");
    ASSERT_EQ(Scrivi(), QString());
    ASSERT_EQ(E("SELECT DatiMill FROM Rendimenti WHERE ID_ZONA=1").toDouble(), 550);
    Certificazione(R"(
        UPDATE Certificato SET RisTipo='Caldaia a biomassa', PrestEnRagg=70 WHERE IdZona=1;
        UPDATE Lavoro SET TipoDoc=5;
        INSERT INTO RT_Profess (TipoProf, Cognome) VALUES ('CR_Costr', 'Gialli');
        INSERT INTO CertRaccom (IdZona, Numero, Intervento) VALUES (1, 1, 'Cappotto'), (2, 1, 'Finestre');)");
    // The building program then: zone 1's thousandths to 0, the building's to 900, a new
    // construction year, new stored certificate data, a new category, zone 2 deleted.
    Edificio(R"(
        UPDATE Rendimenti SET DatiMill=0, DatiAnnoC='1971', DatiCert='Nuovo attestato' WHERE ID_ZONA=1;
        UPDATE Rendimenti SET DatiMill=900 WHERE ID_ZONA=0;
        UPDATE Dati_Edificio SET CATEG_DPR412='E.2 - Uffici';
        DELETE FROM Zone WHERE ID_ZONA=2;
        DELETE FROM Rendimenti WHERE ID_ZONA=2;)");
    ASSERT_EQ(Apri(), QString());
    const QVariant nullo;
    ControllaValori(cert_, {
        {"SELECT DatiMill FROM Certificato WHERE IdZona=1", 550},   // the building's 0 does not count
        {"SELECT DatiMill FROM Certificato WHERE IdZona=0", 900},   // a value above 0 wins
        {"SELECT DatiAnnoC FROM Certificato WHERE IdZona=1", "1971"},
        {"SELECT PrestEnRagg FROM Certificato WHERE IdZona=1", 70},  // changed since, the building's kept
        {"SELECT DatiTpEdif FROM Certificato WHERE IdZona=1", "Isolato"},
        {"SELECT DatiCert FROM Certificato WHERE IdZona=1", "Attestato 2008"},  // taken once
        {"SELECT RisTipo FROM Certificato WHERE IdZona=1", "Caldaia a biomassa"},
        {"SELECT Categ_DPR412 FROM Certificato WHERE IdZona=0", "E.2"},
        {"SELECT TipoDoc FROM Lavoro", 5},
        {"SELECT COUNT(*) FROM Certificato WHERE IdZona=2", 0},
        {"SELECT COUNT(*) FROM CertRaccom WHERE IdZona=2", 0},
        {"SELECT Intervento FROM CertRaccom WHERE IdZona=1", "Cappotto"},
        {"SELECT Cognome FROM RT_Profess WHERE TipoProf='CR_Costr'", "Gialli"},
        {"SELECT COUNT(*) FROM Certificato", 2},
        {"SELECT StudIndL FROM Lavoro", nullo},
    });

    // A job whose zones are all gone keeps only the building row.
    Edificio("DELETE FROM Zone; DELETE FROM Rendimenti WHERE ID_ZONA<>0;");
    ASSERT_EQ(Apri(), QString());
    EXPECT_EQ(C("SELECT COUNT(*) FROM Certificato").toInt(), 1);
    EXPECT_EQ(C("SELECT COUNT(*) FROM CertRaccom").toInt(), 0);
}

// The calculation method of a zone's certificate: the zone's plant row's own, else the
// building's (the zones' plant rows hold none until typed: section "Metodologia di calcolo
// adottata" would print empty). A certificate row made before without one gets it at the next
// opening; one the certifier typed keeps it.
TEST_F(CollegamentoBv410Test, AZoneWithoutItsOwnMethodHasTheBuildings) {
    Edificio(kLavoroEdificio);
    Edificio("UPDATE Rendimenti SET Metodologia_Uni='UNI/TS 11300-1, UNI/TS 11300-2 e norme correlate' WHERE ID_ZONA=0;");
    ASSERT_EQ(Apri(), QString());
    ControllaValori(cert_, {
        {"SELECT Metodologia_Uni FROM Certificato WHERE IdZona=0", "UNI/TS 11300-1, UNI/TS 11300-2 e norme correlate"},
        {"SELECT Metodologia_Uni FROM Certificato WHERE IdZona=1", "UNI/TS 11300"},
        {"SELECT Metodologia_Uni FROM Certificato WHERE IdZona=2", "UNI/TS 11300-1, UNI/TS 11300-2 e norme correlate"},
    });
    // A row left empty by an earlier opening is filled; the certifier's own text stays.
    Certificazione("UPDATE Certificato SET Metodologia_Uni=NULL WHERE IdZona=2;"
                   "UPDATE Certificato SET Metodologia_Uni='Metodo del certificatore' WHERE IdZona=1;");
    ASSERT_EQ(Apri(), QString());
    ControllaValori(cert_, {
        {"SELECT Metodologia_Uni FROM Certificato WHERE IdZona=1", "Metodo del certificatore"},
        {"SELECT Metodologia_Uni FROM Certificato WHERE IdZona=2", "UNI/TS 11300-1, UNI/TS 11300-2 e norme correlate"},
    });
}

TEST_F(CollegamentoBv410Test, AFailedImportLeavesThePreviousImport) {
    Edificio(kLavoroEdificio);
    ASSERT_EQ(Apri(), QString());
    // A certificate row that refuses its update half-way.
    Certificazione("CREATE TRIGGER rifiuta BEFORE UPDATE ON Certificato WHEN NEW.IdZona=1 BEGIN SELECT RAISE(ABORT, 'riga bloccata'); END;");
    Edificio("UPDATE Calcoli SET EDIFICIO_DESCR='Casa Bianchi'; UPDATE Rendimenti SET DatiMill=800 WHERE ID_ZONA=0;");
    const QString errore = Apri();
    EXPECT_TRUE(errore.startsWith("Errore modifica Certificato\r\n")) << errore.toStdString();
    EXPECT_TRUE(errore.contains("riga bloccata"));
    EXPECT_EQ(C("SELECT EdifL FROM Lavoro").toString(), "Casa Rossi");
    EXPECT_EQ(C("SELECT DatiMill FROM Certificato WHERE IdZona=0").toDouble(), 1000);
}

TEST_F(CollegamentoBv410Test, ADatabaseMadeFromAnOlderMasterGetsTheLinkTables) {
    Edificio(kLavoroEdificio);
    ASSERT_EQ(ApriDatabaseCertificazione(cert_, cartella_, QStringLiteral(BV_STAGE_DIR "/Master/")).aperto, true);
    Certificazione("DROP TABLE Condivisi; DROP TABLE Combustibili;");
    cert_.Chiudi();
    ASSERT_EQ(Apri(), QString());
    EXPECT_EQ(C("SELECT COUNT(*) FROM Combustibili").toInt(), 8);
    EXPECT_EQ(C("SELECT RisCombustibile FROM Certificato WHERE IdZona=0").toString(), "Metano");
    EXPECT_GT(C("SELECT COUNT(*) FROM Condivisi").toInt(), 0);
}

// The fuel table of a certification database made by an earlier release (two factors only,
// methane's at four decimals, the other fuels without one) or changed otherwise is brought to
// the shipped one when the job is opened, whatever the earlier table held; the factors the
// certificate rows already hold stay as they are, the certifier's own included. The shipped
// factors: the fuel table of the certification program, 0.268 0.278 0.201 0.237 0.354 0.363 0
// 0.433 for codes 1 to 8.
TEST_F(CollegamentoBv410Test, AnEarlierFuelTableBecomesTheShippedOneWhenTheJobIsOpened) {
    const char* const precedente = R"(
        DELETE FROM Combustibili;
        INSERT INTO Combustibili (Codice, Nome, FattoreCO2, Fonte) VALUES
          ('1', 'Gasolio', 0.2649, 'Tabella dei parametri standard nazionali 2018, gasolio riscaldamento 73,578 tCO2/TJ'),
          ('2', 'Olio combustibile', NULL, NULL),
          ('3', 'Metano', 0.2014, 'Tabella dei parametri standard nazionali 2018, gas naturale 55,934 tCO2/TJ'),
          ('4', 'GPL', NULL, NULL), ('5', 'Antracite', NULL, NULL), ('6', 'Coke', NULL, NULL),
          ('7', 'Legna da ardere', NULL, NULL), ('8', 'Energia Elettrica', NULL, NULL);)";
    struct Caso {
        const char* nome;
        const char* sql;  // what the earlier release left in the certification database
    };
    const Caso casi[] = {
        {"the first table, two factors", precedente},
        {"a code the shipped table does not hold, a name changed", "INSERT INTO Combustibili (Codice, Nome) VALUES ('9', 'Biogas');"
                                                                  "UPDATE Combustibili SET Nome='metano' WHERE Codice='3';"},
        {"no fuel table at all", "DROP TABLE Combustibili;"},
        {"the shipped table", ""},
    };
    const double fattori[] = {0.268, 0.278, 0.201, 0.237, 0.354, 0.363, 0, 0.433};
    const char* const nomi[] = {"Gasolio", "Olio combustibile", "Metano", "GPL", "Antracite", "Coke", "Legna da ardere", "Energia Elettrica"};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QFile::remove(cartella_ + "/Bv470.mdb");
        ASSERT_EQ(db::EseguiScript(job_, "DELETE FROM Zone; DELETE FROM Rendimenti WHERE ID_ZONA<>0;"), QString());
        Edificio("UPDATE Calcoli SET RENDIMENTI_PER=1; UPDATE Dati_Edificio SET CATEG_DPR412='E.1 (1)';"
                 "INSERT INTO Zone (ID_ZONA, NR_ZONA, CATEG_DPR412) VALUES (1, 1, 'E.1 (1)');"
                 "INSERT INTO Rendimenti (ID_ZONA, GEN_SCELTO, GEN_CON_ACS) VALUES (1, 1, 1);"
                 "DELETE FROM Caldaia WHERE ID_ZONA>0; INSERT INTO Caldaia (ID_ZONA, PNF_CA, TIPO_COMBU) VALUES (1, 24000, 3);");
        // The job as the earlier release left it: zone 1 certified on methane with that
        // release's factor, and the certifier's own factor for its hot water.
        ASSERT_EQ(Apri(), QString());
        Certificazione("UPDATE Certificato SET RisCoeffCO2=0.2014, AcsCoeffCO2=0.25 WHERE IdZona=1;" + QString::fromUtf8(c.sql));
        cert_.Chiudi();
        // Zone 2, added later, on an LPG boiler of its own.
        Edificio("INSERT INTO Zone (ID_ZONA, NR_ZONA, CATEG_DPR412) VALUES (2, 2, 'E.1 (1)');"
                 "INSERT INTO Rendimenti (ID_ZONA, GEN_SCELTO, GEN_CON_ACS) VALUES (2, 1, 1);"
                 "INSERT INTO Caldaia (ID_ZONA, PNF_CA, TIPO_COMBU) VALUES (2, 18000, 4);");
        ASSERT_EQ(Apri(), QString());
        EXPECT_EQ(C("SELECT COUNT(*) FROM Combustibili").toInt(), 8);
        for (int codice = 1; codice <= 8; ++codice) {
            const Combustibile f = DatiCombustibile(cert_, QString::number(codice));
            EXPECT_EQ(f.nome, QString::fromUtf8(nomi[codice - 1])) << codice;
            ASSERT_TRUE(f.fattoreCO2.has_value()) << codice;
            EXPECT_NEAR(*f.fattoreCO2, fattori[codice - 1], 1e-9) << codice;
        }
        EXPECT_EQ(C("SELECT COUNT(*) FROM Combustibili WHERE Fonte IS NULL").toInt(), 0);
        ControllaValori(cert_, {
            {"SELECT RisCombustibile FROM Certificato WHERE IdZona=2", "GPL"},
            {"SELECT RisCoeffCO2 FROM Certificato WHERE IdZona=2", 0.237},
            {"SELECT AcsCoeffCO2 FROM Certificato WHERE IdZona=2", 0.237},
            {"SELECT RisCoeffCO2 FROM Certificato WHERE IdZona=1", 0.2014},  // stored: stays
            {"SELECT AcsCoeffCO2 FROM Certificato WHERE IdZona=1", 0.25},
        });
        // A second opening finds the shipped table and changes nothing.
        cert_.Chiudi();
        ASSERT_EQ(Apri(), QString());
        EXPECT_EQ(C("SELECT COUNT(*) FROM Combustibili").toInt(), 8);
        EXPECT_EQ(C("SELECT RisCoeffCO2 FROM Certificato WHERE IdZona=1").toDouble(), 0.2014);
        cert_.Chiudi();
    }
}

// Values no building can have (the building's twelve monthly hot-water needs of 1e308, whose
// yearly primary energy overflows; a stored infinity) and a fuel code outside the fuel table: each is missing in the certificate row and
// named in the notices shown at the end, and the job opens with the rest of its data.
TEST_F(CollegamentoBv410Test, ImplausibleValuesAndUnknownFuelsAreMissingAndNamedAndTheJobOpens) {
    Edificio(kLavoroEdificio);
    QString mesi;
    for (int m = 1; m <= 12; ++m) mesi += QStringLiteral("%1(0, %2, 30, 5, 100, 1e308, 0, 90)").arg(m > 1 ? "," : "").arg(m);
    Edificio("DELETE FROM Ris_Zone_CCR WHERE ID_ZONA=0; INSERT INTO Ris_Zone_CCR (ID_ZONA, MESE, GIORNO, TEMPERATURA, QH, Qhsan, QpAcs, ETA_PRO) VALUES " + mesi + ";"
             "UPDATE Zone SET SUPERF_PIANTA_NETTA=9e999 WHERE ID_ZONA=2;"
             "UPDATE Caldaia SET TIPO_COMBU=9 WHERE ID_ZONA=0;");
    ui::UiScriptata ui;
    ASSERT_EQ(Apri(), QString());
    const QVariant nullo;
    ControllaValori(cert_, {
        {"SELECT EdifL FROM Lavoro", "Casa Rossi"},
        {"SELECT COUNT(*) FROM Certificato", 3},
        {"SELECT AcsQwTot FROM Certificato WHERE IdZona=0", nullo},
        {"SELECT RisQhTot FROM Certificato WHERE IdZona=0", 1200},  // 12 x 100
        {"SELECT GradiGiornoUni FROM Certificato WHERE IdZona=0", 5400},  // 12 x 30 x (20 - 5)
        {"SELECT Superf_Pianta_Netta FROM Certificato WHERE IdZona=2", nullo},
        {"SELECT Superf_Pianta_Netta FROM Certificato WHERE IdZona=1", 200},
        {"SELECT RisCombustibile FROM Certificato WHERE IdZona=0", "n.d."},
        {"SELECT RisCoeffCO2 FROM Certificato WHERE IdZona=0", nullo},
        {"SELECT AcsCombustibile FROM Certificato WHERE IdZona=0", "n.d."},
    });
    EXPECT_TRUE(ui.mostrato("Edificio, AcsQwTot: n.d. (valore fuori dall'intervallo plausibile)")) << ui.messaggi().join('|').toStdString();
    EXPECT_TRUE(ui.mostrato("Zona 2, Superf_Pianta_Netta: n.d. (valore fuori dall'intervallo plausibile)"));
    // The boiler makes the hot water too: one generator, named once.
    EXPECT_TRUE(ui.mostrato("Edificio, riscaldamento e acqua calda sanitaria: combustibile di codice \"9\" non presente nella tabella "
                            "dei combustibili; combustibile e fattore di emissione CO2 n.d."))
        << ui.messaggi().join('|').toStdString();
}

// Measures that cannot be negative, negative in the building job: each is missing in the
// certificate row and named in the notices, as a value above 1e12 is.
TEST_F(CollegamentoBv410Test, NegativeMeasuresAreMissingAndNamed) {
    Edificio(kLavoroEdificio);
    struct Caso {
        const char* sql;
        const char* campo;   // of the certificate row
        long zona;
        const char* avviso;  // the notice
    };
    const Caso casi[] = {
        {"UPDATE Zone SET SUPERF_PIANTA_NETTA=-100 WHERE ID_ZONA=1", "Superf_Pianta_Netta", 1,
         "Zona 1, Superf_Pianta_Netta: n.d. (valore negativo, non ammesso)"},
        {"UPDATE Zone SET VOLUME_LORDO=-300 WHERE ID_ZONA=1", "Volume_Lordo", 1, "Zona 1, Volume_Lordo: n.d. (valore negativo, non ammesso)"},
        {"UPDATE Zone SET SUP_EST_LORDA_PR=-540 WHERE ID_ZONA=1", "Superf_Est_Lorda", 1,
         "Zona 1, Superf_Est_Lorda: n.d. (valore negativo, non ammesso)"},
        {"UPDATE Dati_Edificio SET VOLUME_LORDO=-1000", "Volume_Lordo", 0, "Edificio, Volume_Lordo: n.d. (valore negativo, non ammesso)"},
        {"UPDATE Rendimenti SET DatiMill=-600 WHERE ID_ZONA=1", "DatiMill", 1, "Zona 1, DatiMill: n.d. (valore negativo, non ammesso)"},
        {"UPDATE Rendimenti SET NL_PrestRagg=-50 WHERE ID_ZONA=1", "PrestEnRagg", 1, "Zona 1, PrestEnRagg: n.d. (valore negativo, non ammesso)"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.sql);
        cert_.Chiudi();
        QFile::remove(cartella_ + "/Bv470.mdb");
        job_.Chiudi();
        ASSERT_TRUE(test::ApriLavoroVuoto(cartella_, job_));
        Edificio(kLavoroEdificio);
        Edificio(QString::fromLatin1(c.sql));
        ui::UiScriptata ui;
        ASSERT_EQ(Apri(), QString());
        EXPECT_TRUE(C(QStringLiteral("SELECT %1 FROM Certificato WHERE IdZona=%2").arg(QString::fromLatin1(c.campo)).arg(c.zona)).isNull());
        EXPECT_TRUE(ui.mostrato(QString::fromUtf8(c.avviso))) << ui.messaggi().join('|').toStdString();
        // The limit of a zone whose shape factor is not known is not computed either.
        if (QString::fromLatin1(c.campo).startsWith("Volume") || QString::fromLatin1(c.campo) == "Superf_Est_Lorda") {
            EXPECT_TRUE(C(QStringLiteral("SELECT EpiLim FROM Certificato WHERE IdZona=%1").arg(c.zona)).isNull());
        }
    }
}

// The building's boiler makes the hot water of every zone: twelve months of results for the
// building and zones 1 and 2. A negative efficiency of that generator in one month would make
// every row's hot-water energy a wrong number (a month of no energy); it is refused in every
// row, and named in each.
TEST_F(CollegamentoBv410Test, ANegativeEfficiencyOfTheBuildingsGeneratorIsRefusedInEveryZone) {
    QString mesi;
    for (int z = 0; z <= 2; ++z)
        for (int m = 1; m <= 12; ++m) mesi += QStringLiteral("%1(%2, %3, 30, 5, 100, 50, 0, 0.9)").arg(mesi.isEmpty() ? "" : ",").arg(z).arg(m);
    const QString lavoro = QString::fromUtf8(kLavoroEdificio) +
                           "DELETE FROM Ris_Zone_CCR; INSERT INTO Ris_Zone_CCR (ID_ZONA, MESE, GIORNO, TEMPERATURA, QH, Qhsan, QpAcs, ETA_PRO) "
                           "VALUES " + mesi + ";";
    struct Caso {
        const char* sql;
        bool rifiutata;
    };
    for (const Caso& k : {Caso{"", false}, Caso{"UPDATE Ris_Zone_CCR SET ETA_PRO=-0.9 WHERE ID_ZONA=0 AND MESE=2", true}}) {
        SCOPED_TRACE(k.sql);
        cert_.Chiudi();
        QFile::remove(cartella_ + "/Bv470.mdb");
        job_.Chiudi();
        ASSERT_TRUE(test::ApriLavoroVuoto(cartella_, job_));
        Edificio(lavoro);
        if (*k.sql) Edificio(QString::fromLatin1(k.sql));
        ui::UiScriptata ui;
        ASSERT_EQ(Apri(), QString());
        const QString mostrati = ui.messaggi().join('|');
        for (const auto& [id, riga] : {std::pair{0, "Edificio"}, std::pair{1, "Zona 1"}, std::pair{2, "Zona 2"}}) {
            EXPECT_EQ(C(QStringLiteral("SELECT AcsQwTot FROM Certificato WHERE IdZona=%1").arg(id)).isNull(), k.rifiutata) << riga;
            const QString avviso = QString::fromUtf8(riga) +
                                   ", AcsQwTot: n.d. (valore negativo, non ammesso: ETA_PRO del mese 2 dell'edificio = -0,9)";
            EXPECT_EQ(mostrati.count(avviso), k.rifiutata ? 1 : 0) << avviso.toStdString() << "\n" << mostrati.toStdString();
        }
    }
}

// Each row's checks read its own months: a negative heating need of zone 2 (and one of the
// central hot-water generator, which the rows of this plant code do not read) refuses zone
// 2's heating need only, named with its month and value, not the building's or zone 1's.
TEST_F(CollegamentoBv410Test, ANegativeMonthOfOneZoneIsRefusedInThatZonesRowOnly) {
    QString mesi;
    for (int z = -1; z <= 2; ++z)
        for (int m = 1; m <= 12; ++m) mesi += QStringLiteral("%1(%2, %3, 30, 5, 100, 50, 0, 0.9)").arg(mesi.isEmpty() ? "" : ",").arg(z).arg(m);
    Edificio(QString::fromUtf8(kLavoroEdificio) +
             "DELETE FROM Ris_Zone_CCR; INSERT INTO Ris_Zone_CCR (ID_ZONA, MESE, GIORNO, TEMPERATURA, QH, Qhsan, QpAcs, ETA_PRO) "
             "VALUES " + mesi + ";"
             "UPDATE Ris_Zone_CCR SET QH=-7 WHERE ID_ZONA=2 AND MESE IN (4,6);"
             "UPDATE Ris_Zone_CCR SET QH=-3, ETA_PRO=-1 WHERE ID_ZONA=-1 AND MESE=1;");
    ui::UiScriptata ui;
    ASSERT_EQ(Apri(), QString());
    const QString mostrati = ui.messaggi().join('|');
    EXPECT_TRUE(C("SELECT RisQhTot FROM Certificato WHERE IdZona=2").isNull());
    EXPECT_FALSE(C("SELECT RisQhTot FROM Certificato WHERE IdZona=1").isNull());
    EXPECT_FALSE(C("SELECT RisQhTot FROM Certificato WHERE IdZona=0").isNull());
    EXPECT_EQ(mostrati.count("valore negativo"), 1) << mostrati.toStdString();
    EXPECT_EQ(mostrati.count("Zona 2, RisQhTot: n.d. (valore negativo, non ammesso: QH del mese 4 della zona con ID 2 = -7)"), 1)
        << mostrati.toStdString();
}

// Degree days no Italian municipality has (below 0, or a billion) are no degree days: the
// import names them and takes no limit from them (none at 600, where the national table starts).
// The range is that of the municipalities the climate archive ships.
TEST_F(CollegamentoBv410Test, DegreeDaysNoMunicipalityHasAreNamedAndGiveNoLimit) {
    {
        db::Database clima;
        ASSERT_EQ(db::ApriDatabase(clima, QStringLiteral(BV_STAGE_DIR "/Archivi/BvClima.dat"), true), db::DatabaseAperto);
        EXPECT_EQ(db::LeggiNumero(clima, "SELECT MIN(Gradi_Giorno) FROM Comuni WHERE Gradi_Giorno IS NOT NULL"), GradiGiornoMinimi);
        EXPECT_EQ(db::LeggiNumero(clima, "SELECT MAX(Gradi_Giorno) FROM Comuni"), GradiGiornoMassimi);
    }
    for (const char* gradi : {"-2400", "1000000000", "0"}) {
        SCOPED_TRACE(gradi);
        cert_.Chiudi();
        QFile::remove(cartella_ + "/Bv470.mdb");
        job_.Chiudi();
        ASSERT_TRUE(test::ApriLavoroVuoto(cartella_, job_));
        Edificio(kLavoroEdificio);
        Edificio(QStringLiteral("UPDATE Dati_Comune SET Gradi_Giorno=%1").arg(gradi));
        ui::UiScriptata ui;
        ASSERT_EQ(Apri(), QString());
        const QVariant nullo;
        ControllaValori(cert_, {{"SELECT GradiGiornoL FROM Lavoro", nullo},
                                {"SELECT EpiLim FROM Certificato WHERE IdZona=0", nullo},
                                {"SELECT EpiLim FROM Certificato WHERE IdZona=1", nullo}});
        EXPECT_TRUE(ui.mostrato("Lavoro, GradiGiornoL: n.d. (valore fuori dall'intervallo dei gradi giorno dei comuni italiani, 568 - 5165)"))
            << ui.messaggi().join('|').toStdString();
    }
}

// Values of the certification database that no field can hold and the certifier's editor never
// writes (a CO2 factor of 50 or -0.2, an installation year of 99999, an issue date "ieri"): at
// the next opening each is named with its zone, and stays as stored.
TEST_F(CollegamentoBv410Test, ValuesOnlyADamagedCertificationDatabaseHoldsAreNamedAtTheOpening) {
    Edificio(kLavoroEdificio);
    ASSERT_EQ(Apri(), QString());
    Certificazione("UPDATE Certificato SET RisCoeffCO2=50, AcsCoeffCO2=-0.2, RisAnnoInst=99999, DatiDataC='ieri' WHERE IdZona=1;"
                   "UPDATE Certificato SET DatiDataC='2009-05-01' WHERE IdZona=2;");
    cert_.Chiudi();
    ui::UiScriptata ui;
    ASSERT_EQ(Apri(), QString());
    const QString mostrati = ui.messaggi().join('|');
    for (const char* avviso : {"Zona 1, RisCoeffCO2: n.d. (valore fuori dall'intervallo 0 - 10)",
                               "Zona 1, AcsCoeffCO2: n.d. (valore negativo, non ammesso)",
                               "Zona 1, RisAnnoInst: n.d. (valore fuori dall'intervallo 0 - 9999)", "Zona 1, DatiDataC: n.d. (data non valida)"})
        EXPECT_EQ(mostrati.count(QString::fromUtf8(avviso)), 1) << avviso << "\n" << mostrati.toStdString();
    EXPECT_FALSE(mostrati.contains("Zona 2, DatiDataC")) << mostrati.toStdString();
    ControllaValori(cert_, {{"SELECT RisCoeffCO2 FROM Certificato WHERE IdZona=1", 50},
                            {"SELECT RisAnnoInst FROM Certificato WHERE IdZona=1", 99999},
                            {"SELECT DatiDataC FROM Certificato WHERE IdZona=1", "ieri"}});
}

// The certificate data the building job holds come with it: the issue date of the energy
// certificate, the new building as the kind of intervention (a zone without its own from the
// building's plant row), the cadastral reference split into sheet, parcel and sub-unit, the
// builder. They follow the building job's later changes, except where the certifier changed
// them since; a reference that names more than the three is named and left to the certifier.
TEST_F(CollegamentoBv410Test, TheCertificateDataTheBuildingJobHoldsComeWithItAndFollowIt) {
    Edificio(kLavoroEdificio);
    Edificio(R"(
        UPDATE Dati_Edificio SET NL_DataCert='2026-12-17 00:00:00', NL_Costruttore='Edil Bologna srl';
        UPDATE Rendimenti SET DL192Appl=1, NL_RT_Catasto='Foglio 10 Mappale 200' WHERE ID_ZONA=0;
        UPDATE Rendimenti SET DL192Appl=0, NL_RT_Catasto='Fg 10 Map 200 Sub 1' WHERE ID_ZONA=1;
        UPDATE Rendimenti SET DL192Appl=5, NL_RT_Catasto='vedi visura allegata' WHERE ID_ZONA=2;)");
    ui::UiScriptata ui;
    ASSERT_EQ(Apri(), QString());
    EXPECT_TRUE(ui.messaggi().join('|').contains(
        "Zona 2, riferimento catastale \"vedi visura allegata\" del lavoro non riconosciuto come foglio, mappale e subalterno"))
        << ui.messaggi().join('|').toStdString();
    const QVariant nullo;
    ControllaValori(cert_, {
        {"SELECT date(DatiDataC) FROM Certificato WHERE IdZona=0", "2026-12-17"},
        {"SELECT date(DatiDataC) FROM Certificato WHERE IdZona=2", "2026-12-17"},
        {"SELECT TipoInterv FROM Certificato WHERE IdZona=0", 0},
        {"SELECT TipoInterv FROM Certificato WHERE IdZona=1", 0},
        {"SELECT TipoInterv FROM Certificato WHERE IdZona=2", nullo},  // a renovation: the certifier's choice
        {"SELECT Foglio||'/'||Mappale FROM Certificato WHERE IdZona=0", "10/200"},
        {"SELECT Subalterno FROM Certificato WHERE IdZona=0", nullo},
        {"SELECT Foglio||'/'||Mappale||'/'||Subalterno FROM Certificato WHERE IdZona=1", "10/200/1"},
        {"SELECT Foglio FROM Certificato WHERE IdZona=2", nullo},
        {"SELECT Cognome FROM RT_Profess WHERE TipoProf='CR_Costr'", "Edil Bologna srl"},
    });

    // The certifier changes zone 1's intervention and sheet; the building program the date, the
    // building's parcel and the builder.
    Certificazione("UPDATE Certificato SET TipoInterv=1, Foglio='11' WHERE IdZona=1;");
    Edificio(R"(
        UPDATE Dati_Edificio SET NL_DataCert='2026-12-20 00:00:00', NL_Costruttore='Edil Emilia srl';
        UPDATE Rendimenti SET NL_RT_Catasto='Foglio 10 Mappale 201', DL192Appl=5 WHERE ID_ZONA=0;)");
    ASSERT_EQ(Apri(), QString());
    ControllaValori(cert_, {
        {"SELECT date(DatiDataC) FROM Certificato WHERE IdZona=1", "2026-12-20"},
        {"SELECT Mappale FROM Certificato WHERE IdZona=0", "201"},
        {"SELECT TipoInterv FROM Certificato WHERE IdZona=0", nullo},  // no longer a new building
        {"SELECT TipoInterv FROM Certificato WHERE IdZona=1", 1},
        {"SELECT Foglio FROM Certificato WHERE IdZona=1", "11"},
        {"SELECT COUNT(*) FROM RT_Profess WHERE TipoProf='CR_Costr'", 1},
        {"SELECT Cognome FROM RT_Profess WHERE TipoProf='CR_Costr'", "Edil Emilia srl"},
    });

    // A builder the certifier named is his; the write-back leaves the job's own.
    Certificazione("UPDATE RT_Profess SET Titolo='Geom.', Cognome='Gialli', Nome='Marco' WHERE TipoProf='CR_Costr';");
    Edificio("UPDATE Dati_Edificio SET NL_Costruttore='Edil Tre srl';");
    ASSERT_EQ(Apri(), QString());
    EXPECT_EQ(C("SELECT Cognome FROM RT_Profess WHERE TipoProf='CR_Costr'").toString(), "Gialli");
    ASSERT_EQ(Scrivi(), QString());
    EXPECT_EQ(E("SELECT NL_Costruttore FROM Dati_Edificio").toString(), "Edil Tre srl");
}

TEST(CollegamentoBv410, CadastralReferencesSplitIntoSheetParcelAndSubUnit) {
    struct Caso {
        const char* testo;
        const char* atteso;  // "sheet|parcel|sub-unit", nullptr: not split
    };
    const Caso casi[] = {
        {"Foglio:12  Mappale:345  Subalterno:", "12|345|"},
        {"Foglio:  Mappale:7  Subalterno:3", "|7|3"},
        {"Foglio 10 Mappale 200", "10|200|"},
        {"Fg 10 Map 200 Sub 1", "10|200|1"},
        {"Fg. 3 mapp. 7", "3|7|"},
        {"foglio 12, particella 34, sub. 5", "12|34|5"},
        {"Foglio n. 4 - Mappale 18/A", "4|18/A|"},
        {"Sub 4", nullptr},
        {"Foglio 3 Foglio 4", nullptr},
        {"Foglio 3 mappale 7 e garage", nullptr},
        {"vedi visura allegata", nullptr},
    };
    for (const Caso& c : casi) {
        const std::optional<std::array<QString, 3>> p = ScomponiCatasto(QString::fromUtf8(c.testo));
        if (!c.atteso) {
            EXPECT_FALSE(p.has_value()) << c.testo;
            continue;
        }
        ASSERT_TRUE(p.has_value()) << c.testo;
        EXPECT_EQ(QStringList({(*p)[0], (*p)[1], (*p)[2]}).join('|'), QString::fromUtf8(c.atteso)) << c.testo;
    }
}

// What the import leaves missing it names, once for each plant (the building's plant at the
// building's row, not again at every zone it serves): a heating energy of the building's plant that
// no index can take (every row's RisQsTot, so every EPi, is then missing), and a generator the
// job describes without its fuel (no code, or the column's 0), whose fuel and CO2 factor are
// then missing. A generator the job does not describe has no fuel to name.
TEST_F(CollegamentoBv410Test, WhatTheImportLeavesMissingItNames) {
    struct Caso {
        const char* nome;
        const char* sql;
        const char* avviso;  // the notice, shown once; nullptr: none about the plant or its fuel
        std::vector<Atteso> attesi;
    };
    const QVariant nullo;
    const char* const senzaComb = ": combustibile del generatore non indicato nel lavoro (codice vuoto o 0); combustibile e fattore di "
                                  "emissione CO2 n.d.: indicarli nel lavoro o nel certificato della zona";
    const std::string edificio = std::string("Edificio, riscaldamento e acqua calda sanitaria") + senzaComb;
    const std::string zona1 = std::string("Zona 1, acqua calda sanitaria") + senzaComb;
    const Caso casi[] = {
        {"infinite QSTOT_CCR", "UPDATE Rendimenti SET QSTOT_CCR=9e999 WHERE ID_ZONA=0",
         "Impianto dell'edificio, RisQsTot: n.d. (valore fuori dall'intervallo plausibile)",
         {{"SELECT RisQsTot FROM Certificato WHERE IdZona=0", nullo}, {"SELECT RisQsTot FROM Certificato WHERE IdZona=1", nullo}}},
        {"QSTOT_CCR not a number", "UPDATE Rendimenti SET QSTOT_CCR='abc' WHERE ID_ZONA=0",
         "Impianto dell'edificio, RisQsTot: n.d. (valore non numerico)", {{"SELECT RisQsTot FROM Certificato WHERE IdZona=2", nullo}}},
        {"QSTOT_CCR of the zone's own plant", "UPDATE Calcoli SET RENDIMENTI_PER=1; UPDATE Rendimenti SET QSTOT_CCR=9e999 WHERE ID_ZONA=1",
         "Zona 1, RisQsTot: n.d. (valore fuori dall'intervallo plausibile)", {{"SELECT RisQsTot FROM Certificato WHERE IdZona=1", nullo}}},
        {"empty fuel code", "UPDATE Caldaia SET TIPO_COMBU=NULL WHERE ID_ZONA=0", edificio.c_str(),
         {{"SELECT RisCombustibile FROM Certificato WHERE IdZona=0", nullo}, {"SELECT RisCoeffCO2 FROM Certificato WHERE IdZona=0", nullo},
          {"SELECT AcsCoeffCO2 FROM Certificato WHERE IdZona=1", nullo}}},
        {"fuel code 0", "UPDATE Caldaia SET TIPO_COMBU=0 WHERE ID_ZONA=0", edificio.c_str(),
         {{"SELECT RisCombustibile FROM Certificato WHERE IdZona=0", nullo}, {"SELECT RisCoeffCO2 FROM Certificato WHERE IdZona=0", nullo}}},
        {"a zone's own heater of fuel code 0", "UPDATE Rendimenti SET GEN_CON_ACS=0 WHERE ID_ZONA=0; UPDATE Calcoli SET ACS_CENTR=0",
         zona1.c_str(), {{"SELECT AcsCoeffCO2 FROM Certificato WHERE IdZona=1", nullo}}},
        {"no generator described", "UPDATE Rendimenti SET GEN_SCELTO=0 WHERE ID_ZONA=0; UPDATE Caldaia SET TIPO_COMBU=NULL WHERE ID_ZONA=0",
         nullptr, {{"SELECT RisCombustibile FROM Certificato WHERE IdZona=0", nullo}}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        cert_.Chiudi();
        QFile::remove(cartella_ + "/Bv470.mdb");
        job_.Chiudi();
        ASSERT_TRUE(test::ApriLavoroVuoto(cartella_, job_));
        Edificio(kLavoroEdificio);
        Edificio("UPDATE Rendimenti SET QSTOT_CCR=50000 WHERE ID_ZONA=0; UPDATE Rendimenti SET QSTOT_CCR=11000, TipoComb=0 WHERE ID_ZONA=1;"
                 "UPDATE Rendimenti SET QSTOT_CCR=22000, TipoComb=3 WHERE ID_ZONA=2;");
        Edificio(QString::fromLatin1(c.sql));
        ui::UiScriptata ui;
        ASSERT_EQ(Apri(), QString());
        ControllaValori(cert_, c.attesi);
        const QString mostrati = ui.messaggi().join('|');
        if (c.avviso) {
            EXPECT_EQ(mostrati.count(QString::fromUtf8(c.avviso)), 1) << mostrati.toStdString();
        } else {
            EXPECT_FALSE(mostrati.contains("RisQsTot") || mostrati.contains("combustibile")) << mostrati.toStdString();
        }
    }
}

TEST_F(CollegamentoBv410Test, ABuildingJobThatCannotBeOpenedIsSaidAndTheJobOpens) {
    ui::UiScriptata ui;
    job_.Chiudi();
    QFile::remove(cartella_ + "/Bv410.mdb");
    EXPECT_EQ(Apri(), QString());
    EXPECT_TRUE(ui.mostrato("Problemi in apertura lavoro \r\n" + cartella_ + "/Bv410.mdb"));
    EXPECT_EQ(C("SELECT COUNT(*) FROM Certificato").toInt(), 0);
}

// A damaged building job, found at the import and at the write-back: the file emptied to 0
// bytes and the file of random bytes alike, a table missing, a zone held twice. Each is said in
// Italian, with what is wrong with which table and what to do, never in the engine's English;
// nothing is imported (the job opens with the previous import, all of it) and nothing is
// written back (the program may close).
TEST_F(CollegamentoBv410Test, ADamagedBuildingJobIsSaidInItalianAndChangesNothing) {
    struct Caso {
        const char* nome;
        std::function<void()> guasta;
        const char* motivo;
    };
    const auto file = [this](const QByteArray& contenuto) {
        return [this, contenuto] {
            job_.Chiudi();
            QFile f(cartella_ + "/Bv410.mdb");
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(contenuto);
        };
    };
    const auto sql = [this](const char* s) { return [this, s] { Edificio(QString::fromLatin1(s)); }; };
    QByteArray casuali(64 * 1024, '\0');
    quint32 x = 12345;
    for (char& c : casuali) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
    const Caso casi[] = {
        {"file of 0 bytes", file({}), "è danneggiato: il file non contiene le tabelle del lavoro."},
        {"file of random bytes", file(casuali), "è danneggiato: il file non è un archivio leggibile."},
        {"a table missing", sql("DROP TABLE Ris_Zone_CCR"), "è danneggiato: manca la tabella Ris_Zone_CCR."},
        {"two plant rows of a zone", sql("DROP INDEX Rendimenti_Chiave; INSERT INTO Rendimenti (ID_ZONA) VALUES (2)"),
         "è danneggiato: la tabella Rendimenti ha più righe per la stessa zona (ID_ZONA 2)."},
        {"a zone twice", sql("CREATE TABLE Z0 AS SELECT * FROM Zone; DROP TABLE Zone; ALTER TABLE Z0 RENAME TO Zone;"
                             "INSERT INTO Zone (ID_ZONA, NR_ZONA) VALUES (1, 4)"),
         "è danneggiato: la tabella Zone ha più righe per la stessa zona (ID_ZONA 1)."},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        cert_.Chiudi();
        job_.Chiudi();
        QFile::remove(cartella_ + "/Bv470.mdb");
        ASSERT_TRUE(test::ApriLavoroVuoto(cartella_, job_));
        Edificio(kLavoroEdificio);
        ASSERT_EQ(Apri(), QString());
        Certificazione("UPDATE Certificato SET DatiMill=550 WHERE IdZona=1");
        const QByteArray prima = [&] {
            QFile f(cartella_ + "/Bv470.mdb");
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        c.guasta();
        cert_.Chiudi();
        ui::UiScriptata ui;
        EXPECT_EQ(Apri(), QString());
        const QString mostrati = ui.messaggi().join('|');
        EXPECT_TRUE(mostrati.contains("Problemi in apertura lavoro \r\n" + cartella_ + "/Bv410.mdb\r\nL'archivio del lavoro (Bv410.mdb) " +
                                      QString::fromUtf8(c.motivo)))
            << mostrati.toStdString();
        EXPECT_TRUE(mostrati.contains("Chiudere la certificazione, riaprire il lavoro nel programma principale")) << mostrati.toStdString();
        EXPECT_TRUE(mostrati.contains("La certificazione si apre con i dati dell'ultima importazione riuscita.")) << mostrati.toStdString();
        for (const char* inglese : {"no such", "constraint", "not a database", "malformed"})
            EXPECT_FALSE(mostrati.contains(QLatin1String(inglese))) << inglese;
        ControllaValori(cert_, {{"SELECT COUNT(*) FROM Certificato", 3}, {"SELECT DatiMill FROM Certificato WHERE IdZona=1", 550},
                                {"SELECT EdifL FROM Lavoro", "Casa Rossi"}});
        // The write-back at closing: said, nothing written, the program may close.
        ui::UiScriptata uiChiusura;
        EXPECT_EQ(Scrivi(), QString());
        EXPECT_TRUE(uiChiusura.mostrato("I dati della certificazione non sono stati riportati nel lavoro")) << uiChiusura.messaggi().join('|').toStdString();
        cert_.Chiudi();
        QFile f(cartella_ + "/Bv470.mdb");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), prima);
    }
}

// What the engine says, in the program's words.
TEST(CollegamentoBv410, TheEnginesErrorsInItalian) {
    const std::pair<const char*, const char*> casi[] = {
        {"no such table: Ris_Zone_CCR", "manca la tabella Ris_Zone_CCR"},
        {"no such column: QpAcs", "manca il campo QpAcs"},
        {"UNIQUE constraint failed: Certificato.IdZona", "righe ripetute con la stessa chiave in Certificato.IdZona"},
        {"database disk image is malformed", "l'archivio è danneggiato"},
        {"file is not a database", "l'archivio è danneggiato"},
        {"database is locked", "l'archivio è in uso da un altro programma"},
        {"riga bloccata", "riga bloccata"},
    };
    for (const auto& [inglese, italiano] : casi) EXPECT_EQ(SpiegaErroreArchivio(QString::fromLatin1(inglese)), QString::fromUtf8(italiano));
}

// ---- Generators and fuels ----------------------------------------------------------------

TEST(Combustibili470, CodesOfTheFuelTable) {
    db::Database cert;
    ASSERT_EQ(db::ApriDatabase(cert, QStringLiteral(BV_STAGE_DIR "/Master/Bv470.mst"), true), int(db::DatabaseAperto));
    // The certification program's fuel table, code by code, as the master ships it.
    struct Riga {
        const char* codice;
        const char* nome;
        double fattore;  // kg CO2/kWh
    };
    const Riga tabella[] = {
        {"1", "Gasolio", 0.268}, {"2", "Olio combustibile", 0.278}, {"3", "Metano", 0.201},     {"4", "GPL", 0.237},
        {"5", "Antracite", 0.354}, {"6", "Coke", 0.363},            {"7", "Legna da ardere", 0}, {"8", "Energia Elettrica", 0.433},
    };
    EXPECT_EQ(db::LeggiValore(cert, QStringLiteral("SELECT COUNT(*) FROM Combustibili")).toInt(), 8);
    for (const Riga& r : tabella) {
        SCOPED_TRACE(r.codice);
        const Combustibile f = DatiCombustibile(cert, r.codice);
        EXPECT_TRUE(f.noto);
        EXPECT_EQ(f.nome, QString::fromUtf8(r.nome));
        ASSERT_TRUE(f.fattoreCO2.has_value());  // firewood's 0 is a factor, not a missing one
        EXPECT_NEAR(*f.fattoreCO2, r.fattore, 1e-9);
    }
    EXPECT_EQ(DatiCombustibile(cert, CodiceEnergiaElettrica()).nome, "Energia Elettrica");
    // Compared as trimmed text; a code outside the table is never taken for methane.
    EXPECT_EQ(DatiCombustibile(cert, " 3 ").nome, "Metano");
    for (const char* ignoto : {"", "9", "0", "33"}) {
        SCOPED_TRACE(ignoto);
        const Combustibile f = DatiCombustibile(cert, ignoto);
        EXPECT_FALSE(f.noto);
        EXPECT_FALSE(f.fattoreCO2.has_value());
    }
    EXPECT_EQ(PciComb(8), 3.6);
    EXPECT_EQ(PciComb(3), std::nullopt);
}

TEST_F(CollegamentoBv410Test, GeneratorsOfACertificateRow) {
    ASSERT_EQ(ApriDatabaseCertificazione(cert_, cartella_, QStringLiteral(BV_STAGE_DIR "/Master/")).aperto, true);
    Edificio("INSERT INTO Zone (ID_ZONA, NR_ZONA) VALUES (1, 1); INSERT INTO Rendimenti (ID_ZONA, TipoComb) VALUES (1, 4);");
    struct Caso {
        const char* nome;
        const char* sql;
        long zona;
        const char* tipo;
        std::optional<double> potenza;
        const char* combustibile;  // "n.d." for a code outside the fuel table
        const char* codice;
        const char* tipoAcs;
        std::optional<double> potenzaAcs;
        const char* combustibileAcs;  // nullptr: none to name
    };
    const Caso casi[] = {
        {"Rc+Ac, boiler of 24000 W", "UPDATE Rendimenti SET GEN_SCELTO=1, GEN_CON_ACS=1 WHERE ID_ZONA=0; "
                                     "UPDATE Caldaia SET PNF_CA=24000, TIPO_COMBU=3, TipoCalc=0 WHERE ID_ZONA=0;",
         0, "Caldaia tradizionale", 24, "Metano", "Rc+Ac", "Caldaia tradizionale", 24, "Metano"},
        {"boiler with TipoCalc 1: no power", "UPDATE Rendimenti SET GEN_SCELTO=5, GEN_CON_ACS=1 WHERE ID_ZONA=0; "
                                             "UPDATE Caldaia SET PNF_CA=24000, TIPO_COMBU=1, TipoCalc=1 WHERE ID_ZONA=0;",
         0, "Caldaia a condensazione", std::nullopt, "Gasolio", "Rc+Ac", "Caldaia a condensazione", std::nullopt, "Gasolio"},
        {"electric heat pump", "UPDATE Rendimenti SET GEN_SCELTO=3, GEN_CON_ACS=1 WHERE ID_ZONA=0; "
                               "UPDATE Pompa_Calore SET PN_PO=12000, ELETTR_CHIMICA=1, TIPO_COMBU=3 WHERE ID_ZONA=0;",
         0, "Pompa di calore", 12, "Energia Elettrica", "Rc+Ac", "Pompa di calore", 12, "Energia Elettrica"},
        {"building row of a zone-heater plant", "UPDATE Rendimenti SET GEN_SCELTO=2, GEN_CON_ACS=0 WHERE ID_ZONA=0; UPDATE Calcoli SET ACS_CENTR=0; "
                                                "UPDATE Aria_Calda SET PNF_CA=30000, TIPO_COMBU=4 WHERE ID_ZONA=0;",
         0, "Generatore aria calda", 30, "GPL", "Rc-Aa", "Caldaietta autonoma", std::nullopt, nullptr},
        {"zone of a zone-heater plant: its own fuel", "UPDATE Rendimenti SET GEN_SCELTO=2, GEN_CON_ACS=0 WHERE ID_ZONA=0; UPDATE Calcoli SET ACS_CENTR=0; "
                                                      "UPDATE Aria_Calda SET PNF_CA=30000, TIPO_COMBU=1 WHERE ID_ZONA=0;",
         1, "Generatore aria calda", 30, "Gasolio", "Rc-Aa", "Caldaietta autonoma", std::nullopt, "GPL"},
        {"separate central hot water", "UPDATE Rendimenti SET GEN_SCELTO=1, GEN_CON_ACS=0 WHERE ID_ZONA=0; UPDATE Calcoli SET ACS_CENTR=5; "
                                       "UPDATE Caldaia SET PNF_CA=24000, TIPO_COMBU=3, TipoCalc=0 WHERE ID_ZONA=0; "
                                       "INSERT INTO Caldaia (ID_ZONA, PNF_CA, TIPO_COMBU) VALUES (-1, 18000, 4);",
         0, "Caldaia tradizionale", 24, "Metano", "Rc-Ac", "Caldaia a condensazione", 18, "GPL"},
        {"unknown fuel code", "UPDATE Rendimenti SET GEN_SCELTO=1, GEN_CON_ACS=1 WHERE ID_ZONA=0; DELETE FROM Caldaia WHERE ID_ZONA=-1; "
                              "UPDATE Caldaia SET PNF_CA=NULL, TIPO_COMBU=9, TipoCalc=0 WHERE ID_ZONA=0;",
         0, "Caldaia tradizionale", std::nullopt, "n.d.", "Rc+Ac", "Caldaia tradizionale", std::nullopt, "n.d."},
        {"the plant's nominal power before the boiler's rating", "UPDATE Rendimenti SET GEN_SCELTO=1, GEN_CON_ACS=1, PN=30 WHERE ID_ZONA=0; "
                                                                 "UPDATE Caldaia SET PNF_CA=24000, TIPO_COMBU=3, TipoCalc=1 WHERE ID_ZONA=0;",
         0, "Caldaia tradizionale", 30, "Metano", "Rc+Ac", "Caldaia tradizionale", 30, "Metano"},
        {"separate central hot water with its plant's power", "UPDATE Rendimenti SET GEN_CON_ACS=0 WHERE ID_ZONA=0; UPDATE Calcoli SET ACS_CENTR=5; "
                                                              "INSERT INTO Caldaia (ID_ZONA, PNF_CA, TIPO_COMBU) VALUES (-1, 18000, 4); "
                                                              "INSERT INTO Rendimenti (ID_ZONA, PN) VALUES (-1, 20);",
         0, "Caldaia tradizionale", 30, "Metano", "Rc-Ac", "Caldaia a condensazione", 20, "GPL"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Edificio(c.sql);
        const GeneratoriCertificato g = LeggiGeneratori(c.zona, false, job_, cert_, risultati::LeggiLavoroCalcolato(job_));
        EXPECT_EQ(g.riscaldamento.tipo, c.tipo);
        EXPECT_EQ(g.riscaldamento.potenzaKw, c.potenza);
        EXPECT_EQ(g.riscaldamento.combustibile, c.combustibile);
        const bool noto = QString(c.combustibile) != "" && QString(c.combustibile) != "n.d.";
        EXPECT_EQ(g.riscaldamento.combustibileNoto, noto);
        EXPECT_EQ(g.riscaldamento.codiceSconosciuto, noto ? QString() : QStringLiteral("9"));
        EXPECT_EQ(g.codiceImpianto ? metodo::TestoCodiceImpianto(*g.codiceImpianto) : QString(), QString::fromLatin1(c.codice));
        EXPECT_EQ(g.acqua.tipo, c.tipoAcs);
        EXPECT_EQ(g.acqua.potenzaKw, c.potenzaAcs);
        EXPECT_EQ(g.acqua.senzaCombustibile, c.combustibileAcs == nullptr);
        if (c.combustibileAcs) { EXPECT_EQ(g.acqua.combustibile, c.combustibileAcs); }

        // The fields of a new row and of an existing one.
        db::CostruttoreSql nuova, esistente;
        nuova.CampoSql("NrZona", 0, db::vbLong, true);
        esistente.CampoSql("NrZona", 0, db::vbLong, true);
        AggiungiGeneratori(nuova, g, true);
        AggiungiGeneratori(esistente, g, false);
        EXPECT_EQ(nuova.Contiene("RisPotNom"), c.potenza.has_value());
        EXPECT_EQ(nuova.Contiene("AcsPotNom"), c.potenzaAcs.has_value());
        EXPECT_EQ(nuova.Contiene("AcsCombustibile"), c.combustibileAcs != nullptr);
        for (const char* campo : {"RisPresente", "RisTipo", "AcsPresente", "AcsTipo"}) {
            EXPECT_TRUE(nuova.Contiene(campo)) << campo;
            EXPECT_FALSE(esistente.Contiene(campo)) << campo;
        }
        EXPECT_FALSE(esistente.Contiene("RisCoeffCO2"));
        EXPECT_EQ(nuova.Contiene("RisCoeffCO2"), noto);
    }
}

// The job of the verifications, as the walk of the installed programs used it: a plant per
// zone, each a condensing boiler (GEN_SCELTO 5) also making the hot water ("Ra+Aa"), with the
// nominal power Rendimenti.PN 36 kW (building), 24 kW (zone 1) and 12 kW (zone 2), and no
// boiler row of its own (the master's building row names no fuel). Heating and hot water of
// each certificate row take the plant's power; no fuel is named, since the job holds none for
// these boilers (TipoComb 1 is the fuel of a separate hot-water heater, which no zone has).
TEST_F(CollegamentoBv410Test, AZonePlantsNominalPowerIsTheOneTheJobHolds) {
    ASSERT_EQ(test::ScriviLavoroVerifiche(job_), QString());
    ASSERT_EQ(Apri(), QString());
    const QVariant nullo;
    ControllaValori(cert_, {
        {"SELECT TipoImpAcs FROM Certificato WHERE IdZona=1", "Ra+Aa"},
        {"SELECT RisTipo FROM Certificato WHERE IdZona=1", "Caldaia a condensazione"},
        {"SELECT RisPotNom FROM Certificato WHERE IdZona=0", 36},
        {"SELECT AcsPotNom FROM Certificato WHERE IdZona=0", 36},
        {"SELECT RisPotNom FROM Certificato WHERE IdZona=1", 24},
        {"SELECT AcsPotNom FROM Certificato WHERE IdZona=1", 24},
        {"SELECT RisPotNom FROM Certificato WHERE IdZona=2", 12},
        {"SELECT AcsPotNom FROM Certificato WHERE IdZona=2", 12},
        {"SELECT RisCombustibile FROM Certificato WHERE IdZona=1", nullo},
        {"SELECT AcsCombustibile FROM Certificato WHERE IdZona=2", nullo},
    });
}

// A power of zero or below in the job is no power: the next import names it and leaves the
// field missing, never the power of the import before.
TEST_F(CollegamentoBv410Test, ANominalPowerNoGeneratorHasIsNamedAndReplacesThePreviousOne) {
    ASSERT_EQ(test::ScriviLavoroVerifiche(job_), QString());
    ASSERT_EQ(Apri(), QString());
    ControllaValori(cert_, {{"SELECT RisPotNom FROM Certificato WHERE IdZona=1", 24}});
    for (const double pn : {-24.0, 0.0}) {
        SCOPED_TRACE(pn);
        ASSERT_EQ(test::VariantePotenza(job_, 1, pn), QString());
        cert_.Chiudi();
        ui::UiScriptata ui;
        ASSERT_EQ(Apri(), QString());
        const QString mostrati = ui.messaggi().join('|');
        EXPECT_EQ(mostrati.count(QString::fromUtf8("Zona 1, RisPotNom: n.d. (potenza nominale non positiva, non ammessa)")), 1)
            << mostrati.toStdString();
        // The zone's generator makes its hot water too: that power is no power either, named as
        // the heating's is, by the one rule of the certificate's figures.
        const char* acqua = pn < 0 ? "Zona 1, AcsPotNom: n.d. (valore negativo, non ammesso)"
                                   : "Zona 1, AcsPotNom: n.d. (potenza nominale non positiva, non ammessa)";
        EXPECT_EQ(mostrati.count(QString::fromUtf8(acqua)), 1) << mostrati.toStdString();
        ControllaValori(cert_, {{"SELECT RisPotNom FROM Certificato WHERE IdZona=1", QVariant()},
                                {"SELECT AcsPotNom FROM Certificato WHERE IdZona=1", QVariant()}});
        ASSERT_EQ(test::VariantePotenza(job_, 1, 24), QString());
        cert_.Chiudi();
        ASSERT_EQ(Apri(), QString());
        ControllaValori(cert_, {{"SELECT RisPotNom FROM Certificato WHERE IdZona=1", 24}});
    }
}

// ---- Write-back -----------------------------------------------------------------------------

TEST_F(CollegamentoBv410Test, CadastralReferenceIsWrittenOnlyWhereTheBuildingJobHasNone) {
    Edificio(R"(
        INSERT INTO Zone (ID_ZONA, NR_ZONA) VALUES (1, 1), (2, 2), (3, 3), (4, 4), (5, 5);
        INSERT INTO Rendimenti (ID_ZONA, NL_RT_Catasto) VALUES (1, 'Fg. 3 mapp. 7'), (2, ''), (3, ''), (4, NULL), (5, '');)");
    ASSERT_EQ(Apri(), QString());
    struct Caso {
        int zona;
        const char* foglio;  // nullptr: Null
        const char* mappale;
        const char* subalterno;
        QVariant atteso;  // NL_RT_Catasto after the write-back
    };
    const Caso casi[] = {
        {1, "12", "345", "6", "Fg. 3 mapp. 7"},                          // text already there: kept
        {2, "12", "345", nullptr, "Foglio:12  Mappale:345  Subalterno:"},  // only sheet and parcel
        {3, " ", "  ", nullptr, ""},                                      // all blank: untouched
        {4, "1", " 2", "3", "Foglio:1  Mappale: 2  Subalterno:3"},        // Null counts as empty; values untrimmed
        {5, nullptr, nullptr, nullptr, ""},
    };
    for (const Caso& c : casi) {
        auto valore = [](const char* t) { return t ? QVariant(QString::fromUtf8(t)) : QVariant(); };
        ASSERT_EQ(db::EseguiComando(cert_,
                                    db::Istruzione("UPDATE Certificato SET Foglio=?, Mappale=?, Subalterno=? WHERE IdZona=?",
                                                   {valore(c.foglio), valore(c.mappale), valore(c.subalterno), c.zona}),
                                    1),
                  QString());
    }
    ASSERT_EQ(Scrivi(), QString());
    for (const Caso& c : casi)
        EXPECT_EQ(E(QString("SELECT NL_RT_Catasto FROM Rendimenti WHERE ID_ZONA=%1").arg(c.zona)).toString(), c.atteso.toString())
            << "zona " << c.zona;
    EXPECT_EQ(RiferimentoCatasto(QVariant(), "7", QVariant()), "Foglio:  Mappale:7  Subalterno:");
}

TEST_F(CollegamentoBv410Test, WriteBackKeepsWhatTheBuildingProgramChangedMeanwhile) {
    Edificio(kLavoroEdificio);
    ASSERT_EQ(Apri(), QString());
    // The certifier: zone 1's thousandths, the certifier and the builder; the building program
    // meanwhile: zone 1's construction year and achievable performance.
    Certificazione(R"(
        UPDATE Certificato SET DatiMill=700 WHERE IdZona=1;
        UPDATE Lavoro SET AbilMill=0;
        DELETE FROM RT_Profess WHERE TipoProf='CR_Certif';
        INSERT INTO RT_Profess (TipoProf, Titolo, Cognome, Nome, Numero) VALUES
          ('CR_Certif', 'Ing.', 'Bruni', 'Sara', 'A-123456789012'),
          ('CR_Costr', 'Geom.', 'Gialli', 'Marco', NULL);)");
    Edificio("UPDATE Rendimenti SET DatiAnnoC='1999', NL_PrestRagg=65 WHERE ID_ZONA=1;");
    ASSERT_EQ(Scrivi(), QString());
    ControllaValori(job_, {
        {"SELECT DatiMill FROM Rendimenti WHERE ID_ZONA=1", 700},
        {"SELECT DatiAnnoC FROM Rendimenti WHERE ID_ZONA=1", "1999"},
        {"SELECT NL_PrestRagg FROM Rendimenti WHERE ID_ZONA=1", 65},
        {"SELECT DatiMill FROM Rendimenti WHERE ID_ZONA=0", 1000},
        {"SELECT AbilMill FROM Calcoli", 0},
        {"SELECT COUNT(*) FROM RT_Profess WHERE TipoProf='CR_Certif'", 1},
        {"SELECT Numero FROM RT_Profess WHERE TipoProf='CR_Certif'", "A-123456789012"},
        {"SELECT Cognome FROM RT_Profess WHERE TipoProf='RT_PrgIso'", "Verdi"},
        {"SELECT COUNT(*) FROM RT_Profess WHERE TipoProf='CR_Costr'", 0},
        {"SELECT NL_Costruttore FROM Dati_Edificio", "Geom. Gialli Marco"},
        {"SELECT COUNT(*) FROM Zone", 3},
    });

    // The building program's next change of the thousandths is not undone by a write-back
    // that has nothing new; a builder already named is kept.
    Edificio("UPDATE Rendimenti SET DatiMill=650 WHERE ID_ZONA=1; UPDATE Dati_Edificio SET NL_Costruttore='Impresa Edile';");
    ASSERT_EQ(Scrivi(), QString());
    EXPECT_EQ(E("SELECT DatiMill FROM Rendimenti WHERE ID_ZONA=1").toDouble(), 650);
    EXPECT_EQ(E("SELECT NL_Costruttore FROM Dati_Edificio").toString(), "Impresa Edile");
}

TEST_F(CollegamentoBv410Test, AFailedWriteBackChangesNothingInTheBuildingJob) {
    Edificio(kLavoroEdificio);
    ASSERT_EQ(Apri(), QString());
    Edificio("CREATE TRIGGER rifiuta BEFORE INSERT ON RT_Profess WHEN NEW.Cognome='Guasto' BEGIN SELECT RAISE(ABORT, 'inserimento rifiutato'); END;");
    Certificazione(R"(
        INSERT INTO RT_Profess (TipoProf, Cognome) VALUES ('CR_Certif', 'Guasto');
        UPDATE Certificato SET DatiMill=123 WHERE IdZona=1;)");
    {
        // Said, and the program may close: the certifier's values stay in the certification database.
        ui::UiScriptata ui;
        EXPECT_EQ(Scrivi(), QString());
        EXPECT_EQ(ui.messaggi(), QStringList({"Errore copiatura CR_Certif\r\n" + cartella_ + "/Bv410.mdb\r\ninserimento rifiutato.\r\n" +
                                              MsgDatiNonRiportati()}));
    }
    // The professionals deleted before the failing insert are back, and nothing else changed.
    EXPECT_EQ(E("SELECT COUNT(*) FROM RT_Profess WHERE TipoProf='CR_Certif'").toInt(), 1);
    EXPECT_EQ(E("SELECT Cognome FROM RT_Profess WHERE TipoProf='CR_Certif'").toString(), "Neri");
    EXPECT_EQ(E("SELECT DatiMill FROM Rendimenti WHERE ID_ZONA=1").toDouble(), 600);
    EXPECT_EQ(C("SELECT DatiMill FROM Certificato WHERE IdZona=1").toDouble(), 123);
    // Once the cause is gone, the next try writes all of it.
    Certificazione("UPDATE RT_Profess SET Cognome='Sani' WHERE Cognome='Guasto';");
    ASSERT_EQ(Scrivi(), QString());
    EXPECT_EQ(E("SELECT COUNT(*) FROM RT_Profess WHERE TipoProf='CR_Certif'").toInt(), 2);
    EXPECT_EQ(E("SELECT DatiMill FROM Rendimenti WHERE ID_ZONA=1").toDouble(), 123);
}

// A building job the engine cannot write (a read-only file): the write-back is said in Italian,
// with the job and what was not written back, and the program may close (""); nothing changed
// in the building job, the certifier's values stay in the certification database and go back
// at a later closing, once the job can be written.
TEST_F(CollegamentoBv410Test, AReadOnlyBuildingJobIsSaidInItalianAndTheProgramCloses) {
    Edificio(kLavoroEdificio);
    ASSERT_EQ(Apri(), QString());
    Certificazione("UPDATE Certificato SET DatiMill=550 WHERE IdZona=1");
    job_.Chiudi();
    const QString bv410 = cartella_ + "/Bv410.mdb";
    ASSERT_TRUE(test::RendiSolaLettura(bv410));
    {
        ui::UiScriptata ui;
        EXPECT_EQ(Scrivi(), QString());
        EXPECT_EQ(ui.messaggi(), QStringList({"Errore copiatura Rendimenti\r\n" + bv410 + QString::fromUtf8("\r\nl'archivio è di sola lettura.\r\n") +
                                              "I dati della certificazione non sono stati riportati nel lavoro (professionisti, millesimi, "
                                              "anno di costruzione, tipo di edificio, prestazione raggiungibile, riferimento catastale, "
                                              "costruttore): restano nell'archivio della certificazione."}));
    }
    ASSERT_EQ(db::ApriDatabase(job_, bv410, true), db::DatabaseAperto);
    EXPECT_EQ(E("SELECT DatiMill FROM Rendimenti WHERE ID_ZONA=1").toDouble(), 600);
    EXPECT_EQ(C("SELECT DatiMill FROM Certificato WHERE IdZona=1").toDouble(), 550);
}

// A full disk is no damage: the certifier reads, in Italian, that the disk is full and that
// nothing saved was lost, at the import and at the write-back; once room is freed, the next
// closing writes back what was kept.
TEST_F(CollegamentoBv410Test, AFullDiskIsSaidAsSuchAndNothingIsLost) {
    Edificio(kLavoroEdificio);
    job_.Chiudi();
    // The working folder moved onto a small file system.
    const QString piccolo = dir_.filePath("piccolo");
    ASSERT_TRUE(QDir().mkpath(piccolo));
    test::DiscoPiccolo disco(piccolo, 4096);
    if (!disco.pronto()) GTEST_SKIP() << "a small file system needs root or a user namespace";
    const QString origine = cartella_;
    cartella_ = piccolo + "/E01 D'Amico";
    ASSERT_TRUE(QDir().mkpath(cartella_));
    ASSERT_TRUE(QFile::copy(origine + "/Bv410.mdb", cartella_ + "/Bv410.mdb"));
    ASSERT_EQ(db::ApriDatabase(job_, cartella_ + "/Bv410.mdb"), db::DatabaseAperto);
    ASSERT_EQ(Apri(), QString());
    Certificazione("UPDATE Certificato SET DatiMill=550 WHERE IdZona=1");
    Edificio("UPDATE Rendimenti SET DatiAnnoC='1971' WHERE ID_ZONA=1; UPDATE Zone SET DESCRIZIONE='Alloggio primo' WHERE ID_ZONA=1");
    cert_.Chiudi();
    ASSERT_TRUE(disco.Riempi());
    {
        ui::UiScriptata ui;
        const QString esito = Apri() + ui.messaggi().join("\n");
        EXPECT_TRUE(esito.contains(QString::fromUtf8("Il disco dell'archivio della certificazione è pieno: l'ultima operazione non è "
                                                     "stata salvata, nulla di quanto salvato prima è andato perso.\r\n"
                                                     "Liberare spazio sul disco e riprovare.")))
            << esito.toStdString();
        EXPECT_FALSE(esito.contains("danneggiato")) << esito.toStdString();
        EXPECT_FALSE(esito.contains("disk")) << esito.toStdString();
    }
    ASSERT_TRUE(cert_.Aperto());
    {
        ui::UiScriptata ui;
        EXPECT_EQ(Scrivi(), QString());
        ASSERT_EQ(ui.messaggi().size(), 1);
        const QString m = ui.messaggi().front();
        EXPECT_TRUE(m.contains(QString::fromUtf8("il disco dell'archivio è pieno: il lavoro è rimasto com'era. Liberare spazio sul "
                                                 "disco: i dati vi sono riportati alla prossima chiusura della certificazione.\r\n") +
                               MsgDatiNonRiportati()))
            << m.toStdString();
        EXPECT_FALSE(m.contains("disk")) << m.toStdString();
    }
    EXPECT_EQ(E("SELECT DatiMill FROM Rendimenti WHERE ID_ZONA=1").toDouble(), 600);
    EXPECT_EQ(C("SELECT DatiMill FROM Certificato WHERE IdZona=1").toDouble(), 550);
    // Room freed: the next closing writes back what the certifier typed.
    disco.Libera();
    ASSERT_EQ(Scrivi(), QString());
    EXPECT_EQ(E("SELECT DatiMill FROM Rendimenti WHERE ID_ZONA=1").toDouble(), 550);
    job_.Chiudi();
    cert_.Chiudi();
}

// A working folder whose building job is not a file: nothing is opened (a pipe would keep the
// engine waiting), and the user reads what is in its place and what to do, at the import (the
// job opens with the previous import) and at the write-back (the program may close).
TEST_F(CollegamentoBv410Test, AFolderOrAPipeInPlaceOfTheBuildingJobIsNamed) {
    Edificio(kLavoroEdificio);
    ASSERT_EQ(Apri(), QString());
    Certificazione("UPDATE Certificato SET DatiMill=550 WHERE IdZona=1");
    job_.Chiudi();
    const QString bv410 = cartella_ + "/Bv410.mdb";
    struct Caso {
        const char* nome;
        std::function<bool()> metti;
        const char* motivo;
    };
    const Caso casi[] = {
        {"a folder", [&] { return QDir().mkdir(bv410); }, "Al posto dell'archivio del lavoro (Bv410.mdb) c'è una cartella."},
        {"a pipe", [&] { return ::mkfifo(QFile::encodeName(bv410).constData(), 0600) == 0; },
         "Al posto dell'archivio del lavoro (Bv410.mdb) c'è un file speciale (una pipe o un dispositivo), non un archivio."},
        {"nothing", [] { return true; }, "Nella cartella del lavoro manca l'archivio del lavoro (Bv410.mdb)."},
    };
    const QString testa = "Problemi in apertura lavoro \r\n" + bv410 + "\r\n";
    const QString riparare = "\r\nChiudere la certificazione, riaprire il lavoro nel programma principale (o ripristinarne una copia di "
                             "sicurezza) e avviare di nuovo la certificazione.";
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QFile::remove(bv410);
        QDir().rmdir(bv410);
        ASSERT_TRUE(c.metti());
        cert_.Chiudi();
        ui::UiScriptata ui;
        EXPECT_EQ(Apri(), QString());
        EXPECT_EQ(ui.messaggi(), QStringList({testa + QString::fromUtf8(c.motivo) + riparare +
                                              "\r\nLa certificazione si apre con i dati dell'ultima importazione riuscita."}));
        EXPECT_EQ(C("SELECT DatiMill FROM Certificato WHERE IdZona=1").toDouble(), 550);
        ui.pulisci();
        EXPECT_EQ(Scrivi(), QString());
        EXPECT_EQ(ui.messaggi(), QStringList({testa + QString::fromUtf8(c.motivo) + riparare + "\r\n" + MsgDatiNonRiportati()}));
    }
    QFile::remove(bv410);
}

// A damaged certification database is refused at the opening with its own file named and what
// to do, never sent to the building job, never in the engine's English: read-only, without its
// job row, with a zone twice, without a field of the fuel table. It is left as it was.
TEST_F(CollegamentoBv410Test, ADamagedCertificationDatabaseIsNamedWithWhatToDo) {
    struct Caso {
        const char* nome;
        const char* sql;  // run on the certification database; nullptr: made read-only
        const char* motivo;
    };
    const char* const riparare =
        "\r\nRiaprire nel programma principale una copia di sicurezza del lavoro; in mancanza, spostare altrove il file: al prossimo "
        "avvio la certificazione ne crea uno nuovo con i dati del lavoro, senza quelli inseriti nella certificazione.";
    const Caso casi[] = {
        {"read-only", nullptr,
         "L'archivio della certificazione è di sola lettura: la certificazione non vi può salvare nulla.\r\n"
         "Togliere la sola lettura al file (e alla sua cartella) e avviare di nuovo la certificazione."},
        {"no job row", "DELETE FROM Lavoro", "L'archivio della certificazione è danneggiato: la tabella Lavoro non ha la riga del lavoro."},
        {"two job rows", "INSERT INTO Lavoro (EdifL) VALUES ('Altro')",
         "L'archivio della certificazione è danneggiato: la tabella Lavoro ha 2 righe invece di una."},
        {"a zone twice", "DROP INDEX Certificato_Chiave; INSERT INTO Certificato (IdZona, NrZona) VALUES (2, 2)",
         "L'archivio della certificazione è danneggiato: la tabella Certificato ha più righe per la stessa zona (IdZona 2)."},
        {"no CO2 factor", "ALTER TABLE Combustibili DROP COLUMN FattoreCO2",
         "L'archivio della certificazione è danneggiato: nella tabella Combustibili manca il campo FattoreCO2."},
    };
    Edificio(kLavoroEdificio);
    const QString bv470 = cartella_ + "/Bv470.mdb";
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        cert_.Chiudi();
        QFile::remove(bv470);
        ASSERT_EQ(Apri(), QString());
        if (c.sql) Certificazione(QString::fromUtf8(c.sql));
        cert_.Chiudi();
        if (!c.sql) {
            ASSERT_TRUE(test::RendiSolaLettura(bv470));
        }
        const QByteArray prima = [&] {
            QFile f(bv470);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        ui::UiScriptata ui;
        const QString motivo = QString::fromUtf8(c.motivo) + (c.sql ? QString::fromUtf8(riparare) : QString());
        EXPECT_EQ(Apri(), "Problemi in apertura lavoro \r\n" + bv470 + "\r\n" + motivo);
        EXPECT_EQ(ui.messaggi(), QStringList());
        EXPECT_FALSE(cert_.Aperto());
        QFile f(bv470);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), prima);
    }
}

} // namespace

// Thousandths typed in the building program while its switch stays at 0 (the Emilia-Romagna page
// types them with no switch): the building program's documents take them (zone 1 600 of the
// building's plant), and so does the certificate: its switch is set to typed, its zones hold 600
// and 400, never a share it computes in their place, and nothing goes back unchanged.
TEST_F(CollegamentoBv410Test, ThousandthsTypedWithTheSwitchAtZeroAreTheCertificatesToo) {
    Edificio(kLavoroEdificio);
    Edificio("UPDATE Calcoli SET AbilMill=0;");
    const risultati::LavoroCalcolato calcolato = risultati::LeggiLavoroCalcolato(job_);
    ASSERT_EQ(calcolato.Millesimi(1).origine, risultati::OrigineMillesimi::Digitati);
    ASSERT_EQ(Apri(), QString());
    EXPECT_EQ(C("SELECT AbilMill FROM Lavoro").toInt(), 1);
    EXPECT_NEAR(C("SELECT DatiMill FROM Certificato WHERE IdZona=1").toDouble(), 600.0, 1e-9);
    EXPECT_NEAR(C("SELECT DatiMill FROM Certificato WHERE IdZona=2").toDouble(), 400.0, 1e-9);
    ASSERT_EQ(Scrivi(), QString());
    EXPECT_EQ(E("SELECT AbilMill FROM Calcoli").toInt(), 0);
    EXPECT_NEAR(E("SELECT DatiMill FROM Rendimenti WHERE ID_ZONA=1").toDouble(), 600.0, 1e-9);
}

// The thousandths of a building plant's zones that nobody typed (Rendimenti.DatiMill Null) are
// the calculation's share: by hand, zone 1 needs 4895.073 MJ of the building's 10000
// (QHSTOT_CCR), 1000 x 4895.073 / 10000 = 489.5073, zone 2 510.4927. The import hands them to
// the certificate, where the job page computes its own (by the zones' monthly needs: 1800 and
// 2000 MJ, 473.68 and 526.32) or the editor shows them at two decimals (489.51, 510.49). None
// of these is typed: the write-back leaves the job's fields Null, and after the next
// calculation (zone 1 6000 MJ of 10000) the documents take 600. Only thousandths the certifier
// typed go back: 450 and 550, or zone 1's 489.50 in place of the 489.51 shown.
TEST_F(CollegamentoBv410Test, OnlyTheThousandthsTheCertifierTypedGoBackToTheJob) {
    struct Caso {
        const char* nome;
        const char* certificazione;  // what happens in the certification program
        bool millesimiAutomatici;    // the job page computes them at the opening
        std::optional<double> zona1, zona2;  // Rendimenti.DatiMill after the write-back
    };
    const Caso casi[] = {
        {"automatic, computed by the job page", "UPDATE Lavoro SET AbilMill=0", true, std::nullopt, std::nullopt},
        {"typed mode, saved as shown", "UPDATE Lavoro SET AbilMill=1; UPDATE Certificato SET DatiMill=CASE IdZona WHEN 1 THEN 489.51 ELSE 510.49 END WHERE IdZona>0",
         false, std::nullopt, std::nullopt},
        {"typed mode, saved untouched", "UPDATE Lavoro SET AbilMill=1", false, std::nullopt, std::nullopt},
        {"typed by the certifier", "UPDATE Lavoro SET AbilMill=1; UPDATE Certificato SET DatiMill=CASE IdZona WHEN 1 THEN 450 ELSE 550 END WHERE IdZona>0",
         false, 450.0, 550.0},
        {"one hundredth typed", "UPDATE Lavoro SET AbilMill=1; UPDATE Certificato SET DatiMill=489.5 WHERE IdZona=1", false, 489.5, std::nullopt},
    };
    int n = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // A job of its own for each case.
        db::ChiudiOggetto(cert_);
        db::ChiudiOggetto(job_);
        cartella_ = dir_.filePath(QStringLiteral("caso %1").arg(++n));
        ASSERT_TRUE(QDir().mkpath(cartella_));
        ASSERT_TRUE(test::ApriLavoroVuoto(cartella_, job_));
        Edificio(kLavoroEdificio);
        Edificio(R"(
            UPDATE Calcoli SET AbilMill=0;
            UPDATE Rendimenti SET DatiMill=NULL WHERE ID_ZONA>0;
            UPDATE Rendimenti SET QHSTOT_CCR=CASE ID_ZONA WHEN 0 THEN 10000 WHEN 1 THEN 4895.073 ELSE 5104.927 END;
            INSERT INTO Ris_Zone_CCR (ID_ZONA, MESE, GIORNO, TEMPERATURA, QH) VALUES (2, 1, 31, 5, 1200), (2, 2, 28, 8, 800);)");
        ASSERT_EQ(Apri(), QString());
        EXPECT_NEAR(C("SELECT DatiMill FROM Certificato WHERE IdZona=1").toDouble(), 489.5073, 1e-3);
        EXPECT_NEAR(C("SELECT DatiMill FROM Certificato WHERE IdZona=2").toDouble(), 510.4927, 1e-3);
        Certificazione(QString::fromUtf8(c.certificazione));
        if (c.millesimiAutomatici) {
            const EsitoMillesimi m = SetMill(cert_, 0);
            ASSERT_TRUE(m.scritto) << m.errore.toStdString();
            EXPECT_NEAR(C("SELECT DatiMill FROM Certificato WHERE IdZona=1").toDouble(), 473.68, 1e-4);  // 1800 / 3800
        }
        ASSERT_EQ(Scrivi(), QString());
        for (const auto& [zona, attesi] : {std::pair{1, c.zona1}, std::pair{2, c.zona2}}) {
            const QVariant v = E(QString("SELECT DatiMill FROM Rendimenti WHERE ID_ZONA=%1").arg(zona));
            if (!attesi) {
                EXPECT_TRUE(v.isNull()) << "zona " << zona << ": " << v.toString().toStdString();
            } else {
                EXPECT_NEAR(v.toDouble(), *attesi, 1e-4) << "zona " << zona;
            }
        }
        // The next calculation: the documents follow it unless the certifier typed them.
        Edificio("UPDATE Rendimenti SET QHSTOT_CCR=CASE ID_ZONA WHEN 0 THEN 10000 WHEN 1 THEN 6000 ELSE 4000 END;");
        const risultati::LavoroCalcolato calcolato = risultati::LeggiLavoroCalcolato(job_);
        const risultati::MillesimiRiscaldamento m = calcolato.Millesimi(1);
        ASSERT_TRUE(m.valore);
        EXPECT_NEAR(*m.valore, c.zona1.value_or(600), 1e-4);
        EXPECT_EQ(m.origine, c.zona1 ? risultati::OrigineMillesimi::Digitati : risultati::OrigineMillesimi::Calcolati);
        // Opened and closed again: what was carried back is not carried again, and the
        // building program's own change meanwhile stays.
        Edificio("UPDATE Rendimenti SET NL_PrestRagg=77 WHERE ID_ZONA=1;");
        ASSERT_EQ(Apri(), QString());
        if (c.millesimiAutomatici) {
            ASSERT_TRUE(SetMill(cert_, 0).scritto);
        }
        Edificio("UPDATE Rendimenti SET NL_PrestRagg=78 WHERE ID_ZONA=1;");
        ASSERT_EQ(Scrivi(), QString());
        EXPECT_EQ(E("SELECT NL_PrestRagg FROM Rendimenti WHERE ID_ZONA=1").toDouble(), 78);
        const QVariant v = E("SELECT DatiMill FROM Rendimenti WHERE ID_ZONA=2");
        if (!c.zona2) {
            EXPECT_TRUE(v.isNull()) << v.toString().toStdString();
        }
    }
}

// Two values of a certificate field are the same at the certificate's decimals, whichever rule
// rounds a half: the thousandths and the achievable performance at two, texts as they are.
TEST(CollegamentoBv410, ValuesAreComparedAtTheCertificatesDecimals) {
    struct Caso {
        const char* campo;
        QVariant a, b;
        bool stesso;
    };
    const Caso casi[] = {
        {"DatiMill", 489.5073, 489.51, true},
        {"DatiMill", 489.5073, static_cast<double>(489.51f), true},  // the single-precision column
        {"DatiMill", 489.5073, 489.50, false},
        {"DatiMill", 489.505, 489.50, true},   // a half: either neighbour
        {"DatiMill", 489.505, 489.51, true},
        {"DatiMill", 333.3333333, 333.34, false},
        {"PrestEnRagg", 42.125, 42.13, true},
        {"DatiMill", QVariant(), 0.0, false},
        {"DatiMill", QVariant(), QVariant(), true},
        {"DatiAnnoC", "1968", "1968", true},
        {"DatiAnnoC", "1968", "1969", false},
    };
    for (const Caso& c : casi)
        EXPECT_EQ(StessoNelCertificato(QString::fromLatin1(c.campo), c.a, c.b), c.stesso)
            << c.campo << " " << c.a.toString().toStdString() << " " << c.b.toString().toStdString();
}

// The agreed values a later import stores are those of the table emptied and written anew, row
// by row with each value's storage class, whatever the values' types (a double as the engine
// writes it as text: 20 as "20.0", so a stored "20.00" is written again); a row that would be
// stored again as it is keeps its place, never written. A table keyed otherwise than by texts,
// or whose values are not kept as text, is written anew.
TEST(CollegamentoBv410, AgreedValuesAreStoredAsTheTableWrittenAnewWouldHoldThem) {
    struct Caso {
        const char* tabella;
        const char* altre;  // rows beside the common ones
        bool lasciate;      // the rows stored again as they are keep their place
    };
    const Caso casi[] = {
        {"CREATE TABLE Condivisi (Chiave TEXT(100) PRIMARY KEY COLLATE BINARY, Valore LONGTEXT)", "", true},
        {"CREATE TABLE Condivisi (Chiave TEXT(100) PRIMARY KEY COLLATE BINARY, Valore LONGTEXT)",
         "INSERT INTO Condivisi (Chiave,Valore) VALUES (X'4142','y');", false},
        {"CREATE TABLE Condivisi (Chiave TEXT(100) PRIMARY KEY COLLATE BINARY, Valore MEMO)", "", false},
    };
    const char* const comuni =
        "INSERT INTO Condivisi (Chiave,Valore) VALUES ('Zona.1.DatiMill','600.0'),('Zona.1.NL_PrestRagg','50.5'),"
        "('Zona.1.DatiAnnoC','1970'),('Zona.2.DatiMill','400.0'),('AbilMill','-1'),('Zona.1.NL_DataCert',NULL),"
        "('Zona.3.DatiMill','5'),('Zona.4.DatiMill','20.00'),('Zona.9.DatiMill','1');";
    QHash<QString, QVariant> nuovi;
    nuovi.insert(QStringLiteral("Zona.1.DatiMill"), 600.0);         // as stored
    nuovi.insert(QStringLiteral("Zona.1.NL_PrestRagg"), 50.25);     // changed
    nuovi.insert(QStringLiteral("Zona.1.DatiAnnoC"), QStringLiteral("1970"));  // as stored
    nuovi.insert(QStringLiteral("Zona.2.DatiMill"), 400);           // "400", not "400.0"
    nuovi.insert(QStringLiteral("AbilMill"), true);                 // as stored (-1)
    nuovi.insert(QStringLiteral("Zona.1.NL_DataCert"), QVariant());  // as stored (Null)
    nuovi.insert(QStringLiteral("Zona.3.DatiMill"), 5LL);           // as stored
    nuovi.insert(QStringLiteral("Zona.4.DatiMill"), 20.0);          // "20.0", not "20.00"
    nuovi.insert(QStringLiteral("Zona.5.DatiMill"), 0.1);           // new; Zona.9 no longer agreed
    const QStringList lasciate{QStringLiteral("Zona.1.DatiMill"), QStringLiteral("Zona.1.DatiAnnoC"), QStringLiteral("AbilMill"),
                               QStringLiteral("Zona.1.NL_DataCert"), QStringLiteral("Zona.3.DatiMill")};
    const QString tutte = QStringLiteral("SELECT Chiave,Valore,typeof(Valore) FROM Condivisi ORDER BY Chiave");
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tabella);
        SCOPED_TRACE(c.altre);
        db::Database aggiornata, riscritta;
        for (db::Database* d : {&aggiornata, &riscritta}) {
            ASSERT_EQ(db::CreaDatabase(*d, QStringLiteral(":memory:")), db::DatabaseAperto);
            ASSERT_EQ(db::EseguiScript(*d, QString::fromLatin1(c.tabella) + ";" + comuni + c.altre), QString());
        }
        QString errore;
        const CondivisiSalvati salvati = LeggiCondivisiSalvati(aggiornata, errore);
        ASSERT_EQ(errore, QString());
        EXPECT_EQ(salvati.valori.size(), QString::fromLatin1(c.altre).isEmpty() ? 9 : 10);
        const QList<QVariantList> prima = db::LeggiRighe(QStringLiteral("SELECT Chiave,rowid FROM Condivisi"), aggiornata);
        ASSERT_EQ(AggiornaCondivisi(aggiornata, salvati, nuovi), QString());
        ASSERT_EQ(db::EseguiComando(riscritta, QStringLiteral("DELETE FROM Condivisi"), 0), QString());
        ASSERT_EQ(ScriviCondivisi(riscritta, nuovi), QString());
        const QList<QVariantList> a = db::LeggiRighe(tutte, aggiornata), r = db::LeggiRighe(tutte, riscritta);
        ASSERT_EQ(a.size(), 3);
        EXPECT_EQ(a, r);
        EXPECT_EQ(a[0].size(), 9);
        if (!c.lasciate) continue;
        EXPECT_EQ(db::LeggiValore(aggiornata, QStringLiteral("SELECT Valore FROM Condivisi WHERE Chiave='Zona.4.DatiMill'")).toString(),
                  QStringLiteral("20.0"));
        EXPECT_EQ(db::LeggiValore(aggiornata, QStringLiteral("SELECT Valore FROM Condivisi WHERE Chiave='Zona.2.DatiMill'")).toString(),
                  QStringLiteral("400"));
        for (const QString& chiave : lasciate) {
            const qsizetype i = prima[0].indexOf(chiave);
            ASSERT_GE(i, 0) << chiave.toStdString();
            EXPECT_EQ(db::LeggiValore(aggiornata, db::Istruzione(QStringLiteral("SELECT rowid FROM Condivisi WHERE Chiave=?"), {chiave})),
                      prima[1][i])
                << chiave.toStdString();
        }
    }
}

// The issue date a certificate row takes: the one the job stores for its zone
// (Rendimenti.DatiDataC), else page 11's (Dati_Edificio.NL_DataCert); a later page 11 date
// fills only the rows without their own, and a row that took page 11's in place of its own
// (and that the certifier left) gets its own back. The cadastral reference and the builder fill
// only what the certificate leaves empty, then follow the job while the certifier leaves them.
TEST_F(CollegamentoBv410Test, TheIssueDateOfAZoneIsTheOneTheJobStoresForIt) {
    Edificio(kLavoroEdificio);
    Edificio(R"(
        UPDATE Dati_Edificio SET NL_DataCert='2026-03-15 00:00:00', NL_Costruttore='Edil Bologna srl';
        UPDATE Rendimenti SET DatiDataC='2010-01-20 00:00:00', NL_RT_Catasto='Foglio 10 Mappale 200' WHERE ID_ZONA=1;)");
    ASSERT_EQ(Apri(), QString());
    struct Atteso {
        int zona;
        const char* data;
    };
    const auto date = [&](std::initializer_list<Atteso> attesi) {
        for (const Atteso& a : attesi)
            EXPECT_EQ(C(QString("SELECT date(DatiDataC) FROM Certificato WHERE IdZona=%1").arg(a.zona)).toString(), a.data) << "zona " << a.zona;
    };
    date({{0, "2026-03-15"}, {1, "2010-01-20"}, {2, "2026-03-15"}});
    EXPECT_EQ(C("SELECT Foglio||'/'||Mappale FROM Certificato WHERE IdZona=1").toString(), "10/200");
    EXPECT_EQ(C("SELECT Cognome FROM RT_Profess WHERE TipoProf='CR_Costr'").toString(), "Edil Bologna srl");

    // Page 11's date changes, the certifier types zone 2's sheet and names the builder: the
    // zone's own date stands, the rows without one follow page 11, the certifier's entries stay.
    Certificazione("UPDATE Certificato SET Foglio='11' WHERE IdZona=1; UPDATE RT_Profess SET Cognome='Gialli' WHERE TipoProf='CR_Costr';");
    Edificio("UPDATE Dati_Edificio SET NL_DataCert='2026-04-01 00:00:00', NL_Costruttore='Edil Emilia srl';"
             "UPDATE Rendimenti SET NL_RT_Catasto='Foglio 10 Mappale 201' WHERE ID_ZONA=1;");
    ASSERT_EQ(Apri(), QString());
    date({{0, "2026-04-01"}, {1, "2010-01-20"}, {2, "2026-04-01"}});
    EXPECT_EQ(C("SELECT Foglio FROM Certificato WHERE IdZona=1").toString(), "11");
    EXPECT_EQ(C("SELECT Cognome FROM RT_Profess WHERE TipoProf='CR_Costr'").toString(), "Gialli");

    // A certificate made when page 11's date went first: zone 1 holds 15/03/2026, agreed so.
    Certificazione("UPDATE Certificato SET DatiDataC='2026-04-01 00:00:00' WHERE IdZona=1;"
                   "UPDATE Condivisi SET Valore='2026-04-01' WHERE Chiave='Zona.1.NL_DataCert';");
    ASSERT_EQ(Apri(), QString());
    date({{1, "2010-01-20"}});
    // A date the certifier typed stays.
    Certificazione("UPDATE Certificato SET DatiDataC='2011-05-05 00:00:00' WHERE IdZona=2;");
    Edificio("UPDATE Dati_Edificio SET NL_DataCert='2026-05-01 00:00:00';");
    ASSERT_EQ(Apri(), QString());
    date({{0, "2026-05-01"}, {1, "2010-01-20"}, {2, "2011-05-05"}});
}

// "Nuova costruzione" on the certificate (TipoInterv 0) follows the regional intervention chosen
// under the job's regional rule (NL_Appl: Lombardia and Piemonte 1, Emilia-Romagna 1 and 2), a
// zone without its own the building's; without a regional one, the national (DL192Appl 1).
TEST_F(CollegamentoBv410Test, ANewBuildingFollowsTheRegionalInterventionAndElseTheNational) {
    Edificio(kLavoroEdificio);
    ASSERT_EQ(Apri(), QString());
    struct Caso {
        const char* nome;
        int normaL;
        int nazionale0, nazionale1;  // DL192Appl of the building and of zone 1
        int regionale0, regionale1;  // NL_Appl of the building and of zone 1
        bool nuova0, nuova1;
    };
    const Caso casi[] = {
        {"national new building, no regional one", 6, 1, 0, 0, 0, true, true},
        {"Emilia-Romagna new building (c.1) over a national renovation", 6, 5, 5, 1, 0, true, true},
        {"Emilia-Romagna new building with biomass (c.13), zone 1 only", 6, 5, 5, 10, 2, false, true},
        {"Emilia-Romagna c.7, not only new buildings", 6, 5, 5, 4, 4, false, false},
        {"Piemonte renovation chosen over a national new building", 7, 1, 1, 4, 4, false, false},
        {"Lombardia new building, national none", 4, 0, 0, 1, 0, true, true},
        {"national rule: the regional index counts for nothing", 0, 5, 5, 1, 1, false, false},
        {"Piemonte 2007 new building", 3, 8, 8, 1, 0, true, true},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Edificio(QString("UPDATE Calcoli SET NormaL=%1;"
                         "UPDATE Rendimenti SET DL192Appl=%2, NL_Appl=%3 WHERE ID_ZONA=0;"
                         "UPDATE Rendimenti SET DL192Appl=%4, NL_Appl=%5 WHERE ID_ZONA=1;")
                     .arg(c.normaL)
                     .arg(c.nazionale0)
                     .arg(c.regionale0)
                     .arg(c.nazionale1)
                     .arg(c.regionale1));
        ASSERT_EQ(Apri(), QString());
        for (const auto& [zona, nuova] : {std::pair{0, c.nuova0}, std::pair{1, c.nuova1}}) {
            const QVariant v = C(QString("SELECT TipoInterv FROM Certificato WHERE IdZona=%1").arg(zona));
            if (nuova) {
                EXPECT_EQ(v.toString(), "0") << "zona " << zona;
            } else {
                EXPECT_TRUE(v.isNull()) << "zona " << zona << ": " << v.toString().toStdString();
            }
        }
    }
}
