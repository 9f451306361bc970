#pragma once
// The warnings Qt prints on the console while a test runs, gathered: a test that walks a path
// fails on those that name a fault of the program (an editor closed twice by its view, ...).
// The handler in place before keeps receiving every message.

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>
#include <utility>

namespace bv::test {

class AvvisiQt {
public:
    // Gathers the messages that contain testo, from now until the object ends.
    explicit AvvisiQt(QString testo) : m_testo(std::move(testo)) {
        QMutexLocker blocco(&Mutex());
        m_esterno = Attivo();
        Attivo() = this;
        m_prima = qInstallMessageHandler(&Gestore);
    }
    ~AvvisiQt() {
        QMutexLocker blocco(&Mutex());
        qInstallMessageHandler(m_prima);
        Attivo() = m_esterno;
    }
    AvvisiQt(const AvvisiQt&) = delete;
    AvvisiQt& operator=(const AvvisiQt&) = delete;

    QStringList Raccolti() const {
        QMutexLocker blocco(&Mutex());
        return m_raccolti;
    }
    // What the gatherer held gathered, one a line, once it is ended ("" when it held none).
    static QString Chiudi(std::unique_ptr<AvvisiQt>& avvisi) {
        const QString raccolti = avvisi ? avvisi->Raccolti().join(QLatin1Char('\n')) : QString();
        avvisi.reset();
        return raccolti;
    }

private:
    static QMutex& Mutex() {
        static QMutex m;
        return m;
    }
    static AvvisiQt*& Attivo() {
        static AvvisiQt* attivo = nullptr;
        return attivo;
    }
    static void Gestore(QtMsgType tipo, const QMessageLogContext& contesto, const QString& messaggio) {
        QtMessageHandler prima = nullptr;
        {
            QMutexLocker blocco(&Mutex());
            // Each gatherer in place takes it; the handler before the outermost prints it.
            for (AvvisiQt* a = Attivo(); a; a = a->m_esterno) {
                if (messaggio.contains(a->m_testo)) a->m_raccolti << messaggio;
                if (!a->m_esterno) prima = a->m_prima;
            }
        }
        if (prima) prima(tipo, contesto, messaggio);
        else qt_message_output(tipo, contesto, messaggio);
    }

    QString m_testo;
    QStringList m_raccolti;
    AvvisiQt* m_esterno = nullptr;
    QtMessageHandler m_prima = nullptr;
};

} // namespace bv::test
