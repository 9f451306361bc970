// The folder index of old jobs: built, shown as stored, rebuilt, maintained entry by entry,
// and what a damaged or odd index gives. The job folders are never written.
#include "convert/IndiceVecchiLavori.h"

#include "convert/support/VecchiLavoriProva.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace bv;

namespace {

QStringList Nomi(const ElencoVecchiLavori& e) {
    QStringList nomi;
    for (const RigaVecchioLavoro& r : e.righe) nomi << r.file;
    return nomi;
}

QStringList Testi(const ElencoVecchiLavori& e) {
    QStringList testi;
    for (const AvvisoVecchiLavori& a : e.avvisi) testi << QString(a.icona) + QLatin1Char(' ') + a.testo;
    return testi;
}

// Little-endian UTF-16 with its byte-order mark, as Windows editors write "Unicode".
QByteArray Utf16(const QString& testo) {
    return QByteArray("\xff\xfe", 2) + QByteArray(reinterpret_cast<const char*>(testo.utf16()), testo.size() * 2);
}

} // namespace

class IndiceVecchiLavoriTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        cartella = dir.filePath(QStringLiteral("Lav"));
        ASSERT_TRUE(QDir().mkpath(cartella));
    }
    QString indice() const { return QDir(cartella).filePath(QStringLiteral("E00.db")); }
    void lavoro(const QString& nome, const QString& edificio) {
        ASSERT_EQ(test::CreaVecchioLavoro(cartella, nome, test::Progetto(edificio)), QString());
    }
    QString testoIndice() const { return QString::fromUtf8(test::LeggiFile(indice())); }

    QTemporaryDir dir;
    QString cartella;
};

TEST_F(IndiceVecchiLavoriTest, FirstLoadBuildsTheIndexInListingOrderAndItReadsBack) {
    lavoro(QStringLiteral("Verdi"), QStringLiteral("Scuola"));
    lavoro(QStringLiteral("ROSSI"), QStringLiteral("Casa Rossi"));
    // A folder without Dati.ddb and a folder beginning with "." are no jobs.
    ASSERT_TRUE(QDir(cartella).mkpath(QStringLiteral("Disegni")));
    ASSERT_EQ(test::CreaVecchioLavoro(cartella, QStringLiteral(".nascosto"), test::Progetto("X")), QString());
    const auto prima = test::Impronte(cartella);

    IndiceVecchiLavori idx(cartella);
    const ElencoVecchiLavori e = idx.Carica(false);
    EXPECT_EQ(Nomi(e), QStringList({"ROSSI", "Verdi"}));
    EXPECT_TRUE(e.avvisi.isEmpty());
    EXPECT_EQ(e.righe[0].valori, QStringList({"Casa Rossi", "Via Roma 1", "Rossi Mario", "Via Po 2", "Studio Bianchi", "Torino"}));
    // The file as the index format gives it: Count first, each entry File first, then the
    // fields in column order.
    EXPECT_EQ(testoIndice(), QStringLiteral("[Item]\nCount=2\n\n"
                                            "[1]\nFile=ROSSI\nEdificio=Casa Rossi\nIndirizzo=Via Roma 1\n"
                                            "Committente=Rossi Mario\nInd_Committ=Via Po 2\nStudio=Studio Bianchi\nRecapito=Torino\n\n"
                                            "[2]\nFile=Verdi\nEdificio=Scuola\nIndirizzo=Via Roma 1\n"
                                            "Committente=Rossi Mario\nInd_Committ=Via Po 2\nStudio=Studio Bianchi\nRecapito=Torino\n"));
    // Shown again from the index alone: a reader that fails every job is not asked.
    IndiceVecchiLavori soloIndice(cartella, [](const QString&) { return DatiProgettoVecchio{}; });
    const ElencoVecchiLavori di = soloIndice.Carica(false);
    EXPECT_EQ(Nomi(di), Nomi(e));
    EXPECT_EQ(di.righe[1].valori, e.righe[1].valori);
    // Nothing of the jobs was written: only the index is new.
    auto dopo = test::Impronte(cartella);
    EXPECT_TRUE(dopo.remove(QStringLiteral("E00.db")) == 1);
    EXPECT_EQ(dopo, prima);
}

TEST_F(IndiceVecchiLavoriTest, StaleIndexIsDeletedAndAFolderWithoutJobsGetsNone) {
    ASSERT_TRUE(test::ScriviFile(indice(), "[Item]\nCount=1\n[1]\nFile=Vecchio\n"));
    ASSERT_TRUE(QDir(cartella).mkpath(QStringLiteral("Vecchio")));
    IndiceVecchiLavori idx(cartella);
    EXPECT_TRUE(idx.Carica(false).righe.isEmpty());
    EXPECT_FALSE(QFile::exists(indice()));
    // A refresh of a folder without jobs writes nothing either.
    EXPECT_TRUE(idx.Carica(true).righe.isEmpty());
    EXPECT_FALSE(QFile::exists(indice()));
}

