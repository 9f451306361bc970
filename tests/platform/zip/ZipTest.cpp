/*
 * Tests of Comprimi, Decomprimi, ElencoVoci, EArchivioZip and DescrizioneErroreZip. A folder is
 * packed and unpacked again, and the two trees are compared by albero. Archives with dangerous
 * entries are built with libzip through creaArchivio, outside the program's own writer, and must
 * be refused without writing anything. Other tests cover damaged and non-ZIP files, a save that
 * fails part way, an archive checked by Info-ZIP unzip and libzip, and the peak memory of a save
 * measured in a forked child. Each test works inside the fixture's own QTemporaryDir.
 */
#include "platform/core/ErroreRun.h"
#include "platform/zip/Zip.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

using namespace bv;
using namespace bv::zip;

namespace {

// Parent folders are made first, so a path such as PIANO12/sotto/x can be written in one call. The
// ASSERT only leaves this helper, not the calling test.
void scrivi(const QString& percorso, const QByteArray& dati) {
    QDir().mkpath(QFileInfo(percorso).absolutePath());
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dati);
}

// A missing file reads as "<mancante>" and not as empty bytes, so a file that was never written
// fails a comparison with an empty file.
QByteArray leggi(const QString& percorso) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return "<mancante>";
    return f.readAll();
}

// Every entry below the folder (links not followed): relative path -> content, "<cartella>"
// for folders, "<link>" for links.
QMap<QString, QByteArray> albero(const QString& cartella) {
    // Keys are relative to cartella, so trees in two different places compare equal. QMap keeps
    // them sorted, so the order of iteration does not matter.
    QMap<QString, QByteArray> voci;
    QDirIterator it(cartella, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        const QFileInfo info(p);
        const QString relativo = QDir(cartella).relativeFilePath(p);
        // The link test comes before isDir because isDir follows links, and a link to a folder
        // would otherwise be counted as a folder. The iterator is not given FollowSymlinks, so it
        // does not descend into linked folders.
        if (info.isSymLink()) voci[relativo] = "<link>";
        else if (info.isDir()) voci[relativo] = "<cartella>";
        else voci[relativo] = leggi(p);
    }
    return voci;
}

// Brace initialisation such as {"a", "x"} leaves both flags false; {"sub/", "", false, true} is a
// folder entry with no content.
struct VoceArchivio {
    QByteArray nome;
    QByteArray contenuto;
    bool link = false;      // a Unix symbolic link whose target is the content
    bool cartella = false;
};

// Builds an archive entry by entry, stored uncompressed, exactly with the names given.
void creaArchivio(const QString& percorso, const std::vector<VoceArchivio>& voci) {
    // Names are passed with ZIP_FL_ENC_RAW so their bytes are stored as given, including "..",
    // backslashes and control bytes. Data are stored uncompressed, so a file's content appears
    // literally in the archive.
    int errore = 0;
    zip_t* z = zip_open(QFile::encodeName(percorso).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errore);
    ASSERT_NE(z, nullptr);
    for (const auto& v : voci) {
        zip_int64_t indice;
        if (v.cartella) {
            indice = zip_dir_add(z, v.nome.constData(), ZIP_FL_ENC_RAW);
        } else {
            zip_source_t* s = zip_source_buffer(z, v.contenuto.constData(), static_cast<zip_uint64_t>(v.contenuto.size()), 0);
            // ZIP_FL_OVERWRITE lets a later entry with the same name replace the earlier one
            // instead of failing.
            indice = zip_file_add(z, v.nome.constData(), s, ZIP_FL_ENC_RAW | ZIP_FL_OVERWRITE);
            ASSERT_GE(indice, 0) << zip_strerror(z);
            zip_set_file_compression(z, static_cast<zip_uint64_t>(indice), ZIP_CM_STORE, 0);
        }
        ASSERT_GE(indice, 0) << zip_strerror(z);
        // The upper 16 bits of the Unix external attributes hold the file mode, so S_IFLNK | 0777
        // shifted left by 16 marks the entry as a symbolic link, with its content as the target.
        if (v.link)
            zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(indice), 0, ZIP_OPSYS_UNIX,
                                             (static_cast<zip_uint32_t>(S_IFLNK) | 0777u) << 16);
    }
    ASSERT_EQ(zip_close(z), 0);
}

class ZipTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString percorso(const QString& relativo) const { return m_dir.path() + QLatin1Char('/') + relativo; }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ZipTest, AndataERitornoDiUnaCartella) {
    const QString origine = percorso(QStringLiteral("E01AB12"));
    QByteArray binario;
    // One byte of each value from 0 to 255, so every byte value must survive the round trip.
    for (int i = 0; i < 256; ++i) binario.append(static_cast<char>(i));
    QByteArray casuale(1 << 20, '\0');
    QRandomGenerator generatore(42);
    // 1 MiB filled as quint32 words: size / 4 words cover every byte.
    generatore.fillRange(reinterpret_cast<quint32*>(casuale.data()), casuale.size() / 4);
    scrivi(origine + QStringLiteral("/Bv410.mdb"), casuale);
    scrivi(origine + QStringLiteral("/Bv470.mdb"), binario);
    scrivi(origine + QStringLiteral("/PIANO12/disegno uno.dwg"), "linee");
    scrivi(origine + QStringLiteral("/PIANO12/sotto/città è.txt"), "accenti");
    scrivi(origine + QStringLiteral("/.nascosto"), "");
    QDir().mkpath(origine + QStringLiteral("/vuota"));
    // The expected tree is taken before the link below is made, so it does not contain the link.
    const auto atteso = albero(origine);
    // A link inside the folder is neither followed nor stored.
    scrivi(percorso(QStringLiteral("fuori/segreto.txt")), "segreto");
    ASSERT_TRUE(QFile::link(percorso(QStringLiteral("fuori")), origine + QStringLiteral("/link")));

    const QString archivio = percorso(QStringLiteral("E01AB12.tmp"));
    scrivi(archivio, ""); // the placeholder, empty
    // The trailing backslash on the source path must be accepted, and the empty placeholder
    // written just above is replaced by the archive.
    ASSERT_EQ(Comprimi(origine + QStringLiteral("\\"), archivio), 0);
    EXPECT_TRUE(EArchivioZip(archivio));
    QStringList voci;
    ASSERT_EQ(ElencoVoci(archivio, voci), 0);
    EXPECT_TRUE(voci.contains(QStringLiteral("PIANO12/sotto/città è.txt")));
    // An empty folder is kept as its own entry, with a trailing slash.
    EXPECT_TRUE(voci.contains(QStringLiteral("vuota/")));
    EXPECT_FALSE(voci.contains(QStringLiteral("link")));

    const QString destinazione = percorso(QStringLiteral("E01CD34"));
    ASSERT_EQ(Decomprimi(archivio, destinazione), 0);
    EXPECT_EQ(albero(destinazione), atteso);

    // An empty folder packs to a valid empty archive.
    QDir().mkpath(percorso(QStringLiteral("vuota")));
    // An empty folder must still give an archive that ElencoVoci opens and that unpacks to an
    // empty folder.
    ASSERT_EQ(Comprimi(percorso(QStringLiteral("vuota")), percorso(QStringLiteral("vuota.zip"))), 0);
    ASSERT_EQ(ElencoVoci(percorso(QStringLiteral("vuota.zip")), voci), 0);
    EXPECT_TRUE(voci.isEmpty());
    EXPECT_EQ(Decomprimi(percorso(QStringLiteral("vuota.zip")), percorso(QStringLiteral("vuota2"))), 0);
    EXPECT_TRUE(QFileInfo(percorso(QStringLiteral("vuota2"))).isDir());
}

