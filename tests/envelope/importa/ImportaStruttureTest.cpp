// Copying structures with their layers from another job, and between floors and ceilings, as
// one transaction of the job; and the temporary copy of another job file.
#include "envelope/ImportaStrutture.h"
#include "envelope/VtiStrutture.h"
#include "envelope/importa/support/LavoriImport.h"
#include "platform/core/ErroreRun.h"
#include "platform/db/Db.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace bv;
using bv::test::StrutturaProva;

namespace {

class ImportaStruttureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(cartella.Valida());
        ASSERT_EQ(test::PreparaLavoro(cartella.Percorso("job"), job).toStdString(), "");
        ASSERT_EQ(test::PreparaLavoro(cartella.Percorso("altro"), altro).toStdString(), "");
    }

    long struttura(db::Database& d, const StrutturaProva& s, int strati = 0) {
        const long c = test::InserisciStruttura(d, s, strati);
        EXPECT_GT(c, 0) << "structure " << s.tipo.toStdString() << s.numero;
        return c;
    }

    // The import as the window runs it, the statements going to the job; the call numbered
    // fallisci (1-based) is refused as a failing statement would be, after telling the user.
    EsitoImportaStrutture importa(db::Database& sorgente, const QList<long>& codici, OrigineStrutture origine,
                                  int fallisci = 0, std::optional<double> temperatura = -8.0) {
        chiamate = 0;
        return Importa(job, sorgente, codici, origine, temperatura,
                       [this, fallisci](const db::Istruzione& sql, const QString& messaggio, int righe) {
                           if (++chiamate == fallisci) {
                               messaggi << messaggio;
                               return true;
                           }
                           const QString errore = db::EseguiComando(job, sql, righe);
                           if (errore.isEmpty()) return false;
                           messaggi << messaggio + errore;
                           return true;
                       });
    }

    // The structure of that kind and number in the job: Codice, or 0.
    long codice(const QString& tipo, int numero) {
        return static_cast<long>(db::LeggiNumero(job, db::Istruzione("SELECT Codice FROM StrOpache WHERE TipoStr=? AND NumStr=?", {tipo, numero})));
    }
    QVariant campo(long codiceStruttura, const QString& nome) {
        return db::LeggiValore(job, db::Istruzione("SELECT " + nome + " FROM StrOpache WHERE Codice=?", {static_cast<qlonglong>(codiceStruttura)}));
    }
    QStringList statoLavoro() {
        return test::Righe(job, "SELECT * FROM StrOpache ORDER BY Codice") + test::Righe(job, "SELECT * FROM StrStrati ORDER BY Codice, Strato");
    }

    test::CartellaProva cartella;
    db::Database job, altro;
    QStringList messaggi;
    int chiamate = 0;
};

