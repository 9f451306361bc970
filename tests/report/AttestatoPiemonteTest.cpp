// The data of the Piemonte certificate page on the verification job (tests/common/
// LavoroVerifiche.h): the building and zone fields written and read back, the index and class
// (never a class of missing values), the certifier row, the recommendations and their copy in
// one transaction, and the results at the reference municipality with a fake calculation
// program and municipality switch: the whole sequence (every table as it was but the reference
// results, the step panel's counts), the job already at the reference, the building's results
// given to the zones of one plant, and every failure leaving the job as it was.
#include "report/relazione/AttestatoPiemonte.h"

#include "common/ContenutoLavoro.h"
#include "common/LavoroVerifiche.h"
#include "common/LavoroVuoto.h"
#include "platform/db/Campo.h"
#include "platform/db/Dati.h"
#include "report/relazione/AttestatoLombardia.h"
#include "risultati/EnergiaZona.h"
#include "verify/ClassiZona.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace bv;

namespace {

// The calculation program: the heating results depend on the municipality it finds, so a run
// in the wrong place is seen in the results. In TORINO zone 0 gets 72000 MJ, zone 1 60000,
// zone 2 12000, and zone 1 a heating need of 500 MJ a month; elsewhere 1000 MJ less each.
class CalcoloFintoPiem : public CalcoloRisultati {
public:
    bool disponibile = true;
    int fallisceAl = 0;  // the run that fails, counted from 1; 0 none
    QStringList comuni;  // the municipality of each run
    QList<long long> rinnovabili;  // the renewable flags set at each run
    bool Disponibile(QString& errore) const override {
        if (!disponibile) errore = QStringLiteral("assente");
        return disponibile;
    }
    QString Esegui(db::Database& lavoro) override {
        const QString comune = db::TestoCampo(db::LeggiValore(lavoro, db::Istruzione(QStringLiteral("SELECT Comune FROM Dati_Comune"))));
        comuni << comune;
        rinnovabili << static_cast<long long>(db::LeggiNumero(lavoro, QStringLiteral("SELECT COUNT(*) FROM Rendimenti WHERE GEN_CON_QP_RIN<>0")));
        if (comuni.size() == fallisceAl) return QStringLiteral("Bv310 non avviato");
        const double meno = comune == QLatin1String("TORINO") ? 0 : 1000;
        for (const auto& [zona, qs] : {std::pair{0, 72000.0}, std::pair{1, 60000.0}, std::pair{2, 12000.0}}) {
            const QString e = db::EseguiComandoCoperto(
                lavoro,
                db::Istruzione(QStringLiteral("UPDATE Rendimenti SET QSTOT_CCR=?,QPSTOT_CCR=?,ETAGS_CCR=? WHERE ID_ZONA=?"),
                               {qs - meno, qs * 0.8 - meno, 80.0, zona}),
                1);
            if (!e.isEmpty()) return e;
        }
        return db::EseguiComandoCoperto(
            lavoro, db::Istruzione(QStringLiteral("UPDATE Ris_Zone_CCR SET Qh=? WHERE ID_ZONA=1"), {500.0 - meno / 12.0}), 0);
    }
};

// A move that changes the name and the province, the adopted outside temperature, and, as the
// program that follows the job's climate does, the structures' outside temperature and
// results; when fallisce is set it does all that and then says the move failed.
class CambioFintoPiem : public CambioComune {
public:
    bool fallisce = false;
    QStringList chiamate;
    QString PassaARiferimento(db::Database& lavoro) override {
        chiamate << QStringLiteral("TORINO");
        for (const char* sql : {"UPDATE Dati_Comune SET Comune='TORINO', Provincia='TO'", "UPDATE Calcoli SET TEMP_OUT_ADOTTATA=-8",
                                "UPDATE StrOpache SET TempEsterna=-8, YIE=NULL, Uccr=Uccr+0.01"})
            if (const QString e = db::EseguiComandoCoperto(lavoro, db::Istruzione(QString::fromUtf8(sql)), 0); !e.isEmpty()) return e;
        return fallisce ? QStringLiteral("clima non trovato") : QString();
    }
};

} // namespace

