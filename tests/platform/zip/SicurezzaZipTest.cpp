// Hostile job files: archives that inflate beyond the limit, names with control bytes, and
// what killed writers leave beside a job file.
#include "platform/files/ScritturaSicura.h"
#include "platform/zip/Zip.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <zip.h>

using namespace bv;
using namespace bv::zip;

namespace {

QStringList contenuto(const QString& cartella) {
    return QDir(cartella).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// An archive with one deflated entry per (name, content), names stored as given.
QByteArray archivio(const QString& percorso, const std::vector<std::pair<QByteArray, QByteArray>>& voci) {
    int errore = 0;
    zip_t* z = zip_open(QFile::encodeName(percorso).constData(), ZIP_CREATE | ZIP_TRUNCATE, &errore);
    if (!z) return {};
    for (const auto& [nome, dati] : voci) {
        zip_source_t* s = zip_source_buffer(z, dati.constData(), static_cast<zip_uint64_t>(dati.size()), 0);
        const zip_int64_t i = zip_file_add(z, nome.constData(), s, ZIP_FL_ENC_GUESS);
        if (i < 0) return {};
        zip_set_file_compression(z, static_cast<zip_uint64_t>(i), ZIP_CM_DEFLATE, 9);
    }
    if (zip_close(z) != 0) return {};
    QFile f(percorso);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

void scriviLe32(QByteArray& b, qsizetype pos, quint32 v) {
    for (int k = 0; k < 4; ++k) b[pos + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
}

class SicurezzaZip : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString percorso(const QString& relativo) const { return m_dir.path() + QLatin1Char('/') + relativo; }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(SicurezzaZip, UnArchivioCheDichiaraPiuDelLimiteNonScriveNulla) {
    // 64 KB of zeros (a few hundred bytes deflated) whose headers declare 3 GiB: the size a
    // small job file claims is believed before anything is inflated.
    QByteArray b = archivio(percorso("bomba.E01"), {{"Bv410.mdb", QByteArray(65536, '\0')}});
    ASSERT_FALSE(b.isEmpty());
    const quint32 tre = 3u << 30;
    const qsizetype locale = b.indexOf(QByteArray("PK\x03\x04", 4));
    const qsizetype centrale = b.indexOf(QByteArray("PK\x01\x02", 4));
    ASSERT_GE(locale, 0);
    ASSERT_GT(centrale, 0);
    scriviLe32(b, locale + 22, tre);
    scriviLe32(b, centrale + 24, tre);
    QFile f(percorso("bomba.E01"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(b);
    f.close();

    EXPECT_EQ(Decomprimi(percorso("bomba.E01"), percorso("copia")), ArchivioTroppoGrande);
    EXPECT_FALSE(QDir(percorso("copia")).exists());
    EXPECT_EQ(DescrizioneErroreZip(ArchivioTroppoGrande),
              "Il lavoro è troppo grande: decompresso supererebbe il limite di 512 MB");
}

TEST_F(SicurezzaZip, IlLimiteValePerOgniVoceEPerLaSomma) {
    // Three entries of 40,000 bytes: 120,000 together.
    const QByteArray dati(40000, 'a');
    ASSERT_FALSE(archivio(percorso("tre.E01"), {{"a", dati}, {"b", dati}, {"c", dati}}).isEmpty());
    struct Caso {
        qint64 limite;
        int atteso;
    };
    for (const Caso& c : {Caso{119999, ArchivioTroppoGrande}, Caso{39999, ArchivioTroppoGrande}, Caso{120000, 0}}) {
        SCOPED_TRACE(c.limite);
        QDir(percorso("copia")).removeRecursively();
        EXPECT_EQ(Decomprimi(percorso("tre.E01"), percorso("copia"), c.limite), c.atteso);
        EXPECT_EQ(contenuto(percorso("copia")).size(), c.atteso == 0 ? 3 : 0);
    }
}

TEST_F(SicurezzaZip, PiuDatiDiQuantiDichiaratiSonoRifiutatiMentreSiDecomprime) {
    // The headers declare 1,000 bytes; the deflated data hold 200,000.
    QByteArray b = archivio(percorso("bugia.E01"), {{"Bv410.mdb", QByteArray(200000, 'x')}});
    const qsizetype locale = b.indexOf(QByteArray("PK\x03\x04", 4));
    const qsizetype centrale = b.indexOf(QByteArray("PK\x01\x02", 4));
    scriviLe32(b, locale + 22, 1000);
    scriviLe32(b, centrale + 24, 1000);
    QFile f(percorso("bugia.E01"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(b);
    f.close();
    const int esito = Decomprimi(percorso("bugia.E01"), percorso("copia"));
    EXPECT_TRUE(esito == ArchivioTroppoGrande || esito == ArchivioDanneggiato) << esito;
    EXPECT_FALSE(QDir(percorso("copia")).exists());
}

TEST_F(SicurezzaZip, CaratteriDiControlloNeiNomiSiVedonoNeiByteGrezzi) {
    // Not UTF-8 (the byte 0xE9), so the name would be read as code page 437, where the
    // control bytes become symbols.
    const std::vector<QByteArray> nomi = {QByteArray("caf\xE9\x01.txt"), QByteArray("a\x1B[2J\xE9"),
                                          QByteArray("x\x7F\xE9"), QByteArray("riga\n\xE9.txt")};
    for (const QByteArray& nome : nomi) {
        SCOPED_TRACE(nome.toHex().toStdString());
        ASSERT_FALSE(archivio(percorso("nomi.E01"), {{nome, "dati"}}).isEmpty());
        QDir(percorso("copia")).removeRecursively();
        EXPECT_EQ(Decomprimi(percorso("nomi.E01"), percorso("copia")), VoceNonSicura);
        EXPECT_FALSE(QDir(percorso("copia")).exists());
    }
    // A name in code page 437 without control bytes is fine.
    ASSERT_FALSE(archivio(percorso("nomi.E01"), {{QByteArray("caf\x82.txt"), "dati"}}).isEmpty());
    QDir(percorso("copia")).removeRecursively();
    EXPECT_EQ(Decomprimi(percorso("nomi.E01"), percorso("copia")), 0);
    EXPECT_EQ(contenuto(percorso("copia")), QStringList{QString::fromUtf8("café.txt")});
}

TEST_F(SicurezzaZip, IlSalvataggioTogliGliAvanziDiSalvataggiInterrottiDelloStessoLavoro) {
    ASSERT_TRUE(QDir().mkpath(percorso("lavoro")) && QDir().mkpath(percorso("Lavori")));
    QFile(percorso("lavoro/Bv410.mdb")).open(QIODevice::WriteOnly);
    const QStringList avanzi = {".Casa.E01.~1f3a.part", ".Casa.E01.~77.part"};
    const QStringList altri = {".Villa.E01.~1f3a.part", "Casa.E01.bak", ".Casa.E01.~5eed.part"};
    for (const QString& n : avanzi + altri) QFile(percorso("Lavori/" + n)).open(QIODevice::WriteOnly);
    // One is still being written by a living process (it holds the lock).
    const int vivo = ::open(QFile::encodeName(percorso("Lavori/.Casa.E01.~5eed.part")).constData(), O_RDONLY);
    ASSERT_GE(vivo, 0);
    ASSERT_EQ(::flock(vivo, LOCK_EX), 0);

    ASSERT_EQ(Comprimi(percorso("lavoro"), percorso("Lavori/Casa.E01")), 0);
    EXPECT_EQ(contenuto(percorso("Lavori")),
              (QStringList{".Casa.E01.~5eed.part", ".Villa.E01.~1f3a.part", "Casa.E01", "Casa.E01.bak"}));
    ::close(vivo);
}

TEST_F(SicurezzaZip, PuliziaDellaCartellaPrivataAllAvvio) {
    const QString p = percorso("privata");
    ASSERT_TRUE(QDir().mkpath(p + "/E01ab12"));
    // What an archiver killed while packing into the placeholder leaves: its temporary file and
    // libzip's own beside it.
    const QStringList orfani = {".E01ab12.tmp.~5e1.part", ".E01ab12.tmp.~5e1.part.Xq3Zk9"};
    const QStringList restano = {"E01ab12.tmp", "E01.INI", ".E07zz.tmp.~1.part", "E01cd.part"};
    for (const QString& n : orfani + restano) QFile(p + "/" + n).open(QIODevice::WriteOnly);
    EXPECT_EQ(files::EliminaParzialiOrfani(p, "E01"), 2);
    EXPECT_EQ(contenuto(p), (QStringList{".E07zz.tmp.~1.part", "E01.INI", "E01ab12", "E01ab12.tmp", "E01cd.part"}));
}
