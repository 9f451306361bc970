// The calculation program Bv310, started by the building program on the job's placeholder
// file with one function letter. The recalculation ("T") runs here, without a user interface:
// the program links no Qt Gui or Widgets, so no platform, fonts, styles or translations are
// loaded for it. The windows of the other letters, a recalculation not done that is to be told
// on screen and the messages about the command line are shown by the window program beside
// it, started with the same command line and waited for: the building program knows that the
// calculation program runs on a job by this process (its executable and its arguments) and
// waits on it, so it stays until the windows are closed, and the window program ends with it.
#include "app/Bv310/ProgrammaFinestre.h"
#include "app/SostitutoModulo.h"
#include "calc/Ricalcolo.h"
#include "shell/CartelleProgramma.h"

#include <QCoreApplication>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#endif

namespace {

// No screen to show a message box on: Qt's offscreen or minimal platform, or the modules'
// test registry (the window program's own rule, read before any platform is loaded).
bool SenzaSchermo() {
    const QString piattaforma = qEnvironmentVariable("QT_QPA_PLATFORM").section(QLatin1Char(':'), 0, 0);
    return piattaforma == QLatin1String("offscreen") || piattaforma == QLatin1String("minimal") ||
           qEnvironmentVariableIsSet("BV_MODULI_REGISTRO");
}

// Runs the window program with this program's command line (and, when not empty, the text of
// a recalculation not done to show) and returns its exit status once it has ended.
int EseguiFinestre(const QString& avviso) {
    QProcess finestre;
    finestre.setProgram(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                        QLatin1String(bv::calc::NomeProgrammaFinestre));
    finestre.setArguments(QCoreApplication::arguments().mid(1));
    finestre.setProcessChannelMode(QProcess::ForwardedChannels);
    finestre.setInputChannelMode(QProcess::ForwardedInputChannel);
    if (!avviso.isEmpty()) {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QLatin1String(bv::calc::VariabileAvvisoRicalcolo), avviso);
        finestre.setProcessEnvironment(ambiente);
    }
#ifdef Q_OS_LINUX
    // The windows end with this program, however it ends: the kernel sends them SIGTERM.
    const pid_t padre = getpid();
    finestre.setChildProcessModifier([padre] {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (getppid() != padre) _exit(1); // ended before the request was in place
    });
#endif
    finestre.start();
    if (!finestre.waitForStarted(-1)) {
        std::fprintf(stderr, "Bv310 - Programma di calcolo: impossibile avviare %s (%s)\n", qPrintable(finestre.program()),
                     qPrintable(finestre.errorString()));
        return 2;
    }
    finestre.waitForFinished(-1);
    // A window program ended by a signal: this program's status is a failure too.
    return finestre.exitStatus() == QProcess::NormalExit ? finestre.exitCode() : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    namespace s = bv::sostituto;
    const QCoreApplication app(argc, argv);
    s::Registra(QStringLiteral("Bv310"));
    s::RigaComando riga;
    QString errore;
    if (!s::LeggiRigaComando(riga, errore) || riga.parametro != QLatin1String("T")) return EseguiFinestre(QString());
    // Numbers in the reasons told as in Italy.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    s::AttendiSeRichiesto();
    QString avviso;
    const int esito = bv::calc::Ricalcola(riga.cartella, bv::calc::PercorsoLibreria(bv::CartelleBv410()), avviso);
    // A recalculation not done is told in a message box when somebody is at the screen.
    if (avviso.isEmpty() || SenzaSchermo()) return esito;
    EseguiFinestre(avviso);
    return esito;
}
