#include "platform/files/ScritturaSicura.h"

#include "platform/core/ErroreRun.h"
#include "platform/files/File.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace bv::files {

namespace {

QByteArray locale(const QString& percorso) { return QFile::encodeName(percorso); }

} // namespace

bool ScriviTutto(int fd, const char* dati, qint64 quanti) {
    while (quanti > 0) {
        const ssize_t scritti = ::write(fd, dati, static_cast<size_t>(quanti));
        if (scritti < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        dati += scritti;
        quanti -= scritti;
    }
    return true;
}

int NumeroErrore(int codiceSistema) {
    switch (codiceSistema) {
    case 0: return 0;
    case ENOENT: return err::FileNonTrovato;
    case ENOTDIR: return err::PercorsoNonTrovato;
    case EACCES:
    case EPERM:
    case EBUSY:
    case ETXTBSY: return err::PermessoNegato;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return err::DiscoPieno;
    case EEXIST: return err::FileEsistente;
    case EROFS: return err::SupportoSolaLettura;
    case ENAMETOOLONG: return err::NomeFileErrato;
    case EISDIR:
    case ELOOP: return err::ErroreAccessoPercorso;
    default: return err::ErroreIO;
    }
}

int NumeroErroreCreazione(const QString& cartella, int codiceSistema) {
    if (codiceSistema == EACCES || codiceSistema == EPERM) {
        // Refused by the folder itself, or by something else (a file another program holds).
        if (::faccessat(AT_FDCWD, locale(cartella).constData(), W_OK, AT_EACCESS) != 0) {
            if (errno == EROFS) return err::SupportoSolaLettura;
            if (errno == EACCES || errno == EPERM) return err::CartellaSolaLettura;
        }
    }
    return NumeroErrore(codiceSistema);
}

bool SolaLettura(int numero) { return numero == err::SupportoSolaLettura || numero == err::CartellaSolaLettura; }

bool FermaLaSerie(int numero) {
    return SolaLettura(numero) || numero == err::DiscoPieno || numero == err::PermessoNegato ||
           numero == err::PercorsoNonTrovato;
}

QString TestoCartellaSolaLettura(const QString& cartella, int numero) {
    const QString dove = numero == err::SupportoSolaLettura ? QStringLiteral("La cartella %1 è su un supporto di sola lettura")
                                                            : QStringLiteral("La cartella %1 è di sola lettura");
    return dove.arg(cartella);
}

namespace {

// The target of a temporary file the program names: "." target ".~", 1 to 8 lower-case hex
// digits and ".part", alone or followed by "." and the 6 letters or digits of the piece an
// archiver adds beside it. Nothing for any other name.
std::optional<QByteArray> bersaglio(const QByteArray& file) {
    if (!file.startsWith('.')) return std::nullopt;
    QByteArray resto = file;
    const auto alfanumerico = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (resto.size() > 7 && resto[resto.size() - 7] == '.' && !resto.endsWith(".part") &&
        std::all_of(resto.end() - 6, resto.end(), alfanumerico))
        resto.chop(7);
    if (!resto.endsWith(".part")) return std::nullopt;
    resto.chop(5);
    const qsizetype tilde = resto.lastIndexOf(".~");
    if (tilde < 2) return std::nullopt;
    const QByteArray cifre = resto.mid(tilde + 2);
    if (cifre.isEmpty() || cifre.size() > 8 ||
        !std::all_of(cifre.begin(), cifre.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }))
        return std::nullopt;
    return resto.mid(1, tilde - 1);
}

// Removes the temporary files of the folder whose target scelto accepts and that no living
// process holds locked (a writer keeps its named temporary file locked until it is renamed).
int eliminaParziali(const QString& cartella, const std::function<bool(const QByteArray&)>& scelto) {
    const int fdCartella = ::open(locale(cartella).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fdCartella < 0) return 0;
    std::vector<QByteArray> nomi;
    if (DIR* dir = ::fdopendir(::dup(fdCartella))) {
        while (const dirent* d = ::readdir(dir)) {
            const QByteArray nome(d->d_name);
            if (const std::optional<QByteArray> b = bersaglio(nome); b && scelto(*b)) nomi.push_back(nome);
        }
        ::closedir(dir);
    }
    int eliminati = 0;
    for (const QByteArray& nome : nomi) {
        const int fd = ::openat(fdCartella, nome.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::unlinkat(fdCartella, nome.constData(), 0) == 0)
            ++eliminati;
        ::close(fd);
    }
    ::close(fdCartella);
    return eliminati;
}

// The part of a target's name its temporary files carry: at most 200 bytes, cut before a
// whole character, so that with the dot, the ".~" and hex digits, ".part" and the piece an
// archiver adds the name stays within the 255 bytes a file name may take.
QByteArray parteDelNome(const QString& nomeFinale) {
    QByteArray nome = locale(nomeFinale);
    constexpr qsizetype massimo = 200;
    if (nome.size() > massimo) {
        qsizetype fine = massimo;
        // Back to the first byte of the character cut in two (UTF-8 continuation bytes are 10xxxxxx).
        while (fine > 0 && (static_cast<unsigned char>(nome[fine]) & 0xC0) == 0x80) --fine;
        nome.truncate(fine);
    }
    return nome;
}

QByteArray nomeTemporaneo(const QString& nomeFinale) {
    return '.' + parteDelNome(nomeFinale) + ".~" + QByteArray::number(QRandomGenerator::global()->generate(), 16) + ".part";
}

// Creates a new temporary file of the target nomeFinale in the folder and locks it; the
// descriptor, or -1 with errno set. Its name matches what the sweeps remove before the lock is
// taken: a sweep that came in between has removed it, which the name no longer designating the
// file shows, and another name is taken.
int creaTemporaneoBloccato(int fdCartella, const QString& nomeFinale, mode_t modo, QByteArray& nome) {
    for (int tentativo = 0; tentativo < 100; ++tentativo) {
        nome = nomeTemporaneo(nomeFinale);
        const int fd = ::openat(fdCartella, nome.constData(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, modo);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return -1;
        }
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
        struct stat aperto {};
        struct stat nominato {};
        if (::fstat(fd, &aperto) == 0 && ::fstatat(fdCartella, nome.constData(), &nominato, AT_SYMLINK_NOFOLLOW) == 0 &&
            aperto.st_dev == nominato.st_dev && aperto.st_ino == nominato.st_ino)
            return fd;
        ::close(fd);
    }
    errno = EIO;
    return -1;
}

} // namespace

