#include "platform/core/ErroreRun.h"
#include "platform/files/EliminaCartella.h"
#include "platform/files/File.h"
#include "platform/files/ScritturaSicura.h"

#include "common/LimiteDimensioneFile.h"
#include "common/SolaLettura.h"
#include "support/SenzaFileAnonimi.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>

#include <cerrno>
#include <optional>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace bv;
using namespace bv::files;

namespace {

void scrivi(const QString& percorso, const QByteArray& dati) {
    QDir().mkpath(QFileInfo(percorso).absolutePath());
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dati);
}

QByteArray leggi(const QString& percorso) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return "<mancante>";
    return f.readAll();
}

QStringList contenuto(const QString& cartella) {
    return QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

using test::LimiteDimensioneFile;

class FileTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_temp = m_dir.path() + QStringLiteral("/privata");
        qputenv("BV_TEMP_DIR", m_temp.toLocal8Bit());
    }
    void TearDown() override { qunsetenv("BV_TEMP_DIR"); }
    QString percorso(const QString& relativo) const { return m_dir.path() + QLatin1Char('/') + relativo; }

    QTemporaryDir m_dir;
    QString m_temp;
};

} // namespace

TEST(Percorsi, DividiPercorsoEPosUltimaBarra) {
    struct Caso {
        const char* percorso;
        const char* cartella;
        const char* nome;
        const char* estensione;
        int barra;
    };
    const Caso casi[] = {
        {"C:\\Lavori\\Casa.E01", "C:\\Lavori\\", "Casa", "E01", 10},
        {"/home/a/Lavoro 1.E01", "/home/a/", "Lavoro 1", "E01", 8},
        {"/misti\\x/y.tar.gz", "/misti\\x/", "y.tar", "gz", 9},
        {"Casa", "", "Casa", "", 0},
        {"/a/.profilo", "/a/", ".profilo", "", 3},
        {"/a/nome.", "/a/", "nome.", "", 3},
        {"/a/b/", "/a/b/", "", "", 5},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.percorso);
        QString cartella, nome, estensione;
        const QString p = QString::fromUtf8(c.percorso);
        DividiPercorso(p, cartella, nome, estensione);
        EXPECT_EQ(cartella, QString::fromUtf8(c.cartella));
        EXPECT_EQ(nome, QString::fromUtf8(c.nome));
        EXPECT_EQ(estensione, QString::fromUtf8(c.estensione));
        EXPECT_EQ(PosUltimaBarra(p), c.barra);
    }
}

// The exclusive lock: one holder at a time, also against a QLockFile on the same name; the file
// names the running holder and goes with the release, so that whoever locks it next, with
// either, gets it.
TEST_F(FileTest, BloccoEsclusivoUnTitolareAllaVolta) {
    const QString nome = percorso(QStringLiteral("Prova.lock"));
    BloccoEsclusivo primo;
    ASSERT_TRUE(primo.Prendi(nome));
    BloccoEsclusivo secondo;
    EXPECT_FALSE(secondo.Prendi(nome));
    QLockFile qt(nome);
    EXPECT_FALSE(qt.tryLock(0));
    {
        QFile file(nome);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readLine().trimmed().toLongLong(), QCoreApplication::applicationPid());
    }
    primo.Lascia();
    EXPECT_FALSE(QFile::exists(nome));
    EXPECT_TRUE(secondo.Prendi(nome));
    secondo.Lascia();
    EXPECT_TRUE(qt.tryLock(0));
}

TEST_F(FileTest, CartellaTempPrivata) {
    const QString cartella = CartellaTemp();
    EXPECT_EQ(cartella, m_temp + QLatin1Char('/'));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(m_temp).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

// Without BV_TEMP_DIR the folder is the family's, not the running program's: the
// certification program must find the building program's working copies and register.
TEST_F(FileTest, CartellaTempUgualePerOgniProgramma) {
    const QByteArray primaTemp = qgetenv("BV_TEMP_DIR");
    const QByteArray primaCache = qgetenv("XDG_CACHE_HOME");
    const QString primoNome = QCoreApplication::applicationName();
    qunsetenv("BV_TEMP_DIR");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(m_temp + QStringLiteral("/cache")));
    QStringList cartelle;
    for (const char* nome : {"Bv410", "Bv470", "test_platform_files"}) {
        QCoreApplication::setApplicationName(QString::fromLatin1(nome));
        cartelle << CartellaTemp();
    }
    QCoreApplication::setApplicationName(primoNome);
    qputenv("BV_TEMP_DIR", primaTemp);
    if (primaCache.isNull()) qunsetenv("XDG_CACHE_HOME");
    else qputenv("XDG_CACHE_HOME", primaCache);
    EXPECT_EQ(cartelle[0], m_temp + QStringLiteral("/cache/Bv410/tmp/"));
    EXPECT_EQ(cartelle[1], cartelle[0]);
    EXPECT_EQ(cartelle[2], cartelle[0]);
}

