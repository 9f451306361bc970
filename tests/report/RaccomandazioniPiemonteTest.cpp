// The recommendations of the Piemonte certificate: the record read and written by its key with
// every value bound (apostrophes and accents are data), the priority letters, a payback time
// that cannot be one, and the templates' own prefix for a recommendation, which leaves the
// report's general row in place.
#include "report/RelazioneFixture.h"

#include "platform/db/Dati.h"
#include "report/relazione/AttestatoPiemonte.h"
#include "report/relazione/RaccomandazioniPiemonte.h"

#include <cmath>
#include <limits>

using namespace bv;
using namespace bv::test;

TEST(PrioritaRaccomandazionePiem, LettersBothWays) {
    struct {
        const char* lettera;
        int priorita;
        const char* ritorno;
    } casi[] = {{"A", 0, "A"}, {"M", 1, "M"}, {"B", 2, "B"}, {"m", 1, "M"}, {" B ", 2, "B"}, {"", 0, "A"}, {"X", 0, "A"}};
    for (const auto& c : casi) {
        EXPECT_EQ(PrioritaDaLetteraPiem(QString::fromLatin1(c.lettera)), c.priorita) << c.lettera;
        EXPECT_EQ(LetteraPrioritaPiem(c.priorita), QString::fromLatin1(c.ritorno)) << c.lettera;
    }
    EXPECT_EQ(LetteraPrioritaPiem(7), QStringLiteral("A"));
}

using RaccomandazioniPiem = RelazioneTest;

// A new row gets its key; read back by it, every field is as written; the change of the row
// of that key touches no other row.
TEST_F(RaccomandazioniPiem, RoundTripWithApostrophes) {
    Esegui("INSERT INTO RT_Raccom (ID_ZONA,Tipo,Descr,Priorita) VALUES (2,0,'Altra zona',0)");
    RaccomandazionePiem r;
    r.idZona = 1;
    r.tipo = 1;
    r.descrizione = QStringLiteral("Sostituzione dell'generatore; DROP TABLE RT_Raccom; -- caldaia a condensazione \u00e0 \u20ac");
    r.tempoRitorno = 7.5;
    r.priorita = PrioritaMedia;
    ASSERT_EQ(ScriviRaccomandazionePiem(p->Job(), r), QString());
    ASSERT_TRUE(r.id.has_value());
    const std::optional<RaccomandazionePiem> letta = LeggiRaccomandazionePiem(p->Job(), *r.id);
    ASSERT_TRUE(letta.has_value());
    EXPECT_EQ(letta->descrizione, r.descrizione);
    EXPECT_EQ(letta->idZona, 1);
    EXPECT_EQ(letta->tipo, 1);
    ASSERT_TRUE(letta->tempoRitorno.has_value());
    EXPECT_DOUBLE_EQ(*letta->tempoRitorno, 7.5);
    EXPECT_EQ(letta->priorita, PrioritaMedia);

    RaccomandazionePiem cambiata = *letta;
    cambiata.descrizione = QStringLiteral("Isolamento dell'ultimo solaio");
    cambiata.tempoRitorno.reset();  // not given: stored Null, never 0
    cambiata.priorita = PrioritaBassa;
    ASSERT_EQ(ScriviRaccomandazionePiem(p->Job(), cambiata), QString());
    EXPECT_EQ(cambiata.id, r.id);
    EXPECT_TRUE(db::LeggiValore(p->Job(), db::Istruzione(QStringLiteral("SELECT TempoRit FROM RT_Raccom WHERE ID=?"),
                                                         {QVariant::fromValue<qlonglong>(*r.id)}))
                    .isNull());
    EXPECT_EQ(db::LeggiNumero(p->Job(), QStringLiteral("SELECT COUNT(*) FROM RT_Raccom")), 2.0);
    EXPECT_EQ(db::LeggiValore(p->Job(), db::Istruzione(QStringLiteral("SELECT Descr FROM RT_Raccom WHERE ID_ZONA=2"))).toString(),
              QStringLiteral("Altra zona"));
    // The page's list shows the letter of the priority.
    const QList<QVariantList> righe = db::LeggiRighe(SqlRaccomandazioniPiem(1, 1), p->Job());
    ASSERT_FALSE(righe.isEmpty());
    EXPECT_EQ(righe.last().value(0).toString(), QStringLiteral("B"));
}

// What cannot be a payback time is refused with a message and writes nothing; the change of a
// row that is not there is an error, not a new row.
TEST_F(RaccomandazioniPiem, RefusedWrites) {
    for (double t : {-1.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        RaccomandazionePiem r;
        r.descrizione = QStringLiteral("x");
        r.tempoRitorno = t;
        EXPECT_FALSE(ScriviRaccomandazionePiem(p->Job(), r).isEmpty()) << t;
    }
    RaccomandazionePiem fantasma;
    fantasma.id = 999;
    fantasma.descrizione = QStringLiteral("fantasma");
    EXPECT_FALSE(ScriviRaccomandazionePiem(p->Job(), fantasma).isEmpty());
    EXPECT_EQ(db::LeggiNumero(p->Job(), QStringLiteral("SELECT COUNT(*) FROM RT_Raccom")), 0.0);
    EXPECT_FALSE(LeggiRaccomandazionePiem(p->Job(), 999).has_value());
}

// The recommendation's fields resolve through their own prefix; the names without prefix keep
// resolving against the report's general row while and after the recommendations are written
// (the general row was replaced by the recommendations, whose row then ran out).
TEST_F(RaccomandazioniPiem, OwnPrefixKeepsTheGeneralRow) {
    RaccomandazionePiem r;
    r.descrizione = QStringLiteral("Valvole termostatiche sull'impianto");
    r.tempoRitorno = 3.0;
    r.priorita = PrioritaMedia;
    const auto chiedi = [&](const QString& nome) {
        QString n = nome;
        bool formatta = true;
        return sessione->RtfSubstLink_RT(n, formatta);
    };
    // The general row as the writers hold it (a field of the same name as one of the
    // recommendation's, to tell the two apart).
    sessione->Stato.RsGenerale =
        RecordDati({QStringLiteral("I_Data"), QStringLiteral("Descr")}, {QStringLiteral("12/03/2010"), QStringLiteral("Generale")});
    EXPECT_EQ(chiedi(QStringLiteral("I_Data")), QStringLiteral("12/03/2010"));
    // The certificate writer keeps the recommendation being written in its own slot.
    sessione->Stato.RsRaccom = RecordRaccomandazionePiem(r);
    EXPECT_EQ(PrefissoRaccomandazionePiem, QStringLiteral("RC."));
    EXPECT_EQ(chiedi(PrefissoRaccomandazionePiem + QStringLiteral("Descr")), r.descrizione);
    EXPECT_EQ(chiedi(PrefissoRaccomandazionePiem + QStringLiteral("Priorita")), QStringLiteral("MEDIA"));
    EXPECT_EQ(chiedi(QStringLiteral("Descr")), QStringLiteral("Generale"));
    EXPECT_EQ(chiedi(QStringLiteral("I_Data")), QStringLiteral("12/03/2010"));
    sessione->Stato.RsRaccom = RecordDati();
    EXPECT_EQ(chiedi(QStringLiteral("Descr")), QStringLiteral("Generale"));
    EXPECT_EQ(chiedi(PrefissoRaccomandazionePiem + QStringLiteral("Descr")), QString());
    // A payback time not given is Null in the record, never 0.
    r.tempoRitorno.reset();
    EXPECT_TRUE(RecordRaccomandazionePiem(r).Valore(QStringLiteral("TempoRit")).isNull());
}