// Two walls numbered 1 and 2 in the other job come into a job whose walls end at 5 as walls 6
// and 7, in the order of the list, each with all of its layers, field by field.
TEST_F(ImportaStruttureTest, WallsAreNumberedAfterTheLastWallOfTheJobWithTheirLayers) {
    for (int n : {1, 2, 3, 5}) struttura(job, {"M", n});
    struttura(job, {"P", 8});
    const long m1 = struttura(altro, {"M", 1, "T", "Muro esterno"}, 2);
    const long m2 = struttura(altro, {"M", 2, "U", "Muro verso cantina"}, 3);
    const QStringList altroPrima = test::Righe(altro, "SELECT * FROM StrOpache") + test::Righe(altro, "SELECT * FROM StrStrati");

    const EsitoImportaStrutture esito = importa(altro, {m1, m2}, OrigineStrutture::AltroLavoro);
    ASSERT_TRUE(esito.riuscita) << esito.errore.toStdString();
    ASSERT_EQ(esito.nuoviCodici.size(), 2);
    EXPECT_TRUE(messaggi.isEmpty());

    const long nuovo6 = codice("M", 6), nuovo7 = codice("M", 7);
    EXPECT_EQ(esito.nuoviCodici, (QList<long>{nuovo6, nuovo7}));
    EXPECT_EQ(campo(nuovo6, "Descr").toString(), QStringLiteral("Muro esterno"));
    EXPECT_EQ(campo(nuovo7, "Descr").toString(), QStringLiteral("Muro verso cantina"));
    EXPECT_EQ(campo(nuovo7, "TipoTrasm").toString(), QStringLiteral("U"));
    EXPECT_EQ(test::StratiDi(job, nuovo6).size(), 2);
    EXPECT_EQ(test::StratiDi(job, nuovo6), test::StratiDi(altro, m1));
    EXPECT_EQ(test::StratiDi(job, nuovo7).size(), 3);
    EXPECT_EQ(test::StratiDi(job, nuovo7), test::StratiDi(altro, m2));
    // Nothing else moved: the floor keeps its number, the other job is only read.
    EXPECT_EQ(db::LeggiNumero(job, "SELECT COUNT(*) FROM StrOpache"), 7.0);
    EXPECT_GT(codice("P", 8), 0);
    EXPECT_EQ(test::Righe(altro, "SELECT * FROM StrOpache") + test::Righe(altro, "SELECT * FROM StrStrati"), altroPrima);
}

TEST_F(ImportaStruttureTest, TheOrderOfTheListDecidesTheNewNumbers) {
    struttura(job, {"M", 5});
    const long m1 = struttura(altro, {"M", 1, "T", "primo"});
    const long m2 = struttura(altro, {"M", 2, "T", "secondo"});
    ASSERT_TRUE(importa(altro, {m2, m1}, OrigineStrutture::AltroLavoro).riuscita);
    EXPECT_EQ(campo(codice("M", 6), "Descr").toString(), QStringLiteral("secondo"));
    EXPECT_EQ(campo(codice("M", 7), "Descr").toString(), QStringLiteral("primo"));
}

// From another job the design outside temperature of the open job replaces TempEsterna only
// toward the outside air ("T") and the boundary taken like it ("E"); every copy asks for the
// mass check with its verdict pending (ChkMassaNonCalcolata), whatever it had.
TEST_F(ImportaStruttureTest, OutsideTemperatureOnlyTowardTAndEAndMassCheckPending) {
    struct Caso {
        const char* trasmissione;
        double tempEsterna;
        int chkMassa;
        double attesa;
    };
    const Caso casi[] = {{"T", 2, 0, -8}, {"E", 3, 3, -8}, {"U", 12, 1, 12}, {"G", 10, 0, 10}, {"A", 16, 3, 16}, {"N", 14, 0, 14}};
    QList<long> codici;
    int n = 0;
    for (const Caso& c : casi) {
        StrutturaProva s{"S", ++n, c.trasmissione};
        s.tempEsterna = c.tempEsterna;
        s.chkMassa = c.chkMassa;
        codici << struttura(altro, s);
    }
    const EsitoImportaStrutture esito = importa(altro, codici, OrigineStrutture::AltroLavoro, 0, -8);
    ASSERT_TRUE(esito.riuscita);
    ASSERT_EQ(esito.nuoviCodici.size(), 6);
    for (int i = 0; i < 6; ++i) {
        const long c = esito.nuoviCodici.at(i);
        SCOPED_TRACE(casi[i].trasmissione);
        EXPECT_EQ(campo(c, "TipoTrasm").toString(), QString::fromLatin1(casi[i].trasmissione));
        EXPECT_DOUBLE_EQ(campo(c, "TempEsterna").toDouble(), casi[i].attesa);
        EXPECT_EQ(campo(c, "ChkMassa").toInt(), ChkMassaNonCalcolata);
        EXPECT_EQ(campo(c, "NumStr").toInt(), i + 1); // the job had no ceiling
    }
}

