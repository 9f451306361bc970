// The fields of the opaque-structures report, as the report window answers the engine:
// formats, the range filter, and the texts of fields and cells for structures of a small job
// (zone E, wind 4 m/s), checked against hand-computed values and the texts the report uses.
#include "report/strutture/StampaStrutture.h"

#include "common/LavoroSenzaDati.h"
#include "common/LavoroVuoto.h"
#include "envelope/support/LavoroVti.h"
#include "platform/db/Db.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bv;

TEST(StampaStruttureFormati, CondensateAndDecimalFormats) {
    const struct {
        double v;
        const char* testo;
    } e[] = {{0.0123, "1,23 E-02"}, {-0.5, "-5,00 E-01"}, {0.99999, "1,00 E+00"}, {0.096, "9,60 E-02"},
                 {0.00999, "9,99 E-03"}, {0.97, "9,70 E-01"}, {-0.0095, "-9,50 E-03"}, {0, "0"}, {1.6, "2"}, {250.4, "250"}};
    for (const auto& c : e) EXPECT_EQ(StampaStrutture::E(c.v), QString::fromUtf8(c.testo)) << c.v;
    const struct {
        double v;
        int tipo;
        const char* testo;
    } d[] = {{5.1234, 1, "5,123"}, {12.5, 1, "12,50"}, {123.45, 1, "123,5"}, {1234.5, 1, "1235"},
             {99.5, 2, "99,500"}, {150, 2, "150"}};
    for (const auto& c : d) EXPECT_EQ(StampaStrutture::FmtDec(c.v, c.tipo), QString::fromUtf8(c.testo)) << c.v;
    EXPECT_EQ(StampaStrutture::MeseD(0), "Ottobre");
    EXPECT_EQ(StampaStrutture::MeseD(3), "Gennaio");
    EXPECT_EQ(StampaStrutture::MeseD(11), "Settembre");
    EXPECT_EQ(StampaStrutture::MeseD(12), "");
}

TEST(StampaStruttureFormati, RangeOfNumbersWithOpenBounds) {
    const struct {
        long da, a;
        const char* sql;
        QVariantList valori;
    } casi[] = {{0, 0, "", {}}, {0, 5, " AND NumStr<=?", {5}}, {3, 0, " AND NumStr>=?", {3}},
                {3, 5, " AND NumStr BETWEEN ? AND ?", {3, 5}}};
    for (const auto& c : casi) {
        db::Istruzione q("X");
        FiltroNumeri(q, c.da, c.a);
        EXPECT_EQ(q.Sql(), "X" + QString::fromLatin1(c.sql));
        ASSERT_EQ(q.Valori().size(), c.valori.size());
        for (int i = 0; i < c.valori.size(); ++i) EXPECT_EQ(q.Valori()[i].toLongLong(), c.valori[i].toLongLong());
    }
}

namespace {

class StampaStruttureTest : public vtitest::LavoroVti {
protected:
    RecordDati riga(const QString& sql, const QVariantList& valori) {
        db::Recordset rs;
        if (db::ApriRecordset(rs, db::Istruzione(sql, valori), db()) != db::RecordsetConRiga) return {};
        QStringList nomi;
        QVariantList v;
        for (int i = 0; i < rs.ContaCampi(); ++i) {
            nomi << rs.Campo(i).nome;
            v << rs.Valore(i);
        }
        return RecordDati(nomi, v);
    }
    RecordDati rigaStruttura(const QString& codice) {
        return riga("SELECT TipoStr||NumStr AS CodStr, * FROM StrOpache WHERE Codice=?", {qlonglong(codiceDi(codice))});
    }
    // The text of a field of a section for the structure, from the layout text given.
    QString testo(StampaStrutture& s, const QString& codice, const char* sezione, const char* link,
                  const QString& layout = {}) {
        if (s.Risultati().Codice != codiceDi(codice)) s.ElaboraVti(codiceDi(codice));
        CampoLayout c;
        c.Report = sezione;
        c.Link = link;
        c.Testo = layout;
        QVariant t = layout;
        s.OnText(c, rigaStruttura(codice), t);
        return t.typeId() == QMetaType::Double ? QString::number(t.toDouble(), 'f', 6) : t.toString();
    }
    QString cella(StampaStrutture& s, const QString& codice, const char* griglia, const char* colonna, const RecordDati& r) {
        if (s.Risultati().Codice != codiceDi(codice)) s.ElaboraVti(codiceDi(codice));
        QVariant t;
        s.OnColumn(griglia, colonna, r, t);
        return t.toString();
    }
    RecordDati rigaStrato(const QString& codice, int numero) {
        return riga("SELECT * FROM StrStrati WHERE Codice=? AND Strato=?", {qlonglong(codiceDi(codice)), numero});
    }
};

} // namespace