TEST_F(IndiceVecchiLavoriTest, IndexIsShownAsStoredUntilARefreshRebuildsIt) {
    lavoro(QStringLiteral("B"), QStringLiteral("Bi"));
    lavoro(QStringLiteral("C"), QStringLiteral("Ci"));
    IndiceVecchiLavori idx(cartella);
    ASSERT_EQ(Nomi(idx.Carica(false)), QStringList({"B", "C"}));
    // B's entry freed: a free slot shows nothing; a job added later does not show yet.
    EXPECT_EQ(idx.Rimuovi(QStringLiteral("b")), 1);
    lavoro(QStringLiteral("A"), QStringLiteral("Ai"));
    EXPECT_EQ(Nomi(idx.Carica(false)), QStringList({"C"}));
    // The refresh rebuilds from nothing: listing order, no free slot left.
    const ElencoVecchiLavori e = idx.Carica(true);
    EXPECT_EQ(Nomi(e), QStringList({"A", "B", "C"}));
    EXPECT_TRUE(testoIndice().startsWith(QStringLiteral("[Item]\nCount=3\n\n[1]\nFile=A\n")));
}

TEST_F(IndiceVecchiLavoriTest, FreeSlotIsReusedAndNamesCompareWithoutCase) {
    ASSERT_TRUE(test::ScriviFile(indice(), "[Item]\nCount=3\n[1]\nFile=Uno\n[2]\nFile=\nEdificio=vecchio\nAltro=resta\n[3]\nFile=Tre\n"));
    IndiceVecchiLavori idx(cartella);
    EXPECT_EQ(idx.Cerca(QStringLiteral("UNO")), 1);
    EXPECT_EQ(idx.Cerca(QStringLiteral("tre")), 3);
    EXPECT_EQ(idx.Cerca(QString()), 2);
    EXPECT_EQ(idx.Cerca(QStringLiteral("Nessuno")), 0);
    // The next job fills the free slot before Count grows; a key of another name stays.
    EXPECT_EQ(idx.ScriviVoce(QStringLiteral("Nuovo"), {"Casa", "", "", "", "", ""}), 2);
    EXPECT_TRUE(testoIndice().contains(QStringLiteral("Count=3")));
    EXPECT_TRUE(testoIndice().contains(QStringLiteral("[2]\nFile=Nuovo\nEdificio=Casa\nAltro=resta\n")));
    // Writing a job again keeps its entry, whatever the case of its name.
    EXPECT_EQ(idx.ScriviVoce(QStringLiteral("NUOVO"), {"Casa 2"}), 2);
    // Then a new entry at Count + 1.
    EXPECT_EQ(idx.ScriviVoce(QStringLiteral("Quattro"), {}), 4);
    EXPECT_EQ(idx.Rimuovi(QStringLiteral("assente")), 0);
}

TEST_F(IndiceVecchiLavoriTest, HighestMatchWinsAndOneRowPerNameWhateverItsCase) {
    ASSERT_TRUE(test::ScriviFile(indice(), "[Item]\nCount=3\n[1]\nFile=Casa\nEdificio=primo\n"
                                           "[2]\nFile=CASA\nEdificio=secondo\n[3]\nFile=Altra\n"));
    lavoro(QStringLiteral("Casa"), QStringLiteral("x"));
    IndiceVecchiLavori idx(cartella);
    EXPECT_EQ(idx.Cerca(QStringLiteral("casa")), 2);
    const ElencoVecchiLavori e = idx.Carica(false);
    // The row keeps the first spelling and shows the later entry's values.
    EXPECT_EQ(Nomi(e), QStringList({"Casa", "Altra"}));
    EXPECT_EQ(e.righe[0].valori.value(0), QStringLiteral("secondo"));
}

