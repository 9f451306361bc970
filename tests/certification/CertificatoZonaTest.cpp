// The certificate row of a zone: every field the certifier writes goes to the database and
// back unchanged (a missing value stays missing), and the copy to other zones works zone by
// zone.
#include "certification/CertificatoZona.h"
#include "certification/LavoroCertificazione.h"
#include "platform/db/Db.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace bv;
using namespace bv::certificazione;

namespace {

// A row with every certifier's field filled with its own value.
CertificatoZona CertificatoPieno(long id) {
    CertificatoZona c;
    c.IdZona = id;
    c.Foglio = "12";
    c.Mappale = "345";
    c.Subalterno = "7 bis";
    c.DatiCert = "ACE-2009/17";
    c.DatiDataC = QDate(2009, 10, 15);
    c.ValiditaC = "10 anni";
    c.DatiTpEdif = "Condominio";
    c.DatiTpCostr = "Muratura portante";
    c.DatiAnnoC = "1968";
    c.DatiMill = 333.33;
    c.RisTipo = "Caldaia a condensazione";
    c.RisAnnoInst = 2004;
    c.RisPotNom = 24.5;
    c.RisCoeffCO2 = 0.2014;
    c.AcsTipo = "Bollitore";
    c.AcsAnnoInst = 2005;
    c.AcsPotNom = 3.25;
    c.AcsCombustibile = "Metano";
    c.AcsCoeffCO2 = 0.2649;
    c.RafTipo = "Split";
    c.RafAnnoInst = 2010;
    c.RafPotNom = 2.7;
    c.RafCombustibile = "Energia elettrica";
    c.RinTipo = "Solare termico";
    c.RinAnnoInst = 2008;
    c.Metodologia_Uni = "UNI/TS 11300";
    c.PrestEnRagg = 65.5;
    c.TRanni = 8.5;
    c.RichDati = "D'Amico Rosa";
    c.RichIndirizzo = "Via dell'Orto";
    c.RichNumCiv = "3/A";
    c.RichCitta = "Sant'Angelo";
    c.RichCap = "20100";
    c.RichProv = "MI";
    c.RichTel = "02 1234567";
    c.RichMail = "rosa@example.it";
    c.RichCF = "DMCRSO70A41F205X";
    c.ProvResp = "Rilievo in sito;\nrighe su due linee";
    c.Sopraluoghi = "2 sopralluoghi";
    c.Interventi = "Note libere";
    c.AssevTecnData = QDate(2009, 11, 2);
    c.AssevDirData = QDate(2009, 11, 3);
    c.TipoInterv = 2;
    c.TipoLavoro = 1;
    c.RisPresente = true;
    c.AcsPresente = true;
    c.RafPresente = false;
    c.RinPresente = true;
    c.SelRich = 1 + 8;
    c.ImpTipo = "Centralizzato";
    c.ImpContb = "Ripartitori";
    c.ImpEmiss = "Radiatori";
    c.ImpDistr = "Colonne montanti";
    c.ImpRegol = "Valvole termostatiche";
    c.DatiUnita = "4";
    c.DatiPiano = "2";
    c.DatiScala = "B";
    c.StrVert = "Muratura piena";
    c.StrTetto = "Laterocemento";
    c.StrPavim = "Vespaio";
    c.StrSerr = "Doppio vetro";
    c.DatiStraord = "Caldaia nuova";
    c.ImpStraord = "Tetto rifatto";
    c.DatiRinnov = "Pannelli solari";
    c.MemoRaccom = "Cappotto e serramenti";
    c.Raccomandazioni[0] = {"Cappotto", "C", 12.5};
    c.Raccomandazioni[1] = {"Serramenti", "D", 15};
    c.Raccomandazioni[4] = {"Valvole", "E", std::nullopt};
    return c;
}

class CertificatoZonaTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(ApriDatabaseCertificazione(db_, dir_.path(), QStringLiteral(BV_STAGE_DIR "/Master/")).aperto);
        ASSERT_EQ(db::EseguiScript(db_, R"(
            INSERT INTO Certificato (IdZona, NrZona, Descrizione, Volume_Lordo, RisQsTot) VALUES
              (0, 0, 'Edificio', 1000, 50000), (1, 1, 'Alloggio 1', 300, 20000), (2, 2, 'Alloggio 2', 350, 21000),
              (3, 3, 'Negozio', 400, 9000), (4, 4, 'Box', 50, NULL);
            INSERT INTO CertRaccom (IdZona, Numero, Intervento) VALUES (2, 1, 'Vecchia'), (2, 3, 'Da togliere');)"),
                  QString());
    }
    QVariant V(const QString& sql) { return db::LeggiValore(db_, sql); }
    QTemporaryDir dir_;
    db::Database db_;
};

} // namespace