TEST_F(ZipTest, ArchivioDentroLaCartellaNonSiIncludeDaSolo) {
    const QString cartella = percorso(QStringLiteral("lavoro"));
    scrivi(cartella + QStringLiteral("/a.txt"), "a");
    ASSERT_EQ(Comprimi(cartella, cartella + QStringLiteral("/copia.zip")), 0);
    // The second call runs when copia.zip already exists inside the folder being packed, and the
    // listing must still hold a.txt only.
    ASSERT_EQ(Comprimi(cartella, cartella + QStringLiteral("/copia.zip")), 0); // now it exists
    QStringList voci;
    ASSERT_EQ(ElencoVoci(cartella + QStringLiteral("/copia.zip"), voci), 0);
    EXPECT_EQ(voci, QStringList{QStringLiteral("a.txt")});
}

TEST_F(ZipTest, VociPericoloseRifiutateSenzaScrivereNulla) {
    struct Caso {
        const char* descrizione;
        VoceArchivio cattiva;
    };
    const Caso casi[] = {
        {"risale con ..", {"../fuori.txt", "x"}},
        {"risale in mezzo", {"a/../../fuori.txt", "x"}},
        {"percorso assoluto", {"/tmp/assoluto.txt", "x"}},
        {"barre rovesciate", {"..\\fuori.txt", "x"}},
        {"assoluto con barra rovesciata", {"\\tmp\\assoluto.txt", "x"}},
        {"lettera di unità", {"C:/Windows/x.txt", "x"}},
        {"collegamento", {"link", "/etc", true}},
        {"collegamento relativo", {"sub/link", "../../..", true}},
        {"carattere di controllo", {"a\nb.txt", "x"}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.descrizione);
        QTemporaryDir spazio;
        const QString archivio = spazio.path() + QStringLiteral("/lavoro.E01");
        // A harmless entry first: it must not be written either.
        creaArchivio(archivio, {{"Bv410.mdb", "db"}, {"sub/", "", false, true}, c.cattiva});
        const QString destinazione = spazio.path() + QStringLiteral("/estratto/dentro");
        QDir().mkpath(spazio.path() + QStringLiteral("/estratto"));
        // The snapshot covers the whole temporary space and not just the target, so a write that
        // escaped beside it would also show up.
        const auto prima = albero(spazio.path());
        EXPECT_EQ(Decomprimi(archivio, destinazione), VoceNonSicura);
        EXPECT_EQ(albero(spazio.path()), prima);
        EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/assoluto.txt")));
    }
}

TEST_F(ZipTest, MaiAttraversoUnCollegamentoGiaPresente) {
    const QString archivio = percorso(QStringLiteral("lavoro.E01"));
    creaArchivio(archivio, {{"Bv410.mdb", "db"}, {"sub/x.txt", "attacco"}});
    const QString destinazione = percorso(QStringLiteral("dest"));
    QDir().mkpath(destinazione);
    QDir().mkpath(percorso(QStringLiteral("fuori")));
    // dest/sub is a link to a folder outside; the archive's sub/x.txt would land there if the link
    // were followed.
    ASSERT_TRUE(QFile::link(percorso(QStringLiteral("fuori")), destinazione + QStringLiteral("/sub")));
    EXPECT_EQ(Decomprimi(archivio, destinazione), err::ErroreAccessoPercorso);
    EXPECT_FALSE(QFile::exists(percorso(QStringLiteral("fuori/x.txt"))));
    // Bv410.mdb comes before the entry that meets the link, and it is not written either.
    EXPECT_FALSE(QFile::exists(destinazione + QStringLiteral("/Bv410.mdb")));
    EXPECT_EQ(QDir(destinazione).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("sub")});

    // The target folder itself being a link is refused too.
    ASSERT_TRUE(QFile::link(percorso(QStringLiteral("fuori")), percorso(QStringLiteral("dest-link"))));
    EXPECT_EQ(Decomprimi(archivio, percorso(QStringLiteral("dest-link"))), err::ErroreAccessoPercorso);
    EXPECT_TRUE(QDir(percorso(QStringLiteral("fuori"))).isEmpty());
}

