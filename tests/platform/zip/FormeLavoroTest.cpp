// The shapes no job file has, refused before anything is unpacked, each said in Italian and
// nothing left in the target folder; the shapes a job file has, up to the limits, unpacked.
#include "common/ArchiviOstili.h"
#include "platform/core/ErroreRun.h"
#include "platform/zip/Zip.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

using namespace bv;
using namespace bv::zip;
namespace ostili = bv::test::ostili;

namespace {

QStringList contenutoAlbero(const QString& cartella) {
    QStringList tutto;
    QDirIterator it(cartella, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) tutto << it.next();
    tutto.sort();
    return tutto;
}

class FormeLavoro : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString percorso(const QString& relativo) const { return m_dir.filePath(relativo); }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(FormeLavoro, HostileShapesAreRefusedInItalianAndLeaveNothing) {
    struct Caso {
        const char* nome;
        std::function<bool(const QString&)> crea;
        int atteso;
    };
    const Caso casi[] = {
        {"32,000 folders deep", [](const QString& p) { return ostili::Profondo(p, 32000); }, PercorsoTroppoProfondo},
        {"33 folders deep", [](const QString& p) { return ostili::Profondo(p, LimiteProfondita + 1); }, PercorsoTroppoProfondo},
        {"100,000 empty entries", [](const QString& p) { return ostili::MoltiVuoti(p, 100000); }, TroppeVoci},
        {"one entry beyond the count", [](const QString& p) { return ostili::MoltiVuoti(p, LimiteVoci + 1); }, TroppeVoci},
        {"one folder beyond the count",
         [](const QString& p) {
             test::ZipGrezzo z(p);
             for (int i = 0; i <= LimiteCartelle; ++i) z.Memorizzata("PIANO" + QByteArray::number(i) + "/", {});
             return z.Chiudi();
         },
         TroppeCartelle},
        {"folders beyond the count in the names of files",
         [](const QString& p) {
             test::ZipGrezzo z(p);
             for (int i = 0; i <= LimiteCartelle / 2; ++i) z.Memorizzata("a" + QByteArray::number(i) + "/b/f", "x");
             return z.Chiudi();
         },
         TroppeCartelle},
        {"bzip2 (method 12)", [](const QString& p) { return ostili::Metodo(p, 12); }, MetodoNonSupportato},
        {"Zstandard (method 93)", [](const QString& p) { return ostili::Metodo(p, 93); }, MetodoNonSupportato},
        {"a name of 256 characters", [](const QString& p) { return ostili::NomeLungo(p, LimiteNome + 1); }, NomeNonAmmesso},
        {"a whole name of 1,025 characters",
         [](const QString& p) {
             test::ZipGrezzo z(p);
             // Four folders of 200 characters and a file of 221: each part within its limit.
             z.Memorizzata((QByteArray(200, 'c') + "/").repeated(4) + QByteArray(LimitePercorso + 1 - 804, 'n'), "x");
             return z.Chiudi();
         },
         NomeNonAmmesso},
        {"a name with '?'",
         [](const QString& p) {
             test::ZipGrezzo z(p);
             z.Memorizzata("Bv410?.mdb", "x");
             return z.Chiudi();
         },
         NomeNonAmmesso},
        {"copies of the end record in the comment", [](const QString& p) { return ostili::MolteFini(p, 10, 2000); },
         FineAmbigua},
        {"deflated data that are not deflate",
         [](const QString& p) {
             test::ZipGrezzo z(p);
             const QByteArray dati(5000, 'd');
             z.Voce("Bv410.mdb", QByteArray(300, '\xFF'), 8, test::ZipGrezzo::Crc(dati), 5000);
             return z.Chiudi();
         },
         ArchivioDanneggiato},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString file = percorso(QStringLiteral("ostile.E01"));
        QFile::remove(file);
        ASSERT_TRUE(c.crea(file));
        const QString copia = percorso(QStringLiteral("copia"));
        EXPECT_EQ(Decomprimi(file, copia), c.atteso);
        EXPECT_FALSE(QFileInfo::exists(copia));
        // Into an existing folder: it stays as it was, empty.
        ASSERT_TRUE(QDir().mkpath(copia));
        EXPECT_EQ(Decomprimi(file, copia), c.atteso);
        EXPECT_EQ(contenutoAlbero(copia), QStringList());
        QDir(copia).removeRecursively();
        // The reason in words, not a number.
        const QString testo = DescrizioneErroreZip(c.atteso);
        EXPECT_FALSE(testo.isEmpty());
        EXPECT_FALSE(testo.startsWith(QStringLiteral("Errore "))) << testo.toStdString();
        // The listing refuses what the file's end declares as well.
        QStringList voci;
        const int elenco = ElencoVoci(file, voci);
        if (c.atteso == TroppeVoci || QByteArray(c.nome).startsWith("copies")) {
            EXPECT_NE(elenco, 0);
        }
    }
    EXPECT_EQ(DescrizioneErroreZip(MetodoNonSupportato),
              "Il file contiene dati compressi con un metodo diverso da quello dei lavori (deflate): il programma non li legge");
    EXPECT_EQ(DescrizioneErroreZip(TroppeVoci), "Il file contiene più di 10.000 file o cartelle: nessun lavoro ne contiene tanti "
                                                "(un lavoro contiene i suoi archivi e i disegni dei piani)");
}

// Two shapes said as what they are: a name over the limit in bytes (a name of accented letters,
// fewer characters than bytes) and a job whose last entry is a ZIP archive stored as it is,
// whose own end record lies at the end of the file beside the job's.
TEST_F(FormeLavoro, ANameInBytesAndAStoredArchiveAtTheEndAreSaidAsWhatTheyAre) {
    const QString nome = percorso(QStringLiteral("accenti.E01"));
    {
        test::ZipGrezzo z(nome);
        z.Deflata("Bv410.mdb", QByteArray(1000, 'j'));
        // 128 letters, 256 bytes in UTF-8.
        z.Memorizzata(QString(128, QChar(0x00E0)).toUtf8(), "x");
        ASSERT_TRUE(z.Chiudi());
    }
    EXPECT_EQ(Decomprimi(nome, percorso(QStringLiteral("copia1"))), NomeNonAmmesso);
    EXPECT_EQ(DescrizioneErroreZip(NomeNonAmmesso),
              QStringLiteral("Il file contiene nomi troppo lunghi (un nome oltre 255 byte o, con le sue cartelle, oltre 1.024 "
                             "byte: una lettera accentata ne occupa 2) o con caratteri (< > \" | ? *) che nessun file di "
                             "un lavoro contiene"));

    const QString interno = percorso(QStringLiteral("allegato.zip"));
    {
        test::ZipGrezzo z(interno);
        z.Memorizzata("nota.txt", "una nota");
        ASSERT_TRUE(z.Chiudi());
    }
    QFile allegato(interno);
    ASSERT_TRUE(allegato.open(QIODevice::ReadOnly));
    const QByteArray zipInterno = allegato.readAll();
    const QString lavoro = percorso(QStringLiteral("allegato.E01"));
    {
        test::ZipGrezzo z(lavoro);
        z.Deflata("Bv410.mdb", QByteArray(1000, 'j'));
        z.Memorizzata("allegato.zip", zipInterno);
        ASSERT_TRUE(z.Chiudi());
    }
    const QString copia = percorso(QStringLiteral("copia2"));
    EXPECT_EQ(Decomprimi(lavoro, copia), FineAmbigua);
    EXPECT_FALSE(QFileInfo::exists(copia));
    QStringList voci;
    EXPECT_EQ(ElencoVoci(lavoro, voci), FineAmbigua);
    EXPECT_EQ(DescrizioneErroreZip(FineAmbigua),
              QStringLiteral("Il file termina con più di un indice di archivio ZIP (come quando l'ultimo file che contiene è a "
                             "sua volta un archivio ZIP non compresso): non si può stabilire quale sia quello del lavoro, e "
                             "il file non viene letto"));
    // The same archive followed by more than the 64 KB an end record's comment may take: its end
    // record is none a reader looks at, and the job unpacks.
    {
        test::ZipGrezzo z(lavoro);
        z.Memorizzata("allegato.zip", zipInterno);
        QByteArray dati(70000, '\0');
        quint32 x = 12345;
        for (char& c : dati) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
        z.Memorizzata("Bv410.mdb", dati);
        ASSERT_TRUE(z.Chiudi());
    }
    ASSERT_EQ(Decomprimi(lavoro, copia), 0);
    QFile estratto(copia + QStringLiteral("/allegato.zip"));
    ASSERT_TRUE(estratto.open(QIODevice::ReadOnly));
    EXPECT_EQ(estratto.readAll(), zipInterno);
}

// Up to the limits a file unpacks: the deepest folders a job may have, the most entries, the
// longest names, each folder made once however many files it holds; the database and the
// drawings of a job's plans as the program writes them.
TEST_F(FormeLavoro, TheShapesOfAJobUnpackUpToTheLimits) {
    const QString file = percorso(QStringLiteral("limiti.E01"));
    {
        test::ZipGrezzo z(file);
        z.Deflata("Bv410.mdb", QByteArray(100000, 'j'));
        z.Deflata("Bv470.mdb", QByteArray(5000, 'c'));
        z.Memorizzata("PIANO1/", {});
        z.Deflata("PIANO1/SFONDO.DAT", "sfondo");
        QByteArray profondo;
        for (int i = 0; i < LimiteProfondita; ++i) profondo += "d" + QByteArray::number(i % 10) + "/";
        z.Memorizzata(profondo + "ultimo", "fondo");
        z.Memorizzata(QByteArray(LimiteNome, 'n'), "nome");
        // The remaining entries: files spread over folders of the tree, reached again and again,
        // and the most folders (PIANO1, the 32 deep ones, then PIANO2...).
        const int restanti = LimiteVoci - 6;
        const int piani = LimiteCartelle - 1 - LimiteProfondita;
        for (int i = 0; i < restanti; ++i)
            z.Memorizzata("PIANO" + QByteArray::number(1 + i % piani) + "/f" + QByteArray::number(i), QByteArray::number(i));
        ASSERT_TRUE(z.Chiudi());
    }
    const QString copia = percorso(QStringLiteral("copia"));
    ASSERT_EQ(Decomprimi(file, copia), 0);
    QFile db(copia + QStringLiteral("/Bv410.mdb"));
    ASSERT_TRUE(db.open(QIODevice::ReadOnly));
    EXPECT_EQ(db.readAll(), QByteArray(100000, 'j'));
    QByteArray profondo;
    for (int i = 0; i < LimiteProfondita; ++i) profondo += "d" + QByteArray::number(i % 10) + "/";
    QFile fondo(copia + QLatin1Char('/') + QString::fromLatin1(profondo) + QStringLiteral("ultimo"));
    ASSERT_TRUE(fondo.open(QIODevice::ReadOnly));
    EXPECT_EQ(fondo.readAll(), "fondo");
    const int piani = LimiteCartelle - 1 - LimiteProfondita;
    QFile ultimo(copia + QStringLiteral("/PIANO%1/f%2").arg(1 + (LimiteVoci - 7) % piani).arg(LimiteVoci - 7));
    ASSERT_TRUE(ultimo.open(QIODevice::ReadOnly));
    EXPECT_EQ(ultimo.readAll(), QByteArray::number(LimiteVoci - 7));
    // PIANO1 .. PIANO967 and d0 at the top, 31 more below d0: 999 folders.
    EXPECT_EQ(QDir(copia).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), piani + 1);
    int cartelle = 0;
    for (const QString& f : contenutoAlbero(copia)) cartelle += QFileInfo(f).isDir() ? 1 : 0;
    EXPECT_EQ(cartelle, LimiteCartelle - 1);
    // No temporary name stays.
    for (const QString& f : contenutoAlbero(copia)) EXPECT_FALSE(f.endsWith(QStringLiteral(".part"))) << f.toStdString();
}

