#include "platform/files/UsoCondiviso.h"

#include "platform/files/File.h"
#include "platform/files/ScritturaSicura.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTimeZone>

#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace bv::files {

namespace {

// The byte locked: beyond anything the lock file holds.
constexpr off_t kByteBloccato = off_t(1) << 30;

// The lock on the byte, taken (F_WRLCK) or looked at (F_OFD_GETLK fills tipo).
struct flock intervallo(short tipo) {
    struct flock l {};
    l.l_type = tipo;
    l.l_whence = SEEK_SET;
    l.l_start = kByteBloccato;
    l.l_len = 1;
    l.l_pid = 0;
    return l;
}

QString utenteCorrente() {
    const uid_t uid = ::geteuid();
    struct passwd pw {};
    struct passwd* trovato = nullptr;
    char buffer[4096];
    if (::getpwuid_r(uid, &pw, buffer, sizeof buffer, &trovato) == 0 && trovato && trovato->pw_name)
        return QString::fromLocal8Bit(trovato->pw_name);
    const QString dallAmbiente = qEnvironmentVariable("USER");
    return dallAmbiente.isEmpty() ? QString::number(uid) : dallAmbiente;
}

TitolareFile leggiTitolare(int fd) {
    TitolareFile t;
    char dati[4096];
    const ssize_t n = ::pread(fd, dati, sizeof dati, 0);
    if (n <= 0) return t;
    for (const QByteArray& riga : QByteArray(dati, static_cast<qsizetype>(n)).split('\n')) {
        const qsizetype uguale = riga.indexOf('=');
        if (uguale <= 0) continue;
        const QByteArray chiave = riga.left(uguale);
        // Another program's words, shown in a message: plain characters only, and not many.
        QString valore = QString::fromUtf8(riga.mid(uguale + 1)).trimmed().left(200);
        valore.removeIf([](QChar c) { return c.category() == QChar::Other_Control || c == QLatin1Char('<') || c == QLatin1Char('>'); });
        if (chiave == "utente") t.utente = valore;
        else if (chiave == "computer") t.computer = valore;
        else if (chiave == "programma") t.programma = valore;
        else if (chiave == "processo") t.processo = valore.toLongLong();
        else if (chiave == "dal") t.dal = QDateTime::fromString(valore, Qt::ISODate);
    }
    return t;
}

QByteArray contenuto(const QString& programma) {
    return "utente=" + utenteCorrente().toUtf8() + "\ncomputer=" + QSysInfo::machineHostName().toUtf8() +
           "\nprogramma=" + programma.toUtf8() + "\nprocesso=" + QByteArray::number(::getpid()) +
           "\ndal=" + QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toUtf8() + "\n";
}

bool stessoFile(int fd, const QByteArray& nome) {
    struct stat aperto {}, nominato {};
    return ::fstat(fd, &aperto) == 0 && ::stat(nome.constData(), &nominato) == 0 && aperto.st_dev == nominato.st_dev &&
           aperto.st_ino == nominato.st_ino;
}

} // namespace

BloccoFile::BloccoFile(BloccoFile&& altro) noexcept
    : m_fd(altro.m_fd), m_file(std::move(altro.m_file)), m_blocco(std::move(altro.m_blocco)), m_titolare(std::move(altro.m_titolare)) {
    altro.m_fd = -1;
}

BloccoFile& BloccoFile::operator=(BloccoFile&& altro) noexcept {
    if (this != &altro) {
        Lascia();
        m_fd = altro.m_fd;
        m_file = std::move(altro.m_file);
        m_blocco = std::move(altro.m_blocco);
        m_titolare = std::move(altro.m_titolare);
        altro.m_fd = -1;
    }
    return *this;
}

QString BloccoFile::FileDelBlocco(const QString& file) {
    const QFileInfo f(PercorsoNativo(file));
    return f.absolutePath() + QStringLiteral("/.") + f.fileName() + QStringLiteral(".lock");
}

BloccoFile::Esito BloccoFile::Prendi(const QString& file, const QString& programma) {
    Lascia();
    m_titolare = {};
    const QByteArray nome = QFile::encodeName(FileDelBlocco(file));
    for (int tentativo = 0; tentativo < 10; ++tentativo) {
        int fd = ::open(nome.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EACCES) {
            // A lock file of another user, which this one may read but not write: held, or left
            // by a program that ended, which goes (the folder lets this user remove it).
            fd = ::open(nome.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0) return Esito::NonDisponibile;
            struct flock l = intervallo(F_WRLCK);
            const int esito = ::fcntl(fd, F_OFD_GETLK, &l);
            if (esito == 0 && l.l_type != F_UNLCK) {
                m_titolare = leggiTitolare(fd);
                ::close(fd);
                return Esito::Occupato;
            }
            ::close(fd);
            if (esito != 0 || ::unlink(nome.constData()) != 0) return Esito::NonDisponibile;
            continue;
        }
        if (fd < 0) return Esito::NonDisponibile; // a folder nobody may write in, a name taken by a folder...
        struct flock l = intervallo(F_WRLCK);
        if (::fcntl(fd, F_OFD_SETLK, &l) != 0) {
            const int codice = errno;
            if (codice == EAGAIN || codice == EACCES) {
                m_titolare = leggiTitolare(fd);
                ::close(fd);
                return Esito::Occupato;
            }
            ::close(fd);
            return Esito::NonDisponibile; // no byte-range locks on this file system
        }
        // The holder before may have removed the file between its opening here and the lock:
        // the lock counts only on the file that still bears the name.
        if (!stessoFile(fd, nome)) {
            ::close(fd);
            continue;
        }
        const QByteArray righe = contenuto(programma);
        if (::ftruncate(fd, 0) == 0) ScriviTutto(fd, righe.constData(), righe.size());
        m_fd = fd;
        m_blocco = nome;
        m_file = file;
        return Esito::Preso;
    }
    return Esito::NonDisponibile;
}

