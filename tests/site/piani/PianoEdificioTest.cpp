// The floor record: read and written as the job holds it, a missing number kept missing.
#include "common/LavoroVuotoTest.h"
#include "platform/db/Db.h"
#include "site/piani/Piani.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

using namespace bv;

namespace {

class PianoLavoro : public test::LavoroVuotoTest {
protected:
    // The stored value of a column of a floor (Null stays Null).
    QVariant colonna(qlonglong id, const char* campo) {
        return db::LeggiValore(job, db::Istruzione(QStringLiteral("SELECT %1 FROM igDatiPiano WHERE ID_Piano=?").arg(QLatin1String(campo)), {id}));
    }
};

PianoEdificio Completo() {
    PianoEdificio p;
    p.Piano = 0;
    p.Descrizione = QStringLiteral("Piano terra");
    p.OmbraSoffitto = QStringLiteral("3");
    p.PonteSoffittoV = QStringLiteral("Z1");
    p.Soffitto = QStringLiteral("S2");
    p.PonteSoffittoO = QStringLiteral("Z4");
    p.SpessoreSoffitto = 0.3;
    p.PontePavimentoV = QStringLiteral("Z5");
    p.Pavimento = QStringLiteral("P6");
    p.PontePavimentoO = QStringLiteral("Z7");
    p.SpessorePavimento = 0.25;
    p.Altezza = 2.7;
    return p;
}

} // namespace

// Written new, read back field by field; then changed through its key and read back again.
TEST_F(PianoLavoro, RoundTripOfANewAndOfAChangedFloor) {
    PianoEdificio p = Completo();
    ASSERT_EQ(SalvaPiano(job, p), QString());
    ASSERT_TRUE(p.Id.has_value());
    std::optional<PianoEdificio> letto = LeggiPiano(job, *p.Id);
    ASSERT_TRUE(letto.has_value());
    EXPECT_EQ(letto->Piano, 0);
    EXPECT_EQ(letto->Descrizione, QStringLiteral("Piano terra"));
    EXPECT_EQ(letto->OmbraSoffitto, QStringLiteral("3"));
    EXPECT_EQ(letto->PonteSoffittoV, QStringLiteral("Z1"));
    EXPECT_EQ(letto->Soffitto, QStringLiteral("S2"));
    EXPECT_EQ(letto->PonteSoffittoO, QStringLiteral("Z4"));
    EXPECT_EQ(letto->PontePavimentoV, QStringLiteral("Z5"));
    EXPECT_EQ(letto->Pavimento, QStringLiteral("P6"));
    EXPECT_EQ(letto->PontePavimentoO, QStringLiteral("Z7"));
    // Single-precision columns: 0.3 stored as a float reads within 1e-6.
    EXPECT_NEAR(letto->SpessoreSoffitto.value_or(-1), 0.3, 1e-6);
    EXPECT_NEAR(letto->SpessorePavimento.value_or(-1), 0.25, 1e-6);
    EXPECT_NEAR(letto->Altezza.value_or(-1), 2.7, 1e-6);

    letto->Descrizione = QStringLiteral("Primo");
    letto->Altezza = 3.0;
    letto->Soffitto.clear();
    ASSERT_EQ(SalvaPiano(job, *letto), QString());
    const std::optional<PianoEdificio> cambiato = LeggiPiano(job, *p.Id);
    ASSERT_TRUE(cambiato.has_value());
    EXPECT_EQ(cambiato->Descrizione, QStringLiteral("Primo"));
    EXPECT_EQ(cambiato->Soffitto, QString());
    EXPECT_DOUBLE_EQ(cambiato->Altezza.value_or(-1), 3.0);
    EXPECT_EQ(db::LeggiNumero(job, "SELECT COUNT(*) FROM igDatiPiano"), 1); // changed in place, not added
    EXPECT_FALSE(LeggiPiano(job, *p.Id + 1).has_value());
}

