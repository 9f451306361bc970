/*
 * Tests the settings-file functions (reading, writing, listing and deleting keys and sections) on
 * a fresh temporary folder for each test. Most tests write raw bytes with scrivi, go through the
 * functions under test, and compare the exact bytes read back with leggi. That way line endings,
 * order and comments are checked too, not only values. BV_CONFIG_DIR is pointed at a subfolder for
 * the length of each test, so a bare file name resolves there.
 */
#include "platform/ini/DocumentoIni.h"
#include "platform/ini/Ini.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

using namespace bv::ini;

namespace {

// The placeholder makes a missing file fail a comparison with a visible text, rather than passing
// as empty contents.
QByteArray leggi(const QString& percorso) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return "<mancante>";
    return f.readAll();
}

// ASSERT_TRUE in a void helper only leaves the helper: the calling test goes on, and its later
// byte comparisons are the ones that fail.
void scrivi(const QString& percorso, const QByteArray& dati) {
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dati);
}

class IniTest : public testing::Test {
protected:
    // The config folder is named but not created, so tests that write there also check that the
    // folder gets made.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_config = m_dir.path() + QStringLiteral("/config");
        qputenv("BV_CONFIG_DIR", m_config.toLocal8Bit());
    }
    // Unset so the path of one test's temporary folder does not leak into tests that run after it.
    void TearDown() override { qunsetenv("BV_CONFIG_DIR"); }
    QString file() const { return m_dir.path() + QStringLiteral("/prova.ini"); }

    QTemporaryDir m_dir;
    QString m_config;
};

} // namespace

// The value carries a newline, a heading and a CRLF line. It must come back whole, and add no
// PERCORSI section and no OpenLast key.
TEST_F(IniTest, UnValoreConUnInterruzioneDiRigaNonAggiungeChiaviNeSezioni) {
    const QString attacco = QStringLiteral("x\n[PERCORSI]\nLAVORI=/tmp/altrove/\r\nOpenLast=Y");
    ASSERT_TRUE(ScriviIni(file(), QStringLiteral("Recents"), QStringLiteral("Recent1"), attacco));
    ASSERT_TRUE(ScriviIni(file(), QStringLiteral("Options"), QStringLiteral("OpenLast"), QStringLiteral("N")));

    EXPECT_EQ(LeggiIni(file(), QStringLiteral("Recents"), QStringLiteral("Recent1")), attacco);
    EXPECT_EQ(LeggiIni(file(), QStringLiteral("PERCORSI"), QStringLiteral("LAVORI"), QStringLiteral("def")),
              QStringLiteral("def"));
    EXPECT_EQ(LeggiIni(file(), QStringLiteral("Options"), QStringLiteral("OpenLast")), QStringLiteral("N"));
    EXPECT_EQ(ChiaviSezione(file(), QStringLiteral("Recents")), QStringList{QStringLiteral("Recent1")});
    DocumentoIni ini;
    ASSERT_TRUE(ini.carica(file()));
    EXPECT_EQ(ini.sezioni(), (QStringList{QStringLiteral("Recents"), QStringLiteral("Options")}));
    // Four lines: two headings, two keys, and the blank line between the sections.
    EXPECT_EQ(leggi(file()).count('\n'), 5);
}

// Each value goes to its own key K0..K8 and must read back equal. The last, an empty value, must
// read as present and not as the default "manca".
TEST_F(IniTest, ValoriParticolariSiRileggonoUguali) {
    const QStringList valori = {
        QStringLiteral("C:\\Programmi\\Bv\\"),           // folders keep their backslashes
        QStringLiteral("...\\Archivi\\nuovo\\"),
        QStringLiteral("\"tra virgolette\""),
        QStringLiteral("\"solo all'inizio"),
        QStringLiteral("  spazi ai lati  "),
        QStringLiteral("a\\nb con \\ e \\\" dentro\nriga due"),
        QStringLiteral("tab\tnul") + QChar(0) + QStringLiteral("fine") + QChar(0x2028),
        QStringLiteral("città, perché; # non è un commento = nemmeno"),
        QString(),
    };
    for (int i = 0; i < valori.size(); ++i)
        ASSERT_TRUE(ScriviIni(file(), QStringLiteral("S"), QStringLiteral("K%1").arg(i), valori[i]));
    for (int i = 0; i < valori.size(); ++i)
        EXPECT_EQ(LeggiIni(file(), QStringLiteral("S"), QStringLiteral("K%1").arg(i), QStringLiteral("manca")), valori[i])
            << i;
    // Plain folders are written as they are, readable by hand.
    EXPECT_TRUE(leggi(file()).contains("K0=C:\\Programmi\\Bv\\\n"));
}

