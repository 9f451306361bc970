// A file several programs open: who holds it (another program, a program that crashed), what
// it was when opened, and whether the user may write it.
#include "common/AltroProgramma.h"
#include "common/BlocchiFinti.h"
#include "common/SolaLettura.h"
#include "platform/files/UsoCondiviso.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QSysInfo>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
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
        test::SenzaScavalcare senza;
        ASSERT_TRUE(senza.Pronto());
        BloccoFile questo;
        EXPECT_EQ(questo.Prendi(lavoro, QStringLiteral("BV410")), BloccoFile::Esito::Preso);
        EXPECT_TRUE(Leggi(bloccoFile).contains("processo=" + QByteArray::number(::getpid())));
    }
    // Held by a living program, then made unwritable for this user: still the holder's.
    test::AltroProgramma altro(QStringLiteral(BV_TIENI_FILE));
    ASSERT_EQ(altro.Apri(lavoro), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(bloccoFile).constData(), 0444), 0);
    test::SenzaScavalcare senza;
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

namespace {

// The process acts as another user while the object lives (root only: its real user stays,
// so it can come back).
class ComeUtente {
public:
    explicit ComeUtente(uid_t uid) : m_cambiato(::geteuid() == 0 && ::setegid(uid) == 0 && ::seteuid(uid) == 0) {}
    ~ComeUtente() {
        if (m_cambiato) {
            [[maybe_unused]] const int u = ::seteuid(0);
            [[maybe_unused]] const int g = ::setegid(0);
        }
    }
    ComeUtente(const ComeUtente&) = delete;
    ComeUtente& operator=(const ComeUtente&) = delete;
    bool Pronto() const { return m_cambiato; }

private:
    bool m_cambiato;
};

constexpr uid_t kUtente = 1000;
constexpr uid_t kAltroUtente = 65534;

// A folder shared by the users of a computer as /tmp is (mode 1777: each user may remove only
// their own files), with a job file of another user.
class CartellaCondivisa : public testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "acting as other users needs root";
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_EQ(::chmod(QFile::encodeName(m_dir.path()).constData(), 01777), 0);
        Scrivi(lavoro, "contenuto del lavoro");
        ASSERT_EQ(::chown(QFile::encodeName(lavoro).constData(), kAltroUtente, kAltroUtente), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(lavoro).constData(), 0666), 0);
    }
    // A file of the other user, as its program left it.
    void DellAltroUtente(const QString& file, const QByteArray& dati) {
        Scrivi(file, dati);
        ASSERT_EQ(::chown(QFile::encodeName(file).constData(), kAltroUtente, kAltroUtente), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0644), 0);
    }
    QStringList Contenuto() const { return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    QTemporaryDir m_dir{QStringLiteral("/tmp/bv-condivisa-XXXXXX")};
    const QString lavoro = m_dir.filePath(QStringLiteral("Casa.E01"));
    const QString bloccoFile = m_dir.filePath(QStringLiteral(".Casa.E01.lock"));
    const QString segno = m_dir.filePath(QStringLiteral(".Casa.E01.salva"));
};

} // namespace

