// The CENED 2008 export of the verification job (tests/common/LavoroVerifiche.h, two zones
// with their own plants) written into a job made from the empty-job master of the staged
// install, with the staged climate archive: the file of each zone and of the building, byte
// for byte, each validated with xmllint against the structural schema of the format; the
// temporary file and the failures; the values the job lacks.
#include "export/Cened2008Esporta.h"

#include "common/LavoroVerifiche.h"
#include "common/LavoroVuoto.h"
#include "platform/db/Db.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Inside the export's namespace, so that its names are found before any other test's in a
// unity batch.
namespace bv::cened2008 {
namespace {

const QString Schema = QStringLiteral(BV_SOURCE_DIR "/data/xsd/Cened2008.xsd");

// "" when xmllint finds the file valid against the schema, else what it said.
QString Convalida(const QString& file) {
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty()) return QStringLiteral("xmllint non installato (libxml2-utils, scripts/setup.sh)");
    QProcess p;
    p.start(xmllint, {QStringLiteral("--noout"), QStringLiteral("--schema"), Schema, file});
    if (!p.waitForFinished(60000)) return QStringLiteral("xmllint non ha risposto");
    if (p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) return {};
    return QString::fromLocal8Bit(p.readAllStandardError());
}

QByteArray Leggi(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray Chiusura() { return Leggi(QStringLiteral(BV_SOURCE_DIR "/tests/export/golden/Cened2008Chiusura.txt")); }

QByteArray Righe(std::initializer_list<const char*> righe) {
    QByteArray s;
    for (const char* r : righe) s += QByteArray(r) + "\r\n";
    return s;
}

// The whole file as it must be: declaration, root, the first sections (given), the envelope
// sections (empty until their writers land), the closing sections, the end of the root and an
// empty line.
QByteArray FileAtteso(const QByteArray& sezioniEdificio) {
    return Righe({"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "<dataroot>"}) + sezioniEdificio
           + Righe({"<involucri_opachi>", "</involucri_opachi>", "<involucri_trasparenti>", "</involucri_trasparenti>"})
           + Chiusura() + Righe({"</dataroot>"}) + "\r\n";
}

// The first sections of the fixture job; name, intervention and year vary by file.
QByteArray SezioniEdificio(const char* nome, const char* intervento, const char* anno) {
    return Righe({
        "<edificio>",
        nome,
        "<regione>Lombardia</regione>",
        "<provincia>Como</provincia>",
        "<comune>Cant\xf9</comune>",
        "<serrasolare>False</serrasolare>",
        "<intervento1>0</intervento1>", "<intervento2>0</intervento2>", "<intervento3>0</intervento3>",
        "<intervento4>0</intervento4>", "<intervento5>0</intervento5>", "<intervento6>0</intervento6>",
        "<intervento7>0</intervento7>", "<intervento8>0</intervento8>",
        "<rangeanni><id>7</id><Descrizione>Dopo il 2007</Descrizione></rangeanni>",
        "</edificio>",
        "<datiamministrativi>",
        "<Certificatore />",
        "<Costruttore />",
        // "D'Amico-Ferrari Gianfranco" + " " + "Maria": 32 characters, 27 kept.
        "<Direttore_lavori>D`Amico-Ferrari Gianfranco </Direttore_lavori>",
        "<Foglio />",
        // 27 characters of "Via dell'Università 12, scala B".
        "<Indirizzo>Via dell`Universit\xe0 12, sca</Indirizzo>",
        "<Intestatario>Societ\xe0 Edilizia &#8364; &amp; C. &#8211; &lt;Lotto 2&gt;</Intestatario>",
        "<Note />", "<Num_albo />", "<Oggetto_intervento />", "<Particella />",
        "<Progettista>Verdi Anna</Progettista>",
        "<Protocollo_anno />", "<Protocollo_istat />", "<Protocollo_progr />", "<Subalterno />",
        intervento,
        "<Appunti_involucro></Appunti_involucro>",
        "<Appunti_impianto></Appunti_impianto>",
        "<Appunti_fonti_rinnovabili></Appunti_fonti_rinnovabili>",
        anno,
        "</datiamministrativi>",
        // The job's category "E.1 (1) - E.2", matched by its code before " - ".
        "<destinazione_uso>", "<id>1</id>", "<Affollamento_ns>0</Affollamento_ns>", "<Apporti_interni>0</Apporti_interni>",
        "<Codice>E.1(1,2)</Codice>", "<Descrizione>Edifici residenziali</Descrizione>",
        "<Occupazione_foc>0</Occupazione_foc>", "<Portata_aria_vop>0</Portata_aria_vop>", "</destinazione_uso>",
        "<struttura>", "<id>0</id>", "<Descrizione></Descrizione>", "</struttura>",
        // Variation -1 °C: above -1.5, not above -0.5.
        "<contesto>", "<id>3</id>", "<Descrizione>Periferia</Descrizione>",
        "<E>0</E>", "<N>0</N>", "<NE>0</NE>", "<NO>0</NO>", "<O>0</O>", "<S>0</S>", "<SE>0</SE>", "<SO>0</SO>",
        "</contesto>",
        "<ristrutturazioni>", "<ristrutturazione_1>", "<id>1</id>", "<Descrizione>Nessuna ristrutturazione</Descrizione>",
        "</ristrutturazione_1>", "</ristrutturazioni>",
    });
}

class Cened2008Esporta : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(cartella.isValid());
        ASSERT_TRUE(test::ApriLavoroVuoto(cartella.filePath(QStringLiteral("job")), job));
        ASSERT_EQ(test::ScriviLavoroVerifiche(job), QString());
        ASSERT_EQ(db::ApriDatabase(clima, QStringLiteral(BV_STAGE_DIR "/Archivi/BvClima.dat"), true), db::DatabaseAperto);
        ASSERT_TRUE(QDir().mkpath(uscita()));
        Esegui("UPDATE Dati_Comune SET Comune='CANTU''', Provincia='CO'");
        Esegui("UPDATE Calcoli SET INDIRIZZO=?, COMMITTENTE=?, VAR_TEMP_X_SIT_AMB=-1",
               {QStringLiteral("Via dell'Universit\u00e0 12, scala B"),
                QStringLiteral("Societ\u00e0 Edilizia \u20ac & C. \u2013 <Lotto 2>")});
        Esegui("INSERT INTO RT_Profess (TipoProf, Cognome, Nome) VALUES ('RT_DirIso', 'D''Amico-Ferrari Gianfranco', 'Maria'), "
               "('RT_PrgIso', 'Verdi', 'Anna'), ('RT_Cert', 'Neri', 'Paolo')");
        Esegui("UPDATE Rendimenti SET DatiAnnoC='2007', NL_Appl=0 WHERE ID_ZONA=0");
        Esegui("UPDATE Rendimenti SET DatiAnnoC='2008', NL_Appl=2 WHERE ID_ZONA=1");
        Esegui("UPDATE Rendimenti SET DatiAnnoC=NULL, NL_Appl=10 WHERE ID_ZONA=2");
    }
    void Esegui(const char* sql, const QVariantList& v = {}) {
        ASSERT_EQ(test::VarianteLavoro(job, QString::fromUtf8(sql), v), QString()) << sql;
    }
    QString uscita() const { return cartella.filePath(QStringLiteral("xml")); }
    QString File(const char* nome) const { return QDir(uscita()).filePath(QString::fromUtf8(nome)); }
    QStringList Contenuto() const { return QDir(uscita()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot); }
    FonteCened Fonte() { return FonteCened{job, &clima, QStringLiteral("Casa")}; }

    QTemporaryDir cartella;
    db::Database job, clima;
};

bool Avvisato(const EsitoCened& e, const char* elemento) {
    for (const Avviso& a : e.avvisi)
        if (a.elemento == QLatin1String(elemento)) return true;
    return false;
}

TEST_F(Cened2008Esporta, ZoneDaEsportare) {
    EXPECT_EQ(ZoneDaEsportare(job), (std::vector<long>{1, 2}));
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=0");
    EXPECT_EQ(ZoneDaEsportare(job), (std::vector<long>{0}));
}

TEST_F(Cened2008Esporta, FileDiOgniZonaByteAByteEValidi) {
    // Zone 1: intervention 2 (27 characters of its caption), year 2008.
    const EsitoCened z1 = EsportaCened(1, uscita(), Fonte());
    ASSERT_TRUE(z1.riuscita) << z1.errore.toStdString();
    EXPECT_EQ(z1.file, File("Casa - CENED - ZONA 1.xml"));
    EXPECT_EQ(Leggi(z1.file),
              FileAtteso(SezioniEdificio("<Nome_edificio>Casa-Zona 1</Nome_edificio>",
                                         "<Tipologia_intervento>Demolizione e ricostruzione</Tipologia_intervento>",
                                         "<Anno_costruzione>2008</Anno_costruzione>")));
    EXPECT_EQ(Convalida(z1.file), QString());

    // Zone 2: intervention 10, no year: "-", and the user is told.
    const EsitoCened z2 = EsportaCened(2, uscita(), Fonte());
    ASSERT_TRUE(z2.riuscita) << z2.errore.toStdString();
    EXPECT_EQ(z2.file, File("Casa - CENED - ZONA 2.xml"));
    EXPECT_EQ(Leggi(z2.file),
              FileAtteso(SezioniEdificio("<Nome_edificio>Casa-Zona 2</Nome_edificio>",
                                         "<Tipologia_intervento>Sostituzione di generatore </Tipologia_intervento>",
                                         "<Anno_costruzione>-</Anno_costruzione>")));
    EXPECT_EQ(Convalida(z2.file), QString());
    EXPECT_TRUE(Avvisato(z2, "Anno_costruzione"));
    EXPECT_FALSE(Avvisato(z1, "Anno_costruzione"));
    // The sections not yet written are named to the user in every file.
    EXPECT_TRUE(Avvisato(z1, "sezioni"));
    EXPECT_EQ(Contenuto(), (QStringList{QStringLiteral("Casa - CENED - ZONA 1.xml"), QStringLiteral("Casa - CENED - ZONA 2.xml")}));
}

TEST_F(Cened2008Esporta, FileDellEdificioConLaSuaRigaDImpianto) {
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=0");
    // The building's plant row stored after the others and a hot-water generator row (-1):
    // the file still takes the building's row (year 2007), not the first row of the table.
    Esegui("CREATE TEMP TABLE Riga0 AS SELECT * FROM Rendimenti WHERE ID_ZONA=0");
    Esegui("DELETE FROM Rendimenti WHERE ID_ZONA=0");
    Esegui("INSERT INTO Rendimenti (ID_ZONA, DatiAnnoC) VALUES (-1, '1900')");
    Esegui("INSERT INTO Rendimenti SELECT * FROM Riga0");
    const std::vector<EsitoCened> esiti = EsportaCenedLavoro(uscita(), Fonte());
    ASSERT_EQ(esiti.size(), 1u);
    ASSERT_TRUE(esiti[0].riuscita) << esiti[0].errore.toStdString();
    EXPECT_EQ(esiti[0].file, File("Casa - CENED - Edificio.xml"));
    EXPECT_EQ(Leggi(esiti[0].file),
              FileAtteso(SezioniEdificio("<Nome_edificio>Casa</Nome_edificio>",
                                         "<Tipologia_intervento>Edifici di nuova costruzion</Tipologia_intervento>",
                                         "<Anno_costruzione>2007</Anno_costruzione>")));
    EXPECT_EQ(Convalida(esiti[0].file), QString());
    const QString m = MessaggioEsportazione(uscita(), esiti);
    EXPECT_TRUE(m.startsWith(QStringLiteral("XML esportati nella cartella:\r\n") + QDir::toNativeSeparators(uscita())));
}

TEST_F(Cened2008Esporta, LoSchemaRespingeIFileFuoriFormato) {
    // The schema has teeth: each change of a valid file below is refused.
    const EsitoCened e = EsportaCened(1, uscita(), Fonte());
    ASSERT_TRUE(e.riuscita);
    const QByteArray valido = Leggi(e.file);
    ASSERT_EQ(Convalida(e.file), QString());
    const struct {
        const char* da;
        const char* a;
    } modifiche[] = {
        {"<regione>Lombardia</regione>\r\n", ""},                                        // required leaf missing
        {"<intervento1>0</intervento1>", "<intervento1>1</intervento1>"},                  // fixed value
        {"<Anno_costruzione>2008</Anno_costruzione>", "<Anno_costruzione>20081</Anno_costruzione>"},  // over 4
        {"<contesto>\r\n<id>3</id>", "<contesto>\r\n<id>5</id>"},                        // not a context
        {"<struttura>", "<strutture>"},                                                   // unknown element
        {"<_5_1_ca>False</_5_1_ca>", "<_5_1_ca></_5_1_ca>"},                               // fixed "False"
        {"<_3batris></_3batris>\r\n", ""},                                               // last annex element
        {"<Dic /></Fabbisogno_netto>", "</Fabbisogno_netto>"},                            // month missing
    };
    for (const auto& m : modifiche) {
        QByteArray b = valido;
        ASSERT_TRUE(b.contains(m.da)) << m.da;
        b.replace(b.indexOf(m.da), qsizetype(qstrlen(m.da)), m.a);
        const QString f = cartella.filePath(QStringLiteral("modificato.xml"));
        QFile out(f);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(b);
        out.close();
        EXPECT_NE(Convalida(f), QString()) << m.da;
    }
}

TEST_F(Cened2008Esporta, TuttoIlLavoroEMessaggio) {
    const std::vector<EsitoCened> esiti = EsportaCenedLavoro(uscita(), Fonte());
    ASSERT_EQ(esiti.size(), 2u);
    for (const EsitoCened& e : esiti) {
        EXPECT_TRUE(e.riuscita) << e.errore.toStdString();
        EXPECT_EQ(Convalida(e.file), QString()) << e.file.toStdString();
    }
    const QString m = MessaggioEsportazione(uscita(), esiti);
    EXPECT_TRUE(m.contains(QStringLiteral("Dati mancanti nei file esportati:")));
    EXPECT_TRUE(m.contains(QStringLiteral("Zona 2, Anno_costruzione: anno di costruzione non indicato")));
    EXPECT_FALSE(m.contains(QStringLiteral("File non esportati")));
}

TEST_F(Cened2008Esporta, ZonaSenzaImpiantoNonScrittaEDetta) {
    ASSERT_EQ(test::VarianteSenzaRendimenti(job, 2), QString());
    const std::vector<EsitoCened> esiti = EsportaCenedLavoro(uscita(), Fonte());
    ASSERT_EQ(esiti.size(), 2u);
    EXPECT_TRUE(esiti[0].riuscita);
    EXPECT_FALSE(esiti[1].riuscita);
    EXPECT_EQ(esiti[1].dove, QStringLiteral("Zona 2"));
    EXPECT_TRUE(esiti[1].errore.contains(QStringLiteral("nessun impianto"))) << esiti[1].errore.toStdString();
    EXPECT_EQ(Contenuto(), QStringList{QStringLiteral("Casa - CENED - ZONA 1.xml")});
    const QString m = MessaggioEsportazione(uscita(), esiti);
    EXPECT_TRUE(m.contains(QStringLiteral("File non esportati:\r\nZona 2: nessun impianto"))) << m.toStdString();
}

TEST_F(Cened2008Esporta, DueZoneConLoStessoNumeroNonSiSovrascrivono) {
    Esegui("UPDATE Zone SET NR_ZONA=1 WHERE ID_ZONA=2");
    const std::vector<EsitoCened> esiti = EsportaCenedLavoro(uscita(), Fonte());
    ASSERT_EQ(esiti.size(), 2u);
    EXPECT_TRUE(esiti[0].riuscita);
    EXPECT_FALSE(esiti[1].riuscita);
    EXPECT_TRUE(esiti[1].errore.startsWith(QStringLiteral("un'altra zona ha lo stesso numero"))) << esiti[1].errore.toStdString();
    // The file is zone 1's (intervention 2), not overwritten by the other zone numbered 1.
    EXPECT_TRUE(Leggi(File("Casa - CENED - ZONA 1.xml")).contains("Demolizione e ricostruzione"));
}

TEST_F(Cened2008Esporta, ZonaInesistente) {
    const EsitoCened e = EsportaCened(99, uscita(), Fonte());
    EXPECT_FALSE(e.riuscita);
    EXPECT_EQ(e.errore, QStringLiteral("la zona non esiste nel lavoro"));
    EXPECT_TRUE(Contenuto().isEmpty());
}

TEST_F(Cened2008Esporta, CartellaMancante) {
    const EsitoCened e = EsportaCened(1, cartella.filePath(QStringLiteral("manca")), Fonte());
    EXPECT_FALSE(e.riuscita);
    EXPECT_TRUE(e.errore.contains(QStringLiteral("Impossibile trovare il percorso"))) << e.errore.toStdString();
    EXPECT_FALSE(QFileInfo::exists(cartella.filePath(QStringLiteral("manca"))));
}

TEST_F(Cened2008Esporta, FallimentoNonLasciaFileParziali) {
    // The target's name is taken by a folder: nothing is written, nothing is left beside it.
    ASSERT_TRUE(QDir(uscita()).mkdir(QStringLiteral("Casa - CENED - ZONA 1.xml")));
    const EsitoCened e = EsportaCened(1, uscita(), Fonte());
    EXPECT_FALSE(e.riuscita);
    EXPECT_TRUE(e.errore.startsWith(QStringLiteral("impossibile scrivere il file"))) << e.errore.toStdString();
    EXPECT_EQ(Contenuto(), QStringList{QStringLiteral("Casa - CENED - ZONA 1.xml")});
    EXPECT_TRUE(QFileInfo(File("Casa - CENED - ZONA 1.xml")).isDir());
}

TEST_F(Cened2008Esporta, UnFileEsistenteSostituitoPerIntero) {
    {
        QFile vecchio(File("Casa - CENED - ZONA 1.xml"));
        ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
        vecchio.write(QByteArray(200000, 'x'));
    }
    const EsitoCened e = EsportaCened(1, uscita(), Fonte());
    ASSERT_TRUE(e.riuscita) << e.errore.toStdString();
    const QByteArray b = Leggi(e.file);
    EXPECT_TRUE(b.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<dataroot>\r\n"));
    EXPECT_TRUE(b.endsWith("</Allegato_E>\r\n</dataroot>\r\n\r\n"));
    EXPECT_FALSE(b.contains("xxx"));
    EXPECT_EQ(Contenuto(), QStringList{QStringLiteral("Casa - CENED - ZONA 1.xml")});
}

TEST_F(Cened2008Esporta, ValoriMancantiVuotiValidiEDetti) {
    Esegui("UPDATE Calcoli SET VAR_TEMP_X_SIT_AMB=NULL, COMMITTENTE=?", {QStringLiteral("Bianchi\u0001 & Rossi")});
    Esegui("UPDATE Dati_Comune SET Provincia='XX'");
    Esegui("DELETE FROM RT_Profess WHERE TipoProf='RT_DirIso'");
    Esegui("UPDATE Dati_Edificio SET CATEG_DPR412=NULL");
    const EsitoCened e = EsportaCened(1, uscita(), Fonte());
    ASSERT_TRUE(e.riuscita) << e.errore.toStdString();
    const QByteArray b = Leggi(e.file);
    EXPECT_TRUE(b.contains("<provincia></provincia>\r\n"));
    EXPECT_TRUE(b.contains("<Direttore_lavori></Direttore_lavori>\r\n"));
    EXPECT_TRUE(b.contains("<Intestatario>Bianchi &amp; Rossi</Intestatario>\r\n"));  // control character left out
    EXPECT_TRUE(b.contains("<destinazione_uso>\r\n<id></id>\r\n"));
    EXPECT_TRUE(b.contains("<contesto>\r\n<id></id>\r\n<Descrizione></Descrizione>\r\n"));
    EXPECT_EQ(Convalida(e.file), QString());
    for (const char* campo : {"provincia", "Direttore_lavori", "destinazione_uso", "contesto", "testi"})
        EXPECT_TRUE(Avvisato(e, campo)) << campo;
    for (const Avviso& a : e.avvisi) EXPECT_EQ(a.dove, QStringLiteral("Zona 1"));

    // Without the climate archive the province is left empty and the user told why.
    const EsitoCened senza = EsportaCened(1, uscita(), FonteCened{job, nullptr, QStringLiteral("Casa")});
    ASSERT_TRUE(senza.riuscita);
    bool detto = false;
    for (const Avviso& a : senza.avvisi) detto = detto || a.motivo.startsWith(QStringLiteral("archivio climatico non disponibile"));
    EXPECT_TRUE(detto);
}

TEST_F(Cened2008Esporta, SoloLettura) {
    // The export writes nothing into the job.
    const auto conta = [&] {
        return db::LeggiNumero(job, db::Istruzione(QStringLiteral("SELECT total_changes()")));
    };
    const double prima = conta();
    ASSERT_TRUE(EsportaCened(1, uscita(), Fonte()).riuscita);
    EXPECT_EQ(conta(), prima);
}

} // namespace
} // namespace bv::cened2008
