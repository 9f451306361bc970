// The conversion of old jobs: the value conversions, and the pipeline on old job folders whose
// Lavoro.edb is a SQLite fixture made from the release-5 layout of the test generator.
#include "convert/ConversioneLavoro.h"

#include "convert/VersioneLavoro.h"
#include "platform/db/Db.h"
#include "support/ConversioneProva.h"
#include "support/GeneraLavoro.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace bv;
using namespace bv::convert;

TEST(ConversioneLavoroTest, CnvCodeMapsTheOldMaterialCodes) {
    const std::pair<long, long> casi[] = {{20, 20},     {21, 1016},   {30, 1025},   {35, 1007},  {36, 36},     {255, 255},
                                          {427, 105},   {464, 105},   {690, 901},   {703, 902},  {704, 903},   {711, 901},
                                          {906, 506},   {907, 1337},  {1001, 8501}, {1002, 1002}, {1603, 8603}, {1604, 1604},
                                          {141, 301},   {188, 348},   {1292, 8237}, {1551, 8733}, {1600, 1600}, {382, 1702},
                                          {391, 1702},  {782, 1801},  {799, 1801},  {827, 1907}, {834, 1907}};
    for (const auto& [vecchio, nuovo] : casi) EXPECT_EQ(CnvCode(vecchio), nuovo) << vecchio;
}

TEST(ConversioneLavoroTest, CatDpr412Normalises) {
    const std::pair<const char*, const char*> casi[] = {
        {"E.2", "E.2"},
        {"E.1 (3) uffici, E.2", "E.1 (3) - E.2"},
        {"E.2 e E.1 (3)", "E.2 - E.1 (3)"},
        {"", "E.1 (1)"},
        {"E.1 (1)", "E.1 (1)"},
        {"E.6 (2)/E.6 (1)", "E.6 (2) - E.6 (1)"},
        {"E.2 e di nuovo E.2", "E.2 - E.2"},
    };
    for (const auto& [testo, atteso] : casi) EXPECT_EQ(CatDpr412(QString::fromUtf8(testo)), QString::fromUtf8(atteso)) << testo;
}

namespace {

QByteArray ImprontaCartella(const QString& cartella) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    QDirIterator it(cartella, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    QStringList file;
    while (it.hasNext()) file << it.next();
    file.sort();
    for (const QString& f : file) {
        QFile in(f);
        if (!in.open(QIODevice::ReadOnly)) return {};
        h.addData(f.toUtf8());
        h.addData(in.readAll());
    }
    return h.result();
}

// An old job folder: Lavoro.edb at release 5 (the generator's layout), Dati.ddb, a drawing subfolder.
void VecchioLavoro5(const QString& cartella) {
    QTemporaryDir gen;
    ASSERT_EQ(test::GeneraLavoro(gen.path(), 5), "");
    {
        db::Database d;
        ASSERT_EQ(db::ApriDatabase(d, gen.path() + "/Bv410.mdb"), db::DatabaseAperto);
        ASSERT_EQ(db::EseguiComando(d, "UPDATE Calcoli SET Release=5", 1), "");
        ASSERT_EQ(db::EseguiComando(d, "INSERT INTO Calcoli DEFAULT VALUES", 1), ""); // a second row, which goes
    }
    QDir().mkpath(cartella + "/PIANO TERRA");
    ASSERT_TRUE(QFile::copy(gen.path() + "/Bv410.mdb", cartella + "/Lavoro.edb"));
    QFile f(cartella + "/PIANO TERRA/SFONDO.DAT");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("1,2,3\n");
}

} // namespace

