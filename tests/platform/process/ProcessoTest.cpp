#include "platform/process/Processo.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <memory>

#include <unistd.h>

using namespace bv::proc;

namespace {

class ProcessoTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char nome[] = "test_platform_process";
        static char* argv[] = {nome, nullptr};
        if (!QCoreApplication::instance()) s_app = std::make_unique<QCoreApplication>(argc, argv);
    }
    static void TearDownTestSuite() { s_app.reset(); }
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // Waits (serving events) until the file holds the line "FINE", at most 10 s.
    QStringList righeQuandoPronte(const QString& percorso) {
        for (int i = 0; i < 200; ++i) {
            QFile f(percorso);
            if (f.open(QIODevice::ReadOnly)) {
                const QString testo = QString::fromUtf8(f.readAll());
                if (testo.endsWith(QStringLiteral("FINE\n"))) return testo.split(QLatin1Char('\n'));
            }
            Attendi(0.05);
        }
        return {};
    }

    // A private copy of sleep under a name no other process has.
    QString sleepConNomeProprio() {
        const QString nome = QStringLiteral("bvprova%1").arg(QRandomGenerator::global()->bounded(100000, 999999));
        const QString copia = m_dir.path() + QLatin1Char('/') + nome;
        if (!QFile::copy(QStringLiteral("/bin/sleep"), copia)) return {};
        QFile::setPermissions(copia, QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner);
        return copia;
    }

    static std::unique_ptr<QCoreApplication> s_app;
    QTemporaryDir m_dir;
};

std::unique_ptr<QCoreApplication> ProcessoTest::s_app;

const QStringList argomentiDifficili = {
    QStringLiteral("/tmp/E01 AB12.tmp|F"),
    QStringLiteral("con spazi  doppi"),
    QStringLiteral("a|b"),
    QStringLiteral("$(touch /tmp/bv-non-deve-esistere)"),
    QStringLiteral("'apici' \"virgolette\" `accenti` ; & > <"),
    QStringLiteral("città"),
    QString(),
};

} // namespace

TEST_F(ProcessoTest, GliArgomentiArrivanoIntatti) {
    // The child writes each argument it received on its own line, then "FINE".
    const QString uscita = m_dir.path() + QStringLiteral("/uscita.txt");
    QStringList argomenti = {QStringLiteral("-c"), QStringLiteral("printf '%s\\n' \"$@\" FINE > \"$0\""), uscita};
    argomenti += argomentiDifficili;
    const qint64 pid = AvviaProgramma(QStringLiteral("/bin/sh"), argomenti, m_dir.path());
    ASSERT_GT(pid, 0);
    QStringList righe = righeQuandoPronte(uscita);
    ASSERT_FALSE(righe.isEmpty());
    righe.removeLast(); // after the final line break
    righe.removeLast(); // FINE
    EXPECT_EQ(righe, argomentiDifficili);
    EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/bv-non-deve-esistere")));

    // Waiting for the end gives the same, and the exit code.
    const QString seconda = m_dir.path() + QStringLiteral("/seconda.txt");
    argomenti[2] = seconda;
    const RisultatoAttesa r = AvviaEAttendi(QStringLiteral("/bin/sh"), argomenti);
    EXPECT_EQ(r.esito, EsitoAttesa::Terminato);
    EXPECT_EQ(r.codiceUscita, 0);
    QFile f(seconda);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()), argomentiDifficili.join(QLatin1Char('\n')) + QStringLiteral("\nFINE\n"));
}