TEST_F(IndiceVecchiLavoriTest, NullFieldsAreEmptyAndLineBreaksCannotAddKeys) {
    ASSERT_EQ(test::CreaVecchioLavoro(cartella, QStringLiteral("Nulli"),
                                      {QVariant(), QStringLiteral("Via A\r\nCount=99\n[9]"), QVariant(), QVariant(),
                                       QStringLiteral("S\tT"), QVariant()}),
              QString());
    IndiceVecchiLavori idx(cartella);
    const ElencoVecchiLavori e = idx.Carica(false);
    ASSERT_EQ(e.righe.size(), 1);
    EXPECT_EQ(e.righe[0].valori, QStringList({"", "Via A Count=99 [9]", "", "", "S T", ""}));
    EXPECT_TRUE(testoIndice().contains(QStringLiteral("\nEdificio=\n")));
    EXPECT_TRUE(testoIndice().contains(QStringLiteral("Count=1\n")));
    EXPECT_FALSE(testoIndice().contains(QStringLiteral("\n[9]")));
    // Read back from the index the value is the same.
    EXPECT_EQ(idx.Carica(false).righe[0].valori, e.righe[0].valori);
}

TEST_F(IndiceVecchiLavoriTest, JobsThatCannotBeReadAreLeftOutAndNamed) {
    lavoro(QStringLiteral("Buono"), QStringLiteral("b"));
    lavoro(QStringLiteral("InUso"), QStringLiteral("u"));
    // A Dati.ddb that is not a database, one without Dati_Progetto, one without its row.
    ASSERT_TRUE(QDir(cartella).mkpath(QStringLiteral("Rotto")));
    ASSERT_TRUE(test::ScriviFile(cartella + QStringLiteral("/Rotto/Dati.ddb"), "non un database"));
    ASSERT_EQ(test::CreaVecchioLavoro(cartella, QStringLiteral("SenzaTabella"), {}, true, false), QString());
    ASSERT_EQ(test::CreaVecchioLavoro(cartella, QStringLiteral("Vuoto"), {}, false), QString());
    // A Jet Dati.ddb of the older programs (a public sample, which has no Dati_Progetto): it is
    // opened through the reader of old databases, so it is named as unreadable, not as in use.
    ASSERT_TRUE(QDir(cartella).mkpath(QStringLiteral("Access")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(BV_SOURCE_DIR "/tests/convert/dati/jet/V2000-numeric.mdb"), cartella + QStringLiteral("/Access/Dati.ddb")));
    auto lettore = [](const QString& p) {
        if (p.contains(QStringLiteral("/InUso/"))) return DatiProgettoVecchio{};
        return LeggiDatiProgetto(p);
    };
    IndiceVecchiLavori idx(cartella, lettore);
    const ElencoVecchiLavori e = idx.Carica(true);
    EXPECT_EQ(Nomi(e), QStringList({"Buono"}));
    EXPECT_EQ(Testi(e), QStringList({"i Errore in lettura lavoro Access", "i Errore in lettura lavoro SenzaTabella", "i Errore in lettura lavoro Vuoto",
                                     "i I seguenti lavori non sono stati caricati!\n(probabilmente in uso da altri "
                                     "utenti).\nInUso\nRotto"}));
    EXPECT_EQ(idx.Cerca(QStringLiteral("InUso")), 0);
    // When the only job cannot be opened no index remains.
    ASSERT_TRUE(QDir(cartella + QStringLiteral("/Buono")).removeRecursively());
    const ElencoVecchiLavori solo = IndiceVecchiLavori(cartella, lettore).Carica(true);
    EXPECT_TRUE(solo.righe.isEmpty());
    EXPECT_FALSE(QFile::exists(indice()));
}

TEST_F(IndiceVecchiLavoriTest, FileNamesAreFoundWithoutRegardToCase) {
    ASSERT_EQ(test::CreaVecchioLavoro(cartella, QStringLiteral("Maiuscolo"), test::Progetto("M"), true, true,
                                      QStringLiteral("DATI.DDB")),
              QString());
    EXPECT_TRUE(BvExist(cartella));
    // An index written as "E00.DB" is the index, and is written under that name.
    ASSERT_TRUE(test::ScriviFile(cartella + QStringLiteral("/E00.DB"), "[Item]\nCount=0\n"));
    IndiceVecchiLavori idx(cartella);
    EXPECT_EQ(QFileInfo(idx.PercorsoIndice()).fileName(), QStringLiteral("E00.DB"));
    EXPECT_EQ(Nomi(idx.Carica(true)), QStringList({"Maiuscolo"}));
    EXPECT_FALSE(QFile::exists(indice()) && QFileInfo(indice()).fileName() == QStringLiteral("E00.db"));
}

