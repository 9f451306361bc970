// What the conversion tells of the rows it cannot take and of a damaged old database: rows that
// break a key are counted in one line per table, the first ones named with their key; a
// damaged Lavoro.edb is refused saying in Italian what is wrong and what to do.
#include "convert/ConversioneLavoro.h"

#include "platform/db/Db.h"
#include "support/ConversioneProva.h"
#include "support/VecchiLavoriProva.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace bv;
using namespace bv::convert;

namespace {
class ConversioneRigheTest : public test::ConversioneProva {
protected:
    void SetUp() override { Prepara(QStringLiteral("RIGHE")); }
};

// The old Rendimenti without its key, with n more rows of zone 1 (which the job has already);
// the count of its rows before them.
int RigheDoppie(const QString& edb, int n) {
    db::Database e;
    if (db::ApriDatabase(e, edb) != db::DatabaseAperto) return -1;
    for (const QVariant& i : db::LeggiRighe("SELECT name FROM sqlite_schema WHERE type='index' AND tbl_name='Rendimenti' AND sql IS NOT NULL", e).value(0))
        if (!db::EseguiComando(e, "DROP INDEX \"" + i.toString() + "\"", 0).isEmpty()) return -1;
    const int prima = static_cast<int>(db::LeggiNumero(e, "SELECT COUNT(*) FROM Rendimenti"));
    for (int i = 0; i < n; ++i)
        if (!db::EseguiComando(e, "INSERT INTO Rendimenti (ID_ZONA) VALUES (1)", 1).isEmpty()) return -1;
    return prima;
}
} // namespace

// One line per table, with the count and the first five rows, each with the key it breaks.
TEST_F(ConversioneRigheTest, RowsThatBreakAKeyAreToldInOneLinePerTable) {
    const QByteArray edbPrima = test::LeggiFile(vecchio + "/Lavoro.edb");
    const QString motivo = QStringLiteral(" (chiave già presente in un'altra riga: ID_ZONA = 1)");
    struct Caso {
        int righe;
        QString atteso; // %1 .. %5: the places of the first rows refused
    };
    const Caso casi[] = {
        {1, "Riga non convertita: tabella Rendimenti, riga %1" + motivo},
        {3, "Righe non convertite: tabella Rendimenti, 3 righe: riga %1" + motivo + "; riga %2" + motivo + "; riga %3" + motivo},
        {12, "Righe non convertite: tabella Rendimenti, 12 righe: riga %1" + motivo + "; riga %2" + motivo + "; riga %3" + motivo + "; riga %4" +
                 motivo + "; riga %5" + motivo + "; e altre 7"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.righe);
        ASSERT_TRUE(test::ScriviFile(vecchio + "/Lavoro.edb", edbPrima));
        const int prima = RigheDoppie(vecchio + "/Lavoro.edb", c.righe);
        ASSERT_GT(prima, 0);
        QString atteso = c.atteso;
        for (int i = 1; i <= std::min(c.righe, 5); ++i) atteso = atteso.arg(prima + i);
        db::Database d;
        const RisultatoConversione r = Converti(d);
        ASSERT_TRUE(r.riuscita) << r.errore.toStdString();
        EXPECT_EQ(r.avvisi.filter("tabella Rendimenti"), QStringList{atteso});
        EXPECT_EQ(db::LeggiNumero(d, "SELECT COUNT(*) FROM Rendimenti WHERE ID_ZONA=1"), 1.0);
        EXPECT_EQ(db::LeggiNumero(d, "SELECT COUNT(*) FROM Rendimenti"), prima);
        d.Chiudi();
        QDir(r.cartella).removeRecursively();
        QFile::remove(r.cartella + ".tmp");
    }
}

// A Lavoro.edb whose content is damaged is refused in the user's words: what is wrong, with
// which file, and what to do; never the database library's English.
TEST_F(ConversioneRigheTest, ADamagedOldDatabaseIsRefusedInItalian) {
    const QString edb = vecchio + "/Lavoro.edb";
    const QByteArray sano = test::LeggiFile(edb);
    ASSERT_GT(sano.size(), 64 * 1024);
    struct Caso {
        const char* nome;
        QByteArray file;
    };
    QByteArray pagine = sano, schema = sano;
    // Pages of tables overwritten (their headers become nonsense).
    for (qsizetype i = 8 * 1024; i < 40 * 1024; ++i) pagine[i] = '\xA5';
    // The catalogue's page past the file header.
    for (qsizetype i = 100; i < 4096; ++i) schema[i] = '\x5A';
    const Caso casi[] = {
        {"troncato", sano.left(sano.size() * 3 / 5)},
        {"pagine sovrascritte", pagine},
        {"catalogo sovrascritto", schema},
    };
    const QString percorso = QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(edb).absoluteFilePath()));
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(test::ScriviFile(edb, c.file));
        db::Database d;
        const RisultatoConversione r = Converti(d);
        EXPECT_FALSE(r.riuscita);
        EXPECT_EQ(r.passo, 5);
        EXPECT_TRUE(r.errore.contains("Impossibile leggere il file \"" + percorso + "\": il file è danneggiato: il suo contenuto non si può "
                                      "leggere come un database. Convertire una copia di sicurezza del lavoro, oppure ripararlo con il "
                                      "programma che lo ha creato, e ripetere la conversione."))
            << r.errore.toStdString();
        for (const char* inglese : {"malformed", "disk image", "not a database", "***", "constraint"})
            EXPECT_FALSE(r.errore.contains(QLatin1String(inglese), Qt::CaseInsensitive)) << r.errore.toStdString();
    }
}

// A Lavoro.edb of release 1 whose release field says 2: the steps of release 1 are skipped and
// a later one finds a field missing. The refusal says so in Italian, with the release as the
// job states it, never the database's English.
TEST_F(ConversioneRigheTest, AJobWhoseReleaseDoesNotMatchItsTablesIsRefusedInItalian) {
    {
        db::Database e;
        ASSERT_EQ(db::ApriDatabase(e, vecchio + "/Lavoro.edb"), db::DatabaseAperto);
        ASSERT_EQ(db::EseguiComando(e, "UPDATE Calcoli SET Release=2", 0), "");
    }
    db::Database d;
    const RisultatoConversione r = Converti(d);
    EXPECT_FALSE(r.riuscita);
    EXPECT_EQ(r.passo, 14) << r.errore.toStdString();
    EXPECT_TRUE(r.errore.contains("Il file Lavoro.edb non ha il campo SelRich che la sua versione (Calcoli.Release: 2) prevede: la versione "
                                  "scritta nel lavoro non corrisponde alle sue tabelle. Convertire una copia di sicurezza del lavoro, oppure "
                                  "correggerlo con il programma che lo ha creato, e ripetere la conversione."))
        << r.errore.toStdString();
    EXPECT_FALSE(r.errore.contains("no such", Qt::CaseInsensitive)) << r.errore.toStdString();
}
