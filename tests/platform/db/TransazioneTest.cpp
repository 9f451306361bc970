#include "platform/db/Transazione.h"

#include "platform/db/Dati.h"
#include "platform/db/Database.h"
#include "platform/db/support/DbProva.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace bv::db;

namespace {
class TransazioneTest : public ::testing::Test {
protected:
    Database db = prova::Memoria(QStringLiteral("CREATE TABLE Piani (ID INTEGER PRIMARY KEY, Nome TEXT(20));"));

    double conta() { return LeggiNumero(db, "SELECT count(*) FROM Piani"); }
    void inserisci(int id) {
        ASSERT_EQ(EseguiComando(db, Istruzione("INSERT INTO Piani VALUES (?, 'p')", {id}), 1), QString());
    }
};
} // namespace

TEST_F(TransazioneTest, InnerSavepointRollsBackAloneInsideATransaction) {
    {
        Transazione esterna(db);
        ASSERT_TRUE(esterna.Attiva()) << esterna.Errore().toStdString();
        inserisci(1);
        {
            Transazione interna(db);
            ASSERT_TRUE(interna.Attiva());
            EXPECT_EQ(db.LivelloTransazione(), 2);
            inserisci(2);
            EXPECT_EQ(conta(), 2.0);
        } // not confirmed: undone
        EXPECT_EQ(conta(), 1.0);
        {
            Transazione interna(db);
            inserisci(3);
            EXPECT_EQ(interna.Conferma(), QString());
        }
        EXPECT_EQ(esterna.Conferma(), QString());
    }
    EXPECT_EQ(db.LivelloTransazione(), 0);
    EXPECT_EQ(LeggiRighe("SELECT ID FROM Piani ORDER BY ID", db), (QList<QVariantList>{{1, 3}}));
}

TEST_F(TransazioneTest, AnUnconfirmedOuterGuardUndoesEverything) {
    const auto lavoro = [this] {
        Transazione t(db);
        inserisci(1);
        {
            Transazione interna(db);
            inserisci(2);
            EXPECT_EQ(interna.Conferma(), QString());
        }
        throw std::runtime_error("interrotto");
    };
    EXPECT_THROW(lavoro(), std::runtime_error);
    EXPECT_EQ(conta(), 0.0);

    Transazione t(db);
    inserisci(4);
    t.Annulla();
    EXPECT_EQ(conta(), 0.0);
    EXPECT_FALSE(t.Conferma().isEmpty()) << "nothing left to confirm";
}

TEST_F(TransazioneTest, ARefusedRowCountKeepsTheCallersEarlierWork) {
    inserisci(1);
    inserisci(2);
    Transazione t(db);
    ASSERT_EQ(EseguiComando(db, "UPDATE Piani SET Nome='a' WHERE ID=1", 1), QString());
    EXPECT_FALSE(EseguiComando(db, "UPDATE Piani SET Nome='b'", 1).isEmpty());
    EXPECT_EQ(t.Conferma(), QString());
    EXPECT_EQ(LeggiRighe("SELECT Nome FROM Piani ORDER BY ID", db),
              (QList<QVariantList>{{QStringLiteral("a"), QStringLiteral("p")}}));
}