// Lookup ignores case, but a write keeps the spelling already in the file: "ToolBarType=11", not
// "ToolbarType".
TEST_F(IniTest, ChiaviESezioniSenzaDistinzioneDiMaiuscole) {
    scrivi(file(), "[Options]\nToolBarType=10\n");
    EXPECT_EQ(LeggiIni(file(), QStringLiteral("OPTIONS"), QStringLiteral("toolbartype")), QStringLiteral("10"));
    ASSERT_TRUE(ScriviIni(file(), QStringLiteral("options"), QStringLiteral("ToolbarType"), QStringLiteral("11")));
    EXPECT_EQ(leggi(file()), "[Options]\nToolBarType=11\n");
    EXPECT_EQ(LeggiSezione(file(), QStringLiteral("Options")),
              (VociIni{{QStringLiteral("ToolBarType"), QStringLiteral("11")}}));

    // A key present twice is one key: the first is read, writing leaves one.
    scrivi(file(), "[A]\nk=1\nK=2\n[a]\nk=3\n");
    // [A] and [a] are one section and k/K one key. The first occurrence (1) is read, and the write
    // removes the later duplicates, leaving the empty heading [a].
    EXPECT_EQ(LeggiIni(file(), QStringLiteral("a"), QStringLiteral("K")), QStringLiteral("1"));
    EXPECT_EQ(ChiaviSezione(file(), QStringLiteral("A")), QStringList{QStringLiteral("k")});
    ASSERT_TRUE(ScriviIni(file(), QStringLiteral("A"), QStringLiteral("K"), QStringLiteral("9")));
    EXPECT_EQ(leggi(file()), "[A]\nk=9\n[a]\n");
}

// The file has a BOM, CRLF endings, comments, spaces around a key and its value, and a line
// without '='. All of it must survive untouched.
TEST_F(IniTest, OrdineCommentiEFineRigaConservati) {
    scrivi(file(),
           "\xEF\xBB\xBF; impostazioni\r\n"
           "[PERCORSI]\r\n"
           "  INSTALLAZIONE = /opt/bv/ \r\n"
           "# cartelle\r\n"
           "ARCHIVI=...\\Archivi\\\r\n"
           "\r\n"
           "[Options]\r\n"
           "AutoOpenWord=Y\r\n"
           "riga senza uguale\r\n");
    // Spaces around the value are trimmed on reading: " /opt/bv/ " reads as "/opt/bv/".
    EXPECT_EQ(LeggiIni(file(), QStringLiteral("PERCORSI"), QStringLiteral("INSTALLAZIONE")), QStringLiteral("/opt/bv/"));
    // A new key goes after the section's last key, before the blank line. A new section goes at
    // the end after a blank line, and both take CRLF like the rest.
    ASSERT_TRUE(ScriviIni(file(), QStringLiteral("PERCORSI"), QStringLiteral("LAVORI"), QStringLiteral("...\\Lavori\\")));
    ASSERT_TRUE(ScriviIni(file(), QStringLiteral("Options"), QStringLiteral("AutoOpenWord"), QStringLiteral("N")));
    ASSERT_TRUE(ScriviIni(file(), QStringLiteral("Recents"), QStringLiteral("Recent1"), QStringLiteral("/l/Casa.E01")));
    EXPECT_EQ(leggi(file()),
              "\xEF\xBB\xBF; impostazioni\r\n"
              "[PERCORSI]\r\n"
              "  INSTALLAZIONE = /opt/bv/ \r\n"
              "# cartelle\r\n"
              "ARCHIVI=...\\Archivi\\\r\n"
              "LAVORI=...\\Lavori\\\r\n"
              "\r\n"
              "[Options]\r\n"
              "AutoOpenWord=N\r\n"
              "riga senza uguale\r\n"
              "\r\n"
              "[Recents]\r\n"
              "Recent1=/l/Casa.E01\r\n");
    // The section name matches without case, and keys are listed in file order, the appended
    // LAVORI last.
    EXPECT_EQ(ChiaviSezione(file(), QStringLiteral("percorsi")),
              (QStringList{QStringLiteral("INSTALLAZIONE"), QStringLiteral("ARCHIVI"), QStringLiteral("LAVORI")}));
}

// Deleting works regardless of case. Deleting a key that is not there still reports success.
TEST_F(IniTest, EliminazioneDiChiaviESezioni) {
    scrivi(file(), "[E01]\nE01A1=/l/a.E01\nE01B2=\nE01C3=/l/c.E01\n[Altro]\nx=1\n");
    EXPECT_TRUE(EliminaChiave(file(), QStringLiteral("e01"), QStringLiteral("e01b2")));
    EXPECT_TRUE(EliminaChiave(file(), QStringLiteral("E01"), QStringLiteral("manca")));
    EXPECT_EQ(ChiaviSezione(file(), QStringLiteral("E01")), (QStringList{QStringLiteral("E01A1"), QStringLiteral("E01C3")}));
    // Deleting a section removes its heading and every key under it.
    EXPECT_TRUE(EliminaSezione(file(), QStringLiteral("E01")));
    EXPECT_EQ(leggi(file()), "[Altro]\nx=1\n");
    // Nothing to delete in a missing file: no file is made.
    EXPECT_TRUE(EliminaChiave(m_dir.path() + QStringLiteral("/nuovo.ini"), QStringLiteral("a"), QStringLiteral("b")));
    EXPECT_FALSE(QFile::exists(m_dir.path() + QStringLiteral("/nuovo.ini")));
}