TEST(ConversioneLavoroTest, ReleaseFiveBecomesAJobOfTheCurrentReleaseAndTheOldFolderStaysAsItWas) {
    QTemporaryDir dir;
    const QString vecchio = dir.path() + "/ROSSI D'AMICO";
    VecchioLavoro5(vecchio);
    const QByteArray prima = ImprontaCartella(vecchio);
    AmbienteConversione amb;
    amb.master = QStringLiteral(BV_STAGE_DIR "/Master/Bv410v7.mst");
    amb.cartellaTemporanea = dir.path();
    const RisultatoConversione r = ConvertiVecchioLavoro(vecchio, amb);
    ASSERT_TRUE(r.riuscita) << r.errore.toStdString();
    EXPECT_EQ(ImprontaCartella(vecchio), prima);
    const QString p = "Conversione : " + QDir::toNativeSeparators(vecchio);
    EXPECT_EQ(r.stati, (QStringList{p, p + " (Copia in temporaneo)", p + " (Recupero iniziale)", p + " (Aggiorna query)",
                                    p + " (Recupera e compatta)", p + " (Cancella temporanei)", p + " - Terminata"}));
    // Only the job database directly in the folder; the drawing's subfolder stays.
    EXPECT_EQ(QDir(r.cartella).entryList(QDir::Files), QStringList{"Bv410.mdb"});
    EXPECT_TRUE(QFile::exists(r.cartella + "/PIANO TERRA/SFONDO.DAT"));
    EXPECT_TRUE(QFile::exists(r.cartella + ".tmp"));
    db::Database d;
    ASSERT_EQ(db::ApriDatabase(d, r.cartella + "/Bv410.mdb"), db::DatabaseAperto);
    EXPECT_EQ(db::LeggiNumero(d, "SELECT COUNT(*) FROM Calcoli"), 1.0);
    EXPECT_EQ(db::LeggiNumero(d, "SELECT Release FROM Calcoli"), 6.0);
    EXPECT_EQ(db::LeggiNumero(d, "SELECT SupEst_agg FROM Calcoli"), 0.0);
}

