// A file several programs open: who holds it (another program, a program that crashed), what
// it was when opened, and whether the user may write it.
#include "common/AltroProgramma.h"
#include "common/SolaLettura.h"
#include "platform/files/UsoCondiviso.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace bv;
using namespace bv::files;

namespace {

void Scrivi(const QString& file, const QByteArray& dati) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(dati);
}

QByteArray Leggi(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Root gives up, while the object lives, the capabilities that let it write what its mode
// does not let it write (as any other user is refused).
class SenzaScavalcare {
public:
    SenzaScavalcare() {
        if (::geteuid() != 0 || ::syscall(SYS_capget, &m_intestazione, m_prima) != 0) return;
        __user_cap_data_struct senza[2] = {m_prima[0], m_prima[1]};
        senza[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER));
        m_cambiate = ::syscall(SYS_capset, &m_intestazione, senza) == 0;
    }
    ~SenzaScavalcare() {
        if (m_cambiate) ::syscall(SYS_capset, &m_intestazione, m_prima);
    }
    SenzaScavalcare(const SenzaScavalcare&) = delete;
    SenzaScavalcare& operator=(const SenzaScavalcare&) = delete;
    bool Pronto() const { return ::geteuid() != 0 || m_cambiate; }

private:
    __user_cap_header_struct m_intestazione{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_prima[2]{};
    bool m_cambiate = false;
};

class UsoCondiviso : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        Scrivi(lavoro, "contenuto del lavoro");
    }
    QTemporaryDir m_dir;
    const QString lavoro = m_dir.filePath(QStringLiteral("Casa.E01"));
    const QString bloccoFile = m_dir.filePath(QStringLiteral(".Casa.E01.lock"));
};

} // namespace

// Two openings of one file: the second is told who holds it, as the lock file beside it says;
// once the first lets go, the lock file is gone and the second takes it.
TEST_F(UsoCondiviso, TheSecondOpeningIsToldWhoHoldsTheFile) {
    EXPECT_EQ(BloccoFile::FileDelBlocco(lavoro), bloccoFile);
    BloccoFile primo, secondo;
    const QDateTime prima = QDateTime::currentDateTimeUtc().addSecs(-1);
    ASSERT_EQ(primo.Prendi(lavoro, QStringLiteral("BV410")), BloccoFile::Esito::Preso);
    EXPECT_TRUE(QFile::exists(bloccoFile));
    ASSERT_EQ(secondo.Prendi(lavoro, QStringLiteral("BV410")), BloccoFile::Esito::Occupato);
    EXPECT_FALSE(secondo.Preso());
    const TitolareFile& chi = secondo.Titolare();
    EXPECT_TRUE(chi.Noto());
    EXPECT_FALSE(chi.utente.isEmpty());
    EXPECT_EQ(chi.computer, QSysInfo::machineHostName());
    EXPECT_EQ(chi.programma, QStringLiteral("BV410"));
    EXPECT_EQ(chi.processo, ::getpid());
    EXPECT_GE(chi.dal, prima.addSecs(-1));
    EXPECT_LE(chi.dal, QDateTime::currentDateTimeUtc().addSecs(1));
    const QString testo = DescriviTitolare(chi);
    EXPECT_TRUE(testo.startsWith(chi.utente + QStringLiteral(" sul computer ") + chi.computer + QStringLiteral(" (programma BV410, dalle ")))
        << testo.toStdString();
    // The file itself is never touched.
    EXPECT_EQ(Leggi(lavoro), "contenuto del lavoro");

    primo.Lascia();
    EXPECT_FALSE(QFile::exists(bloccoFile));
    EXPECT_EQ(secondo.Prendi(lavoro, QStringLiteral("BV470")), BloccoFile::Esito::Preso);
    EXPECT_TRUE(Leggi(bloccoFile).contains("programma=BV470"));
    secondo.Lascia();
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Casa.E01")});
}

// Another program in a process of its own holds the file; killed, as a crash ends it, its lock
// file stays behind but holds nothing: the next opening takes it over.
TEST_F(UsoCondiviso, ACrashedHoldersLockFileIsTakenOver) {
    test::AltroProgramma altro(QStringLiteral(BV_TIENI_FILE));
    ASSERT_EQ(altro.Apri(lavoro), 0);
    BloccoFile questo;
    ASSERT_EQ(questo.Prendi(lavoro, QStringLiteral("BV410")), BloccoFile::Esito::Occupato);
    EXPECT_EQ(questo.Titolare().processo, altro.Pid());
    altro.Uccidi();
    ASSERT_TRUE(QFile::exists(bloccoFile)); // what the crash left
    EXPECT_EQ(questo.Prendi(lavoro, QStringLiteral("BV410")), BloccoFile::Esito::Preso);
    EXPECT_TRUE(Leggi(bloccoFile).contains("processo=" + QByteArray::number(::getpid())));
    // Held here, the other program started again is refused.
    test::AltroProgramma ancora(QStringLiteral(BV_TIENI_FILE));
    EXPECT_EQ(ancora.Apri(lavoro), 1);
}