TEST_F(StampaStruttureTest, WallTowardOutsideAirWithoutCondensation) {
    // 200 mm of lambda 0.5 (R 0.4): power set 1 / (0.13 + 0.4 + 0.04) = 1.754 W/m2K.
    struttura("M", 1, "T");
    strato("M1", 1, "e501", 200, 0.5, 10, 1800, 1.0);
    StampaStrutture s(motore, db());
    EXPECT_EQ(testo(s, "M1", "rptMod2Fine", "Rpot"), "0,570");
    EXPECT_EQ(testo(s, "M1", "rptMod2Fine", "Upot"), "1,754");
    // The thickness is the layer's own, in both layer tables.
    EXPECT_EQ(cella(s, "M1", "grdStrati", "Spessore", rigaStrato("M1", 1)), "200");
    EXPECT_EQ(cella(s, "M1", "grdMod2", "Spessore", rigaStrato("M1", 1)), "200");
    EXPECT_EQ(testo(s, "M1", "rptOpachiFine", "ResT_I"), "0.130000");
    EXPECT_EQ(testo(s, "M1", "rptOpachiFine", "Cond_I"), QString::number(1 / 0.13, 'f', 6));
    EXPECT_EQ(testo(s, "M1", "rptOpachiFine", "Massa"), "360.000000");
    EXPECT_EQ(testo(s, "M1", "rptOpachiIniz", "NonCalcolata", "x"), "");
    // Wind of the job (4 m/s) toward outside air; the materials' increases applied in full.
    EXPECT_EQ(testo(s, "M1", "rptMod2Iniz", "VentoE"), "4,000");
    EXPECT_EQ(testo(s, "M1", "rptMod2Iniz", "VentoVis2"), "m/s");
    EXPECT_EQ(testo(s, "M1", "rptMod2Iniz", "MaggIsol"), "100% / 100% della maggiorazione dei materiali");
    // No condensate: the interstitial labels say so, the templates take the blank line.
    EXPECT_EQ(s.Risultati().Qmax, 0.0);
    EXPECT_EQ(testo(s, "M1", "rptMod3", "LblMaxCond", "Mese"), "Nessuna condensazione");
    for (const char* l : {"LblCondAmm", "LblCondMax", "LblEvap", "UmCondAmm", "UmCondMax"})
        EXPECT_EQ(testo(s, "M1", "rptMod3", l, "etichetta"), "") << l;
    EXPECT_EQ(testo(s, "M1", "rptOpachiFine", "chkCintNO"), "x");
    EXPECT_EQ(testo(s, "M1", "rptOpachiFine", "chkCintSI"), "o");
    EXPECT_EQ(testo(s, "M1", "rptOpachiFine", "chkCintSI1", "massima ? g/m²"), "massima ______ g/m²");
    EXPECT_EQ(testo(s, "M1", "rptOpachiFine", "chkCintNO1", "testo del layout"), "testo del layout");
    // Constant inside humidity: no air change to show; the layer's cells.
    const RecordDati gennaio({"MESE"}, {3});
    EXPECT_EQ(cella(s, "M1", "grdMod4a", "n", gennaio), "-------------");
    EXPECT_EQ(cella(s, "M1", "grdMod4a", "Mese", gennaio), "Gennaio");
    EXPECT_EQ(cella(s, "M1", "grdStrati", "ResTerm", rigaStrato("M1", 1)), "0,400");
    EXPECT_EQ(cella(s, "M1", "grdStrati", "Conduttanza", rigaStrato("M1", 1)), "2,500"); // 1000 x 0.5 / 200
    EXPECT_EQ(cella(s, "M1", "grdStrati", "Perm50", rigaStrato("M1", 1)), "20,000");     // 200 / 10
}