TEST(ConversioneLavoroTest, AFailedConversionLeavesNothingAndSaysWhere) {
    QTemporaryDir dir;
    const QString vecchio = dir.path() + "/VECCHIO";
    QDir().mkpath(vecchio);
    {
        QFile f(vecchio + "/Lavoro.edb");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("non un database");
    }
    const QString vuoto = dir.path() + "/VUOTO";
    QDir().mkpath(vuoto);
    // A Jet file on which the reading library runs without end (LettoreDatabaseTest).
    const QString danneggiato = dir.path() + "/DANNEGGIATO";
    QDir().mkpath(danneggiato);
    ASSERT_TRUE(test::ScriviJetDanneggiato(danneggiato + "/Lavoro.edb"));
    AmbienteConversione amb;
    amb.master = QStringLiteral(BV_STAGE_DIR "/Master/Bv410v7.mst");
    amb.cartellaTemporanea = dir.path() + "/tmp";
    QDir().mkpath(amb.cartellaTemporanea);
    struct Caso {
        QString cartella;
        QString master;
        int passo;
        QString parte;
        AttesaLettura attesa = {};
    };
    // The user who stops the reading of the damaged file (told with the old job's file, not
    // its working copy) stops the conversion.
    QStringList letti;
    const AttesaLettura ferma = [&](const QString& file, qint64) {
        letti << file;
        return false;
    };
    const QString edbDanneggiato = QDir::toNativeSeparators(danneggiato + "/Lavoro.edb");
    for (const Caso& c : {Caso{vecchio, amb.master, 5, "Lavoro.edb"}, Caso{vuoto, amb.master, 3, "non contiene il file Lavoro.edb"},
                          Caso{danneggiato, amb.master, 5, "Lavoro.edb\": il file non è leggibile"},
                          Caso{danneggiato, amb.master, 5, "Conversione interrotta durante la lettura del file \"" + edbDanneggiato + "\".", ferma},
                          Caso{vecchio, dir.path() + "/manca.mst", 1, "Impossibile aprire il lavoro vuoto"}}) {
        const QByteArray prima = ImprontaCartella(c.cartella);
        AmbienteConversione a = amb;
        a.master = c.master;
        a.attesa = c.attesa;
        const RisultatoConversione r = ConvertiVecchioLavoro(c.cartella, a);
        EXPECT_FALSE(r.riuscita);
        EXPECT_EQ(r.passo, c.passo);
        EXPECT_TRUE(r.errore.contains(c.parte)) << r.errore.toStdString();
        EXPECT_TRUE(r.errore.contains(QStringLiteral("al passo %1").arg(c.passo))) << r.errore.toStdString();
        EXPECT_TRUE(QDir(amb.cartellaTemporanea).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        EXPECT_EQ(ImprontaCartella(c.cartella), prima);
    }
    EXPECT_EQ(letti, QStringList{QDir::cleanPath(danneggiato + "/Lavoro.edb")});
}

// Only the regular files the conversion reads are copied: a special file under the name of a
// database the conversion reads (a named pipe would block the copy for ever) is refused,
// naming the file, and nothing is left behind. A special file under another name is never
// opened. (A SFONDO.DAT that is no regular file or is over its limit does not stop the
// conversion: see the graphical input's tests.)
TEST(ConversioneLavoroTest, SpecialFilesAndOversizedFilesAreRefusedAndNothingIsLeft) {
    QTemporaryDir dir;
    struct Caso {
        const char* tubo;      // the named pipe, relative to the old folder
        qint64 sfondo;         // the size of PIANO TERRA/SFONDO.DAT (0: the fixture's)
        const char* atteso;
    };
    const Caso casi[] = {
        {"Bvg.mdb", 0, "Bvg.mdb\" non è un file regolare"},
        {"Vti.dat", 50LL * 1024 * 1024, "Vti.dat\" non è un file regolare"},
    };
    for (const Caso& c : casi) {
        const QString vecchio = dir.path() + "/VECCHIO";
        ASSERT_TRUE(QDir(vecchio).removeRecursively());
        VecchioLavoro5(vecchio);
        const QString tubo = vecchio + "/" + c.tubo;
        ASSERT_EQ(mkfifo(QFile::encodeName(tubo).constData(), 0600), 0);
        if (c.sfondo > 0) {
            QFile f(vecchio + "/PIANO TERRA/SFONDO.DAT");
            ASSERT_TRUE(f.resize(c.sfondo));
        }
        const QByteArray prima = ImprontaCartella(vecchio);
        AmbienteConversione amb;
        amb.master = QStringLiteral(BV_STAGE_DIR "/Master/Bv410v7.mst");
        amb.cartellaTemporanea = dir.path() + "/tmp";
        ASSERT_TRUE(QDir().mkpath(amb.cartellaTemporanea));
        // Whoever opens the pipe to read it is given its end at once, so that a copy that does
        // open it ends instead of waiting for ever.
        std::atomic<bool> fatto = false;
        std::thread sblocca([&] {
            while (!fatto) {
                const int fd = ::open(QFile::encodeName(tubo).constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) ::close(fd);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
        const RisultatoConversione r = ConvertiVecchioLavoro(vecchio, amb);
        fatto = true;
        sblocca.join();
        EXPECT_FALSE(r.riuscita) << c.tubo;
        EXPECT_EQ(r.passo, 4);
        EXPECT_TRUE(r.errore.contains(QString::fromUtf8(c.atteso))) << r.errore.toStdString();
        EXPECT_TRUE(r.errore.contains("(Copia in temporaneo)")) << r.errore.toStdString();
        EXPECT_TRUE(QDir(amb.cartellaTemporanea).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
        EXPECT_EQ(ImprontaCartella(vecchio), prima);
        ASSERT_TRUE(QDir(amb.cartellaTemporanea).removeRecursively());
    }
}

// A relative old folder converts (it is made absolute before any step), and a failure names
// the step that failed, once, in parentheses.
TEST(ConversioneLavoroTest, ARelativeFolderConvertsAndAFailureNamesItsStep) {
    QTemporaryDir dir;
    VecchioLavoro5(dir.path() + "/ROSSI");
    AmbienteConversione amb;
    amb.master = QStringLiteral(BV_STAGE_DIR "/Master/Bv410v7.mst");
    amb.cartellaTemporanea = "tmp";
    const QString corrente = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    ASSERT_TRUE(QDir().mkpath("tmp"));
    const RisultatoConversione r = ConvertiVecchioLavoro("ROSSI", amb);
    EXPECT_TRUE(r.riuscita) << r.errore.toStdString();
    EXPECT_TRUE(QFileInfo(r.cartella).isAbsolute()) << r.cartella.toStdString();
    EXPECT_EQ(r.stati.value(0), "Conversione : " + QDir::toNativeSeparators(dir.path() + "/ROSSI"));
    {
        db::Database d;
        ASSERT_EQ(db::ApriDatabase(d, "ROSSI/Lavoro.edb"), db::DatabaseAperto);
        ASSERT_EQ(db::EseguiComando(d, "UPDATE Calcoli SET Release=7 WHERE rowid=(SELECT MIN(rowid) FROM Calcoli)", 1), "");
    }
    const RisultatoConversione f = ConvertiVecchioLavoro("ROSSI", amb);
    ASSERT_TRUE(QDir::setCurrent(corrente));
    EXPECT_FALSE(f.riuscita);
    EXPECT_TRUE(f.errore.contains("non riuscita al passo 7 (Lettura della versione):\n")) << f.errore.toStdString();
    EXPECT_FALSE(f.errore.contains("((")) << f.errore.toStdString();
}

namespace {
class ConversioneChiaviTest : public test::ConversioneProva {
protected:
    void SetUp() override { Prepara(QStringLiteral("CHIAVI")); }
};
} // namespace

// The converted tables have the empty job's keys: an old database whose Rendimenti holds two
// rows of one zone (its layout had no key there) keeps the first, and the second is named
// (table, row, the key it breaks), not dropped in silence.
TEST_F(ConversioneChiaviTest, ARowThatBreaksAKeyIsNamed) {
    int righe = 0;
    {
        db::Database e;
        ASSERT_EQ(db::ApriDatabase(e, vecchio + "/Lavoro.edb"), db::DatabaseAperto);
        for (const QVariant& indice : db::LeggiRighe("SELECT name FROM sqlite_schema WHERE type='index' AND tbl_name='Rendimenti' AND sql IS NOT NULL", e).value(0))
            ASSERT_EQ(db::EseguiComando(e, "DROP INDEX \"" + indice.toString() + "\"", 0), "");
        ASSERT_EQ(db::EseguiComando(e, "INSERT INTO Rendimenti (ID_ZONA) VALUES (1)", 1), "");
        righe = static_cast<int>(db::LeggiNumero(e, "SELECT COUNT(*) FROM Rendimenti"));
        ASSERT_EQ(db::LeggiNumero(e, "SELECT COUNT(*) FROM Rendimenti WHERE ID_ZONA=1"), 2.0);
    }
    db::Database d;
    const RisultatoConversione r = Converti(d);
    ASSERT_TRUE(r.riuscita) << r.errore.toStdString();
    EXPECT_EQ(db::LeggiNumero(d, "SELECT COUNT(*) FROM Rendimenti WHERE ID_ZONA=1"), 1.0);
    EXPECT_EQ(db::LeggiNumero(d, "SELECT COUNT(*) FROM Rendimenti"), righe - 1.0);
    const QString atteso =
        QStringLiteral("Riga non convertita: tabella Rendimenti, riga %1 (chiave già presente in un'altra riga: ID_ZONA = 1)").arg(righe);
    EXPECT_TRUE(r.avvisi.contains(atteso)) << r.avvisi.join('\n').toStdString();
    EXPECT_FALSE(r.avvisi.join('\n').contains("constraint")) << r.avvisi.join('\n').toStdString();
    // The key holds for the rows to come.
    EXPECT_NE(db::EseguiComando(d, "INSERT INTO Rendimenti (ID_ZONA) VALUES (1)", 1), "");
}

// A value of a number field that is no number as stored in an old SQLite database is refused
// and named as a text is, by kind: a BLOB (never 0) and a stored infinity (never carried).
TEST_F(ConversioneChiaviTest, ABlobOrAnInfinityInANumberFieldIsNamedAndLeftMissing) {
    {
        db::Database e;
        ASSERT_EQ(db::ApriDatabase(e, vecchio + "/Lavoro.edb"), db::DatabaseAperto);
        ASSERT_EQ(db::EseguiComando(e, "INSERT INTO Volumi (VOLUME_NETTO) VALUES (X'6D657A7A6F')", 1), "");
        ASSERT_EQ(db::EseguiComando(e, "INSERT INTO Locali_Inv (TEMP_INT) VALUES (9e999)", 1), "");
    }
    db::Database d;
    const RisultatoConversione r = Converti(d);
    ASSERT_TRUE(r.riuscita) << r.errore.toStdString();
    const QString avvisi = r.avvisi.join('\n');
    EXPECT_TRUE(avvisi.contains(QRegularExpression("Valore non numerico lasciato mancante: file Lavoro.edb, tabella Volumi, riga \\d+, "
                                                   "campo VOLUME_NETTO, testo \"X'6D657A7A6F'\"")))
        << avvisi.toStdString();
    EXPECT_TRUE(avvisi.contains(QRegularExpression("Valore non numerico lasciato mancante: file Lavoro.edb, tabella Locali_Inv, riga \\d+, "
                                                   "campo TEMP_INT, testo \"inf\"")))
        << avvisi.toStdString();
    EXPECT_EQ(db::LeggiNumero(d, "SELECT COUNT(*) FROM Locali_Inv WHERE TEMP_INT > 1e300 OR TEMP_INT < -1e300"), 0.0);
    EXPECT_EQ(db::LeggiNumero(d, "SELECT COUNT(*) FROM Volumi WHERE typeof(VOLUME_NETTO) = 'blob'"), 0.0);
}