// The open job has no design temperature: the structures on the outside air come without an
// outside temperature (Null, not 0 °C); the others keep theirs.
TEST_F(ImportaStruttureTest, WithoutTheJobsDesignTemperatureNoOutsideTemperatureIsWritten) {
    QList<long> codici;
    int n = 0;
    for (const char* trasmissione : {"T", "E", "U"}) {
        StrutturaProva s{"M", ++n, trasmissione};
        s.tempEsterna = 4;
        codici << struttura(altro, s);
    }
    const EsitoImportaStrutture esito = importa(altro, codici, OrigineStrutture::AltroLavoro, 0, std::nullopt);
    ASSERT_TRUE(esito.riuscita);
    ASSERT_EQ(esito.nuoviCodici.size(), 3);
    EXPECT_TRUE(campo(esito.nuoviCodici.at(0), "TempEsterna").isNull());
    EXPECT_TRUE(campo(esito.nuoviCodici.at(1), "TempEsterna").isNull());
    EXPECT_DOUBLE_EQ(campo(esito.nuoviCodici.at(2), "TempEsterna").toDouble(), 4);
}

// Floors become ceilings numbered after the last ceiling, layers unchanged, floors toward the
// ground not offered; and ceilings become floors numbered after the last floor (the ground
// floor counts for the numbering). The structures copied stay as they were, and between
// floors and ceilings TempEsterna is kept even toward the outside air.
TEST_F(ImportaStruttureTest, FloorsBecomeCeilingsAndCeilingsFloors) {
    const long p1 = struttura(job, {"P", 1, "T", "Solaio su portico"}, 3);
    struttura(job, {"P", 2, "G", "Solaio a terra"}, 2);
    const long p3 = struttura(job, {"P", 3, "U", "Solaio su cantina"}, 1);
    const long s1 = struttura(job, {"S", 1, "T", "Copertura"}, 2);
    struttura(job, {"S", 2, "U", "Sottotetto"});

    auto elenco = [this](const QString& tipo) {
        QStringList str;
        for (const QString& r : test::Righe(job, SqlPavimentiSoffitti(tipo).Sql(), SqlPavimentiSoffitti(tipo).Valori()))
            str << r.section(QLatin1Char('|'), 0, 0);
        return str;
    };
    EXPECT_EQ(elenco("P"), (QStringList{"P1", "P3"}));

    const QStringList stratiP1 = test::StratiDi(job, p1);
    EsitoImportaStrutture esito = importa(job, {p1, p3}, OrigineStrutture::PavimentiSoffitti);
    ASSERT_TRUE(esito.riuscita);
    const long s3 = codice("S", 3), s4 = codice("S", 4);
    EXPECT_EQ(esito.nuoviCodici, (QList<long>{s3, s4}));
    EXPECT_EQ(campo(s3, "Descr").toString(), QStringLiteral("Solaio su portico"));
    EXPECT_DOUBLE_EQ(campo(s3, "TempEsterna").toDouble(), 5.0);
    EXPECT_EQ(campo(s3, "ChkMassa").toInt(), ChkMassaNonCalcolata);
    EXPECT_EQ(test::StratiDi(job, s3), stratiP1);
    EXPECT_EQ(test::StratiDi(job, s3).size(), 3);
    EXPECT_EQ(test::StratiDi(job, s4), test::StratiDi(job, p3));
    EXPECT_EQ(test::StratiDi(job, p1), stratiP1);
    EXPECT_EQ(codice("P", 1), p1);

    EXPECT_EQ(elenco("S"), (QStringList{"S1", "S2", "S3", "S4"}));
    esito = importa(job, {s1}, OrigineStrutture::PavimentiSoffitti);
    ASSERT_TRUE(esito.riuscita);
    const long p4 = codice("P", 4);
    EXPECT_EQ(esito.nuoviCodici, QList<long>{p4});
    EXPECT_EQ(campo(p4, "Descr").toString(), QStringLiteral("Copertura"));
    EXPECT_EQ(test::StratiDi(job, p4), test::StratiDi(job, s1));
    EXPECT_EQ(db::LeggiNumero(job, "SELECT COUNT(*) FROM StrOpache"), 8.0);
}

