#pragma once
// Another program on the same job file, in a process of its own: it marks the file open as the
// building program does (files::BloccoFile) and holds it until it ends, or is killed as a
// program that crashes, or lets it go as a program closing the job does. The helper executable is
// the tests' (files_tieni_file).

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <csignal>
#include <sys/types.h>

namespace bv::test {

class AltroProgramma {
public:
    explicit AltroProgramma(const QString& eseguibile, const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment())
        : m_eseguibile(eseguibile) {
        m_processo.setProcessEnvironment(ambiente);
    }
    ~AltroProgramma() { Uccidi(); }
    AltroProgramma(const AltroProgramma&) = delete;
    AltroProgramma& operator=(const AltroProgramma&) = delete;

    // Starts it on the file; what its lock became (0 taken, 1 held by another, 2 none
    // possible), or -1 when it did not start or say.
    int Apri(const QString& file, const QString& programma = QStringLiteral("BV410")) {
        m_processo.start(m_eseguibile, {file, programma});
        if (!m_processo.waitForStarted(10000) || !m_processo.waitForReadyRead(30000)) return -1;
        bool ok = false;
        const int esito = QString::fromUtf8(m_processo.readLine()).trimmed().toInt(&ok);
        return ok ? esito : -1;
    }
    qint64 Pid() const { return m_processo.processId(); }
    // Lets the file go and ends; false when it did not say so.
    bool Lascia() {
        m_processo.write("lascia\n");
        if (!m_processo.waitForReadyRead(30000)) return false;
        const bool lasciato = m_processo.readLine().trimmed() == "lasciato";
        m_processo.waitForFinished(30000);
        return lasciato;
    }
    // Ended at once, as a crash ends it: nothing of it runs any more.
    void Uccidi() {
        if (m_processo.state() == QProcess::NotRunning) return;
        ::kill(static_cast<pid_t>(m_processo.processId()), SIGKILL);
        m_processo.waitForFinished(30000);
    }

private:
    QString m_eseguibile;
    QProcess m_processo;
};

} // namespace bv::test