// A floor whose numbers are Null, or hold a text that is not a number, reads them missing;
// saved back unchanged, each stays (or becomes) Null, never 0.
TEST_F(PianoLavoro, MissingNumbersStayMissingThroughASave) {
    struct Caso {
        const char* valore; // what the number columns hold
    };
    const Caso casi[] = {{"NULL"}, {"'abc'"}, {"''"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.valore);
        esegui(QStringLiteral("DELETE FROM igDatiPiano"));
        esegui(QStringLiteral("INSERT INTO igDatiPiano (Piano, Descrizione, SS, SP, ALTEZZA) VALUES (%1, 'X', %1, %1, %1)")
                   .arg(QLatin1String(c.valore)));
        const qlonglong id = db::LeggiValore(job, QStringLiteral("SELECT MAX(ID_Piano) FROM igDatiPiano")).toLongLong();
        std::optional<PianoEdificio> p = LeggiPiano(job, id);
        ASSERT_TRUE(p.has_value());
        EXPECT_FALSE(p->Piano.has_value());
        EXPECT_FALSE(p->SpessoreSoffitto.has_value());
        EXPECT_FALSE(p->SpessorePavimento.has_value());
        EXPECT_FALSE(p->Altezza.has_value());
        ASSERT_EQ(SalvaPiano(job, *p), QString());
        for (const char* campo : {"Piano", "SS", "SP", "ALTEZZA"}) EXPECT_TRUE(colonna(id, campo).isNull()) << campo;
        EXPECT_EQ(colonna(id, "Descrizione").toString(), QStringLiteral("X"));
    }
}

// A new floor at a number taken pushes the floors at that number and above; a failed write
// changes nothing and answers the message to show.
TEST_F(PianoLavoro, NewFloorPushesTheOthersOrChangesNothing) {
    esegui("INSERT INTO igDatiPiano (Piano, Descrizione) VALUES (0, 'A'), (1, 'B')");
    PianoEdificio p = Completo();
    p.Piano = 1;
    ASSERT_EQ(SalvaPiano(job, p), QString());
    EXPECT_EQ(db::LeggiValore(job, "SELECT Descrizione FROM igDatiPiano WHERE Piano=2").toString(), QStringLiteral("B"));
    EXPECT_EQ(db::LeggiValore(job, "SELECT Descrizione FROM igDatiPiano WHERE Piano=1").toString(), QStringLiteral("Piano terra"));

    esegui("CREATE TRIGGER rifiuta BEFORE INSERT ON igDatiPiano BEGIN SELECT RAISE(ABORT, 'rifiutato'); END");
    PianoEdificio altro = Completo();
    altro.Piano = 0;
    const QString errore = SalvaPiano(job, altro);
    EXPECT_TRUE(errore.startsWith(QStringLiteral("Errore scrittura dati piano. ID Piano : 0\r\n"))) << qPrintable(errore);
    EXPECT_TRUE(errore.contains(QStringLiteral("rifiutato"))) << qPrintable(errore);
    EXPECT_FALSE(altro.Id.has_value());
    EXPECT_EQ(db::LeggiNumero(job, "SELECT COUNT(*) FROM igDatiPiano"), 3);
    EXPECT_EQ(db::LeggiNumero(job, "SELECT SUM(Piano) FROM igDatiPiano"), 0 + 1 + 2); // nobody pushed
}

// How many floors, the lowest and the highest; none without floors.
TEST_F(PianoLavoro, FloorExtremes) {
    EstremiPiani e = LeggiEstremiPiani(job);
    EXPECT_EQ(e.Conta, 0);
    EXPECT_FALSE(e.Minimo.has_value());
    EXPECT_FALSE(e.Massimo.has_value());
    esegui("INSERT INTO igDatiPiano (Piano) VALUES (-1), (3), (0)");
    e = LeggiEstremiPiani(job);
    EXPECT_EQ(e.Conta, 3);
    EXPECT_EQ(e.Minimo, -1);
    EXPECT_EQ(e.Massimo, 3);
}

// The lookups read the job's tables as the editor lists them, narrowed by a bound number.
TEST_F(PianoLavoro, CodeLookupsRunOnTheShippedJob) {
    for (TipoCodicePiano t : {TipoCodicePiano::Ombra, TipoCodicePiano::Ponte, TipoCodicePiano::Soffitto, TipoCodicePiano::Pavimento}) {
        db::EsitoLettura esito;
        db::LeggiRighe(SqlListaCodicePiano(t), job, 0, &esito);
        EXPECT_NE(esito.stato, db::LetturaFallita) << qPrintable(esito.errore);
        db::LeggiRighe(db::Istruzione(SqlListaCodicePianoRistretta(t), {1}), job, 0, &esito);
        EXPECT_NE(esito.stato, db::LetturaFallita) << qPrintable(esito.errore);
    }
}