// A failure after many folders were made removes them all, deepest first, and the files with
// them, whatever the order of the entries.
TEST_F(FormeLavoro, AFailureLateInTheArchiveRemovesEveryFolderItMade) {
    const QString file = percorso(QStringLiteral("tardi.E01"));
    {
        test::ZipGrezzo z(file);
        QByteArray profondo;
        for (int i = 0; i < LimiteProfondita; ++i) {
            profondo += "p" + QByteArray::number(i) + "/";
            z.Memorizzata(profondo + "f", "x");
            z.Memorizzata("altra" + QByteArray::number(i % 3) + "/g" + QByteArray::number(i), "y");
        }
        const QByteArray dati(5000, 'd');
        z.Voce("zz_rotto", QByteArray(300, '\xFF'), 8, test::ZipGrezzo::Crc(dati), 5000);
        ASSERT_TRUE(z.Chiudi());
    }
    const QString copia = percorso(QStringLiteral("copia"));
    ASSERT_TRUE(QDir().mkpath(copia + QStringLiteral("/altra1")));
    QFile(copia + QStringLiteral("/altra1/mio")).open(QIODevice::WriteOnly);
    EXPECT_EQ(Decomprimi(file, copia), ArchivioDanneggiato);
    // What was there before stays, and only that.
    EXPECT_EQ(contenutoAlbero(copia), (QStringList{copia + QStringLiteral("/altra1"), copia + QStringLiteral("/altra1/mio")}));
}