// Without the job's wind the energy set's outside resistance, R and U of the wall toward the
// outside air are not computed: "n.d."; the power set takes no wind and prints its values.
TEST_F(StampaStruttureTest, WallWithoutTheJobsWindPrintsNoEnergyU) {
    sql("UPDATE Dati_Comune SET Vento_Med=NULL");
    struttura("M", 1, "T");
    strato("M1", 1, "e501", 200, 0.5, 10, 1800, 1.0);
    StampaStrutture s(motore, db());
    for (const char* l : {"Cond_E", "ResT_E", "Cond_T", "ResT_T"}) EXPECT_EQ(testo(s, "M1", "rptOpachiFine", l), "n.d.") << l;
    for (const char* l : {"Uene", "Rene"}) EXPECT_EQ(testo(s, "M1", "rptMod2Fine", l), "n.d.") << l;
    EXPECT_EQ(testo(s, "M1", "rptMod2Iniz", "ResTermSupEstCCR"), "n.d.");
    EXPECT_EQ(testo(s, "M1", "rptMod2Iniz", "VentoE"), "n.d.");
    EXPECT_EQ(testo(s, "M1", "rptMod2Fine", "Upot"), "1,754"); // 1 / (0.13 + 0.4 + 0.04)
}

TEST_F(StampaStruttureTest, ChecksNotAskedLeaveTheCheckFieldsEmpty) {
    struttura("M", 2, "U", "ChkVTI=0");
    strato("M2", 1, "e501", 200, 0.5, 10, 1800, 1.0);
    StampaStrutture s(motore, db());
    for (const char* l : {"chkCintNO", "chkCintNO1", "chkCintNO2", "chkCintSI", "chkCintSI1", "chkCintSI2", "chkCsup",
                          "chkCsup1", "chkCsup2"})
        EXPECT_EQ(testo(s, "M2", "rptOpachiFine", l, "modello ?"), "") << l;
    // Toward an unheated room: no wind.
    for (const char* l : {"VentoP", "VentoE", "VentoVis1", "VentoVis2"}) EXPECT_EQ(testo(s, "M2", "rptMod2Iniz", l, "v"), "") << l;
}