void BloccoFile::Lascia() {
    if (m_fd >= 0) {
        // Removed while still locked: whoever opens the name afterwards finds a new file.
        ::unlink(m_blocco.constData());
        ::close(m_fd);
    }
    m_fd = -1;
    m_blocco.clear();
    m_file.clear();
}

QString DescriviTitolare(const TitolareFile& t) {
    if (!t.Noto()) return QStringLiteral("un altro programma");
    QString testo = t.utente.isEmpty() ? QStringLiteral("un utente") : t.utente;
    if (!t.computer.isEmpty()) testo += QStringLiteral(" sul computer ") + t.computer;
    QStringList dettagli;
    if (!t.programma.isEmpty()) dettagli << QStringLiteral("programma ") + t.programma;
    if (t.dal.isValid()) {
        const QDateTime locale = t.dal.toLocalTime();
        dettagli << QStringLiteral("dalle ") + locale.toString(QStringLiteral("HH:mm")) + QStringLiteral(" del ") +
                        locale.toString(QStringLiteral("dd/MM/yyyy"));
    }
    if (!dettagli.isEmpty()) testo += QStringLiteral(" (") + dettagli.join(QStringLiteral(", ")) + QLatin1Char(')');
    return testo;
}

ImprontaFile ImprontaFile::Di(const QString& file) {
    ImprontaFile i;
    QFile f(PercorsoNativo(file));
    if (!f.open(QIODevice::ReadOnly)) return i;
    struct stat st {};
    if (::fstat(f.handle(), &st) != 0 || !S_ISREG(st.st_mode)) return i;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&f)) return i;
    i.esiste = true;
    i.dimensione = static_cast<qint64>(st.st_size);
    i.modifica = static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    i.sha256 = hash.result().toHex();
    return i;
}

QString ImprontaFile::Testo() const {
    if (!esiste) return {};
    return QString::number(dimensione) + QLatin1Char(' ') + QString::number(modifica) + QLatin1Char(' ') +
           QString::fromLatin1(sha256);
}

ImprontaFile ImprontaFile::DaTesto(const QString& testo) {
    ImprontaFile i;
    const QStringList parti = testo.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parti.size() != 3) return i;
    bool ok1 = false, ok2 = false;
    i.dimensione = parti[0].toLongLong(&ok1);
    i.modifica = parti[1].toLongLong(&ok2);
    i.sha256 = parti[2].toLatin1();
    i.esiste = ok1 && ok2 && i.sha256.size() == 64;
    if (!i.esiste) i = {};
    return i;
}

bool ImprontaFile::Uguale(const QString& file) const {
    struct stat st {};
    const bool presente = ::stat(QFile::encodeName(PercorsoNativo(file)).constData(), &st) == 0;
    if (!esiste) return !presente;
    if (!presente) return false;
    if (static_cast<qint64>(st.st_size) != dimensione) return false;
    if (static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec == modifica) return true;
    const ImprontaFile ora = Di(file);
    return ora.esiste && ora.sha256 == sha256;
}

QDateTime ImprontaFile::Modificato() const {
    return QDateTime::fromMSecsSinceEpoch(modifica / 1000000, QTimeZone::systemTimeZone());
}

StatoScrittura ScritturaFile(const QString& file) {
    const QByteArray nome = QFile::encodeName(PercorsoNativo(file));
    const QByteArray cartella = QFile::encodeName(QFileInfo(PercorsoNativo(file)).absolutePath());
    struct statvfs vfs {};
    if (::statvfs(cartella.constData(), &vfs) == 0 && (vfs.f_flag & ST_RDONLY)) return StatoScrittura::SupportoSolaLettura;
    struct stat st {};
    // A file nobody may write, whoever the user is (the read-only mark of a desktop), or that
    // this user may not write.
    if (::stat(nome.constData(), &st) == 0 &&
        ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::faccessat(AT_FDCWD, nome.constData(), W_OK, AT_EACCESS) != 0))
        return StatoScrittura::FileSolaLettura;
    if (::faccessat(AT_FDCWD, cartella.constData(), W_OK | X_OK, AT_EACCESS) != 0) return StatoScrittura::CartellaSolaLettura;
    return StatoScrittura::Scrivibile;
}

} // namespace bv::files