int EliminaTemporaneiOrfani(const QString& cartella, const QString& nome) {
    if (nome.isEmpty()) return 0;
    const QByteArray atteso = parteDelNome(nome);
    return eliminaParziali(cartella, [&](const QByteArray& b) { return b == atteso; });
}

int EliminaParzialiOrfani(const QString& cartella, const QString& prefisso) {
    const QByteArray inizio = locale(prefisso);
    return eliminaParziali(cartella, [&](const QByteArray& b) { return b.startsWith(inizio); });
}

int EliminaTemporaneiLavori(const QString& cartella, const QString& estensione) {
    if (estensione.isEmpty()) return 0;
    const QString fine = QLatin1Char('.') + estensione;
    return eliminaParziali(cartella, [&](const QByteArray& b) {
        const QString nome = QFile::decodeName(b);
        return nome.size() > fine.size() && nome.endsWith(fine, Qt::CaseInsensitive);
    });
}

FileTemporaneoAccanto::FileTemporaneoAccanto(const QString& destinazione, Scrittura scrittura) : m_modo(scrittura) {
    m_destinazione = PercorsoNativo(destinazione);
    if (m_destinazione.isEmpty()) {
        m_errore = err::NomeFileErrato;
        return;
    }
    struct stat st {};
    // A link: replace the file it points to, not the link.
    if (::lstat(locale(m_destinazione).constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char reale[PATH_MAX];
        if (::realpath(locale(m_destinazione).constData(), reale)) m_destinazione = QFile::decodeName(reale);
    }
    bool esiste = false;
    mode_t modo = 0;
    if (::stat(locale(m_destinazione).constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            m_errore = err::ErroreAccessoPercorso;
            return;
        }
        esiste = true;
        modo = st.st_mode & 07777;
    }
    const QFileInfo info(m_destinazione);
    m_cartella = info.absolutePath();
    struct stat stCartella {};
    if (::stat(locale(m_cartella).constData(), &stCartella) != 0 || !S_ISDIR(stCartella.st_mode)) {
        m_errore = err::PercorsoNonTrovato;
        return;
    }
    // What killed writers of this target left behind.
    if (m_modo == Scrittura::Singola) EliminaTemporaneiOrfani(m_cartella, info.fileName());
#ifdef O_TMPFILE
    m_fd = ::open(locale(m_cartella).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, esiste ? 0600 : 0666);
    if (m_fd >= 0) {
        m_anonimo = true;
        if (esiste) ::fchmod(m_fd, modo);
        return;
    }
    // The file system has no unnamed files: a named one.
#endif
    const int fdCartella = ::open(locale(m_cartella).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fdCartella < 0) {
        m_errore = NumeroErrore(errno);
        return;
    }
    QByteArray nome;
    m_fd = creaTemporaneoBloccato(fdCartella, info.fileName(), esiste ? 0600 : 0666, nome);
    const int codice = errno;
    ::close(fdCartella);
    if (m_fd < 0) {
        m_errore = NumeroErroreCreazione(m_cartella, codice);
        return;
    }
    m_temporaneo = m_cartella + QLatin1Char('/') + QFile::decodeName(nome);
    if (esiste) ::fchmod(m_fd, modo);
}

FileTemporaneoAccanto::~FileTemporaneoAccanto() {
    if (m_fd >= 0) ::close(m_fd);
    if (!m_confermato && !m_temporaneo.isEmpty()) ::unlink(locale(m_temporaneo).constData());
}

// Gives the unnamed file a hidden name in the folder (locked first, so that nobody takes it
// for an orphan). Where linking is not allowed, the content is copied to a new named file.
// Returns 0 and the name, or an error number; after a copy, the descriptor is the copy's.
int FileTemporaneoAccanto::collegaConNome(int fdCartella, QByteArray& nome) {
    ::flock(m_fd, LOCK_EX);
    const QString finale = QFileInfo(m_destinazione).fileName();
    const QByteArray proc = "/proc/self/fd/" + QByteArray::number(m_fd);
    for (int tentativo = 0; tentativo < 100; ++tentativo) {
        nome = nomeTemporaneo(finale);
        if (::linkat(m_fd, "", fdCartella, nome.constData(), AT_EMPTY_PATH) == 0) return 0;
        if (errno == EEXIST) continue;
        if (::linkat(AT_FDCWD, proc.constData(), fdCartella, nome.constData(), AT_SYMLINK_FOLLOW) == 0) return 0;
        if (errno == EEXIST) continue;
        break;
    }
    // No way to link it: copy it to a named file.
    const int copia = creaTemporaneoBloccato(fdCartella, finale, 0600, nome);
    if (copia < 0) return NumeroErrore(errno);
    struct stat st {};
    if (::fstat(m_fd, &st) == 0) ::fchmod(copia, st.st_mode & 07777);
    int esito = 0;
    char buffer[1 << 16];
    off_t posizione = 0;
    while (esito == 0) {
        const ssize_t letti = ::pread(m_fd, buffer, sizeof buffer, posizione);
        if (letti < 0) {
            if (errno == EINTR) continue;
            esito = NumeroErrore(errno);
        } else if (letti == 0) {
            break;
        } else if (!ScriviTutto(copia, buffer, letti)) {
            esito = NumeroErrore(errno);
        }
        posizione += letti > 0 ? letti : 0;
    }
    if (esito == 0 && ::fsync(copia) != 0) esito = NumeroErrore(errno);
    if (esito != 0) ::unlinkat(fdCartella, nome.constData(), 0);
    // The unnamed file goes; the copy takes its place (and keeps the lock until renamed).
    ::close(m_fd);
    m_fd = copia;
    return esito;
}

int FileTemporaneoAccanto::conferma() {
    if (m_errore != 0) return m_errore;
    if (m_confermato) return 0;
    if (m_fd < 0) return err::ErroreIO;
    // Keep the target's permissions, also when it changed meanwhile.
    struct stat stDest {};
    if (::stat(locale(m_destinazione).constData(), &stDest) == 0) ::fchmod(m_fd, stDest.st_mode & 07777);
    if (::fsync(m_fd) != 0) return NumeroErrore(errno);
    const int fdCartella = ::open(locale(m_cartella).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fdCartella < 0) return NumeroErrore(errno);
    const QByteArray finale = locale(QFileInfo(m_destinazione).fileName());
    QByteArray nome;
    int esito = 0;
    if (m_anonimo) {
        esito = collegaConNome(fdCartella, nome);
    } else {
        nome = locale(QFileInfo(m_temporaneo).fileName());
    }
    if (esito == 0 && ::renameat(fdCartella, nome.constData(), fdCartella, finale.constData()) != 0) {
        esito = NumeroErrore(errno);
        if (m_anonimo) ::unlinkat(fdCartella, nome.constData(), 0);
    }
    if (esito == 0) {
        m_confermato = true;
        if (m_modo == Scrittura::Singola) ::fsync(fdCartella);
    }
    ::close(fdCartella);
    if (m_fd >= 0 && ::close(m_fd) != 0 && esito == 0) esito = NumeroErrore(errno);
    m_fd = -1;
    return esito;
}

int ScriviFileSicuro(const QString& destinazione, const QByteArray& dati, Scrittura scrittura) {
    FileTemporaneoAccanto temporaneo(destinazione, scrittura);
    if (temporaneo.errore() != 0) return temporaneo.errore();
    if (!ScriviTutto(temporaneo.descrittore(), dati.constData(), dati.size())) return NumeroErrore(errno);
    return temporaneo.conferma();
}

int SincronizzaCartella(const QString& cartella) {
    const int fd = ::open(locale(PercorsoNativo(cartella)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return NumeroErrore(errno);
    const int esito = ::fsync(fd) == 0 ? 0 : NumeroErrore(errno);
    ::close(fd);
    return esito;
}

int SostituisciFileSicuro(const QString& origine, const QString& destinazione) {
    if (origine.isEmpty()) return err::FileNonTrovato;
    const int sorgente = ::open(locale(PercorsoNativo(origine)).constData(), O_RDONLY | O_CLOEXEC);
    if (sorgente < 0) return NumeroErrore(errno);
    struct stat st {};
    if (::fstat(sorgente, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(sorgente);
        return err::ErroreAccessoPercorso;
    }
    int esito = 0;
    {
        FileTemporaneoAccanto temporaneo(destinazione);
        esito = temporaneo.errore();
        char buffer[1 << 16];
        while (esito == 0) {
            const ssize_t letti = ::read(sorgente, buffer, sizeof buffer);
            if (letti < 0) {
                if (errno == EINTR) continue;
                esito = NumeroErrore(errno);
            } else if (letti == 0) {
                break;
            } else if (!ScriviTutto(temporaneo.descrittore(), buffer, letti)) {
                esito = NumeroErrore(errno);
            }
        }
        if (esito == 0) esito = temporaneo.conferma();
    }
    ::close(sorgente);
    return esito;
}

} // namespace bv::files