TEST_F(StampaStruttureTest, StructuresNotComputedPrintNotAvailableNeverZeros) {
    struttura("M", 3, "T");                                             // no layers
    struttura("M", 4, "T", "TrasmNota=1, Upot_O=0.5, Uccr_O=0.4, Uvti_O=0.4"); // known transmittance
    StampaStrutture s(motore, db());
    EXPECT_EQ(testo(s, "M3", "rptOpachiFine", "Cond_T"), "n.d.");
    EXPECT_EQ(testo(s, "M3", "rptOpachiFine", "ResT_T"), "n.d.");
    EXPECT_EQ(testo(s, "M3", "rptMod2Fine", "Uene"), "n.d.");
    EXPECT_EQ(testo(s, "M3", "rptMod2Fine", "Rene"), "n.d.");
    EXPECT_EQ(testo(s, "M3", "rptMod2Fine", "Uperiod"), "n.d.");
    EXPECT_TRUE(testo(s, "M3", "rptOpachiIniz", "NonCalcolata").startsWith("Trasmittanza non calcolata"));
    EXPECT_EQ(testo(s, "M4", "rptMod2Fine", "Upot"), "0,500");
    EXPECT_EQ(testo(s, "M4", "rptMod2Fine", "Rene"), "2,500");
    EXPECT_EQ(testo(s, "M4", "rptOpachiIniz", "NonCalcolata", "x"), "");
    // The surface mass: not known without layers and for a known transmittance without its
    // typed mass; the typed one otherwise. The mass check asked over a mass not known has no
    // verdict.
    struttura("M", 5, "T", "TrasmNota=1, Upot_O=0.5, Uccr_O=0.4, Uvti_O=0.4, MassaAreica=250");
    EXPECT_EQ(testo(s, "M3", "rptOpachiFine", "Massa"), "n.d.");
    EXPECT_EQ(testo(s, "M4", "rptOpachiFine", "Massa"), "n.d.");
    EXPECT_EQ(testo(s, "M5", "rptOpachiFine", "Massa"), "250.000000");
    const QString esito = testo(s, "M4", "rptOpachiFine", "Esito");
    EXPECT_TRUE(esito.contains("Verifica massa superficiale: Non verificabile")) << esito.toStdString();
    EXPECT_FALSE(esito.contains("POSITIVA") || esito.contains("NEGATIVA")) << esito.toStdString();
    // A typed periodic transmittance has no decrement factor or time shift: never 0.
    struttura("M", 6, "T", "TrasmNota=1, Upot_O=0.5, Uccr_O=0.4, Uvti_O=0.4, YIE=0.1");
    EXPECT_EQ(testo(s, "M6", "rptMod2Fine", "Uperiod"), "0,100");
    EXPECT_EQ(testo(s, "M6", "rptMod2Fine", "fAttenua"), "n.d.");
    EXPECT_EQ(testo(s, "M6", "rptMod2Fine", "SfasamOnda"), "n.d.");
    // A wall refused for an input that is no value keeps the mass of its layers, which does not
    // depend on it: 0.2 m x 1800 kg/m3 = 360 kg/m2.
    struttura("M", 7, "T", "ResSupInterna='abc'");
    strato("M7", 1, "e501", 200, 0.5, 10, 1800);
    EXPECT_EQ(testo(s, "M7", "rptOpachiFine", "Massa"), "360.000000");
    EXPECT_EQ(testo(s, "M7", "rptMod2Fine", "Upot"), "n.d.");
}

// A job whose monthly climate was never set: the report prints what the layers give (U of the
// power set, the mass, each layer's lambda, R and vapour resistance), and judges nothing it
// cannot: the mass check of a wall lighter than 230 kg/m2 whose periodic transmittance needs
// the climate is "Non verificabile", as the verifications say, never NEGATIVA.
TEST_F(StampaStruttureTest, WithoutClimateTheLayersPrintAndTheMassCheckIsNotVerifiable) {
    sql("UPDATE Dati_Climatici SET OTT=NULL, NOV=NULL, DIC=NULL, GEN=NULL, FEB=NULL, MAR=NULL, APR=NULL, MAG=NULL, "
        "GIU=NULL, LUG=NULL, AGO=NULL, \"SET\"=NULL WHERE VARIABILE IN ('Tmed', 'Pvap')");
    VtiLoadClimaLavoro(db(), nullptr, motore);
    ASSERT_FALSE(motore.VtiClimaImpostato());
    // 15 mm of plaster (lambda 0.7, 1400 kg/m3, family 5) and 250 mm of lambda 0.25, 600 kg/m3.
    struttura("M", 1, "T");
    strato("M1", 1, "e505", 15, 0.7, 10, 1400, 1.0, 5);
    strato("M1", 2, "e501", 250, 0.25, 10, 600, 1.0);
    // 360 kg/m2 without plasters: above 230.
    struttura("M", 2, "T");
    strato("M2", 1, "e501", 200, 0.5, 10, 1800, 1.0);
    StampaStrutture s(motore, db());
    // Power set by hand: R = 0.13 + 0.015/0.7 + 0.25/0.25 + 0.04 = 1.19143, U = 0.8393.
    EXPECT_EQ(testo(s, "M1", "rptMod2Fine", "Rpot"), "1,191");
    EXPECT_EQ(testo(s, "M1", "rptMod2Fine", "Upot"), "0,839");
    EXPECT_EQ(testo(s, "M1", "rptOpachiFine", "ResT_I"), "0.130000");
    // Mass: 1400 x 0.015 + 600 x 0.25 = 21 + 150 = 171 kg/m2.
    EXPECT_EQ(testo(s, "M1", "rptOpachiFine", "Massa"), "171.000000");
    // The energy set toward the outside air needs the climate's wind and winter temperature.
    for (const char* l : {"Cond_E", "ResT_E", "Cond_T", "ResT_T"}) EXPECT_EQ(testo(s, "M1", "rptOpachiFine", l), "n.d.") << l;
    EXPECT_EQ(testo(s, "M1", "rptMod2Fine", "Uperiod"), "n.d.");
    // The layer's own values: R = 0.25 / 0.25 = 1, lambda 0.25, mu = 200 / 20 = 10 -> 20.
    EXPECT_EQ(cella(s, "M1", "grdStrati", "ResTerm", rigaStrato("M1", 2)), "1,000");
    EXPECT_EQ(cella(s, "M1", "grdStrati", "Conduttivita", rigaStrato("M1", 2)), "0,250");
    EXPECT_EQ(cella(s, "M1", "grdStrati", "Perm50", rigaStrato("M1", 2)), "20,000");
    EXPECT_EQ(cella(s, "M1", "grdMod2", "ResTermPot", rigaStrato("M1", 2)), "1,000");
    // 150 kg/m2 without plasters, no periodic transmittance: not verifiable; 360: passed.
    const QString esito = testo(s, "M1", "rptOpachiFine", "Esito");
    EXPECT_TRUE(esito.contains("Verifica termoigrometrica: Non verificabile (dati climatici del lavoro mancanti)"))
        << esito.toStdString();
    EXPECT_TRUE(esito.contains("Verifica massa superficiale: Non verificabile")) << esito.toStdString();
    EXPECT_FALSE(esito.contains("NEGATIVA")) << esito.toStdString();
    EXPECT_TRUE(testo(s, "M2", "rptOpachiFine", "Esito").contains("Verifica massa superficiale: POSITIVA"));
}

