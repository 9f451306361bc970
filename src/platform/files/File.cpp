#include "platform/files/File.h"

#include "platform/files/ScritturaSicura.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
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
        // One folder for the whole family of programs, whatever the running program's name:
        // the certification program finds there the working copy the building program made,
        // and the register of the copies. It is the folder the building program has always
        // used (its own cache folder).
        QString base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        if (base.isEmpty()) base = QDir::homePath() + QStringLiteral("/.cache");
        cartella = base + QStringLiteral("/Bv410/tmp");
    }
    cartella = PercorsoNativo(cartella);
    QDir().mkpath(cartella);
    ::chmod(QFile::encodeName(cartella).constData(), S_IRWXU);
    return AggiungiBarra(cartella);
}

namespace {
bool esisteQualcosa(const QString& percorso) {
    struct stat st {};
    return ::lstat(QFile::encodeName(percorso).constData(), &st) == 0;
}
} // namespace

QString NomeTemporaneo(const QString& prefisso) {
    const QString cartella = CartellaTemp();
    for (int tentativo = 0; tentativo < 1000; ++tentativo) {
        const quint32 parte = QRandomGenerator::global()->generate() & 0xFFFFFu;
        const QString base = cartella + prefisso + QString::number(parte, 16).toUpper();
        const QString nome = base + QStringLiteral(".tmp");
        const QByteArray nomeLocale = QFile::encodeName(nome);
        const int fd = ::open(nomeLocale.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            // The name without ".tmp" becomes the working folder: it must be free as well.
            if (!esisteQualcosa(base)) return nome;
            ::unlink(nomeLocale.constData());
            continue;
        }
        if (errno != EEXIST) return {};
    }
    return {};
}

void PossessoFile::Prendi(const QString& percorso) {
    Lascia();
    m_fd = ::open(QFile::encodeName(PercorsoNativo(percorso)).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (m_fd >= 0 && ::flock(m_fd, LOCK_SH | LOCK_NB) != 0) Lascia();
}

void PossessoFile::Lascia() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

bool BloccoEsclusivo::Prendi(const QString& percorso) {
    Lascia();
    const QByteArray nome = QFile::encodeName(PercorsoNativo(percorso));
    for (int tentativo = 0; tentativo < 10; ++tentativo) {
        // Opened for writing where it can be (a network file system locks only such files),
        // else for reading (a file the user may not write locks as well on a local disk).
        int fd = ::open(nome.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(nome.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) return false;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return false;
        }
        // The holder before may have removed the file between its opening here and the lock:
        // the lock counts only on the file that still bears the name.
        struct stat aperto {}, nominato {};
        if (::fstat(fd, &aperto) == 0 && ::stat(nome.constData(), &nominato) == 0 && aperto.st_dev == nominato.st_dev &&
            aperto.st_ino == nominato.st_ino) {
            m_fd = fd;
            m_percorso = nome;
            const QByteArray righe = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                                     QCoreApplication::applicationName().toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n';
            if (::ftruncate(fd, 0) == 0) ScriviTutto(fd, righe.constData(), righe.size());
            return true;
        }
        ::close(fd);
    }
    return false;
}

void BloccoEsclusivo::Lascia() {
    if (m_fd >= 0) {
        // Removed while still locked: whoever opens the name afterwards finds a new file.
        ::unlink(m_percorso.constData());
        ::close(m_fd);
    }
    m_fd = -1;
    m_percorso.clear();
}

int EliminaTemporaneiNonPosseduti(const QString& cartella, const QString& prefisso) {
    const QDir dir(PercorsoNativo(cartella));
    const QRegularExpression nome(QStringLiteral("^") + QRegularExpression::escape(prefisso) +
                                  QStringLiteral("[0-9A-Fa-f]+\\.tmp$"));
    int eliminati = 0;
    for (const QString& f : dir.entryList({prefisso + QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (!nome.match(f).hasMatch()) continue;
        const QByteArray percorso = QFile::encodeName(dir.filePath(f));
        const int fd = ::open(percorso.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        // A lock taken here means no running process holds the file: it is a leftover.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (::unlink(percorso.constData()) == 0) ++eliminati;
            if (::unlink((percorso + ".tmp").constData()) == 0) ++eliminati;
        }
        ::close(fd);
    }
    return eliminati;
}

bool NomeTemporaneo(QString& percorso, const QString& prefisso) {
    percorso = NomeTemporaneo(prefisso);
    return !percorso.isEmpty();
}

int PosUltimaBarra(const QString& percorso) {
    const qsizetype pos = std::max(percorso.lastIndexOf(QLatin1Char('/')), percorso.lastIndexOf(QLatin1Char('\\')));
    return static_cast<int>(pos + 1);
}

void DividiPercorso(const QString& percorso, QString& cartella, QString& nome, QString& estensione) {
    const int barra = PosUltimaBarra(percorso);
    cartella = percorso.left(barra);
    const QString file = percorso.mid(barra);
    const qsizetype punto = file.lastIndexOf(QLatin1Char('.'));
    if (punto > 0 && punto < file.size() - 1) {
        nome = file.left(punto);
        estensione = file.mid(punto + 1);
    } else {
        nome = file;
        estensione.clear();
    }
}

bool EsisteFile(const QString& percorso) {
    if (percorso.isEmpty()) return false;
    const QFileInfo info(PercorsoNativo(percorso));
    return info.exists() && !info.isDir();
}

bool EsisteCartella(const QString& percorso) {
    if (percorso.isEmpty()) return false;
    return QFileInfo(PercorsoNativo(percorso)).isDir();
}

bool EliminaFile(const QString& percorso) {
    if (percorso.isEmpty()) return false;
    const QByteArray locale = QFile::encodeName(PercorsoNativo(percorso));
    struct stat st {};
    if (::lstat(locale.constData(), &st) != 0) return errno == ENOENT;
    if (S_ISDIR(st.st_mode)) return false;
    return ::unlink(locale.constData()) == 0 || errno == ENOENT;
}

} // namespace bv::files