class AttestatoPiem : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::ApriLavoroVuoto(cartella.path(), job));
        ASSERT_EQ(test::ScriviLavoroVerifiche(job), QString());
        Esegui("UPDATE Dati_Comune SET Comune='ASTI', Provincia='AT'");
        Esegui("UPDATE Rendimenti SET GEN_CON_QP_RIN=1 WHERE ID_ZONA=1");
        Esegui("UPDATE Rendimenti SET NL_Qs=1, NL_Qp=1, NL_EtaGS=1, NL_Qw=1, NL_Qh=1");
    }
    void Esegui(const char* sql, const QVariantList& v = {}) {
        ASSERT_EQ(test::VarianteLavoro(job, QString::fromUtf8(sql), v), QString());
    }
    QVariant Valore(const QString& sql) { return db::LeggiValore(job, db::Istruzione(sql)); }
    QString Comune() { return Valore(QStringLiteral("SELECT Comune FROM Dati_Comune")).toString(); }
    // The renewable flags of zones 0, 1, 2.
    QList<int> Flag() {
        QList<int> f;
        for (int z = 0; z < 3; ++z)
            f << (Valore(QStringLiteral("SELECT GEN_CON_QP_RIN FROM Rendimenti WHERE ID_ZONA=%1").arg(z)).toInt() != 0 ? 1 : 0);
        return f;
    }
    QVariant Qs(int zona) { return Valore(QStringLiteral("SELECT NL_Qs FROM Rendimenti WHERE ID_ZONA=%1").arg(zona)); }
    QTemporaryDir cartella;
    db::Database job;
};

// Everything written is read back as written; an apostrophe is data, never part of a
// statement; the place is held to its 15 characters.
TEST_F(AttestatoPiem, BuildingAndZoneRoundTrip) {
    EdificioAttestatoPiem e;
    e.costruttore = QStringLiteral("Edil'Co; DELETE FROM Zone");
    e.numeroCertificatore = QStringLiteral("PM-123");
    e.luogoCertificato = QStringLiteral("Sant'Ambrogio di Torino");
    e.dataCertificato = QDate(2010, 3, 31);
    e.scadenzaCertificato = QDate(2020, 3, 31);
    e.schedaScelta = 2;
    ASSERT_EQ(ScriviEdificioAttestatoPiem(job, e), QString());
    const EdificioAttestatoPiem l = LeggiEdificioAttestatoPiem(job);
    EXPECT_EQ(l.costruttore, e.costruttore);
    EXPECT_EQ(l.numeroCertificatore, e.numeroCertificatore);
    EXPECT_EQ(l.luogoCertificato, QStringLiteral("Sant'Ambrogio d"));
    EXPECT_EQ(l.dataCertificato, e.dataCertificato);
    EXPECT_EQ(l.scadenzaCertificato, e.scadenzaCertificato);
    EXPECT_EQ(l.schedaScelta, 2);
    EXPECT_EQ(db::LeggiNumero(job, QStringLiteral("SELECT COUNT(*) FROM Zone")), 2.0);

    ZonaAttestatoPiem z;
    z.millesimi = 512.25;
    z.codice = QStringLiteral("2010 101 0001");
    z.annoCostruzione = QStringLiteral("1975 / 2009 e altro");
    z.piano = QStringLiteral("3");
    z.totalePiani = QStringLiteral("5");
    z.catasto = QStringLiteral("Foglio 12, part. 345, sub. 6");
    z.tipologia = QStringLiteral("Edificio in linea");
    z.motivo = QStringLiteral("Compravendita");
    z.obblighi = QStringLiteral("Sì");
    z.dataAbilitativo = QDate(2008, 7, 1);
    z.prestazioneRaggiungibile = 75.5;
    z.limitePompa = 4;
    ASSERT_EQ(ScriviZonaAttestatoPiem(job, 1, z), QString());
    const std::optional<ZonaAttestatoPiem> r = LeggiZonaAttestatoPiem(job, 1);
    ASSERT_TRUE(r.has_value());
    EXPECT_DOUBLE_EQ(*r->millesimi, 512.25);
    EXPECT_EQ(r->codice, z.codice);
    EXPECT_EQ(r->annoCostruzione, QStringLiteral("1975 / 200"));
    EXPECT_EQ(r->piano, z.piano);
    EXPECT_EQ(r->totalePiani, z.totalePiani);
    EXPECT_EQ(r->catasto, z.catasto);
    EXPECT_EQ(r->tipologia, z.tipologia);
    EXPECT_EQ(r->motivo, z.motivo);
    EXPECT_EQ(r->obblighi, z.obblighi);
    EXPECT_EQ(r->dataAbilitativo, z.dataAbilitativo);
    EXPECT_DOUBLE_EQ(*r->prestazioneRaggiungibile, 75.5);
    EXPECT_EQ(r->limitePompa, 4);
    // Zone 2 untouched; a zone without plant row has nothing to show.
    EXPECT_EQ(LeggiZonaAttestatoPiem(job, 2)->codice, QString());
    EXPECT_FALSE(LeggiZonaAttestatoPiem(job, 99).has_value());
    EXPECT_NE(ScriviZonaAttestatoPiem(job, 99, z), QString());
}

