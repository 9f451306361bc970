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

QByteArray nomeTemporaneo(const QString& nomeFinale) {
    return locale(QStringLiteral(".") + nomeFinale.left(200) + QStringLiteral(".~") +
                  QString::number(QRandomGenerator::global()->generate(), 16) + QStringLiteral(".part"));
}

} // namespace

int EliminaTemporaneiOrfani(const QString& cartella, const QString& nome) {
    if (nome.isEmpty()) return 0;
    const QByteArray atteso = locale(nome.left(200));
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
    for (int tentativo = 0; tentativo < 100; ++tentativo) {
        const QByteArray nome = nomeTemporaneo(info.fileName());
        const QString candidato = m_cartella + QLatin1Char('/') + QFile::decodeName(nome);
        m_fd = ::open(locale(candidato).constData(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, esiste ? 0600 : 0666);
        if (m_fd >= 0) {
            ::flock(m_fd, LOCK_EX);
            m_temporaneo = candidato;
            if (esiste) ::fchmod(m_fd, modo);
            return;
        }
        if (errno != EEXIST) break;
    }
    m_errore = NumeroErroreCreazione(m_cartella, errno == EEXIST ? EIO : errno);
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
    int copia = -1;
    for (int tentativo = 0; tentativo < 100 && copia < 0; ++tentativo) {
        nome = nomeTemporaneo(finale);
        copia = ::openat(fdCartella, nome.constData(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600);
        if (copia < 0 && errno != EEXIST) return NumeroErrore(errno);
    }
    if (copia < 0) return err::ErroreIO;
    ::flock(copia, LOCK_EX);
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