TEST_F(ZipTest, ArchivioDanneggiatoNonLasciaFileParziali) {
    const QString archivio = percorso(QStringLiteral("lavoro.E01"));
    // Entries are stored uncompressed, so "SECONDO-CONTENUTO" can be found in the raw bytes, and
    // changing one byte breaks only that entry's CRC.
    creaArchivio(archivio, {{"Bv410.mdb", "PRIMO-CONTENUTO"},
                            {"PIANO1/", "", false, true},
                            {"PIANO1/disegno.dwg", "SECONDO-CONTENUTO"}});
    QByteArray dati = leggi(archivio);
    const qsizetype pos = dati.indexOf("SECONDO-CONTENUTO");
    ASSERT_GT(pos, 0);
    dati[pos] = 'X'; // the stored checksum no longer matches
    scrivi(archivio, dati);

    const QString destinazione = percorso(QStringLiteral("E01XY"));
    EXPECT_EQ(Decomprimi(archivio, destinazione), ArchivioDanneggiato);
    // A target folder that did not exist before must not exist after the failure.
    EXPECT_FALSE(QFileInfo::exists(destinazione));

    // Into an existing folder: its own content stays, nothing new is left.
    QDir().mkpath(destinazione);
    scrivi(destinazione + QStringLiteral("/mio.txt"), "mio");
    EXPECT_EQ(Decomprimi(archivio, destinazione), ArchivioDanneggiato);
    // A target folder that already existed keeps its own file, and nothing of the first, valid
    // entry stays in it.
    EXPECT_EQ(albero(destinazione), (QMap<QString, QByteArray>{{QStringLiteral("mio.txt"), "mio"}}));
}

TEST_F(ZipTest, FileCheNonSonoArchivi) {
    scrivi(percorso(QStringLiteral("vuoto.tmp")), "");
    scrivi(percorso(QStringLiteral("testo.E01")), "questo non è uno zip");
    QStringList voci;
    EXPECT_FALSE(EArchivioZip(percorso(QStringLiteral("vuoto.tmp"))));
    EXPECT_FALSE(EArchivioZip(percorso(QStringLiteral("testo.E01"))));
    EXPECT_FALSE(EArchivioZip(percorso(QStringLiteral("manca.E01"))));
    EXPECT_EQ(Decomprimi(percorso(QStringLiteral("testo.E01")), percorso(QStringLiteral("d"))), ArchivioNonValido);
    EXPECT_EQ(Decomprimi(percorso(QStringLiteral("vuoto.tmp")), percorso(QStringLiteral("d"))), ArchivioNonValido);
    // A missing file gives FileNonTrovato and not ArchivioNonValido, while an empty file counts as
    // not an archive.
    EXPECT_EQ(Decomprimi(percorso(QStringLiteral("manca.E01")), percorso(QStringLiteral("d"))), err::FileNonTrovato);
    EXPECT_FALSE(QFileInfo::exists(percorso(QStringLiteral("d"))));
    EXPECT_EQ(Comprimi(percorso(QStringLiteral("manca")), percorso(QStringLiteral("x.zip"))), err::PercorsoNonTrovato);
    EXPECT_EQ(DescrizioneErroreZip(ArchivioNonValido), QStringLiteral("Il file non è un archivio ZIP valido"));
}