TEST_F(ProcessoTest, CartellaDiLavoroECodiceDiUscita) {
    const RisultatoAttesa r = AvviaEAttendi(QStringLiteral("/bin/sh"),
                                            {QStringLiteral("-c"), QStringLiteral("pwd > dove.txt; exit 3")}, m_dir.path());
    EXPECT_EQ(r.esito, EsitoAttesa::Terminato);
    EXPECT_EQ(r.codiceUscita, 3);
    QFile f(m_dir.path() + QStringLiteral("/dove.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLocal8Bit(f.readAll()).trimmed(), QFileInfo(m_dir.path()).canonicalFilePath());
}

TEST_F(ProcessoTest, ProgrammaMancanteNonAvviato) {
    QString errore;
    EXPECT_EQ(AvviaProgramma(m_dir.path() + QStringLiteral("/Bv420"), {}, {}, &errore), 0);
    EXPECT_FALSE(errore.isEmpty());
    const RisultatoAttesa r = AvviaEAttendi(m_dir.path() + QStringLiteral("/Bv480"), {m_dir.path()});
    EXPECT_EQ(r.esito, EsitoAttesa::NonAvviato);
}

TEST_F(ProcessoTest, ProgrammaAttivoTrovaSleepPerNome) {
    const qint64 pid = AvviaProgramma(QStringLiteral("sleep"), {QStringLiteral("30")});
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(ProgrammaAttivo(QStringLiteral("sleep")));
    EXPECT_TRUE(ProgrammaAttivo(QStringLiteral("SLEEP.exe")));
    EXPECT_TRUE(ProgrammaAttivo(QStringLiteral("C:\\Programmi\\Sleep.EXE")));
    ::kill(static_cast<pid_t>(pid), SIGTERM);

    // A name no other process has: found while it runs, not after it ended.
    const QString copia = sleepConNomeProprio();
    ASSERT_FALSE(copia.isEmpty());
    const QString nome = QFileInfo(copia).fileName();
    EXPECT_FALSE(ProgrammaAttivo(nome));
    const qint64 altro = AvviaProgramma(copia, {QStringLiteral("30")});
    ASSERT_GT(altro, 0);
    EXPECT_TRUE(ProgrammaAttivo(nome + QStringLiteral(".exe")));
    EXPECT_TRUE(ProgrammaAttivo(nome.toUpper()));
    EXPECT_FALSE(ProgrammaAttivo(nome.left(nome.size() - 1)));
    ::kill(static_cast<pid_t>(altro), SIGTERM);
    EXPECT_TRUE(AttendiTermine(nome, 10, 0.05));
    EXPECT_FALSE(ProgrammaAttivo(nome));
    EXPECT_FALSE(ProgrammaAttivo(QString()));
}

// The module guard looks at this user's processes only: the same executable run by another
// user (here "nobody", which needs root to start) does not count.
TEST_F(ProcessoTest, EseguibileAttivoSoloPerQuestoUtente) {
    const QString copia = sleepConNomeProprio();
    ASSERT_FALSE(copia.isEmpty());
    EXPECT_FALSE(EseguibileAttivo(copia));
    const qint64 mio = AvviaProgramma(copia, {QStringLiteral("30")});
    ASSERT_GT(mio, 0);
    EXPECT_TRUE(EseguibileAttivo(copia));
    ::kill(static_cast<pid_t>(mio), SIGTERM);
    ASSERT_TRUE(AttendiTermine(QFileInfo(copia).fileName(), 10, 0.05));
    EXPECT_FALSE(EseguibileAttivo(copia));

    const QString setpriv = QStringLiteral("/usr/bin/setpriv");
    if (::getuid() != 0 || !QFileInfo::exists(setpriv)) GTEST_SKIP() << "another user's process needs root and setpriv";
    // The other user must reach the copy: the folder and the file open to all.
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                            QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
    QFile::setPermissions(copia, QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner | QFile::ReadOther | QFile::ExeOther);
    const qint64 altrui = AvviaProgramma(setpriv, {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                                   QStringLiteral("--clear-groups"), copia, QStringLiteral("30")});
    ASSERT_GT(altrui, 0);
    bool partito = false;
    for (int i = 0; i < 200 && !partito; ++i) {
        partito = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(altrui)) == QFileInfo(copia).canonicalFilePath();
        if (!partito) Attendi(0.05);
    }
    EXPECT_TRUE(partito);
    EXPECT_FALSE(EseguibileAttivo(copia));
    ::kill(static_cast<pid_t>(altrui), SIGTERM);
    EXPECT_TRUE(AttendiTermine(QFileInfo(copia).fileName(), 10, 0.05));
}

TEST_F(ProcessoTest, TempoScadutoTerminaIlProgramma) {
    const QString copia = sleepConNomeProprio();
    ASSERT_FALSE(copia.isEmpty());
    const RisultatoAttesa r = AvviaEAttendi(copia, {QStringLiteral("30")}, {}, 0.3);
    EXPECT_EQ(r.esito, EsitoAttesa::TempoScaduto);
    EXPECT_FALSE(ProgrammaAttivo(QFileInfo(copia).fileName()));
}

TEST_F(ProcessoTest, LeAtteseServonoGliEventi) {
    bool scattato = false;
    QTimer::singleShot(50, [&] { scattato = true; });
    QElapsedTimer tempo;
    tempo.start();
    Attendi(0.3);
    EXPECT_TRUE(scattato);
    EXPECT_GE(tempo.elapsed(), 290);

    bool durante = false;
    QTimer::singleShot(50, [&] { durante = true; });
    const RisultatoAttesa r = AvviaEAttendi(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("sleep 0.4")});
    EXPECT_EQ(r.esito, EsitoAttesa::Terminato);
    EXPECT_TRUE(durante);
}