// Module 1 names what the mass check lacks, not what the job holds. Wall M1: 250 mm of lambda
// 0.25 at 600 kg/m3 = 150 kg/m2 without plasters (known, below 230), no periodic transmittance
// without the monthly climate; with the sunniest month's irradiance (H_000) not known either,
// both are named. A roof S1 is judged on its periodic transmittance alone. The header's outside
// temperature: -5 as held, "n.d." when never typed, never a blank.
TEST_F(StampaStruttureTest, MassCheckNotVerifiableNamesWhatIsMissing) {
    sql("UPDATE Dati_Climatici SET OTT=NULL, NOV=NULL, DIC=NULL, GEN=NULL, FEB=NULL, MAR=NULL, APR=NULL, MAG=NULL, "
        "GIU=NULL, LUG=NULL, AGO=NULL, \"SET\"=NULL WHERE VARIABILE IN ('Tmed', 'Pvap')");
    VtiLoadClimaLavoro(db(), nullptr, motore);
    struttura("M", 1, "T", "ChkMassa=1, TempEsterna=-5");
    strato("M1", 1, "e501", 250, 0.25, 10, 600, 1.0);
    struttura("S", 1, "T", "ChkMassa=1, TempEsterna=NULL");
    strato("S1", 1, "e501", 250, 0.25, 10, 600, 1.0);
    const auto intestazione = [&](StampaStrutture& s, const QString& codice) {
        CampoLayout c;
        c.Report = QStringLiteral("rptOpachiIniz");
        c.Campo = QStringLiteral("TempEsterna");
        const RecordDati r = rigaStruttura(codice);
        QVariant t = r.Valore(c.Campo);
        s.OnText(c, r, t);
        return t.toString();
    };
    {
        sql("UPDATE Dati_Climatici SET OTT=100, NOV=60, DIC=40, GEN=50, FEB=80, MAR=130, APR=170, MAG=210, GIU=230, "
            "LUG=240, AGO=200, \"SET\"=150 WHERE VARIABILE='H_000'");
        StampaStrutture s(motore, db());
        EXPECT_EQ(testo(s, "M1", "rptOpachiFine", "Massa"), "150.000000");
        const QString esito = testo(s, "M1", "rptOpachiFine", "Esito");
        EXPECT_TRUE(esito.contains("Verifica massa superficiale: Non verificabile (trasmittanza periodica non disponibile)"))
            << esito.toStdString();
        EXPECT_FALSE(esito.contains("massa superficiale o")) << esito.toStdString();
        EXPECT_EQ(intestazione(s, "M1"), "-5");
        EXPECT_EQ(intestazione(s, "S1"), "n.d.");
    }
    sql("UPDATE Dati_Climatici SET OTT=NULL, NOV=NULL, DIC=NULL, GEN=NULL, FEB=NULL, MAR=NULL, APR=NULL, MAG=NULL, "
        "GIU=NULL, LUG=NULL, AGO=NULL, \"SET\"=NULL WHERE VARIABILE='H_000'");
    StampaStrutture s(motore, db());
    EXPECT_TRUE(testo(s, "M1", "rptOpachiFine", "Esito")
                    .contains("Non verificabile (trasmittanza periodica e irradianza del mese di massima insolazione non "
                              "disponibili)"));
    EXPECT_TRUE(testo(s, "S1", "rptOpachiFine", "Esito")
                    .contains("Non verificabile (trasmittanza periodica e irradianza del mese di massima insolazione non "
                              "disponibili)"));
}

