#include "platform/files/UsoCondiviso.h"

#include "platform/files/File.h"
#include "platform/files/ScritturaSicura.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTimeZone>

#include <array>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <linux/capability.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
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

// The lines of a lock file or a mark: who holds it, and the key of that holding.
TitolareFile leggiTitolare(int fd, QByteArray* chiave = nullptr) {
    TitolareFile t;
    char dati[4096];
    const ssize_t n = ::pread(fd, dati, sizeof dati, 0);
    if (n <= 0) return t;
    for (const QByteArray& riga : QByteArray(dati, static_cast<qsizetype>(n)).split('\n')) {
        const qsizetype uguale = riga.indexOf('=');
        if (uguale <= 0) continue;
        const QByteArray chiaveRiga = riga.left(uguale);
        if (chiaveRiga == "chiave") {
            if (chiave) *chiave = riga.mid(uguale + 1).trimmed();
            continue;
        }
        // Another program's words, shown in a message: plain characters only, and not many.
        QString valore = QString::fromUtf8(riga.mid(uguale + 1)).trimmed().left(200);
        valore.removeIf([](QChar c) { return c.category() == QChar::Other_Control || c == QLatin1Char('<') || c == QLatin1Char('>'); });
        if (chiaveRiga == "utente") t.utente = valore;
        else if (chiaveRiga == "computer") t.computer = valore;
        else if (chiaveRiga == "programma") t.programma = valore;
        else if (chiaveRiga == "processo") t.processo = valore.toLongLong();
        else if (chiaveRiga == "dal") t.dal = QDateTime::fromString(valore, Qt::ISODate);
    }
    return t;
}

// A key no other holding has: the process, the time and random bytes.
QByteArray nuovaChiave() {
    QByteArray casuale(8, '\0');
    QFile f(QStringLiteral("/dev/urandom"));
    if (f.open(QIODevice::ReadOnly)) casuale = f.read(8);
    return QByteArray::number(::getpid()) + '-' + QByteArray::number(QDateTime::currentMSecsSinceEpoch()) + '-' +
           casuale.toHex();
}

QByteArray contenuto(const QString& programma, const QByteArray& chiave) {
    return "utente=" + utenteCorrente().toUtf8() + "\ncomputer=" + QSysInfo::machineHostName().toUtf8() +
           "\nprogramma=" + programma.toUtf8() + "\nprocesso=" + QByteArray::number(::getpid()) +
           "\ndal=" + QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toUtf8() + "\nchiave=" + chiave + "\n";
}

bool stessoFile(int fd, const QByteArray& nome) {
    struct stat aperto {}, nominato {};
    return ::fstat(fd, &aperto) == 0 && ::stat(nome.constData(), &nominato) == 0 && aperto.st_dev == nominato.st_dev &&
           aperto.st_ino == nominato.st_ino;
}

// The names a lock file or a mark may take: its own, then ".1" to ".3" after it. A later name
// is used only while every name before it is taken by a file that a program which ended left
// and this user may not remove (another user's, in a folder that lets each user remove only
// their own files).
constexpr int kNomi = 4;
QByteArray nomeNumero(const QByteArray& nome, int k) { return k == 0 ? nome : nome + '.' + QByteArray::number(k); }

// A file the user may not remove: another user's in a folder with the sticky mode.
bool rimozioneNegata(int codice) { return codice == EPERM || codice == EACCES; }