// The lock file of another user's program that ended, in a shared folder where this user may not
// remove it: the lock is made on the next name, and the holder is still named to the others. The
// job file of that user, which a save could not replace there, is said to be so. The other user
// back finds the file held; once it is free, takes the first name again and removes it.
TEST_F(CartellaCondivisa, AStaleLockOfAnotherUserIsPassedOverAndNothingIsLeft) {
    DellAltroUtente(bloccoFile, "utente=anna\ncomputer=studio2\nprogramma=BV410\nprocesso=77\n");
    BloccoFile questo;
    {
        ComeUtente io(kUtente);
        ASSERT_TRUE(io.Pronto());
        EXPECT_EQ(ScritturaFile(lavoro), StatoScrittura::FileDiAltroUtente);
        ASSERT_EQ(questo.Prendi(lavoro, QStringLiteral("BV410")), BloccoFile::Esito::Preso);
        EXPECT_TRUE(Leggi(bloccoFile + ".1").contains("processo=" + QByteArray::number(::getpid())));
        BloccoFile secondo;
        ASSERT_EQ(secondo.Prendi(lavoro, QStringLiteral("BV470")), BloccoFile::Esito::Occupato);
        EXPECT_EQ(secondo.Titolare().processo, ::getpid());
        EXPECT_EQ(secondo.Titolare().programma, QStringLiteral("BV410"));
    }
    {
        // Its owner, while this user holds the file.
        ComeUtente anna(kAltroUtente);
        ASSERT_TRUE(anna.Pronto());
        EXPECT_EQ(ScritturaFile(lavoro), StatoScrittura::Scrivibile);
        BloccoFile suo;
        EXPECT_EQ(suo.Prendi(lavoro, QStringLiteral("BV410")), BloccoFile::Esito::Occupato);
        EXPECT_EQ(suo.Titolare().processo, ::getpid());
    }
    {
        ComeUtente io(kUtente);
        ASSERT_TRUE(io.Pronto());
        questo.Lascia();
    }
    EXPECT_EQ(Contenuto(), (QStringList{QStringLiteral(".Casa.E01.lock"), QStringLiteral("Casa.E01")}));
    {
        ComeUtente anna(kAltroUtente);
        ASSERT_TRUE(anna.Pronto());
        BloccoFile suo;
        ASSERT_EQ(suo.Prendi(lavoro, QStringLiteral("BV410")), BloccoFile::Esito::Preso);
        EXPECT_TRUE(Leggi(bloccoFile).contains("processo=" + QByteArray::number(::getpid())));
        suo.Lascia();
    }
    EXPECT_EQ(Contenuto(), QStringList{QStringLiteral("Casa.E01")});
}

// Where locks are refused (a share without its lock service) nothing is held and no lock file is
// made; where they do not exclude (two mounts of one share), each program's lock file is removed
// only by the program it names: whichever closes first, none is left and none is taken from the
// other while it is open.
TEST_F(UsoCondiviso, NoLockFileIsLeftWhereLocksFailOrDoNotMeet) {
    {
        test::AltroProgramma altro(QStringLiteral(BV_TIENI_FILE),
                                   test::AmbienteBlocchiFinti(QStringLiteral(BV_BLOCCHI_FINTI), QStringLiteral("rifiutati"), m_dir.path()));
        ASSERT_EQ(altro.Apri(lavoro), 2);
        EXPECT_FALSE(QFile::exists(bloccoFile));
        EXPECT_TRUE(altro.Lascia());
    }
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Casa.E01")});
    for (const bool primoChiude : {true, false}) {
        SCOPED_TRACE(primoChiude ? "the first closes first" : "the second closes first");
        const QProcessEnvironment separati =
            test::AmbienteBlocchiFinti(QStringLiteral(BV_BLOCCHI_FINTI), QStringLiteral("separati"), m_dir.path());
        test::AltroProgramma primo(QStringLiteral(BV_TIENI_FILE), separati), secondo(QStringLiteral(BV_TIENI_FILE), separati);
        ASSERT_EQ(primo.Apri(lavoro), 0);
        ASSERT_EQ(secondo.Apri(lavoro), 0);
        EXPECT_TRUE(Leggi(bloccoFile).contains("processo=" + QByteArray::number(secondo.Pid())));
        test::AltroProgramma& prima = primoChiude ? primo : secondo;
        test::AltroProgramma& poi = primoChiude ? secondo : primo;
        EXPECT_TRUE(prima.Lascia());
        if (primoChiude) {
            EXPECT_TRUE(QFile::exists(bloccoFile)) << "the second program's lock file went with the first";
        }
        EXPECT_TRUE(poi.Lascia());
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Casa.E01")});
    }
}