// Names with a newline, '=' or brackets, an empty section and a blank key are each refused. The
// file must stay byte for byte as it was.
TEST_F(IniTest, NomiNonScrivibiliRifiutati) {
    scrivi(file(), "[S]\nk=1\n");
    EXPECT_FALSE(ScriviIni(file(), QStringLiteral("S"), QStringLiteral("a\nb"), QStringLiteral("x")));
    EXPECT_FALSE(ScriviIni(file(), QStringLiteral("S"), QStringLiteral("a=b"), QStringLiteral("x")));
    EXPECT_FALSE(ScriviIni(file(), QStringLiteral("S"), QStringLiteral("[T]"), QStringLiteral("x")));
    EXPECT_FALSE(ScriviIni(file(), QStringLiteral("S]\n[T"), QStringLiteral("k"), QStringLiteral("x")));
    EXPECT_FALSE(ScriviIni(file(), QString(), QStringLiteral("k"), QStringLiteral("x")));
    EXPECT_FALSE(ScriviIni(file(), QStringLiteral("S"), QStringLiteral(" "), QStringLiteral("x")));
    EXPECT_EQ(leggi(file()), "[S]\nk=1\n");
}

TEST_F(IniTest, NomeSenzaCartellaNellaCartellaImpostazioni) {
    // The settings folder ends with '/'. A bare name goes into it, an absolute path is kept, and
    // Windows backslashes become '/'.
    EXPECT_EQ(CartellaImpostazioni(), m_config + QLatin1Char('/'));
    EXPECT_EQ(PercorsoIni(QStringLiteral("Bv410.ini")), m_config + QStringLiteral("/Bv410.ini"));
    EXPECT_EQ(PercorsoIni(QStringLiteral("/x/E01.INI")), QStringLiteral("/x/E01.INI"));
    EXPECT_EQ(PercorsoIni(QStringLiteral("C:\\x\\E01.INI")), QStringLiteral("C:/x/E01.INI"));
    // A missing file gives the default; the write that follows succeeds even though SetUp never
    // created the folder.
    EXPECT_EQ(LeggiIni(QStringLiteral("Bv410.ini"), QStringLiteral("Options"), QStringLiteral("TreeType"),
                       QStringLiteral("1")),
              QStringLiteral("1"));
    ASSERT_TRUE(ScriviIni(QStringLiteral("Bv410.ini"), QStringLiteral("Options"), QStringLiteral("TreeType"),
                          QStringLiteral("0")));
    EXPECT_EQ(leggi(m_config + QStringLiteral("/Bv410.ini")), "[Options]\nTreeType=0\n");
}

TEST_F(IniTest, UnaScritturaFallitaLasciaIlFileComEra) {
    // The file is 10 + 15 + 2000 + 1 = 2026 bytes, so the 1024-byte limit below stops a rewrite
    // partway.
    const QByteArray originale = "[Options]\nAutoOpenWord=Y\n" + QByteArray(2000, ';') + "\n";
    scrivi(file(), originale);
    {
        rlimit prima {};
        ::getrlimit(RLIMIT_FSIZE, &prima);
        // With SIGXFSZ ignored, going past the limit makes the write fail with an error instead of
        // killing the test process.
        auto segnale = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = prima;
        limite.rlim_cur = 1024; // the new file cannot be written whole
        ::setrlimit(RLIMIT_FSIZE, &limite);
        EXPECT_FALSE(ScriviIni(file(), QStringLiteral("Options"), QStringLiteral("AutoOpenWord"), QStringLiteral("N")));
        ::setrlimit(RLIMIT_FSIZE, &prima);
        std::signal(SIGXFSZ, segnale);
    }
    EXPECT_EQ(leggi(file()), originale);
    // Hidden files are listed too, so any temporary file left beside prova.ini would show up.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("prova.ini")});

    // A settings "file" that cannot be read is not replaced.
    QDir().mkpath(m_dir.path() + QStringLiteral("/cartella.ini"));
    // A folder with a settings-file name cannot be read as a file, so the write is refused and the
    // folder stays.
    EXPECT_FALSE(ScriviIni(m_dir.path() + QStringLiteral("/cartella.ini"), QStringLiteral("a"), QStringLiteral("b"),
                           QStringLiteral("c")));
    EXPECT_TRUE(QFileInfo(m_dir.path() + QStringLiteral("/cartella.ini")).isDir());
}

TEST_F(IniTest, FileNonUtf8LettoComeWindows1252) {
    // The byte 0xE0 alone is not valid UTF-8, so the file is decoded as Windows-1252, where it is
    // 'à'.
    scrivi(file(), "[PERCORSI]\nLAVORI=C:\\Citt\xE0\\\n");
    EXPECT_EQ(LeggiIni(file(), QStringLiteral("PERCORSI"), QStringLiteral("LAVORI")), QStringLiteral("C:\\Città\\"));
}