TEST_F(FileTest, NomeTemporaneoMaiUnNomeGiaInUso) {
    QDir().mkpath(m_temp);
    // Occupy many names of the same form, as placeholders (with content) and as working
    // folders (without ".tmp"), so that clashes do occur.
    QSet<QString> occupati;
    for (int i = 0; i < 20000; ++i) {
        const QString parte = QString::number(QRandomGenerator::global()->generate() & 0xFFFFFu, 16).toUpper();
        const QString base = m_temp + QStringLiteral("/E01") + parte;
        if (i % 2 == 0) scrivi(base + QStringLiteral(".tmp"), "vecchio");
        else QDir().mkpath(base);
        occupati.insert(base);
    }
    QSet<QString> dati;
    for (int i = 0; i < 3000; ++i) {
        QString nome;
        ASSERT_TRUE(NomeTemporaneo(nome, QStringLiteral("E01")));
        ASSERT_TRUE(nome.endsWith(QStringLiteral(".tmp")));
        const QString base = nome.chopped(4);
        EXPECT_FALSE(occupati.contains(base)) << qPrintable(nome);
        EXPECT_FALSE(dati.contains(nome)) << qPrintable(nome);
        EXPECT_EQ(QFileInfo(nome).size(), 0);
        EXPECT_FALSE(QFileInfo::exists(base));
        dati.insert(nome);
    }
    // The occupied placeholders kept their content.
    for (const QString& base : occupati) {
        if (QFileInfo(base + QStringLiteral(".tmp")).isFile()) {
            ASSERT_EQ(leggi(base + QStringLiteral(".tmp")), "vecchio");
        }
    }
}

TEST_F(FileTest, EsistenzaEdEliminazioneDiFile) {
    scrivi(percorso(QStringLiteral("a/f.txt")), "x");
    EXPECT_TRUE(EsisteFile(percorso(QStringLiteral("a/f.txt"))));
    EXPECT_TRUE(EsisteFile(percorso(QStringLiteral("a\\f.txt"))));
    EXPECT_FALSE(EsisteFile(percorso(QStringLiteral("a"))));
    EXPECT_TRUE(EsisteCartella(percorso(QStringLiteral("a"))));
    EXPECT_FALSE(EsisteCartella(percorso(QStringLiteral("a/f.txt"))));
    EXPECT_FALSE(EliminaFile(percorso(QStringLiteral("a"))));
    EXPECT_TRUE(EliminaFile(percorso(QStringLiteral("a/f.txt"))));
    EXPECT_FALSE(EsisteFile(percorso(QStringLiteral("a/f.txt"))));
    EXPECT_TRUE(EliminaFile(percorso(QStringLiteral("a/f.txt"))));
}

