#include "platform/process/Processo.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <unistd.h>

#include <functional>

namespace bv::proc {

namespace {

// Base name without folder and ".exe", in lower case.
QString nomeNormalizzato(const QString& nome) {
    QString n = nome.trimmed();
    const qsizetype barra = std::max(n.lastIndexOf(QLatin1Char('/')), n.lastIndexOf(QLatin1Char('\\')));
    n = n.mid(barra + 1);
    if (n.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive)) n.chop(4);
    return n.toLower();
}

QByteArray leggiFile(const QString& percorso) {
    QFile f(percorso);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void serviEventi() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

} // namespace

qint64 AvviaProgramma(const QString& programma, const QStringList& argomenti, const QString& cartellaLavoro,
                      QString* errore) {
    QProcess processo;
    processo.setProgram(programma);
    processo.setArguments(argomenti);
    if (!cartellaLavoro.isEmpty()) processo.setWorkingDirectory(cartellaLavoro);
    processo.setStandardInputFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!processo.startDetached(&pid) || pid <= 0) {
        if (errore) *errore = processo.errorString();
        return 0;
    }
    return pid;
}

RisultatoAttesa AvviaEAttendi(const QString& programma, const QStringList& argomenti, const QString& cartellaLavoro,
                              double secondiMassimi) {
    RisultatoAttesa risultato;
    QProcess processo;
    processo.setProgram(programma);
    processo.setArguments(argomenti);
    if (!cartellaLavoro.isEmpty()) processo.setWorkingDirectory(cartellaLavoro);
    processo.setStandardInputFile(QProcess::nullDevice());
    processo.setProcessChannelMode(QProcess::ForwardedChannels);
    processo.start();
    if (!processo.waitForStarted(30000)) {
        risultato.errore = processo.errorString();
        return risultato;
    }
    QElapsedTimer tempo;
    tempo.start();
    while (processo.state() != QProcess::NotRunning) {
        if (processo.waitForFinished(50)) break;
        serviEventi();
        if (secondiMassimi > 0 && tempo.elapsed() >= static_cast<qint64>(secondiMassimi * 1000)) {
            processo.terminate();
            if (!processo.waitForFinished(2000)) {
                processo.kill();
                processo.waitForFinished(2000);
            }
            risultato.esito = EsitoAttesa::TempoScaduto;
            return risultato;
        }
    }
    risultato.esito = EsitoAttesa::Terminato;
    risultato.codiceUscita = processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
    return risultato;
}

namespace {

// True when trovato answers true for one of the other running processes, given the folder of
// the process under /proc; processes that have ended but are not yet collected are skipped.
bool CercaProcesso(const std::function<bool(const QString& base)>& trovato) {
    const QString io = QString::number(::getpid());
    const QStringList processi = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : processi) {
        bool numero = false;
        pid.toLongLong(&numero);
        if (!numero || pid == io) continue;
        const QString base = QStringLiteral("/proc/") + pid;
        if (!trovato(base)) continue;
        // State: the character after the command name in parentheses.
        const QByteArray stat = leggiFile(base + QStringLiteral("/stat"));
        const qsizetype chiusa = stat.lastIndexOf(')');
        if (chiusa < 0) continue; // ended meanwhile
        const char stato = chiusa + 2 < stat.size() ? stat[chiusa + 2] : '?';
        if (stato != 'Z' && stato != 'X') return true;
    }
    return false;
}

} // namespace

bool ProgrammaAttivo(const QString& nomeProcesso) {
    const QString cercato = nomeNormalizzato(nomeProcesso);
    if (cercato.isEmpty()) return false;
    return CercaProcesso([&cercato](const QString& base) {
        const QString comando = nomeNormalizzato(QString::fromLocal8Bit(leggiFile(base + QStringLiteral("/comm"))));
        if (comando == cercato) return true;
        const QByteArray riga = leggiFile(base + QStringLiteral("/cmdline"));
        const qsizetype fine = riga.indexOf('\0');
        const QString primo = nomeNormalizzato(QString::fromLocal8Bit(fine < 0 ? riga : riga.left(fine)));
        if (!primo.isEmpty() && primo == cercato) return true;
        // The system cuts the command name to 15 characters; without a readable command line
        // a longer name is recognised by that part.
        return riga.isEmpty() && comando.size() >= 15 && cercato.startsWith(comando);
    });
}

namespace {

// True when the process of that folder belongs to this user (its real user, from "Uid:").
bool processoMio(const QString& base) {
    const QByteArray stato = leggiFile(base + QStringLiteral("/status"));
    const qsizetype inizio = stato.indexOf("\nUid:");
    if (inizio < 0) return false;
    const qsizetype fine = stato.indexOf('\n', inizio + 1);
    const QList<QByteArray> campi = stato.mid(inizio + 5, fine < 0 ? -1 : fine - inizio - 5).simplified().split(' ');
    bool ok = false;
    const uint uid = campi.value(0).toUInt(&ok);
    return ok && uid == static_cast<uint>(::getuid());
}

} // namespace

bool EseguibileAttivo(const QString& percorso) {
    const QString cercato = QFileInfo(percorso).canonicalFilePath();
    if (cercato.isEmpty()) return false;
    return CercaProcesso([&cercato](const QString& base) {
        return processoMio(base) && QFile::symLinkTarget(base + QStringLiteral("/exe")) == cercato;
    });
}

bool EseguibileAttivoSu(const QString& percorso, const QString& primoArgomento) {
    const QString cercato = QFileInfo(percorso).canonicalFilePath();
    if (cercato.isEmpty() || primoArgomento.isEmpty()) return false;
    const QString file = QFileInfo(primoArgomento).canonicalFilePath();
    return CercaProcesso([&](const QString& base) {
        if (!processoMio(base) || QFile::symLinkTarget(base + QStringLiteral("/exe")) != cercato) return false;
        const QList<QByteArray> argomenti = leggiFile(base + QStringLiteral("/cmdline")).split('\0');
        if (argomenti.size() < 2) return false;
        const QString argomento = QFile::decodeName(argomenti[1]);
        if (argomento == primoArgomento) return true;
        // A relative argument is read from the process's own folder.
        const QString assoluto =
            QDir::isAbsolutePath(argomento) ? argomento : QFile::symLinkTarget(base + QStringLiteral("/cwd")) + QLatin1Char('/') + argomento;
        return !file.isEmpty() && QFileInfo(assoluto).canonicalFilePath() == file;
    });
}

void Attendi(double secondi) {
    const int millisecondi = secondi > 0 ? static_cast<int>(secondi * 1000) : 0;
    if (!QCoreApplication::instance()) {
        QThread::msleep(static_cast<unsigned long>(millisecondi));
        return;
    }
    QEventLoop ciclo;
    QTimer::singleShot(millisecondi, &ciclo, &QEventLoop::quit);
    ciclo.exec();
}

bool AttendiTermine(const QString& nomeProcesso, double secondiMassimi, double passo) {
    QElapsedTimer tempo;
    tempo.start();
    while (ProgrammaAttivo(nomeProcesso)) {
        if (secondiMassimi > 0 && tempo.elapsed() >= static_cast<qint64>(secondiMassimi * 1000)) return false;
        Attendi(passo);
    }
    return true;
}

} // namespace bv::proc