// A statement refused anywhere in the copy (the first structure, one of its layers, the second
// structure, its last layer) leaves the job exactly as it was, and the failure is told.
TEST_F(ImportaStruttureTest, AFailureHalfWayLeavesTheJobAsItWas) {
    for (int n : {1, 2, 5}) struttura(job, {"M", n}, 1);
    const long m1 = struttura(altro, {"M", 1}, 2);
    const long m2 = struttura(altro, {"M", 2}, 2);
    const QStringList prima = statoLavoro();
    // Statements in order: M1, its two layers, M2, its two layers.
    for (int passo : {1, 2, 4, 6}) {
        SCOPED_TRACE(passo);
        messaggi.clear();
        const EsitoImportaStrutture esito = importa(altro, {m1, m2}, OrigineStrutture::AltroLavoro, passo);
        EXPECT_FALSE(esito.riuscita);
        EXPECT_EQ(chiamate, passo); // nothing ran after the refusal
        EXPECT_EQ(messaggi.size(), 1);
        EXPECT_EQ(statoLavoro(), prima);
    }
    // And the job still takes the import afterwards, with the numbers it would have had.
    ASSERT_TRUE(importa(altro, {m1, m2}, OrigineStrutture::AltroLavoro).riuscita);
    EXPECT_GT(codice("M", 6), 0);
    EXPECT_GT(codice("M", 7), 0);
}

// A run-time error (here a job file whose layer table cannot be read) reaches the caller and
// the job keeps nothing of the structures already copied.
TEST_F(ImportaStruttureTest, ARunTimeErrorLeavesTheJobAsItWas) {
    struttura(job, {"M", 1});
    const long m1 = struttura(altro, {"M", 1});
    ASSERT_EQ(db::EseguiComando(altro, "DROP TABLE StrStrati", 0).toStdString(), "");
    const QStringList prima = statoLavoro();
    EXPECT_THROW(importa(altro, {m1}, OrigineStrutture::AltroLavoro), ErroreRun);
    EXPECT_EQ(statoLavoro(), prima);
}

// A basement floor names its wall by number: copied with its wall, it follows the wall's new
// number; copied without it, the number of the other job would name another wall of this job,
// so it is cleared (the floor then asks for its wall, as a floor whose wall was deleted does).
TEST_F(ImportaStruttureTest, ABasementFloorFollowsItsWallOrLosesIt) {
    for (int n = 1; n <= 5; ++n) struttura(job, {"M", n, "G"});
    struttura(altro, {"M", 1, "G"});
    const long m2 = struttura(altro, {"M", 2, "G"});
    StrutturaProva pav{"P", 1, "G"};
    pav.tipoGround = 3;
    pav.codiceM = 2;
    const long p1 = struttura(altro, pav);
    pav.numero = 2;
    pav.codiceM = 1;
    const long p2 = struttura(altro, pav);

    // The floor listed before its wall: the wall's number is known only at the end.
    const EsitoImportaStrutture esito = importa(altro, {p1, m2, p2}, OrigineStrutture::AltroLavoro);
    ASSERT_TRUE(esito.riuscita);
    EXPECT_EQ(campo(codice("M", 6), "Descr").toString(), QStringLiteral("M2"));
    EXPECT_EQ(campo(esito.nuoviCodici.at(0), "CodiceM").toInt(), 6);
    EXPECT_EQ(campo(esito.nuoviCodici.at(2), "CodiceM").toInt(), 0);
}