TEST_F(ZipTest, UnaCompressioneFallitaNonToccaIlFileEsistente) {
    const QString cartella = percorso(QStringLiteral("lavoro"));
    // 2 << 20 is 2 MiB of random bytes, so the archive stays far above the 512 KB limit set below.
    QByteArray casuale(2 << 20, '\0');
    QRandomGenerator generatore(7);
    generatore.fillRange(reinterpret_cast<quint32*>(casuale.data()), casuale.size() / 4);
    scrivi(cartella + QStringLiteral("/Bv410.mdb"), casuale); // does not compress
    const QString salvati = percorso(QStringLiteral("salvati"));
    const QString archivio = salvati + QStringLiteral("/Casa.E01");
    scrivi(archivio, "il lavoro di ieri");
    {
        rlimit prima {};
        ::getrlimit(RLIMIT_FSIZE, &prima);
        // With SIGXFSZ ignored, a write past RLIMIT_FSIZE fails with an error instead of killing
        // the test process. The limit and the handler are both put back right after the call.
        auto segnale = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = prima;
        limite.rlim_cur = 512 * 1024;
        ::setrlimit(RLIMIT_FSIZE, &limite);
        EXPECT_NE(Comprimi(cartella, archivio), 0);
        ::setrlimit(RLIMIT_FSIZE, &prima);
        std::signal(SIGXFSZ, segnale);
    }
    EXPECT_EQ(leggi(archivio), "il lavoro di ieri");
    // No hidden or temporary file stays beside the job file after the failed save.
    EXPECT_EQ(QDir(salvati).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Casa.E01")});
    // With the limit lifted, the same save succeeds and replaces the old content.
    ASSERT_EQ(Comprimi(cartella, archivio), 0);
    EXPECT_TRUE(EArchivioZip(archivio));
}

// The archive as another program reads it: Info-ZIP's unzip tests every entry's data against
// its CRC and size, and each file that has bytes is deflated, smaller than it was, with the
// time of the file.
TEST_F(ZipTest, LArchivioSiLeggeConUnAltroProgramma) {
    const QString cartella = percorso(QStringLiteral("lavoro"));
    QByteArray righe;
    // 60,000 lines that repeat every 700 values, so deflate shrinks them to well under a tenth of
    // their size.
    for (int i = 0; i < 60000; ++i) righe += "Parete perimetrale tipo " + QByteArray::number(i % 700) + ";0.3;1.25\n";
    QByteArray casuale(300 * 1024, '\0');
    QRandomGenerator generatore(11);
    generatore.fillRange(reinterpret_cast<quint32*>(casuale.data()), casuale.size() / 4);
    scrivi(cartella + QStringLiteral("/Bv410.mdb"), righe);
    scrivi(cartella + QStringLiteral("/sotto/casuale.bin"), casuale);
    scrivi(cartella + QStringLiteral("/vuoto.txt"), "");
    const QString archivio = percorso(QStringLiteral("Casa.E01"));
    ASSERT_EQ(Comprimi(cartella, archivio), 0);

    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-t"), archivio});
    ASSERT_TRUE(unzip.waitForFinished(60000));
    const QByteArray uscita = unzip.readAllStandardOutput();
    EXPECT_EQ(unzip.exitCode(), 0) << uscita.constData();
    EXPECT_TRUE(uscita.contains("No errors detected")) << uscita.constData();

    int errore = 0;
    // ZIP_CHECKCONS asks libzip to check the consistency of the archive's headers as it opens it.
    zip_t* z = zip_open(QFile::encodeName(archivio).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &errore);
    ASSERT_NE(z, nullptr) << errore;
    const struct {
        const char* nome;
        qint64 dimensione;
    } attese[] = {{"Bv410.mdb", righe.size()}, {"sotto/casuale.bin", casuale.size()}, {"vuoto.txt", 0}};
    for (const auto& a : attese) {
        SCOPED_TRACE(a.nome);
        zip_stat_t st;
        ASSERT_EQ(zip_stat(z, a.nome, 0, &st), 0);
        EXPECT_EQ(static_cast<qint64>(st.size), a.dimensione);
        if (a.dimensione > 0) {
            EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE);
        }
        // The ZIP format keeps the time to two seconds.
        const QDateTime file = QFileInfo(cartella + QLatin1Char('/') + QString::fromLatin1(a.nome)).lastModified();
        // The gap between the stored time and the file's time may be up to 2 seconds.
        EXPECT_LE(std::llabs(static_cast<long long>(st.mtime) - file.toSecsSinceEpoch()), 2);
    }
    zip_stat_t st;
    ASSERT_EQ(zip_stat(z, "Bv410.mdb", 0, &st), 0);
    EXPECT_LT(st.comp_size * 10, st.size); // repeated lines pack to a small part
    zip_discard(z);

    // And the program unpacks it to the same files.
    const QString destinazione = percorso(QStringLiteral("riaperto"));
    ASSERT_EQ(Decomprimi(archivio, destinazione), 0);
    EXPECT_EQ(albero(destinazione), albero(cartella));
}