TEST_F(FileTest, SostituisciFileSicuroCopiaEMantieneIPermessi) {
    const QString origine = percorso(QStringLiteral("nuovo.E01"));
    const QString destinazione = percorso(QStringLiteral("lavori/Casa.E01"));
    QByteArray grande(300000, 'z');
    grande[12345] = 'A';
    scrivi(origine, grande);
    scrivi(destinazione, "vecchio");
    ::chmod(QFile::encodeName(destinazione).constData(), 0640);

    EXPECT_EQ(SostituisciFileSicuro(origine, destinazione), 0);
    EXPECT_EQ(leggi(destinazione), grande);
    struct stat st {};
    ::stat(QFile::encodeName(destinazione).constData(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(contenuto(percorso(QStringLiteral("lavori"))), QStringList{QStringLiteral("Casa.E01")});

    // Through a link, the file it points to is replaced and the link stays.
    const QString collegamento = percorso(QStringLiteral("collegamento.E01"));
    ASSERT_TRUE(QFile::link(destinazione, collegamento));
    EXPECT_EQ(ScriviFileSicuro(collegamento, "via link"), 0);
    EXPECT_TRUE(QFileInfo(collegamento).isSymLink());
    EXPECT_EQ(leggi(destinazione), "via link");
}

TEST_F(FileTest, UnaScritturaFallitaNonToccaIlFileEsistente) {
    const QString cartella = percorso(QStringLiteral("lavori"));
    const QString destinazione = cartella + QStringLiteral("/Casa.E01");
    const QString origine = percorso(QStringLiteral("grande.bin"));
    scrivi(origine, QByteArray(1 << 20, 'g'));
    scrivi(destinazione, "il lavoro salvato ieri");

    {
        LimiteDimensioneFile limite(64 * 1024); // the copy fails after 64 KB, as on a full disk
        EXPECT_EQ(SostituisciFileSicuro(origine, destinazione), err::DiscoPieno);
        EXPECT_EQ(ScriviFileSicuro(destinazione, QByteArray(1 << 20, 'h')), err::DiscoPieno);
    }
    EXPECT_EQ(leggi(destinazione), "il lavoro salvato ieri");
    EXPECT_EQ(contenuto(cartella), QStringList{QStringLiteral("Casa.E01")}); // no temporary left

    EXPECT_EQ(SostituisciFileSicuro(percorso(QStringLiteral("manca.E01")), destinazione), err::FileNonTrovato);
    EXPECT_EQ(SostituisciFileSicuro(cartella, destinazione), err::ErroreAccessoPercorso);
    EXPECT_EQ(SostituisciFileSicuro(origine, percorso(QStringLiteral("manca/x.E01"))), err::PercorsoNonTrovato);
    EXPECT_EQ(SostituisciFileSicuro(origine, cartella), err::ErroreAccessoPercorso);
    EXPECT_EQ(leggi(destinazione), "il lavoro salvato ieri");
}

// On a medium without unnamed files the temporary file has a name from its creation on; the
// start-up sweep of another running copy of the program (which removes such files nobody holds
// locked) may come between the creation and the lock. The save still succeeds, whole.
TEST_F(FileTest, SalvataggioSenzaFileAnonimiMentrePassaLaPulizia) {
    const QString cartella = percorso(QStringLiteral("lavori"));
    ASSERT_TRUE(QDir().mkpath(cartella));
    for (const bool esisteva : {false, true}) {
        SCOPED_TRACE(esisteva ? "sopra un lavoro salvato" : "lavoro nuovo");
        const QString destinazione = cartella + QStringLiteral("/Casa.E01");
        if (esisteva) scrivi(destinazione, "vecchio");
        else QFile::remove(destinazione);
        test::SenzaFileAnonimi supporto;
        int tolti = -1;
        supporto.DopoCreazione(".part", [&] { tolti = EliminaTemporaneiLavori(cartella, QStringLiteral("E01")); });
        EXPECT_EQ(ScriviFileSicuro(destinazione, "il lavoro di oggi"), 0);
        EXPECT_GT(supporto.Rifiutati(), 0);
        EXPECT_GE(tolti, 0); // the sweep did run in between
        EXPECT_EQ(leggi(destinazione), "il lavoro di oggi");
        EXPECT_EQ(contenuto(cartella), QStringList{QStringLiteral("Casa.E01")});
    }
    // Once the writer holds its file, the sweep leaves it alone.
    test::SenzaFileAnonimi supporto;
    FileTemporaneoAccanto temporaneo(cartella + QStringLiteral("/Villa.E01"));
    ASSERT_EQ(temporaneo.errore(), 0);
    ASSERT_FALSE(temporaneo.percorso().isEmpty());
    EXPECT_EQ(EliminaTemporaneiLavori(cartella, QStringLiteral("E01")), 0);
    ASSERT_TRUE(ScriviTutto(temporaneo.descrittore(), "villa", 5));
    EXPECT_EQ(temporaneo.conferma(), 0);
    EXPECT_EQ(leggi(cartella + QStringLiteral("/Villa.E01")), "villa");
}

// A name of up to 255 bytes can be saved: the temporary file takes at most 200 bytes of it, cut
// before a whole character, and a killed writer's leftover of that name is found again.
TEST_F(FileTest, NomeLungoDiLettereAccentate) {
    const QString cartella = percorso(QStringLiteral("lavori"));
    ASSERT_TRUE(QDir().mkpath(cartella));
    // "x" and 125 two-byte letters: 254 bytes; the first 200 bytes end inside the 100th letter.
    const QString nome = QStringLiteral("x") + QString(125, QChar(0xE0)) + QStringLiteral(".E0");
    ASSERT_EQ(QFile::encodeName(nome).size(), 254);
    const QString orfano = QStringLiteral(".x") + QString(99, QChar(0xE0)) + QStringLiteral(".~1f.part");
    for (const bool anonimi : {true, false}) {
        SCOPED_TRACE(anonimi ? "con file anonimi" : "senza file anonimi");
        std::optional<test::SenzaFileAnonimi> supporto;
        if (!anonimi) supporto.emplace();
        scrivi(cartella + QLatin1Char('/') + orfano, "avanzo");
        EXPECT_EQ(ScriviFileSicuro(cartella + QLatin1Char('/') + nome, "dati"), 0);
        EXPECT_EQ(leggi(cartella + QLatin1Char('/') + nome), "dati");
        EXPECT_EQ(contenuto(cartella), QStringList{nome});
    }
}

// A folder or a medium that is read-only is told as such, not as a permission refused (which
// the handlers take for a file another program holds, and offer to retry).
TEST_F(FileTest, SupportoECartellaDiSolaLetturaNominatiComeTali) {
    const QString cartella = percorso(QStringLiteral("chiusa"));
    ASSERT_TRUE(QDir().mkpath(cartella));
    const QString destinazione = cartella + QStringLiteral("/Casa.E01");
    {
        test::CartellaSolaLettura chiusa(cartella);
        ASSERT_TRUE(chiusa.pronto());
        const int n = ScriviFileSicuro(destinazione, "nuovo");
        EXPECT_EQ(n, err::CartellaSolaLettura);
        EXPECT_EQ(err::DescrizioneFile(n), QStringLiteral("La cartella è di sola lettura"));
    }
    EXPECT_EQ(contenuto(cartella), QStringList());
    EXPECT_EQ(NumeroErrore(EROFS), err::SupportoSolaLettura);
    EXPECT_EQ(NumeroErrore(EACCES), err::PermessoNegato);
    test::SupportoSolaLettura supporto(cartella);
    if (!supporto.pronto()) GTEST_SKIP() << "mounting a read-only file system needs root";
    const int n = ScriviFileSicuro(destinazione, "nuovo");
    EXPECT_EQ(n, err::SupportoSolaLettura);
    EXPECT_EQ(err::DescrizioneFile(n), QStringLiteral("Il supporto è di sola lettura"));
}

TEST_F(FileTest, EliminaCartellaSoloDentroLeRadici) {
    const QString radice = percorso(QStringLiteral("privata"));
    const QString fuori = percorso(QStringLiteral("fuori"));
    scrivi(fuori + QStringLiteral("/prezioso.txt"), "da non toccare");
    scrivi(radice + QStringLiteral("/E01AB/Bv410.mdb"), "db");
    scrivi(radice + QStringLiteral("/E01AB/PIANO1/disegno.dwg"), "d");
    QDir().mkpath(radice + QStringLiteral("/E01AB/vuota"));
    ASSERT_TRUE(QFile::link(fuori, radice + QStringLiteral("/E01AB/link-cartella")));
    ASSERT_TRUE(QFile::link(fuori + QStringLiteral("/prezioso.txt"), radice + QStringLiteral("/E01AB/link-file")));
    ::chmod(QFile::encodeName(radice + QStringLiteral("/E01AB/PIANO1")).constData(), 0500);
    const QStringList radici{radice};

    // Refused: outside the roots, through "..", the root itself, not a folder.
    EXPECT_FALSE(EliminaCartella(fuori, radici));
    EXPECT_FALSE(EliminaCartella(radice + QStringLiteral("/../fuori"), radici));
    EXPECT_FALSE(EliminaCartella(radice, radici));
    EXPECT_FALSE(EliminaCartella(radice + QLatin1Char('/'), radici));
    EXPECT_FALSE(EliminaCartella(radice + QStringLiteral("/E01AB/Bv410.mdb"), radici));
    EXPECT_FALSE(EliminaCartella(QStringLiteral("/"), radici));
    EXPECT_FALSE(EliminaCartella(QString(), radici));
    // Refused: a link inside the root that points outside.
    ASSERT_TRUE(QFile::link(fuori, radice + QStringLiteral("/E01LINK")));
    EXPECT_FALSE(EliminaCartella(radice + QStringLiteral("/E01LINK"), radici));
    EXPECT_EQ(leggi(fuori + QStringLiteral("/prezioso.txt")), "da non toccare");

    // Deleted, written with the classic separator: the links inside go, not what they point to.
    EXPECT_TRUE(EliminaCartella(radice + QStringLiteral("\\E01AB\\"), radici));
    EXPECT_FALSE(QFileInfo::exists(radice + QStringLiteral("/E01AB")));
    EXPECT_EQ(leggi(fuori + QStringLiteral("/prezioso.txt")), "da non toccare");
    EXPECT_TRUE(QFileInfo(radice).isDir());

    // Missing: nothing to do.
    EXPECT_TRUE(EliminaCartella(radice + QStringLiteral("/E01AB"), radici));
}

TEST_F(FileTest, EliminaCartellaPerDifettoNellaCartellaTemp) {
    const QString lavoro = CartellaTemp() + QStringLiteral("E01CD");
    scrivi(lavoro + QStringLiteral("/Bv410.mdb"), "db");
    EXPECT_FALSE(EliminaCartella(percorso(QStringLiteral("privata/.."))));
    EXPECT_TRUE(EliminaCartella(lavoro));
    EXPECT_FALSE(QFileInfo::exists(lavoro));
}