TEST_F(StampaStruttureTest, LayersBeyondAStronglyVentilatedAirLayerPrintADash) {
    // Plaster, a strongly ventilated air layer (special case 7), brick.
    struttura("M", 5, "T", "AumentoUmid=2, RicambioCost=0.5, PortataVap=0.2, VolumeVap=100");
    strato("M5", 1, "e501", 20, 0.7, 10, 1400);
    strato("M5", 2, "e7", 30, 0.2, 1, 1);
    strato("M5", 3, "e502", 100, 0.8, 8, 1600);
    StampaStrutture s(motore, db());
    EXPECT_EQ(cella(s, "M5", "grdStrati", "ResTerm", rigaStrato("M5", 1)), "0,029"); // 0.02 / 0.7
    EXPECT_EQ(cella(s, "M5", "grdStrati", "ResTerm", rigaStrato("M5", 2)), "-");
    EXPECT_EQ(cella(s, "M5", "grdStrati", "ResTerm", rigaStrato("M5", 3)), "-");
    EXPECT_EQ(cella(s, "M5", "grdStrati", "Conduttivita", rigaStrato("M5", 2)), "-");
    EXPECT_EQ(cella(s, "M5", "grdMod2", "Permeanza50", rigaStrato("M5", 3)), "-");
    EXPECT_EQ(cella(s, "M5", "grdMod2", "ResTermCCR", rigaStrato("M5", 3)), "-");
    // Vapour production with a constant air change of 0.5 1/h.
    EXPECT_EQ(cella(s, "M5", "grdMod4a", "n", RecordDati({"MESE"}, {0})), "0,500");
    EXPECT_EQ(testo(s, "M5", "rptMod3", "DatiUmidInt2"), "n=0,50 1/h    G=0,20 kg/h    V=100,00 m³");
    EXPECT_EQ(testo(s, "M5", "rptMod3", "UmidInt2"), "x");
    EXPECT_EQ(testo(s, "M5", "rptMod3", "UmidInt3"), "o");
}

TEST_F(StampaStruttureTest, GroundFloorsByKind) {
    // A basement floor without its wall: the wall's U values stay empty.
    struttura("P", 1, "G", "TipoGround=3, Profondita=1.5, CodiceM=0, Area=100, Perimetro=40");
    strato("P1", 1, "e501", 200, 1.5, 10, 2000);
    struttura("P", 2, "G", "TipoGround=1, Posizione_Iso=2, Largh_Iso=1, Spessore_Iso=0.05, Condut_Iso=0.035");
    strato("P2", 1, "e501", 200, 1.5, 10, 2000);
    StampaStrutture s(motore, db());
    EXPECT_EQ(testo(s, "P1", "rptControTerra", "Title"), "Piano interrato");
    EXPECT_EQ(testo(s, "P1", "rptControTerra", "V1"), "1,500");
    EXPECT_EQ(testo(s, "P1", "rptControTerra", "V2"), "M0");
    EXPECT_EQ(testo(s, "P1", "rptControTerra", "V3", "x"), "");
    EXPECT_EQ(testo(s, "P1", "rptControTerra", "V4", "x"), "");
    EXPECT_EQ(testo(s, "P1", "rptControTerra", "C5"), "-    Trasm.UNI 10344  (controterra)");
    EXPECT_EQ(testo(s, "P2", "rptControTerra", "Title"), "Pavimento appoggiato su terreno");
    EXPECT_EQ(testo(s, "P2", "rptControTerra", "V1"), "Verticale");
    EXPECT_EQ(testo(s, "P2", "rptControTerra", "C4"), "Conduttività termica dell'isolante");
    EXPECT_EQ(testo(s, "P2", "rptControTerra", "V4"), "0,035");
    EXPECT_EQ(testo(s, "P2", "rptOpachiIniz", "Order", "(dall'interno verso l'esterno)"), "(dall'alto verso il basso)");
}