// The save's mark: made and removed; one left by a program that ended (its process gone on this
// computer, or older than the bound) taken over at once; one held by a save at work waited for.
TEST_F(UsoCondiviso, TheSaveMarkIsTakenOverFromAnEndedProgramAndWaitedForOtherwise) {
    const QString segno = SegnoSalvataggio::FileDelSegno(lavoro);
    EXPECT_EQ(segno, m_dir.filePath(QStringLiteral(".Casa.E01.salva")));
    qint64 morto = 0;
    {
        QTemporaryDir altrove;
        test::AltroProgramma altro(QStringLiteral(BV_TIENI_FILE));
        ASSERT_EQ(altro.Apri(altrove.filePath(QStringLiteral("altro"))), 0);
        morto = altro.Pid();
    } // killed: its process is gone
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    struct Caso {
        const char* nome;
        QByteArray contenuto;
        qint64 etaSecondi;
    };
    const Caso casi[] = {
        {"no mark", {}, 0},
        {"a process gone on this computer", "computer=" + host + "\nprocesso=" + QByteArray::number(morto) + "\n", 0},
        {"another computer's, held beyond the bound", "computer=studio2\nprocesso=" + QByteArray::number(::getpid()) + "\n",
         SegnoSalvataggio::DurataMassimaMs / 1000 + 5},
        {"nothing readable, beyond the bound", {}, SegnoSalvataggio::DurataMassimaMs / 1000 + 5},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QFile::remove(segno);
        if (!c.contenuto.isEmpty() || c.etaSecondi > 0) {
            Scrivi(segno, c.contenuto);
            const timespec tempi[2] = {{0, UTIME_OMIT}, {QDateTime::currentSecsSinceEpoch() - c.etaSecondi, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(segno).constData(), tempi, 0), 0);
        }
        QElapsedTimer orologio;
        orologio.start();
        SegnoSalvataggio s;
        ASSERT_TRUE(s.Prendi(lavoro, QStringLiteral("BV410")));
        EXPECT_LT(orologio.elapsed(), SegnoSalvataggio::DurataMassimaMs / 2);
        EXPECT_TRUE(Leggi(segno).contains("processo=" + QByteArray::number(::getpid())));
        s.Lascia();
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Casa.E01")});
    }
    // Held by a save at work (this process, alive): the second waits until it is let go.
    SegnoSalvataggio primo;
    ASSERT_TRUE(primo.Prendi(lavoro, QStringLiteral("BV410")));
    std::atomic<bool> lasciato{false};
    std::atomic<bool> presoDopo{false};
    std::thread secondo([&] {
        SegnoSalvataggio s;
        const bool preso = s.Prendi(lavoro, QStringLiteral("BV470"));
        presoDopo = preso && lasciato.load();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // the second at its wait, most often
    lasciato = true;
    primo.Lascia();
    secondo.join();
    EXPECT_TRUE(presoDopo);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Casa.E01")});
}

// In a shared folder, another user's mark left by a program that ended cannot be removed: the
// next name is taken, and removed after.
TEST_F(CartellaCondivisa, AStaleMarkOfAnotherUserIsPassedOver) {
    DellAltroUtente(segno, "utente=anna\ncomputer=studio2\nprocesso=77\n");
    const timespec tempi[2] = {{0, UTIME_OMIT}, {QDateTime::currentSecsSinceEpoch() - 3600, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(segno).constData(), tempi, 0), 0);
    ComeUtente io(kUtente);
    ASSERT_TRUE(io.Pronto());
    SegnoSalvataggio s;
    ASSERT_TRUE(s.Prendi(lavoro, QStringLiteral("BV410")));
    EXPECT_TRUE(Leggi(segno + ".1").contains("processo=" + QByteArray::number(::getpid())));
    s.Lascia();
    EXPECT_EQ(Contenuto(), (QStringList{QStringLiteral(".Casa.E01.salva"), QStringLiteral("Casa.E01")}));
}
