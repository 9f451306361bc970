// The records of the Emilia-Romagna 2010 certificate page's windows on the three-zone
// verification job made from the staged master: the CO2 saving of a recommendation (a table of
// cases), the floor area it is reckoned on (zone or building), the recommendation written and
// read with bound values, the factors as the install ships them, the zone range, and the copy
// of a zone's data into other zones: the thousandths (a table of cases, with the warnings that
// follow) and a copy that fails for one zone, which leaves that zone as it was.
#include "RelazioneFixture.h"

#include "platform/db/Campo.h"
#include "platform/db/Dati.h"
#include "report/relazione/AttestatoEmilia.h"
#include "report/relazione/RaccomandazioniEmilia.h"

#include <cmath>

using namespace bv;
using namespace bv::test;

namespace {

class RaccomandazioniEmilia : public RelazioneTest {
protected:
    void SetUp() override {
        RelazioneTest::SetUp();
        if (HasFatalFailure()) return;
        Esegui("UPDATE Calcoli SET NormaL=6");
        Ricarica();
    }
    db::Database& Job() { return p->Job(); }
    double Numero(const QString& sql) { return db::LeggiNumero(Job(), sql); }
    QString Testo(const QString& sql) { return db::TestoCampo(db::LeggiValore(Job(), sql)); }
};

// m2 x kWh/m2 x kg/kWh, by hand; a missing factor gives no saving, never 0.
TEST(Co2RisparmiataEmRom, CasesOfTheSaving) {
    constexpr double N = NAN;
    struct Caso {
        double superficie, energia, fattore;
        double atteso;  // NAN: not computed
    } casi[] = {
        {280, 25, 0.2014, 1409.8},   // 280 x 25 = 7000; x 0.2014 = 1409.8
        {400, 10, 0.2649, 1059.6},   // the building: 400 x 10 x 0.2649
        {120, 12.5, 0.2014, 302.1},  // 120 x 12.5 = 1500; x 0.2014 = 302.1
        {120, 0, 0.2014, 0},         // no energy saved: a known 0
        {N, 25, 0.2014, N},          // no floor area
        {280, N, 0.2014, N},         // energy not typed
        {280, 25, N, N},             // factor not typed
    };
    const auto opz = [](double v) { return std::isnan(v) ? std::nullopt : std::optional<double>(v); };
    for (const Caso& c : casi) {
        const std::optional<double> kg = Co2RisparmiataEmRom(opz(c.superficie), opz(c.energia), opz(c.fattore));
        if (std::isnan(c.atteso)) EXPECT_FALSE(kg.has_value()) << c.superficie << " " << c.energia << " " << c.fattore;
        else {
            ASSERT_TRUE(kg.has_value()) << c.superficie << " " << c.energia << " " << c.fattore;
            EXPECT_NEAR(*kg, c.atteso, 1e-9);
        }
    }
}

// The zone's net floor area, the building's for 0 (Dati_Edificio 400 m2, not a zone's); an
// area not stored or not above 0 is not known.
TEST_F(RaccomandazioniEmilia, FloorAreaOfZoneOrBuilding) {
    EXPECT_EQ(SuperficieRaccomandazioneEmRom(Job(), 1), std::optional<double>(280));
    EXPECT_EQ(SuperficieRaccomandazioneEmRom(Job(), 2), std::optional<double>(120));
    EXPECT_EQ(SuperficieRaccomandazioneEmRom(Job(), 0), std::optional<double>(400));
    EXPECT_FALSE(SuperficieRaccomandazioneEmRom(Job(), 99).has_value());
    Esegui("UPDATE Zone SET SUPERF_PIANTA_NETTA=NULL WHERE ID_ZONA=2");
    Esegui("UPDATE Zone SET SUPERF_PIANTA_NETTA=0 WHERE ID_ZONA=3");
    EXPECT_FALSE(SuperficieRaccomandazioneEmRom(Job(), 2).has_value());
    EXPECT_FALSE(SuperficieRaccomandazioneEmRom(Job(), 3).has_value());
}

// A text with apostrophes, quotes and statement text is stored as typed; numbers not typed
// stay Null; the row of the zone, Tipo and Priorita 0; an update changes that row only.
TEST_F(RaccomandazioniEmilia, RecommendationWrittenAndReadWithBoundValues) {
    RaccomandazioneEmRom r;
    r.idZona = 2;
    r.descrizione = QStringLiteral("Sostituzione dell'infisso \"a taglio termico\"'); DELETE FROM Zone; --");
    r.energia = 12.5;
    r.fattoreCO2 = 0.2014;
    qlonglong id = 0;
    ASSERT_EQ(ScriviRaccomandazioneEmRom(Job(), r, &id), QString());
    ASSERT_GT(id, 0);
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM Zone")), 3);
    const std::optional<RaccomandazioneEmRom> letta = LeggiRaccomandazioneEmRom(Job(), id);
    ASSERT_TRUE(letta.has_value());
    EXPECT_EQ(letta->descrizione, r.descrizione);
    EXPECT_EQ(letta->idZona, 2);
    EXPECT_FALSE(letta->tempoRitorno.has_value());
    EXPECT_NEAR(*letta->energia, 12.5, 1e-6);
    EXPECT_NEAR(*letta->fattoreCO2, 0.2014, 1e-6);
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM RT_Raccom WHERE Tipo=0 AND Priorita=0 AND ID=%1").arg(id)), 1);

    RaccomandazioneEmRom altra;
    altra.idZona = 1;
    altra.descrizione = QStringLiteral("Caldaia a condensazione");
    ASSERT_EQ(ScriviRaccomandazioneEmRom(Job(), altra), QString());
    r.id = id;
    r.descrizione = QStringLiteral("Isolamento dell'involucro");
    r.tempoRitorno = 8.5;
    ASSERT_EQ(ScriviRaccomandazioneEmRom(Job(), r), QString());
    EXPECT_EQ(Testo(QStringLiteral("SELECT Descr FROM RT_Raccom WHERE ID=%1").arg(id)), QStringLiteral("Isolamento dell'involucro"));
    EXPECT_EQ(Testo(QStringLiteral("SELECT Descr FROM RT_Raccom WHERE ID_ZONA=1")), QStringLiteral("Caldaia a condensazione"));
    // A row that is not there is not written: the update touches exactly one row.
    r.id = id + 1000;
    EXPECT_NE(ScriviRaccomandazioneEmRom(Job(), r), QString());
}

// The factors as the install ships them: the two sourced national factors, by fuel code.
TEST_F(RaccomandazioniEmilia, ShippedCo2Factors) {
    const QList<FattoreCO2EmRom> f = FattoriCO2EmRom(p->app.Config);
    ASSERT_EQ(f.size(), 2);
    EXPECT_EQ(f[0].codice, QStringLiteral("1"));
    EXPECT_NEAR(*f[0].valore, 0.2649, 1e-12);  // 73.578 tCO2/TJ x 0.0036
    EXPECT_EQ(f[1].codice, QStringLiteral("3"));
    EXPECT_NEAR(*f[1].valore, 0.2014, 1e-12);  // 55.934 tCO2/TJ x 0.0036
    // The lookup's query gives the factor as its first column.
    const QList<QVariantList> c =
        db::LeggiRighe(db::Istruzione(SqlFattoriCO2EmRom(), {ListaFattoriCO2EmRom()}), p->app.Config);
    ASSERT_EQ(c.size(), 2);
    EXPECT_EQ(c[0], (QVariantList{QStringLiteral("0.2649"), QStringLiteral("0.2014")}));
}

TEST_F(RaccomandazioniEmilia, ZoneRangeAndCopyTargets) {
    const IntervalloZoneEmRom i = IntervalloZone(Job());
    EXPECT_EQ(i.primo, std::optional<int>(1));
    EXPECT_EQ(i.ultimo, std::optional<int>(3));
    const QList<QVariantList> c = db::LeggiRighe(SqlZoneDestinazioneEmRom(2), Job());
    ASSERT_FALSE(c.isEmpty());
    EXPECT_EQ(c[0], (QVariantList{1, 3}));  // ID_ZONA, the zone copied from left out
    Esegui("DELETE FROM Zone");
    const IntervalloZoneEmRom vuoto = IntervalloZone(Job());
    EXPECT_FALSE(vuoto.primo.has_value());
    EXPECT_FALSE(vuoto.ultimo.has_value());
}

// The copy writes the shown zone's thousandths into every target zone; the check before the
// zones are printed then warns as the sum says. Zone 2 holds 300 throughout.
TEST_F(RaccomandazioniEmilia, ThousandthsCopiedAndTheirCheck) {
    Esegui("UPDATE Calcoli SET RENDIMENTI_PER=0");  // one plant: the thousandths count
    struct Caso {
        double origine;         // zone 1's thousandths, copied
        QList<long> zone;       // the targets
        double zona3Prima;      // zone 3 before the copy
        QString avvisoSomma;    // "" no warning on the sum
    } casi[] = {
        // 350 + 300 + 350 (copied into 3) = 1000: no warning.
        {350, {3}, 0, QString()},
        // 700 + 700 + 700 = 2100 (into 2 and 3).
        {700, {2, 3}, 0, QStringLiteral("2100,000")},
        // 333.33 x 3 = 999.99 in single precision: above the 0.0001 tolerance, written 999,990.
        {333.33, {2, 3}, 0, QStringLiteral("999,990")},
        // No target: 400 + 300 + 300 stays.
        {400, {}, 300, QString()},
    };
    for (const Caso& c : casi) {
        Esegui("UPDATE Rendimenti SET DatiMill=300 WHERE ID_ZONA=2");
        ASSERT_EQ(p->Esegui(QStringLiteral("UPDATE Rendimenti SET DatiMill=%1 WHERE ID_ZONA=1").arg(c.origine)), QString());
        ASSERT_EQ(p->Esegui(QStringLiteral("UPDATE Rendimenti SET DatiMill=%1 WHERE ID_ZONA=3").arg(c.zona3Prima)), QString());
        const std::optional<ZonaAttestatoEmRom> z = LeggiZonaAttestatoEmRom(Job(), 1);
        ASSERT_TRUE(z.has_value());
        EXPECT_EQ(CopiaZonaAttestatoEmRom(Job(), 1, *z, c.zone, 6), QStringList());
        for (long id : c.zone)
            EXPECT_NEAR(Numero(QStringLiteral("SELECT DatiMill FROM Rendimenti WHERE ID_ZONA=%1").arg(id)), c.origine, 1e-4) << id;
        const QStringList avvisi = AvvisiMillesimi(risultati::LeggiLavoroCalcolato(Job()));
        if (c.avvisoSomma.isEmpty()) EXPECT_EQ(avvisi, QStringList()) << c.origine;
        else {
            ASSERT_EQ(avvisi.size(), 1) << avvisi.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(avvisi[0],
                      QStringLiteral("Attenzione!\r\nLa somma delle unità di ripartizione è diversa da 1000 :\r\n") + c.avvisoSomma);
        }
    }
}

// The copy of zone 1 into zones 2 and 3 under the 2010 rule: the data and the
// recommendations of each target go together. An insert that fails for zone 3 (a trigger
// stands for a full disk) leaves zone 3 with its own data and its own recommendation - the
// delete-then-insert of the old copy lost both - while zone 2 is copied; the failure is named.
TEST_F(RaccomandazioniEmilia, CopyIsWholeForEachZone) {
    Esegui("UPDATE Rendimenti SET NL_RT_Catasto='Foglio 3, mappale 7' WHERE ID_ZONA=3");
    Esegui("INSERT INTO RT_Raccom (ID_ZONA, Tipo, Descr, Energia, CoeffCO2) VALUES (1, 0, 'Cappotto dell''edificio', 20, 0.2014)");
    Esegui("INSERT INTO RT_Raccom (ID_ZONA, Tipo, Descr, Energia, CoeffCO2) VALUES (1, 0, 'Valvole termostatiche', 5, 0.2649)");
    Esegui("INSERT INTO RT_Raccom (ID_ZONA, Tipo, Descr) VALUES (3, 0, 'Propria della zona 3')");
    Esegui("CREATE TRIGGER guasto BEFORE INSERT ON RT_Raccom WHEN NEW.ID_ZONA=3 BEGIN SELECT RAISE(ABORT, 'disco pieno'); END");
    ZonaAttestatoEmRom valori = *LeggiZonaAttestatoEmRom(Job(), 1);
    valori.catasto = QStringLiteral("Foglio 12, mappale 3 sub. 4 (l'ala nord)");
    valori.tipologia = QStringLiteral("Edificio in linea");
    const QStringList errori = CopiaZonaAttestatoEmRom(Job(), 1, valori, {2, 3}, 6);
    ASSERT_EQ(errori.size(), 1);
    EXPECT_TRUE(errori[0].startsWith(QStringLiteral("Errore copia dati (zona con ID 3)"))) << errori[0].toStdString();
    EXPECT_EQ(Testo(QStringLiteral("SELECT NL_RT_Catasto FROM Rendimenti WHERE ID_ZONA=2")), valori.catasto);
    EXPECT_EQ(Testo(QStringLiteral("SELECT NL_CR_TipoEd FROM Rendimenti WHERE ID_ZONA=2")), valori.tipologia);
    EXPECT_EQ(Testo(QStringLiteral("SELECT group_concat(Descr, '|') FROM (SELECT Descr FROM RT_Raccom WHERE ID_ZONA=2 ORDER BY ID)")),
              QStringLiteral("Cappotto dell'edificio|Valvole termostatiche"));
    EXPECT_EQ(Testo(QStringLiteral("SELECT NL_RT_Catasto FROM Rendimenti WHERE ID_ZONA=3")), QStringLiteral("Foglio 3, mappale 7"));
    EXPECT_EQ(Testo(QStringLiteral("SELECT group_concat(Descr, '|') FROM RT_Raccom WHERE ID_ZONA=3")),
              QStringLiteral("Propria della zona 3"));
    // The zone copied from is never a target, even when asked.
    EXPECT_EQ(CopiaZonaAttestatoEmRom(Job(), 1, valori, {1}, 6), QStringList());
    EXPECT_EQ(Numero(QStringLiteral("SELECT COUNT(*) FROM RT_Raccom WHERE ID_ZONA=1")), 2);
}

// Under the 2008 rule the page has no recommendations: the copy leaves them alone.
TEST_F(RaccomandazioniEmilia, CopyUnder2008LeavesRecommendations) {
    Esegui("INSERT INTO RT_Raccom (ID_ZONA, Tipo, Descr) VALUES (1, 0, 'Della zona 1')");
    Esegui("INSERT INTO RT_Raccom (ID_ZONA, Tipo, Descr) VALUES (2, 1, 'Della zona 2')");
    const ZonaAttestatoEmRom valori = *LeggiZonaAttestatoEmRom(Job(), 1);
    EXPECT_EQ(CopiaZonaAttestatoEmRom(Job(), 1, valori, {2}, 2), QStringList());
    EXPECT_EQ(Testo(QStringLiteral("SELECT Descr FROM RT_Raccom WHERE ID_ZONA=2")), QStringLiteral("Della zona 2"));
}

} // namespace