// The lock held on another of the names, and its holder.
bool bloccoAltrove(const QByteArray& base, int tranne, TitolareFile& titolare) {
    for (int k = 0; k < kNomi; ++k) {
        if (k == tranne) continue;
        const int fd = ::open(nomeNumero(base, k).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        struct flock l = intervallo(F_WRLCK);
        const bool tenuto = ::fcntl(fd, F_OFD_GETLK, &l) == 0 && l.l_type != F_UNLCK;
        if (tenuto) titolare = leggiTitolare(fd);
        ::close(fd);
        if (tenuto) return true;
    }
    return false;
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
    const QByteArray base = QFile::encodeName(FileDelBlocco(file));
    int k = 0;
    for (int tentativo = 0; tentativo < 20 && k < kNomi; ++tentativo) {
        const QByteArray nome = nomeNumero(base, k);
        bool creato = true;
        int fd = ::open(nome.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST) {
            creato = false;
            fd = ::open(nome.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0 && errno == ENOENT) continue; // removed meanwhile
        }
        if (fd < 0 && errno == EACCES) {
            // A lock file of another user, which this one may read but not write: held, or left
            // by a program that ended, which goes (the folder lets this user remove it) or is
            // passed over for the next name (it does not).
            fd = ::open(nome.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0) {
                if (errno == ENOENT) continue;
                return Esito::NonDisponibile;
            }
            struct flock l = intervallo(F_WRLCK);
            const int esito = ::fcntl(fd, F_OFD_GETLK, &l);
            if (esito == 0 && l.l_type != F_UNLCK) {
                m_titolare = leggiTitolare(fd);
                ::close(fd);
                return Esito::Occupato;
            }
            ::close(fd);
            if (esito != 0) return Esito::NonDisponibile;
            if (::unlink(nome.constData()) != 0 && errno != ENOENT) {
                if (!rimozioneNegata(errno)) return Esito::NonDisponibile;
                ++k;
            }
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
            // No byte-range locks on this file system: the lock file made for nothing goes.
            if (creato) ::unlink(nome.constData());
            ::close(fd);
            return Esito::NonDisponibile;
        }
        // The holder before may have removed the file between its opening here and the lock:
        // the lock counts only on the file that still bears the name.
        if (!stessoFile(fd, nome)) {
            ::close(fd);
            continue;
        }
        // A program holding the file under another of its names holds it.
        if (bloccoAltrove(base, k, m_titolare)) {
            if (creato) ::unlink(nome.constData());
            ::close(fd);
            return Esito::Occupato;
        }
        m_chiave = nuovaChiave();
        const QByteArray righe = contenuto(programma, m_chiave);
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
        // Removed while still locked, so that whoever opens the name afterwards finds a new
        // file; and only while it still says this program: where locks do not meet (two mounts
        // of one share), another program may have written it since, and it removes it itself.
        QByteArray chiave;
        leggiTitolare(m_fd, &chiave);
        if (chiave == m_chiave && stessoFile(m_fd, m_blocco)) ::unlink(m_blocco.constData());
        ::close(m_fd);
    }
    m_fd = -1;
    m_blocco.clear();
    m_chiave.clear();
    m_file.clear();
}

namespace {

// Whether a mark was left by a program that ended: its process gone on this computer, or the
// mark older than the bound by its time or by how long this program has seen it unchanged.
bool segnoAbbandonato(const TitolareFile& t, const struct stat& st, qint64 vistoDaMs) {
    if (vistoDaMs >= SegnoSalvataggio::DurataMassimaMs) return true;
    const qint64 eta = QDateTime::currentMSecsSinceEpoch() - (qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000);
    if (eta >= SegnoSalvataggio::DurataMassimaMs) return true;
    return t.processo > 0 && t.computer == QSysInfo::machineHostName() && ::kill(static_cast<pid_t>(t.processo), 0) != 0 &&
           errno == ESRCH;
}

// A mark seen: the file, and since when this program has seen it as it is.
struct SegnoVisto {
    dev_t dev = 0;
    ino_t ino = 0;
    qint64 modifica = -1;
    qint64 dalMs = 0;
};

enum class StatoSegno { Libero, Vivo, Abbandonato, Inamovibile };

// Looks at the mark of one name: missing (or removed now, as left by a program that ended),
// held by a living save, or left by a program that ended and not removable by this user.
StatoSegno guardaSegno(const QByteArray& nome, SegnoVisto& visto, const QElapsedTimer& orologio) {
    const int fd = ::open(nome.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? StatoSegno::Libero : StatoSegno::Vivo;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return StatoSegno::Vivo;
    }
    const TitolareFile titolare = leggiTitolare(fd);
    const qint64 modifica = qint64(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    if (visto.dev != st.st_dev || visto.ino != st.st_ino || visto.modifica != modifica)
        visto = {st.st_dev, st.st_ino, modifica, orologio.elapsed()};
    const bool abbandonato = segnoAbbandonato(titolare, st, orologio.elapsed() - visto.dalMs);
    ::close(fd);
    if (!abbandonato) return StatoSegno::Vivo;
    // Moved aside before it is removed: the file moved is the one judged, or, when another
    // program replaced it meanwhile, that one is put back.
    const QByteArray via = nome + ".via." + nuovaChiave();
    if (::rename(nome.constData(), via.constData()) != 0) {
        if (errno == ENOENT) return StatoSegno::Libero;
        return rimozioneNegata(errno) ? StatoSegno::Inamovibile : StatoSegno::Vivo;
    }
    struct stat spostato {};
    if (::stat(via.constData(), &spostato) == 0 && (spostato.st_dev != st.st_dev || spostato.st_ino != st.st_ino))
        (void)::link(via.constData(), nome.constData());
    ::unlink(via.constData());
    return StatoSegno::Abbandonato;
}

// Whether this process may remove and replace other users' files in a folder with the sticky
// mode (the capability root has as a rule).
bool scavalcaProprietario() {
    __user_cap_header_struct intestazione{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct dati[2]{};
    if (::syscall(SYS_capget, &intestazione, dati) != 0) return ::geteuid() == 0;
    return (dati[0].effective & (1u << CAP_FOWNER)) != 0;
}

void pausa(int ms) {
    const struct timespec t {0, ms * 1000000L};
    ::nanosleep(&t, nullptr);
}

} // namespace

QString SegnoSalvataggio::FileDelSegno(const QString& file) {
    const QFileInfo f(PercorsoNativo(file));
    return f.absolutePath() + QStringLiteral("/.") + f.fileName() + QStringLiteral(".salva");
}

bool SegnoSalvataggio::Prendi(const QString& file, const QString& programma) {
    Lascia();
    m_errore = 0;
    const QByteArray base = QFile::encodeName(FileDelSegno(file));
    std::array<SegnoVisto, kNomi> visti{};
    QElapsedTimer orologio;
    orologio.start();
    // The wait ends by itself: a mark unchanged for DurataMassimaMs is taken over.
    for (int giro = 0;; ++giro) {
        int k = 0;
        bool attendi = false;
        while (k < kNomi && !attendi) {
            const QByteArray nome = nomeNumero(base, k);
            const int fd = ::open(nome.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
            if (fd < 0) {
                if (errno != EEXIST) {
                    m_errore = errno;
                    return false;
                }
                switch (guardaSegno(nome, visti[size_t(k)], orologio)) {
                case StatoSegno::Libero:
                case StatoSegno::Abbandonato: break; // the same name again
                case StatoSegno::Vivo: attendi = true; break;
                case StatoSegno::Inamovibile: ++k; break;
                }
                continue;
            }
            m_chiave = nuovaChiave();
            const QByteArray righe = contenuto(programma, m_chiave);
            const bool scritto = ScriviTutto(fd, righe.constData(), righe.size());
            ::close(fd);
            m_segno = nome;
            if (!scritto) {
                m_errore = errno ? errno : EIO;
                Lascia();
                return false;
            }
            // A program that took one of the other names meanwhile (the user whose mark was
            // passed over removed it and took the first name again): one of the two steps back.
            bool altroVivo = false;
            for (int j = 0; j < kNomi && !altroVivo; ++j) {
                if (j == k) continue;
                SegnoVisto unaVolta;
                altroVivo = ::access(nomeNumero(base, j).constData(), F_OK) == 0 &&
                            guardaSegno(nomeNumero(base, j), j < k ? visti[size_t(j)] : unaVolta, orologio) == StatoSegno::Vivo;
            }
            if (!altroVivo) return true;
            Lascia();
            attendi = true;
        }
        if (!attendi) return false; // every name taken by marks this user may not remove
        // Short waits, not in step with another waiting program.
        pausa(2 + static_cast<int>((static_cast<unsigned>(::getpid()) + static_cast<unsigned>(giro) * 7u) % 9u));
    }
}

void SegnoSalvataggio::Lascia() {
    if (m_segno.isEmpty()) return;
    const int fd = ::open(m_segno.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        QByteArray chiave;
        leggiTitolare(fd, &chiave);
        ::close(fd);
        if (chiave == m_chiave) ::unlink(m_segno.constData());
    }
    m_segno.clear();
    m_chiave.clear();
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
    QFile f(PercorsoNativo(file));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return Di(f.handle());
}

ImprontaFile ImprontaFile::Di(int descrittore) {
    ImprontaFile i;
    struct stat st {};
    if (descrittore < 0 || ::fstat(descrittore, &st) != 0 || !S_ISREG(st.st_mode)) return i;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    std::array<char, 1 << 16> dati;
    for (off_t pos = 0;;) {
        const ssize_t n = ::pread(descrittore, dati.data(), dati.size(), pos);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return i;
        if (n == 0) break;
        hash.addData(QByteArrayView(dati.data(), n));
        pos += n;
    }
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
    const bool presente = ::stat(nome.constData(), &st) == 0;
    // A file nobody may write, whoever the user is (the read-only mark of a desktop), or that
    // this user may not write.
    if (presente &&
        ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::faccessat(AT_FDCWD, nome.constData(), W_OK, AT_EACCESS) != 0))
        return StatoScrittura::FileSolaLettura;
    if (::faccessat(AT_FDCWD, cartella.constData(), W_OK | X_OK, AT_EACCESS) != 0) return StatoScrittura::CartellaSolaLettura;
    // A folder that lets each user replace only their own files (and the folder owner's): the
    // save, a new file renamed over this one, would be refused.
    struct stat stCartella {};
    const uid_t io = ::geteuid();
    if (presente && !scavalcaProprietario() && st.st_uid != io && ::stat(cartella.constData(), &stCartella) == 0 && (stCartella.st_mode & S_ISVTX) &&
        stCartella.st_uid != io)
        return StatoScrittura::FileDiAltroUtente;
    return StatoScrittura::Scrivibile;
}

} // namespace bv::files