// A job of large files is saved streaming: one file at a time and, of a large file, a few
// pieces at a time, whatever its size. The save runs in a child process; its peak resident
// memory above that of a child that does nothing stays within 40 MB for 40 MiB of files that
// do not compress (held whole until the archive was closed, they took more than that), plus,
// under the address sanitizer, the allocator's quarantine that keeps freed blocks. The archive
// holds every file as it was: a large text across many pieces, each deflated with the end of
// the one before, and one piece and a few bytes more.
TEST_F(ZipTest, UnLavoroDiFileGrandiSiSalvaAPezzi) {
    const QString cartella = percorso(QStringLiteral("grande"));
    {
        QRandomGenerator generatore(7);
        // Two files of 20 MiB of random bytes give the 40 MiB that do not compress; one buffer is
        // filled again for each file.
        QByteArray casuale(20 << 20, '\0');
        for (int i = 0; i < 2; ++i) {
            generatore.fillRange(reinterpret_cast<quint32*>(casuale.data()), casuale.size() / 4);
            scrivi(cartella + QStringLiteral("/Immagini/foto%1.bin").arg(i), casuale);
        }
        QByteArray righe;
        // The text grows until it reaches at least 10 MiB. Grafico.dat is its first 1 MiB plus 5
        // bytes.
        for (int i = 0; righe.size() < (10 << 20); ++i)
            righe += "Parete perimetrale tipo " + QByteArray::number(i % 9973) + ";0.3;" + QByteArray::number(i % 31) + "\n";
        scrivi(cartella + QStringLiteral("/Bv410.mdb"), righe);
        scrivi(cartella + QStringLiteral("/Grafico.dat"), righe.left((1 << 20) + 5));
    }
    const QString archivio = percorso(QStringLiteral("Grande.E01"));
    // The work runs in a forked child, and wait4 returns that child's own resource use. ru_maxrss
    // is that child's peak resident size in KB on Linux. A fork failure or a nonzero exit gives
    // -1.
    const auto picco = [](const std::function<bool()>& lavoro) {
        const pid_t figlio = ::fork();
        if (figlio == 0) ::_exit(lavoro() ? 0 : 1);
        int stato = 0;
        rusage uso{};
        if (figlio < 0 || ::wait4(figlio, &stato, 0, &uso) != figlio || !WIFEXITED(stato) || WEXITSTATUS(stato) != 0)
            return -1L;
        return uso.ru_maxrss; // KB
    };
    // A child that does nothing measures what a fork inherits from the test process, and that
    // amount is taken off the save's peak.
    const long proprio = picco([] { return true; });
    const long salvataggio = picco([&] { return Comprimi(cartella, archivio) == 0; });
    ASSERT_GE(proprio, 0);
    ASSERT_GE(salvataggio, 0) << "the save failed";
#if defined(__SANITIZE_ADDRESS__)
    // Under the address sanitizer, 24 MB more are allowed for the allocator's quarantine of freed
    // blocks.
    const long limiteKB = (40 + 24) * 1024;
#else
    const long limiteKB = 40 * 1024;
#endif
    EXPECT_LE(salvataggio - proprio, limiteKB) << "peak of the save: " << (salvataggio - proprio) / 1024 << " MB";

    const QString destinazione = percorso(QStringLiteral("riaperto"));
    ASSERT_EQ(Decomprimi(archivio, destinazione), 0);
    EXPECT_TRUE(albero(destinazione) == albero(cartella));
    QProcess unzip;
    // -tq tests every entry quietly, so only the exit code is checked.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-tq"), archivio});
    ASSERT_TRUE(unzip.waitForFinished(60000));
    EXPECT_EQ(unzip.exitCode(), 0) << unzip.readAllStandardOutput().constData();
}