// The index and class the page shows, from the zone's figures at the reference municipality
// (heating NL_Qs, hot water NL_Qw, over 3.6 MJ/kWh and the area, or the volume for a category by
// volume), worked out by hand; nothing of missing values, "n.d." with the reason.
TEST_F(AttestatoPiem, IndexAndClassAtTheReferenceMunicipality) {
    struct Caso {
        const char* nome;
        long zona;
        std::vector<const char*> sql;
        std::optional<double> ep;
        const char* classe;  // or the start of the reason
    };
    const Caso casi[] = {
        // (50400 + 10080) / 3.6 / 280 = 60.00 kWh/m2: "B" of the area scale (44 to 82).
        {"area", 1, {"UPDATE Rendimenti SET NL_Qs=50400, NL_Qw=10080 WHERE ID_ZONA=1"}, 60.0, "B"},
        // A zone of one plant: the building's 100800 x 500/1000 = 50400; + 0 hot water; / 3.6 / 280 = 50.00.
        {"share",
         1,
         {"UPDATE Calcoli SET RENDIMENTI_PER=0", "UPDATE Rendimenti SET NL_Qs=100800",
          "UPDATE Rendimenti SET NL_Qw=0, DatiMill=500 WHERE ID_ZONA=1"},
         50.0,
         "B"},
        // By volume: 36000 / 3.6 / 500 = 20.00 kWh/m3: "B" of the volume scale (14 to 27).
        {"volume", 2, {"UPDATE Rendimenti SET NL_Qs=36000, NL_Qw=0 WHERE ID_ZONA=2"}, 20.0, "B"},
        // 900000 / 3.6 / 500 = 500 kWh/m3: beyond "G" (435).
        {"beyond", 2, {"UPDATE Rendimenti SET NL_Qs=900000, NL_Qw=0 WHERE ID_ZONA=2"}, 500.0, "NC"},
        // Never computed: Null.
        {"not computed", 1, {"UPDATE Rendimenti SET NL_Qs=NULL, NL_Qw=NULL WHERE ID_ZONA=1"}, {}, "mancano i dati riferiti a TORINO"},
        {"hot water not computed", 1, {"UPDATE Rendimenti SET NL_Qs=50400, NL_Qw=NULL WHERE ID_ZONA=1"}, {}, "mancano i dati riferiti a TORINO"},
        {"share missing",
         1,
         {"UPDATE Calcoli SET RENDIMENTI_PER=0", "UPDATE Rendimenti SET NL_Qs=100800, NL_Qw=0",
          "UPDATE Rendimenti SET DatiMill=NULL WHERE ID_ZONA=1"},
         {},
         "mancano le unit\u00e0 di ripartizione (millesimi) della zona"},
        {"no volume", 2, {"UPDATE Rendimenti SET NL_Qs=36000, NL_Qw=0 WHERE ID_ZONA=2", "UPDATE Zone SET VOLUME_LORDO=0 WHERE ID_ZONA=2"},
         {}, "manca il volume lordo riscaldato"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Esegui("UPDATE Calcoli SET RENDIMENTI_PER=1");
        Esegui("UPDATE Rendimenti SET NL_Qs=NULL, NL_Qw=NULL");
        for (const char* sql : c.sql) Esegui(sql);
        const EnergiaZona e = CaricaEnergiaZona(risultati::LeggiLavoroCalcolato(job), c.zona, FonteEnergia::ComuneRiferimento);
        const ClasseZona classe = ClassePiemonteZona(e);
        ASSERT_EQ(e.EP.has_value(), c.ep.has_value());
        if (c.ep) {
            EXPECT_NEAR(*e.EP, *c.ep, 1e-9);
            EXPECT_EQ(classe.Testo(), QString::fromLatin1(c.classe));
        } else {
            EXPECT_EQ(classe.Testo(), QStringLiteral("n.d."));
            EXPECT_TRUE(classe.causa.startsWith(QString::fromUtf8(c.classe))) << classe.causa.toStdString();
        }
    }
    // The thousandths typed on the page and not saved yet count in place of the job's.
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=0");
    Esegui("UPDATE Rendimenti SET NL_Qs=100800, NL_Qw=0");
    Esegui("UPDATE Rendimenti SET DatiMill=NULL WHERE ID_ZONA=1");
    const EnergiaZona digitati = CaricaEnergiaZona(risultati::LeggiLavoroCalcolato(job), 1, FonteEnergia::ComuneRiferimento, 250.0);
    ASSERT_TRUE(digitati.EP.has_value());
    EXPECT_NEAR(*digitati.EP, 25.0, 1e-9);  // 100800 x 250/1000 / 3.6 / 280
}

// The Lombardia certificate page keeps its certificate type (0 on a new job) in the same field
// as the Piemonte place of issue: a type is no place, so page 11 shows the place empty.
TEST_F(AttestatoPiem, LombardiaTypeIsNoPlaceOfIssue) {
    ASSERT_EQ(SalvaAttestatoLombardia(job, AttestatoLombardia{}), QString());
    EXPECT_EQ(Valore(QStringLiteral("SELECT NL_LuogoCert FROM Dati_Edificio")).toString(), QStringLiteral("0"));
    EXPECT_EQ(LeggiEdificioAttestatoPiem(job).luogoCertificato, QString());
    const std::vector<std::pair<const char*, const char*>> casi{
        {"0", ""}, {" 12 ", ""}, {"", ""}, {"Torino", "Torino"}, {"Via 20 Settembre", "Via 20 Settembre"}};
    for (const auto& [campo, luogo] : casi)
        EXPECT_EQ(LuogoCertificatoPiem(QString::fromUtf8(campo)), QString::fromUtf8(luogo)) << campo;
}

// One certifier row, made once; the recommendations of a zone by kind with their letters.
TEST_F(AttestatoPiem, CertifierAndRecommendations) {
    ASSERT_EQ(AssicuraCertificatorePiem(job), QString());
    ASSERT_EQ(AssicuraCertificatorePiem(job), QString());
    EXPECT_EQ(db::LeggiNumero(job, QStringLiteral("SELECT COUNT(*) FROM RT_Profess WHERE TipoProf='CR_Certif'")), 1.0);
    Esegui("INSERT INTO RT_Raccom (ID_ZONA,Tipo,Descr,TempoRit,Priorita) VALUES (1,0,'Cappotto',8,0),(1,0,'Infissi',12,1),"
           "(1,1,'Caldaia',6,2),(2,0,'Tetto',10,1)");
    const QList<QVariantList> r = db::LeggiRighe(SqlRaccomandazioniPiem(0, 1), job);
    ASSERT_FALSE(r.isEmpty());
    // The table's fields (ID, ID_ZONA, Tipo, Descr, TempoRit, Priorita, Energia, CoeffCO2), then Prior.
    const int descr = 3, prior = 8;
    ASSERT_EQ(r.size(), 9);
    ASSERT_EQ(r[descr].size(), 2);
    EXPECT_EQ(r[descr][1].toString(), QStringLiteral("Infissi"));
    EXPECT_EQ(r[prior][0].toString(), QStringLiteral("A"));
    EXPECT_EQ(r[prior][1].toString(), QStringLiteral("M"));
    EXPECT_EQ(db::LeggiRighe(SqlRaccomandazioniPiem(1, 1), job)[prior][0].toString(), QStringLiteral("B"));
}

// The copy replaces the zone's recommendations; a failure midway keeps the zone's own.
TEST_F(AttestatoPiem, RecommendationCopyIsOneTransaction) {
    Esegui("INSERT INTO RT_Raccom (ID_ZONA,Tipo,Descr,TempoRit,Priorita) VALUES (1,0,'Cappotto',8,0),(1,1,'Caldaia',6,2),"
           "(2,0,'Tetto',10,1)");
    ASSERT_EQ(CopiaRaccomandazioniPiem(job, 2, 1), QString());
    EXPECT_EQ(db::LeggiNumero(job, QStringLiteral("SELECT COUNT(*) FROM RT_Raccom WHERE ID_ZONA=2")), 2.0);
    EXPECT_EQ(db::LeggiNumero(job, QStringLiteral("SELECT COUNT(*) FROM RT_Raccom WHERE ID_ZONA=2 AND Descr='Caldaia' "
                                                  "AND Tipo=1 AND Priorita=2 AND TempoRit=6")),
              1.0);
    EXPECT_EQ(db::LeggiNumero(job, QStringLiteral("SELECT COUNT(*) FROM RT_Raccom WHERE ID_ZONA=1")), 2.0);

    Esegui("INSERT INTO RT_Raccom (ID_ZONA,Tipo,Descr) VALUES (0,0,'Propria')");
    Esegui("CREATE TRIGGER RifiutaCaldaia BEFORE INSERT ON RT_Raccom WHEN NEW.Descr='Caldaia' BEGIN "
           "SELECT RAISE(ABORT, 'rifiutata'); END");
    EXPECT_NE(CopiaRaccomandazioniPiem(job, 0, 1), QString());
    EXPECT_EQ(db::LeggiNumero(job, QStringLiteral("SELECT COUNT(*) FROM RT_Raccom WHERE ID_ZONA=0")), 1.0);
    EXPECT_EQ(db::LeggiNumero(job, QStringLiteral("SELECT COUNT(*) FROM RT_Raccom WHERE ID_ZONA=0 AND Descr='Propria'")), 1.0);
}

// The whole sequence from ASTI with zone 1's renewable flag set: the first run finds TORINO and
// no flag, the second ASTI and the flag back; the kept results are TORINO's.
TEST_F(AttestatoPiem, ReferenceSequence) {
    // The structure at another outside temperature than the job's adopted one, as in an old job
    // converted by the program.
    Esegui("UPDATE Calcoli SET TEMP_OUT_ADOTTATA=0");
    Esegui("UPDATE StrOpache SET TempEsterna=-5, YIE=0");
    const QStringList prima = test::ContenutoLavoro(job, test::RisultatoRiferimentoPiem);
    CalcoloFintoPiem calcolo;
    CambioFintoPiem cambio;
    // The progress panel is told each step before it runs, with the bar's value and maximum.
    QStringList pannello;
    const EsitoClassePiem e = CalcolaClasseRiferimentoPiem(job, false, calcolo, cambio, [&](int passo, int passi, const QString& testo) {
        pannello << QStringLiteral("%1/%2 ").arg(passo).arg(passi) + testo.left(12);
    });
    ASSERT_TRUE(e.calcolato) << e.messaggio.toStdString();
    EXPECT_EQ(pannello, QStringList({"1/4 Passo 1 di 4", "2/4 Passo 2 di 4", "3/4 Passo 3 di 4", "4/4 Passo 4 di 4"}));
    // One run, at TORINO without the flags; the job's own results are never computed again.
    EXPECT_EQ(calcolo.comuni, QStringList({QStringLiteral("TORINO")}));
    EXPECT_EQ(calcolo.rinnovabili, QList<long long>({0}));
    EXPECT_EQ(cambio.chiamate, QStringList({QStringLiteral("TORINO")}));
    EXPECT_EQ(e.passi, QStringList({QStringLiteral("Passo 1 di 4 - Imposto il comune di TORINO"),
                                    QStringLiteral("Passo 2 di 4 - Ricalcolo energia e rendimenti per Torino"),
                                    QStringLiteral("Passo 3 di 4 - Calcolo EP lordo"),
                                    QStringLiteral("Passo 4 di 4 - Ripristino il comune originale")}));
    // Every table as it was, value for value, the reference results apart: the municipality,
    // the flags, the structures, the job's own results.
    const QStringList dopo = test::ContenutoLavoro(job, test::RisultatoRiferimentoPiem);
    EXPECT_TRUE(dopo == prima) << test::DifferenzeContenuto(prima, dopo).toStdString();
    EXPECT_EQ(Comune(), QStringLiteral("ASTI"));
    EXPECT_EQ(Flag(), QList<int>({0, 1, 0}));
    EXPECT_EQ(Valore(QStringLiteral("SELECT MIN(TempEsterna) FROM StrOpache")).toDouble(), -5.0);
    EXPECT_EQ(Valore(QStringLiteral("SELECT QSTOT_CCR FROM Rendimenti WHERE ID_ZONA=1")).toDouble(), 50400.0);
    // Each zone its own TORINO results; zone 1's need 12 x 500 = 6000 MJ.
    EXPECT_DOUBLE_EQ(Qs(0).toDouble(), 72000.0);
    EXPECT_DOUBLE_EQ(Qs(1).toDouble(), 60000.0);
    EXPECT_DOUBLE_EQ(Qs(2).toDouble(), 12000.0);
    EXPECT_DOUBLE_EQ(Valore(QStringLiteral("SELECT NL_Qp FROM Rendimenti WHERE ID_ZONA=1")).toDouble(), 48000.0);
    EXPECT_DOUBLE_EQ(Valore(QStringLiteral("SELECT NL_Qh FROM Rendimenti WHERE ID_ZONA=1")).toDouble(), 6000.0);
}

// Already in TORINO without renewable flags: no switch, no run; the stored results are taken.
TEST_F(AttestatoPiem, AlreadyAtReference) {
    Esegui("UPDATE Dati_Comune SET Comune='TORINO', Provincia='TO'");
    Esegui("UPDATE Rendimenti SET GEN_CON_QP_RIN=0");
    CalcoloFintoPiem calcolo;
    CambioFintoPiem cambio;
    const QStringList prima = test::ContenutoLavoro(job, test::RisultatoRiferimentoPiem);
    QStringList pannello;
    const EsitoClassePiem e = CalcolaClasseRiferimentoPiem(job, false, calcolo, cambio, [&](int passo, int passi, const QString& testo) {
        pannello << QStringLiteral("%1/%2 ").arg(passo).arg(passi) + testo;
    });
    ASSERT_TRUE(e.calcolato) << e.messaggio.toStdString();
    EXPECT_TRUE(calcolo.comuni.isEmpty());
    EXPECT_TRUE(cambio.chiamate.isEmpty());
    EXPECT_EQ(e.passi, QStringList({QStringLiteral("Calcolo EP lordo")}));
    // One step, on a bar of one.
    EXPECT_EQ(pannello, QStringList({QStringLiteral("1/1 Calcolo EP lordo")}));
    EXPECT_EQ(test::ContenutoLavoro(job, test::RisultatoRiferimentoPiem), prima);
    // The job's own QSTOT_CCR (zone 1 50400 MJ).
    EXPECT_DOUBLE_EQ(Qs(1).toDouble(), 50400.0);
}

// The reference heating need is the year's: with February never computed it is missing, never
// the other eleven months' 11 x 500 = 5500 MJ.
TEST_F(AttestatoPiem, ReferenceHeatingNeedNeedsEveryMonth) {
    Esegui("UPDATE Dati_Comune SET Comune='TORINO', Provincia='TO'");
    Esegui("UPDATE Rendimenti SET GEN_CON_QP_RIN=0");
    Esegui("UPDATE Ris_Zone_CCR SET Qh=CASE WHEN MESE=2 THEN NULL ELSE 500 END WHERE ID_ZONA=1");
    CalcoloFintoPiem calcolo;
    CambioFintoPiem cambio;
    const EsitoClassePiem e = CalcolaClasseRiferimentoPiem(job, false, calcolo, cambio);
    ASSERT_TRUE(e.calcolato) << e.messaggio.toStdString();
    EXPECT_TRUE(Valore(QStringLiteral("SELECT NL_Qh FROM Rendimenti WHERE ID_ZONA=1")).isNull());
}

// One plant for the building: every row takes the building's heating results.
TEST_F(AttestatoPiem, CentralPlantGivesBuildingResults) {
    CalcoloFintoPiem calcolo;
    CambioFintoPiem cambio;
    const EsitoClassePiem e = CalcolaClasseRiferimentoPiem(job, true, calcolo, cambio);
    ASSERT_TRUE(e.calcolato) << e.messaggio.toStdString();
    for (int z = 0; z < 3; ++z) {
        EXPECT_DOUBLE_EQ(Qs(z).toDouble(), 72000.0) << z;
        EXPECT_DOUBLE_EQ(Valore(QStringLiteral("SELECT NL_Qp FROM Rendimenti WHERE ID_ZONA=%1").arg(z)).toDouble(), 57600.0);
    }
    // The need stays each zone's own.
    EXPECT_DOUBLE_EQ(Valore(QStringLiteral("SELECT NL_Qh FROM Rendimenti WHERE ID_ZONA=1")).toDouble(), 6000.0);
}

// Every failure leaves the job as it was, every table value for value (the municipality, the
// flags, the structures and the results the job held): a command that could not run (no
// program) or failed half-way writes nothing.
TEST_F(AttestatoPiem, FailureRestoresEverything) {
    struct Caso {
        const char* nome;
        bool disponibile;
        int calcoloFallisce;
        bool cambioFallisce, scritturaFallisce;
        int corse;  // runs of the program
    };
    const Caso casi[] = {
        {"stand-in", false, 0, false, false, 0},
        {"switch to TORINO fails", true, 0, true, false, 0},
        {"run at TORINO fails", true, 1, false, false, 1},
        {"writing the reference results fails", true, 0, false, true, 1},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Esegui("UPDATE Rendimenti SET GEN_CON_QP_RIN=CASE WHEN ID_ZONA=1 THEN 1 ELSE 0 END, NL_Qs=1, NL_Qp=2, NL_EtaGS=0.5, NL_Qw=3, NL_Qh=4");
        if (c.scritturaFallisce)
            Esegui("CREATE TRIGGER RifiutaRiferimento BEFORE UPDATE OF NL_Qs ON Rendimenti WHEN NEW.ID_ZONA=2 BEGIN "
                   "SELECT RAISE(ABORT, 'rifiutata'); END");
        const QStringList prima = test::ContenutoLavoro(job);
        CalcoloFintoPiem calcolo;
        calcolo.disponibile = c.disponibile;
        calcolo.fallisceAl = c.calcoloFallisce;
        CambioFintoPiem cambio;
        cambio.fallisce = c.cambioFallisce;
        const EsitoClassePiem e = CalcolaClasseRiferimentoPiem(job, false, calcolo, cambio);
        EXPECT_FALSE(e.calcolato);
        EXPECT_TRUE(e.messaggio.startsWith(QStringLiteral("Calcolo Classe Energetica non eseguito:"))) << e.messaggio.toStdString();
        EXPECT_EQ(calcolo.comuni.size(), c.corse);
        const QStringList dopo = test::ContenutoLavoro(job);
        EXPECT_TRUE(dopo == prima) << test::DifferenzeContenuto(prima, dopo).toStdString();
        EXPECT_EQ(Comune(), QStringLiteral("ASTI"));
        EXPECT_EQ(Flag(), QList<int>({0, 1, 0}));
        for (int z = 0; z < 3; ++z) EXPECT_EQ(Qs(z).toDouble(), 1.0) << z;
        if (c.scritturaFallisce) {
            EXPECT_TRUE(e.messaggio.contains(QStringLiteral("rifiutata"))) << e.messaggio.toStdString();
            Esegui("DROP TRIGGER RifiutaRiferimento");
        }
    }
}

// The stand-in of the page says the program is missing.
TEST_F(AttestatoPiem, StandInTellsTheUser) {
    CalcoloRisultatiAssente calcolo;
    CambioFintoPiem cambio;
    const EsitoClassePiem e = CalcolaClasseRiferimentoPiem(job, false, calcolo, cambio);
    EXPECT_TRUE(cambio.chiamate.isEmpty());
    EXPECT_FALSE(e.calcolato);
    EXPECT_TRUE(e.messaggio.contains(QStringLiteral("Il programma di calcolo non è disponibile"))) << e.messaggio.toStdString();
    EXPECT_TRUE(e.passi.isEmpty());
}

// The engine in process: its refusals are the reason the class is not computed, and nothing it
// or the sequence wrote stays (the municipality, the flags, the results).
TEST_F(AttestatoPiem, EngineRefusalIsTheReason) {
    db::Database libreria;
    ASSERT_EQ(db::ApriDatabase(libreria, QStringLiteral(BV_STAGE_DIR "/Archivi/LibEdi.dat"), true), db::DatabaseAperto);
    Esegui("UPDATE Dati_Comune SET Temp_Out_Prog=NULL");
    CalcoloRisultatiMotore calcolo(libreria);
    QString motivo;
    EXPECT_TRUE(calcolo.Disponibile(motivo));
    CambioFintoPiem cambio;
    const EsitoClassePiem e = CalcolaClasseRiferimentoPiem(job, false, calcolo, cambio);
    EXPECT_FALSE(e.calcolato);
    EXPECT_TRUE(e.messaggio.contains(QStringLiteral("Temperatura esterna di progetto mancante."))) << e.messaggio.toStdString();
    EXPECT_EQ(Comune(), QStringLiteral("ASTI"));
    EXPECT_EQ(Flag(), QList<int>({0, 1, 0}));
    EXPECT_EQ(Qs(1).toDouble(), 1.0);
}
