#include "shell/PrimoPiano.h"

#include "platform/ini/Ini.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileSystemWatcher>

namespace bv {

QString FilePrimoPiano(const QString& nomeProgramma) {
    return ini::CartellaImpostazioni() + nomeProgramma + QStringLiteral(".primopiano");
}

OsservatorePrimoPiano::OsservatorePrimoPiano(const QString& nomeProgramma, std::function<void()> richiesta)
    : m_file(FilePrimoPiano(nomeProgramma)), m_richiesta(std::move(richiesta)) {
    QDir().mkpath(ini::CartellaImpostazioni());
    QFile segnale(m_file);
    if (!segnale.exists() && segnale.open(QIODevice::WriteOnly)) segnale.close();
    m_osservatore = std::make_unique<QFileSystemWatcher>(QStringList{m_file});
    QObject::connect(m_osservatore.get(), &QFileSystemWatcher::fileChanged, m_osservatore.get(), [this](const QString&) {
        // A file written anew may be another file to the system: watched again.
        if (!m_osservatore->files().contains(m_file) && QFile::exists(m_file)) m_osservatore->addPath(m_file);
        if (m_richiesta) m_richiesta();
    });
}

OsservatorePrimoPiano::~OsservatorePrimoPiano() = default;

bool ChiediPrimoPiano(const QString& nomeProgramma) {
    QFile segnale(FilePrimoPiano(nomeProgramma));
    if (!segnale.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray riga = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toLatin1() + '\n';
    const bool scritto = segnale.write(riga) == riga.size();
    segnale.close();
    return scritto;
}

} // namespace bv
