#include "platform/files/ScritturaSicura.h"

#include "platform/core/ErroreRun.h"
#include "platform/files/File.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bv::files {

namespace {

QByteArray locale(const QString& percorso) { return QFile::encodeName(percorso); }

void sincronizzaCartella(const QString& cartella) {
    const int fd = ::open(locale(cartella).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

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
    case EROFS:
    case EBUSY:
    case ETXTBSY: return err::PermessoNegato;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return err::DiscoPieno;
    case EEXIST: return err::FileEsistente;
    case ENAMETOOLONG: return err::NomeFileErrato;
    case EISDIR:
    case ELOOP: return err::ErroreAccessoPercorso;
    default: return err::ErroreIO;
    }
}

FileTemporaneoAccanto::FileTemporaneoAccanto(const QString& destinazione) {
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
    const QString cartella = info.absolutePath();
    struct stat stCartella {};
    if (::stat(locale(cartella).constData(), &stCartella) != 0 || !S_ISDIR(stCartella.st_mode)) {
        m_errore = err::PercorsoNonTrovato;
        return;
    }
    const QString nome = info.fileName().left(200);
    for (int tentativo = 0; tentativo < 100; ++tentativo) {
        const QString candidato = cartella + QStringLiteral("/.") + nome + QStringLiteral(".~") +
                                  QString::number(QRandomGenerator::global()->generate(), 16) +
                                  QStringLiteral(".part");
        m_fd = ::open(locale(candidato).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, esiste ? 0600 : 0666);
        if (m_fd >= 0) {
            m_temporaneo = candidato;
            if (esiste) ::fchmod(m_fd, modo);
            return;
        }
        if (errno != EEXIST) break;
    }
    m_errore = NumeroErrore(errno == EEXIST ? EIO : errno);
}

FileTemporaneoAccanto::~FileTemporaneoAccanto() {
    chiudi();
    if (!m_confermato && !m_temporaneo.isEmpty()) ::unlink(locale(m_temporaneo).constData());
}

void FileTemporaneoAccanto::chiudi() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

int FileTemporaneoAccanto::conferma() {
    if (m_errore != 0) return m_errore;
    if (m_confermato) return 0;
    // Keep the target's permissions, also when another writer replaced the temporary file.
    struct stat stDest {};
    const bool esiste = ::stat(locale(m_destinazione).constData(), &stDest) == 0;
    int fd = m_fd;
    if (fd < 0) fd = ::open(locale(m_temporaneo).constData(), O_RDONLY | O_CLOEXEC);
    m_fd = -1;
    if (fd < 0) return NumeroErrore(errno);
    if (esiste) ::fchmod(fd, stDest.st_mode & 07777);
    if (::fsync(fd) != 0) {
        const int codice = errno;
        ::close(fd);
        return NumeroErrore(codice);
    }
    if (::close(fd) != 0) return NumeroErrore(errno);
    if (::rename(locale(m_temporaneo).constData(), locale(m_destinazione).constData()) != 0)
        return NumeroErrore(errno);
    m_confermato = true;
    sincronizzaCartella(QFileInfo(m_destinazione).absolutePath());
    return 0;
}

int ScriviFileSicuro(const QString& destinazione, const QByteArray& dati) {
    FileTemporaneoAccanto temporaneo(destinazione);
    if (temporaneo.errore() != 0) return temporaneo.errore();
    if (!ScriviTutto(temporaneo.descrittore(), dati.constData(), dati.size())) return NumeroErrore(errno);
    return temporaneo.conferma();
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