// The shipped master with the municipality and one wall: no wind speed and no inputs of the
// wall's hygrothermal data are stored, and the report prints "n.d." for each, never 0.
TEST(StampaStruttureSenzaDati, InputsTheJobDoesNotHoldPrintNotAvailable) {
    QTemporaryDir cartella;
    db::Database job;
    ASSERT_TRUE(test::ApriLavoroVuoto(cartella.path(), job));
    ASSERT_EQ(test::SoloComuneEMuro(job), QString());
    ASSERT_EQ(db::EseguiComando(job, "UPDATE StrOpache SET TipoTeURest=1, TempEstVTI=NULL, UmiditaRelVTI=NULL, "
                                     "AumentoUmid=2, RicambioCost=NULL, PortataVap=NULL, VolumeVap=NULL",
                                1),
              QString());
    const qlonglong codice = db::LeggiValore(job, "SELECT Codice FROM StrOpache WHERE TipoStr='M' AND NumStr=1").toLongLong();
    const auto testo = [&](StampaStrutture& s, const char* sezione, const char* link, const QString& layout) {
        db::Recordset rs;
        if (db::ApriRecordset(rs, db::Istruzione("SELECT TipoStr||NumStr AS CodStr, * FROM StrOpache WHERE Codice=?", {codice}),
                              job) != db::RecordsetConRiga)
            return QStringLiteral("<nessuna riga>");
        QStringList nomi;
        QVariantList valori;
        for (int i = 0; i < rs.ContaCampi(); ++i) {
            nomi << rs.Campo(i).nome;
            valori << rs.Valore(i);
        }
        CampoLayout c;
        c.Report = sezione;
        c.Link = link;
        c.Testo = layout;
        QVariant t = layout;
        s.OnText(c, RecordDati(nomi, valori), t);
        return t.toString();
    };
    // The wind the job does not hold is missing, never 0 m/s.
    EXPECT_FALSE(LeggiDatiLavoroVti(job).Vento_Med.has_value());
    modVTI motore;
    {
        StampaStrutture s(motore, job);
        s.ElaboraVti(static_cast<long>(codice));
        EXPECT_EQ(testo(s, "rptMod2Iniz", "VentoP", "v"), "n.d.");
        EXPECT_EQ(testo(s, "rptMod2Iniz", "VentoE", "v"), "n.d.");
        EXPECT_EQ(testo(s, "rptMod3", "TMedia", "media ? °C"), "media n.d. °C");
        EXPECT_EQ(testo(s, "rptMod3", "UMedia", "media ? %"), "media n.d. %");
        EXPECT_EQ(testo(s, "rptMod3", "DatiUmidInt2", "x"), "n=n.d. 1/h    G=n.d. kg/h    V=n.d. m³");
    }
    // Typed: 3.5 and 7 m/s.
    ASSERT_EQ(db::EseguiComando(job, "UPDATE Dati_Comune SET Vento_Med=3.5, Vento_Max=7", 1), QString());
    StampaStrutture s(motore, job);
    s.ElaboraVti(static_cast<long>(codice));
    EXPECT_EQ(testo(s, "rptMod2Iniz", "VentoE", "v"), "3,500");
    EXPECT_EQ(testo(s, "rptMod2Iniz", "VentoP", "v"), "7,000");
}