// A lock file this user may read but not write (another user's, left by a program that
// ended): it goes, and the file is taken; held by a living program, it is the holder's.
TEST_F(UsoCondiviso, AnotherUsersLockFileIsReadAndADeadOnesRemoved) {
    Scrivi(bloccoFile, "utente=anna\ncomputer=studio2\nprogramma=BV410\nprocesso=77\n");
    ASSERT_EQ(::chmod(QFile::encodeName(bloccoFile).constData(), 0444), 0);
    {
        SenzaScavalcare senza;
        ASSERT_TRUE(senza.Pronto());
        BloccoFile questo;
        EXPECT_EQ(questo.Prendi(lavoro, QStringLiteral("BV410")), BloccoFile::Esito::Preso);
        EXPECT_TRUE(Leggi(bloccoFile).contains("processo=" + QByteArray::number(::getpid())));
    }
    // Held by a living program, then made unwritable for this user: still the holder's.
    test::AltroProgramma altro(QStringLiteral(BV_TIENI_FILE));
    ASSERT_EQ(altro.Apri(lavoro), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(bloccoFile).constData(), 0444), 0);
    SenzaScavalcare senza;
    ASSERT_TRUE(senza.Pronto());
    BloccoFile questo;
    EXPECT_EQ(questo.Prendi(lavoro, QStringLiteral("BV410")), BloccoFile::Esito::Occupato);
    EXPECT_EQ(questo.Titolare().processo, altro.Pid());
}

// A folder nobody may write in has no lock: nothing is held, and nothing is made there.
TEST_F(UsoCondiviso, NoLockInAReadOnlyFolder) {
    test::CartellaSolaLettura sola(m_dir.path());
    ASSERT_TRUE(sola.pronto());
    BloccoFile questo;
    EXPECT_EQ(questo.Prendi(lavoro, QStringLiteral("BV410")), BloccoFile::Esito::NonDisponibile);
    EXPECT_FALSE(questo.Preso());
    EXPECT_FALSE(QFile::exists(bloccoFile));
    EXPECT_EQ(ScritturaFile(lavoro), StatoScrittura::CartellaSolaLettura);
}

// The fingerprint tells a file changed since from one only touched or copied back.
TEST_F(UsoCondiviso, TheFingerprintFindsAChangeAndNotATouch) {
    const ImprontaFile aperto = ImprontaFile::Di(lavoro);
    ASSERT_TRUE(aperto.esiste);
    EXPECT_EQ(aperto.dimensione, 20);
    // SHA-256 of "contenuto del lavoro", computed apart (sha256sum).
    EXPECT_EQ(aperto.sha256, "703ec1a2fcf1daabe291e5ab77421e8f043a059df3e0e4b6c7e433516c4e2046");
    EXPECT_TRUE(aperto.Uguale(lavoro));
    EXPECT_EQ(ImprontaFile::DaTesto(aperto.Testo()).Testo(), aperto.Testo());
    EXPECT_FALSE(ImprontaFile::DaTesto(QStringLiteral("12 x y")).esiste);

    // Written again with the same bytes, a second later: the same.
    const timespec dopo[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(aperto.modifica / 1000000000 + 5), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(lavoro).constData(), dopo, 0), 0);
    EXPECT_TRUE(aperto.Uguale(lavoro));
    // Another content of the same size: changed.
    Scrivi(lavoro, "contenuto dell'altro");
    EXPECT_FALSE(aperto.Uguale(lavoro));
    // Removed: changed; recorded missing and still missing: the same.
    QFile::remove(lavoro);
    EXPECT_FALSE(aperto.Uguale(lavoro));
    EXPECT_TRUE(ImprontaFile::Di(lavoro).Uguale(lavoro));
}

TEST_F(UsoCondiviso, AReadOnlyFileIsReadOnlyForEveryUser) {
    EXPECT_EQ(ScritturaFile(lavoro), StatoScrittura::Scrivibile);
    ASSERT_EQ(::chmod(QFile::encodeName(lavoro).constData(), 0444), 0);
    // Root too: the mark of the file is the user's will, not a permission.
    EXPECT_EQ(ScritturaFile(lavoro), StatoScrittura::FileSolaLettura);
    ASSERT_EQ(::chmod(QFile::encodeName(lavoro).constData(), 0644), 0);
    {
        test::SupportoSolaLettura supporto(m_dir.path());
        if (supporto.pronto()) {
            EXPECT_EQ(ScritturaFile(m_dir.filePath(QStringLiteral("qualsiasi.E01"))), StatoScrittura::SupportoSolaLettura);
        }
    }
}

// What a lock file says is another program's words: shown as plain text, control characters and
// markup brackets left out, each value at most 200 characters.
TEST_F(UsoCondiviso, TheHoldersWordsArePlainText) {
    Scrivi(bloccoFile, "utente=<b>anna</b>\x07\ncomputer=" + QByteArray(500, 'c') + "\nprogramma=BV410\nprocesso=12\n");
    const int fd = ::open(QFile::encodeName(bloccoFile).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    struct flock l {};
    l.l_type = F_WRLCK;
    l.l_whence = SEEK_SET;
    l.l_start = off_t(1) << 30;
    l.l_len = 1;
    ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &l), 0);
    BloccoFile questo;
    EXPECT_EQ(questo.Prendi(lavoro, QStringLiteral("BV410")), BloccoFile::Esito::Occupato);
    EXPECT_EQ(questo.Titolare().utente, QStringLiteral("banna/b"));
    EXPECT_EQ(questo.Titolare().computer, QString(200, QLatin1Char('c')));
    EXPECT_EQ(questo.Titolare().processo, 12);
    ::close(fd);
}