// An index as someone else left it, and what the list shows from it. A damaged one is
// rebuilt from the job (one job "Lavoro", building "Casa").
TEST_F(IndiceVecchiLavoriTest, DamagedOrOddIndexes) {
    struct Caso {
        const char* nome;
        QByteArray contenuto;
        QStringList righe;     // the names shown
        QString edificio;      // the first row's building
        bool ricostruito;      // the file was rewritten from the job
    };
    const QByteArray voce = "[1]\nFile=Lavoro\nEdificio=Dall'indice\n";
    const QList<Caso> casi{
        {"count not a number", "[Item]\nCount=abc\n" + voce, {"Lavoro"}, "Casa", true},
        {"negative count", "[Item]\nCount=-3\n" + voce, {"Lavoro"}, "Casa", true},
        {"huge count", "[Item]\nCount=999999999\n" + voce, {"Lavoro"}, "Casa", true},
        {"missing count", voce, {"Lavoro"}, "Casa", true},
        {"empty file", "", {"Lavoro"}, "Casa", true},
        {"binary garbage", QByteArray("\x00\x01\xff\xfd[\x00]=\n", 9), {"Lavoro"}, "Casa", true},
        {"lines without equals", "[Item]\nCount=1\nriga senza uguale\n[1]\nFile=Lavoro\nsolo testo\nEdificio=Dall'indice\n",
         {"Lavoro"}, "Dall'indice", false},
        {"windows-1252", "[Item]\nCount=1\n[1]\nFile=Lavoro\nEdificio=Citt\xe0\n", {"Lavoro"}, QStringLiteral("Città"), false},
        {"utf-16 with mark", Utf16(QStringLiteral("[Item]\r\nCount=1\r\n[1]\r\nFile=Lavoro\r\nEdificio=Città\r\n")),
         {"Lavoro"}, QStringLiteral("Città"), false},
        {"entry pointing out of the folder", "[Item]\nCount=2\n[1]\nFile=../../etc\n[2]\nFile=Lavoro\n", {"Lavoro"}, "", false},
    };
    lavoro(QStringLiteral("Lavoro"), QStringLiteral("Casa"));
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(test::ScriviFile(indice(), c.contenuto));
        const ElencoVecchiLavori e = IndiceVecchiLavori(cartella).Carica(false);
        EXPECT_EQ(Nomi(e), c.righe);
        EXPECT_EQ(e.righe.value(0).valori.value(0), c.edificio);
        EXPECT_EQ(test::LeggiFile(indice()) != c.contenuto, c.ricostruito);
        EXPECT_TRUE(e.avvisi.isEmpty());
    }
}

TEST_F(IndiceVecchiLavoriTest, AnIndexNameTakenByAFolderIsLeftAlone) {
    lavoro(QStringLiteral("Lavoro"), QStringLiteral("Casa"));
    ASSERT_TRUE(QDir(cartella).mkpath(QStringLiteral("E00.db/dentro")));
    IndiceVecchiLavori idx(cartella);
    EXPECT_EQ(Nomi(idx.Carica(false)), QStringList({"Lavoro"}));
    EXPECT_EQ(Nomi(idx.Carica(true)), QStringList({"Lavoro"}));
    EXPECT_TRUE(QFileInfo(indice() + QStringLiteral("/dentro")).isDir());
    EXPECT_EQ(idx.ScriviVoce(QStringLiteral("Lavoro"), {}), 0);
    // With no job left the folder is still not removed.
    ASSERT_TRUE(QDir(cartella + QStringLiteral("/Lavoro")).removeRecursively());
    EXPECT_TRUE(idx.Carica(false).righe.isEmpty());
    EXPECT_TRUE(QFileInfo(indice()).isDir());
}

TEST_F(IndiceVecchiLavoriTest, AMissingOrUnreadableFolderHoldsNoJobs) {
    EXPECT_FALSE(BvExist(dir.filePath(QStringLiteral("manca"))));
    EXPECT_FALSE(BvExist(QString()));
    EXPECT_TRUE(IndiceVecchiLavori(dir.filePath(QStringLiteral("manca"))).Carica(true).righe.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("manca"))));
}

TEST_F(IndiceVecchiLavoriTest, AFolderThatCannotBeWrittenStillGetsItsList) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    lavoro(QStringLiteral("Lavoro"), QStringLiteral("Casa"));
    ASSERT_TRUE(QFile::setPermissions(cartella, QFile::ReadOwner | QFile::ExeOwner));
    const ElencoVecchiLavori e = IndiceVecchiLavori(cartella).Carica(false);
    QFile::setPermissions(cartella, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(Nomi(e), QStringList({"Lavoro"}));
    EXPECT_TRUE(e.avvisi.isEmpty());
    EXPECT_FALSE(QFile::exists(indice()));
}

TEST(TestoInRigaTest, LineBreaksAndTabsBecomeBlanks) {
    EXPECT_EQ(TestoInRiga(QStringLiteral("a\r\nb\nc\rd\te")), QStringLiteral("a b c d e"));
    EXPECT_EQ(TestoInRiga(QString()), QString());
}
