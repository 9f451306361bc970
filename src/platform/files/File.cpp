#include "platform/files/File.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bv::files {

QString PercorsoNativo(const QString& percorso) {
    QString p = percorso;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

QString AggiungiBarra(const QString& percorso) {
    if (percorso.endsWith(QLatin1Char('/')) || percorso.endsWith(QLatin1Char('\\'))) return percorso;
    return percorso + QLatin1Char('/');
}

QString CartellaTemp() {
    QString cartella = qEnvironmentVariable("BV_TEMP_DIR");
    if (cartella.isEmpty()) {
        QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
        if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.cache/brenvalto");
        cartella = base + QStringLiteral("/tmp");
    }
    cartella = PercorsoNativo(cartella);
    QDir().mkpath(cartella);
    ::chmod(QFile::encodeName(cartella).constData(), S_IRWXU);
    return AggiungiBarra(cartella);
}

QString NomeTemporaneo(const QString& prefisso) {
    const QString cartella = CartellaTemp();
    for (int tentativo = 0; tentativo < 1000; ++tentativo) {
        const quint32 parte = QRandomGenerator::global()->generate() & 0xFFFFFu;
        const QString nome = cartella + prefisso + QString::number(parte, 16).toUpper() + QStringLiteral(".tmp");
        const int fd = ::open(QFile::encodeName(nome).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return nome;
        }
        if (errno != EEXIST) return {};
    }
    return {};
}

bool EsisteFile(const QString& percorso) {
    if (percorso.isEmpty()) return false;
    const QFileInfo info(PercorsoNativo(percorso));
    return info.exists() && !info.isDir();
}

} // namespace bv::files