// Entries of many folders in any order: each file where its name says, a name given twice the
// last one's content.
TEST_F(FormeLavoro, EntriesInAnyOrderLandInTheirFoldersAndTheLastOfANameStays) {
    const QString file = percorso(QStringLiteral("ordine.E01"));
    {
        test::ZipGrezzo z(file);
        z.Memorizzata("b/x/f", "1");
        z.Memorizzata("a/f", "2");
        z.Memorizzata("b/f", "3");
        z.Memorizzata("a-b/f", "4");
        z.Memorizzata("b/x/f", "5");
        z.Memorizzata("a/y/z/f", "6");
        z.Memorizzata("f", "7");
        ASSERT_TRUE(z.Chiudi());
    }
    const QString copia = percorso(QStringLiteral("copia"));
    ASSERT_EQ(Decomprimi(file, copia), 0);
    const auto leggi = [&copia](const char* nome) {
        QFile f(copia + QLatin1Char('/') + QLatin1String(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<assente>");
    };
    EXPECT_EQ(leggi("b/x/f"), "5");
    EXPECT_EQ(leggi("a/f"), "2");
    EXPECT_EQ(leggi("b/f"), "3");
    EXPECT_EQ(leggi("a-b/f"), "4");
    EXPECT_EQ(leggi("a/y/z/f"), "6");
    EXPECT_EQ(leggi("f"), "7");
    EXPECT_EQ(contenutoAlbero(copia).size(), 12); // 6 files; a, a/y, a/y/z, a-b, b, b/x
}