TEST_F(CertificatoZonaTest, EverySixtyFiveFieldsGoToTheRowAndBack) {
    // The fields the certifier writes, in the order they are written.
    const QStringList attesi = QString(
        "Foglio Mappale Subalterno DatiCert DatiDataC ValiditaC DatiTpEdif DatiTpCostr DatiAnnoC DatiMill RisTipo RisAnnoInst "
        "RisPotNom RisCoeffCO2 AcsTipo AcsAnnoInst AcsPotNom AcsCombustibile AcsCoeffCO2 RafTipo RafAnnoInst RafPotNom "
        "RafCombustibile RinTipo RinAnnoInst Metodologia_Uni PrestEnRagg TRanni RichDati RichIndirizzo RichNumCiv RichCitta "
        "RichCap RichProv RichTel RichMail RichCF ProvResp Sopraluoghi Interventi AssevTecnData AssevDirData TipoInterv "
        "TipoLavoro RisPresente AcsPresente RafPresente RinPresente SelRich ImpTipo ImpContb ImpEmiss ImpDistr ImpRegol "
        "DatiUnita DatiPiano DatiScala StrVert StrTetto StrPavim StrSerr DatiStraord ImpStraord DatiRinnov MemoRaccom")
                                  .split(' ');
    ASSERT_EQ(attesi.size(), 65);
    EXPECT_EQ(CampiModificabili(), attesi);

    const CertificatoZona scritto = CertificatoPieno(1);
    ASSERT_EQ(SalvaCertificato(db_, scritto, true), QString());
    const std::optional<CertificatoZona> letto = LeggiCertificato(db_, 1);
    ASSERT_TRUE(letto.has_value());
    for (const QString& campo : attesi) {
        const QVariant v = scritto.Valore(campo);
        EXPECT_FALSE(v.isNull()) << campo.toStdString();
        EXPECT_EQ(letto->Valore(campo), v) << campo.toStdString();
        // Each field lands in its own column.
        CertificatoZona colonna;
        colonna.ImpostaValore(campo, V("SELECT " + campo + " FROM Certificato WHERE IdZona=1"));
        EXPECT_EQ(colonna.Valore(campo), v) << campo.toStdString();
    }
    EXPECT_EQ(letto->Raccomandazioni, scritto.Raccomandazioni);
    EXPECT_EQ(V("SELECT COUNT(*) FROM CertRaccom WHERE IdZona=1").toInt(), 5);
    EXPECT_TRUE(V("SELECT TRanni FROM CertRaccom WHERE IdZona=1 AND Numero=5").isNull());
    EXPECT_EQ(V("SELECT AbilMill FROM Lavoro").toInt(), 1);
    // The imported fields are not written.
    EXPECT_EQ(letto->Descrizione, QStringLiteral("Alloggio 1"));
    EXPECT_EQ(letto->Volume_Lordo, 300.0);
    EXPECT_EQ(letto->RisQsTot, 20000.0);

    // A row left empty goes back empty: no number becomes 0.
    std::optional<CertificatoZona> vuoto = LeggiCertificato(db_, 4);
    ASSERT_TRUE(vuoto.has_value());
    EXPECT_FALSE(vuoto->DatiMill.has_value());
    EXPECT_FALSE(vuoto->RisQsTot.has_value());
    ASSERT_EQ(SalvaCertificato(db_, *vuoto, false), QString());
    EXPECT_EQ(V("SELECT COUNT(*) FROM Certificato WHERE IdZona=4 AND DatiMill IS NULL AND RisPotNom IS NULL AND TRanni IS NULL"
                " AND RisAnnoInst IS NULL AND DatiDataC IS NULL AND TipoInterv IS NULL AND SelRich IS NULL AND RisQsTot IS NULL")
                  .toInt(),
              1);
    EXPECT_EQ(V("SELECT COUNT(*) FROM CertRaccom WHERE IdZona=4 AND TRanni IS NULL").toInt(), 5);
    EXPECT_EQ(V("SELECT AbilMill FROM Lavoro").toInt(), 0);
}