TEST_F(ImportaStruttureTest, AStructureNoLongerInTheOtherJobIsSkipped) {
    const long m1 = struttura(altro, {"M", 1});
    const EsitoImportaStrutture esito = importa(altro, {99999, m1}, OrigineStrutture::AltroLavoro);
    ASSERT_TRUE(esito.riuscita);
    EXPECT_EQ(esito.nuoviCodici.size(), 1);
    EXPECT_EQ(db::LeggiNumero(job, "SELECT COUNT(*) FROM StrOpache"), 1.0);
}

// The copy of another job lies in the program's private temporary folder while it is used,
// and nothing of it is left once it is removed, after a failure or when the object ends.
TEST_F(ImportaStruttureTest, TheTemporaryCopyOfAnotherJobIsRemovedOnEveryPath) {
    struttura(altro, {"M", 4, "T", "Muro del vicino"});
    db::ChiudiOggetto(altro);
    const QString fileLavoro = cartella.Percorso("Vicino.E01");
    ASSERT_EQ(test::CreaFileLavoro(cartella.Percorso("altro"), fileLavoro).toStdString(), "");
    {
        CopiaAltroLavoro copia;
        ASSERT_EQ(copia.Apri(fileLavoro), CopiaAltroLavoro::Aperta);
        EXPECT_TRUE(copia.Cartella().startsWith(cartella.Temporanea()));
        EXPECT_TRUE(QDir(copia.Cartella()).exists());
        EXPECT_TRUE(QFileInfo(copia.Cartella()).fileName().startsWith(QLatin1String("X01")));
        EXPECT_TRUE(copia.Database().SoloLettura());
        EXPECT_EQ(db::LeggiValore(copia.Database(), "SELECT Descr FROM StrOpache WHERE NumStr=4").toString(),
                  QStringLiteral("Muro del vicino"));
        EXPECT_TRUE(copia.Elimina());
        EXPECT_FALSE(copia.Database().Aperto());
        EXPECT_TRUE(cartella.ContenutoTemporaneo().isEmpty()) << cartella.ContenutoTemporaneo().join(',').toStdString();
    }
    {
        CopiaAltroLavoro copia;
        ASSERT_EQ(copia.Apri(fileLavoro), CopiaAltroLavoro::Aperta);
        EXPECT_FALSE(cartella.ContenutoTemporaneo().isEmpty());
    }
    EXPECT_TRUE(cartella.ContenutoTemporaneo().isEmpty());

    // Not a job file at all; a ZIP without a job database.
    const QString testo = cartella.Percorso("Finto.E01");
    QFile f(testo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("non sono un lavoro");
    f.close();
    QDir().mkpath(cartella.Percorso("vuoto"));
    QFile leggimi(cartella.Percorso("vuoto/leggimi.txt"));
    ASSERT_TRUE(leggimi.open(QIODevice::WriteOnly));
    leggimi.write("x");
    leggimi.close();
    const QString senzaDb = cartella.Percorso("SenzaDb.E01");
    ASSERT_EQ(test::CreaFileLavoro(cartella.Percorso("vuoto"), senzaDb).toStdString(), "");

    CopiaAltroLavoro copia;
    EXPECT_EQ(copia.Apri(testo), CopiaAltroLavoro::DecompressioneFallita);
    EXPECT_NE(copia.CodiceZip(), 0);
    EXPECT_FALSE(copia.Esiste());
    EXPECT_TRUE(cartella.ContenutoTemporaneo().isEmpty());
    EXPECT_EQ(copia.Apri(senzaDb), CopiaAltroLavoro::DatabaseNonAperto);
    EXPECT_FALSE(copia.Esiste());
    EXPECT_TRUE(cartella.ContenutoTemporaneo().isEmpty());
    EXPECT_EQ(copia.Apri(cartella.Percorso("Manca.E01")), CopiaAltroLavoro::DecompressioneFallita);
    EXPECT_TRUE(cartella.ContenutoTemporaneo().isEmpty());
}

} // namespace