TEST_F(CertificatoZonaTest, AFailedSaveWritesNothing) {
    ASSERT_EQ(db::EseguiScript(db_, "CREATE TRIGGER BloccaRacc BEFORE INSERT ON CertRaccom WHEN NEW.Numero=4 BEGIN SELECT RAISE(ABORT, 'bloccato'); END;"),
              QString());
    const QString e = SalvaCertificato(db_, CertificatoPieno(1), true);
    EXPECT_TRUE(e.startsWith(QStringLiteral("Errore scrittura raccomandazioni. Zona: 14\n"))) << e.toStdString();
    EXPECT_TRUE(V("SELECT Foglio FROM Certificato WHERE IdZona=1").isNull());
    EXPECT_EQ(V("SELECT COUNT(*) FROM CertRaccom WHERE IdZona=1").toInt(), 0);
    // A row that does not exist is an error, not a silent success.
    EXPECT_TRUE(SalvaCertificato(db_, CertificatoPieno(99), true).startsWith(QStringLiteral("Errore scrittura dati zona. Codice : 99")));
}

TEST_F(CertificatoZonaTest, CopyReplacesTheTargetsDataAndRecommendations) {
    ASSERT_EQ(SalvaCertificato(db_, CertificatoPieno(1), true), QString());
    QList<long> copiate;
    ASSERT_EQ(CopiaCertificato(db_, 1, {2, 3}, &copiate), QString());
    EXPECT_EQ(copiate, (QList<long>{2, 3}));
    const CertificatoZona origine = *LeggiCertificato(db_, 1);
    for (long id : {2L, 3L}) {
        SCOPED_TRACE(id);
        const CertificatoZona c = *LeggiCertificato(db_, id);
        for (const QString& campo : CampiModificabili()) EXPECT_EQ(c.Valore(campo), origine.Valore(campo)) << campo.toStdString();
        EXPECT_EQ(c.Raccomandazioni, origine.Raccomandazioni);
        // All five rows, the empty ones too; the old ones are gone.
        EXPECT_EQ(V(QString("SELECT COUNT(*) FROM CertRaccom WHERE IdZona=%1").arg(id)).toInt(), 5);
    }
    EXPECT_EQ(V("SELECT COUNT(*) FROM CertRaccom WHERE Intervento IN ('Vecchia', 'Da togliere')").toInt(), 0);
    // The imported fields stay the zone's own.
    EXPECT_EQ(V("SELECT Descrizione || '/' || Volume_Lordo || '/' || RisQsTot FROM Certificato WHERE IdZona=3").toString(),
              QStringLiteral("Negozio/400.0/9000.0"));
}

TEST_F(CertificatoZonaTest, ACopyThatFailsStopsAtThatZoneAndKeepsTheOnesBefore) {
    ASSERT_EQ(SalvaCertificato(db_, CertificatoPieno(1), true), QString());
    ASSERT_EQ(db::EseguiScript(db_, "CREATE TRIGGER BloccaZona BEFORE DELETE ON CertRaccom WHEN OLD.IdZona=3 BEGIN SELECT RAISE(ABORT, 'bloccato'); END;"
                                    "INSERT INTO CertRaccom (IdZona, Numero, Intervento) VALUES (3, 2, 'Resta');"),
              QString());
    QList<long> copiate;
    const QString e = CopiaCertificato(db_, 1, {2, 3, 4}, &copiate);
    EXPECT_TRUE(e.startsWith(QStringLiteral("Errore azzeramento raccomandazioni zona. ID : 3\n"))) << e.toStdString();
    EXPECT_EQ(copiate, QList<long>{2});
    EXPECT_EQ(V("SELECT Foglio FROM Certificato WHERE IdZona=2").toString(), QStringLiteral("12"));
    // Zone 3 is undone as a whole (its fields too), zone 4 not reached.
    EXPECT_TRUE(V("SELECT Foglio FROM Certificato WHERE IdZona=3").isNull());
    EXPECT_EQ(V("SELECT Intervento FROM CertRaccom WHERE IdZona=3").toString(), QStringLiteral("Resta"));
    EXPECT_TRUE(V("SELECT Foglio FROM Certificato WHERE IdZona=4").isNull());
}
